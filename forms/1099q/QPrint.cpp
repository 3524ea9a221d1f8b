// The print layout of Form 1099-Q (see QPrint.h).
#include "forms/1099q/QPrint.h"

#include "core/FormCatalog.h"
#include "forms/1099q/RQ.h"
#include "forms/1099q/RQReg.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "printing/PrintGrid.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace q_print_detail {

using fvform::AmountItem;
using fvform::CityItem;
using fvform::FieldItem;
using fvform::M11;
using fvform::M12;
using fvform::M13;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::PayerTINItem;
using fvform::PhoneItem;
using fvform::RecipientLineItem;
using fvform::RecipientTINItem;
using fvform::StreetItem;
using fvform::TCondition;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;

// The FMV of a Coverdell ESA and its "(FMV)" mark print only when it is not 0, whatever the
// zero-suppression preference says.
bool HasFmv(const TPrintContext& c) { return c.Amount(QStringLiteral("FMV")) != 0; }

// Both items carry HasFmv, so the amount and its mark appear or vanish together. Line, columns and
// mask come from the caller because each print path places them on its own grid.
QVector<TPrintItem> Fmv(float line, float amountColumn, float markColumn, const QString& mask) {
  return {
      AmountItem(line, amountColumn, "FMV", mask, HasFmv),
      TextItem(
          line, markColumn, [](const TPrintContext&) { return QStringLiteral("(FMV)"); }, HasFmv)};
}

// Positions are whole lines and columns counted from the top of one form. The limit of 32 keeps
// the left block clear of the amounts: text starting at column 7 ends by column 38, and the
// amounts start at 41.
QVector<TPrintItem> DotForm() {
  QVector<TPrintItem> items = {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      AmountItem(3, 41, "Box1", M11),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PhoneItem(6, 7),
      AmountItem(6, 41, "Box2", M11),
      PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),
      AmountItem(8, 41, "Box3", M11),
      MarkItem(8, 66, "Box4"),
      FieldItem(10, 7, "Name1", 32),
      MarkItem(10, 66, "Box6"),
      FieldItem(11, 7, "Name2", 32),
      MarkItem(11, 45, "Box5P"),
      MarkItem(11, 52, "Box5S"),
      MarkItem(12, 52, "Box5C"),
      StreetItem(13, 7, 32),
      CityItem(15, 7, 32),
      TextItem(16, 41, QDistributionCodeText),
      FieldItem(17, 7, "Account"),
  };
  items += Fmv(15, 41, 55, M11);
  return items;
}

QVector<TPrintItem> LaserForm() {
  // The name, street and city items carry this condition, while the six recipient lines added at
  // the end carry its counterpart. Both sets use the same area, so a recipient item added without
  // either condition would print over the other set.
  const auto single = fvform::PrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.8f, 29.75f, "CorrectedG"),
      PayerItem(4.8f, 3, 1),
      PayerItem(5.7f, 3, 2),
      PayerItem(6.6f, 3, 3),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.75f, 7),
      RecipientTINItem(9.75f, 23),
      FieldItem(11.75f, 3, "Name1", 0, single),
      FieldItem(12.75f, 3, "Name2", 0, single),
      StreetItem(14.75f, 3, 40, single),
      CityItem(16.75f, 3, 40, single),
      FieldItem(18.75f, 4, "Account"),
      AmountItem(4.75f, 38, "Box1", M13),
      AmountItem(7.75f, 38, "Box2", M13),
      AmountItem(9.75f, 38, "Box3", M13),
      MarkItem(9.9f, 62.75f, "Box4"),
      MarkItem(12.9f, 41.75f, "Box5P"),
      MarkItem(12.9f, 48.85f, "Box5S"),
      MarkItem(13.9f, 48.85f, "Box5C"),
      MarkItem(12, 62.75f, "Box6"),
      TextItem(18, 42, QDistributionCodeText),
  };
  items += Fmv(17, 38, 52, M13);
  // Counting from 1 puts the first line at 11.75 and the sixth at 16.75, the same rows where Name1
  // and the city line stand on the preprinted copy.
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(10.75f + n, 3, n, fvform::NotPrePrintedFedCopyA());
  return items;
}

// Here n counts from 1, hence value(n - 1), which gives an empty string for an index outside the
// list. It is captured by value because the lambda runs at print time, after this function has
// returned.
TPrintItem FourLinePayer(float line, int n) {
  return TextItem(line, 6.5f,
                  [n](const TPrintContext& c) { return QFourPayerLines(c.Payer).value(n - 1); });
}

QVector<TPrintItem> GdiText() {
  const auto fed = fvform::FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(3, 33, "CorrectedG"),
      FourLinePayer(5.3f, 1),
      FourLinePayer(6.1f, 2),
      FourLinePayer(6.9f, 3),
      FourLinePayer(7.7f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.9f, 10),
      RecipientTINItem(10.9f, 27),
      FieldItem(12.9f, 6.5f, "Name1", 0, fed),
      FieldItem(13.9f, 6.5f, "Name2", 0, fed),
      StreetItem(15.9f, 6.5f, 40, fed),
      CityItem(17.9f, 6.5f, 40, fed),
      FieldItem(19.9f, 7, "Account"),
      AmountItem(5.7f, 42, "Box1", M12),
      AmountItem(8.7f, 42, "Box2", M12),
      AmountItem(10.8f, 42, "Box3", M12),
      MarkItem(11.1f, 66, "Box4"),
      MarkItem(13.1f, 66, "Box6"),
      MarkItem(14.1f, 45, "Box5P"),
      MarkItem(14.1f, 52.5f, "Box5S"),
      MarkItem(15.1f, 52.5f, "Box5C"),
      TextItem(19.5f, 45, QDistributionCodeText),
  };
  items += Fmv(18.5f, 42, 55, M12);
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(11.8f + n, 6.5f, n, fvform::NotFedCopyA());
  return items;
}

// Keys must match the template tokens exactly. The three box 5 tokens come from separate columns,
// and each is filled on its own. An FMV of 0 still enters its key, with an empty text.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = fvform::AmountToken(c.Amount("Box1"), M11);
  m["~2"] = fvform::AmountToken(c.Amount("Box2"), M11);
  m["~3"] = fvform::AmountToken(c.Amount("Box3"), M11);
  m["~4"] = fvform::BoxToken(c.Flag("Box4"));
  m["~5.1"] = fvform::BoxToken(c.Flag("Box5P"));
  m["~5.2"] = fvform::BoxToken(c.Flag("Box5S"));
  m["~5.3"] = fvform::BoxToken(c.Flag("Box5C"));
  m["~6"] = fvform::BoxToken(c.Flag("Box6"));
  // Formatted here: the token carries a text after the amount, which the run's zero rule (for
  // tokens that are amounts alone) must not see. A non-zero FMV always prints.
  m["~FMV"] =
      HasFmv(c) ? fvprint::FormatAmount(c.Amount("FMV"), M11, false, false) + " (FMV)" : QString();
  m["~DCODE"] = QDistributionCodeText(c);
}

fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099Q));
  l.OffsetRow = fi1099Q;
  l.DotPayerLines = 2;    // three narrow lines
  l.LaserPayerLines = 4;  // three lines, the city line of at most 40
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 32;
  l.Dot1096TaxWithheld = false;
  // Turns on the five check boxes in the dataset it is given, so that the sample shows where their
  // marks land. Void and CorrectedG are left as they are.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    for (const char* f : {"Box4", "Box5P", "Box5S", "Box5C", "Box6"})
      t.fieldByName(QString::fromLatin1(f)).setAsBoolean(true);
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxWithheld = false;
  l.Laser1096TypeColumn = 29.25f;
  l.Laser1096TypeRow = 28.5f;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.5, 3.2638));
  // Must follow the assignment above, which would otherwise replace this entry. The three pieces
  // start at 0.3, 3.7 and 7.375 down the sheet; the first is 3.2638 high and ends near 3.56, above
  // the second.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.3, 7.5, 3.2638), fvprint::Piece(0.5625, 3.7, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 32.5f;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.ControlReport = fvform::ControlReportOf<TrptQ>();
  l.RegisterListing = fvform::RegisterListingOf<TrptQRegister>();
  return l;
}

}  // namespace q_print_detail

// Padding to five entries first makes removeAt(1) valid even for a short list. With A, B, C, D, E
// the result is A, C, D, E; with A, B, C, D and an empty fifth it is A, B, C, D.
QStringList QFourPayerLines(const QStringList& five) {
  QStringList lines = five;
  while (lines.size() < 5) lines << QString();
  bool full = true;
  // A line of spaces counts as empty, so it keeps the second line from being dropped.
  for (const QString& l : lines) full = full && !l.trimmed().isEmpty();
  if (full) lines.removeAt(1);
  return lines.mid(0, 4);
}

// Shared by the three form layouts and the ~DCODE token, so they word it alike. A code of 1 gives
// "DISTRIBUTION CODE 1"; a blank one gives no text, so the caption never stands alone.
QString QDistributionCodeText(const fvform::TPrintContext& c) {
  const QString code = c.Trimmed(QStringLiteral("DistCode"));
  return code.isEmpty() ? QString() : QStringLiteral("DISTRIBUTION CODE ") + code;
}

const fvform::TFormPrintLayout& QPrintLayout() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const fvform::TFormPrintLayout layout = q_print_detail::BuildPrintLayout();
  return layout;
}
