// The refusals of the IRS FIRE file asked of one return ahead of a run. See FireChecks.h.
#include "efile/FireChecks.h"

#include "efile/MagWriters.h"

namespace fire {

std::unique_ptr<TReturnCheck> TReturnCheck::ForForm(const QString& formName,
                                                    const TPayeeContext& context) {
  const fvefile::TEFileMap* map = fvefile::EFileMapOf(formName);
  if (!map || !MapProblems(*map).isEmpty()) return nullptr;
  return std::unique_ptr<TReturnCheck>(new TReturnCheck(*map, context));
}

TReturnCheck::TReturnCheck(const fvefile::TEFileMap& map, const TPayeeContext& context)
    : map_(map), context_(context), writer_(std::make_unique<TMagForm>(map.FormName)) {}

TReturnCheck::~TReturnCheck() = default;

QStringList TReturnCheck::Problems(const TColumnGetter& row) {
  TMagForm& w = *writer_;
  w.Refusals.clear();
  FillPayee(w, map_, row, context_);
  w.BReturnId = 0;  // the caller numbers the lines
  QStringList out;
  try {
    w.BuildBRecord();  // the writer has no file: the record is built and dropped
    out = w.Refusals;
  } catch (const TMagError& e) {
    out = w.Refusals;
    out << e.text();
  }
  // Nothing is kept from one return to the next: no totals, no numbering.
  w.PayerTotals = {};
  w.SequenceNumber = 0;
  w.ReleasePayeeText();
  return out;
}

}  // namespace fire
