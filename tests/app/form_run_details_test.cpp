// Details of the 1099, 1098 and 5498 windows and their runs, tried in the assembled program as a
// user meets them: the B-Notices pane blinks while it is shown; a control report of an empty
// table makes no pages and says nothing, while a register says there is nothing to report; the
// window is held still while a report's preview is open; the IRSTAX import's open dialog has
// its help topic and the file is read in two passes under the "Reading..." notice; the 1098-T
// copies printed from templates keep the filer's five lines; a 1098-E/T text file with an empty
// first line is no import file; the 1098 period dates take only days of 2015; the 1098-C date
// range dialog has its help and Enter moves on.
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDirIterator>
#include <QFileDialog>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "core/fvdm/FVDMod.h"
#include "forms/1098c/uT98CDateRange.h"
#include "platform/ui/DatePicker.h"
#include "platform/db/Table.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/Guard.h"
#include "platform/report/PrinterSetupDialog.h"
#include "printing/GDIDlg.h"
#include "printing/PageTargets.h"
#include "shell/Main.h"
#include "shell/MainSettings.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportDialogs.h"
#include "dialogs/CtrlRptDlg.h"
#include "tests/app/app_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace apptest {
namespace {

const Values kRunRecipient = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                           {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                           {"Zip", "62704"}};

class FormRunDetailsTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    fvMain->Settings().ConfigLGD = "G";
    fvMain->Settings().PdfOutputFolder = dir.file("pdf");
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
  }
  void TearDown() override {
    ClosePreviews();
    fvreport::setApplicationPrinterName(QString());
    CloseAll();
    AssembledProgramTest::TearDown();
  }

  static void ClosePreviews() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top)) p->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  static TrptPreview* OpenPreview() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) return p;
    return nullptr;
  }
  static void CloseAll() {
    if (!fvMain) return;
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // The table prefix of a form's returns ("T00A" for 1099-MISC).
  static QString PrefixOf(const QString& form) {
    for (int row : fvform::RegisteredFormRows())
      if (fvform::FormIdentity(row).FormName == form) return fvform::FormIdentity(row).TablePrefix;
    return QString();
  }

  // The report options dialog of a run answered with preview or print now.
  void AnswerOptions(const char* title, bool printNow) {
    script.answerDialog(
        QDialog::Accepted,
        [printNow](QDialog& d) {
          auto* dlg = qobject_cast<TfmControlReportDlg*>(&d);
          ASSERT_TRUE(dlg);
          (printNow ? dlg->rbPrintNow : dlg->rbPreview)->setChecked(true);
        },
        title);
  }

  // The help topic a help request opened: the number of the help box that says it has no page
  // for it (the fixture's help map names none of the topics tried here); 0 when none.
  int OpenedTopic(qsizetype from = 0) const {
    const QStringList texts = script.texts();
    for (qsizetype i = from; i < texts.size(); ++i) {
      const QString& text = texts.at(i);
      const auto m = QRegularExpression(QStringLiteral("help topic (\\d+)")).match(text);
      if (m.hasMatch()) return m.captured(1).toInt();
    }
    return 0;
  }

  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.file(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
  }

  static QToolButton* ToolbarButton(const char* name) {
    return fvMain->findChild<QToolButton*>(QString::fromLatin1(name));
  }
};

// --- the B-Notices pane -------------------------------------------------------------------------

// The pane as the screen shows it (its frame left out): its most common colour (the fill) and
// the pixels far from it (the caption).
struct PaneLook {
  QRgb Fill = 0;
  int Caption = 0;
};
PaneLook LookOf(QLabel* pane) {
  const QImage image = pane->grab().toImage();
  QHash<QRgb, int> count;
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x) ++count[image.pixel(x, y) & 0xffffff];
  PaneLook look;
  int most = -1;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      look.Fill = it.key();
    }
  for (int y = 3; y < image.height() - 3; ++y)
    for (int x = 3; x < image.width() - 3; ++x)
      if (std::abs(qGray(image.pixel(x, y)) - qGray(look.Fill)) > 90) ++look.Caption;
  return look;
}

TEST_F(FormRunDetailsTest, TheBNoticesPaneBlinksEveryOneAndAHalfSecondsWhileShown) {
  for (const char* form : {"1099-INT", "1099-MISC", "1099-B"}) {
    SCOPED_TRACE(form);
    formtest::AddReturnsTo(PrefixOf(form), {kRunRecipient});
    fvform::TFormWindow* w = OpenForm(form);
    ASSERT_TRUE(w);
    QLabel* pane = w->pnBNotices;
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->text(), "B-Notices");
    auto* blink = pane->findChild<QTimer*>("BNoticesBlink");
    ASSERT_TRUE(blink);
    EXPECT_TRUE(blink->isActive());
    EXPECT_EQ(blink->interval(), 1500);
    CloseAll();
  }
  // Its own colours, the highlight's after 1.5 seconds, its own again after 3: the pane's
  // colours change, and its caption is there to read in both (never an empty box).
  formtest::AddReturnsTo(PrefixOf("1099-INT"), {kRunRecipient});
  fvform::TFormWindow* w = OpenForm("1099-INT");
  ASSERT_TRUE(w);
  QLabel* pane = w->pnBNotices;
  ASSERT_TRUE(pane);
  QTest::qWait(200);
  const PaneLook own = LookOf(pane);
  EXPECT_GT(own.Caption, 20);
  QTest::qWait(1500);
  const PaneLook blinked = LookOf(pane);
  EXPECT_NE(blinked.Fill, own.Fill);
  EXPECT_GT(blinked.Caption, 20);
  EXPECT_EQ(pane->text(), "B-Notices");
  QTest::qWait(1500);
  EXPECT_EQ(LookOf(pane).Fill, own.Fill);
  EXPECT_GT(LookOf(pane).Caption, 20);
  // Hidden, the pane rests with its caption shown and no longer blinks.
  auto* blink = pane->findChild<QTimer*>("BNoticesBlink");
  ASSERT_TRUE(blink);
  pane->hide();
  EXPECT_FALSE(blink->isActive());
  pane->show();
  EXPECT_TRUE(blink->isActive());
  // Adding a return, Esc, an edit and a save: in each state the pane's caption is there to read
  // (while adding, in both halves of the blink).
  const auto readable = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_GT(LookOf(pane).Caption, 20);
  };
  w->txForm->append();
  readable("adding");
  QTest::qWait(1500);
  readable("adding, the blink's other half");
  QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  readable("after Esc");
  w->txForm->edit();
  readable("editing");
  w->txForm->post();
  readable("after a save");
}

// --- reports of an empty table ------------------------------------------------------------------

TEST_F(FormRunDetailsTest, AControlReportOfNoReturnsMakesNoPagesAndSaysNothing) {
  for (const char* form : {"1099-MISC", "1099-INT", "1099-R", "1098-E", "1098-T", "5498"}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = OpenForm(form);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txForm->recordCount(), 0);
    for (const bool printNow : {false, true}) {
      SCOPED_TRACE(printNow ? "print now" : "preview");
      script.clear();
      fvMain->ShowNotification(QString(), QString());
      if (printNow)
        script.answerDialog(
            QDialog::Accepted,
            [](QDialog& d) {
              auto* setup = qobject_cast<fvreport::TPrinterSetupDialog*>(&d);
              if (!setup) return;
              const int at = setup->cbPrinterName->findText("VexmoPDF");
              if (at >= 0) setup->cbPrinterName->setCurrentIndex(at);
            },
            "Printer Setup");
      AnswerOptions("Control Report", printNow);
      Click("File", "Control Report");
      EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
      EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
      EXPECT_FALSE(OpenPreview());
      EXPECT_EQ(fvMain->CurrentNotice().Text, QString());
      EXPECT_TRUE(QDir(dir.file("pdf")).entryList(QDir::Files).isEmpty());
      EXPECT_FALSE(w->Printing);
    }
    // The register says it.
    script.clear();
    AnswerOptions("Register Listing", false);
    Click("File", "Register Listing");
    EXPECT_EQ(script.pending(), 0);
    ClosePreviews();
    EXPECT_EQ(fvMain->CurrentNotice().Text, "There are no records to report");
    CloseAll();
  }
}

// --- where the cursor stands after a report --------------------------------------------------

// The W-2c: after the control report the cursor is in the first-name box, after the register
// listing in the SSN box.
TEST_F(FormRunDetailsTest, AfterAW2cReportTheCursorStandsInTheBoxTheReportNames) {
  formtest::AddReturnsTo("TW2C", {{{"Year", 2014},
                                   {"SSN", "123456789"},
                                   {"FirstName", "JANE"},
                                   {"LastName", "DOE"},
                                   {"Street", "5 ELM ST"},
                                   {"City", "SPRINGFIELD"},
                                   {"State", "IL"},
                                   {"Zip", "62704"},
                                   {"PWages", "1000.00"},
                                   {"CWages", "1200.00"}}});
  fvform::TFormWindow* w = OpenForm("W-2C");
  ASSERT_TRUE(w);
  const struct {
    const char* item;
    const char* focused;
  } cases[] = {{"Control Report", "edFirstName"}, {"Register Listing", "edSSN"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    w->Control("edLastName")->setFocus();
    script.clear();
    AnswerOptions(c.item, false);
    Click("File", c.item);
    ASSERT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    ASSERT_TRUE(OpenPreview());
    ClosePreviews();
    ASSERT_TRUE(w->focusWidget());
    EXPECT_EQ(w->focusWidget()->objectName(), c.focused);
  }
  CloseAll();
}

// The 1095 windows: each has its register of its own (one open in the 1095-B window does not
// keep the 1095-C window's from running), and after the register the cursor stands in the
// control-number box.
TEST_F(FormRunDetailsTest, EachHealthCoverageWindowHasItsOwnRegisterAndEndsOnTheControlNumber) {
  const Values person = {{"TINType", "SSN"},     {"TIN", "123456789"}, {"FirstName", "ANN"},
                         {"LastName", "LEE"},    {"Street", "1 OAK ST"}, {"City", "PEORIA"},
                         {"State", "IL"},        {"Zip", "61602"},       {"Control", "C1"}};
  formtest::AddReturnsTo("T5BM", {formtest::With(person, {{"OriginOfPolicy", "B"}})});
  formtest::AddReturnsTo("T5CM", {person});
  std::vector<fvform::TFormWindow*> windows;
  for (const char* form : {"1095-B", "1095-C"}) {
    SCOPED_TRACE(form);
    fvform::TFormWindow* w = OpenForm(form);
    ASSERT_TRUE(w);
    windows.push_back(w);
    w->Control("edLastName")->setFocus();
    script.clear();
    AnswerOptions("Register Listing", false);
    Click("File", "Register Listing");
    ASSERT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(w->Printing);
  }
  int previews = 0;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<TrptPreview*>(top); p && p->isVisible()) ++previews;
  EXPECT_EQ(previews, 2);
  ClosePreviews();
  for (fvform::TFormWindow* w : windows) {
    SCOPED_TRACE(w->FormName.toStdString());
    EXPECT_FALSE(w->Printing);
    ASSERT_TRUE(w->focusWidget());
    EXPECT_EQ(w->focusWidget()->objectName(), "edControl");
  }
  CloseAll();
}

// --- the window while a report's preview is open --------------------------------------------------

TEST_F(FormRunDetailsTest, TheWindowIsHeldStillWhileAReportPreviewIsOpen) {
  formtest::AddReturnsTo("T00A", {formtest::With(kRunRecipient, {{"Rents", "100"}}),
                                  formtest::With(kRunRecipient, {{"TIN", "234567891"},
                                                              {"Name1", "ANN LEE"}})});
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  auto* name = qobject_cast<QLineEdit*>(w->Control("edName1"));
  ASSERT_TRUE(name);
  for (const char* item : {"Control Report", "Register Listing", "Missing TIN Register"}) {
    SCOPED_TRACE(item);
    w->txForm->first();
    script.clear();
    AnswerOptions(item, false);
    Click("File", item);
    ASSERT_EQ(script.pending(), 0);
    ASSERT_TRUE(OpenPreview());
    // Held: busy, the commands that change or move the returns off, the toolbar off, and
    // typing into a box starts no edit.
    EXPECT_TRUE(w->Printing);
    for (const char* off : {"New", "Delete..."}) {
      QAction* a = MenuItem("File", off);
      ASSERT_TRUE(a) << off;
      EXPECT_FALSE(a->isEnabled()) << off;
    }
    for (const char* button : {"sbNewRecipient", "sbNext", "sbLast", "sbDeleteRecipient"}) {
      QToolButton* b = ToolbarButton(button);
      ASSERT_TRUE(b) << button;
      EXPECT_FALSE(b->isEnabled()) << button;
    }
    name->setFocus();
    QTest::keyClicks(name, "XY");
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
    EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "JOHN DOE");
    // The same report again does nothing while its preview is open.
    script.clear();
    Click("File", item);
    EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();

    // Closed: the window takes its commands and entries again, on the user's return.
    ClosePreviews();
    EXPECT_FALSE(w->Printing);
    EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "JOHN DOE");
    QAction* add = MenuItem("File", "New");
    ASSERT_TRUE(add);
    EXPECT_TRUE(add->isEnabled());
    EXPECT_TRUE(ToolbarButton("sbNext")->isEnabled());
    name->setFocus();
    QTest::keyClicks(name, "X");
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
    w->txForm->cancel();
    QCoreApplication::processEvents();
  }
}

// --- the IRSTAX import ----------------------------------------------------------------------------

QByteArray FireRecord(const QList<std::pair<int, QByteArray>>& at) {
  QByteArray r(750, ' ');
  for (const auto& [pos, text] : at) r.replace(pos - 1, text.size(), text);
  return r;
}

TEST_F(FormRunDetailsTest, TheIrstaxImportHasItsHelpTopicAndReadsTheFileTwice) {
  // A payer record of this filer with two payees, behind 598 records of another payer: 601
  // records, of which the first pass reads every one under the "Reading..." notice.
  QByteArray file;
  file += FireRecord({{1, "A"}, {2, "2015"}, {12, "999999999"}, {26, "9 "}}) + "\r\n";
  for (int i = 0; i < 597; ++i)
    file += FireRecord({{1, "B"}, {2, "2015"}, {11, "2"}, {12, "555443333"}, {248, "OTHER"}}) +
            "\r\n";
  file += FireRecord({{1, "A"}, {2, "2015"}, {12, "361234567"}, {26, "9 "}}) + "\r\n";
  for (const char* n : {"ANN LEE", "BOB RAY"})
    file += FireRecord({{1, "B"}, {2, "2015"}, {11, "2"}, {12, "111223333"}, {248, n},
                        {55, "000000012345"}}) +
            "\r\n";
  const QString path = WriteFile("IRSTAX.R15", file);
  fvform::TFormWindow* w = OpenForm("1099-R");
  ASSERT_TRUE(w);

  // What the main window's notice says whenever its meter moves (on a narrow screen the
  // notice's title stands in the Messages pane), and the meter's length then.
  ASSERT_TRUE(fvMain->Meter);
  ASSERT_TRUE(fvMain->pnMessages);
  QStringList notices;
  int readingMeter = -1;
  const QMetaObject::Connection watch =
      QObject::connect(fvMain->Meter, &QProgressBar::valueChanged, [&](int) {
        QString title = fvMain->CurrentNotice().Title;
        if (title.isEmpty()) title = fvMain->pnMessages->text();
        if (!title.isEmpty() && (notices.isEmpty() || notices.last() != title)) notices << title;
        if (title == "Reading...") readingMeter = fvMain->Meter->maximum();
      });

  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        // F1 in the open dialog: its help topic.
        QTest::keyClick(&d, Qt::Key_F1);
        static_cast<QFileDialog&>(d).selectFile(path);
      },
      "QFileDialog");
  QString payers, payees;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto* dlg = qobject_cast<TfmIRSTAX*>(&d);
        ASSERT_TRUE(dlg);
        payers = dlg->lbPayerCount->text();
        payees = dlg->lbPayeeCount->text();
      },
      "IRSTAX Import Options");
  Click("File", "IRSTAX File...");
  QObject::disconnect(watch);
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(OpenedTopic(), 1800) << script.texts().join(" | ").toStdString();
  EXPECT_TRUE(notices.contains("Reading...")) << notices.join(" | ").toStdString();
  EXPECT_EQ(readingMeter, int(QFileInfo(path).size() / 750));
  EXPECT_TRUE(payers.endsWith('1')) << payers.toStdString();
  EXPECT_TRUE(payees.endsWith('2')) << payees.toStdString();
  EXPECT_EQ(w->txForm->recordCount(), 2);
  EXPECT_EQ(fvMain->CurrentNotice().Title, QString());
  EXPECT_FALSE(w->Importing);
}

// --- 1098-T copies from templates ------------------------------------------------------------------

TEST_F(FormRunDetailsTest, The1098TCopiesFromTemplatesKeepTheFilersFiveLines) {
  formtest::SetClient({{"Name2", "BURSAR OFFICE"}, {"Street2", "SUITE 9"}});
  formtest::AddReturnsTo("T008", {formtest::With(kRunRecipient, {{"Box1", "1500.00"}})});
  fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
  fvform::TFormWindow* w = OpenForm("1098-T");
  ASSERT_TRUE(w);
  const struct {
    const char* copy;
    QCheckBox* TGDIDlg::*box;
  } copies[] = {{"B", &TGDIDlg::chB}, {"C", &TGDIDlg::chC}};
  for (const auto& c : copies) {
    SCOPED_TRACE(c.copy);
    const QString folder = dir.file(QStringLiteral("copy") + c.copy);
    QDir().mkpath(folder);
    fvMain->Settings().PdfOutputFolder = folder;
    script.clear();
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dlg = static_cast<TGDIDlg&>(d);
          dlg.SelectWaitMs = 0;
          ASSERT_TRUE(dlg.*c.box);
          (dlg.*c.box)->click();
          ASSERT_TRUE(dlg.bPrint->isEnabled());
          dlg.bPrint->click();
        },
        "GDI Print Options");
    Click("File", "Print Forms...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    QStringList pdfs;
    for (QDirIterator it(folder, {"*.pdf"}, QDir::Files); it.hasNext();) pdfs << it.next();
    ASSERT_EQ(pdfs.size(), 1) << script.texts().join(" | ").toStdString();
    QStringList words;
    for (const formtest::PdfWord& word : formtest::PdfWords(pdfs.first())) words << word.Text;
    if (words.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
    const QString text = words.join(' ');
    for (const char* line : {"ACME SUPPLY", "BURSAR OFFICE", "1 MAIN ST", "SUITE 9", "SPRINGFIELD"})
      EXPECT_TRUE(text.contains(line)) << line << ": " << text.toStdString();
  }
}

// --- the 1098-E and 1098-T text import ----------------------------------------------------------

TEST_F(FormRunDetailsTest, ATextFileWhoseFirstLineIsEmptyIsNoImportFileOf1098EOr1098T) {
  const struct {
    const char* form;
    int columns;
    QList<int> amounts;  // the amount columns (0-based), "0" in a good line
  } cases[] = {{"1098-T", 27, {14, 15, 17, 18, 19, 23}}, {"1098-E", 19, {14}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    QStringList v;
    for (int i = 0; i < c.columns; ++i) v << QString();
    v[0] = "JANE DOE";
    v[2] = "1 ELM ST";
    v[4] = "SPRINGFIELD";
    v[5] = "IL";
    v[6] = "62701";
    v[10] = "SSN";
    v[11] = "123456789";
    for (int i : c.amounts) v[i] = "0";
    const QByteArray line = v.join(',').toLatin1();
    const QString path = WriteFile(QString(c.form) + ".txt", "\r\n" + line + "\r\n" + line);
    script.clear();
    ScriptOpenFile(path);
    Click("File", "ASCII Text File...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_FALSE(script.texts().filter("is not a valid " + QString(c.form) + " import file")
                     .isEmpty())
        << script.texts().join(" | ").toStdString();
    EXPECT_EQ(w->txForm->recordCount(), 0);
    CloseAll();
  }
}

// --- the 1098 period occupied ---------------------------------------------------------------------

TEST_F(FormRunDetailsTest, The1098PeriodDatesTakeOnlyDaysOf2015) {
  formtest::SetClient({{"T98TotalShares", 1000.0}});
  formtest::AddReturnsTo("T003", {formtest::With(kRunRecipient, {{"TotalShares", 10.0}})});
  fvform::TFormWindow* w = OpenForm("1098");
  ASSERT_TRUE(w);
  // Typed as the box takes it (the slashes fill in): MMDDYY.
  const struct {
    const char* typed;
    QDate date;
    bool taken;
  } cases[] = {{"010115", QDate(2015, 1, 1), true},    {"123115", QDate(2015, 12, 31), true},
               {"123114", QDate(2014, 12, 31), false}, {"010116", QDate(2016, 1, 1), false},
               {"061515", QDate(2015, 6, 15), true}};
  for (const char* edit : {"edFrom", "edTo"}) {
    auto* date = qobject_cast<QLineEdit*>(w->Control(edit));
    ASSERT_TRUE(date) << edit;
    const char* field = QString(edit) == "edFrom" ? "OwnedFrom" : "OwnedTo";
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(edit) + " " + c.typed);
      w->txForm->first();
      const QDate before = w->txForm->fieldByName(field).asDate();
      script.clear();
      QApplication::setActiveWindow(fvMain);
      date->setFocus();
      QCoreApplication::processEvents();
      ASSERT_TRUE(date->hasFocus());
      date->selectAll();
      QTest::keyClicks(date, c.typed);
      // Leaving the box writes it; what it refuses is shown as the program's guard shows it.
      fvui::runGuarded([&] {
        w->Control("edName1")->setFocus();
        QCoreApplication::processEvents();
      });
      QCoreApplication::processEvents();
      const QDate after = w->txForm->fieldByName(field).asDate();
      if (c.taken) {
        EXPECT_EQ(after, c.date);
        EXPECT_TRUE(script.texts().filter("Date must be").isEmpty())
            << script.texts().join(" | ").toStdString();
      } else {
        EXPECT_EQ(after, before);
        EXPECT_FALSE(script.texts().filter("Date must be between 01/01/2015 and 12/31/2015")
                         .isEmpty())
            << script.texts().join(" | ").toStdString();
      }
      if (w->txForm->state() != fvdb::DatasetState::Browse) w->txForm->cancel();
      QCoreApplication::processEvents();
    }
    // The calendar offers the days of 2015 only, from the button and from a double-click.
    auto* picker = w->findChild<fvui::DbDatePickerButton*>(QString(edit) + "Picker");
    ASSERT_TRUE(picker);
    picker->click();
    ASSERT_TRUE(picker->calendar());
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2015, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2015, 12, 31));
    picker->calendar()->close();
    QCoreApplication::processEvents();
    QTest::mouseDClick(date, Qt::LeftButton);
    ASSERT_TRUE(picker->calendar());
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2015, 12, 31));
    picker->calendar()->close();
    QCoreApplication::processEvents();
  }
}

// --- the 1098-C date range dialog ---------------------------------------------------------------

TEST_F(FormRunDetailsTest, The1098CDateRangeDialogHasItsHelpAndEnterMovesOn) {
  formtest::AddReturnsTo("T00X", {kRunRecipient});
  fvform::TFormWindow* w = OpenForm("1098-C");
  ASSERT_TRUE(w);
  fvMain->Settings().EnterIsTab = true;
  int helpButton = -1, pickerHelp = -1;
  QWidget* afterEnter = nullptr;
  QDateEdit* first = nullptr;
  script.clear();
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto* dlg = qobject_cast<TfmT98cDateRange*>(&d);
        ASSERT_TRUE(dlg);
        auto* help = dlg->findChild<QPushButton*>("bHelp");
        ASSERT_TRUE(help);
        EXPECT_EQ(help->text(), "&Help");
        EXPECT_FALSE(help->icon().isNull());  // the dialogs' help glyph
        qsizetype from = script.texts().size();
        help->click();
        helpButton = OpenedTopic(from);
        // F1 on a date picker: the pickers' topic.
        dlg->chDocFrom->setChecked(true);
        dlg->chDocTo->setChecked(true);
        first = dlg->docFrom;
        dlg->show();
        QApplication::setActiveWindow(dlg);
        dlg->docFrom->setFocus();
        QCoreApplication::processEvents();
        from = script.texts().size();
        QTest::keyClick(dlg->docFrom, Qt::Key_F1);
        pickerHelp = OpenedTopic(from);
        // Enter moves on to the next field, not closing the dialog.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : dlg->docFrom, Qt::Key_Return);
        QCoreApplication::processEvents();
        afterEnter = QApplication::focusWidget();
        EXPECT_TRUE(dlg->isVisible());
      },
      "1098-C Date Range Options");
  Click("File", "Control Report");
  EXPECT_EQ(helpButton, 3070);
  EXPECT_EQ(pickerHelp, 3060);
  ASSERT_TRUE(first);
  EXPECT_TRUE(afterEnter && afterEnter != first && !first->isAncestorOf(afterEnter));
}

}  // namespace
}  // namespace apptest
