// File names, e-mail addresses, folders, file heads and the logon name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/Vexmo.h"
#include "tests/common/TestDir.h"
#include "tests/core/vexmo_support.h"

namespace {

TEST(VexmoFiles, IsValidFileName) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"", false},       {"PRN", false},   {"COM7", false},      {"LPT1", false},
      {"CON", false},    {"NUL", false},   {"AUX", false},       {"prn", true},
      {"PRN.TXT", true}, {"COM0", true},   {"COM10", true},      {"report 2015.pdf", true},
      {"a\\b", false},   {"a/b", false},   {"C:\\x.txt", false}, {"what?", false},
      {"a*b", false},    {"a+b", false},   {"a;b", false},       {"a<b", false},
      {"a=b", false},    {"a>b", false},   {"[x]", false},       {"a|b", false},
      {"it's", false},   {"\"q\"", false}, {"x,y", true},        {"~$tmp", true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidFileName(c.name), c.valid) << c.name;
}

TEST(VexmoFiles, Email) {
  const struct {
    const char* address;
    bool valid;
  } cases[] = {
      {"a@ab.cd", true},  // five-character domain, dot in third place
      {"john.doe@example.com", true},
      {"a_b-c@x-y.org", true},
      {"a@abc.d", false},     // dot second-to-last
      {"a@abcd.", false},     // dot last
      {"a@b.cd", false},      // four-character domain
      {"@abc.de", false},     // empty local part
      {"abc.de", false},      // no at-sign
      {"a b@abc.de", false},  // blank
      {"a@b@abc.de", false},  // second at-sign lands in the domain
      {"a@abcde", false},     // no dot
      {"a@a.b.cd", true},     // the first dot decides
      {"a+b@abc.de", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidEmail(c.address), c.valid) << c.address;
  EXPECT_TRUE(IsEmailChars(""));
  EXPECT_TRUE(IsEmailChars("Az09-._"));
  EXPECT_FALSE(IsEmailChars(QString("caf") + QChar(0xE9)));
  EXPECT_EQ(BackslashToSlash("C:\\a\\b"), "C:/a/b");
}

TEST(VexmoFiles, EnsureDirectory) {
  fvtest::TestDir dir;
  const QString one = dir.file("one");
  EXPECT_TRUE(EnsureDirectory(one));
  EXPECT_TRUE(QDir(one).exists());
  EXPECT_TRUE(EnsureDirectory(one));                             // exists already
  EXPECT_FALSE(EnsureDirectory(dir.file("missing/two/three")));  // one level only
  EXPECT_FALSE(QDir(dir.file("missing")).exists());
  QFile f(dir.file("plain"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  EXPECT_FALSE(EnsureDirectory(dir.file("plain")));  // a file is not a folder
  EXPECT_FALSE(EnsureDirectory(""));
}

TEST(VexmoFiles, ReadFileHead) {
  fvtest::TestDir dir;
  auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.file(name));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return dir.file(name);
  };
  const QString shortFile = write("short", "1T12345");
  EXPECT_EQ(ReadFileHead(shortFile, 750), "1T12345");  // shorter than the count: all of it
  EXPECT_EQ(ReadFileHead(shortFile, 2), "1T");
  EXPECT_EQ(ReadFileHead(write("nul", QByteArray("ab\0cd", 5)), 750), "ab");
  EXPECT_EQ(ReadFileHead(write("cp", "\x80\xe9"), 10), QString::fromUtf8("\u20AC\u00e9"));
  EXPECT_EQ(ReadFileHead(dir.file("absent"), 10), "");
  EXPECT_EQ(ReadFileHead(dir.path(), 10), "");  // a folder is not readable as a file
}

TEST(VexmoFiles, LogonName) {
  EXPECT_EQ(CleanLogonName(""), "UNKNOWN");
  EXPECT_EQ(CleanLogonName("  "), "UNKNOWN");
  EXPECT_EQ(CleanLogonName(QString("bob") + QChar(0) + "junk"), "bob");
  EXPECT_EQ(CleanLogonName(" alice "), "alice");
  const QString forty = "abcdefghijklmnopqrstuvwxyz0123456789ABCD";
  EXPECT_EQ(CleanLogonName(forty), forty.left(32));
  EXPECT_EQ(CleanLogonName(QString(31, 'x') + "  tail"), QString(31, 'x'));  // cut, trimmed again
  const QString me = GetWindowsUserName();
  EXPECT_FALSE(me.isEmpty());
  EXPECT_LE(me.size(), 32);
}

}  // namespace
