// Tests of the transmitter credential file and the fill-in password digest.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "tests/common/TestDir.h"
#include "efile/CredentialStore.h"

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
