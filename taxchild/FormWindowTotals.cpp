// Totals and Verify of a form window: the sums of the description's totals columns shown in a
// totals record (never saved), the 1096 figures, and the checks of the payer and of every
// non-void return written to the warning log.
//
// What it must never do: post the totals record, or change a return while verifying.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>
#include <utility>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "efile/FireChecks.h"
#include "efile/RunColumns.h"
#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "shell/fvProg.h"
#include "taxchild/FormRunScope.h"
#include "taxchild/FormWindow.h"
#include "taxchild/FormWindowDetail.h"
#include "dialogs/ErrorLog.h"

namespace fvform {

// --- totals and verify -----------------------------------------------------------------------

namespace form_window_totals_detail {

bool StoredAs(const fvdb::Field* f, std::initializer_list<fvdb::FieldType> types) {
  if (!f || f->isCalculated()) return false;
  for (fvdb::FieldType t : types)
    if (f->dataType() == t) return true;
  return false;
}

// The sums of Totals read by one statement, when every figure is a stored number and the flags
// are stored Booleans; nullopt where the returns must be walked one by one (a calculated sum, an
// unposted edit, a form whose fields are of other types).
std::optional<fvdb::Table::Sums> SumInOneStatement(const TFormDescription& desc, fvdb::Table& t,
                                                   bool storedOnly, bool quiet) {
  using FT = fvdb::FieldType;
  if (!storedOnly || t.state() != fvdb::DatasetState::Browse || desc.Totals.FloatOf)
    return std::nullopt;
  const std::initializer_list<FT> numbers{FT::Currency, FT::Integer, FT::SmallInt};
  fvdb::Table::SumQuery q;
  for (const QString& c : desc.Totals.Columns) {
    if (!StoredAs(t.findField(c), numbers)) return std::nullopt;
    q.columns << c;
  }
  if (!desc.Totals.IntegerColumn.isEmpty()) {
    if (!StoredAs(t.findField(desc.Totals.IntegerColumn), {FT::Integer, FT::SmallInt}))
      return std::nullopt;
    q.columns << desc.Totals.IntegerColumn;
  }
  if (const fvdb::Field* f = t.findField(QStringLiteral("Void"))) {
    if (!StoredAs(f, {FT::Boolean})) return std::nullopt;
    q.skipIfSet << f->fieldName();
  }
  if (quiet) {
    const fvdb::Field* f = t.findField(QStringLiteral("Summary"));
    if (!StoredAs(f, {FT::Boolean})) return std::nullopt;
    q.needSet << f->fieldName();
  }
  // The hash of the taxpayer ids: the form's own id column.
  if (const fvdb::Field* f = t.findField(TinColumnOf(desc))) {
    if (!StoredAs(f, {FT::String})) return std::nullopt;
    q.digitsColumn = f->fieldName();
  }
  return t.sumRows(q);
}

// Holds off the painting of a window (and its children) until release or the end of the scope;
// the window is painted at the next processing of events.
class PaintOnce {
 public:
  explicit PaintOnce(QWidget* w) : w_(w && w->updatesEnabled() ? w : nullptr) {
    if (w_) w_->setUpdatesEnabled(false);
  }
  ~PaintOnce() { release(); }
  PaintOnce(const PaintOnce&) = delete;
  PaintOnce& operator=(const PaintOnce&) = delete;
  void release() {
    if (w_) w_->setUpdatesEnabled(true);
    w_ = nullptr;
  }

 private:
  QPointer<QWidget> w_;
};

// The return's fields the verify pass reads, found once for the pass (null where the form's
// table has no such field): the taxpayer id and the name line are the form's own columns.
struct VerifyFields {
  VerifyFields(const fvdb::Dataset& t, const TFormDescription& desc) {
    const auto find = [&t](const char* name) { return t.findField(QLatin1String(name)); };
    Void = find("Void");
    Counter = find("Counter");
    CorrectedG = find("CorrectedG");
    CorrectedC = find("CorrectedC");
    TIN = t.findField(TinColumnOf(desc));
    Name1 = t.findField(NameColumnsOf(desc).value(0));
    Street = find("Street");
    Foreign = find("Foreign");
    City = find("City");
    State = find("State");
    Zip = find("Zip");
  }
  const fvdb::Field* Void;
  const fvdb::Field* Counter;
  const fvdb::Field* CorrectedG;
  const fvdb::Field* CorrectedC;
  const fvdb::Field* TIN;
  const fvdb::Field* Name1;
  const fvdb::Field* Street;
  const fvdb::Field* Foreign;
  const fvdb::Field* City;
  const fvdb::Field* State;
  const fvdb::Field* Zip;
};

// A Boolean field of the return; false without the field.
bool Flag(const fvdb::Field* f) { return f && f->asBoolean(); }

// True when the field is missing, empty or only white space (the trimmed text is empty).
bool Blank(const fvdb::Field* f) { return !f || f->isBlank(); }

QString Trimmed(const fvdb::Field* f) { return f ? f->asString().trimmed() : QString(); }

}  // namespace form_window_totals_detail

void TFormWindow::muMainFileTotalsClick() {
  if (desc_.TotalsRun) {  // a form with totals of its own (sums of its own kind, checks)
    desc_.TotalsRun(*this);
    return;
  }
  fvdb::Table& t = *txForm;
  SummaryFormCount = 0;
  const fvdb::Bookmark mark = t.bookmark();
  Totaling = true;
  if (TINEdit) TINEdit->setFocus();
  TotalsByColumn.clear();
  for (const QString& c : desc_.Totals.Columns) TotalsByColumn.insert(c, fvdb::Currency());
  TinHash = 0;
  IntegerTotal = 0;
  FloatTotal = 0;
  const bool quiet = QuietTotals;
  bool reopened = false;  // opened writable for the totals record: opened again as it was
  auto finish = [&] {
    // After showing the totals, the closing steps change the whole window several times over
    // (the record dropped, the notice cleared, the return found again), and each change would
    // paint it: it is painted once, with the record label at the end. (The quiet run changes
    // little of it: its few small paints stay.)
    form_window_totals_detail::PaintOnce paintOnce(quiet ? nullptr : window());
    calcFieldsOff_ = false;
    try {
      // The unsaved totals record is dropped; the table is opened again only where the run
      // opened it writable (a locked file), so that it is locked again as it was.
      if (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit)
        t.cancel();
      if (reopened || !t.active()) {
        t.close();
        t.open();
      }
    } catch (const std::exception&) {
    }
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    RzDBStateStatus1->show();
    while (t.controlsDisabled()) t.enableControls();
    Totaling = false;
    QuietTotals = false;
    if (t.active() && !mark.isEmpty()) t.returnTo(mark);
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
    if (TINEdit) TINEdit->setFocus();
    if (desc_.Totals.Finish && !quiet) desc_.Totals.Finish(*this);
    paintOnce.release();
    UpdateRecordLabel();
  };
  try {
    const int count = RecordCount();
    // The meter moves a few times a second, not at every return.
    fvui::TProgressThrottle meter(fvMain ? fvMain->Meter : nullptr);
    meter.setProcessEvents(false);
    meter.begin(count);
    if (fvMain)
      fvMain->ShowProgressNotice(QStringLiteral("Computing totals..."), windowTitle(), count, 500);
    const StateIdRunCache stateIds(*this);
    t.disableControls();
    // The fields of the sums, found once for the pass.
    QVector<const fvdb::Field*> columns;
    for (const QString& c : desc_.Totals.Columns) columns << &t.fieldByName(c);
    const fvdb::Field* integer =
        desc_.Totals.IntegerColumn.isEmpty() ? nullptr : &t.fieldByName(desc_.Totals.IntegerColumn);
    QVector<fvdb::Currency> sums(columns.size());
    // The pass reads stored fields only: the calculated ones are not worked out for each
    // return unless a sum is of one of them.
    bool storedOnly = !integer || !integer->isCalculated();
    for (const fvdb::Field* f : columns) storedOnly = storedOnly && !f->isCalculated();
    for (const QString& read :
         {QStringLiteral("Void"), QStringLiteral("Summary"), TinColumnOf(desc_)})
      if (const fvdb::Field* f = t.findField(read)) storedOnly = storedOnly && !f->isCalculated();
    calcFieldsOff_ = storedOnly;
    const std::optional<fvdb::Table::Sums> sums1 =
        form_window_totals_detail::SumInOneStatement(desc_, t, storedOnly, quiet);
    if (sums1) {
      // Stored fields only: the database adds them up under the table's own condition.
      TinHash += sums1->digits;
      for (int i = 0; i < columns.size(); ++i)
        sums[i] = fvdb::Currency::fromStored(columns[i]->dataType() == fvdb::FieldType::Currency
                                                 ? sums1->columns[i]
                                                 : sums1->columns[i] * fvdb::Currency::kScale);
      if (integer) IntegerTotal += sums1->columns.value(columns.size());
      SummaryFormCount += static_cast<int>(sums1->rows);
    } else {
      // The returns one by one: the sums need what only the program works out.
      namespace d = form_window_totals_detail;
      const fvdb::Field* voided = t.findField(QStringLiteral("Void"));
      const fvdb::Field* summary = t.findField(QStringLiteral("Summary"));
      const fvdb::Field* tinField = t.findField(TinColumnOf(desc_));
      auto add = [&] {
        meter.advance();
        if (d::Flag(voided) || (quiet && !d::Flag(summary))) return;
        bool ok = false;
        const qint64 tin = d::Trimmed(tinField).toLongLong(&ok);
        if (ok) TinHash += tin;
        for (int i = 0; i < columns.size(); ++i) sums[i] = sums[i] + columns[i]->asCurrency();
        if (integer) IntegerTotal += integer->asInteger();
        if (desc_.Totals.FloatOf) FloatTotal += desc_.Totals.FloatOf(t);
        IncSummaryCount();
      };
      if (t.state() == fvdb::DatasetState::Browse) {
        t.forEachRow([&] {
          add();
          return true;
        });
      } else {
        for (t.first(); !t.eof(); t.next()) add();  // the cursor's walk settles the edit first
      }
    }
    calcFieldsOff_ = false;
    meter.flush();
    for (int i = 0; i < columns.size(); ++i)
      TotalsByColumn[desc_.Totals.Columns[i]] = TotalsByColumn[desc_.Totals.Columns[i]] + sums[i];
    SummaryTaxWithheld = desc_.Totals.TaxWithheldColumn.isEmpty()
                             ? fvdb::Currency()
                             : TotalsByColumn.value(desc_.Totals.TaxWithheldColumn);
    SummaryTotalAmount = fvdb::Currency();
    for (const QString& c : desc_.Totals.TotalAmountColumns)
      SummaryTotalAmount = SummaryTotalAmount + TotalsByColumn.value(c);
    if (desc_.Totals.AfterSums) desc_.Totals.AfterSums(*this, quiet);
    if (!quiet) {
      RzDBStateStatus1->hide();
      if (t.readOnly()) {
        reopened = true;
        t.close();
        t.setReadOnly(false);
        t.beforeOpen = nullptr;
        t.open();
        t.beforeOpen = [this](fvdb::Dataset&) { txFormBeforeOpen(); };
      }
      while (t.controlsDisabled()) t.enableControls();
      t.append();
      for (const QString& c : desc_.Totals.Columns)
        t.fieldByName(c).setAsCurrency(TotalsByColumn.value(c));
      if (!desc_.Totals.IntegerColumn.isEmpty())
        t.fieldByName(desc_.Totals.IntegerColumn).setAsInteger(IntegerTotal);
      for (const TFieldValue& v : desc_.Totals.RecordValues)
        t.fieldByName(v.Field).setValue(v.Value);
      if (!desc_.Totals.FloatColumn.isEmpty())
        t.fieldByName(desc_.Totals.FloatColumn).setAsFloat(Vexmo::RoundToDigits(2, FloatTotal));
      if (desc_.Totals.FillRow) desc_.Totals.FillRow(*this, t);
      QPoint at(-1, -1);
      QWidget* anchor = Box(desc_.Totals.MessageBox);
      if (!anchor) anchor = Control(desc_.Totals.MessageBox);
      if (anchor) at = anchor->mapToGlobal(QPoint(desc_.Totals.MessageOffset, 0));
      const QRect screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->geometry()
                                                         : QRect(0, 0, 1024, 768);
      if (at.x() <= 0 || at.y() <= 0 || at.x() >= screen.width() - 100 ||
          at.y() >= screen.height() - 100)
        at = QPoint(1, 1);
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      Vexmo::ShowInfoAt(desc_.Totals.Message
                            ? desc_.Totals.Message(*this)
                            : QStringLiteral("Total forms tallied = %1\r\rHash of TIN: %2\r\r"
                                             "Review totals in each box before clicking OK.")
                                  .arg(SummaryFormCount)
                                  .arg(TinHash),
                        at.x(), at.y());
      if (Vexmo::ConfirmQuestion(
              QStringLiteral("Would you like a screen print of these totals"))) {
        lbRecNo->setText(desc_.Totals.RecordLabel
                             ? desc_.Totals.RecordLabel(*this)
                             : QStringLiteral("Total Records = %1").arg(SummaryFormCount));
        // The parts the form leaves out of the print are hidden while it is made.
        QList<QPointer<QWidget>> hidden;
        if (desc_.Totals.HiddenInPrint)
          for (QWidget* w : desc_.Totals.HiddenInPrint(*this))
            if (w && !w->isHidden()) {
              w->hide();
              hidden << w;
            }
        struct ShowAgain {
          QList<QPointer<QWidget>>& widgets;
          ~ShowAgain() {
            for (const QPointer<QWidget>& w : widgets)
              if (w) w->show();
          }
        } showAgain{hidden};
        muMainToolsPrintWindowClick();  // an image of the window with the totals in its boxes
      }
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// The warning log gets the lines in one go when the run ends (see muMainToolsVerifyClick).
void TFormWindow::AddVerifyLine(const QString& line) { verifyLines_.append(line); }

// A check's own line, or "ID # n: " and its text.
void TFormWindow::AddVerifyCheckLine(const TVerifyCheck& c, const TVerifyContext& ctx,
                                     int counter) {
  if (c.Text)
    AddVerifyLine(c.Text(ctx, counter));
  else
    AddVerifyIdLine(counter, c.Line);
}

// "ID # n: text", the text shared where it is a check's fixed wording.
void TFormWindow::AddVerifyIdLine(int counter, const QString& text) {
  verifyLines_.appendNumbered(counter, text);
}

void TFormWindow::muMainToolsVerifyClick() {
  verifyLines_.clear();
  if (WarningLog) WarningLog->ClearLog();
  if (Vexmo::ConfirmVerifyFile(windowTitle()) != Vexmo::IDYES) return;
  VerifyNonVoidCount = 0;
  VerifyMissingTINCount = 0;
  fvdb::Table& t = *txForm;
  const fvdb::Bookmark mark = t.bookmark();
  t.disableControls();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The progress window of the run: "Verifying", a bar over the returns, the total.
  const int total = RecordCount();
  verifyLines_.reserve(total);  // about a line a return at most, most often
  QPointer<TfvProgress> progress = new TfvProgress(QApplication::activeWindow());
  fvProgress = progress;
  progress->setWindowTitle(QStringLiteral("Verifying"));
  // The bar moves a few times a second, not at every return.
  // (Shown first: the bar's first position lets the event loop run, when it is due, and so
  // puts the window on screen.)
  fvui::TProgressThrottle bar(progress->ProgressBar);
  bar.setProcessEvents(false);
  progress->Description->setText(QStringLiteral("Total Records = %1").arg(total));
  progress->show();
  bar.begin(total);
  auto finish = [&] {
    if (WarningLog) WarningLog->AddLines(verifyLines_);
    QGuiApplication::restoreOverrideCursor();
    if (progress) {
      if (verifyLines_.isEmpty()) {
        // Nothing found: the window says so and stays until the user closes it with OK.
        progress->Complete();
        fvui::prompter().execDialog(*progress);
      }
      if (progress) {
        progress->MayClose = true;
        progress->close();
        delete progress.data();  // (a run through the prompter leaves it ours to free)
      }
    }
    if (!verifyLines_.isEmpty() && WarningLog && isVisible()) WarningLog->show();
    // Back on the return (while the controls are off: they follow it once, when let go).
    if (!mark.isEmpty() && !t.returnTo(mark)) t.refresh();
    while (t.controlsDisabled()) t.enableControls();
  };
  try {
    // The payer.
    const QString id = QLatin1Char('"') + ClientText(QStringLiteral("Id")) + QLatin1Char('"');
    auto blank = [this](const char* c) {
      return ClientText(QString::fromLatin1(c)).trimmed().isEmpty();
    };
    const QString clientTin = ClientText(QStringLiteral("TIN")).trimmed();
    if (Vexmo::IsInvalidTIN(clientTin))
      AddVerifyLine(QStringLiteral("Taxpayer ID (TIN) for client ") + id +
                    QStringLiteral(" is not valid"));
    if (clientTin.isEmpty())
      AddVerifyLine(QStringLiteral("Taxpayer ID (TIN) for client ") + id +
                    QStringLiteral(" is not valid"));
    if (blank("Name1"))
      AddVerifyLine(QStringLiteral("Name line 1 for client ") + id +
                    QStringLiteral(" not specified"));
    if (blank("Street1"))
      AddVerifyLine(QStringLiteral("Address line 1 for client ") + id +
                    QStringLiteral(" not specified"));
    if (!ClientFlag(QStringLiteral("Foreign"))) {
      if (blank("City"))
        AddVerifyLine(QStringLiteral("City for client ") + id + QStringLiteral(" not specified"));
      if (blank("State"))
        AddVerifyLine(QStringLiteral("State for client ") + id + QStringLiteral(" not specified"));
      if (blank("Zip"))
        AddVerifyLine(QStringLiteral("Zip code for client ") + id +
                      QStringLiteral(" not specified"));
    }
    if (ClientFlag(QStringLiteral("CorporateApplies"))) {
      if (blank("CorporateName1"))
        AddVerifyLine(QStringLiteral("Corporate name line 1 for client ") + id +
                      QStringLiteral(" not specified"));
      if (blank("CorporateStreet1"))
        AddVerifyLine(QStringLiteral("Corporate address line 1 for client ") + id +
                      QStringLiteral(" not specified"));
      if (!ClientFlag(QStringLiteral("CorporateForeign"))) {
        if (blank("CorporateCity"))
          AddVerifyLine(QStringLiteral("Corporate city for client ") + id +
                        QStringLiteral(" not specified"));
        if (blank("CorporateState"))
          AddVerifyLine(QStringLiteral("Corporate state for client ") + id +
                        QStringLiteral(" not specified"));
        if (blank("CorporateZip"))
          AddVerifyLine(QStringLiteral("Corporate Zip code for client ") + id +
                        QStringLiteral(" not specified"));
      }
    }
    // The returns.
    TVerifyContext ctx;
    ctx.Return = &t;
    ctx.ClientCorrections = CorrectionsClient();
    ctx.ClientCFSP = ClientFlag(QStringLiteral("CFSP"));
    const StateIdRunCache stateIds(*this);
    // The amounts that must not be negative, found once for the pass.
    // (In the form's order when it lists them, else in the table's.)
    QVector<const fvdb::Field*> notNegative;
    if (desc_.NotNegativeColumns.isEmpty()) {
      for (const fvdb::Field* f : t.fields())
        if (!f->isCalculated() && f->dataType() == fvdb::FieldType::Currency) notNegative << f;
    } else {
      for (const QString& name : desc_.NotNegativeColumns)
        if (const fvdb::Field* f = t.findField(name);
            f && !f->isCalculated() && f->dataType() == fvdb::FieldType::Currency)
          notNegative << f;
    }
    namespace d = form_window_totals_detail;
    const d::VerifyFields f(t, desc_);
    const QString counterName = QStringLiteral("Counter");
    // What the IRS electronic file cannot carry, asked of each return marked for it in the file
    // writer's own words (a line the checks above gave the return already is not repeated).
    const std::unique_ptr<fire::TReturnCheck> fireCheck =
        fire::TReturnCheck::ForForm(desc_.FormName, FirePayeeContext());
    fvefile::TRunColumns fireColumns(t);
    const TColumnGetter fireRow = fireColumns.Getter();
    const fvdb::Field* const mag = t.findField(QStringLiteral("Mag"));
    // Only the returns the screen cannot clear are asked (most often none).
    if (fireCheck)
      fireCheck->PreparePass(t, &FVDM->Client, {PayerStateIdColumns(), PayerStateIds()});
    auto check = [&] {
      if (progress) bar.advance();
      if (d::Flag(f.Void)) return;
      ++VerifyNonVoidCount;
      const qsizetype returnLines = verifyLines_.size();
      // (A table without the field fails here as it always did: fieldByName says which.)
      const int n = f.Counter ? f.Counter->asInteger() : t.fieldByName(counterName).asInteger();
      const bool corrected = d::Flag(f.CorrectedG) || d::Flag(f.CorrectedC);
      if (corrected && !ctx.ClientCorrections)
        AddVerifyIdLine(
            n, QStringLiteral("Return is marked CORRECTED but client is not a correction client"));
      if (!corrected && ctx.ClientCorrections)
        AddVerifyIdLine(n, QStringLiteral("Client is marked for corrections but return is not"));
      const QString tin = d::Trimmed(f.TIN);
      if (Vexmo::IsInvalidTIN(tin))
        AddVerifyIdLine(
            n, QStringLiteral("Taxpayer ID (TIN) \"") + tin + QStringLiteral("\" is not valid"));
      if (tin.isEmpty()) {
        ++VerifyMissingTINCount;
        AddVerifyIdLine(n, QStringLiteral("Taxpayer ID (TIN) not specified"));
      }
      if (d::Blank(f.Name1)) AddVerifyIdLine(n, QStringLiteral("Name line 1 required"));
      if (d::Blank(f.Street)) AddVerifyIdLine(n, QStringLiteral("Street address line 1 required"));
      if (!d::Flag(f.Foreign)) {
        if (d::Blank(f.City)) AddVerifyIdLine(n, QStringLiteral("City required"));
        if (d::Blank(f.State)) AddVerifyIdLine(n, QStringLiteral("State required"));
        if (d::Blank(f.Zip)) AddVerifyIdLine(n, QStringLiteral("Zip code required"));
      }
      for (const TVerifyCheck& c : std::as_const(desc_.ReturnChecks))
        if (c.Fails && c.Fails(ctx)) AddVerifyCheckLine(c, ctx, n);
      for (const fvdb::Field* money : notNegative)
        if (money->asCurrency().stored() < 0)
          AddVerifyIdLine(n, QStringLiteral("Field \"") + money->fieldName() +
                                 QStringLiteral("\" must not be negative"));
      for (const TVerifyCheck& c : std::as_const(desc_.ReturnChecksLast))
        if (c.Fails && c.Fails(ctx)) AddVerifyCheckLine(c, ctx, n);
      if (fireCheck && d::Flag(mag) && fireCheck->MayRefuse()) {
        const QStringList problems = fireCheck->Problems(fireRow);
        for (const QString& p : problems) {
          const QString line = QStringLiteral("ID # %1: ").arg(n) + p;
          bool given = false;
          for (qsizetype i = returnLines; i < verifyLines_.size() && !given; ++i)
            given = verifyLines_.at(i) == line;
          if (!given) AddVerifyIdLine(n, p);
        }
      }
    };
    // Only the calculated fields a check reads are worked out for each return (the payer's
    // state id the IRS file's screen reads, say, and not every other one with it).
    WalkReturns(t, check);
    if (progress) bar.flush();
    if (VerifyMissingTINCount > 0) {
      AddVerifyLine(QString());
      const double pct = 100.0 * VerifyMissingTINCount / VerifyNonVoidCount;
      if (pct >= 20.0) AddVerifyLine(QStringLiteral("Too many TINS are missing!"));
      AddVerifyLine(QStringLiteral("Percentage of TINS missing = %1%").arg(pct, 0, 'f', 2));
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

QStringList TFormWindow::VerifyLines() const { return verifyLines_.toStringList(); }

}  // namespace fvform
