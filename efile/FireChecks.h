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
#include <QVector>
#include <memory>

#include "efile/EFileMap.h"
#include "efile/PayeeInputs.h"

class TMagForm;
namespace fvdb {
class Dataset;
class Field;
}  // namespace fvdb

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

  // A screen of the returns of a pass, so that most need not be asked. PreparePass readies it
  // for the rows of `returns`; then MayRefuse says, from the current row's stored values as the
  // row holds them (no text made), whether Problems may find fault with it: a negative amount,
  // an amount of $625,000,000 or more (sixteen of them could pass the widest amount the file
  // carries), a number the map puts into a numeric field that is near that field's width, or a
  // character outside ASCII (accents included: those Problems folds, and passes). It looks at
  // the columns the map names and those the map reads of a return (so that a pass reads no
  // column the file does not carry). Every return passes it when it cannot tell:
  // the map derives a number, or the payer's row `client` (whose texts a derived value may
  // carry) holds a character outside ASCII. `payerTexts` are calculated columns whose every
  // value is one of the payer's few texts (the payer's state id of a return's state): those
  // texts are looked at once here, not worked out for every return.
  struct TPayerTexts {
    QStringList columns;
    QStringList values;
  };
  void PreparePass(const fvdb::Dataset& returns, const fvdb::Dataset* client,
                   const TPayerTexts& payerTexts = {});
  bool MayRefuse() const;

 private:
  TReturnCheck(const fvefile::TEFileMap& map, const TPayeeContext& context);
  const fvefile::TEFileMap& map_;
  TPayeeContext context_;
  std::unique_ptr<TMagForm> writer_;
  // The prepared screen (PreparePass).
  struct TNumber {
    const fvdb::Field* field;
    int width;
    qint64 limit;  // 10 to the power of width
  };
  // The screen's fields of the columns the map reads of a return and names.
  void BuildScreen();
  const fvdb::Dataset* returns_ = nullptr;
  bool screenAll_ = true;
  bool probed_ = false;  // the screen is built
  QStringList probeColumns_;
  QStringList payerTextColumns_;  // screened once (PreparePass)
  QVector<const fvdb::Field*> amounts_, texts_;
  QVector<TNumber> numbers_;
};

}  // namespace fire
