// The style's standard icons, read once per process (see StandardIcons.h).
#include "platform/ui/StandardIcons.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <map>
#include <tuple>

namespace fvui {

namespace standard_icons_detail {

struct IconKey {
  const QStyle* style;
  int which;
  int appDirection;     // styles mirror some icons by the application's direction
  int widgetDirection;  // -1 without a widget
  bool operator<(const IconKey& o) const {
    return std::tie(style, which, appDirection, widgetDirection) <
           std::tie(o.style, o.which, o.appDirection, o.widgetDirection);
  }
};

struct IconEntry {
  QPointer<QStyle> style;  // null once the style is gone: the entry is stale
  QIcon icon;
};

std::map<IconKey, IconEntry>& IconCache() {
  static std::map<IconKey, IconEntry> cache;
  return cache;
}

}  // namespace standard_icons_detail

QIcon standardIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget) {
  using namespace standard_icons_detail;
  if (!style) return QIcon();
  // A style sheet may give each widget icons of its own: those are asked of the style each time.
  if (style->inherits("QStyleSheetStyle")) return style->standardIcon(which, nullptr, widget);
  const IconKey key{style, int(which), int(QGuiApplication::layoutDirection()),
                    widget ? int(widget->layoutDirection()) : -1};
  auto& cache = IconCache();
  auto it = cache.find(key);
  // A style made where a deleted one lived has the same address: its entry is stale.
  if (it != cache.end() && it->second.style) return it->second.icon;
  QIcon icon = style->standardIcon(which, nullptr, widget);
  cache[key] = IconEntry{QPointer<QStyle>(style), icon};
  return icon;
}

QIcon standardIcon(QStyle::StandardPixmap which, const QWidget* widget) {
  QStyle* style = widget ? widget->style() : QApplication::style();
  return standardIcon(style, which, widget);
}

}  // namespace fvui
