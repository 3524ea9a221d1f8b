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
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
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

}  // namespace formtest
