// Laser overlays and soft fonts generated from the layout sources: every overlay the three
// forms' laser copies name exists, one overlay's bytes equal the golden file, the stored files
// round-trip through the laser printer's overlay sending, the values the laser path prints land
// inside the overlay's boxes, and the soft-font stream has its seven fonts.
#include "printing/Overlays.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "printing/LaserPrinter.h"
#include "printing/RawSink.h"
#include "printing/SoftFonts.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {

const QStringList kLaserCodes = {"MISB", "MISBI", "MISC", "MIS1", "MIS2",  "KB",   "KBI",
                                 "KC",   "K1",    "K2",   "LTCB", "LTCBI", "LTCC", "LTCD"};

QString OverlayGolden(const QString& name) { return QString(FV_PRINTING_DATA) + "/layouts/" + name; }

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(Overlays, EveryLaserCopyHasItsOverlayAndOneMatchesTheGoldenFile) {
  const QMap<QString, QByteArray> files = ShippedOverlayFiles();
  for (const QString& code : kLaserCodes) {
    SCOPED_TRACE(code.toStdString());
    ASSERT_TRUE(files.contains(code));
    const QByteArray stored = files.value(code);
    EXPECT_EQ(stored.back(), '\x1a');
    const QByteArray pcl = UnscrambleOverlay(stored, true);
    EXPECT_TRUE(
        pcl.startsWith("\x1b"
                       "E\x1b&l1x2a0o0e66F\x1b&a0L\x1b&l8C\x1b&f0S"));
    EXPECT_TRUE(pcl.endsWith("\x1b&f1S"));
    EXPECT_FALSE(pcl.contains('~'));  // tokens are the driver's, never the overlay's
    EXPECT_FALSE(pcl.contains('\x1a'));
  }
  // One copy per form slot: two 1099-MISC forms a page, one with the instructions page.
  auto count = [&](const QString& code, const char* caption) {
    return UnscrambleOverlay(files.value(code), true).count(caption);
  };
  EXPECT_EQ(count("MISB", "Rents"), 2);
  EXPECT_EQ(count("MISBI", "Rents"), 1);
  EXPECT_EQ(count("MISBI", "Instructions for Recipient"), 1);
  EXPECT_EQ(count("LTCB", "Gross long-term care benefits"), 3);
  EXPECT_EQ(count("KC", "Copy C"), 2);

  const QString golden = OverlayGolden("MISB.OVR");
  if (qEnvironmentVariableIsSet("FV_UPDATE_GOLDEN")) {
    QDir().mkpath(QFileInfo(golden).path());
    QFile out(golden);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(files.value("MISB"));
  }
  EXPECT_EQ(files.value("MISB"), ReadFile(golden));
}

TEST(Overlays, InstalledFilesAreSentUnscrambledByTheLaserPrinter) {
  TestDir dir;
  const QString folder = dir.file("FORMS/2015");
  EXPECT_EQ(InstallOverlayFiles(folder), ShippedOverlayFiles().size());
  EXPECT_EQ(InstallOverlayFiles(folder), 0);  // unchanged files are left alone
  QFile::remove(folder + "/KB.OVR");
  EXPECT_EQ(InstallOverlayFiles(folder), 1);

  const QString job = dir.file("job.prn");
  {
    TLaserPrinter printer(std::make_unique<TFileRawSink>(job));
    printer.OverlayFile = folder + "/LTCD.OVR";
    printer.BeginJob("overlay");
    printer.SendOverlayFile();
    printer.EndJob();
  }
  const LayoutSet& set = ShippedLayouts();
  EXPECT_EQ(ReadFile(job), OverlayPcl(set.Overlays["LTCD"], set.Templates));
}

TEST(Overlays, LaserValuesLandInsideTheOverlayBoxes) {
  // The laser path moves to (row, column): the baseline lies row/6 + 1/8 inch below the page
  // top (the first row's baseline is 3/4 of the 1/6-inch line down) and the text starts
  // column/10 inch right of the logical page's left edge, 1/4 inch in from the paper's.
  // Mapped back through the overlay's place, each value must start and end inside its box
  // (boxes in the template's own inches) with room above the baseline for the text.
  struct Case {
    const char* overlay;
    int index;  // form on the page
    double row, column;
    int chars;  // Courier 12: 1/12 inch each
    QRectF box;
  } cases[] = {
      {"MISB", 0, 4.5, 38, 12, {3.4, 0.45, 1.45, 0.4}},      // Rents
      {"MISB", 0, 7.5, 38, 12, {3.4, 0.85, 1.45, 0.45}},     // Royalties
      {"MISB", 1, 10.5, 52, 12, {4.85, 1.3, 1.45, 0.46}},    // Federal, second form
      {"MISB", 0, 13.65, 38, 12, {3.4, 1.76, 1.45, 0.48}},   // Fishing
      {"MISB", 0, 13.65, 23, 11, {1.7, 1.76, 1.7, 0.48}},    // recipient TIN
      {"MISB", 0, 17.65, 52, 12, {4.85, 2.24, 1.45, 0.6}},   // Substitute
      {"MISB", 0, 20.5, 52, 12, {4.85, 2.84, 1.45, 0.43}},   // Crop insurance
      {"MISB", 0, 25.5, 38, 12, {3.4, 3.52, 1.45, 0.51}},    // Golden parachute
      {"MISB", 0, 25.5, 4, 20, {0, 3.52, 2.2, 0.51}},        // Account
      {"MISB", 0, 28.5, 21, 13, {1.7, 4.03, 1.7, 0.52}},     // 15b
      {"MISB", 0, 27.8, 51, 16, {4.75, 4.03, 1.5, 0.33}},    // state/number
      {"MISB", 1, 28.95, 66, 11, {6.25, 4.36, 1.05, 0.19}},  // State income 2
      {"MISB", 0, 16, 3, 30, {0, 2.24, 3.4, 1.28}},          // recipient line 1
      {"MISB", 0, 21, 3, 30, {0, 2.24, 3.4, 1.28}},          // recipient line 6
      {"MISB", 0, 10.5, 3, 30, {0, 0.45, 3.4, 1.31}},        // payer telephone
      {"KB", 0, 3.5, 39, 10, {3.4, 0.45, 1.45, 0.27}},       // filer TIN
      {"KB", 0, 5.5, 39, 11, {3.4, 0.72, 1.45, 0.28}},       // payee TIN
      {"KB", 0, 8.6, 38, 13, {3.4, 1.0, 1.45, 0.52}},        // Gross
      {"KB", 0, 10.75, 56, 4, {4.85, 1.52, 1.45, 0.36}},     // MCC
      {"KB", 1, 13.75, 52, 13, {4.85, 1.88, 1.45, 0.47}},    // Federal
      {"KB", 0, 25.75, 52, 13, {4.85, 3.98, 1.45, 0.32}},    // December
      {"KB", 0, 24.5, 4, 30, {0, 3.63, 3.4, 0.67}},          // PSE name
      {"KB", 0, 28.25, 4, 20, {0, 4.3, 2.8, 0.5}},           // Account
      {"KB", 0, 27.8, 42.5, 2, {3.4, 4.3, 1.4, 0.32}},       // State 1
      {"KB", 0, 27.85, 66, 11, {6.25, 4.3, 1.05, 0.32}},     // State tax 1
      {"KB", 0, 15.6, 3, 30, {0, 2.35, 3.4, 1.28}},          // payee line 1
      {"LTCB", 0, 4.8, 38, 11, {3.4, 0.36, 1.45, 0.49}},     // Box 1
      {"LTCB", 2, 7.8, 38, 11, {3.4, 0.85, 1.45, 0.5}},      // Box 2, third form
      {"LTCB", 0, 9.8, 53, 11, {4.85, 1.35, 1.45, 0.31}},    // insured TIN
      {"LTCB", 1, 9.7, 7, 10, {0, 1.35, 1.7, 0.31}},         // payer TIN
      {"LTCB", 0, 9.7, 23, 11, {1.7, 1.35, 1.7, 0.31}},      // policyholder TIN
      {"LTCB", 0, 18.8, 4, 20, {0, 2.85, 2.2, 0.3}},         // Account
      {"LTCB", 0, 18.8, 56.6, 8, {5.2, 2.85, 1.1, 0.3}},     // Date certified
      {"LTCB", 0, 11.8, 37.5, 25, {3.4, 1.66, 2.9, 1.19}},   // insured line 1
      {"LTCB", 0, 16.8, 3, 30, {0, 1.66, 3.4, 1.19}},        // policyholder line 6
  };
  const LayoutSet& set = ShippedLayouts();
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 #%2 row %3 col %4")
                     .arg(c.overlay)
                     .arg(c.index)
                     .arg(c.row)
                     .arg(c.column)
                     .toStdString());
    const OverlayLayout& ov = set.Overlays[c.overlay];
    ASSERT_GT(ov.Places.size(), c.index);
    const OverlayPlace& place = ov.Places[c.index];
    const FormTemplate& t = set.Templates[place.TemplateId];
    const double formHeight = 11.0 / (QString(c.overlay).startsWith("LTC") ? 3 : 2);
    const double paperX = 0.25 + c.column / 10, paperY = c.index * formHeight + c.row / 6 + 0.125;
    const double sx = t.WidthIn / place.Inches.width(), sy = t.HeightIn / place.Inches.height();
    const double x0 = (paperX - place.Inches.x()) * sx;
    const double x1 = (paperX + c.chars / 12.0 - place.Inches.x()) * sx;
    const double y = (paperY - place.Inches.y()) * sy;
    EXPECT_GE(x0, c.box.left());
    EXPECT_LE(x1, c.box.right() + 0.02);
    EXPECT_LE(y, c.box.bottom());
    EXPECT_GE(y - 0.08, c.box.top());
  }
}

TEST(Overlays, LaserMarksLandInTheOverlayCheckBoxes) {
  // An "X" the laser path prints for a checked box: its start and baseline (as above) must
  // fall in the overlay's check square (template inches; a small tolerance for the glyph).
  struct Case {
    const char* overlay;
    double row, column;
    QRectF square;
  } cases[] = {
      {"MISB", 1.75, 29.5, {2.66, 0.275, 0.11, 0.11}},  // CORRECTED
      {"MISB", 20.8, 48.8, {4.6, 3.16, 0.11, 0.11}},    // direct sales
      {"MISB", 25.7, 27, {2.44, 3.9, 0.11, 0.11}},      // FATCA
      {"MISB", 25, 33, {3.04, 3.795, 0.11, 0.11}},      // second TIN notice
      {"KB", 1.7, 29.1, {2.66, 0.275, 0.11, 0.11}},     // CORRECTED
      {"KB", 12.5, 18, {1.52, 2.0, 0.11, 0.11}},        // PSE
      {"KB", 13.7, 18, {1.52, 2.2, 0.11, 0.11}},        // EPF / other third party
      {"KB", 12.5, 35, {3.22, 2.0, 0.11, 0.11}},        // payment card
      {"KB", 13.7, 35, {3.22, 2.2, 0.11, 0.11}},        // third party network
      {"KB", 28, 33, {3.06, 4.51, 0.11, 0.11}},         // second TIN notice
      {"LTCB", 1.75, 29.5, {2.66, 0.185, 0.11, 0.11}},  // CORRECTED
      {"LTCB", 9.75, 37.4, {3.45, 1.51, 0.11, 0.11}},   // per diem
      {"LTCB", 9.75, 42.4, {3.95, 1.51, 0.11, 0.11}},   // reimbursed
      {"LTCB", 18.7, 26.25, {2.33, 2.98, 0.11, 0.11}},  // qualified contract
      {"LTCB", 18.0, 48.4, {4.55, 2.87, 0.1, 0.1}},     // chronically ill
      {"LTCB", 18.9, 48.4, {4.55, 3.02, 0.1, 0.1}},     // terminally ill
  };
  const LayoutSet& set = ShippedLayouts();
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 row %2 col %3").arg(c.overlay).arg(c.row).arg(c.column).toStdString());
    const OverlayPlace& place = set.Overlays[c.overlay].Places.value(0);
    const FormTemplate& t = set.Templates[place.TemplateId];
    const double x = (0.25 + c.column / 10 - place.Inches.x()) * t.WidthIn / place.Inches.width();
    const double y = (c.row / 6 + 0.125 - place.Inches.y()) * t.HeightIn / place.Inches.height();
    EXPECT_GE(x, c.square.left() - 0.01);
    EXPECT_LE(x + 0.06, c.square.right() + 0.03);
    EXPECT_GE(y, c.square.top() + 0.05);
    EXPECT_LE(y, c.square.bottom() + 0.03);
  }
  // And the squares are where the layouts draw them (the token sits in each).
  for (const auto& c : cases) {
    const FormTemplate& t = set.Templates[set.Overlays[c.overlay].Places.value(0).TemplateId];
    const bool drawn = std::any_of(t.Items.begin(), t.Items.end(), [&](const TemplateItem& it) {
      return it.kind == TemplateItem::Kind::Rect &&
             (it.rect.topLeft() / FormTemplate::kUnitsPerInch - c.square.topLeft())
                     .manhattanLength() < 0.005;
    });
    EXPECT_TRUE(drawn) << c.overlay << " " << c.row << " " << c.column;
  }
}

TEST(SoftFonts, SevenPermanentFontsOfOurOwnDesign) {
  const QByteArray& s = SoftFontStream();
  EXPECT_EQ(&s, &SoftFontStream());  // built once
  EXPECT_TRUE(
      s.startsWith("\x1b"
                   "E"));
  EXPECT_TRUE(
      s.endsWith("\x1b"
                 "E"));
  EXPECT_EQ(SoftFontCharacterCount(), 768);
  for (int id = 0; id < kSoftFontCount; ++id) {
    SCOPED_TRACE(id);
    const QByteArray idCommand = "\x1b*c" + QByteArray::number(id) + "D\x1b)s64W";
    const qsizetype at = s.indexOf(idCommand);
    ASSERT_GE(at, 0);
    const QByteArray desc = s.mid(at + idCommand.size(), 64);
    const int symbolSet = (uchar(desc[14]) << 8) | uchar(desc[15]);
    EXPECT_EQ(symbolSet, id == 6 ? 2 : 21);  // 0B line draw, 0U ASCII
    EXPECT_EQ(desc[13], id == 6 ? 0 : 1);    // fixed pitch only for the line font
    EXPECT_EQ(desc[24], SoftFontBold(id) ? 1 : 0);
    const int quarterDots = (uchar(desc[18]) << 8) | uchar(desc[19]);
    EXPECT_EQ(quarterDots, int(SoftFontPoints(id) * 300 / 72 * 4));
  }
  EXPECT_EQ(s.count("\x1b*c5F"), kSoftFontCount);
  // The bitmap of "L" in the 8-point medium font: its stem is the left column of every row,
  // its foot the whole last row (rows are bytes, most significant bit leftmost).
  const qsizetype font4 = s.indexOf("\x1b*c4D");
  const QByteArray lHead = "\x1b*c76E\x1b(s";
  const qsizetype l = s.indexOf(lHead, font4);
  ASSERT_GT(l, font4);
  const qsizetype w = s.indexOf('W', l + lHead.size());
  const QByteArray ch = s.mid(w + 1, s.mid(l + lHead.size(), w - l - lHead.size()).toInt());
  const int width = (uchar(ch[10]) << 8) | uchar(ch[11]);
  const int height = (uchar(ch[12]) << 8) | uchar(ch[13]);
  const int rowBytes = (width + 7) / 8;
  ASSERT_EQ(ch.size(), 16 + rowBytes * height);
  auto dot = [&](int x, int y) {
    return (uchar(ch[16 + y * rowBytes + x / 8]) >> (7 - x % 8)) & 1;
  };
  for (int y = 0; y < height; ++y) EXPECT_EQ(dot(0, y), 1) << y;
  for (int x = 0; x < width; ++x) EXPECT_EQ(dot(x, height - 1), 1) << x;
  EXPECT_EQ(dot(width - 1, 0), 0);
  EXPECT_EQ(((uchar(ch[14]) << 8) | uchar(ch[15])) / 4, SoftFontAdvance(4, 'L'));
  // Proportional widths: "W" is wider than "i"; larger fonts are wider; a space advances.
  EXPECT_GT(SoftFontAdvance(2, 'W'), SoftFontAdvance(2, 'i'));
  EXPECT_GT(SoftFontTextWidth(0, "Rents"), SoftFontTextWidth(5, "Rents"));
  EXPECT_GT(SoftFontAdvance(4, ' '), 0);
  EXPECT_EQ(SoftFontAdvance(6, 'A'), 30);  // 10 pitch
  // The laser printer sends the stream as a job of its own.
  TestDir dir;
  {
    TLaserPrinter printer(std::make_unique<TFileRawSink>(dir.file("fonts.prn")));
    EXPECT_TRUE(printer.DownloadFontStream(s));
  }
  EXPECT_EQ(ReadFile(dir.file("fonts.prn")), s);
}
