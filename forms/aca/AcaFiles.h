// The file tables of the 1095 windows and their print-and-mail files. The tables give the
// shared export command its field selection (the returns' own export) and the print-and-mail
// writer its columns; "Print and Mail..." writes two files for a mailing service, the returns'
// MASTER file ("5BM_"/"5CM_" + the print-and-mail stem + ".txt") and the covered individuals'
// DETAIL file ("5BD_"/"5CD_" ...), whose lines the return's RGuid ties to their master line (the
// 1095-B's first detail line of a return is the responsible individual).
//
// What it must never do: write a void or printed return, or a TIN unmasked after the user asked
// for truncated ones.
#pragma once

#include <QString>
#include <QStringList>

class TJobMonitor;

namespace fvform {
class TFormWindow;
struct TFormDescription;
}

namespace aca {

// Registers the file tables of a 1095 description (employee: the 1095-C).
void RegisterAcaFileTables(const fvform::TFormDescription& d, bool employee);
// The columns of both print-and-mail files.
QStringList AcaPrintAndMailFields(bool employee);
QStringList AcaPrintAndMailDetailFields();
// The columns of the client backup files in their order: the returns' (a stored field left out
// here still goes in, after these) and the covered individuals' (both forms).
QStringList AcaBackupFields(bool employee);
QStringList AcaDetailBackupFields();
// Writes the DETAIL file of the window's returns that are neither void nor printed (in the
// master table's order); the number of lines written after the header. The monitor (the
// progress window) counts the returns and its Cancel stops the run with nothing written.
int WriteAcaPrintAndMailDetail(fvform::TFormWindow& w, const QString& fileName, bool truncate,
                               TJobMonitor* monitor = nullptr);
// File > "Print and Mail...".
void RunAcaPrintAndMail(fvform::TFormWindow& w);

}  // namespace aca
