// The print layout of Form 1098-C (see T98CPrint.h).
#include "forms/1098c/T98CPrint.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Messages.h"
#include "forms/1098c/RT98C.h"
#include "forms/1098c/uT98CDateRange.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"
#include "taxchild/FormWindow.h"

namespace t98cprint_detail {

using namespace fvform;

// A date box as "mm/dd/yyyy", empty when no date is set.
TTextOf DateOf(const char* field) {
  // The lambda keeps the pointer, not a copy of the name, so the argument must outlive the layout.
  // String literals do.
  return [field](const TPrintContext& c) {
    return c.DateText(QString::fromLatin1(field), QStringLiteral("MM/dd/yyyy"));
  };
}

// Text that ignores the return altogether. It is paired with a condition, as for box 6a, where the
// mark's place depends on the flag and no field holds the text to print. The pointer must stay
// valid as in DateOf.
TTextOf Fixed(const char* text) {
  return [text](const TPrintContext&) { return QString::fromLatin1(text); };
}

// True when the flag has the wanted state and the optional extra condition holds. Passing false
// gives the "No" mark: with Box6a unset the dot form prints XX at column 65, with Box6a set at
// column 61.
TCondition FlagSet(const char* field, bool set, TCondition also = {}) {
  // An empty extra condition counts as met. The test for it comes before the call because calling
  // an empty std::function throws.
  return [field, set, also](const TPrintContext& c) {
    return c.Flag(QString::fromLatin1(field)) == set && (!also || also(c));
  };
}

// Both conditions must be callable, since neither is tested for being empty. The second is
// evaluated only when the first holds.
TCondition And(TCondition a, TCondition b) {
  return [a, b](const TPrintContext& c) { return a(c) && b(c); };
}

// Whole rows and columns on a character grid, the row first; the last item stands on row 42 of the
// 66-line form. Box6c puts its XX on two rows, 36 and 37. Exactly one of the two Box6a items
// prints for a return.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      TextItem(3, 42, DateOf("Box1")),
      PayerItem(4, 7, 2, 32),
      PayerItem(5, 7, 3, 32),
      PayerItem(6, 7, 4, 32),
      FieldItem(6, 42, "Box2a"),
      PayerItem(7, 7, 5, 32),
      PhoneItem(8, 7),
      FieldItem(8, 41, "Box2b"),
      FieldItem(8, 48, "Box2c", 8),
      FieldItem(8, 58, "Box2d", 9),
      PayerTINItem(11, 9),
      RecipientTINItem(11, 26, false),
      FieldItem(11, 42, "Box3"),
      MarkItem(13, 42, "Box4a"),
      FieldItem(14, 7, "Name1", 32),
      StreetItem(16, 7, 32),
      FieldItem(17, 7, "Street2", 32),
      TextItem(17, 48, DateOf("Box4b")),
      CityItem(19, 7, 40),
      AmountItem(19, 45, "Box4c", M13),
      MarkItem(20, 8, "Box5a"),
      MarkItem(23, 8, "Box5b"),
      FieldItem(28, 7, "Box5c"),
      TextItem(32, 61, Fixed("XX"), FlagSet("Box6a", true)),
      TextItem(32, 65, Fixed("XX"), FlagSet("Box6a", false)),
      AmountItem(35, 7, "Box6b", M13),
      MarkItem(36, 65, "Box6c", "XX"),
      MarkItem(37, 65, "Box6c", "XX"),
      FieldItem(39, 7, "Box6cDesc"),
      MarkItem(42, 65, "Box7", "XX"),
  };
}

// Holds the positions for both kinds of paper in one list. Each item is tied to the pre-printed or
// the overlay condition, so the choice is made when a return is printed, not when the list is
// built.
QVector<TPrintItem> LaserForm() {
  const TCondition pre = PrePrinted();
  const TCondition ov = WithOverlay();
  // Adds the paper condition without losing one the item already has. The Name1 item of copy A,
  // for example, ends up needing both copy A and pre-printed paper. An item with no condition
  // takes the paper condition alone, because And cannot be given an empty one.
  const auto when = [](TPrintItem i, TCondition c) {
    i.When = i.When ? And(i.When, c) : c;
    return i;
  };
  // Pre-printed sheets, one return a page, rows from the top of the page.
  QVector<TPrintItem> preItems = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PhoneItem(9.6f, 3),
      PayerTINItem(13, 7),
      RecipientTINItem(13, 22),
      TextItem(4.5f, 39, DateOf("Box1")),
      FieldItem(7.5f, 39, "Box2a"),
      FieldItem(9.7f, 38, "Box2b"),
      FieldItem(9.7f, 44, "Box2c"),
      FieldItem(9.7f, 54, "Box2d"),
      FieldItem(13, 40, "Box3"),
      MarkItem(14.95f, 38.5f, "Box4a"),
      TextItem(18, 45, DateOf("Box4b")),
      AmountItem(20.75f, 40, "Box4c", M15),
      MarkItem(21.9f, 4.5f, "Box5a"),
      MarkItem(24.95f, 4.5f, "Box5b"),
      FieldItem(30, 5, "Box5c"),
      TextItem(33.9f, 58, Fixed("X"), FlagSet("Box6a", true)),
      TextItem(33.85f, 62.25f, Fixed("X"), FlagSet("Box6a", false)),
      AmountItem(36.75f, 5, "Box6b", M15),
      MarkItem(38.4f, 62.5f, "Box6c"),
      FieldItem(40, 5, "Box6cDesc"),
      MarkItem(43.95f, 62.5f, "Box7"),
  };
  // The five payer lines fall on rows 4.5 to 8.5, just above the telephone at 9.6.
  for (int n = 1; n <= 5; ++n) preItems << PayerItem(3.5f + n, 3, n);
  // Copy A and the other copies show the recipient differently: six running lines on rows 15.9 to
  // 20.9 here, and separate name, street and city items for copy A below. The conditions keep the
  // two blocks from printing over each other.
  for (int n = 1; n <= 6; ++n) preItems << RecipientLineItem(14.9f + n, 3, n, NotFedCopyA());
  preItems << FieldItem(15.75f, 3, "Name1", 0, FedCopyA()) << StreetItem(17.75f, 3, 40, FedCopyA())
           << FieldItem(18.75f, 3, "Street2", 0, FedCopyA()) << CityItem(20.75f, 3, 40, FedCopyA());
  // Over an overlay, two returns a page in slots of 33 rows; the payer's block always.
  QVector<TPrintItem> ovItems = {
      MarkItem(1.8f, 21.5f, "Void"),
      MarkItem(1.8f, 29.5f, "CorrectedG"),
      PhoneItem(10.8f, 3),
      PayerTINItem(12.8f, 7),
      RecipientTINItem(12.8f, 22),
      TextItem(4.5f, 40, DateOf("Box1")),
      FieldItem(7.1f, 40, "Box2a"),
      FieldItem(10.1f, 38.5f, "Box2b"),
      FieldItem(10.1f, 44, "Box2c"),
      FieldItem(10.1f, 54.5f, "Box2d"),
      FieldItem(12.8f, 40, "Box3"),
      MarkItem(14.09f, 38.65f, "Box4a"),
      TextItem(16.6f, 45, DateOf("Box4b")),
      AmountItem(18.8f, 41, "Box4c", M15),
      MarkItem(20.09f, 38.65f, "Box5a"),
      MarkItem(22.09f, 38.65f, "Box5b"),
      FieldItem(24.8f, 5, "Box5c"),
      TextItem(26.52f, 26.6f, Fixed("X"), FlagSet("Box6a", true)),
      TextItem(26.52f, 32.8f, Fixed("X"), FlagSet("Box6a", false)),
      AmountItem(26.8f, 41, "Box6b", M15),
      MarkItem(27.96f, 62.5f, "Box6c"),
      FieldItem(28.8f, 5, "Box6cDesc"),
      MarkItem(29.97f, 62.5f, "Box7"),
  };
  for (int n = 1; n <= 5; ++n) ovItems << PayerItem(3.8f + n, 3, n);
  // No copy condition here: over an overlay each copy gets the same six lines, on rows 16 to 21.
  for (int n = 1; n <= 6; ++n) ovItems << RecipientLineItem(15.0f + n, 3, n);
  // The paper conditions are added only after both lists are complete, so the items appended by
  // the loops get them too.
  QVector<TPrintItem> items;
  for (const TPrintItem& i : preItems) items << when(i, pre);
  for (const TPrintItem& i : ovItems) items << when(i, ov);
  return items;
}

// Positions for the form-image text, with one set for all paper. As on pre-printed sheets, copy A
// takes the recipient from single fields and the other copies from the six recipient lines.
QVector<TPrintItem> GdiText() {
  const TCondition fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      PhoneItem(10.5f, 6.5f),
      PayerTINItem(14, 10),
      RecipientTINItem(14, 26),
      FieldItem(16.8f, 6.5f, "Name1", 0, fed),
      StreetItem(18.8f, 6.5f, 40, fed),
      FieldItem(19.8f, 6.5f, "Street2", 0, fed),
      CityItem(21.8f, 6.5f, 40, fed),
      TextItem(5.4f, 42, DateOf("Box1")),
      FieldItem(8.4f, 42, "Box2a"),
      FieldItem(10.8f, 42, "Box2b"),
      FieldItem(10.8f, 47, "Box2c"),
      FieldItem(10.8f, 57, "Box2d"),
      FieldItem(14, 43, "Box3"),
      MarkItem(16, 42.1f, "Box4a"),
      TextItem(19.2f, 48, DateOf("Box4b")),
      AmountItem(21.8f, 44, "Box4c", M15),
      MarkItem(22.9f, 8, "Box5a"),
      MarkItem(25.9f, 8, "Box5b"),
      FieldItem(31, 9, "Box5c"),
      TextItem(35, 61.5f, Fixed("X"), FlagSet("Box6a", true)),
      TextItem(35, 66, Fixed("X"), FlagSet("Box6a", false)),
      AmountItem(37.8f, 11, "Box6b", M15),
      MarkItem(39.5f, 66, "Box6c"),
      FieldItem(41.5f, 9, "Box6cDesc"),
      MarkItem(45, 66, "Box7"),
  };
  for (int n = 1; n <= 5; ++n) items << PayerItem(4.5f + n, 6.5f, n);
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(15.6f + n, 6.5f, n, NotFedCopyA());
  return items;
}

// The part after the semicolon is the pattern for negative amounts: parentheses and one digit
// place fewer.
const QString kM8 = QStringLiteral("00000000.00;(0000000.00)");

// Maps the template's tokens to the values of the current return. A token name must match the
// template's spelling exactly. DateOf returns a function, so it is called on the context at once
// to get the text.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  m["~1"] = DateOf("Box1")(c);
  m["~2A"] = c.Text("Box2a");
  m["~2B"] = c.Text("Box2b");
  m["~2C"] = c.Text("Box2c");
  m["~2D"] = c.Text("Box2d");
  m["~3"] = c.Text("Box3");
  m["~4A"] = BoxToken(c.Flag("Box4a"));
  m["~4B"] = DateOf("Box4b")(c);
  m["~4C"] = AmountToken(c.Amount("Box4c"), kM8);
  m["~5A"] = BoxToken(c.Flag("Box5a"));
  m["~5B"] = BoxToken(c.Flag("Box5b"));
  m["~5C"] = c.Text("Box5c");
  m["~6AY"] = BoxToken(c.Flag("Box6a"));
  // Derived from the same flag as the "Yes" token, so one of the two is marked and the other is
  // not.
  m["~6AN"] = BoxToken(!c.Flag("Box6a"));
  m["~6B"] = AmountToken(c.Amount("Box6b"), kM8);
  m["~6C.1"] = BoxToken(c.Flag("Box6c"));
  m["~6C.2"] = c.Text("Box6cDesc");
  m["~7"] = BoxToken(c.Flag("Box7"));
}

// The return the user stood on when the control report's date range was chosen.
fvdb::Bookmark& RangeMark() {
  // There is one mark for the whole program, filled just before the range filter goes on and
  // emptied by RemoveRange.
  static fvdb::Bookmark mark;
  return mark;
}

// The date range taken off the table, which goes back to that return (refreshed when it is
// gone).
void RemoveRange(fvdb::Table& t) {
  // The filter comes off first, since the marked return may lie outside the range and could not be
  // reached while it is on.
  T98CRemoveDateFilter(t);
  // Copied and cleared before the move, so a mark is used once even when returnTo throws.
  const fvdb::Bookmark mark = RangeMark();
  RangeMark() = fvdb::Bookmark();
  // An empty mark, a false result and a std::exception all end the same way, in the refresh below.
  try {
    if (!mark.isEmpty() && t.returnTo(mark)) return;
  } catch (const std::exception&) {
  }
  t.refresh();
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1098C));
  l.OffsetRow = fi1098C;
  l.DotPayerLines = 0;
  l.AccountTokens = false;  // "~OA" and "~PDFGLIMMER" stay as a template has them
  l.LaserPayerLines = 0;
  l.DotLinesPerForm = 66;
  l.DotFormsPerPage = 1;
  l.DotForm = DotForm();
  // The alignment form also shows the six check marks.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    // With Box6a set, the sample shows the "Yes" mark at column 61; the "No" position at column 65
    // stays blank.
    for (const char* f : {"Box4a", "Box5a", "Box5b", "Box6a", "Box6c", "Box7"})
      t.fieldByName(QString::fromLatin1(f)).setAsBoolean(true);
  };
  l.Dot1096TypeColumn = 23;
  l.Dot1096ZipExt = true;  // the 1096 city line keeps the payer's ZIP+4
  l.Dot1096TypeLine = 17;
  l.Dot1096FinalColumn = 76;
  l.Dot1096TaxWithheld = false;
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  // The pre-printed items run down to row 43.95, past the 33-row slot, so two returns cannot share
  // such a sheet. The overlay items end at 29.97 and fit.
  l.LaserPrePrintedOnePerPage = true;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 18.75f;
  l.Laser1096TypeRow = 24.25f;
  l.LaserInstructionsWithCopyC = true;  // the instructions overlay is printed with copy C
  l.Laser1096TaxWithheld = false;
  l.Slots = 2;
  l.TextSlots = 1;  // the text body fills the sheet
  l.TextFormHeight = 11;
  l.GdiText = GdiText();
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.3, 7.3, 4.7),
                                                fvprint::Piece(0.5, 0.25, 7.3, 4.5));
  // Replaces one entry of the set made just above, so it must stay after that assignment.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.59375, 0.5, 7.3, 4.5), fvprint::Piece(0.59375, 5.25, 7.3, 4.7),
       fvprint::Piece(0.5, 11.0, 7.3, 2.75)},
      true);
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 22.25f;
  l.RegisterListing = RegisterListingOf<TrptT98CRegister>();
  // The control report of a date range: the window's table carries the range's filter until
  // the report is gone (its destructor takes it off).
  l.BeforeControlReport = [](TFormWindow& w) {
    // A missing or cancelled dialog ends here, before the table is touched, so there is nothing to
    // undo.
    TfmT98cDateRange* dlg = fmT98cDateRange.data();
    if (!dlg || fvui::prompter().execDialog(*dlg) != QDialog::Accepted) return false;
    fvdb::Table& t = *w.txForm;
    // Taken before the filter is set, because filtering can move the table off the user's return.
    RangeMark() = t.bookmark();
    const QString filter = dlg->BuildDateFilter();
    // An empty filter text means no range was given; the table then stays unfiltered and the
    // report covers all its returns.
    t.setFilter(filter);
    t.setFiltered(!filter.isEmpty());
    if (t.recordCount() == 0) {
      // The range comes off before the message is raised, so the user is back on the marked return
      // with the table unfiltered.
      RemoveRange(t);
      Vexmo::ErrorAbort(QStringLiteral("There are no records satisfying the specified date range"));
    }
    return true;
  };
  // Goes through RemoveRange, not just the filter removal, so the table also returns to the marked
  // return.
  l.ControlReportAbandoned = [](TFormWindow& w) { RemoveRange(*w.txForm); };
  l.ControlReport = [](fvdb::Table& t, const TRegisterClient& c, bool dashes, bool truncate) {
    // Created without a QObject parent, so nothing deletes it automatically. Whoever receives the
    // pointer must, and the table stays filtered until then.
    auto* r = new TrptT98C(t, c, dashes);
    r->SetTruncateTINs(truncate);
    // The range texts come from the same dialog that built the filter. Without the dialog the
    // report keeps its empty texts.
    if (const TfmT98cDateRange* dlg = fmT98cDateRange.data()) {
      r->SetContributionRange(dlg->ContributionRangeText);
      r->SetSaleRange(dlg->SaleRangeText);
    }
    return static_cast<TrptRegister*>(r);
  };
  return l;
}

}  // namespace t98cprint_detail

const fvform::TFormPrintLayout& T98CPrintLayout() {
  // Built on the first call and shared afterwards; later calls return the same object.
  static const fvform::TFormPrintLayout layout = t98cprint_detail::BuildPrintLayout();
  return layout;
}
