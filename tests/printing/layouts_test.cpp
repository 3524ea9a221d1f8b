// Layout sources and the templates they expand into: every template id the three forms, the
// 1096, the B-notice letter and Forms 4804 and 4419 use exists and replays; each template holds
// the tokens of its form and no other; values replayed to PDF show with no "~" left; values sit
// in their boxes on a rendered page; the expander's errors name what is wrong.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/LTCOption.h"
#include "printing/LayoutSource.h"
#include "printing/PdfOutput.h"
#include "printing/TemplateCodes.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {

// Names are passed with their leading "~", as the templates spell them. A name given twice is kept
// once, so lists may overlap.
QSet<QString> Keys(std::initializer_list<const char*> names) {
  QSet<QString> s;
  for (const char* n : names) s.insert(n);
  return s;
}
// Both ends are included: Series("~F.", 1, 6) gives "~F.1" to "~F.6". When `to` is below `from`
// the set is empty.
QSet<QString> Series(const QString& prefix, int from, int to) {
  QSet<QString> s;
  for (int i = from; i <= to; ++i) s.insert(prefix + QString::number(i));
  return s;
}

// The tokens every form-image template of the three forms may use.
QSet<QString> CommonFormTokens() {
  return Keys({"~C", "~FTIN", "~RTIN", "~ADFT", "~OA", "~PDFGLIMMER"}) | Series("~IND.", 1, 5) |
         Series("~F.", 1, 6) | Series("~R.", 1, 6);
}
QSet<QString> MiscTokens() {
  // The numbered boxes run without a gap only from "~1" to "~8"; the later ones skip numbers or
  // carry letters, so they are listed by name.
  return CommonFormTokens() |
         Keys({"~2TIN", "~FFI", "~9", "~10", "~13", "~14", "~15A", "~15B", "~16A", "~17A", "~18A",
               "~16B", "~17B", "~18B"}) |
         Series("~", 1, 8);
}
QSet<QString> KTokens() {
  QSet<QString> s = CommonFormTokens() |
                    Keys({"~P", "~E", "~PC", "~TP", "~PSENAME", "~PSEPHONE", "~2TIN", "~1A", "~1B",
                          "~2", "~3", "~4", "~6A", "~7A", "~8A", "~6B", "~7B", "~8B"});
  // Adds twelve tokens, "~5A" to "~5L".
  for (char m = 'A'; m <= 'L'; ++m) s.insert(QString("~5") + m);
  return s;
}
QSet<QString> LtcTokens() {
  return CommonFormTokens() |
         Keys({"~1", "~2", "~3A", "~3B", "~4", "~ITIN", "~5A", "~5B", "~DATE"}) |
         Series("~I.", 1, 6);
}
QSet<QString> SheetTokens() {
  // Only the keys matter here, so default values will do. Taking them from SheetCodes itself lets
  // a token added there be accepted without a second list to edit. The named local keeps both
  // iterators on one container.
  const auto codes = SheetCodes(SheetValues{});
  return QSet<QString>(codes.keyBegin(), codes.keyEnd());
}
QSet<QString> F4804Tokens() {
  return Keys({"~SN", "~9", "~TIN", "~1O", "~1T", "~1R", "~1C", "~2", "~3", "~4.1", "~4.2", "~6"}) |
         Series("~5.", 0, 8);
}
QSet<QString> F4419Tokens() {
  return Keys({"~1.A", "~1.B", "~1.C", "~1.D", "~1.E", "~1.F", "~2", "~3.A", "~3.B", "~3.C", "~3.D",
               "~6", "~8", "~R", "~R.TCC"});
}
// The Bulk TIN letters' tokens, as the letters' token table names them.
QSet<QString> TinLetterTokens() {
  return Series("~F.", 1, 5) | Series("~R.", 1, 6) |
         Keys({"~REASON", "~REF", "~TID", "~PHONE", "~FAX", "~ACCT", "~DATE", "~TIN"});
}
QSet<QString> SummaryTokens() {
  SummaryValues v;
  const auto codes = SummaryCodes(v);
  return QSet<QString>(codes.keyBegin(), codes.keyEnd());
}

// Every template id a print of the three forms, their 1096, the letters and the two IRS forms
// can ask for, with the tokens its callback knows.
QMap<QString, QSet<QString>> ExpectedTemplates() {
  // A QMap and not a hash, because the first test compares keys() with a list in sorted order.
  QMap<QString, QSet<QString>> out;
  const QHash<QString, QSet<QString>> byForm = {
      {"1099-MISC", MiscTokens()}, {"1099-K", KTokens()}, {"1099-LTC", LtcTokens()}};
  for (const char* form : {"1099-MISC", "1099-K", "1099-LTC"}) {
    // Both values of the flag are walked, so an id that the copy table gives for just one of them
    // is still collected. Ids met twice merge in the map.
    for (bool tag : {false, true}) {
      const FormCopies copies = CopiesForForm(form, tag);
      for (const CopyBox& box : copies.Boxes) {
        if (!box.Offered()) continue;
        // An id named by more than one form keeps the token set of the last form in the loop,
        // since each assignment replaces the one before.
        for (const QString& id : box.Templates + box.InstrTemplates) out[id] = byForm[form];
      }
    }
  }
  // These are the two lists PressureSealTemplates returns for policyholder and insured. They are
  // added by hand because the dialog chooses them, not the copy table.
  for (const char* id : {"LTCBI", "LTCB", "LTRPSEAL", "LTCCI", "LTCC", "LTRPSEALI"})
    out[id] = LtcTokens();
  out["1096"] = SummaryTokens();
  out["B21"] = SheetTokens();
  out["F4804"] = F4804Tokens();
  out["F4419"] = F4419Tokens();
  out["F4419I"] = F4419Tokens();
  for (const char* id : {"W9", "W9S1", "W9S2", "B11", "B12"}) out[id] = TinLetterTokens();
  return out;
}

QImage Page(int dpi, double widthIn, double heightIn) {
  QImage page(int(widthIn * dpi), int(heightIn * dpi), QImage::Format_RGB32);
  page.setDotsPerMeterX(int(dpi / 0.0254));
  page.setDotsPerMeterY(int(dpi / 0.0254));
  page.fill(Qt::white);
  return page;
}

// Grows a rectangle around each pixel darker than mid-gray, so faint shading and the pale edges of
// smoothed glyphs do not count. A blank page gives an empty rectangle, which callers must test
// before using its coordinates.
QRect Ink(const QImage& page) {
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (qGray(page.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  return ink;
}

// Runs pdftotext, which must be on the path; "-" sends the text to standard output. A tool that
// does not start or finish within 30 seconds is recorded with EXPECT, as gtest's ASSERT cannot be
// used in a function that returns a value.
QString LayoutPdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {path, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(Layouts, EveryTemplateIdExistsReplaysAndHoldsOnlyItsFormsTokens) {
  const auto expected = ExpectedTemplates();
  // The full list in key order, digits before letters. An id that enters or leaves the copy table
  // fails here until this list is changed to match.
  EXPECT_EQ(expected.keys(),
            (QList<QString>{"1096",     "B11",      "B12",    "B21",   "F4419",  "F4419I",
                            "F4804",    "K1",       "K2",     "KB",    "KC",     "KI",
                            "LEGPSEAL", "LEGPSEALBL", "LTCB", "LTCBI", "LTCC",   "LTCCI",
                            "LTCD",     "LTRPSEAL", "LTRPSEALI", "MIS1", "MIS2", "MISB",
                            "MISC",     "MISI",     "W9",     "W9S1",  "W9S2"}));
  TBuiltInTemplateStore store;
  for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
    SCOPED_TRACE(it.key().toStdString());
    const FormTemplate t = LoadTemplate(store, it.key());
    EXPECT_EQ(t.Id, it.key());
    QImage page = Page(50, t.WidthIn, t.HeightIn);
    {
      // The inner block ends the painter before Ink reads the image.
      QPainter painter(&page);
      // The table supplies no values, so what is drawn has to come from the template itself.
      ReplayTemplate(painter, t, page.rect(), TokenTable({}));
    }
    EXPECT_FALSE(Ink(page).isEmpty());
    const QStringList tokens = t.Tokens();
    for (const QString& key : tokens)
      EXPECT_TRUE(it.value().contains(key)) << "unknown token " << key.toStdString();
    // Holds in both directions: an id ending in "I" is an instructions page and has no tokens,
    // while the others must have at least one. "LTRPSEALI" ends in "I" too but is a mailer with
    // the "~I." address lines.
    const bool instructions = it.key().endsWith('I') && it.key() != "LTRPSEALI";
    EXPECT_EQ(tokens.isEmpty(), instructions);
    // FV_LAYOUT_DUMP=<folder> keeps a readable picture of every template for a person to check.
    if (qEnvironmentVariableIsSet("FV_LAYOUT_DUMP")) {
      QImage big = Page(120, t.WidthIn, t.HeightIn);
      QPainter painter(&big);
      // Each token prints its own name without the "~", so "~F.1" appears as "F.1" where its value
      // would go.
      ReplayTemplate(painter, t, big.rect(), [](const QString& key) { return key.mid(1); });
      // This painter is still in scope at the save, so it has to be ended by hand first.
      painter.end();
      big.save(qEnvironmentVariable("FV_LAYOUT_DUMP") + "/" + it.key() + ".png");
    }
  }
}

TEST(Layouts, FormCopiesCarryEveryValueOfTheirForm) {
  // The copies of a form share its grid: each holds every token of the form's table (the
  // mailer and the instructions tokens aside), exactly once.
  struct Case {
    // Unlike the sets in ExpectedTemplates, which say what a template may hold, these are exact.
    // The "~IND." lines and "~ADFT" taken off the form rows are required in the two mailer rows.
    const char* id;
    QSet<QString> tokens;
  } cases[] = {
      {"MISB", MiscTokens() - Series("~IND.", 1, 5) - Keys({"~ADFT"})},
      {"MIS2", MiscTokens() - Series("~IND.", 1, 5) - Keys({"~ADFT"})},
      {"KC", KTokens() - Series("~IND.", 1, 5) - Keys({"~ADFT"})},
      {"LTCD", LtcTokens() - Series("~IND.", 1, 5) - Keys({"~ADFT"})},
      {"LEGPSEAL",
       Series("~F.", 1, 5) | Series("~IND.", 1, 5) | Series("~R.", 1, 6) | Keys({"~ADFT"})},
      {"LTRPSEALI",
       Series("~F.", 1, 5) | Series("~IND.", 1, 5) | Series("~I.", 1, 6) | Keys({"~ADFT"})},
      {"B21", SheetTokens()},
      {"F4804", F4804Tokens()},
      {"F4419", F4419Tokens()},
  };
  TBuiltInTemplateStore store;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const QStringList tokens = LoadTemplate(store, c.id).Tokens();
    const QSet<QString> have(tokens.begin(), tokens.end());
    // Two one-way differences instead of one comparison, so a failure shows whether a token is
    // surplus or missing, and which.
    EXPECT_EQ(have - c.tokens, QSet<QString>());
    EXPECT_EQ(c.tokens - have, QSet<QString>());
    if (QString(c.id) != "B21") {
      // Tokens() keeps repeats and the set drops them, so a token placed twice makes the list
      // longer than the set.
      EXPECT_EQ(have.size(), tokens.size());  // the letter repeats some
    }
  }
}

TEST(Layouts, ValuesReplayedToPdfShowAndNoTokenIsLeft) {
  TestDir dir;
  TBuiltInTemplateStore store;
  for (const QString& id : ExpectedTemplates().keys()) {
    SCOPED_TRACE(id.toStdString());
    const FormTemplate t = LoadTemplate(store, id);
    QHash<QString, QString> values;
    int n = 0;
    // Each distinct token gets a marker such as "Q001Z"; a repeated token shares one. The fixed
    // width and the end letters keep one marker from being found inside another, even after the
    // spaces between them are removed.
    for (const QString& key : t.Tokens())
      if (!values.contains(key)) values[key] = QString("Q%1Z").arg(++n, 3, 10, QChar('0'));
    const QString path = dir.file(id + ".pdf");
    {
      // The flag is true only for templates taller than 11 inches, the height of a letter page.
      TPdfDocument pdf(path, t.HeightIn > 11);
      ASSERT_TRUE(pdf.IsOpen());
      ReplayTemplate(pdf.Painter(), t,
                     PlaceTemplate(pdf.Grid(), 0.5, 0.3, t.WidthIn, t.HeightIn, pdf.Clip()),
                     TokenTable(values));
      // The document must be finished before pdftotext opens the file.
      ASSERT_TRUE(pdf.Finish());
    }
    QString text = LayoutPdfText(path);
    EXPECT_FALSE(text.contains('~')) << text.toStdString();
    // Extracted text may be split by spaces or line breaks that depend on placement, so they are
    // removed before the markers are looked up.
    text.remove(QRegularExpression("\\s"));
    for (auto v = values.constBegin(); v != values.constEnd(); ++v) {
      // The barcode token prints bars, never its text (misc_barcode_test reads them).
      if (v.key() == QLatin1String("~ADFT")) {
        EXPECT_FALSE(text.contains(v.value()));
        continue;
      }
      EXPECT_TRUE(text.contains(v.value())) << v.key().toStdString();
    }
  }
}

TEST(Layouts, ValuesSitInTheirBoxesOnARenderedPage) {
  // Box rectangles in the template's own inches; each value, alone on the page, must fall
  // inside its box (a small tolerance for the pen) and stand on its lower part.
  struct Case {
    const char* id;
    const char* token;
    const char* value;
    QRectF box;
  } cases[] = {
      {"MISB", "~1", "8,888,888.88", {3.4, 0.45, 1.45, 0.4}},
      {"MISB", "~7", "8,888,888.88", {3.4, 2.24, 1.45, 0.6}},
      {"MISB", "~17B", "NY/123456789012", {4.75, 4.36, 1.5, 0.19}},
      {"MISB", "~18B", "88,888.88", {6.25, 4.36, 1.05, 0.19}},
      {"MISB", "~RTIN", "***-**-6789", {1.7, 1.76, 1.7, 0.48}},
      {"MISB", "~FFI", "+", {2.2, 3.52, 0.6, 0.51}},
      {"KB", "~5L", "8,888,888.88", {4.85, 3.98, 1.45, 0.32}},
      {"KB", "~FTIN", "12-3456789", {3.4, 0.45, 1.45, 0.27}},
      {"KB", "~PSEPHONE", "800-555-0100", {0, 3.63, 3.4, 0.67}},
      {"LTCB", "~ITIN", "123-45-6789", {4.85, 1.35, 1.45, 0.31}},
      {"LTCB", "~DATE", "12/31/2015", {5.2, 2.85, 1.1, 0.3}},
      {"LTCC", "~I.6", "SPRINGFIELD IL 62701", {3.4, 1.66, 2.9, 1.19}},
      {"LEGPSEAL", "~R.6", "SPRINGFIELD IL 62701", {0.9, 1.15, 3.9, 1.3}},
  };
  constexpr int dpi = 150;
  // The tolerance of 0.03 inch is 4.5 pixels at 150 dpi.
  constexpr double left = 0.5, top = 0.3, tol = 0.03;
  TBuiltInTemplateStore store;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.token);
    FormTemplate t = LoadTemplate(store, c.id);
    // Keeps just the text item of the token under test. Rules, captions and other values would
    // otherwise add to the ink and hide where this value stands.
    t.Items.erase(std::remove_if(t.Items.begin(), t.Items.end(),
                                 [&](const TemplateItem& it) {
                                   return it.kind != TemplateItem::Kind::Text || it.text != c.token;
                                 }),
                  t.Items.end());
    // A token placed twice would give one ink rectangle spanning both places, so exactly one item
    // must remain.
    ASSERT_EQ(t.Items.size(), 1);
    QImage page = Page(dpi, 8.5, 11);
    PrintGrid g;
    g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = dpi;
    {
      QPainter painter(&page);
      ReplayTemplate(painter, t, PlaceTemplate(g, left, top, t.WidthIn, t.HeightIn, page.rect()),
                     TokenTable({{c.token, c.value}}));
    }
    const QRect ink = Ink(page);
    ASSERT_FALSE(ink.isEmpty());
    // Turns pixels back into template inches by dividing by dpi and taking off the margins. That
    // is enough because the template is placed at its own size: ink starting at pixel 600 lies at
    // 600 / 150 - 0.5 = 3.5 inches.
    const QRectF inches(ink.left() / double(dpi) - left, ink.top() / double(dpi) - top,
                        ink.width() / double(dpi), ink.height() / double(dpi));
    EXPECT_GE(inches.left(), c.box.left() - tol);
    EXPECT_LE(inches.right(), c.box.right() + tol);
    EXPECT_GE(inches.top(), c.box.top() - tol);
    EXPECT_LE(inches.bottom(), c.box.bottom() + tol);
    // The ink may end above the box bottom by half the box height, or by 0.16 inch in low boxes. A
    // box 0.4 high allows 0.2; one 0.19 high allows 0.16.
    EXPECT_GE(inches.bottom(), c.box.bottom() - std::max(0.16, c.box.height() / 2));
  }
}

TEST(Layouts, EveryTemplateWithThePayersLinesHasAPlaceForEachOfThem) {
  // The payer's (filer's) lines 1 to 5 the print commands fill, one below the other at the same
  // left edge: the forms' copies, their mailers, the letters, the 1096. The copies of 1099-G and
  // 1099-A get four (their print drops the second name line of a five-line payer).
  QSet<QString> fourLines;
  for (const char* form : {"1099-G", "1099-A"})
    for (const CopyBox& box : CopiesForForm(form).Boxes)
      for (const QString& id : box.Templates) fourLines.insert(id);
  TBuiltInTemplateStore store;
  int checked = 0;
  for (const QString& id : BuiltInTemplates().keys()) {
    const FormTemplate t = LoadTemplate(store, id);
    // Filled by line number, whatever the order of the items. The pointers reach into t.Items, so
    // t must outlive them and stay unchanged.
    QList<const TemplateItem*> lines;
    for (int n = 1; n <= 5; ++n)
      for (const TemplateItem& i : t.Items)
        if (i.kind == TemplateItem::Kind::Text && i.text == QStringLiteral("~F.%1").arg(n))
          lines << &i;
    // (The W-2 copies number their employee's lines from "~F.0": not the payer's.)
    if (lines.isEmpty() || lines.first()->text != QLatin1String("~F.1") ||
        t.Tokens().contains("~F.0"))
      continue;
    SCOPED_TRACE(id.toStdString());
    ++checked;
    // Four lines are accepted only where "~F.5" is absent; a 1099-G or 1099-A copy that has it
    // must have all five.
    const int wanted = fourLines.contains(id) && !t.Tokens().contains("~F.5") ? 4 : 5;
    ASSERT_EQ(lines.size(), wanted);
    for (int n = 1; n < lines.size(); ++n) {
      EXPECT_EQ(lines[n]->text, QStringLiteral("~F.%1").arg(n + 1));
      EXPECT_EQ(lines[n]->at.x(), lines[0]->at.x());
      // Lines must be at least 95% of the type size apart, measured in template units. For
      // 10-point type that is 0.95 * 10 / 72 * 100, about 13.2 units.
      EXPECT_GE(lines[n]->at.y() - lines[n - 1]->at.y(),
                0.95 * lines[n]->size / 72 * FormTemplate::kUnitsPerInch);
    }
  }
  // Keeps the test from passing when no template matched the filter above.
  EXPECT_GT(checked, 0);
}

TEST(Layouts, SheetTemplatesHaveTheSizeTheyArePlacedAt) {
  // The page templates are replayed into rectangles of these sizes; a template of another
  // shape would come out stretched.
  struct Case {
    const char* id;
    double w, h;
  } cases[] = {{"1096", 7.3437, 10.2429},
               {"B21", 7.4945, 10.2638},
               {"F4804", 7.5, 9.5},
               {"F4419", 7.5, 9.5},
               {"F4419I", 7.5598, 10.1866}};
  TBuiltInTemplateStore store;
  for (const auto& c : cases) {
    const FormTemplate t = LoadTemplate(store, c.id);
    EXPECT_DOUBLE_EQ(t.WidthIn, c.w) << c.id;
    EXPECT_DOUBLE_EQ(t.HeightIn, c.h) << c.id;
  }
}

TEST(Layouts, ExpansionSharesPartsAndNamesWhatIsWrong) {
  // "grid" leaves {WHO} for the template to fill. "loop" uses itself, which does no harm until a
  // template asks for it, as the good expansion below shows.
  const QByteArray parts = R"({"parts": {
      "grid": {"boxes": [{"x": 0, "y": 0, "w": 1, "h": 0.5, "caption": "{WHO} box",
                          "token": "~V"}]},
      "loop": {"use": [{"part": "loop"}]}}})";
  const QByteArray copies = R"({"templates": [
      {"id": "A", "width": 2, "height": 1, "vars": {"WHO": "Payer"}, "use": [{"part": "grid"}]},
      {"id": "B", "width": 2, "height": 1, "vars": {"WHO": "Payee"},
       "use": [{"part": "grid", "x": 1, "y": 0.25}]}]})";
  const LayoutSet set = ExpandLayouts({{"parts.json", parts}, {"copies.json", copies}});
  ASSERT_EQ(set.Templates.keys(), (QList<QString>{"A", "B"}));
  // value() returns a default item when the index is out of range, so a missing item fails the
  // comparison instead of crashing.
  auto textOf = [](const FormTemplate& t, int i) { return t.Items.value(i).text; };
  EXPECT_EQ(textOf(set.Templates["A"], 1), "Payer box");
  EXPECT_EQ(textOf(set.Templates["B"], 1), "Payee box");
  // The part's offset is added to its box and inches become hundredths: x 0 + 1 gives 100, y 0 +
  // 0.25 gives 25, and the size 1 by 0.5 gives 100 by 50.
  EXPECT_EQ(set.Templates["B"].Items[0].rect, QRectF(100, 25, 100, 50));
  EXPECT_EQ(set.Templates["A"].Tokens(), QStringList{"~V"});

  struct Bad {
    const char* json;
    const char* says;
  } bad[] = {
      {R"({"templates": [{"id": "X", "width": 1, "height": 1, "use": [{"part": "nope"}]}]})",
       "unknown part \"nope\""},
      {R"({"templates": [{"id": "X", "width": 1, "height": 1, "use": [{"part": "grid"}]}]})",
       "unknown variable {WHO}"},
      {R"({"templates": [{"id": "X", "width": 1, "height": 1, "use": [{"part": "loop"}]}]})",
       "nested too deep"},
      {R"({"templates": [{"id": "X", "width": 1, "height": 1}, {"id": "X", "width": 1,
          "height": 1}]})",
       "X appears twice"},
      {R"({"templates": [{"id": "X", "width": 1, "height": 1, "boxes": [{"x": 0, "y": 0}]}]})",
       "box without \"w\""},
      {R"({"templates": [{"id": "X", "width": 1, "height": 1}],
          "overlays": [{"code": "X", "places": [{"template": "Y"}]}]})",
       "no template \"Y\""},
      {R"({"templates": [{"id": "X", "width": 1, "height": 1,
          "boxes": [{"x": 0, "y": 0, "w": 1, "h": 1, "captoin": "Rents"}]}]})",
       "box with unknown key \"captoin\""},
      {"{", "bad.json is not valid JSON"},
  };
  for (const auto& b : bad) {
    SCOPED_TRACE(b.says);
    try {
      // The good parts go in with each bad source, so the one error sits in bad.json. Reaching the
      // next line means nothing was thrown.
      ExpandLayouts({{"parts.json", parts}, {"bad.json", b.json}});
      ADD_FAILURE() << "accepted";
    } catch (const ETemplateError& e) {
      EXPECT_TRUE(e.Message.contains(b.says)) << e.Message.toStdString();
    }
  }
}

TEST(Layouts, ShippedSourcesExpandTheSameEveryTime) {
  const LayoutSet again = ExpandLayouts(ShippedLayoutSources());
  const LayoutSet& shipped = ShippedLayouts();
  // Fatal, because looking up an id missing from a const map would quietly compare a default
  // template.
  ASSERT_EQ(again.Templates.keys(), shipped.Templates.keys());
  for (const QString& id : shipped.Templates.keys())
    EXPECT_EQ(again.Templates[id].Serialize(), shipped.Templates[id].Serialize())
        << id.toStdString();
  EXPECT_EQ(BuiltInTemplates().size(), shipped.Templates.size());
}
