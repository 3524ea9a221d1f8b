// Runs the passes of a laser or form-image print: one pass per checked copy, in the dialog's
// order, each its own job. The window's driver prints a pass and reports the returns it put on
// paper; they are marked printed only after the last pass's job really ended. A cancelled or
// failed pass aborts its job and marks nothing; a pass that prints nothing ends the run.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/LaserPrinter.h"

namespace fvprint {

struct PassInfo {
  QString Copy;         // the copy's name ("A", "B", "Preprinted", "4UP" ...)
  QString OverlayFile;  // overlay of the copy, empty on pre-printed stock
  int Index = 0;        // 0-based pass number
  bool LastPass = false;
  bool FullPage = false;  // one form a page (66 lines x 1) on the instructions overlay
};

// What a form window implements for the laser path.
class ILaserDriver {
 public:
  virtual ~ILaserDriver() = default;
  // Prints one pass on the open job; appends the keys of the returns printed. Returns the
  // number of forms printed (0 ends the run).
  virtual int PrintPass(TLaserPrinter& printer, const PassInfo& pass, QList<qint64>& printed) = 0;
  // Asked between returns; true stops the run.
  virtual bool CancelRequested() { return false; }
  // Marks the returns printed (called once, after the last pass ended, when marking is on).
  virtual void MarkPrinted(const QList<qint64>& keys) = 0;
  // Told after each pass that ran to its end (neither cancelled nor failed), with the number
  // of forms it printed (0 too, the pass that ends the run), before the next pass begins.
  virtual void PassEnded(const PassInfo& pass, int printed) {
    (void)pass;
    (void)printed;
  }
};

struct PassRunResult {
  int Passes = 0;  // passes whose job ended
  bool Cancelled = false;
  QString Error;  // non-empty when a job failed
};

// The name of a pass's spooler job: the document's name, " (", the copy's name and ")"
// ("1099-MISC - ABC (B)").
QString PassJobName(const QString& docName, const QString& copy);

// Runs the passes, each a job named by PassJobName; never throws for the printer (a raw-print
// error ends the run with its text in Error).
PassRunResult RunLaserPasses(TLaserPrinter& printer, ILaserDriver& driver,
                             const QList<PassInfo>& copies, const QString& docName,
                             bool markPrinted, bool autoRelease);

}  // namespace fvprint
