// The print layout of Form 5498 (see Print5498.h).
#include "forms/5498/Print5498.h"

#include "core/FormCatalog.h"
#include "forms/5498/R5498.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace print5498_detail {

using fvform::AmountItem;
using fvform::CityItem;
using fvform::FieldItem;
using fvform::MarkItem;
using fvform::PayerItem;
using fvform::PayerTINItem;
using fvform::RecipientLineItem;
using fvform::RecipientTINItem;
using fvform::StreetItem;
using fvform::TCondition;
using fvform::TextItem;
using fvform::TPrintContext;
using fvform::TPrintItem;

// The telephone line only for a client that prints it.
QString Phone(const TPrintContext& c) {
  // The placed layouts reach this through PhoneLine and the templates through the token "~F.6", so
  // the client's setting is tested in one place for the dot, laser, form-image and template
  // output.
  return c.ClientFlag(QStringLiteral("PrintTelephone")) ? c.PhoneLine : QString();
}

// Passes the function itself, not its result, so the client's flag is read for the context being
// printed and not when the layout is built.
TPrintItem PhoneLine(float line, float column) { return TextItem(line, column, Phone); }

// Places box 12a in the given date format. The item is built once and used for many returns, so
// the date is looked up inside the lambda each time it prints.
TPrintItem RmdDate(float line, float column, const char* format, TCondition when = {}) {
  // The format is copied into a string that the lambda captures by value, because the lambda
  // outlives this call.
  const QString f = QString::fromLatin1(format);
  return TextItem(
      line, column, [f](const TPrintContext& c) { return c.DateText(QStringLiteral("Box12a"), f); },
      std::move(when));
}

// Places the second street line cut to a number of characters; a shorter text is printed whole.
// The cut keeps a long address from running into the boxes to its right.
TPrintItem Street2(float line, float column, int cut, TCondition when = {}) {
  return TextItem(
      line, column,
      [cut](const TPrintContext& c) { return c.Text(QStringLiteral("Street2")).left(cut); },
      std::move(when));
}

// One place for each path's amount mask. The dot form takes M12 and the laser form M13, so a
// change of width on one path leaves the other alone.
const QString& DotMask() { return fvform::M12; }
const QString& LaserMask() { return fvform::M13; }

// Positions are whole print lines and columns, to fit a form of 33 lines. The address texts are
// cut at 32 characters: starting at column 7 they end at column 38, clear of the amounts that
// start at 41. A longer cut would print into the boxes.
QVector<TPrintItem> DotForm() {
  const QString& m = DotMask();
  return {
      MarkItem(0, 25, "Void"),
      MarkItem(0, 33, "CorrectedG"),
      PayerItem(3, 7, 1, 32),
      PayerItem(4, 7, 2, 32),
      AmountItem(4, 41, "IRA", m),
      PayerItem(5, 7, 3, 32),
      AmountItem(6, 41, "Rollover", m),
      PhoneLine(8, 7),
      AmountItem(9, 41, "RothIRAConversion", m),
      AmountItem(9, 55, "Rechar", m),
      PayerTINItem(12, 9),
      RecipientTINItem(12, 26, false),
      AmountItem(12, 41, "FairMarket", m),
      AmountItem(12, 55, "LifeInsurance", m),
      MarkItem(13, 44, "IRAInd", "XX"),
      MarkItem(13, 50, "SEPInd", "XX"),
      MarkItem(13, 58, "SIMPLEInd", "XX"),
      MarkItem(13, 66, "RothIRAInd"),
      FieldItem(14, 7, "Name1", 32),
      FieldItem(15, 7, "Name2", 32),
      AmountItem(15, 41, "SEP", m),
      AmountItem(15, 55, "SIMPLE", m),
      StreetItem(17, 7, 32),
      AmountItem(17, 41, "RothIRA", m),
      MarkItem(17, 66, "RMDInd"),
      Street2(18, 7, 32),
      RmdDate(19, 42, "MM/dd/yyyy"),
      AmountItem(19, 55, "Box12b", m),
      CityItem(21, 7, 32),
      AmountItem(21, 41, "Box13a", m),
      FieldItem(21, 54, "Box13b"),
      FieldItem(21, 59, "Box13c"),
      AmountItem(24, 41, "Box14a", m),
      FieldItem(24, 60, "Box14b"),
      FieldItem(27, 7, "Account"),
      AmountItem(27, 41, "Box15a", m),
      FieldItem(27, 60, "Box15b"),
  };
}

// Positions are fractions of a line, so values can be nudged to fit the form. Boxes 1 to 4 and the
// five marks are listed twice, once for the overlay and once for pre-printed stock, because the
// two need different places.
QVector<TPrintItem> LaserForm() {
  const QString& m = LaserMask();
  // Under this condition the name and address are placed as separate items; otherwise the six
  // recipient lines added after the list are used.
  const TCondition fed = fvform::PrePrintedFedCopyA();
  // The overlay and the pre-printed stock differ by up to a full line: box 1 is at 4.8 with the
  // overlay and at 5.8 on pre-printed stock. A field added to one group needs its twin in the
  // other.
  const TCondition over = fvform::WithOverlay();
  // Boxes 5 and 6, 8 to 10 and 12 to 15 carry no condition and share one position on both kinds of
  // paper.
  const TCondition pre = fvform::PrePrinted();
  QVector<TPrintItem> items = {
      MarkItem(1.9f, 29, "CorrectedG"),
      PayerItem(4.8f, 3, 1),
      PayerItem(5.8f, 3, 2),
      PayerItem(6.8f, 3, 3),
      PayerItem(7.8f, 3, 4),
      PayerItem(8.8f, 3, 5),
      PhoneLine(9.8f, 3),
      PayerTINItem(13.5f, 7),
      RecipientTINItem(13.5f, 23),
      FieldItem(15.8f, 3, "Name1", 0, fed),
      FieldItem(16.8f, 3, "Name2", 0, fed),
      StreetItem(18.8f, 3, 40, fed),
      Street2(19.8f, 3, 40, fed),
      CityItem(22.5f, 3, 40, fed),
      FieldItem(28.8f, 4, "Account"),
      AmountItem(4.8f, 38, "IRA", m, over),
      AmountItem(7.7f, 38, "Rollover", m, over),
      AmountItem(10.7f, 38, "RothIRAConversion", m, over),
      AmountItem(10.7f, 52, "Rechar", m, over),
      MarkItem(14.9f, 41.39f, "IRAInd", "X", over),
      MarkItem(14.9f, 47.7f, "SEPInd", "X", over),
      MarkItem(14.9f, 54.59f, "SIMPLEInd", "X", over),
      MarkItem(14.9f, 62.3f, "RothIRAInd", "X", over),
      MarkItem(18.77f, 62.3f, "RMDInd", "X", over),
      AmountItem(5.8f, 38, "IRA", m, pre),
      AmountItem(7.8f, 38, "Rollover", m, pre),
      AmountItem(10.8f, 38, "RothIRAConversion", m, pre),
      AmountItem(10.8f, 52, "Rechar", m, pre),
      MarkItem(15, 40.6f, "IRAInd", "X", pre),
      MarkItem(15, 47.25f, "SEPInd", "X", pre),
      MarkItem(15, 54.8f, "SIMPLEInd", "X", pre),
      MarkItem(15, 62.7f, "RothIRAInd", "X", pre),
      MarkItem(19, 62.7f, "RMDInd", "X", pre),
      AmountItem(13.8f, 38, "FairMarket", m),
      AmountItem(13.8f, 52, "LifeInsurance", m),
      AmountItem(16.8f, 38, "SEP", m),
      AmountItem(16.8f, 52, "SIMPLE", m),
      AmountItem(18.9f, 38, "RothIRA", m),
      RmdDate(20.95f, 39.5f, "MM/dd/yyyy"),
      AmountItem(20.95f, 52, "Box12b", m),
      AmountItem(22.95f, 38, "Box13a", m),
      FieldItem(22.95f, 51, "Box13b"),
      FieldItem(22.95f, 56, "Box13c"),
      AmountItem(25.8f, 38, "Box14a", m),
      FieldItem(25.8f, 56, "Box14b"),
      AmountItem(28.8f, 38, "Box15a", m),
      FieldItem(28.8f, 56, "Box15b"),
  };
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(15.0f + n, 3, n, fvform::NotPrePrintedFedCopyA());
  return items;
}

// Unlike the laser form, this path needs only one position for a box, so conditions appear only on
// the recipient's block. It uses the M12 mask, the same as the dot form.
QVector<TPrintItem> GdiText() {
  const QString& m = fvform::M12;
  const TCondition fed = fvform::FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(3, 32.9f, "CorrectedG"),
      PayerItem(5.5f, 6.5f, 1),
      PayerItem(6.5f, 6.5f, 2),
      PayerItem(7.5f, 6.5f, 3),
      PayerItem(8.5f, 6.5f, 4),
      PayerItem(9.5f, 6.5f, 5),
      PhoneLine(10.9f, 6.5f),
      PayerTINItem(14.8f, 10),
      RecipientTINItem(14.8f, 27),
      FieldItem(16.8f, 6.5f, "Name1", 0, fed),
      FieldItem(17.8f, 6.5f, "Name2", 0, fed),
      StreetItem(20, 6.5f, 40, fed),
      FieldItem(21, 6.5f, "Street2", 0, fed),
      CityItem(23.8f, 6.5f, 40, fed),
      FieldItem(29.8f, 7, "Account"),
      AmountItem(6.7f, 42, "IRA", m),
      AmountItem(8.8f, 42, "Rollover", m),
      AmountItem(11.7f, 42, "RothIRAConversion", m),
      AmountItem(11.7f, 56, "Rechar", m),
      AmountItem(14.8f, 42, "FairMarket", m),
      AmountItem(14.8f, 56, "LifeInsurance", m),
      MarkItem(16, 44.4f, "IRAInd"),
      MarkItem(16, 50.4f, "SEPInd"),
      MarkItem(16, 58.3f, "SIMPLEInd"),
      MarkItem(16, 66, "RothIRAInd"),
      AmountItem(17.85f, 42, "SEP", m),
      AmountItem(17.85f, 56, "SIMPLE", m),
      AmountItem(19.85f, 42, "RothIRA", m),
      MarkItem(20, 66, "RMDInd"),
      RmdDate(21.801f, 43, "MM/dd/yyyy"),
      AmountItem(21.801f, 56, "Box12b", m),
      AmountItem(23.785f, 42, "Box13a", m),
      FieldItem(23.785f, 54.5f, "Box13b"),
      FieldItem(23.785f, 60, "Box13c"),
      AmountItem(26.7f, 42, "Box14a", m),
      FieldItem(26.7f, 60, "Box14b"),
      AmountItem(29.7f, 42, "Box15a", m),
      FieldItem(29.7f, 60, "Box15b"),
  };
  // The recipient lines run from 17.5 to 22.5 and stand in for the separate name, street and city
  // items on copies other than federal Copy A.
  for (int n = 1; n <= 6; ++n)
    items << RecipientLineItem(16.5f + n, 6.5f, n, fvform::NotFedCopyA());
  return items;
}

// Fills the map with the value for each "~" token found in this form's templates. The tokens
// follow the box numbers, and a box with several parts has a letter added, as in "~7A" to "~7D"
// for the four kinds of IRA.
void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  const QString& mask = fvform::M11;
  // Several tokens begin with another one: "~1" also starts "~10" and "~12B". The map is a hash
  // without order, so the order of this list cannot decide which token is replaced first.
  const struct {
    const char* token;
    const char* field;
  } amounts[] = {{"~1", "IRA"},      {"~2", "Rollover"},   {"~3", "RothIRAConversion"},
                 {"~4", "Rechar"},   {"~5", "FairMarket"}, {"~6", "LifeInsurance"},
                 {"~8", "SEP"},      {"~9", "SIMPLE"},     {"~10", "RothIRA"},
                 {"~12B", "Box12b"}, {"~13A", "Box13a"},   {"~14A", "Box14a"},
                 {"~15A", "Box15a"}};
  // The amounts go through the shorter M11 mask of the templates, not the masks of the placed
  // layouts.
  for (const auto& a : amounts)
    m[QString::fromLatin1(a.token)] =
        fvform::AmountToken(c.Amount(QString::fromLatin1(a.field)), mask);
  // Marks go through BoxToken, so the template receives a text for a checked or an unchecked box
  // instead of a true or false value.
  m["~7A"] = fvform::BoxToken(c.Flag(QStringLiteral("IRAInd")));
  m["~7B"] = fvform::BoxToken(c.Flag(QStringLiteral("SEPInd")));
  m["~7C"] = fvform::BoxToken(c.Flag(QStringLiteral("SIMPLEInd")));
  m["~7D"] = fvform::BoxToken(c.Flag(QStringLiteral("RothIRAInd")));
  m["~11"] = fvform::BoxToken(c.Flag(QStringLiteral("RMDInd")));
  // The date format must match the one given to RmdDate in the placed layouts, or the same return
  // would show its RMD date differently by print path.
  m["~12A"] = c.DateText(QStringLiteral("Box12a"), QStringLiteral("MM/dd/yyyy"));
  m["~13B"] = c.Text(QStringLiteral("Box13b"));
  m["~13C"] = c.Text(QStringLiteral("Box13c"));
  m["~14B"] = c.Text(QStringLiteral("Box14b"));
  m["~15B"] = c.Text(QStringLiteral("Box15b"));
  m["~F.6"] = Phone(c);
}

// Gathers the three item lists, the page measures, the token function and the two report classes
// into one object. It runs once, so nothing in it may depend on a client or a return; such values
// are read later through the print context.
fvform::TFormPrintLayout BuildPrintLayout() {
  fvform::TFormPrintLayout l;
  fvform::SetIdentity(l, fvform::FormIdentity(fi5498));
  l.OffsetRow = 22;
  l.DotPayerLines = 2;
  l.LaserPayerLines = 0;
  l.GdiPayerLines = 0;
  // Two forms of 33 lines make a page of 66 lines, which is 11 inches at six lines to the inch.
  // The items in DotForm have to stay inside those 33 lines.
  l.DotLinesPerForm = 33;
  l.DotFormsPerPage = 2;
  l.DotForm = DotForm();
  l.Dot1096TypeColumn = 63;
  // No amount on this form is tax withheld, so the 1096 gets none, here and on the laser path
  // below.
  l.Dot1096TaxWithheld = false;
  // Fills the sample with the widest case: 32 letters match the cut of Street2 on the dot form,
  // and the five marks are set so that each box can be checked against the paper.
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Street2")).setAsString(QString(32, QLatin1Char('X')));
    for (const char* f : {"IRAInd", "SEPInd", "SIMPLEInd", "RothIRAInd", "RMDInd"})
      t.fieldByName(QString::fromLatin1(f)).setAsBoolean(true);
  };
  // The laser path keeps the same half page of 33 lines, two forms to a sheet.
  l.LaserFormHeight = 33;
  l.LaserFormsPerPage = 2;
  l.LaserForm = LaserForm();
  l.Laser1096TypeColumn = 60.25f;
  l.Laser1096TaxWithheld = false;
  l.Slots = 2;
  // Half of an 11-inch sheet, which agrees with the two slots above.
  l.TextFormHeight = 5.5;
  l.GdiText = GdiText();
  // One or two templates: the form in its slot, the instructions below a cut line at 5.5
  // inches; the pressure-seal set of three fills a legal sheet.
  fvprint::TemplatePiece first = fvprint::Piece(0.5, 0.3, 7.3, 4.7);
  fvprint::TemplatePiece second = fvprint::Piece(0.5, 0.25, 7.5, 4.5);
  // This assigns the whole set of compositions, so the entry for three templates must be stored
  // after it or it would be lost.
  l.Compositions = fvprint::FormAndInstructions(first, second);
  // Read as left, top, width and height in inches, the pieces end at 5.1, 9.95 and 13.75 down the
  // page, which stays within the 14 inches of a legal sheet.
  l.Compositions[3] =
      fvprint::WholeSheet({fvprint::Piece(0.6, 0.6, 7.5, 4.5), fvprint::Piece(0.6, 5.25, 7.3, 4.7),
                           fvprint::Piece(0.5, 11, 7.3, 2.75)},
                          true);
  // The function is stored, not called: it runs for a return when the template is filled.
  l.Tokens = Tokens;
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a CORR (G) return prints its zeros
  l.Gdi1096TypeColumn = 63.5f;
  // These two lines tie the layout to the report classes of R5498, which do the listing of the
  // returns.
  l.ControlReport = fvform::ControlReportOf<Trpt5498>();
  l.RegisterListing = fvform::RegisterListingOf<Trpt5498Register>();
  return l;
}

}  // namespace print5498_detail

const fvform::TFormPrintLayout& PrintLayout5498() {
  // The layout is built on first use and shared by later calls; it is const because jobs read the
  // same object.
  static const fvform::TFormPrintLayout layout = print5498_detail::BuildPrintLayout();
  return layout;
}
