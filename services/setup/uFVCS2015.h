// Unit uFVCS2015: TForm1, the one window of the workstation set-up program FVCS2015
// ("Formvale Concurrent User Setup"). On a workstation of a shared installation the user points
// at the shared FV2015 program file; the window checks that file's version block against this
// release's own block (company, original file name, internal name, product version, compared in
// capitals) and writes a desktop entry ("Formvale 2015.desktop") that starts it from its real
// path (links resolved: the share's own path, as a network path would be), and the workstation's
// entry in the user's applications folder, by which the shared program knows it runs on a
// workstation of its installation. Nothing else passes between the two programs.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

class TForm1 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // The special folder look-up (the desktop); tests give their own folder.
  std::function<bool(QString& path, int folderId)> SpecialFolder;
  // The user's applications folder, where the workstation's entry goes (the shared program
  // recognises a workstation installation by it); tests give their own folder.
  std::function<QString()> ProgramListFolder;

  // The search button and the picture: the open dialog in the set-up program's own folder.
  void RzButtonEdit1ButtonClick();
  // OK: check the chosen file's version block, then write the desktop entry; once it is
  // written, the workstation's entry (the set-up program installed for this user) and the fonts.
  void Button1Click();
  // Writes the workstation's entry "Formvale 2015 Concurrent User Setup" into the user's
  // applications folder; says so when it cannot.
  bool RegisterWorkstation();
  // Writes the entry into the special folder; false when it could not (said). Without the
  // special folder it says so and stops silently (fvui::SilentAbort): nothing is written.
  bool CreateShortcut(int folderId, const QString& where);
  // The picture of the shared program's entry: the icon file installed with it
  // ("RESOURCES/FV2015.png" beside the program file).
  static QString ProgramIconFile(const QString& programFile);
  // Installs the shared program's private fonts (its RESOURCES folder) for this user of the
  // workstation, in the user's font folder under "Formvale 2015"; says so when it cannot. The
  // program loads them from RESOURCES at start; installed here, they are there for the
  // workstation's user whatever the share gives.
  bool InstallFonts(const QString& programFile);

  // The version-block check alone: empty when the file is this release's FV2015, else the
  // error text. A file without a block gives the reader's own error.
  static QString CheckProgramFile(const QString& fileName);
  static QString ShortcutName();  // "Formvale " + the last four characters of "FV2015"

  QLineEdit* RzButtonEdit1 = nullptr;
  QPushButton* Button1 = nullptr;  // OK
  QPushButton* Button2 = nullptr;  // Cancel, then Close
  QString LastShortcut;            // the entry the last run wrote
};
