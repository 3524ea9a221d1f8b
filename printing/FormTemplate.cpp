// Form templates: format, generator from layout sources, placement and replay
// (see FormTemplate.h).
#include "printing/FormTemplate.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <cmath>

#include "platform/ui/FontFaces.h"
#include "printing/ImbBars.h"
#include "printing/PrintGrid.h"

namespace fvprint {

namespace {

// Turns JSON layout sources measured in inches into lists of vector items in hundredths of an
// inch, keeps them as compact JSON, and draws them on a painter. GenerateTemplate builds a
// template and Serialize writes it out; a store later hands the bytes back by id, and LoadParsed
// passes them to Parse. For output, PlaceTemplate works out the device rectangle and
// ReplayTemplate scales the template into it, replacing tokens through a lookup. Items are drawn
// in list order, so the order in which they are appended decides what lies on top.
const char* const kFormat = "fv-form-template/1";

QString KindName(TemplateItem::Kind k) {
  switch (k) {
    case TemplateItem::Kind::Line:
      return "line";
    case TemplateItem::Kind::Rect:
      return "rect";
    case TemplateItem::Kind::Fill:
      return "fill";
    case TemplateItem::Kind::Text:
      return "text";
  }
  return "text";
}

QJsonArray Nums(std::initializer_list<double> v) {
  QJsonArray a;
  for (double d : v) a.append(d);
  return a;
}

// Coordinates have no default: a short array or a value that is not a number throws, since a
// silent 0 would move the item to the form's edge.
double Num(const QJsonArray& a, int i, const QString& what) {
  if (i >= a.size() || !a.at(i).isDouble()) throw ETemplateError("Bad template item: " + what);
  return a.at(i).toDouble();
}

}  // namespace

QByteArray FormTemplate::Serialize() const {
  QJsonObject root;
  root["format"] = kFormat;
  root["id"] = Id;
  root["width"] = WidthIn;
  root["height"] = HeightIn;
  QJsonArray items;
  for (const auto& it : Items) {
    QJsonObject o;
    o["k"] = KindName(it.kind);
    switch (it.kind) {
      case TemplateItem::Kind::Line:
        o["p"] = Nums({it.line.x1(), it.line.y1(), it.line.x2(), it.line.y2()});
        o["w"] = it.pen;
        break;
      case TemplateItem::Kind::Rect:
      case TemplateItem::Kind::Fill:
        o["p"] = Nums({it.rect.x(), it.rect.y(), it.rect.width(), it.rect.height()});
        o["w"] = it.pen;
        break;
      case TemplateItem::Kind::Text:
        o["p"] = Nums({it.at.x(), it.at.y()});
        o["t"] = it.text;
        o["f"] = it.family;
        o["s"] = it.size;
        // Bold, alignment and gray are written only when they differ from false, 0 and 0. Parse
        // falls back to the same values, so the two sets of defaults must change together.
        if (it.bold) o["b"] = true;
        if (it.align) o["a"] = it.align;
        break;
    }
    if (it.gray) o["g"] = it.gray;
    items.append(o);
  }
  root["items"] = items;
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

FormTemplate FormTemplate::Parse(const QByteArray& bytes) {
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject() ||
      doc.object().value("format").toString() != kFormat)
    throw ETemplateError("Not a form template");
  const QJsonObject root = doc.object();
  FormTemplate t;
  t.Id = root.value("id").toString();
  t.WidthIn = root.value("width").toDouble(8.5);
  t.HeightIn = root.value("height").toDouble(11);
  // ReplayTemplate divides by both sizes, so zero must not get through.
  if (t.WidthIn <= 0 || t.HeightIn <= 0) throw ETemplateError("Bad template size");
  for (const QJsonValue v : root.value("items").toArray()) {
    const QJsonObject o = v.toObject();
    const QString k = o.value("k").toString();
    const QJsonArray p = o.value("p").toArray();
    TemplateItem it;
    // The clamp keeps the value a valid colour component: 300 becomes 255. A fraction such as 12.5
    // is no whole number for toInt and gives the default 0, black.
    it.gray = std::clamp(o.value("g").toInt(0), 0, 255);
    it.pen = o.value("w").toDouble(1);
    if (k == "line") {
      it.kind = TemplateItem::Kind::Line;
      it.line = QLineF(Num(p, 0, k), Num(p, 1, k), Num(p, 2, k), Num(p, 3, k));
    } else if (k == "rect" || k == "fill") {
      it.kind = k == "rect" ? TemplateItem::Kind::Rect : TemplateItem::Kind::Fill;
      it.rect = QRectF(Num(p, 0, k), Num(p, 1, k), Num(p, 2, k), Num(p, 3, k));
    } else if (k == "text") {
      it.kind = TemplateItem::Kind::Text;
      it.at = QPointF(Num(p, 0, k), Num(p, 1, k));
      it.text = o.value("t").toString();
      it.family = o.value("f").toString("Helvetica");
      it.size = o.value("s").toDouble(8);
      it.bold = o.value("b").toBool(false);
      it.align = std::clamp(o.value("a").toInt(0), 0, 2);
      if (it.size <= 0) throw ETemplateError("Bad template text size");
    } else {
      throw ETemplateError("Unknown template item \"" + k + "\"");
    }
    t.Items.append(it);
  }
  return t;
}

// Keys come in item order, and a token used twice is listed twice. They are upper-cased just as
// ReplayTemplate does before its lookup, so they can serve directly as the keys of a token table.
QStringList FormTemplate::Tokens() const {
  QStringList keys;
  for (const auto& it : Items)
    if (it.kind == TemplateItem::Kind::Text && it.text.startsWith('~'))
      keys.append(it.text.toUpper());
  return keys;
}

FormTemplate GenerateTemplate(const QByteArray& layoutJson) {
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(layoutJson, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject())
    throw ETemplateError("Layout source is not valid JSON: " + err.errorString());
  const QJsonObject root = doc.object();
  constexpr double U = FormTemplate::kUnitsPerInch;
  FormTemplate t;
  t.Id = root.value("id").toString();
  if (t.Id.isEmpty()) throw ETemplateError("Layout source without an id");
  // Unlike Parse, there is no default size here: a missing width or height reads as 0 and is
  // refused below.
  t.WidthIn = root.value("width").toDouble();
  t.HeightIn = root.value("height").toDouble();
  if (t.WidthIn <= 0 || t.HeightIn <= 0) throw ETemplateError("Layout " + t.Id + ": no size");
  const QString family = root.value("font").toString("Helvetica");
  // Positions are converted from inches to template units, but the size stays in points until
  // replay.
  auto text = [&](double x, double y, const QString& s, double size, bool bold, int align) {
    TemplateItem it;
    it.kind = TemplateItem::Kind::Text;
    it.at = QPointF(x * U, y * U);
    it.text = s;
    it.family = family;
    it.size = size;
    it.bold = bold;
    it.align = align;
    t.Items.append(it);
  };
  // Shades go in first so that the rules, boxes and texts appended after them are drawn over the
  // fill and not hidden by it.
  for (const QJsonValue v : root.value("shades").toArray()) {
    const QJsonArray a = v.toArray();
    TemplateItem it;
    it.kind = TemplateItem::Kind::Fill;
    it.rect = QRectF(Num(a, 0, "shade") * U, Num(a, 1, "shade") * U, Num(a, 2, "shade") * U,
                     Num(a, 3, "shade") * U);
    it.gray = a.size() > 4 ? int(a.at(4).toDouble()) : 230;
    t.Items.append(it);
  }
  for (const QJsonValue v : root.value("lines").toArray()) {
    const QJsonArray a = v.toArray();
    TemplateItem it;
    it.kind = TemplateItem::Kind::Line;
    it.line = QLineF(Num(a, 0, "line") * U, Num(a, 1, "line") * U, Num(a, 2, "line") * U,
                     Num(a, 3, "line") * U);
    // The optional fifth number is already in template units and is not multiplied by U: 1 means a
    // hundredth of an inch.
    it.pen = a.size() > 4 ? a.at(4).toDouble() : 1;
    t.Items.append(it);
  }
  for (const QJsonValue v : root.value("boxes").toArray()) {
    const QJsonObject b = v.toObject();
    const double x = b.value("x").toDouble(), y = b.value("y").toDouble();
    const double w = b.value("w").toDouble(), h = b.value("h").toDouble();
    if (w <= 0 || h <= 0) throw ETemplateError("Layout " + t.Id + ": box without a size");
    TemplateItem r;
    r.kind = TemplateItem::Kind::Rect;
    r.rect = QRectF(x * U, y * U, w * U, h * U);
    r.pen = b.value("pen").toDouble(1);
    t.Items.append(r);
    const QString caption = b.value("caption").toString();
    // The point given is the bottom of the text, so the caption hangs just inside the top left
    // corner: a box at x 1, y 2 puts it at 103, 210 units.
    if (!caption.isEmpty())
      text(x + 0.03, y + 0.1, caption, b.value("captionSize").toDouble(6), false, 0);
    const QString token = b.value("token").toString();
    if (!token.isEmpty()) {
      const int align = b.value("align").toString() == "right" ? 2 : 0;
      // The token stands 0.05 inch above the bottom edge. For a box at x 1, y 2, 2 wide and 0.5
      // high, a left-aligned one starts at 106, 245 units and a right-aligned one ends at 295,
      // 245.
      text(align == 2 ? x + w - 0.05 : x + 0.06, y + h - 0.05, token, b.value("size").toDouble(9),
           b.value("bold").toBool(false), align);
    }
  }
  for (const QJsonValue v : root.value("texts").toArray()) {
    const QJsonObject o = v.toObject();
    const QString a = o.value("align").toString();
    text(o.value("x").toDouble(), o.value("y").toDouble(), o.value("text").toString(),
         o.value("size").toDouble(8), o.value("bold").toBool(false),
         a == "right"    ? 2
         : a == "center" ? 1
                         : 0);
  }
  return t;
}

// The lambda holds its own copy of the hash, so the lookup may outlive the caller's. Keys must be
// stored in upper case, because replay asks with upper-cased keys and the hash is case-sensitive.
// A key with an empty value blanks the token, while an absent key leaves the token's own text.
TokenLookup TokenTable(const QHash<QString, QString>& values) {
  return [values](const QString& key) -> std::optional<QString> {
    auto it = values.constFind(key);
    if (it == values.constEnd()) return std::nullopt;
    return *it;
  };
}

QRect PlaceTemplate(const PrintGrid& grid, double L, double T, double W, double H,
                    const QRect& clip) {
  const int width = static_cast<int>(std::trunc(W * grid.PrinterPixelsPerInchX));
  const int height = static_cast<int>(std::trunc(H * grid.PrinterPixelsPerInchY));
  const int left =
      static_cast<int>(std::trunc(L * grid.PrinterPixelsPerInchX - grid.PrinterOffsetX));
  const int top =
      static_cast<int>(std::trunc(T * grid.PrinterPixelsPerInchY - grid.PrinterOffsetY));
  // These edges are exclusive, whereas QRect::right() and bottom() name the last pixel, hence the
  // + 1 and - 1. Pulling an edge back shrinks the picture instead of cropping it, as replay scales
  // to the rectangle: at 600 pixels per inch with offset 100, an 8.5 inch form at L 0 runs from
  // -100 to 5000; a clip ending at pixel 4899 makes it 5000 pixels wide instead of 5100.
  int right = left + width, bottom = top + height;
  if (right > clip.right() + 1) right = clip.right() + 1;
  if (bottom > clip.bottom() + 1) bottom = clip.bottom() + 1;
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

void ReplayTemplate(QPainter& painter, const FormTemplate& tpl, const QRect& dest,
                    const TokenLookup& lookup) {
  constexpr double U = FormTemplate::kUnitsPerInch;
  painter.save();
  painter.translate(dest.topLeft());
  // From here one painter unit is a template unit, so pens, fonts and positions below need no
  // conversion of their own. The two axes scale separately and the form stretches if their ratios
  // differ.
  painter.scale(dest.width() / (tpl.WidthIn * U), dest.height() / (tpl.HeightIn * U));
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const auto& it : tpl.Items) {
    const QColor colour(it.gray, it.gray, it.gray);
    switch (it.kind) {
      case TemplateItem::Kind::Line:
        painter.setPen(QPen(colour, it.pen));
        painter.drawLine(it.line);
        break;
      case TemplateItem::Kind::Rect:
        painter.setPen(QPen(colour, it.pen));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(it.rect);
        break;
      case TemplateItem::Kind::Fill:
        painter.fillRect(it.rect, colour);
        break;
      case TemplateItem::Kind::Text: {
        QString shown = it.text;
        if (shown.startsWith('~')) {
          // An empty lookup is allowed and leaves each token as its own text; calling an empty
          // std::function would throw.
          const std::optional<QString> value = lookup ? lookup(shown.toUpper()) : std::nullopt;
          if (value) shown = *value;
          // Check-box tokens answer "+" (marked) or "," (empty), the two glyphs of the
          // check-box font of the printed forms; drawn here, a mark is an "X" and an empty box
          // draws nothing (the layout has drawn the box).
          if (shown == QLatin1String("+"))
            shown = QStringLiteral("X");
          else if (shown == QLatin1String(","))
            shown.clear();
        }
        if (shown.isEmpty()) break;
        // The test is on the item's own text, since shown may already hold the value. A value that
        // IsImbBarString refuses is dropped, not drawn as letters.
        if (it.text.compare(QLatin1String("~ADFT"), Qt::CaseInsensitive) == 0) {
          // The recipient's barcode: bars, left-aligned or ending where a right-aligned item
          // ends, standing on the item's baseline.
          if (!IsImbBarString(shown)) break;
          painter.setPen(colour);
          const double w = ImbWidthInches() * U;
          double x = it.at.x();
          if (it.align == 1) x -= w / 2;
          if (it.align == 2) x -= w;
          DrawImbBars(painter, QPointF(x, it.at.y()), U, shown);
          break;
        }
        QFont font(fvui::FontFace(it.family));
        // The size is set in pixels because a pixel here is a template unit: 9 points give 12.5,
        // rounded to 13. The minimum of 1 is there because Qt refuses a pixel size of 0.
        font.setPixelSize(std::max(1, int(std::lround(it.size / 72.0 * U))));
        font.setBold(it.bold);
        painter.setFont(font);
        painter.setPen(colour);
        const QFontMetricsF fm(font, painter.device());
        const double w = fm.horizontalAdvance(shown);
        double x = it.at.x();
        if (it.align == 1) x -= w / 2;
        if (it.align == 2) x -= w;
        // drawText expects the baseline, while the item's point is the bottom of the text, so the
        // text is raised by the font's descent.
        painter.drawText(QPointF(x, it.at.y() - fm.descent()), shown);
        break;
      }
    }
  }
  painter.restore();
}

std::optional<QByteArray> TMemoryTemplateStore::LoadFormImage(const QString& id) {
  auto it = items_.constFind(id);
  if (it == items_.constEnd()) return std::nullopt;
  return *it;
}

// An absent image and an empty one both count as missing, while bytes that are present but
// malformed throw Parse's plain ETemplateError.
FormTemplate ITemplateStore::LoadParsed(const QString& id) {
  const std::optional<QByteArray> bytes = LoadFormImage(id);
  if (!bytes || bytes->isEmpty()) throw ETemplateMissing(id);
  FormTemplate t = FormTemplate::Parse(*bytes);
  if (t.Id.isEmpty()) t.Id = id;
  return t;
}

std::optional<QByteArray> TTemplateCache::LoadFormImage(const QString& id) {
  const auto it = bytes_.constFind(id);
  if (it != bytes_.constEnd()) return *it;
  std::optional<QByteArray> bytes = source_.LoadFormImage(id);
  // Empty answers are not kept, so a template installed later is found on the next request.
  if (bytes && !bytes->isEmpty()) bytes_.insert(id, *bytes);
  return bytes;
}

FormTemplate TTemplateCache::LoadParsed(const QString& id) {
  const auto it = parsed_.constFind(id);
  if (it != parsed_.constEnd()) return *it;
  // The base method calls LoadFormImage virtually and so lands in this class's override. If it
  // throws, nothing enters parsed_.
  FormTemplate t = ITemplateStore::LoadParsed(id);  // through the bytes kept above
  parsed_.insert(id, t);
  return t;
}

FormTemplate LoadTemplate(ITemplateStore& store, const QString& id) { return store.LoadParsed(id); }

}  // namespace fvprint
