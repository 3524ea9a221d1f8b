// The shared steps of the SSA e-file runs. See SsaRun.h.
#include "efile/SsaRun.h"

#include <QCoreApplication>
#include <QDir>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/SsaOptionsDialog.h"
#include "efile/SsaWriter.h"
#include "efile/VendorInfo.h"
#include "platform/db/Table.h"
#include "shell/Main.h"

namespace ssarun {

QVariant ClientValue(const QString& column) {
  if (!FVDM || !FVDM->Client.findField(column)) return {};
  return FVDM->Client.lookup(QStringLiteral("Id"), {::ActiveClientId}, column);
}

QString ClientText(const char* column) { return ClientValue(QLatin1String(column)).toString(); }

bool ClientFlag(const char* column) { return ClientValue(QLatin1String(column)).toBool(); }

fvdb::Currency ClientCurrency(const char* column) {
  const QVariant v = ClientValue(QLatin1String(column));  // a Currency column reads as a double
  return v.isNull() ? fvdb::Currency()
                    : fvdb::Currency::fromDouble(v.toDouble()).value_or(fvdb::Currency());
}

void RequireEmployerTin() {
  if (ClientText("TIN").trimmed().isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("A Taxpayed ID is required for\r\n\r\n") +
                      ClientText("Name1") + QStringLiteral("\r\n\r\nSee Edit Filer \"") +
                      ::ActiveClientId + QStringLiteral("\" on the 'File' menu"));
}

int TaxCodeFactor(const QString& taxCode, const QString& code) {
  const QString j = taxCode.left(1).toUpper();
  if (code.isEmpty()) return j == "G" || j == "N" || j == "P" || j == "S" || j == "V" ? 0 : 1;
  return j == code ? 0 : 1;
}

void FillSubmitter(TSsaWriter& writer, const TfmSelectDriveSsa& options) {
  fvdb::Table& tr = FVDM->Transmitter;
  if (!tr.active()) tr.open();
  const auto t = [&tr](const char* column) {
    return tr.recordCount() > 0 ? tr.fieldByName(QLatin1String(column)).asString() : QString();
  };
  TW2Submitter& s = writer.Submitter;
  s.Ein = t("EIN");
  s.UserId = t("PIN");
  s.VendorCode = fvvendor::SsaSoftwareVendorCode();
  s.Resubmission = options.IsResubmission();
  s.Wfid = options.GetResubmissionWFID();
  s.Name = t("SubmitterName");
  s.LocationAddress = t("SubmitterLocationAddress");
  s.DeliveryAddress = t("SubmitterDeliveryAddress");
  s.City = t("SubmitterCity");
  s.State = t("SubmitterState");
  s.Zip = t("SubmitterZip");
  s.Contact = t("SubmitterContact");
  s.Telephone = t("SubmitterTelephone");
  s.Email = t("SubmitterEmail");
  s.Fax = t("SubmitterFax");
  s.PreparerCode = t("PreparerCode");
}

void PrepareWriter(TSsaWriter& writer, const QString& title) {
  writer.CurrentEmployerTin = ClientText("TIN");
  writer.CurrentEstablishment = ClientText("W2EstablishmentNumber");
  writer.OnLockWait = [title, file = writer.FileName, shown = QString()](const QString& holder) mutable {
    if (fvMain && holder != shown)
      fvMain->ShowNotification(title, QStringLiteral("Waiting for ") + holder +
                                          QStringLiteral(" to finish writing ") +
                                          QDir::toNativeSeparators(file));
    shown = holder;
    QCoreApplication::processEvents();
  };
}

const fvdb::Field* TRowReader::Find(const QString& column) {
  auto it = fields_.constFind(column);
  if (it == fields_.constEnd()) it = fields_.insert(column, table_.findField(column));
  return *it;
}

QString TRowReader::EmployeeLabel() {
  if (!labelFields_[0]) {
    labelFields_[0] = Find(QStringLiteral("Counter"));
    labelFields_[1] = Find(QStringLiteral("LastName"));
    labelFields_[2] = Find(QStringLiteral("FirstName"));
  }
  return QStringLiteral("ID # ") + Text(labelFields_[0]) + ' ' + Text(labelFields_[1]).trimmed() +
         QStringLiteral(", ") + Text(labelFields_[2]).trimmed();
}

// A null value reads as empty, false and 0 (the field's own reading of a null).
QString TRowReader::Text(const fvdb::Field* f) { return f ? f->asString() : QString(); }

bool TRowReader::Flag(const fvdb::Field* f) { return f && f->asBoolean(); }

fvdb::Currency TRowReader::Money(const fvdb::Field* f) {
  return f ? f->asCurrency() : fvdb::Currency();
}

QString TRowReader::Text(const QString& column) { return Text(Find(column)); }

bool TRowReader::Flag(const QString& column) { return Flag(Find(column)); }

fvdb::Currency TRowReader::Money(const QString& column) { return Money(Find(column)); }

bool TStateChoices::IsExcluded(const QString& state1, const QString& state2, bool foreign) {
  const QString key = state1 + QLatin1Char('|') + state2 + (foreign ? u'F' : u'D');
  auto it = excludedOf_.constFind(key);
  if (it == excludedOf_.constEnd()) it = excludedOf_.insert(key, excluded_(state1, state2, foreign));
  return *it;
}

bool TStateChoices::IsStateChecked(const QString& state) {
  auto it = checkedOf_.constFind(state);
  if (it == checkedOf_.constEnd()) it = checkedOf_.insert(state, checked_(state));
  return *it;
}

QString TStateFips::operator()(const QString& state) {
  const QString code = state.trimmed().toUpper();
  if (code.isEmpty()) return QString();
  auto it = codes_.constFind(code);
  if (it == codes_.constEnd()) {
    if (!FVDM->States.active()) FVDM->States.open();
    it = codes_.insert(code, FVDM->States.lookup(QStringLiteral("Id"), {code},
                                                  QStringLiteral("FIPSCode"))
                                 .toString()
                                 .trimmed());
  }
  return *it;
}

void ForEachRow(fvdb::Table& table, const std::function<void()>& visit) {
  if (table.state() == fvdb::DatasetState::Browse) {
    table.forEachRow([&] {
      visit();
      return true;
    });
  } else {
    for (table.first(); !table.eof(); table.next()) visit();
  }
}

void RunWriter(TSsaWriter& writer, const std::function<void()>& body) {
  try {
    body();
  } catch (const TMagError& e) {
    writer.CloseFile();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    Vexmo::ErrorAbort(e.text());
  } catch (...) {
    writer.CloseFile();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    throw;
  }
  writer.CloseFile();
}

}  // namespace ssarun
