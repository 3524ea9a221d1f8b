// The schema of the system: every definition unit, the list of shared tables in the order
// the database opening creates them, and the creators of the per-client form tables by
// their prefix. These routines are the only code that creates tables; none of them alters,
// empties or drops one, and none looks whether its table exists (the callers do).
#pragma once

#include <QString>
#include <QVector>

#include "core/schema/ACATransmitter_f.h"
#include "core/schema/ALEGroup_f.h"
#include "core/schema/ActiveUsers_f.h"
#include "core/schema/B_f.h"
#include "core/schema/CFSP_f.h"
#include "core/schema/C_f.h"
#include "core/schema/Cap_f.h"
#include "core/schema/Client_f.h"
#include "core/schema/Country_f.h"
#include "core/schema/Csid_f.h"
#include "core/schema/Divi_f.h"
#include "core/schema/Employee_f.h"
#include "core/schema/G_f.h"
#include "core/schema/Indicia_f.h"
#include "core/schema/Int_f.h"
#include "core/schema/K_f.h"
#include "core/schema/LTC_f.h"
#include "core/schema/Misc_f.h"
#include "core/schema/OID_f.h"
#include "core/schema/PATR_f.h"
#include "core/schema/Q_f.h"
#include "core/schema/R_f.h"
#include "core/schema/Recipient_f.h"
#include "core/schema/SA_f.h"
#include "core/schema/S_f.h"
#include "core/schema/States_f.h"
#include "core/schema/T1095B_f.h"
#include "core/schema/T1095C_f.h"
#include "core/schema/T3921_f.h"
#include "core/schema/T3922_f.h"
#include "core/schema/T5498E_f.h"
#include "core/schema/T5498S_f.h"
#include "core/schema/T5498_f.h"
#include "core/schema/T98C_f.h"
#include "core/schema/T98E_f.h"
#include "core/schema/T98T_f.h"
#include "core/schema/T98_f.h"
#include "core/schema/Transmissions_f.h"
#include "core/schema/Transmitter_f.h"
#include "core/schema/W2C_f.h"
#include "core/schema/W2G_f.h"
#include "core/schema/W2_f.h"
#include "core/schema/W3C_f.h"
#include "core/schema/a_f.h"

// A table with a fixed name.
struct SharedTableEntry {
  const char* name;
  const fvdb::TableDef& (*def)();
  void (*create)(fvdb::Database& db);
};

// A per-client table: prefix + client id (an empty id names the bare-prefix table).
struct FormTableEntry {
  const char* prefix;
  const fvdb::TableDef& (*def)();
  void (*create)(fvdb::Database& db, const QString& clientId);
};

// The 13 shared tables in the order the database opening creates the missing ones:
// Country, States, CFSPPS, Client, CSID, ALEGroup, ActiveUsers, Indicia, Transmissions,
// Transmitter, ACATransmitter, Recipient, Employee.
const QVector<SharedTableEntry>& SharedTables();

// The two shared tables that come with a form's tables rather than with the database:
// TW3C (made before the first W-2c table) and T94C (before the first 1095-C tables).
const QVector<SharedTableEntry>& FormSharedTables();

// The 32 per-client tables: the 30 prefixes of the form catalog (column 2) in catalog
// order, then the detail tables T5BD and T5CD of the form catalog's detail rows.
const QVector<FormTableEntry>& FormTables();

// The entry of a shared table (either list) or of a per-client prefix, ignoring case;
// nullptr when unknown.
const SharedTableEntry* FindSharedTable(const QString& name);
const FormTableEntry* FindFormTable(const QString& prefix);

// Creates the table prefix + clientId with the routine of that prefix. Returns false,
// creating nothing, when the prefix names no per-client table.
bool CreateFormTable(fvdb::Database& db, const QString& prefix, const QString& clientId);
