// Tests of the settings store and INI files: value escaping, typed reads, sections and
// sub-sections, lines kept across rewrites, several writers on one file, failures.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QThread>
#include <atomic>
#include <thread>

#include "platform/settings/IniFile.h"
#include "platform/settings/SettingsStore.h"
#include "tests/common/TestDir.h"

using fvsettings::IniDocument;
using fvsettings::IniFile;
using fvsettings::IniValue;
using fvsettings::SettingsError;
using fvsettings::SettingsStore;

namespace {

QByteArray readBytes(const QString& path) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
  return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

class SettingsTest : public ::testing::Test {
 protected:
  fvtest::TestDir dir;
  QString path = dir.file(QStringLiteral("FORMVALE/FORMVALE.ini"));
};

}  // namespace

// Any text written comes back unchanged through the file, read by another object.
TEST_F(SettingsTest, AnyTextRoundTrips) {
  const QStringList texts = {
      QString(),
      QStringLiteral("plain"),
      QStringLiteral("Line1\nLine2"),
      QStringLiteral("Line1\r\nLine2\r\n"),
      QStringLiteral("a=b=c"),
      QStringLiteral("; not a comment"),
      QStringLiteral("# nor this"),
      QStringLiteral("[not a section]"),
      QStringLiteral("  leading and trailing  "),
      QStringLiteral("\ttabbed\t"),
      QStringLiteral("\"quoted\""),
      QStringLiteral("\""),
      QStringLiteral("\"half"),
      QStringLiteral("end\""),
      QStringLiteral("dword:0000000a"),
      QStringLiteral("B64:SGVsbG8="),
      QStringLiteral("C:\\Program Files\\FV2015\\new\\x.ABS"),
      QStringLiteral("\\\\server\\share\\"),
      QString::fromUtf8("Ünïcödé €uro 中文"),
      QString::fromUtf8("no-break space at end\u00A0"),
      QStringLiteral("@"),
      QString(QChar(0x01)) + QStringLiteral("control"),
  };
  {
    SettingsStore s(path);
    IniFile::Batch batch(s);
    for (int i = 0; i < texts.size(); ++i)
      s.writeString(QStringLiteral("Texts"), QStringLiteral("V%1").arg(i), texts[i]);
    batch.commit();
  }
  SettingsStore r(path);
  for (int i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(texts[i].toStdString());
    EXPECT_TRUE(r.valueExists(QStringLiteral("Texts"), QStringLiteral("V%1").arg(i)));
    EXPECT_EQ(r.readString(QStringLiteral("Texts"), QStringLiteral("V%1").arg(i),
                           QStringLiteral("<default>")),
              texts[i]);
  }
}

TEST_F(SettingsTest, AnyValueNameRoundTrips) {
  const QStringList names = {
      QStringLiteral("a=b"), QStringLiteral(" padded "), QStringLiteral("\"q\"uote"),
      QStringLiteral("@"),   QStringLiteral(";semi"),    QStringLiteral("#hash"),
      QStringLiteral("[br"), QString::fromUtf8("Größe"), QStringLiteral("Back\\slash")};
  {
    SettingsStore s(path);
    for (const QString& n : names) s.writeString(QStringLiteral("Names"), n, u'<' + n + u'>');
  }
  SettingsStore r(path);
  EXPECT_EQ(r.valueNames(QStringLiteral("Names")), names);
  for (const QString& n : names)
    EXPECT_EQ(r.readString(QStringLiteral("Names"), n), u'<' + n + u'>') << n.toStdString();
  EXPECT_THROW(r.writeString(QStringLiteral("Names"), QStringLiteral("two\nlines"), QString()),
               SettingsError);
}

// The unnamed default value of a section (the offsets of the two summary rows) is kept apart
// from a value really named "@".
TEST_F(SettingsTest, UnnamedDefaultValue) {
  SettingsStore s(path);
  s.writeString(QStringLiteral("RowOffset"), QString(), QStringLiteral("1.25"));
  s.writeString(QStringLiteral("RowOffset"), QStringLiteral("@"), QStringLiteral("at"));
  s.writeString(QStringLiteral("RowOffset"), QStringLiteral("1099-MISC"), QStringLiteral("0.50"));
  SettingsStore r(path);
  EXPECT_EQ(r.readString(QStringLiteral("RowOffset"), QString()), QStringLiteral("1.25"));
  EXPECT_EQ(r.readString(QStringLiteral("RowOffset"), QStringLiteral("@")), QStringLiteral("at"));
  EXPECT_EQ(r.valueNames(QStringLiteral("RowOffset")),
            (QStringList{QString(), QStringLiteral("@"), QStringLiteral("1099-MISC")}));
  EXPECT_TRUE(readBytes(path).contains("\n@=1.25\n"));
}

TEST_F(SettingsTest, IntegerAndBooleanReads) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  writeBytes(path,
             "[Hints]\nShape=256\nCorner= 7 \nNeg=-12\nHex=$FF\nHex2=0x10\nWord=abc\nEmpty=\n"
             "Mixed=12x\nHuge=99999999999\nFloat=1.5\nTrue=1\nTwo=2\nZero=0\n");
  SettingsStore s(path);
  const QString h = QStringLiteral("Hints");
  struct Case {
    const char* name;
    int expected;
  } cases[] = {{"Shape", 256}, {"Corner", 7},  {"Neg", -12},    {"Hex", 255},
               {"Hex2", 16},   {"Word", -99},  {"Empty", -99},  {"Mixed", -99},
               {"Huge", -99},  {"Float", -99}, {"Missing", -99}};
  for (const Case& c : cases)
    EXPECT_EQ(s.readInteger(h, QLatin1String(c.name), -99), c.expected) << c.name;
  EXPECT_TRUE(s.readBool(h, QStringLiteral("True"), false));
  EXPECT_TRUE(s.readBool(h, QStringLiteral("Two"), false));
  EXPECT_FALSE(s.readBool(h, QStringLiteral("Zero"), true));
  EXPECT_TRUE(s.readBool(h, QStringLiteral("Word"), true));
  EXPECT_FALSE(s.readBool(h, QStringLiteral("Word"), false));
  EXPECT_TRUE(s.readBool(h, QStringLiteral("Missing"), true));
  EXPECT_EQ(s.readString(h, QStringLiteral("Missing"), QStringLiteral("dflt")),
            QStringLiteral("dflt"));
  EXPECT_EQ(s.readString(h, QStringLiteral("Empty"), QStringLiteral("dflt")), QString());
}

TEST_F(SettingsTest, WritesBooleansAsOneAndZeroAndIntegersInDecimal) {
  SettingsStore s(path);
  s.writeBool(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), true);
  s.writeBool(QStringLiteral("Desktop"), QStringLiteral("MAPIMail"), false);
  s.writeInteger(QStringLiteral("FocusColors"), QStringLiteral("BGColor"), 16776960);
  s.writeInteger(QStringLiteral("Printer"), QStringLiteral("VReg"), -1);
  EXPECT_EQ(readBytes(path),
            "[Desktop]\nEnterIsTab=1\nMAPIMail=0\n\n[FocusColors]\nBGColor=16776960\n\n"
            "[Printer]\nVReg=-1\n");
}

TEST_F(SettingsTest, NestedSectionsAndExistence) {
  SettingsStore s(path);
  EXPECT_FALSE(s.sectionExists(QStringLiteral("Printer")));
  s.writeString(QStringLiteral("Printer\\FV2015"), QStringLiteral("DotReport"),
                QStringLiteral("Epson"));
  s.writeString(QStringLiteral("SAM\\FV2015\\ABC\\1099-MISC"), QStringLiteral("Pswd"),
                QStringLiteral("x"));
  s.createSection(QStringLiteral("Forms\\FV2015\\1099-INT"));

  SettingsStore r(path);
  // A section exists when it or a section below it was written.
  EXPECT_TRUE(r.sectionExists(QStringLiteral("Printer")));
  EXPECT_TRUE(r.sectionExists(QStringLiteral("printer\\fv2015")));
  EXPECT_TRUE(r.sectionExists(QStringLiteral("\\Printer\\\\FV2015\\")));
  EXPECT_TRUE(r.sectionExists(QStringLiteral("SAM\\FV2015")));
  EXPECT_FALSE(r.sectionExists(QStringLiteral("SAM\\FV20")));
  EXPECT_FALSE(r.sectionExists(QStringLiteral("Forms\\FV2015\\1099-MISC")));
  // Created empty: exists, holds no values.
  EXPECT_TRUE(r.sectionExists(QStringLiteral("Forms\\FV2015\\1099-INT")));
  EXPECT_TRUE(r.valueNames(QStringLiteral("Forms\\FV2015\\1099-INT")).isEmpty());
  EXPECT_FALSE(r.valueExists(QStringLiteral("Printer"), QStringLiteral("DotReport")));
  EXPECT_EQ(r.readString(QStringLiteral("PRINTER\\FV2015"), QStringLiteral("dotreport")),
            QStringLiteral("Epson"));
  EXPECT_EQ(
      r.subSectionNames(QString()),
      (QStringList{QStringLiteral("Printer"), QStringLiteral("SAM"), QStringLiteral("Forms")}));
  EXPECT_EQ(r.subSectionNames(QStringLiteral("SAM\\FV2015")), QStringList{QStringLiteral("ABC")});
  EXPECT_TRUE(readBytes(path).contains("[Printer\\FV2015]\nDotReport=Epson\n"));
}

// Component names written empty mean "no tab stop": an empty value is told from a missing one,
// and deleting the last value of a section leaves the section.
TEST_F(SettingsTest, EmptyValuesAndDeletes) {
  SettingsStore s(path);
  const QString sec = QStringLiteral("Forms\\FV2015\\1099-MISC");
  s.writeString(sec, QStringLiteral("edTIN"), QString());
  s.writeString(sec, QStringLiteral("edName"), QString());
  EXPECT_TRUE(s.valueExists(sec, QStringLiteral("EDTIN")));
  EXPECT_FALSE(s.valueExists(sec, QStringLiteral("edCity")));
  s.deleteValue(sec, QStringLiteral("EdTin"));
  s.deleteValue(sec, QStringLiteral("never-there"));
  SettingsStore r(path);
  EXPECT_EQ(r.valueNames(sec), QStringList{QStringLiteral("edName")});
  r.deleteValue(sec, QStringLiteral("edName"));
  SettingsStore r2(path);
  EXPECT_TRUE(r2.sectionExists(sec));
  EXPECT_TRUE(r2.valueNames(sec).isEmpty());
}

TEST_F(SettingsTest, NamesKeepTheSpellingFirstWritten) {
  SettingsStore s(path);
  s.writeString(QStringLiteral("Desktop"), QStringLiteral("AutoMaticReturn"), QStringLiteral("1"));
  s.writeString(QStringLiteral("DESKTOP"), QStringLiteral("automaticreturn"), QStringLiteral("0"));
  EXPECT_EQ(readBytes(path), "[Desktop]\nAutoMaticReturn=0\n");
}

TEST_F(SettingsTest, TypedDwordValues) {
  SettingsStore s(path);
  const QString tips = QStringLiteral("Tips");
  EXPECT_EQ(s.readDword(tips, QStringLiteral("LastTip"), 7u), 7u);
  s.writeDword(tips, QStringLiteral("LastTip"), 30);
  s.writeDword(tips, QStringLiteral("Big"), 0xFFFFFFFFu);
  s.writeString(tips, QStringLiteral("ShowAtStart"), QStringLiteral("1"));
  SettingsStore r(path);
  EXPECT_EQ(r.readDword(tips, QStringLiteral("LastTip"), 0), 30u);
  EXPECT_EQ(r.readDword(tips, QStringLiteral("Big"), 0), 0xFFFFFFFFu);
  EXPECT_EQ(r.readInteger(tips, QStringLiteral("LastTip"), -1), 30);
  EXPECT_EQ(r.readString(tips, QStringLiteral("LastTip")), QStringLiteral("30"));
  // A text value where a typed one is expected is an error that reaches the caller.
  EXPECT_THROW(r.readDword(tips, QStringLiteral("ShowAtStart"), 0), SettingsError);
  // A text that looks like the typed form stays text.
  r.writeString(tips, QStringLiteral("Fake"), QStringLiteral("dword:00000001"));
  SettingsStore r2(path);
  EXPECT_THROW(r2.readDword(tips, QStringLiteral("Fake"), 0), SettingsError);
  EXPECT_TRUE(readBytes(path).contains("LastTip=dword:0000001e\n"));
}

// A hand-edited file keeps its comments, blank lines, stray lines, spacing, line ending and
// byte-order mark; only the written value's line changes.
TEST_F(SettingsTest, KeepsLinesItDoesNotWrite) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QByteArray before =
      "\xEF\xBB\xBF; settings of the workstation\r\n"
      "[Desktop]\r\n"
      "  EnterIsTab = 1  \r\n"
      "this line is not understood\r\n"
      "# another comment\r\n"
      "AutoSelect=0\r\n"
      "\r\n"
      "[Printer]\r\n"
      "VReg=5\r\n";
  writeBytes(path, before);
  SettingsStore s(path);
  EXPECT_TRUE(s.readBool(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), false));
  s.writeBool(QStringLiteral("Desktop"), QStringLiteral("AutoSelect"), true);
  s.writeString(QStringLiteral("Desktop"), QStringLiteral("New"), QStringLiteral("n"));
  s.writeString(QStringLiteral("Memo"), QStringLiteral("FontSize"), QStringLiteral("10"));
  EXPECT_EQ(readBytes(path),
            "\xEF\xBB\xBF; settings of the workstation\r\n"
            "[Desktop]\r\n"
            "  EnterIsTab = 1  \r\n"
            "this line is not understood\r\n"
            "# another comment\r\n"
            "AutoSelect=1\r\n"
            "New=n\r\n"
            "\r\n"
            "[Printer]\r\n"
            "VReg=5\r\n"
            "\r\n"
            "[Memo]\r\n"
            "FontSize=10\r\n");
}

TEST_F(SettingsTest, FileThatIsNotUtf8IsReadAsLatin1) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  writeBytes(path, "[databases]\nFV2015=C:\\Caf\xE9\\FV2015.ABS\n");
  IniFile ini(path);
  EXPECT_EQ(ini.readString(QStringLiteral("databases"), QStringLiteral("FV2015")),
            QString::fromUtf8("C:\\Café\\FV2015.ABS"));
}

// Two objects on one file: each sees the other's writes after a reload, and a write never
// drops a value the other object wrote meanwhile.
TEST_F(SettingsTest, TwoStoresOnOneFile) {
  SettingsStore a(path);
  SettingsStore b(path);
  a.writeString(QStringLiteral("Desktop"), QStringLiteral("A"), QStringLiteral("1"));
  EXPECT_FALSE(b.valueExists(QStringLiteral("Desktop"), QStringLiteral("A")));
  b.reload();
  EXPECT_EQ(b.readString(QStringLiteral("Desktop"), QStringLiteral("A")), QStringLiteral("1"));
  a.writeString(QStringLiteral("Desktop"), QStringLiteral("A2"), QStringLiteral("2"));
  b.writeString(QStringLiteral("Desktop"), QStringLiteral("B"), QStringLiteral("3"));
  a.reload();
  EXPECT_EQ(a.valueNames(QStringLiteral("Desktop")),
            (QStringList{QStringLiteral("A"), QStringLiteral("A2"), QStringLiteral("B")}));
}

TEST_F(SettingsTest, BatchWritesOnceAndHoldsBackOthers) {
  SettingsStore a(path);
  SettingsStore other(path);
  {
    IniFile::Batch batch(a);
    a.writeBool(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), true);
    a.writeBool(QStringLiteral("Desktop"), QStringLiteral("AutoSelect"), false);
    EXPECT_TRUE(a.readBool(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), false));
    EXPECT_FALSE(QFile::exists(path));  // nothing on disk until the batch ends
    // A writer on another thread waits for the batch instead of losing its value.
    std::thread t([&] {
      other.writeString(QStringLiteral("Windows"), QStringLiteral("OkayToExit"),
                        QStringLiteral("0"));
    });
    QThread::msleep(100);
    EXPECT_FALSE(QFile::exists(path));
    batch.commit();
    t.join();
  }
  SettingsStore r(path);
  EXPECT_TRUE(r.readBool(QStringLiteral("Desktop"), QStringLiteral("EnterIsTab"), false));
  EXPECT_FALSE(r.readBool(QStringLiteral("Desktop"), QStringLiteral("AutoSelect"), true));
  EXPECT_FALSE(r.readBool(QStringLiteral("Windows"), QStringLiteral("OkayToExit"), true));
}

TEST_F(SettingsTest, ConcurrentWritersLoseNothingAndReadersSeeWholeFiles) {
  {
    SettingsStore seed(path);
    seed.writeString(QStringLiteral("Seed"), QStringLiteral("Always"), QStringLiteral("here"));
  }
  constexpr int kWriters = 4, kValues = 25;
  std::atomic<bool> stop{false};
  std::atomic<int> badReads{0};
  std::thread reader([&] {
    while (!stop) {
      const IniDocument d = IniDocument::parse(readBytes(path));
      if (!d.value(QStringLiteral("Seed"), QStringLiteral("Always"))) ++badReads;
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      SettingsStore s(path);
      for (int i = 0; i < kValues; ++i)
        s.writeInteger(QStringLiteral("W%1").arg(w), QStringLiteral("V%1").arg(i), i);
    });
  }
  for (auto& t : writers) t.join();
  stop = true;
  reader.join();
  EXPECT_EQ(badReads, 0);
  SettingsStore r(path);
  for (int w = 0; w < kWriters; ++w)
    EXPECT_EQ(r.valueNames(QStringLiteral("W%1").arg(w)).size(), kValues) << w;
}

TEST_F(SettingsTest, NewSettingsFileIsPrivate) {
  SettingsStore s(path);
  s.writeString(QStringLiteral("SAM\\FV2015\\ABC\\1099-MISC"), QStringLiteral("Pswd"),
                QStringLiteral("scrambled"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsTest, FailuresReachTheCaller) {
  // The file's place is taken by a folder: it can be neither read nor written.
  QDir().mkpath(path);
  EXPECT_THROW(SettingsStore{path}, SettingsError);
  // The folder's place is taken by a file: nothing can be created below it.
  const QString blocked = dir.file(QStringLiteral("blocker"));
  writeBytes(blocked, "x");
  SettingsStore s(blocked + QStringLiteral("/FORMVALE.ini"));
  EXPECT_THROW(s.writeString(QStringLiteral("Desktop"), QStringLiteral("A"), QStringLiteral("1")),
               SettingsError);
}

TEST(SettingsStoreDefault, LivesInTheUserConfigurationFolder) {
  EXPECT_TRUE(SettingsStore::defaultPath().endsWith(QStringLiteral("/FORMVALE/FORMVALE.ini")));
}

// ADS.INI: the database locations, written by us and by hand on Windows.
TEST_F(SettingsTest, AdsIniDatabases) {
  const QString ads = dir.file(QStringLiteral("ADS.INI"));
  writeBytes(ads, "[databases]\r\nFV2015=\\\\SERVER\\FV\\FV2015.ABS\r\n");
  IniFile ini(ads);
  EXPECT_EQ(ini.readString(QStringLiteral("Databases"), QStringLiteral("fv2015")),
            QStringLiteral("\\\\SERVER\\FV\\FV2015.ABS"));
  EXPECT_FALSE(ini.valueExists(QStringLiteral("databases"), QStringLiteral("VO2014")));
  ini.writeString(QStringLiteral("databases"), QStringLiteral("VO2014"),
                  QStringLiteral("/opt/fv/data/VO2014.ABS"));
  EXPECT_EQ(
      readBytes(ads),
      "[databases]\r\nFV2015=\\\\SERVER\\FV\\FV2015.ABS\r\nVO2014=/opt/fv/data/VO2014.ABS\r\n");
  EXPECT_EQ(ini.sectionNames(), QStringList{QStringLiteral("databases")});
  // Backslashes inside a path are never escapes, also at its start.
  EXPECT_EQ(
      IniDocument::decodeValue(IniDocument::encodeValue(IniValue::ofText(QStringLiteral("\\n\\t"))))
          .text,
      QStringLiteral("\\n\\t"));
}
