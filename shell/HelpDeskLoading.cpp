// The help-desk loading window; see HelpDeskLoading.h.
#include "shell/HelpDeskLoading.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#if defined(FV_HAVE_XCB)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <memory>
#endif

namespace {

#if defined(FV_HAVE_XCB)
// The titles of the client windows the X11 window manager lists (_NET_CLIENT_LIST).
QStringList X11ClientTitles() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  auto atom = [c](const char* name) {
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 1, uint16_t(strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
        xcb_intern_atom_reply(c, cookie, nullptr), &free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  };
  const xcb_atom_t clientList = atom("_NET_CLIENT_LIST");
  const xcb_atom_t wmName = atom("_NET_WM_NAME");
  const xcb_atom_t utf8 = atom("UTF8_STRING");
  if (clientList == XCB_ATOM_NONE) return {};
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return {};
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> list(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, screen->root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr),
      &free);
  if (!list) return {};
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
  const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t));
  QStringList titles;
  for (int i = 0; i < count; ++i) {
    for (const auto& [property, type] : {std::pair{wmName, utf8},
                                         std::pair{xcb_atom_t(XCB_ATOM_WM_NAME),
                                                   xcb_atom_t(XCB_ATOM_STRING)}}) {
      if (property == XCB_ATOM_NONE) continue;
      std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> name(
          xcb_get_property_reply(c, xcb_get_property(c, 0, windows[i], property, type, 0, 256),
                                 nullptr),
          &free);
      const int length = name ? xcb_get_property_value_length(name.get()) : 0;
      if (length > 0) {
        titles << QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(name.get())),
                                    length);
        break;
      }
    }
  }
  return titles;
}
#endif

}  // namespace

TfmHelpDeskLoading::TfmHelpDeskLoading(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmHelpDeskLoading"));
  setProperty("HelpContext", 5213);  // F1 anywhere in the window
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Connecting to remote server..."));
  setCursor(Qt::BusyCursor);
  auto* layout = new QVBoxLayout(this);
  lbText = new QLabel(QStringLiteral("A secure connection is now being created."), this);
  lbText->setObjectName(QStringLiteral("lbText"));
  layout->addWidget(lbText);
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &TfmHelpDeskLoading::Timer1Timer);
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

const QStringList& TfmHelpDeskLoading::ToolWindowTitles() {
  static const QStringList titles{QStringLiteral("Help Desk Support"),
                                  QStringLiteral("TeamViewer")};
  return titles;
}

bool TfmHelpDeskLoading::TopLevelWindowExists(const QString& title) {
  for (const QWindow* w : QGuiApplication::topLevelWindows()) {
    if (w->isVisible() && w->title() == title) return true;
  }
#if defined(FV_HAVE_XCB)
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    return X11ClientTitles().contains(title);
  }
#endif
  return false;
}

void TfmHelpDeskLoading::FormShow() { Timer1->start(); }

void TfmHelpDeskLoading::Timer1Timer() {
  ++counter_;
  if (counter_ > 30) {
    close();
    return;
  }
  for (const QString& title : ToolWindowTitles()) {
    if (TopLevelWindowExists(title)) {
      close();
      return;
    }
  }
}

void TfmHelpDeskLoading::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TfmHelpDeskLoading::closeEvent(QCloseEvent* event) {
  Timer1->stop();
  QDialog::closeEvent(event);
}

TfmHelpDeskLoading* ShowHelpDeskLoading(QWidget* parent) {
  auto* window = new TfmHelpDeskLoading(parent);
  window->show();
  window->raise();
  return window;
}
