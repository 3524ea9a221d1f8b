// Definition unit Recipient_f: the shared table Recipient.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Recipient: the master list of payees of the information returns, keyed by TIN.
const fvdb::TableDef& RecipientTableDef();
void CreateRecipientTable(fvdb::Database& db);
