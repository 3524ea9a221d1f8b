// The hourglass over a scope: the wait cursor is shown while the object lives and the
// previous cursor comes back however the scope ends. Never nests more than one level per object.
#pragma once

#include <QGuiApplication>

namespace fvui {

class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace fvui
