// The W-2 fetch of the W-2c window: while a new W-2c is inserted, a double-click in one of the
// employee's name or address edits lists the client's W-2s ("Select the W-2 to import...");
// the chosen one fills the employee's fields and, when asked, the previously reported amounts.
// Texts are cut to the W-2c's widths; the corrected side is left to the user.
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Prompter.h"

namespace {

// Copies one column of the W-2 into the W-2c, cut to the W-2c column's width.
void W2CFetchCopy(const fvdb::Table& w2, fvdb::Table& w2c, const char* from, const char* to) {
  // The type of the W-2c column decides how the value is read from the W-2. A text column of size
  // 15 takes the first 15 characters of a longer text, and a size of 0 means no cut. Both tables
  // must stand on the right record, since the copy works on the current one.
  const fvdb::Field& source = w2.fieldByName(QString::fromLatin1(from));
  fvdb::Field& target = w2c.fieldByName(QString::fromLatin1(to));
  switch (target.dataType()) {
    case fvdb::FieldType::Currency:
      target.setAsCurrency(source.asCurrency());
      break;
    case fvdb::FieldType::Boolean:
      target.setAsBoolean(source.asBoolean());
      break;
    default: {
      QString text = source.asString();
      if (target.size() > 0) text = text.left(target.size());
      target.setAsString(text);
    }
  }
}

}  // namespace

// The client's id makes the name: an id of "12" gives "T0W212".
QString TfvW2C::FetchTableName() const { return QStringLiteral("T0W2") + ClientId; }

void TfvW2C::OpenFetchDialog() {
  fvdb::Table& t = *txForm;
  // Only a return being inserted may be filled. In any other state the copies below would have no
  // new record to go into.
  if (!t.active() || t.state() != fvdb::DatasetState::Insert) return;
  // 1. The client's W-2s; none to read: nothing happens.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // A separate table object on the same database lets the dialog move through the W-2s without
  // moving the W-2c table.
  fvdb::Table fetch(t.database());
  try {
    if (!t.database().tableExists(FetchTableName())) {
      // Qt stacks override cursors, so each way out has to take off the one set above, or the wait
      // cursor would stay.
      QGuiApplication::restoreOverrideCursor();
      return;
    }
    fetch.setTableName(FetchTableName());
    // Set before the open, so that nothing done in the dialog can change a W-2.
    fetch.setReadOnly(true);
    fetch.open();
  } catch (const std::exception&) {
    // A W-2 table that cannot be opened is treated like a missing one: the double-click has no
    // effect and shows no message.
    QGuiApplication::restoreOverrideCursor();
    return;
  }
  QGuiApplication::restoreOverrideCursor();
  // 2. The dialog.
  fvui::DbLookupDialog dialog(this);
  dialog.setObjectName(QStringLiteral("FetchDialog"));
  dialog.setWindowTitle(QStringLiteral("Select the W-2 to import..."));
  dialog.setColumns({{QStringLiteral("FirstName"), QStringLiteral("First Name"), 15},
                     {QStringLiteral("MiddleInitial"), QStringLiteral("MI"), 2},
                     {QStringLiteral("LastName"), QStringLiteral("Last Name"), 20},
                     {QStringLiteral("TIN"), QStringLiteral("SSN"), 9},
                     {QStringLiteral("Control"), QStringLiteral("Control No."), 10},
                     {QStringLiteral("Counter"), QStringLiteral("ID #"), 8}});
  // The dialog's own two buttons are hidden and these take their place. Their order gives the
  // numbers used below: 0 is "&Okay", which is also the default button, and 1 is "&Cancel".
  dialog.setUserButtons({QStringLiteral("&Okay"), QStringLiteral("&Cancel")});
  if (dialog.okButton()) dialog.okButton()->hide();
  if (dialog.cancelButton()) dialog.cancelButton()->hide();
  if (QPushButton* okay = dialog.userButton(0)) okay->setDefault(true);
  dialog.grid()->setRowSelect(true);
  dialog.grid()->setIndexOnTitleClick(true);
  dialog.grid()->setCursor(Qt::PointingHandCursor);
  dialog.onPerformCustomSearch = [](fvui::DbLookupDialog& d, const QString& text) {
    if (d.table()) d.table()->findNearest({text});
  };
  dialog.onUserButton = [](fvui::DbLookupDialog& d, int button) {
    if (button == 0)
      d.accept();
    else
      d.reject();
  };
  dialog.setTable(&fetch);
  const bool chosen = dialog.execute();  // "&Okay" or a double-click on the grid
  // The dialog lets go of the table before the table is read and closed below. The table stays on
  // the chosen row, which is the row the copies read.
  dialog.setTable(nullptr);
  // The dialog can also be accepted over an empty list, and then there is no row to copy.
  if (chosen && fetch.active() && fetch.recordCount() > 0) {
    struct Pair {
      const char* from;
      const char* to;
    };
    // The W-2's TIN goes into SSN. The three check boxes are copied to both sides, so they start
    // equal and show no correction until the user changes one.
    static const Pair employee[] = {
        {"FirstName", "FirstName"},     {"MiddleInitial", "MiddleInitial"},
        {"LastName", "LastName"},       {"Suffix", "Suffix"},
        {"Street", "Street"},           {"Street2", "Street2"},
        {"City", "City"},               {"State", "State"},
        {"Zip", "Zip"},                 {"ZipExt", "ZipExt"},
        {"Foreign", "Foreign"},         {"ForeignState", "ForeignState"},
        {"ForeignPostalCode", "ForeignPostalCode"}, {"CountryCode", "CountryCode"},
        {"TIN", "SSN"},                 {"Email", "Email"},
        {"StatutoryEmployee", "PSTA"},  {"StatutoryEmployee", "CSTA"},
        {"RetirementPlan", "PRET"},     {"RetirementPlan", "CRET"},
        {"ThirdPartySickPay", "PTPS"},  {"ThirdPartySickPay", "CTPS"}};
    for (const Pair& p : employee) W2CFetchCopy(fetch, t, p.from, p.to);
    // The copy set the Foreign field without a click on its box, so the click's handler is run
    // here by hand.
    chForeignClick();
    // The question beeps first.
    if (Vexmo::ConfirmQuestion(QStringLiteral("Do you want to include wages and withholding"))) {
      // Every target is on the previous side. Answering no leaves these amounts alone but keeps
      // the employee's data copied above.
      static const Pair amounts[] = {
          {"Wages", "PWages"},       {"Federal", "PFederal"},   {"SSWages", "PSSWages"},
          {"SSTax", "PSSTax"},       {"MDWages", "PMDWages"},   {"MDTax", "PMDTax"},
          {"SSTips", "PSSTips"},     {"AllTips", "PAllTips"},   {"DepCare", "PDepCare"},
          {"Nonqual", "PNonqual"},   {"B12Code1", "PB12Code1"}, {"B12Amt1", "PB12Amt1"},
          {"B12Code2", "PB12Code2"}, {"B12Amt2", "PB12Amt2"},   {"B12Code3", "PB12Code3"},
          {"B12Amt3", "PB12Amt3"},   {"B12Code4", "PB12Code4"}, {"B12Amt4", "PB12Amt4"},
          {"B14Line1", "PB14Line1"}, {"B14Line2", "PB14Line2"}, {"B14Line3", "PB14Line3"}};
      for (const Pair& p : amounts) W2CFetchCopy(fetch, t, p.from, p.to);
      for (int line : {1, 2}) {
        const QByteArray n = QByteArray::number(line);
        W2CFetchCopy(fetch, t, "State" + n, "PState" + n);
        FillStateID(QStringLiteral("PState") + n, QStringLiteral("PState%1ID").arg(line));
        const QByteArray from[] = {"State" + n + "Wages", "State" + n + "Tax",
                                   "Local" + n + "Wages", "Local" + n + "Tax", "Local" + n};
        for (const QByteArray& f : from) W2CFetchCopy(fetch, t, f.constData(), ("P" + f).constData());
      }
    }
  }
  // 3.
  fetch.close();
  // Reached after a choice and after a cancel alike, so the user goes on at the first name in both
  // cases.
  if (QWidget* w = Control(QStringLiteral("edFirstName"))) w->setFocus();
}
