// The Windows-1252 codec of files and records.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "tests/core/vexmo_support.h"

namespace {

TEST(VexmoCp1252, EveryByteRoundTrips) {
  QByteArray all;
  for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
  const QString text = FromCp1252(all);
  ASSERT_EQ(text.size(), 256);
  EXPECT_EQ(ToCp1252(text), all);
}

TEST(VexmoCp1252, TableEntries) {
  const struct {
    unsigned char byte;
    char16_t unicode;
  } cases[] = {
      {0x41, u'A'},   {0x80, 0x20AC}, {0x85, 0x2026}, {0x92, 0x2019},
      {0x93, 0x201C}, {0x96, 0x2013}, {0x9F, 0x0178}, {0xA0, 0x00A0},
      {0xE9, 0x00E9}, {0xFF, 0x00FF}, {0x81, 0x0081},  // undefined bytes keep their own code
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252Char(c.byte).unicode(), c.unicode) << int(c.byte);
    EXPECT_EQ(Cp1252Byte(QChar(c.unicode)), c.byte) << int(c.byte);
  }
}

TEST(VexmoCp1252, UnmappableBecomesQuestionMark) {
  EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u0100b")), QByteArray("a?b"));
  EXPECT_EQ(ToCp1252(QString::fromUtf8("x\U0001F600y")), QByteArray("x?y"));  // one "?" per pair
  EXPECT_FALSE(IsCp1252(QChar(0x0100)));
  EXPECT_TRUE(IsCp1252(QChar(0x20AC)));
  EXPECT_EQ(Cp1252Clean(QString::fromUtf8("caf\u00e9 \u2014 \u4e2d")),
            QString::fromUtf8("caf\u00e9 \u2014 ?"));
}

}  // namespace
