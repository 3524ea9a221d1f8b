// The Form 1099-C window: its description and its registration with the form openers.
#include "forms/1099c/fmC.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099c/CEFile.h"
#include "forms/1099c/CFiles.h"
#include "forms/1099c/CPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Prompter.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvC> fvC;

namespace fmc_detail {

using namespace fvform;

constexpr int kCReportingYear = 2015;
// What box 6's caption shows while the box has the focus.
const QString kCodesHint = QStringLiteral(" (F1 for Codes)");
const QString kBox6Caption = QStringLiteral("6 Event code");

// The return holds no event date: empty, or the zero date.
bool NoEventDate(const fvdb::Dataset& t) {
  const fvdb::Field* f = t.findField(QStringLiteral("Canceled"));
  return !f || f->isNull() || !f->asDate().isValid() || f->asDateTime() == 0;
}

bool BlankField(const fvdb::Dataset& t, const char* field) {
  const fvdb::Field* f = t.findField(QString::fromLatin1(field));
  return !f || f->asString().trimmed().isEmpty();
}

TFormDescription BuildCDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099C));
  d.RecipientNoun = QStringLiteral("debtor");
  d.Title1 = QStringLiteral("Cancellation");
  d.Title2 = QStringLiteral("of Debt");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1424");
  d.ClientSize = QSize(748, 384);  // the window's client area at 96 dpi

  TBoxControl date = Ctl("edCanceled", "Canceled", TControlKind::Date);
  date.HelpContext = 458;
  // Its calendar: the years from the prior reporting year, the last day December 31 of the year
  // after the reporting year.
  date.CalendarFirstYear = kCReportingYear - 1;
  date.CalendarLastDate = QDate(kCReportingYear + 1, 12, 31);
  TBoxDescription box1 =
      Box("pnBox1", QStringLiteral("1 Date of identifiable event"), {date}, 0, 4);
  TBoxDescription box4 = Box("pnBox4", QStringLiteral("4 Debt description"),
                             {Ctl("edDescription1", "Description1", TControlKind::UpperEdit, 26),
                              Ctl("edDescription2", "Description2", TControlKind::UpperEdit, 26),
                              Ctl("edDescription3", "Description3", TControlKind::UpperEdit, 26)},
                             3, 4, 2, true);
  TBoxDescription box5 =
      Box("pnBox5", QStringLiteral("5 Was the debtor personally liable for repayment of the debt?"),
          {Check("chLiable", "Liable", QStringLiteral("If yes, check this box"))}, 4, 4, 2, true);
  box5.HighlightOnFocus = true;
  TBoxControl code = Ctl("coBox6", "ECode", TControlKind::ComboList);
  code.Items = CEventCodes();
  code.HelpContext = 3620;
  TBoxDescription box6 = fvform::CodeBox(Box("pnBox6", kBox6Caption, {code}, 5, 4, 1, true));
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;

  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("DEBTOR'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDP", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      box1,
      Money("pnBox2", QStringLiteral("2 Amount of debt discharged"), "edAmount", "Amount", 1, 4),
      Money("pnBox3", QStringLiteral("3 Interest if included in box 2"), "edInterest", "Interest",
            2, 4),
      box4,
      box5,
      box6,
      Money("pnBox7", QStringLiteral("7 Fair market value"), "edFairMarket", "FairMarket", 5, 5),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  d.FirstControl = QStringLiteral("coTINType");  // the window opens in TIN Type
  // The event date is checked right after the correction type, for every client (corrections
  // included), before the TIN checks; the required entries follow the TIN checks.
  TSaveCheck canceled;
  canceled.Control = QStringLiteral("edCanceled");
  canceled.Field = QStringLiteral("Canceled");
  canceled.Fails = [](const TSaveCheckContext& c) { return !c.Return || NoEventDate(*c.Return); };
  canceled.Message = QStringLiteral("You must supply the date of the identifiable event");
  canceled.Corrections = TCorrectionsRule::AlsoForCorrections;
  canceled.Place = TSaveCheckPlace::BeforeTinChecks;
  d.SaveChecks = {canceled, RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};

  // This window names its e-delivery text with a small first letter.
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"eDelivers", fvdb::FieldType::String, 150, {}}};
  d.NewRowValues = {{QStringLiteral("ECode"), QString()}};

  // Verify: the account line (no CFSP on this form), the negative amounts, then the date, the
  // event code and the description.
  d.ReturnChecks = {AccountVerifyCheck()};
  TVerifyCheck dateRequired;
  dateRequired.Fails = [](const TVerifyContext& c) { return NoEventDate(*c.Return); };
  dateRequired.Line = QStringLiteral("Date is required");
  TVerifyCheck codeRequired;
  codeRequired.Fails = [](const TVerifyContext& c) { return BlankField(*c.Return, "ECode"); };
  codeRequired.Line = QStringLiteral("An identifiable event code is required");
  TVerifyCheck description;
  description.Fails = [](const TVerifyContext& c) {
    return BlankField(*c.Return, "Description1") && BlankField(*c.Return, "Description2") &&
           BlankField(*c.Return, "Description3");
  };
  description.Line = QStringLiteral("A description should be supplied");
  d.ReturnChecksLast = {dateRequired, codeRequired, description};

  // New-return defaults (the three amounts zero, the liability box clear, no B-notice dates),
  // totals (the amount discharged is the 1096 total amount; no tax withheld), Order By and
  // Locate with the debtor's noun: from the table's roles.
  DeriveDescriptionLists(d);
  // "Debtor Name" stands between Apartment and Name Control in this window's menu.
  for (int i = 0; i < d.OrderBy.size(); ++i)
    if (d.OrderBy[i].IndexName == QLatin1String("IX_NAME1")) d.OrderBy.move(i, 2);
  // The creditor's block: 10 points for three or four lines, 9 for more, smaller blocks as
  // they are; no CFSP on this form, so no CFSP exception report.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 9;
  d.PayerHeader.FontMinLines = 3;
  d.OmittedMenuItems = {QStringLiteral("CFSP Exception Report")};
  d.LocateEditControl = QStringLiteral("edCanceled");  // box 1 comes first on this form
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5109;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fmc_detail

const fvform::TFormDescription& CDescription() {
  static const fvform::TFormDescription description = fmc_detail::BuildCDescription();
  return description;
}

int CReportingYear() { return fmc_detail::kCReportingYear; }

QDate CLatestEventDate() { return QDate(fmc_detail::kCReportingYear + 1, 12, 31); }

const QStringList& CEventCodes() {
  static const QStringList codes = {QString(), "A", "B", "C", "D", "E", "F", "G", "H", "I"};
  return codes;
}

TfvC::TfvC(QWidget* parent) : TFormWindow(CDescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(QStringLiteral(
        "CREDITOR'S name, street address, city, state, ZIP code, and telephone number"));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(QStringLiteral("CREDITOR'S Federal ID Number"));
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit CREDITOR information"));
  if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edCanceled")))) {
    e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
    e->installEventFilter(this);
  }
  if (auto* codes = qobject_cast<QComboBox*>(Control(QStringLiteral("coBox6")))) {
    codes->installEventFilter(this);
    codes->setAttribute(Qt::WA_Hover);
    // A code imported in lower case is shown as the list's item of that letter (the list
    // matches exactly and would show nothing); the stored code is not changed by showing it.
    connect(DataSource, &fvui::DataSource::dataChanged, codes, [this, codes](fvdb::Field* f) {
      if (f && f->fieldName() != QLatin1String("ECode")) return;
      const fvdb::Field* code =
          txForm && txForm->active() ? txForm->findField(QStringLiteral("ECode")) : nullptr;
      if (!code || codes->currentIndex() >= 0 || code->asString().isEmpty()) return;
      const QSignalBlocker quiet(codes);
      codes->setCurrentIndex(codes->findText(code->asString(), Qt::MatchFixedString));
    });
  }
  // A date typed into box 1 and stored by a save without leaving the box is refused too: the
  // return keeps the date it had when its editing began.
  auto update = DataSource->onUpdateData;
  DataSource->onUpdateData = [this, update](fvui::DataSource& s) {
    if (update) update(s);
    if (!txForm || !txForm->active()) return;
    fvdb::Field* f = txForm->findField(QStringLiteral("Canceled"));
    if (!f || f->isNull() || f->asDate() <= CLatestEventDate()) return;
    fvui::prompter().beep(fvui::BeepKind::Default);
    f->setValue(f->oldValue());
  };
}

TfvC::~TfvC() {
  FormDestroy();
  if (fvC == this) fvC = nullptr;
}

void TfvC::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099C;
  module.Description = &CDescription;
  module.Create = []() -> QWidget* {
    fvC = new TfvC();
    return fvC.data();
  };
  module.Instance = []() -> QWidget* { return fvC.data(); };
  module.Print = [] { return CPrintLayout(); };  // print layouts and reports
  module.Files = [] { return CFileTables(); };   // import, export and backup tables (CFiles.cpp)
  module.EFile = [] { return CEFileMap(); };     // e-file map (CEFile.cpp)
  fvform::RegisterFormModule(module);
}

bool TfvC::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  const QString common = QStringLiteral("PAYER'S Federal ID Number is owned by ");
  const QString hint = lbPayerFederalId->toolTip();
  if (hint.startsWith(common))
    lbPayerFederalId->setToolTip(QStringLiteral("CREDITOR'S Federal ID Number is owned by ") +
                                 hint.mid(common.size()));
  return found;
}

bool TfvC::RefuseLateEventDate() {
  auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edCanceled")));
  if (!e || e->text().trimmed().isEmpty()) return false;
  const QDate typed = fvui::DbDateEdit::parseDate(e->text(), e->displayFormat());
  if (!typed.isValid() || typed <= CLatestEventDate()) return false;
  fvui::prompter().beep(fvui::BeepKind::Default);
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(QStringLiteral("Canceled")) : nullptr;
  e->setText(f && !f->isNull() ? fvui::DbDateEdit::formatDate(f->asDate(), e->displayFormat())
                               : QString());
  return true;
}

bool TfvC::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Control(QStringLiteral("edCanceled"))) {
    if (event->type() == QEvent::FocusOut) RefuseLateEventDate();
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) RefuseLateEventDate();
    }
  }
  if (watched == Control(QStringLiteral("coBox6"))) {
    TTaxPanel* box = Box(QStringLiteral("pnBox6"));
    // Box 6 announces its help topic while it has the focus; leaving it restores the caption.
    if (box && event->type() == QEvent::FocusIn && !box->Caption().contains(fmc_detail::kCodesHint))
      box->setCaption(box->Caption() + fmc_detail::kCodesHint);
    if (box && event->type() == QEvent::FocusOut) {
      const QString caption = box->Caption();
      const int at = caption.indexOf(fmc_detail::kCodesHint);
      if (at >= 0) box->setCaption(caption.left(at).trimmed());
    }
    // Moving the mouse onto the code list gives it the focus.
    if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)
      static_cast<QWidget*>(watched)->setFocus(Qt::MouseFocusReason);
  }
  return TFormWindow::eventFilter(watched, event);
}
