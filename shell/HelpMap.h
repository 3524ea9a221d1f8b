// The help mapper: the program's help topics are local documents in the user-guide folder, and
// a help call names a topic by its context number. The map file "HELPMAP.INI" of that folder
// gives, per context number, the document and the place in it ("2010=forms.html#window");
// its [Contents] "Document" value names the table of contents. A topic the map does not know,
// or whose document is missing, is reported to the user; nothing is opened then.
// Documents are opened by an injected function (the desktop's viewer by default), and a map
// entry can never reach outside the user-guide folder.
#pragma once

#include <QMap>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

struct THelpTopic {
  QString Document;  // relative to the user-guide folder
  QString Anchor;    // place in the document, empty for its top
};

class THelpMapper {
 public:
  // Opens a local document at an anchor; false when nothing could be started.
  using OpenFunction = std::function<bool(const QUrl& url)>;

  static constexpr const char* MapFileName = "HELPMAP.INI";

  explicit THelpMapper(const QString& userGuideFolder = QString(), OpenFunction open = {});

  void SetFolder(const QString& userGuideFolder);
  QString Folder() const { return folder_; }
  void SetOpenFunction(OpenFunction open) { open_ = std::move(open); }

  // Reads the map file of the folder (entries already added stay unless the file names the
  // same context). A missing file leaves the map empty; false then.
  bool Load();
  // Adds or replaces one entry ("forms.html#window" or document and anchor apart).
  void Add(int context, const QString& documentAndAnchor);
  void SetContents(const QString& documentAndAnchor);

  // Whether help is installed: the folder holds the map file (or entries were added).
  bool Installed() const;

  std::optional<THelpTopic> Topic(int context) const;
  // The local address of a topic's document, or an empty URL when the entry is unknown or
  // names a path outside the folder.
  QUrl TopicUrl(int context) const;
  QString DocumentPath(const THelpTopic& topic) const;  // empty when outside the folder

  // Opens the document of a context number. Unknown context or missing document: a box says
  // so and false comes back.
  bool ShowContext(int context);
  // Opens the table of contents (the same reports when it is missing).
  bool ShowContents();

 private:
  static THelpTopic Split(const QString& documentAndAnchor);
  bool Open(const std::optional<THelpTopic>& topic, const QString& what);

  QString folder_;
  OpenFunction open_;
  QMap<int, THelpTopic> topics_;
  std::optional<THelpTopic> contents_;
};

// The program's help mapper: its folder is UserGuideFolder, its map read on first use.
THelpMapper& HelpMapper();
// Tests: the opener of the program's mapper (empty: the desktop's viewer) and a fresh load.
void ResetHelpMapper(const QString& userGuideFolder, THelpMapper::OpenFunction open = {});
