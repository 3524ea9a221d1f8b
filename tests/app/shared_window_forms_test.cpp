// The shared form window on every form, in the assembled program: the Notes button opens the
// notes dialog captioned with the recipient's name as each form's window gives it, saves the
// note and then shows the glyph of a return with notes; on the W-2c the Filers button and the
// warning of a changed taxpayer id read the employee's SSN; ticking Foreign on a 3921 or 3922
// return hides the delivery point; a new 1095 return after a foreign one carries the foreign
// address; Enter moves to the next field in the W-3c options, the 1094-C options and the W-2G
// date range; F1 opens the topics of the windows' boxes, and where no help is installed the
// program explains the installation instead. Names, topics and texts are typed from the
// windows' written descriptions.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <map>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2c/W3COptions.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "shell/MainSettings.h"
#include "taxchild/FormModule.h"
#include "taxchild/LocateFilers.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace shared_window_forms_test {

// One return with every name and id column a form may have: a form takes those its table has.
// The name line and the name parts differ, so the caption tells which the window read.
const Values kReturn = {{"TINType", "SSN"},   {"TIN", "123456789"},      {"SSN", "123456789"},
                        {"Name1", "JANE DOE"}, {"FirstName", "JANE"},     {"MiddleInitial", "Q"},
                        {"LastName", "DOE"},   {"Street", "5 ELM ST"},    {"City", "SPRINGFIELD"},
                        {"State", "IL"},       {"Zip", "62704"},          {"Year", 2014},
                        {"Summary", true},     {"Mag", true},             {"Void", false},
                        // what the forms' own checks of a save ask for
                        {"Acquired", QDate(2015, 3, 1)}, {"Canceled", QDate(2015, 3, 1)},
                        {"TransactionDate", QDate(2015, 3, 1)}, {"Closing", QDate(2015, 3, 1)},
                        {"DistCode", "7"}, {"DistributionCode", "1"}, {"InsTIN", "987654321"},
                        {"Box3Type", "1"}, {"OriginOfPolicy", "C"}};

// The windows that caption their notes with the name in parts (first, middle initial, last);
// every other window takes the recipient's name line.
// What a form's checks of a save ask for beyond the columns above.
const std::map<QString, Values> kFormExtras = {
    {"1099-LTC",
     {{"InsName1", "JOHN DOE"}, {"InsStreet", "5 ELM ST"}, {"InsCity", "SPRINGFIELD"},
      {"InsState", "IL"}, {"InsZip", "62704"}}},
    {"W-2G", {{"Box2", QDate(2015, 3, 1)}}},
};

const char* const kNamedInParts[] = {"W-2", "W-2C", "1095-B", "1095-C"};

QString NotesCaptionOf(const QString& form) {
  for (const char* f : kNamedInParts)
    if (form == QLatin1String(f)) return "Notes for JANE Q DOE";
  return "Notes for JANE DOE";
}

class SharedWindowFormsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
  }

  // Adds a return to a form's table, with the columns of `values` the table has.
  static void AddReturn(const QString& prefix, const Values& values) {
    ASSERT_TRUE(FVDM->EnsureFormTable(prefix, ::ActiveClientId));
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName(prefix + ::ActiveClientId);
    t.open();
    t.append();
    t.fieldByName("Id").setAsString(::ActiveClientId);
    for (const auto& [column, value] : values)
      if (fvdb::Field* f = t.findField(column)) f->setValue(value);
    t.post();
  }

  static QString PrefixOf(const QString& form) {
    for (int row : fvform::RegisteredFormRows())
      if (fvform::FormIdentity(row).FormName == form) return fvform::FormIdentity(row).TablePrefix;
    return QString();
  }

  fvform::TFormWindow* OpenOn(const QString& form, const Values& values) {
    AddReturn(PrefixOf(form), values);
    return OpenForm(form);
  }

  void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // Gives a control of the window the focus, as a click in it does.
  static void FocusOn(QWidget* control) {
    QApplication::setActiveWindow(fvMain);
    for (int i = 0; i < 3 && QApplication::focusWidget() != control; ++i) {
      control->setFocus(Qt::MouseFocusReason);
      QCoreApplication::processEvents();
    }
  }

  // The topic a help request opened: the help box that says the (test's) help has no page for
  // it names it; 0 when none was asked for.
  int OpenedTopic() const {
    const QRegularExpression topic(QStringLiteral("help topic (\\d+)"));
    for (const QString& text : script.texts())
      if (const auto m = topic.match(text); m.hasMatch()) return m.captured(1).toInt();
    return 0;
  }

  int PressF1On(QWidget* control) {
    script.clear();
    FocusOn(control);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : control,
                    Qt::Key_F1);
    QCoreApplication::processEvents();
    return OpenedTopic();
  }
};

TEST_F(SharedWindowFormsTest, NotesOpenCaptionedWithTheRecipientSaveTheNoteAndShowItsGlyph) {
  for (int row : fvform::RegisteredFormRows()) {
    const QString form = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(form.toStdString());
    const auto extra = kFormExtras.find(form);
    fvform::TFormWindow* w = OpenOn(
        form, extra == kFormExtras.end() ? kReturn : formtest::With(kReturn, extra->second));
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->sbNotes);
    EXPECT_FALSE(w->sbNotes->property("HasNotes").toBool());
    const qint64 plainGlyph = w->sbNotes->icon().cacheKey();
    QString caption;
    script.clear();
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          caption = d.windowTitle();
          auto* memo = d.findChild<QPlainTextEdit*>();
          ASSERT_TRUE(memo);
          memo->setFocus();
          QTest::keyClicks(memo, "CALL FIRST");
          for (QPushButton* b : d.findChildren<QPushButton*>())
            if (b->text() == "OK") b->click();
        },
        "Memodg");
    w->sbNotes->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("\n").toStdString();
    EXPECT_EQ(caption, NotesCaptionOf(form));
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join("\n").toStdString();
    // Saved, and the window back to browsing with the glyph of a return with notes.
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(w->txForm->fieldByName("Notes").asString().trimmed(), "CALL FIRST");
    EXPECT_TRUE(w->sbNotes->property("HasNotes").toBool());
    EXPECT_NE(w->sbNotes->icon().cacheKey(), plainGlyph);
    CloseAll();
  }
}

TEST_F(SharedWindowFormsTest, W2cFilersAndTheTinChangeWarningReadTheEmployeesSsn) {
  fvform::TFormWindow* w = OpenOn("W-2C", kReturn);
  ASSERT_TRUE(w);
  // Filers: the search runs for the SSN of the return.
  script.clear();
  script.answerDialog(QDialog::Rejected, {}, "LocateFilers");
  w->bLocateFilers->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(script.pending(), 0);
  ASSERT_TRUE(fmLocateFilers);
  EXPECT_EQ(fmLocateFilers->TIN(), "123456789");
  EXPECT_NE(fvMain->CurrentNotice().Text, "A TIN has not been specified for this employee");

  // Typing in the SSN box of a stored return warns once, with the employee noun.
  QWidget* ssn = w->Control("edSSN");
  ASSERT_TRUE(ssn);
  FocusOn(ssn);
  ASSERT_EQ(QApplication::focusWidget(), ssn);
  script.clear();
  QTest::keyClick(ssn, Qt::Key_End);
  QTest::keyClick(ssn, Qt::Key_Backspace);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts().first().caption, "WARNING");
  EXPECT_EQ(script.prompts().first().text,
            "You are requesting to change this employee's taxpayer id number!\r\n\r\n"
            "If this is not your intention, select \"Cancel\" from the 'File' menu.");
  w->txForm->cancel();

  // A return without an SSN: no search, the notice says why.
  CloseAll();
  FVDM->ZADOVeroDoreBase.execSql("UPDATE {TW2CABC} SET SSN = ''");
  w = OpenForm("W-2C");
  ASSERT_TRUE(w);
  script.clear();
  w->bLocateFilers->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(fvMain->CurrentNotice().Text, "A TIN has not been specified for this employee");
}

TEST_F(SharedWindowFormsTest, ForeignOnA3921Or3922ReturnHidesTheDeliveryPoint) {
  for (const char* form : {"3921", "3922"}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = OpenOn(form, kReturn);
    ASSERT_TRUE(w);
    auto* foreign = qobject_cast<QAbstractButton*>(w->Control("chForeign"));
    QWidget* dp = w->Control("edDP");
    TTaxPanel* dpBox = w->Box("pnDP");
    ASSERT_TRUE(foreign && dp && dpBox);
    EXPECT_TRUE(dp->isVisibleTo(w));
    EXPECT_TRUE(dpBox->isEnabled());
    foreign->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_FALSE(dp->isVisibleTo(w));
    EXPECT_FALSE(dpBox->isEnabled());
    foreign->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_TRUE(dp->isVisibleTo(w));
    EXPECT_TRUE(dpBox->isEnabled());
    w->txForm->cancel();
    CloseAll();
  }
}

TEST_F(SharedWindowFormsTest, ANew1095ReturnAfterAForeignOneCarriesTheForeignAddress) {
  fvMain->Settings().RepeatCSZ = true;
  const Values foreign = formtest::With(
      kReturn, {{"Foreign", true}, {"City", ""}, {"State", ""}, {"Zip", ""},
                {"ForeignCity", "TORONTO"}, {"ForeignState", "ONTARIO"},
                {"ForeignPostalCode", "M5V 2T6"}, {"CountryCode", "CA"}});
  for (const char* form : {"1095-B", "1095-C"}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = OpenOn(form, foreign);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->Box("pnForeignCity")->isVisibleTo(w));
    Click("File", "New");
    fvdb::Table& t = *w->txForm;
    ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
    EXPECT_TRUE(t.fieldByName("Foreign").asBoolean());
    EXPECT_EQ(t.fieldByName("ForeignCity").asString(), "TORONTO");
    EXPECT_EQ(t.fieldByName("ForeignState").asString(), "ONTARIO");
    EXPECT_EQ(t.fieldByName("ForeignPostalCode").asString(), "M5V 2T6");
    EXPECT_EQ(t.fieldByName("CountryCode").asString(), "CA");
    for (const char* f : {"City", "State", "Zip", "ZipExt"})
      EXPECT_TRUE(t.fieldByName(f).asString().trimmed().isEmpty()) << f;
    // The foreign boxes are the ones shown.
    EXPECT_TRUE(w->Box("pnForeignCity")->isVisibleTo(w));
    EXPECT_FALSE(w->Box("pnCity")->isVisibleTo(w));
    t.cancel();
    CloseAll();
    // After a domestic return: the city line, and no foreign address.
    FVDM->ZADOVeroDoreBase.execSql(
        QStringLiteral("DELETE FROM {%1ABC}").arg(PrefixOf(form)));
    w = OpenOn(form, kReturn);
    ASSERT_TRUE(w);
    Click("File", "New");
    EXPECT_FALSE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_EQ(w->txForm->fieldByName("City").asString(), "SPRINGFIELD");
    EXPECT_TRUE(w->txForm->fieldByName("ForeignCity").asString().isEmpty());
    EXPECT_TRUE(w->txForm->fieldByName("CountryCode").asString().isEmpty());
    w->txForm->cancel();
    CloseAll();
  }
}

// Enter in a field of a dialog moves the focus to the next field (the user's "Enter is Tab"),
// and the dialog stays open.
void ExpectEnterMovesOn(QDialog& d) {
  // The first field the user can tab to (an edit, a list, a date or a check box; not a part of
  // one).
  QWidget* field = nullptr;
  for (QWidget* w : d.findChildren<QWidget*>()) {
    const bool entry = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w);
    const bool part = qobject_cast<QAbstractSpinBox*>(w->parentWidget()) ||
                      qobject_cast<QComboBox*>(w->parentWidget());
    if (entry && !part && w->isVisibleTo(&d) && w->isEnabled() &&
        (w->focusPolicy() & Qt::TabFocus)) {
      field = w;
      break;
    }
  }
  ASSERT_TRUE(field) << d.windowTitle().toStdString();
  QApplication::setActiveWindow(&d);
  field->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
  auto inField = [&d, field] {
    QWidget* f = d.focusWidget();
    return f && (f == field || field->isAncestorOf(f));
  };
  ASSERT_TRUE(inField()) << d.windowTitle().toStdString();
  QTest::keyClick(d.focusWidget(), Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_TRUE(d.isVisible());
  EXPECT_FALSE(inField()) << d.windowTitle().toStdString();
}

TEST_F(SharedWindowFormsTest, EnterMovesToTheNextFieldInTheW3cAnd1094cOptionsAndW2gDateRange) {
  fvMain->Settings().EnterIsTab = true;
  // The 1094-C options: File > "Transmittal 1094-C Options".
  ASSERT_TRUE(OpenOn("1095-C", kReturn));
  bool shown = false;
  script.clear();
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        shown = true;
        ExpectEnterMovesOn(d);
      },
      "1094");
  Click("File", "Transmittal 1094-C Options");
  EXPECT_TRUE(shown);
  CloseAll();

  // The W-2G date range: File > "Control Report" asks it.
  ASSERT_TRUE(OpenOn("W-2G", formtest::With(kReturn, kFormExtras.at("W-2G"))));
  shown = false;
  script.clear();
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        shown = true;
        ExpectEnterMovesOn(d);
      },
      "W-2G Date of Winnings Filter");
  Click("File", "Control Report");
  EXPECT_TRUE(shown);
  CloseAll();

  // The W-3c options, as printing the W-3c asks them.
  auto* w2c = qobject_cast<TfvW2C*>(OpenOn("W-2C", kReturn));
  ASSERT_TRUE(w2c && w2c->W3COptions);
  shown = false;
  script.clear();
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        shown = true;
        ExpectEnterMovesOn(d);
      },
      "W-3c Additional Information");
  w2c->W3COptions->Execute();
  EXPECT_TRUE(shown);
}

// The boxes and their topics, typed from the windows' help lists.
struct TopicCase {
  const char* form;
  const char* control;
  int topic;
};
const TopicCase kTopics[] = {
    {"W-2", "chVoid", 189},
    {"W-2", "chPrinted", 191},
    {"W-2", "chMag", 618},
    {"W-2", "chSummary", 621},
    {"3921", "chVoid", 189},
    {"3921", "chPrinted", 191},
    {"3921", "chMag", 618},
    {"3921", "chSummary", 619},
    {"3921", "edCity", 456},
    {"3921", "edAccount", 194},
    {"3921", "edDP", 893},
    {"3921", "chForeign", 390},
    {"3921", "coTINType", 199},
    {"3921", "edName1", 3770},
    {"3921", "edName2", 3780},
    {"3921", "edNameControl", 193},
    {"3921", "edDateOptionGranted", 458},
    {"3921", "edDateOptionExercised", 458},
    {"3922", "chVoid", 189},
    {"3922", "chSummary", 619},
    {"3922", "edName1", 3770},
    {"3922", "edDateOptionGranted", 458},
    {"3922", "edDateOptionExercised", 458},
};

TEST_F(SharedWindowFormsTest, F1OpensTheTopicsOfTheBoxesAndTheW2sOwnEfileInstructions) {
  QString open;
  for (const TopicCase& c : kTopics) {
    SCOPED_TRACE(std::string(c.form) + " " + c.control);
    if (open != c.form) {
      CloseAll();
      ASSERT_TRUE(OpenOn(c.form, kReturn));
      open = c.form;
    }
    auto* w = qobject_cast<fvform::TFormWindow*>(fvMain->MdiArea()->activeSubWindow()->widget());
    ASSERT_TRUE(w);
    QWidget* control = w->Control(c.control);
    ASSERT_TRUE(control);
    EXPECT_EQ(PressF1On(control), c.topic);
  }
  CloseAll();
  // "Simple EFile Instructions": the W-2's own topic, the IRS one in the 1099 windows.
  for (const auto& [form, topic] : {std::pair{"W-2", 3810}, std::pair{"1099-MISC", 3800}}) {
    SCOPED_TRACE(form);
    ASSERT_TRUE(OpenOn(form, kReturn));
    helpDocuments.clear();
    script.clear();
    Click("File", "Simple EFile Instructions");
    if (topic == 3800)
      EXPECT_EQ(helpDocuments, QStringList{"efile.html#simple"});
    else
      EXPECT_EQ(OpenedTopic(), topic);
    CloseAll();
  }
}

TEST_F(SharedWindowFormsTest, WithoutInstalledHelpF1ExplainsTheInstallation) {
  QTemporaryDir empty;
  ResetHelpMapper(empty.path(), [this](const QUrl& url) {
    helpDocuments << url.fileName();
    return true;
  });
  fvform::TFormWindow* w = OpenOn("W-2", kReturn);
  ASSERT_TRUE(w);
  PressF1On(w->Control("chVoid"));
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_EQ(script.prompts().first().caption, "Unable to load HTML Help!");
  EXPECT_TRUE(script.prompts().first().text.contains("Formvale is not installed correctly"));
  EXPECT_TRUE(script.prompts().first().text.contains("Solution (Show to your IT manager):"));
  EXPECT_TRUE(helpDocuments.isEmpty());
}

}  // namespace shared_window_forms_test
}  // namespace apptest
