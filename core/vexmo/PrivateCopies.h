// The private new copies of the runs that write files carrying TINs (IRS FIRE and SSA wage
// files, the AIR transmittals and their manifests, PDFs, exports, backups and restores): one
// naming and one sweep for all of them. A run writes its file's new copy under
// "<file>.fvtmp-XXXXXX" beside it (private, unique) and holds a lock on the copy (flock) for as
// long as its descriptor is open; the lock dies with the run, so a copy whose lock is free was
// left by a run that was killed, and the start-up sweep removes it.
//
// A copy may be made in any folder (one the user picked for an export or a restore), so every
// copy in progress is also written in a journal kept in the program's own private folder (the
// installation's TEMP folder, or this user's settings folder when that one cannot be written):
// one entry per copy naming it, made and locked before the copy exists and removed once the copy
// is in place or gone. The lock of an entry is the run's: the start-up sweep reads the entries
// whose lock is free and removes their copies wherever they are; the folder sweeps leave alone a
// copy whose entry is still held (a run that has made its copy and not yet locked it).
//
// What it must never do: remove a copy a live run still holds, a file that is not a copy, or a
// file of another user an entry names.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace Vexmo {

// The mark of a new copy in its name: "<file>" + kPrivateCopyInfix + six characters.
inline constexpr const char* kPrivateCopyInfix = ".fvtmp-";

// Creates the new copy of `path` ("<path>.fvtmp-XXXXXX", owner-only, then the installation's
// private mode), records it in the journal and locks it while the descriptor is open. Returns
// the descriptor (close-on-exec) and sets `name` to the copy's name; -1 (errno set) when it
// cannot be created. The caller ends the journal entry with FinishPrivateCopy once the copy is
// renamed into place or removed.
int CreatePrivateCopy(const QString& path, QByteArray& name);

// Records a copy made otherwise (a restore makes its copies in a folder it holds open): `folder`
// is the copy's folder, `leaf` its name there. Made before the copy is created. Returns the name
// to give FinishPrivateCopy; empty when no journal folder could take it (the copy is then found
// by the folder sweeps alone).
QByteArray JournalPrivateCopy(const QString& folder, const QByteArray& leaf);

// The copy `name` (as CreatePrivateCopy or JournalPrivateCopy gave it) has been put in place or
// removed: its journal entry goes. Nothing when the journal does not hold it.
void FinishPrivateCopy(const QByteArray& name);

// Whether a file name is one of a new copy (or of the names earlier versions gave them:
// "<file>.fvtmp" of a filing run, "<file>.fvrestore-XXXXXX" of a restore).
bool IsPrivateCopyName(const QString& fileName);

// Removes the new copies in `folder` (and in its subfolders when `subfolders`) that no live run
// holds; returns how many. A missing folder removes nothing.
int SweepPrivateCopies(const QString& folder, bool subfolders = false);
// The same over several folders, each visited once.
int SweepPrivateCopies(const QStringList& folders, bool subfolders = false);

// The journal's folders: the installation's ("TEMP/COPIES" under the program folder), then this
// user's (under the settings folder).
QStringList CopyJournalFolders();
// Removes the copies of the journal's entries whose run has ended (their lock is free), wherever
// the copies are, and those entries; only this user's entries are read. Returns how many copies
// were removed.
int SweepJournaledCopies();

}  // namespace Vexmo
