// The existing-transmittal dialog and the wait window.
#include "efile/AppendDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

#include "controls/PrintTListView.h"
#include "controls/TopMostDialogs.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"

// Provides the windows shown around an electronic transmittal file: the list of filers already in
// it, a progress window for the scan and a retry prompt. The handler functions at the end return
// callables that create these windows on demand and turn the user's answer into a result. The list
// dialog has two modes, one offering Append and one offering Delete and Close. Deleting and
// cancelling both end with CancelResult, and only DeleteIndex tells them apart.
TfrmAppend::TfrmAppend(QWidget* parent) : QDialog(parent) {
  setObjectName("frmAppend");
  setProperty("HelpContext", 5210);  // F1 anywhere in the window
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  List = new QTreeWidget(this);
  List->setRootIsDecorated(false);
  List->setSelectionBehavior(QAbstractItemView::SelectRows);
  List->setEditTriggers(QAbstractItemView::NoEditTriggers);
  List->setHeaderLabels(
      {"Filer's Name", "Taxpayer Id", "CFSP", "Year", "Form", "Recipients", "CORR-G", "CORR-C"});
  const int widths[] = {260, 71, 43, 41, 72, 70, 60, 60};
  int all = 0;
  for (int i = 0; i < 8; ++i) {
    List->setColumnWidth(i, widths[i]);
    all += widths[i];
    if (i > 0) List->headerItem()->setTextAlignment(i, Qt::AlignCenter);
  }
  List->setMinimumWidth(all + 2 * List->frameWidth() + 4);  // every column in sight
  CountLabel = new QLabel("Total Filers", this);
  Indicator = new QLabel("FILER ALREADY EXISTS IN THIS TRANSMITTAL", this);
  Indicator->hide();
  PrintButton = new QPushButton(QIcon::fromTheme("document-print"), "Print", this);
  PrintButton->setObjectName("bPrint");
  PrintButton->setToolTip("Print this list");
  DeleteButton = new QPushButton("&Delete", this);
  DeleteButton->setToolTip("Delete a filer from this transmittal");
  DeleteButton->hide();
  AppendButton = new QPushButton("&Append", this);
  CancelButton = new QPushButton("&Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CountLabel);
  buttons->addStretch();
  buttons->addWidget(Indicator);
  buttons->addStretch();
  buttons->addWidget(PrintButton);
  buttons->addWidget(DeleteButton);
  buttons->addWidget(CancelButton);
  buttons->addWidget(AppendButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(List);
  layout->addLayout(buttons);
  blink_ = new QTimer(this);
  blink_->setInterval(1000);
  connect(blink_, &QTimer::timeout, this,
          [this] { Indicator->setVisible(!Indicator->isVisible()); });
  connect(AppendButton, &QPushButton::clicked, this, [this] {
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    done(AppendResult);
  });
  connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
  connect(DeleteButton, &QPushButton::clicked, this, &TfrmAppend::DeleteClicked);
  connect(PrintButton, &QPushButton::clicked, this, fvui::guarded([this] { PrintClicked(); }));
  PrintList = [](QPrinter& printer, const QString& title, const QTreeWidget& list) {
    return PrintListView(printer, title, list, true, true, 0, false);
  };
}

// Needs the base call first and the frame's size, title bar included. On a 1920 x 1080 screen a
// 700 x 400 frame goes to x 610, y 580.
void TfrmAppend::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred across the screen, its bottom edge 100 pixels above the screen's.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    const QRect frame = frameGeometry();
    move(area.left() + (area.width() - frame.width()) / 2,
         area.top() + area.height() - 100 - frame.height());
  }
  raise();
  // The label is hidden during half of each blink, so the running timer is tested as well. The
  // sound is optional: without a main window, a player or the file, nothing is played.
  if (Indicator->isVisible() || blink_->isActive()) {
    const QString ding = ::ResourcesFolder + QStringLiteral("/ding.wav");
    if (fvMain && fvMain->PlaySoundFile && QFileInfo::exists(ding)) fvMain->PlaySoundFile(ding);
  }
}

void TfrmAppend::closeEvent(QCloseEvent* event) {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  QDialog::closeEvent(event);
}

// Ends with the dialog's own CancelResult instead of the base class's code. Escape comes here too,
// and so does the title bar's close button, through QDialog's closeEvent.
void TfrmAppend::reject() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  done(CancelResult);
}

void TfrmAppend::PrintClicked() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  QPrinter printer;
  TTopMostPrinterSetupDialog setup(&printer);
  if (!setup.Execute(this)) return;
  const QString title = windowTitle() + QStringLiteral(" - ") + CountLabel->text();
  // The notice appears only when the print function reports success. PrintList can be replaced,
  // and an empty one prints nothing.
  if (PrintList && PrintList(printer, title, *List) && fvMain)
    fvMain->ShowNotification(windowTitle(),
                             QStringLiteral("Now printing on ") + printer.printerName());
}

// The cancel button keeps its action in manage mode and only changes its label, since there is no
// append to call off.
void TfrmAppend::SetManageMode(bool on) {
  manageMode_ = on;
  DeleteButton->setVisible(on);
  CancelButton->setText(on ? "&Close" : "&Cancel");
  AppendButton->setVisible(!on);
  AppendButton->setEnabled(!on);
}

void TfrmAppend::SetFilers(const QList<TFilerListItem>& filers) {
  List->clear();
  bool marked = false;
  for (const TFilerListItem& f : filers) {
    // Rows keep the order of `filers`. DeleteClicked reports a row's position, so sorting the list
    // here would make that number point to another filer.
    auto* item = new QTreeWidgetItem(List);
    item->setText(0, f.FilerName);
    item->setText(1, f.TaxpayerId);
    item->setText(2, f.Cfsp ? "X" : "");
    item->setText(3, f.Year);
    item->setText(4, f.Form);
    item->setText(5, QString::number(f.Recipients));
    // The correction columns show whether there are any, not how many: 3 gives X and 0 stays
    // blank.
    item->setText(6, f.CorrG > 0 ? "X" : "");
    item->setText(7, f.CorrC > 0 ? "X" : "");
    for (int i = 1; i < 8; ++i) item->setTextAlignment(i, Qt::AlignCenter);
    marked = marked || f.AlreadyExists;
  }
  CountLabel->setText("Total filers: " + QString::number(filers.size()));
  if (marked) MarkFilerOnFile();
  // A column too narrow for what it shows (a font wider than the one the widths were set for)
  // grows to its text.
  const QFontMetrics fm(List->font());
  // Column 0 is left out, so a long filer name does not widen the window. The others only grow: a
  // 41 pixel column whose text measures 36 becomes 48 with the 12 pixels of padding.
  for (int i = 1; i < List->columnCount(); ++i) {
    int wide = List->columnWidth(i);
    for (int r = 0; r < List->topLevelItemCount(); ++r)
      wide = qMax(wide, fm.horizontalAdvance(List->topLevelItem(r)->text(i)) + 12);
    List->setColumnWidth(i, wide);
  }
  // The minimum set in the constructor is too small once a column has grown, so it is worked out
  // again.
  int all = 0;
  for (int i = 0; i < List->columnCount(); ++i) all += List->columnWidth(i);
  List->setMinimumWidth(all + 2 * List->frameWidth() + 4);
}

// Fills the same list with the caller's own headings and rows. Unlike SetFilers it leaves the
// column widths as they are.
void TfrmAppend::SetRows(const QStringList& headers, const QList<QStringList>& rows,
                         const QString& countText, bool marked) {
  List->clear();
  List->setColumnCount(int(headers.size()));
  List->setHeaderLabels(headers);
  for (int i = 1; i < headers.size(); ++i) List->headerItem()->setTextAlignment(i, Qt::AlignCenter);
  for (const QStringList& r : rows) {
    auto* item = new QTreeWidgetItem(List);
    for (int i = 0; i < r.size(); ++i) {
      item->setText(i, r[i]);
      if (i > 0) item->setTextAlignment(i, Qt::AlignCenter);
    }
  }
  CountLabel->setText(countText);
  if (marked) MarkFilerOnFile();
}

void TfrmAppend::MarkFilerOnFile() {
  // Shown at once because the timer's first toggle comes only after a full second.
  Indicator->show();
  blink_->start();
}

void TfrmAppend::DeleteClicked() {
  // Cleared first, so that a refused or failed attempt does not leave an earlier row number
  // behind.
  deleteIndex_ = 0;
  QTreeWidgetItem* item = List->currentItem();
  // The current item may have the focus without being selected, and only a selected row counts as
  // the user's choice.
  if (!item || !item->isSelected()) {
    fvui::prompter().message(fvui::MessageKind::Information, "Delete from Transmittal",
                             "Click on the " + List->headerItem()->text(0) + " and try again!",
                             fvui::ButtonSet::Ok, 0, true);
    return;
  }
  const QString name = item->text(0);
  QString shown = name;
  // The arrow marks the row while the question is open. The original name is put back whatever the
  // answer, and the test keeps a name that already has the arrow from getting two.
  if (!shown.startsWith("==> ")) shown = "==> " + shown;
  item->setText(0, shown);
  const bool yes = Vexmo::ConfirmDelete("\r\n" + name + "\r\n\r\nfrom this transmittal");
  item->setText(0, name);
  if (yes) {
    // Counted from 1, so that 0 can mean no deletion: the first row gives 1.
    deleteIndex_ = List->indexOfTopLevelItem(item) + 1;
    done(CancelResult);
  }
}

TfrmFVWait::TfrmFVWait(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Loading...");
  // Customised hints with only a title leave out the close button, so the user cannot dismiss the
  // window during the scan.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                 Qt::WindowTitleHint);
  setSizeGripEnabled(true);
  Bar = new QProgressBar(this);
  Bar->setValue(0);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Bar);
}

TMagBase::ExistingHandler ExistingTransmittalHandler() {
  return [](const QString& fileName, const QList<TFilerListItem>& filers, bool manageMode) {
    TfrmAppend dialog;
    dialog.setWindowTitle(fileName);
    dialog.SetManageMode(manageMode);
    dialog.SetFilers(filers);
    const int result = fvui::prompter().execDialog(dialog);
    TMagBase::ExistingChoice choice;
    // A cancel matches neither branch and returns the choice as constructed. Deleting the second
    // row gives Delete with index 2.
    if (result == TfrmAppend::AppendResult && !manageMode)
      choice.kind = TMagBase::ExistingChoice::Append;
    else if (dialog.DeleteIndex() > 0)
      choice = {TMagBase::ExistingChoice::Delete, dialog.DeleteIndex()};
    return choice;
  };
}

std::function<void(int, int)> ScanWaitHandler() {
  struct Scan {
    std::unique_ptr<TfrmFVWait> window;
    std::unique_ptr<fvui::TProgressThrottle> meter;
  };
  // Held by shared_ptr because std::function needs a copyable callable and the unique_ptr members
  // are not. Copies of the handler therefore drive the same window.
  auto scan = std::make_shared<Scan>();
  return [scan](int done, int total) {
    // A count of 0 starts a new scan with a fresh window. The second test covers a scan whose
    // first report is already above 0.
    if (done == 0 || !scan->window) {
      scan->window = std::make_unique<TfrmFVWait>(QApplication::activeWindow());
      scan->window->setObjectName(QStringLiteral("frmFVWait"));
      scan->window->Bar->setMaximum(total);
      scan->window->adjustSize();
      // Centred over the active window; without one the window system places it.
      if (QWidget* over = scan->window->parentWidget())
        scan->window->move(over->geometry().center() - scan->window->rect().center());
      scan->window->show();
      scan->meter = std::make_unique<fvui::TProgressThrottle>(scan->window->Bar);
      scan->meter->begin(total);
    }
    // Also true for an empty scan: with 0 of 0 the window is created and closed within the same
    // call.
    if (done >= total) {
      // The meter was built on the window's bar, so it goes first.
      scan->meter.reset();
      scan->window.reset();  // closes before the existing-file dialog shows
      return;
    }
    scan->meter->setValue(done);
  };
}

std::function<bool(const QString&)> CannotCreateHandler() {
  return [](const QString& fileName) {
    const fvui::DialogResult answer = fvui::prompter().message(
        fvui::MessageKind::Error, QStringLiteral("Electronic Reporting"),
        QStringLiteral("Cannot create ") + fileName, fvui::ButtonSet::RetryCancel);
    // There is no path that returns false: anything but Retry goes to abortSilently, and true asks
    // the caller to try again.
    if (answer != fvui::DialogResult::Retry) fvui::abortSilently();
    return true;
  };
}
