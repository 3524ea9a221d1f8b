// The backup and restore window: its pages and the list of files to back up.
#include "services/fvBack.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/Prompter.h"

TfvBackup::TfvBackup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvBackup"));
  setWindowTitle(QStringLiteral("Formvale Backup/Restore Utility"));
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  tabBackup = new QWidget(PageControl);
  tabBackup->setObjectName(QStringLiteral("tabBackup"));
  tabRestore = new QWidget(PageControl);
  tabRestore->setObjectName(QStringLiteral("tabRestore"));
  auto* backupLayout = new QVBoxLayout(tabBackup);
  lbFiles = new QListWidget(tabBackup);
  backupLayout->addWidget(lbFiles);
  PageControl->addTab(tabBackup, QStringLiteral("Backup"));
  PageControl->addTab(tabRestore, QStringLiteral("Restore"));
  layout->addWidget(PageControl);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

void TfvBackup::SetTaxYear(const QString& year) { taxYear_ = year; }

void TfvBackup::SetSourceFile(const QString& fileName) {
  sourceFolder_ = QFileInfo(fileName).absolutePath();
  files_.clear();
  lbFiles->clear();
  const QFileInfoList entries = QDir(sourceFolder_).entryInfoList(QDir::Files, QDir::Name);
  for (const QFileInfo& entry : entries) {
    files_ << entry.fileName();
    lbFiles->addItem(entry.fileName());
  }
}

void TfvBackup::ShowBackupPageOnly() {
  PageControl->setCurrentWidget(tabBackup);
  PageControl->setTabVisible(PageControl->indexOf(tabRestore), false);
}

void RunBackupReminderWindow(QWidget* owner, const QString& taxYear, const QString& sourceFile,
                             bool backupPageOnly) {
  TfvBackup window(owner);
  window.SetTaxYear(taxYear);
  window.SetSourceFile(sourceFile);
  if (backupPageOnly) window.ShowBackupPageOnly();
  fvui::prompter().execDialog(window);
}
