// The Form 1099-A window: its description and its registration with the form openers.
#include "forms/1099a/fmA.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099a/AEFile.h"
#include "forms/1099a/AFiles.h"
#include "forms/1099a/APrint.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Prompter.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvA> fvA;

namespace fma_detail {

using namespace fvform;

// The year the forms report.
constexpr int kAReportingYear = 2015;

// The return holds no acquisition date: empty, or the zero date.
bool NoAcquisitionDate(const fvdb::Dataset& t) {
  const fvdb::Field* f = t.findField(QStringLiteral("Acquired"));
  return !f || f->isNull() || !f->asDate().isValid() || f->asDateTime() == 0;
}

bool Blank(const fvdb::Dataset& t, const char* field) {
  const fvdb::Field* f = t.findField(QString::fromLatin1(field));
  return !f || f->asString().trimmed().isEmpty();
}

TFormDescription BuildADescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099A));
  d.RecipientNoun = QStringLiteral("borrower");
  d.Title1 = QStringLiteral("Acquisition or\nAbandonment");
  d.Title2 = QStringLiteral("of Secured\nProperty");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0877");

  TBoxDescription responsible =
      Box("pnResponsible",
          QStringLiteral("5 Was borrower personally liable for repayment of the debt?"),
          {Check("chResponsible", "Responsible", QStringLiteral("Yes (if no, do not check)"))}, 2,
          4, 2);
  responsible.HighlightOnFocus = true;
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;

  // Box 1's calendar: its years from the prior reporting year, its last day December 31 of the
  // year after the reporting year.
  TBoxControl acquiredDate = Ctl("edAcquired", "Acquired", TControlKind::Date);
  acquiredDate.CalendarFirstYear = kAReportingYear - 1;
  acquiredDate.CalendarLastDate = QDate(kAReportingYear + 1, 12, 31);
  // The two fillers: where the paper form has no box 3 (under box 1), and under box 6 beside the
  // borrower's block.
  TBoxDescription filler1 = Box("pnFiller1", QString(), {}, 1, 4);
  TBoxDescription filler2 = Box("pnFiller2", QString(), {}, 4, 4, 2);
  filler2.RowSpan = 5;
  filler1.ClickFocuses = filler2.ClickFocuses = false;
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("BORROWER'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDP", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      filler1,
      Box("pnAcquired", QStringLiteral("1 Date of lender's acquisition"), {acquiredDate}, 0, 4),
      Money("pnBalance", QStringLiteral("2 Balance of principal out..."), "edBalance", "Balance", 0,
            5),
      Money("pnFairMarket", QStringLiteral("4 Fair market value "), "edFairMarket", "FairMarket", 1,
            5),
      responsible,
      Box("pnDescription", QStringLiteral("6 Description of property"),
          {Ctl("edDescription1", "Description1", TControlKind::UpperEdit, 26),
           Ctl("edDescription2", "Description2", TControlKind::UpperEdit, 26)},
          3, 4, 2),
      filler2,
  };

  d.DefaultTINType = QStringLiteral("SSN");
  // The acquisition date is checked first, for every client (corrections included), before
  // the TIN checks; the required entries follow the TIN checks.
  TSaveCheck acquired;
  acquired.Control = QStringLiteral("edAcquired");
  acquired.Field = QStringLiteral("Acquired");
  acquired.Fails = [](const TSaveCheckContext& c) {
    return !c.Return || NoAcquisitionDate(*c.Return);
  };
  acquired.Message =
      QStringLiteral("Date of lender's acquisition or knowledge of abandonment required");
  acquired.Corrections = TCorrectionsRule::AlsoForCorrections;
  acquired.Place = TSaveCheckPlace::BeforeTinChecks;
  d.SaveChecks = {acquired, RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};

  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};

  // Verify: the account line (this form has no CFSP), then after the negative amounts the
  // date and the description.
  d.ReturnChecks = {AccountVerifyCheck()};
  TVerifyCheck date;
  date.Fails = [](const TVerifyContext& c) { return NoAcquisitionDate(*c.Return); };
  date.Line = QStringLiteral("Date is required");
  TVerifyCheck description;
  description.Fails = [](const TVerifyContext& c) {
    return Blank(*c.Return, "Description1") && Blank(*c.Return, "Description2");
  };
  description.Line = QStringLiteral("A description should be supplied");
  d.ReturnChecksLast = {date, description};

  // New-return defaults (the two amounts zero, the liability box clear), totals (balance and
  // fair market value; neither counts in the 1096 total amount, which stays 0, nor is any
  // tax withheld), Order By and Locate with the borrower's noun: from the table's roles.
  d.PayerCaption =
      QStringLiteral("LENDER'S name, street address, city, state, ZIP code, and telephone number");
  d.PayerTinCaption = QStringLiteral("LENDER'S Federal ID Number");
  DeriveDescriptionLists(d);
  for (fvform::TLocateColumn& c : d.LocateColumns)  // the Locate grid's account is wider
    if (c.Field == QLatin1String("Account")) c.Width = 20;
  // The borrower's name stands between Apartment and Name Control in this window's menu.
  for (int i = 0; i < d.OrderBy.size(); ++i)
    if (d.OrderBy[i].IndexName == QLatin1String("IX_NAME1")) d.OrderBy.move(i, 2);
  // The lender's block: 10 points for three or four lines, 8 for more, smaller blocks as they
  // are; the form has no CFSP, so no CFSP exception report.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.OmittedMenuItems = {QStringLiteral("CFSP Exception Report")};
  d.LocateEditControl = QStringLiteral("edAcquired");  // box 1 comes first on this form
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5107;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fma_detail

const fvform::TFormDescription& ADescription() {
  static const fvform::TFormDescription description = fma_detail::BuildADescription();
  return description;
}

int AReportingYear() { return fma_detail::kAReportingYear; }

QDate ALatestAcquisitionDate() { return QDate(fma_detail::kAReportingYear + 1, 12, 31); }

TfvA::TfvA(QWidget* parent) : TFormWindow(ADescription(), parent) {
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit LENDER information"));
  for (const char* name : {"pnFiller1", "pnFiller2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(name))) p->setColor(QColor(0xFF, 0x80, 0x80));
  if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edAcquired")))) {
    e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
    e->installEventFilter(this);
  }
  // A date typed into box 1 and stored by a save without leaving the box is refused too: the
  // return keeps the date it had when its editing began.
  auto update = DataSource->onUpdateData;
  DataSource->onUpdateData = [this, update](fvui::DataSource& s) {
    if (update) update(s);
    if (!txForm || !txForm->active()) return;
    fvdb::Field* f = txForm->findField(QStringLiteral("Acquired"));
    if (!f || f->isNull() || f->asDate() <= ALatestAcquisitionDate()) return;
    fvui::prompter().beep(fvui::BeepKind::Default);
    f->setValue(f->oldValue());
  };
}

TfvA::~TfvA() {
  FormDestroy();
  if (fvA == this) fvA = nullptr;
}

void TfvA::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099A;
  module.Description = &ADescription;
  module.Create = []() -> QWidget* {
    fvA = new TfvA();
    return fvA.data();
  };
  module.Instance = []() -> QWidget* { return fvA.data(); };
  module.Print = [] { return APrintLayout(); };  // print layout and reports (APrint.cpp)
  module.Files = [] { return AFileTables(); };   // import, export and backup tables (AFiles.cpp)
  module.EFile = [] { return AEFileMap(); };     // e-file map (AEFile.cpp)
  fvform::RegisterFormModule(module);
}

bool TfvA::RefuseLateAcquisition() {
  auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edAcquired")));
  if (!e || e->text().trimmed().isEmpty()) return false;
  const QDate typed = fvui::DbDateEdit::parseDate(e->text(), e->displayFormat());
  if (!typed.isValid() || typed <= ALatestAcquisitionDate()) return false;
  fvui::prompter().beep(fvui::BeepKind::Default);
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(QStringLiteral("Acquired")) : nullptr;
  e->setText(f && !f->isNull() ? fvui::DbDateEdit::formatDate(f->asDate(), e->displayFormat())
                               : QString());
  return true;
}

bool TfvA::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Control(QStringLiteral("edAcquired"))) {
    if (event->type() == QEvent::FocusOut) RefuseLateAcquisition();
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) RefuseLateAcquisition();
    }
  }
  return TFormWindow::eventFilter(watched, event);
}
