// The program's sounds: the file goes to the first desktop player found on the search path, as
// one argument (a name with blanks and quotes stays one argument); without a player nothing is
// started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <cstdlib>

#include "shell/SoundPlayer.h"
#include "tests/common/TestDir.h"

namespace {

class SoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override { savedPath = qgetenv("PATH"); }
  void TearDown() override { qputenv("PATH", savedPath); }
  // A player of the given name in the test's folder that writes its arguments to a file.
  void FakePlayer(const QString& name) {
    QFile f(dir.file(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  QByteArray savedPath;
  fvtest::TestDir dir;
};

TEST_F(SoundPlayerTest, TheFileGoesToTheFirstPlayerFoundAsOneArgument) {
  FakePlayer("pw-play");
  FakePlayer("aplay");
  qputenv("PATH", dir.path().toLocal8Bit());
  EXPECT_EQ(QFileInfo(FindDesktopSoundPlayer()).fileName(), "pw-play");
  const QString sound = dir.file("the \"ding\" sound.wav");
  QFile wav(sound);
  ASSERT_TRUE(wav.open(QIODevice::WriteOnly));
  wav.write("RIFF");
  wav.close();
  PlaySoundWithDesktopPlayer(sound);
  QFile args(dir.file("pw-play.args"));
  QDeadlineTimer deadline(5000);
  while (!args.exists() && !deadline.hasExpired()) QThread::msleep(20);
  QThread::msleep(50);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLocal8Bit(args.readAll()), sound + "\n");
  EXPECT_FALSE(QFile::exists(dir.file("aplay.args")));
}

// A 16-bit little-endian value of a WAVE file.
int Le16(const QByteArray& b, int at) { return qint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }
quint32 Le32(const QByteArray& b, int at) {
  return quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8) |
         (quint32(quint8(b[at + 2])) << 16) | (quint32(quint8(b[at + 3])) << 24);
}

// The sound `name` the build made: a PCM WAVE file of a short sound, heard, starting and ending
// without a click.
void ExpectABuiltSound(const char* name) {
  SCOPED_TRACE(name);
  const QString path = QString(FV_BUILT_RESOURCES) + "/" + name;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  const QByteArray b = f.readAll();
  ASSERT_GT(b.size(), 44);
  // A PCM WAVE file: 16-bit mono, its data chunk the rest of the file.
  EXPECT_EQ(b.left(4), "RIFF");
  EXPECT_EQ(Le32(b, 4), quint32(b.size() - 8));
  EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le16(b, 20), 1);  // PCM
  EXPECT_EQ(Le16(b, 22), 1);  // mono
  const quint32 rate = Le32(b, 24);
  EXPECT_EQ(Le16(b, 34), 16);
  EXPECT_EQ(b.mid(36, 4), "data");
  const quint32 bytes = Le32(b, 40);
  ASSERT_EQ(bytes, quint32(b.size() - 44));
  // A short sound, heard (well above silence), starting and ending without a click.
  const double seconds = double(bytes / 2) / rate;
  EXPECT_GT(seconds, 0.2);
  EXPECT_LT(seconds, 2.0);
  int peak = 0;
  for (int at = 44; at + 1 < b.size(); at += 2) peak = std::max(peak, std::abs(Le16(b, at)));
  EXPECT_GT(peak, 8000);
  EXPECT_LT(std::abs(Le16(b, 44)), 500);
  EXPECT_LT(std::abs(Le16(b, b.size() - 2)), 500);
}

TEST_F(SoundPlayerTest, TheBuildMakesTheDingAndItGoesToThePlayer) {
  const QString ding = QString(FV_BUILT_RESOURCES) + "/ding.wav";
  ExpectABuiltSound("ding.wav");
  // The program's own player call hands that file to the desktop's player.
  FakePlayer("paplay");
  qputenv("PATH", dir.path().toLocal8Bit());
  PlaySoundWithDesktopPlayer(ding);
  QFile args(dir.file("paplay.args"));
  QDeadlineTimer deadline(5000);
  while (!args.exists() && !deadline.hasExpired()) QThread::msleep(20);
  QThread::msleep(50);
  ASSERT_TRUE(args.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromLocal8Bit(args.readAll()), ding + "\n");
}

// The version notice's sound is made by the build too (the notice plays it when it is there).
TEST_F(SoundPlayerTest, TheBuildMakesTheVersionNoticesAlert) { ExpectABuiltSound("alert.wav"); }

TEST_F(SoundPlayerTest, WithoutAPlayerNothingIsStarted) {
  qputenv("PATH", dir.path().toLocal8Bit());
  EXPECT_TRUE(FindDesktopSoundPlayer().isEmpty());
  PlaySoundWithDesktopPlayer(dir.file("missing.wav"));  // beeps, starts nothing
  EXPECT_EQ(DesktopSoundPlayers(), QStringList({"paplay", "pw-play", "aplay"}));
}

}  // namespace
