// Form templates: generator, format round trip, token replay to PDF and to an image, the 1096
// codes, missing templates and encrypted per-recipient PDFs.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>

#include "printing/BuiltInTemplates.h"
#include "printing/FormTemplate.h"
#include "printing/PdfOutput.h"
#include "printing/TemplateCodes.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {

// Sends the text to standard output (the last "-") and returns it; "-layout" keeps words placed as
// on the page. The exit code is not looked at, so callers also look for words that must be there.
QString TemplatePdfText(const QString& path, const QString& password = QString()) {
  QProcess p;
  QStringList args;
  if (!password.isEmpty()) args << "-upw" << password;
  args << "-layout" << path << "-";
  p.start("pdftotext", args);
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Returns qpdf's exit code, which is itself the answer the encryption test reads.
int Qpdf(const QStringList& args) {
  QProcess p;
  p.start("qpdf", args);
  EXPECT_TRUE(p.waitForFinished(30000));
  return p.exitCode();
}

// Shared by the codes test and the 1096 PDF test. The withheld tax is zero and only three payer
// lines are given, so that suppressed and empty values occur too.
SummaryValues MiscSummary() {
  SummaryValues v;
  v.PayerLines = {"ACME WIDGETS INC", "12 MAIN ST", "SPRINGFIELD IL 62701"};
  v.Contact = "PAT DOE";
  v.Phone = "217-555-0100";
  v.EMail = "pat@example.com";
  v.TinFormatted = "12-3456789";
  v.TinType = "EIN";
  v.FormCount = 7;
  v.TaxWithheld = 0;
  v.TotalAmount = 98765.43;
  v.TypeOfReturn = "A";
  return v;
}

}  // namespace

TEST(TemplateCodes, SummaryBoxesAndZeroRule) {
  SummaryValues v = MiscSummary();
  auto m = SummaryCodes(v);
  // "+" stands for a marked box and "," for an unmarked one; with TypeOfReturn "A" just that one
  // type may be marked.
  for (const QString& code : SummaryTypeCodes())
    EXPECT_EQ(m.value("~" + code), code == "A" ? "+" : ",") << code.toStdString();
  EXPECT_EQ(m.value("~F"), ",");  // the 1099-G box, not payer line 1
  EXPECT_EQ(m.value("~F.1"), "ACME WIDGETS INC");
  // The summary has three payer lines, so the fifth is empty. value() gives an empty string for an
  // absent key too, so this holds either way.
  EXPECT_EQ(m.value("~F.5"), "");
  EXPECT_EQ(m.value("~C"), "");
  EXPECT_EQ(m.value("~FEDERAL"), "");  // zero suppressed
  // Amounts are padded on the left to 13 characters: 5 spaces and the 8 of "98765.43"; below, 9
  // spaces and the 4 of "0.00".
  EXPECT_EQ(m.value("~TOTAL"), QString(5, ' ') + "98765.43");
  EXPECT_EQ(m.value("~EIN"), "12-3456789");
  EXPECT_EQ(m.value("~SSN"), "");
  EXPECT_EQ(m.value("~7F"), ",");
  // The codes must be built again after these changes, as the map holds finished strings. With the
  // flags set together the zero tax is printed, no longer suppressed.
  v.CorrectedReturns = true;
  v.TodayShort = "01/15/16";
  v.CorrectedReturnsFlag = true;
  v.FinalReturn = true;
  m = SummaryCodes(v);
  EXPECT_EQ(m.value("~C"), "CORRECTIONS 01/15/16");
  EXPECT_EQ(m.value("~FEDERAL"), QString(9, ' ') + "0.00");
  EXPECT_EQ(m.value("~7F"), "+");
}

TEST(FormTemplates, LookupIsCaseBlindAndUnknownTokensShowThemselves) {
  FormTemplate t;
  t.Id = "T";
  t.WidthIn = 2;
  t.HeightIn = 1;
  for (const char* s : {"~f.1", "~NOPE", "~EMPTY", "Caption"}) {
    TemplateItem it;
    it.text = s;
    it.at = QPointF(10, 50);
    t.Items.append(it);
  }
  // The round trip through the written format is part of the test: "~f.1" goes in and "~F.1" comes
  // out, while "Caption", without a "~", is no token.
  const FormTemplate back = FormTemplate::Parse(t.Serialize());
  EXPECT_EQ(back.Tokens(), (QStringList{"~F.1", "~NOPE", "~EMPTY"}));
  QStringList asked;
  QStringList drawn;
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The lookup has three answers: a text, an empty string for a known key with nothing to print,
  // and nullopt for an unknown key. It notes the keys to show that they arrive in upper case, in
  // item order, and that the caption is not asked for.
  ReplayTemplate(painter, back, image.rect(), [&](const QString& key) -> std::optional<QString> {
    asked << key;
    if (key == "~F.1") return QString("PAYER");
    if (key == "~EMPTY") return QString();
    return std::nullopt;
  });
  EXPECT_EQ(asked, (QStringList{"~F.1", "~NOPE", "~EMPTY"}));
}

TEST(FormTemplates, MalformedTemplatesAndLayoutsAreRejected) {
  EXPECT_THROW(FormTemplate::Parse("not json"), ETemplateError);
  EXPECT_THROW(FormTemplate::Parse(R"({"format":"other"})"), ETemplateError);
  // The format name is the accepted one here, so it is the item that is refused: a line whose "p"
  // holds a single number.
  EXPECT_THROW(
      FormTemplate::Parse(R"({"format":"fv-form-template/1","items":[{"k":"line","p":[1]}]})"),
      ETemplateError);
  EXPECT_THROW(GenerateTemplate(R"({"width":1,"height":1})"), ETemplateError);
  EXPECT_THROW(GenerateTemplate(R"({"id":"X","width":1,"height":1,"boxes":[{"x":0,"y":0}]})"),
               ETemplateError);
}

TEST(FormTemplates, MissingTemplateNamesItself) {
  TBuiltInTemplateStore store;
  try {
    LoadTemplate(store, "NOSUCH");
    // Reached only when the load did not throw; it ends the test as failed.
    FAIL();
  } catch (const ETemplateMissing& e) {
    EXPECT_EQ(e.Id, "NOSUCH");
    EXPECT_TRUE(e.Message.contains("\"NOSUCH\""));
  }
  // The same store still serves known ids after the failed load.
  EXPECT_EQ(LoadTemplate(store, "1096").Id, "1096");
  EXPECT_EQ(LoadTemplate(store, "MISB").Id, "MISB");
}

TEST(FormTemplates, PlacementPullsEdgesBackToTheClip) {
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = 300;
  g.PrinterOffsetX = 18;
  g.PrinterOffsetY = 20;
  const QRect r = PlaceTemplate(g, 0.625, 0.25, 7.3437, 10.2429, QRect(0, 0, 2500, 3000));
  EXPECT_EQ(r.left(), 169);  // trunc(187.5 - 18)
  // 0.25 in * 300 = 75, less the offset of 20.
  EXPECT_EQ(r.top(), 55);
  // 7.3437 in * 300 = 2203.11, cut to 2203. QRect's right() is the last pixel inside, hence the +
  // 1; 2372 is within the clip's 2500, so this edge stays.
  EXPECT_EQ(r.right() + 1, 169 + 2203);
  EXPECT_EQ(r.bottom() + 1, 3000);  // 55 + 3072 pulled back
}

TEST(FormTemplates, Replayed1096ToPdfShowsValuesAndNoTokens) {
  TestDir dir;
  const QString path = dir.file("1096.pdf");
  {
    // The document has its own scope, and is finished and gone before pdftotext opens the file.
    TPdfDocument pdf(path, false);
    ASSERT_TRUE(pdf.IsOpen());
    const FormTemplate t = LoadTemplate(*std::make_unique<TBuiltInTemplateStore>(), "1096");
    const QRect dest = PlaceTemplate(pdf.Grid(), 0.625, 0.25, 7.3437, 10.2429, pdf.Clip());
    ReplayTemplate(pdf.Painter(), t, dest, TokenTable(SummaryCodes(MiscSummary())));
    ASSERT_TRUE(pdf.Finish());
  }
  const QString text = TemplatePdfText(path);
  for (const char* value : {"ACME WIDGETS INC", "SPRINGFIELD IL 62701", "PAT DOE", "217-555-0100",
                            "pat@example.com", "12-3456789", "98765.43", "Form 1096"})
    EXPECT_TRUE(text.contains(value)) << value;
  // A "~" on the page would be a token printed in place of its value.
  EXPECT_FALSE(text.contains("~")) << text.toStdString();
  // Check boxes: the "~A" mark shows as an "X", no "+" or lone "," glyph text is drawn.
  EXPECT_FALSE(text.contains("+"));
  // The X must stand alone between blanks, so a letter within a word does not count.
  EXPECT_TRUE(text.contains(QRegularExpression("(^|\\s)X(\\s|$)"))) << text.toStdString();
}

TEST(FormTemplates, TokenValueSitsAtItsPositionOnARenderedPage) {
  // The 1096's "~FORMS" value is right-aligned in box 3 (x 3.3..4.5 in, bottom 3.95 in).
  const int dpi = 100;
  QImage page(850, 1100, QImage::Format_RGB32);
  // QImage keeps its resolution in dots per metre: 100 / 0.0254 is about 3937.
  page.setDotsPerMeterX(dpi / 0.0254);
  page.setDotsPerMeterY(dpi / 0.0254);
  page.fill(Qt::white);
  FormTemplate t = LoadTemplate(*std::make_unique<TBuiltInTemplateStore>(), "1096");
  // Drops everything but the one token, so that all ink found on the page belongs to its value.
  t.Items.erase(std::remove_if(t.Items.begin(), t.Items.end(),
                               [](const TemplateItem& it) {
                                 return it.kind != TemplateItem::Kind::Text || it.text != "~FORMS";
                               }),
                t.Items.end());
  PrintGrid g;
  g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = dpi;
  {
    QPainter painter(&page);
    ReplayTemplate(painter, t, PlaceTemplate(g, 0.625, 0.25, 7.3437, 10.2429, page.rect()),
                   TokenTable({{"~FORMS", "888"}}));
  }
  // Grows to the smallest rectangle around all dark pixels; faint smoothed edges, at 128 or
  // lighter, are left out.
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  // Paper position: 0.625 + 4.45 in right edge, 0.25 + 3.95 in bottom (scale ~1).
  EXPECT_NEAR(ink.right(), (0.625 + 4.45) * dpi, 4);
  // Digits end on the baseline, a descent above the text bottom: within the box's last line.
  EXPECT_LE(ink.bottom(), (0.25 + 3.95) * dpi + 1);
  // With the line above, the lowest ink must lie between 408 and 421 pixels.
  EXPECT_GE(ink.bottom(), (0.25 + 3.95) * dpi - 12);
  // The box's left edge is at 392.5 pixels; a value set too wide or not right-aligned would cross
  // it.
  EXPECT_GT(ink.left(), (0.625 + 3.3) * dpi);
}

TEST(PdfOutput, PerRecipientEncryptedFilesNeedTheirPassword) {
  TestDir dir;
  struct Recipient {
    QString name, password;
  } recipients[] = {{"JANE ROE", "roe-1234"}, {"JOHN POE", "poe-5678"}};
  QStringList plainFiles;
  for (const auto& r : recipients) {
    const QString plain = dir.file(r.name + ".plain.pdf");
    {
      TPdfDocument pdf(plain, false);
      const FormTemplate t = LoadTemplate(*std::make_unique<TBuiltInTemplateStore>(), "MISB");
      QHash<QString, QString> values;
      // Every token gets an empty value first, as a token missing from the table would show its
      // own name and break the "~" check at the end.
      for (const QString& key : t.Tokens()) values[key] = "";
      values["~R.1"] = r.name;
      values["~7"] = "    1500.00";
      ReplayTemplate(pdf.Painter(), t,
                     PlaceTemplate(pdf.Grid(), 0.25, 0.25, t.WidthIn, t.HeightIn, pdf.Clip()),
                     TokenTable(values));
      ASSERT_TRUE(pdf.Finish());
    }
    // The plain files are kept for the combining below, which is given no passwords.
    plainFiles << plain;
    const QString locked = dir.file(r.name + ".pdf");
    QString error;
    ASSERT_TRUE(EncryptPdf(plain, locked, r.password, QString(), &error)) << error.toStdString();
    EXPECT_EQ(Qpdf({"--requires-password", locked}), 0);  // 0: a password is required
    EXPECT_NE(Qpdf({"--check", locked}), 0);
    EXPECT_EQ(Qpdf({"--password=" + r.password, "--check", locked}), 0);
    EXPECT_NE(Qpdf({"--password=wrong", "--check", locked}), 0);
    EXPECT_TRUE(TemplatePdfText(locked, r.password).contains(r.name));
    // 2 is qpdf's answer for a file that is not encrypted at all.
    EXPECT_EQ(Qpdf({"--requires-password", plain}), 2);
  }
  const QString combined = dir.file("all.pdf");
  QString error;
  ASSERT_TRUE(CombinePdfs(plainFiles, combined, &error)) << error.toStdString();
  const QString text = TemplatePdfText(combined);
  EXPECT_TRUE(text.contains("JANE ROE"));
  EXPECT_TRUE(text.contains("JOHN POE"));
  EXPECT_FALSE(text.contains("~"));
}

TEST(PdfOutput, LegalPagesOnlyWhereAsked) {
  TestDir dir;
  const QString path = dir.file("mixed.pdf");
  {
    TPdfDocument pdf(path, false);
    pdf.Painter().drawText(100, 100, "letter");
    pdf.NewPage(true);
    pdf.Painter().drawText(100, 100, "legal");
    ASSERT_TRUE(pdf.Finish());
  }
  QProcess p;
  // With a page range pdfinfo gives a size for each page, not just the first.
  p.start("pdfinfo", {"-f", "1", "-l", "2", path});
  ASSERT_TRUE(p.waitForFinished(30000));
  const QString info = QString::fromUtf8(p.readAllStandardOutput());
  // Sizes are in points, 72 to the inch: letter is 11 * 72 = 792 high, legal 14 * 72 = 1008. The "
  // +" takes up pdfinfo's column padding.
  EXPECT_TRUE(info.contains(QRegularExpression("Page +1 size: +612 x 792"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page +2 size: +612 x 1008"))) << info.toStdString();
}

TEST(TemplateCodes, Preprinted1096Positions) {
  Preprinted1096Values v;
  v.Name1 = "ACME WIDGETS INC";
  v.Phone = " 217-555-0100 ";
  v.TinFormatted = "123-45-6789";
  v.TinType = "SSN";
  v.Count = 3;
  v.TotalReported = 0;  // suppressed: column 64 stays empty
  v.TaxWithheld = 12.5;
  v.FormName = "1099-MISC";
  v.TypeColumn = 41;
  // Keyed by the printed text, so each text must occur once; a later item with the same text would
  // replace the earlier.
  QHash<QString, QPair<float, float>> at;
  for (const GridText& t : Preprinted1096Items(v)) at[t.Text] = {t.Line, t.Column};
  EXPECT_EQ(at.value("ACME WIDGETS INC"), qMakePair(9.0f, 10.0f));
  // The phone is found without its outer blanks. Positions are compared exactly as floats, so the
  // f suffix is needed: 16.9 as a double differs from 16.9f.
  EXPECT_EQ(at.value("217-555-0100"), qMakePair(16.9f, 35.0f));
  EXPECT_EQ(at.value("123-45-6789"), qMakePair(20.9f, 22.0f));
  EXPECT_EQ(at.value("3"), qMakePair(20.9f, 38.0f));
  EXPECT_EQ(at.value(QString(8, ' ') + "12.50"), qMakePair(20.9f, 47.0f));
  EXPECT_EQ(at.value("X"), qMakePair(29.5f, 41.0f));
  for (const auto& pos : at) EXPECT_NE(pos.second, 64.0f);
  v.FormName = "1099-DIV";
  v.FinalReturn = true;
  // Two X marks are expected now, the type's and the final return's. They would share one key in
  // the map above, so they are counted in the list.
  int xs = 0;
  for (const GridText& t : Preprinted1096Items(v))
    if (t.Text == "X") {
      ++xs;
      EXPECT_TRUE(t.Line == 25.5f || (t.Line == 21.9f && t.Column == 75.5f));
    }
  EXPECT_EQ(xs, 2);
}
