// The W-3 transmittal pages (see W3Print.h).
#include "forms/w2/W3Print.h"

#include <QFont>
#include <QPainter>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "forms/w2/W2Forms.h"
#include "forms/w2/fmW2.h"
#include "printing/FormTemplate.h"
#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/PdfOutput.h"
#include "printing/PrintGrid.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormWindow.h"

namespace w3print_detail {

using namespace fvform;

// Produces the W-3 transmittal page for a dot-matrix printer, a laser printer, or a painted page
// that is either pre-printed stock or drawn from templates. Each route takes the totals from the
// W-2 window, builds a context from the active client, and then either walks a list of positioned
// print items or fills a table of template tokens. Totals are fixed into the items when a list is
// built, while client columns are read through the context when an item is printed. The box names
// "1" to "19" and "12a" link the totals to the layouts and must be spelled alike everywhere.
const QString kW3MaskA = QStringLiteral("000000000000.00;(00000000000.00)");
// One digit shorter than the mask above: the positive part is 14 characters wide against 15. The
// part after the semicolon is for negative amounts and gives up a digit for the parentheses.
const QString kW3MaskB = QStringLiteral("00000000000.00;(0000000000.00)");
// A 13-character positive part, used on the dot-matrix form for boxes 16 and 17, which start only
// 16 columns apart.
const QString kW3Mask13 = QStringLiteral("0000000000.00;(000000000.00)");

QString W3F(const char* s) { return QString::fromLatin1(s); }

// "X" at a place when the client's column holds the code.
TPrintItem W3CodeMark(float line, float column, const char* clientColumn, const char* code) {
  // The lambda keeps the two pointers, not copies of the text, so callers must pass string
  // literals or other text that outlives the item. The client's value is trimmed and upper-cased
  // but the code is not, so the code must be given in upper case: a stored " r" matches "R".
  return TextItem(line, column, [clientColumn, code](const TPrintContext& c) {
    return c.ClientText(W3F(clientColumn)).trimmed().toUpper() == W3F(code) ? W3F("X") : QString();
  });
}
TPrintItem W3SickPayMark(float line, float column) {
  return TextItem(line, column, [](const TPrintContext& c) {
    return c.ClientFlag(W3F("W3ThirdPartySickPayPayer")) ? W3F("X") : QString();
  });
}
TPrintItem W3Figure(float line, float column, const TW3Figures& f, const char* box,
                  const QString& mask) {
  // The amount is taken now and kept in the item, so later changes to the figures do not reach it.
  // A box name that is not in the figures gives 0.0 without any error.
  const double v = f.Box.value(W3F(box));
  TPrintItem i;
  i.Line = line;
  i.Column = column;
  i.Amount = [v](const TPrintContext&) { return v; };
  i.Mask = mask;
  return i;
}
TPrintItem W3ClientAmount(float line, float column, const char* col, const QString& mask) {
  TPrintItem i;
  i.Line = line;
  i.Column = column;
  // Unlike a box figure, this is read from the client row when the item is printed. Without a
  // client row it is 0.0. The column name is held as a pointer and must outlive the item.
  i.Amount = [col](const TPrintContext& c) {
    return c.Client ? c.Client->fieldByName(W3F(col)).asFloat() : 0.0;
  };
  i.Mask = mask;
  return i;
}
// A cut of 0, the default, prints the column at its full length; a positive cut keeps that many
// characters from the left.
TPrintItem W3Client(float line, float column, const char* col, int cut = 0) {
  return TextItem(line, column, [col, cut](const TPrintContext& c) {
    const QString v = c.ClientText(W3F(col));
    return cut > 0 ? v.left(cut) : v;
  });
}
TPrintItem W3Text(float line, float column, const QString& text) {
  return TextItem(line, column, [text](const TPrintContext&) { return text; });
}
// Lines are numbered from 1; the layouts ask for 1 to 5, the five address lines W3Context puts in
// the context.
TPrintItem W3PayerLine(float line, float column, int n, int cut) {
  return TextItem(line, column, [n, cut](const TPrintContext& c) { return c.PayerLine(n).left(cut); });
}
QString W3OtherEin(const TPrintContext& c) {
  return Vexmo::FormatTIN(W3F("EIN"), c.ClientText(W3F("W3OtherEIN")).trimmed(), c.SuppressDashes);
}
// The client's city line of the dot-matrix W-3.
QString W3ClientCityLine32(const TPrintContext& c) {
  // For a foreign client Street3 stands in the city's place, with the foreign state and postal
  // code after it. Either way the first part is cut to 20 characters before the line is put
  // together.
  if (c.ClientFlag(W3F("Foreign")))
    return Vexmo::FormatCityLine32(c.ClientText(W3F("Street3")).left(20),
                                   c.ClientText(W3F("MMREFForeignState")),
                                   c.ClientText(W3F("MMREFPostalCode")), QString());
  return Vexmo::FormatCityLine32(c.ClientText(W3F("City")).left(20), c.ClientText(W3F("State")),
                                 c.ClientText(W3F("Zip")), QString());
}

// The context holds a pointer to the active client row, not a copy, so it is meant for one
// printing and not for keeping. The client stays null without the data module, and the items then
// fall back to empty or zero values where they test for it. The address lines are copied from the
// global ClientAddress as it stands at this moment.
TPrintContext W3Context() {
  TPrintContext ctx;
  ctx.Client = FVDM ? &ActiveClientRow() : nullptr;
  ctx.Payer = {ClientAddress.Line1, ClientAddress.Line2, ClientAddress.Line3, ClientAddress.Line4,
               ClientAddress.Line5};
  ctx.SuppressDashes = fvMain && fvMain->Settings().SuppressDashes;
  return ctx;
}

// Items are placed by column, so the type has to be fixed-pitch. The style hint asks for a
// typewriter face if Courier New is not installed.
void SetW3Font(QPainter& p, int points) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setBold(true);
  font.setPointSize(points);
  p.setFont(font);
}

}  // namespace w3print_detail

using namespace fvform;
using namespace w3print_detail;

TW3Figures W3FiguresOf(TFormWindow& w) {
  TW3Figures f;
  auto* w2 = dynamic_cast<TfvW2*>(&w);
  // A window of another kind gives figures with no boxes, so every amount would print from 0.0.
  if (!w2) return f;
  const TW3Totals t = w2->W3Totals(true);
  f.Count = t.TalliedCount;
  // The keys are what the layouts and the token table look up. A box added to the form needs a
  // pair here and a key in the alignment sample as well.
  const std::pair<const char*, fvdb::Currency> boxes[] = {
      {"1", t.TotalWages},          {"2", t.TotalFederal},     {"3", t.TotalSSWages},
      {"4", t.TotalSSTax},          {"5", t.TotalMDWages},     {"6", t.TotalMDTax},
      {"7", t.TotalSSTips},         {"8", t.TotalAllTips},     {"10", t.TotalDepCare},
      {"11", t.TotalNonqualPlans},  {"12a", t.TotalDeferredComp}, {"16", t.TotalStateWages},
      {"17", t.TotalStateTax},      {"18", t.TotalLocalWages}, {"19", t.TotalLocalTax}};
  for (const auto& [box, amount] : boxes) f.Box[W3F(box)] = amount.toDouble();
  f.State = t.W3State;
  f.StateId = t.W3StateId;
  return f;
}

// Sample values for lining up the paper: a seven-digit count, amounts of 99999999.99 (11
// characters), a two-letter state and a 15-character state number. They show how far real values
// can reach, and no return is read for them.
TW3Figures W3AlignmentFigures() {
  TW3Figures f;
  f.Count = 9999999;
  for (const char* box : {"1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "12a", "16", "17",
                          "18", "19"})
    f.Box[W3F(box)] = 99999999.99;
  f.State = W3F("XX");
  f.StateId = Vexmo::RepeatChar('X', 15);
  return f;
}

// The dot-matrix layout, listed from top to bottom and from left to right within a line. The
// employer's address is built from the client's own name, street and city columns here, where the
// other two layouts take the prepared payer lines.
QVector<TPrintItem> W3DotItems(const TW3Figures& f) {
  // The rows below are counted from 1 as on the form, while the items count from 0: L(3) is 2.0
  // and L(27) is 26.0.
  auto L = [](int line) { return static_cast<float>(line - 1); };
  const QString m14 = kW3MaskB;
  QVector<TPrintItem> items = {
      W3CodeMark(L(3), 18, "W2TypeOfEmployer", "R"), W3CodeMark(L(3), 23, "W2TypeOfEmployer", "M"),
      W3CodeMark(L(3), 28, "W2TypeOfEmployer", "A"), W3CodeMark(L(3), 33, "W2TypeOfEmployer", "F"),
      W3CodeMark(L(3), 52, "W2KindOfEmployer", "N"), W3CodeMark(L(3), 59, "W2KindOfEmployer", "T"),
      W3CodeMark(L(5), 18, "W2TypeOfEmployer", "X"), W3CodeMark(L(5), 23, "W2TypeOfEmployer", "H"),
      W3CodeMark(L(5), 28, "W2TypeOfEmployer", "Q"), W3CodeMark(L(5), 52, "W2KindOfEmployer", "S"),
      W3CodeMark(L(5), 59, "W2KindOfEmployer", "Y"), W3CodeMark(L(5), 67, "W2KindOfEmployer", "F"),
      W3SickPayMark(L(5), 76),
      W3Text(L(7), 12, QString::number(f.Count)),
      W3Client(L(7), 27, "W2EstablishmentNumber"),
      W3Figure(L(7), 42, f, "1", m14), W3Figure(L(7), 64, f, "2", m14),
      TextItem(L(9), 15, [](const TPrintContext& c) { return W2EmployerEin(c); }),
      W3Figure(L(9), 42, f, "3", m14), W3Figure(L(9), 64, f, "4", m14),
      W3Client(L(11), 7, "Name1", 30),
      W3Figure(L(11), 42, f, "5", m14), W3Figure(L(11), 64, f, "6", m14),
      W3Client(L(13), 7, "Name2", 30),
      W3Figure(L(13), 42, f, "7", m14), W3Figure(L(13), 64, f, "8", m14),
      W3Client(L(14), 7, "Street1", 30),
      W3Client(L(15), 7, "Street2", 30),
      W3Figure(L(15), 64, f, "10", m14),
      TextItem(L(16), 7, W3ClientCityLine32),
      W3Figure(L(17), 42, f, "11", m14), W3Figure(L(17), 64, f, "12a", m14),
      TextItem(L(19), 15, W3OtherEin),
      W3Text(L(21), 8, f.State), W3Text(L(21), 15, f.StateId),
      W3ClientAmount(L(21), 42, "W3ThirdPartySickPayWH", m14),
      W3Figure(L(23), 7, f, "16", kW3Mask13), W3Figure(L(23), 23, f, "17", kW3Mask13),
      W3Figure(L(23), 42, f, "18", m14), W3Figure(L(23), 64, f, "19", m14),
      W3Client(L(25), 8, "Contact"), W3Client(L(25), 40, "Telephone"),
      W3Client(L(27), 8, "Fax"), W3Client(L(27), 40, "EMail"),
  };
  return items;
}

// The laser layout uses fractional lines and columns to hit the boxes. A payer line starts at
// column 3 and is cut to 37 characters, so it ends at column 39, just before the amounts that
// start at column 40.
QVector<TPrintItem> W3LaserItems(const TW3Figures& f) {
  const QString m = kW3MaskB;
  QVector<TPrintItem> items = {
      W3CodeMark(5.9f, 14.5f, "W2TypeOfEmployer", "R"), W3CodeMark(5.9f, 19.5f, "W2TypeOfEmployer", "M"),
      W3CodeMark(5.9f, 24.5f, "W2TypeOfEmployer", "A"), W3CodeMark(5.9f, 29.5f, "W2TypeOfEmployer", "F"),
      W3CodeMark(7.9f, 14.5f, "W2TypeOfEmployer", "X"), W3CodeMark(7.9f, 19.5f, "W2TypeOfEmployer", "H"),
      W3CodeMark(7.9f, 24.5f, "W2TypeOfEmployer", "Q"),
      W3CodeMark(5.9f, 48.5f, "W2KindOfEmployer", "N"), W3CodeMark(5.9f, 55.5f, "W2KindOfEmployer", "T"),
      W3CodeMark(7.9f, 48.5f, "W2KindOfEmployer", "S"), W3CodeMark(7.9f, 55.5f, "W2KindOfEmployer", "Y"),
      W3CodeMark(7.9f, 63.5f, "W2KindOfEmployer", "F"),
      W3SickPayMark(7.9f, 72.5f),
      W3Text(9.8f, 8, QString::number(f.Count)),
      W3Client(9.8f, 22, "W2EstablishmentNumber"),
      W3Figure(9.8f, 40, f, "1", m), W3Figure(9.8f, 61, f, "2", m),
      TextItem(11.8f, 12, [](const TPrintContext& c) { return W2EmployerEin(c); }),
      W3Figure(11.8f, 40, f, "3", m), W3Figure(11.8f, 61, f, "4", m),
      W3PayerLine(13.8f, 3, 1, 37),
      W3Figure(13.8f, 40, f, "5", m), W3Figure(13.8f, 61, f, "6", m),
      W3PayerLine(15.8f, 3, 2, 37),
      W3Figure(15.8f, 40, f, "7", m), W3Figure(15.8f, 61, f, "8", m),
      W3PayerLine(16.8f, 3, 3, 37), W3PayerLine(17.8f, 3, 4, 37), W3PayerLine(18.8f, 3, 5, 37),
      W3Figure(17.8f, 61, f, "10", m),
      W3Figure(19.8f, 40, f, "11", m), W3Figure(19.8f, 61, f, "12a", m),
      TextItem(21.8f, 12, W3OtherEin),
      W3Text(23.8f, 5, f.State), W3Text(23.8f, 12, f.StateId),
      W3ClientAmount(23.8f, 40, "W3ThirdPartySickPayWH", m),
      W3Figure(25.8f, 3, f, "16", m), W3Figure(25.8f, 19, f, "17", m),
      W3Figure(25.8f, 40, f, "18", m), W3Figure(25.8f, 61, f, "19", m),
      W3Client(27.8f, 4, "Contact"), W3Client(27.8f, 37.5f, "Telephone"),
      W3Client(29.8f, 4, "Fax"), W3Client(29.8f, 37.5f, "EMail"),
  };
  return items;
}

// The layout for pre-printed paper. Boxes 1, 3, 5, 7, 11, 16 and 18 and the sick pay withholding
// take the wider mask A; boxes 2, 4, 6, 8, 10, 12a, 17 and 19 take mask B.
QVector<TPrintItem> W3PreprintedItems(const TW3Figures& f) {
  const QString A = kW3MaskA, B = kW3MaskB;
  QVector<TPrintItem> items = {
      W3CodeMark(7, 18, "W2TypeOfEmployer", "R"), W3CodeMark(7, 23, "W2TypeOfEmployer", "M"),
      W3CodeMark(7, 28, "W2TypeOfEmployer", "A"), W3CodeMark(7, 33, "W2TypeOfEmployer", "F"),
      W3CodeMark(9, 18, "W2TypeOfEmployer", "X"), W3CodeMark(9, 23, "W2TypeOfEmployer", "H"),
      W3CodeMark(9, 28, "W2TypeOfEmployer", "Q"),
      W3CodeMark(7, 52, "W2KindOfEmployer", "N"), W3CodeMark(7, 59, "W2KindOfEmployer", "T"),
      W3CodeMark(9, 52, "W2KindOfEmployer", "S"), W3CodeMark(9, 59, "W2KindOfEmployer", "Y"),
      W3CodeMark(9, 67, "W2KindOfEmployer", "F"),
      W3SickPayMark(9, 76),
      W3Text(10.9f, 12, QString::number(f.Count)),
      W3Client(10.9f, 27, "W2EstablishmentNumber"),
      W3Figure(10.9f, 42, f, "1", A), W3Figure(10.9f, 65, f, "2", B),
      TextItem(12.9f, 15, [](const TPrintContext& c) { return W2EmployerEin(c); }),
      W3Figure(12.9f, 42, f, "3", A), W3Figure(12.9f, 65, f, "4", B),
      W3PayerLine(14.9f, 7, 1, 36),
      W3Figure(14.9f, 42, f, "5", A), W3Figure(14.9f, 65, f, "6", B),
      W3PayerLine(16.9f, 7, 2, 36),
      W3Figure(16.9f, 42, f, "7", A), W3Figure(16.9f, 65, f, "8", B),
      W3PayerLine(17.9f, 7, 3, 36), W3PayerLine(18.9f, 7, 4, 36), W3PayerLine(19.9f, 7, 5, 36),
      W3Figure(18.9f, 65, f, "10", B),
      W3Figure(20.9f, 42, f, "11", A), W3Figure(20.9f, 65, f, "12a", B),
      TextItem(22.9f, 15, W3OtherEin),
      W3Text(24.9f, 8, f.State), W3Text(24.9f, 16, f.StateId),
      W3ClientAmount(24.9f, 42, "W3ThirdPartySickPayWH", A),
      W3Figure(26.9f, 7, f, "16", A), W3Figure(26.9f, 23, f, "17", B),
      W3Figure(26.9f, 42, f, "18", A), W3Figure(26.9f, 65, f, "19", B),
      W3Client(28.9f, 8, "Contact"), W3Client(28.9f, 40, "Telephone"),
      W3Client(30.9f, 8, "Fax"), W3Client(30.9f, 40, "EMail"),
  };
  // Box 13's text (always empty) would go at 22.9, 39 in 9-point type.
  return items;
}

// Builds the replacement text for the template route, where the template decides the positions and
// only the token names matter. Names, addresses and contact details are upper-cased here, which
// the item layouts do not do.
QHash<QString, QString> W3Tokens(const TPrintContext& c, const TW3Figures& f, bool suppressZero) {
  QHash<QString, QString> m;
  // A chosen box becomes a plus sign and an unchosen one a comma. Both must be supplied, since an
  // unchosen box has a text of its own.
  auto box = [](bool on) { return on ? W3F("+") : W3F(","); };
  const QString type = c.ClientText(W3F("W2TypeOfEmployer")).trimmed().toUpper();
  const QString kind = c.ClientText(W3F("W2KindOfEmployer")).trimmed().toUpper();
  m["~A"] = QString();
  // The position in the string sets the token: R is ~B1, M is ~B2 and Q is ~B6. The whole stored
  // value must equal the one letter, so a blank or longer value marks none of them.
  const char* types = "RMAXHQ";
  for (int i = 0; i < 6; ++i) m[QStringLiteral("~B%1").arg(i + 1)] = box(type == QLatin1Char(types[i]));
  m["~B7"] = box(c.ClientFlag(W3F("W3ThirdPartySickPayPayer")));
  // Type F is not in the string above because its token does not follow on: ~B7 belongs to the
  // sick pay flag, so F takes ~B8.
  m["~B8"] = box(type == QLatin1String("F"));
  const char* kinds = "NTSYF";
  // Kinds carry on from ~B9, so N is ~B9, S is ~B11 and F is ~B13. The letter F appears among both
  // types and kinds, but the two are read from different columns.
  for (int i = 0; i < 5; ++i) m[QStringLiteral("~B%1").arg(i + 9)] = box(kind == QLatin1Char(kinds[i]));
  m["~C"] = QString::number(f.Count);
  m["~D"] = c.ClientText(W3F("W2EstablishmentNumber")).toUpper();
  m["~E"] = W2EmployerEin(c);
  m["~F"] = c.PayerLine(1).left(36).toUpper();
  for (int n = 1; n <= 4; ++n) m[QStringLiteral("~G.%1").arg(n)] = c.PayerLine(n + 1).left(36).toUpper();
  m["~H"] = W3OtherEin(c);
  m["~15"] = f.State.toUpper();
  m["~15.1"] = f.StateId.toUpper();
  m["~CONTACT"] = c.ClientText(W3F("Contact")).toUpper();
  m["~TELEPHONE"] = c.ClientText(W3F("Telephone")).toUpper();
  m["~EMAIL"] = c.ClientText(W3F("EMail")).toUpper();
  m["~FAX"] = c.ClientText(W3F("Fax")).toUpper();
  auto amount = [&](double v) { return fvprint::FormatAmount(v, kW3MaskB, suppressZero, false); };
  for (const char* b : {"1", "2", "3", "4", "5", "6", "7", "8", "10", "11", "16", "17", "18", "19"})
    m[W3F("~") + W3F(b)] = amount(f.Box.value(W3F(b)));
  // Set apart from the loop because the token is upper case while the figures hold this box under
  // "12a".
  m["~12A"] = amount(f.Box.value(W3F("12a")));
  m["~13"] = QString();
  m["~14"] = amount(c.Client ? c.Client->fieldByName(W3F("W3ThirdPartySickPayWH")).asFloat() : 0.0);
  return m;
}

void W3DotTransmittal(TFormWindow& w, fvprint::TGenericPrinter& printer, bool alignment) {
  // An alignment page replaces only the totals; the names, address and codes on it still come from
  // the active client.
  const TW3Figures f = alignment ? W3AlignmentFigures() : W3FiguresOf(w);
  TPrintContext ctx = W3Context();
  // The last items stand on row 26 counted from 0, which is the 27th line of the form.
  WriteDotItems(printer, W3DotItems(f), 27, ctx);
  printer.EjectPage();
}

void W3LaserTransmittal(TFormWindow& w, fvprint::TLaserPrinter& printer) {
  const TW3Figures f = W3FiguresOf(w);
  TPrintContext ctx = W3Context();
  // Page setup, start position and type are settled before any item is sent, because the items
  // carry only a line, a column and a value and no font.
  printer.SetupPage(false);
  printer.MoveTo(0, 0);
  printer.SelectCourier12();
  SendLaserItems(printer, W3LaserItems(f), 0, 0, ctx);
}

void W3GdiTransmittal(TFormWindow& w, fvprint::TPageTarget& target, fvprint::ITemplateStore& store,
                      const QStringList& templates, const TPrintRequest& q, float rowOffset,
                      float colOffset) {
  const TW3Figures f = W3FiguresOf(w);
  TPrintContext ctx = W3Context();
  // The print request's choice replaces the one W3Context took from the program settings.
  ctx.SuppressDashes = q.SuppressDashes;
  QPainter& p = target.Painter();
  // The offsets below are set on this local grid and matter only for pre-printed paper; the
  // template route leaves them unused.
  fvprint::PrintGrid grid = target.Grid();
  if (templates.isEmpty()) {
    // The pre-printed W-3: the values at the summary offsets, 10-point type.
    grid.RowOffset = rowOffset;
    grid.ColumnOffset = colOffset;
    grid.FormIndex = 0;
    SetW3Font(p, 10);
    for (const TPrintItem& i : W3PreprintedItems(f)) {
      QString text;
      // An item carries either a text or an amount, and the text wins if both are set. An item
      // with neither stays empty and is skipped below, as is any value that formats to blanks.
      if (i.Text)
        text = i.Text(ctx);
      else if (i.Amount)
        text = fvprint::FormatAmount(i.Amount(ctx), i.Mask, q.SuppressZero, false);
      if (text.trimmed().isEmpty()) continue;
      grid.PrintAt(p, i.Line, i.Column, text, target.Clip().bottom());
    }
    return;
  }
  // The W-3 drawn from its templates, one below the other from half an inch down.
  const double heights[] = {4.67, 0.8, 4.53};
  // Built once, since the same tokens serve all the parts.
  const auto tokens = fvprint::TokenTable(W3Tokens(ctx, f, q.SuppressZero));
  double top = 0.5;
  // At most three templates are drawn, one for each height; a shorter list draws only the parts it
  // has, and further entries are ignored. The order of the list must match the order of the
  // heights.
  for (int i = 0; i < templates.size() && i < 3; ++i) {
    const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, templates.at(i));
    const QRect dest = fvprint::PlaceTemplate(grid, 0.5, top, 7.5, heights[i], target.Clip());
    fvprint::ReplayTemplate(p, tpl, dest, tokens);
    top += heights[i];
  }
}
