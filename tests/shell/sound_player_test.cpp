// The program's sounds: the file goes to the first desktop player found on the search path, as
// one argument (a name with blanks and quotes stays one argument); without a player nothing is
// started.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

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

TEST_F(SoundPlayerTest, WithoutAPlayerNothingIsStarted) {
  qputenv("PATH", dir.path().toLocal8Bit());
  EXPECT_TRUE(FindDesktopSoundPlayer().isEmpty());
  PlaySoundWithDesktopPlayer(dir.file("missing.wav"));  // beeps, starts nothing
  EXPECT_EQ(DesktopSoundPlayers(), QStringList({"paplay", "pw-play", "aplay"}));
}

}  // namespace
