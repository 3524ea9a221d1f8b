// The W-2c text import (File > Import > ASCII Text File..., Ctrl+A): comma-separated lines of
// 98 fields, one correction each, without a header. A first pass checks every line (the field
// count, the year, the SSN, and every year and amount the second pass converts); the user
// confirms the count; a second pass inserts one return per line inside one transaction and
// empties the boxes whose two amounts are equal (boxes 3-7 kept for an MQGE employer, "Q").
//
// The file is read once for each pass, never held whole; each line's columns are found once per
// import, and the new returns' Bulk TIN ids tested against the ids read once.
//
// What it must never do: store anything of a file in which one line fails, in either pass
// (the transaction is rolled back on any failure).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "taxchild/ImportSchema.h"

class TfvW2C;
namespace Vexmo {
class TImportLines;
}

class TW2CTextImport {
 public:
  static constexpr int kFieldCount = 98;
  explicit TW2CTextImport(TfvW2C& window) : w_(window) {}
  // The first pass: throws EBadImportFile (a first line of another field count) or
  // EBadImportData (with its 1-based line) and stores nothing; counts the lines.
  void Check(const QStringList& lines);
  void Check(Vexmo::TImportLines& lines);
  int LineCount() const { return lineCount_; }
  // The second pass over the checked lines, in one transaction; on any failure nothing stays.
  void Run(const QStringList& lines);
  void Run(Vexmo::TImportLines& lines);

 private:
  TfvW2C& w_;
  int lineCount_ = 0;
};

// The layout of a line as the import reads it (the sample file and the guide's table are made
// from it); `caption` names the box of a W-2c column.
fvfiles::TImportSchema W2CImportSchema(const std::function<QString(const QString& field)>& caption);

// The command of the window's File menu.
void W2CImportTextFile(TfvW2C& window);
