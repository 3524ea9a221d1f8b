// The database key of an installation: generated at random the first time the program runs
// in a program folder and kept in a key file there that only the installation's users can
// read (mode 0600, or 0660 when the folder is shared by a group through its set-group-id
// bit). The key is never logged, shown, or written anywhere else.
#pragma once

#include <QString>
#include <stdexcept>

namespace fvdm {

// The key file's name inside the program folder.
inline constexpr const char* kDatabaseKeyFileName = "FV2015.key";

class DatabaseKeyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the key from `keyFile`, creating the file with a new random key when it is missing.
// Two processes starting at once end up with the same key (the file is linked into place
// atomically; the loser reads the winner's file). A key file that others than the owner
// (and, for 0660, the group) may read or write has those permission bits removed before use.
// Throws DatabaseKeyError when the file cannot be read or written (the message names the
// file, never the key).
QString LoadOrCreateDatabaseKey(const QString& keyFile);

// Same for the program folder's standard key file.
QString LoadOrCreateInstallationKey(const QString& programFolder);

// The prior-year database's key, a setting of the installation: the key file of that name in
// the program folder (last year's installation keeps its key under it; the user may copy it
// here, and a key typed when the prior-year database refused the configured one is kept
// there). Same permissions as the installation's key file.
inline constexpr const char* kPriorYearKeyFileName = "FV2014.key";

// The prior-year key of the program folder; empty when there is none (then the installation's
// own key is tried). Throws DatabaseKeyError when the file exists but cannot be read.
QString LoadPriorYearKey(const QString& programFolder);

// Keeps `key` as the program folder's prior-year key, replacing the file whole (a reader never
// sees half a key). Throws DatabaseKeyError when it cannot be written.
void StorePriorYearKey(const QString& programFolder, const QString& key);

// A new random key: 32 lower-case hexadecimal digits (128 bits) from the kernel's CSPRNG
// (getrandom); short enough to be typed into the password prompt (32 characters).
QString GenerateDatabaseKey();

}  // namespace fvdm
