// Form printing: the print context of one return, the layout items and their registry, and
// the writers that put a layout's items on the dot-matrix and laser printers (see FormPrint.h).
#include "taxchild/FormPrint.h"

#include <QMap>
#include <algorithm>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/ImbIds.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PrintGrid.h"
#include "shell/common/Imb.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/BuiltOnFirstAsk.h"
#include "taxchild/FormWindow.h"
#include "taxchild/RecipientAddress.h"

namespace fvform {

namespace {

// Both a null dataset and a column the table lacks give null. The getters below turn that into
// empty text, false, 0 or an invalid date, so a layout can name a column that some tables do not
// have.
const fvdb::Field* FieldOf(const fvdb::Dataset* ds, const QString& name) {
  return ds ? ds->findField(name) : nullptr;
}

TBuiltOnFirstAsk<TFormPrintLayout>& Registry() {
  static TBuiltOnFirstAsk<TFormPrintLayout> layouts;
  return layouts;
}

}  // namespace

// --- context -------------------------------------------------------------------------------

QString TPrintContext::Text(const QString& field) const {
  const fvdb::Field* f = FieldOf(Return, field);
  return f ? f->asString() : QString();
}

// The encoder is chosen by whether the table has a DeliveryPoint column, not by its value: a
// return whose delivery point is blank still takes the second call.
QString TPrintContext::RecipientBarcode() const {
  // Returns kept without a delivery point (the W-2G's) route on the ZIP code and extension.
  if (!FieldOf(Return, QStringLiteral("DeliveryPoint")))
    return EncodeIntelligentMailBarcodeZip4(ImbIds.BarcodeId, ImbIds.ServiceType, ImbIds.MailerId,
                                            Trimmed(QStringLiteral("Zip")),
                                            Trimmed(QStringLiteral("ZipExt")),
                                            Flag(QStringLiteral("Foreign")));
  return EncodeIntelligentMailBarcode(ImbIds.BarcodeId, ImbIds.ServiceType, ImbIds.MailerId,
                                      Trimmed(QStringLiteral("Zip")), Trimmed(QStringLiteral("ZipExt")),
                                      Trimmed(QStringLiteral("DeliveryPoint")),
                                      Flag(QStringLiteral("Foreign")));
}

bool TPrintContext::Flag(const QString& field) const {
  const fvdb::Field* f = FieldOf(Return, field);
  return f && f->asBoolean();
}

double TPrintContext::Amount(const QString& field) const {
  const fvdb::Field* f = FieldOf(Return, field);
  if (!f) return 0;
  // Currency columns are read through their own type and converted last; other columns are read as
  // floating point.
  if (f->dataType() == fvdb::FieldType::Currency) return f->asCurrency().toDouble();
  return f->asFloat();
}

qint64 TPrintContext::Integer(const QString& field) const {
  const fvdb::Field* f = FieldOf(Return, field);
  return f ? f->asInteger() : 0;
}

QDate TPrintContext::Date(const QString& field) const {
  const fvdb::Field* f = FieldOf(Return, field);
  // A stored zero counts as no date, just as null does, and DateText then gives empty text instead
  // of formatting it.
  if (!f || f->isNull() || f->asDateTime() == 0) return {};
  return f->asDate();
}

QString TPrintContext::ClientText(const QString& column) const {
  const fvdb::Field* f = FieldOf(Client, column);
  return f ? f->asString() : QString();
}

bool TPrintContext::ClientFlag(const QString& column) const {
  const fvdb::Field* f = FieldOf(Client, column);
  return f && f->asBoolean();
}

QString TPrintContext::PayerTIN() const {
  return Vexmo::FormatTIN(ClientText("TINType"), ClientText("TIN"), SuppressDashes);
}

// Masking needs both the caller's consent and the run's TruncateTIN. The masked form is made
// without regard to SuppressDashes, which applies to the full number only.
QString TPrintContext::RecipientTIN(bool maskable) const {
  if (maskable && TruncateTIN) return Vexmo::MaskTIN(Text("TINType"), Text("TIN"));
  return Vexmo::FormatTIN(Text("TINType"), Text("TIN"), SuppressDashes);
}

// The type is fixed as SSN here, so the return's TINType column, which describes its TIN column,
// plays no part.
QString TPrintContext::SsnTIN(const QString& field, bool maskable) const {
  if (maskable && TruncateTIN) return Vexmo::MaskTIN(QStringLiteral("SSN"), Text(field));
  return Vexmo::FormatTIN(QStringLiteral("SSN"), Text(field), SuppressDashes);
}

// Street "12 Main St" with apartment "4" gives "12 Main St #4". An apartment of blanks counts as
// none, and the street is then used untrimmed. The cut applies to the joined line, so a long
// street can push the apartment off the end; a cut of 0 or less keeps everything.
QString TPrintContext::StreetLine(int cut) const {
  QString line = Trimmed("Apartment").isEmpty()
                     ? Text("Street")
                     : Trimmed("Street") + QStringLiteral(" #") + Text("Apartment");
  return cut > 0 ? Vexmo::LeftChars(line, cut) : line;
}

// A foreign return prints Street3 in place of city, state and ZIP. Only a width of exactly 32
// selects the narrow form; any other value gets the 40-character format, or the uncut Street3.
QString TPrintContext::CityLine(int width) const {
  if (Flag("Foreign")) return width == 32 ? Vexmo::LeftChars(Text("Street3"), 32) : Text("Street3");
  if (width == 32)
    return Vexmo::FormatCityLine32(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
  return Vexmo::FormatCityLine40(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
}

QString TPrintContext::DateText(const QString& field, const QString& format) const {
  const QDate d = Date(field);
  return d.isValid() ? d.toString(format) : QString();
}

// --- item builders ---------------------------------------------------------------------------

TPrintItem TextItem(float line, float column, TTextOf text, TCondition when) {
  // An item carries either Text or Amount. Both writers test Text first, so an item given both
  // would never print its amount. An empty condition means the item is not held back.
  TPrintItem i;
  i.Line = line;
  i.Column = column;
  i.Text = std::move(text);
  i.When = std::move(when);
  return i;
}

TPrintItem FieldItem(float line, float column, const QString& field, int cut, TCondition when) {
  TPrintItem i = TextItem(
      line, column,
      [field, cut](const TPrintContext& c) {
        const QString t = c.Text(field);
        return cut > 0 ? Vexmo::LeftChars(t, cut) : t;
      },
      std::move(when));
  // The column is hidden inside the function above, so it is also listed here where it can be read
  // without running the item.
  i.Fields = {field};
  return i;
}

TPrintItem AmountItem(float line, float column, const QString& field, const QString& mask,
                      TCondition when) {
  TPrintItem i;
  i.Line = line;
  i.Column = column;
  // The item hands over the bare number and its mask; the writer formats it, because the rule for
  // zeros is known only to the printer of the run.
  i.Amount = [field](const TPrintContext& c) { return c.Amount(field); };
  i.Mask = mask;
  i.When = std::move(when);
  i.Fields = {field};
  return i;
}

TPrintItem AmountItemIf(float line, float column, const QString& field, const QString& mask,
                        TCondition showZero, TCondition when) {
  TPrintItem i = AmountItem(line, column, field, mask, std::move(when));
  // Setting ShowZero moves the item to the writers' other branch, where this condition decides
  // whether a zero prints.
  i.ShowZero = std::move(showZero);
  return i;
}

TPrintItem MarkItem(float line, float column, const QString& field, const QString& mark,
                    TCondition when) {
  TPrintItem i = TextItem(
      line, column,
      [field, mark, when](const TPrintContext& c) { return c.Flag(field) ? mark : QString(); },
      std::move(when));
  i.Fields = {field};
  return i;
}

// Payer lines are counted from 1, as in TokenValues, and a cut of 0 or less keeps the whole line.
TPrintItem PayerItem(float line, float column, int n, int cut) {
  return TextItem(line, column, [n, cut](const TPrintContext& c) {
    return cut > 0 ? Vexmo::LeftChars(c.PayerLine(n), cut) : c.PayerLine(n);
  });
}

TCondition FedCopyA() {
  return [](const TPrintContext& c) { return c.FedCopyA; };
}
TCondition NotFedCopyA() {
  return [](const TPrintContext& c) { return !c.FedCopyA; };
}
TCondition WithOverlay() {
  return [](const TPrintContext& c) { return c.Overlay; };
}
TCondition PrePrinted() {
  return [](const TPrintContext& c) { return !c.Overlay; };
}
TCondition PrePrintedFedCopyA() {
  return [](const TPrintContext& c) { return !c.Overlay && c.FedCopyA; };
}
// This is the exact opposite of PrePrintedFedCopyA: of two items carrying these conditions, one
// and only one prints. That lets a layout give the same value two positions.
TCondition NotPrePrintedFedCopyA() {
  return [](const TPrintContext& c) { return c.Overlay || !c.FedCopyA; };
}

// --- registry ----------------------------------------------------------------------------------

void RegisterFormPrintLayout(const QString& className, const TFormPrintLayout& layout) {
  Registry().Put(className, layout);
}

void RegisterFormPrintLayoutMaker(const QString& className,
                                  std::function<TFormPrintLayout()> make) {
  Registry().PutMaker(className, std::move(make));
}

const TFormPrintLayout* FormPrintLayout(const QString& className) {
  return Registry().Find(className);
}

// --- shared pieces ---------------------------------------------------------------------------

QStringList PayerLinesFor(int mode) {
  // Without a data module the record stays as constructed, and five lines are still returned, so
  // callers can index them alike.
  TClientAddressRecord r;
  if (FVDM) {
    ActiveClientRow();  // positions the data module's client row on the active client
    // Modes 1 and 5 make the same call with the flag reversed, as do 3 and the default. Every
    // number outside 1 to 5, 0 included, takes the default.
    switch (mode) {
      case 1:
        FVDM->GetClientAddressNarrow(r, true);
        break;
      case 2:
        FVDM->GetClientAddress3Narrow(r);
        break;
      case 3:
        FVDM->GetClientAddress(r, false);
        break;
      case 4:
        FVDM->GetClientAddress3(r);
        break;
      case 5:
        FVDM->GetClientAddressNarrow(r, false);
        break;
      default:
        FVDM->GetClientAddress(r, true);
        break;
    }
  }
  return {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5};
}

QStringList RecipientLines(const fvdb::Dataset& ret, bool omitApartment) {
  TRecipientAddressRecord r;
  BuildRecipientAddress(ReturnColumnsOf(ret), omitApartment, omitApartment, r);
  return {r.Line1, r.Line2, r.Line3, r.Line4, r.Line5, r.Line6};
}

TPrintContext MakePrintContext(const fvdb::Dataset& ret, const TFormPrintLayout& layout,
                               const QStringList& payer) {
  TPrintContext c;
  // The context keeps a pointer to the return, not a copy: the dataset must outlive it, and moving
  // the dataset to another record changes what the getters read.
  c.Return = &ret;
  c.Client = FVDM ? &ActiveClientRow() : nullptr;
  c.Payer = payer;
  if (FVDM) FVDM->GetTelephoneLine(true, c.PhoneLine);
  c.Recipient = RecipientLines(ret, false);
  if (layout.ExtraAddressLines) c.Extra = layout.ExtraAddressLines(ret);
  return c;
}

void WriteDotItems(fvprint::TGenericPrinter& printer, const QVector<TPrintItem>& items, int lines,
                   const TPrintContext& ctx) {
  QMap<int, QVector<const TPrintItem*>> byLine;
  for (const TPrintItem& i : items) byLine[static_cast<int>(i.Line)].append(&i);
  for (auto& list : byLine)
    std::stable_sort(list.begin(), list.end(), [](const TPrintItem* a, const TPrintItem* b) {
      // Items are written from left to right whatever their order in the layout; the stable sort
      // keeps layout order for equal columns.
      return a->Column < b->Column;
    });
  for (int line = 0; line < lines; ++line) {
    for (const TPrintItem* i : byLine.value(line)) {
      if (i->When && !i->When(ctx)) continue;
      const int column = static_cast<int>(i->Column);
      if (i->Text) {
        const QString text = i->Text(ctx);
        if (!text.isEmpty()) printer.WriteAt(column, text);
      } else if (i->Amount && i->ShowZero) {
        printer.WriteAmountAtIf(column, i->Mask, i->Amount(ctx), i->ShowZero(ctx));
      } else if (i->Amount) {
        printer.WriteAmountAt(column, i->Mask, i->Amount(ctx));
      }
    }
    // A line without items is ended too, so the paper moves by exactly `lines` lines and the next
    // form starts in its place.
    printer.WriteLn();
  }
}

void SendLaserItems(fvprint::TLaserPrinter& printer, const QVector<TPrintItem>& items, int index,
                    int formHeight, const TPrintContext& ctx, float rowOffset, float columnOffset) {
  const float base = static_cast<float>(index * formHeight) + rowOffset;
  for (const TPrintItem& i : items) {
    if (i.When && !i.When(ctx)) continue;
    if (i.Text) {
      const QString text = i.Text(ctx);
      if (text.isEmpty()) continue;
      printer.MoveTo(base + i.Line, i.Column + columnOffset);
      // With CompressAbove at 30, a text of 30 characters keeps the normal pitch and one of 31 is
      // compressed. Courier 12 is selected again straight afterwards, or the items that follow
      // would be compressed too. A value of 0 turns this off.
      if (i.CompressAbove > 0 && text.size() > i.CompressAbove) {
        printer.SelectCompressed();
        printer.Send(text);
        printer.SelectCourier12();
      } else {
        printer.Send(text);
      }
    } else if (i.Amount) {
      const double value = i.Amount(ctx);
      QString text;
      if (i.ShowZero) {
        // Here the item's own condition replaces the printer's SuppressZero: a nonzero amount
        // always gets its text, a zero only when the condition holds. Otherwise the text stays
        // empty and the item is skipped before the printer moves.
        if (value != 0 || i.ShowZero(ctx)) text = fvprint::AmountText(value, i.Mask);
      } else {
        text = fvprint::FormatAmount(value, i.Mask, printer.SuppressZero,
                                     printer.CorrectedReturnsFlag);
      }
      if (text.isEmpty()) continue;
      printer.MoveTo(base + i.Line, i.Column + columnOffset);
      printer.Send(text);
    }
  }
}

// The amount travels as text until TokenValues formats it: U+0001, the mask, U+0001, then the
// number with four decimals, such as 1234.5000 for 1234.5. U+0001 is the separator, so a mask must
// not contain it.
QString AmountToken(double value, const QString& mask) {
  return QChar(1) + mask + QChar(1) + QString::number(value, 'f', 4);
}

QString AmountTokenIf(double value, const QString& mask, bool showZero) {
  // The third part, 1 or 0, is how TokenValues tells this token from a plain AmountToken.
  return AmountToken(value, mask) + QChar(1) + (showZero ? QLatin1Char('1') : QLatin1Char('0'));
}

// Marks the returns one by one, each with its own post, and gives back the counters that were
// really stored. A return that is not found or cannot be posted is left out and the run goes on.
QList<qint64> MarkReturnsPrinted(TFormWindow& w, const QList<qint64>& counters) {
  QList<qint64> marked;
  fvdb::Table& t = *w.txForm;
  if (counters.isEmpty() || !t.active() || !t.canModify()) return marked;
  // The search below moves the window's table, so its place is kept first and restored at the end;
  // controls are disabled meanwhile so the window does not follow each step.
  const fvdb::Bookmark mark = t.bookmark();
  t.disableControls();
  // Only the printed flag changes: the checks of an interactive save are not made again (a
  // return imported without a value the window requires is still marked as printed).
  const bool wasPrinting = w.Printing;
  w.Printing = true;
  for (qint64 counter : counters) {
    try {
      if (!t.locate(QStringLiteral("Counter"), {counter})) continue;
      t.edit();
      t.fieldByName(QStringLiteral("Printed")).setAsBoolean(true);
      t.post();
      // Reached only once the post has succeeded, so the list never names a return whose flag was
      // not saved.
      marked << counter;
    } catch (const std::exception&) {
      // A failed edit or post can leave the record open; cancelling it drops the change before the
      // next return is located.
      if (t.state() != fvdb::DatasetState::Browse) t.cancel();
    }
  }
  // The former value is put back rather than false, since the caller may itself be in the middle
  // of printing.
  w.Printing = wasPrinting;
  t.enableControls();
  if (!mark.isEmpty()) t.returnTo(mark);
  return marked;
}

// The values are built in layers: shared tokens, account tokens if the layout wants them, the
// layout's own, and last the formatting of amounts. That pass must stay last because a layout can
// add amount tokens.
QHash<QString, QString> TokenValues(const TFormPrintLayout& layout, const TPrintContext& ctx,
                                    bool suppressZero, bool correctedFlag) {
  QHash<QString, QString> m;
  auto box = [](bool on) { return on ? QStringLiteral("+") : QStringLiteral(","); };
  m["~C"] = box(ctx.Flag("CorrectedG"));
  const QStringList indicia = {IndiciaLines.Line1, IndiciaLines.Line2, IndiciaLines.Line3,
                               IndiciaLines.Line4, IndiciaLines.Line5};
  for (int i = 0; i < 5; ++i) {
    m[QStringLiteral("~IND.%1").arg(i + 1)] = indicia.at(i);
    m[QStringLiteral("~F.%1").arg(i + 1)] = ctx.PayerLine(i + 1);
  }
  m["~F.6"] = ctx.PhoneLine;
  m["~FTIN"] = ctx.PayerTIN();
  m["~RTIN"] = ctx.RecipientTIN();
  for (int i = 0; i < 6; ++i) m[QStringLiteral("~R.%1").arg(i + 1)] = ctx.RecipientLine(i + 1);
  // The recipient's Intelligent Mail barcode (empty for a foreign address or a missing part).
  m["~ADFT"] = ctx.RecipientBarcode();
  if (layout.AccountTokens) {
    m["~OA"] = ctx.Text("Account");
    m["~PDFGLIMMER"] = QString();
  }
  if (layout.Tokens) {
    QHash<QString, QString> own;
    layout.Tokens(ctx, own);
    // Inserting replaces a value already present, so a layout can override any shared token by
    // using its name.
    for (auto it = own.cbegin(); it != own.cend(); ++it) m.insert(it.key(), it.value());
  }
  // Amount tokens (AmountToken) get the run's zero rule here, so a layout never reads the
  // preferences.
  for (auto it = m.begin(); it != m.end(); ++it) {
    if (!it.value().startsWith(QChar(1))) continue;
    // The leading U+0001 is dropped first, or the split would begin with an empty part. A plain
    // token then gives two parts, mask and number, and one from AmountTokenIf gives three, with
    // "1" meaning that a zero is shown. Any other count leaves the value as it is.
    const QStringList parts = it.value().mid(1).split(QChar(1));
    if (parts.size() == 2)
      it.value() =
          fvprint::FormatAmount(parts.at(1).toDouble(), parts.at(0), suppressZero, correctedFlag);
    else if (parts.size() == 3)
      it.value() = fvprint::FormatAmountIf(parts.at(1).toDouble(), parts.at(0),
                                           parts.at(2) == QLatin1String("1"), correctedFlag);
  }
  return m;
}

}  // namespace fvform
