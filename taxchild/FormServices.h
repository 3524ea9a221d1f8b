// What the shared services of a form window (imports, export and backup files, TIN search,
// address lines, register reports) need to know about the window they work for: its
// current-year database, its return table, the form's catalog row and a few words of its
// own. The services work on this description alone, so they run without a window (tests,
// batch work) and a form window hands them its own table. Nothing here owns the table.
#pragma once

#include <QString>
#include <functional>

#include "core/FormCatalog.h"
#include "platform/ui/ProgressThrottle.h"

namespace fvdb {
class Database;
class Table;
}  // namespace fvdb

// A form window as the shared services see it.
struct TFormServiceContext {
  fvdb::Database* Db = nullptr;  // the current-year database
  fvdb::Table* Table = nullptr;  // the window's return table (open, for the writers)
  int Tag = -1;                  // the form's FormCatalog row
  QString ClientId;              // the active client (ActiveClientId)
  // The form's type-of-return code of its e-file records ("A" for 1099-MISC); the backup and
  // print-and-mail file names are built from it.
  QString TypeOfReturn;
  QString RecipientNoun = QStringLiteral("recipient");
  // The window's caption, for the captions of its questions.
  QString Caption;

  QString FormName() const { return FormCatalogText(Tag, fcName); }
  QString TablePrefix() const { return FormCatalogText(Tag, fcPrefix); }
  // The type-of-return code left-padded with zeros to three characters ("00A").
  QString ReturnCode3() const;
};

// The progress of a long job over the returns (a file written, an import): the services tell
// it the total, each row done or skipped and the end; it tells them whether the user
// cancelled. The default does nothing and never cancels.
class TJobMonitor {
 public:
  virtual ~TJobMonitor() = default;
  virtual void Begin(int total) { (void)total; }
  // Checked before each row; the implementation processes pending window messages (at most a
  // few times a second).
  virtual bool Cancelled() { return false; }
  virtual void Advance(int done, int skipped) {
    (void)done;
    (void)skipped;
  }
  virtual void End(int done, int skipped, bool cancelled) {
    (void)done;
    (void)skipped;
    (void)cancelled;
  }
};

// The animated progress window of the shell (RollForwardAvi, when it exists) as a monitor:
// its mode gives the completion box, the caption is shown while the job runs.
class TRollForwardAviMonitor : public TJobMonitor {
 public:
  TRollForwardAviMonitor(int mode, const QString& caption);
  void Begin(int total) override;
  bool Cancelled() override;
  void Advance(int done, int skipped) override;
  void End(int done, int skipped, bool cancelled) override;

 private:
  int mode_;
  QString caption_;
  fvui::TProgressThrottle throttle_;  // the bar and the events, a few times a second
};
