// The 1095-B window's Part II (the employer that sponsored the coverage) and the 1095-C window's
// unique record id of a corrected return and its CC box, in the assembled program: the captions,
// hints, buttons and notices are typed here from the written window tables; the memo follows
// the policy origin shown, the sponsor button, box and memo open the client on its "Sponsor"
// page, Print and Mail masks the sponsor's EIN when truncated TINs are asked, and the id entered
// through "View/Edit Unique Record Id" is the one the corrected return's transmittal carries.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "forms/aca/XMLOptions.h"
#include "platform/db/Table.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/HintText.h"
#include "shell/umsgwindow.h"
#include "taxchild/FormFiles.h"
#include "tests/app/app_fixture.h"
#include "tests/forms/1095c/air_reader.h"

namespace apptest {
namespace aca_window_parts {

// Typed from the windows' tables.
const char* const kSponsorBox = "Employer (Sponsored)";
const char* const kSponsorHint = "Click to edit SPONSOR information";
const char* const kSponsorButtonHint = "Sponsor Information";
const char* const kOriginNotice = "Depress F1 for Origin of Policy codes";
const char* const kUridButton = "View/Edit Unique Record Id";
const char* const kUridCaption = "Correction Record Identification";
const char* const kUridPrompt = "Unique Record ID (see XREF file)";

const Values kSponsor = {{"A95BSponsorName1", "BIG EMPLOYER INC"},
                         {"A95BSponsorEIN", "361112222"},
                         {"A95BSponsorStreet1", "9 LAKE ST"},
                         {"A95BSponsorCity", "CHICAGO"},
                         {"A95BSponsorState", "IL"},
                         {"A95BSponsorZip", "60601"},
                         {"A95BSponsorZipExt", "1234"},
                         {"TelephoneForQuestions", "9375551212"}};

const Values kPerson = {{"TINType", "SSN"},     {"FirstName", "ANN"}, {"LastName", "LEE"},
                        {"Street", "1 OAK ST"}, {"City", "PEORIA"},   {"State", "IL"},
                        {"Zip", "61602"},       {"Summary", true}};

// The box of `w` captioned `caption`; null when there is none.
TTaxPanel* BoxCaptioned(QWidget* w, const QString& caption) {
  for (TTaxPanel* p : w->findChildren<TTaxPanel*>())
    if (p->Caption() == caption) return p;
  return nullptr;
}

template <class Button>
Button* ButtonWith(QWidget* w, const QString& textOrHint) {
  for (Button* b : w->findChildren<Button*>())
    if (b->text() == textOrHint || b->toolTip() == textOrHint) return b;
  return nullptr;
}

void Key(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QKeyEvent press(QEvent::KeyPress, key, mods);
  QCoreApplication::sendEvent(target, &press);
  QCoreApplication::processEvents();
}

class AcaWindowPartsTest : public AssembledProgramTest {
 protected:
  fvform::TFormWindow* Open(const QString& form, const QString& prefix, const Values& client,
                            const std::vector<Values>& returns) {
    SelectPayer(client);
    if (HasFatalFailure()) return nullptr;
    formtest::AddReturnsTo(prefix, returns);
    fvform::TFormWindow* w = OpenForm(form);
    if (w) w->txForm->first();
    QCoreApplication::processEvents();
    return w;
  }
  static bool MessageWindowShows(const QString& text) {
    return fmMsgWindow && fmMsgWindow->isVisible() && fmMsgWindow->Text() == text;
  }
};

TEST_F(AcaWindowPartsTest, SponsorBoxFollowsThePolicyOriginAndOpensTheSponsorPage) {
  fvform::TFormWindow* w =
      Open("1095-B", "T5BM", kSponsor,
           {formtest::With(kPerson, {{"TIN", "123456789"}, {"OriginOfPolicy", "B"}}),
            formtest::With(kPerson, {{"TIN", "234567891"}, {"OriginOfPolicy", "C"}})});
  ASSERT_TRUE(w);
  TTaxPanel* box = BoxCaptioned(w, kSponsorBox);
  ASSERT_TRUE(box);
  EXPECT_EQ(box->toolTip(), kSponsorHint);
  auto* memo = box->findChild<QPlainTextEdit*>();
  ASSERT_TRUE(memo);
  EXPECT_TRUE(memo->isReadOnly());
  // The sponsor block: an empty line, name, street and city line; four lines keep the empty
  // one and are drawn at 10 points.
  EXPECT_EQ(memo->toPlainText(), "\nBIG EMPLOYER INC\n9 LAKE ST\nCHICAGO IL 60601-1234");
  EXPECT_EQ(memo->font().pointSize(), 10);
  // The whole of the sponsor block shows in its box.
  EXPECT_GE(memo->viewport()->height(), 4 * QFontMetrics(memo->font()).lineSpacing());
  // A picture of the window, to look at, when a folder is named for them.
  if (const QString pictures = qEnvironmentVariable("FV_WINDOW_PICTURES"); !pictures.isEmpty())
    w->grab().save(pictures + "/1095-B-sponsor.png");

  // Origin "B" shows the memo, "C" hides it (moving to the next return), and "A" typed into
  // the box shows it again.
  EXPECT_TRUE(memo->isVisibleTo(w));
  Key(w, Qt::Key_PageDown);
  EXPECT_EQ(w->txForm->fieldByName("OriginOfPolicy").asString(), "C");
  EXPECT_FALSE(memo->isVisibleTo(w));
  EXPECT_EQ(w->txForm->fieldByName("SponsorName").asString(), "");
  auto* origin = qobject_cast<QComboBox*>(w->Control("coPolicyOrigin"));
  ASSERT_TRUE(origin);
  EXPECT_EQ(origin->toolTip(), "Depress F1 for codes");
  origin->setFocus();
  // The list dropped down says where the codes are; closed, the notice goes.
  Key(origin, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(origin->view()->isVisible());
  EXPECT_TRUE(MessageWindowShows(kOriginNotice));
  origin->hidePopup();
  QCoreApplication::processEvents();
  EXPECT_FALSE(fmMsgWindow && fmMsgWindow->isVisible());
  // F1 there opens the topic of the codes, one of its own (not the window's).
  fvMain->show();
  QApplication::setActiveWindow(fvMain);
  auto topicOfF1 = [this](QWidget* at) {
    script.clear();
    QTest::keyClick(at, Qt::Key_F1);
    QCoreApplication::processEvents();
    const QString said = script.texts().join("|");
    const int from = int(said.indexOf("help topic "));
    return from < 0 ? QString() : said.mid(from).section('.', 0, 0);
  };
  const QString windowTopic = topicOfF1(w);
  for (int i = 0; i < 3 && QApplication::focusWidget() != origin; ++i) {
    origin->setFocus();
    QCoreApplication::processEvents();
  }
  const QString codesTopic =
      topicOfF1(QApplication::focusWidget() ? QApplication::focusWidget() : origin);
  EXPECT_FALSE(codesTopic.isEmpty());
  EXPECT_FALSE(windowTopic.isEmpty());
  EXPECT_NE(codesTopic, windowTopic);
  w->txForm->edit();
  if (QLineEdit* typed = origin->lineEdit()) {
    typed->selectAll();
    QTest::keyClicks(typed, "A");
  } else {
    QTest::keyClicks(origin, "A");
  }
  QCoreApplication::processEvents();
  ASSERT_EQ(origin->currentText(), "A");
  EXPECT_TRUE(memo->isVisibleTo(w));
  script.answer(fvui::DialogResult::Yes, "Okay to cancel");
  Key(w, Qt::Key_Escape);
  EXPECT_EQ(w->txForm->fieldByName("OriginOfPolicy").asString(), "C");
  EXPECT_FALSE(memo->isVisibleTo(w));

  // The sponsor button, a click on the box and one on the memo open the client on its
  // "Sponsor" page; what the user changed there shows in the memo afterwards.
  Key(w, Qt::Key_PageUp);
  ASSERT_TRUE(memo->isVisibleTo(w));
  auto* button = ButtonWith<QToolButton>(w, kSponsorButtonHint);
  ASSERT_TRUE(button);
  QStringList pages;
  auto sponsorPage = [&](const char* newName) {
    // A click on the window makes it the active one again after the client window closed.
    fvMain->MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(w->parentWidget()));
    script.answerDialog(
        QDialog::Accepted,
        [&pages, newName](QDialog& d) {
          auto* tabs = d.findChild<QTabWidget*>();
          pages << (tabs ? tabs->tabText(tabs->currentIndex()) : QString());
          if (newName) formtest::SetClient({{"A95BSponsorName1", newName}});
        },
        "Edit Filer");
  };
  sponsorPage("NEW SPONSOR CO");
  button->click();
  QCoreApplication::processEvents();
  sponsorPage(nullptr);
  ClickOn(box);
  sponsorPage(nullptr);
  ClickOn(memo->viewport());
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(pages, QStringList({"Sponsor", "Sponsor", "Sponsor"}));
  EXPECT_EQ(memo->toPlainText(), "\nNEW SPONSOR CO\n9 LAKE ST\nCHICAGO IL 60601-1234");
  script.verify();
}

TEST_F(AcaWindowPartsTest, PrintAndMailMasksTheSponsorEinWhenTinsAreTruncated) {
  QTemporaryDir dir;
  const QString savedFolder = PMailFolder;
  PMailFolder = dir.path();
  fvform::TFormWindow* w = Open("1095-B", "T5BM", kSponsor,
                                {formtest::With(kPerson, {{"TIN", "123456789"},
                                                          {"OriginOfPolicy", "A"},
                                                          {"RGuid", "G1"}})});
  ASSERT_TRUE(w);
  for (const bool truncate : {true, false}) {
    SCOPED_TRACE(truncate);
    script.answer(fvui::DialogResult::Yes, "will be written to TWO files");
    script.answer(truncate ? fvui::DialogResult::Yes : fvui::DialogResult::No,
                  "truncate taxpayer identification numbers");
    const qsizetype before = script.texts().size();
    Click("File", "Print and Mail...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    // Each file has the progress window: the master's end says the detail file follows, the
    // detail's gives the counts of the print-and-mail file.
    const QStringList boxes = script.texts().mid(before + 2);
    ASSERT_EQ(boxes.size(), 2) << boxes.join(" | ").toStdString();
    EXPECT_EQ(boxes[0],
              "Master file has been successfully created!\r\n\r\nClick OK to create the detail "
              "file.");
    EXPECT_TRUE(boxes[1].startsWith("Print and Mail file successfully created!\r\n\r\nTotal "
                                    "records exported = 1\r\nTotal records excluded = 0"))
        << boxes[1].toStdString();
    const auto master = taxfiles::ReadCsvFile(dir.filePath("5BM_" + PMailFileStem + ".txt"));
    ASSERT_EQ(master.size(), 2);
    const qsizetype ein = master[0].indexOf("SponsorEIN");
    const qsizetype tin = master[0].indexOf("TaxpayerID");
    ASSERT_GE(ein, 0);
    ASSERT_GE(tin, 0);
    EXPECT_EQ(master[1][ein], truncate ? "XX-XXX-2222" : "36-1112222");
    EXPECT_EQ(master[1][tin], truncate ? "XXX-XX-6789" : "123-45-6789");
  }
  // The window shows the EIN whole again.
  EXPECT_EQ(w->txForm->fieldByName("SponsorEIN").asString(), "36-1112222");
  PMailFolder = savedFolder;
  script.verify();
}

TEST_F(AcaWindowPartsTest, UniqueRecordIdOfACorrectedReturnIsViewedEditedAndFiled) {
  const Values client = {{"ACATelephone", "9375550000"}, {"TelephoneForQuestions", "9375551212"},
                         {"ACAFirstName", "JO"},         {"ACALastName", "RAY"}};
  const Values employee =
      formtest::With(kPerson, {{"JTDC", "1E"}, {"JTDP", "95.12"}, {"Mag", true}});
  fvform::TFormWindow* w =
      Open("1095-C", "T5CM", client,
           {formtest::With(employee, {{"TIN", "123456789"}, {"RGuid", "G1"}, {"Mag", false}}),
            formtest::With(employee, {{"TIN", "234567891"},
                                      {"RGuid", "G2"},
                                      {"Corrected", true},
                                      {"CorrectedRecordID", "1095C-16-00000042|1|7"}})});
  ASSERT_TRUE(w);
  auto* button = ButtonWith<QPushButton>(w, kUridButton);
  ASSERT_TRUE(button);
  // Shown only while a corrected return is browsed.
  EXPECT_FALSE(button->isVisibleTo(w));
  Key(w, Qt::Key_PageDown);
  ASSERT_TRUE(w->txForm->fieldByName("Corrected").asBoolean());
  EXPECT_TRUE(button->isVisibleTo(w));
  w->txForm->edit();
  QCoreApplication::processEvents();
  EXPECT_FALSE(button->isVisibleTo(w));
  w->txForm->cancel();
  QCoreApplication::processEvents();
  ASSERT_TRUE(button->isVisibleTo(w));

  auto stored = [] {
    return FVDM->ZADOVeroDoreBase
        .selectValue("SELECT CorrectedRecordID FROM {T5CMABC} WHERE TIN = '234567891'")
        .toString();
  };
  // Cancel keeps the stored id; OK stores the id entered; the return is saved either way.
  script.answerInput(std::nullopt, kUridPrompt);
  button->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(script.prompts().last().caption, kUridCaption);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(stored(), "1095C-16-00000042|1|7");
  script.answerInput(QStringLiteral("1095C-16-00000042|1|9"), kUridPrompt);
  button->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(stored(), "1095C-16-00000042|1|9");
  EXPECT_TRUE(button->isVisibleTo(w));
  script.verify();

  // The corrected return's record in the transmittal names the id entered.
  fvtest::TestDir out;
  script.clear();
  script.answerDialog(QDialog::Accepted, {}, "1094-C Options");
  script.answerDialog(QDialog::Accepted, [&out](QDialog& d) {
    static_cast<TfmXMLOptionsDlg&>(d).SetDestination(out.path());
  });
  Click("File", "Electronic Reporting...");
  const QStringList files = QDir(out.path()).entryList({"*.xml"}, QDir::Files);
  ASSERT_EQ(files.size(), 1) << script.texts().join(" | ").toStdString();
  const QString file = out.file(files[0]);
  EXPECT_EQ(airtest::SchemaErrors(file, airtest::kCSchema), "");
  auto root = airtest::ReadXml(file);
  const airtest::Node* c94 = root->child("Form1094CUpstreamDetail");
  ASSERT_TRUE(c94);
  ASSERT_EQ(c94->count("Form1095CUpstreamDetail"), 1);
  const airtest::Node* c95 = c94->child("Form1095CUpstreamDetail");
  ASSERT_TRUE(c95);
  EXPECT_EQ(c95->textAt("CorrectedInd"), "1");
  EXPECT_EQ(c95->textAt("CorrectedRecordInfoGrp/CorrectedUniqueRecordId"),
            "1095C-16-00000042|1|9");
}

TEST_F(AcaWindowPartsTest, CountryCodeBoxListsTheCountriesByCodeAndName) {
  fvform::TFormWindow* w =
      Open("1095-C", "T5CM", {},
           {formtest::With(kPerson, {{"TIN", "123456789"}, {"Foreign", true},
                                     {"ForeignCity", "TORONTO"}, {"ForeignState", "ON"},
                                     {"ForeignPostalCode", "M5V 2T6"}})});
  ASSERT_TRUE(w);
  TTaxPanel* box = BoxCaptioned(w, "CC");
  ASSERT_TRUE(box);
  EXPECT_TRUE(box->isVisibleTo(w));  // a foreign return
  auto* combo = box->findChild<fvui::DbLookupCombo*>();
  ASSERT_TRUE(combo);
  combo->fillList();
  ASSERT_GT(combo->listRowCount(), 0);
  // Each entry gives the code and the country's name.
  const QAbstractItemModel* m = combo->model();
  ASSERT_GE(m->columnCount(), 2);
  QStringList entries;
  for (int r = 0; r < m->rowCount(); ++r)
    entries << m->index(r, 0).data().toString() + " " + m->index(r, 1).data().toString();
  for (const char* entry : {"CA Canada", "MX Mexico", "UK United Kingdom"})
    EXPECT_TRUE(entries.contains(entry)) << entry;
  // Two characters, upper-cased as typed; the code chosen is stored with the return.
  ASSERT_TRUE(combo->lineEdit());
  EXPECT_EQ(combo->lineEdit()->maxLength(), 2);
  w->txForm->edit();
  combo->setFocus();
  combo->lineEdit()->selectAll();
  for (const QChar c : QStringLiteral("ca")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(combo->lineEdit(), &press);
  }
  QCoreApplication::processEvents();
  Click("File", "Save");
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT CountryCode FROM {T5CMABC}").toString(),
            "CA");
}

// The header's Filers button names the window's own recipient (the shared default says
// "recipient").
TEST_F(AcaWindowPartsTest, FilersButtonNamesTheWindowsRecipient) {
  const struct {
    const char* form;
    const char* prefix;
    const char* hint;
  } cases[] = {
      {"1095-B", "T5BM", "Find all filers who issued a return to this responsible individual"},
      {"1095-C", "T5CM", "Find all filers who issued a return to this employee"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w =
        Open(c.form, c.prefix, {}, {formtest::With(kPerson, {{"TIN", "123456789"}})});
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->bLocateFilers);
    EXPECT_EQ(w->bLocateFilers->toolTip(), c.hint);
    w->close();
    QCoreApplication::processEvents();
  }
}

// The 1095-C Part II grid shows where the focus is: while an entry of lines 14 to 16 has it,
// every box of the grid takes the highlight colours with a lowered inner bevel; the focus gone
// from the grid, they are button face with black captions. Moving between two entries of the
// grid keeps the cue.
TEST_F(AcaWindowPartsTest, ThePartIIGridShowsTheFocusInside) {
  fvform::TFormWindow* w =
      Open("1095-C", "T5CM", {}, {formtest::With(kPerson, {{"TIN", "123456789"}})});
  ASSERT_TRUE(w);
  const QStringList boxes = {"pnLine14", "pnLine16", "pnJTDC", "pnJanP", "pnDecH"};
  const QPalette palette = QApplication::palette();
  auto expectCue = [&](bool inside) {
    for (const QString& name : boxes) {
      SCOPED_TRACE(name.toStdString());
      TTaxPanel* p = w->Box(name);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->Color(), inside ? palette.color(QPalette::Active, QPalette::Highlight)
                                   : clBtnFace());
      EXPECT_EQ(p->FontColor(), inside ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                       : QColor(Qt::black));
      EXPECT_EQ(p->BevelInner(), inside ? bvLowered : bvNone);
    }
  };
  expectCue(false);
  auto focus = [](QWidget* from, QWidget* to) {
    if (from) {
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QCoreApplication::sendEvent(from, &out);
    }
    if (to) {
      QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
      QCoreApplication::sendEvent(to, &in);
    }
  };
  QWidget* offer = w->Control("edJanC");
  QWidget* share = w->Control("edMarP");
  QWidget* street = w->Control("edStreet");
  ASSERT_TRUE(offer && share && street);
  focus(street, offer);
  expectCue(true);
  focus(offer, share);
  expectCue(true);
  focus(share, street);
  expectCue(false);
  // The boxes outside the grid keep their own colours.
  EXPECT_EQ(w->Box("pnStreet")->Color(), QColor(Qt::white));
}

// The 1095-B "Date of Birth" box: a birth date cannot lie ahead, so a two-digit year that would
// put it after today is of the century before; one that does not, and a four-digit year, stand
// as typed.
TEST_F(AcaWindowPartsTest, ABirthDateWithATwoDigitYearNeverLiesAhead) {
  fvform::TFormWindow* w =
      Open("1095-B", "T5BM", kSponsor,
           {formtest::With(kPerson, {{"TIN", "123456789"}, {"OriginOfPolicy", "B"}})});
  ASSERT_TRUE(w);
  auto* born = qobject_cast<QLineEdit*>(w->Control("edBirthDate"));
  ASSERT_TRUE(born);
  const QDate today = QDate::currentDate();
  const QDate ahead = today.addYears(1), behind = today.addYears(-1);
  const auto twoDigits = [](const QDate& d) { return d.toString("MM/dd/yy"); };
  struct Case {
    QString typed;
    QDate stored;
  } cases[] = {
      {twoDigits(ahead), ahead.addYears(-100)},
      {twoDigits(behind), behind},
      {"01/15/40", QDate(1940, 1, 15)},
      {"03/15/12", QDate(2012, 3, 15)},
      {"06/30/1931", QDate(1931, 6, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    w->txForm->edit();
    born->setFocus();
    born->selectAll();
    QTest::keyClicks(born, c.typed);
    Key(w, Qt::Key_F8);
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(w->txForm->fieldByName("BirthDate").asDate(), c.stored);
  }
}

// The 1095-C window's tool buttons carry the program's two-part hints, typed from the window's
// table: the short part over the button, an empty long part.
TEST_F(AcaWindowPartsTest, TheToolButtonsOfThe1095CCarryTheirHints) {
  fvform::TFormWindow* w =
      Open("1095-C", "T5CM", {}, {formtest::With(kPerson, {{"TIN", "123456789"}})});
  ASSERT_TRUE(w);
  const std::pair<const char*, const char*> hints[] = {
      {"sbALEGroup", "ALE Group Member Management|"},
      {"sbRepeatLastEmployee", "Copy last employee's Offer and Coverage information|"},
      {"sbDGE", "Designated Government Entity Information|"},
      {"sb1094COptions", "1094-C Options Dialog|"}};
  for (const auto& [name, hint] : hints) {
    SCOPED_TRACE(name);
    auto* b = w->findChild<QToolButton*>(name);
    ASSERT_TRUE(b);
    EXPECT_EQ(fvui::hintOf(b), hint);
    EXPECT_EQ(b->toolTip(), QString(hint).chopped(1));
    EXPECT_EQ(b->statusTip(), "");
  }
}

}  // namespace aca_window_parts
}  // namespace apptest
