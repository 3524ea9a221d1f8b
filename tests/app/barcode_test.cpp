// The employee's Intelligent Mail barcode on the mailed W-2 copies, in the assembled program: the
// W-2 window's form-image run writes copy B (and the 4-up sheet) to a PDF; the page, rendered by
// poppler's pdftoppm, carries 65 bars in the employee's address box whose heights read back as
// the bar letters of the employee's code (ascender, descender, full, tracker). Copy A carries no
// bars, and neither does a foreign employee's copy B. The 1095-C window's Print Forms writes the
// employee's copy and the pressure seal to the PDF output, their mailer face and label read back
// the same way.
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QPushButton>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

#include "core/fvdm/FVDMod.h"
#include "forms/aca/AcaPrint.h"
#include "platform/db/Table.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/GDIDlg.h"
#include "printing/PageTargets.h"
#include "printing/PdfOutput.h"
#include "shell/common/Imb.h"
#include "taxchild/FormPrint.h"
#include "tests/app/app_fixture.h"
#include "tests/common/QtPrinters.h"

namespace apptest {
namespace {

constexpr int kDpi = 300;

// A grey page read from pdftoppm's PGM output ("P5").
struct Page {
  int width = 0, height = 0;
  QByteArray pixels;
  bool dark(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height &&
           static_cast<unsigned char>(pixels[y * width + x]) < 128;
  }
};

std::optional<Page> RenderFirstPage(const QString& pdf, const QString& folder, int number = 1) {
  QProcess p;
  const QString base = folder + "/page";
  for (const char* suffix : {"-1.pgm", "-01.pgm", "-001.pgm", "-2.pgm", "-02.pgm", "-002.pgm"})
    QFile::remove(base + suffix);
  const QString n = QString::number(number);
  p.start("pdftoppm", {"-gray", "-r", QString::number(kDpi), "-f", n, "-l", n, pdf, base});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) return std::nullopt;
  QString file;
  for (const QString& digits : {n, n.rightJustified(2, '0'), n.rightJustified(3, '0')})
    if (QFile::exists(base + "-" + digits + ".pgm")) file = base + "-" + digits + ".pgm";
  QFile f(file);
  if (file.isEmpty() || !f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray data = f.readAll();
  // Header: "P5" width height maxval, each after white space, then one byte per pixel.
  QList<QByteArray> fields;
  qsizetype at = 0;
  while (fields.size() < 4 && at < data.size()) {
    while (at < data.size() && QChar(data[at]).isSpace()) ++at;
    const qsizetype start = at;
    while (at < data.size() && !QChar(data[at]).isSpace()) ++at;
    fields << data.mid(start, at - start);
  }
  if (fields.size() < 4 || fields[0] != "P5") return std::nullopt;
  Page page;
  page.width = fields[1].toInt();
  page.height = fields[2].toInt();
  page.pixels = data.mid(at + 1);
  if (page.pixels.size() < qsizetype(page.width) * page.height) return std::nullopt;
  return page;
}

// The bar letters read from the page: a row crossing 65 thin dark runs at the postal pitch
// (22 to the inch) is the trackers' row; each bar's top and foot, followed up and down its
// column, say its letter against the highest top and the lowest foot of the 65.
QString ReadBars(const Page& page) {
  const double pitch = kDpi / 22.0;
  for (int y = 0; y < page.height; ++y) {
    QVector<QPair<int, int>> runs;  // [start, end) of the dark runs of the row
    for (int x = 0; x < page.width;) {
      if (!page.dark(x, y)) {
        ++x;
        continue;
      }
      const int start = x;
      while (page.dark(x, y)) ++x;
      runs.append({start, x});
    }
    for (int first = 0; first + 65 <= runs.size(); ++first) {
      bool fits = true;
      for (int i = first; i < first + 65 && fits; ++i) {
        const int width = runs[i].second - runs[i].first;
        fits = width >= 2 && width <= 12;
        if (fits && i > first) {
          const int step = runs[i].first - runs[i - 1].first;
          fits = step > pitch - 3 && step < pitch + 3;
        }
      }
      if (!fits) continue;
      QVector<int> tops, feet;
      for (int i = first; i < first + 65; ++i) {
        const int x = (runs[i].first + runs[i].second) / 2;
        int top = y, foot = y;
        while (page.dark(x, top - 1)) --top;
        while (page.dark(x, foot + 1)) ++foot;
        tops << top;
        feet << foot;
      }
      const int highest = *std::min_element(tops.begin(), tops.end());
      const int lowest = *std::max_element(feet.begin(), feet.end());
      const double tolerance = (lowest - highest) * 0.2;
      QString bars;
      for (int i = 0; i < 65; ++i) {
        const bool up = tops[i] < highest + tolerance;
        const bool down = feet[i] > lowest - tolerance;
        bars += up && down ? 'F' : up ? 'A' : down ? 'D' : 'T';
      }
      return bars;
    }
  }
  return {};
}

bool HavePdfToPpm() {
  QProcess p;
  p.start("pdftoppm", {"-v"});
  return p.waitForFinished(20000) && p.exitStatus() == QProcess::NormalExit;
}

class BarcodeTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    formtest::SetImbMailerIds("00", "700", "123456");
    fvMain->Settings().ConfigLGD = "G";
  }

  QString PrintW2(fvprint::CopyKey copy, const QString& name) {
    fvform::TFormWindow* w = OpenForm("W-2");
    if (!w) return {};
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w->Description().ClassName);
    if (!layout) return {};
    const QString pdf = out.filePath(name);
    fvprint::TBuiltInTemplateStore store;
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<fvprint::TPdfDocument>(pdf, legal, 150);
    };
    fvprint::TCopySelection copies(fvprint::CopiesForForm("W-2"));
    copies.Check(copy, true);
    fvform::TPrintRequest q;
    const fvform::TPrintRunResult r = fvform::RunGdi(*w, *layout, copies, store, open, q, {});
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    CloseFormWindows();
    return pdf;
  }

  QString Bars(const QString& pdf, int number = 1) {
    const std::optional<Page> page = RenderFirstPage(pdf, out.path(), number);
    if (!page) return QStringLiteral("(no page)");
    return ReadBars(*page);
  }

  QTemporaryDir out;
};

const Values kEmployee = {{"FirstName", "ANN"},    {"LastName", "SMITH"},  {"TIN", "123456789"},
                          {"Street", "5 ELM ST"},  {"City", "PEORIA"},     {"State", "IL"},
                          {"Zip", "61602"},        {"ZipExt", "1234"},     {"DeliveryPoint", "56"},
                          {"Wages", "50000"},      {"Federal", "6000"},    {"Void", false}};

TEST_F(BarcodeTest, TheMailedW2CopiesCarryTheEmployeesBarcode) {
  if (!HavePdfToPpm()) GTEST_SKIP() << "pdftoppm is not available";
  formtest::AddReturnsTo("T0W2", {kEmployee});
  const QString expected =
      EncodeIntelligentMailBarcode("00", "700", "123456", "61602", "1234", "56", false);
  ASSERT_EQ(expected.size(), 65);
  for (const auto& [copy, name] : {std::pair{fvprint::CopyKey::B, "b.pdf"},
                                   std::pair{fvprint::CopyKey::FourUp, "4up.pdf"}}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Bars(PrintW2(copy, name)), expected);
  }
  // Copy A goes to the government: no barcode.
  EXPECT_EQ(Bars(PrintW2(fvprint::CopyKey::A, "a.pdf")), QString());
}

TEST_F(BarcodeTest, AForeignEmployeesCopyCarriesNoBars) {
  if (!HavePdfToPpm()) GTEST_SKIP() << "pdftoppm is not available";
  Values foreign = kEmployee;
  foreign["Foreign"] = true;
  foreign["City"] = "TORONTO";
  foreign["ForeignState"] = "ONTARIO";
  foreign["ForeignPostalCode"] = "M5V 2T6";
  foreign["CountryCode"] = "CA";
  formtest::AddReturnsTo("T0W2", {foreign});
  EXPECT_EQ(Bars(PrintW2(fvprint::CopyKey::B, "b.pdf")), QString());
}

// The 1095 copy B mailer face and pressure-seal label take their barcode token from the
// recipient's address as the W-2 copies do.
TEST_F(BarcodeTest, The1095MailerTokenIsTheRecipientsBarcode) {
  formtest::AddReturnsTo("T5CM", {{{"TIN", "123456789"},
                                   {"FirstName", "ANN"},
                                   {"LastName", "LEE"},
                                   {"Zip", "61602"},
                                   {"ZipExt", "1234"},
                                   {"DeliveryPoint", "56"}}});
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName("T5CMABC");
  t.open();
  t.first();
  aca::TAcaTokenContext c;
  c.Return = &t;
  EXPECT_EQ(aca::SheetTokens(c).value("~ADFT"),
            EncodeIntelligentMailBarcode("00", "700", "123456", "61602", "1234", "56", false));
  t.edit();
  t.fieldByName("Foreign").setAsBoolean(true);
  EXPECT_EQ(aca::SheetTokens(c).value("~ADFT"), QString());
  t.cancel();
}

// The 1095-C copy for the employee and its pressure seal, printed from the 1095-C window's Print
// Forms on the PDF output: the mailer face (copy B) and the mailer label (pressure seal) on the
// first page carry the employee's barcode, read back from the page as 65 bars.
TEST_F(BarcodeTest, The1095CMailedCopiesCarryTheEmployeesBarcode) {
  if (!HavePdfToPpm()) GTEST_SKIP() << "pdftoppm is not available";
  SelectPayer({{"ACATelephone", "9375550000"}, {"TelephoneForQuestions", "9375551212"}});
  ASSERT_FALSE(HasFatalFailure());
  formtest::AddReturnsTo("T5CM", {{{"TINType", "SSN"},
                                   {"TIN", "123456789"},
                                   {"FirstName", "ANN"},
                                   {"LastName", "LEE"},
                                   {"Street", "5 ELM ST"},
                                   {"City", "PEORIA"},
                                   {"State", "IL"},
                                   {"Zip", "61602"},
                                   {"ZipExt", "1234"},
                                   {"DeliveryPoint", "56"},
                                   {"Summary", true}}});
  const QString expected =
      EncodeIntelligentMailBarcode("00", "700", "123456", "61602", "1234", "56", false);
  fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
  fvform::TFormWindow* w = OpenForm("1095-C");
  ASSERT_TRUE(w);
  for (const bool seal : {false, true}) {
    const QString folder = out.filePath(seal ? "seal" : "b");
    SCOPED_TRACE(folder.toStdString());
    QDir().mkpath(folder);
    fvMain->Settings().PdfOutputFolder = folder;
    QString written;
    script.clear();
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dlg = static_cast<TGDIDlg&>(d);
          dlg.SelectWaitMs = 0;
          (seal ? dlg.chPressureSeal : dlg.chB)->click();
          ASSERT_TRUE(dlg.bPrint->isEnabled());
          dlg.bPrint->click();
          written = dlg.PdfOutputFolder();
        },
        "GDI Print Options");
    Click("File", "Print Forms...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(written, folder);
    QStringList pdfs;
    for (QDirIterator it(folder, {"*.pdf"}, QDir::Files); it.hasNext();) pdfs << it.next();
    ASSERT_EQ(pdfs.size(), 1) << script.texts().join(" | ").toStdString();
    EXPECT_EQ(Bars(pdfs.first()), expected);
  }
}

// The W-2G's pressure-seal mailer prints no postal barcode, for a domestic winner with a full
// ZIP+4 (whose bars the other forms would print) as for a foreign one: printed from the W-2G
// window's Print Forms on the PDF output, neither mailer carries the bars.
TEST_F(BarcodeTest, TheW2gPressureSealCarriesNoBarcode) {
  if (!HavePdfToPpm()) GTEST_SKIP() << "pdftoppm is not available";
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  const Values winner = {{"TINType", "SSN"}, {"TIN", "123456789"},  {"Name1", "PAT WINNER"},
                         {"Street", "5 ELM ST"}, {"City", "PEORIA"}, {"State", "IL"},
                         {"Zip", "61602"},   {"ZipExt", "1234"},     {"Box1", "1200.00"},
                         {"Box2", QDate(2015, 7, 4)}, {"Box3Type", "1"}, {"Summary", true}};
  // The bars typed from the encoder's own call: tracking 00 700 123456 and a zero serial,
  // routing 61602 1234.
  char bars[129] = {};
  ASSERT_EQ(encodetr("00700123456000000000", "616021234", bars), 0);
  const QString expected = QString::fromLatin1(bars);
  ASSERT_EQ(expected.size(), 65);
  fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
  for (const bool foreign : {false, true}) {
    SCOPED_TRACE(foreign ? "foreign" : "domestic");
    if (!foreign)
      formtest::AddReturnsTo("T00W", {winner});
    else {
      fvdb::Table t(FVDM->ZADOVeroDoreBase);
      t.setTableName("T00WABC");
      t.open();
      t.first();
      t.edit();
      t.fieldByName("Foreign").setAsBoolean(true);
      t.fieldByName("Street3").setAsString("TORONTO ON M5V 2T6");
      t.fieldByName("Printed").setAsBoolean(false);
      t.post();
    }
    fvform::TFormWindow* w = OpenForm("W-2G");
    ASSERT_TRUE(w);
    const QString folder = out.filePath(foreign ? "foreign" : "seal");
    QDir().mkpath(folder);
    fvMain->Settings().PdfOutputFolder = folder;
    script.clear();
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dlg = static_cast<TGDIDlg&>(d);
          dlg.SelectWaitMs = 0;
          dlg.chPressureSeal->click();
          ASSERT_TRUE(dlg.bPrint->isEnabled());
          dlg.bPrint->click();
        },
        "GDI Print Options");
    Click("File", "Print Forms...");
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    QStringList pdfs;
    for (QDirIterator it(folder, {"*.pdf"}, QDir::Files); it.hasNext();) pdfs << it.next();
    ASSERT_EQ(pdfs.size(), 1) << script.texts().join(" | ").toStdString();
    QStringList found;
    for (int page = 1; page <= 2; ++page) found << Bars(pdfs.first(), page);
    EXPECT_FALSE(found.contains(expected)) << found.join(" | ").toStdString();
    for (const QString& bars : found)
      EXPECT_TRUE(bars.isEmpty() || bars == "(no page)") << bars.toStdString();
    CloseFormWindows();
  }
}

}  // namespace
}  // namespace apptest
