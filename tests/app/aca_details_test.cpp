// Details of the 1095 windows and their dialogs in the assembled program: the 1095-C window's
// "Copy last employee's Offer and Coverage information" button (enabled only with a return to
// copy; an employee import that erased the returns leaves none, and no self-insured flag either),
// the meter of Tools > "Adjust Self-Insured Indicators...", the hint of File > "Manage Covered
// Individuals", the capitalised names of "Manifest Options " and the jurat title of "XML Output
// Options " (the CapitalizeFirst preference), the contact telephone refused when it is left
// short, the hourglass of Retry on a locked 1094-C row, and the columns of the backup files of
// 1095-B, 1095-C (returns and covered individuals) and 1098-C in their order, files of the
// earlier order restoring to the same rows; where both windows leave the cursor after their record
// commands, the Foreign switch, F6 in the City box and the text imports.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include "core/fvdm/FVDMod.h"
#include "controls/TaxPanel.h"
#include "forms/1095b/fm1095B.h"
#include "forms/1095c/Options1094C.h"
#include "forms/aca/Manifesting.h"
#include "forms/aca/XMLOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormFiles.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace aca_details {

using fvui::DialogResult;

const Values kEmployee = {{"TINType", "SSN"},     {"FirstName", "Ann"}, {"LastName", "Lee"},
                          {"Street", "1 Oak St"}, {"City", "Peoria"},   {"State", "IL"},
                          {"Zip", "61602"},       {"Summary", true}};

// A line of the employee text import (65 fields): the given fields set by number, the 13
// shares "0", the SSN in field 8.
QString EmployeeLine(const std::map<int, QString>& set) {
  QStringList f;
  for (int i = 0; i < 65; ++i) f << QString();
  for (int m = 0; m < 13; ++m) f[24 + 3 * m] = "0";
  f[8] = "555667777";
  for (const auto& [i, v] : set) f[i] = v;
  QStringList quoted;
  for (const QString& v : f) quoted << "\"" + v + "\"";
  return quoted.join(",");
}

class AcaDetailsTest : public AssembledProgramTest {
 protected:
  fvtest::TestDir dir;

  QToolButton* CopyButton(fvform::TFormWindow* w) {
    auto* b = w->findChild<QToolButton*>("sbRepeatLastEmployee");
    EXPECT_TRUE(b);
    if (b) {
      EXPECT_EQ(b->toolTip(), "Copy last employee's Offer and Coverage information");
    }
    return b;
  }

  void AddCovered(const QString& prefix, const QString& guid, const QStringList& tins) {
    fvdb::Table d(FVDM->ZADOVeroDoreBase);
    d.setTableName(prefix + "DABC");
    d.open();
    for (const QString& tin : tins) {
      d.append();
      d.fieldByName("RGuid").setAsString(guid);
      d.fieldByName("FirstName").setAsString("Kid" + tin.right(1));
      d.fieldByName("LastName").setAsString("Lee");
      d.fieldByName("TIN").setAsString(tin);
      d.fieldByName("Mar").setAsBoolean(true);
      d.post();
    }
  }

  // File > Import > ASCII Text File... > "Employees.." of `lines`, appending, with "Erase
  // existing records" as given.
  void ImportEmployees(const QStringList& lines, bool erase) {
    const QString path = dir.file("employees.txt");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write((lines.join("\r\n") + "\r\n").toLatin1());
    f.close();
    script.clear();
    ScriptOpenFile(path);
    script.answer(DialogResult::Yes, "record(s).");
    script.answerDialog(
        QDialog::Accepted,
        [erase](QDialog& d) {
          auto& two = static_cast<TfmTwoPass&>(d);
          two.rbAppend->setChecked(true);
          two.cbErase->setChecked(erase);
        },
        "TfmTwoPass");
    Click("File", "Employees..");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  }
};

// The button is enabled only in edit or insert with a return to copy; it copies the last
// return's codes, shares and safe-harbor codes. An import that erased the returns leaves none to
// copy (and a new return no self-insured flag); one that added to them keeps the last return.
TEST_F(AcaDetailsTest, CopyLastEmployeeNeedsAReturnToCopy) {
  SelectPayer();
  // No return at all: disabled while a new return is typed.
  {
    auto* w = OpenForm("1095-C");
    ASSERT_TRUE(w);
    QToolButton* copy = CopyButton(w);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isEnabled());
    Click("File", "New");
    ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    EXPECT_FALSE(copy->isEnabled());
    w->txForm->fieldByName("JTDC").setAsString("1A");  // what the user chose
    ClickOn(copy);
    EXPECT_EQ(w->txForm->fieldByName("JTDC").asString(), "1A");
    // The click itself keeps what was typed when there is nothing to copy, whatever the
    // button's state says: enabled here, it must still change nothing.
    copy->setEnabled(true);
    ClickOn(copy);
    EXPECT_EQ(w->txForm->fieldByName("JTDC").asString(), "1A");
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    w->txForm->cancel();
    CloseFormWindows();
  }

  struct Case {
    const char* name;
    bool erase;
    bool enabled;          // on a new return after the import
    const char* copied;    // JTDC after a click
    bool selfInsured;      // of the new return
  };
  const Case cases[] = {{"erased", true, false, "", false},
                        {"added", false, true, "1E", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T5CMABC}");
    formtest::AddReturnsTo(
        "T5CM", {formtest::With(kEmployee, {{"TIN", "123456789"}, {"RGuid", "G-1"},
                                            {"JTDC", "1E"}, {"JTDP", "95.12"}, {"JTDH", "2C"},
                                            {"SelfInsured", true}})});
    auto* w = OpenForm("1095-C");
    ASSERT_TRUE(w);
    QToolButton* copy = CopyButton(w);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->isEnabled());  // browsing
    Click("File", "New");
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_TRUE(w->txForm->fieldByName("SelfInsured").asBoolean());
    ClickOn(copy);
    EXPECT_EQ(w->txForm->fieldByName("JTDC").asString(), "1E");
    EXPECT_EQ(w->txForm->fieldByName("JTDH").asString(), "2C");
    EXPECT_EQ(w->txForm->fieldByName("JTDP").asCurrency().stored(), 951200);
    w->txForm->cancel();

    ImportEmployees({EmployeeLine({{3, "Bo"}, {5, "Cruz"}, {9, "2 Elm St"}, {11, "Peoria"},
                                   {12, "IL"}, {13, "61602"}, {23, "1B"}, {22, "X"}})},
                    c.erase);
    EXPECT_EQ(formtest::ReturnCountOf("T5CM"), c.erase ? 1 : 2);
    Click("File", "New");
    ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
    EXPECT_EQ(copy->isEnabled(), c.enabled);
    EXPECT_EQ(w->txForm->fieldByName("SelfInsured").asBoolean(), c.selfInsured);
    ClickOn(copy);
    EXPECT_EQ(w->txForm->fieldByName("JTDC").asString(), c.copied);
    w->txForm->cancel();
    CloseFormWindows();
  }
}

// Tools > "Adjust Self-Insured Indicators..." runs the main window's meter over the returns and
// hides it at the end; the flags follow the covered individuals.
TEST_F(AcaDetailsTest, AdjustSelfInsuredRunsTheMeter) {
  SelectPayer();
  formtest::AddReturnsTo(
      "T5CM",
      {formtest::With(kEmployee, {{"TIN", "100000001"}, {"RGuid", "A1"}, {"SelfInsured", false}}),
       formtest::With(kEmployee, {{"TIN", "100000002"}, {"RGuid", "A2"}, {"SelfInsured", true}}),
       formtest::With(kEmployee, {{"TIN", "100000003"}, {"RGuid", "A3"}, {"SelfInsured", false}})});
  AddCovered("T5C", "A1", {"200000001"});
  auto* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  ASSERT_TRUE(fvMain->Meter);
  QList<int> positions;
  QObject::connect(fvMain->Meter, &QProgressBar::valueChanged, [&](int v) { positions << v; });
  script.clear();
  script.answer(DialogResult::Yes, "Self-insured indicators will be set based on Covered "
                                   "Individual count.");
  Click("Tools", "Adjust Self-Insured Indicators...");
  script.verify();
  EXPECT_EQ(fvMain->Meter->maximum(), 3);
  ASSERT_FALSE(positions.isEmpty());
  EXPECT_EQ(positions.last(), 3);
  EXPECT_FALSE(fvMain->Meter->isVisible());
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT TIN, SelfInsured FROM {T5CMABC} ORDER BY TIN");
  QStringList flags;
  for (const auto& r : rows) flags << r.value(0).toString() + "=" + r.value(1).toString();
  EXPECT_EQ(flags.join(","), "100000001=1,100000002=0,100000003=0");
}

// File > "Manage Covered Individuals" carries its hint in both windows.
TEST_F(AcaDetailsTest, ManageCoveredIndividualsHasItsHint) {
  SelectPayer();
  for (const char* form : {"1095-B", "1095-C"}) {
    SCOPED_TRACE(form);
    auto* w = OpenForm(form);
    ASSERT_TRUE(w);
    QAction* a = MenuItem("File", "Manage Covered Individuals");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->toolTip(), "Add, Change, Delete covered individuals");
    EXPECT_EQ(a->statusTip(), "Add, Change, Delete covered individuals");
    CloseFormWindows();
  }
}

// "Manifest Options ": the transmitter's and the contact's names capitalise their words as typed
// with CapitalizeFirst on and stay as typed with it off; the contact telephone takes digits only
// and is refused when the user moves on with fewer than ten, the focus back in it.
TEST_F(AcaDetailsTest, ManifestOptionsNamesAndContactTelephone) {
  const QString path = dir.file("m.xml");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?>\r\n<x/>\r\n");
  }
  ASSERT_TRUE(FVDM->LogTransmission("ABC", "2015", "1095-C", path, "P", "", 1, 1, 30));
  const char* const kPhoneError =
      "\"Telephone + Extension (digits only)\" must have 10 to 15 digits";
  for (const bool capitalize : {true, false}) {
    SCOPED_TRACE(capitalize);
    fvMain->Settings().CapitalizeFirst = capitalize;
    QMap<QString, QString> typed;
    QString phone;
    bool refusedBackInPhone = false;
    int boxesAfterShort = -1, boxesAfterFull = -1;
    script.clear();
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& mw) {
          static_cast<TfmManifesting&>(mw).btManifest->click();
        },
        "fmManifesting");
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& m = static_cast<TfmManifestDetail&>(d);
          d.show();
          QApplication::setActiveWindow(&d);
          QCoreApplication::processEvents();
          const std::pair<QLineEdit*, const char*> names[] = {
              {m.edName1, "acme filing co"},  {m.edName2, "the shop"},
              {m.edACAFirstName, "jo ann"},   {m.edACAMiddleInitial, "q"},
              {m.edACALastName, "mc coy"},    {m.edACASuffix, "jr"}};
          for (const auto& [e, text] : names) {
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, text);
            typed[e->objectName()] = e->text();
          }
          // A short number: refused when the user tabs on.
          m.edACATelephone->setFocus();
          m.edACATelephone->selectAll();
          QTest::keyClicks(m.edACATelephone, "937-55x5");
          phone = m.edACATelephone->text();
          const int before = int(script.prompts().size());
          QTest::keyClick(m.edACATelephone, Qt::Key_Tab);
          QCoreApplication::processEvents();
          boxesAfterShort = int(script.prompts().size()) - before;
          refusedBackInPhone = QApplication::focusWidget() == m.edACATelephone;
          // Ten digits pass.
          m.edACATelephone->selectAll();
          QTest::keyClicks(m.edACATelephone, "9375550000");
          const int before2 = int(script.prompts().size());
          QTest::keyClick(m.edACATelephone, Qt::Key_Tab);
          QCoreApplication::processEvents();
          boxesAfterFull = int(script.prompts().size()) - before2;
          m.btCancel->click();
        },
        "fmManifestDetail");
    script.answer(DialogResult::Yes, "Changes have been made!");
    Click("Module", "Manifest Management and Testing...");
    script.verify();
    EXPECT_EQ(phone, "937555");  // digits only
    EXPECT_EQ(boxesAfterShort, 1);
    EXPECT_TRUE(script.texts().join("|").contains(kPhoneError)) << script.texts().join("|").toStdString();
    EXPECT_TRUE(refusedBackInPhone);
    EXPECT_EQ(boxesAfterFull, 0);
    const std::pair<const char*, const char*> expected[] = {
        {"edName1", "Acme Filing Co"}, {"edName2", "The Shop"}, {"edACAFirstName", "Jo Ann"},
        {"edACAMiddleInitial", "Q"},   {"edACALastName", "Mc Coy"}, {"edACASuffix", "Jr"}};
    const std::pair<const char*, const char*> asTyped[] = {
        {"edName1", "acme filing co"}, {"edName2", "the shop"}, {"edACAFirstName", "jo ann"},
        {"edACAMiddleInitial", "q"},   {"edACALastName", "mc coy"}, {"edACASuffix", "jr"}};
    for (const auto& [name, text] : capitalize ? expected : asTyped)
      EXPECT_EQ(typed.value(name), text) << name;
  }
  fvMain->Settings().CapitalizeFirst = true;
}

// "XML Output Options " of the 1095-C e-file run: the jurat title capitalises its words as typed
// with CapitalizeFirst on, and stays as typed with it off.
TEST_F(AcaDetailsTest, JuratTitleFollowsCapitalizeFirst) {
  SelectPayer({{"ACATelephone", "9375550000"}, {"TelephoneForQuestions", "9375551212"},
               {"ACAFirstName", "JO"}, {"ACALastName", "RAY"}});
  formtest::AddReturnsTo("T5CM", {formtest::With(kEmployee, {{"TIN", "123456789"},
                                                            {"RGuid", "G-1"}, {"Mag", true},
                                                            {"JTDC", "1E"}})});
  auto* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  for (const bool capitalize : {true, false}) {
    SCOPED_TRACE(capitalize);
    fvMain->Settings().CapitalizeFirst = capitalize;
    QString title;
    script.clear();
    script.answerDialog(QDialog::Accepted, {}, "1094-C Options");
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& x = static_cast<TfmXMLOptionsDlg&>(d);
          x.edTitle->setFocus();
          x.edTitle->selectAll();
          QTest::keyClicks(x.edTitle, "chief officer");
          title = x.edTitle->text();
        },
        "XML Output Options");
    Click("File", "Electronic Reporting...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(title, capitalize ? "Chief Officer" : "chief officer");
  }
  fvMain->Settings().CapitalizeFirst = true;
}

// A prompter that lets a test act when a box comes up, before the script answers it.
class HookedPrompter : public fvui::ScriptedPrompter {
 public:
  std::function<void(const fvui::MessageRequest&)> beforeMessage;

 protected:
  fvui::DialogResult doMessage(const fvui::MessageRequest& request) override {
    if (beforeMessage) beforeMessage(request);
    return ScriptedPrompter::doMessage(request);
  }
};

// Retry on "1094-C Options record is locked by another user!" shows the hourglass while the row
// is tried again; it goes when the event loop runs next.
TEST_F(AcaDetailsTest, RetryOnALockedOptionsRowShowsTheHourglass) {
  SelectPayer();
  formtest::AddReturnsTo("T5CM", {formtest::With(kEmployee, {{"TIN", "123456789"},
                                                            {"RGuid", "G-1"}})});
  auto* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  script.answerDialog(QDialog::Accepted, {}, "1094-C Options");  // the client's row is made
  Click("File", "Transmittal 1094-C Options");
  script.verify();

  fvdb::Database other;
  other.setFileName(FVDM->ZADOVeroDoreBase.fileName());
  other.setPassword(FVDM->ZADOVeroDoreBase.password());
  other.connect(false);
  fvdb::Table row(other);
  row.setTableName("T94C");
  row.setIndexName("IX_ID");
  row.open();
  ASSERT_TRUE(row.findKey({"ABC"}));
  row.edit();  // held by the other user

  HookedPrompter hooked;
  hooked.setAcceptNotices(true);
  fvui::ScopedPrompter use(hooked);
  hooked.beforeMessage = [&](const fvui::MessageRequest&) {
    row.cancel();  // the other user lets go while the box is up
  };
  bool editing = false, hourglass = false, restored = false;
  hooked.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto& o = static_cast<Tfm1094COptions&>(d);
        o.Pages->setCurrentIndex(1);
        o.findChild<QCheckBox*>("chQOM")->click();
        editing = o.txForm1094c->state() == fvdb::DatasetState::Edit;
        const QCursor* c = QGuiApplication::overrideCursor();
        hourglass = c && c->shape() == Qt::WaitCursor;
        QCoreApplication::processEvents();
        restored = QGuiApplication::overrideCursor() == nullptr;
        o.txForm1094c->cancel();
      },
      "1094-C Options");
  hooked.answer(DialogResult::Retry, "1094-C Options record is locked by another user!");
  Click("File", "Transmittal 1094-C Options");
  hooked.verify();
  EXPECT_TRUE(editing);
  EXPECT_TRUE(hourglass);
  EXPECT_TRUE(restored);
}

// --- backup files ------------------------------------------------------------------------------

QStringList Upper(const QStringList& names) {
  QStringList out;
  for (const QString& n : names) out << n.toUpper();
  return out;
}

QStringList Months(const QString& suffix) {
  QStringList out;
  for (const char* m : {"JTD", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep",
                        "Oct", "Nov", "Dec"})
    out << QString::fromLatin1(m) + suffix;
  return out;
}

// Typed from the written file layouts.
QStringList C95MasterColumns() {
  return QStringList{"Id",          "Void",          "Corrected",   "CorrectedRecordID",
                     "ImportID",    "RGuid",         "Printed",     "Summary",
                     "Mag",         "Control",       "TINType",     "TIN",
                     "NameControl", "FirstName",     "MiddleInitial", "LastName",
                     "Suffix",      "Street",        "Street2",     "Foreign",
                     "City",        "State",         "Zip",         "ZipExt",
                     "DeliveryPoint", "ForeignCity", "ForeignState", "ForeignPostalCode",
                     "CountryCode", "Email",         "CreateDate",  "CreateUser",
                     "UpdateDate",  "UpdateUser",    "CreateDay",   "UpdateDay",
                     "BulkTinResult", "BulkTinId",   "Notes",       "EmployeeId",
                     "SelfInsured"} +
         Months("C") + Months("P") + Months("H") + QStringList{"PlanStart"};
}
QStringList B95MasterColumns() {
  return QStringList{"Id",          "Void",          "Corrected",   "CorrectedRecordID",
                     "ImportID",    "RGuid",         "Printed",     "Summary",
                     "Mag",         "Control",       "TINType",     "TIN",
                     "BirthDate",   "NameControl",   "FirstName",   "MiddleInitial",
                     "LastName",    "Suffix",        "Street",      "Street2",
                     "Foreign",     "City",          "State",       "Zip",
                     "ZipExt",      "DeliveryPoint", "ForeignCity", "ForeignState",
                     "ForeignPostalCode", "CountryCode", "OriginOfPolicy", "SHOPID",
                     "Email"} +
         Months("") +
         QStringList{"CreateDate", "CreateUser", "UpdateDate", "UpdateUser", "CreateDay",
                     "UpdateDay", "BulkTinResult", "BulkTinId", "Notes"};
}
QStringList DetailColumns() {
  return QStringList{"BirthDate"} + Months("") +
         QStringList{"TIN",       "ImportID",      "RGuid",    "TINType", "NameControl",
                     "FirstName", "MiddleInitial", "LastName", "Suffix",  "BulkTinResult",
                     "BulkTinId"};
}
const QStringList k98CColumns = {
    "ID",        "CORRECTEDG", "CORRECTEDC", "VOID",          "PRINTED",    "SUMMARY",
    "MAG",       "FOREIGN",    "TINTYPE",    "TIN",           "NAME1",      "NAME2",
    "NAMECONTROL", "STREET",   "STREET2",    "STREET3",       "APARTMENT",  "CITY",
    "STATE",     "ZIP",        "ZIPEXT",     "DELIVERYPOINT", "BOX1",       "BOX3",
    "BOX4A",     "BOX4B",      "BOX4C",      "BOX5A",         "BOX5B",      "BOX5C",
    "BOX6A",     "BOX6B",      "BOX6C",      "BOX6CDESC",     "BOX7",       "CREATEDATE",
    "CREATEUSER", "UPDATEDATE", "UPDATEUSER", "BULKTINRESULT", "BULKTINID", "EMAIL",
    "W9DATE",    "NOTES",      "BOX2B",      "BOX2C",         "RGUID",      "CREATEDAY",
    "UPDATEDAY", "ACCOUNT",    "BOX2D",      "B1DATE",        "B2DATE",     "BOX2A"};

// The columns that a restore gives anew (identities, audit) are not compared.
bool Compared(const QString& column) {
  static const QStringList kAnew = {"COUNTER",    "RGUID",      "BULKTINID",  "CREATEDATE",
                                    "CREATEUSER", "CREATEDAY",  "UPDATEDATE", "UPDATEUSER",
                                    "UPDATEDAY"};
  return !kAnew.contains(column.toUpper());
}

// The rows of a table, each as "COLUMN=value;..." of the compared columns, sorted; a column
// never set and one holding zero or false read alike.
std::string Rows(const QString& table, const QStringList& columns) {
  QStringList picked, quoted;
  for (const QString& c : columns)
    if (Compared(c)) {
      picked << c.toUpper();
      quoted << "\"" + c + "\"";
    }
  QStringList out;
  for (const auto& r : FVDM->ZADOVeroDoreBase.select(
           QString("SELECT %1 FROM {%2}").arg(quoted.join(", "), table))) {
    QStringList cells;
    for (int i = 0; i < picked.size(); ++i) {
      const QString v = r.value(i).toString();
      cells << picked[i] + "=" + (v == "0" ? QString() : v);
    }
    out << cells.join(";");
  }
  out.sort();
  return out.join("\n").toStdString();
}

// A copy of a backup file with its columns in `order` (names as the header writes them).
void WriteReordered(const QString& from, const QString& to, const QStringList& order) {
  const QVector<QStringList> lines = taxfiles::ReadCsvFile(from);
  ASSERT_FALSE(lines.isEmpty());
  QVector<qsizetype> at;
  for (const QString& name : order) {
    at << lines[0].indexOf(name.toUpper());
    ASSERT_GE(at.last(), 0) << name.toStdString();
  }
  ASSERT_EQ(at.size(), lines[0].size());
  QFile f(to);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  for (const QStringList& line : lines) {
    QStringList cells;
    for (qsizetype i : at) cells << line.value(i);
    f.write(taxfiles::CsvLine(cells).toLatin1() + "\r\n");
  }
}

struct BackupCase {
  const char* form;         // of the Forms menu
  const char* master;       // the returns' table prefix
  const char* detail;       // the covered individuals' table prefix ("" none)
  QStringList masterColumns;
  QStringList detailColumns;
  bool asksErase;           // the restore asks whether to erase the returns on file
  const char* backupItem;   // the File menu's caption of the backup
};

// File > Backup... writes the columns in the forms' order; File > Restore... of that file and of
// a copy in the order of the table (the order earlier versions wrote) give the same rows, the
// rows backed up.
TEST_F(AcaDetailsTest, BackupColumnsInTheirOrderAndEarlierFilesStillRestore) {
  SelectPayer();
  const BackupCase cases[] = {
      {"1095-C", "T5CM", "T5CD", Upper(C95MasterColumns()), Upper(DetailColumns()), false,
       "Backup..."},
      {"1095-B", "T5BM", "T5BD", Upper(B95MasterColumns()), Upper(DetailColumns()), false,
       "Backup..."},
      {"1098-C", "T00X", "", k98CColumns, {}, true, "Backup.."}};
  formtest::AddReturnsTo(
      "T5CM", {formtest::With(kEmployee, {{"TIN", "100000001"}, {"RGuid", "C1"},
                                          {"EmployeeId", "E7"}, {"SelfInsured", true},
                                          {"JTDC", "1E"}, {"JTDP", "95.12"}, {"MarH", "2C"},
                                          {"PlanStart", "01"}, {"Notes", "one\r\ntwo"}}),
               formtest::With(kEmployee, {{"TIN", "100000002"}, {"RGuid", "C2"},
                                          {"FirstName", "Bo"}, {"JanC", "1A"}})});
  AddCovered("T5C", "C1", {"200000001", "200000002"});
  formtest::AddReturnsTo(
      "T5BM", {formtest::With(kEmployee, {{"TIN", "100000003"}, {"RGuid", "B1"},
                                          {"OriginOfPolicy", "B"}, {"SHOPID", "12.ILA.A1B.123.456"},
                                          {"Jan", true}, {"BirthDate", QDate(1980, 7, 4)}})});
  AddCovered("T5B", "B1", {"200000003"});
  formtest::AddReturnsTo(
      "T00X", {{{"TIN", "100000004"}, {"TINType", "SSN"}, {"Name1", "DON DONOR"},
                {"Street", "9 Elm St"}, {"City", "Peoria"}, {"State", "IL"}, {"Zip", "61602"},
                {"Box1", QDate(2015, 3, 2)}, {"Box2a", "12000"}, {"Box2b", "2009"},
                {"Box2c", "FORD"}, {"Box2d", "FOCUS"}, {"Box3", "1FAHP3F29CL000001"},
                {"Box4a", true}, {"Box4c", "1500"}, {"Box6cDesc", "NONE"}, {"RGuid", "X1"}}});

  for (const BackupCase& c : cases) {
    SCOPED_TRACE(c.form);
    const QString master = QString(c.master) + "ABC";
    const QString detail = QString(c.detail).isEmpty() ? QString() : QString(c.detail) + "ABC";
    const std::string before = Rows(master, c.masterColumns);
    const std::string beforeRows = detail.isEmpty() ? std::string() : Rows(detail, c.detailColumns);
    auto* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    ASSERT_GT(w->txForm->recordCount(), 0) << formtest::ReturnCountOf(c.master);

    fvtest::TestDir out;
    script.clear();
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(out.path()); },
        "Backup Folder for Form");
    script.answer(DialogResult::Yes, "will be written to");
    Click("File", c.backupItem);
    script.verify();
    const QStringList files = QDir(out.path()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(files.size(), detail.isEmpty() ? 1 : 2) << files.join(",").toStdString();
    // The returns' file ends in "M" beside the rows' file ending in "D" (1095 forms).
    QString masterFile, detailFile;
    for (const QString& f : files)
      (detail.isEmpty() || f.endsWith('M') ? masterFile : detailFile) = out.file(f);
    EXPECT_EQ(taxfiles::ReadCsvFile(masterFile).value(0), c.masterColumns);
    if (!detail.isEmpty()) {
      EXPECT_EQ(taxfiles::ReadCsvFile(detailFile).value(0), c.detailColumns);
    }

    // The earlier order: the table's own.
    fvtest::TestDir old;
    const QString oldMaster = old.file(QFileInfo(masterFile).fileName());
    WriteReordered(masterFile, oldMaster, taxfiles::BackupFields(*w->txForm));
    if (!detail.isEmpty())
      WriteReordered(detailFile, old.file(QFileInfo(detailFile).fileName()),
                     taxfiles::BackupFields(*w->txFormD));

    for (const QString& file : {masterFile, oldMaster}) {
      SCOPED_TRACE(file.toStdString());
      script.clear();
      ScriptOpenFile(file);
      script.answer(DialogResult::Yes, "return(s).");
      if (c.asksErase)
        script.answer(DialogResult::Yes, "erase the existing returns prior to restoring");
      Click("File", "Restore...");
      EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
      EXPECT_EQ(Rows(master, c.masterColumns), before);
      if (!detail.isEmpty()) {
        EXPECT_EQ(Rows(detail, c.detailColumns), beforeRows);
      }
    }
    CloseFormWindows();
  }
}

// One 1095 window's record commands and the cursor: New, Save and Cancel, the indicator tools
// and "Kill This File..." leave it in the Control Number box (`form`'s own tools too).
struct RecordFocusCase {
  const char* form;
  const char* prefix;
  Values fields;  // what a return of the form needs besides the employee's name and address
  std::vector<const char*> ownTools;
};

const RecordFocusCase kRecordFocusCases[] = {
    {"1095-C", "T5CM", {}, {"Adjust Self-Insured Indicators..."}},
    {"1095-B", "T5BM", {{"OriginOfPolicy", "B"}}, {}},
};

// The eight indicator tools of both windows (each asks for a range, then whether to go on).
const char* const kIndicatorTools[] = {"Set Print Indicators...", "Clear Print Indicators...",
                                       "Set 1094 Indicators...",  "Clear 1094 Indicators...",
                                       "Set Efile Indicators...", "Clear Efile Indicators...",
                                       "Set VOID Indicators...",  "Clear VOID Indicators..."};

TEST_F(AcaDetailsTest, RecordCommandsOfBothWindowsFocusTheControlNumber) {
  SelectPayer();
  fvMain->Settings().AutoInsert = false;
  for (const RecordFocusCase& c : kRecordFocusCases) {
    SCOPED_TRACE(c.form);
    Values stored = formtest::With(kEmployee, {{"TIN", "123456789"}, {"RGuid", "G-1"}});
    for (const auto& [field, value] : c.fields) stored[field] = value;
    formtest::AddReturnsTo(c.prefix, {stored});
    auto* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    QWidget* control = w->Control("edControl");
    QWidget* ssn = w->Control("edTIN");
    ASSERT_TRUE(control);
    ASSERT_TRUE(ssn);
    const auto focused = [&] { return w->focusWidget() == control; };
    const auto awayFromIt = [&] { ssn->setFocus(); };

    awayFromIt();
    Click("File", "New");
    EXPECT_TRUE(focused()) << "New";
    awayFromIt();
    Click("File", "Cancel");
    EXPECT_TRUE(focused()) << "Cancel";

    Click("File", "New");
    Values fields = {{"TIN", "223456789"},   {"FirstName", "Bo"}, {"LastName", "Cruz"},
                     {"Street", "2 Elm St"}, {"City", "Peoria"},  {"State", "IL"},
                     {"Zip", "61602"}};
    for (const auto& [field, value] : c.fields) fields[field] = value;
    for (const auto& [field, value] : fields) w->txForm->fieldByName(field).setValue(value);
    awayFromIt();
    script.clear();
    Click("File", "Save");
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse)
        << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(focused()) << "Save";

    for (const char* tool : kIndicatorTools) {
      awayFromIt();
      script.clear();
      script.answerDialog(
          QDialog::Accepted,
          [](QDialog& d) { static_cast<TfmSelectRangeDlg&>(d).btBegin->click(); }, "Indicators");
      script.answer(DialogResult::Yes, "Okay to proceed?");
      Click("Tools", tool);
      EXPECT_EQ(script.pending(), 0) << tool << ": " << script.texts().join(" | ").toStdString();
      EXPECT_TRUE(focused()) << tool;
    }
    for (const char* tool : c.ownTools) {
      awayFromIt();
      script.clear();
      script.answer(DialogResult::Yes, "Okay to proceed?");
      Click("Tools", tool);
      EXPECT_TRUE(focused()) << tool;
    }
    awayFromIt();
    script.clear();
    script.answer(DialogResult::Yes, "DELETE all of the selected client's returns");
    Click("Tools", "Kill This File...");
    EXPECT_EQ(formtest::ReturnCountOf(c.prefix), 0);
    EXPECT_TRUE(focused()) << "Kill This File...";
    CloseFormWindows();
  }
}

// The Foreign switch of both windows: ticked from the box, the cursor goes on to "City or town";
// unticked, to "City"; F6 in the City box of a browsed return starts the edit, shows the
// foreign boxes and leaves the cursor in the Control Number box.
TEST_F(AcaDetailsTest, ForeignSwitchMovesTheCursorOn) {
  SelectPayer();
  for (const RecordFocusCase& c : kRecordFocusCases) {
    SCOPED_TRACE(c.form);
    formtest::AddReturnsTo(c.prefix,
                           {formtest::With(kEmployee, {{"TIN", "123456789"}, {"RGuid", "G-1"}})});
    auto* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    auto* foreign = qobject_cast<QAbstractButton*>(w->Control("chForeign"));
    QWidget* city = w->Control("edCity");
    QWidget* foreignCity = w->Control("edForeignCity");
    QWidget* control = w->Control("edControl");
    ASSERT_TRUE(foreign && city && foreignCity && control);
    w->txForm->edit();
    foreign->setFocus(Qt::MouseFocusReason);  // a mouse press on the box focuses it
    foreign->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_TRUE(foreignCity->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), foreignCity) << "ticked";
    foreign->setFocus(Qt::MouseFocusReason);
    foreign->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_EQ(w->focusWidget(), city) << "unticked";
    w->txForm->cancel();
    ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);

    city->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(city->hasFocus());
    QTest::keyClick(city, Qt::Key_F6);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Edit);
    EXPECT_TRUE(w->txForm->fieldByName("Foreign").asBoolean());
    EXPECT_TRUE(foreignCity->isVisibleTo(w));
    EXPECT_FALSE(city->isVisibleTo(w));
    EXPECT_EQ(w->focusWidget(), control) << "F6";
    w->txForm->cancel();
    CloseFormWindows();
    FVDM->ZADOVeroDoreBase.execSql(QStringLiteral("DELETE FROM {") + c.prefix + "ABC}");
  }
}

// While "Manage Covered Individuals" is open the window's database-state indicator shows the
// covered individual's state ("Browsing", "Adding", ...) on the button face; afterwards the
// return's again, in its own colour.
TEST_F(AcaDetailsTest, TheStateIndicatorFollowsTheCoveredIndividualWhileManaged) {
  SelectPayer();
  for (const RecordFocusCase& c : kRecordFocusCases) {
    SCOPED_TRACE(c.form);
    formtest::AddReturnsTo(c.prefix,
                           {formtest::With(formtest::With(kEmployee, c.fields),
                                           {{"TIN", "123456789"}, {"RGuid", "G-1"}})});
    AddCovered(QString(c.prefix).left(3), "G-1", {"222334444"});
    auto* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    QLabel* indicator = w->RzDBStateStatus1;
    ASSERT_TRUE(indicator);
    ASSERT_EQ(indicator->text(), "Browsing");
    const QColor returnColour = indicator->palette().color(QPalette::Window);
    QStringList shown;
    QColor managedColour;
    script.answerDialog(QDialog::Rejected, [&](QDialog&) {
      shown << indicator->text();
      managedColour = indicator->palette().color(QPalette::Window);
      w->txFormD->append();
      shown << indicator->text();
      w->txFormD->cancel();
      shown << indicator->text();
      w->txFormD->edit();
      shown << indicator->text();
      w->txFormD->cancel();
    });
    ASSERT_TRUE(w->bDetailManage && w->bDetailManage->isEnabled());
    w->bDetailManage->click();
    script.verify();
    EXPECT_EQ(shown, QStringList({"Browsing", "Adding", "Browsing", "Editing"}));
    EXPECT_EQ(managedColour, QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(indicator->text(), "Browsing");
    EXPECT_EQ(indicator->palette().color(QPalette::Window), returnColour);
    // The return being edited: the indicator reads "Editing" again after the dialog.
    if (QString(c.form) == "1095-B") {
      w->txForm->edit();
      ASSERT_EQ(indicator->text(), "Editing");
      script.answerDialog(QDialog::Rejected, [&](QDialog&) { shown = {indicator->text()}; });
      Click("File", "Manage Covered Individuals");
      script.verify();
      EXPECT_EQ(shown, QStringList({"Browsing"}));
      EXPECT_EQ(indicator->text(), "Editing");
      w->txForm->cancel();
    }
    CloseFormWindows();
    FVDM->ZADOVeroDoreBase.execSql(QStringLiteral("DELETE FROM {") + c.prefix + "ABC}");
    FVDM->ZADOVeroDoreBase.execSql(QStringLiteral("DELETE FROM {") +
                                   QString(c.prefix).left(3) + "DABC}");
  }
}

// The months of coverage of the 1095-B: one panel whose boxes all take the active caption's
// colours and a lowered inner border while a month holds the focus, that month sky blue; left,
// the panel is button face with a black caption and no inner border again and the month white.
TEST_F(AcaDetailsTest, TheMonthsOfCoveragePanelShowsWhereTheFocusIs) {
  SelectPayer();
  auto* w = qobject_cast<Tfv1095B*>(OpenForm("1095-B"));
  ASSERT_TRUE(w);
  const QStringList months = {"JTD", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const QColor skyBlue(0xA6, 0xCA, 0xF0);
  const QColor caption = QApplication::palette().color(QPalette::Active, QPalette::Highlight);
  const QColor captionText =
      QApplication::palette().color(QPalette::Active, QPalette::HighlightedText);
  auto panelIs = [&](const QColor& colour, const QColor& text) {
    const TPanelBevel inner = colour == caption ? bvLowered : bvNone;
    for (const QString& m : months) {
      TTaxPanel* box = w->Box("pnM" + m);
      if (!box) return ::testing::AssertionFailure() << "no box pnM" << m.toStdString();
      if (box->Color() != colour || box->FontColor() != text || box->BevelInner() != inner)
        return ::testing::AssertionFailure() << "pnM" << m.toStdString() << " is "
                                             << box->Color().name().toStdString() << "/"
                                             << box->FontColor().name().toStdString() << "/"
                                             << int(box->BevelInner());
    }
    return ::testing::AssertionSuccess();
  };
  auto monthColour = [&](const QString& m) {
    return w->Control("ch" + m)->palette().color(QPalette::Window);
  };
  EXPECT_TRUE(panelIs(QApplication::palette().color(QPalette::Button), Qt::black));
  for (const QString& m : {QString("Mar"), QString("JTD")}) {
    SCOPED_TRACE(m.toStdString());
    w->Control("ch" + m)->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panelIs(caption, captionText));
    EXPECT_EQ(monthColour(m), skyBlue);
    EXPECT_EQ(monthColour(m == "Mar" ? "Apr" : "Mar"), QColor(Qt::white));
  }
  w->Control("edSHOPID")->setFocus();
  QCoreApplication::processEvents();
  EXPECT_TRUE(panelIs(QApplication::palette().color(QPalette::Button), Qt::black));
  EXPECT_EQ(monthColour("JTD"), QColor(Qt::white));
  CloseFormWindows();
}

// After a text import, and after one declined at its questions, the cursor stands in the Control
// Number box.
TEST_F(AcaDetailsTest, TextImportsLeaveTheCursorInTheControlNumber) {
  SelectPayer();
  auto* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  w->Control("edTIN")->setFocus();
  ImportEmployees(
      {EmployeeLine(
          {{3, "Ann"}, {5, "Lee"}, {9, "1 Oak St"}, {11, "Peoria"}, {12, "IL"}, {13, "61602"}})},
      false);
  EXPECT_EQ(formtest::ReturnCountOf("T5CM"), 1);
  EXPECT_EQ(w->focusWidget(), w->Control("edControl")) << "1095-C employees";
  CloseFormWindows();

  auto* b = OpenForm("1095-B");
  ASSERT_TRUE(b);
  b->Control("edTIN")->setFocus();
  QStringList f;
  for (int i = 0; i < 39; ++i) f << QString();
  f[2] = "Eva";
  f[4] = "Diaz";
  f[7] = "555667777";
  f[21] = "B";
  const QString path = dir.file("responsible.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write((f.join(",") + "\r\n").toLatin1());
  file.close();
  script.clear();
  ScriptOpenFile(path);
  script.answer(DialogResult::No, "record(s).");
  Click("File", "Responsible Individuals...");
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  EXPECT_EQ(formtest::ReturnCountOf("T5BM"), 0);
  EXPECT_EQ(b->focusWidget(), b->Control("edControl")) << "1095-B, declined";
}

// An employee import with "Erase existing records" while another user has the 1095-C tables
// open stops with the erase message and changes nothing; once they are free it erases.
TEST_F(AcaDetailsTest, EraseOnImportWhileAnotherUserHasTheTablesOpenChangesNothing) {
  SelectPayer();
  formtest::AddReturnsTo("T5CM", {formtest::With(kEmployee, {{"TIN", "123456789"}, {"RGuid", "G-1"}}),
                                  formtest::With(kEmployee, {{"TIN", "223456789"}, {"RGuid", "G-2"}})});
  AddCovered("T5C", "G-1", {"300000001", "300000002"});
  auto* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  for (const char* held : {"T5CMABC", "T5CDABC"}) {
    SCOPED_TRACE(held);
    fvdb::Database other;
    other.setFileName(FVDM->ZADOVeroDoreBase.fileName());
    other.setPassword(FVDM->ZADOVeroDoreBase.password());
    other.setSessionId("{00000000-0000-0000-0000-00000000AB12}");
    other.connect(false);
    fvdb::Table theirs(other);
    theirs.setTableName(held);
    theirs.open();
    ImportEmployees({EmployeeLine({{3, "Bo"}, {5, "Cruz"}, {9, "2 Elm St"}, {11, "Peoria"},
                                   {12, "IL"}, {13, "61602"}})},
                    true);
    EXPECT_TRUE(script.texts().contains(
        "Unable to erase existing records. Table may be in use by another user."))
        << script.texts().join(" | ").toStdString();
    EXPECT_EQ(formtest::ReturnCountOf("T5CM"), 2);
    EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 2);
    EXPECT_EQ(w->txForm->recordCount(), 2);
    theirs.close();
    other.disconnect();
  }
  ImportEmployees({EmployeeLine({{3, "Bo"}, {5, "Cruz"}, {9, "2 Elm St"}, {11, "Peoria"},
                                 {12, "IL"}, {13, "61602"}})},
                  true);
  EXPECT_EQ(formtest::ReturnCountOf("T5CM"), 1);
  EXPECT_EQ(FVDM->ZADOVeroDoreBase.selectValue("SELECT COUNT(*) FROM {T5CDABC}").toInt(), 0);
}

}  // namespace aca_details
}  // namespace apptest
