// Intelligent Mail barcode: our encoder against the zint command (when installed) over a table of
// tracking and routing codes, and the main window's refusal rules.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "shell/common/Imb.h"

namespace {

QString Encode(const char* tracking, const char* routing) {
  char buffer[129] = {};
  if (encodetr(tracking, routing, buffer) != 0) return {};
  return QString::fromLatin1(buffer);
}

// Runs zint for USPS Intelligent Mail and reads the bars from its three-row dump
// (ascender row, tracker row, descender row; a bar every second module).
QString ZintBars(const QString& tracking, const QString& routing) {
  QProcess zint;
  const QString data = routing.isEmpty() ? tracking : tracking + QLatin1Char('-') + routing;
  zint.start(QStringLiteral("zint"), {QStringLiteral("-b"), QStringLiteral("85"),
                                      QStringLiteral("--dump"), QStringLiteral("-d"), data});
  if (!zint.waitForFinished(10000)) return {};
  const QStringList lines =
      QString::fromLatin1(zint.readAllStandardOutput()).split(QLatin1Char('\n'));
  if (lines.size() < 3) return {};
  QStringList rows;
  for (int r = 0; r < 3; ++r) {
    QString bits;
    for (const QString& hex : lines[r].split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const int width = hex.size() * 4;
      bits += QStringLiteral("%1").arg(hex.toUInt(nullptr, 16), width, 2, QLatin1Char('0'));
    }
    rows << bits;
  }
  QString bars;
  for (int i = 0; i < 65; ++i) {
    if (2 * i >= rows[0].size() || 2 * i >= rows[2].size()) return {};
    const bool asc = rows[0][2 * i] == QLatin1Char('1');
    const bool desc = rows[2][2 * i] == QLatin1Char('1');
    bars += asc ? (desc ? 'F' : 'A') : (desc ? 'D' : 'T');
  }
  return bars;
}

struct Codes {
  const char* tracking;
  const char* routing;
};

const Codes kCodes[] = {
    {"01234567094987654321", ""},
    {"01234567094987654321", "01234"},
    {"01234567094987654321", "012345678"},
    {"01234567094987654321", "01234567891"},
    {"00000000000000000000", ""},
    {"00000000000000000000", "00000000000"},
    {"94999999999999999999", "99999999999"},
    {"00040123456200800001", "987654321"},
    {"00270103456000000000", "55431123401"},
    {"01234901234567000000", "00000000000"},
    {"41999999999999999999", "99999999999"},
    {"53123000000000000000", "12345"},
};

}  // namespace

TEST(ImbEncoder, PublishedExampleWithFullRoutingCode) {
  EXPECT_EQ(Encode("01234567094987654321", "01234567891"),
            QStringLiteral("AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"));
}

TEST(ImbEncoder, MatchesZintForEveryRoutingLength) {
  if (QStandardPaths::findExecutable(QStringLiteral("zint")).isEmpty())
    GTEST_SKIP() << "zint is not installed (Debian package zint); comparison skipped";
  for (const Codes& c : kCodes) {
    const QString ours = Encode(c.tracking, c.routing);
    ASSERT_EQ(ours.size(), 65) << c.tracking << "-" << c.routing;
    EXPECT_EQ(ours, ZintBars(QString::fromLatin1(c.tracking), QString::fromLatin1(c.routing)))
        << c.tracking << "-" << c.routing;
  }
}

TEST(ImbEncoder, RefusesMalformedCodesAndLeavesBufferAlone) {
  const Codes bad[] = {
      {"0123456709498765432", "01234"},     // 19 tracking digits
      {"012345670949876543210", "01234"},   // 21
      {"05234567094987654321", "01234"},    // second digit above 4
      {"0123456709498765432A", "01234"},    // letter
      {"01234567094987654321", "0123"},     // routing length 4
      {"01234567094987654321", "0123456"},  // 7
      {"01234567094987654321", "0123456789"},
      {"01234567094987654321", "0123 "},
  };
  for (const Codes& c : bad) {
    char buffer[129] = {};
    EXPECT_NE(encodetr(c.tracking, c.routing, buffer), 0) << c.tracking << "-" << c.routing;
    EXPECT_EQ(buffer[0], '\0');
  }
}

struct Mailpiece {
  const char* what;
  const char* barcodeId;
  const char* serviceType;
  const char* mailerId;
  const char* zip;
  const char* plus4;
  const char* deliveryPoint;
  bool foreign;
  const char* tracking;  // nullptr: no barcode
  const char* routing;
};

const Mailpiece kPieces[] = {
    {"6-digit mailer id", "0", "270", "123456", "55431", "1234", "01", false,
     "00270123456000000000", "55431123401"},
    {"9-digit mailer id", "00", "040", "912345678", "98765", "4321", "99", false,
     "00040912345678000000", "98765432199"},
    {"short ids padded", "1", "3", "123456", "123", "12", "5", false, "01003123456000000000",
     "00123001205"},
    {"six-digit ZIP keeps its last five", "00", "300", "123456", "912345", "6789", "12", false,
     "00300123456000000000", "12345678912"},
    {"foreign", "00", "300", "123456", "55431", "1234", "01", true, nullptr, nullptr},
    {"5-digit mailer id", "00", "300", "12345", "55431", "1234", "01", false, nullptr, nullptr},
    {"mailer id with a blank", "00", "300", "123456 ", "55431", "1234", "01", false, nullptr,
     nullptr},
    {"letter in delivery point", "00", "300", "123456", "55431", "1234", "0A", false, nullptr,
     nullptr},
    {"empty ZIP extension", "00", "300", "123456", "55431", "", "01", false, nullptr, nullptr},
    {"blank ZIP", "00", "300", "123456", "  ", "1234", "01", false, nullptr, nullptr},
    {"blank barcode id", " ", "300", "123456", "55431", "1234", "01", false, nullptr, nullptr},
    {"empty service type", "00", "", "123456", "55431", "1234", "01", false, nullptr, nullptr},
    {"empty delivery point", "00", "300", "123456", "55431", "1234", "", false, nullptr, nullptr},
    {"barcode id the encoder refuses", "07", "300", "123456", "55431", "1234", "01", false,
     nullptr, nullptr},
};

TEST(EncodeIntelligentMailBarcode, BuildsCodesOrRefuses) {
  for (const Mailpiece& p : kPieces) {
    const QString bars = EncodeIntelligentMailBarcode(
        QString::fromLatin1(p.barcodeId), QString::fromLatin1(p.serviceType),
        QString::fromLatin1(p.mailerId), QString::fromLatin1(p.zip), QString::fromLatin1(p.plus4),
        QString::fromLatin1(p.deliveryPoint), p.foreign);
    if (p.tracking == nullptr) {
      EXPECT_TRUE(bars.isEmpty()) << p.what;
    } else {
      EXPECT_EQ(bars, Encode(p.tracking, p.routing)) << p.what;
      EXPECT_EQ(bars.size(), 65) << p.what;
    }
  }
}
