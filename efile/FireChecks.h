// What the IRS FIRE file cannot carry, asked of one return before any file is begun: a negative
// amount where the form allows none, an amount or a number wider than its field, a character
// without a plain printable form. The answer is the writer's own: the return's payee record is
// built through the form's e-file map by a writer that has no file, and what that writer would
// refuse at the end of a run is listed, in the writer's words. Verify and the e-file run's count
// step ask it, so the user learns of such a return before the run that would refuse it.
//
// What it must never do: write, open or lock a file; change a return; word a refusal other than
// the writer does (the lines are the writer's own texts, without the "ID # n: " it adds).
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "efile/EFileMap.h"
#include "efile/PayeeInputs.h"

class TMagForm;

namespace fire {

class TReturnCheck {
 public:
  // The check of a form's returns; null for a form that has no e-file map (or one the writer
  // cannot follow: the run refuses that form before any return is read).
  static std::unique_ptr<TReturnCheck> ForForm(const QString& formName,
                                               const TPayeeContext& context);
  ~TReturnCheck();
  TReturnCheck(const TReturnCheck&) = delete;
  TReturnCheck& operator=(const TReturnCheck&) = delete;

  // The refusals of one return, in the order the writer meets them; empty when the file can
  // carry every value of it. A character refused ends the list: the writer stops there.
  QStringList Problems(const TColumnGetter& row);

 private:
  TReturnCheck(const fvefile::TEFileMap& map, const TPayeeContext& context);
  const fvefile::TEFileMap& map_;
  TPayeeContext context_;
  std::unique_ptr<TMagForm> writer_;
};

}  // namespace fire
