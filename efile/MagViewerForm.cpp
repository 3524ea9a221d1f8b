// The transmittal viewer window and the Form 4804 print.
#include "efile/MagViewerForm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/vexmo/Messages.h"
#include "efile/AppendDialog.h"
#include "efile/SelDrive.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/Guard.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/FormTemplate.h"
#include "printing/FormsDbTemplates.h"
#include "printing/PrintGrid.h"
#include "shell/Main.h"

// Shows one transmittal in a window with a tree of forms, payers and payees, a paged record list
// and a column ruler, and prints its Form 4804. OpenTransmittalViewer reuses the window held in
// gViewer or creates one, and the file then goes through OpenDialog, OpenFile and LoadFile.
// LoadFile fills Records, Form4804 and the page state that the other methods rely on. Tree items
// carry their record number, by which SelectNode and SelectLine keep tree and list in step. A
// failed load closes the window, which deletes itself, so callers must go by the returned result.
QPointer<TMagViewer> gViewer;

namespace {
// Negative, so that they cannot clash with record numbers, which start at 1 and are stored in the
// same item data.
constexpr int kRootData = -1;
constexpr int kFormData = -2;
}  // namespace

// --- Form 4804 options ------------------------------------------------------------------------

Tfrm4804Opts::Tfrm4804Opts(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm4804Opts"));
  setWindowTitle(QStringLiteral("Form 4804 Options"));
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral(" &Type of files transmitted "), this);
  auto* gl = new QVBoxLayout(group);
  rgTypeOfFiles = new QButtonGroup(this);
  // The ids run from 0 in the order of the texts and are the TypeOfFiles values of T4804Data, so
  // the order of the texts must not change.
  int id = 0;
  for (const char* text : {"Original", "Test", "Replacement", "Correction"}) {
    auto* b = new QRadioButton(QLatin1String(text), group);
    rgTypeOfFiles->addButton(b, id++);
    gl->addWidget(b);
  }
  layout->addWidget(group);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&Print"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  SetTypeOfFiles(0);
}

void Tfrm4804Opts::keyPressEvent(QKeyEvent* event) {
  // Enter that reaches the dialog moves to the next control; passed on to QDialog it could press
  // the default button and start the print.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    focusNextChild();
    return;
  }
  QDialog::keyPressEvent(event);
}

// With no button checked checkedId is -1, which becomes 0, Original.
int Tfrm4804Opts::TypeOfFiles() const { return qMax(0, rgTypeOfFiles->checkedId()); }

void Tfrm4804Opts::SetTypeOfFiles(int type) {
  // A type without a button leaves the choice as it was.
  if (QAbstractButton* b = rgTypeOfFiles->button(type)) b->setChecked(true);
}

void Print4804(QPainter& painter, fvprint::ITemplateStore& store, const T4804Data& data,
               bool realTimeMode, int dpiX, int dpiY, QPoint unprintableOffset) {
  // Loaded before anything is drawn, so an error in reading the template leaves the painter
  // untouched.
  const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, QStringLiteral("F4804"));
  fvprint::PrintGrid grid;
  grid.PrinterPixelsPerInchX = dpiX;
  grid.PrinterPixelsPerInchY = dpiY;
  grid.PrinterOffsetX = unprintableOffset.x();
  grid.PrinterOffsetY = unprintableOffset.y();
  const QRect clip = painter.window();
  const QRect dest = fvprint::PlaceTemplate(grid, 0.5, 0.5, 7.5, 9.5, clip);
  const QMap<QString, QString> tokens = Form4804Tokens(data, realTimeMode);
  QHash<QString, QString> values;
  for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) values.insert(it.key(), it.value());
  // The clip is set between save and restore so that it does not stay on the caller's painter.
  painter.save();
  painter.setClipRect(clip);
  fvprint::ReplayTemplate(painter, tpl, dest, fvprint::TokenTable(values));
  painter.restore();
}

// --- the record list and the tree's pictures --------------------------------------------------

TNewListBox::TNewListBox(QWidget* parent) : QListWidget(parent) {
  // OnHScroll is looked up at the time of the signal, so it can be assigned after construction or
  // left empty.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, [this](int position) {
    if (OnHScroll) OnHScroll(position);
  });
}

// One character cell of the list's font. MoveMarker and paintEvent both take the width from here,
// so the area repainted matches the band drawn.
int TNewListBox::MarkerWidth() const {
  return QFontMetrics(font()).horizontalAdvance(QLatin1Char('W'));
}

// Takes an x in viewport coordinates; a negative one hides the band. The old rectangle has to be
// queued for repaint before markerX_ is overwritten, or the old band would stay on screen.
void TNewListBox::MoveMarker(int x) {
  const int w = MarkerWidth();
  // The band is drawn over again where it was and where it goes (as two inverted rectangles).
  if (markerX_ >= 0) viewport()->update(QRect(markerX_, 0, w, viewport()->height()));
  markerX_ = x;
  if (markerX_ >= 0) viewport()->update(QRect(markerX_, 0, w, viewport()->height()));
}

void TNewListBox::mousePressEvent(QMouseEvent* event) {
  // The right button is kept from QListWidget, so measuring a column changes neither the current
  // row nor the selection.
  if (event->button() == Qt::RightButton) {
    MoveMarker(int(event->position().x()));
    event->accept();
    return;
  }
  QListWidget::mousePressEvent(event);
}

void TNewListBox::mouseMoveEvent(QMouseEvent* event) {
  // A move event reports no single button, so the held buttons are tested here instead of
  // button().
  if (event->buttons() & Qt::RightButton) {
    MoveMarker(int(event->position().x()));
    event->accept();
    return;
  }
  QListWidget::mouseMoveEvent(event);
}

void TNewListBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // Letting go of the right button takes the band away; it shows just while the button is held.
    MoveMarker(-1);
    event->accept();
    return;
  }
  QListWidget::mouseReleaseEvent(event);
}

void TNewListBox::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (markerX_ < 0) return;
  QPainter p(viewport());
  // XOR with white inverts what the rows have just painted: black text on white turns white on
  // black. The base class must paint first, since its fresh rows are what gets inverted.
  p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p.fillRect(QRect(markerX_, 0, MarkerWidth(), viewport()->height()), Qt::white);
}

namespace {
// One picture of the tree: 14 x 14, drawn on a transparent ground.
QPixmap TreePicture(const std::function<void(QPainter&)>& draw) {
  QPixmap pix(14, 14);
  pix.fill(Qt::transparent);
  QPainter p(&pix);
  p.setRenderHint(QPainter::Antialiasing, false);
  draw(p);
  return pix;
}
void Person(QPainter& p, const QColor& body, bool sitting) {
  p.setPen(Qt::black);
  p.setBrush(QColor(255, 220, 180));
  p.drawEllipse(QRect(4, 0, 5, 5));
  p.setBrush(body);
  // The one-pixel outline adds one to width and height: the standing body starts at row 6 and ends
  // at row 13, the last of the 14. The sitting one is shorter and gets a leg below it.
  p.drawRect(sitting ? QRect(3, 6, 7, 4) : QRect(3, 6, 7, 7));
  if (sitting) p.drawRect(QRect(8, 10, 2, 3));
}
void Building(QPainter& p, bool open) {
  p.setPen(Qt::black);
  p.setBrush(QColor(160, 120, 60));
  p.drawRect(QRect(1, 3, 11, 9));
  p.setBrush(open ? QColor(255, 240, 120) : QColor(90, 60, 30));
  p.drawRect(QRect(5, 7, 3, 5));
  p.fillRect(QRect(3, 5, 2, 2), Qt::white);
  p.fillRect(QRect(8, 5, 2, 2), Qt::white);
}
}  // namespace

const QList<QPixmap>& ViewerImages() {
  // A picture's position in this list is its number, which SetNodeImage looks up, so a new one
  // belongs at the end. The list is built on the first call because a QPixmap needs the running
  // application object.
  static const QList<QPixmap> images = [] {
    QList<QPixmap> out;
    out << TreePicture([](QPainter& p) {  // no client
      p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
      p.drawRect(QRect(1, 3, 11, 9));
    });
    out << TreePicture([](QPainter& p) { Building(p, false); });
    out << TreePicture([](QPainter& p) { Person(p, QColor(40, 90, 200), false); });
    out << TreePicture([](QPainter& p) {  // a form
      p.setPen(Qt::black);
      p.setBrush(Qt::white);
      p.drawRect(QRect(2, 0, 9, 13));
      for (int y = 3; y <= 10; y += 2) p.drawLine(4, y, 9, y);
    });
    out << TreePicture([](QPainter& p) {  // the file
      p.setPen(Qt::black);
      p.setBrush(QColor(70, 140, 70));
      p.drawRect(QRect(1, 1, 11, 11));
      p.fillRect(QRect(3, 2, 7, 4), Qt::white);
    });
    out << TreePicture([](QPainter& p) { Person(p, QColor(40, 150, 90), true); });
    out << TreePicture([](QPainter& p) { Building(p, true); });
    out << TreePicture([](QPainter& p) {  // a record in error
      p.setPen(QPen(Qt::red, 2));
      p.drawLine(2, 2, 11, 11);
      p.drawLine(11, 2, 2, 11);
    });
    return out;
  }();
  return images;
}

namespace {
// The node's picture, and the one it shows while selected.
void SetNodeImage(QTreeWidgetItem* node, int normal, int selected) {
  QIcon icon(ViewerImages().at(normal));
  icon.addPixmap(ViewerImages().at(selected), QIcon::Selected);
  node->setIcon(0, icon);
  // The numbers are stored beside the icon, since a QIcon cannot tell which entries of
  // ViewerImages it was made from.
  node->setData(0, kViewerImageRole, normal);
  node->setData(0, kViewerSelectedImageRole, selected);
}
}  // namespace

// --- the viewer -------------------------------------------------------------------------------

TMagViewer::TMagViewer(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MagViewer"));
  setProperty("HelpContext", 5212);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("IRS Transmittal Viewer"));
  // Closing the window also deletes it, though not until control is back in the event loop. After
  // close() a method should do no more than return.
  setAttribute(Qt::WA_DeleteOnClose);
  setAcceptDrops(true);
  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  file->addAction(QStringLiteral("&Open..."), this, fvui::guarded([this] { OpenDialog(); }));
  // Kept in a member because LoadFile changes its text once a file is loaded.
  muPrint = file->addAction(QStringLiteral("&Print Transmittals..."), this,
                            fvui::guarded([this] { PrintTransmittals(); }));
  file->addAction(QStringLiteral("&Check..."), this, fvui::guarded([this] { CheckFile(); }));
  file->addAction(QStringLiteral("P&roperties..."), this,
                  fvui::guarded([this] { ShowProperties(); }));
  file->addSeparator();
  file->addAction(QStringLiteral("&Close"), this, &QWidget::close);

  auto* splitter = new QSplitter(this);
  tvFilers = new QTreeWidget(splitter);
  tvFilers->setHeaderHidden(true);
  auto* right = new QWidget(splitter);
  auto* rl = new QVBoxLayout(right);
  rl->setContentsMargins(0, 0, 0, 0);
  pnRuler = new QLabel(right);
  pnRuler->setFixedHeight(28);
  pnRuler->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lbRecords = new TNewListBox(right);
  QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  mono.setFamily(QStringLiteral("Courier New"));
  // The ruler and the marker assume that all characters are equally wide, so a substitute for
  // Courier New should be of fixed pitch too.
  mono.setStyleHint(QFont::TypeWriter);
  lbRecords->setFont(mono);
  lbRecords->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Blank rows stand in the list until the first ShowPage clears them.
  for (int i = 0; i < 51; ++i) lbRecords->addItem(QString());
  rl->addWidget(pnRuler);
  rl->addWidget(lbRecords);
  setCentralWidget(splitter);
  pnRecord = new QLabel(this);
  pnNode = new QLabel(this);
  statusBar()->addWidget(pnRecord);
  statusBar()->addWidget(pnNode, 1);
  // Both signals are needed: a click on the item that is already current changes nothing and sends
  // just this one, while moving by keyboard sends just the other. When both come, the second
  // SelectNode finds its page already loaded.
  connect(tvFilers, &QTreeWidget::itemClicked, this,
          fvui::guarded([this](QTreeWidgetItem* item) { SelectNode(item); }));
  connect(tvFilers, &QTreeWidget::currentItemChanged, this,
          fvui::guarded([this](QTreeWidgetItem* item) { SelectNode(item); }));
  // Tied to the click and not to the change of row, so that the setCurrentRow in SelectNode does
  // not come back through SelectLine.
  connect(lbRecords, &QListWidget::itemClicked, this,
          fvui::guarded([this](QListWidgetItem* item) { SelectLine(lbRecords->row(item)); }));
  lbRecords->OnHScroll = [this](int) { DrawRuler(); };
  // Scrolling and resizing both change the visible part of the ruler, so each leads to DrawRuler.
  pnRuler->installEventFilter(this);  // the ruler shows as much as its panel is wide
  tvFilers->setIconSize(QSize(14, 14));
  // A replaceable step: PrintTransmittals calls whatever is stored here and takes false, or an
  // empty function, as no printer chosen. A wanted name is set before the dialog is built on the
  // printer.
  ChoosePrinter = [this](QPrinter& printer, const QString& wanted) {
    if (!wanted.isEmpty()) printer.setPrinterName(wanted);
    TTopMostPrintDialog dialog(&printer);
    return dialog.Execute(this);
  };
  // Over the whole screen, less two pixels each way.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    setGeometry(QRect(area.topLeft(), area.size() - QSize(2, 2)));
  }
}

TMagViewer::~TMagViewer() {
  // Covers a window destroyed without a close event, for instance together with its parent.
  if (gViewer == this) gViewer = nullptr;
}

bool TMagViewer::OpenDialog() {
  FileOpened = true;
  // Half its size while the dialog shows, its own again after.
  const QRect whole = geometry();
  resize(whole.size() / 2);
  SizeDuringOpen = size();
  // Gives the window its size back when the dialog is cancelled or an exception leaves the method.
  struct Restore {
    TMagViewer* self;
    QRect whole;
    ~Restore() {
      if (self) self->setGeometry(whole);
    }
  } restore{this, whole};
  TTopMostOpenDialog dialog;
  dialog.Title = QStringLiteral("Open Transmittal File");
  dialog.Filter = QStringLiteral("IRSTAX|IRSTAX|All Transmittals (*.*)|*.*");
  QString folder = TfmSelectDrive::StoredFolder();
  // A stored folder that is blank or no longer exists gives way to the root folder.
  if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::rootPath();
  dialog.InitialDir = folder;
  dialog.FileMustExist = true;
  if (!dialog.Execute(this)) {
    FileOpened = false;
    return false;
  }
  setGeometry(whole);
  // The size is already restored, so that the load runs at full size. The guard is disarmed
  // because OpenFile may close the window.
  restore.self = nullptr;
  return OpenFile(dialog.FileName);
}

bool TMagViewer::OpenFile(const QString& fileName) {
  // Tested before any member changes, so a missing file leaves the transmittal already loaded as
  // it was.
  if (!QFileInfo::exists(fileName)) {
    fvui::prompter().error(QStringLiteral("Error"),
                           QStringLiteral("The system cannot find the file specified"));
    return false;
  }
  FileName = fileName;
  Form4804 = {};
  return LoadFile();
}

bool TMagViewer::LoadFile() {
  Records.clear();
  tvFilers->clear();
  FileSize = QFileInfo(FileName).size();
  // The quotient is the number of records when the size is an exact multiple, which the check
  // below demands.
  RecordCount = int(FileSize / kRecordLength);
  // The file is checked before the wait window shows (a bad file shows none).
  {
    QFile head(FileName);
    QByteArray first;
    // One record is enough for the quick check. A file that cannot be opened leaves it empty and
    // fails the same way.
    if (head.open(QIODevice::ReadOnly)) first = head.read(kRecordLength);
    if (!IsValidTransmittal(FileSize, first)) {
      Vexmo::MessageBoxTopMost(QStringLiteral("File specification \"") + FileName +
                                   QStringLiteral("\" does not comply with IRS Publication 1220."),
                               QStringLiteral("Bad Transmittal File"), Vexmo::mbsOK,
                               Vexmo::mdbFirst, Vexmo::miError);
      close();
      return false;
    }
  }
  TfrmFVWait wait(this);
  wait.setWindowTitle(QStringLiteral("Loading IRSTAX..."));
  wait.Bar->setMaximum(RecordCount + 1);
  wait.show();
  fvui::TProgressThrottle bar(wait.Bar);
  bar.begin(RecordCount + 1);
  // Reads the file anew and checks it in full, so a file that became unreadable or changed since
  // the first check is still turned down below.
  const TTransmittalContents contents = LoadTransmittal(FileName, [&bar] { bar.advance(); });
  bar.flush();
  if (!contents.valid) {
    // The wait window goes first so that it does not stand beside the message.
    wait.hide();
    Vexmo::MessageBoxTopMost(contents.error, QStringLiteral("Bad Transmittal File"), Vexmo::mbsOK,
                             Vexmo::mdbFirst, Vexmo::miError);
    close();
    return false;
  }
  // Zero-based number of the last page, rounded up: kPageSize records give 0 and one more gives 1.
  // Without records the quotient less one is -1, raised to 0.
  LastPage = qMax(0, (RecordCount + kPageSize - 1) / kPageSize - 1);
  Records = contents.records;
  Form4804 = contents.form4804;
  // Holds until the method returns, so that setting the current item below does not run SelectNode
  // while the page state still belongs to the former file.
  const QSignalBlocker block(tvFilers);
  auto* root = new QTreeWidgetItem(tvFilers, {FileName});
  root->setData(0, Qt::UserRole, kRootData);
  SetNodeImage(root, viRoot, viRoot);
  // (Only the forms that have payers come back from the load: each has its form picture.)
  for (const TViewerNode& form : contents.forms) {
    auto* f = new QTreeWidgetItem(root, {form.text});
    f->setData(0, Qt::UserRole, kFormData);
    SetNodeImage(f, viForm, viForm);
    for (const TViewerNode& payer : form.children) {
      auto* p = new QTreeWidgetItem(f, {payer.text});
      // The record number in the item data is the link between tree and list; NodeOfRecord
      // searches for it.
      p->setData(0, Qt::UserRole, payer.record);
      SetNodeImage(p, viClientClosed, viClientOpen);
      for (const TViewerNode& payee : payer.children) {
        auto* e = new QTreeWidgetItem(p, {payee.text});
        e->setData(0, Qt::UserRole, payee.record);
        SetNodeImage(e, viPersonSit, viPerson);
      }
    }
  }
  root->setExpanded(true);
  tvFilers->setCurrentItem(root);
  muPrint->setText(QStringLiteral("&Print 4804..."));
  // Makes ShowPage fill the list even if page 0 of the former file is on show; otherwise it would
  // take the page as loaded and return.
  LoadedPage = -1;
  CurrentPage = 0;
  DrawRuler();
  ShowPage(0);
  // A viewer just created by OpenTransmittalViewer first appears here, once its file has loaded.
  if (isHidden()) show();
  return true;
}

void TMagViewer::ShowPage(int page) {
  page = qBound(0, page, LastPage);
  CurrentPage = page;
  const QFontMetrics fm(lbRecords->font());
  lbRecords->setMinimumWidth(0);
  // CurrentPage is set by now, and the list is left alone, with its current row, when the page is
  // already in it.
  if (page == LoadedPage) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Hidden while it is refilled, so that it is not repainted for the added rows.
  lbRecords->hide();
  lbRecords->clear();
  const int from = page * kPageSize;
  // The last page may be short, so its end is held to the number of kept records.
  const int to = qMin(int(Records.size()), (page + 1) * kPageSize);
  // Latin-1 turns one byte into one character, which keeps the text in line with the ruler's
  // columns.
  for (int i = from; i < to; ++i) lbRecords->addItem(QString::fromLatin1(Records[i]));
  lbRecords->show();
  LoadedPage = page;
  QApplication::restoreOverrideCursor();
}

// Walks the tree level by level from the top. Just A and B records have nodes, so for a number of
// another kind the result is null.
QTreeWidgetItem* TMagViewer::NodeOfRecord(int n) const {
  QList<QTreeWidgetItem*> stack;
  for (int i = 0; i < tvFilers->topLevelItemCount(); ++i) stack << tvFilers->topLevelItem(i);
  while (!stack.isEmpty()) {
    QTreeWidgetItem* item = stack.takeFirst();
    if (item->data(0, Qt::UserRole).toInt() == n) return item;
    for (int i = 0; i < item->childCount(); ++i) stack << item->child(i);
  }
  return nullptr;
}

void TMagViewer::SelectNode(QTreeWidgetItem* node) {
  // The current item becomes null when the tree is cleared.
  if (!node) return;
  const int data = node->data(0, Qt::UserRole).toInt();
  pnNode->setText(node->text(0));
  // A form stands for no single record, so the list stays where it is.
  if (data == kFormData) {
    pnRecord->clear();
    return;
  }
  if (data == kRootData) {
    pnRecord->clear();
    ShowPage(0);
    return;
  }
  pnRecord->setText(QStringLiteral("Record: ") + QString::number(data));
  // The page must be shown before the row is set, as the row counts from CurrentPage. Record 1 is
  // row 0 of page 0, and record kPageSize + 1 is row 0 of page 1.
  ShowPage((data - 1) / kPageSize);
  lbRecords->setCurrentRow(data - CurrentPage * kPageSize - 1);
  // Puts the keyboard back in the tree, so that the arrow keys go on from node to node.
  tvFilers->setFocus();
}

void TMagViewer::SelectLine(int line) {
  // The reverse of the sum in SelectNode: row 0 of page 1 is record kPageSize + 1.
  const int n = line + 1 + CurrentPage * kPageSize;
  pnRecord->setText(QStringLiteral("Record: %1").arg(n));
  if (QTreeWidgetItem* node = NodeOfRecord(n)) {
    // Unblocked, the new current item would run SelectNode, which sets the row again and takes the
    // focus from the list. The node text is therefore set by hand below.
    const QSignalBlocker block(tvFilers);
    tvFilers->scrollToItem(node);
    tvFilers->setCurrentItem(node);
    pnNode->setText(node->text(0));
  } else if (tvFilers->topLevelItemCount() > 0) {
    // A record without a node of its own shows the root's text, the file name.
    pnNode->setText(tvFilers->topLevelItem(0)->text(0));
  }
}

void TMagViewer::DrawRuler() {
  const QFontMetrics fm(lbRecords->font());
  const int w = fm.horizontalAdvance(QLatin1Char('W'));
  const int width = fm.horizontalAdvance(QLatin1Char('X')) * kRecordLength + 100;
  QPixmap ruler(width, qMax(pnRuler->height(), 24));
  ruler.fill(palette().color(QPalette::Button));
  QPainter p(&ruler);
  p.setPen(palette().color(QPalette::Light));  // the raised top edge
  p.drawLine(0, 0, width - 1, 0);
  p.setPen(palette().color(QPalette::ButtonText));
  p.setFont(lbRecords->font());
  const int bottom = ruler.height() - 1;
  for (int c = 1; c <= kRecordLength; ++c) {
    // Middle of the column's character cell, moved two pixels right. With w = 8, column 10 lies at
    // 72 + 4 + 2 = 78.
    const int x = (c - 1) * w + w / 2 + 2;
    int tick = 5;
    // Column 1 and the tens get the longest tick and a number, the other fives a middle one, the
    // rest a short one.
    if (c == 1 || c % 10 == 0) {
      tick = 15;
      const QString label = QString::number(c);
      p.drawText(x - fm.horizontalAdvance(label) / 2, bottom - tick - 1, label);
    } else if (c % 5 == 0) {
      tick = 10;
    }
    p.drawLine(x, bottom, x, bottom - tick);
  }
  // Painting has to end before the pixmap is copied.
  p.end();
  const int scroll = lbRecords->horizontalScrollBar()->value();
  // The whole ruler is drawn and the part at the list's scroll position is cut out. The width is
  // at least 1, because an empty rectangle would make copy return the full pixmap.
  pnRuler->setPixmap(ruler.copy(scroll, 0, qMax(1, pnRuler->width()), ruler.height()));
}

void TMagViewer::ShowProperties() {
  const QFileInfo info(FileName);
  // The creation time as the file system stores it, not turned into local time.
  const QDateTime created =
      (info.birthTime().isValid() ? info.birthTime() : info.lastModified()).toUTC();
  fvui::prompter().information(
      QStringLiteral("Properties"),
      QStringLiteral("File Name:  ") + QDir::toNativeSeparators(FileName) +
          QStringLiteral("\r\nFile Size:  ") + QString::number(FileSize) +
          QStringLiteral("\r\nCreated:  ") + created.date().toString(QStringLiteral("M/d/yyyy")) +
          QStringLiteral("\r\nRecord Count:  ") + QString::number(RecordCount) +
          QStringLiteral("\r\nRecord Length:  ") + QString::number(kRecordLength));
}

QStringList TMagViewer::CheckFile() {
  QFile f(FileName);
  QByteArray content;
  // Read from disk again, so the check covers the file as it is now, not the records held since
  // the load.
  if (f.open(QIODevice::ReadOnly)) content = f.readAll();
  const QStringList faults = CheckTransmittal(content);
  if (faults.isEmpty())
    fvui::prompter().information(QStringLiteral("Transmittal Check"),
                                 QDir::toNativeSeparators(FileName) +
                                     QStringLiteral(" has the shape of IRS Publication 1220."));
  else
    fvui::prompter().warning(QStringLiteral("Transmittal Check"),
                             faults.join(QStringLiteral("\r\n")));
  return faults;
}

void TMagViewer::PrintTransmittals() {
  if (FileName.isEmpty()) return;
  QPrinter printer(QPrinter::HighResolution);
  // The viewer is out of sight during the print dialogs, so each way out from here on has to show
  // it again.
  hide();
  if (!ChoosePrinter || !ChoosePrinter(printer, PrinterName)) {
    show();
    fvui::abortSilently();
  }
  Tfrm4804Opts options(this);
  options.SetTypeOfFiles(Form4804.TypeOfFiles);
  const int result = fvui::prompter().execDialog(options);
  if (result == QDialog::Accepted) {
    // A copy, so that the type picked for this print does not alter the loaded Form4804.
    T4804Data data = Form4804;
    data.TypeOfFiles = options.TypeOfFiles();
    // Real-time mode counts as on when there is no main window to ask.
    const bool realTime = fvMain
                              ? fvMain->SettingsKey().readBool(QStringLiteral("Desktop"),
                                                               QStringLiteral("RealTimeMode"), true)
                              : true;
    fvprint::TFormsDbTemplateStore formsDb;
    // A store set in TemplateStore is used in place of the forms database.
    fvprint::ITemplateStore& store = TemplateStore ? *TemplateStore : formsDb;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    printer.setDocName(QStringLiteral("Form 4804"));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Declared outside the try block so that the handlers can still end it.
    QPainter painter;
    try {
      // The template is read before the document begins: a missing one prints nothing.
      fvprint::LoadTemplate(store, QStringLiteral("F4804"));
      painter.begin(&printer);
      const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
      const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
      // The offset is the distance from the paper's corner to the printable area's corner, in
      // device pixels.
      Print4804(painter, store, data, realTime, printer.resolution(), printer.resolution(),
                page.topLeft() - paper.topLeft());
      painter.end();
    } catch (const fvprint::ETemplateError& e) {
      // The template may fail before begin, so the painter is ended just when active. Cursor and
      // window are put back before the error is raised, since the lines after the try block are
      // then not reached.
      if (painter.isActive()) painter.end();
      QApplication::restoreOverrideCursor();
      show();
      Vexmo::ErrorAbort(QString::fromStdString(e.what()));
    } catch (...) {
      if (painter.isActive()) painter.end();
      QApplication::restoreOverrideCursor();
      show();
      throw;
    }
    QApplication::restoreOverrideCursor();
  }
  show();
}

bool TMagViewer::eventFilter(QObject* watched, QEvent* event) {
  // The event still goes on to the base class, so the label handles its resize as usual.
  if (watched == pnRuler && event->type() == QEvent::Resize) DrawRuler();
  return QMainWindow::eventFilter(watched, event);
}

void TMagViewer::closeEvent(QCloseEvent* event) {
  // The closed window lives on until its delayed deletion. Clearing the pointer now keeps
  // OpenTransmittalViewer from showing it again in the meantime.
  if (gViewer == this) gViewer = nullptr;
  QMainWindow::closeEvent(event);
}

void TMagViewer::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TMagViewer::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (urls.isEmpty()) return;
  // Of several dropped files the first is opened. An address that is not a local file gives an
  // empty name, which OpenFile turns down with its message.
  const QString file = urls.first().toLocalFile();
  fvui::runGuarded([this, file] { OpenFile(file); });
}

TMagViewer* OpenTransmittalViewer(const QString& printerName, const QString& folder) {
  Q_UNUSED(folder);
  // A viewer still open is brought to the front with the new printer name; its file stays loaded
  // and no dialog appears.
  if (gViewer) {
    gViewer->PrinterName = printerName;
    gViewer->show();
    gViewer->raise();
    return gViewer;
  }
  gViewer = new TMagViewer(fvMain);
  gViewer->setWindowFlag(Qt::Window);
  gViewer->PrinterName = printerName;
  if (!gViewer->OpenDialog()) {
    // After a failed load the window has already closed and cleared gViewer. After a cancelled
    // dialog it still exists and is closed here.
    if (gViewer) gViewer->close();
    return nullptr;
  }
  return gViewer;
}
