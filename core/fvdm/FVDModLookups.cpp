// The recipient and employee lookups: the shared lists `Recipient` and `Employee` kept in
// step with every posted return, and the picking of a list entry into the return being
// edited. A list row that cannot be written is dropped silently: the return itself is
// already posted.
#include <QApplication>
#include <QColor>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/FvdmBoxes.h"
#include "core/fvdm/LookupDialog.h"

namespace {

// The fields kept in step, in the order they are compared and copied.
const QStringList& RecipientFields() {
  static const QStringList fields = {
      "TIN",    "TINType", "Name1",         "Name2",         "NameControl", "Foreign",
      "Street", "Street2", "Street3",       "Apartment",     "City",        "State",
      "Zip",    "ZipExt",  "DeliveryPoint", "BulkTinResult", "Email"};
  return fields;
}

const QStringList& EmployeeFields() {
  static const QStringList fields = {
      "TIN",         "TINType",       "FirstName",    "MiddleInitial",
      "LastName",    "Suffix",        "Foreign",      "Street",
      "Street2",     "City",          "State",        "Zip",
      "ZipExt",      "DeliveryPoint", "ForeignState", "ForeignPostalCode",
      "CountryCode", "Email"};
  return fields;
}

bool Editing(const fvdb::Dataset& ds) {
  return ds.state() == fvdb::DatasetState::Edit || ds.state() == fvdb::DatasetState::Insert;
}

// Copies the named fields that both datasets have; a value the target refuses is skipped.
void CopyFields(fvdb::Dataset& from, fvdb::Dataset& to, const QStringList& fields) {
  for (const QString& name : fields) {
    fvdb::Field* source = from.findField(name);
    fvdb::Field* target = to.findField(name);
    if (!source || !target) continue;
    try {
      target->setValue(source->value());
    } catch (const std::exception&) {
    }
  }
}

// Whether every named field holds the same value in both (a field one side lacks or that
// cannot be read counts as equal).
bool SameFields(fvdb::Dataset& a, fvdb::Dataset& b, const QStringList& fields) {
  for (const QString& name : fields) {
    fvdb::Field* fa = a.findField(name);
    fvdb::Field* fb = b.findField(name);
    if (!fa || !fb) continue;
    try {
      if (fa->value() != fb->value()) return false;
    } catch (const std::exception&) {
    }
  }
  return true;
}

}  // namespace

bool TFVDM::SyncLookup(fvdb::Dataset& FormTable, fvdb::Table& list, const QStringList& fields,
                       const QStringList& required, const QString& index) {
  if (!FormTable.active() || !list.active()) return false;
  for (const QString& name : required) {
    fvdb::Field* f = FormTable.findField(name);
    if (!f || f->asString().trimmed().isEmpty()) return false;
  }
  try {
    if (Editing(list)) list.cancel();
    list.setIndexName(index);
    if (list.findKey({FormTable.fieldByName(QStringLiteral("TIN")).value()})) {
      if (SameFields(FormTable, list, fields)) return false;
      list.edit();
    } else {
      list.append();
    }
    CopyFields(FormTable, list, fields);
    list.post();
    return true;
  } catch (const std::exception&) {
    try {
      if (Editing(list)) list.cancel();
    } catch (const std::exception&) {
    }
    return false;
  }
}

void TFVDM::SyncRecipientLookup(fvdb::Dataset& FormTable, int Counter) {
  (void)Counter;
  // The list rows are written without the error boxes of the list's handler.
  const auto editError = Recipient.onEditError;
  const auto postError = Recipient.onPostError;
  Recipient.onEditError = nullptr;
  Recipient.onPostError = nullptr;
  if (SyncLookup(FormTable, Recipient, RecipientFields(), {"TIN", "Name1"},
                 QStringLiteral("RECIPIENT")))
    RecipientLookupBuilt = false;
  Recipient.onEditError = editError;
  Recipient.onPostError = postError;
}

void TFVDM::SyncEmployeeLookup(fvdb::Dataset& FormTable, int Counter) {
  (void)Counter;
  const auto editError = Employee.onEditError;
  const auto postError = Employee.onPostError;
  Employee.onEditError = nullptr;
  Employee.onPostError = nullptr;
  if (SyncLookup(FormTable, Employee, EmployeeFields(), {"TIN", "LastName", "FirstName"},
                 QStringLiteral("EMPLOYEE")))
    EmployeeLookupBuilt = false;
  Employee.onEditError = editError;
  Employee.onPostError = postError;
}

bool TFVDM::PickLookup(fvdb::Table& FormTable, fvdb::Table& list, const QStringList& fields,
                       const QString& overwriteNoun, bool employees) {
  if (!list.active()) return false;
  const bool chosen = RunLookupDialog ? RunLookupDialog(list, employees)
                                      : fvdm::RunLookupDialog(*this, list, employees);
  if (!chosen) return false;
  if (FormTable.readOnly())
    fvdm::ErrorAbortBox(QStringLiteral("File is locked and cannot be altered"));
  if (FormTable.state() == fvdb::DatasetState::Browse) {
    FormTable.insert();
  } else if (FormTable.state() == fvdb::DatasetState::Edit) {
    if (fvdm::TopMostBox(
            QStringLiteral("You are currently in an \"Edit\" mode!\r\n\r\n") + overwriteNoun +
                QStringLiteral(" information will be overwritten!\r\n\r\nAre you sure?"),
            QStringLiteral("Warning"), fvui::ButtonSet::YesNo, 2,
            fvui::MessageKind::Warning) != fvui::DialogResult::Yes)
      return false;
  }
  if (!Editing(FormTable)) return false;
  CopyFields(list, FormTable, fields);
  return true;
}

bool TFVDM::PickRecipient(fvdb::Table& FormTable) {
  if (!PickLookup(FormTable, Recipient, RecipientFields(), QStringLiteral("Taxpayer"), false))
    return false;
  const QString table = FormTable.tableName().toUpper();
  if (table.startsWith(QLatin1String("T00A")) || table.startsWith(QLatin1String("T00W"))) {
    if (Recipient.fieldByName(QStringLiteral("Withhold")).asBoolean()) {
      fvdm::Beep();
      services_->SetStatusColor(QColor(Qt::red));
      services_->ShowStatusText(QStringLiteral("STATE W/H REQUIRED FOR ") +
                                Recipient.fieldByName(QStringLiteral("Name1")).asString());
    } else {
      services_->ClearStatusText();
    }
  }
  return true;
}

bool TFVDM::PickEmployee(fvdb::Table& FormTable) {
  return PickLookup(FormTable, Employee, EmployeeFields(), QStringLiteral("Employee"), true);
}
