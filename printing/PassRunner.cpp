// Pass runner of the laser path (see PassRunner.h).
#include "printing/PassRunner.h"

namespace fvprint {

// Sends each copy to the laser printer as its own named job and stops at the first pass that is
// cancelled, fails or prints nothing. RunLaserPasses controls the job: it begins it, lets the
// driver print into it, then releases and ends it, or aborts it. Keys gathered by the last pass
// reach MarkPrinted after the loop.
QString PassJobName(const QString& docName, const QString& copy) {
  return docName + QStringLiteral(" (") + copy + QLatin1Char(')');
}

PassRunResult RunLaserPasses(TLaserPrinter& printer, ILaserDriver& driver,
                             const QList<PassInfo>& copies, const QString& docName,
                             bool markPrinted, bool autoRelease) {
  PassRunResult result;
  QList<qint64> lastPassKeys;
  for (int i = 0; i < copies.size(); ++i) {
    PassInfo pass = copies[i];
    pass.Index = i;
    pass.LastPass = i == copies.size() - 1;
    printer.OverlayFile = pass.OverlayFile;
    QList<qint64> printed;
    int count = 0;
    try {
      printer.BeginJob(PassJobName(docName, pass.Copy));
      count = driver.PrintPass(printer, pass, printed);
      // Tested before the count, so a cancelled pass that printed nothing counts as cancelled and
      // PassEnded is not called.
      if (driver.CancelRequested()) {
        printer.AbortJob();
        result.Cancelled = true;
        return result;
      }
      if (count <= 0) {  // nothing printed: no empty job reaches the printer, the run ends
        printer.AbortJob();
        driver.PassEnded(pass, 0);
        return result;
      }
      printer.Release(autoRelease);
      printer.EndJob();
    } catch (const ERawPrintError& e) {
      printer.AbortJob();
      result.Error = e.Message;
      return result;
    }
    ++result.Passes;
    driver.PassEnded(pass, count);
    // Reached only once EndJob has returned, so an aborted last pass leaves no keys to mark.
    if (pass.LastPass) lastPassKeys = printed;
  }
  if (markPrinted && !lastPassKeys.isEmpty()) driver.MarkPrinted(lastPassKeys);
  return result;
}

}  // namespace fvprint
