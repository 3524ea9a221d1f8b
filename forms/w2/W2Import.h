// The W-2 text import (File > Import > "ASCII Text File...", Ctrl+A): comma-separated lines of
// 63 fields, appended as new W-2s or rolled up (the lines of one employee summed into one W-2,
// found by SSN, control number or name), full names split by the name parser, and the lines
// that cannot be merged (a fifth box 12 code, a third state ...) kept for "~APPEND~.TXT", the
// file of the second pass.
//
// What it must never do: store part of a line. Every line is checked (fields, SSN, amounts)
// before anything is written; a line that cannot be merged is cancelled whole; and an import
// that stops for any reason stores nothing (the transaction is rolled back).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "taxchild/ImportSchema.h"

namespace fvdb {
class Table;
}
namespace Vexmo {
class TImportLines;
}
class TfvW2;

// The name formats of the parser.
enum class TW2NameFormat { None, FirstMiddleLast, LastFirstMiddle };

struct TW2Name {
  QString First, Middle, Last, Full;
};
// Splits a full name when first or last name is missing; true when the result stands without
// asking the user (the dialog is shown on false).
bool W2ParseName(TW2NameFormat format, TW2Name& name);

// An import refused or stopped, with the text its box shows ("Import aborted" ...).
struct TW2ImportRefusal {
  QString Text;
};

// One import run over the lines of a file into the window's table.
struct TW2ImportResult {
  int Imported = 0;            // lines stored
  QStringList Pending;         // lines kept for "~APPEND~.TXT", unchanged
  QStringList Log;             // the warning log's lines of the failed ones
};

class TW2TextImport {
 public:
  explicit TW2TextImport(TfvW2& window) : w_(window) {}
  // The first pass: throws the refusal text (a bad line count, SSN or amount) with nothing
  // stored; counts the lines and the active client's.
  void Check(const QStringList& lines, const QString& fileName);
  void Check(Vexmo::TImportLines& lines, const QString& fileName);
  int LineCount() const { return lineCount_; }
  int ClientLineCount() const { return clientLines_; }
  bool AnyClientId() const { return anyClientId_; }
  // The second pass in one transaction. askName: shows the parsing dialog for a name the
  // parser could not settle (false: the import is aborted). Throws on failure, storing nothing.
  // erase: the client's W-2s are deleted first, in the same transaction. progress: told after
  // each line read (lines read so far, returns stored so far).
  TW2ImportResult Run(const QStringList& lines, bool rollup, bool onlyThisClient,
                      const std::function<bool(TW2Name&)>& askName, bool erase = false,
                      const std::function<void(int lines, int imported)>& progress = {});
  TW2ImportResult Run(Vexmo::TImportLines& lines, bool rollup, bool onlyThisClient,
                      const std::function<bool(TW2Name&)>& askName, bool erase = false,
                      const std::function<void(int lines, int imported)>& progress = {});

 private:
  TfvW2& w_;
  int lineCount_ = 0, clientLines_ = 0;
  bool anyClientId_ = false;
};

// The layout of a line as the import reads it (the sample file and the guide's table are made
// from it); `caption` names the box of a W-2 column.
fvfiles::TImportSchema W2ImportSchema(const std::function<QString(const QString& field)>& caption);

// The command of the window's File menu.
void W2ImportTextFile(TfvW2& window);
