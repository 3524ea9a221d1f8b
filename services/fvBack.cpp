// The backup and restore window: pages, file list, archive list and the three operations.
#include "services/fvBack.h"

#include <QAction>
#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Ef_Edit.h"
#include "controls/TopMostDialogs.h"
#include "core/fvdm/ServerSetting.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/WaitCursor.h"
#include "services/FindFile.h"
#include "shell/Main.h"

namespace {

// Rounds to the nearest kilobyte, so 1536 bytes show as "2 kb" and anything under 512 bytes as "0
// kb".
QString FvBackKb(qint64 bytes) { return QString::number(qRound64(double(bytes) / 1024.0)) + " kb"; }

// A lock file of the database engine or a network control file (".lck", ".net" in the name).
bool FvBackIsLockFile(const QString& name) {
  const QString lower = name.toLower();
  return lower.contains(QLatin1String(".lck")) || lower.contains(QLatin1String(".net"));
}

// A caption beside its control: a click on it (or its access key) puts the cursor in the
// control when that is enabled.
QLabel* FvBackLabel(const QString& caption, QWidget* control, QWidget* parent) {
  auto* label = new TEnhLabel(parent);
  label->setCaption(caption);
  label->setFocusControl(control);
  return label;
}

// The button belongs to `parent`, and the connection ends with it, so `edit` must live at least as
// long. `after` may be empty. It exists because setText does not emit editingFinished, so a field
// that listens to that signal would not notice a folder chosen here.
QPushButton* FvBackBrowseButton(QWidget* parent, QLineEdit* edit, const QString& title,
                                std::function<void()> after) {
  auto* b = new QPushButton(QStringLiteral("..."), parent);
  QObject::connect(b, &QPushButton::clicked, parent, [=]() {
    const QString folder = BrowseForFolder(parent, title, edit->text());
    // An empty answer means no folder was chosen: the field keeps its text and `after` does not
    // run.
    if (folder.isEmpty()) return;
    edit->setText(QDir::cleanPath(folder));
    if (after) after();
  });
  return b;
}

}  // namespace

// Builds the three pages first, then sets up the archive component, and only at the end puts in
// the folders. That order matters: setting a folder runs UpdateBackupButton and
// RefreshArchiveList, which touch widgets of both pages.
TfvBackup::TfvBackup(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fvBackup"));
  setWindowTitle(QStringLiteral("Formvale Backup/Restore Utility"));
  auto* layout = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  layout->addWidget(PageControl);

  // --- Backup page
  tabBackup = new QWidget(PageControl);
  tabBackup->setObjectName(QStringLiteral("tabBackup"));
  auto* bl = new QVBoxLayout(tabBackup);
  lbServerNote = new QLabel(tabBackup);
  lbServerNote->setObjectName(QStringLiteral("lbServerNote"));
  lbServerNote->setWordWrap(true);
  // Stays hidden unless SetServerNote fills it.
  lbServerNote->hide();
  bl->addWidget(lbServerNote);
  auto* destRow = new QHBoxLayout;
  edDestination = new QLineEdit(tabBackup);
  edDestination->setObjectName(QStringLiteral("edDestination"));
  destRow->addWidget(FvBackLabel(QStringLiteral("Destination folder:"), edDestination, tabBackup));
  destRow->addWidget(edDestination, 1);
  destRow->addWidget(FvBackBrowseButton(tabBackup, edDestination,
                                        QStringLiteral("Destination folder"),
                                        [this]() { UpdateBackupButton(); }));
  bl->addLayout(destRow);
  lbFiles = new QListWidget(tabBackup);
  lbFiles->setObjectName(QStringLiteral("lbFiles"));
  // Without this policy the list would not emit customContextMenuRequested and the menu below
  // would never open.
  lbFiles->setContextMenuPolicy(Qt::CustomContextMenu);
  bl->addWidget(lbFiles, 1);
  auto* form = new QFormLayout;
  edBackupTitle = new QLineEdit(tabBackup);
  edBackupTitle->setObjectName(QStringLiteral("edBackupTitle"));
  edBackupTitle->setToolTip(QStringLiteral("Identifies this backup"));
  form->addRow(FvBackLabel(QStringLiteral("Backup &title:"), edBackupTitle, tabBackup), edBackupTitle);
  edSourcePath = new QLineEdit(tabBackup);
  edSourcePath->setReadOnly(true);
  form->addRow(QStringLiteral("Source path:"), edSourcePath);
  bl->addLayout(form);
  auto* counts = new QHBoxLayout;
  lbSelected = new QLabel(QStringLiteral("0"), tabBackup);
  lbSelected->setToolTip(QStringLiteral("Total files selected for backup"));
  lbExcluded = new QLabel(QStringLiteral("0"), tabBackup);
  lbExcluded->setToolTip(QStringLiteral("Total files excluded from this backup"));
  lbSize = new QLabel(QStringLiteral("0 kb"), tabBackup);
  lbSize->setToolTip(QStringLiteral("Total uncompressed bytes selected for backup"));
  counts->addWidget(new QLabel(QStringLiteral("Selected:"), tabBackup));
  counts->addWidget(lbSelected);
  counts->addWidget(new QLabel(QStringLiteral("Excluded:"), tabBackup));
  counts->addWidget(lbExcluded);
  counts->addWidget(new QLabel(QStringLiteral("Size:"), tabBackup));
  counts->addWidget(lbSize);
  counts->addStretch();
  bl->addLayout(counts);
  pbBackup = new QProgressBar(tabBackup);
  // The range matches the percentage that OnProgress passes straight to the bar.
  pbBackup->setRange(0, 100);
  pbBackup->setValue(0);
  bl->addWidget(pbBackup);
  auto* bb = new QHBoxLayout;
  bb->addStretch();
  bClose = new QPushButton(QStringLiteral("Close"), tabBackup);
  bBackup = new QPushButton(QStringLiteral("&Backup"), tabBackup);
  bHelp = new QPushButton(QStringLiteral("&Help"), tabBackup);
  bb->addWidget(bClose);
  bb->addWidget(bBackup);
  bb->addWidget(bHelp);
  bl->addLayout(bb);
  PageControl->addTab(tabBackup, QStringLiteral("Backup"));

  popupBackup = new QMenu(this);
  QAction* selectAll = popupBackup->addAction(QStringLiteral("Select All"));
  QAction* resetAll = popupBackup->addAction(QStringLiteral("Reset All"));
  QAction* refresh = popupBackup->addAction(QStringLiteral("Refresh"));
  // Has no handler on purpose of effect: choosing it just closes the menu.
  popupBackup->addAction(QStringLiteral("Cancel"));
  connect(selectAll, &QAction::triggered, this, [this]() { SelectAll(); });
  connect(resetAll, &QAction::triggered, this, [this]() { ResetAll(); });
  connect(refresh, &QAction::triggered, this, [this]() { RefillFileList(); });
  // The marks are counted each time the menu opens. With 3 of 5 files checked both commands are
  // available; with an empty list neither is, as 0 < 0 and 0 > 0 are both false.
  connect(lbFiles, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
    int checked = 0;
    for (int i = 0; i < lbFiles->count(); ++i) {
      if (lbFiles->item(i)->checkState() == Qt::Checked) ++checked;
    }
    selectAll->setEnabled(checked < lbFiles->count());
    resetAll->setEnabled(checked > 0);
    popupBackup->popup(lbFiles->mapToGlobal(at));
  });
  // This signal comes once per changed item, and each one makes UpdateSelection walk the whole
  // list. Code that changes many items blocks the list's signals and calls UpdateSelection once
  // itself.
  connect(lbFiles, &QListWidget::itemChanged, this, [this]() { UpdateSelection(); });
  connect(edBackupTitle, &QLineEdit::textChanged, this, [this]() { UpdateBackupButton(); });
  connect(edDestination, &QLineEdit::textChanged, this, [this]() { UpdateBackupButton(); });
  connect(bBackup, &QPushButton::clicked, this, [this]() { bBackupClick(); });
  connect(bClose, &QPushButton::clicked, this, [this]() { bCancelClick(); });
  // Help and F1: the page's topic, through the program's help launcher.
  tabBackup->setProperty("HelpContext", 1340);
  connect(bHelp, &QPushButton::clicked, this, [this]() { fvui::ShowContextHelp(tabBackup); });

  // --- Restore page
  tabRestore = new QWidget(PageControl);
  tabRestore->setObjectName(QStringLiteral("tabRestore"));
  auto* rl = new QVBoxLayout(tabRestore);
  auto* srcRow = new QHBoxLayout;
  edSourceFolder = new QLineEdit(tabRestore);
  edSourceFolder->setObjectName(QStringLiteral("edSourceFolder"));
  srcRow->addWidget(FvBackLabel(QStringLiteral("Archive folder:"), edSourceFolder, tabRestore));
  srcRow->addWidget(edSourceFolder, 1);
  srcRow->addWidget(FvBackBrowseButton(tabRestore, edSourceFolder, QStringLiteral("Archive folder"),
                                       [this]() { RefreshArchiveList(); }));
  sbRefresh = new QPushButton(QStringLiteral("Refresh"), tabRestore);
  sbRefresh->setShortcut(Qt::Key_F5);
  srcRow->addWidget(sbRefresh);
  rl->addLayout(srcRow);
  ArchiveListBox = new QListWidget(tabRestore);
  ArchiveListBox->setObjectName(QStringLiteral("ArchiveListBox"));
  rl->addWidget(FvBackLabel(QStringLiteral("Available archives:"), ArchiveListBox, tabRestore));
  ArchiveListBox->setContextMenuPolicy(Qt::CustomContextMenu);
  rl->addWidget(ArchiveListBox, 1);
  auto* rform = new QFormLayout;
  edSourceArchiveTitle = new QLineEdit(tabRestore);
  edSourceArchiveTitle->setReadOnly(true);
  edSourceArchiveTitle->setToolTip(QStringLiteral("Archive title"));
  rform->addRow(QStringLiteral("Archive title:"), edSourceArchiveTitle);
  lbArchiveFiles = new QLabel(QStringLiteral("0"), tabRestore);
  lbArchiveSize = new QLabel(QStringLiteral("0 kb"), tabRestore);
  rform->addRow(QStringLiteral("Files:"), lbArchiveFiles);
  rform->addRow(QStringLiteral("Size:"), lbArchiveSize);
  rl->addLayout(rform);
  memoContents = new QPlainTextEdit(tabRestore);
  memoContents->setReadOnly(true);
  memoContents->setToolTip(QStringLiteral("Contents of selected archive"));
  rl->addWidget(memoContents, 1);
  gbDestination = new QGroupBox(QStringLiteral(" &Destination drive "), tabRestore);
  auto* gl = new QHBoxLayout(gbDestination);
  rbOriginalDrive = new QRadioButton(QStringLiteral("Original"), gbDestination);
  rbOriginalDrive->setToolTip(QStringLiteral("Restore archive to its original drive"));
  rbOriginalDrive->setChecked(true);
  rbOtherDrive = new QRadioButton(QStringLiteral("Other folder"), gbDestination);
  rbOtherDrive->setToolTip(QStringLiteral("Restore archive to alternate drive"));
  edOtherFolder = new QLineEdit(gbDestination);
  edOtherFolder->setObjectName(QStringLiteral("edOtherFolder"));
  // Matches the "Original" choice set above. The handler below runs only when the choice changes,
  // so the starting state has to be set by hand.
  edOtherFolder->setEnabled(false);
  gl->addWidget(rbOriginalDrive);
  gl->addWidget(rbOtherDrive);
  gl->addWidget(edOtherFolder, 1);
  auto* otherBrowse =
      FvBackBrowseButton(gbDestination, edOtherFolder, QStringLiteral("Restore to folder"), {});
  otherBrowse->setEnabled(false);
  gl->addWidget(otherBrowse);
  // Listening to one button is enough: the two radio buttons share a parent and exclude each
  // other, so choosing "Original" also toggles this one off.
  connect(rbOtherDrive, &QRadioButton::toggled, this, [=, this](bool on) {
    edOtherFolder->setEnabled(on);
    otherBrowse->setEnabled(on);
  });
  connect(edOtherFolder, &QLineEdit::textChanged, this,
          [this](const QString& t) { edOtherFolder->setToolTip("Restore to drive ~" + t); });
  rl->addWidget(gbDestination);
  pbRestore = new QProgressBar(tabRestore);
  pbRestore->setRange(0, 100);
  pbRestore->setValue(0);
  rl->addWidget(pbRestore);
  auto* rb = new QHBoxLayout;
  rb->addStretch();
  bRestoreClose = new QPushButton(QStringLiteral("Close"), tabRestore);
  bVerify = new QPushButton(QStringLiteral("&Verify"), tabRestore);
  bRestore = new QPushButton(QStringLiteral("&Restore"), tabRestore);
  bRestoreHelp = new QPushButton(QStringLiteral("&Help"), tabRestore);
  rb->addWidget(bRestoreClose);
  rb->addWidget(bVerify);
  rb->addWidget(bRestore);
  rb->addWidget(bRestoreHelp);
  rl->addLayout(rb);
  PageControl->addTab(tabRestore, QStringLiteral("Restore"));

  popupArchive = new QMenu(this);
  QAction* del = popupArchive->addAction(QStringLiteral("Delete..."));
  QAction* def = popupArchive->addAction(QStringLiteral("Default Folder"));
  connect(del, &QAction::triggered, this, [this]() { DeleteArchive(); });
  connect(def, &QAction::triggered, this, [this]() { DefaultFolder(); });
  connect(ArchiveListBox, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
    del->setEnabled(ArchiveListBox->currentItem() != nullptr);
    popupArchive->popup(ArchiveListBox->mapToGlobal(at));
  });
  // Follows the current row, so moving with the arrow keys reads an archive just as a click does.
  connect(ArchiveListBox, &QListWidget::currentRowChanged, this,
          [this]() { ArchiveListBoxClick(); });
  // Lets eventFilter take Delete and F5 while the archive list has the focus.
  ArchiveListBox->installEventFilter(this);
  connect(sbRefresh, &QPushButton::clicked, this, [this]() { RefreshArchiveList(); });
  // Waits for Enter or the loss of focus. Listing on each keystroke would search folders whose
  // names are only half typed.
  connect(edSourceFolder, &QLineEdit::editingFinished, this, [this]() { RefreshArchiveList(); });
  connect(bRestore, &QPushButton::clicked, this, [this]() { bRestoreClick(); });
  connect(bVerify, &QPushButton::clicked, this, [this]() { bVerifyClick(); });
  connect(bRestoreClose, &QPushButton::clicked, this, [this]() { bCancelClick(); });
  tabRestore->setProperty("HelpContext", 1350);
  connect(bRestoreHelp, &QPushButton::clicked, this,
          [this]() { fvui::ShowContextHelp(tabRestore); });

  // --- Errors page (hidden while empty)
  tabErrors = new QWidget(PageControl);
  tabErrors->setObjectName(QStringLiteral("tabErrors"));
  auto* el = new QVBoxLayout(tabErrors);
  memoErrors = new QPlainTextEdit(tabErrors);
  memoErrors->setReadOnly(true);
  el->addWidget(memoErrors);
  PageControl->addTab(tabErrors, QStringLiteral("Errors"));
  setProperty("HelpContext", 1340);  // the errors page: the backup's topic
  fvui::FollowPageTopics(this, PageControl);
  // The tab is hidden, not removed, so later code can find it with indexOf and show it again.
  PageControl->setTabVisible(PageControl->indexOf(tabErrors), false);
  PageControl->setCurrentWidget(tabBackup);
  // Coming to the Restore page reads the folder again, so an archive just made on the Backup page
  // appears. The connection is made after the first setCurrentWidget, so building the window does
  // not set it off. While the component is busy the list must stay as it is.
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl->widget(index) == tabRestore && !BackupFile1.Busy) RefreshArchiveList();
  });

  // --- The archive component as this window sets it.
  BackupFile1.CompressionLevel = TCompressionLevel::clFastest;
  BackupFile1.RestoreMode = TRestoreMode::rmAll;
  BackupFile1.MaxSize = 0;
  BackupFile1.RestoreFullPath = false;
  BackupFile1.SaveFileID = true;
  // Only a backup moves the bar of the Backup page; restore and verification share the other one.
  // operation_ must therefore be set before the component starts.
  BackupFile1.OnProgress = [this](const QString&, int percent, bool&) {
    (operation_ == Operation::Backup ? pbBackup : pbRestore)->setValue(percent);
  };
  BackupFile1.OnRestoreFile = [this](QString& name, qint32 date, bool& doRestore) {
    OnRestoreFile(name, date, doRestore);
  };
  BackupFile1.OnError = [this](int code, const QString& text) { OnError(code, text); };
  // Volumes are files beside the archive: nothing to insert, nothing to ask.
  BackupFile1.OnNeedDisk = [](int, bool& cont) { cont = true; };

  // The folder saved in the settings comes first, then BackupFolder, then the current directory.
  // fvMain may be null, in which case the settings are skipped.
  QString folder = fvMain ? fvMain->Settings().DatabaseBackupFolder : QString();
  if (folder.isEmpty()) folder = BackupFolder;
  if (folder.isEmpty()) folder = QDir::currentPath();
  SetDestinationFolder(folder);
  SetRestoreFolder(folder);
  UpdateBackupButton();
}

// Rebuilds the title from scratch, so text typed by the user is lost; call it before the window is
// shown. The year also goes into the proposed archive name.
void TfvBackup::SetTaxYear(const QString& year) {
  taxYear_ = year;
  SetDefaultTitle(true);
}

// Only the folder of the file counts: "/data/x.db" makes "/data" the source. The same folder is
// the target of a restore to the original place, so this must be called before either operation.
void TfvBackup::SetSourceFile(const QString& fileName) {
  sourceFolder_ = QFileInfo(fileName).absolutePath();
  edSourcePath->setText(sourceFolder_);
  RefillFileList();
}

// The change of text is enough to bring the Backup button up to date, through the connection made
// in the constructor.
void TfvBackup::SetDestinationFolder(const QString& folder) { edDestination->setText(folder); }

// Setting the text does not emit editingFinished, so the archive list has to be read here.
void TfvBackup::SetRestoreFolder(const QString& folder) {
  edSourceFolder->setText(folder);
  RefreshArchiveList();
}

// The note only informs: the backup of the data folder stays available.
void TfvBackup::SetServerNote(const QString& server) {
  lbServerNote->setText(
      QStringLiteral("This installation keeps its clients, returns and settings on the database "
                     "server ") +
      fvdm::ServerDisplay(server) +
      QStringLiteral(". A backup made here holds the files of the data folder only, not the "
                     "server's data: back up the server's database with the server's own tools "
                     "(pg_dump, restored with pg_restore), as the README's server section shows."));
  lbServerNote->show();
}

// The Backup page is made current before the Restore tab is hidden, so the page in view is never
// the one being hidden. The atExit_ flag also tells done() to leave the main window hidden when
// this one closes.
void TfvBackup::ShowBackupPageOnly() {
  atExit_ = true;
  PageControl->setCurrentWidget(tabBackup);
  PageControl->setTabVisible(PageControl->indexOf(tabRestore), false);
}

// Returns the listed names whether checked or not, relative to the source folder. bBackupClick
// builds its own list from the check marks.
QStringList TfvBackup::FilesToBackUp() const {
  QStringList names;
  for (int i = 0; i < lbFiles->count(); ++i) names << lbFiles->item(i)->text();
  return names;
}

// Scans the source folder again and checks every file it lists, so earlier unchecking is lost and
// the title starts afresh. With no source folder the list is simply left empty.
void TfvBackup::RefillFileList() {
  fvui::WaitCursor wait;
  // Without the block, each new check mark would start UpdateSelection, which reads the size of
  // every checked file so far. The block lasts to the end of the function; UpdateSelection below
  // only reads the list, so it is not affected.
  const QSignalBlocker block(lbFiles);
  lbFiles->clear();
  if (!sourceFolder_.isEmpty()) {
    TFindFile find;
    find.Recurse = true;
    find.Filter = QStringLiteral("*.*");
    find.SetDirectory(sourceFolder_);
    find.Execute();
    QStringList names;
    const QString base = find.Directory();
    // The folder is cut off by length, using the finder's own form of it. With "/data/" as the
    // base, "/data/2023/a.db" is listed as "2023/a.db".
    for (const QString& f : find.Files) names << f.mid(base.size());
    names.sort();
    for (const QString& name : names) {
      // The database engine's lock files and network control files are not offered (a restored
      // one would stand for locks nobody holds; "Select All" leaves them out as well).
      if (FvBackIsLockFile(name)) continue;
      auto* item = new QListWidgetItem(name, lbFiles);
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(Qt::Checked);
    }
  }
  UpdateSelection();
  SetDefaultTitle(true);
}

// Counts the marks and adds up sizes from the disk as they are now. A checked file that has
// vanished counts as selected with 0 bytes.
void TfvBackup::UpdateSelection() {
  int checked = 0, unchecked = 0;
  qint64 bytes = 0;
  for (int i = 0; i < lbFiles->count(); ++i) {
    const QListWidgetItem* item = lbFiles->item(i);
    if (item->checkState() == Qt::Checked) {
      ++checked;
      bytes += QFileInfo(QDir(sourceFolder_).filePath(item->text())).size();
    } else {
      ++unchecked;
    }
  }
  lbSelected->setText(QString::number(checked));
  lbExcluded->setText(QString::number(unchecked));
  lbSize->setText(FvBackKb(bytes));
  UpdateBackupButton();
  // With false, a title the user typed is kept; only a blank one may be filled.
  SetDefaultTitle(false);
}

// Proposes a title only while no file is unchecked and the field is blank. On 5 March 2024 with
// tax year 2023 it starts with "(03/05/24)" and ends with "2023 FULLSAVE". If something is
// unchecked, a reset leaves the field blank, and the Backup button stays off until the user types
// a title.
void TfvBackup::SetDefaultTitle(bool reset) {
  if (reset) edBackupTitle->clear();
  bool anyUnchecked = false;
  for (int i = 0; i < lbFiles->count(); ++i) {
    if (lbFiles->item(i)->checkState() != Qt::Checked) anyUnchecked = true;
  }
  if (!anyUnchecked && edBackupTitle->text().trimmed().isEmpty()) {
    edBackupTitle->setText(QDate::currentDate().toString(QStringLiteral("(MM/dd/yy) ")) +
                           QStringLiteral(" - ") + taxYear_ + QStringLiteral(" FULLSAVE"));
  }
}

// The button needs four things at once: no operation running, a destination, a title and at least
// one checked file. Because operation_ is read here, callers must set it before they call SetBusy,
// both on the way in and on the way out.
void TfvBackup::UpdateBackupButton() {
  bool anyChecked = false;
  for (int i = 0; i < lbFiles->count(); ++i) {
    if (lbFiles->item(i)->checkState() == Qt::Checked) anyChecked = true;
  }
  const bool on = operation_ == Operation::None && !edDestination->text().trimmed().isEmpty() &&
                  !edBackupTitle->text().trimmed().isEmpty() && anyChecked;
  bBackup->setEnabled(on);
  bBackup->setToolTip(on ? QStringLiteral("Backup selected files to destination drive")
                         : QString());
}

// For tax year 2023 on 5 March 2024 a full save is proposed as "FV2023FULLSAVE_030524". With a
// file unchecked it is "FV2023PARTIALSAVE" without a date, so each partial save of that year
// proposes the same name. The extension is added later.
QString TfvBackup::ProposedArchiveName() const {
  bool anyUnchecked = false;
  for (int i = 0; i < lbFiles->count(); ++i) {
    if (lbFiles->item(i)->checkState() != Qt::Checked) anyUnchecked = true;
  }
  if (anyUnchecked) return QStringLiteral("FV") + taxYear_ + QStringLiteral("PARTIALSAVE");
  return QStringLiteral("FV") + taxYear_ + QStringLiteral("FULLSAVE") +
         QDate::currentDate().toString(QStringLiteral("_MMddyy"));
}

void TfvBackup::SelectAll() {
  {
    // The inner braces end the block before UpdateSelection, so the marks change silently and the
    // totals are worked out once.
    const QSignalBlocker block(lbFiles);
    for (int i = 0; i < lbFiles->count(); ++i) {
      QListWidgetItem* item = lbFiles->item(i);
      if (FvBackIsLockFile(item->text())) {
        item->setCheckState(Qt::Unchecked);
        // A disabled item cannot be checked by hand, and bBackupClick tests the same flag, so such
        // a file stays out of the archive. RefillFileList already leaves these names out; this
        // covers one that is in the list all the same.
        item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
      } else {
        item->setCheckState(Qt::Checked);
      }
    }
  }
  UpdateSelection();
}

// Leaves nothing checked, so UpdateSelection also turns the Backup button off. The title is kept.
void TfvBackup::ResetAll() {
  {
    const QSignalBlocker block(lbFiles);
    for (int i = 0; i < lbFiles->count(); ++i) lbFiles->item(i)->setCheckState(Qt::Unchecked);
  }
  UpdateSelection();
}

// Locks what a running operation depends on, such as the destination group that OnRestoreFile
// reads for each entry. The two Close buttons stay enabled and turn into Cancel, the only way to
// stop. Set operation_ first, since UpdateBackupButton decides by it.
void TfvBackup::SetBusy(bool busy) {
  const bool on = !busy;
  edBackupTitle->setEnabled(on);
  edDestination->setEnabled(on);
  bHelp->setEnabled(on);
  bRestoreHelp->setEnabled(on);
  gbDestination->setEnabled(on);
  edSourceFolder->setEnabled(on);
  sbRefresh->setEnabled(on);  // with it F5: the list stays as it is while an archive is read
  ArchiveListBox->setEnabled(on);
  lbFiles->setEnabled(on);
  bClose->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  bRestoreClose->setText(busy ? QStringLiteral("Cancel") : QStringLiteral("Close"));
  for (int i = 0; i < PageControl->count(); ++i) {
    // The tab in view is left alone, so its progress bar and Cancel button stay within reach.
    if (PageControl->widget(i) != PageControl->currentWidget()) PageControl->setTabEnabled(i, on);
  }
  UpdateBackupButton();
  // A title in the field means that ArchiveListBoxClick could read the chosen archive. Without
  // one, Restore and Verify stay off when the operation ends.
  EnableRestoreButtons(on && !edSourceArchiveTitle->text().isEmpty());
}

void TfvBackup::EnableRestoreButtons(bool on) {
  bRestore->setEnabled(on);
  bVerify->setEnabled(on);
  bRestore->setToolTip(on ? QStringLiteral("Restore the selected archive") : QString());
  bVerify->setToolTip(on ? QStringLiteral("Verify the integrity of the selected archive")
                         : QString());
}

// Collects the checked files, asks for a name and a confirmation, then runs the backup inside this
// call. Leaving at an early step changes neither the settings nor the state of the operation.
// While Backup() runs, bCancelClick can set closeAfterOperation_, which is acted on at the very
// end.
void TfvBackup::bBackupClick() {
  if (operation_ != Operation::None) return;
  backupList_.clear();
  memoErrors->clear();
  PageControl->setTabVisible(PageControl->indexOf(tabErrors), false);
  for (int i = 0; i < lbFiles->count(); ++i) {
    const QListWidgetItem* item = lbFiles->item(i);
    // Both tests are needed: SelectAll disables lock files, and a disabled item must not be saved
    // whatever its mark.
    if ((item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked) {
      backupList_ << QDir(sourceFolder_).filePath(item->text());
    }
  }
  // Reads the sizes again, so the totals shown match the files as they are when the backup starts.
  UpdateSelection();
  if (backupList_.isEmpty()) return;
  const QString destination = QDir::cleanPath(edDestination->text().trimmed());
  TTopMostSaveDialog save;
  save.Title = QStringLiteral("Enter a name for this archive below...");
  save.Filter = QStringLiteral("Backup Archives (*.BCK)|*.BCK");
  save.DefaultExt = QStringLiteral("BCK");
  save.InitialDir = destination;
  save.FileName = QDir(destination).filePath(ProposedArchiveName());
  if (!save.Execute(this)) return;
  // Only the name is kept: the archive goes to the destination folder shown in the window.
  QString name = QFileInfo(save.FileName).fileName();
  if (name.isEmpty()) return;
  // A name such as "MyBackup" becomes "MyBackup.BCK". Without the extension, the Restore page
  // would not list the archive, as it looks for *.bck only.
  if (!name.contains(QLatin1Char('.'))) name += QStringLiteral(".BCK");
  archiveName_ = name;
  fvui::MessageRequest confirm;
  confirm.kind = fvui::MessageKind::Confirmation;
  confirm.caption = QStringLiteral("Confirm");
  confirm.text = QStringLiteral("This backup will be saved in\r\n\r\nArchive Specification = ") +
                 name + QStringLiteral("\r\n\r\n") + QStringLiteral("in folder") +
                 QStringLiteral("\r\n\r\n") + destination;
  confirm.buttons = fvui::buttonsOf(fvui::ButtonSet::OkCancel);
  if (fvui::prompter().message(confirm) != fvui::DialogResult::Ok) return;
  // mkpath also succeeds when the folder already exists, so an error here means it could not be
  // made.
  if (!QDir().mkpath(destination)) {
    fvui::prompter().error(QStringLiteral("Error"),
                           QStringLiteral("Unable to create ") + destination);
    return;
  }
  // Remembered only once the user has confirmed and the folder exists; a cancelled attempt keeps
  // the earlier default. DefaultFolder and the next window start from this value.
  if (fvMain) fvMain->Settings().DatabaseBackupFolder = destination;

  // The state is set before SetBusy and reset before SetBusy(false), because the Backup button is
  // worked out from it. The close request is cleared so that one left from an earlier run cannot
  // close the window.
  operation_ = Operation::Backup;
  closeAfterOperation_ = false;
  BackupFile1.MaxSize = 0;
  BackupFile1.BackupTitle = edBackupTitle->text().trimmed();
  BackupFile1.SaveFileID = true;
  SetBusy(true);
  const bool ok = BackupFile1.Backup(backupList_, QDir(destination).filePath(name));
  operation_ = Operation::None;
  SetBusy(false);
  pbBackup->setValue(ok ? pbBackup->maximum() : 0);  // a backup done shows its bar full
  // Holds the result of the latest run: a failed backup after a good one sets it back to false.
  if (fvMain) fvMain->BackupDone = ok;  // the reminder at exit knows
  if (ok) {
    fvui::prompter().beep();
    fvui::prompter().information(QStringLiteral("Information"),
                                 QStringLiteral("Backup successful."));
  } else {
    fvui::prompter().beep();
    fvui::prompter().error(QStringLiteral("Error"), QStringLiteral("Backup failed or aborted!"));
  }
  ShowErrorsIfAny();
  // The window closes only here, after the messages. Closing it from bCancelClick would end the
  // dialog while Backup() is still running in this function.
  if (closeAfterOperation_) reject();
}

// An empty result means that nothing is selected, and the callers test for that before they touch
// a file. The list holds bare names, so the folder field supplies the path.
QString TfvBackup::SelectedArchive() const {
  const QListWidgetItem* item = ArchiveListBox->currentItem();
  if (!item) return QString();
  return QDir(edSourceFolder->text().trimmed()).filePath(item->text());
}

void TfvBackup::bRestoreClick() {
  if (operation_ != Operation::None || SelectedArchive().isEmpty()) return;
  fvui::prompter().beep();
  if (fvui::prompter().message(fvui::MessageKind::Confirmation, QStringLiteral("Restore"),
                               QStringLiteral("Click OK to restore the selected archive."),
                               fvui::ButtonSet::OkCancel) != fvui::DialogResult::Ok) {
    return;
  }
  // Checked before anything starts, as a blank field gives OtherFolder() nothing to resolve.
  if (rbOtherDrive->isChecked() && edOtherFolder->text().trimmed().isEmpty()) {
    fvui::prompter().error(QStringLiteral("Restore"),
                           QStringLiteral("Choose the folder to restore to."));
    return;
  }
  operation_ = Operation::Restore;
  closeAfterOperation_ = false;
  memoErrors->clear();
  PageControl->setTabVisible(PageControl->indexOf(tabErrors), false);
  SetBusy(true);
  BackupFile1.RestoreMode = TRestoreMode::rmAll;
  // The files go below the data folder the backups are taken from, or below the chosen folder;
  // an entry naming any other place refuses the archive.
  BackupFile1.RestoreRoots = {rbOtherDrive->isChecked() ? OtherFolder() : sourceFolder_};
  // The component calls OnRestoreFile for an entry before writing it, which may change the target
  // or refuse the file.
  const bool ok = BackupFile1.Restore(SelectedArchive());
  operation_ = Operation::None;
  SetBusy(false);
  pbRestore->setValue(0);
  if (ok) {
    // The count comes from the component after the run; 1 gives "1 file" and 3 gives "3 files".
    const int n = BackupFile1.FilesDone;
    fvui::prompter().information(
        QStringLiteral("Information"),
        QStringLiteral("Restore complete!\r\n\r\n") + QString::number(n) + QStringLiteral(" file") +
            (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" restored to folder") +
            QStringLiteral("\r\n") + BackupFile1.LastRestoredFolder);
  } else {
    fvui::prompter().error(QStringLiteral("Error"), QStringLiteral("Restore failed or aborted!"));
  }
  ShowErrorsIfAny();
  if (closeAfterOperation_) reject();
}

// Runs like a restore, but OnRestoreFile sees the Verify state and refuses each entry, so nothing
// is written to disk.
void TfvBackup::bVerifyClick() {
  if (operation_ != Operation::None || SelectedArchive().isEmpty()) return;
  fvui::prompter().beep();
  if (fvui::prompter().message(fvui::MessageKind::Confirmation, QStringLiteral("Verify"),
                               QStringLiteral("Click OK to verify the selected archive."),
                               fvui::ButtonSet::OkCancel) != fvui::DialogResult::Ok) {
    return;
  }
  operation_ = Operation::Verify;
  closeAfterOperation_ = false;
  // OnRestoreFile counts entries with this for the bar, so it must start from zero on each run.
  verifyCount_ = 0;
  memoErrors->clear();
  PageControl->setTabVisible(PageControl->indexOf(tabErrors), false);
  SetBusy(true);
  const bool ok = BackupFile1.Verify(SelectedArchive());
  operation_ = Operation::None;
  SetBusy(false);
  pbRestore->setValue(0);
  if (ok) {
    // The entries actually inflated and checked, not the header's count.
    fvui::prompter().information(QStringLiteral("Information"),
                                 QStringLiteral("Verification complete. ") +
                                     QString::number(BackupFile1.FilesDone) +
                                     QStringLiteral(" files verified."));
  } else {
    fvui::prompter().error(QStringLiteral("Error"),
                           QStringLiteral("Verification failed or aborted!"));
  }
  ShowErrorsIfAny();
  if (closeAfterOperation_) reject();
}

// Called for one entry at a time. `fileName` goes both ways: what is left in it is where the file
// will be written. `doRestore` gives the answer, and the date is not used.
void TfvBackup::OnRestoreFile(QString& fileName, qint32, bool& doRestore) {
  if (operation_ == Operation::Verify) {
    ++verifyCount_;
    const int count = BackupFile1.FileCount;
    // An archive that reports no files keeps the bar at 0 and avoids a division by zero. The third
    // of 8 entries gives 37.5, shown as 38.
    pbRestore->setValue(count == 0 ? 0 : qRound(verifyCount_ * 100.0 / count));
    doRestore = false;
    return;
  }
  if (rbOtherDrive->isChecked()) {
    // The stored path below the chosen folder (as another drive keeps the path).
    const QString root = OtherFolder();
    // Leading slashes are removed so that the stored path hangs below the chosen folder:
    // "/data/2023/a.db" with "/mnt/r" becomes "/mnt/r/data/2023/a.db". That also keeps it under
    // the root that bRestoreClick allowed.
    QString rest = fileName;
    while (rest.startsWith(QLatin1Char('/'))) rest.remove(0, 1);
    fileName = root + QLatin1Char('/') + rest;
  }
  doRestore = true;
  // A symbolic link in the way is the archive component's to refuse (it refuses the archive);
  // anything else that is there must be a regular file this user may replace. It is opened
  // for writing without truncating anything; a folder, device or pipe is never opened.
  const QFileInfo there(fileName);
  // The link test comes first because exists() follows a link, and one that points nowhere would
  // look like a free name. Where nothing exists yet, there is nothing to check and the entry goes
  // ahead.
  if (there.isSymLink() || !there.exists()) return;
  QFile existing(fileName);
  // isFile() is tested before open(), and the short circuit keeps open() from running on something
  // that is not a regular file. Opening tries the real write permission, and the file closes again
  // when `existing` goes out of scope.
  if (!there.isFile() || !existing.open(QIODevice::ReadWrite | QIODevice::Append)) {
    doRestore = false;
    // Only this entry is turned down. The text lands in the error list, which is shown after the
    // operation.
    OnError(0, fileName + QStringLiteral(" not restored.  Access denied."));
  }
}

// Makes a relative entry absolute from the current directory and tidies it: "out/../r" in
// "/home/u" gives "/home/u/r". The allowed root and the target paths are both built from this
// function, so they agree.
QString TfvBackup::OtherFolder() const {
  return QDir::cleanPath(QFileInfo(edOtherFolder->text().trimmed()).absoluteFilePath());
}

// The heading is written only while the list is empty, which is why each operation clears it
// before starting. It is chosen by operation_, so errors have to arrive while the operation is
// still marked as running. The code is ignored.
void TfvBackup::OnError(int, const QString& text) {
  if (memoErrors->toPlainText().isEmpty()) {
    switch (operation_) {
      case Operation::Backup:
        memoErrors->appendPlainText(QStringLiteral("Errors During Backup"));
        break;
      case Operation::Restore:
        memoErrors->appendPlainText(QStringLiteral("Errors During Restore"));
        break;
      default:
        memoErrors->appendPlainText(QStringLiteral("Errors During Verify"));
        break;
    }
  }
  memoErrors->appendPlainText(text);
}

// An empty list means there is nothing to report, and the Errors tab stays hidden. The click
// handlers call this after SetBusy(false), when the tabs can be used again.
void TfvBackup::ShowErrorsIfAny() {
  if (memoErrors->toPlainText().isEmpty()) return;
  PageControl->setTabVisible(PageControl->indexOf(tabErrors), true);
  fvui::prompter().beep();
  fvui::prompter().error(QStringLiteral("Error"),
                         QStringLiteral("There were errors during this operation!"));
  PageControl->setCurrentWidget(tabErrors);
}

// Does two jobs, as the button reads Close or Cancel. During an operation it asks first, and
// declining lets the work go on.
void TfvBackup::bCancelClick() {
  if (operation_ != Operation::None) {
    fvui::prompter().beep();
    const QString what = operation_ == Operation::Backup    ? QStringLiteral("backup")
                         : operation_ == Operation::Restore ? QStringLiteral("restore")
                                                            : QStringLiteral("verification");
    if (fvui::prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Cancel this ") + what +
                                                                QStringLiteral(" and exit?"))) {
      // This only asks the component to stop. The click handler that started the operation is
      // still waiting for it to return, and closes the window itself when it sees the flag.
      BackupFile1.Cancel();
      closeAfterOperation_ = true;
    }
    return;
  }
  reject();
}

// Also turns Restore and Verify off, so they cannot be used on an archive whose details are no
// longer shown. ArchiveListBoxClick turns them on again after a good read.
void TfvBackup::ClearArchiveInfo() {
  edSourceArchiveTitle->clear();
  lbArchiveFiles->setText(QStringLiteral("0"));
  lbArchiveSize->setText(QStringLiteral("0 kb"));
  memoContents->clear();
  lbArchiveFiles->setToolTip(QString());
  lbArchiveSize->setToolTip(QString());
  EnableRestoreButtons(false);
}

void TfvBackup::RefreshArchiveList() {
  // Clearing and filling the list can move the current row, and each move would open and read an
  // archive.
  const QSignalBlocker block(ArchiveListBox);
  ArchiveListBox->clear();
  ClearArchiveInfo();
  const QString folder = edSourceFolder->text().trimmed();
  // An empty path would make QDir look in the current directory, so a blank field must stop here
  // with the list empty.
  if (folder.isEmpty()) return;
  QDir dir(folder);
  // QDir matches name filters without regard to case unless told otherwise, so this also finds the
  // ".BCK" files that bBackupClick names.
  dir.setNameFilters({QStringLiteral("*.bck")});
  dir.setFilter(QDir::Files);
  dir.setSorting(QDir::Name | QDir::IgnoreCase);
  for (const QString& name : dir.entryList()) ArchiveListBox->addItem(name);
  ArchiveListBox->setToolTip(ArchiveListBox->count() > 0
                                 ? QStringLiteral("Archives found in folder~") + folder
                                 : QString());
}

// Clears the old details first, so that each early return leaves the page blank with Restore and
// Verify off.
void TfvBackup::ArchiveListBoxClick() {
  fvui::WaitCursor wait;
  ClearArchiveInfo();
  const QString archive = SelectedArchive();
  if (archive.isEmpty()) return;
  QStringList toc;
  QString title;
  BackupFile1.GetArchiveInfo(archive, &toc, title);
  // No title is taken as an archive that could not be read. Archives made in this window have one,
  // because the Backup button stays off while the title is blank.
  if (title.isEmpty()) return;
  edSourceArchiveTitle->setText(title);
  // FileCount and TotalBytes belong to the archive read last, so they must be taken after
  // GetArchiveInfo.
  lbArchiveFiles->setText(QString::number(BackupFile1.FileCount));
  lbArchiveSize->setText(FvBackKb(BackupFile1.TotalBytes));
  if (BackupFile1.FileCount > 0) {
    lbArchiveFiles->setToolTip(QStringLiteral("Total files contained within this archive"));
    lbArchiveSize->setToolTip(QStringLiteral("Total uncompressed bytes contained within this archive"));
  }
  // A missing list of contents does not prevent a restore: the title was read, so the buttons
  // still come on below.
  if (toc.isEmpty()) {
    memoContents->setPlainText(QStringLiteral("Contents unavailable"));
  } else {
    QStringList lines;
    for (const QString& line : toc) {
      const int tab = line.indexOf(QLatin1Char('\t'));
      // The name ends at the first tab and the size follows the last equals sign, so an equals
      // sign in the name does no harm. "a.db", a tab and "x=2048" is shown as "a.db, 2048 bytes".
      const int eq = line.lastIndexOf(QLatin1Char('='));
      lines << line.left(tab) + QStringLiteral(", ") + line.mid(eq + 1) + QStringLiteral(" bytes");
    }
    memoContents->setPlainText(lines.join(QLatin1Char('\n')));
  }
  EnableRestoreButtons(true);
}

void TfvBackup::DeleteArchive() {
  const QString archive = SelectedArchive();
  if (archive.isEmpty()) return;
  if (!fvui::prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Okay to delete ") +
                                                               archive + QStringLiteral("?"))) {
    return;
  }
  if (!QFile::remove(archive)) {
    fvui::prompter().error(QStringLiteral("Error"), QStringLiteral("Unable to delete ") + archive);
  }
  // Runs after a failure too, since the file may already be gone and the list out of date.
  RefreshArchiveList();
}

void TfvBackup::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Hides the main window only when it is this window's parent and is visible. If this window is
  // shown again, the main window is already hidden, so the state recorded the first time is kept.
  if (fvMain && parentWidget() == fvMain && fvMain->isVisible()) {
    hidMain_ = true;
    mainWasMaximized_ = fvMain->isMaximized();
    fvMain->hide();
  }
}

void TfvBackup::done(int result) {
  // The main window comes back before this one goes (else no window would be left open).
  // As it was: the window manager forgets a hidden window's maximised state.
  if (hidMain_ && fvMain && !atExit_) mainWasMaximized_ ? fvMain->showMaximized() : fvMain->show();
  // Cleared so that a second call does not show the main window again.
  hidMain_ = false;
  QDialog::done(result);
}

// Handles the two keys only while no operation runs, so an archive cannot be deleted while it is
// being read. Returning true keeps the key from the list; everything else goes on to QDialog.
bool TfvBackup::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ArchiveListBox && event->type() == QEvent::KeyPress &&
      operation_ == Operation::None) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Delete) {
      fvui::runGuarded([this] { DeleteArchive(); });
      return true;
    }
    if (key == Qt::Key_F5) {
      RefreshArchiveList();
      // Puts the keyboard back on the list after refilling it, so the user can go on with the
      // arrow keys.
      ArchiveListBox->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Uses the same order of choices as the constructor and resets the folders of both pages, although
// the command is in the archive list's menu.
void TfvBackup::DefaultFolder() {
  QString folder = fvMain ? fvMain->Settings().DatabaseBackupFolder : QString();
  if (folder.isEmpty()) folder = BackupFolder;
  if (folder.isEmpty()) folder = QDir::currentPath();
  SetDestinationFolder(folder);
  SetRestoreFolder(folder);
}

// Prepares the window fully before showing it. Both setters rebuild the title, so the year is
// already in it when the files are listed. The window lives in this function, so its settings last
// only until execDialog returns.
void RunBackupReminderWindow(QWidget* owner, const QString& taxYear, const QString& sourceFile,
                             bool backupPageOnly) {
  TfvBackup window(owner);
  window.SetTaxYear(taxYear);
  window.SetSourceFile(sourceFile);
  if (fvdm::InstallationServer().OnServer())
    window.SetServerNote(fvdm::InstallationServer().Server);
  // Must come before the window is shown, as the flag it sets decides in done() whether the main
  // window returns.
  if (backupPageOnly) window.ShowBackupPageOnly();
  fvui::prompter().execDialog(window);
}
