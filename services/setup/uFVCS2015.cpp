// The workstation set-up window: choose the shared FV2015, check its version block, write the
// desktop entry.
#include "services/setup/uFVCS2015.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "platform/ui/WaitCursor.h"
#include "shell/common/Installation.h"
#include "shell/common/ShellLnk.h"
#include "shell/common/VerInfo.h"

// Lets the user pick a program file, compares its version block with this program's own, then sets
// up the workstation for it. The path travels through RzButtonEdit1: the open dialog or typing
// fills it, Button1Click checks it, and CreateShortcut reads the same edit again instead of taking
// an argument, so its text must stay unchanged between the two. The workstation entry and the
// fonts follow only when the desktop entry was written. Messages go through the prompter, and a
// missing desktop folder leaves CreateShortcut as SilentAbort.
TForm1::TForm1(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Formvale Concurrent User Setup"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setStyleSheet(QStringLiteral("TForm1 { background: #FFFBF0; }"));
  // Both folder lookups are held as callables and tested before they are called; an unset one
  // counts as having no folder.
  SpecialFolder = &GetSpecialFolderPath;
  ProgramListFolder = [] {
    return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
  };
  auto* layout = new QVBoxLayout(this);
  auto* panel = new QLabel(QStringLiteral("Tax Form Preparation Software"), this);
  QFont big = panel->font();
  big.setBold(true);
  big.setPointSize(big.pointSize() + 4);
  panel->setFont(big);
  panel->setAlignment(Qt::AlignCenter);
  layout->addWidget(panel);
  auto* instruction = new QHBoxLayout;
  instruction->addWidget(new QLabel(QStringLiteral("Click on the"), this));
  auto* picture = new QToolButton(this);
  picture->setText(QStringLiteral("..."));
  picture->setToolTip(QStringLiteral("Search for the shared FV2015 program"));
  instruction->addWidget(picture);
  instruction->addWidget(new QLabel(
      QStringLiteral("to locate the shared program file FV2015, then click \"OK\"."), this));
  instruction->addStretch();
  layout->addLayout(instruction);
  auto* edit = new QHBoxLayout;
  RzButtonEdit1 = new QLineEdit(this);
  RzButtonEdit1->setObjectName(QStringLiteral("RzButtonEdit1"));
  auto* search = new QToolButton(this);
  search->setText(QStringLiteral("..."));
  search->setToolTip(QStringLiteral("Search for the shared FV2015 program"));
  edit->addWidget(RzButtonEdit1, 1);
  edit->addWidget(search);
  layout->addLayout(edit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  // Off to match the empty edit, because textChanged does not fire until the text first changes.
  Button1->setEnabled(false);
  Button2 = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  layout->addLayout(buttons);
  connect(search, &QToolButton::clicked, this, [this]() { RzButtonEdit1ButtonClick(); });
  connect(picture, &QToolButton::clicked, this, [this]() { RzButtonEdit1ButtonClick(); });
  // Blanks alone keep OK off. Any later edit also turns it on again after Button1Click has
  // switched it off, so another path can be tried in the same window.
  connect(RzButtonEdit1, &QLineEdit::textChanged, this,
          [this](const QString& text) { Button1->setEnabled(!text.trimmed().isEmpty()); });
  connect(Button1, &QPushButton::clicked, this, [this]() { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
  adjustSize();
  // Must come after the last widget is in the layout, since the size hint taken here becomes
  // final.
  setFixedSize(sizeHint());
}

// Builds the path only, without testing that the file exists: "/srv/fv/FV2015" gives
// "/srv/fv/RESOURCES/FV2015.png".
QString TForm1::ProgramIconFile(const QString& programFile) {
  return QFileInfo(programFile).absoluteDir().filePath(QStringLiteral("RESOURCES/FV2015.png"));
}

// The last four characters of "FV2015" give "Formvale 2015". The same text names the desktop
// entry, its ".desktop" file and the fonts folder, so changing it moves all three.
QString TForm1::ShortcutName() {
  const QString program = QStringLiteral("FV2015");
  return QStringLiteral("Formvale ") + program.right(4);
}

void TForm1::RzButtonEdit1ButtonClick() {
  TTopMostOpenDialog open;
  open.Title = QStringLiteral("Locate FV2015 on the shared folder and click \"Open\"");
  open.InitialDir = QCoreApplication::applicationDirPath();
  open.Filter = QStringLiteral("Formvale (FV2015)|FV2015");
  // A cancelled dialog leaves the typed path alone; a chosen file fires textChanged, which enables
  // OK.
  if (open.Execute(this)) RzButtonEdit1->setText(open.FileName);
}

// An empty result means the file is accepted; otherwise it is the text to show. A standard
// exception while reading either version block becomes such a text too.
QString TForm1::CheckProgramFile(const QString& fileName) {
  try {
    const TVerInfoRes info(fileName);
    const TVerInfoRes& own = TVerInfoRes::Own();
    // The message is lead, found value, tail: a company of Acme reads Company "Acme" unknown,
    // while the version row has an empty tail.
    struct Check {
      int key;
      const char* lead;
      const char* tail;
    };
    static const Check checks[] = {
        {TVerInfoRes::viCompanyName, "Company \"", "\" unknown"},
        {TVerInfoRes::viOriginalFileName, "Original filename \"", "\" unknown"},
        {TVerInfoRes::viInternalName, "Internal name \"", "\" unknown"},
        {TVerInfoRes::viProductVersion, "Incorrect version ", ""},
    };
    // The first mismatch ends the check, so the table's order decides which message appears.
    // Letter case is ignored by raising both sides to upper case.
    for (const Check& c : checks) {
      const QString value = info.GetString(c.key);
      if (value.toUpper() != own.GetString(c.key).toUpper()) {
        return QLatin1String(c.lead) + value + QLatin1String(c.tail);
      }
    }
    return QString();
  } catch (const std::exception& e) {
    return QString::fromStdString(e.what());
  }
}

void TForm1::Button1Click() {
  const QString file = RzButtonEdit1->text().trimmed();
  const QString fault = CheckProgramFile(file);
  if (!fault.isEmpty()) {
    fvui::prompter().error(QStringLiteral("Error"), fault);
    return;
  }
  bool written = false;
  try {
    written = CreateShortcut(CSIDL_DESKTOPDIRECTORY, QStringLiteral("your desktop"));
  } catch (const fvui::SilentAbort&) {
    return;  // no desktop folder (said): the window stays as it was, to try again
  }
  if (written) {
    RegisterWorkstation();
    InstallFonts(file);
  }
  // Reached after a failed write as well, once CreateShortcut has reported it; only a rejected
  // file or a missing folder returns earlier with OK still on.
  Button2->setText(QStringLiteral("Close"));
  Button1->setEnabled(false);
}

bool TForm1::RegisterWorkstation() {
  const QString folder = ProgramListFolder ? ProgramListFolder() : QString();
  // Records the path of the running set-up program, not the shared file chosen in the edit.
  if (fvinstall::WriteWorkstationEntry(folder, QCoreApplication::applicationFilePath())) return true;
  fvui::MessageRequest box;
  box.topMost = true;
  box.kind = fvui::MessageKind::Warning;
  box.caption = QStringLiteral("Information");
  box.text = QStringLiteral("Unable to register this workstation in ") +
             (folder.isEmpty() ? QStringLiteral("your applications folder") : folder) +
             QStringLiteral(".\r\nFormvale will report a bad installation on this workstation.");
  fvui::prompter().message(box);
  return false;
}

bool TForm1::InstallFonts(const QString& programFile) {
  const QDir resources(QFileInfo(programFile).absoluteDir().filePath(QStringLiteral("RESOURCES")));
  // The licence text is copied along with the fonts it belongs to.
  const QFileInfoList fonts = resources.entryInfoList(
      {QStringLiteral("*.ttf"), QStringLiteral("FONTS-LICENSE.txt")}, QDir::Files, QDir::Name);
  const QString target = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                         QStringLiteral("/fonts/") + ShortcutName();
  // A program folder that ships none has nothing to install (Print Forms says so when it needs
  // them).
  if (fonts.isEmpty()) return true;
  bool ok = QDir().mkpath(target);
  for (const QFileInfo& font : fonts) {
    if (!ok) break;
    const QString to = QDir(target).filePath(font.fileName());
    // QFile::copy refuses to overwrite, so without this removal a second set-up would fail on the
    // first font already there.
    QFile::remove(to);
    ok = QFile::copy(font.absoluteFilePath(), to);
  }
  if (!ok) {
    fvui::MessageRequest box;
    box.topMost = true;
    box.kind = fvui::MessageKind::Warning;
    box.caption = QStringLiteral("Information");
    box.text = QStringLiteral("Unable to install the fonts of ") + resources.path() +
               QStringLiteral(" on this computer.");
    fvui::prompter().message(box);
  }
  return ok;
}

// Two kinds of failure: no folder shows an error and throws, so the caller keeps the window ready
// for another try; a link that can't be written shows a message and returns false.
bool TForm1::CreateShortcut(int folderId, const QString& where) {
  fvui::WaitCursor wait;
  QString folder;
  if (!SpecialFolder || !SpecialFolder(folder, folderId) || folder.isEmpty()) {
    fvui::prompter().error(QStringLiteral("Error"),
                           QStringLiteral("Unable to locate the folder for ") + where);
    throw fvui::SilentAbort();
  }
  // The program's real path: through every link to the shared folder itself.
  const QFileInfo chosen(RzButtonEdit1->text().trimmed());
  // canonicalFilePath is empty when the file does not exist, hence the fallback to the absolute
  // path.
  QString target = chosen.canonicalFilePath();
  if (target.isEmpty()) target = chosen.absoluteFilePath();
  const QString workingFolder = QFileInfo(target).absolutePath();
  const QString link = QDir(folder).filePath(ShortcutName() + QStringLiteral(".desktop"));
  // The program's picture: the icon file installed with it (a program file carries none here).
  QString icon = ProgramIconFile(target);
  if (!QFileInfo(icon).isFile()) icon = target;
  const bool ok =
      CreateShellLink(ShortcutName(), target, workingFolder, QString(), icon, link, 0);
  fvui::MessageRequest box;
  box.topMost = true;
  if (ok) {
    // Set on success only, so a failed attempt keeps the previous link.
    LastShortcut = link;
    box.kind = fvui::MessageKind::Information;
    box.caption = QStringLiteral("Setup for ") + ShortcutName() + QStringLiteral(" is complete...");
    box.text =
        QStringLiteral("A shortcut has been successfully created on ") + where + QLatin1Char('.');
  } else {
    box.kind = fvui::MessageKind::Information;
    box.caption = QStringLiteral("Information");
    box.text = QStringLiteral("Unable to create a shortcut on ") + where + QLatin1Char('.');
  }
  fvui::prompter().beep();
  fvui::prompter().message(box);
  return ok;
}
