// The style's standard icons, read once per process. A style builds a new icon for every
// standardIcon() call, reading and decoding each of its picture files (16, 32 and 128 pixels)
// again; windows that ask for the same icon at every update (toolbars, action lists) pay that
// on every call. Here each (style, icon, layout direction) is asked of the style once and the
// icon is shared from then on: the same pictures, in every size and mode the style gives.
//
// What it must never do: hand out an icon of a style that is gone (a deleted style's icons are
// dropped and asked again of the style in use), an icon of the other layout direction, or one
// widget's style-sheet icon to another (a widget under a style sheet is always asked anew).
#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

namespace fvui {

// The standard icon `which` of the widget's style (the application's without a widget).
QIcon standardIcon(QStyle::StandardPixmap which, const QWidget* widget = nullptr);

// The icon of an explicit style (the widget, when given, is passed on to the style).
QIcon standardIcon(QStyle* style, QStyle::StandardPixmap which, const QWidget* widget = nullptr);

}  // namespace fvui
