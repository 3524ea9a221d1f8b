// The text imports of the 1095 windows: responsible individuals (39 fields a line, 1095-B),
// employees with their monthly offer and coverage (65 fields, 1095-C) and covered individuals
// (22 fields, both), in two passes over the file. Pass 1 reads and checks every line and writes
// nothing when one is bad; pass 2 reads the file again and writes inside one transaction. For
// returns it is committed only when every line was stored: a failure on a line (or a cancel)
// rolls back every line and the erase of "Erase existing records" with it. The covered-individual
// import commits it in every case: the rows written before a failing line stay, the erase too.
// In rollup mode a return line whose SSN is on file updates only the fields its layout keeps on a
// matched return.
//
// What it must never do: leave part of a file of returns stored, or store a line pass 1 did not
// check.
#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "taxchild/ImportSchema.h"

namespace fvform {
class TFormWindow;
}

class TJobMonitor;

namespace aca {

enum class TAcaImportKind { ResponsibleIndividuals, Employees, CoveredIndividuals };

// What the confirmation and filtering dialogs are asked with, and how the lines are posted.
// Of a file (ScanAcaImportFile) the scan holds no line: pass 2 reads the file again (Path) and
// checks each line again as it stores it. Of a list of lines it holds them split.
struct TAcaImportScan {
  QString Path;                // the file pass 2 reads again; empty: Lines
  QVector<QStringList> Lines;  // split and trimmed
  int RecordCount = 0;         // lines that are not blank
  int ClientCount = 0;         // lines of the active client
  bool AnyClientId = false;
};
struct TAcaImportOptions {
  bool OnlyActiveClient = false;
  bool Rollup = false;
  bool EraseExisting = false;
};
struct TAcaImportResult {
  int Added = 0;
  int Updated = 0;
  QStringList NotFound;  // covered individuals without their return (warning-log lines)
};

// The number of fields of a line of the kind.
int AcaImportFieldCount(TAcaImportKind kind);
// The layouts of the window's imports from their column tables (the returns' layout, then the
// covered individuals'); `caption` names the box of a return's column.
QList<fvfiles::TImportSchema> AcaImportSchemas(bool employees,
                                               const std::function<QString(const QString&)>& caption);
// Pass 1 over the lines of a file: raises EBadImportFile when line 1 has the wrong number of
// fields, EBadImportData (with its line) for a later one or a bad value.
TAcaImportScan ScanAcaImport(const QStringList& lines, TAcaImportKind kind,
                             const QString& clientId);
// The same pass over a file as it is read, one line held at a time.
TAcaImportScan ScanAcaImportFile(const QString& path, TAcaImportKind kind,
                                 const QString& clientId);
// Pass 2 on the window's tables (its Importing flag set meanwhile): for returns all or nothing;
// for covered individuals what was written before a failure stays. `monitor`
// hears the line count, each line done or skipped, and the end.
TAcaImportResult PostAcaImport(fvform::TFormWindow& w, const TAcaImportScan& scan,
                               TAcaImportKind kind, const TAcaImportOptions& options,
                               TJobMonitor* monitor = nullptr);
// The date of birth of an import line: MMDDYY (century 20, or 19 when that lies after 2015),
// MMDDYYYY, month/day/year, or empty (an invalid QDate). Raises EBadImportData otherwise.
QDate AcaImportDate(const QString& text);

// The menu commands: file dialog, filtering dialog, confirmation, rollup option, then the two
// passes, with the messages of a failed import.
void RunAcaTextImport(fvform::TFormWindow& w, TAcaImportKind kind);

}  // namespace aca
