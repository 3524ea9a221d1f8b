// Printing of the 1095 forms and the 1094 transmittals: the token values (tables typed from the
// forms' line layout), every token of the shipped templates answered, a 1095-C with 20 covered
// individuals on the employee's copy (form, continuation page, the 19th and 20th named as left
// out), the IRS continuation pass, the 1094-C pages, a per-recipient PDF that opens only with
// its password, and the register listings.
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/Options1094C.h"
#include "forms/1095c/fm1095C.h"
#include "forms/aca/AcaPrint.h"
#include "forms/aca/AcaRegister.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormTemplate.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/PDFOptions.h"
#include "printing/PageTargets.h"
#include "taxchild/ActiveClientRow.h"
#include "tests/forms/common/form_window_fixture.h"

namespace {

using formtest::Values;
using formtest::With;

const Values kPrintEmployee = {{"TIN", "123456789"}, {"TINType", "SSN"},  {"FirstName", "Ann"},
                               {"LastName", "Lee"},  {"Street", "1 Oak St"}, {"City", "Peoria"},
                               {"State", "IL"},      {"Zip", "61602"},    {"ZipExt", "1234"},
                               {"JTDC", "1E"},       {"JTDP", "95.12"},   {"JTDH", "2C"},
                               {"PlanStart", "01"},  {"SelfInsured", true}, {"Control", "C-1"}};

int RunAcaTool(const QString& tool, const QStringList& args, QString* out = nullptr) {
  QProcess p;
  p.start(tool, args);
  if (!p.waitForFinished(30000)) return -1;
  if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}
QString AcaPdfText(const QString& pdf, const QString& password = QString()) {
  QString out;
  QStringList args;
  if (!password.isEmpty()) args << "-upw" << password;
  RunAcaTool("pdftotext", args << "-layout" << pdf << "-", &out);
  return out;
}
int AcaPdfPages(const QString& pdf) {
  QString out;
  if (RunAcaTool("qpdf", {"--show-npages", pdf}, &out) != 0) return -1;
  return out.trimmed().toInt();
}

// The page sizes of a PDF in points, from each page object's /MediaBox (the PDF reference's
// page dictionary), in the order the writer put them.
QList<QSize> AcaMediaBoxes(const QString& pdf) {
  QFile f(pdf);
  if (!f.open(QIODevice::ReadOnly)) return {};
  static const QRegularExpression box(
      QStringLiteral(R"(/MediaBox\s*\[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"));
  QList<QSize> out;
  auto it = box.globalMatch(QString::fromLatin1(f.readAll()));
  while (it.hasNext()) {
    const auto m = it.next();
    out << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
  }
  return out;
}

void AddCoveredRows(const QString& prefix, const QString& rguid, int count) {
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(prefix + ::ActiveClientId);
  t.open();
  for (int i = 1; i <= count; ++i) {
    t.append();
    t.fieldByName("RGuid").setAsString(rguid);
    t.fieldByName("FirstName").setAsString(QStringLiteral("Kid%1").arg(i, 2, 10, QChar('0')));
    t.fieldByName("LastName").setAsString("Lee");
    t.fieldByName("TIN").setAsString(QStringLiteral("5000000%1").arg(i, 2, 10, QChar('0')));
    t.fieldByName("JTD").setAsBoolean(i % 2 == 1);
    t.fieldByName("Mar").setAsBoolean(i % 2 == 0);
    t.post();
  }
}

template <class W, QPointer<W>* ptr, int row>
class AcaPrintFixture : public formtest::FormWindowTest<W, ptr, row> {
 protected:
  void SetUp() override {
    formtest::FormWindowTest<W, ptr, row>::SetUp();
    ASSERT_TRUE(dir.isValid());
    const fvdm::TFVDMSettings s = fvMain->DataModuleSettings();
    fvprint::InstallShippedFormsData(s.ProgramFolder, s.DatabasePassword);
    fvMain->Settings().ConfigLGD = "G";
    fvMain->Settings().Printers[pkGDIForm] = fvprint::kPdfPrinterName;
    fvMain->Settings().PdfOutputFolder = Pdf();
    QDir().mkpath(Pdf());
    QDir().mkpath(dir.filePath("out"));
    savedFont_ = TGDIDlg::TaxFontFamily;
    TGDIDlg::TaxFontFamily.clear();
    formtest::SetClient({{"Name1", "Acme Health"}, {"TINType", "EIN"}, {"TIN", "311234567"},
                         {"Street1", "9 Main St"}, {"City", "Dayton"}, {"State", "OH"},
                         {"Zip", "45402"}, {"TelephoneForQuestions", "9375551212"},
                         {"ACATelephone", "9375550000"}, {"A94Title", "hr lead"}});
  }
  void TearDown() override {
    TGDIDlg::TaxFontFamily = savedFont_;
    formtest::FormWindowTest<W, ptr, row>::TearDown();
  }
  QString Pdf() { return dir.filePath("pdf"); }
  // FV_LAYOUT_DUMP=<folder> keeps the printed documents for a person to look at.
  static void Keep(const QStringList& files) {
    if (!qEnvironmentVariableIsSet("FV_LAYOUT_DUMP")) return;
    for (const QString& f : files)
      QFile::copy(f, qEnvironmentVariable("FV_LAYOUT_DUMP") + "/" + QFileInfo(f).fileName());
  }
  // Empties the PDF folder before a print (the document of a copy keeps its name).
  QStringList ClearPdfs() {
    for (const QString& f : QDir(Pdf()).entryList({"*.pdf"}, QDir::Files)) QFile::remove(Pdf() + "/" + f);
    return {};
  }
  // The PDF files written to the PDF folder since it was emptied.
  QStringList NewPdfs(const QStringList&) {
    QStringList out;
    for (const QString& f : QDir(Pdf()).entryList({"*.pdf"}, QDir::Files, QDir::Name))
      out << Pdf() + "/" + f;
    return out;
  }
  // Print Forms... with `inDialog` choosing in the dialog; the dialog's message after Print.
  QString PrintForms(W* w, const std::function<void(TGDIDlg&)>& inDialog,
                     const std::function<void()>& more = {}) {
    QString message;
    this->script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          auto& dlg = static_cast<TGDIDlg&>(d);
          dlg.SelectWaitMs = 0;
          inDialog(dlg);
          dlg.bPrint->click();
          message = dlg.lbMessage->text();
        },
        "GDIDlg");
    if (more) more();
    QAction* item = w->MenuItem("Print Forms...");
    EXPECT_TRUE(item);
    if (item) item->trigger();
    EXPECT_EQ(this->script.pending(), 0) << this->script.texts().join(" | ").toStdString();
    return message;
  }
  // The Missing TIN Register of both windows lists, and counts, only the returns whose TIN is
  // empty: a TIN such as 123456789, 000000000 or 111111111 is on file and stays out.
  void MissingTinRegisterListsOnlyEmptyTins(bool employee) {
    const Values person = {{"TINType", "SSN"}, {"LastName", "Lee"}, {"Street", "1 Oak St"},
                           {"City", "Peoria"}, {"State", "IL"},     {"Zip", "61602"}};
    this->AddReturns({With(person, {{"TIN", ""}, {"FirstName", "Nia"}}),
                      With(person, {{"TIN", "123456789"}, {"FirstName", "Ann"}}),
                      With(person, {{"TIN", "000000000"}, {"FirstName", "Zed"}}),
                      With(person, {{"TIN", "111111111"}, {"FirstName", "Una"}})});
    auto* w = this->OpenWindow();
    ASSERT_TRUE(w);
    auto* r = new aca::TrptAcaRegister(employee, *w->txForm, RegisterClientFrom(ActiveClientRow()),
                                       false);
    r->SetMissingTINMode(true);
    EXPECT_EQ(w->txForm->recordCount(), 1);
    QStringList listed;
    w->txForm->forEachRow([&] {
      listed << w->txForm->fieldByName("FirstName").asString();
      return true;
    });
    EXPECT_EQ(listed, QStringList{"Nia"});
    const QString pdf = dir.filePath(employee ? "c-missing.pdf" : "b-missing.pdf");
    ASSERT_TRUE(r->WritePdf(pdf));
    delete r;
    EXPECT_EQ(w->txForm->recordCount(), 4);  // the filter went with the register
    const QString text = AcaPdfText(pdf);
    if (text.isEmpty()) return;
    EXPECT_TRUE(text.contains(employee ? "1095-C Missing TIN Register" : "1095-B Missing TIN Register"));
    EXPECT_TRUE(text.contains("Nia Lee"));
    for (const char* other : {"Ann Lee", "Zed Lee", "Una Lee"}) EXPECT_FALSE(text.contains(other)) << other;
    // The count of returns recorded is the listed one (the text puts the figure inside the
    // caption's line, so it is read as the only digit of that line).
    QString countLine;
    for (const QString& line : text.split('\n'))
      if (line.contains("recorded:")) countLine = line;
    EXPECT_EQ(QString(countLine).remove(QRegularExpression("[^0-9]")), "1") << countLine.toStdString();
  }
  QTemporaryDir dir;
  QString savedFont_;
};

using C95Print = AcaPrintFixture<Tfv1095C, &fv1095C, fi1095C>;
using B95Print = AcaPrintFixture<Tfv1095B, &fv1095B, fi1095B>;

// The tokens of the 1095-C form, typed from the form's lines: Part I (1-13), Part II (14-16 by
// month slot), Part III (17-34 by covered line), with the recipient's and the IRS copy's marks.
TEST_F(C95Print, FormTokensOfTheEmployeeTheEmployerAndTheCoveredLines) {
  AddReturns({With(kPrintEmployee, {{"RGuid", "G-ANN"}, {"MarC", "1A"}})});
  AddCoveredRows("T5CD", "G-ANN", 2);
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  aca::TAcaTokenContext c;
  c.Return = w->txForm.get();
  c.Client = &ActiveClientRow();
  c.Offer = aca::LoadOfferAndCoverage(*w->txForm);
  EXPECT_EQ(aca::FillCoveredRows(*w->txForm, w->txFormD->tableName(), "IX_GUID", false, c.Marks,
                                 c.Lines),
            2);
  QHash<QString, QString> t = aca::Form1095CTokens(c);
  const QVector<QPair<QString, QString>> expected = {
      {"~C", ","},          {"~1", "ANN LEE"},       {"~2", "123-45-6789"},
      {"~3", "1 OAK ST"},   {"~4", "PEORIA"},        {"~5", "IL"},
      {"~6", "61602-1234"}, {"~7", "ACME HEALTH"},   {"~8", "31-1234567"},
      {"~9", "9 MAIN ST"},  {"~10", "9375551212"},   {"~11", "DAYTON"},
      {"~12", "OH"},        {"~13", "45402"},        {"~PSM", "01"},
      {"~SIC", "+"},        {"~14.0", "1E"},         {"~16.0", "2C"},
      {"~14.3", "1A"},      {"~14.1", ""},           {"~17.1", "KID01 LEE"},
      {"~17.2", ""},        {"~17.B", "500-00-0001"}, {"~17.D", "+"},
      {"~17M", ","},        {"~18.D", ","},          {"~18M", "+"},
      {"~19.1", ""},        {"~19.D", ","},          {"~34.D", ","}};
  for (const auto& [k, v] : expected) EXPECT_EQ(t.value(k), v) << k.toStdString();
  EXPECT_EQ(t.value("~15.0").trimmed(), "95.12");
  // The IRS copy: "X" and nothing; a truncated SSN is masked.
  c.Marks = aca::TAcaMarks::ForCopy(true);
  c.TruncateTIN = true;
  aca::FillCoveredRows(*w->txForm, w->txFormD->tableName(), "IX_GUID", false, c.Marks, c.Lines);
  t = aca::Form1095CTokens(c);
  EXPECT_EQ(t.value("~2"), "XXX-XX-6789");
  EXPECT_EQ(t.value("~17.B"), "XXX-XX-0001");
  EXPECT_EQ(t.value("~SIC"), "X");
  EXPECT_EQ(t.value("~17M"), "");
  EXPECT_EQ(t.value("~18M"), "X");
  // The IRS continuation numbers its lines 23 to 40 from the first covered individual.
  const QHash<QString, QString> irs = aca::Continuation1095CTokens(c);
  EXPECT_EQ(irs.value("~23.1"), "KID01 LEE");
  EXPECT_EQ(irs.value("~24.1"), "KID02 LEE");
  EXPECT_EQ(irs.value("~1"), "ANN LEE");
  EXPECT_FALSE(irs.contains("~7"));
}

// A display name of 24 characters stays on one line; 25 go as first name and initial, then last
// name and suffix.
TEST_F(C95Print, CoveredNameSplitsAtTwentyFiveCharacters) {
  AddReturns({With(kPrintEmployee, {{"RGuid", "G-ANN"}})});
  struct Case {
    const char *first, *mi, *last, *suffix, *name1, *name2;
  } cases[] = {{"Abcdefghij", "Q", "Klmnopqrst", "", "ABCDEFGHIJ Q KLMNOPQRST", ""},      // 23
               {"Abcdefghijk", "Q", "Klmnopqrst", "", "ABCDEFGHIJK Q KLMNOPQRST", ""},    // 24
               {"Abcdefghijkl", "Q", "Klmnopqrst", "", "ABCDEFGHIJKL Q", "KLMNOPQRST"},   // 25
               {"Abcdefghij", "", "Klmnopqrstu", "III", "ABCDEFGHIJ", "KLMNOPQRSTU III"}};  // 25
  {
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName("T5CD" + ::ActiveClientId);
    t.open();
    for (const Case& k : cases) {
      t.append();
      t.fieldByName("RGuid").setAsString("G-ANN");
      t.fieldByName("FirstName").setAsString(k.first);
      t.fieldByName("MiddleInitial").setAsString(k.mi);
      t.fieldByName("LastName").setAsString(k.last);
      t.fieldByName("Suffix").setAsString(k.suffix);
      t.post();
    }
  }
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  aca::TAcaTokenContext c;
  c.Return = w->txForm.get();
  ASSERT_EQ(aca::FillCoveredRows(*w->txForm, w->txFormD->tableName(), "IX_GUID", false, c.Marks,
                                 c.Lines),
            4);
  const QHash<QString, QString> t = aca::Form1095CTokens(c);
  QSet<QString> lines;
  for (int i = 0; i < 4; ++i)
    lines << t.value(QStringLiteral("~%1.1").arg(17 + i)) + "|" + t.value(QStringLiteral("~%1.2").arg(17 + i));
  for (const Case& k : cases)
    EXPECT_TRUE(lines.contains(QString(k.name1) + "|" + k.name2)) << k.first;
}

// Every token of the shipped health-coverage templates has a value from its template's routine,
// so none is ever drawn as its own text.
TEST_F(C95Print, EveryTemplateTokenHasAValue) {
  aca::TAcaTokenContext c;
  aca::TAca1094Context t;
  const QHash<QString, QString> form = aca::Form1095CTokens(c), cont = aca::Continuation1095CTokens(c),
                                formB = aca::Form1095BTokens(c), sheet = aca::SheetTokens(c),
                                t94c = aca::Transmittal1094CTokens(t),
                                t94b = aca::Transmittal1094BTokens(t);
  const QVector<QPair<QStringList, const QHash<QString, QString>*>> families = {
      {{"1095C", "1095CIRS", "1095CC"}, &form},
      {{"1095CCIRS"}, &cont},
      {{"1095B", "1095BIRS", "1095BC", "1095BCIRS"}, &formB},
      {{"1095TOP", "1095CI", "1095BI", "LEGPSEALBL"}, &sheet},
      {{"1094C", "1094CIRS", "1094CP2", "1094CP2IRS", "1094CP3", "1094CP3IRS"}, &t94c},
      {{"1094B", "1094BIRS"}, &t94b}};
  fvprint::TBuiltInTemplateStore store;
  for (const auto& [ids, tokens] : families)
    for (const QString& id : ids) {
      const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, id);
      for (const QString& k : tpl.Tokens())
        EXPECT_TRUE(tokens->contains(k.toUpper())) << id.toStdString() << " " << k.toStdString();
    }
  // The covered lines each template carries, as the printed forms number them.
  auto has = [&](const QString& id, const QString& token) {
    return fvprint::LoadTemplate(store, id).Tokens().contains(token);
  };
  const struct {
    const char* id;
    int first, last;
  } lines[] = {{"1095C", 17, 22},     {"1095CIRS", 17, 22}, {"1095CC", 23, 34},
               {"1095CCIRS", 29, 40}, {"1095B", 23, 28},    {"1095BC", 29, 40}};
  for (const auto& l : lines) {
    EXPECT_FALSE(has(l.id, QStringLiteral("~%1.B").arg(l.first - 1))) << l.id;
    for (int n = l.first; n <= l.last; ++n)
      for (const char* s : {".1", ".2", ".B", ".C", ".D", "J", "D"})
        EXPECT_TRUE(has(l.id, QStringLiteral("~%1%2").arg(n).arg(s))) << l.id << " " << n << s;
    EXPECT_FALSE(has(l.id, QStringLiteral("~%1.B").arg(l.last + 1))) << l.id;
  }
}

// A 1095-C with 20 covered individuals: the employee's copy takes the form and a continuation
// page, the employer's copy both on one page; lines 17 to 34 carry the first 18 and the 19th and
// 20th are named as left out. A return with six covered individuals takes one page.
TEST_F(C95Print, TwentyCoveredIndividualsPrintTheContinuationPage) {
  AddReturns({With(kPrintEmployee, {{"RGuid", "G-ANN"}}),
              With(kPrintEmployee, {{"RGuid", "G-BOB"}, {"FirstName", "Bob"}, {"TIN", "222334444"}})});
  AddCoveredRows("T5CD", "G-ANN", 20);
  AddCoveredRows("T5CD", "G-BOB", 6);
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  const QStringList before = ClearPdfs();
  const QString message = PrintForms(w, [](TGDIDlg& dlg) { dlg.chB->click(); });
  EXPECT_EQ(message, "Total returns printed for each designated form: 3");
  const QStringList files = NewPdfs(before);
  ASSERT_EQ(files.size(), 1);
  Keep(files);
  EXPECT_EQ(AcaPdfPages(files[0]), 3);
  const QString text = AcaPdfText(files[0]);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  for (int i = 1; i <= 18; ++i)
    EXPECT_TRUE(text.contains(QStringLiteral("KID%1 LEE").arg(i, 2, 10, QChar('0')))) << i;
  EXPECT_FALSE(text.contains("KID19"));
  EXPECT_FALSE(text.contains("KID20"));
  EXPECT_FALSE(text.contains("~"));
  EXPECT_TRUE(script.texts().join("|").contains("ID # 1")) << script.texts().join("|").toStdString();

  // The employer's copy: form and continuation on one page per return.
  const QStringList before2 = ClearPdfs();
  EXPECT_EQ(PrintForms(w, [](TGDIDlg& dlg) { dlg.chC->click(); }),
            "Total returns printed for each designated form: 2");
  const QStringList files2 = NewPdfs(before2);
  ASSERT_EQ(files2.size(), 1);
  EXPECT_EQ(AcaPdfPages(files2[0]), 2);
}

// The IRS copy's continuation sheets: only the returns with more than six covered individuals;
// answer "1" prints every form.
TEST_F(C95Print, IrsContinuationPassPrintsOnlyTheLongReturns) {
  AddReturns({With(kPrintEmployee, {{"RGuid", "G-ANN"}}),
              With(kPrintEmployee, {{"RGuid", "G-BOB"}, {"FirstName", "Bob"}}),
              With(kPrintEmployee, {{"RGuid", "G-CY"}, {"FirstName", "Cy"}})});
  AddCoveredRows("T5CD", "G-ANN", 7);
  AddCoveredRows("T5CD", "G-BOB", 6);
  AddCoveredRows("T5CD", "G-CY", 12);
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const auto& [answer, pages] : {std::pair{"2", 2}, std::pair{"1", 3}}) {
    const QStringList before = ClearPdfs();
    const QString a = answer;
    const QString message = PrintForms(w, [](TGDIDlg& dlg) { dlg.chA->click(); },
                                       [&] { script.answerInput(a, "1=Form 1095-C, 2=Continuation Sheet"); });
    EXPECT_EQ(message, QStringLiteral("Total returns printed for each designated form: %1").arg(pages));
    const QStringList files = NewPdfs(before);
    ASSERT_EQ(files.size(), 1);
    Keep(files);
    EXPECT_EQ(AcaPdfPages(files[0]), pages);
    // The IRS copy is landscape: letter paper, its long side across.
    EXPECT_EQ(AcaMediaBoxes(files[0]), QList<QSize>(pages, QSize(792, 612)));
    const QString text = AcaPdfText(files[0]);
    if (text.isEmpty()) continue;
    EXPECT_EQ(text.contains("KID07 LEE"), QString(answer) == "2") << answer;
    EXPECT_EQ(text.contains("BOB LEE"), QString(answer) == "1") << answer;
  }
}

// The 1094-C information copy: after its options, the job title; three pages for an
// authoritative transmittal of an aggregated group, one page for a transmittal that is not the
// authoritative one.
TEST_F(C95Print, Transmittal1094CPages) {
  AddReturns({With(kPrintEmployee, {{"Summary", true}}),
              With(kPrintEmployee, {{"Summary", true}, {"FirstName", "Bob"}}),
              With(kPrintEmployee, {{"Summary", true}, {"Void", true}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    bool atran, group;
    int pages;
  } cases[] = {{true, true, 3}, {true, false, 2}, {false, true, 1}};
  for (const Case& k : cases) {
    const QStringList before = ClearPdfs();
    const QString message = PrintForms(
        w,
        [](TGDIDlg& dlg) {
          dlg.chInfoCopy->setChecked(true);
          dlg.chSummary->click();
        },
        [&] {
          script.answerDialog(
              QDialog::Accepted,
              [&](QDialog& d) {
                auto& o = static_cast<Tfm1094COptions&>(d);
                fvdb::Table& t = *o.txForm1094c;
                if (t.state() == fvdb::DatasetState::Browse) t.edit();
                t.fieldByName("ATran").setAsBoolean(k.atran);
                t.fieldByName("MGroup").setAsBoolean(k.group);
                t.fieldByName("TotalALE").setAsInteger(2);
                t.fieldByName(aca::MonthColumn(0, "FTC")).setAsInteger(40);
                t.post();
              },
              "fm1094COptions");
          script.answerInput(QString("benefits manager"), "Enter your job title:");
        });
    EXPECT_EQ(message, "Transmittal 1094-C is now printing");
    const QStringList files = NewPdfs(before);
    ASSERT_EQ(files.size(), 1) << k.pages;
    Keep(files);
    EXPECT_EQ(AcaPdfPages(files[0]), k.pages);
    EXPECT_EQ(AcaMediaBoxes(files[0]), QList<QSize>(k.pages, QSize(612, 792)));  // portrait
    EXPECT_EQ(ActiveClientRow().fieldByName("A94Title").asString().trimmed(), "BENEFITS MANAGER");
    const QString text = AcaPdfText(files[0]);
    if (text.isEmpty()) continue;
    EXPECT_TRUE(text.contains("ACME HEALTH"));
    EXPECT_TRUE(text.contains("BENEFITS MANAGER"));
    EXPECT_FALSE(text.contains("~"));
  }
}

// The IRS copy of the 1094-C: each page its own job after its mount prompt; declining the
// prompt of page 2 ends the run after page 1.
TEST_F(C95Print, Transmittal1094CIrsCopyMountsEachPage) {
  AddReturns({With(kPrintEmployee, {{"Summary", true}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  for (const bool all : {true, false}) {
    SCOPED_TRACE(all);
    ClearPdfs();
    const QString message = PrintForms(
        w, [](TGDIDlg& dlg) { dlg.chSummary->click(); },
        [&] {
          script.answerDialog(
              QDialog::Accepted,
              [&](QDialog& d) {
                fvdb::Table& t = *static_cast<Tfm1094COptions&>(d).txForm1094c;
                if (t.state() == fvdb::DatasetState::Browse) t.edit();
                t.fieldByName("ATran").setAsBoolean(true);
                t.fieldByName("MGroup").setAsBoolean(true);
                t.fieldByName("TotalALE").setAsInteger(1);
                t.post();
              },
              "fm1094COptions");
          script.answerInput(QString("clerk"), "Enter your job title:");
          script.answer(fvui::DialogResult::Yes, "Mount IRS Form 1094-C ");
          script.answer(all ? fvui::DialogResult::Yes : fvui::DialogResult::No, "Page 2");
          if (all) script.answer(fvui::DialogResult::Yes, "Page 3");
        });
    const QStringList files = NewPdfs({});
    ASSERT_EQ(files.size(), all ? 3 : 1);
    for (const QString& f : files) EXPECT_EQ(AcaPdfPages(f), 1) << f.toStdString();
    for (const QString& f : files)
      EXPECT_EQ(AcaMediaBoxes(f), QList<QSize>({QSize(792, 612)})) << f.toStdString();
    if (all) {
      EXPECT_EQ(message, "Transmittal 1094-C is now printing");
    }
  }
}

// "Save to PDF" by recipient with encryption: one file per employee that opens only with the
// password, listed in the delivery index.
TEST_F(C95Print, PerRecipientPdfOpensOnlyWithItsPassword) {
  AddReturns({With(kPrintEmployee, {{"RGuid", "g-ann-1"}}),
              With(kPrintEmployee, {{"RGuid", "g-bob-1"}, {"FirstName", "Bob"}, {"TIN", "222334444"}})});
  AddCoveredRows("T5CD", "g-ann-1", 8);
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  const QString out = dir.filePath("out");
  const QString password = "Cover-9-me";
  const QString message = PrintForms(
      w,
      [](TGDIDlg& dlg) {
        ASSERT_EQ(dlg.chD->text(), "Save to PDF");
        dlg.chD->click();
      },
      [&] {
        script.answerDialog(
            QDialog::Accepted,
            [&](QDialog& d) {
              auto& o = static_cast<TfmPDFOptions&>(d);
              o.rbEncrypted->click();
              o.edPassword->setText(password);
            },
            "TfmPDFOptions");
        script.answerDialog(
            QDialog::Accepted,
            [&](QDialog& d) {
              auto& f = static_cast<QFileDialog&>(d);
              f.setDirectory(out);
              f.selectFile(out);
            },
            "SelectPDFFolderDialog");
      });
  EXPECT_EQ(message, "Total returns printed for each designated form: 2");
  const QStringList files = QDir(out).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files, QStringList({"g-ann-1.pdf", "g-bob-1.pdf"}));
  for (const QString& f : files) {
    const QString path = out + "/" + f;
    EXPECT_EQ(RunAcaTool("qpdf", {"--requires-password", path}), 0) << f.toStdString();
    EXPECT_NE(RunAcaTool("qpdf", {"--password=wrong", "--check", path}), 0);
    EXPECT_EQ(RunAcaTool("qpdf", {"--password=" + password, "--check", path}), 0);
  }
  const QString ann = AcaPdfText(out + "/g-ann-1.pdf", password);
  if (ann.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(ann.contains("ANN LEE"));
  EXPECT_TRUE(ann.contains("KID08 LEE"));
  EXPECT_FALSE(ann.contains("BOB LEE"));
  EXPECT_TRUE(QFile::exists(out + "/ABC_1095-C.csv"));
}

// "PDFS for KIOSK" and the customer convention name each employee's PDF by the 1095-C's file-name
// stems: "1095C_" + the employee id zero-filled to 9 + "_" + the last name + "_" + the control
// number (characters other than letters, digits, blanks, "&" and "-" blanked), upper case; the
// customer's: the employee id zero-filled to 9 + "_1095C_2015".
TEST_F(C95Print, KioskAndCustomerConventionsNameEachPdfByTheEmployee) {
  AddReturns({With(kPrintEmployee, {{"RGuid", "g-1"}, {"EmployeeId", "123"},
                                    {"LastName", "O'Neil"}, {"Control", "A1"}}),
              With(kPrintEmployee, {{"RGuid", "g-2"}, {"EmployeeId", "45678"},
                                    {"FirstName", "Bob"}, {"LastName", "Smith-Jones"},
                                    {"Control", "b/2"}, {"TIN", "222334444"}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    const char* option;
    QStringList files;
  } cases[] = {
      {"PDFS for KIOSK", {"1095C_000000123_O NEIL_A1.pdf", "1095C_000045678_SMITH-JONES_B 2.pdf"}},
      {"Customer naming convention", {"000000123_1095C_2015.pdf", "000045678_1095C_2015.pdf"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.option);
    const QString out = dir.filePath(QStringLiteral("out-%1").arg(k.files[0].left(3)));
    QDir().mkpath(out);
    PrintForms(
        w, [](TGDIDlg& dlg) { dlg.chD->click(); },
        [&] {
          script.answerDialog(
              QDialog::Accepted,
              [&](QDialog& d) {
                auto& o = static_cast<TfmPDFOptions&>(d);
                for (QRadioButton* rb : o.findChildren<QRadioButton*>())
                  if (rb->text() == QLatin1String(k.option)) rb->click();
              },
              "TfmPDFOptions");
          script.answerDialog(
              QDialog::Accepted,
              [&](QDialog& d) {
                auto& f = static_cast<QFileDialog&>(d);
                f.setDirectory(out);
                f.selectFile(out);
              },
              "SelectPDFFolderDialog");
        });
    EXPECT_EQ(QDir(out).entryList({"*.pdf"}, QDir::Files, QDir::Name), k.files);
  }
}

// The 1095-B: the responsible individual on line 23 when covered, the covered individuals after
// it; the sponsor lines only for origins A and B; the 1094-B counts the non-void returns marked.
TEST_F(B95Print, ResponsibleIndividualFirstAndTheSponsorLines) {
  AddReturns({{{"TIN", "123456789"}, {"TINType", "SSN"}, {"FirstName", "Rae"}, {"LastName", "Roe"},
               {"Street", "2 Elm"}, {"City", "Akron"}, {"State", "OH"}, {"Zip", "44308"},
               {"OriginOfPolicy", "A"}, {"JTD", true}, {"RGuid", "G-RAE"}, {"Summary", true}},
              {{"TIN", "223456789"}, {"TINType", "SSN"}, {"FirstName", "Sal"}, {"LastName", "Soe"},
               {"Street", "3 Elm"}, {"City", "Akron"}, {"State", "OH"}, {"Zip", "44308"},
               {"OriginOfPolicy", "C"}, {"RGuid", "G-SAL"}, {"Summary", true}}});
  formtest::SetClient({{"A95BSponsorName1", "Spon Co"}, {"A95BSponsorEIN", "451234567"}});
  AddCoveredRows("T5BD", "G-RAE", 6);
  AddCoveredRows("T5BD", "G-SAL", 1);
  Tfv1095B* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  aca::TAcaTokenContext c;
  c.Return = w->txForm.get();
  c.Client = &ActiveClientRow();
  EXPECT_EQ(aca::FillCoveredRows(*w->txForm, w->txFormD->tableName(), "IX_GUID", true, c.Marks,
                                 c.Lines),
            7);
  QHash<QString, QString> t = aca::Form1095BTokens(c);
  EXPECT_EQ(t.value("~23.1"), "RAE ROE");
  EXPECT_EQ(t.value("~23.D"), "+");
  EXPECT_EQ(t.value("~24.1"), "KID01 LEE");
  EXPECT_EQ(t.value("~29.1"), "KID06 LEE");
  EXPECT_EQ(t.value("~8"), "A");
  EXPECT_EQ(t.value("~10"), "SPON CO");
  EXPECT_EQ(t.value("~11"), "45-1234567");
  EXPECT_EQ(t.value("~16"), "ACME HEALTH");
  EXPECT_EQ(t.value("~18"), "9375551212");
  EXPECT_EQ(t.value("~19"), "9 MAIN ST");
  w->txForm->next();
  EXPECT_EQ(aca::FillCoveredRows(*w->txForm, w->txFormD->tableName(), "IX_GUID", true, c.Marks,
                                 c.Lines),
            1);
  t = aca::Form1095BTokens(c);
  EXPECT_EQ(t.value("~23.1"), "KID01 LEE");
  EXPECT_EQ(t.value("~10"), "");
  EXPECT_EQ(t.value("~11"), "");

  // Copy B: the return with seven lines takes a continuation page; the other one page.
  const QStringList before = ClearPdfs();
  EXPECT_EQ(PrintForms(w, [](TGDIDlg& dlg) { dlg.chB->click(); }),
            "Total returns printed for each designated form: 3");
  const QStringList files = NewPdfs(before);
  ASSERT_EQ(files.size(), 1);
  EXPECT_EQ(AcaPdfPages(files[0]), 3);

  // The 1094-B: one page, line 9 the two returns.
  const QStringList before2 = ClearPdfs();
  EXPECT_EQ(PrintForms(
                w,
                [](TGDIDlg& dlg) {
                  dlg.chInfoCopy->setChecked(true);
                  dlg.chSummary->click();
                },
                [&] { script.answerInput(QString("Director"), "Enter your job title:"); }),
            "Transmittal 1094-B is now printing");
  const QStringList files2 = NewPdfs(before2);
  ASSERT_EQ(files2.size(), 1);
  EXPECT_EQ(AcaPdfPages(files2[0]), 1);
}

// The register listings: columns, the VOID mark, the foreign city line, the hash of the
// non-void SSNs; the missing-TIN variant lists only returns without a TIN and leaves the table
// unfiltered.
TEST_F(C95Print, RegisterListingAndMissingTinRegister) {
  AddReturns({With(kPrintEmployee, {{"TIN", "100000001"}, {"EmployeeId", "E-7"}, {"DeliveryPoint", "12"}}),
              With(kPrintEmployee, {{"TIN", "100000002"}, {"FirstName", "Bob"}, {"Foreign", true},
                                    {"ForeignCity", "Lyon"}, {"ForeignState", "Rhone"},
                                    {"ForeignPostalCode", "69001"}, {"CountryCode", "FR"}}),
              With(kPrintEmployee, {{"TIN", "100000009"}, {"FirstName", "Vic"}, {"Void", true}}),
              With(kPrintEmployee, {{"TIN", ""}, {"FirstName", "Nia"}})});
  Tfv1095C* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->setIndexName("IX_CONTROL");
  for (const bool missing : {false, true}) {
    auto* r = new aca::TrptAcaRegister(true, *w->txForm, RegisterClientFrom(ActiveClientRow()), false);
    r->SetMissingTINMode(missing);
    const QString pdf = dir.filePath(missing ? "missing.pdf" : "register.pdf");
    ASSERT_TRUE(r->WritePdf(pdf));
    const qint64 hash = r->HashTotal();
    delete r;
    EXPECT_EQ(w->txForm->recordCount(), 4);  // the filter went with the register
    EXPECT_EQ(hash, missing ? 0 : 200000003);
    const QString text = AcaPdfText(pdf);
    if (text.isEmpty()) continue;
    EXPECT_TRUE(text.contains(missing ? "1095-C Missing TIN Register" : "1095-C Register Listing"));
    EXPECT_TRUE(text.contains("Sorted by Employee Control Number"));
    EXPECT_EQ(text.contains("Ann Lee"), !missing);
    EXPECT_TRUE(text.contains("Nia Lee"));
    if (!missing) {
      for (const char* s : {"Control No", "Employee ID", "E-7", "VOID", "(FR)", "DP: 12",
                            "Total employees recorded:", "Hash of social security:", "200000003"})
        EXPECT_TRUE(text.contains(s)) << s << "\n" << text.toStdString();
    }
  }
}

TEST_F(C95Print, MissingTinRegisterListsOnlyReturnsWithoutATin) {
  MissingTinRegisterListsOnlyEmptyTins(true);
}

TEST_F(B95Print, MissingTinRegisterListsOnlyReturnsWithoutATin) {
  MissingTinRegisterListsOnlyEmptyTins(false);
}

}  // namespace
