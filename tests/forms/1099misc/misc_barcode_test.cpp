// The recipient's Intelligent Mail barcode on a printed copy: the pressure-seal copy of 1099-MISC
// carries the "~ADFT" token in its mailer's address window. Printed through the window's
// form-image run onto a page whose paint engine writes down the filled rectangles, the window
// holds 65 bars at 22 to the inch, each as tall and as placed as its letter of the encoder's bar
// string says; a foreign recipient, or one without a delivery point, gets no bars.
#include <QPaintDevice>
#include <QPaintEngine>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/ImbIds.h"
#include "forms/1099misc/MiscPrint.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Table.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/PdfOutput.h"
#include "shell/common/Imb.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace misc_barcode_test {
namespace {

using printtest::Values;

constexpr int kDpi = 300;

// Keeps every solid rectangle filled, in device pixels.
class TRectEngine : public QPaintEngine {
 public:
  explicit TRectEngine(QList<QRectF>* rects) : QPaintEngine(AllFeatures), rects_(rects) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }
  void updateState(const QPaintEngineState& s) override {
    if (s.state() & DirtyTransform) transform_ = s.transform();
    if (s.state() & DirtyBrush) brush_ = s.brush();
  }
  void drawRects(const QRectF* rects, int count) override {
    if (brush_.style() != Qt::SolidPattern) return;
    for (int i = 0; i < count; ++i) *rects_ << transform_.mapRect(rects[i]);
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

 private:
  QList<QRectF>* rects_;
  QTransform transform_;
  QBrush brush_;
};

class TRectDevice : public QPaintDevice {
 public:
  explicit TRectDevice(QList<QRectF>* rects) : engine_(rects) {}
  QPaintEngine* paintEngine() const override { return &engine_; }
  bool legal = false;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return kDpi * 17 / 2;
      case PdmHeight:
        return kDpi * (legal ? 14 : 11);
      case PdmWidthMM:
        return 216;
      case PdmHeightMM:
        return legal ? 356 : 279;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return kDpi;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  mutable TRectEngine engine_;
};

class TRectTarget : public fvprint::TPageTarget {
 public:
  TRectTarget(QList<QRectF>* rects, bool legal) : device_(rects) { Start(legal); }
  QPainter& Painter() override { return *painter_; }
  fvprint::PrintGrid Grid() const override {
    fvprint::PrintGrid g;
    g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = kDpi;
    return g;
  }
  QRect Clip() const override { return QRect(0, 0, device_.width(), device_.height()); }
  void NewPage(bool legal) override {
    painter_->end();
    Start(legal);
  }
  bool Finish() override {
    painter_->end();
    return true;
  }
  void Abort() override { painter_->end(); }

 private:
  void Start(bool legal) {
    device_.legal = legal;
    painter_ = std::make_unique<QPainter>(&device_);
  }
  TRectDevice device_;
  std::unique_ptr<QPainter> painter_;
};

const Values kHome = {{"TINType", "SSN"},   {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},     {"ZipExt", "1234"},      {"DeliveryPoint", "56"},
                      {"Rents", "1200"}};

class MiscBarcodeTest : public printtest::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    TfvMISC::Register();
    formtest::SetImbMailerIds("00", "700", "123456");
  }

  // The solid rectangles of the pressure-seal copy of the window's returns.
  QList<QRectF> PrintPressureSeal(fvform::TFormWindow& w) {
    QList<QRectF> rects;
    fvprint::TBuiltInTemplateStore store;
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
    copies.Check(fvprint::CopyKey::PressureSeal, true);
    auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<TRectTarget>(&rects, legal);
    };
    const fvform::TPrintRunResult r =
        fvform::RunGdi(w, MiscPrintLayout(), copies, store, open, {}, {});
    EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    return rects;
  }

  // The rectangles as wide as one bar (0.02 inch, within a pixel).
  static QList<QRectF> Bars(const QList<QRectF>& rects) {
    QList<QRectF> bars;
    for (const QRectF& r : rects)
      if (std::abs(r.width() - 0.02 * kDpi) < 1.0 && r.height() > 0.03 * kDpi) bars << r;
    std::sort(bars.begin(), bars.end(),
              [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    return bars;
  }
};

TEST_F(MiscBarcodeTest, ThePressureSealMailerCarriesTheRecipientsBarcode) {
  AddReturns("T00A", {kHome});
  fvform::TFormWindow* w = Open(fi1099MISC);
  ASSERT_TRUE(w);
  const QString letters =
      EncodeIntelligentMailBarcode("00", "700", "123456", "62701", "1234", "56", false);
  ASSERT_EQ(letters.size(), 65);
  const QList<QRectF> bars = Bars(PrintPressureSeal(*w));
  ASSERT_EQ(bars.size(), 65);
  // Published dimensions (inches): pitch 1/22, full bar 0.145, ascender and descender 0.0965,
  // tracker 0.048; a full bar and an ascender share the top, a full bar and a descender the foot.
  const double pitch = kDpi / 22.0;
  double foot = 0;
  for (const QRectF& b : bars) foot = std::max(foot, b.bottom());
  for (int i = 0; i < 65; ++i) {
    SCOPED_TRACE(i);
    const QRectF& b = bars.at(i);
    EXPECT_NEAR(b.left() - bars.first().left(), i * pitch, 1.0);
    double height = 0.048;
    switch (letters.at(i).unicode()) {
      case 'F':
        height = 0.145;
        EXPECT_NEAR(b.top(), foot - 0.145 * kDpi, 1.5);
        EXPECT_NEAR(b.bottom(), foot, 1.0);
        break;
      case 'A':
        height = 0.0965;
        EXPECT_NEAR(b.top(), foot - 0.145 * kDpi, 1.5);
        break;
      case 'D':
        height = 0.0965;
        EXPECT_NEAR(b.bottom(), foot, 1.0);
        break;
      default:
        break;
    }
    EXPECT_NEAR(b.height(), height * kDpi, 1.5) << letters.at(i).toLatin1();
  }
}

TEST_F(MiscBarcodeTest, NoBarcodeForAForeignAddressOrAMissingPart) {
  const struct {
    const char* name;
    Values changes;
  } cases[] = {
      {"foreign", {{"Foreign", true}, {"Street3", "TORONTO ON M5V 2T6 CANADA"}}},
      {"no delivery point", {{"DeliveryPoint", ""}}},
      {"no ZIP extension", {{"ZipExt", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    formtest::AddReturnsTo("T00A", {formtest::With(kHome, c.changes)});
    fvform::TFormWindow* w = Open(fi1099MISC);
    ASSERT_TRUE(w);
    EXPECT_TRUE(Bars(PrintPressureSeal(*w)).isEmpty());
    delete window.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T00AABC}");
  }
}

}  // namespace
}  // namespace misc_barcode_test
