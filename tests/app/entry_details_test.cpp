// Details of entering returns in the assembled program, driven by the windows' boxes, buttons and
// keys: a date typed with a two-digit year is read in the century window from 1950 in the date
// boxes of the 3921, 3922 and W-2G windows; the W-2G's "Date won" has its date picker (years
// from 1997, no day after 12/31/2016); ticking Foreign widens the city box to the street box's
// width and unticking gives it its own width back, on every form of the shared window with a
// Foreign switch; the W-2c warns of a changed SSN for a client marked for corrected returns too
// (the 1099 windows do not), while Compute FICA in the W-2 window warns of no changed SSN; a W-2c
// state box that holds the focus shows what was posted; the
// W-2 text import clears the main window's notice, reads the settings afresh before its open
// dialog, and its name-parsing dialog beeps, puts the focus on Accept and highlights the
// " Name format " group when Accept is pressed without a format.
#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2/Parse.h"
#include "platform/db/Table.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "shell/MainSettings.h"
#include "taxchild/FormModule.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace entry_details_test {

// One return with the columns the windows below ask for; a form takes those its table has.
const Values kReturn = {{"TINType", "SSN"},   {"TIN", "123456789"},      {"SSN", "123456789"},
                        {"Name1", "JANE DOE"}, {"FirstName", "JANE"},     {"LastName", "DOE"},
                        {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"},  {"State", "IL"},
                        {"Zip", "62704"},      {"Year", 2014},            {"Summary", true},
                        {"Box2", QDate(2015, 3, 1)}, {"Box3Type", "1"}};

class EntryDetailsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
  }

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

  fvform::TFormWindow* OpenOn(const QString& form, const Values& values = kReturn) {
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

  // Types `text` over what the edit holds, then leaves the box for `next`.
  static void TypeOver(QWidget* edit, const QString& text, QWidget* next) {
    FocusOn(edit);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    FocusOn(next);
  }
};

// --- date boxes ----------------------------------------------------------------------------

TEST_F(EntryDetailsTest, DateBoxesReadATwoDigitYearInTheWindowFrom1950) {
  struct Box {
    const char* form;
    const char* edit;
    const char* column;
  };
  const Box boxes[] = {{"3921", "edDateOptionGranted", "OptionGranted"},
                       {"3921", "edDateOptionExercised", "OptionExercised"},
                       {"3922", "edDateOptionGranted", "OptionGranted"},
                       {"3922", "edLegalTitleTransferred", "TransferDate"},
                       {"W-2G", "edBox2", "Box2"}};
  struct Typed {
    const char* text;
    QDate date;
  };
  const Typed typed[] = {{"03/15/12", QDate(2012, 3, 15)},
                         {"07/04/76", QDate(1976, 7, 4)},
                         {"01/02/50", QDate(1950, 1, 2)},
                         {"12/31/49", QDate(2049, 12, 31)},
                         {"03/15/2012", QDate(2012, 3, 15)}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.form + std::string(" ") + b.edit);
    fvform::TFormWindow* w = OpenOn(b.form);
    ASSERT_TRUE(w);
    QWidget* edit = w->Control(b.edit);
    QWidget* name = w->Control("edName1");
    ASSERT_TRUE(edit && name);
    for (const Typed& t : typed) {
      SCOPED_TRACE(t.text);
      TypeOver(edit, t.text, name);
      ASSERT_TRUE(w->txForm->findField(b.column));
      EXPECT_EQ(w->txForm->fieldByName(b.column).asDate(), t.date);
      // Shown again with its four-digit year.
      EXPECT_EQ(qobject_cast<QLineEdit*>(edit)->text(), t.date.toString("MM/dd/yyyy"));
    }
    w->txForm->cancel();
    CloseAll();
  }
}

TEST_F(EntryDetailsTest, TheW2gDateWonHasItsDatePicker) {
  fvform::TFormWindow* w = OpenOn("W-2G");
  ASSERT_TRUE(w);
  auto* picker = w->findChild<fvui::DbDatePickerButton*>("edBox2Picker");
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->text(), "...");
  EXPECT_EQ(picker->edit(), w->Control("edBox2"));
  EXPECT_EQ(picker->parentWidget(), w->Box("pnBox2"));  // in the date's box
  EXPECT_TRUE(picker->isVisibleTo(w));
  picker->click();
  ASSERT_TRUE(picker->calendar());
  // The year list from 17 years before the prior year (2014); nothing after 12/31/2016.
  EXPECT_EQ(picker->calendar()->minimumDate(), QDate(1997, 1, 1));
  EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2016, 12, 31));
  // It opens on the return's date and writes the day picked into the return.
  EXPECT_EQ(picker->calendar()->selectedDate(), QDate(2015, 3, 1));
  picker->pick(QDate(2015, 8, 14));
  EXPECT_EQ(picker->calendar(), nullptr);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  EXPECT_EQ(w->txForm->fieldByName("Box2").asDate(), QDate(2015, 8, 14));
  EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control("edBox2"))->text(), "08/14/2015");
  // A day after the latest date is not taken.
  picker->pick(QDate(2017, 1, 1));
  EXPECT_EQ(w->txForm->fieldByName("Box2").asDate(), QDate(2015, 8, 14));
  w->txForm->cancel();
}

// --- the Foreign switch --------------------------------------------------------------------

TEST_F(EntryDetailsTest, ForeignWidensTheCityBoxToTheStreetBox) {
  for (const char* form : {"3921", "3922", "W-2G", "1099-MISC", "1098"}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = OpenOn(form);
    ASSERT_TRUE(w);
    auto* foreign = qobject_cast<QAbstractButton*>(w->Control("chForeign"));
    TTaxPanel* city = w->Box("pnCity");
    TTaxPanel* street = w->Box("pnStreet");
    QWidget* cityEdit = w->Control("edCity");
    ASSERT_TRUE(foreign && city && street && cityEdit);
    QTest::qWait(100);  // the window settles into its size
    const int designed = city->width();
    const int designedEdit = cityEdit->width();
    ASSERT_LT(designed, street->width());
    foreign->click();
    QCoreApplication::processEvents();
    ASSERT_TRUE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_EQ(city->Caption(), "City, province or state, country, ZIP or foreign postal code");
    EXPECT_EQ(city->x(), street->x());
    EXPECT_EQ(city->width(), street->width());
    EXPECT_GT(cityEdit->width(), designedEdit);
    foreign->click();
    QTest::qWait(100);
    EXPECT_FALSE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_EQ(city->Caption(), "City");
    // Back in its own place, beside the state box shown again (the grid may share the columns'
    // widths out a little differently once the window has been laid out twice).
    TTaxPanel* stateBox = w->Box("pnState");
    ASSERT_TRUE(stateBox);
    EXPECT_TRUE(stateBox->isVisibleTo(w));
    EXPECT_LT(city->width(), street->width());
    EXPECT_LE(city->x() + city->width(), stateBox->x());
    EXPECT_NEAR(city->width(), designed, 12);
    EXPECT_LT(cityEdit->width(), street->width());
    w->txForm->cancel();
    CloseAll();
  }
}

TEST_F(EntryDetailsTest, ForeignReturnsOpenWithTheWideCityBox) {
  Values foreign = kReturn;
  foreign["Foreign"] = true;
  foreign["Street3"] = "TORONTO ON M5V 2T6 CANADA";
  fvform::TFormWindow* w = OpenOn("W-2G", foreign);
  ASSERT_TRUE(w);
  QCoreApplication::processEvents();
  EXPECT_EQ(w->Box("pnCity")->width(), w->Box("pnStreet")->width());
  EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control("edCity"))->text(), "TORONTO ON M5V 2T6 CANADA");
}

// --- the W-2c ------------------------------------------------------------------------------

TEST_F(EntryDetailsTest, TheTinChangeWarningForAClientMarkedForCorrectedReturns) {
  formtest::SetClient({{"CorrectedReturns", true}});
  struct Case {
    const char* form;
    const char* edit;
    bool warns;
  };
  // The W-2c warns for every client; the 1099 windows leave a corrections client's TIN alone.
  for (const Case& c : {Case{"W-2C", "edSSN", true}, Case{"1099-MISC", "edTIN", false}}) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenOn(c.form);
    ASSERT_TRUE(w);
    QWidget* tin = w->Control(c.edit);
    ASSERT_TRUE(tin);
    FocusOn(tin);
    ASSERT_EQ(QApplication::focusWidget(), tin);
    script.clear();
    QTest::keyClick(tin, Qt::Key_End);
    QTest::keyClick(tin, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
    const bool warned = !script.texts().filter("You are requesting to change this").isEmpty();
    EXPECT_EQ(warned, c.warns) << script.texts().join("\n").toStdString();
    if (c.warns) {
      ASSERT_FALSE(script.prompts().isEmpty());
      EXPECT_EQ(script.prompts().first().caption, "WARNING");
      EXPECT_EQ(script.prompts().first().text,
                "You are requesting to change this employee's taxpayer id number!\r\n\r\n"
                "If this is not your intention, select \"Cancel\" from the 'File' menu.");
    }
    w->txForm->cancel();
    CloseAll();
  }
}

// File > "Compute FICA" (F6) on a return whose SSN box has the cursor (the box the window puts
// it in): the command begins the edit of the return itself, the SSN is not touched, and no
// warning of a changed taxpayer id comes.
TEST_F(EntryDetailsTest, ComputeFicaWithTheCursorInTheSsnBoxWarnsOfNoChangedTin) {
  formtest::SetClient({{"W2ComputeFICA", true}});
  fvform::TFormWindow* w = OpenOn("W-2");
  ASSERT_TRUE(w);
  QWidget* tin = w->Control("edTIN");
  ASSERT_TRUE(tin);
  FocusOn(tin);
  ASSERT_EQ(QApplication::focusWidget(), tin);
  script.clear();
  Click("File", "Compute FICA");
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
  EXPECT_TRUE(script.texts().filter("You are requesting to change this").isEmpty())
      << script.texts().join("\n").toStdString();
  // Typing in the SSN box afterwards is a change of it, and still warns once it begins an edit.
  w->txForm->cancel();
  FocusOn(tin);
  script.clear();
  QTest::keyClick(tin, Qt::Key_End);
  QTest::keyClick(tin, Qt::Key_Backspace);
  QCoreApplication::processEvents();
  EXPECT_FALSE(script.texts().filter("You are requesting to change this").isEmpty());
  w->txForm->cancel();
  CloseAll();
}

TEST_F(EntryDetailsTest, AW2cStateBoxWithTheFocusShowsWhatWasPosted) {
  fvform::TFormWindow* w = OpenOn("W-2C");
  ASSERT_TRUE(w);
  auto* state = qobject_cast<QComboBox*>(w->Control("coState"));
  ASSERT_TRUE(state);
  FocusOn(state);
  QWidget* typing = state->lineEdit() ? static_cast<QWidget*>(state->lineEdit()) : state;
  QTest::keyClick(typing, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(typing, "in");
  // What is posted differs from what was typed (a rule of the post that rewrites the state):
  // the box must show the posted value, not keep the typed one.
  auto before = w->txForm->beforePost;
  w->txForm->beforePost = [before](fvdb::Dataset& ds) {
    if (before) before(ds);
    ds.fieldByName("State").setAsString("IL");
  };
  // F8 stores the return without leaving the box.
  script.clear();
  QTest::keyClick(typing, Qt::Key_F8);
  QCoreApplication::processEvents();
  w->txForm->beforePost = before;
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse) << script.texts().join("\n").toStdString();
  EXPECT_EQ(w->txForm->fieldByName("State").asString(), "IL");
  EXPECT_EQ(state->currentText(), "IL");
  EXPECT_TRUE(state->hasFocus() || state->isAncestorOf(QApplication::focusWidget()));
}

// --- the W-2 text import -------------------------------------------------------------------

// A W-2 import line of 63 fields, every amount 0, with the fields given.
QString ImportLine(std::initializer_list<std::pair<int, const char*>> fields) {
  QStringList f(63);
  for (int a : {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 32, 34, 36, 44, 45, 46, 47, 51, 52, 53,
                54})
    f[a] = "0";
  for (const auto& [i, v] : fields) f[i] = v;
  return f.join(',');
}

TEST_F(EntryDetailsTest, TheW2ImportClearsTheNoticeAndReadsTheSettingsBeforeItsOpenDialog) {
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  QTemporaryDir folder;
  // A folder chosen for text imports since the settings were read, and a notice of before.
  fvMain->SettingsKey().writeString("Import\\FV2015", "TextDirectory", folder.path());
  fvMain->ShowNotification("Saved", "3 returns written");
  ASSERT_TRUE(fvMain->CurrentNotice().Visible);
  QString shownFolder;
  bool noticeAtDialog = true;
  script.clear();
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        shownFolder = static_cast<QFileDialog&>(d).directory().absolutePath();
        noticeAtDialog = fvMain->CurrentNotice().Visible;
      },
      "QFileDialog");
  Click("File", "ASCII Text File...");
  EXPECT_EQ(script.pending(), 0);
  EXPECT_FALSE(noticeAtDialog);
  EXPECT_EQ(QDir(shownFolder), QDir(folder.path()));
}

TEST_F(EntryDetailsTest, TheNameParsingDialogAsksForAFormatBeforeItAccepts) {
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  QTemporaryDir folder;
  const QString path = folder.filePath("W2.TXT");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((ImportLine({{5, "JOHN Q PUBLIC"}, {18, "123456789"}}) + "\r\n").toLatin1());
  }
  bool focusOnAccept = false, highlighted = false, highlightGone = false;
  int beepsBefore = 0, beepsAtShow = 0;
  script.clear();
  ScriptOpenFile(path);
  script.answer(DialogResult::Yes, "contains 1 record(s)");
  script.answerDialog(
      QDialog::Accepted, [&](QDialog&) { beepsBefore = int(script.beeps().size()); }, "TfmTwoPass");
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& parse = static_cast<TfmParse&>(d);
        beepsAtShow = int(script.beeps().size());
        focusOnAccept = parse.focusWidget() == parse.bAccept;
        // Accept with no format: a beep, the message, the group highlighted.
        parse.bAccept->click();
        highlighted = parse.NameFormatHighlighted() && parse.isVisible();
        // Choosing a format gives the group its colour back and splits the name.
        parse.rbFirstMiddleLast->click();
        highlightGone = !parse.NameFormatHighlighted();
        parse.bAccept->click();
      },
      "fmParse");
  Click("File", "ASCII Text File...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join("\n").toStdString();
  EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join("\n").toStdString();
  EXPECT_GT(beepsAtShow, beepsBefore);  // the dialog beeps as it opens
  EXPECT_TRUE(focusOnAccept);
  EXPECT_TRUE(highlighted);
  EXPECT_TRUE(highlightGone);
  EXPECT_FALSE(
      script.texts().filter("Specify the \"Name Format\" to be used during this session!").isEmpty());
  fvdb::Table& t = *w->txForm;
  t.first();
  ASSERT_FALSE(t.isEmpty());
  EXPECT_EQ(t.fieldByName("FirstName").asString().trimmed(), "JOHN");
  EXPECT_EQ(t.fieldByName("MiddleInitial").asString().trimmed(), "Q");
  EXPECT_EQ(t.fieldByName("LastName").asString().trimmed(), "PUBLIC");
  // The folder of the file is kept in the settings, so the next import's fresh reading of them
  // starts there.
  EXPECT_EQ(QDir(fvMain->SettingsKey().readString("Import\\FV2015", "TextDirectory")),
            QDir(folder.path()));
}

}  // namespace entry_details_test
}  // namespace apptest
