// The recipient and employee lookup dialogs over the data-aware lookup dialog.
#include "core/fvdm/LookupDialog.h"

#include <QPushButton>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/FvdmBoxes.h"
#include "platform/db/Table.h"
#include "platform/ui/DbSearchBox.h"

namespace fvdm {

std::unique_ptr<fvui::DbLookupDialog> MakeLookupDialog(TFVDM& dm, fvdb::Table& list,
                                                       bool employees) {
  auto dialog = std::make_unique<fvui::DbLookupDialog>();
  fvui::DbLookupDialog* d = dialog.get();
  d->setObjectName(employees ? QStringLiteral("EmployeeLookup")
                             : QStringLiteral("RecipientLookup"));
  d->setWindowTitle(QStringLiteral("Lookup..."));
  d->setTable(&list);
  if (employees) {
    d->setColumns({{"TIN", "SSN", 11},
                   {"LastName", "LastName", 20},
                   {"FirstName", "FirstName", 15},
                   {"MiddleInitial", "MiddleInitial", 1},
                   {"Suffix", "Suffix", 4},
                   {"City", "City", 19},
                   {"State", "State", 2},
                   {"Zip", "Zip", 5}});
    d->setSearchIndexes({{QStringLiteral("SSN"), QStringLiteral("EMPLOYEE")},
                         {QStringLiteral("Name"), QStringLiteral("IX_NAME")}});
    d->grid()->setReadOnly(true);
  } else {
    // Only the state-withholding mark is edited here; the rest comes from the returns.
    fvui::DbGridColumn ro;
    ro.readOnly = true;
    auto column = [&ro](const char* field, const char* title, int width) {
      fvui::DbGridColumn c = ro;
      c.field = QString::fromLatin1(field);
      c.title = QString::fromLatin1(title);
      c.width = width;
      return c;
    };
    fvui::DbGridColumn wh = column("Withhold", "WH", 3);
    wh.readOnly = false;
    d->setColumns({column("TIN", "Taxpayer ID", 11), column("Name1", "Name", 30),
                   column("Street", "Street", 30), column("Apartment", "Apt.", 6),
                   column("City", "City", 19), column("State", "State", 2), column("Zip", "Zip", 5),
                   wh});
    d->setSearchIndexes({{QStringLiteral("Taxpayer ID"), QStringLiteral("RECIPIENT")},
                         {QStringLiteral("Name"), QStringLiteral("IX_NAME1")},
                         {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
                         {QStringLiteral("Zip"), QStringLiteral("IX_ZIP")}});
    d->grid()->setReadOnly(false);
  }
  d->grid()->setRowSelect(true);
  d->setMaxGridHeight(209);
  d->setConfirmDelete(true);
  d->setUserButtons({QStringLiteral("Delete"), QStringLiteral("Help")});
  d->setProperty("HelpContext", 1720);  // F1 anywhere in the dialog, as its Help button

  d->onInitDialog = [](fvui::DbLookupDialog& dlg) { LookupInitDialog(dlg); };
  d->onPerformCustomSearch = [&list](fvui::DbLookupDialog&, const QString& text) {
    LookupPerformCustomSearch(list, text);
  };
  if (!employees)
    d->onCloseDialog = [&list](fvui::DbLookupDialog&, bool) { RecipientLookupCloseDialog(list); };
  d->onUserButton = [&dm, &list, employees](fvui::DbLookupDialog&, int button) {
    if (button == 0) LookupDeleteClick(list, employees);
    if (button == 1) LookupHelpClick(dm);
  };
  return dialog;
}

void LookupInitDialog(fvui::DbLookupDialog& dialog) {
  dialog.okButton()->setText(QStringLiteral("&Select"));
  dialog.grid()->setIndexOnTitleClick(true);
}

void LookupPerformCustomSearch(fvdb::Table& list, const QString& text) {
  if (list.active()) list.findNearest({text});
}

void RecipientLookupCloseDialog(fvdb::Table& list) {
  // A changed "WH" box is kept.
  if (list.state() == fvdb::DatasetState::Edit || list.state() == fvdb::DatasetState::Insert)
    list.post();
}

void LookupDeleteClick(fvdb::Table& list, bool employees) {
  if (!list.active() || list.isEmpty()) return;
  const QString item = employees
                           ? list.fieldByName(QStringLiteral("FirstName")).asString().trimmed() +
                                 QLatin1Char(' ') +
                                 list.fieldByName(QStringLiteral("LastName")).asString().trimmed()
                           : list.fieldByName(QStringLiteral("Name1")).asString().trimmed();
  if (ConfirmDeleteBox(item)) list.deleteRecord();
}

void LookupHelpClick(TFVDM& dm) {
  dm.Main().ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  dm.Main().ShowHelpContext(1720);
}

bool RunLookupDialog(TFVDM& dm, fvdb::Table& list, bool employees) {
  return MakeLookupDialog(dm, list, employees)->execute();
}

}  // namespace fvdm
