// The W-2 window's import of an SSA wage file (File > Import > "W2REPORT (EFW2) File...",
// Ctrl+W): the RE blocks of the active client (by its EIN, or its agent EIN when the block
// names an agent; tax year 2014 or 2015) become new W-2s, one per RW record, completed from the
// RO and RS records that follow; wages and withholding only when the options dialog asks. The
// import is all or nothing: one transaction, undone on any error.
//
// What it must never do: import from a file that is not made of 512-character EFW2 records
// (a damaged file would put every field in the wrong place), change an existing W-2, or leave
// part of an import behind after an error.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

class TfvW2;

// A wage file that cannot be imported; Text is the message.
struct TW2ReportRefusal {
  QString Text;
};

// The file's records (line ends skipped). Throws TW2ReportRefusal for a file that is shorter
// than one record, whose records are not 512 characters, or that holds a record no EFW2 file has.
QList<QByteArray> W2ReportRecords(const QByteArray& bytes, const QString& fileName);

struct TW2ReportCounts {
  int Employers = 0, Employees = 0;
};
// The client's RE blocks and the RW records in them.
TW2ReportCounts W2ReportCount(const QList<QByteArray>& records, const QString& tin,
                              const QString& agentEin);

// Adds the client's employees as new W-2s of the window's table in one transaction; the number
// added. Throws (after undoing everything) when a return cannot be saved.
// `onEmployee` runs after each new W-2 with the number added so far (the progress meter).
int W2ReportImportRecords(TfvW2& w, const QList<QByteArray>& records, bool includeAmounts,
                          const std::function<void(int added)>& onEmployee = {});

// The command.
void W2ReportImportFile(TfvW2& w);
