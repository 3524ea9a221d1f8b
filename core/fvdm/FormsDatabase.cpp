// The forms database's one table and the writer of its images.
#include "core/fvdm/FormsDatabase.h"

#include "platform/db/Database.h"

namespace fvdm {

const fvdb::TableDef& FormsTableDef() {
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    d.add(QStringLiteral("FormID"), fvdb::FieldType::String, 10);
    d.add(QStringLiteral("EMF"), fvdb::FieldType::Blob);
    d.index(QStringLiteral("IX_FORMID"), QStringLiteral("FormID"), fvdb::IndexOption::Primary);
    return d;
  }();
  return def;
}

void CreateFormsTable(fvdb::Database& db) {
  db.createTable(QStringLiteral("Forms"), FormsTableDef());
}

void StoreFormImage(fvdb::Database& db, const QString& formId, const QByteArray& image) {
  if (!db.tableExists(QStringLiteral("Forms"))) CreateFormsTable(db);
  fvdb::WriteScope scope(db);
  db.execSql(QStringLiteral("DELETE FROM {Forms} WHERE FormID = :id"),
             {{QStringLiteral("id"), formId}});
  db.execSql(QStringLiteral("INSERT INTO {Forms} (FormID, EMF) VALUES (:id, :emf)"),
             {{QStringLiteral("id"), formId}, {QStringLiteral("emf"), image}});
  scope.commit();
}

void CreateShippedFormsTable(fvdb::Database& db) {
  fvdb::TableDef d;
  d.add(QStringLiteral("FormID"), fvdb::FieldType::String, 10);
  d.add(QStringLiteral("Digest"), fvdb::FieldType::String, 64);
  d.index(QStringLiteral("IX_SHIPPED"), QStringLiteral("FormID;Digest"), fvdb::IndexOption::Primary);
  db.createTable(QStringLiteral("ShippedForms"), d);
}

void RecordShippedForm(fvdb::Database& db, const QString& formId, const QString& digest) {
  if (!db.tableExists(QStringLiteral("ShippedForms"))) CreateShippedFormsTable(db);
  db.execSql(QStringLiteral("INSERT INTO {ShippedForms} (FormID, Digest) VALUES (:id, :digest)"),
             {{QStringLiteral("id"), formId}, {QStringLiteral("digest"), digest}});
}

}  // namespace fvdm
