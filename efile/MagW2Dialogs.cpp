// The existing-file dialog of the wage file and the state reconciliation handlers. See
// MagW2Dialogs.h.
#include "efile/MagW2Dialogs.h"

#include <QDir>
#include <QApplication>
#include <QHeaderView>
#include <QProgressBar>
#include <memory>
#include <QTreeWidget>

#include "efile/AppendDialog.h"
#include "efile/IDW2.h"
#include "efile/MW508.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"

// Wraps the operator dialogs of the wage file writers as callbacks. Each factory here returns a
// function object; the existing-file one turns the dialog's outcome into an ExistingChoice. The
// Maryland and Idaho ones load a figures struct into a form and copy the answers back only after
// acceptance.
TMagW2Base::ExistingHandler SsaExistingFileHandler(const QString& sixthCaption, int fifthWidth,
                                                   int sixthWidth) {
  return [sixthCaption, fifthWidth, sixthWidth](const QString& fileName,
                                                const QList<TW2EmployerItem>& employers,
                                                bool manageMode) {
    TfrmAppend dialog;
    dialog.setWindowTitle(QDir::toNativeSeparators(fileName));
    dialog.SetManageMode(manageMode);
    QList<QStringList> rows;
    bool marked = false;
    for (const TW2EmployerItem& e : employers) {
      rows << QStringList{e.Name,         e.Establishment, e.Year, e.Ein,
                          QString::number(e.Employees), e.Jurisdiction, e.Kind};
      marked = marked || e.AlreadyExists;
    }
    dialog.SetRows({QStringLiteral("Employer's Name"), QStringLiteral("Estab"),
                    QStringLiteral("Year"), QStringLiteral("EIN"), QStringLiteral("Employees"),
                    sixthCaption, QStringLiteral("Employer Kind")},
                   rows, QStringLiteral("Total employers: ") + QString::number(employers.size()),
                   marked);
    // Column indexes count from 0: index 5 is the column headed by sixthCaption, index 6 is
    // Employer Kind.
    dialog.List->setColumnWidth(5, fifthWidth);
    dialog.List->setColumnWidth(6, sixthWidth);
    const int result = fvui::prompter().execDialog(dialog);
    TMagW2Base::ExistingChoice choice;
    // In manage mode an append result is not honoured and the delete index decides. With neither,
    // the default-constructed choice goes back.
    if (result == TfrmAppend::AppendResult && !manageMode)
      choice.kind = TMagW2Base::ExistingChoice::Append;
    else if (dialog.DeleteIndex() > 0)
      choice = {TMagW2Base::ExistingChoice::Delete, dialog.DeleteIndex()};
    return choice;
  };
}

TMagW2Base::ExistingHandler W2ExistingFileHandler() {
  return SsaExistingFileHandler(QStringLiteral("Jurisdiction"), 91, 101);
}

std::function<void(int, int)> W2ScanWaitHandler() { return ScanWaitHandler(); }

std::function<bool(TMW508Figures&)> W2MarylandHandler() {
  return [](TMW508Figures& f) {
    // A form that already exists is reused. Otherwise own holds a temporary one until the lambda
    // returns, so the pointer is still valid for GetAnswers.
    Tmw508* dialog = mw508;
    std::unique_ptr<Tmw508> own;
    if (!dialog) dialog = (own = std::make_unique<Tmw508>()).get();
    dialog->SetFigures(f);
    // Returning false makes BuildRVRecord throw and stop the file, so GetAnswers must not run
    // first.
    if (fvui::prompter().execDialog(*dialog) != QDialog::Accepted) return false;
    dialog->GetAnswers(f);
    return true;
  };
}

std::function<bool(TIdahoFigures&)> W2IdahoHandler() {
  return [](TIdahoFigures& f) {
    // The same borrowing as for Maryland: own stays empty when IDW2 already points to a form.
    TIDW2* dialog = IDW2;
    std::unique_ptr<TIDW2> own;
    if (!dialog) dialog = (own = std::make_unique<TIDW2>()).get();
    dialog->SetFigures(f);
    if (fvui::prompter().execDialog(*dialog) != QDialog::Accepted) return false;
    dialog->GetAnswers(f);
    return true;
  };
}
