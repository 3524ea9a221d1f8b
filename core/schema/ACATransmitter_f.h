// Definition unit ACATransmitter_f: the shared table ACATransmitter.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table ACATransmitter: the one row of transmitter data for the health-coverage XML transmittals
// (secondary index only).
const fvdb::TableDef& ACATransmitterTableDef();
void CreateACATransmitterTable(fvdb::Database& db);
