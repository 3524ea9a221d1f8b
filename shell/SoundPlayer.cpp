// The program's sounds (see SoundPlayer.h).
#include "shell/SoundPlayer.h"

#include <QApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

// Tries a fixed list of command-line players in order of preference and starts the first one
// found, detached, on the sound file, beeping if anything is missing or the start fails.
QStringList DesktopSoundPlayers() {
  return {QStringLiteral("paplay"), QStringLiteral("pw-play"), QStringLiteral("aplay")};
}

QString FindDesktopSoundPlayer() {
  for (const QString& name : DesktopSoundPlayers()) {
    const QString path = QStandardPaths::findExecutable(name);
    if (!path.isEmpty()) return path;
  }
  return {};
}

void PlaySoundWithDesktopPlayer(const QString& file) {
  const QString player = FindDesktopSoundPlayer();
  if (player.isEmpty() || !QFileInfo::exists(file)) {
    QApplication::beep();
    return;
  }
  QStringList arguments;
  // The player is a full path, so its base name is compared; -q stops aplay printing messages.
  if (QFileInfo(player).fileName() == QLatin1String("aplay")) arguments << QStringLiteral("-q");
  arguments << file;
  if (!QProcess::startDetached(player, arguments)) QApplication::beep();
}
