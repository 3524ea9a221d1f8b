// Tests of the GUID generator: version and variant, uniqueness, the record layout and
// text forms, and the failures of the random source.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "core/GuidGen.h"

namespace {

TEST(GuidGen, VersionAndVariantNibbles) {
  const QRegularExpression form(
      "^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$");
  for (int i = 0; i < 200; ++i) {
    TGUID g;
    GenerateGuid(g);
    const QString text = GuidToString(g);
    ASSERT_EQ(text.size(), 38);
    ASSERT_TRUE(form.match(text).hasMatch()) << text.toStdString();
    EXPECT_EQ(g.Data3 >> 12, 4);
    EXPECT_EQ(g.Data4[0] & 0xC0, 0x80);
  }
}

TEST(GuidGen, CallsGiveDifferentGuids) {
  QSet<QString> seen;
  for (int i = 0; i < 2000; ++i) {
    TGUID g;
    GenerateGuid(g);
    seen.insert(GuidToHex32(g));
  }
  EXPECT_EQ(seen.size(), 2000);
}

TEST(GuidGen, BytesFillTheWindowsLayout) {
  GuidRandomSource counting{[] { return true; },
                            [](unsigned char* b, size_t n) {
                              for (size_t i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(i);
                              return true;
                            }};
  TGUID g;
  GenerateGuid(g, counting);
  EXPECT_EQ(g.Data1, 0x03020100u);
  EXPECT_EQ(g.Data2, 0x0504);
  EXPECT_EQ(g.Data3, 0x4706);   // byte 7 became 0x47
  EXPECT_EQ(g.Data4[0], 0x88);  // byte 8 became 0x88
  EXPECT_EQ(GuidToString(g), "{03020100-0504-4706-8809-0A0B0C0D0E0F}");
  EXPECT_EQ(GuidToHex32(g), "030201000504470688090A0B0C0D0E0F");
}

TEST(GuidGen, FailuresRaiseAndLeaveZero) {
  struct Case {
    GuidRandomSource source;
    const char* message;
  };
  const Case cases[] = {
      {{[] { return false; }, [](unsigned char*, size_t) { return true; }},
       "Failed to acquire cryptography handle"},
      {{[] { return true; }, [](unsigned char*, size_t) { return false; }},
       "Failed to generate cryptography random bytes"},
  };
  for (const Case& c : cases) {
    TGUID g;
    g.Data1 = 0xFFFFFFFF;
    g.Data4[7] = 0xFF;
    try {
      GenerateGuid(g, c.source);
      ADD_FAILURE() << "no exception for " << c.message;
    } catch (const EGuidError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(g, TGUID{});
  }
}

}  // namespace
