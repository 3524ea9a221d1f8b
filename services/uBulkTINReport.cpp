// The Bulk TIN response viewer and the main window's TIN-matching commands.
#include "services/uBulkTINReport.h"

#include "services/BulkTinLetters.h"

#include <zip.h>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "clients/LocCli.h"
#include "controls/TopMostDialogs.h"
#include "core/FormCatalog.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/MainServices.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/report/TrptPreview.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "taxchild/PrinterSetup.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "shell/MenuImages.h"
#include "shell/MainSettings.h"
#include "shell/Services.h"
#include "taxchild/MeterMonitor.h"
#include "taxchild/TaxChild.h"

namespace {

// Finds the form's name by a linear, case-blind search of the form catalog; the first row with the
// prefix wins. An empty or unknown prefix gives an empty string, and Refill relies on that to
// paint the Tax Form cell yellow.
QString BulkTinFormDesc(const QString& prefix) {
  if (prefix.isEmpty()) return QString();
  for (int i = 0; i < FormCatalogRows; ++i) {
    if (FormCatalogText(i, fcPrefix).compare(prefix, Qt::CaseInsensitive) == 0) {
      return FormCatalogText(i, fcName);
    }
  }
  return QString();
}

const QString kBulkTinEfileSection = QStringLiteral("Efile\\FV2015");

// Gives the folder the dialogs start in. A remembered folder is used only while it still exists; a
// blank setting, a deleted folder or a missing main window falls back to BulkTinFolder.
QString BulkTinStoredFolder() {
  QString folder;
  if (fvMain) {
    folder = fvMain->SettingsKey().readString(kBulkTinEfileSection, QStringLiteral("BULKTINDIR"));
  }
  if (folder.trimmed().isEmpty() || !QFileInfo(folder).isDir()) folder = BulkTinFolder;
  return folder;
}

// Counterpart of BulkTinStoredFolder: both must use the same section and value name, or the
// remembered folder is not found again. Without a main window there is no settings key and nothing
// is stored.
void BulkTinStoreFolder(const QString& folder) {
  if (fvMain) {
    fvMain->SettingsKey().writeString(kBulkTinEfileSection, QStringLiteral("BULKTINDIR"), folder);
  }
}

// The file of a B-notice printed to a file: beside the W-9's, "_BNOTICE" added to its name.
QString BNoticeFileName(const QString& w9File) {
  // Only the last suffix is split off: "run.a.pdf" becomes "run.a_BNOTICE.pdf", and a name without
  // a suffix, "run", becomes "run_BNOTICE" with no dot added.
  const QFileInfo fi(w9File);
  const QString suffix = fi.suffix();
  return QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral("_BNOTICE") +
                                  (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

// Every open form window reads its returns again (and the active one shows its return's new
// TIN-matching status).
void RefreshOpenFormWindows() {
  // The cast yields null for a subwindow that is empty or holds some other kind of window, so
  // those are passed over.
  if (!fvMain || !fvMain->MdiArea()) return;
  for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) {
    if (auto* w = dynamic_cast<TTaxChild*>(sub->widget())) w->PostRefreshData();
  }
}

// An empty result means no password; ExtractResponseArchive then leaves the archive's default
// password unset.
QString BulkTinTransferPassword() {
  return fvMain ? fvMain->ServiceRequests().Settings().ArchivePassword : QString();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The viewer

TfmBulkTINReport::TfmBulkTINReport(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmBulkTINReport"));
  setProperty("HelpContext", 2960);  // F1 anywhere in the window, as its Help button
  setWindowTitle(QStringLiteral("BULKTIN Test Response Processing"));
  auto* layout = new QVBoxLayout(this);
  lbFileName = new QLabel(this);
  layout->addWidget(lbFileName);
  BulkTinGrid = new QTableView(this);
  // The header labels follow the order of the col... constants. Refill fills a row in this same
  // order and then picks cells by those constants, so a new or moved column has to change in the
  // enumeration, here and in Refill together.
  Model = new QStandardItemModel(0, ColumnCount, this);
  Model->setHorizontalHeaderLabels({QStringLiteral("Client ID"), QStringLiteral("Tax Form"),
                                    QStringLiteral("Recipient"), QStringLiteral("Type"),
                                    QStringLiteral("TIN"), QStringLiteral("Bulk TIN Test Results")});
  BulkTinGrid->setModel(Model);
  BulkTinGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BulkTinGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  BulkTinGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  // Sorting is done by TitleClick on shown_, and the view's own sorting stays off. If the view
  // sorted by itself, row i of the grid would no longer be entry i of shown_, which the posting,
  // letter and property code index directly.
  BulkTinGrid->horizontalHeader()->setSectionsClickable(true);
  BulkTinGrid->horizontalHeader()->setStretchLastSection(true);
  BulkTinGrid->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(BulkTinGrid->horizontalHeader(), &QHeaderView::sectionClicked, this,
          [this](int column) { TitleClick(column); });
  auto* popup = new QMenu(this);
  QAction* properties = popup->addAction(QStringLiteral("Properties"));
  connect(properties, &QAction::triggered, this, [this]() { popupPropertiesClick(); });
  // The menu's action is set just before the menu opens, so an empty list shows Properties greyed.
  // The pointers are captured by value because the constructor's locals are gone by then; the
  // objects live on as children of the dialog.
  connect(BulkTinGrid, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) {
    properties->setEnabled(!shown_.isEmpty());
    popup->popup(BulkTinGrid->viewport()->mapToGlobal(at));
  });
  layout->addWidget(BulkTinGrid, 1);
  auto* row = new QHBoxLayout;
  cbSuppressIRSMatches = new QCheckBox(QStringLiteral("&Suppress IRS Matches"), this);
  lbRecords = new QLabel(this);
  row->addWidget(cbSuppressIRSMatches);
  row->addWidget(lbRecords);
  row->addStretch();
  bExport = new QPushButton(QStringLiteral("E&xport"), this);
  bPrintW9 = new QPushButton(QStringLiteral("Print &W-9"), this);
  row->addWidget(bPrintW9);
  bPrint = new QPushButton(QStringLiteral("&Print"), this);
  row->addWidget(bPrint);
  bPost = new QPushButton(QStringLiteral("P&ost"), this);
  bClose = new QPushButton(QStringLiteral("&Close"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  bHelp->setIcon(fvshell::MenuImage(fvshell::miHelp));  // the help glyph of the dialogs
  row->addWidget(bExport);
  row->addWidget(bPost);
  row->addWidget(bClose);
  row->addWidget(bHelp);
  layout->addLayout(row);
  // The status panes under the buttons.
  auto* panes = new QHBoxLayout;
  pnIdNo = new QLabel(QStringLiteral("ID #"), this);
  pnIdNo->setObjectName(QStringLiteral("pnIdNo"));
  pnIdNo->setFrameShape(QFrame::Panel);
  pnIdNo->setFrameShadow(QFrame::Sunken);
  pnIdNo->setAutoFillBackground(true);
  pnIdNo->setMinimumWidth(90);
  pnTableName = new QLabel(this);
  pnTableName->setObjectName(QStringLiteral("pnTableName"));
  pnTableName->setFrameShape(QFrame::Panel);
  pnTableName->setFrameShadow(QFrame::Sunken);
  fvui::setHint(pnTableName, QStringLiteral("Internal response file~(used by Formvale)|"));
  panes->addWidget(pnIdNo);
  panes->addWidget(pnTableName);
  panes->addStretch();
  layout->addLayout(panes);
  imIncrementalSearch = new QLineEdit(this);
  imIncrementalSearch->setObjectName(QStringLiteral("imIncrementalSearch"));
  imIncrementalSearch->setPlaceholderText(QStringLiteral("Search"));
  // Position 2 counts the items already in the row: check box 0, record count 1, so the search box
  // lands between the count and the stretch. Adding widgets earlier in the row shifts this.
  row->insertWidget(2, imIncrementalSearch);
  // textEdited fires for the user's typing but not for clear() or setText(), so emptying the box
  // from TitleClick or SetSuppressIRSMatches does not start a search.
  connect(imIncrementalSearch, &QLineEdit::textEdited, this,
          [this](const QString& text) { imIncrementalSearchChange(text); });
  connect(bHelp, &QPushButton::clicked, this, fvui::guarded([this]() { bHelpClick(); }));
  connect(cbSuppressIRSMatches, &QCheckBox::toggled, this,
          [this](bool on) { SetSuppressIRSMatches(on); });
  connect(bPost, &QPushButton::clicked, this, fvui::guarded([this]() { bPostClick(); }));
  connect(bExport, &QPushButton::clicked, this, fvui::guarded([this]() { ExportToCSVClick(); }));
  connect(bPrint, &QPushButton::clicked, this, fvui::guarded([this]() { bPrintClick(); }));
  connect(bPrintW9, &QPushButton::clicked, this, fvui::guarded([this]() { bPrintW9Click(); }));
  connect(bClose, &QPushButton::clicked, this, [this] { bCloseClick(); });
  // The viewer's notice ("Posting complete", a letter run's) goes with the viewer.
  connect(this, &QDialog::finished, this, [] {
    if (fvMain) fvMain->ShowNotification(QString(), QString());
  });
  // This has to follow setModel, because the view gets a new selection model with each model; a
  // connection made before it would be tied to the old one.
  connect(BulkTinGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { ShowIdNo(); });
  // Held as a replaceable function, so a caller can put its own choice in place of the dialog.
  // Returning false makes bPrintW9Click give up before any letter is drawn.
  ChoosePrinter = [this](QPrinter& printer, const QString& formPrinter) {
    if (fvreport::isPdfPrinter(formPrinter))
      printer.setOutputFormat(QPrinter::PdfFormat);
    else if (!formPrinter.isEmpty())
      printer.setPrinterName(formPrinter);  // a printer the system does not have: its default
    TTopMostPrintDialog dialog(&printer);
    return dialog.Execute(this);
  };
  resize(900, 560);
}

// Call this before OpenResponse, which builds the file label from it. It is the file the user
// picked; when that was an archive it differs from the text file actually read, and the report's
// subtitle names it too.
void TfmBulkTINReport::SetSourceFile(const QString& fileName) { sourceFile_ = fileName; }

// Missing-TIN mode switches off posting and the suppress box. The Post button is not touched here:
// Refill works out its state from missingTin_, so the refill is what makes the mode take effect on
// it. Being called without a row to keep, it also moves to the first row.
void TfmBulkTINReport::SetMissingTinMode(bool on) {
  missingTin_ = on;
  setWindowTitle(on ? QStringLiteral("Missing TIN Response Processing")
                    : QStringLiteral("BULKTIN Test Response Processing"));
  cbSuppressIRSMatches->setEnabled(!on);
  Refill();
}

// Loads a response into rows_, resets sort and filter, and refills the grid. Lines are expected to
// have passed CheckResponseLines already; nothing is checked again here. A file that cannot be
// opened leaves the list empty, with the row-dependent buttons disabled.
void TfmBulkTINReport::OpenResponse(const QString& fileName) {
  responseFile_ = fileName;
  const QFileInfo fi(fileName);
  // The export target is fixed here, beside the text file: "BULKTIN_7.TXT" gives "BULKTIN_7.CSV".
  // ExportToCSVClick writes to this path without asking for another.
  csvFile_ = QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".CSV"));
  bExport->setToolTip(QStringLiteral("Export results to ~") + csvFile_);
  lbFileName->setText(fi.fileName() + QStringLiteral("  (") + fi.path() + QStringLiteral(")"));
  // True when the text came out of an archive: the label then names the archive in bold instead of
  // the extracted file. The name is escaped because the label reads its text as rich text.
  if (!sourceFile_.isEmpty() && sourceFile_ != fileName) {
    lbFileName->setText(QStringLiteral("<b>") + QFileInfo(sourceFile_).fileName().toHtmlEscaped() +
                        QStringLiteral("</b>"));
  }
  // The viewer's internal table of this response, named at random (shown in its pane).
  tableName_ = QStringLiteral("%1B").arg(QRandomGenerator::global()->bounded(100000000), 8, 10,
                                         QLatin1Char('0'));
  pnTableName->setText(tableName_);
  rows_.clear();
  QFile f(fileName);
  if (f.open(QIODevice::ReadOnly)) {
    // Counter numbers the non-blank lines from 1 and so records the file's order. It identifies a
    // row across sorting and filtering, and because it is never 0, Refill and bPostClick can use 0
    // for "no row".
    int counter = 0;
    for (const QByteArray& raw : f.readAll().split('\n')) {
      // Latin-1 maps each byte to one character, so no input fails to decode. Trimming also drops
      // the carriage return that splitting at the line feed leaves behind.
      const QString line = QString::fromLatin1(raw).trimmed();
      if (line.isEmpty()) continue;
      rows_ << bulktin::ParseResponseLine(line, ++counter);
    }
  }
  sort_ = QStringLiteral("IX_TIN");
  // Without the blocker, unticking the box would run SetSuppressIRSMatches and fill the grid once
  // more before the Refill below.
  const QSignalBlocker block(cbSuppressIRSMatches);
  cbSuppressIRSMatches->setChecked(false);
  Refill();
}

// Chooses the sort from the clicked title; a second click on the active column returns to file
// order. A fresh response is sorted by TIN, so the first click on the TIN title already gives file
// order. Tax Form and Type have no sort, and a click there changes nothing.
void TfmBulkTINReport::TitleClick(int column) {
  QString index;
  switch (column) {
    case colResult:
      index = QStringLiteral("IX_RESULTCODE");
      break;
    case colClient:
      index = QStringLiteral("IX_CLIENTID");
      break;
    case colRecipient:
      index = QStringLiteral("IX_RECIPIENT");
      break;
    case colTin:
      index = QStringLiteral("IX_TIN");
      break;
    default:
      return;
  }
  sort_ = sort_ == index ? QStringLiteral("IX_PRIMARY") : index;
  // The search text was meant for the old sort column, and imIncrementalSearchChange compares
  // against the new one, so it is emptied.
  imIncrementalSearch->clear();
  Refill();
}

// Jumps to the first shown row whose sort-column value starts with the typed text, without regard
// to case. With the TIN sort, "12" finds the first TIN beginning with 12; in file order the record
// number is searched instead.
void TfmBulkTINReport::imIncrementalSearchChange(const QString& text) {
  const QString wanted = text.toUpper();
  if (wanted != text) {
    const QSignalBlocker block(imIncrementalSearch);
    // setText puts the cursor at the end, so its position is saved and put back; otherwise typing
    // in the middle of the text would jump away after each lower-case letter.
    const int at = imIncrementalSearch->cursorPosition();
    imIncrementalSearch->setText(wanted);
    imIncrementalSearch->setCursorPosition(at);
  }
  if (wanted.isEmpty()) return;
  for (int i = 0; i < shown_.size(); ++i) {
    const bulktin::TResponseRow& r = shown_.at(i);
    QString key;
    if (sort_ == QLatin1String("IX_RESULTCODE")) key = r.ResultCode;
    else if (sort_ == QLatin1String("IX_CLIENTID")) key = r.ClientId;
    else if (sort_ == QLatin1String("IX_RECIPIENT")) key = r.Recipient;
    else if (sort_ == QLatin1String("IX_TIN")) key = r.Tin;
    else key = QString::number(r.Counter);
    if (key.toUpper().startsWith(wanted)) {
      BulkTinGrid->setCurrentIndex(Model->index(i, 0));
      BulkTinGrid->selectRow(i);
      return;
    }
  }
  // Reached when no row matches: the current row stays where it was and the typed text is kept.
  fvui::prompter().beep();
}

void TfmBulkTINReport::bHelpClick() {
  if (!fvMain) return;
  fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(2960);
}

// The parameter is unused because Refill reads the check box itself. The caption goes back to
// black here since bPostClick paints it red when it refuses to post a filtered list.
void TfmBulkTINReport::SetSuppressIRSMatches(bool) {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  imIncrementalSearch->clear();
  QPalette p = cbSuppressIRSMatches->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  cbSuppressIRSMatches->setPalette(p);
  Refill();
}

// Rebuilds everything that depends on rows_, sort_ and the suppress box: the filtered and sorted
// shown_, the grid, the bold title, the record count, the current row and the button states. rows_
// itself is left alone. Afterwards model row i stands for shown_[i]. keepCounter names the record
// to stay on; 0 means the first row.
void TfmBulkTINReport::Refill(int keepCounter) {
  shown_.clear();
  const bool suppress = cbSuppressIRSMatches->isChecked();
  for (const auto& r : rows_) {
    // "0" is the code of an IRS match, the one coloured green below; suppression removes exactly
    // those rows.
    if (suppress && r.ResultCode == QLatin1String("0")) continue;
    shown_ << r;
  }
  using R = bulktin::TResponseRow;
  auto ci = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); };
  std::function<bool(const R&, const R&)> less;
  if (sort_ == QLatin1String("IX_RESULTCODE")) {
    // Each comparison falls through to the next key only on a tie, where compare gives 0. Equal
    // codes are thus ordered by recipient, and rows equal in both keep file order, because the
    // sort is stable and shown_ was filled in file order.
    less = [&](const R& a, const R& b) {
      if (int c = ci(a.ResultCode, b.ResultCode)) return c < 0;
      return ci(a.Recipient, b.Recipient) < 0;
    };
  } else if (sort_ == QLatin1String("IX_CLIENTID")) {
    less = [&](const R& a, const R& b) {
      if (int c = ci(a.ClientId, b.ClientId)) return c < 0;
      if (int c = ci(a.FormId, b.FormId)) return c < 0;
      return ci(a.Recipient, b.Recipient) < 0;
    };
  } else if (sort_ == QLatin1String("IX_RECIPIENT")) {
    less = [&](const R& a, const R& b) {
      if (int c = ci(a.Recipient, b.Recipient)) return c < 0;
      if (int c = ci(a.Tin, b.Tin)) return c < 0;
      return ci(a.ResultCode, b.ResultCode) < 0;
    };
  } else if (sort_ == QLatin1String("IX_TIN")) {
    // TINs are compared as text. With nine-digit values this is also numeric order, so the
    // "000000000" rows, which ReportTin calls bad or missing, come first.
    less = [&](const R& a, const R& b) {
      if (int c = ci(a.Tin, b.Tin)) return c < 0;
      return ci(a.ResultCode, b.ResultCode) < 0;
    };
  } else {
    less = [](const R& a, const R& b) { return a.Counter < b.Counter; };
  }
  std::stable_sort(shown_.begin(), shown_.end(), less);

  // Removing the rows instead of clearing the model keeps the column titles. It can also move the
  // current index and so call ShowIdNo while shown_ already holds the new rows, which is why
  // ShowIdNo checks the row against the size of shown_.
  Model->removeRows(0, Model->rowCount());
  for (const auto& r : shown_) {
    QList<QStandardItem*> cells;
    const QString formDesc = BulkTinFormDesc(r.FormId);
    const QString type = bulktin::TypeOfTin(r.TinType);
    // The order of these items is the column order; the lookups by colResult, colForm and colType
    // below depend on it.
    cells << new QStandardItem(r.ClientId) << new QStandardItem(formDesc)
          << new QStandardItem(r.Recipient) << new QStandardItem(type) << new QStandardItem(r.Tin)
          << new QStandardItem(bulktin::ShortText(r.ResultCode));
    QStandardItem* result = cells[colResult];
    QFont bold = result->font();
    bold.setBold(true);
    result->setFont(bold);
    // Background and text colour together group the codes: 0 black on green, 1 to 3 white on red,
    // 4 and 5 yellow on red, 6 to 8 black on yellow. Another code keeps the grid's normal colours.
    const QString& c = r.ResultCode;
    if (c == QLatin1String("0")) {
      result->setBackground(QColor(0, 255, 0));
      result->setForeground(Qt::black);
    } else if (c == QLatin1String("1") || c == QLatin1String("2") || c == QLatin1String("3")) {
      result->setBackground(Qt::red);
      result->setForeground(Qt::white);
    } else if (c == QLatin1String("4") || c == QLatin1String("5")) {
      result->setBackground(Qt::red);
      result->setForeground(Qt::yellow);
    } else if (c == QLatin1String("6") || c == QLatin1String("7") || c == QLatin1String("8")) {
      result->setBackground(Qt::yellow);
      result->setForeground(Qt::black);
    }
    // Yellow here points out a form prefix the catalog does not know, whose cell would otherwise
    // just look empty; the next line does the same for a TIN type reported as N/A.
    if (formDesc.isEmpty()) cells[colForm]->setBackground(Qt::yellow);
    if (type == QLatin1String("N/A")) cells[colType]->setBackground(Qt::yellow);
    // The model takes ownership of the items, so they are not deleted here.
    Model->appendRow(cells);
  }
  // The active sort column's title in bold.
  static const std::pair<const char*, int> sortColumns[] = {
      {"IX_RESULTCODE", colResult}, {"IX_CLIENTID", colClient}, {"IX_RECIPIENT", colRecipient},
      {"IX_TIN", colTin}};
  // Every column gets its font set again from the plain header font, so the formerly bold title
  // loses its bold. In file order no entry matches and no title is bold.
  for (int col = 0; col < ColumnCount; ++col) {
    QFont f = BulkTinGrid->horizontalHeader()->font();
    for (const auto& [name, column] : sortColumns) {
      if (column == col && sort_ == QLatin1String(name)) f.setBold(true);
    }
    Model->setHeaderData(col, Qt::Horizontal, f, Qt::FontRole);
  }
  lbRecords->setText(QStringLiteral("Records: ") + QString::number(shown_.size()));
  // The row the user stood on (when it is still shown), else the first.
  int current = 0;
  for (int i = 0; keepCounter > 0 && i < shown_.size(); ++i)
    if (shown_.at(i).Counter == keepCounter) current = i;
  if (!shown_.isEmpty()) BulkTinGrid->setCurrentIndex(Model->index(current, 0));
  // The ID pane shows the sort state as well: in file order it has the background of an entry
  // field, in any other order that of a button.
  QPalette idPalette = pnIdNo->palette();
  idPalette.setColor(QPalette::Window, palette().color(sort_ == QLatin1String("IX_PRIMARY")
                                                           ? QPalette::Base
                                                           : QPalette::Button));
  pnIdNo->setPalette(idPalette);
  ShowIdNo();
  // This is where the buttons are enabled. bPostClick disables three of them during a posting and
  // relies on a later Refill to bring them back, so each of its ways out after that point must
  // pass through here.
  bPost->setEnabled(!missingTin_ && !shown_.isEmpty());
  bExport->setEnabled(!shown_.isEmpty());
  bPrintW9->setEnabled(!shown_.isEmpty());
  bPrint->setEnabled(!shown_.isEmpty());
}

// The number shown is the record's place in the file, not its row in the grid. The size check
// covers calls that arrive while Refill is exchanging the rows.
void TfmBulkTINReport::ShowIdNo() {
  const QModelIndex at = BulkTinGrid->currentIndex();
  pnIdNo->setText(at.isValid() && at.row() < shown_.size()
                      ? QStringLiteral("ID # ") + QString::number(shown_.at(at.row()).Counter)
                      : QStringLiteral("ID #"));
}

// The TIN as the printed report shows it. Nine zeros become a message. An EIN, or any TIN with
// code 1 to 4, is printed whole; otherwise just the last four digits appear: an SSN 123456789 with
// code 0 gives *****6789, with code 3 it stays 123456789.
QString TfmBulkTINReport::ReportTin(const bulktin::TResponseRow& row) {
  if (row.Tin == QLatin1String("000000000")) return QStringLiteral("Bad or missing Taxpayer ID (TIN)");
  static const QStringList shown = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")};
  if (bulktin::TypeOfTin(row.TinType) != QLatin1String("EIN") && !shown.contains(row.ResultCode)) {
    return QStringLiteral("*****") + row.Tin.right(4);
  }
  return row.Tin;
}

// Builds the printed report from shown_, so it has the grid's filter and order, and the subtitles
// state both. The report is given only a pointer to source, so the caller must keep source alive
// for as long as it uses the report.
std::unique_ptr<fvreport::Report> TfmBulkTINReport::MakeResultsReport(
    fvreport::MemoryRecordSource& source) const {
  QString order;
  if (sort_ == QLatin1String("IX_CLIENTID")) order = QStringLiteral("Sorted by Client ID");
  else if (sort_ == QLatin1String("IX_PRIMARY")) order = QStringLiteral("Listed in Natural Order");
  else if (sort_ == QLatin1String("IX_RECIPIENT")) order = QStringLiteral("Sorted by Recipient's Name");
  else if (sort_ == QLatin1String("IX_TIN")) order = QStringLiteral("Sorted by Taxpayer ID (TIN)");
  else order = QStringLiteral("Sorted by Response Code");
  source.clear();
  source.setFields({QStringLiteral("CLIENTID"), QStringLiteral("RECIPIENT"), QStringLiteral("TIN"),
                    QStringLiteral("FormDesc"), QStringLiteral("TypeOfTIN"),
                    QStringLiteral("Description")});
  source.setIndexName(sort_);
  // The rows go in already sorted by Refill; the order text above just describes that order and
  // must be extended along with any new sort.
  for (const auto& r : shown_) {
    source.addRow({r.ClientId, r.Recipient, ReportTin(r), BulkTinFormDesc(r.FormId),
                   bulktin::TypeOfTin(r.TinType), bulktin::ShortText(r.ResultCode)});
  }
  auto report = std::make_unique<fvreport::Report>();
  report->setTitle(QStringLiteral("Response File Processing Report"));
  report->setSubtitles(
      {QStringLiteral("Response File: ") +
           QFileInfo(sourceFile_.isEmpty() ? responseFile_ : sourceFile_).fileName(),
       cbSuppressIRSMatches->isChecked() ? QStringLiteral("<< IRS Matches Suppressed >>")
                                         : QStringLiteral("<< Complete Listing >>"),
       order});
  report->pageSetup().paper = QPageSize::Letter;
  report->pageSetup().landscape = false;
  report->setColumnGap(5);
  report->setColumns({{QStringLiteral("Client ID"), QStringLiteral("CLIENTID"), 50},
                      {QStringLiteral("Recipient's Name"), QStringLiteral("RECIPIENT"), 125},
                      {QStringLiteral("TIN"), QStringLiteral("TIN"), 140},
                      {QStringLiteral("Tax Form"), QStringLiteral("FormDesc"), 55},
                      {QStringLiteral("Type"), QStringLiteral("TypeOfTIN"), 30},
                      {QStringLiteral("Response"), QStringLiteral("Description"), 110}});
  report->setSource(&source);
  return report;
}

// Prints through a preview that does not block the viewer, while this method waits in its own
// event loop. Since the Print button still works meanwhile, a non-null report_ marks the running
// preview and makes a second click do nothing.
void TfmBulkTINReport::bPrintClick() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  if (report_) return;  // the report is being previewed
  // The report printer of the configured kind is the printer the report starts on (the default
  // one when it is not installed); the preview's set-up changes it, the PDF output included.
  QString printerName;
  if (fvMain) {
    const TfvSettings& settings = fvMain->Settings();
    // "L" selects the laser report printer and "D" the dot printer; any other setting, an empty
    // one included, selects the GDI printer. The kind is then the index into the printer names.
    const int kind = settings.ConfigLGD == QLatin1String("L")   ? pkLaserReport
                     : settings.ConfigLGD == QLatin1String("D") ? pkDotReport
                                                                : pkGDIReport;
    printerName = settings.Printers[kind].trimmed();
  }
  fvreport::setApplicationPrinterName(
      fvreport::isKnownPrinter(printerName) || fvreport::isPdfPrinter(printerName) ? printerName
                                                                                   : QString());
  // Kept as a row number, which is -1 for an empty list; the restore below checks it against the
  // model's rows at that later time.
  const int remembered = CurrentRow();
  fvreport::MemoryRecordSource source;
  std::unique_ptr<fvreport::Report> report = MakeResultsReport(source);
  report_ = report.get();
  // Its destructor runs however the method is left. It is declared after source and report, so it
  // clears report_ and restores the row before those two are destroyed.
  struct Done {
    TfmBulkTINReport& w;
    int row;
    ~Done() {
      w.report_ = nullptr;
      if (row >= 0 && row < w.Model->rowCount()) w.BulkTinGrid->setCurrentIndex(w.Model->index(row, 0));
    }
  } done{*this, remembered};
  report->generate();
  QPointer<TrptPreview> preview = TrptPreview::CreateForReport(nullptr, report.get());
  preview->show();
  // The loop ends when the preview object is destroyed, not when it is merely hidden; until then
  // report and source must stay alive on this stack. If the preview is already gone, its signal
  // would never come, so the loop is entered only while the guarded pointer is set.
  QEventLoop loop;
  connect(preview, &QObject::destroyed, &loop, &QEventLoop::quit);
  if (preview) loop.exec();
}

// With no current index but rows present, the first row counts as current; -1 means the list is
// empty. Callers have to test for -1 before indexing shown_.
int TfmBulkTINReport::CurrentRow() const {
  const QModelIndex at = BulkTinGrid->currentIndex();
  return at.isValid() ? at.row() : (shown_.isEmpty() ? -1 : 0);
}

// Asks for the letter options, then for the printer, then hands both to PrintLetters. Cancelling
// either step, or choosing nothing in the options, ends it with nothing printed and no dates
// stamped.
void TfmBulkTINReport::bPrintW9Click() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  const int current = CurrentRow();
  if (current < 0) return;
  const auto& row = shown_.at(current);
  TfmW9Options options(this);
  options.SetRecipient(row.Recipient);
  // Code and TIN go in as one string, code first: code 3 with TIN 123456789 is passed as
  // "3123456789".
  options.SetSelected(row.ResultCode + row.Tin);
  // 50 pixels below the viewer's top, and 50 to the left of it when there is room.
  const QRect frame = frameGeometry();
  // A viewer at left edge 200 puts the options at 150; at 60 or less the left edge is kept, so the
  // window is not pushed off the screen.
  options.move(frame.left() > 60 ? frame.left() - 50 : frame.left(), frame.top() + 50);
  if (fvui::prompter().execDialog(options) != QDialog::Accepted || options.NothingChosen()) return;
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(QPageLayout::Portrait);
  // The letters start on the form printer of the configured kind, as the form runs do.
  if (!ChoosePrinter || !ChoosePrinter(printer, fvform::ConfiguredFormPrinterName().trimmed()))
    return;
  PrintLetters(printer, options);
}

// Prints either the current row's letters or one run over the shown rows, and returns the number
// of letters drawn, a W-9 and a B-notice counting one each. For a single row each letter is a
// document of its own; a run puts them all in one. Dates are stamped only for letters that were
// drawn.
int TfmBulkTINReport::PrintLetters(QPrinter& printer, const TfmW9Options& options) {
  if (!FVDM) return 0;
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const QString file = QFileInfo(responseFile_).fileName();
  // Takes the digits right after the first dot of the response file's name, for the letters:
  // "TIN.0042A.TXT" gives "0042", while "TIN.TXT" or a name without a dot gives an empty string.
  const int dot = int(file.indexOf(QLatin1Char('.')));
  QString digits;
  for (int i = dot + 1; dot >= 0 && i < file.size() && file.at(i).isDigit(); ++i) digits += file.at(i);
  const bool bNotice = options.FirstBNotice();
  // The letters' templates, each read once from the forms database in this run; a missing one
  // stops the run before its letter is begun.
  const std::unique_ptr<fvprint::ITemplateStore> store = bulktin::LetterTemplateStore();
  fvprint::TTemplateCache templates(*store);
  auto pagesOf = [&](const QString& kind) {
    try {
      return bulktin::LoadLetterPages(templates, bulktin::LetterPages(kind));
    } catch (const fvprint::ETemplateError& e) {
      Vexmo::ErrorAbort(e.Message);
    }
    return QList<fvprint::FormTemplate>();
  };
  int printed = 0;
  QPainter painter;
  // Starts the document only when the first letter is ready, and does nothing if it is already
  // started. A run without candidates therefore creates no print job and no output file.
  auto begin = [&]() {
    if (painter.isActive()) return;
    // Letters printed to a file carry the recipient's TIN: the file is made private before
    // the printer writes into it (it keeps the mode of the file it finds).
    const QString toFile = printer.outputFileName();
    if (!toFile.isEmpty()) {
      QFile file(toFile);
      if (!Vexmo::OpenPrivateFile(file))
        Vexmo::ErrorAbort(QStringLiteral("Unable to write ") + QDir::toNativeSeparators(toFile));
    }
    if (!painter.begin(&printer)) Vexmo::ErrorAbort(QStringLiteral("Unable to start printing"));
  };
  // One row was asked for. A client or recipient that cannot be found is an error here, told apart
  // by ClientFound; the run over many rows further down skips such a row instead.
  if (options.SelectedOnly()) {
    const int current = CurrentRow();
    if (current < 0) return 0;
    const auto& row = shown_.at(current);
    bulktin::TLetterContext context;
    context.FileDigits = digits;
    if (!bulktin::LoadLetterContext(db, row, context)) {
      if (!context.ClientFound) {
        Vexmo::ErrorAbort(QStringLiteral("Client ID \"") + row.ClientId +
                          QStringLiteral("\" not found"));
      }
      Vexmo::ErrorAbort(QStringLiteral("Recipient \"") + row.Recipient +
                        QStringLiteral("\" not found\r\non Form ") + BulkTinFormDesc(row.FormId) +
                        QStringLiteral(" for client \"") + row.ClientId + QStringLiteral("\""));
    }
    const QString kind = bulktin::LetterKind(context.FormDesc);
    const QList<fvprint::FormTemplate> w9Pages = pagesOf(kind);
    // The name must be set before begin(), because the print job takes its name when it starts.
    printer.setDocName((kind == QLatin1String("W9S") ? QStringLiteral("Form W-9S - ")
                                                      : QStringLiteral("Form W-9 - ")) +
                       row.Recipient);
    begin();
    bulktin::PrintLetter(printer, painter, w9Pages, context, false);
    ++printed;
    // Ending the painter closes the W-9's document, so the next begin() really starts a new one
    // for the B-notice.
    painter.end();
    if (fvMain) fvMain->ShowNotification(QStringLiteral("Printing complete"), printer.docName());
    // The option alone is not enough: the form must also be one that has B-notices. If not, the
    // W-9 is printed alone and only its date is stamped.
    const bool withNotice = bNotice && bulktin::HasBNotices(context.FormDesc);
    if (withNotice) {
      // The B-notice is a document of its own (to a file: its own file beside the W-9's).
      const QList<fvprint::FormTemplate> noticePages = pagesOf(QStringLiteral("B1"));
      printer.setDocName(QStringLiteral("First B-Notice - ") + row.Recipient);
      // Remembered so that the printer can be set back to the W-9's file afterwards. The change of
      // name has to come before begin(), which opens whatever file the printer names at that
      // moment.
      const QString w9File = printer.outputFileName();
      if (!w9File.isEmpty()) printer.setOutputFileName(BNoticeFileName(w9File));
      begin();
      bulktin::PrintLetter(printer, painter, noticePages, context, false);
      ++printed;
      painter.end();
      if (!w9File.isEmpty()) {
        Vexmo::MakePrivatePath(printer.outputFileName());  // it names the recipient and TIN
        printer.setOutputFileName(w9File);
      }
      if (fvMain) fvMain->ShowNotification(QStringLiteral("Printing complete"), printer.docName());
    }
    // The third argument stands for the B-notice and the fourth for the W-9. The call comes after
    // both documents are finished, so a failure while printing leaves the dates as they were.
    bulktin::StampLetterDates(db, row, withNotice, true);
    RefreshOpenFormWindows();
    return printed;
  }
  const QStringList codes = options.ChosenCodes();
  const QString what =
      QStringLiteral("Form W9") + (bNotice ? QStringLiteral(" and First B-Notice") : QString());
  printer.setDocName(what + QStringLiteral(" - ") + file);
  if (fvMain) fvMain->ShowNotification(QStringLiteral("Printing ") + what, file);
  // While the run goes, Close reads "&Cancel" and may ask the run to stop.
  printingLetters_ = true;
  abortRequested_ = false;
  bClose->setText(QStringLiteral("&Cancel"));
  // Puts the Close button and both flags back on each way out: the normal end, an abort, or an
  // exception from loading or printing. Without it a failed run would leave the viewer refusing to
  // close.
  struct Idle {
    TfmBulkTINReport& w;
    ~Idle() {
      w.printingLetters_ = false;
      w.abortRequested_ = false;
      w.bClose->setText(QStringLiteral("&Close"));
    }
  } idle{*this};
  for (const auto& row : shown_) {
    // Lets a click on Cancel through between rows; bCloseClick sets the flag tested next. An abort
    // thus takes effect between recipients, and a recipient's W-9 and B-notice are not separated
    // by it.
    QCoreApplication::processEvents();
    if (abortRequested_) {
      // What was drawn is printed and its dates stay stamped.
      if (painter.isActive()) painter.end();
      if (fvMain) fvMain->ShowNotification(file, QStringLiteral("Job aborted"));
      return printed;
    }
    // A W-9 goes to a row whose TIN is nine zeros or 123456789 whatever its code, and otherwise to
    // a row whose code was chosen. The B-notice depends on code 3 alone, so a code 3 row gets just
    // the notice when 3 was not among the chosen codes.
    const bool w9Candidate = row.Tin == QLatin1String("000000000") ||
                             row.Tin == QLatin1String("123456789") || codes.contains(row.ResultCode);
    const bool bCandidate = bNotice && row.ResultCode == QLatin1String("3");
    if (!w9Candidate && !bCandidate) continue;
    bulktin::TLetterContext context;
    context.FileDigits = digits;
    // A row whose client or recipient is not found is left out and the run goes on, so one stale
    // record does not stop the other letters.
    if (!bulktin::LoadLetterContext(db, row, context)) continue;
    bool w9Done = false, bDone = false;
    if (w9Candidate) {
      const QList<fvprint::FormTemplate> pages = pagesOf(bulktin::LetterKind(context.FormDesc));
      begin();
      // The last argument is false for the first letter of the document and true from the second
      // on, as all letters of a run share one document. The single-row branch passes false each
      // time because each letter there starts its own.
      bulktin::PrintLetter(printer, painter, pages, context, printed > 0);
      ++printed;
      w9Done = true;
    }
    if (bCandidate && bulktin::HasBNotices(context.FormDesc)) {
      const QList<fvprint::FormTemplate> pages = pagesOf(QStringLiteral("B1"));
      begin();
      bulktin::PrintLetter(printer, painter, pages, context, printed > 0);
      ++printed;
      bDone = true;
    }
    // Stamped row by row with what was really drawn for that row, B-notice first and W-9 second. A
    // code 3 row on a form without B-notices, and with no W-9 due, draws nothing and is not
    // stamped.
    if (w9Done || bDone) bulktin::StampLetterDates(db, row, bDone, w9Done);
  }
  if (painter.isActive()) painter.end();
  // The windows are refreshed once after the run, and only if letters were drawn, since without
  // any no date has changed.
  if (printed > 0) RefreshOpenFormWindows();
  if (fvMain) {
    fvMain->ShowNotification(file, printed > 0 ? QStringLiteral("Total forms printed = ") +
                                                     QString::number(printed)
                                               : QStringLiteral("Nothing to print?"));
  }
  return printed;
}

// Closes the viewer when idle. During a letter run it closes nothing: after confirmation it sets a
// flag which the loop in PrintLetters reads before its next row, so the viewer and its rows
// outlive the run.
void TfmBulkTINReport::bCloseClick() {
  if (!printingLetters_) {
    QDialog::reject();
    return;
  }
  if (Vexmo::ConfirmOperatorAbort()) abortRequested_ = true;
}

// Qt sends Escape and the window's close box here as well, so none of them can close the dialog
// under a running letter loop. bCloseClick calls QDialog::reject directly for the idle case.
void TfmBulkTINReport::reject() {
  if (printingLetters_) {
    bCloseClick();  // Escape while letters print asks as Cancel does
    return;
  }
  QDialog::reject();
}

QString TfmBulkTINReport::CurrentCaption() const { return windowTitle(); }

// Posts the response codes of the shown rows inside one transaction. An exception undoes it all;
// if single statements fail, the user decides between keeping the rest and undoing everything. The
// grid is refilled at the end in each case.
void TfmBulkTINReport::bPostClick() {
  // Posting works on shown_, so with matches suppressed the code 0 rows would be left out without
  // a word. The box turns red and gets the focus to show what to change; toggling it restores the
  // colour.
  if (cbSuppressIRSMatches->isChecked()) {
    cbSuppressIRSMatches->setFocus();
    QPalette p = cbSuppressIRSMatches->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    cbSuppressIRSMatches->setPalette(p);
    Vexmo::ErrorAbort(QStringLiteral("Cannot post while \"IRS matches are suppressed\""));
  }
  fvui::MessageRequest ask;
  ask.kind = fvui::MessageKind::Confirmation;
  ask.caption = CurrentCaption();
  ask.text = QStringLiteral(
      "Response codes will be posted to each recipient's account.\r\n\r\nOkay to proceed?");
  ask.buttons = fvui::buttonsOf(fvui::ButtonSet::YesNo);
  ask.topMost = true;
  if (fvui::prompter().message(ask) != fvui::DialogResult::Yes) return;
  if (!FVDM) Vexmo::ErrorAbort(QStringLiteral("The database is not open"));
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const QString file = QFileInfo(responseFile_).fileName();
  const int count = int(shown_.size());
  if (fvMain) {
    fvMain->ShowProgressNotice(CurrentCaption(), QStringLiteral("Posting ") + file, count, 100);
  }
  // The posting callback processes events, so these buttons must not start a second posting or a
  // print in the middle of it. Refill enables them again.
  for (QPushButton* b : {bPost, bPrintW9, bPrint}) b->setEnabled(false);
  // The row the user stands on, to come back to.
  const int row = CurrentRow();
  // The record's Counter is kept rather than its row number, as it still identifies the record
  // after the refill. 0, for no row, sends Refill to the first one.
  const int standing = row >= 0 && row < shown_.size() ? shown_.at(row).Counter : 0;
  bulktin::TPostResult result;
  {
    fvui::WaitCursor wait;
    // The main window's meter runs over the rows; it is hidden again however the loop ends.
    TMeterMonitor meter;
    meter.Begin(count);
    // Holds a reference to the count, not a copy, so End receives the number reached even when an
    // exception leaves the block. For that, done has to be declared before the guard, so that it
    // is destroyed after it.
    struct MeterEnd {
      TMeterMonitor& m;
      int& done;
      ~MeterEnd() { m.End(done, 0, false); }
    };
    int done = 0;
    const MeterEnd end{meter, done};
    FVDM->StartTransaction();
    try {
      // The meter gets the count before it is raised: three callbacks report 0, 1 and 2, and the
      // Advance after the loop reports the final 3. The callback always answers true and so never
      // asks to stop.
      result = bulktin::PostRows(db, shown_, [&]() {
        meter.Advance(done++, 0);
        QCoreApplication::processEvents();
        return true;
      });
      meter.Advance(done, 0);
    } catch (...) {
      // The rollback comes first so that nothing stays half posted; the refill then gives the
      // buttons back, and rethrowing leaves the message to the caller.
      FVDM->Rollback();
      Refill(standing);
      throw;
    }
  }
  const QString counts = QString::number(result.Rows) + QStringLiteral(" responses posted: ") +
                         QString::number(result.ReturnsChanged) + QStringLiteral(" returns and ") +
                         QString::number(result.RecipientsChanged) +
                         QStringLiteral(" recipients updated.");
  if (result.Failed > 0) {
    // Part of the post failed: say which, and let the user undo all of it.
    fvui::MessageRequest failed;
    failed.kind = fvui::MessageKind::Warning;
    failed.caption = file;
    // At most ten failed statements are listed, so the box stays readable: eleven failures show
    // ten lines and "...", while the number above them is the full count.
    failed.text = counts + QStringLiteral("\r\n\r\n") + QString::number(result.Failed) +
                  QStringLiteral(" statements failed:\r\n") +
                  result.FailedWhat.mid(0, 10).join(QStringLiteral("\r\n")) +
                  (result.FailedWhat.size() > 10 ? QStringLiteral("\r\n...") : QString()) +
                  QStringLiteral("\r\n\r\nKeep the results that were posted?  (No undoes the "
                                 "whole posting.)");
    failed.buttons = fvui::buttonsOf(fvui::ButtonSet::YesNo);
    // The transaction is still open while the question is on the screen. Both answers must end it,
    // Yes by committing and No by rolling back, or it would stay open after the method returns.
    if (fvui::prompter().message(failed) == fvui::DialogResult::Yes) {
      FVDM->Commit();
    } else {
      FVDM->Rollback();
      fvui::prompter().information(file, QStringLiteral("Posting undone"));
    }
  } else {
    FVDM->Commit();
    if (fvMain) fvMain->ShowNotification(file, QStringLiteral("Posting complete"));
    fvui::prompter().information(file, QStringLiteral("Posting complete\r\n\r\n") + counts);
  }
  Refill(standing);
  // Runs after a commit and after a chosen rollback alike, so the open form windows agree with the
  // database in both cases.
  RefreshOpenFormWindows();
}

// Writes the shown rows to the CSV beside the response file, in the grid's order and with its
// filter, so suppressed matches are missing from it. The header and the cells must keep the same
// column order.
void TfmBulkTINReport::ExportToCSVClick() {
  // Each value is put in quotes and a quote inside it is doubled, so A "B" becomes "A ""B""".
  // Commas in a recipient's name then do not split the column.
  auto quote = [](const QString& v) {
    QString q = v;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
  };
  QByteArray csv = "\"Client ID\",\"Tax Form\",\"Recipient\",\"Type\",\"TIN\",\"Bulk TIN Test Results\"\r\n";
  for (const auto& r : shown_) {
    const QStringList cells{r.ClientId, BulkTinFormDesc(r.FormId), r.Recipient,
                            bulktin::TypeOfTin(r.TinType), r.Tin, bulktin::ShortText(r.ResultCode)};
    QStringList quoted;
    for (const QString& c : cells) quoted << quote(c);
    csv += quoted.join(QLatin1Char(',')).toUtf8() + "\r\n";
  }
  if (!Vexmo::ReplacePrivateFile(csvFile_, csv)) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to write ") + csvFile_);
  }
  fvui::MessageRequest done;
  done.kind = fvui::MessageKind::Information;
  done.caption = QStringLiteral("Results successfully exported to:");
  done.text = csvFile_;
  done.topMost = true;
  fvui::prompter().message(done);
}

// Works on the current row, not on the point where the menu was opened. The row is tested again
// because the handler indexes shown_ directly.
void TfmBulkTINReport::popupPropertiesClick() {
  const QModelIndex at = BulkTinGrid->currentIndex();
  if (!at.isValid() || at.row() >= shown_.size()) return;
  const auto& r = shown_.at(at.row());
  const QString type = bulktin::TypeOfTin(r.TinType);
  fvui::MessageRequest m;
  m.kind = fvui::MessageKind::Information;
  m.caption = QStringLiteral("Recipient Properties");
  m.text = QStringLiteral("Record ID: ") + QString::number(r.Counter) +
           QStringLiteral("\r\nRecipient: ") + r.Recipient + QStringLiteral("\r\nTIN: ") +
           Vexmo::FormatTIN(type, r.Tin, false) + QStringLiteral("\r\nInternal Key: ") +
           QString::number(r.BulkTinId) + QStringLiteral("\r\nClient: ") + r.ClientId +
           QStringLiteral("\r\nForm: ") + BulkTinFormDesc(r.FormId) + QStringLiteral("\r\nResponse = ") +
           bulktin::ShortText(r.ResultCode);
  m.topMost = true;
  fvui::prompter().message(m);
}

// ---------------------------------------------------------------------------------------------
// The commands

namespace bulktin {

// Asks for a client and a folder, reads the TINs, writes the request file and reports the totals.
// The missingTin flag picks between a response file of missing TINs and a transmittal for testing;
// it is passed to both BuildRequest and RequestFileName, so the contents and the name stay in
// step.
void CreateBulkTinClick(bool missingTin) {
  if (!FVDM) return;
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const QString caption = missingTin ? QStringLiteral("Create a Missing TIN Response File")
                                     : QStringLiteral("Create a Bulk TIN Transmittal");
  auto notice = [](const QString& title, const QString& text) {
    if (fvMain) fvMain->ShowNotification(title, text);
  };
  // The active client, else the client list's current one.
  QString proposed = ActiveClientId;
  if (proposed.trimmed().isEmpty() && fvLocateClient && fvLocateClient->Client.active() &&
      !fvLocateClient->Client.isEmpty()) {
    proposed = fvLocateClient->Client.fieldByName(QStringLiteral("Id")).asString().trimmed();
  }
  QString clientId;
  // Repeats until the answer is blank, meaning all clients, or names an existing client; Cancel
  // leaves the command. Both sides of the look-up are in capitals, so "abc" finds a client stored
  // as "Abc". A wrong ID is offered again for correction.
  for (;;) {
    fvui::prompter().beep();
    const std::optional<QString> answer = fvui::prompter().inputBox(
        caption, QStringLiteral("Specific Client ID < leave blank for all clients >"), proposed);
    if (!answer) {
      // Clears a "not found" notice that an earlier turn of the loop may have left on the screen.
      notice(QString(), QString());
      return;
    }
    clientId = answer->trimmed().toUpper();
    if (clientId.isEmpty()) break;
    const qlonglong found =
        db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {Client} WHERE UPPER(Id)=:id"),
                       {{QStringLiteral("id"), clientId}})
            .toLongLong();
    if (found > 0) break;
    notice(QStringLiteral("Error"),
           QStringLiteral("Client ID \"") + clientId + QStringLiteral("\" not found?"));
    proposed = clientId;
  }
  notice(QString(), QString());
  // With form windows open, the main window is out of the way while the folder is chosen.
  const bool hideMain = fvMain && fvMain->isVisible() && fvMain->FormWindowCount() > 0;
  if (hideMain) fvMain->hide();
  QString folder;
  // The main window has to come back even if the folder dialog throws; otherwise the program would
  // go on running with its window hidden.
  try {
    folder = BrowseForFolder(
        fvMain, QStringLiteral("Select a folder for your ") +
                    (missingTin ? QStringLiteral("response file") : QStringLiteral("transmittal")) +
                    QStringLiteral("..."),
        BulkTinStoredFolder());
  } catch (...) {
    if (hideMain) fvMain->show();
    throw;
  }
  if (hideMain) fvMain->show();
  // An empty folder means the choice was cancelled: nothing is read or written, and the remembered
  // folder stays as it was.
  if (folder.isEmpty()) return;
  // The main window's meter runs over the records selected; the file is written whole once
  // they are read, so a run that fails leaves the earlier file as it was.
  TRequestResult request;
  {
    fvui::WaitCursor wait;
    TMeterMonitor meter;
    request = BuildRequest(db, clientId, missingTin, &meter);
  }
  // Remembered only after the records were read, so a run that fails in BuildRequest does not
  // change the folder offered next time.
  BulkTinStoreFolder(folder);
  const QString file = RequestFileName(folder, clientId, missingTin);
  QString error;
  // No lines: no file (an earlier one of the name is removed).
  if (!WriteRequestFile(file, request.Lines, &error)) Vexmo::ErrorAbort(error);
  const QString forClient =
      clientId.isEmpty() ? QString() : QStringLiteral(" for client ") + clientId;
  if (request.Lines.isEmpty()) {
    notice(missingTin ? QStringLiteral("Create Response File")
                      : QStringLiteral("Create Bulk TIN Transmittal"),
           (missingTin ? QStringLiteral("No missing TINs detected")
                       : QStringLiteral("There are no TINs to be tested")) +
               forClient);
    return;
  }
  fvui::MessageRequest done;
  done.kind = fvui::MessageKind::Information;
  done.topMost = true;
  const QString name = QFileInfo(file).fileName();
  if (missingTin) {
    done.caption = QStringLiteral("Total TINs Missing = ") + QString::number(request.Lines.size());
    done.text = QStringLiteral("Response file \"") + name + QStringLiteral("\"\r\n\r\n") +
                QStringLiteral("has been written to folder\r\n\r\n") + folder +
                QStringLiteral("\r\n\r\nTo print W-9s, open this response file using the "
                               "selection\r\n\r\n\"Module -> TIN Matching -> Open a Missing TIN "
                               "Response File...\"");
  } else {
    done.caption = QStringLiteral("Total TINs to be tested = ") + QString::number(request.Lines.size());
    done.text = QStringLiteral("Transmittal \"") + name + QStringLiteral("\"\r\n\r\n") +
                QStringLiteral("has been written to folder\r\n\r\n") + folder +
                QStringLiteral("\r\n\r\nDuplicate TINs not tested this session = ") +
                QString::number(request.Duplicates);
  }
  fvui::prompter().message(done);
}

// Unpacks every readable entry into the archive's own folder, replacing files of the same name,
// and returns the path where the response text should be: "BULKTIN_7.ZIP" gives "BULKTIN_7.TXT".
// Whether such an entry existed is not checked here; the caller finds out when it opens the file.
QString ExtractResponseArchive(const QString& zipFile, const QString& password) {
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(zipFile).constData(), ZIP_RDONLY, &code);
  // The lines below use the handle without another test, so they count on ErrorAbort not
  // returning.
  if (!archive) Vexmo::ErrorAbort(QStringLiteral("Unable to open ") + zipFile);
  const QByteArray key = password.toUtf8();
  // Setting a default password does not disturb entries stored without encryption; they are read
  // as usual.
  if (!key.isEmpty()) zip_set_default_password(archive, key.constData());
  const QString folder = QFileInfo(zipFile).path();
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* raw = zip_get_name(archive, zip_uint64_t(i), 0);
    if (!raw) continue;
    // Only the entry's file name: nothing lands outside the archive's folder.
    const QString name = QFileInfo(QString::fromUtf8(raw)).fileName();
    // A folder entry such as "a/" has no file name and is dropped here, while "a/b.txt" becomes
    // "b.txt". Two entries with the same file name in different folders end up in one file, the
    // later one winning.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) continue;
    zip_file_t* entry = zip_fopen_index(archive, zip_uint64_t(i), 0);
    if (!entry) continue;  // the password does not open it: skipped
    QByteArray data;
    char buffer[16384];
    zip_int64_t n;
    bool ok = true;
    while ((n = zip_fread(entry, buffer, sizeof buffer)) > 0) data.append(buffer, int(n));
    // A negative count is a read error, for instance a failed checksum. The data is then thrown
    // away, so a damaged entry does not replace a good file from an earlier run.
    if (n < 0) ok = false;
    zip_fclose(entry);
    if (ok) Vexmo::ReplacePrivateFile(QDir(folder).filePath(name), data);
  }
  zip_close(archive);
  const QFileInfo fi(zipFile);
  return QDir(folder).filePath(fi.completeBaseName() + QStringLiteral(".TXT"));
}

// Stops at the first faulty line, so a response is taken whole or not at all. Lines are numbered
// from 1 for the message; blank ones were removed by the caller and do not count.
void CheckResponseLines(const QStringList& lines, const QString& fileName) {
  for (int i = 0; i < lines.size(); ++i) {
    if (const std::optional<QString> fault = ResponseLineFault(lines[i], i + 1)) {
      const QFileInfo fi(fileName);
      Vexmo::ErrorAbort(QStringLiteral("Unable to process results from\r\n\r\nFile specification: ") +
                        fi.fileName() + QStringLiteral("\r\n") + QStringLiteral("in folder: ") +
                        fi.path() + QStringLiteral("\r\n\r\n") + *fault);
    }
  }
}

// Lets the user pick a response, unpacks it if it is an archive, checks each line and shows the
// viewer. The missingTin flag only preselects the file filter; whether the viewer opens in
// missing-TIN mode is decided by the file's contents.
void ProcessBulkTinResponseClick(bool missingTin) {
  // 1. No form window may hold unposted changes: posting would update its rows underneath.
  if (fvMain && fvMain->MdiArea()) {
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) {
      auto* child = qobject_cast<TTaxChild*>(sub->widget());
      fvdb::Dataset* data = child ? child->MainDataSet() : nullptr;
      // Only a dataset in Edit or Insert state blocks the command; a window without a form, or
      // with its data closed, is passed over. The first blocking window is brought to the front so
      // the user sees which one is meant.
      if (!data || !data->active()) continue;
      const fvdb::DatasetState state = data->state();
      if (state != fvdb::DatasetState::Edit && state != fvdb::DatasetState::Insert) continue;
      fvMain->MdiArea()->setActiveSubWindow(sub);
      fvui::prompter().warning(QStringLiteral("Response File Processing"),
                               QStringLiteral("Please post or cancel your changes to form ") +
                                   child->FormName + QStringLiteral(" before continuing."));
      return;
    }
  }
  TTopMostOpenDialog open;
  open.HelpContext = 2960;  // the response codes and the response window
  open.Title = QStringLiteral("Select a response file...");
  open.InitialDir = BulkTinStoredFolder();
  open.Filter = QStringLiteral(
      "BULKTIN Results|BULKTIN*_*.TXT;BULKTIN*_*.ZIP|Missing TINs|MISSING_TIN*.TXT|Text files "
      "(*.TXT)|*.TXT|ZIP archives (*.ZIP)|*.ZIP|All files (*.*)|*.*");
  // Filter numbers start at 1: 1 is the BULKTIN results entry and 2 the missing-TIN entry of the
  // list above, so reordering that list means changing these.
  open.FilterIndex = missingTin ? 2 : 1;
  if (!open.Execute(fvMain)) {
    // With no form window open, a cancelled choice would leave the main window empty, so the
    // client management command is started instead.
    if (fvMain && fvMain->FormWindowCount() == 0 && fvMain->muMainModuleClientManagement) {
      fvMain->muMainModuleClientManagement->trigger();
    }
    return;
  }
  const QString selected = open.FileName;
  QString textFile = selected;
  if (selected.endsWith(QLatin1String(".ZIP"), Qt::CaseInsensitive)) {
    fvui::WaitCursor wait;
    textFile = ExtractResponseArchive(selected, BulkTinTransferPassword());
  }
  QFile f(textFile);
  if (!f.open(QIODevice::ReadOnly)) {
    Vexmo::ErrorAbort(QStringLiteral("Failed to open: \r\n") + textFile +
                      QStringLiteral("\r\n\r\nFrom source: \r\n") + selected);
  }
  // Split, trimmed and skipped the same way as in OpenResponse, so the line number in an error
  // message equals the record number the viewer would show. A change to one reader belongs in the
  // other too.
  QStringList lines;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = QString::fromLatin1(raw).trimmed();
    if (!line.isEmpty()) lines << line;
  }
  if (lines.isEmpty()) Vexmo::ErrorAbort(QStringLiteral("'") + textFile + QStringLiteral("' is empty"));
  CheckResponseLines(lines, textFile);
  // Missing-TIN mode requires every line to begin with "3;"; one line with another code opens the
  // normal viewer with posting allowed. The empty file was rejected above, so 0 of 0 cannot count
  // as all.
  int typeThree = 0;
  for (const QString& l : lines) {
    if (l.startsWith(QLatin1String("3;"))) ++typeThree;
  }
  TfmBulkTINReport viewer(fvMain);
  viewer.SetSourceFile(selected);
  viewer.OpenResponse(textFile);
  viewer.SetMissingTinMode(typeThree == lines.size());
  fvui::prompter().execDialog(viewer);
}

// Renames a transmittal within its folder, offering the present name as the starting text. Cancel,
// a blank answer or an unchanged name ends it without a message.
void RenameBulkTinClick() {
  TTopMostOpenDialog open;
  open.HelpContext = 2970;  // TIN matching
  open.Title = QStringLiteral("Locate the %1 transmittal to be renamed...").arg(QStringLiteral("BULKTIN"));
  open.InitialDir = BulkTinStoredFolder();
  open.Filter = QStringLiteral(
      "BULKTIN (Pub. 2108A compliant)|BULKTIN*.TXT|Text files (*.txt)|*.txt|All files (*.*)|*.*");
  if (!open.Execute(fvMain)) return;
  const QFileInfo fi(open.FileName);
  const std::optional<QString> answer = fvui::prompter().inputBox(
      QStringLiteral("Rename ") + fi.fileName(), QStringLiteral("Enter the TRACKING number:"),
      fi.fileName());
  if (!answer) return;
  const QString name = answer->trimmed();
  if (name.isEmpty() || name == fi.fileName()) return;
  // A name only: no folder part may move the file elsewhere.
  if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String(".")) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to rename %1").arg(fi.absoluteFilePath()));
  }
  const QString target = QDir(fi.path()).filePath(name);
  // QFile::rename does not overwrite an existing file but gives no reason when it refuses; testing
  // first lets the message name the file in the way.
  if (QFileInfo::exists(target)) Vexmo::ErrorAbort(target + QStringLiteral(" already exists"));
  if (!QFile::rename(fi.absoluteFilePath(), target)) {
    Vexmo::ErrorAbort(QStringLiteral("Unable to rename %1").arg(fi.absoluteFilePath()));
  }
  fvui::prompter().information(QStringLiteral("Success"),
                               fi.fileName() + QStringLiteral(" renamed to ") + name);
}

// Packs the chosen transmittal into an archive beside it, then passes it on by the first way that
// works: the web-mail window, a mail program, or else a message saying where the archive lies. The
// archive stays on disk in each case.
void TinMatchingServiceClick() {
  if (!fvMain) return;
  TTopMostOpenDialog open;
  open.HelpContext = 5215;  // the outsourcing services
  open.Title =
      QStringLiteral("Locate the %1 transmittal to be processed...").arg(QStringLiteral("BULKTIN"));
  open.InitialDir = BulkTinStoredFolder();
  open.Filter = QStringLiteral("BULKTIN (Pub. 2108A compliant)|BULKTIN*.TXT");
  if (!open.Execute(fvMain)) return;
  const QFileInfo fi(open.FileName);
  // "BULKTIN_A.TXT" is packed as "BULKTIN_A.ZIP" in the same folder.
  const QString zipName = QDir(fi.path()).filePath(fi.completeBaseName() + QStringLiteral(".ZIP"));
  const TServiceSettings s = fvMain->ServiceRequests().Settings();
  QString error;
  if (!CreateServiceArchive(fi.absoluteFilePath(), zipName, s.ArchivePassword, &error)) {
    Vexmo::ErrorAbort(error);
  }
  const QString subject = MakeServiceSubject(QStringLiteral("T"), QStringLiteral("FV2015"));
  // The web-mail window is tried only when MAPI mail is off. A false return is not an error:
  // control goes on to the ordinary mail step below.
  if (!fvMain->ServiceRequests().MapiMail() && fvMain->ServiceRequests().WebMail()) {
    // The web-mail window takes the order; without one the archive goes by mail below.
    TWebMailRequest request;
    request.BulkTinService = true;
    request.BulkTinTransmittal = zipName;
    if (TServiceRequests::RunWebMail(request)) return;
  }
  if (fvMain->ServiceRequests().MapiMail() || fvMain->ServiceRequests().WebMail()) {
    const TMailMessage message{s.TinMatchingEmail, subject,
                               MailBody(TMailSender::TinMatching, s.TinMatchingEmail), {zipName}};
    // If no mail program accepts the message, the user is told the archive's path and can send it
    // by hand.
    if (!ComposeMail(message)) {
      fvui::prompter().information(
          subject, QStringLiteral("No mail program took the message. The archive is\r\n\r\n") + zipName);
    }
  } else {
    fvui::prompter().information(subject, QStringLiteral("The archive is\r\n\r\n") + zipName);
  }
}

// Puts the transmittal folder on the clipboard before the page opens, so it can be pasted there
// when a file is asked for. The page address can be changed in the settings; the one given here is
// the default.
void IrsEServicesClick() {
  if (!fvMain) return;
  fvMain->CopyToClipboard(QDir::toNativeSeparators(BulkTinStoredFolder()) + QLatin1Char('/'));
  const QString page = fvMain->SettingsKey()
                           .readString(QStringLiteral("Services\\FV2015"),
                                       QStringLiteral("EServicesPage"),
                                       QStringLiteral("https://la.www4.irs.gov/e-services/"))
                           .trimmed();
  fvMain->OpenWebPage(page);
}

void CopyPathBulkTinClick() {
  if (!fvMain) return;
  // The empty client ID and the false flag give the name of the all-clients transmittal. The path
  // is only worked out, so it is copied whether or not that file has been created.
  fvMain->CopyToClipboardNotify(RequestFileName(BulkTinStoredFolder(), QString(), false));
}

void PrintFormW7Click() {
  const QString file = QDir(UserGuideFolder).filePath(QStringLiteral("W7.PDF"));
  // The IRS form is not shipped: where to get it and where to put it.
  if (!QFileInfo::exists(file))
    Vexmo::ErrorAbort(MissingGuideDocumentText(QStringLiteral("W7.PDF"), UserGuideFolder));
  OpenDocumentOrStop(file);
}

}  // namespace bulktin

// Ties the commands above to the main window's menu by item name, so each string must match its
// menu item. It also installs two hooks: the result texts and the form windows' TIN pane.
void RegisterBulkTinCommands() {
  using namespace bulktin;
  // Creating and opening each have two menu items served by one function; the lambdas supply the
  // flag, false for Bulk TIN and true for missing TINs.
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleCreateBULKTIN"),
                          []() { CreateBulkTinClick(false); });
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleCreateMissingTIN"),
                          []() { CreateBulkTinClick(true); });
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleProcessBULKTINResponse"),
                          []() { ProcessBulkTinResponseClick(false); });
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleOpenMissingTIN"),
                          []() { ProcessBulkTinResponseClick(true); });
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleRenameBULKTIN"), &RenameBulkTinClick);
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleIRSTINTestingService"),
                          &TinMatchingServiceClick);
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleIRSEServices"), &IrsEServicesClick);
  TfvMain::SetMenuCommand(QStringLiteral("muMainModuleCopyPathBulkTin"), &CopyPathBulkTinClick);
  TfvMain::SetMenuCommand(QStringLiteral("muMainHelpPrintFormW7"), &PrintFormW7Click);
  // The TIN-matching pane every form window updates for its current return.
  TfvMain::SetTinResultTexts(&LongText);
  // The main window is looked up at each call rather than captured, so a form window that reports
  // while there is no main window does no harm.
  TTaxChild::TinMatchPane = [](bool applies, const QString& result, int id) {
    if (fvMain) fvMain->ShowTINStatus(applies, result, id);
  };
}
