// The lock keys and the desktop's top-level windows; see DesktopWindows.h.
#include "platform/ui/DesktopWindows.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QWindow>

#if defined(FV_HAVE_XCB)
#include <xcb/xcb.h>

#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace fvui {

namespace {

// The program's own visible top-level window of that title.
QWindow* OwnWindow(const QString& title) {
  for (QWindow* w : QGuiApplication::topLevelWindows())
    if (w->isVisible() && w->title() == title) return w;
  return nullptr;
}

// The kernel's keyboard LEDs ("input3::numlock"), readable by every user; nullopt without one.
std::optional<bool> LedState(const char* pattern) {
  const QDir leds(QStringLiteral("/sys/class/leds"));
  if (!leds.exists()) return std::nullopt;
  std::optional<bool> state;
  for (const QString& e : leds.entryList({QLatin1String(pattern)}, QDir::Dirs | QDir::System)) {
    QFile f(leds.filePath(e + QStringLiteral("/brightness")));
    if (!f.open(QIODevice::ReadOnly)) continue;
    state = state.value_or(false) || f.readAll().trimmed().toInt() > 0;
  }
  return state;
}

#if defined(FV_HAVE_XCB)
template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

template <typename T>
Reply<T> Own(T* reply) {
  return Reply<T>(reply, &free);
}

xcb_connection_t* Connection() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c) {
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  auto reply = Own(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, uint16_t(std::strlen(name)), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The modifier bit the key with this keysym sets (0 when no modifier carries it).
uint16_t ModifierOfKeysym(xcb_connection_t* c, uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(c);
  const int first = setup->min_keycode;
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto keys = Own(xcb_get_keyboard_mapping_reply(
      c, xcb_get_keyboard_mapping(c, xcb_keycode_t(first), uint8_t(count)), nullptr));
  auto mods = Own(xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
  if (!keys || !mods) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(keys.get());
  const int perKey = keys->keysyms_per_keycode;
  const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mods.get());
  const int perMod = mods->keycodes_per_modifier;
  for (int m = 0; m < 8; ++m) {
    for (int k = 0; k < perMod; ++k) {
      const int code = codes[m * perMod + k];
      if (code < first || code >= first + count) continue;
      for (int s = 0; s < perKey; ++s)
        if (syms[(code - first) * perKey + s] == keysym) return uint16_t(1u << m);
    }
  }
  return 0;
}

std::optional<bool> X11LockState(LockKey key) {
  xcb_connection_t* c = Connection();
  if (!c) return std::nullopt;
  const xcb_window_t root = Root(c);
  if (root == XCB_WINDOW_NONE) return std::nullopt;
  // The locked modifiers are part of the state the server reports with the pointer.
  auto pointer = Own(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
  if (!pointer) return std::nullopt;
  uint16_t bit = XCB_MOD_MASK_LOCK;
  if (key == LockKey::NumLock) {
    constexpr uint32_t kNumLockKeysym = 0xff7f;
    bit = ModifierOfKeysym(c, kNumLockKeysym);
    if (!bit) bit = XCB_MOD_MASK_2;  // where keyboards put it
  }
  return (pointer->mask & bit) != 0;
}

struct X11Client {
  xcb_window_t Window = XCB_WINDOW_NONE;
  QString Title;
};

// The client windows the window manager lists (_NET_CLIENT_LIST) with their titles.
QList<X11Client> X11Clients(xcb_connection_t* c) {
  const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
  const xcb_atom_t wmName = Atom(c, "_NET_WM_NAME");
  const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
  const xcb_window_t root = Root(c);
  if (clientList == XCB_ATOM_NONE || root == XCB_WINDOW_NONE) return {};
  auto list = Own(xcb_get_property_reply(
      c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr));
  if (!list) return {};
  const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
  const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t));
  QList<X11Client> out;
  for (int i = 0; i < count; ++i) {
    X11Client client{windows[i], QString()};
    for (const auto& [property, type] :
         {std::pair{wmName, utf8},
          std::pair{xcb_atom_t(XCB_ATOM_WM_NAME), xcb_atom_t(XCB_ATOM_STRING)}}) {
      if (property == XCB_ATOM_NONE) continue;
      auto name = Own(xcb_get_property_reply(
          c, xcb_get_property(c, 0, windows[i], property, type, 0, 256), nullptr));
      const int length = name ? xcb_get_property_value_length(name.get()) : 0;
      if (length > 0) {
        client.Title = QString::fromUtf8(
            static_cast<const char*>(xcb_get_property_value(name.get())), length);
        break;
      }
    }
    out << client;
  }
  return out;
}

xcb_window_t X11Find(xcb_connection_t* c, const QString& title) {
  for (const X11Client& client : X11Clients(c))
    if (client.Title == title) return client.Window;
  return XCB_WINDOW_NONE;
}

void SendClientMessage(xcb_connection_t* c, xcb_window_t to, xcb_window_t about, xcb_atom_t type,
                       std::initializer_list<uint32_t> data, uint32_t mask) {
  xcb_client_message_event_t event;
  std::memset(&event, 0, sizeof event);
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = about;
  event.type = type;
  int i = 0;
  for (uint32_t d : data) event.data.data32[i++] = d;
  xcb_send_event(c, 0, to, mask, reinterpret_cast<const char*>(&event));
}
#endif

}  // namespace

std::optional<bool> LockKeyState(LockKey key) {
#if defined(FV_HAVE_XCB)
  if (const std::optional<bool> state = X11LockState(key)) return state;
#endif
  return LedState(key == LockKey::NumLock ? "*numlock*" : "*capslock*");
}

QStringList DesktopWindowTitles() {
  QStringList titles;
  for (const QWindow* w : QGuiApplication::topLevelWindows())
    if (w->isVisible() && !w->title().isEmpty()) titles << w->title();
#if defined(FV_HAVE_XCB)
  if (xcb_connection_t* c = Connection())
    for (const X11Client& client : X11Clients(c))
      if (!client.Title.isEmpty() && !titles.contains(client.Title)) titles << client.Title;
#endif
  return titles;
}

bool DesktopWindowExists(const QString& title) { return DesktopWindowTitles().contains(title); }

bool BringDesktopWindowUp(const QString& title) {
  if (QWindow* own = OwnWindow(title)) {
    if (own->windowState() & Qt::WindowMinimized) own->showNormal();
    own->raise();
    own->requestActivate();
    return true;
  }
#if defined(FV_HAVE_XCB)
  if (xcb_connection_t* c = Connection()) {
    const xcb_window_t w = X11Find(c, title);
    if (w == XCB_WINDOW_NONE) return false;
    // Mapped again when minimised, then the window manager's activation (as a pager asks
    // for it), which also restores and raises it.
    xcb_map_window(c, w);
    SendClientMessage(c, Root(c), w, Atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0},
                      XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    xcb_flush(c);
    return true;
  }
#endif
  return false;
}

bool CloseDesktopWindow(const QString& title) {
  if (QWindow* own = OwnWindow(title)) return own->close();
#if defined(FV_HAVE_XCB)
  if (xcb_connection_t* c = Connection()) {
    const xcb_window_t w = X11Find(c, title);
    if (w == XCB_WINDOW_NONE) return false;
    // The close box's request (WM_DELETE_WINDOW), which the program may answer as it likes.
    SendClientMessage(c, w, w, Atom(c, "WM_PROTOCOLS"),
                      {Atom(c, "WM_DELETE_WINDOW"), XCB_CURRENT_TIME}, XCB_EVENT_MASK_NO_EVENT);
    xcb_flush(c);
    return true;
  }
#endif
  return false;
}

}  // namespace fvui
