// The Form 1095-C window: its description and its registration with the form openers.
#include "forms/1095c/fm1095C.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QMenu>
#include <QPalette>
#include <QPointer>
#include <QToolButton>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1095c/AirRun1095C.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "forms/1095c/Options1094C.h"
#include "forms/aca/AcaFiles.h"
#include "forms/aca/AcaPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/HintText.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ProgressThrottle.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"

using namespace fvform;

QPointer<Tfv1095C> fv1095C;

namespace {

// The blank first entry lets a code be cleared again; the save checks read a blank as "not given".
const QStringList kOfferCodes = {"",   "1A", "1B", "1C", "1D", "1E",
                                 "1F", "1G", "1H", "1I"};
const QStringList kSafeHarborCodes = {"",   "2A", "2B", "2C", "2D", "2E",
                                      "2F", "2G", "2H", "2I"};

// The Part II grid's focus cue: while the focus is in one of its entries the grid's boxes take
// the highlight (the active caption's) colours and a lowered inner bevel; out of it, button face
// with black captions.
class TPartIIFocusCue : public QObject {
 public:
  // Starts in the out-of-focus look, so the grid is drawn consistently before an entry is first
  // visited.
  TPartIIFocusCue(const QList<TTaxPanel*>& panels, QObject* parent) : QObject(parent) {
    for (TTaxPanel* p : panels) panels_ << p;
    Show(false);
  }
  void Watch(QWidget* entry) { entry->installEventFilter(this); }
  // The palette is read afresh on each call, so a changed colour scheme shows at the next focus
  // change.
  void Show(bool inside) {
    const QPalette palette = QApplication::palette();
    for (TTaxPanel* p : panels_) {
      if (!p) continue;
      p->setColor(inside ? palette.color(QPalette::Active, QPalette::Highlight) : clBtnFace());
      p->setFontColor(inside ? palette.color(QPalette::Active, QPalette::HighlightedText)
                             : QColor(Qt::black));
      p->setBevelInner(inside ? bvLowered : bvNone);
    }
  }

 protected:
  // Moving between two entries sends FocusOut to the old one, then FocusIn to the new one, so the
  // grid ends highlighted. The event is passed on to the base, not swallowed, because the entry
  // still has to handle its own focus.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) Show(true);
    if (event->type() == QEvent::FocusOut) Show(false);
    return QObject::eventFilter(watched, event);
  }

 private:
  // Guarded pointers turn null when a panel is destroyed before this object; Show skips those.
  QList<QPointer<TTaxPanel>> panels_;
};

// A column the dataset lacks reads as empty, and so does one holding just spaces, so callers can
// test the result with isEmpty alone.
QString C95Text(const fvdb::Dataset& ds, const QString& column) {
  const fvdb::Field* f = ds.findField(column);
  return f ? f->asString().trimmed() : QString();
}

// The conflict of one line: its 12-month value and a month's value both given.
TSaveCheck C95Conflict(const QString& suffix, const QString& control, const QString& message) {
  TSaveCheck c;
  c.Control = control;
  c.Field = aca::MonthColumn(0, suffix);
  c.Place = TSaveCheckPlace::BeforeTinChecks;
  // True means the check refuses the save. The suffix is captured by value because the lambda
  // lives on in the static description long after this function has returned.
  c.Fails = [suffix](const TSaveCheckContext& x) {
    // A code counts as given when it is not blank, a share when it is not zero. A 12-month share
    // of 0.00 beside a January share of 50.00 is therefore no conflict.
    auto given = [&](int slot) {
      const fvdb::Field& f = x.Return->fieldByName(aca::MonthColumn(slot, suffix));
      return suffix == QLatin1String("P") ? f.asCurrency().stored() != 0
                                          : !f.asString().trimmed().isEmpty();
    };
    // Slot 0 is the 12-month column and the later slots are the months. With "1A" in slot 0 and
    // "1E" in slot 3 the loop stops at 3 and reports the conflict; with slot 0 blank the months
    // may hold whatever they like.
    if (!given(0)) return false;
    for (int i = 1; i < aca::kMonthSlots; ++i)
      if (given(i)) return true;
    return false;
  };
  c.Message = message;
  return c;
}

// The result is kept for the life of the program, so lambdas stored in it must not capture locals
// by reference; they get the row or the window as an argument.
TFormDescription Build1095CDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1095C));
  aca::SetAcaCommon(d);
  d.RecipientNoun = QStringLiteral("employee");
  d.FilersHint = QStringLiteral("Find all filers who issued a return to this employee");
  d.Title1 = QStringLiteral("Employer-Provided Health");
  d.Title2 = QStringLiteral("Insurance Offer and Coverage");
  d.OMBNumber = QStringLiteral("OMB No. 1545-2251");
  d.ClientSize = QSize(789, 499);  // the window's client area at 96 dpi
  d.PayerCaption = QStringLiteral("Applicable Large Employer Member (Employer)");
  d.PayerTinCaption = QStringLiteral("Employer identification number (EIN)");

  // This assigns the list, so it has to come before the push_backs below; placed later it would
  // discard their boxes.
  d.Boxes = aca::PersonBoxes(false);
  d.Boxes.push_back(Box("pnEmployeeId", QStringLiteral("Employee ID"),
                        {Ctl("edEmployeeId", "EmployeeId", TControlKind::UpperEdit, 9)}, 0, 8, 2,
                        true));
  TBoxControl plan = Ctl("coPlanStart", "PlanStart", TControlKind::ComboList, 2);
  plan.Items = {"", "00", "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
  plan.HelpContext = 5303;  // F1: what the plan start month is
  d.Boxes.push_back(
      Box("pnPlanStart", QStringLiteral("PLAN Start Month (00-12, F1 for Help)"), {plan}, 0, 12, 2,
          true));
  TBoxControl self = Check("chSelfInsured", "SelfInsured",
                           QStringLiteral("Employer provided self-insured coverage"));
  self.Hint = QStringLiteral("If checked, the employer provided self-insured coverage|");
  TBoxDescription selfBox = Box("pnSelfInsured", QString(), {self}, 4, 0, 4, true);
  selfBox.HighlightOnFocus = true;
  d.Boxes.push_back(selfBox);
  // Part II: a row caption, then the 13 columns of lines 14, 15 and 16.
  const char* const rowCaptions[3] = {"Offer Code:", "Emp. Share:", "4980H Code:"};
  const char* const suffixes[3] = {"C", "P", "H"};
  for (int line = 0; line < 3; ++line) {
    d.Boxes.push_back(Box(qPrintable(QStringLiteral("pnLine%1").arg(14 + line)),
                          QString::fromLatin1(rowCaptions[line]), {}, 5 + line, 0, 1));
    // The caption box has no control of its own, so a click on it has nothing to focus.
    d.Boxes.back().ClickFocuses = false;
    for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
      const QString column = aca::MonthColumn(slot, QString::fromLatin1(suffixes[line]));
      TBoxControl c;
      // "ed" plus the column names the entry and "pn" plus the column its box. The save checks and
      // the constructor's focus cue look them up by these names.
      c.Name = QStringLiteral("ed") + column;
      c.Field = column;
      if (line == 1) {
        c.Kind = TControlKind::Money;
      } else {
        c.Kind = TControlKind::ComboList;
        c.Items = line == 0 ? kOfferCodes : kSafeHarborCodes;
        c.MaxLength = 2;
      }
      TBoxDescription b;
      b.Name = QStringLiteral("pn") + column;
      b.Caption = aca::MonthCaption(slot);
      b.Controls = {c};
      b.Row = 5 + line;
      b.Column = 1 + slot;
      d.Boxes.push_back(b);
    }
  }

  // New returns: the 39 monthly columns emptied; the self-insured box of the return last loaded.
  for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
    // The two code columns are emptied as text; the share goes through ZeroAmounts because it is a
    // currency column.
    d.NewRowValues.push_back({aca::MonthColumn(slot, "C"), QString()});
    d.NewRowValues.push_back({aca::MonthColumn(slot, "H"), QString()});
    d.ZeroAmounts << aca::MonthColumn(slot, "P");
  }
  d.NewRowValues.push_back({QStringLiteral("Corrected"), false});
  d.NewRowValues.push_back({QStringLiteral("SelfInsured"), false});
  d.CarriedFields = {QStringLiteral("SelfInsured")};
  d.NameColumns = {QStringLiteral("EmployeeName")};
  d.ForeignCarryColumns = aca::ForeignAddressColumns();
  d.FalseFlags = {QStringLiteral("Void"), QStringLiteral("Printed"), QStringLiteral("Foreign")};

  // Save checks, in order.
  TSaveCheck ssn;
  ssn.Control = QStringLiteral("edTIN");
  ssn.Field = QStringLiteral("TIN");
  ssn.Place = TSaveCheckPlace::BeforeTinChecks;
  // Refuses only when both the entry and the column are blank, so a number typed but not yet
  // written to the row still counts as entered.
  ssn.Fails = [](const TSaveCheckContext& x) {
    return x.ControlText(QStringLiteral("edTIN")).trimmed().isEmpty() &&
           C95Text(*x.Return, QStringLiteral("TIN")).isEmpty();
  };
  ssn.Message = QStringLiteral("SSN is required");
  d.SaveChecks = {ssn};
  d.SaveChecks += aca::AcaRequiredEntries();
  d.SaveChecks.push_back(aca::UniqueRecordIdQuestion());
  d.SaveChecks.push_back(C95Conflict("C", "edJTDC",
                                     QStringLiteral("Offer of Coverage") +
                                         QStringLiteral(" Code:\r\n12 month distribution conflict")));
  d.SaveChecks.push_back(C95Conflict(
      "P", "edJTDP", QStringLiteral("Employee Share:\r\n") + "12 month distribution conflict"));
  d.SaveChecks.push_back(C95Conflict(
      "H", "edJTDH", QStringLiteral("Safe Harbor Code:\r\n") + "12 month distribution conflict"));
  // One check per column: a nonzero share needs a code in the same column. A share of 120.00 in
  // slot 4 with no code there is refused even when slot 0 holds a code, since the 12-month code
  // does not stand in for the month's.
  for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
    TSaveCheck c;
    c.Control = QStringLiteral("ed") + aca::MonthColumn(slot, "C");
    c.Field = aca::MonthColumn(slot, "C");
    c.Place = TSaveCheckPlace::BeforeTinChecks;
    c.Fails = [slot](const TSaveCheckContext& x) {
      return x.Return->fieldByName(aca::MonthColumn(slot, "P")).asCurrency().stored() != 0 &&
             C95Text(*x.Return, aca::MonthColumn(slot, "C")).isEmpty();
    };
    c.Message = QStringLiteral("An ") + "Offer of Coverage" + " Code is required";
    d.SaveChecks.push_back(c);
  }

  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      // The same text as TaxpayerID.
      {"SSNumber", fvdb::FieldType::String, 11,
       [](const fvdb::Dataset& r) -> QVariant {
         // The truncation choice lives on the window, so with no window the flag passed is false.
         // Register's factory sets fv1095C once the constructor has returned, so a first window's
         // own constructor does not see it yet.
         return aca::AcaTaxpayerIdText(r, fv1095C && fv1095C->MailTruncateTINs);
       }},
      {"ZipCode", fvdb::FieldType::String, 10,
       [](const fvdb::Dataset& r) -> QVariant {
         // "12345" with "6789" gives "12345-6789"; without an extension the hyphen is left out
         // too.
         const QString zip = C95Text(r, "Zip"), ext = C95Text(r, "ZipExt");
         return ext.isEmpty() ? zip : zip + QLatin1Char('-') + ext;
       }},
      {"EmployeeName", fvdb::FieldType::String, 40,
       [](const fvdb::Dataset& r) -> QVariant {
         // Blank parts are skipped before joining, so "Ann", no initial and "Lee" give "Ann Lee"
         // with a single space.
         QStringList parts;
         for (const char* f : {"FirstName", "MiddleInitial", "LastName", "Suffix"})
           if (!C95Text(r, f).isEmpty()) parts << C95Text(r, f);
         return parts.join(QLatin1Char(' '));
       }},
      // The stems of the PDF options' "PDFS for KIOSK" and customer conventions.
      {"Kiosk", fvdb::FieldType::String, 50,
       [](const fvdb::Dataset& r) -> QVariant {
         // The ID is padded with zeros to nine places and the whole stem is upper-cased. ID "123",
         // last name "Lee" and Control "a1" give "1095C_000000123_LEE_A1" if the cleaning leaves
         // both texts as they are.
         const auto cleaned = [&r](const char* column) {
           QString text = C95Text(r, QLatin1String(column));
           Vexmo::CleanNameChars(text);
           return text.trimmed();
         };
         return (QStringLiteral("1095C_") +
                 C95Text(r, "EmployeeId").rightJustified(9, QLatin1Char('0')) +
                 QLatin1Char('_') + cleaned("LastName") + QLatin1Char('_') + cleaned("Control"))
             .toUpper();
       }},
      {"EmployeeIdFileName", fvdb::FieldType::String, 32,
       [](const fvdb::Dataset& r) -> QVariant {
         // ID "123" gives "000000123_1095C_2015"; a blank ID is padded to nine zeros.
         return (C95Text(r, "EmployeeId").rightJustified(9, QLatin1Char('0')) +
                 QStringLiteral("_1095C_2015"))
             .toUpper();
       }}};

  // Must match the name of the calculated column above.
  d.PdfCustomerNamingField = QStringLiteral("EmployeeIdFileName");
  d.Detail = aca::CoveredIndividualsDetail(true);
  d.EFileRun = &RunAir1095C;  // File > "Electronic Reporting...": the AIR transmittal
  // The form's own File commands.
  using aca::ClientPageCommand;
  // The captions are also keys: each later command names the one it follows in After, and the
  // constructor and the 1094-C dialog find two of these commands by caption through MenuItem.
  // Change a caption in all those places together.
  d.FileCommands.push_back(ClientPageCommand(
      QStringLiteral("ALE Group Member Management"), QStringLiteral("Client ID + Form"),
      [](bool on) {
        if (fvMain) fvMain->SetClientPageALEGroup(on);
      }));
  TFileCommand manage;
  manage.Caption = QStringLiteral("Manage Covered Individuals");
  manage.After = QStringLiteral("ALE Group Member Management");
  manage.Run = [](TFormWindow& w) { w.ShowDetailDialog(); };
  manage.Enabled = [](const TFormWindow& w) { return w.DetailManageAllowed(); };
  d.FileCommands.push_back(manage);
  d.FileCommands.push_back(ClientPageCommand(QStringLiteral("Manage DGE Information"),
                                             QStringLiteral("Manage Covered Individuals"),
                                             [](bool on) {
                                               if (fvMain) fvMain->SetClientPageDGE(on);
                                             }));
  TFileCommand options;
  options.Caption = QStringLiteral("Transmittal 1094-C Options");
  options.After = QStringLiteral("Manage DGE Information");
  // The command receives the base window type, hence the cast; for another kind of window it does
  // nothing.
  options.Run = [](TFormWindow& w) {
    if (auto* c = qobject_cast<Tfv1095C*>(&w)) c->ShowTransmittalOptions(false);
  };
  // Browse state is required because ShowTransmittalOptions counts the returns in that state
  // alone.
  options.Enabled = [](const TFormWindow& w) {
    return w.txForm->active() && w.txForm->state() == fvdb::DatasetState::Browse && !w.Busy() &&
           w.txForm->canModify();
  };
  d.FileCommands.push_back(options);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5130;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace

// Built on the first call and kept, so the reference stays valid for the windows and the
// registration that use it. Register calls this itself, so the build happens at registration at
// the latest.
const TFormDescription& Form1095CDescription() {
  static const TFormDescription description = Build1095CDescription();
  return description;
}

Tfv1095C::Tfv1095C(QWidget* parent) : TAcaWindow(Form1095CDescription(), parent) {
  // The last offer and coverage follow each saved return, and start from the return entered
  // last.
  fvdb::Table& t = *txForm;
  // The handler already installed is copied and called first; assigning without it would drop that
  // handler's work.
  auto afterPost = t.afterPost;
  t.afterPost = [this, afterPost](fvdb::Dataset& ds) {
    if (afterPost) afterPost(ds);
    // Posts made while importing, printing, bulk updating or locating are left out, so they do not
    // replace the remembered values.
    if (!Importing && !Printing && !BulkUpdating && !Locating) SaveLastOfferAndCoverage();
  };
  if (t.active() && t.recordCount() > 0) {
    // SaveLastOfferAndCoverage reads the current row, so the cursor has to move to the last row in
    // default order. The index is put back before the bookmark, leaving the table as it was found.
    const fvdb::Bookmark here = t.bookmark();
    const QString index = t.indexName();
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    t.last();
    SaveLastOfferAndCoverage();
    t.setIndexName(index);
    t.returnTo(here);
  }
  // The tool buttons of the window.
  auto* row = new QHBoxLayout;
  // Short captions keep the row within the window; the hint says what each does.
  auto tool = [this, row](const char* name, const QString& caption, const QString& hint,
                          std::function<void()> run) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    fvui::setHint(b, hint);
    connect(b, &QToolButton::clicked, this, fvui::guarded(std::move(run)));
    row->addWidget(b);
    return b;
  };
  tool("sbALEGroup", QStringLiteral("ALE Group"), QStringLiteral("ALE Group Member Management|"), [this] {
    // Runs the menu's own action, so button and menu share one path; if the item is not found the
    // click does nothing.
    if (QAction* a = MenuItem(QStringLiteral("ALE Group Member Management"))) a->trigger();
  });
  sbRepeatLastEmployee =
      tool("sbRepeatLastEmployee", QStringLiteral("Copy Last Employee"),
           QStringLiteral("Copy last employee's Offer and Coverage information|"),
           [this] { sbRepeatLastEmployeeClick(); });
  tool("sbDGE", QStringLiteral("DGE"), QStringLiteral("Designated Government Entity Information|"), [this] {
    if (QAction* a = MenuItem(QStringLiteral("Manage DGE Information"))) a->trigger();
  });
  tool("sb1094COptions", QStringLiteral("1094-C Options"), QStringLiteral("1094-C Options Dialog|"),
       [this] { ShowTransmittalOptions(false); });
  row->addStretch();
  // Index 1 places the buttons after the first item of the window's layout.
  if (auto* outer = qobject_cast<QBoxLayout*>(layout())) outer->insertLayout(1, row);
  // Tools > "Adjust Self-Insured Indicators..." before "Print Window...".
  QAction* before = MenuItem(QStringLiteral("Print Window..."));
  auto* adjust = new QAction(QStringLiteral("Adjust Self-Insured Indicators..."), muMainTools);
  adjust->setObjectName(QStringLiteral("muMainToolsAdjustSelfInsured"));
  muMainTools->insertAction(before, adjust);
  connect(adjust, &QAction::triggered, this,
          fvui::guarded([this] { muMainToolsAdjustSelfInsuredClick(); }));
  // The enabled state is worked out each time the menu opens, so no other code has to keep it
  // current.
  connect(muMainTools, &QMenu::aboutToShow, this, [this, adjust] {
    adjust->setEnabled(txForm->active() && txForm->state() == fvdb::DatasetState::Browse &&
                       !Busy() && !txForm->readOnly() && txForm->recordCount() > 0);
  });
  connect(DataSource, &fvui::DataSource::stateChanged, this, [this] { EnableRepeatLastEmployee(); });
  EnableRepeatLastEmployee();
  // The Part II grid: its row captions and the 39 boxes of lines 14, 15 and 16.
  QList<TTaxPanel*> partII;
  QList<QWidget*> entries;
  for (int line = 14; line <= 16; ++line)
    partII << Box(QStringLiteral("pnLine%1").arg(line));
  for (int slot = 0; slot < aca::kMonthSlots; ++slot)
    for (const char* suffix : {"C", "P", "H"}) {
      const QString column = aca::MonthColumn(slot, QString::fromLatin1(suffix));
      partII << Box(QStringLiteral("pn") + column);
      if (QWidget* e = Control(QStringLiteral("ed") + column)) entries << e;
    }
  auto* cue = new TPartIIFocusCue(partII, this);
  for (QWidget* e : entries) cue->Watch(e);
  // A new return takes the last self-insured flag (none after the returns were erased).
  auto afterInsert = t.afterInsert;
  // The earlier handler runs first, so the remembered flag overrides whatever it put in
  // SelfInsured. Imports and totalling keep what that handler left.
  t.afterInsert = [this, afterInsert](fvdb::Dataset& ds) {
    if (afterInsert) afterInsert(ds);
    if (!Importing && !Totaling)
      ds.fieldByName(QStringLiteral("SelfInsured")).setAsBoolean(lastSelfInsured_);
  };
}

void Tfv1095C::EnableRepeatLastEmployee() {
  // The constructor saves the last return before it creates the button, so this can run while
  // there is no button yet.
  if (!sbRepeatLastEmployee) return;
  const fvdb::Table& t = *txForm;
  const auto s = t.active() ? t.state() : fvdb::DatasetState::Inactive;
  // A return being edited is one on file: only an insert asks whether the table has others.
  sbRepeatLastEmployee->setEnabled(
      haveLast_ && (s == fvdb::DatasetState::Edit ||
                    (s == fvdb::DatasetState::Insert && t.recordCount() > 0)));
}

void Tfv1095C::RecordsErased() { ForgetLastOfferAndCoverage(); }

// Clears values and flag together, so haveLast_ is never true beside emptied values.
void Tfv1095C::ForgetLastOfferAndCoverage() {
  lastOffer_.fill(QString());
  lastHarbor_.fill(QString());
  lastShare_.fill(fvdb::Currency());
  lastSelfInsured_ = false;
  haveLast_ = false;
  EnableRepeatLastEmployee();
}

// FormDestroy runs while this class's members still exist. The global is cleared only if it still
// points here, as the factory may have stored a newer window in it.
Tfv1095C::~Tfv1095C() {
  FormDestroy();
  if (fv1095C == this) fv1095C = nullptr;
}

// The result is the dialog's: true on OK. The print registration passes it on as the answer to its
// own options step.
bool Tfv1095C::ShowTransmittalOptions(bool byEFileIndicator) {
  // The non-void returns of the transmittal.
  TransmittalCount = 0;
  fvdb::Table& t = *txForm;
  if (t.active() && t.state() == fvdb::DatasetState::Browse)
    CountTransmittalReturns(byEFileIndicator);
  // Created at the first use and kept as a child of the window, so the two callbacks are set once
  // and may capture this.
  if (!options_) {
    options_ = new Tfm1094COptions(this);
    options_->OnManageDGE = [this] {
      if (QAction* a = MenuItem(QStringLiteral("Manage DGE Information"))) a->trigger();
    };
    options_->OnManageALE = [this] {
      if (QAction* a = MenuItem(QStringLiteral("ALE Group Member Management"))) a->trigger();
    };
  }
  // Members and count are refreshed before Execute because the dialog object is reused and would
  // otherwise open with the previous showing's values.
  options_->RefreshALEMembers();
  options_->SetComputedCount(TransmittalCount);
  return options_->Execute();
}

// Reads the current row, so the caller must have the cursor on the wanted return. A closed table
// leaves the memory untouched, while an open but empty one clears it.
void Tfv1095C::SaveLastOfferAndCoverage() {
  const fvdb::Table& t = *txForm;
  if (!t.active()) return;
  ForgetLastOfferAndCoverage();
  if (t.recordCount() == 0) return;
  for (int i = 0; i < aca::kMonthSlots; ++i) {
    lastOffer_[i] = C95Text(t, aca::MonthColumn(i, "C"));
    lastShare_[i] = t.fieldByName(aca::MonthColumn(i, "P")).asCurrency();
    lastHarbor_[i] = C95Text(t, aca::MonthColumn(i, "H"));
  }
  lastSelfInsured_ = t.fieldByName(QStringLiteral("SelfInsured")).asBoolean();
  haveLast_ = true;
  EnableRepeatLastEmployee();
}

void Tfv1095C::RepeatLastOfferAndCoverage() {
  fvdb::Table& t = *txForm;
  const auto s = t.state();
  if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) return;
  // Nothing to copy: what the user typed stays.
  if (!haveLast_) return;
  // Blanks and zeros are copied as well, so a code typed in a column the last return left empty is
  // cleared. The row is not posted here; that stays with the user.
  for (int i = 0; i < aca::kMonthSlots; ++i) {
    t.fieldByName(aca::MonthColumn(i, "C")).setAsString(lastOffer_[i]);
    t.fieldByName(aca::MonthColumn(i, "P")).setAsCurrency(lastShare_[i]);
    t.fieldByName(aca::MonthColumn(i, "H")).setAsString(lastHarbor_[i]);
  }
}

void Tfv1095C::sbRepeatLastEmployeeClick() {
  if (!haveLast_) return;
  // Asks only for a return being edited; on a new one the copy goes ahead without a question.
  if (txForm->state() == fvdb::DatasetState::Edit &&
      !Vexmo::ConfirmProceed(QStringLiteral("Offer of Coverage") +
                             QStringLiteral(" information will be overwritten!")))
    return;
  RepeatLastOfferAndCoverage();
}

// Works in two passes: the first walks the returns and notes those whose flag disagrees with their
// covered individuals, the second goes to each by bookmark and posts the new flag. Separating them
// keeps posts from changing the table under the walk.
void Tfv1095C::muMainToolsAdjustSelfInsuredClick() {
  if (!Vexmo::ConfirmProceed(
          QStringLiteral("Self-insured indicators will be set based on Covered Individual count.")))
    return;
  fvdb::Table& t = *txForm;
  const fvdb::Bookmark here = t.bookmark();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The main window's meter: one step per return; hidden at the end.
  fvui::TProgressThrottle meter(fvMain ? fvMain->Meter : nullptr);
  meter.begin(t.recordCount());
  // Keeps the constructor's afterPost handler from taking each adjusted return as the last one
  // entered.
  BulkUpdating = true;
  // The clean-up sits in a destructor so that it also runs when a post throws. controlsBack is
  // declared later and so destroyed first: the controls are on again before the row is restored
  // and the label updated.
  struct Done {
    Tfv1095C& w;
    fvdb::Bookmark here;
    fvui::TProgressThrottle& meter;
    ~Done() {
      meter.end();
      w.BulkUpdating = false;
      QApplication::restoreOverrideCursor();
      fvdb::Table& t = *w.txForm;
      // An exception leaving a destructor during unwinding would end the program, so errors are
      // dropped here. An edit left open is cancelled before the cursor moves, and when the old row
      // cannot be found the table is refreshed instead.
      try {
        if (t.state() != fvdb::DatasetState::Browse) t.cancel();
        if (here.isEmpty() || !t.returnTo(here)) t.refresh();
      } catch (const std::exception&) {
      }
      w.UpdateRecordLabel();
      if (w.RecordFocus && w.RecordFocus->isVisible()) w.RecordFocus->setFocus();
    }
  } done{*this, here, meter};
  // The rows of each return are counted by its link value; then the flags that differ change.
  QVector<QPair<fvdb::Bookmark, bool>> changes;
  t.forEachRow([&] {
    meter.advance();
    const bool has = DetailRowsOf(C95Text(t, "RGuid")) > 0;
    if (t.fieldByName(QStringLiteral("SelfInsured")).asBoolean() != has)
      changes.push_back({t.bookmark(), has});
    return true;
  });
  // The controls stay off while the flags change: the window is not brought up to date (nor
  // the table counted) for every return changed, only once they are back on.
  t.disableControls();
  struct ControlsBack {
    fvdb::Table& t;
    ~ControlsBack() { t.enableControls(); }
  } controlsBack{t};
  for (const auto& [mark, has] : changes) {
    // A return that can no longer be found is skipped and the rest still go through.
    if (!t.returnTo(mark)) continue;
    // Each return is posted on its own, so a failure part way leaves the earlier changes in place.
    t.edit();
    t.fieldByName(QStringLiteral("SelfInsured")).setAsBoolean(has);
    t.post();
  }
}

void Tfv1095C::Register() {
  TFormModule module;
  module.CatalogRow = fi1095C;
  module.Description = &Form1095CDescription;
  module.Create = []() -> QWidget* {
    fv1095C = new Tfv1095C();
    return fv1095C.data();
  };
  // Null while no window exists, since the guarded pointer clears itself when the window is
  // destroyed.
  module.Instance = []() -> QWidget* { return fv1095C.data(); };
  RegisterFormModule(module);
  aca::RegisterAcaFileTables(Form1095CDescription(), true);
  // The 1094-C prints after its options dialog, with the ALE group members on page 3.
  aca::TAcaPrintForm& print = aca::AcaPrintFormFor(QStringLiteral("1095-C"));
  print.TransmittalOptions = [](TFormWindow& w) {
    auto* c = qobject_cast<Tfv1095C*>(&w);
    // False when the dialog is cancelled, and also when the window is not a 1095-C window.
    return c && c->ShowTransmittalOptions(false);
  };
  // Asks for formatted EINs; the number of members loaded is not passed on.
  print.LoadMembers = [](std::array<aca::TALEMember, 30>& m) { LoadALEMembers(m, true); };
}
