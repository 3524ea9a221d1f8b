// The private new copies of the runs that write files carrying TINs (IRS FIRE and SSA wage
// files, the AIR transmittals and their manifests, PDFs, exports, backups and restores): one
// naming and one sweep for all of them. A run writes its file's new copy under
// "<file>.fvtmp-XXXXXX" beside it (private, unique) and holds a lock on the copy (flock) for as
// long as its descriptor is open; the lock dies with the run, so a copy whose lock is free was
// left by a run that was killed, and the start-up sweep removes it.
//
// What it must never do: remove a copy a live run still holds, or a file that is not a copy.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Vexmo {

// The mark of a new copy in its name: "<file>" + kPrivateCopyInfix + six characters.
inline constexpr const char* kPrivateCopyInfix = ".fvtmp-";

// Creates the new copy of `path` ("<path>.fvtmp-XXXXXX", owner-only, then the installation's
// private mode) and locks it while the descriptor is open. Returns the descriptor (close-on-
// exec) and sets `name` to the copy's name; -1 (errno set) when it cannot be created.
int CreatePrivateCopy(const QString& path, QByteArray& name);

// Whether a file name is one of a new copy (or of the names earlier versions gave them:
// "<file>.fvtmp" of a filing run, "<file>.fvrestore-XXXXXX" of a restore).
bool IsPrivateCopyName(const QString& fileName);

// Removes the new copies in `folder` (and in its subfolders when `subfolders`) that no live run
// holds; returns how many. A missing folder removes nothing.
int SweepPrivateCopies(const QString& folder, bool subfolders = false);
// The same over several folders, each visited once.
int SweepPrivateCopies(const QStringList& folders, bool subfolders = false);

}  // namespace Vexmo
