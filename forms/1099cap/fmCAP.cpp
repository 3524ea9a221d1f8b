// The Form 1099-CAP window: its description and its registration with the form openers.
#include "forms/1099cap/fmCAP.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099cap/CAPEFile.h"
#include "forms/1099cap/CAPFiles.h"
#include "forms/1099cap/CAPPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Prompter.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvCAP> fvCAP;

namespace fmcap_detail {

using namespace fvform;

constexpr int kCAPReportingYear = 2015;

// The return holds no date of sale: empty, or the zero date.
bool NoSaleDate(const fvdb::Dataset& t) {
  const fvdb::Field* f = t.findField(QStringLiteral("TransactionDate"));
  return !f || f->isNull() || !f->asDate().isValid() || f->asDateTime() == 0;
}

// The check of Verify that a stored whole-number column is not below zero.
TVerifyCheck NonNegativeInteger(const QString& column) {
  TVerifyCheck c;
  c.Fails = [column](const TVerifyContext& x) {
    const fvdb::Field* f = x.Return->findField(column);
    return f && !f->isNull() && f->asInteger() < 0;
  };
  c.Text = [column](const TVerifyContext&, int counter) {
    return QStringLiteral("ID # %1: \"%2\" must be nonnegative").arg(counter).arg(column);
  };
  return c;
}

TFormDescription BuildCAPDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099CAP));
  d.RecipientNoun = QStringLiteral("shareholder");
  d.Title1 = QStringLiteral("Changes in\nCorporate\nControl and");
  d.Title2 = QStringLiteral("Capital\nStructure");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1814");
  d.ClientSize = QSize(738, 375);  // the window's client area at 96 dpi

  // Box 1's calendar: the years from the prior reporting year, the last day December 31 of the
  // year after the reporting year.
  TBoxControl saleDate = Ctl("edBox1", "TransactionDate", TControlKind::Date);
  saleDate.CalendarFirstYear = kCAPReportingYear - 1;
  saleDate.CalendarLastDate = QDate(kCAPReportingYear + 1, 12, 31);
  TBoxDescription box1 =
      Box("pnBox1", QStringLiteral("1 Date of sale or exchange"), {saleDate}, 0, 4);
  TBoxControl shares = Ctl("edBox3", "Shares", TControlKind::Edit, 8);
  // At most eight digits, nothing else.
  shares.Picture = QStringLiteral("[#][#][#][#][#][#][#][#]");
  TBoxDescription box5 = Box("pnNotYetUsed2", QStringLiteral("5"), {}, 2, 4);
  box5.ClickFocuses = false;
  TBoxDescription footnote =
      Box("pnBox6",
          QStringLiteral("* The shareholder cannot claim a loss based on the\namount in box 2."),
          {}, 3, 4, 2);
  footnote.ClickFocuses = false;
  footnote.CaptionOnLines = true;  // the footnote on its two lines, as the form prints it
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;

  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("SHAREHOLDER'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDP", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      box1,
      Money("pnBox2", QStringLiteral("2 Aggregate amount rec'd*"), "edBox2", "Receipts", 0, 5),
      Box("pnBox3", QStringLiteral("3 No. of shares exchanged"), {shares}, 1, 4, 1, true),
      Box("pnBox4", QStringLiteral("4 Classes of stock exchanged"),
          {Ctl("edBox4", "Classes", TControlKind::UpperEdit, 12)}, 1, 5, 1, true),
      box5,
      footnote,
  };

  d.DefaultTINType = QStringLiteral("SSN");
  // The date of sale is checked right after the correction type, for every client
  // (corrections included), before the TIN checks; the required entries follow them.
  TSaveCheck sale;
  sale.Control = QStringLiteral("edBox1");
  sale.Field = QStringLiteral("TransactionDate");
  sale.Fails = [](const TSaveCheckContext& c) { return !c.Return || NoSaleDate(*c.Return); };
  sale.Message = QStringLiteral("Date of sale or exchange required");
  sale.Corrections = TCorrectionsRule::AlsoForCorrections;
  sale.Place = TSaveCheckPlace::BeforeTinChecks;
  d.SaveChecks = {sale, RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};

  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};

  // Verify: the account line (no CFSP on this form); then every stored column in table order
  // held to zero or more (the money column by the common line, the whole numbers by their own),
  // then the date.
  d.ReturnChecks = {AccountVerifyCheck()};
  TVerifyCheck date;
  date.Fails = [](const TVerifyContext& c) { return NoSaleDate(*c.Return); };
  date.Line = QStringLiteral("Date is required");
  d.ReturnChecksLast = {NonNegativeInteger(QStringLiteral("Shares")),
                        NonNegativeInteger(QStringLiteral("BulkTinId")), date};

  // New-return defaults (aggregate amount and shares zero, no B-notice dates), totals (the
  // amount received is the 1096 total amount, the shares a whole-number total; no tax
  // withheld), Order By and Locate with the shareholder's noun: from the table's roles.
  DeriveDescriptionLists(d);
  // The corporation's block: 10 points for three or four lines, 8 for more, smaller blocks as
  // they are; no CFSP on this form, so no CFSP exception report.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.OmittedMenuItems = {QStringLiteral("CFSP Exception Report")};
  d.LocateEditControl = QStringLiteral("edBox1");  // box 1 comes first on this form
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5110;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fmcap_detail

const fvform::TFormDescription& CAPDescription() {
  static const fvform::TFormDescription description = fmcap_detail::BuildCAPDescription();
  return description;
}

int CAPReportingYear() { return fmcap_detail::kCAPReportingYear; }

QDate CAPLatestSaleDate() { return QDate(fmcap_detail::kCAPReportingYear + 1, 12, 31); }

TfvCAP::TfvCAP(QWidget* parent) : TFormWindow(CAPDescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(
        QStringLiteral("CORPORATION'S name, address, city, state, ZIP code, and telephone number"));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(QStringLiteral("CORPORATION'S Federal ID No."));
  if (TTaxPanel* p = Box(QStringLiteral("pnTIN")))
    p->setCaption(QStringLiteral("SHAREHOLDER'S ID No."));
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit CORPORATE information"));
  if (TTaxPanel* p = Box(QStringLiteral("pnBox1"))) p->setProperty("HelpContext", 458);
  if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edBox1")))) {
    e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
    e->installEventFilter(this);
  }
  // A date typed into box 1 and stored by a save without leaving the box is refused too: the
  // return keeps the date it had when its editing began.
  auto update = DataSource->onUpdateData;
  DataSource->onUpdateData = [this, update](fvui::DataSource& s) {
    if (update) update(s);
    if (!txForm || !txForm->active()) return;
    fvdb::Field* f = txForm->findField(QStringLiteral("TransactionDate"));
    if (!f || f->isNull() || f->asDate() <= CAPLatestSaleDate()) return;
    fvui::prompter().beep(fvui::BeepKind::Default);
    f->setValue(f->oldValue());
  };
}

TfvCAP::~TfvCAP() {
  FormDestroy();
  if (fvCAP == this) fvCAP = nullptr;
}

void TfvCAP::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099CAP;
  module.Description = &CAPDescription;
  module.Create = []() -> QWidget* {
    fvCAP = new TfvCAP();
    return fvCAP.data();
  };
  module.Instance = []() -> QWidget* { return fvCAP.data(); };
  module.Print = [] { return CAPPrintLayout(); };  // print layouts and reports
  module.Files = [] { return CAPFileTables(); };   // import, export and backup (CAPFiles.cpp)
  module.EFile = [] { return CAPEFileMap(); };     // e-file map (CAPEFile.cpp)
  fvform::RegisterFormModule(module);
}

bool TfvCAP::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  const QString common = QStringLiteral("PAYER'S Federal ID Number is owned by ");
  const QString hint = lbPayerFederalId->toolTip();
  if (hint.startsWith(common))
    lbPayerFederalId->setToolTip(QStringLiteral("CORPORATION'S Federal ID No. is owned by ") +
                                 hint.mid(common.size()));
  return found;
}

bool TfvCAP::RefuseLateSaleDate() {
  auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edBox1")));
  if (!e || e->text().trimmed().isEmpty()) return false;
  const QDate typed = fvui::DbDateEdit::parseDate(e->text(), e->displayFormat());
  if (!typed.isValid() || typed <= CAPLatestSaleDate()) return false;
  fvui::prompter().beep(fvui::BeepKind::Default);
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(QStringLiteral("TransactionDate")) : nullptr;
  e->setText(f && !f->isNull() ? fvui::DbDateEdit::formatDate(f->asDate(), e->displayFormat())
                               : QString());
  return true;
}

bool TfvCAP::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Control(QStringLiteral("edBox1"))) {
    if (event->type() == QEvent::FocusOut) RefuseLateSaleDate();
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) RefuseLateSaleDate();
    }
  }
  return TFormWindow::eventFilter(watched, event);
}
