// Definition unit Employee_f: the shared table Employee.
// Declares the table's definition and its creating routine; the routine creates the missing
// table and never alters, empties or drops one.
#pragma once

#include <QString>

#include "platform/db/TableDef.h"

namespace fvdb {
class Database;
}

// Table Employee: the master list of employees of the W-2, 1095-B and 1095-C returns, keyed by SSN.
const fvdb::TableDef& EmployeeTableDef();
void CreateEmployeeTable(fvdb::Database& db);
