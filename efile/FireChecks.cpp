// The refusals of the IRS FIRE file asked of one return ahead of a run. See FireChecks.h.
#include "efile/FireChecks.h"

#include "efile/MagWriters.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace fire {

std::unique_ptr<TReturnCheck> TReturnCheck::ForForm(const QString& formName,
                                                    const TPayeeContext& context) {
  const fvefile::TEFileMap* map = fvefile::EFileMapOf(formName);
  if (!map || !MapProblems(*map).isEmpty()) return nullptr;
  return std::unique_ptr<TReturnCheck>(new TReturnCheck(*map, context));
}

TReturnCheck::TReturnCheck(const fvefile::TEFileMap& map, const TPayeeContext& context)
    : map_(map), context_(context), writer_(std::make_unique<TMagForm>(map.FormName)) {
  writer_->CheckOnly = true;
}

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
  w.ReleasePayeeText();
  return out;
}

namespace {
bool Stored(const fvdb::Field* f) { return f && !f->isCalculated(); }
bool IsText(const fvdb::Field* f) {
  return f->dataType() == fvdb::FieldType::String || f->dataType() == fvdb::FieldType::Memo;
}
bool HasNonAscii(const QString& text) {
  for (const QChar c : text)
    if (c.unicode() >= 0x80) return true;
  return false;
}
bool HasNonAscii(QByteArrayView utf8) {
  for (const char c : utf8)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}
// 999999999999 cents is the widest amount of a record; a sum of sixteen amounts (a derived
// amount, the tax withheld) passes it only when one of them is a sixteenth of it or more.
constexpr qint64 kAmountScreen = 62'500'000'000'000;  // $625,000,000 in ten-thousandths
}  // namespace

void TReturnCheck::PreparePass(const fvdb::Dataset& returns, const fvdb::Dataset* client,
                               const TPayerTexts& payerTexts) {
  returns_ = &returns;
  screenAll_ = false;
  probed_ = false;
  probeColumns_.clear();
  amounts_.clear();
  texts_.clear();
  numbers_.clear();
  payerTextColumns_ = payerTexts.columns;
  for (const QString& text : payerTexts.values)
    if (HasNonAscii(text)) screenAll_ = true;
  // A text of the payer's that a derived value carries (a state id in the special data) is
  // the same for every return: outside ASCII, every return must be asked.
  if (client)
    for (const fvdb::Field* f : client->fields())
      if (Stored(f) && IsText(f) && HasNonAscii(f->asString())) screenAll_ = true;
  if (HasNonAscii(context_.TaxYear + context_.OfficeCode + context_.Payer.TIN +
                  context_.Payer.TINType))
    screenAll_ = true;
  // The columns a return is asked for, noted from the map's own reading of an empty return
  // (no row is read for it, so the pass reads each screened column straight from its rows).
  const TColumnGetter noting = [this](const QString& column) {
    probeColumns_ << column;
    return QVariant();
  };
  FillPayee(*writer_, map_, noting, context_);
  writer_->ReleasePayeeText();
  BuildScreen();
}

void TReturnCheck::BuildScreen() {
  probed_ = true;
  const fvdb::Dataset& returns = *returns_;
  // The numbers the map puts into numeric fields: a derived one cannot be screened.
  QStringList numbers;
  for (const fvefile::TEFileValue& v : map_.Values)
    for (const BField& f : writer_->Spec().fields) {
      if (v.Field != QLatin1String(f.name)) continue;
      if (f.kind != FieldKind::ZeroInt && f.kind != FieldKind::RoundShares) continue;
      const fvdb::Field* column = v.Derived ? nullptr : returns.findField(v.Column);
      if (!Stored(column)) {
        screenAll_ = true;
        continue;
      }
      qint64 limit = 1;
      for (int i = 0; i < f.width && limit < (qint64(1) << 59); ++i) limit *= 10;
      numbers_.append({column, f.width, limit});
      numbers << column->fieldName();
    }
  // An amount slot derived from columns it does not name cannot be screened.
  QStringList columns = probeColumns_;
  for (const fvefile::TEFileSlot& slot : map_.Slots) {
    if (slot.Derived && slot.Column.isEmpty()) screenAll_ = true;
    if (!slot.Column.isEmpty()) columns << slot.Column;
  }
  columns << map_.StateTaxColumns << map_.LocalTaxColumns;
  for (const fvefile::TEFileValue& v : map_.Values)
    if (!v.Column.isEmpty()) columns << v.Column;
  columns.removeDuplicates();
  // (A calculated field the map reads is screened as it is worked out, but for the payer's
  // texts, such as the payer's state id of a return's state, looked at once above.)
  for (const QString& name : std::as_const(columns)) {
    const fvdb::Field* f = returns.findField(name);
    if (!f || numbers.contains(f->fieldName())) continue;
    if (!Stored(f) && payerTextColumns_.contains(f->fieldName(), Qt::CaseInsensitive)) continue;
    if (f->dataType() == fvdb::FieldType::Currency)
      amounts_ << f;
    else if (IsText(f))
      texts_ << f;
  }
  probeColumns_.clear();
}

bool TReturnCheck::MayRefuse() const {
  if (screenAll_ || !probed_) return true;
  for (const fvdb::Field* f : amounts_) {
    const qint64 v = f->asCurrency().stored();  // straight from the row in a pass
    if (v < 0 || v >= kAmountScreen) return true;
  }
  for (const fvdb::Field* f : texts_) {
    QByteArrayView utf8;
    bool null = false;
    if (f->lazyUtf8(&utf8, &null)) {
      if (!null && HasNonAscii(utf8)) return true;
    } else if (HasNonAscii(f->asString())) {
      return true;
    }
  }
  for (const TNumber& n : numbers_) {
    if (IsText(n.field)) {
      const QString t = n.field->asString().trimmed();
      if (t.size() > n.width || t.contains(QLatin1Char('-'))) return true;
    } else if (n.field->dataType() == fvdb::FieldType::Float) {
      const double v = n.field->asFloat();
      if (v < 0 || v >= double(n.limit) - 0.5) return true;
    } else {
      qint64 v = 0;
      bool null = false;
      if (!n.field->lazyInteger(&v, &null)) v = n.field->value().toLongLong();
      if (v < 0 || v >= n.limit) return true;
    }
  }
  return false;
}

}  // namespace fire
