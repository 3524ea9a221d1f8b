// The database errors of an options dialog's row (the W-3c and 1094-C options, one row per
// client in a shared table), told in the dialog's own words: a locked table or row may be tried
// again; a row deleted or changed by another user is read again; anything else is shown as the
// engine gives it.
//
// What it must never do: let the failed edit go on as if it had worked (the action is Abort
// unless the user chose Retry).
#pragma once

#include <QString>
#include <functional>

namespace fvdb {
class DbError;
enum class ErrorAction;
}  // namespace fvdb

namespace fvform {

// The handler of the row's edit (and post) errors. `noun` names the data in the messages
// ("1094-C Options" gives "1094-C Options table is locked!", "1094-C Options record is locked by
// another user!", "1094-C Options were deleted by another user.\r\nFile will now be refreshed!",
// "1094-C Options were modified by another user and will be refreshed!"); the boxes are
// captioned `caption`. `reopen` reads the row again after a deletion, `refresh` after a change.
void OptionsRowError(const QString& noun, const QString& caption, fvdb::DbError& error,
                     fvdb::ErrorAction& action, const std::function<void()>& reopen,
                     const std::function<void()>& refresh);

}  // namespace fvform
