// The work query: one SQL statement with bound parameters and the engine's {Table}
// names (see Database::execSql). A statement with rows opens as a read-only dataset over
// its result, which is read once and kept (the queries of this system are small
// summaries); any other statement runs with execSql. Values are always bound, never
// pasted into the text.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

#include "platform/db/Dataset.h"

namespace fvdb {

class Query : public Dataset {
 public:
  explicit Query(Database& db);
  ~Query() override;

  QString sql() const { return sql_; }
  void setSql(const QString& sql);  // closes an open result
  // :name parameters (or ?N as "N"). Currency values may be given as Currency; dates as
  // QDate/QDateTime; Booleans as bool.
  const QVariantMap& params() const { return params_; }
  void setParams(const QVariantMap& params) { params_ = params; }
  void setParam(const QString& name, const QVariant& value) { params_.insert(name, value); }
  void clearParams() { params_.clear(); }
  // The type of a result column the engine cannot tell (an expression such as a SUM of
  // a Currency column, which comes back in ten-thousandths). Set before open; kept for
  // later statements of this query until set again.
  void setFieldType(const QString& column, FieldType type, int size = 0);

  // Runs a statement that returns no rows; the number of rows it changed.
  int execSql();

 protected:
  QVector<FieldDef> openData() override;
  void closeData() override;
  bool moveFirst() override;
  bool moveLast() override;
  bool moveNext() override;
  bool movePrior() override;
  bool moveToRecNo(int recNo) override;
  const DataRow* currentRow() const override;
  int currentRecNo() override;
  int countRows() override;
  bool reread() override;
  Bookmark rowBookmark() const override;
  bool rowExists(const Bookmark& bookmark) override;
  bool moveToBookmark(const Bookmark& bookmark) override;
  bool moveToMatch(const QVector<int>& columns, const QVariantList& values,
                   LocateOptions options) override;
  std::optional<DataRow> findMatch(const QVector<int>& columns,
                                   const QVariantList& values) override;

 private:
  QVariantMap boundParams() const;
  QVector<FieldDef> readResult();
  int matchRow(const QVector<int>& columns, const QVariantList& values,
               LocateOptions options) const;

  QString sql_;
  QVariantMap params_;
  QHash<QString, FieldDef> declared_;  // by lower-case column name
  QVector<FieldDef> defs_;
  QVector<DataRow> rows_;
  int pos_ = -1;
};

}  // namespace fvdb
