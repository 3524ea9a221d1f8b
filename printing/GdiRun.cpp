// The pass protocol of the form-image path (see GdiRun.h).
#include "printing/GdiRun.h"

namespace fvprint {

// Repeats while copies remain checked: SelectNextCopy picks one, `open` supplies its document, the
// driver draws into it, and ClearCurrentCopy must lower the recount or the loop would not end.
// TTemplateCache wraps the store for one pass only. Failures come back in Error, except that a
// pass printing nothing stops the run with neither Error nor Cancelled set.
GdiRunResult RunGdiPasses(TCopySelection& copies, IGdiDriver& driver, ITemplateStore& store,
                          const OpenPageTarget& open, bool markPrinted) {
  GdiRunResult result;
  QList<qint64> lastPassKeys;
  int passes = copies.CheckedCopyCount();
  while (passes > 0) {
    if (!copies.SelectNextCopy()) break;
    // Taken before ClearCurrentCopy changes the count: with counts 3, 2, 1, only the third pass is
    // the last.
    const bool lastPass = passes == 1;
    std::unique_ptr<TPageTarget> target = open(copies.CopyName);
    if (!target || !target->ErrorText().isEmpty()) {
      result.Error =
          target ? target->ErrorText() : "Unable to open the document for copy " + copies.CopyName;
      if (target) target->Abort();
      return result;
    }
    QList<qint64> printed;
    int count = 0;
    // Each template of the pass is read and parsed once, not once for every return.
    TTemplateCache passTemplates(store);
    try {
      count = driver.PrintPass(*target, copies, passTemplates, printed);
    } catch (const ETemplateError& e) {
      target->Abort();
      result.Error = e.Message;
      return result;
    }
    if (driver.CancelRequested()) {
      target->Abort();
      result.Cancelled = true;
      return result;
    }
    if (count <= 0) {
      target->Abort();
      return result;
    }
    if (!target->Finish()) {
      result.Error = target->ErrorText().isEmpty()
                         ? "Unable to write the document for copy " + copies.CopyName
                         : target->ErrorText();
      return result;
    }
    ++result.Passes;
    // Stays empty if the run stops before the last pass, so MarkPrinted is skipped.
    if (lastPass) lastPassKeys = printed;
    copies.ClearCurrentCopy();
    passes = copies.CheckedCopyCount();
  }
  if (markPrinted && !lastPassKeys.isEmpty()) driver.MarkPrinted(lastPassKeys);
  return result;
}

}  // namespace fvprint
