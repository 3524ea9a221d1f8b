// The Form 1099-B window: its description and its registration with the form openers.
#include "forms/1099b/fmB.h"

#include <QEvent>
#include <QKeyEvent>
#include <tuple>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099b/BEFile.h"
#include "forms/1099b/BFiles.h"
#include "forms/1099b/BPrint.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/Prompter.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

using fvform::Box;
using fvform::Check;
using fvform::Ctl;
using fvform::Money;
using fvform::PayerStateCombo;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;

QPointer<TfvB> fvB;

namespace fmb_detail {

// The year these returns report (the program's year); box 1b and 1c dates may reach the end
// of the year after it.
constexpr int kReportingYear = 2015;

// Below this a contract amount (boxes 8 to 11) no longer fits its edit at 10 points:
// -99,999,999,900.00 in ten-thousandths.
constexpr qint64 kLongContractAmount = -999999999000000LL;

TBoxDescription CheckBox(const char* name, const QString& caption, const char* control,
                         const char* field, int row, int column) {
  return Box(name, caption, {Check(control, field, QString())}, row, column, 1, true);
}

TBoxControl Hinted(TBoxControl c, const char* hint) {
  c.Hint = QString::fromLatin1(hint);
  return c;
}

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099B));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Proceeds\nFrom Broker");
  d.Title2 = QStringLiteral("and Barter\nExchange\nTransactions");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0715");

  TBoxControl cusip = Ctl("edCusip", "Cusip", TControlKind::UpperEdit);
  cusip.Hint = QStringLiteral(
      "For transactional reporting by brokers, enter the CUSIP (Committee on Uniform Security "
      "Identification Procedures) number of the obligation.|");
  TBoxControl co8949 = Ctl("co8949", "CB8949", TControlKind::ComboList);
  co8949.Items = {QString(), "A", "B", "D", "E", "X"};
  co8949.ClearKey = true;
  TBoxControl code = Ctl("coCode", "Code", TControlKind::ComboList);
  code.Items = {QString(), "W", "C", "D"};
  code.ClearKey = true;
  // Boxes 14 refuse a state they do not list but have no double-click of their own.
  TBoxControl state1 = PayerStateCombo("coPayerState1", "State1", "PayerState1Number");
  TBoxControl state2 = PayerStateCombo("coPayerState2", "State2", "PayerState2Number");
  state1.DropsOnDoubleClick = state2.DropsOnDoubleClick = false;
  TBoxDescription codeBox =
      fvform::CodeBox(Box("pnCode", QStringLiteral("1f Code, if any"), {code}, 4, 4, 1, true));
  codeBox.Hint = QStringLiteral("Code to identify wash sales, collectibles, market discount|");
  TBoxControl acquired = Ctl("edAcquired", "Acquisition", TControlKind::Date);
  TBoxControl disposed = Ctl("edDisposed", "Disposition", TControlKind::Date);
  // Both dates' calendars: their years from eight years before the reporting year, their last
  // day December 31 of the year after it.
  for (TBoxControl* date : {&acquired, &disposed}) {
    date->CalendarFirstYear = kReportingYear - 8;
    date->CalendarLastDate = QDate(kReportingYear + 1, 12, 31);
  }
  TBoxControl payer1 = Ctl("dblbPayerState1ID", "PayerState1Number", TControlKind::PayerStateLabel);
  TBoxControl payer2 = Ctl("dblbPayerState2ID", "PayerState2Number", TControlKind::PayerStateLabel);
  TBoxDescription payerState1 =
      Box("pnPayerState1", QStringLiteral("15 State #1 ID number"), {payer1}, 11, 1);
  payerState1.ClickFocuses = false;
  TBoxDescription payerState2 =
      Box("pnPayerState2", QStringLiteral("15 State #2 ID number"), {payer2}, 12, 1);
  payerState2.ClickFocuses = false;
  const char* lossHint = "Enter losses as a negative number|";
  TBoxDescription box12 = Box("pnBox12", QStringLiteral("12"), {}, 10, 4);
  box12.ClickFocuses = false;

  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      CheckBox("pnSecondTIN", QStringLiteral("2nd TIN"), "chSecondTINNotice", "SecondTINNotice", 8,
               0),
      Box("pnCFSP", QStringLiteral("CFSP"), {Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo)}, 8, 1),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 2, 1, true),
      CheckBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", 8, 3),
      Box("pnCusip", QStringLiteral("CUSIP number"), {cusip}, 9, 0, 4, true),
      Box("pn8949", QStringLiteral("Applicable check box on Form 8949"), {co8949}, 0, 4, 2),
      Box("pnDescription", QStringLiteral("1a Description of property"),
          {Ctl("edDescription", "Description", TControlKind::UpperEdit)}, 1, 4, 2),
      Box("pnAcquired", QStringLiteral("1b Date acquired"), {acquired}, 2, 4),
      Box("pnDisposed", QStringLiteral("1c Date sold or disposed"), {disposed}, 2, 5),
      Money("pnProceeds", QStringLiteral("1d Proceeds"), "edProceeds", "Proceeds", 3, 4),
      Money("pnCost", QStringLiteral("1e Cost or other basis"), "edCost", "Cost", 3, 5),
      codeBox,
      Money("pnAdjustments", QStringLiteral("1g Adjustments"), "edAdjustments", "Adjustments", 4,
            5),
      Box("pnBox2", QStringLiteral("2 Type of gain or loss:"),
          {Check("chShortTerm", "ShortTerm", QStringLiteral("Short-term")),
           Check("chLongTerm", "LongTerm", QStringLiteral("Long-term"))},
          5, 4, 1, true),
      CheckBox("pnBox3", QStringLiteral("3 Basis reported to IRS"), "chBasisReported",
               "BasisReported", 5, 5),
      Money("pnFederal", QStringLiteral("4 Federal income tax withheld"), "edFederal", "Federal", 6,
            4),
      CheckBox("pnBox5", QStringLiteral("5 Noncovered security"), "chNoncovered", "Noncovered", 6,
               5),
      Box("pnBox6", QStringLiteral("6 Reported to IRS:"),
          {Hinted(Check("chGP", "Gp", QStringLiteral("Gross proceeds")), "Gross proceeds|"),
           Hinted(Check("chGPLC", "Gplc", QStringLiteral("Net proceeds")),
                  "Gross proceeds less commissions and option premiums|")},
          7, 4, 1, true),
      CheckBox("pnBox7", QStringLiteral("7 Loss not allowed based\non amount in box 1d"),
               "chLossNotAllowed", "LossNotAllowed", 7, 5),
      Money("pnBox8", QStringLiteral("8 Profit or loss realized in \n2015 on closed contracts"),
            "edProfit", "Profit", 8, 4, QString::fromLatin1(lossHint)),
      Money("pnBox9", QStringLiteral("9 Unrealized profit or loss on\nopen contracts-12/31/2014"),
            "edUnrealLastYear", "UnrealLastYear", 8, 5, QString::fromLatin1(lossHint)),
      Money("pnBox10", QStringLiteral("10 Unrealized profit or loss on\nopen contracts-12/31/2015"),
            "edUnrealThisYear", "UnrealThisYear", 9, 4, QString::fromLatin1(lossHint)),
      Money("pnBox11", QStringLiteral("11 Aggregate profit or loss\non contracts"), "edAggregate",
            "Aggregate", 9, 5, QString::fromLatin1(lossHint)),
      Money("pnBartering", QStringLiteral("13 Bartering"), "edBartering", "Bartering", 10, 5),
      Box("pnState1", QStringLiteral("14 State # 1"), {state1}, 11, 0, 1, true),
      payerState1,
      Money("pnState1Tax", QStringLiteral("16 State #1 tax withheld"), "edState1Tax", "State1Tax",
            11, 4),
      Box("pnState2", QStringLiteral("14 State # 2"), {state2}, 12, 0, 1, true),
      payerState2,
      Money("pnState2Tax", QStringLiteral("16 State #2 tax withheld"), "edState2Tax", "State2Tax",
            12, 4),
      box12,
  };
  for (TBoxDescription& b : d.Boxes) {
    for (const char* grey :
         {"pnSecondTIN", "pnForeign", "pnBox2", "pnBox3", "pnBox5", "pnBox6", "pnBox7"})
      if (b.Name == QLatin1String(grey)) b.HighlightOnFocus = true;
    // The captions of boxes 7 to 11 stand on their lines, as the form prints them (a click on
    // the second line of box 7 or 11 reaches the box's control, as on the box).
    if (QStringList{"pnBox7", "pnBox8", "pnBox9", "pnBox10", "pnBox11"}.contains(b.Name))
      b.CaptionOnLines = true;
  }

  d.DefaultTINType = QStringLiteral("SSN");
  d.LocateEditControl = QStringLiteral("co8949");
  d.EmailTabBefore = QStringLiteral("co8949");  // while adding: CUSIP, E-Mail, Form 8949
  d.NotesHintFollowsNotes = false;  // the notes button keeps its hint "Notes"
  d.CFSPReportNeedsCFSPClient = true;
  d.ExclusiveFlags = {{QStringLiteral("Gp"), QStringLiteral("Gplc")},
                      {QStringLiteral("ShortTerm"), QStringLiteral("LongTerm")}};
  d.PayerHeader.RefreshReturns = true;
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.BNoticesNeedBrowsing = true;
  auto text8949 = [](int part) {
    return [part](const fvdb::Dataset& t) {
      return QVariant(B8949Texts(t.fieldByName(QStringLiteral("CB8949")).asString()).value(part));
    };
  };
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"PayerState1Number", fvdb::FieldType::String, 15, {}},
                  {"PayerState2Number", fvdb::FieldType::String, 15, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}},
                  {"CB8949A", fvdb::FieldType::String, 20, text8949(0)},
                  {"CB8949B", fvdb::FieldType::String, 20, text8949(1)},
                  {"CB8949C", fvdb::FieldType::String, 20, text8949(2)}};

  // Verify: the CFSP line before the account line; of the amounts only the tax withheld and
  // bartering must not be negative (a sale, a basis or a contract may show a loss); then the
  // description of the property.
  d.ReturnChecks = {fvform::CfspVerifyCheck(), fvform::AccountVerifyCheck()};
  d.NotNegativeColumns = {QStringLiteral("Federal"), QStringLiteral("Bartering")};
  fvform::TVerifyCheck description;
  description.Fails = [](const fvform::TVerifyContext& c) {
    return c.Return->fieldByName(QStringLiteral("Description")).asString().trimmed().isEmpty();
  };
  description.Line = QStringLiteral("A description should be supplied");
  d.ReturnChecksLast = {description};

  // New-return defaults (amounts, flags, B-notice dates), totals and 1096 figures (box 1d and
  // box 13 make the total amount), Order By and Locate: from the roles of the table's columns.
  fvform::DeriveDescriptionLists(d);
  // This window's Locate grid has a narrower name column and a wider account column.
  for (fvform::TLocateColumn& c : d.LocateColumns) {
    if (c.Field == QLatin1String("Name1")) c.Width = 20;
    if (c.Field == QLatin1String("Account")) c.Width = 20;
  }
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5108;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fmb_detail

QDate BLatestDate() { return QDate(fmb_detail::kReportingYear + 1, 12, 31); }

QStringList B8949Texts(const QString& code) {
  // The stored code exactly: a code that is not one of the list's (a lower-case letter that
  // came in by another way than the box, a blank) gives no lines.
  const QString& c = code;
  const QString reported = QStringLiteral("REPORTED TO IRS");
  const QString notReported = QStringLiteral("NOT REPORTED TO IRS");
  if (c == QLatin1String("A")) return {c, QStringLiteral("SHORT-TERM"), reported};
  if (c == QLatin1String("B")) return {c, QStringLiteral("SHORT-TERM"), notReported};
  if (c == QLatin1String("D")) return {c, QStringLiteral("LONG-TERM"), reported};
  if (c == QLatin1String("E")) return {c, QStringLiteral("LONG-TERM"), notReported};
  if (c == QLatin1String("X"))
    return {c, QStringLiteral("CANNOT DETERMINE"), QStringLiteral("THE BOX TO CHECK")};
  return {};
}

const TFormDescription& BDescription() {
  static const TFormDescription description = fmb_detail::BuildDescription();
  return description;
}

bool BContractAmountIsLong(qint64 stored) { return stored < fmb_detail::kLongContractAmount; }

TfvB::TfvB(QWidget* parent) : TFormWindow(BDescription(), parent) {
  // Box 12, shown but not kept, is filled; the boxes of the payer's state ids (read-only, from
  // the client) are cream.
  if (TTaxPanel* p = Box(QStringLiteral("pnBox12"))) p->setColor(QColor(0xFF, 0x80, 0x80));
  for (const char* name : {"pnPayerState1", "pnPayerState2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(name))) p->setColor(QColor(0xFF, 0xFB, 0xF0));
  for (const char* name : {"edAcquired", "edDisposed"})
    if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QString::fromLatin1(name)))) {
      e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
      e->installEventFilter(this);
    }
  // A date typed into box 1b or 1c and stored by a save without leaving the box is refused too:
  // the return keeps the date it had when its editing began.
  auto update = DataSource->onUpdateData;
  DataSource->onUpdateData = [this, update](fvui::DataSource& s) {
    if (update) update(s);
    if (!txForm || !txForm->active()) return;
    for (const char* name : {"Acquisition", "Disposition"}) {
      fvdb::Field* f = txForm->findField(QString::fromLatin1(name));
      if (!f || f->isNull() || f->asDate() <= BLatestDate()) continue;
      fvui::prompter().beep(fvui::BeepKind::Default);
      f->setValue(f->oldValue());
    }
  };
  // The contract amounts of boxes 8 to 11 stand in Courier New; a loss too long for the box at
  // 10 points shows in 8 points, whenever the edit's text changes (typing or another return).
  for (const char* name : {"edProfit", "edUnrealLastYear", "edUnrealThisYear", "edAggregate"})
    if (auto* e = qobject_cast<fvui::DbEdit*>(Control(QString::fromLatin1(name)))) {
      QFont f(fvui::FontFace(QStringLiteral("Courier New")));
      f.setPointSize(10);
      e->setFont(f);
      connect(e, &QLineEdit::textChanged, this, [this, e] { AdjustFontSize(*e); });
    }
}

bool TfvB::RefuseLateDate(const QString& control) {
  auto* e = qobject_cast<fvui::DbDateEdit*>(Control(control));
  if (!e || e->text().trimmed().isEmpty()) return false;
  const QDate typed = fvui::DbDateEdit::parseDate(e->text(), e->displayFormat());
  if (!typed.isValid() || typed <= BLatestDate()) return false;
  fvui::prompter().beep(fvui::BeepKind::Default);
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(e->dataField()) : nullptr;
  e->setText(f && !f->isNull() ? fvui::DbDateEdit::formatDate(f->asDate(), e->displayFormat())
                               : QString());
  return true;
}

bool TfvB::eventFilter(QObject* watched, QEvent* event) {
  for (const char* name : {"edAcquired", "edDisposed"}) {
    const QString control = QString::fromLatin1(name);
    if (watched != Control(control)) continue;
    if (event->type() == QEvent::FocusOut) RefuseLateDate(control);
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) RefuseLateDate(control);
    }
  }
  return TFormWindow::eventFilter(watched, event);
}

void TfvB::AdjustFontSize(fvui::DbEdit& edit) {
  if (!txForm || !txForm->active()) return;
  const fvdb::Field* field = txForm->findField(edit.dataField());
  if (!field) return;
  const qint64 stored = field->isNull() ? 0 : field->asCurrency().stored();
  QFont f = edit.font();
  f.setPointSize(BContractAmountIsLong(stored) ? 8 : 10);
  edit.setFont(f);
}

TfvB::~TfvB() {
  FormDestroy();
  if (fvB == this) fvB = nullptr;
}

void TfvB::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099B;
  module.Description = &BDescription;
  module.Create = []() -> QWidget* {
    fvB = new TfvB();
    return fvB.data();
  };
  module.Instance = []() -> QWidget* { return fvB.data(); };
  module.Print = [] { return BPrintLayout(); };  // print layouts and reports (BPrint.cpp)
  module.Files = [] { return BFileTables(); };   // import, export and backup tables (BFiles.cpp)
  module.EFile = [] { return BEFileMap(); };     // e-file map (BEFile.cpp)
  fvform::RegisterFormModule(module);
}
