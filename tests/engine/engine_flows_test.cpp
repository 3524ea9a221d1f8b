// The program's main flows on both database engines, through the same code: a new client, a
// return entered in the 1099-MISC window and another imported from a text file, Totals with its
// screen print to PDF, Verify, the FIRE run; a W-2 entered in its window and the EFW2 run. The
// files written must be the same bytes on either engine: each run is compared with the file the
// embedded engine wrote for the same data (kept under tests/data/engine, recorded with
// FV_UPDATE_GOLDEN=1 on the embedded instance) and read back by the tests' own FIRE and EFW2
// readers, so that the recorded file never stands alone.
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include <QLabel>

#include "printing/PdfOutput.h"
#include "printing/ScreenPrint.h"
#include "shell/fvProg.h"
#include "taxchild/ImportDialogs.h"
#include "tests/efile/Efw2Reader.h"
#include "tests/efile/FireReader.h"
#include "tests/engine/engine_fixture.h"

namespace enginetest {
namespace flows_detail {

using fvui::DialogResult;

QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The written file against the one the embedded engine wrote for the same data.
void ExpectSameAsEmbedded(const QByteArray& written, const char* golden, EngineKind engine) {
  const QString path = QStringLiteral(FV_TEST_DATA "/engine/") + QLatin1String(golden);
  if (engine == EngineKind::Embedded && qEnvironmentVariableIsSet("FV_UPDATE_GOLDEN")) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(written);
    return;
  }
  const QByteArray known = Bytes(path);
  ASSERT_FALSE(known.isEmpty()) << "no recorded file " << path.toStdString();
  EXPECT_EQ(written, known) << golden;
}

qint64 Num(const QByteArray& record, int from, int to) {  // 1-based, inclusive
  return record.mid(from - 1, to - from + 1).trimmed().toLongLong();
}

class EngineFlowTest : public EngineProgramTest {
 protected:
  // The window's menu item, as the menu bar shows it while the window is active.
  void Run(const QString& menu, const QString& caption, const std::function<void()>& answers = {}) {
    SCOPED_TRACE((menu + " > " + caption).toStdString());
    script.clear();
    script.setAcceptNotices(true);
    if (answers) answers();
    Click(menu, caption);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
  }
};

TEST_P(EngineFlowTest, ReturnsEnteredImportedTotalledVerifiedAndFiled) {
  SelectPayer({{"TelephoneForQuestions", "(217) 555-0101"}, {"NameControl", "ACME"}});
  ASSERT_FALSE(HasFatalFailure());
  formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
  fvform::TFormWindow* w = OpenForm("1099-MISC");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;

  // Entered in the window.
  Run("File", "New");
  formtest::SetFields(t, {{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN DOE"},
                          {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                          {"Zip", "62704"}, {"Account", "A1"}, {"Rents", "1200.50"},
                          {"Federal", "100.25"}, {"Mag", true}});
  Run("File", "Save");
  ASSERT_EQ(t.state(), fvdb::DatasetState::Browse) << script.texts().join(" | ").toStdString();

  // Imported from a text file of the client's lines (40 columns, the client id last).
  const QString file = dir.file("misc.txt");
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("JANE ROE,,7 OAK ST,,PEORIA,IL,61602,,,,SSN,222334444,ROE,A2,,,,,"
            "0,0,950.75,0,0,0,0,0,0,0,0,0,0,IL,950.75,40.00,,0,0,,,ABC\r\n");
  }
  Run("File", "ASCII Text File...", [&] {
    ScriptOpenFile(file);
    script.answerDialog(QDialog::Accepted, {}, "ASCImportDialog");
    script.answer(DialogResult::Yes, "contains 1 record(s)");
    script.answerDialog(QDialog::Accepted, {}, "TwoPass");
  });
  EXPECT_EQ(formtest::ReturnCountOf("T00A"), 2) << script.texts().join(" | ").toStdString();
  // Every return goes into the e-file run.
  t.first();
  while (!t.eof()) {
    if (!t.fieldByName("Mag").asBoolean()) {
      t.edit();
      t.fieldByName("Mag").setAsBoolean(true);
      t.post();
    }
    t.next();
  }

  // Totals, with the screen print into a PDF file.
  const QString pdf = dir.file("totals.pdf");
  QString totals;
  Run("File", "Totals", [&] {
    script.answer(DialogResult::Yes, "Would you like a screen print of these totals?");
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto* print = qobject_cast<TPrintWindow*>(&d);
          ASSERT_TRUE(print);
          print->OpenTarget = [&](const QString&, const QString&) {
            return std::unique_ptr<fvprint::TPageTarget>(
                std::make_unique<fvprint::TPdfDocument>(pdf, false, 100));
          };
          print->pbOK->click();
        },
        "Print Window");
  });
  for (const QString& said : script.texts())
    if (said.contains("Total forms tallied")) totals = said;
  // Both returns counted, and the hash of their TINs (123456789 + 222334444).
  EXPECT_TRUE(totals.contains("Total forms tallied = 2")) << totals.toStdString();
  EXPECT_TRUE(totals.contains("Hash of TIN: 345791233")) << totals.toStdString();
  EXPECT_GT(QFileInfo(pdf).size(), 0);

  // Verify: no problems.
  Run("Tools", "Verify...", [&] {
    script.answer(DialogResult::Yes, "You are requesting to verify file");
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) {
          auto* p = qobject_cast<TfvProgress*>(&d);
          ASSERT_TRUE(p);
          EXPECT_EQ(p->Description->text(), "Total Records = 2");
          p->bOK->click();
        },
        "fvProgress");
  });
  EXPECT_TRUE(w->VerifyLines().isEmpty()) << w->VerifyLines().join(" | ").toStdString();

  // The FIRE run.
  const QString folder = dir.path() + "/efile";
  QDir().mkpath(folder);
  Run("File", "Electronic Reporting...", [&] {
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        "fmSelectDrive");
  });
  const QString irstax = folder + "/IRSTAX";
  const firetest::FireFile fire = firetest::ReadFire(irstax);
  ASSERT_TRUE(fire.error.isEmpty()) << fire.error.toStdString();
  QList<QByteArray> bs;
  for (const QByteArray& r : fire.records)
    if (r.startsWith('B')) bs << r;
  ASSERT_EQ(bs.size(), 2);
  // The returns in the order of their index, the amounts in cents in their slots.
  qint64 rents = 0, federal = 0;
  for (const QByteArray& b : bs) {
    rents += Num(b, 55, 66);
    federal += Num(b, 91, 102);
  }
  EXPECT_EQ(rents, 120050);
  EXPECT_EQ(federal, 10025);
  ExpectSameAsEmbedded(Bytes(irstax), "misc.irstax", GetParam());
}

TEST_P(EngineFlowTest, AW2EnteredInItsWindowAndTheWageFile) {
  SetSsaVendorCode();
  formtest::SetTransmitterRow(formtest::With(
      formtest::SampleTransmitterRow(),
      {{"EIN", "111222333"}, {"PIN", "AB12CD34"}, {"SubmitterName", "Payroll Bureau Inc"},
       {"SubmitterDeliveryAddress", "10 Oak St"}, {"SubmitterCity", "Peoria"},
       {"SubmitterState", "IL"}, {"SubmitterZip", "61602"}, {"SubmitterContact", "Pat Doe"},
       {"SubmitterTelephone", "3095550100"}, {"SubmitterEmail", "pat@example.com"},
       {"PreparerCode", "S"}}));
  SelectPayer({{"W2TypeOfEmployer", "R"}, {"W2KindOfEmployer", "N"}, {"Contact", "LEE ROE"},
               {"Telephone", "217-555-0100"}, {"EMail", "lee@acme.example"}});
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm("W-2");
  ASSERT_TRUE(w);
  fvdb::Table& t = *w->txForm;
  Run("File", "New");
  formtest::SetFields(t, {{"FirstName", "Ann"}, {"LastName", "Smith"}, {"TIN", "123456789"},
                          {"Street", "5 Elm St"}, {"City", "Peoria"}, {"State", "IL"},
                          {"Zip", "61602"}, {"Mag", true}, {"Wages", "50000"},
                          {"Federal", "6000.45"}, {"SSWages", "50000"}, {"SSTax", "3100"},
                          {"MDWages", "50000"}, {"MDTax", "725"}});
  Run("File", "Save");
  ASSERT_EQ(t.state(), fvdb::DatasetState::Browse) << script.texts().join(" | ").toStdString();

  const QString folder = dir.path() + "/ssa";
  QDir().mkpath(folder);
  Run("File", "Electronic Reporting...", [&] {
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          auto& o = static_cast<TfmSelectDriveW2&>(d);
          o.SetFolder(folder);
          o.bOkay->click();
        },
        "fmSelectDriveW2");
  });
  const QByteArray written = Bytes(folder + "/W2REPORT");
  const auto file = efw2test::Read(written);
  EXPECT_EQ(efw2test::SsaProblems(file), QStringList());
  const auto rw = file.Of("RW");
  ASSERT_EQ(rw.size(), 1);
  EXPECT_EQ(rw[0].Trimmed("LastName"), "SMITH");
  EXPECT_EQ(rw[0].Cents("Wages"), 5000000);
  EXPECT_EQ(rw[0].Cents("FederalTax"), 600045);
  ExpectSameAsEmbedded(written, "w2.w2report", GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineFlowTest,
                         ::testing::Values(EngineKind::Embedded, EngineKind::Server), EngineName);

}  // namespace flows_detail
}  // namespace enginetest
