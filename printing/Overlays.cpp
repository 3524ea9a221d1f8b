// Laser overlays generated from the layout sources (see Overlays.h).
#include "printing/Overlays.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>

#include "core/vexmo/PrivateFiles.h"
#include "printing/LaserPrinter.h"
#include "printing/SoftFonts.h"

namespace fvprint {

namespace {

// Renders overlay layouts as PCL byte streams and installs them as files. OverlayPcl creates one
// OverlayWriter per page, calls Place for each template in order and ends with Finish, which
// restores the cursor saved by the constructor. ShippedOverlayFiles does this for all shipped
// overlays, scrambles the bytes and caches them; InstallOverlayFiles writes those that differ from
// what is on disk.
constexpr double kDots = 300;            // PCL units per inch
constexpr double kLogicalLeftIn = 0.25;  // the portrait logical page starts 1/4 inch in

const QByteArray kEsc("\x1b");

QByteArray N(long v) { return QByteArray::number(static_cast<qlonglong>(v)); }

class OverlayWriter {
 public:
  explicit OverlayWriter(bool legal, bool fourUp = false) {
    // The page set-up of the laser path (so the driver's rows fall where the overlay expects
    // them), then the cursor is kept and given back at the end. A 4-up page is set up as
    // TLaserPrinter::SetupPage(true) does it: 8 lines to the inch.
    if (fourUp)
      out_ = kEsc + "E" + kEsc + "&l1x-90u2a0o0e66f6C" + kEsc + "&a0L" + kEsc + "&f0S";
    else
      out_ = kEsc + "E" + kEsc + "&l1x" + (legal ? "3a0o0e84F" : "2a0o0e66F") + kEsc + "&a0L" +
             kEsc + "&l8C" + kEsc + "&f0S";
  }

  void Place(const FormTemplate& t, const QRectF& inches) {
    // Inches on paper per template unit, separately for each axis. Only positions are scaled; pen
    // widths and font sizes keep their own size.
    const double sx = inches.width() / (t.WidthIn * FormTemplate::kUnitsPerInch);
    const double sy = inches.height() / (t.HeightIn * FormTemplate::kUnitsPerInch);
    // Horizontal positions are relative to the logical page: 1 inch from the paper's edge becomes
    // (1 - 0.25) * 300 = 225 dots.
    auto px = [&](double u) { return Dot(inches.x() + u * sx - kLogicalLeftIn); };
    auto py = [&](double u) { return Dot(inches.y() + u * sy); };
    for (const TemplateItem& it : t.Items) {
      switch (it.kind) {
        case TemplateItem::Kind::Fill: {
          const long x0 = px(it.rect.left()), y0 = py(it.rect.top());
          // The size is the difference of two rounded edges, not a rounded width, so fills that
          // share an edge meet without a gap or overlap.
          Shade(x0, y0, px(it.rect.right()) - x0, py(it.rect.bottom()) - y0, it.gray);
          break;
        }
        case TemplateItem::Kind::Line:
          Rule(px(it.line.x1()), py(it.line.y1()), px(it.line.x2()), py(it.line.y2()), it.pen);
          break;
        case TemplateItem::Kind::Rect: {
          // Each edge is rounded once and shared by two rules, so Rule sees exactly equal
          // coordinates and takes its horizontal or vertical branch.
          const long l = px(it.rect.left()), r = px(it.rect.right());
          const long tp = py(it.rect.top()), b = py(it.rect.bottom());
          Rule(l, tp, r, tp, it.pen);
          Rule(l, b, r, b, it.pen);
          Rule(l, tp, l, b, it.pen);
          Rule(r, tp, r, b, it.pen);
          break;
        }
        case TemplateItem::Kind::Text:
          // Texts that begin with "~" are left out of the overlay.
          if (!it.text.startsWith('~') && !it.text.isEmpty())
            Text(px(it.at.x()), py(it.at.y()), it);
          break;
      }
    }
  }

  QByteArray Finish() { return out_ + kEsc + "&f1S"; }

 private:
  static long Dot(double inches) { return std::lround(inches * kDots); }

  void MoveTo(long x, long y) { out_ += kEsc + "*p" + N(x) + "x" + N(y) + "Y"; }

  // A horizontal or vertical rule of the pen's width (hundredths of an inch, at least a dot).
  void Rule(long x1, long y1, long x2, long y2, double pen) {
    const long t = std::max(1L, std::lround(pen * kDots / FormTemplate::kUnitsPerInch));
    if (y1 == y2) {
      // The rule is centred across its line and lengthened by its thickness to fill the corners.
      // With t = 3, a rule from x 100 to 400 at y 50 starts at (100, 49) and is 303 dots wide.
      MoveTo(std::min(x1, x2), y1 - t / 2);
      out_ += kEsc + "*c" + N(std::abs(x2 - x1) + t) + "a" + N(t) + "b0P";
    } else if (x1 == x2) {
      MoveTo(x1 - t / 2, std::min(y1, y2));
      out_ += kEsc + "*c" + N(t) + "a" + N(std::abs(y2 - y1) + t) + "b0P";
    }
    // Slanted rules do not occur in the layouts; PCL rectangles cannot draw them.
  }

  void Shade(long x, long y, long w, long h, int gray) {
    if (w <= 0 || h <= 0) return;
    // Gray 0 is black and 255 white, while PCL wants percent of black: 230 gives 25 * 100 / 255,
    // rounded to 10. Gray 254 rounds to 0 and draws nothing.
    const long percent = std::lround((255 - gray) * 100.0 / 255);
    if (percent <= 0) return;
    MoveTo(x, y);
    out_ += kEsc + "*c" + N(w) + "a" + N(h) + "b" + kEsc + "*c" + N(percent) + "G" + kEsc + "*c2P";
  }

  void Text(long x, long y, const TemplateItem& it) {
    QByteArray bytes;
    // Characters outside printable ASCII become "?", so each QChar yields one byte and no control
    // byte enters the stream.
    for (QChar ch : it.text)
      bytes += ch.unicode() >= 32 && ch.unicode() < 127 ? char(ch.unicode()) : '?';
    const int font = SoftFontFor(it.size, it.bold);
    // Measured on the replaced bytes in the chosen font, since PCL starts text at its left end and
    // alignment has to be worked out here.
    const int width = SoftFontTextWidth(font, bytes);
    if (it.align == 1) x -= width / 2;
    if (it.align == 2) x -= width;
    // font_ mirrors the font selected in the stream, across Place calls too, so the selection is
    // sent only when it changes.
    if (font != font_) {
      out_ += kEsc + "(" + N(font) + "X";
      font_ = font;
    }
    MoveTo(x, y);
    out_ += bytes;
  }

  QByteArray out_;
  int font_ = -1;
};

}  // namespace

QByteArray OverlayPcl(const OverlayLayout& overlay, const QMap<QString, FormTemplate>& templates) {
  OverlayWriter w(overlay.Legal, overlay.FourUp);
  for (const OverlayPlace& p : overlay.Places) {
    auto t = templates.constFind(p.TemplateId);
    if (t == templates.constEnd())
      throw ETemplateError("Overlay " + overlay.Code + ": no template \"" + p.TemplateId + "\"");
    w.Place(*t, p.Inches);
  }
  return w.Finish();
}

QMap<QString, QByteArray> ShippedOverlayFiles() {
  static const QMap<QString, QByteArray> files = [] {
    QMap<QString, QByteArray> out;
    const LayoutSet& set = ShippedLayouts();
    for (const OverlayLayout& ov : set.Overlays)
      out.insert(ov.Code, ScrambleOverlay(OverlayPcl(ov, set.Templates)));
    return out;
  }();
  return files;
}

int InstallOverlayFiles(const QString& folder) {
  if (!Vexmo::MakePrivateFolder(folder)) throw ETemplateError("Cannot create the folder \"" + folder + "\"");
  int written = 0;
  const QMap<QString, QByteArray> files = ShippedOverlayFiles();
  for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
    const QString path = QDir(folder).filePath(it.key() + ".OVR");
    QFile current(path);
    // A file that already holds the same bytes is left untouched and not counted, so a repeated
    // install returns 0.
    if (current.open(QIODevice::ReadOnly) && current.readAll() == it.value()) continue;
    current.close();
    // QSaveFile replaces the target only on commit, so a failed write leaves the previous overlay
    // in place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(it.value()) != it.value().size() ||
        !out.commit())
      throw ETemplateError("Cannot write the overlay \"" + path + "\": " + out.errorString());
    ++written;
  }
  return written;
}

}  // namespace fvprint
