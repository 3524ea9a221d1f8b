// The print layout of Form W-2G (see W2GPrint.h).
#include "forms/w2g/W2GPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "forms/w2g/RW2G.h"
#include "forms/w2g/W2GWager.h"
#include "forms/w2g/fmW2G.h"
#include "forms/w2g/uW2GDateRange.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"
#include "taxchild/FormWindow.h"

namespace w2gprint_detail {

using namespace fvform;

// Returns a function that is run later for each return. It captures the bare pointer, not a copy
// of the name, so callers must pass a string literal or other text that outlives the layout.
TTextOf DateOf(const char* field) {
  return [field](const TPrintContext& c) {
    return c.DateText(QString::fromLatin1(field), QStringLiteral("MM/dd/yyyy"));
  };
}

// Box 3 as printed in `width` characters (never cut inside the amount).
TTextOf WagerOf(int width) {
  // A null amount counts as zero and leaves just the type's name. The width decides how much of
  // the name survives: code 7 with 1,500.00 gives "Slots 1,500.00" in 15 characters but "Slo
  // 1,500.00" in 12.
  return [width](const TPrintContext& c) {
    if (!c.Return) return QString();
    const fvdb::Field* amount = c.Return->findField(QStringLiteral("Box3Amount"));
    return PrintedWagerDescription(c.Text(QStringLiteral("Box3Type")),
                                   amount && !amount->isNull() ? amount->asCurrency()
                                                               : fvdb::Currency(),
                                   width);
  };
}

// Limits a text to the width of its place on the form. Like DateOf it keeps the bare pointer, so
// the field name must be a literal.
TTextOf Cut(const char* field, int width) {
  return [field, width](const TPrintContext& c) {
    return c.Text(QString::fromLatin1(field)).left(width);
  };
}

// Each item gives its row, then its column, then its source. Rows are counted from the top of one
// form and must stay below DotLinesPerForm. Widths keep neighbours on a row apart: box 3 starts at
// column 39 with 12 characters and so ends at column 50, before box 4 at column 53.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 31, "CorrectedG"),
      PayerItem(3, 5, 1, 32),
      AmountItem(3, 39, "Box1", M11),
      TextItem(3, 53, DateOf("Box2")),
      PayerItem(4, 5, 2, 32),
      PayerItem(5, 5, 3, 32),
      TextItem(5, 39, WagerOf(12)),
      AmountItem(5, 53, "Box4", M11),
      PayerItem(6, 5, 4, 32),
      PayerItem(7, 5, 5, 32),
      FieldItem(7, 39, "Box5", 13),
      FieldItem(7, 56, "Box6"),
      AmountItem(9, 39, "Box7", M11),
      FieldItem(9, 56, "Box8"),
      PayerTINItem(11, 5),
      TextItem(11, 22,
               [](const TPrintContext& c) {
                 return c.ClientText(QStringLiteral("TelephoneForQuestions"));
               }),
      RecipientTINItem(12, 39, false),
      FieldItem(12, 56, "Box10"),
      FieldItem(14, 5, "Name1", 31),
      FieldItem(15, 5, "Name2", 31),
      FieldItem(15, 39, "Box11", 13),
      FieldItem(15, 53, "Box12", 13),
      FieldItem(17, 39, "Box13"),
      StreetItem(18, 5, 32),
      TextItem(18, 39, Cut("PayerStateID", 13)),
      AmountItem(18, 53, "Box14", M11),
      TextItem(21, 5, [](const TPrintContext& c) { return c.CityLine(32).left(31); }),
      AmountItem(21, 39, "Box15", M11),
      AmountItem(21, 53, "Box16", M11),
      AmountItem(24, 39, "Box17", M11),
      FieldItem(24, 53, "Box18", 13),
  };
}

}  // namespace w2gprint_detail

// Writes into the caller's table, replacing tokens of the same name and leaving the others alone.
// The date and box 3 come from the same builders as the dot-matrix form, called here at once with
// the context.
void W2GTokens(const fvform::TPrintContext& c, QHash<QString, QString>& m) {
  using namespace fvform;
  using namespace w2gprint_detail;
  m["~F.6"] = c.PayerTIN();
  m["~F.7"] = c.ClientText(QStringLiteral("TelephoneForQuestions"));
  m["~FPS.1"] = c.ClientText(QStringLiteral("Name1"));
  m["~FPS.2"] = c.ClientText(QStringLiteral("Street1"));
  // A foreign payer's last address line is made from Street3, the foreign state and the postal
  // code, with no ZIP extension; a domestic one uses City, State, Zip and ZipExt.
  m["~FPS.3"] =
      c.ClientFlag(QStringLiteral("Foreign"))
          ? Vexmo::FormatCityLineFull(c.ClientText(QStringLiteral("Street3")),
                                      c.ClientText(QStringLiteral("MMREFForeignState")),
                                      c.ClientText(QStringLiteral("MMREFPostalCode")), QString())
          : Vexmo::FormatCityLineFull(
                c.ClientText(QStringLiteral("City")), c.ClientText(QStringLiteral("State")),
                c.ClientText(QStringLiteral("Zip")), c.ClientText(QStringLiteral("ZipExt")));
  // The apartment joins the street on one line: "12 Oak St" with apartment "4" gives "12 Oak St #
  // 4". Without an apartment the " # " is left out too.
  const QString apt = c.Trimmed(QStringLiteral("Apartment"));
  const QString street =
      c.Trimmed(QStringLiteral("Street")) + (apt.isEmpty() ? QString() : QStringLiteral(" # ") + apt);
  // For a foreign winner Street3 holds the whole last line, so the city, state and ZIP columns are
  // not read.
  const QString city =
      c.Flag(QStringLiteral("Foreign"))
          ? c.Text(QStringLiteral("Street3"))
          : Vexmo::FormatCityLineFull(c.Text(QStringLiteral("City")), c.Text(QStringLiteral("State")),
                                      c.Text(QStringLiteral("Zip")), c.Text(QStringLiteral("ZipExt")));
  const QString lines[4] = {c.Text(QStringLiteral("Name1")), c.Text(QStringLiteral("Name2")),
                            street, city};
  // The same four address lines serve two sets of tokens, numbered from 1 while the array starts
  // at 0: the winner's first name line goes to both "~RPS.1" and "~RA.1".
  for (int i = 0; i < 4; ++i) {
    m[QStringLiteral("~RPS.%1").arg(i + 1)] = lines[i];
    m[QStringLiteral("~RA.%1").arg(i + 1)] = lines[i];
  }
  // The mailer carries no postal barcode.
  m["~ADFT"] = QString();
  m["~1"] = AmountToken(c.Amount(QStringLiteral("Box1")), M11);
  m["~2"] = DateOf("Box2")(c);
  m["~3"] = WagerOf(15)(c);
  m["~4"] = AmountToken(c.Amount(QStringLiteral("Box4")), M11);
  m["~5"] = c.Text(QStringLiteral("Box5"));
  m["~6"] = c.Text(QStringLiteral("Box6"));
  m["~7"] = AmountToken(c.Amount(QStringLiteral("Box7")), M11);
  m["~8"] = c.Text(QStringLiteral("Box8"));
  m["~9"] = c.RecipientTIN(true);
  m["~10"] = c.Text(QStringLiteral("Box10"));
  m["~11"] = c.Text(QStringLiteral("Box11"));
  m["~12"] = c.Text(QStringLiteral("Box12"));
  const QString state = c.Trimmed(QStringLiteral("Box13"));
  const QString stateId = c.Text(QStringLiteral("PayerStateID"));
  // State and identification share one token, as "NJ/123". With no state the token is empty, so
  // the slash never stands alone. The two tokens that follow carry the parts separately for images
  // that have a place for each.
  m["~13"] = state.isEmpty() ? QString() : state + QLatin1Char('/') + stateId;
  m["~13.A"] = c.Text(QStringLiteral("Box13"));
  m["~13.B"] = stateId;
  // Boxes 14 to 17 are amounts whose token number equals their column number, so one loop fills
  // "~14" from Box14 up to "~17" from Box17. Box 18 is text and stays outside it.
  for (int box = 14; box <= 17; ++box)
    m[QStringLiteral("~%1").arg(box)] =
        AmountToken(c.Amount(QStringLiteral("Box%1").arg(box)), M11);
  m["~18"] = c.Text(QStringLiteral("Box18"));
}

namespace w2gprint_detail {

// Collects the positions, sheet compositions, tokens and report hooks in one value. W2GPrintLayout
// runs it once and keeps the result.
TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fiW2G));
  l.OffsetRow = fiW2G;
  l.DotPayerLines = 0;
  l.LaserPayerLines = 0;
  l.GdiPayerLines = 0;
  // Two forms of 33 lines make a page of 66 lines. The row numbers in DotForm are relative to one
  // form, so a change of this number shifts the second form.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  // The alignment form carries today as the date won.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Box2")).setAsDate(QDate::currentDate());
  };
  // The 1096: the W-2G box at line 18, column 7; box 4's total as the tax withheld.
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 7;
  l.Dot1096TaxWithheld = true;
  l.Dot1096EmailColumn = 6;
  l.Gdi1096TypeColumn = 7;
  l.LaserUsesFormImages = true;
  l.BlankFillerTemplate = QStringLiteral("W2GA");  // copy A sheets are never left half empty
  l.Slots = 2;
  // This assignment replaces the whole set of compositions, so it must come before the entries 5
  // and 6 are set; placed after them it would discard both.
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.25, 7.3, 5),
                                                fvprint::Piece(0.5, 0.25, 7.3, 5));
  l.Compositions[5] = fvprint::WholeSheet(
      {fvprint::Piece(0.34375, 0.4375, 2.5, 5), fvprint::Piece(3.015375, 0.4375, 2.36875, 5),
       fvprint::Piece(5.546875, 0.4375, 2.5, 5), fvprint::Piece(0.34375, 5.5625, 2.5, 5),
       fvprint::Piece(2.9375, 5.5, 5, 5)},
      false);
  // The last piece starts at 11.375 and is 2.5 high, so it ends at 13.875: past a letter page, but
  // within the 14 inches of legal paper.
  l.Compositions[6] = fvprint::WholeSheet(
      {fvprint::Piece(0.390625, 0.4375, 2.46875, 5), fvprint::Piece(2.952875, 0.4375, 2.46875, 5),
       fvprint::Piece(5.546875, 0.4375, 2.5, 5), fvprint::Piece(0.390625, 5.5625, 2.46875, 5),
       fvprint::Piece(2.9375, 5.5, 5, 5), fvprint::Piece(0.5, 11.375, 7.3, 2.5)},
      true);
  // Must follow the two assignments above, which replace the entries whole and would reset the
  // flag. The form image still receives the apartment through W2GTokens.
  for (int n : {5, 6}) l.Compositions[n].OmitApartment = true;
  l.Tokens = W2GTokens;
  // A corrected return prints its zero amounts.
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");
  // Box 11 is also the account number of a W-2G return, so the delivery number and the account
  // come from the same identification.
  l.DeliveryNumberField = QStringLiteral("Box11");
  l.RegisterListing = RegisterListingOf<TrptW2GRegister>();
  // The control report of a period, a type of wager and perhaps one winner: the window's
  // table carries the dialog's filter until the report is gone (its destructor takes it off);
  // a run that ends before the report exists (a cancelled printer set-up or options dialog)
  // takes it off at once, so no later command works on a leftover subset.
  l.BeforeControlReport = [](TFormWindow& w) {
    // Without a dialog there is no period to ask for, and the report is declined by returning
    // false.
    TfmW2GDateRange* dlg = fmW2GDateRange.data();
    if (!dlg) return false;
    fvdb::Table& t = *w.txForm;
    // Name and TIN are offered from the current record. An inactive or empty table has none, so
    // the dialog gets empty texts instead of a field read.
    const bool any = t.active() && t.recordCount() > 0;
    dlg->SetRecipientName(any ? t.fieldByName(QStringLiteral("Name1")).asString() : QString());
    dlg->SetTIN(any ? t.fieldByName(QStringLiteral("TIN")).asString() : QString());
    QVector<QPair<QString, QString>> types;
    for (const TWagerType& type : WagerTypes()) types << qMakePair(type.Name, type.Code);
    dlg->SetWagerTypes(types);
    // Cancelling leaves before any filter has been set, so there is nothing to take off on this
    // path.
    if (fvui::prompter().execDialog(*dlg) != QDialog::Accepted) return false;
    // The position is marked before the filter goes on, because filtering can move the table off
    // the record the user was on.
    const fvdb::Bookmark mark = t.bookmark();
    const QString filter = dlg->BuildFilter();
    t.setFilter(filter);
    // An empty filter text means every return qualifies, and filtering is then switched off rather
    // than left on with nothing to test.
    t.setFiltered(!filter.isEmpty());
    // When no return matches, the filter comes off and the old position is restored before the
    // message appears, so the window is not left showing an empty table. If the marked record
    // cannot be found again, the table is refreshed instead.
    if (t.recordCount() == 0) {
      W2GRemoveFilter(t);
      if (!t.returnTo(mark)) t.refresh();
      Vexmo::ErrorAbort(QStringLiteral("No activity found ") + dlg->PeriodTitle);
    }
    return true;
  };
  // Undoes what BeforeControlReport set on the window's table, then refreshes so the window shows
  // the returns that the filter had hidden.
  l.ControlReportAbandoned = [](TFormWindow& w) {
    W2GRemoveFilter(*w.txForm);
    w.txForm->refresh();
  };
  // The report is created on the heap and handed to the caller as its base type. The period title
  // and the winner mark are read from the dialog again here, so they match the filter only while
  // the dialog keeps the values it was accepted with.
  l.ControlReport = [](fvdb::Table& t, const TRegisterClient& c, bool dashes, bool truncate) {
    auto* r = new TrptW2G(t, c, dashes);
    r->SetTruncateTINs(truncate);
    if (const TfmW2GDateRange* dlg = fmW2GDateRange.data()) {
      r->SetPeriodTitle(dlg->PeriodTitle);
      r->SetWinnerMark(dlg->WinnerMark());
    }
    return static_cast<TrptRegister*>(r);
  };
  return l;
}

}  // namespace w2gprint_detail

// Built on the first call and shared by reference afterwards; C++ makes the initialisation of such
// a local static happen once even with several threads.
const fvform::TFormPrintLayout& W2GPrintLayout() {
  static const fvform::TFormPrintLayout layout = w2gprint_detail::BuildPrintLayout();
  return layout;
}
