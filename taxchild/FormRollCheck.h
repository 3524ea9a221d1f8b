// The form's own check box of the roll-forward dialog: the dialog's fourth box stays disabled
// unless the form registers it here (under its window class name) with a caption, a help
// context and what each rolled-forward return gets from it. The roll forward applies it to every
// new return before last year's fields are copied, so a field it sets must not be one of them.
//
// What it must never do: hold anything but fixed captions and field names of the form's own.
#pragma once

#include <QHash>
#include <QString>
#include <functional>

namespace fvdb {
class Dataset;
}

namespace fvfiles {

struct TRollForwardCheck {
  QString Caption;
  int HelpContext = 0;
  std::function<void(fvdb::Dataset& newReturn, bool checked)> Apply;
};

inline QHash<QString, TRollForwardCheck>& RollForwardChecks() {
  static QHash<QString, TRollForwardCheck> checks;
  return checks;
}
// A second registration of a class replaces the first.
inline void RegisterRollForwardCheck(const QString& className, const TRollForwardCheck& check) {
  RollForwardChecks().insert(className, check);
}
// Null when the form has none.
inline const TRollForwardCheck* FindRollForwardCheck(const QString& className) {
  const auto it = RollForwardChecks().constFind(className);
  return it == RollForwardChecks().constEnd() ? nullptr : &it.value();
}

}  // namespace fvfiles
