// The installation key file: created once with a random key, readable by the owner only (or
// the group of a group-shared folder), read back unchanged, and tightened when it was left
// open to others.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include "core/fvdm/DatabaseKey.h"
#include "tests/common/TestDir.h"

namespace {

mode_t modeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  return st.st_mode & 07777;
}

TEST(FvdmKeyFile, CreatedOnceWithOwnerOnlyAccess) {
  fvtest::TestDir dir;
  const QString key = fvdm::LoadOrCreateInstallationKey(dir.path());
  const QString file = dir.file(fvdm::kDatabaseKeyFileName);
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(key.size(), 32);
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(key).hasMatch());
  EXPECT_EQ(fvdm::LoadOrCreateInstallationKey(dir.path()), key) << "the second run reads it";
  EXPECT_EQ(dir.path(), QFileInfo(file).path());
  // No temporary files are left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(FvdmKeyFile, KeysAreRandom) {
  QSet<QString> keys;
  for (int i = 0; i < 20; ++i) keys.insert(fvdm::GenerateDatabaseKey());
  EXPECT_EQ(keys.size(), 20);
}

TEST(FvdmKeyFile, GroupSharedFolderGivesGroupAccess) {
  fvtest::TestDir dir;
  ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 02770), 0);
  fvdm::LoadOrCreateInstallationKey(dir.path());
  EXPECT_EQ(modeOf(dir.file(fvdm::kDatabaseKeyFileName)), 0660u);
}

TEST(FvdmKeyFile, OpenPermissionsAreTightened) {
  fvtest::TestDir dir;
  const QString file = dir.file(fvdm::kDatabaseKeyFileName);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0123456789abcdef\n");
  }
  ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
  EXPECT_EQ(fvdm::LoadOrCreateDatabaseKey(file), "0123456789abcdef");
  EXPECT_EQ(modeOf(file), 0600u) << "group bits are dropped outside a group-shared folder";
}

TEST(FvdmKeyFile, EmptyOrUnreadableFileIsAnErrorWithoutTheKey) {
  fvtest::TestDir dir;
  const QString file = dir.file(fvdm::kDatabaseKeyFileName);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  EXPECT_THROW(fvdm::LoadOrCreateDatabaseKey(file), fvdm::DatabaseKeyError);
  EXPECT_THROW(fvdm::LoadOrCreateDatabaseKey(dir.file("missing-folder/FV2015.key")),
               fvdm::DatabaseKeyError);
}

}  // namespace
