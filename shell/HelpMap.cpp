// The help mapper: context numbers to local documents of the user-guide folder.
#include "shell/HelpMap.h"

#include <QDir>
#include <QFileInfo>

#include "core/vexmo/Messages.h"
#include "platform/settings/IniFile.h"
#include "shell/HelpWindow.h"
#include "shell/Main.h"

namespace {

const char* const kHelpCaption = "Formvale Help";

}  // namespace

THelpMapper::THelpMapper(const QString& userGuideFolder, OpenFunction open)
    : folder_(userGuideFolder), open_(std::move(open)) {}

void THelpMapper::SetFolder(const QString& userGuideFolder) { folder_ = userGuideFolder; }

THelpTopic THelpMapper::Split(const QString& documentAndAnchor) {
  const QString text = documentAndAnchor.trimmed();
  const int hash = text.indexOf(QLatin1Char('#'));
  if (hash < 0) return {text, QString()};
  return {text.left(hash).trimmed(), text.mid(hash + 1).trimmed()};
}

bool THelpMapper::Load() {
  if (folder_.isEmpty()) return false;
  const QString path = QDir(folder_).filePath(QString::fromLatin1(MapFileName));
  if (!QFileInfo::exists(path)) return false;
  fvsettings::IniFile map(path);
  const QString section = QStringLiteral("Topics");
  for (const QString& name : map.valueNames(section)) {
    bool ok = false;
    const int context = name.trimmed().toInt(&ok);
    if (ok) Add(context, map.readString(section, name));
  }
  const QString contents = map.readString(QStringLiteral("Contents"), QStringLiteral("Document"));
  if (!contents.trimmed().isEmpty()) SetContents(contents);
  return true;
}

bool THelpMapper::Installed() const {
  if (!topics_.isEmpty() || contents_) return true;
  return !folder_.isEmpty() &&
         QFileInfo::exists(QDir(folder_).filePath(QString::fromLatin1(MapFileName)));
}

void THelpMapper::Add(int context, const QString& documentAndAnchor) {
  topics_[context] = Split(documentAndAnchor);
}

void THelpMapper::SetContents(const QString& documentAndAnchor) {
  contents_ = Split(documentAndAnchor);
}

std::optional<THelpTopic> THelpMapper::Topic(int context) const {
  const auto it = topics_.constFind(context);
  if (it == topics_.constEnd()) return std::nullopt;
  return *it;
}

QString THelpMapper::DocumentPath(const THelpTopic& topic) const {
  // Only plain relative names below the folder: no absolute paths, no climbing out.
  if (folder_.isEmpty() || topic.Document.isEmpty() || QDir::isAbsolutePath(topic.Document) ||
      topic.Document.contains(QLatin1Char(':'))) {
    return QString();
  }
  const QString base = QDir::cleanPath(QDir(folder_).absolutePath());
  const QString path = QDir::cleanPath(base + QLatin1Char('/') + topic.Document);
  if (!path.startsWith(base + QLatin1Char('/'))) return QString();
  return path;
}

QUrl THelpMapper::TopicUrl(int context) const {
  const auto topic = Topic(context);
  if (!topic) return QUrl();
  const QString path = DocumentPath(*topic);
  if (path.isEmpty()) return QUrl();
  QUrl url = QUrl::fromLocalFile(path);
  if (!topic->Anchor.isEmpty()) url.setFragment(topic->Anchor);
  return url;
}

bool THelpMapper::Open(const std::optional<THelpTopic>& topic, const QString& what) {
  const QString map = folder_.isEmpty()
                          ? QString::fromLatin1(MapFileName)
                          : QDir::toNativeSeparators(
                                QDir(folder_).filePath(QString::fromLatin1(MapFileName)));
  if (!topic) {
    Vexmo::MessageBoxTopMost(QStringLiteral("No help is available for %1.\r\n\r\nThe help map "
                                            "%2 has no entry for it.")
                                 .arg(what, map),
                             QString::fromLatin1(kHelpCaption), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miInformation);
    return false;
  }
  const QString path = DocumentPath(*topic);
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    const QString shown = path.isEmpty() ? topic->Document : QDir::toNativeSeparators(path);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The help document for %1 was not found:\r\n\r\n%2\r\n\r\nThe user guide "
                       "belongs in the folder\r\n%3")
            .arg(what, shown, QDir::toNativeSeparators(folder_)),
        QString::fromLatin1(kHelpCaption), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
    return false;
  }
  QUrl url = QUrl::fromLocalFile(path);
  if (!topic->Anchor.isEmpty()) url.setFragment(topic->Anchor);
  // The program's own help window unless another opener was given.
  const bool started = open_ ? open_(url) : fvshell::ShowHelpWindowAt(folder_, url);
  if (!started && !open_) return false;  // the help window said what is missing
  if (!started) {
    Vexmo::MessageBoxTopMost(QStringLiteral("Unable to open the help document\r\n\r\n%1")
                                 .arg(QDir::toNativeSeparators(path)),
                             QString::fromLatin1(kHelpCaption), Vexmo::mbsOK, Vexmo::mdbFirst,
                             Vexmo::miWarning);
  }
  return started;
}

bool THelpMapper::ShowContext(int context) {
  return Open(Topic(context), QStringLiteral("help topic %1").arg(context));
}

bool THelpMapper::ShowContents() { return Open(contents_, QStringLiteral("the help contents")); }

// --- the program's mapper ----------------------------------------------------------------------

namespace {

struct ProgramMapper {
  THelpMapper mapper;
  bool loaded = false;
};

ProgramMapper& Program() {
  static ProgramMapper program;
  return program;
}

}  // namespace

THelpMapper& HelpMapper() {
  ProgramMapper& p = Program();
  if (!p.loaded) {
    if (p.mapper.Folder().isEmpty()) p.mapper.SetFolder(UserGuideFolder);
    p.mapper.Load();
    p.loaded = true;
  }
  return p.mapper;
}

void ResetHelpMapper(const QString& userGuideFolder, THelpMapper::OpenFunction open) {
  ProgramMapper& p = Program();
  p.mapper = THelpMapper(userGuideFolder, std::move(open));
  p.loaded = false;
}
