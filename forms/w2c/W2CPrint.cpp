// The W-2c's print layout (see W2CPrint.h).
#include "forms/w2c/W2CPrint.h"

#include <QPainter>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/w2c/W2CReports.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printing/FormTemplate.h"
#include "printing/PageComposition.h"
#include "printing/PageTargets.h"
#include "printing/PrintGrid.h"
#include "printing/TemplateCodes.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormWindow.h"

namespace w2cprint_detail {

// Built on the first call, so SetW3CPageSource can be called at any point in start-up. It begins
// empty, and BeforeTransmittal tests for that before calling it, because calling an empty
// std::function throws.
TW3CPageSource& PageSource() {
  static TW3CPageSource source;
  return source;
}

// Held the same way as the page source. While it is empty, TransmittalOptions answers true and the
// W-3c goes ahead without a dialog.
TW3COptionsQuestion& OptionsQuestion() {
  static TW3COptionsQuestion question;
  return question;
}

// The page drawn from the prepared figures (kept between the question and the page).
std::optional<TW3CPage>& PreparedPage() {
  // BeforeTransmittal fills this and GdiTransmittal empties it, so the figures of one W-3c print
  // never carry over to the next. A new preparation overwrites whatever an unfinished print left
  // here.
  static std::optional<TW3CPage> page;
  return page;
}

// Every piece shares the 0.5 and 7.5, so the strips of a page line up; only the top, the height
// and the two flags differ. The bottom edge is clipped only for the lowest piece.
fvprint::TemplatePiece W2CPiece(double top, double height, bool nudged, bool clipBottom) {
  fvprint::TemplatePiece p = fvprint::Piece(0.5, top, 7.5, height);
  p.NoNudge = !nudged;
  p.ClipRight = false;
  p.ClipBottom = clipBottom;
  return p;
}

// Each piece starts where the one above ends: the strip at 0.25, the body at 0.25 + 0.25 = 0.5 and
// the bottom strip at 0.5 + 9.3333333 = 9.8333333. The bottom strip ends near 10.25 on the other
// copies and near 10.5 on copy A. A change to one height therefore moves all the pieces below it.
void SetW2CCompositions(fvform::TFormPrintLayout& l) {
  const double top = 0.25, strip = 0.25, body = 9.3333333;
  // Copies B, C, D, 1 and 2: moved by the nudge window.
  fvprint::TemplateComposition copies;
  copies.Pieces = {W2CPiece(top, strip, true, false), W2CPiece(top + strip, body, true, false),
                   W2CPiece(top + strip + body, 0.416666, true, true)};
  copies.FillsSheet = true;
  l.Compositions[3] = copies;
  // Copy A: where the form says, with its taller bottom strip.
  fvprint::TemplateComposition copyA;
  copyA.Pieces = {W2CPiece(top, strip, false, false), W2CPiece(top + strip, body, false, false),
                  W2CPiece(top + strip + body, 0.666666, false, true)};
  copyA.FillsSheet = true;
  l.CopyCompositions[QStringLiteral("A")] = copyA;
}

}  // namespace w2cprint_detail

// Replaces the source set before. Passing an empty function brings back the totals taken from the
// window's table.
void SetW3CPageSource(TW3CPageSource source) {
  w2cprint_detail::PageSource() = std::move(source);
}

void SetW3COptionsQuestion(TW3COptionsQuestion question) {
  w2cprint_detail::OptionsQuestion() = std::move(question);
}

// Reads every return into memory, puts the cursor back and only then totals, so a refusal by
// W3CTotalsOf still leaves the window on the return it showed. The reason for a refusal comes back
// in `why`.
std::optional<TW3CPage> W3CPageOfTable(fvform::TFormWindow& w, const QString& reportingState,
                                       QString& why) {
  TW3CPage page;
  fvdb::Table& t = *w.txForm;
  if (t.active()) {
    // The year has to be read before the loop, while the cursor is still on the user's current
    // return.
    if (const fvdb::Field* f = t.findField(QStringLiteral("Year"))) page.Year = f->asInteger();
    QVector<TW2CRecord> rows;
    const fvdb::Bookmark mark = t.bookmark();
    t.disableControls();
    t.first();
    while (!t.eof()) {
      rows << W2CRecordOf(t);
      t.next();
    }
    t.enableControls();
    // An empty or no longer valid bookmark is not followed; the cursor then stays where the loop
    // left it, at the end.
    if (!mark.isEmpty() && t.bookmarkValid(mark)) t.gotoBookmark(mark);
    const std::optional<TW3CTotals> totals = W3CTotalsOf(rows, true, reportingState, &why);
    if (!totals) return std::nullopt;
    page.Totals = *totals;
  } else {
    page.Totals = *W3CTotalsOf({}, true, reportingState);
  }
  page.Options = W3COptionsOfActiveClient(reportingState);
  return page;
}

TW3COptionsValues W3COptionsOfActiveClient(const QString& reportingState) {
  TW3COptionsValues o;
  const QString client = ActiveClientRow().fieldByName(QStringLiteral("Id")).asString();
  const QVariantMap id{{QStringLiteral("c"), client}};
  // The catch covers only the read of the options row. An error in the state id query further down
  // reaches the caller.
  try {
    const auto rows = FVDM->ZADOVeroDoreBase.select(
        QStringLiteral("SELECT IncorrectEIN, IncorrectEstablishment, DecreasesLine1, "
                       "DecreasesLine2, Adjustment, DateFiled, PSickPay, CSickPay FROM {TW3C} "
                       "WHERE ID = :c"),
        id);
    if (!rows.isEmpty()) {
      const fvdb::Row& r = rows.first();
      // Values are taken by position, so these indexes must follow the order of the columns in the
      // SELECT above.
      o.IncorrectEIN = r.value(0).toString();
      o.Establishment = r.value(1).toString();
      o.Decreases1 = r.value(2).toString();
      o.Decreases2 = r.value(3).toString();
      o.Adjustment = r.value(4).toBool();
      // Dates are day numbers from 30 December 1899; an empty date is none.
      if (!r.value(5).isNull() && r.value(5).toLongLong() != 0)
        o.DateFiled = QDate(1899, 12, 30).addDays(r.value(5).toLongLong());
      // Amounts are stored in ten-thousandths: 12345000 becomes 1234.5.
      o.PSickPay = r.value(6).toLongLong() / 10000.0;
      o.CSickPay = r.value(7).toLongLong() / 10000.0;
    }
  } catch (const std::exception&) {
    // No W-3c options kept yet: the defaults.
  }
  const QString state = reportingState.trimmed();
  if (!state.isEmpty()) {
    const auto ids = FVDM->ZADOVeroDoreBase.select(
        QStringLiteral("SELECT StateID FROM {CSID} WHERE ClientID = :c AND State = :s"),
        {{QStringLiteral("c"), client}, {QStringLiteral("s"), state}});
    // The slash stays even when the client has no id for the state: "CA" with the id "123" gives
    // "CA/123", and without a row "CA/".
    o.StateLabel = state + QLatin1Char('/') +
                   (ids.isEmpty() ? QString() : ids.first().value(0).toString().trimmed());
  }
  return o;
}

void DrawW3CPage(fvprint::TPageTarget& target, fvprint::ITemplateStore& store, const QString& id,
                 const TW3CPage& page, const TW2CEmployer& employer, bool suppressDashes) {
  const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, id);
  const QRect dest = fvprint::PlaceTemplate(target.Grid(), 0.5, 0.5, 7.5, 10.0, target.Clip());
  QHash<QString, QString> tokens =
      W3CTokens(page.Year, employer, page.Totals, page.Options, suppressDashes);
  // Inserted after W3CTokens so that the empty text wins over any value that function gave for the
  // same key.
  tokens.insert(QStringLiteral("~PDFGLIMMER"), QString());
  fvprint::ReplayTemplate(target.Painter(), tpl, dest, fvprint::TokenTable(tokens));
}

// Fills in a description whose callbacks the printing code runs later. None of them captures
// anything, so what the W-3c steps hand to each other goes through the holders above: the options
// question first, then BeforeTransmittal, which prepares the page, then GdiTransmittal, which
// draws it.
fvform::TFormPrintLayout W2CPrintLayout() {
  using namespace w2cprint_detail;
  fvform::TFormPrintLayout layout;
  layout.FormName = QStringLiteral("W-2C");
  layout.OffsetRow = fiW2C;
  layout.FormImagesOnly = true;
  layout.LaserUsesFormImages = true;
  layout.Slots = 1;
  layout.DeliveryNameFields = {QStringLiteral("FirstName"), QStringLiteral("LastName")};
  layout.DeliveryNumberField = QStringLiteral("SSN");
  SetW2CCompositions(layout);
  layout.Tokens = [](const fvform::TPrintContext& c, QHash<QString, QString>& m) {
    const QHash<QString, QString> own =
        W2CTokens(W2CRecordOf(*c.Return), W2CEmployerOf(c.Client, c.Payer), c.TruncateTIN,
                  c.SuppressDashes);
    // Merged into the map rather than assigned to it: tokens already there survive, except those
    // with the same key, which the W-2c's own values replace.
    for (auto it = own.cbegin(); it != own.cend(); ++it) m.insert(it.key(), it.value());
  };
  // The W-3c: its options and totals first (nothing printed when they fail), then the page.
  layout.TransmittalName = QStringLiteral("W-3C");
  layout.TransmittalPreparing = QStringLiteral("Preparing W-3c");
  layout.TransmittalComplete = QStringLiteral("W-3c complete");
  // Any printer kind but these three prints nothing.
  layout.PrinterKinds = QStringLiteral("DGL");
  layout.TransmittalOptions = [](fvform::TFormWindow& w) {
    return !OptionsQuestion() || OptionsQuestion()(w);
  };
  layout.BeforeTransmittal = [](fvform::TFormWindow& w, QString& why) {
    // An installed source takes full precedence; the window's table is totalled only when there is
    // none, and then without a reporting state, so the state label stays empty.
    PreparedPage() = PageSource() ? PageSource()(w, why) : W3CPageOfTable(w, QString(), why);
    // Any reason given is replaced by this one sentence. An empty reason stays empty, which is how
    // a source ends the print without a message.
    if (!PreparedPage() && !why.isEmpty())
      why = QStringLiteral("Form W-3c has not been printed");
    return PreparedPage().has_value();
  };
  layout.GdiTransmittal = [](fvform::TFormWindow& w, fvprint::TPageTarget& target,
                             fvprint::ITemplateStore& store, const QStringList& templates,
                             const fvform::TPrintRequest& q, float, float) {
    QString why;
    // Covers a call with no page prepared: the figures are then totalled from the table here, and
    // a second failure is raised as an exception because the page cannot be drawn without them.
    if (!PreparedPage()) PreparedPage() = W3CPageOfTable(w, QString(), why);
    if (!PreparedPage()) throw fvprint::ETemplateError(QStringLiteral("Form W-3c has not been printed"));
    // Copied and cleared before drawing, so an exception while drawing cannot leave old figures
    // behind for the next print.
    const TW3CPage page = *PreparedPage();
    PreparedPage().reset();
    // The employer's address lines are filled afresh for the W-3c.
    DrawW3CPage(target, store, templates.value(0, QStringLiteral("W3C")), page,
                W2CEmployerOfActiveClient(fvform::PayerLinesFor(0)), q.SuppressDashes);
  };
  // The report is created without a parent, so whoever calls this has to take ownership of it. The
  // last flag is not used by this report.
  layout.ControlReport = [](fvdb::Table& table, const TRegisterClient& client, bool suppress,
                            bool) -> TrptRegister* { return new TrptW2c(table, client, suppress); };
  layout.RegisterListing = [](fvdb::Table& table, const TRegisterClient& client,
                              bool suppress) -> Trpt1099Register* {
    return new TrptW2CRegister(table, client, suppress);
  };
  return layout;
}
