// The common dialogs of the program - open, save, folder, font, colour, print and printer
// set-up. While one is shown it is recorded, so that the main window's activation handler can
// bring it back to the top when the user returns to the program. Every dialog runs through the program's prompter (tests script them).
// They give back file names, fonts, colours and printer choices; they open no file.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QDialog;
class QFontDialog;
class QPrinter;
class QWidget;

// The common dialog shown now (none when none).
QDialog* TopMostDialog();
// Brings the dialog shown now to the top; false when none is shown.
bool BringTopMostDialogToFront();

// A filter in the "Text files (*.txt)|*.txt|All files (*.*)|*.*" form as Qt name filters.
QStringList DialogNameFilters(const QString& filter);

class TTopMostOpenDialog {
 public:
  QString Title;
  QString Filter;       // "description|pattern[;pattern]|..."
  int FilterIndex = 1;  // 1-based
  QString DefaultExt;   // without the dot
  QString InitialDir;
  QString FileName;   // in: proposed; out: chosen
  QStringList Files;  // out: every chosen file
  bool AllowMultiSelect = false;
  bool FileMustExist = true;
  int HelpContext = 0;  // F1 in the dialog opens this help topic (0: none)

  virtual ~TTopMostOpenDialog() = default;
  bool Execute(QWidget* parent = nullptr);

 protected:
  virtual bool saving() const { return false; }
};

class TTopMostSaveDialog : public TTopMostOpenDialog {
 public:
  TTopMostSaveDialog() { FileMustExist = false; }
  bool OverwritePrompt = true;

 protected:
  bool saving() const override { return true; }
};

// A folder, or the empty text when cancelled.
QString BrowseForFolder(QWidget* parent, const QString& title, const QString& initialDir);

// The font dialog; with Effects it offers the font's colour beside strikeout and underline
// (the sixteen colours, and the colour given when it is none of them).
class TTopMostFontDialog {
 public:
  QFont Font;
  QColor Color = Qt::black;  // in: shown chosen; out: chosen (with Effects)
  bool Effects = true;
  int HelpContext = 0;  // F1 in the dialog opens this help topic (0: the window's)
  bool Execute(QWidget* parent = nullptr);
};

// The sixteen standard colours: black, maroon, green, olive, navy, purple, teal, gray, silver,
// red, lime, yellow, blue, fuchsia, aqua, white.
const std::array<QColor, 16>& StandardColors();
// The name of one of the sixteen standard colours ("Black", "Maroon", ... "White"); empty for
// any other colour.
QString StandardColorName(const QColor& colour);

// The font dialog's colour choice, added to a font dialog about to be shown; the dialog owns it.
// Its items carry their colour as data.
QComboBox* AddFontColorChoice(QFontDialog& dialog, const QColor& colour);

class TTopMostColorDialog {
 public:
  QColor Color = Qt::black;
  bool Execute(QWidget* parent = nullptr);
};

class TTopMostPrintDialog {
 public:
  explicit TTopMostPrintDialog(QPrinter* printer) : printer_(printer) {}
  int MinPage = 1, MaxPage = 1, FromPage = 1, ToPage = 1;
  bool Execute(QWidget* parent = nullptr);

 private:
  QPrinter* printer_;
};

// Chooses the printer (and its paper and orientation) for a printer object, among the system's
// printers and the program's PDF output. PrinterName: in, the printer to show chosen (empty:
// the printer object's); out, the printer chosen.
class TTopMostPrinterSetupDialog {
 public:
  explicit TTopMostPrinterSetupDialog(QPrinter* printer) : printer_(printer) {}
  bool Execute(QWidget* parent = nullptr);
  QString PrinterName;
  int HelpContext = 0;  // F1 in the dialog opens this help topic (0: the window's it opens on)
  // After Execute: whether the user chose another printer than the one shown first.
  bool Changed = false;

 private:
  QPrinter* printer_;
};
