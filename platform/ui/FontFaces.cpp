// Named font faces and the installed faces they resolve to (see FontFaces.h).
#include "platform/ui/FontFaces.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace fvui {

namespace {

// The named faces and the installed face each resolves to (Liberation: the same widths as the
// faces the paper forms name).
const QHash<QString, QString>& FaceTable() {
  static const QHash<QString, QString> table = {
      {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("sans serif"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
      {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
      {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
      {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
  };
  return table;
}

// Where the set-up's font packages put the faces (the second generation first).
const char* const kFontFolders[] = {"/usr/share/fonts/truetype/liberation2",
                                    "/usr/share/fonts/truetype/liberation"};

struct FaceState {
  QMutex mutex;
  bool loaded = false;
  int files = 0;
  QHash<QString, bool> installed;  // face -> whether the font database has it
};

FaceState& State() {
  static FaceState state;
  return state;
}

}  // namespace

int LoadFontFaces() {
  FaceState& s = State();
  QMutexLocker lock(&s.mutex);
  if (s.loaded) return s.files;
  s.loaded = true;
  for (const char* folder : kFontFolders) {
    const QDir dir(QString::fromLatin1(folder));
    for (const QFileInfo& file :
         dir.entryInfoList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name)) {
      if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0) ++s.files;
    }
    if (s.files > 0) break;  // one generation of the faces is enough
  }
  const QStringList families = QFontDatabase::families();
  for (const QString& face : FaceTable()) s.installed[face] = families.contains(face);
  return s.files;
}

int LoadPrivateFontFaces(const QString& folder) {
  FaceState& s = State();
  QMutexLocker lock(&s.mutex);
  int files = 0;
  const QDir dir(folder);
  for (const QFileInfo& file :
       dir.entryInfoList({QStringLiteral("Liberation*.ttf")}, QDir::Files, QDir::Name)) {
    if (QFontDatabase::addApplicationFont(file.absoluteFilePath()) >= 0) ++files;
  }
  if (files > 0) {
    s.loaded = true;  // the system's faces are not needed
    s.files += files;
    const QStringList families = QFontDatabase::families();
    for (const QString& face : FaceTable()) s.installed[face] = families.contains(face);
  }
  return files;
}

QString FontFace(const QString& named) {
  LoadFontFaces();
  const auto it = FaceTable().constFind(named.trimmed().toLower());
  if (it == FaceTable().constEnd()) return named;
  FaceState& s = State();
  QMutexLocker lock(&s.mutex);
  return s.installed.value(*it) ? *it : named;
}

QFont NamedFont(const QString& named, qreal pointSize, bool bold) {
  QFont f(FontFace(named));
  if (pointSize > 0) f.setPointSizeF(pointSize);
  f.setBold(bold);
  return f;
}

}  // namespace fvui
