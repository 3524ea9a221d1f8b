// TMagViewer, the transmittal viewer window: it opens an IRS FIRE transmittal, refuses a file
// without the shape of Publication 1220, and shows it as a tree of payers by form with their
// payees (each node with its picture), the records as fixed-width lines under a column ruler
// (one page of 2048 records at a time; the right mouse button held marks a column), the record
// number of the selection, the file's properties and the validity check. It opens over the
// whole screen and halves while its open dialog shows. From the loaded file it prints Form 4804
// through Tfrm4804Opts and the form-template path (template "F4804") on the printer it was given
// (the configured form printer). One viewer at a time (gViewer); it frees itself when closed.
//
// What it must never do: change the file it shows, or print Form 4804 without its template.
#pragma once

#include <QDialog>
#include <QListWidget>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <functional>

#include "efile/MagViewer.h"

class QButtonGroup;
class QLabel;
class QPainter;
class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;

namespace fvprint {
class ITemplateStore;
}

// "Form 4804 Options": the type of files transmitted, then Print or Cancel.
class Tfrm4804Opts : public QDialog {
  Q_OBJECT

 public:
  explicit Tfrm4804Opts(QWidget* parent = nullptr);
  int TypeOfFiles() const;  // 0 Original, 1 Test, 2 Replacement, 3 Correction
  void SetTypeOfFiles(int type);
  QButtonGroup* rgTypeOfFiles = nullptr;

 protected:
  // Enter moves to the next control (the buttons take Space).
  void keyPressEvent(QKeyEvent* event) override;
};

// Prints Form 4804 from the template "F4804" (7.5 by 9.5 inches, half an inch from the left and
// top paper edges less the device's unprintable offsets) on the painter's device. Throws
// ETemplateMissing when the store has no such template.
void Print4804(QPainter& painter, fvprint::ITemplateStore& store, const T4804Data& data,
               bool realTimeMode, int dpiX, int dpiY, QPoint unprintableOffset);

// The record list: a list box that tells its owner of each horizontal scroll and, while the
// right mouse button is held over it, marks the column under the pointer with a band as wide as
// the letter "W" drawn inverted over the list's whole height (moved with the pointer, gone when
// the button is let go).
class TNewListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TNewListBox(QWidget* parent = nullptr);
  std::function<void(int position)> OnHScroll;
  // The marked band's left edge in the list's viewport; -1 while none is marked.
  int MarkerX() const { return markerX_; }
  int MarkerWidth() const;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void MoveMarker(int x);
  int markerX_ = -1;
};

// The pictures of the viewer's tree nodes (14 x 14), in their order: no client, client closed,
// person, form, root, person seated, client open, bad record.
enum TViewerImage {
  viNoClient,
  viClientClosed,
  viPerson,
  viForm,
  viRoot,
  viPersonSit,
  viClientOpen,
  viErrRecord
};
const QList<QPixmap>& ViewerImages();
// The roles of a tree node's picture numbers (normal and selected) in its data.
constexpr int kViewerImageRole = Qt::UserRole + 1;
constexpr int kViewerSelectedImageRole = Qt::UserRole + 2;

class TMagViewer : public QMainWindow {
  Q_OBJECT

 public:
  static constexpr int kRecordLength = 750;
  static constexpr int kPageSize = 2048;

  explicit TMagViewer(QWidget* parent = nullptr);
  ~TMagViewer() override;  // clears gViewer

  // Checks that the file exists, then loads it. False (and a box) when it cannot be shown.
  bool OpenFile(const QString& fileName);
  // "&Open...": the open dialog (through the prompter); false when cancelled.
  bool OpenDialog();
  void ShowPage(int page);
  // A tree node's record (or the root / a form node) selected, as a click does.
  void SelectNode(QTreeWidgetItem* node);
  // A list line selected, as a click does.
  void SelectLine(int line);
  // "P&roperties...": the information box.
  void ShowProperties();
  // The validity check of the loaded file: its faults in a box (or that it is sound).
  QStringList CheckFile();
  // "&Print 4804...": the print dialog, the options dialog and the print.
  void PrintTransmittals();

  QString FileName;
  qint64 FileSize = 0;
  int RecordCount = 0;
  int LastPage = 0;
  int CurrentPage = 0;
  int LoadedPage = -1;
  QList<QByteArray> Records;
  T4804Data Form4804;
  // Where Form 4804's template comes from (default: the forms database).
  fvprint::ITemplateStore* TemplateStore = nullptr;

  // The printer Form 4804 starts on (OpenTransmittalViewer's); empty: the system's default.
  QString PrinterName;
  // The print dialog of Form 4804 for `printer`, which starts on `wanted`; false: cancelled.
  std::function<bool(QPrinter& printer, const QString& wanted)> ChoosePrinter;
  // A file has been chosen through the open dialog.
  bool FileOpened = false;
  // The window's size while the open dialog shows (half of its own), for a test to read.
  QSize SizeDuringOpen;

  QTreeWidget* tvFilers = nullptr;
  TNewListBox* lbRecords = nullptr;
  QLabel* pnRuler = nullptr;
  QLabel* pnRecord = nullptr;  // status panel 0
  QLabel* pnNode = nullptr;    // status panel 1
  QAction* muPrint = nullptr;

  // The tree node whose record number is n (null when none).
  QTreeWidgetItem* NodeOfRecord(int n) const;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // A viewer that closes is no longer the one to show again (it frees itself soon after).
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool LoadFile();
  void DrawRuler();
};

extern QPointer<TMagViewer> gViewer;
// The main window's "Prepare IRS Transmittal 4804...": creates or shows the viewer and runs
// "&Open..."; a viewer with nothing opened closes again.
TMagViewer* OpenTransmittalViewer(const QString& printerName, const QString& folder);
