// The characters of the IRS transmittal: texts typed with accents or typographic punctuation are
// written in plain printable ASCII; a character without a plain form stops the run with an
// error naming the return ("ID # n"), the transmitter or the filer, and nothing is written.
#include <gtest/gtest.h>

#include <QFile>

#include "efile/FireText.h"
#include "efile/MagWriters.h"
#include "tests/common/TestDir.h"
#include "tests/efile/FireReader.h"
#include "tests/forms/1099misc/fire_fixture.h"

namespace fire_text_test {
namespace {

using firetest::Field;

// Checks the character rule at two levels: FoldToAscii called directly with tables of texts, then
// a TMagForm writer that meets the same characters in payee, transmitter and payer fields. Write
// sends payees through the shared fixture into the test's own folder, and Refusal wraps it to turn
// a thrown TMagError into its text. FireReadAll gives empty bytes for a file it can't open, so the
// tests assert that there is content before they compare or scan it.
QByteArray FireReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FireText, FoldsTypedTextToPrintableAscii) {
  struct Case {
    const char* what;
    QString text;
    QByteArray folded;
  };
  // Folding can change the length: sharp s and the ligatures become two letters, and a soft hyphen
  // disappears. A control character becomes one blank, so CR LF leaves two.
  const Case cases[] = {
      {"plain text stays", "ACME & SONS, INC. #4", "ACME & SONS, INC. #4"},
      {"acute and tilde", QString::fromUtf8("JOSÉ NUÑEZ"), "JOSE NUNEZ"},
      {"lower case keeps its case", QString::fromUtf8("josé nuñez"), "jose nunez"},
      {"umlauts and cedilla", QString::fromUtf8("MÜLLER FRANÇOIS Öz"), "MULLER FRANCOIS Oz"},
      {"ring, caron, ogonek", QString::fromUtf8("ÅSA ŠKODA ŁÓDŹ ĄĘ"), "ASA SKODA LODZ AE"},
      {"two accents on one letter", QString::fromUtf8("Ǖ"), "U"},
      {"sharp s", QString::fromUtf8("STRAßE"), "STRASSE"},
      {"ligatures and letters without accents", QString::fromUtf8("ÆSIR ŒUVRE ØRSTED ÞOR ÐAL"),
       "AESIR OEUVRE ORSTED THOR DAL"},
      {"typographic quotes and dashes", QString::fromUtf8("‘A’ “B” C–D—E…"), "'A' \"B\" C-D-E..."},
      {"no-break space and soft hyphen", QString::fromUtf8("A\u00A0B\u00ADC"), "A BC"},
      {"controls become blanks", QString("A\tB\r\nC") + QChar(0x7F) + QChar(0x85), "A B  C  "},
  };
  for (const Case& c : cases) {
    QByteArray out;
    QString refused;
    EXPECT_TRUE(fire::FoldToAscii(c.text, out, &refused)) << c.what;
    EXPECT_EQ(out, c.folded) << c.what;
    // The refused text must stay empty on success, not just the return value be true.
    EXPECT_TRUE(refused.isEmpty()) << c.what;
  }
}

TEST(FireText, RefusesWhatHasNoPlainForm) {
  struct Case {
    QString text;
    QString refused;
  };
  // Only the first character without a plain form is reported: "ЖУК" gives "Ж". The emoji takes
  // two UTF-16 units in a QString and must come back as the whole pair.
  const Case cases[] = {
      {QString::fromUtf8("ЖУК"), QString::fromUtf8("Ж")},
      {QString::fromUtf8("PRICE €5"), QString::fromUtf8("€")},
      {QString::fromUtf8("李 WEI"), QString::fromUtf8("李")},
      {QString::fromUtf8("½ SHARE"), QString::fromUtf8("½")},
      {QString::fromUtf8("ACME© INC"), QString::fromUtf8("©")},
      {QString::fromUtf8("DEGREE 5°"), QString::fromUtf8("°")},
      {QString::fromUtf8("SMILE 😀"), QString::fromUtf8("😀")},
  };
  for (const Case& c : cases) {
    QByteArray out;
    QString refused;
    EXPECT_FALSE(fire::FoldToAscii(c.text, out, &refused)) << c.text.toStdString();
    EXPECT_EQ(refused, c.refused);
  }
}

// The writer's side: every record of a written file is printable ASCII, and a refused character
// ends the run with an error that names where it was; the file on disk stays as it was.
class FireTextWriterTest : public ::testing::Test {
 protected:
  // The counter gives the payees the ids 1, 2 and so on in list order; these are the numbers a
  // refusal quotes as "ID # n". The optional before callback can adjust the writer ahead of the
  // run.
  QString Write(const QList<firefixture::Payee>& payees,
                const std::function<void(TMagBase&)>& before = {}) {
    TMagForm w("1099-MISC");
    if (before) before(w);
    int id = 0;
    return firefixture::WriteFire(
        w, dir.path(), "1099-MISC", "123456789", payees, "2015",
        [&id](TMagBase& writer, const firefixture::Payee&) { writer.BReturnId = ++id; });
  }
  QString Refusal(const QList<firefixture::Payee>& payees,
                  const std::function<void(TMagBase&)>& before = {}) {
    try {
      Write(payees, before);
    } catch (const TMagError& e) {
      return e.text();
    }
    // A run that does not throw returns this text, so a missing refusal shows up as a plain
    // mismatch in the comparison.
    return "no error";
  }

  fvtest::TestDir dir;
};

TEST_F(FireTextWriterTest, AccentsAreWrittenWithoutThem) {
  const QString path =
      Write({{QString::fromUtf8("José Nuñez"), "111223333", "SSN", {{0, 5}}, false, "IL", 0, 0},
             {QString::fromUtf8("Ærø Müller"), "222334444", "SSN", {{0, 6}}, false, "IL", 0, 0}});
  const QByteArray all = FireReadAll(path);
  ASSERT_FALSE(all.isEmpty());
  // The test works whether char is signed or not: a byte of 0x80 or more is either negative and
  // below 0x20, or above 0x7F.
  for (const char ch : all)
    EXPECT_TRUE((ch >= 0x20 && ch < 0x7F) || ch == '\r' || ch == '\n') << int(ch);
  const auto bs = firetest::OfKind(firetest::ReadFire(path), 'B');
  ASSERT_EQ(bs.size(), 2);
  EXPECT_EQ(Field(bs[0], 248, 257), "JOSE NUNEZ");
  EXPECT_EQ(Field(bs[0], 7, 10), "JOSE");  // the name control counts É as E
  // "Ærø" has three letters but takes four positions, so the range is one longer than the typed
  // name.
  EXPECT_EQ(Field(bs[1], 248, 258), "AERO MULLER");
}

TEST_F(FireTextWriterTest, ACharacterWithoutPlainFormStopsTheRunAndWritesNothing) {
  // A good run first leaves a file in the folder, so that the failed run has something it could
  // damage.
  Write({{"First Payee", "111223333", "SSN", {{0, 5}}, false, "IL", 0, 0}});
  const QByteArray before = FireReadAll(dir.file("IRSTAX"));
  ASSERT_FALSE(before.isEmpty());
  // The first payee is acceptable and the second is not, so the refusal comes after one good
  // return and must still leave the old file untouched.
  const QList<firefixture::Payee> second = {
      {"Ann Lee", "222334444", "SSN", {{0, 5}}, false, "IL", 0, 0},
      {QString::fromUtf8("Жук Ivan"), "333445555", "SSN", {}, false, "IL", 0, 0}};
  // The message quotes the whole field in upper case, as it was about to be written, and 2 is the
  // second payee's id.
  EXPECT_EQ(
      Refusal(second),
      QString::fromUtf8("ID # 2: The character \"Ж\" in \"ЖУК IVAN\" cannot be written to an IRS "
                        "electronic file"));
  EXPECT_EQ(FireReadAll(dir.file("IRSTAX")), before);

  // The transmitter's and the payer's texts are named as theirs.
  const auto error = [](const std::function<void(TMagBase&)>& build) -> QString {
    TMagForm w("1099-MISC");
    try {
      build(w);
    } catch (const TMagError& e) {
      return e.text();
    }
    return "no error";
  };
  // The quoted text keeps its "Ü", which has a plain form; the refusal names just the "€".
  EXPECT_EQ(error([](TMagBase& w) {
              w.TTransmitterName = QString::fromUtf8("Büro € GmbH");
              w.BuildTRecord();
            }),
            QString::fromUtf8("Transmitter information: The character \"€\" in \"BÜRO € GMBH\" "
                              "cannot be written to an IRS electronic file"));
  EXPECT_EQ(error([](TMagBase& w) {
              w.APayerName = QString::fromUtf8("Δelta Co");
              w.BuildARecord();
            }),
            QString::fromUtf8("Filer information: The character \"Δ\" in \"ΔELTA CO\" cannot be "
                              "written to an IRS electronic file"));
}

}  // namespace
}  // namespace fire_text_test
