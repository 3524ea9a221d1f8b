// The print layout of Form 1099-B (see BPrint.h).
#include "forms/1099b/BPrint.h"

#include "core/FormCatalog.h"
#include "forms/1099b/RBReg.h"
#include "forms/1099b/Rb.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace bprint_detail {

using fvform::AmountItem;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::TCondition;
using fvform::TPrintContext;
using fvform::TPrintItem;
using fvform::TTextOf;

// DateItem and Tokens both use this format, so a date reads the same on a placed form and in a
// template: March 5, 2015 prints as 03/05/2015.
const QString kDate = QStringLiteral("MM/dd/yyyy");

// The returned function holds its own QString copy of the column name and reads the date only when
// it is called with a print context. It therefore doesn't depend on how long the caller's pointer
// stays valid.
TTextOf DateOf(const char* field) {
  const QString f = QString::fromLatin1(field);
  return [f](const TPrintContext& c) { return c.DateText(f, kDate); };
}

// The text comes from a function, which doesn't show from outside which column it reads. Fields
// names that column explicitly, so the two uses of `field` must stay the same.
TPrintItem DateItem(float line, float column, const char* field) {
  TPrintItem i = fvform::TextItem(line, column, DateOf(field));
  i.Fields = {QString::fromLatin1(field)};
  return i;
}

// A state identification number in its own font size when longer than `limit`.
TCondition LongerThan(const char* field, int limit, bool longer) {
  const QString f = QString::fromLatin1(field);
  // `longer` picks the side of the limit, so two conditions built with the same limit and opposite
  // flags can never both hold. With a limit of 12, a text of 12 characters meets only the `false`
  // one and a text of 13 only the `true` one.
  return
      [f, limit, longer](const TPrintContext& c) { return (c.Text(f).size() > limit) == longer; };
}

// Works on its own copy of the item and hands that back, so it can wrap an item inside a list; the
// result has to be used, as the argument is left unchanged.
TPrintItem Sized(TPrintItem i, int points) {
  i.Points = points;
  return i;
}

TPrintItem Compressed(TPrintItem i, int above) {
  i.CompressAbove = above;
  return i;
}

// Places values by whole lines and columns and, unlike LaserForm and GdiText, attaches no copy
// conditions of its own. The recipient's lines are therefore placed field by field once, and of
// the three Form 8949 texts only the first, the letter, is printed.
QVector<TPrintItem> DotForm() {
  using fvform::M10;
  using fvform::M12;
  // The state number starts at column 17 and its tax at column 29, so there are 12 columns between
  // them; the 11 given with the number belongs to that gap. Moving either column means checking
  // the other.
  return {
      MarkItem(0, 33, "CorrectedG"),
      fvform::PayerItem(2, 7, 1, 32),
      fvform::PayerItem(3, 7, 2, 32),
      FieldItem(3, 48, "CB8949A"),
      fvform::PayerItem(4, 7, 3, 32),
      fvform::PayerItem(5, 7, 4, 32),
      fvform::PayerItem(6, 7, 5, 32),
      FieldItem(6, 42, "Description"),
      fvform::PhoneItem(8, 7),
      DateItem(8, 42, "Acquisition"),
      DateItem(8, 56, "Disposition"),
      AmountItem(10, 41, "Proceeds", M12),
      AmountItem(10, 55, "Cost", M12),
      fvform::PayerTINItem(12, 9),
      fvform::RecipientTINItem(12, 26, false),
      FieldItem(12, 47, "Code"),
      AmountItem(12, 55, "Adjustments", M12),
      FieldItem(14, 7, "Name1", 32),
      MarkItem(14, 52, "ShortTerm"),
      FieldItem(15, 7, "Name2", 32),
      MarkItem(15, 52, "LongTerm"),
      MarkItem(15, 65, "BasisReported"),
      fvform::StreetItem(17, 7, 32),
      AmountItem(17, 41, "Federal", M12),
      MarkItem(17, 65, "Noncovered"),
      FieldItem(18, 7, "Street2", 32),
      MarkItem(19, 52, "Gp"),
      fvform::CityItem(20, 7, 32),
      MarkItem(20, 52, "Gplc"),
      MarkItem(20, 65, "LossNotAllowed"),
      FieldItem(23, 7, "Account"),
      MarkItem(23, 36, "SecondTINNotice"),
      AmountItem(23, 41, "Profit", M12),
      AmountItem(23, 55, "UnrealLastYear", M12),
      FieldItem(25, 7, "Cusip"),
      AmountItem(26, 41, "UnrealThisYear", M12),
      AmountItem(26, 55, "Aggregate", M12),
      FieldItem(27, 11, "State1"),
      FieldItem(27, 17, "PayerState1Number", 11),
      AmountItem(27, 29, "State1Tax", M10),
      FieldItem(28, 11, "State2"),
      FieldItem(28, 17, "PayerState2Number", 11),
      AmountItem(28, 29, "State2Tax", M10),
      AmountItem(28, 55, "Bartering", M12),
  };
}

// Holds the recipient's block twice in one list: field by field for the preprinted Copy A, and as
// numbered recipient lines for everything else. The conditions choose between them while printing,
// so an item of either block added without its condition would print over the other block.
QVector<TPrintItem> LaserForm() {
  using fvform::M12;
  using fvform::M13;
  // These two conditions ask about the preprinted Copy A, while GdiText asks about Copy A itself.
  // The pairs are not interchangeable between the two lists.
  const TCondition fedA = fvform::PrePrintedFedCopyA();
  const TCondition notFedA = fvform::NotPrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.75f, "CorrectedG"),
      fvform::PhoneItem(9.65f, 3),
      fvform::PayerTINItem(13.75f, 7),
      fvform::RecipientTINItem(13.75f, 23),
      FieldItem(4.5f, 45, "CB8949A", 0, fedA),
      FieldItem(15.65f, 3, "Name1", 0, fedA),
      FieldItem(16.65f, 3, "Name2", 0, fedA),
      fvform::StreetItem(18.65f, 3, 40, fedA),
      FieldItem(19.65f, 3, "Street2", 0, fedA),
      fvform::CityItem(22, 3, 40, fedA),
      FieldItem(4, 45, "CB8949A", 0, notFedA),
      FieldItem(5, 38, "CB8949B", 0, notFedA),
      FieldItem(6, 38, "CB8949C", 0, notFedA),
      FieldItem(24.75f, 4, "Account"),
      MarkItem(24.75f, 33, "SecondTINNotice"),
      FieldItem(26.75f, 4, "Cusip"),
      FieldItem(7.75f, 38, "Description"),
      DateItem(9.75f, 39, "Acquisition"),
      DateItem(9.75f, 53, "Disposition"),
      AmountItem(11.75f, 38, "Proceeds", M13),
      AmountItem(11.75f, 52, "Cost", M13),
      FieldItem(13.75f, 43, "Code"),
      AmountItem(13.75f, 52, "Adjustments", M13),
      MarkItem(15.85f, 48.8f, "ShortTerm"),
      MarkItem(16.85f, 48.8f, "LongTerm"),
      MarkItem(16.85f, 62.1f, "BasisReported"),
      AmountItem(18.75f, 38, "Federal", M13),
      MarkItem(18.85f, 62.1f, "Noncovered"),
      MarkItem(20.85f, 48.8f, "Gp"),
      MarkItem(21.85f, 48.8f, "Gplc"),
      MarkItem(21.85f, 62.1f, "LossNotAllowed"),
      AmountItem(24.75f, 38, "Profit", M13),
      AmountItem(24.75f, 52, "UnrealLastYear", M13),
      AmountItem(27.75f, 38, "UnrealThisYear", M13),
      AmountItem(27.75f, 52, "Aggregate", M13),
      AmountItem(29.75f, 52, "Bartering", M13),
      FieldItem(28.9f, 7, "State1"),
      Compressed(FieldItem(28.9f, 14, "PayerState1Number"), 11),
      AmountItem(28.9f, 25, "State1Tax", M12),
      FieldItem(29.9f, 7, "State2"),
      Compressed(FieldItem(29.9f, 14, "PayerState2Number"), 11),
      AmountItem(29.9f, 25, "State2Tax", M12),
  };
  for (int n = 1; n <= 5; ++n) items << fvform::PayerItem(3.5f + n, 3, n);
  for (int n = 1; n <= 6; ++n) items << fvform::RecipientLineItem(16.0f + n, 3, n, notFedA);
  return items;
}

// Carries the same values as LaserForm at positions of its own, so a value added to or moved in
// one list has to be considered in the other as well. The state boxes are added from a small
// table, since their number is drawn in one of two sizes.
QVector<TPrintItem> GdiText() {
  using fvform::M12;
  using fvform::M13;
  const TCondition fedA = fvform::FedCopyA();
  const TCondition notFedA = fvform::NotFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(3, 32.5f, "CorrectedG"),
      fvform::PhoneItem(10.8f, 6.5f),
      fvform::PayerTINItem(15, 10),
      fvform::RecipientTINItem(15, 27),
      FieldItem(4.8f, 47.9f, "CB8949A", 0, notFedA),
      FieldItem(5.8f, 40.9f, "CB8949B", 0, notFedA),
      FieldItem(6.8f, 40.9f, "CB8949C", 0, notFedA),
      FieldItem(5.6f, 47.9f, "CB8949A", 0, fedA),
      FieldItem(16.9f, 6.5f, "Name1", 0, fedA),
      FieldItem(17.9f, 6.5f, "Name2", 0, fedA),
      fvform::StreetItem(19.8f, 6.5f, 40, fedA),
      FieldItem(20.8f, 6.5f, "Street2", 0, fedA),
      fvform::CityItem(23, 6.5f, 40, fedA),
      FieldItem(25.8f, 7, "Account"),
      FieldItem(27.8f, 7, "Cusip"),
      MarkItem(25.8f, 36, "SecondTINNotice"),
      FieldItem(8.8f, 40.9f, "Description"),
      DateItem(10.8f, 43, "Acquisition"),
      DateItem(10.8f, 57, "Disposition"),
      AmountItem(12.8f, 41, "Proceeds", M13),
      AmountItem(12.8f, 55, "Cost", M13),
      FieldItem(14.8f, 47, "Code"),
      AmountItem(14.8f, 55, "Adjustments", M13),
      MarkItem(17, 51.55f, "ShortTerm"),
      MarkItem(18, 51.55f, "LongTerm"),
      MarkItem(18, 65, "BasisReported"),
      AmountItem(19.8f, 41, "Federal", M13),
      MarkItem(20, 65, "Noncovered"),
      MarkItem(22, 51.55f, "Gp"),
      MarkItem(23, 51.55f, "Gplc"),
      MarkItem(23, 65, "LossNotAllowed"),
      AmountItem(25.8f, 41, "Profit", M13),
      AmountItem(25.8f, 55, "UnrealLastYear", M13),
      AmountItem(28.8f, 41, "UnrealThisYear", M13),
      AmountItem(28.8f, 55, "Aggregate", M13),
      AmountItem(30.8f, 55, "Bartering", M13),
  };
  // Each row keeps a state's three columns together with its line, so both states go through
  // identical items in the loop below. The rows are 1.2 lines apart, not a whole line.
  const struct {
    float line;
    const char* state;
    const char* number;
    const char* tax;
  } states[] = {{29.8f, "State1", "PayerState1Number", "State1Tax"},
                {31, "State2", "PayerState2Number", "State2Tax"}};
  // The state number is added twice at the same spot under opposite conditions: up to 12
  // characters in the usual size, from 13 in 8 points. The limits of the pair must stay equal, or
  // a number could print twice or not at all.
  for (const auto& s : states) {
    items << FieldItem(s.line, 10, s.state)
          << FieldItem(s.line, 17, s.number, 0, LongerThan(s.number, 12, false))
          << Sized(FieldItem(s.line, 17, s.number, 0, LongerThan(s.number, 12, true)), 8)
          << AmountItem(s.line, 28, s.tax, M12);
  }
  for (int n = 1; n <= 5; ++n) items << fvform::PayerItem(4.6f + n, 6.5f, n);
  for (int n = 1; n <= 6; ++n) items << fvform::RecipientLineItem(16.1f + n, 6.5f, n, notFedA);
  return items;
}

// Fills the caller's table with this form's tokens; a key already in it gets the value set here.
// Texts go in as read, flags through BoxToken and amounts through AmountToken. The keys have to
// match the templates letter for letter.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  using fvform::AmountToken;
  using fvform::BoxToken;
  using fvform::M12;
  // This is the second-notice mark, not part of box 2, whose two marks are ~2S and ~2L further
  // down.
  m["~2TIN"] = BoxToken(c.Flag("SecondTINNotice"));
  m["~CUSIP"] = c.Text("Cusip");
  m["~89A"] = c.Text("CB8949A");
  m["~89B"] = c.Text("CB8949B");
  m["~89C"] = c.Text("CB8949C");
  m["~1A"] = c.Text("Description");
  m["~1B"] = c.DateText("Acquisition", kDate);
  m["~1C"] = c.DateText("Disposition", kDate);
  // All amount tokens use M12, even for columns that the laser and form-image lists place with
  // M13.
  m["~1D"] = AmountToken(c.Amount("Proceeds"), M12);
  m["~1E"] = AmountToken(c.Amount("Cost"), M12);
  m["~1F"] = c.Text("Code");
  m["~1G"] = AmountToken(c.Amount("Adjustments"), M12);
  m["~2S"] = BoxToken(c.Flag("ShortTerm"));
  m["~2L"] = BoxToken(c.Flag("LongTerm"));
  m["~3"] = BoxToken(c.Flag("BasisReported"));
  m["~4"] = AmountToken(c.Amount("Federal"), M12);
  m["~5"] = BoxToken(c.Flag("Noncovered"));
  m["~6A"] = BoxToken(c.Flag("Gp"));
  m["~6B"] = BoxToken(c.Flag("Gplc"));
  m["~7"] = BoxToken(c.Flag("LossNotAllowed"));
  m["~8"] = AmountToken(c.Amount("Profit"), M12);
  m["~9"] = AmountToken(c.Amount("UnrealLastYear"), M12);
  m["~10"] = AmountToken(c.Amount("UnrealThisYear"), M12);
  m["~11"] = AmountToken(c.Amount("Aggregate"), M12);
  // The numbers pass from 11 to 13 because box 12 has no column behind it; the window shows that
  // box without a control.
  m["~13"] = AmountToken(c.Amount("Bartering"), M12);
  // From here A and B mean the first and second state, not sub-boxes as in ~1A and ~1B: ~15B is
  // the second state's payer number.
  m["~14A"] = c.Text("State1");
  m["~14B"] = c.Text("State2");
  m["~15A"] = c.Text("PayerState1Number");
  m["~15B"] = c.Text("PayerState2Number");
  m["~16A"] = AmountToken(c.Amount("State1Tax"), M12);
  m["~16B"] = AmountToken(c.Amount("State2Tax"), M12);
}

// The three item lists are built here once, while Tokens, the alignment sample and the items'
// conditions are stored as functions and work on the data they are given later. No return's value
// may therefore be read in this function.
fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi1099B));
  l.OffsetRow = 7;
  l.DotPayerLines = 1;  // narrow lines (the city line at most 32), the second name line kept
  l.LaserPayerLines = 0;
  // Two forms of 33 lines make a page of 66, so these two numbers have to change together.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 49;
  l.Dot1096TypeLine = 17;
  l.Dot1096FinalColumn = 76;
  // The alignment sample shows every check mark of the form (a void mark has no place on it).
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName("Void").setAsBoolean(false);
    // Sets ShortTerm with LongTerm and Gp with Gplc, pairs the window treats as exclusive; the
    // sample is there to show positions, not a valid return.
    for (const char* f : {"SecondTINNotice", "ShortTerm", "LongTerm", "BasisReported", "Gp", "Gplc",
                          "Noncovered", "LossNotAllowed"})
      t.fieldByName(QString::fromLatin1(f)).setAsBoolean(true);
  };
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = LaserForm();
  l.Laser1096TaxColumn = 43;
  l.Laser1096TypeColumn = 45.25f;
  l.Laser1096TypeRow = 24.25f;
  l.Slots = 2;
  l.TextFormHeight = 5.5;
  l.GdiText = GdiText();
  // This assignment replaces the whole set, so it must come before entry 3 is filled in below; the
  // other way round the pressure-seal sheet would be lost.
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 5.0),
                                                fvprint::Piece(0.5, 0.25, 7.5, 4.5));
  // The pressure-seal set (instructions, copy B, mailer face) needs a legal sheet.
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.625, 0.6, 7.5, 4.5), fvprint::Piece(0.625, 5.25, 7.3, 4.75),
       fvprint::Piece(0.5, 11, 7.3, 2.75)},
      true);
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 48.5f;
  // Only the report classes are named here. Their constructors need a table and a client, and
  // neither exists while the layout is being built.
  l.RegisterListing = fvform::RegisterListingOf<TrptBRegister>();
  l.ControlReport = fvform::ControlReportOf<TrptB>();
  return l;
}

}  // namespace bprint_detail

// Built on the first call and shared by reference afterwards, so every caller sees the same
// unchanging layout.
const fvform::TFormPrintLayout& BPrintLayout() {
  static const fvform::TFormPrintLayout layout = bprint_detail::BuildPrintLayout();
  return layout;
}
