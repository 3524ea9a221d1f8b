// The main window's image list: image numbers, their commands and their pictures.
#include "shell/MenuImages.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

#include "platform/ui/StandardIcons.h"

namespace fvshell {

namespace {

// The theme the program ships with (scripts/setup.sh installs it).
const char* const kProgramTheme = "Tango";

// One row of the table below: the image number, the icon name tried first and the style picture
// used when no theme supplies that name. Both pictures must stand for the same command, since a
// user may see either, depending on the themes installed.
struct TImageEntry {
  int Index;
  const char* Name;              // freedesktop icon name of the command
  QStyle::StandardPixmap Style;  // the style's picture when no theme has one
};

// The image numbers the windows use and the command each stands for.
const TImageEntry kImages[] = {
    {miClient, "x-office-address-book", QStyle::SP_DirHomeIcon},
    {miNew, "document-new", QStyle::SP_FileIcon},
    {miLocate, "edit-find", QStyle::SP_FileDialogContentsView},
    {miDeleteConfirmed, "edit-delete", QStyle::SP_TrashIcon},
    {miTotals, "accessories-calculator", QStyle::SP_FileDialogInfoView},
    {miSave, "document-save", QStyle::SP_DialogSaveButton},
    {miCancel, "edit-undo", QStyle::SP_DialogCancelButton},
    {miExitForm, "system-log-out", QStyle::SP_DialogCloseButton},
    {miEFile, "network-transmit", QStyle::SP_DriveNetIcon},
    {miPrintForms, "document-print", QStyle::SP_FileDialogListView},
    {miControlReport, "document-print-preview", QStyle::SP_FileDialogDetailedView},
    {miNotes, "text-x-generic", QStyle::SP_FileIcon},
    {miInstructions, "x-office-document", QStyle::SP_FileDialogDetailedView},
    {miTray, "start-here", QStyle::SP_ComputerIcon},
    {miImport, "document-open", QStyle::SP_DialogOpenButton},
    {miExport, "document-save-as", QStyle::SP_DialogSaveButton},
    {miUpdatesOn, "software-update-available", QStyle::SP_DialogYesButton},
    {miUpdatesOff, "process-stop", QStyle::SP_DialogNoButton},
    {miKillFile, "user-trash-full", QStyle::SP_TrashIcon},
    {miVerify, "dialog-information", QStyle::SP_MessageBoxInformation},
    {miHelp, "help-browser", QStyle::SP_DialogHelpButton},
    {miFilter, "edit-find-replace", QStyle::SP_FileDialogContentsView},
    {miHelpTopics, "help-browser", QStyle::SP_DialogHelpButton},
    {miUserInformation, "document-properties", QStyle::SP_FileDialogInfoView},
    {miAddressLookup, "internet-web-browser", QStyle::SP_DriveNetIcon},
    {miDeleteUnconfirmed, "user-trash", QStyle::SP_TrashIcon},
    {miNewAutoInsert, "list-add", QStyle::SP_FileIcon},
    {miPrintAndMail, "internet-mail", QStyle::SP_FileDialogListView},
    {miCurrentUser, "system-users", QStyle::SP_DirHomeIcon},
    {miWorkstationSetup, "computer", QStyle::SP_ComputerIcon},
    {miServerSetup, "network-server", QStyle::SP_DriveNetIcon},
    {miW9, "x-office-document", QStyle::SP_FileIcon},
    {miFilers, "system-search", QStyle::SP_FileDialogContentsView},
    {miBadInstallation, "dialog-warning", QStyle::SP_MessageBoxWarning},
    {miLocked, "emblem-readonly", QStyle::SP_MessageBoxWarning},
    {miUnlocked, "emblem-readonly", QStyle::SP_MessageBoxInformation},
    {miNotesWritten, "accessories-text-editor", QStyle::SP_FileDialogDetailedView},
    {miAddOwner, "contact-new", QStyle::SP_FileIcon},
    {miApportion, "x-office-spreadsheet", QStyle::SP_FileDialogListView},
};

// Linear search of kImages that returns the first row with the number, so a duplicate row further
// down would never be reached. Numbers have gaps: 11, for example, has no row and gives null,
// which callers must test before reading the row.
const TImageEntry* EntryOf(int index) {
  for (const TImageEntry& e : kImages)
    if (e.Index == index) return &e;
  return nullptr;
}

// The theme's icon of a name, or the style's picture.
QIcon ThemedIcon(const QString& name, QStyle::StandardPixmap style) {
  // The theme must be chosen before the lookup, because QIcon::fromTheme searches the theme that
  // is current at the call. After the first call this costs one test of a flag.
  UseProgramIconTheme();
  QIcon icon = QIcon::fromTheme(name);
  // An icon can be non-null and still have no picture behind it, so the sizes are tested too.
  // Without that test an item would show an empty space instead of the style's picture.
  if (icon.isNull() || icon.availableSizes().isEmpty()) icon = fvui::standardIcon(style);
  return icon;
}

// The unlocked padlock: the padlock drawn as a disabled picture (greyed).
QIcon Greyed(const QIcon& icon) {
  // Builds a new icon from disabled-mode pictures stored as the normal ones, so the padlock looks
  // grey on an enabled item as well. An icon that reports no sizes, as a scalable one may, is
  // drawn at 16 and 32 pixels.
  QIcon out;
  const QList<QSize> sizes = icon.availableSizes();
  for (const QSize& s : sizes.isEmpty() ? QList<QSize>{QSize(16, 16), QSize(32, 32)} : sizes)
    out.addPixmap(icon.pixmap(s, QIcon::Disabled));
  return out;
}

}  // namespace

// Looks for the theme's index.theme file, first in the folders Qt already searches and then in two
// usual system folders. If neither search finds it, the theme name is left as it was.
void UseProgramIconTheme() {
  static bool done = false;
  if (done) return;
  // Set before the search, so a search that finds nothing is not repeated for each icon. A theme
  // installed while the program runs is therefore not picked up by later calls.
  done = true;
  // The shipped theme, found among the theme folders; the desktop's own otherwise.
  for (const QString& folder : QIcon::themeSearchPaths())
    if (QFileInfo::exists(QDir(folder).filePath(QString::fromLatin1(kProgramTheme) +
                                                QStringLiteral("/index.theme")))) {
      QIcon::setThemeName(QString::fromLatin1(kProgramTheme));
      return;
    }
  for (const char* folder : {"/usr/share/icons", "/usr/local/share/icons"})
    if (QFileInfo::exists(QString::fromLatin1(folder) + QLatin1Char('/') +
                          QString::fromLatin1(kProgramTheme) + QStringLiteral("/index.theme"))) {
      // This folder was not among Qt's search paths with the theme in it, so naming the theme
      // alone would not find it. It is appended, which keeps the existing folders first in the
      // search.
      QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << QString::fromLatin1(folder));
      QIcon::setThemeName(QString::fromLatin1(kProgramTheme));
      return;
    }
}

// Gives the name in the table, not the picture really shown: when the theme lacks that name, the
// style's picture is on screen while this still returns the name.
QString MenuImageName(int index) {
  const TImageEntry* e = EntryOf(index);
  return e ? QString::fromLatin1(e->Name) : QString();
}

QIcon MenuImage(int index) {
  static QHash<int, QIcon> made;  // each picture is read once
  // Icons are kept for the life of the program, so a change of icon theme does not alter numbers
  // already asked for.
  if (const auto it = made.constFind(index); it != made.cend()) return *it;
  const TImageEntry* e = EntryOf(index);
  // An unknown number returns before the insert, so the cache holds numbers from the table only.
  if (!e) return QIcon();
  QIcon icon = ThemedIcon(QString::fromLatin1(e->Name), e->Style);
  // miLocked and miUnlocked share one icon name, so greying is what tells them apart. It is done
  // before the insert, so the cache holds the finished picture.
  if (index == miUnlocked) icon = Greyed(icon);
  made.insert(index, icon);
  return icon;
}

QIcon CommandImage(const QString& themeName) {
  // A separate cache from MenuImage's, keyed by name. Both reach the theme through ThemedIcon, so
  // they follow the same order of fallbacks.
  static QHash<QString, QIcon> made;
  if (const auto it = made.constFind(themeName); it != made.cend()) return *it;
  // The style's pictures of the toolbar's commands that have no number.
  static const QHash<QString, QStyle::StandardPixmap> style = {
      {QStringLiteral("go-first"), QStyle::SP_MediaSkipBackward},
      {QStringLiteral("go-previous"), QStyle::SP_MediaSeekBackward},
      {QStringLiteral("go-next"), QStyle::SP_MediaSeekForward},
      {QStringLiteral("go-last"), QStyle::SP_MediaSkipForward},
      {QStringLiteral("x-office-calendar"), QStyle::SP_FileDialogStart},
      {QStringLiteral("window-new"), QStyle::SP_FileDialogDetailedView},
  };
  // A name missing from the style table falls back to the plain file picture. Unlike MenuImage
  // with an unknown number, an unknown name thus still asks for a picture.
  const QIcon icon = ThemedIcon(themeName, style.value(themeName, QStyle::SP_FileIcon));
  made.insert(themeName, icon);
  return icon;
}

void SetMenuImage(QAction* action, int index) {
  if (!action) return;
  // Number and picture are set together, here and in the overloads below, because MenuImageOf
  // reads the property and not the icon. With -1 the property becomes -1 and the icon is cleared.
  action->setProperty("ImageIndex", index);
  action->setIcon(index < 0 ? QIcon() : MenuImage(index));
}

void SetMenuImage(QAbstractButton* button, int index) {
  if (!button) return;
  button->setProperty("ImageIndex", index);
  button->setIcon(index < 0 ? QIcon() : MenuImage(index));
}

void SetMenuImage(QLabel* label, int index, int size) {
  if (!label) return;
  label->setProperty("ImageIndex", index);
  const QIcon icon = index < 0 ? QIcon() : MenuImage(index);
  // A label holds a pixmap and not an icon, so the size is settled here. A null icon sets an empty
  // pixmap, which removes the picture shown before.
  label->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(size, size));
}

// Translates between two numberings: 1005, for example, gives miDeleteUnconfirmed, which is 49.
// The -1 for other resources can go straight to SetMenuImage, which then clears the picture.
int GlyphResourceImage(int resource) {
  switch (resource) {
    case 1004: return miDeleteConfirmed;
    case 1005: return miDeleteUnconfirmed;
    case 1007: return miNewAutoInsert;
    case 1008: return miNew;
    default: return -1;
  }
}

int MenuImageOf(const QLabel* label) {
  // A null label and a label that was never given an image both end as an invalid QVariant, so
  // both give -1. Image 0 (miClient) is a real image, so callers must compare with -1 or test for
  // below 0. The two overloads below work the same way.
  const QVariant v = label ? label->property("ImageIndex") : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

int MenuImageOf(const QAction* action) {
  const QVariant v = action ? action->property("ImageIndex") : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

int MenuImageOf(const QAbstractButton* button) {
  const QVariant v = button ? button->property("ImageIndex") : QVariant();
  return v.isValid() ? v.toInt() : -1;
}

}  // namespace fvshell
