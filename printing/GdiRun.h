// The pass protocol of the form-image path: one pass per checked copy in the dialog's order,
// each its own document. The window's driver draws the pass from the copy's templates and
// reports the returns it printed; they are marked printed only when the last pass's document
// was really written. A missing template ends the run with the error that names it, a cancel
// or a failed document ends it too, and neither marks anything.
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "printing/CopyTable.h"
#include "printing/FormTemplate.h"
#include "printing/PdfOutput.h"

namespace fvprint {

// What a form window implements for the form-image path.
class IGdiDriver {
 public:
  virtual ~IGdiDriver() = default;
  // Draws every selected return of the copy (templates from the store); appends their keys;
  // returns the number printed (0 ends the run). May throw ETemplateMissing.
  virtual int PrintPass(TPageTarget& target, const TCopySelection& copy, ITemplateStore& store,
                        QList<qint64>& printed) = 0;
  virtual bool CancelRequested() { return false; }
  virtual void MarkPrinted(const QList<qint64>& keys) = 0;
};

struct GdiRunResult {
  int Passes = 0;
  bool Cancelled = false;
  QString Error;
};

// Opens the document of a pass (by copy name); null when it cannot be opened.
using OpenPageTarget = std::function<std::unique_ptr<TPageTarget>(const QString& copyName)>;

GdiRunResult RunGdiPasses(TCopySelection& copies, IGdiDriver& driver, ITemplateStore& store,
                          const OpenPageTarget& open, bool markPrinted);

}  // namespace fvprint
