// E-file preparation: the counts of the returns to report (originals and the two kinds of
// corrected returns), the refusal when there are none, the missing-TIN warning, the e-file
// options dialog of the form with the counts, and the 1095 transmittal counts. Every count is
// one query on the window's return table with its values bound.
#include <QGuiApplication>
#include <QLabel>
#include <memory>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/SelDrive.h"
#include "efile/SelDriveW2.h"
#include "efile/SelDriveW2c.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/TaxChild.h"

namespace {

// Hourglass and, for a large table, the "Preparing" notice; both undone when the scope ends.
class PreparingNotice {
 public:
  // The hourglass is set for tables of any size, the notice from 5001 records on. shown_ remembers
  // whether the notice was really put up, so that Clear does not wipe a notification belonging to
  // something else.
  PreparingNotice(TTaxChild& window) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (fvMain && window.RecordCount() > 5000) {
      fvMain->ShowNotification(QStringLiteral("Preparing ") + window.windowTitle(),
                               QStringLiteral("Please wait..."));
      shown_ = true;
    }
  }
  ~PreparingNotice() { Clear(); }
  // Qt stacks override cursors, so each set needs exactly one restore. done_ makes a second call
  // harmless, which lets a method call Clear early, before a message box, and leave the destructor
  // to cover the other ways out.
  void Clear() {
    if (done_) return;
    done_ = true;
    if (shown_ && fvMain) fvMain->ShowNotification(QString(), QString());
    QGuiApplication::restoreOverrideCursor();
  }

 private:
  bool shown_ = false;
  bool done_ = false;
};

const char* const kNoReturns =
    "There are no returns to report?\r\n\r\nRecall that a return is not reported if it has "
    "been\r\nmarked \"Void\" or if its \"Efile\" indicator is NOT checked.";

// SUM over no rows yields NULL in SQL, which is read here as 0.
qint64 IntOf(const QVariant& v) { return v.isValid() && !v.isNull() ? v.toLongLong() : 0; }

}  // namespace

// Returns true to go on and false when the user answers No to the missing-TIN warning; having
// nothing to report ends in ErrorAbort instead. It leaves the three counts that ShowEFileOptions
// displays, so it has to run first. CorrectionClient wins when both arguments are true.
bool TTaxChild::CheckReturnsToReport(bool ExcludeCorrections, bool CorrectionClient) {
  const QString table = ReturnTableName();
  if (table.isEmpty() || !FVDM) Vexmo::ErrorAbort(QString::fromLatin1(kNoReturns));
  PreparingNotice notice(*this);
  // COALESCE reads a flag that was never set as 0: a NULL Mag keeps a return out, a NULL Void does
  // not. The correction branch appends further AND conditions to this text, so it has to end
  // inside the WHERE clause.
  const QString base = QStringLiteral(" FROM {") + table +
                       QStringLiteral("} WHERE COALESCE(Mag, 0) <> 0 AND COALESCE(Void, 0) = 0");
  QString sql;
  // The result columns are read by position below: total, then CORR(C), then CORR(G). The branches
  // must keep that order.
  if (CorrectionClient) {
    sql = QStringLiteral(
              "SELECT COUNT(*), SUM(CASE WHEN COALESCE(CorrectedC, 0) <> 0 THEN 1 ELSE 0 END), "
              "SUM(CASE WHEN COALESCE(CorrectedG, 0) <> 0 THEN 1 ELSE 0 END)") +
          base +
          QStringLiteral(" AND (COALESCE(CorrectedG, 0) <> 0 OR COALESCE(CorrectedC, 0) <> 0)");
  } else if (ExcludeCorrections) {
    // The returns reported are the originals; the returns without a TIN are counted by the same
    // pass over every return marked for e-filing and not void, corrected ones included.
    sql = QStringLiteral(
              "SELECT SUM(CASE WHEN COALESCE(CorrectedG, 0) = 0 AND COALESCE(CorrectedC, 0) = 0 "
              "THEN 1 ELSE 0 END), 0, 0, "
              "SUM(CASE WHEN TRIM(COALESCE(TIN, '')) = '' OR TIN = :NoTin THEN 1 ELSE 0 END)") +
          base;
  } else {
    // The two constant zeros hold the places of the correction counts, so one piece of code can
    // read the row whichever statement ran. This total includes returns marked as corrected.
    sql = QStringLiteral("SELECT COUNT(*), 0, 0") + base;
  }
  WorkSQL = sql;
  WorkParams.clear();
  // The :NoTin parameter occurs in one of the three statements, so it is bound for that one alone.
  // A TIN of nine zeros is counted as missing, just like a blank one.
  if (ExcludeCorrections && !CorrectionClient)
    WorkParams.insert(QStringLiteral("NoTin"), QStringLiteral("000000000"));
  const QVector<fvdb::Row> rows = FVDM->ZADOVeroDoreBase.select(WorkSQL, WorkParams);
  // QVector::value gives a default row if the query returned none, where indexing would be out of
  // range.
  const fvdb::Row row = rows.value(0);
  const qint64 count = IntOf(row.value(0));
  const qint64 corrC = IntOf(row.value(1));
  const qint64 corrG = IntOf(row.value(2));
  OriginalCount = qint32(count);
  CorrectedGCount = 0;
  CorrectedCCount = 0;
  if (CorrectionClient) {
    CorrectedGCount = qint32(corrG);
    CorrectedCCount = qint32(corrC);
    // The query admits returns with a correction flag, so with one flag on each nothing is left
    // over: 5 returns with 3 CORR(G) and 2 CORR(C) give 5 - 3 - 2 = 0 originals.
    OriginalCount = qint32(count - corrG - corrC);
  }
  // With corrections excluded, this count is a sum over originals. A client whose three marked
  // returns are all CORR(G) therefore gets 0 and is refused, although the table is not empty.
  if (count == 0) {
    // The hourglass and notice are taken down first, so they do not stay up behind the message.
    notice.Clear();
    QString text = QString::fromLatin1(kNoReturns);
    if (CorrectionClient) {
      text += QStringLiteral("\r\n\r\nFurthermore, client \"") + ClientId +
              QStringLiteral(
                  "\" is a \"Correction Client\", so\r\neach return must be marked as "
                  "either CORR(G) or CORR(C).");
    } else if (ExcludeCorrections) {
      text += QStringLiteral("\r\n\r\nFurthermore, client \"") + ClientId +
              QStringLiteral(
                  "\" is NOT a \"Correction Client\", so\r\neach return marked as "
                  "either CORR(G) or CORR(C) is not reported.");
    }
    Vexmo::ErrorAbort(text);
  }
  if (ExcludeCorrections && !CorrectionClient) {
    const qint64 missing = IntOf(row.value(3));
    if (missing > 0) {
      notice.Clear();
      // The division relies on the abort above having ruled out a count of 0. For example, 3
      // missing out of 40 is shown as 7.50%.
      const double percent = double(missing) / double(count) * 100.0;
      const QString text =
          QStringLiteral("Total records to be reported = ") + QString::number(count) +
          QStringLiteral("\r\n") + QStringLiteral("Total records requiring TINS = ") +
          QString::number(missing) + QStringLiteral("\r\n\r\n") +
          QString::asprintf("Percentage of TINS missing = %3.2f", percent) + QStringLiteral("%") +
          QStringLiteral("\r\n\r\n") +
          QStringLiteral("TIP: You can print a 'Missing TIN Register' from the 'File' menu.") +
          QStringLiteral("\r\n\r\n") +
          QStringLiteral("WARNING: Failure to file corrections for incorrect or missing TINS can") +
          QStringLiteral("\r\n") +
          QStringLiteral("result in severe penalties, unless you establish reasonable cause.") +
          QStringLiteral("\r\n\r\n") + QStringLiteral("Do you still want to report these records?");
      const QString caption =
          QStringLiteral("CAUTION: Form \"") + windowTitle() + QStringLiteral("\" is Missing TINs");
      return fvui::prompter().message(fvui::MessageKind::Warning, caption, text,
                                      fvui::ButtonSet::YesNo, 0, true) == fvui::DialogResult::Yes;
    }
  }
  return true;
}

// Shows the counts left by CheckReturnsToReport and returns the dialog's result code. W-2 and W-2C
// have dialogs of their own with a single total; the other forms share one that lists originals,
// CORR(G) and CORR(C), and that one alone is given the tax year.
int TTaxChild::ShowEFileOptions(const QString& TaxYear) {
  const QString caption =
      QStringLiteral("Electronic Reporting Options") + QStringLiteral(" (") + windowTitle() + ")";
  if (FormName == QLatin1String("W-2") || FormName == QLatin1String("W-2C")) {
    const QString pane = FormName + QStringLiteral("s = ") + QString::number(OriginalCount);
    if (FormName == QLatin1String("W-2")) {
      // A dialog that already exists is borrowed and own stays empty, so it is not deleted here.
      // Otherwise own holds a temporary one, which must outlive execDialog and is destroyed on
      // return. The two other dialogs below follow the same pattern.
      std::unique_ptr<TfmSelectDriveW2> own;
      TfmSelectDriveW2* dialog = fmSelectDriveW2;
      if (!dialog) dialog = (own = std::make_unique<TfmSelectDriveW2>()).get();
      dialog->setWindowTitle(caption);
      dialog->SetFormName(FormName);
      dialog->pnOriginals->setText(pane);
      return fvui::prompter().execDialog(*dialog);
    }
    std::unique_ptr<TfmSelectDriveW2c> own;
    TfmSelectDriveW2c* dialog = fmSelectDriveW2c;
    if (!dialog) dialog = (own = std::make_unique<TfmSelectDriveW2c>()).get();
    dialog->setWindowTitle(caption);
    dialog->SetFormName(FormName);
    dialog->pnOriginals->setText(pane);
    return fvui::prompter().execDialog(*dialog);
  }
  std::unique_ptr<TfmSelectDrive> own;
  TfmSelectDrive* dialog = fmSelectDrive;
  if (!dialog) dialog = (own = std::make_unique<TfmSelectDrive>()).get();
  dialog->setWindowTitle(caption);
  dialog->FormName = FormName;
  dialog->TaxYear = TaxYear;
  dialog->lbOriginals->setText(QString::number(OriginalCount));
  dialog->lbCorrectedG->setText(QString::number(CorrectedGCount));
  dialog->lbCorrectedC->setText(QString::number(CorrectedCCount));
  // Items 0, 1 and 2 are originals, CORR(G) and CORR(C); the preselection below uses the same
  // numbers. A kind without returns cannot be chosen.
  dialog->SetItemEnabled(0, OriginalCount > 0);
  dialog->SetItemEnabled(1, CorrectedGCount > 0);
  dialog->SetItemEnabled(2, CorrectedCCount > 0);
  // Originals come first. Without them a correction kind is preselected if it is the only one
  // present: counts of 0, 3, 0 select item 1, while 0, 3, 2 leave -1, so the user has to decide
  // between the two.
  int preselect = -1;
  if (OriginalCount > 0)
    preselect = 0;
  else if (CorrectedGCount > 0 && CorrectedCCount == 0)
    preselect = 1;
  else if (CorrectedCCount > 0 && CorrectedGCount == 0)
    preselect = 2;
  dialog->SetItemIndex(preselect);
  return fvui::prompter().execDialog(*dialog);
}

// Counts marked, non-void returns with corrected ones included, and returns 0 when there is no
// table. It reuses WorkSQL and WorkParams, so a statement built there but not yet run is lost; the
// three counts of CheckReturnsToReport are not touched.
int TTaxChild::CountEFileReturns() {
  const QString table = ReturnTableName();
  if (table.isEmpty() || !FVDM) return 0;
  PreparingNotice notice(*this);
  WorkSQL = QStringLiteral("SELECT COUNT(*) FROM {") + table +
            QStringLiteral("} WHERE COALESCE(Mag, 0) <> 0 AND COALESCE(Void, 0) = 0");
  WorkParams.clear();
  return int(IntOf(FVDM->ZADOVeroDoreBase.selectValue(WorkSQL, WorkParams)));
}

void TTaxChild::CountTransmittalReturns(bool UseEFileIndicator) {
  const QString table = ReturnTableName();
  // Zeroed before the checks, so that a window without a table does not keep the count of an
  // earlier call.
  TransmittalCount = 0;
  if (table.isEmpty() || !FVDM) return;
  // A column name cannot be a bound value, so it is chosen from two literals. "Summary" is the
  // flag that Build1096Update sets and clears, "Mag" the one of BuildEFileUpdate.
  const QString flag = UseEFileIndicator ? QStringLiteral("Mag") : QStringLiteral("Summary");
  WorkSQL = QStringLiteral("SELECT COUNT(*) FROM {") + table + QStringLiteral("} WHERE COALESCE(") +
            flag + QStringLiteral(", 0) <> 0 AND COALESCE(Void, 0) = 0");
  WorkParams.clear();
  TransmittalCount = qint32(IntOf(FVDM->ZADOVeroDoreBase.selectValue(WorkSQL, WorkParams)));
}
