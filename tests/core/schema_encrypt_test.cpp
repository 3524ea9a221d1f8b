// Tests of the password scrambler TEncrypt: the transformations, the component's
// properties and the single-byte reading of texts.
#include <gtest/gtest.h>

#include "core/Encrypt.h"

namespace {

QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray out;
  for (int v : values) out.append(static_cast<char>(v));
  return out;
}

TEST(TEncrypt, KnownAnswerPinsTheConstants) {
  // Worked by hand: hi(47111) = 0xB8; 'A' ^ 0xB8 = 0xF9; k = (0xF9 + 47111) * 52845 + 22719
  // mod 65536 = 7615, hi = 0x1D; 'B' ^ 0x1D = 0x5F.
  EXPECT_EQ(TEncrypt::ScrambleBytes("AB", 47111), Bytes({0xF9, 0x5F}));
  EXPECT_EQ(TEncrypt::UnscrambleBytes(Bytes({0xF9, 0x5F}), 47111), QByteArray("AB"));
  EXPECT_EQ(TEncrypt::Scramble("AB", 47111), QString::fromUtf8("\u00F9_"));
}

TEST(TEncrypt, EdgeCases) {
  struct Case {
    const char* what;
    QByteArray plain;
    quint16 key;
  };
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
  const Case cases[] = {
      {"one character, key 0", "x", 0},
      {"key below 256", "password", 255},
      {"key 256", "password", 256},
      {"default key", "Secret#1", TEncrypt::DefaultKey},
      {"form key", "Secret#1", TEncrypt::FormKey},
      {"largest key", "Secret#1", 65535},
      {"zero bytes and high bytes", Bytes({0, 0x80, 0xFF, 0, 0x9D}), 12345},
      {"every byte value", all, 47111},
      {"255 characters", QByteArray(255, 'z'), 999},
      {"longer than 255", QByteArray(1000, 'q'), 31337},
  };
  for (const Case& c : cases) {
    const QByteArray s = TEncrypt::ScrambleBytes(c.plain, c.key);
    EXPECT_EQ(s.size(), c.plain.size()) << c.what;
    EXPECT_EQ(TEncrypt::UnscrambleBytes(s, c.key), c.plain) << c.what;
    // The first character is the plain one XOR the high byte of the start key.
    EXPECT_EQ(static_cast<quint8>(s[0]), static_cast<quint8>(c.plain[0]) ^ (c.key >> 8)) << c.what;
    if (c.key < 256) {
      EXPECT_EQ(s[0], c.plain[0]) << c.what;
    }
  }
  EXPECT_TRUE(TEncrypt::ScrambleBytes("", 47111).isEmpty());
  EXPECT_TRUE(TEncrypt::UnscrambleBytes("", 47111).isEmpty());
  EXPECT_TRUE(TEncrypt::Scramble("", 1).isEmpty());
}

TEST(TEncrypt, RoundTripsForEveryLengthAndManyKeys) {
  for (int n = 1; n <= 255; ++n) {
    QByteArray plain;
    for (int i = 0; i < n; ++i) plain.append(static_cast<char>((i * 37 + n) & 0xFF));
    for (quint32 key = 0; key < 65536; key += 4099) {
      const QByteArray s = TEncrypt::ScrambleBytes(plain, static_cast<quint16>(key));
      ASSERT_EQ(TEncrypt::UnscrambleBytes(s, static_cast<quint16>(key)), plain) << n << " " << key;
    }
  }
}

TEST(TEncrypt, AChangedCharacterLeavesThePrefix) {
  const QByteArray a = TEncrypt::ScrambleBytes("abcdefgh", 500);
  const QByteArray b = TEncrypt::ScrambleBytes("abcXefgh", 500);
  EXPECT_EQ(a.left(3), b.left(3));
  EXPECT_NE(a[3], b[3]);
  EXPECT_EQ(TEncrypt::ScrambleBytes("abcdefgh", 500), a);  // equal texts, equal keys
}

TEST(TEncrypt, ComponentDefaults) {
  TEncrypt e;
  EXPECT_EQ(e.Key(), 47111);
  EXPECT_EQ(e.Mode(), MODE_ENCRYPT);
  EXPECT_EQ(e.InString(), "?????");
  EXPECT_EQ(e.OutString(), TEncrypt::Scramble("?????", 47111));
}

TEST(TEncrypt, PropertiesDriveOutString) {
  TEncrypt e;
  e.SetKey(TEncrypt::FormKey);
  e.SetInString("hunter2");
  const QString scrambled = e.OutString();
  EXPECT_EQ(scrambled, e.ScrambleText("hunter2"));
  EXPECT_NE(scrambled, QString("hunter2"));
  e.SetMode(MODE_DECRYPT);
  e.SetInString(scrambled);
  EXPECT_EQ(e.OutString(), "hunter2");
  e.SetOutString("ignored");
  EXPECT_EQ(e.OutString(), "hunter2");
  EXPECT_EQ(e.UnscrambleText(scrambled), "hunter2");
  EXPECT_EQ(e.Key(), TEncrypt::FormKey);  // the transformations never move Key
}

TEST(TEncrypt, TextsAreWindows1252Bytes) {
  QByteArray all;
  for (int i = 0; i < 256; ++i) all.append(static_cast<char>(i));
  EXPECT_EQ(TEncrypt::ToAnsi(TEncrypt::FromAnsi(all)), all);
  EXPECT_EQ(TEncrypt::ToAnsi(QString::fromUtf8("\u20AC\u2122\u00E9")), Bytes({0x80, 0x99, 0xE9}));
  EXPECT_EQ(TEncrypt::FromAnsi(Bytes({0x80, 0x81})), QString::fromUtf8("\u20AC\u0081"));
  EXPECT_EQ(TEncrypt::ToAnsi(QString::fromUtf8("a\u4E00b")), QByteArray("a?b"));
  // Under key 0 the first byte passes unchanged, in its Windows-1252 meaning.
  EXPECT_EQ(TEncrypt::Scramble(QString::fromUtf8("\u20AC"), 0), QString::fromUtf8("\u20AC"));
  const QString s = TEncrypt::Scramble(QString::fromUtf8("caf\u00E9 \u20AC5"), 47111);
  EXPECT_EQ(TEncrypt::Unscramble(s, 47111), QString::fromUtf8("caf\u00E9 \u20AC5"));
}

}  // namespace
