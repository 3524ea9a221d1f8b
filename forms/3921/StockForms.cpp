// The pieces Forms 3921 and 3922 share. See StockForms.h.
#include "forms/3921/StockForms.h"

#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormWindow.h"
#include "taxchild/SchemaLists.h"

namespace stockforms {

using fvform::Box;
using fvform::Ctl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;

QDate DefaultGrantDate() { return QDate(kReportingYear, 1, 1); }

TBoxDescription DateBox(const char* name, const QString& caption, const char* edit,
                        const char* field, int row, int column) {
  return Box(name, caption, {Ctl(edit, field, TControlKind::Date)}, row, column);
}

TFormDescription StockDescription(int catalogRow, const QString& title1, const QString& title2,
                                  const QVector<TBoxDescription>& boxes,
                                  const QStringList& amountColumns,
                                  const QString& exercisedFormat) {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(catalogRow));
  d.RecipientNoun = QStringLiteral("employee");
  d.Title1 = title1;
  d.Title2 = title2;
  d.OMBNumber = QStringLiteral("OMB No. 1545-2129");
  // TIN matching does not apply: no W-9 requests, so no W-9 status button.
  d.W9Button = false;
  d.FilersHint = QStringLiteral("Find all filers who issued a return to this employee");

  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {fvform::Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  TBoxDescription dp = Box("pnDP", QStringLiteral("USPS DP"),
                           {Ctl("edDP", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true);
  dp.Hint = QStringLiteral(
      "US Postal Service Delivery Point~(see \"Address Verification\" on the Tools menu)|");

  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("EMPLOYEE'S"));
  for (TBoxDescription& b : d.Boxes)
    if (b.Name == QLatin1String("pnAccount"))
      b.Hint = QStringLiteral(
          "Account numbers can be automatically assigned using the selection~\"Assign Account "
          "Numbers\" on the Tools menu|");
  d.Boxes << dp << foreign;
  d.Boxes += QVector<TBoxDescription>{
      DateBox("pnBox1", QStringLiteral("1 Date option granted"), "edDateOptionGranted",
              "OptionGranted", 0, 4),
      DateBox("pnBox2", QStringLiteral("2 Date option exercised"), "edDateOptionExercised",
              "OptionExercised", 1, 4),
  };
  d.Boxes += boxes;

  // The topics of F1 and "What's this?" of the date boxes (the indicators and the recipient
  // boxes carry the common ones).
  fvform::SetHelpContexts(d, {{QStringLiteral("edDateOptionGranted"), 458},
                              {QStringLiteral("edDateOptionExercised"), 458}});

  d.DefaultTINType = QStringLiteral("SSN");
  // A new return's grant date: the last return's (carried, a zero date included), or January 1
  // of the reporting year while the table holds none.
  d.NewRowValues = {{QStringLiteral("OptionGranted"), DefaultGrantDate()}};
  // The number of shares is no amount of the table's money columns, yet a new return starts
  // it at 0 as well.
  d.NewRowValues.push_back({QStringLiteral("SharesTransferred"), 0.0});
  d.CarriedFields = {QStringLiteral("OptionGranted")};
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  d.NotNegativeColumns = amountColumns;
  // The totals record shows no dates: boxes 1 and 2 stay empty (the zero date).
  d.Totals.RecordValues = {{QStringLiteral("OptionGranted"), QVariant()},
                           {QStringLiteral("OptionExercised"), QVariant()}};
  d.ReturnChecks = {fvform::AccountVerifyCheck()};

  d.OrderBy = {{QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
               {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Employee"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  d.LocateColumns = {
      {QStringLiteral("Counter"), QStringLiteral("ID #"), 6},
      {QStringLiteral("Name1"), QStringLiteral("Employee's Name"), 25},
      {QStringLiteral("Apartment"), QStringLiteral("Apt."), 6},
      {QStringLiteral("OptionExercised"), QStringLiteral("Exercised"), 8, false, exercisedFormat},
      {QStringLiteral("TIN"), QStringLiteral("Taxpayer ID"), 9},
      {QStringLiteral("Account"), QStringLiteral("Account"), 15},
      {QStringLiteral("Void"), QStringLiteral("Void"), 5, true},
      {QStringLiteral("Mag"), QStringLiteral("EFile"), 5, true},
      {QStringLiteral("Summary"), QStringLiteral("1096"), 5, true},
      {QStringLiteral("Printed"), QStringLiteral("Print"), 5, true}};
  d.LocateEditControl = QStringLiteral("edDateOptionGranted");
  // Payer block: 10 points for three or four lines, 8 for more; the telephone line under it only
  // when the client asks for it ("Always print telephone number").
  d.PayerHeader.Telephone = fvform::TPayerTelephone::WhenClientFlag;
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  // These forms have no state boxes, no CFSP and no customisable B-notice letter.
  d.OmittedMenuItems = {QStringLiteral("CFSP Exception Report"), QStringLiteral("Customize..."),
                        QStringLiteral("TIN Matching Error Register")};
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  return d;
}

void DressStockWindow(fvform::TFormWindow& w, const QString& payerWord,
                      const QStringList& dateEdits) {
  if (TTaxPanel* p = w.Box(QStringLiteral("pnPayer")))
    p->setCaption(payerWord + QStringLiteral("'S name, street address, city, state, and ZIP code"));
  if (TTaxPanel* p = w.Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(payerWord + QStringLiteral("'S ID Number"));
  if (w.memoClientInformation)
    w.memoClientInformation->setToolTip(QStringLiteral("Click here to edit ") + payerWord +
                                        QStringLiteral(" information"));
  // The date boxes: "MM/DD/YYYY" with the picker's ellipsis button beside the edit, its year
  // list starting at the reporting year.
  for (const QString& name : dateEdits)
    if (auto* e = qobject_cast<fvui::DbDateEdit*>(w.Control(name))) {
      e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
      QWidget* box = e->parentWidget();
      auto* picker = new fvui::DbDatePickerButton(e, box);
      picker->setObjectName(name + QStringLiteral("Picker"));
      picker->setFirstYear(kReportingYear);
      if (box && box->layout()) box->layout()->addWidget(picker);
    }
}

QString SharesText(double shares, const QString& fractionMask, const QString& wholeMask) {
  return Vexmo::FormatFloat(Vexmo::ChooseNumberMask(fractionMask, wholeMask, shares), shares);
}

QDate DateOf(const fvdb::Dataset& row, const QString& column) {
  const fvdb::Field* f = row.findField(column);
  if (!f || f->isNull() || f->asDateTime() == 0) return QDate();
  return f->asDate();
}

QString DateText(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

QString DateText(const fvdb::Dataset& row, const QString& column) {
  return DateText(DateOf(row, column));
}

double FloatOf(const fvdb::Dataset& row, const QString& column) {
  const fvdb::Field* f = row.findField(column);
  return f && !f->isNull() ? f->asFloat() : 0.0;
}

}  // namespace stockforms
