// The drawing calls of a form-image run (copy B from the built-in templates) of 1099-MISC,
// 1099-K and 1099-LTC, recorded as text by a page target whose paint engine writes down every
// primitive, text and state change instead of drawing it. One file a form: the known good
// output of this program; any change to where a form's template or values land shows here.
// Text positions come from the metrics of the Liberation faces the named faces resolve to.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QTextItem>

#include "forms/1099k/fmK.h"
#include "forms/1099ltc/fmLTC.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/ui/FontFaces.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace golden_drawing_test {

using printtest::Values;

// The test stores two returns per form, opens the form's window and passes RunGdi a callback that
// makes a TRecordingTarget. The target owns a device, the device owns the engine, and a QPainter
// on that device turns the drawing into engine calls. Target and engine append to one QStringList
// that the test owns, so page marks and drawing lines fall in the order they happen. That list
// must outlive the target. Each page gets a new painter on the same device, and the old one has to
// be ended first. The joined list is then compared with the form's golden text.
QString Num(qreal v) { return QString::number(v, 'f', 2); }
QString Pt(const QPointF& p) { return Num(p.x()) + "," + Num(p.y()); }
// Top left corner, then size: a 30 by 5 rectangle at 10,20 reads "10.00,20.00 30.00x5.00".
QString Rect(const QRectF& r) {
  return Pt(r.topLeft()) + " " + Num(r.width()) + "x" + Num(r.height());
}

// Writes every call it gets to `log`, one line each.
class TRecordingEngine : public QPaintEngine {
 public:
  // With all features claimed, the painter does not emulate any on the engine's behalf.
  // Coordinates therefore arrive untransformed and are to be read with the last transform line
  // above them.
  explicit TRecordingEngine(QStringList* log) : QPaintEngine(AllFeatures), log_(log) {}
  // Must return true, or QPainter::begin fails and nothing is drawn or logged.
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return User; }

  // Writes only the parts flagged as changed, in a fixed order, so one call that brings several
  // changes gives the same lines each time. Changes other than to transform, font, pen, brush and
  // clip write no line.
  void updateState(const QPaintEngineState& s) override {
    const DirtyFlags f = s.state();
    if (f & DirtyTransform) {
      // Scale and shear first, then the shift: doubling the size and moving by 10,5 reads "2.00
      // 0.00 0.00 2.00 10.00 5.00".
      const QTransform t = s.transform();
      *log_ << "transform " + Num(t.m11()) + " " + Num(t.m12()) + " " + Num(t.m21()) + " " +
                   Num(t.m22()) + " " + Num(t.dx()) + " " + Num(t.dy());
    }
    if (f & DirtyFont) {
      // Qt gives -1 for whichever size was not set, so a font set to 10 points shows "10.00pt
      // -1px". Writing both tells the two ways of sizing apart.
      const QFont font = s.font();
      *log_ << QString("font %1 %2pt %3px w%4%5")
                   .arg(font.family(), Num(font.pointSizeF()))
                   .arg(font.pixelSize())
                   .arg(font.weight())
                   .arg(font.italic() ? " italic" : "");
    }
    if (f & DirtyPen) {
      // The name is #rrggbb without alpha, and the style is the number of the Qt::PenStyle.
      const QPen p = s.pen();
      *log_ << QString("pen %1 %2 style%3").arg(p.color().name(), Num(p.widthF())).arg(p.style());
    }
    if (f & DirtyBrush) {
      const QBrush b = s.brush();
      *log_ << QString("brush %1 style%2").arg(b.color().name()).arg(b.style());
    }
    // Three flags can report a clip change, but one line covers them all. It holds only the
    // bounding box, so clips of different shape with the same box read alike.
    if (f & (DirtyClipRegion | DirtyClipPath | DirtyClipEnabled))
      *log_ << QString("clip %1 %2")
                   .arg(s.isClipEnabled() ? "on" : "off", Rect(s.clipRegion().boundingRect()));
  }

  // Calls made with integer rectangles arrive here too, as the base class converts them to QRectF.
  // A batch is written one line per rectangle, so it reads the same as separate calls.
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; i < count; ++i) *log_ << "rect " + Rect(rects[i]);
  }
  void drawLines(const QLineF* lines, int count) override {
    for (int i = 0; i < count; ++i) *log_ << "line " + Pt(lines[i].p1()) + " " + Pt(lines[i].p2());
  }
  void drawEllipse(const QRectF& r) override { *log_ << "ellipse " + Rect(r); }
  // Records the bounding box and the element count, not the single points.
  void drawPath(const QPainterPath& path) override {
    *log_ << QString("path %1 elements %2").arg(Rect(path.boundingRect())).arg(path.elementCount());
  }
  void drawPoints(const QPointF* points, int count) override {
    for (int i = 0; i < count; ++i) *log_ << "point " + Pt(points[i]);
  }
  // Polylines come here as well, and the mode tells them from closed shapes. The points stay on
  // one line, in order.
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    QStringList ps;
    for (int i = 0; i < count; ++i) ps << Pt(points[i]);
    *log_ << QString("polygon mode%1 %2").arg(mode).arg(ps.join(' '));
  }
  // Notes where the picture lands, which part of it is used and its full size, but not its pixels.
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    *log_ << QString("pixmap %1 from %2 of %3x%4")
                 .arg(Rect(r), Rect(sr))
                 .arg(pm.width())
                 .arg(pm.height());
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr,
                 Qt::ImageConversionFlags) override {
    *log_ << QString("image %1 from %2 of %3x%4")
                 .arg(Rect(r), Rect(sr))
                 .arg(image.width())
                 .arg(image.height());
  }
  // The point is the start of the baseline, not the top left corner. Qt may split one string into
  // several items, each with its own line.
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    *log_ << "text " + Pt(p) + " \"" + item.text() + "\"";
  }

 private:
  QStringList* log_;
};

// A letter or legal sheet at 300 pixels an inch whose painting goes to the recording engine.
class TRecordingDevice : public QPaintDevice {
 public:
  // The log is borrowed, not owned.
  explicit TRecordingDevice(QStringList* log) : engine_(log) {}
  ~TRecordingDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  // Call it before a painter is made on the device, because QPainter takes its window and viewport
  // from the metrics when it begins.
  void SetLegal(bool legal) { legal_ = legal; }
  static constexpr int kDpi = 300;
  // Multiplies before dividing: 300 * 17 / 2 is 2550, while 17 / 2 taken first would round down to
  // 8 and give 2400.
  int Width() const { return kDpi * 17 / 2; }
  // 3300 pixels for letter, 4200 for legal.
  int Height() const { return kDpi * (legal_ ? 14 : 11); }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
        return Width();
      case PdmHeight:
        return Height();
      case PdmWidthMM:
        // 2550 * 25.4 / 300 is 215.9, which rounds to 216 mm.
        return qRound(Width() * 25.4 / kDpi);
      case PdmHeightMM:
        return qRound(Height() * 25.4 / kDpi);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        // Logical and physical resolution agree, so a 10 point font comes to 10 * 300 / 72, about
        // 41.7 pixels.
        return kDpi;
      case PdmDepth:
        return 32;
      case PdmNumColors:
        return INT_MAX;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        // Qt expects the ratio multiplied by this scale, so the bare scale means 1.0 and agrees
        // with the case above.
        return static_cast<int>(devicePixelRatioFScale());
      default:
        return 0;
    }
  }

 private:
  // Mutable because paintEngine() is const yet must return a pointer through which the painter
  // changes the engine.
  mutable TRecordingEngine engine_;
  bool legal_ = false;
};

// One target stands for one document. Its log runs from "document" through a "page" line for each
// sheet to "finish" or "abort".
class TRecordingTarget : public fvprint::TPageTarget {
 public:
  TRecordingTarget(QStringList* log, const QString& copy, bool legal) : log_(log), device_(log) {
    *log_ << "document " + copy;
    Start(legal);
  }
  // The reference holds only until NewPage, which replaces the painter, so fetch it again for each
  // page.
  QPainter& Painter() override { return *painter_; }
  // Uses the device's own resolution, so the grid and the metrics cannot drift apart.
  fvprint::PrintGrid Grid() const override {
    fvprint::PrintGrid g;
    g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = TRecordingDevice::kDpi;
    return g;
  }
  // The whole sheet without margins, following the current page size: 2550 by 3300 for letter.
  QRect Clip() const override { return QRect(0, 0, device_.Width(), device_.Height()); }
  void NewPage(bool legal) override {
    // Needed before Start, which constructs the new painter while the old one still exists. A
    // device takes one active painter at a time, so the new one would otherwise fail to begin.
    painter_->end();
    Start(legal);
  }
  bool Finish() override {
    painter_->end();
    *log_ << "finish";
    return true;
  }
  void Abort() override {
    painter_->end();
    *log_ << "abort";
  }

 private:
  void Start(bool legal) {
    // The size comes before the painter, which reads it as it begins. The new painter also starts
    // from default state, so nothing set on the last page carries over.
    device_.SetLegal(legal);
    *log_ << QString("page %1").arg(legal ? "legal" : "letter");
    painter_ = std::make_unique<QPainter>(&device_);
  }
  QStringList* log_;
  TRecordingDevice device_;
  // Declared after device_ and so destroyed before it; a painter still active at that point can
  // end on a live device.
  std::unique_ptr<QPainter> painter_;
};

const Values kMisc = {{"TINType", "SSN"},
                      {"TIN", "123456789"},
                      {"Name1", "JOHN SMITH"},
                      {"Street", "1 MAIN ST"},
                      {"City", "SPRINGFIELD"},
                      {"State", "IL"},
                      {"Zip", "62701"},
                      {"Account", "AC-1"},
                      {"Rents", "1234.56"},
                      {"Federal", "100"},
                      {"Nonemployee", "7000"},
                      {"State1", "IL"},
                      {"State1IncomeTax", "12.50"},
                      {"State1Income", "1234.56"}};
// Foreign address: Street3 holds the whole city line, and City, State and Zip are left unset. It
// is also the corrected return of the pair.
const Values kMiscForeign = {{"TINType", "SSN"},        {"TIN", "333224444"},
                             {"Name1", "LEE FOO"},      {"Foreign", true},
                             {"Street", "9 KING ST W"}, {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                             {"CorrectedG", true},      {"Other", "750"}};
// Of the months only the first and the last are set, so both ends of the row of month boxes show
// in the log.
const Values kK = {{"TINType", "EIN"},        {"TIN", "456789012"}, {"Name1", "SHOP LLC"},
                   {"Street", "7 MARKET ST"}, {"City", "AKRON"},    {"State", "OH"},
                   {"Zip", "44308"},          {"Gross", "12000"},   {"CardNotPresent", "3000"},
                   {"MCC", "5411"},           {"NumTrx", 250},      {"TypePC", true},
                   {"Jan", "1000"},           {"Dec", "1100"},      {"State1", "OH"},
                   {"State1Tax", "40"}};
// Has no amounts or transaction count, which exercises the zero rule, and sets TypeTP where the
// other 1099-K return sets TypePC.
const Values kKZero = {{"TINType", "SSN"},   {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                       {"Street", "1 MAIN"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                       {"Zip", "62701"},     {"TypeTP", true}};
const Values kLtc = {{"TINType", "SSN"},
                     {"TIN", "100000001"},
                     {"Name1", "PAT ONE"},
                     {"Street", "5 ELM ST"},
                     {"City", "TOLEDO"},
                     {"State", "OH"},
                     {"Zip", "43604"},
                     {"Box1", "1500"},
                     {"PerDiem", true},
                     {"InsTIN", "555667777"},
                     {"InsName1", "ANN INSURED"},
                     {"InsStreet", "8 PINE RD"},
                     {"InsCity", "LIMA"},
                     {"InsState", "OH"},
                     {"InsZip", "45801"},
                     {"Chronic", true},
                     {"Certified", QDate(2015, 3, 4)},
                     {"Qualified", true}};
// Takes the other choice in each pair: Reimbursed instead of PerDiem, Terminal instead of Chronic.
// Payee and insured both have foreign address lines.
const Values kLtcForeign = {{"TINType", "SSN"},
                            {"TIN", "100000002"},
                            {"Name1", "PIERRE DUPONT"},
                            {"Foreign", true},
                            {"Street", "9 RUE NOIRE"},
                            {"Street3", "TORONTO ON M5V 2T6 CANADA"},
                            {"Box1", "300"},
                            {"Reimbursed", true},
                            {"InsTIN", "876543210"},
                            {"InsName1", "JEAN ASSURE"},
                            {"InsStreet", "3 RUE BLANCHE"},
                            {"InsStreet3", "MONTREAL QC H2X 1Y4 CANADA"},
                            {"Terminal", true}};

class GoldenDrawingTest : public printtest::PrintTest {};

// Copy B of two returns of each form through the window's registered layout, drawn from the
// built-in templates, with truncated TINs and the zero rule on.
TEST_F(GoldenDrawingTest, FormImageCopyBDrawingOfMiscKAndLtcIsTheKnownSequence) {
  // The text positions are those of the faces the set-up installs (the Liberation family),
  // whatever other fonts the machine has.
  if (fvui::FontFace(QStringLiteral("Helvetica")) != QLatin1String("Liberation Sans"))
    GTEST_SKIP() << "the set-up's Liberation faces are not installed";
  // Done before the loop, which opens windows by form number and looks up their layouts by class
  // name.
  TfvMISC::Register();
  TfvK::Register();
  TfvLTC::Register();
  SetClient({{"T99KPSE", true}});
  struct Case {
    int form;
    const char* prefix;
    const char* className;
    const char* formName;
    std::vector<Values> returns;
    const char* golden;
  };
  const Case cases[] = {
      {fi1099MISC, "T00A", "TfvMISC", "1099-MISC", {kMisc, kMiscForeign}, "misc_gdi_drawing.txt"},
      {fi1099K, "T0MC", "TfvK", "1099-K", {kK, kKZero}, "k_gdi_drawing.txt"},
      {fi1099LTC, "T00T", "TfvLTC", "1099-LTC", {kLtc, kLtcForeign}, "ltc_gdi_drawing.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    AddReturns(c.prefix, c.returns);
    fvform::TFormWindow* w = Open(c.form);
    ASSERT_TRUE(w);
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(c.className);
    ASSERT_TRUE(layout);
    const QStringList payer = fvform::PayerLinesFor(layout->LaserPayerLines);
    // value() gives an empty string past the end of the list, so all five lines are set for each
    // form and a shorter payer block keeps nothing from the form before.
    ClientAddress.Line1 = payer.value(0);
    ClientAddress.Line2 = payer.value(1);
    ClientAddress.Line3 = payer.value(2);
    ClientAddress.Line4 = payer.value(3);
    ClientAddress.Line5 = payer.value(4);

    // New for each form, and declared ahead of the callback that hands its address to the targets.
    QStringList log;
    fvprint::TBuiltInTemplateStore store;
    fvprint::TCopySelection copies(fvprint::CopiesForForm(c.formName));
    copies.Check(fvprint::CopyKey::B, true);
    auto open = [&](const QString& copy, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
      return std::make_unique<TRecordingTarget>(&log, copy, legal);
    };
    fvform::TPrintRequest q;
    q.SuppressZero = true;
    q.TruncateTIN = true;
    const fvform::TPrintRunResult r = fvform::RunGdi(*w, *layout, copies, store, open, q, {});
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    // Matches a whole entry, so text drawn on a page that merely includes the word does not count.
    EXPECT_TRUE(log.contains("finish"));
    printtest::ExpectGolden((log.join('\n') + '\n').toUtf8(), c.golden);

    delete w;
    // Deletes whatever was queued with deleteLater before the next form opens. processEvents alone
    // leaves such deferred deletions pending, hence the explicit call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

}  // namespace golden_drawing_test
