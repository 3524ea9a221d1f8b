// The Form 1099-S window: its description and its registration with the form openers.
#include "forms/1099s/fmS.h"

#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "forms/1099s/SEFile.h"
#include "forms/1099s/SFiles.h"
#include "forms/1099s/SPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvS> fvS;

namespace s_window_detail {

using fvform::Box;
using fvform::Check;
using fvform::Ctl;
using fvform::Money;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;
using fvform::TSaveCheck;
using fvform::TSaveCheckContext;
using fvform::TVerifyCheck;
using fvform::TVerifyContext;

// The year the forms report.
constexpr int kSReportingYear = 2015;

// The return holds no closing date: empty, or the zero date.
bool NoClosingDate(const fvdb::Dataset& t) {
  const fvdb::Field* f = t.findField(QStringLiteral("Closing"));
  return !f || f->isNull() || !f->asDate().isValid() || f->asDateTime() == 0;
}

bool Blank(const fvdb::Dataset& t, const char* field) {
  const fvdb::Field* f = t.findField(QString::fromLatin1(field));
  return !f || f->asString().trimmed().isEmpty();
}

TFormDescription BuildSDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099S));
  d.RecipientNoun = QStringLiteral("transferor");
  d.Title1 = QStringLiteral("Proceeds From Real");
  d.Title2 = QStringLiteral("Estate Transactions");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0997");

  // Box 4's caption goes on in the label lbBox4 that points at its check box (TfvS).
  TBoxDescription receive = Box("pnBox4", QStringLiteral("4 Transferor received or will receive"),
                                {Check("chReceive", "Receive", QString())}, 2, 4, 2);
  receive.HighlightOnFocus = true;
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  // Box 1's calendar: its year list from the prior year, no day after December 31 of the year
  // after the reporting year.
  fvform::TBoxControl closingDate = Ctl("edClosing", "Closing", TControlKind::Date);
  closingDate.CalendarFirstYear = kSReportingYear - 1;
  closingDate.CalendarLastDate = QDate(kSReportingYear + 1, 12, 31);

  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("TRANSFEROR'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDP", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      Box("pnClosing", QStringLiteral("1 Date of closing"), {closingDate}, 0, 4),
      Money("pnGross", QStringLiteral("2 Gross proceeds"), "edGross", "Gross", 0, 5),
      Box("pnDescription",
          QStringLiteral("3 Address or legal description (including city, state, and ZIP code)"),
          {Ctl("edDescription1", "Description1", TControlKind::UpperEdit, 26),
           Ctl("edDescription2", "Description2", TControlKind::UpperEdit, 26),
           Ctl("edDescription3", "Description3", TControlKind::UpperEdit, 26),
           Ctl("edDescription4", "Description4", TControlKind::UpperEdit, 26)},
          1, 4, 2),
      receive,
      Money("pnTax", QStringLiteral("5 Buyer's part of real estate tax"), "edTax", "Tax", 3, 4),
  };

  d.DefaultTINType = QStringLiteral("SSN");
  // The closing date is checked right after the correction type, for every client (corrections
  // included), before the TIN checks; the required entries follow the TIN checks.
  TSaveCheck closing;
  closing.Control = QStringLiteral("edClosing");
  closing.Field = QStringLiteral("Closing");
  closing.Fails = [](const TSaveCheckContext& c) { return !c.Return || NoClosingDate(*c.Return); };
  closing.Message = QStringLiteral("Date of closing required");
  closing.Corrections = fvform::TCorrectionsRule::AlsoForCorrections;
  closing.Place = fvform::TSaveCheckPlace::BeforeTinChecks;
  d.SaveChecks = {closing, fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};

  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};

  // Verify: the account line (this form has no CFSP), then after the negative amounts the date
  // and the description.
  d.ReturnChecks = {fvform::AccountVerifyCheck()};
  TVerifyCheck date;
  date.Fails = [](const TVerifyContext& c) { return NoClosingDate(*c.Return); };
  date.Line = QStringLiteral("Date is required");
  TVerifyCheck description;
  description.Fails = [](const TVerifyContext& c) {
    return Blank(*c.Return, "Description1") && Blank(*c.Return, "Description2") &&
           Blank(*c.Return, "Description3") && Blank(*c.Return, "Description4");
  };
  description.Line = QStringLiteral("A description should be supplied");
  d.ReturnChecksLast = {date, description};

  // The closing date of the last loaded or saved return goes on to the next new one; before
  // there is one (and for the first return of a table) a new return closes on January 1 of the
  // reporting year. An additional transferor takes the sale's shared fields.
  d.CarriedFields = {QStringLiteral("Closing")};
  d.AfterInsert = [](fvdb::Dataset& t) {
    fvdb::Field& closing = t.fieldByName(QStringLiteral("Closing"));
    if (NoClosingDate(t)) closing.setAsDate(SFirstClosingDate());
    if (!fvS) return;
    if (fvS->AdditionalTransferorPending && fvS->txForm && fvS->txForm.get() == &t) {
      const QStringList& w = fvS->WorkList;
      QDate shared;
      if (Vexmo::TryStrToDate(w.value(0), shared) && shared.isValid())
        closing.setAsDate(shared);
      else
        closing.clear();
      for (int i = 1; i <= 4; ++i)
        t.fieldByName(QStringLiteral("Description%1").arg(i)).setAsString(w.value(i));
      t.fieldByName(QStringLiteral("Account")).setAsString(w.value(5));
    }
    fvS->AdditionalTransferorEntry = fvS->AdditionalTransferorPending;
    fvS->AdditionalTransferorPending = false;
  };

  // Saving an additional transferor never starts another new return.
  d.SaveWithoutAutoInsert = [](const fvform::TFormWindow& w) {
    const auto* s = qobject_cast<const TfvS*>(&w);
    return s && s->AdditionalTransferorEntry;
  };

  // New-return defaults (the two amounts zero, box 4 clear), totals (gross proceeds and the
  // buyer's tax; the 1096 total amount is the gross proceeds, no tax withheld), Order By and
  // Locate with the transferor's noun: from the table's roles.
  d.PayerCaption = QStringLiteral(
      "FILER'S name, street address, city, state, ZIP code, and telephone number");
  d.PayerTinCaption = QStringLiteral("FILER'S Federal ID Number");
  fvform::DeriveDescriptionLists(d);
  for (fvform::TLocateColumn& c : d.LocateColumns)  // the Locate grid's account is wider
    if (c.Field == QLatin1String("Account")) c.Width = 20;
  // The Order By menu lists its items alphabetically: the transferor's name after the TIN.
  int name = -1, tin = -1;
  for (int i = 0; i < d.OrderBy.size(); ++i) {
    if (d.OrderBy[i].IndexName == QLatin1String("IX_NAME1")) name = i;
    if (d.OrderBy[i].IndexName == QLatin1String("IX_TIN")) tin = i;
  }
  if (name >= 0 && tin > name) d.OrderBy.move(name, tin);
  // The filer's block: 10 points for three or four lines, 8 for more, smaller blocks as they
  // are; the telephone line always shows. The form has no CFSP and no customising.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.PayerHeader.Telephone = fvform::TPayerTelephone::Always;
  d.OmittedMenuItems = {QStringLiteral("CFSP Exception Report"), QStringLiteral("Customize...")};
  d.LocateEditControl = QStringLiteral("edClosing");  // box 1 comes first on this form
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5115;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace s_window_detail

const fvform::TFormDescription& SDescription() {
  static const fvform::TFormDescription description = s_window_detail::BuildSDescription();
  return description;
}

QDate SFirstClosingDate() { return QDate(s_window_detail::kSReportingYear, 1, 1); }

QDate SLatestClosingDate() { return QDate(s_window_detail::kSReportingYear + 1, 12, 31); }

TfvS::TfvS(QWidget* parent) : TFormWindow(SDescription(), parent) {
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit FILER information"));
  if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edClosing")))) {
    e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
    e->installEventFilter(this);
  }
  // A date typed into box 1 and stored by a save without leaving the box is refused too: the
  // return keeps the date it had when its editing began.
  auto update = DataSource->onUpdateData;
  DataSource->onUpdateData = [this, update](fvui::DataSource& s) {
    if (update) update(s);
    if (!txForm || !txForm->active()) return;
    fvdb::Field* f = txForm->findField(QStringLiteral("Closing"));
    if (!f || f->isNull() || f->asDate() <= SLatestClosingDate()) return;
    fvui::prompter().beep(fvui::BeepKind::Default);
    f->setValue(f->oldValue());
  };

  // Box 4's second caption line, before its check box; a click on it puts the cursor in the box.
  if (QWidget* receive = Control(QStringLiteral("chReceive"));
      receive && receive->parentWidget() && receive->parentWidget()->layout()) {
    lbBox4 = new QLabel(QStringLiteral("property or services as part of the consideration =>"),
                        receive->parentWidget());
    lbBox4->setObjectName(QStringLiteral("lbBox4"));
    if (auto* box = qobject_cast<TTaxPanel*>(receive->parentWidget())) {
      lbBox4->setFont(box->CaptionFont());  // drawn as the caption's first line is
      QPalette pal = lbBox4->palette();
      pal.setColor(QPalette::WindowText, box->FontColor());
      lbBox4->setPalette(pal);
    }
    lbBox4->installEventFilter(this);
    if (auto* row = qobject_cast<QBoxLayout*>(receive->parentWidget()->layout()))
      row->insertWidget(row->indexOf(receive), lbBox4);
  }

  // The button that adds another transferor of the same sale, beside the state pane; enabled
  // while browsing a table that may be changed.
  sbNewTransferor = new QToolButton(this);
  sbNewTransferor->setObjectName(QStringLiteral("sbNewTransferor"));
  sbNewTransferor->setText(QStringLiteral("Add Transferor"));
  sbNewTransferor->setToolTip(QStringLiteral("Add an additional transferor to this transaction"));
  sbNewTransferor->setFocusPolicy(Qt::NoFocus);
  connect(sbNewTransferor, &QToolButton::clicked, this,
          [this] { fvui::runGuarded([this] { sbNewTransferorClick(); }); });
  for (QBoxLayout* row : findChildren<QBoxLayout*>()) {
    const int at = row->indexOf(RzDBStateStatus1);
    if (at < 0) continue;
    row->insertWidget(at, sbNewTransferor);
    break;
  }
  auto stateChange = DataSource->onStateChange;
  DataSource->onStateChange = [this, stateChange](fvui::DataSource& s) {
    if (stateChange) stateChange(s);
    UpdateNewTransferorButton();
  };
  UpdateNewTransferorButton();
}

TfvS::~TfvS() {
  FormDestroy();
  if (fvS == this) fvS = nullptr;
}

void TfvS::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099S;
  module.Description = &SDescription;
  module.Create = []() -> QWidget* {
    fvS = new TfvS();
    return fvS.data();
  };
  module.Instance = []() -> QWidget* { return fvS.data(); };
  module.Print = [] { return SPrintLayout(); };  // print layouts (SPrint.cpp)
  module.Files = [] { return SFileTables(); };   // import, export and backup tables (SFiles.cpp)
  module.EFile = [] { return SEFileMap(); };     // e-file map (SEFile.cpp)
  fvform::RegisterFormModule(module);
}

void TfvS::UpdateNewTransferorButton() {
  if (!sbNewTransferor) return;
  const bool modifiable = txForm && txForm->active() && !txForm->readOnly();
  sbNewTransferor->setVisible(modifiable);
  sbNewTransferor->setEnabled(modifiable && txForm->state() == fvdb::DatasetState::Browse);
}

void TfvS::sbNewTransferorClick() {
  QString refusal;
  if (!txForm || txForm->state() != fvdb::DatasetState::Browse)
    refusal = QStringLiteral("You must be in \"Browse\" mode!");
  else if (txForm->isEmpty())
    refusal = QStringLiteral("There are no 1099-S returns recorded.");
  else if (txForm->fieldByName(QStringLiteral("Void")).asBoolean())
    refusal = QStringLiteral("The selected 1099-S has been marked VOID!");
  if (!refusal.isEmpty()) {
    Vexmo::MessageBoxTopMost(refusal, QStringLiteral("Unable to add an additional transferor..."),
                             Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
    return;
  }
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("Additional Transferor"),
                             QStringLiteral("Enter additional transferor information"));
  const fvdb::Dataset& t = *txForm;
  const fvdb::Field& closing = t.fieldByName(QStringLiteral("Closing"));
  WorkList = {s_window_detail::NoClosingDate(t) ? QString() : Vexmo::DateToStr(closing.asDate())};
  for (int i = 1; i <= 4; ++i)
    WorkList << t.fieldByName(QStringLiteral("Description%1").arg(i)).asString();
  WorkList << t.fieldByName(QStringLiteral("Account")).asString();
  AdditionalTransferorPending = true;
  try {
    muMainFileNewClick();
  } catch (...) {
    AdditionalTransferorPending = false;
    throw;
  }
  AdditionalTransferorPending = false;
}

bool TfvS::RefuseLateClosing() {
  auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edClosing")));
  if (!e || e->text().trimmed().isEmpty()) return false;
  const QDate typed = fvui::DbDateEdit::parseDate(e->text(), e->displayFormat());
  if (!typed.isValid() || typed <= SLatestClosingDate()) return false;
  fvui::prompter().beep(fvui::BeepKind::Default);
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(QStringLiteral("Closing")) : nullptr;
  e->setText(f && !f->isNull() ? fvui::DbDateEdit::formatDate(f->asDate(), e->displayFormat())
                               : QString());
  return true;
}

bool TfvS::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbBox4 && event->type() == QEvent::MouseButtonPress) {
    if (QWidget* receive = Control(QStringLiteral("chReceive")))
      receive->setFocus(Qt::MouseFocusReason);
    return true;
  }
  if (watched == Control(QStringLiteral("edClosing"))) {
    if (event->type() == QEvent::FocusOut) RefuseLateClosing();
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) RefuseLateClosing();
    }
  }
  return TFormWindow::eventFilter(watched, event);
}
