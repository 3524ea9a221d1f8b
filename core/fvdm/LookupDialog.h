// The lookup dialogs `RecipientLookup` and `EmployeeLookup` of the data module: the shared
// lists `Recipient` and `Employee` in a grid with a search-by choice and an incremental
// search, OK ("&Select"), Cancel, "Delete" and "Help". Choosing a row leaves the list on it;
// the data module then copies it into the return being edited. The recipients' "WH" column
// is the one value edited here.
#pragma once

#include <memory>

#include "platform/ui/DbDialogs.h"

class TFVDM;

namespace fvdb {
class Table;
}

namespace fvdm {

// The dialog of one list, set up with its columns, search choices and events.
std::unique_ptr<fvui::DbLookupDialog> MakeLookupDialog(TFVDM& dm, fvdb::Table& list,
                                                       bool employees);

// Dialog events (also called by the dialog built above).
void LookupInitDialog(fvui::DbLookupDialog& dialog);
void LookupPerformCustomSearch(fvdb::Table& list, const QString& text);
void RecipientLookupCloseDialog(fvdb::Table& list);
void LookupDeleteClick(fvdb::Table& list, bool employees);
void LookupHelpClick(TFVDM& dm);

// Shows the dialog of the list modally (through the prompter); true when a row was chosen.
bool RunLookupDialog(TFVDM& dm, fvdb::Table& list, bool employees);

}  // namespace fvdm
