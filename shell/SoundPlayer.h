// The program's sounds (the roll-forward "ding", the version notice's alert): a sound file is
// played by the desktop's own player when one is installed, without waiting for it; without a
// player, or without the file, the terminal beeps.
//
// What it must never do: wait for the sound, or hand the file name to a shell.
#pragma once

#include <QString>
#include <QStringList>

// The players looked for, in order (a PulseAudio, PipeWire or ALSA command-line player).
QStringList DesktopSoundPlayers();
// The first of them found on the search path; empty when none is.
QString FindDesktopSoundPlayer();
// Plays the file with that player (an argument list, never a shell line), else beeps.
void PlaySoundWithDesktopPlayer(const QString& file);
