// The help window: the user guide through Qt Help.
#include "shell/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/vexmo/Messages.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"

namespace fvshell {

namespace help_window_detail {

// HelpUrl puts this name in the host of a page's address, while Load takes the namespace from the
// help file itself. The two have to agree, as does the folder below, or ShowPage finds no page.
const char* const kNamespace = "com.formvale.fv2015.guide";
const char* const kVirtualFolder = "guide";
// The name under which the collection keeps the Stamp of the help file it was last filled from.
const char* const kStampKey = "GuideStamp";
const char* const kCaption = "Formvale Help";

// An empty setting stands for the default place. It is read when Load makes an engine, so a change
// has no effect on an engine already running.
QString& CacheFolderSetting() {
  static QString folder;
  return folder;
}

// The pointer turns null by itself when the window is destroyed, for example along with a dialog
// it stood on, so Instance can then make a new one.
QPointer<TfvHelpWindow>& TheWindow() {
  static QPointer<TfvHelpWindow> window;
  return window;
}

// The folder set by SetCacheFolder comes first, then the user's cache location, then the temporary
// folder when the system names no cache location.
QString CacheFolder() {
  if (!CacheFolderSetting().isEmpty()) return CacheFolderSetting();
  QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
  if (base.isEmpty()) base = QDir::temp().filePath(QStringLiteral("fv2015"));
  return QDir(base).filePath(QStringLiteral("help"));
}

// The roles of a search result's item.
constexpr int kUrlRole = Qt::UserRole;
constexpr int kSnippetRole = Qt::UserRole + 1;
// Set just for the nearest topics; a hit that holds every word has no such data and takes one line
// less.
constexpr int kMissingRole = Qt::UserRole + 2;

// A search result: the topic's title, under it a line of its text around the words found (and,
// for a nearest topic, the words it lacks).
class THelpHitDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Rows with neither a snippet nor missing words (the notices and a keyword's topics) get the
  // standard painting. The others are drawn by hand, one line under the other, in the lines
  // sizeHint makes room for.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QString snippet = index.data(kSnippetRole).toString();
    if (snippet.isEmpty() && index.data(kMissingRole).toString().isEmpty()) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    // With its text emptied, the style draws just the row's background, selection and focus;
    // otherwise the title would show twice.
    o.text.clear();
    QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    const QRect r = o.rect.adjusted(4, 2, -4, -2);
    const bool selected = o.state & QStyle::State_Selected;
    painter->save();
    QFont bold = o.font;
    bold.setBold(true);
    const QFontMetrics fm(o.font), bm(bold);
    painter->setFont(bold);
    painter->setPen(o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    // The top of the line being drawn; it moves down by the height of each line as that line is
    // done.
    int y = r.top();
    painter->drawText(
        QRect(r.left(), y, r.width(), bm.height()), Qt::AlignLeft | Qt::AlignVCenter,
        bm.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.width()));
    y += bm.height();
    painter->setFont(o.font);
    // The snippet and the missing words are dimmed, but on a selected row they keep the
    // highlighted text colour set above, so they stay readable.
    if (!selected) painter->setPen(o.palette.color(QPalette::PlaceholderText));
    painter->drawText(QRect(r.left() + 8, y, r.width() - 8, fm.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      fm.elidedText(snippet, Qt::ElideRight, r.width() - 8));
    const QString missing = index.data(kMissingRole).toString();
    if (!missing.isEmpty()) {
      y += fm.height();
      QFont italic = o.font;
      italic.setItalic(true);
      painter->setFont(italic);
      painter->drawText(QRect(r.left() + 8, y, r.width() - 8, fm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, missing);
    }
    painter->restore();
  }
  // Must count the same lines as paint. A nearest topic with a snippet has three: at a font height
  // of 16 the row is 16 * 3 + 6 = 54 high. The 6 leaves room for paint's margins of 2 above and
  // below.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int lines = 1 + (index.data(kSnippetRole).toString().isEmpty() ? 0 : 1) +
                      (index.data(kMissingRole).toString().isEmpty() ? 0 : 1);
    if (lines > 1) size.setHeight(QFontMetrics(option.font).height() * lines + 6);
    return size;
  }
};

// What identifies one build of the compressed help: its size and time.
QString Stamp(const QFileInfo& qch) {
  // Size and time in milliseconds joined by a slash, such as "52000/1500000000000". Either one
  // changing makes Load register the guide again.
  return QString::number(qch.size()) + QLatin1Char('/') +
         QString::number(qch.lastModified().toMSecsSinceEpoch());
}

}  // namespace help_window_detail

// --- the page view -----------------------------------------------------------------------------

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("HelpBrowser"));
  // Every link, clicked or activated with Enter, comes here: the guide's own are followed in
  // this view, web and mail addresses go to the desktop.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  // As the view no longer moves on a click by itself, FollowLink must set the new page.
  connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

// A relative link has no scheme and so counts as the guide's own.
bool THelpBrowser::IsOutsideAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
         scheme == QLatin1String("mailto");
}

// An empty function brings back the usual way through the main window or the desktop.
void THelpBrowser::SetOutsideOpener(std::function<void(const QUrl&)> open) {
  openOutside_ = std::move(open);
}

// An outside address goes to the opener that was set, if there is one. Without it, web addresses
// go through the main window, and mail addresses, or any outside address while there is no main
// window, straight to the desktop.
void THelpBrowser::FollowLink(const QUrl& link) {
  if (IsOutsideAddress(link)) {
    if (openOutside_)
      openOutside_(link);
    else if (fvMain && link.scheme().toLower() != QLatin1String("mailto"))
      fvMain->OpenWebPage(link.toString());  // says so when no browser takes it
    else
      QDesktopServices::openUrl(link);
    return;
  }
  // A link of the guide: relative to the page shown ("x.html#x", "#x"); anything else (a file
  // or program address) is not followed.
  const QUrl target = source().resolved(link);
  // On the page html/a.html, "x.html#n" has become html/x.html#n and "#n" has become
  // html/a.html#n, both with the guide's scheme. A link that carries another scheme keeps it
  // through resolved() and ends here.
  if (target.scheme() != QLatin1String("qthelp")) return;
  setSource(target);
  if (!target.fragment().isEmpty()) scrollToAnchor(target.fragment());
}

// The view calls this for a page and for what the page refers to, such as its stylesheet and
// pictures. It is what makes setSource work with addresses that exist just inside the help file.
QVariant THelpBrowser::loadResource(int type, const QUrl& name) {
  if (engine_ && name.scheme() == QLatin1String("qthelp")) {
    QUrl page = name;
    // The engine knows files, not places in them, so the anchor is taken off before the lookup.
    page.setFragment(QString());
    const QByteArray data = engine_->fileData(page);
    // Pages and stylesheets are handed over as text decoded from UTF-8; everything else, such as a
    // picture, must stay raw bytes.
    if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
      return QString::fromUtf8(data);
    return data;
  }
  return QTextBrowser::loadResource(type, name);
}

// --- the window --------------------------------------------------------------------------------

TfvHelpWindow* TfvHelpWindow::Instance(bool create) {
  // With create false the result may be null, so such a caller has to test it.
  if (!help_window_detail::TheWindow() && create)
    help_window_detail::TheWindow() = new TfvHelpWindow();
  return help_window_detail::TheWindow();
}

void TfvHelpWindow::SetCacheFolder(const QString& folder) {
  help_window_detail::CacheFolderSetting() = folder;
}

// Makes the toolbar alone. The tabs and the page view need an engine, so Build adds them from
// Load; until then browser_ and tabs_ are null, and the methods that use the page view test for
// that.
TfvHelpWindow::TfvHelpWindow(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("fvHelpWindow"));
  // F1 in the help window: how to use it.
  setProperty("HelpContext", 5209);
  setWindowTitle(QString::fromLatin1(help_window_detail::kCaption));
  // Closing hides the window, so its page, its history and the loaded guide are still there at the
  // next F1.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Closing the main window ends the program even while the help is open.
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(980, 680);
  auto* bar = addToolBar(QStringLiteral("Help"));
  bar->setObjectName(QStringLiteral("HelpToolBar"));
  bar->setMovable(false);
  back_ = bar->addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowBack),
                         QStringLiteral("Back"));
  back_->setObjectName(QStringLiteral("actHelpBack"));
  back_->setShortcut(QKeySequence::Back);
  forward_ = bar->addAction(QApplication::style()->standardIcon(QStyle::SP_ArrowForward),
                            QStringLiteral("Forward"));
  forward_->setObjectName(QStringLiteral("actHelpForward"));
  forward_->setShortcut(QKeySequence::Forward);
  QAction* home = bar->addAction(QApplication::style()->standardIcon(QStyle::SP_DirHomeIcon),
                                 QStringLiteral("Contents"));
  home->setObjectName(QStringLiteral("actHelpContents"));
  QAction* manual = bar->addAction(QApplication::style()->standardIcon(QStyle::SP_FileIcon),
                                   QStringLiteral("User Manual"));
  manual->setObjectName(QStringLiteral("actHelpManual"));
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // There is no history yet; Build ties both states to the page view's own signals.
  back_->setEnabled(false);
  forward_->setEnabled(false);
  connect(home, &QAction::triggered, this, [this] { ShowPage(QStringLiteral("html/index.html")); });
  // The opener set from outside takes precedence. Without one, the manual is looked for in the
  // folder of the guide now loaded, read at the click, so it follows a later Load.
  connect(manual, &QAction::triggered, this, [this] {
    if (openManual_) {
      openManual_();
      return;
    }
    const QString pdf = QDir(folder_).filePath(QString::fromLatin1(ManualFile));
    if (!QFileInfo(pdf).isFile()) {
      Vexmo::MessageBoxTopMost(MissingGuideDocumentText(QString::fromLatin1(ManualFile), folder_),
                               QString::fromLatin1(help_window_detail::kCaption), Vexmo::mbsOK,
                               Vexmo::mdbFirst, Vexmo::miWarning);
      return;
    }
    if (!OpenDocument(pdf))
      Vexmo::MessageBoxTopMost(DocumentNotOpenedText(pdf),
                               QString::fromLatin1(help_window_detail::kCaption), Vexmo::mbsOK,
                               Vexmo::mdbFirst, Vexmo::miWarning);
  });
}

// Runs once for each engine, after its setupData. The contents and index widgets come from the
// engine but become children of the splitter, so deleting the central widget deletes them too.
void TfvHelpWindow::Build() {
  auto* splitter = new QSplitter(this);
  tabs_ = new QTabWidget(splitter);
  tabs_->setObjectName(QStringLiteral("HelpTabs"));

  QHelpContentWidget* contents = engine_->contentWidget();
  contents->setObjectName(QStringLiteral("HelpContents"));
  tabs_->addTab(contents, QStringLiteral("Contents"));

  auto* indexPage = new QWidget(tabs_);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(4, 4, 4, 4);
  indexFilter_ = new QLineEdit(indexPage);
  indexFilter_->setObjectName(QStringLiteral("HelpIndexFilter"));
  indexFilter_->setPlaceholderText(QStringLiteral("Type a keyword"));
  QHelpIndexWidget* index = engine_->indexWidget();
  index->setObjectName(QStringLiteral("HelpIndex"));
  indexLayout->addWidget(indexFilter_);
  indexLayout->addWidget(index);
  tabs_->addTab(indexPage, QStringLiteral("Index"));

  auto* searchPage = new QWidget(tabs_);
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->setContentsMargins(4, 4, 4, 4);
  auto* searchRow = new QHBoxLayout();
  searchInput_ = new QLineEdit(searchPage);
  searchInput_->setObjectName(QStringLiteral("HelpSearchInput"));
  searchInput_->setPlaceholderText(QStringLiteral("Words to find"));
  auto* searchButton = new QPushButton(QStringLiteral("Search"), searchPage);
  searchButton->setObjectName(QStringLiteral("HelpSearchButton"));
  searchRow->addWidget(searchInput_, 1);
  searchRow->addWidget(searchButton);
  searchResults_ = new QListWidget(searchPage);
  searchResults_->setObjectName(QStringLiteral("HelpSearchResults"));
  searchResults_->setWordWrap(true);
  searchResults_->setSpacing(2);
  searchLayout->addLayout(searchRow);
  searchLayout->addWidget(searchResults_, 1);
  // This must stay the third tab: ShowKeywordTopics opens it by its index, 2.
  tabs_->addTab(searchPage, QStringLiteral("Search"));
  connect(searchButton, &QPushButton::clicked, this, &TfvHelpWindow::RunSearch);
  connect(searchInput_, &QLineEdit::returnPressed, this, &TfvHelpWindow::RunSearch);
  // The list does not take ownership of a delegate; being its child is what frees the delegate
  // with it.
  searchResults_->setItemDelegate(new help_window_detail::THelpHitDelegate(searchResults_));
  connect(searchResults_, &QListWidget::itemActivated, this, &TfvHelpWindow::ShowHit);
  connect(searchResults_, &QListWidget::itemClicked, this, &TfvHelpWindow::ShowHit);

  browser_ = new THelpBrowser(splitter);
  // The engine has to be set before the first page is shown, since loadResource passes guide
  // addresses to the base class without one.
  browser_->SetEngine(engine_);
  splitter->addWidget(tabs_);
  splitter->addWidget(browser_);
  // The page, pane 1, takes the extra width when the window grows. The starting widths 280 and 700
  // add up to the window's 980.
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({280, 700});
  setCentralWidget(splitter);

  connect(contents, &QHelpContentWidget::linkActivated, this, &TfvHelpWindow::ShowUrl);
  // One click on an entry opens its topic, as a double click or Enter does.
  connect(contents, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
    QHelpContentItem* item = engine_ ? engine_->contentModel()->contentItemAt(at) : nullptr;
    // A heading without a page does nothing. The test against the current address keeps a further
    // click on the same entry from loading the page again.
    if (item && item->url().isValid() && item->url() != CurrentUrl()) ShowUrl(item->url());
  });
  // A keyword with a single topic opens it directly.
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& link, const QString&) { ShowUrl(link.url); });
  // A keyword of several topics: its topics are listed on the "Search" tab to choose from.
  connect(index, &QHelpIndexWidget::documentsActivated, this, &TfvHelpWindow::ShowKeywordTopics);
  connect(indexFilter_, &QLineEdit::textChanged, index,
          [index](const QString& text) { index->filterIndices(text); });
  connect(indexFilter_, &QLineEdit::returnPressed, index, &QHelpIndexWidget::activateCurrentItem);
  // Comes for every change of page, by link, Back, Forward or search hit, so the title and the
  // selected contents entry stay in step with the page.
  connect(browser_, &QTextBrowser::sourceChanged, this, &TfvHelpWindow::PageShown);
  // The guide's chapters are listed open once the contents are read.
  connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, contents, [contents] {
    // The contents are read in the background, so there is nothing to open until this signal; it
    // comes again when setupData reads them anew.
    contents->expandToDepth(0);
    contents->expand(contents->model()->index(0, 0));
  });
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);
  connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
}

// Goes from the cheap test to the costly work: an unchanged guide returns at once, a changed help
// file is registered again in the same engine, and another folder gets a new engine and new views.
// Each failure leaves its reason in error_.
bool TfvHelpWindow::Load(const QString& userGuideFolder) {
  const QString folder = QDir(userGuideFolder).absolutePath();
  const QFileInfo qch(QDir(folder).filePath(QString::fromLatin1(CompressedHelpFile)));
  // An earlier failure left error_ filled, so the next call goes through the whole load again
  // instead of stopping here.
  if (engine_ && folder_ == folder && error_.isEmpty() &&
      engine_->customValue(QString::fromLatin1(help_window_detail::kStampKey)).toString() ==
          help_window_detail::Stamp(qch))
    return true;
  error_.clear();
  // Leaves before folder_ and the engine are touched, so a guide loaded earlier stays usable.
  if (!qch.isFile()) {
    error_ = QStringLiteral("The help file \"%1\" is missing from the user-guide folder\r\n%2")
                 .arg(QString::fromLatin1(CompressedHelpFile), QDir::toNativeSeparators(folder));
    return false;
  }
  if (engine_ && folder_ != folder) {
    // Another guide: a fresh engine and fresh views.
    delete centralWidget();
    // The views were deleted first because they read from this engine; the engine itself goes
    // later, from the event loop.
    engine_->deleteLater();
    engine_ = nullptr;
    browser_ = nullptr;
    tabs_ = nullptr;
  }
  folder_ = folder;
  if (!engine_) {
    const QString cache = help_window_detail::CacheFolder();
    QDir().mkpath(cache);
    // Twelve hex digits of the folder path's hash give each guide folder a collection file of its
    // own. The key depends on the path alone; a change of the help file inside is caught by the
    // stamp.
    const QString key = QString::fromLatin1(
        QCryptographicHash::hash(folder.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
    engine_ = new QHelpEngine(
        QDir(cache).filePath(QStringLiteral("fvhelp-") + key + QStringLiteral(".qhc")), this);
    // The collection is ours to write (registered guide, search index): not read-only.
    engine_->setReadOnly(false);
    // These settings come before setupData, which opens the collection with them.
    engine_->setUsesFilterEngine(true);
    if (!engine_->setupData()) {
      error_ = QStringLiteral("The help could not be set up in\r\n%1\r\n\r\n%2")
                   .arg(QDir::toNativeSeparators(cache), engine_->error());
      return false;
    }
    Build();
  }
  const QString path = qch.absoluteFilePath();
  // Read from the help file itself, without the collection; an empty name means that the file is
  // not readable compressed help.
  const QString ns = QHelpEngineCore::namespaceName(path);
  if (ns.isEmpty()) {
    error_ =
        QStringLiteral("The help file \"%1\" cannot be read").arg(QDir::toNativeSeparators(path));
    return false;
  }
  // The collection outlives the program, so the guide may be registered from an earlier run. Both
  // the path and the stamp must match; a new collection has neither and is filled below.
  const bool fresh =
      engine_->documentationFileName(ns) == path &&
      engine_->customValue(QString::fromLatin1(help_window_detail::kStampKey)).toString() ==
          help_window_detail::Stamp(qch);
  if (!fresh) {
    // A namespace can be registered once, so the old entry must go before the new file is
    // registered.
    if (engine_->registeredDocumentations().contains(ns)) engine_->unregisterDocumentation(ns);
    if (!engine_->registerDocumentation(path)) {
      error_ = QStringLiteral("The help file \"%1\" cannot be read:\r\n%2")
                   .arg(QDir::toNativeSeparators(path), engine_->error());
      return false;
    }
    // Written after the registration has succeeded, so a failed one is not taken for a loaded
    // guide the next time.
    engine_->setCustomValue(QString::fromLatin1(help_window_detail::kStampKey),
                            help_window_detail::Stamp(qch));
    // Run again so that the contents and index take in the guide just registered.
    engine_->setupData();
  }
  // The search's index: every page but the contents.
  search_.Clear();
  // Needed even when the collection was fresh, because the search index is in memory and starts
  // empty with each run.
  for (const QUrl& page : engine_->files(ns, QString(), QStringLiteral("html")))
    if (page.fileName() != QLatin1String("index.html"))
      search_.AddPage(page, QString::fromUtf8(engine_->fileData(page)));
  return true;
}

void TfvHelpWindow::RunSearch() {
  using namespace help_window_detail;
  searchResults_->clear();
  // Kept apart from the input box: the user may type something else before choosing a hit, and the
  // marks must match the list.
  searched_ = searchInput_->text();
  // A blank query just empties the list, without a notice.
  if (searched_.trimmed().isEmpty()) return;
  const THelpSearchResult found = search_.Find(searched_);
  auto notice = [this](const QString& text) {
    auto* item = new QListWidgetItem(text, searchResults_);
    // Without flags the row can be neither selected nor activated like a hit.
    item->setFlags(Qt::NoItemFlags);
    QFont f = item->font();
    f.setItalic(true);
    item->setFont(f);
  };
  // This test comes first: with no hits at all, there are no nearest topics to announce.
  if (found.Hits.isEmpty()) {
    notice(QStringLiteral("No topic holds any of these words."));
    return;
  }
  if (!found.AllWords)
    notice(QStringLiteral("No topic holds all of these words. The topics nearest to them:"));
  for (const THelpHit& hit : found.Hits) {
    auto* item = new QListWidgetItem(hit.Title, searchResults_);
    item->setData(kUrlRole, hit.Url);
    item->setData(kSnippetRole, hit.Snippet);
    // Gives a line such as "without: deadline, refund". THelpHitDelegate draws it, and sizeHint
    // adds a line for it.
    if (!hit.Missing.isEmpty())
      item->setData(kMissingRole,
                    QStringLiteral("without: ") + hit.Missing.join(QStringLiteral(", ")));
    item->setToolTip(hit.Snippet);
  }
}

void TfvHelpWindow::ShowHit(QListWidgetItem* item) {
  if (!item) return;
  const QUrl url = item->data(help_window_detail::kUrlRole).toUrl();
  // A row without an address is a notice or a heading, not a topic.
  if (!url.isValid() || url.isEmpty()) return;
  const QString query = searched_;
  // The page must be shown before its words are marked: a change of page runs PageShown, which
  // clears the marks, and the positions count in the new page's text.
  ShowUrl(url);
  MarkWords(query);
}

// Uses the search list for the topics of one keyword and opens the first at once. The keyword
// becomes searched_, so choosing another of them through ShowHit marks it there too.
void TfvHelpWindow::ShowKeywordTopics(const QList<QHelpLink>& links, const QString& keyword) {
  if (links.isEmpty()) return;
  searchResults_->clear();
  searched_ = keyword;
  auto* head = new QListWidgetItem(QStringLiteral("The topics of the keyword \"%1\":").arg(keyword),
                                   searchResults_);
  head->setFlags(Qt::NoItemFlags);
  for (const QHelpLink& link : links) {
    auto* item = new QListWidgetItem(link.title, searchResults_);
    // No snippet is set, so these rows get the standard one-line painting.
    item->setData(help_window_detail::kUrlRole, link.url);
  }
  tabs_->setCurrentIndex(2);
  ShowUrl(links.first().url);
  MarkWords(keyword);
}

void TfvHelpWindow::MarkWords(const QString& query) {
  if (!browser_) return;
  QList<QTextEdit::ExtraSelection> marks;
  QTextCharFormat format;
  format.setBackground(QColor(0xff, 0xe8, 0x6b));
  // The raw text has one character for each position of the document, so the positions found in it
  // serve directly as cursor positions.
  const QString text = browser_->document()->toRawText();
  for (const auto& [start, length] : search_.Marks(text, query)) {
    QTextEdit::ExtraSelection mark;
    mark.cursor = QTextCursor(browser_->document());
    mark.cursor.setPosition(start);
    // Keeping the anchor selects the word: start 40 and length 5 select from 40 to 45.
    mark.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    mark.format = format;
    marks << mark;
  }
  // Replaces the marks of an earlier query, and an empty list removes them. The document itself is
  // not changed.
  browser_->setExtraSelections(marks);
  // The first word in view.
  if (!marks.isEmpty()) {
    QTextCursor at(browser_->document());
    // The cursor is put at the word's start without selecting it, so the selection colour does not
    // cover the mark.
    at.setPosition(marks.first().cursor.selectionStart());
    browser_->setTextCursor(at);
    browser_->ensureCursorVisible();
  }
}

// Read back from the view rather than stored, so the list is empty again as soon as PageShown has
// cleared the marks.
QList<QPair<int, int>> TfvHelpWindow::MarkedWords() const {
  QList<QPair<int, int>> marks;
  if (!browser_) return marks;
  for (const QTextEdit::ExtraSelection& s : browser_->extraSelections())
    marks << qMakePair(s.cursor.selectionStart(),
                       s.cursor.selectionEnd() - s.cursor.selectionStart());
  return marks;
}

// "html/x.html" with the anchor "n" gives the path "/guide/html/x.html" and the fragment "n". The
// relative path must not begin with a slash, as one is added here.
QUrl TfvHelpWindow::HelpUrl(const QString& relativePath, const QString& anchor) {
  QUrl url;
  url.setScheme(QStringLiteral("qthelp"));
  url.setHost(QString::fromLatin1(help_window_detail::kNamespace));
  url.setPath(QLatin1Char('/') + QString::fromLatin1(help_window_detail::kVirtualFolder) +
              QLatin1Char('/') + relativePath);
  // Without an anchor no fragment is set, so the address equals the plain page address used for
  // lookups.
  if (!anchor.isEmpty()) url.setFragment(anchor);
  return url;
}

QUrl TfvHelpWindow::CurrentUrl() const { return browser_ ? browser_->source() : QUrl(); }

void TfvHelpWindow::ShowUrl(const QUrl& url) {
  if (!browser_) return;
  browser_->setSource(url);
  if (!url.fragment().isEmpty()) browser_->scrollToAnchor(url.fragment());
}

void TfvHelpWindow::PageShown(const QUrl& url) {
  // Words marked by a search belong to the page they were found on.
  if (browser_) browser_->setExtraSelections({});
  const QString title = browser_ ? browser_->documentTitle() : QString();
  setWindowTitle(title.isEmpty() ? QString::fromLatin1(help_window_detail::kCaption)
                                 : QString::fromLatin1(help_window_detail::kCaption) +
                                       QStringLiteral(" - ") + title);
  // The contents follow the page: its entry selected, its chapter open.
  QHelpContentWidget* contents = engine_ ? engine_->contentWidget() : nullptr;
  if (!contents) return;
  // The entry for the exact place is tried first. If html/x.html#n has none, the entry of
  // html/x.html is taken; if that is missing too, the selection stays as it was.
  QModelIndex at = contents->indexOf(url);
  if (!at.isValid()) {
    QUrl page = url;
    page.setFragment(QString());
    at = contents->indexOf(page);
  }
  if (at.isValid()) {
    // Setting the current entry does not load a page: loading hangs on clicks and activation, so
    // this cannot run in a circle with ShowUrl.
    contents->setCurrentIndex(at);
    contents->scrollTo(at);
  }
}

bool TfvHelpWindow::ShowPage(const QString& relativePath, const QString& anchor) {
  if (!engine_) return false;
  const QUrl url = HelpUrl(relativePath, anchor);
  QUrl page = url;
  page.setFragment(QString());
  // Tested before the window is touched, so an unknown page leaves the window and its page as they
  // were. A page with no content counts as missing.
  if (engine_->fileData(page).isEmpty()) return false;
  // Opened from a modal dialog, the help must take input while the dialog is up: it stands on
  // the dialog as its own window (and goes with it) until a page is shown without one.
  QWidget* modal = QApplication::activeModalWidget();
  // The window cannot become its own parent.
  if (modal == this) modal = nullptr;
  if (parentWidget() != modal) {
    // The dialog left behind must no longer move this window when it hides.
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    // A window shown before keeps its place; one never shown yet has none, and the window
    // manager places it (its default place would put the frame's title bar above the screen).
    const QRect place = geometry();
    // The window flag keeps the help a separate window instead of a widget inside the dialog.
    // Changing the parent hides it, so its place is read before this and show() follows below.
    setParent(modal, Qt::Window);
    if (shownBefore_)
      setGeometry(place);
    else
      resize(place.size());
    // Lets eventFilter see the dialog hide and free this window from it in time.
    if (modal) modal->installEventFilter(this);
  }
  ShowUrl(url);
  // show() alone would leave a minimized window minimized.
  if (isMinimized()) showNormal();
  show();
  shownBefore_ = true;
  raise();
  activateWindow();
  return true;
}

bool TfvHelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The dialog the help stands on closes: the help stays open on its own.
  if (watched == parentWidget() && event->type() == QEvent::Hide) {
    watched->removeEventFilter(this);
    const QRect place = geometry();
    // Read before setParent, which hides the window; a help window the user had already closed
    // stays closed.
    const bool shown = isVisible();
    // Without a parent, the window is not destroyed when the dialog is deleted.
    setParent(nullptr, Qt::Window);
    setGeometry(place);
    if (shown) show();
  }
  // The event is passed on, so the dialog's own handling of it goes ahead.
  return QMainWindow::eventFilter(watched, event);
}

// Loads on every call, which costs little while the guide is unchanged and picks up a rebuilt one.
// Each failure is shown to the user here, so a caller that gets false need not report it again.
bool ShowHelpWindowAt(const QString& userGuideFolder, const QUrl& pageUrl) {
  TfvHelpWindow* w = TfvHelpWindow::Instance();
  if (!w->Load(userGuideFolder)) {
    Vexmo::MessageBoxTopMost(w->Error(), QString::fromLatin1(help_window_detail::kCaption),
                             Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miWarning);
    return false;
  }
  // The closing slash makes the match end at a whole folder name: a page in "USERGUIDE2" is not
  // taken for one in "USERGUIDE".
  const QString base = QDir(userGuideFolder).absolutePath() + QLatin1Char('/');
  const QString path = QDir::cleanPath(pageUrl.toLocalFile());
  // Below the folder "/p/USERGUIDE", the file "/p/USERGUIDE/html/x.html" becomes "html/x.html",
  // the form ShowPage expects. A path outside the folder stays whole, and the message below then
  // names it in full.
  const QString relative = path.startsWith(base) ? path.mid(base.size()) : path;
  if (!w->ShowPage(relative, pageUrl.fragment())) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The help page \"%1\" is not in the help file \"%2\" of\r\n%3")
            .arg(relative, QString::fromLatin1(TfvHelpWindow::CompressedHelpFile),
                 QDir::toNativeSeparators(userGuideFolder)),
        QString::fromLatin1(help_window_detail::kCaption), Vexmo::mbsOK, Vexmo::mdbFirst,
        Vexmo::miWarning);
    return false;
  }
  return true;
}

}  // namespace fvshell
