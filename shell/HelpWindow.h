// The program's help window: the user guide's compressed help (USERGUIDE/fvhelp.qch) shown with
// Qt Help - the contents and the keyword index on the left with the full-text search
// (shell/HelpSearch.h), the topic's page on the right, with Back, Forward, Contents and the
// User Manual above it. There is one
// help window; every F1 and Help button shows its topic in that window and brings it forward.
//
// The collection the help engine keeps (registered documentation and the search index) is
// written to the user's cache folder, so a read-only program folder is fine; it follows the
// guide when the guide is rebuilt or moved.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

#include "shell/HelpSearch.h"

class QHelpEngine;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QAction;
class QListWidgetItem;
struct QHelpLink;

namespace fvshell {

// The page view: reads qthelp:// pages (and their stylesheet) from the help engine.
class THelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  explicit THelpBrowser(QWidget* parent = nullptr);
  void SetEngine(QHelpEngine* engine) { engine_ = engine; }
  QVariant loadResource(int type, const QUrl& name) override;
  // Web and mail addresses: what the desktop opens; every other link is the guide's own.
  static bool IsOutsideAddress(const QUrl& url);
  // Who opens a web or mail address (tests); empty: the desktop.
  void SetOutsideOpener(std::function<void(const QUrl&)> open);

 private:
  void FollowLink(const QUrl& link);
  QHelpEngine* engine_ = nullptr;
  std::function<void(const QUrl&)> openOutside_;
};

class TfvHelpWindow : public QMainWindow {
  Q_OBJECT
 public:
  static constexpr const char* CompressedHelpFile = "fvhelp.qch";
  static constexpr const char* ManualFile = "FVHELP.PDF";

  // The one help window (made on first use; null when `create` is false and there is none).
  static TfvHelpWindow* Instance(bool create = true);
  // Where the help engine keeps its collection and search index (tests: a temporary folder).
  static void SetCacheFolder(const QString& folder);

  // Loads the guide of a user-guide folder; false with Error() set when its compressed help is
  // missing or unreadable. Loading the same folder again does nothing.
  bool Load(const QString& userGuideFolder);
  QString Error() const { return error_; }
  QString Folder() const { return folder_; }

  // Shows a page of the guide by its path below the user-guide folder ("html/x.html") and its
  // anchor, brings the window forward; false when the guide does not hold the page.
  bool ShowPage(const QString& relativePath, const QString& anchor = QString());
  // The help address of a page of the guide.
  static QUrl HelpUrl(const QString& relativePath, const QString& anchor = QString());
  QUrl CurrentUrl() const;

  QHelpEngine* Engine() const { return engine_; }
  THelpBrowser* Browser() const { return browser_; }
  QTabWidget* Tabs() const { return tabs_; }
  QLineEdit* IndexFilter() const { return indexFilter_; }
  QLineEdit* SearchInput() const { return searchInput_; }
  QListWidget* SearchResults() const { return searchResults_; }
  // The pages holding every word of the text, best first, or the nearest pages when none holds
  // them all (what the "Search" tab lists).
  QList<THelpHit> Search(const QString& text) const { return search_.Search(text); }
  THelpSearchResult Find(const QString& text) const { return search_.Find(text); }
  // The words of the last search marked on the page shown (what a search hit opens with).
  QList<QPair<int, int>> MarkedWords() const;
  QAction* BackAction() const { return back_; }
  QAction* ForwardAction() const { return forward_; }

  // The User Manual command (the main window's opener of FVHELP.PDF).
  void SetManualOpener(std::function<void()> open) { openManual_ = std::move(open); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit TfvHelpWindow(QWidget* parent = nullptr);
  void Build();
  void ShowUrl(const QUrl& url);
  void RunSearch();
  void ShowHit(QListWidgetItem* item);
  void ShowKeywordTopics(const QList<QHelpLink>& links, const QString& keyword);
  void MarkWords(const QString& query);
  void PageShown(const QUrl& url);

  QHelpEngine* engine_ = nullptr;
  THelpBrowser* browser_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  QLineEdit* indexFilter_ = nullptr;
  QLineEdit* searchInput_ = nullptr;
  QListWidget* searchResults_ = nullptr;
  THelpSearchIndex search_;
  QString searched_;  // the query of the hits listed
  QAction* back_ = nullptr;
  QAction* forward_ = nullptr;
  QString folder_, error_;
  std::function<void()> openManual_;
  bool shownBefore_ = false;  // it has a place on the screen (the window manager's or the user's)
};

// Opens the help window of the user-guide folder at a page ("file:" address of a page of the
// folder, with its anchor). Missing guide: a message names the missing file and its folder,
// and false comes back.
bool ShowHelpWindowAt(const QString& userGuideFolder, const QUrl& pageUrl);

}  // namespace fvshell
