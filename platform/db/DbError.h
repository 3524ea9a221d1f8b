// The engine layer's errors: the fixed codes the system's handlers pick their messages by, and
// the one exception every engine raises, with what the driver itself found (a row sent ahead
// refused later, the link lost, an outcome not known). Engine-neutral; no message is made
// here.
#pragma once

#include <QString>
#include <QtGlobal>
#include <stdexcept>

namespace fvdb {

// Engine error codes the system's handlers pick their messages by.
namespace ErrorCode {
constexpr int ModifiedByOther = -4;  // also -5
constexpr int ModifiedByOther2 = -5;
constexpr int DeletedByOther = -6;  // also -7
constexpr int DeletedByOther2 = -7;
constexpr int ValueRefused = -8;  // refused value or duplicate key
constexpr int RecordLocked = -12;
constexpr int TableLocked = -13;
constexpr int General = -1;
}  // namespace ErrorCode

class DbError : public std::runtime_error {
 public:
  DbError(int code, const QString& message);
  int code() const { return code_; }
  QString message() const { return message_; }
  // A refusal of a row sent ahead (Table::setInsertsPlacedAsWritten on a database server),
  // reported later than the post that sent it: the row's number among the table's inserts
  // since the setting was turned on, from 1. -1 for any other error.
  qint64 sentAheadRow() const { return sentAheadRow_; }
  DbError& withSentAheadRow(qint64 row) {
    sentAheadRow_ = row;
    return *this;
  }
  // The link to the database server broke under the statement (the server went away, the
  // network failed): the engine's own finding, never a guess from the message's words.
  bool connectionLost() const { return connectionLost_; }
  DbError& asConnectionLost() {
    connectionLost_ = true;
    return *this;
  }
  // The link broke while changes were being saved and whether they were saved is not known:
  // not yet (the server is away; the notice once it is back tells), or not at all (the server
  // is still finishing them). The record concerned is worth a look before it is saved again.
  bool outcomeUnknown() const { return outcomeUnknown_; }
  DbError& asOutcomeUnknown() {
    outcomeUnknown_ = true;
    return *this;
  }

 private:
  int code_;
  QString message_;
  qint64 sentAheadRow_ = -1;
  bool connectionLost_ = false;
  bool outcomeUnknown_ = false;
};

}  // namespace fvdb
