// The schema registry. See Schema.h.
#include "core/schema/Schema.h"

#include "core/FormCatalog.h"

const QVector<SharedTableEntry>& SharedTables() {
  static const QVector<SharedTableEntry> list = {
      {"Country", CountryTableDef, CreateCountryTable},
      {"States", StatesTableDef, CreateStatesTable},
      {"CFSPPS", CFSPPSTableDef, CreateCFSPPSTable},
      {"Client", ClientTableDef, CreateClientTable},
      {"CSID", CSIDTableDef, CreateCSIDTable},
      {"ALEGroup", ALEGroupTableDef, CreateALEGroupTable},
      {"ActiveUsers", ActiveUsersTableDef, CreateActiveUsersTable},
      {"Indicia", IndiciaTableDef, CreateIndiciaTable},
      {"Transmissions", TransmissionsTableDef, CreateTransmissionsTable},
      {"Transmitter", TransmitterTableDef, CreateTransmitterTable},
      {"ACATransmitter", ACATransmitterTableDef, CreateACATransmitterTable},
      {"Recipient", RecipientTableDef, CreateRecipientTable},
      {"Employee", EmployeeTableDef, CreateEmployeeTable},
  };
  return list;
}

const QVector<SharedTableEntry>& FormSharedTables() {
  static const QVector<SharedTableEntry> list = {
      {"TW3C", TW3CTableDef, CreateTW3CTable},
      {"T94C", T94CTableDef, CreateT94CTable},
  };
  return list;
}

namespace {

// Every per-client creator by prefix, in no particular order; FormTables() orders them by
// the form catalog.
const QVector<FormTableEntry>& AllFormTables() {
  static const QVector<FormTableEntry> list = {
      {"T003", T003TableDef, CreateT003Table}, {"T00X", T00XTableDef, CreateT00XTable},
      {"T002", T002TableDef, CreateT002Table}, {"T008", T008TableDef, CreateT008Table},
      {"T004", T004TableDef, CreateT004Table}, {"T00B", T00BTableDef, CreateT00BTable},
      {"T005", T005TableDef, CreateT005Table}, {"T00P", T00PTableDef, CreateT00PTable},
      {"T001", T001TableDef, CreateT001Table}, {"T00F", T00FTableDef, CreateT00FTable},
      {"T006", T006TableDef, CreateT006Table}, {"T0MC", T0MCTableDef, CreateT0MCTable},
      {"T00T", T00TTableDef, CreateT00TTable}, {"T00A", T00ATableDef, CreateT00ATable},
      {"T00D", T00DTableDef, CreateT00DTable}, {"T007", T007TableDef, CreateT007Table},
      {"T00Q", T00QTableDef, CreateT00QTable}, {"T009", T009TableDef, CreateT009Table},
      {"T00S", T00STableDef, CreateT00STable}, {"T00M", T00MTableDef, CreateT00MTable},
      {"T00N", T00NTableDef, CreateT00NTable}, {"T00Z", T00ZTableDef, CreateT00ZTable},
      {"T00L", T00LTableDef, CreateT00LTable}, {"T00V", T00VTableDef, CreateT00VTable},
      {"T00K", T00KTableDef, CreateT00KTable}, {"T00W", T00WTableDef, CreateT00WTable},
      {"T0W2", T0W2TableDef, CreateT0W2Table}, {"TW2C", TW2CTableDef, CreateTW2CTable},
      {"T5BM", T5BMTableDef, CreateT5BMTable}, {"T5BD", T5BDTableDef, CreateT5BDTable},
      {"T5CM", T5CMTableDef, CreateT5CMTable}, {"T5CD", T5CDTableDef, CreateT5CDTable},
  };
  return list;
}

const FormTableEntry* FindIn(const QVector<FormTableEntry>& list, const QString& prefix) {
  for (const FormTableEntry& e : list)
    if (prefix.compare(QLatin1String(e.prefix), Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

}  // namespace

const QVector<FormTableEntry>& FormTables() {
  static const QVector<FormTableEntry> list = [] {
    QVector<FormTableEntry> out;
    for (int i = 0; i < FormCatalogRows; ++i) {
      const QString prefix = FormCatalogText(i, fcPrefix);
      if (prefix.isEmpty()) continue;  // the summaries have no table
      if (const FormTableEntry* e = FindIn(AllFormTables(), prefix)) out.push_back(*e);
    }
    for (int i = 0; i < FormCatalogDetailRows; ++i)
      if (const FormTableEntry* e = FindIn(AllFormTables(), FormCatalogDetailText(i, fcPrefix)))
        out.push_back(*e);
    return out;
  }();
  return list;
}

const SharedTableEntry* FindSharedTable(const QString& name) {
  for (const auto* list : {&SharedTables(), &FormSharedTables()})
    for (const SharedTableEntry& e : *list)
      if (name.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return &e;
  return nullptr;
}

const FormTableEntry* FindFormTable(const QString& prefix) { return FindIn(FormTables(), prefix); }

bool CreateFormTable(fvdb::Database& db, const QString& prefix, const QString& clientId) {
  const FormTableEntry* e = FindFormTable(prefix);
  if (!e) return false;
  e->create(db, clientId);
  return true;
}
