// Reading an import file line by line: the lines a file gives for each line end (LF, CR LF, CR,
// also across the reader's 64 KB blocks), blank lines kept, a last line without its end, the
// Windows-1252 text, and a second pass from the start; the plain amounts of the imports.
#include <gtest/gtest.h>

#include <QFile>

#include "core/vexmo/ImportLines.h"
#include "core/vexmo/TextFileLines.h"
#include "tests/common/TestDir.h"

namespace vexmo_text_file_lines_test {
namespace {

QStringList ReadAll(Vexmo::TImportLines& lines) {
  QStringList out;
  QString line;
  while (lines.Next(line)) out << line;
  return out;
}

QStringList LinesOf(const QByteArray& bytes) {
  fvtest::TestDir dir;
  const QString path = dir.file("IMPORT.TXT");
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  f.close();
  Vexmo::TImportLines lines(path);
  EXPECT_TRUE(lines.Rewind());
  QStringList first = ReadAll(lines);
  EXPECT_FALSE(lines.Failed());
  // A second pass reads the same lines from the start.
  EXPECT_TRUE(lines.Rewind());
  EXPECT_EQ(ReadAll(lines), first);
  return first;
}

TEST(TextFileLines, EachLineEndEndsALineAndALastEndMakesNone) {
  const QByteArray block(65535, 'x');  // a CR as the last byte of the first 64 KB block
  struct Case {
    const char* name;
    QByteArray bytes;
    QStringList lines;
  } cases[] = {
      {"LF", "A\nB\n", {"A", "B"}},
      {"CR LF", "A\r\nB\r\n", {"A", "B"}},
      {"CR", "A\rB\r", {"A", "B"}},
      {"no last end", "A\r\nB", {"A", "B"}},
      {"blank lines kept", "A\r\n\r\nB\n\nC", {"A", "", "B", "", "C"}},
      {"empty file", "", {}},
      {"CR LF across blocks", block + "\r\nB\r\n", {QString(block), "B"}},
      {"CR then CR across blocks", block + "\r\rB", {QString(block), "", "B"}},
      {"Windows-1252", "JOS\xc9 \x80\r\n", {QString::fromUtf8("JOS\xc3\x89 \xe2\x82\xac")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LinesOf(c.bytes), c.lines);
  }
}

TEST(TextFileLines, AListIsReadAgainAndAMissingFileCannotBeRewound) {
  const QStringList held = {"A", "", "B"};
  Vexmo::TImportLines list(held);
  ASSERT_TRUE(list.Rewind());
  EXPECT_EQ(ReadAll(list), held);
  ASSERT_TRUE(list.Rewind());
  EXPECT_EQ(ReadAll(list), held);
  fvtest::TestDir dir;
  Vexmo::TImportLines missing(dir.file("NONE.TXT"));
  EXPECT_FALSE(missing.Rewind());
}

TEST(ImportAmounts, PlainDecimalsWithOrWithoutAPlus) {
  struct Case {
    const char* text;
    bool withPlus, withoutPlus;
  } cases[] = {
      {"12", true, true},     {"12.", true, true},   {"12.5", true, true},  {".5", true, true},
      {"-3.25", true, true},  {"+5", true, false},   {"", false, false},    {"-", false, false},
      {".", false, false},    {"1.2.3", false, false}, {"1,000", false, false}, {" 1", false, false},
      {"1e3", false, false},  {"--1", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Vexmo::IsPlainDecimal(QString::fromLatin1(c.text)), c.withPlus);
    EXPECT_EQ(Vexmo::IsPlainDecimal(QString::fromLatin1(c.text), false), c.withoutPlus);
  }
}

}  // namespace
}  // namespace vexmo_text_file_lines_test
