// Definition unit Transmitter_f: the shared table Transmitter.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Transmitter: the one row of transmitter data for the IRS filing files and submitter data
// for the SSA wage files, with the logins of the filing web sites (secondary index only).
const fvdb::TableDef& TransmitterTableDef();
void CreateTransmitterTable(fvdb::Database& db);
