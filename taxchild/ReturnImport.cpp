// Imports of the form windows: another client's returns, the question of a text import and the
// roll-forward notice. See ReturnImport.h.
#include "taxchild/ReturnImport.h"

#include <QGuiApplication>
#include <QHash>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "platform/db/Table.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnIdentity.h"

void OpenOtherClients(fvdb::Table& clients, const QString& activeClientId) {
  if (clients.active()) clients.close();
  // The id is bound by the filter compiler; a quote inside it is doubled all the same.
  QString id = activeClientId;
  id.replace(QLatin1String("'"), QLatin1String("''"));
  clients.setFilterOptions(fvdb::Table::FilterNoPartialCompare);
  clients.setFilter(QStringLiteral("Id <> '%1'").arg(id));
  clients.setFiltered(true);
  clients.setIndexName(QStringLiteral("CLIENT"));
  clients.open();
  if (clients.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("There are no other clients recorded"));
}

QString OtherClientImportQuestion(const QString& clientId, int count) {
  return QStringLiteral("Client \"") + clientId + QStringLiteral("\" contains ") +
         QString::number(count) + QStringLiteral(" non-void return") +
         (count > 1 ? QStringLiteral("s.") : QStringLiteral("."));
}

namespace {

// The copy of one row: every stored field but Counter, by name; then the active client's id.
// A return (newIds given) gets a new identity, its old RGuid mapped to the new one in *newIds;
// a detail row (oldToNew given) follows its return's new RGuid.
void copyRow(const fvdb::Dataset& from, fvdb::Table& to, const QString& clientId,
             QHash<QString, QString>* newIds, const QHash<QString, QString>* oldToNew = nullptr) {
  to.append();
  for (const fvdb::Field* f : from.fields()) {
    if (f->isCalculated() || f->dataType() == fvdb::FieldType::AutoInc) continue;
    if (f->fieldName().compare(QLatin1String("Counter"), Qt::CaseInsensitive) == 0) continue;
    fvdb::Field* target = to.findField(f->fieldName());
    if (!target || target->isCalculated()) continue;
    if (f->isNull()) {
      target->clear();
    } else {
      target->setValue(f->value());
    }
  }
  to.fieldByName(QStringLiteral("Id")).setAsString(clientId);
  fvdb::Field* rguid = to.findField(QStringLiteral("RGuid"));
  const QString oldGuid = rguid ? rguid->asString().trimmed() : QString();
  if (newIds) {
    const QString guid = fvform::AssignNewReturnIdentity(to);
    if (!oldGuid.isEmpty()) newIds->insert(oldGuid, guid);
  } else if (oldToNew && rguid && oldToNew->contains(oldGuid)) {
    rguid->setAsString(oldToNew->value(oldGuid));
  }
  to.post();
}

// One row copied; a row the table refuses to post (the database's refusal, or its error
// handler's) is cancelled and false returned, the copy goes on. A server that went away ends
// the whole copy.
bool CopyOrSkip(const fvdb::Dataset& from, fvdb::Table& to, const QString& clientId,
                QHash<QString, QString>* newIds, const QHash<QString, QString>* oldToNew) {
  try {
    copyRow(from, to, clientId, newIds, oldToNew);
    return true;
  } catch (const fvdb::DbError& e) {
    if (ServerConnectionLost(e)) throw;
  } catch (const fvui::SilentAbort&) {
    // the table's error handler has said why and ended the post
  }
  if (to.state() == fvdb::DatasetState::Insert) to.cancel();
  return false;
}

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

class ImportFlagScope {
 public:
  explicit ImportFlagScope(bool* flag) : flag_(flag) {
    if (flag_) *flag_ = true;
  }
  ~ImportFlagScope() {
    if (flag_) *flag_ = false;
  }

 private:
  bool* flag_;
};

}  // namespace

int ImportOtherClientReturns(const TFormServiceContext& form, const TOtherClientImport& import) {
  if (!form.Db || !form.Table) return 0;
  fvdb::Database& db = *form.Db;
  fvdb::Table& table = *form.Table;
  const QString sourceId = import.SourceClientId;
  const QString formName = form.FormName();

  fvdb::Table source(db);
  source.setTableName(form.TablePrefix() + sourceId);
  source.setFilter(QStringLiteral("Void = False"));
  source.setFiltered(true);
  if (import.CheckPassword) import.CheckPassword();
  try {
    BusyCursor busy;
    source.setIndexName(table.indexName());
    source.open();
  } catch (const std::exception&) {
    Vexmo::ErrorAbortFmt(QStringLiteral("There aren't any %s returns on file for client \"%s\""),
                         {formName, sourceId});
  }
  const int count = source.recordCount();
  if (count == 0) {
    source.close();
    Vexmo::ErrorAbortFmt(
        QStringLiteral("There aren't any non-void returns on file for client \"%s\""), {sourceId});
  }
  if (Vexmo::ConfirmImport(OtherClientImportQuestion(sourceId, count)) != Vexmo::IDYES) {
    source.close();
    return 0;
  }

  TJobMonitor none;
  TJobMonitor& mon = import.Monitor ? *import.Monitor : none;
  if (fvMain)
    fvMain->ShowProgressNotice(
        QStringLiteral("Importing..."),
        formName + QStringLiteral(" returns from client \"") + sourceId + QStringLiteral("\""),
        count, 200);
  int copied = 0;
  int failed = 0;  // returns the table refused: skipped and counted
  bool cancelled = false;
  QHash<QString, QString> newIds;  // the source's RGuid -> the copy's
  table.checkBrowseMode();
  table.disableControls();
  ImportFlagScope importing(import.Importing);
  auto cleanUp = [&] {
    if (table.state() == fvdb::DatasetState::Insert) table.cancel();
    table.enableControls();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
  };
  db.startTransaction();
  try {
    const fvform::TReturnIdentityBatch identities(table);  // one look-up, not a cursor a return
    mon.Begin(count);
    // The loop only adds returns: the table's count is the count before it plus the copies.
    const int before = table.recordCount();
    source.first();
    while (!source.eof()) {
      if (mon.Cancelled()) {
        cancelled = true;
        break;
      }
      RefuseBadImportRow(source, copied + failed + 1);  // a control character in a text field
      if (CopyOrSkip(source, table, form.ClientId, &newIds, nullptr)) {
        ++copied;
        if (fvMain && (before + copied) % 100 == 0) fvMain->ShowReturnCount(before + copied);
      } else {
        ++failed;
      }
      mon.Advance(copied, failed);
      source.next();
    }
    // The covered individuals of the 1095 forms come with their returns.
    const int detailRow = form.Tag == fi1095B ? 0 : form.Tag == fi1095C ? 1 : -1;
    if (!cancelled && detailRow >= 0) {
      const QString prefix = FormCatalogDetailText(detailRow, fcPrefix);
      fvdb::Table detailFrom(db);
      detailFrom.setTableName(prefix + sourceId);
      fvdb::Table detailTo(db);
      detailTo.setTableName(prefix + form.ClientId);
      if (db.tableExists(detailFrom.tableName()) && db.tableExists(detailTo.tableName())) {
        detailFrom.open();
        detailTo.open();
        int detailNo = 0;
        for (detailFrom.first(); !detailFrom.eof(); detailFrom.next()) {
          if (mon.Cancelled()) {
            cancelled = true;
            break;
          }
          RefuseBadImportRow(detailFrom, ++detailNo);
          CopyOrSkip(detailFrom, detailTo, form.ClientId, nullptr, &newIds);
        }
      }
    }
    if (cancelled) fvui::abortSilently();
    db.commit();
  } catch (...) {
    // Each step on its own: on a server that went away each may fail, and the controls must
    // still follow the table again and the import's own failure reach the user.
    fvui::cleanUp([&] {
      if (table.state() == fvdb::DatasetState::Insert) table.cancel();
    });
    fvui::cleanUp([&] { db.rollback(); });
    fvui::cleanUp([&] { table.refresh(); });
    fvui::cleanUp([&] { table.enableControls(); });
    fvui::cleanUp([&] {
      if (fvMain) fvMain->ShowNotification(QString(), QString());
    });
    fvui::cleanUp([&] { mon.End(0, 0, true); });
    throw;
  }
  cleanUp();
  table.refresh();
  table.first();
  mon.End(copied, failed, false);
  return copied;
}

// --- text imports and the roll-forward notice ----------------------------------------------------

QString TextImportQuestion(const QString& file, const QString& folder, int count) {
  return QStringLiteral("File specification ") + file + QStringLiteral(" in folder") +
         QStringLiteral("\r\n") + folder + QStringLiteral(" contains ") + QString::number(count) +
         QStringLiteral(" record(s).");
}

bool CheckRollForwardNotice(bool& RollForwardChecked, fvdb::Database& prior,
                            const QString& tableName, const fvdb::Dataset& ownTable) {
  if (RollForwardChecked) return false;
  RollForwardChecked = true;
  bool priorHasRows = false;
  try {
    if (prior.isConnected()) {
      fvdb::closeDatasets(prior);
      prior.disconnect();
    }
    prior.connect(false);
    if (prior.tableExists(tableName)) {
      fvdb::Table t(prior);
      t.setTableName(tableName);
      t.setReadOnly(true);
      t.open();
      priorHasRows = !t.isEmpty();
      t.close();
    }
  } catch (const std::exception&) {
    priorHasRows = false;
  }
  try {
    if (prior.isConnected()) prior.disconnect();
  } catch (const std::exception&) {
    // the look is over either way
  }
  return priorHasRows && ownTable.active() && ownTable.isEmpty();
}

QString RollForwardNoticeText(const QString& formName, const QString& priorProgramName) {
  return formName + QStringLiteral(" => Roll Forward ") + Vexmo::RightChars(priorProgramName, 4) +
         QStringLiteral(" from the 'File' menu.");
}
