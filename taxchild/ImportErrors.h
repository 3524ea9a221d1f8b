// The two failures of the form windows' file imports and restores: a file that is not an
// import file of the form at all (EBadImportFile), and a bad line or value in one that is
// (EBadImportData). The import that raises them catches them in the same command and shows
// one "Import failed!" box; by then everything the import had written is rolled back.
#pragma once

#include <QString>
#include <stdexcept>

namespace fvdb {
class Dataset;
class DbError;
}

class EImportError : public std::runtime_error {
 public:
  explicit EImportError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  QString message() const { return message_; }

 private:
  QString message_;
};

class EBadImportFile : public EImportError {
 public:
  using EImportError::EImportError;
};

class EBadImportData : public EImportError {
 public:
  // `record` is the 1-based line number of the file (0 when not known).
  EBadImportData(const QString& message, int record = 0) : EImportError(message), record_(record) {}
  int record() const { return record_; }
  void setRecord(int record) { record_ = record; }

 private:
  int record_;
};

// A database error that is the server gone away, not a fault of the row being written: an
// import lets it through as it is (the user is told the connection was lost, not that the
// file is bad).
bool ServerConnectionLost(const fvdb::DbError& error);
// The same failure in the words the user is shown for it: "The connection to the database
// server was lost".
fvdb::DbError ConnectionLostError(const fvdb::DbError& error);

// The "Import failed!" boxes of the two failures (file: the path of the file; form: the
// form's display name).
void ShowBadImportFile(const QString& file, const QString& form);
void ShowBadImportData(const QString& file, const EBadImportData& error);

// The checks of what an import reads before it stores it (control characters, over-long
// lines: core/vexmo/ImportLines.h), raised as EBadImportData with the 1-based `record`.
// A line of a text file:
void RefuseBadImportLine(const QString& line, int record);
// The stored text fields of a dataset's current row (the returns another client or last year
// hands over); a memo may hold line breaks and tabs:
void RefuseBadImportRow(const fvdb::Dataset& row, int record);
