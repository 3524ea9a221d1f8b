// Tests of the transmitter credential file (owner only, sealed under the installation's key, the
// older clear file moved once) and the fill-in password digest.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "efile/CredentialStore.h"
#include "tests/common/TestDir.h"

TEST(CredentialStore, OwnerOnlyFileKeepsAndRemovesValues) {
  fvtest::TestDir dir;
  TCredentialStore store(dir.file("cfg"));
  EXPECT_EQ(store.Retrieve("TPSWD"), "");
  store.Store("TPSWD", "s3cret=with\nbreak");
  store.Store("TPIN", "12345");
  EXPECT_EQ(TCredentialStore(dir.file("cfg")).Retrieve("TPSWD"), "s3cret=with\nbreak");
  EXPECT_EQ(QFileInfo(store.FileName()).permissions() &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                 QFileDevice::WriteOther),
            QFileDevice::Permissions());
  QFile f(store.FileName());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_FALSE(f.readAll().contains("s3cret"));  // not greppable as plain text
  store.Store("TPSWD", "");
  EXPECT_EQ(store.Retrieve("TPSWD"), "");
  EXPECT_EQ(store.Retrieve("TPIN"), "12345");
  EXPECT_ANY_THROW(store.Store("../x", "v"));
}

// The logins are sealed under the installation's key: the file holds neither a login nor its
// base64, another installation's key reads nothing of it (and has a file of its own), a file
// changed by a single byte reads as holding no login, and the older clear file is read once,
// moved into the sealed one and removed.
TEST(CredentialStore, SealedUnderTheInstallationsKeyAndTheOldFileMovedOnce) {
  fvtest::TestDir dir;
  const QString cfg = dir.file("cfg");
  const auto keyA = [] { return QStringLiteral("0123456789abcdef0123456789abcdef"); };
  const auto keyB = [] { return QStringLiteral("fedcba9876543210fedcba9876543210"); };
  const auto all = [](const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // The older file: name=value in base64, in the clear.
  QDir().mkpath(cfg);
  {
    QFile old(cfg + "/credentials");
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("TPSWD=" + QByteArray("OldPass").toBase64() +
              "\nSPSWD=" + QByteArray("BsoPass").toBase64() + "\n");
  }
  TCredentialStore a(cfg, keyA);
  EXPECT_EQ(a.Retrieve("TPSWD"), "OldPass");
  EXPECT_EQ(a.Retrieve("SPSWD"), "BsoPass");
  EXPECT_FALSE(QFile::exists(cfg + "/credentials"));
  ASSERT_TRUE(QFile::exists(a.FileName()));
  a.Store("TTPIN", "98765");
  const QByteArray sealed = all(a.FileName());
  for (const QByteArray& clear :
       {QByteArray("OldPass"), QByteArray("BsoPass"), QByteArray("98765")}) {
    EXPECT_FALSE(sealed.contains(clear)) << clear.constData();
    EXPECT_FALSE(sealed.contains(clear.toBase64())) << clear.constData();
  }
  // A fresh salt and nonce at every change: the same logins never give the same file.
  a.Store("TTPIN", "98765");
  EXPECT_NE(all(a.FileName()), sealed);
  EXPECT_EQ(TCredentialStore(cfg, keyA).Retrieve("TTPIN"), "98765");

  // Another installation: its own file, and nothing of the first one's.
  TCredentialStore b(cfg, keyB);
  EXPECT_NE(b.FileName(), a.FileName());
  EXPECT_EQ(b.Retrieve("TPSWD"), "");
  b.Store("TPSWD", "Other");
  EXPECT_EQ(a.Retrieve("TPSWD"), "OldPass");

  // One byte changed: the file holds no login as far as anyone can tell.
  QByteArray changed = all(a.FileName());
  const qsizetype at = changed.lastIndexOf('\n', changed.size() - 2) + 5;
  changed[at] = changed[at] == 'A' ? 'B' : 'A';
  {
    QFile f(a.FileName());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(changed);
  }
  EXPECT_EQ(a.Retrieve("TPSWD"), "");
  EXPECT_EQ(a.Retrieve("TTPIN"), "");
}

TEST(CredentialStore, FillInDigest) {
  const QString d = FillInDigest(" Secret ");
  EXPECT_FALSE(d.contains("SECRET", Qt::CaseInsensitive));
  EXPECT_NE(d, FillInDigest("Secret"));  // salted
  EXPECT_LE(d.size(), 35);                // the FPSWD column
  struct Case {
    QString digest, text;
    bool matches;
  } cases[] = {{d, "secret", true}, {d, "SECRET  ", true}, {d, "secrets", false},  {d, "", false},
               {"", "", true},      {"", "x", false},      {"garbage", "x", false}};
  for (const Case& c : cases)
    EXPECT_EQ(FillInMatches(c.digest, c.text), c.matches) << c.text.toStdString();
  EXPECT_EQ(FillInDigest("  "), "");
}
