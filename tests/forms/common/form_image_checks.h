// Steps of the form-image print tests shared by the forms: print copies (or the 1096) on the
// form-image path into a PDF, and find values at their form lines and columns in its words.
// It only prints and reads; each test keeps its own expectations.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"
#include "tests/forms/common/form_window_fixture.h"
#include "tests/forms/common/pdf_words.h"

namespace formtest {

// Prints `copies` (with q.Summary: the 1096 pages) of the window's returns on the form-image path
// into the PDF at `path` at 150 dpi; returns the run's error text (empty: it worked).
inline QString PrintFormImagesToPdf(fvform::TFormWindow& w, const fvform::TFormPrintLayout& layout,
                                    fvprint::TCopySelection& copies, const QString& path,
                                    const fvform::TPrintRequest& q = {}) {
  fvprint::TBuiltInTemplateStore store;
  auto open = [&path](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(path, legal, 150);
  };
  return fvform::RunGdi(w, layout, copies, store, open, q, {}).Error;
}

// Points from the page's top left of a form line (six to the inch) and column (ten to the inch),
// both counted from 1.
inline double LineY(double line) { return (line - 1) / 6 * 72; }
inline double ColumnX(double column) { return (column - 1) / 10 * 72; }

// Every word `text` stands at the line and column within 3 points, and there is one.
inline void ExpectWordAt(const std::vector<PdfWord>& words, const QString& text, double line,
                         double column) {
  SCOPED_TRACE(text.toStdString());
  bool found = false;
  for (const PdfWord& word : words) {
    if (word.Text != text) continue;
    found = true;
    EXPECT_NEAR(word.XMin, ColumnX(column), 3);
    EXPECT_NEAR(word.YMin, LineY(line), 3);
  }
  EXPECT_TRUE(found);
}

// Whether the last "X" on the line stands at the column (within 3 points).
inline bool MarkAt(const std::vector<PdfWord>& words, double line, double column) {
  bool mark = false;
  for (const PdfWord& word : words)
    if (word.Text == "X" && std::abs(word.YMin - LineY(line)) < 3)
      mark = std::abs(word.XMin - ColumnX(column)) < 3;
  return mark;
}

// A payer whose address fills five lines (two name lines, two street lines and the city line)
// on the typed copy A (the form-image copy A without templates, pre-printed form): the run's
// payer block is the five lines the templates take (as Print Forms fills it), and the typed copy
// shows name 1, street 1, street 2 and the city line at the four `lines` of `column`, the second
// name line nowhere. The client is changed to that payer; the window shows one return.
inline void ExpectTypedCopyAKeepsTheCityLine(fvform::TFormWindow& w,
                                             const fvform::TFormPrintLayout& layout,
                                             const QString& path, const double (&lines)[4],
                                             double column) {
  SetClient({{"Name1", "ACMEPAYER"},
             {"Name2", "SECONDNAME"},
             {"Street1", "FIRSTSTREET"},
             {"Street2", "SECONDSTREET"},
             {"City", "DAYTON"},
             {"State", "OH"},
             {"Zip", "45402"},
             {"Foreign", false}});
  const QStringList five = fvform::PayerLinesFor(0);
  ASSERT_EQ(five.value(4).left(6), "DAYTON");  // the templates' block: all five lines
  ClientAddress.Line1 = five.value(0);
  ClientAddress.Line2 = five.value(1);
  ClientAddress.Line3 = five.value(2);
  ClientAddress.Line4 = five.value(3);
  ClientAddress.Line5 = five.value(4);
  fvprint::TCopySelection a(fvprint::CopiesForForm(layout.FormName));
  a.Check(fvprint::CopyKey::A, true);
  const QString error = PrintFormImagesToPdf(w, layout, a, path);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const std::vector<PdfWord> words = PdfWords(path);
  if (words.empty()) GTEST_SKIP() << "pdftotext is not available";
  const char* expected[] = {"ACMEPAYER", "FIRSTSTREET", "SECONDSTREET", "DAYTON,"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(expected[i]);
    bool found = false;
    for (const PdfWord& word : words) {
      if (word.Text != QLatin1String(expected[i]) &&
          !(i == 3 && word.Text.startsWith(QLatin1String("DAYTON"))))
        continue;
      found = true;
      EXPECT_NEAR(word.XMin, ColumnX(column), 3);
      EXPECT_NEAR(word.YMin, LineY(lines[i]), 3);
    }
    EXPECT_TRUE(found);
  }
  for (const PdfWord& word : words) EXPECT_NE(word.Text, "SECONDNAME");
  // Print Forms' block is left as it was for the templates of the next copy.
  EXPECT_EQ(ClientAddress.Line2, five.value(1));
}

// A street with an apartment and a second street line that together overrun the Federal copy
// A's one street box, and what the box holds of them (40 characters; "BUI" is cut off).
inline Values LongFederalStreet() {
  return {{"Street", QString("1234 NORTHWEST INDUSTRIAL PARKWAY")},
          {"Apartment", QString("12")},
          {"Street2", QString("BUILDING SEVEN")}};
}
inline const QByteArray kFortyStreet = "1234 NORTHWEST INDUSTRIAL PARKWAY #12 BU";

// The Federal copy A's one street box, on the laser path and on the form-image path (into the
// PDF at `path`): the window's returns print `line` there and nothing of `cutOff`, the part of
// the joined street lines beyond the box.
inline void ExpectFederalCopyAStreetLine(fvform::TFormWindow& w,
                                         const fvform::TFormPrintLayout& layout,
                                         const QString& path, const QByteArray& line,
                                         const QByteArray& cutOff) {
  QList<printtest::TMemorySink::Job> jobs;
  fvprint::TLaserPrinter printer(std::make_unique<printtest::TMemorySink>(&jobs));
  fvform::RunLaser(w, layout, printer, {{"Copy A", QString(), false, true}}, {}, true);
  ASSERT_EQ(jobs.size(), 1);
  EXPECT_TRUE(jobs[0].Bytes.contains(line + "\x1b")) << jobs[0].Bytes.toStdString();
  EXPECT_FALSE(jobs[0].Bytes.contains(cutOff));
  fvprint::TCopySelection a(fvprint::CopiesForForm(layout.FormName));
  a.Check(fvprint::CopyKey::A, true);
  const QString error = PrintFormImagesToPdf(w, layout, a, path);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  const QString text = printtest::PdfText(path);
  if (text.isEmpty()) GTEST_SKIP() << "pdftotext is not available";
  EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << text.toStdString();
  EXPECT_FALSE(text.contains(QString::fromLatin1(cutOff))) << text.toStdString();
}

}  // namespace formtest
