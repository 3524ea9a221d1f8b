// Expansion of the layout sources into form templates and overlay pages (see LayoutSource.h).
#include "printing/LayoutSource.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>

namespace fvprint {

namespace {

// Turns JSON layout sources into flat lists of drawing items and into overlay pages built from
// them. ExpandLayouts parses every source and gathers the parts of all of them before it expands a
// template, so a template can use a part from a later source; overlay places are resolved last,
// when every template id is known. For each template an Expander walks the JSON recursively,
// passing offset, variables and error path down in a Ctx and appending to the template's Items.
// Lengths in the JSON are inches and become template units through U when an item is made. Errors
// throw ETemplateError, so no partial set is returned.
constexpr double U = FormTemplate::kUnitsPerInch;
constexpr int kMaxDepth = 8;  // parts within parts; deeper means a cycle

// Source is kept so that a duplicate name can be reported with the file that defined it first.
struct Part {
  QJsonObject Body;
  QString Source;
};

// The state of one nesting level. Use copies it and changes the copy, so offsets and variables set
// for a part never leak back to its user or to the next part.
struct Ctx {
  double dx = 0, dy = 0;
  QHash<QString, QString> vars;
  QString where;  // "misc.json: MISB" for messages
  int depth = 0;
};

// Holds references to the part table and to the template it fills, so both must outlive it.
class Expander {
 public:
  Expander(const QHash<QString, Part>& parts, FormTemplate& t, const QString& family)
      : parts_(parts), t_(t), family_(family) {}

  // The order of these loops, not the order of keys in the JSON, sets the drawing order: used
  // parts come before the group's own lines, boxes and texts. A template root passes through here
  // too, hence "id", "width", "height" and "font" among the known keys; a root that is itself a
  // template therefore cannot also hold "parts", "templates" or "overlays".
  void Group(const QJsonObject& g, const Ctx& c) {
    Keys(g,
         {"shades", "use", "lines", "boxes", "checks", "texts", "vars", "comment", "id", "width",
          "height", "font"},
         c, "group");
    for (const QJsonValue v : g.value("shades").toArray()) Shade(v.toArray(), c);
    for (const QJsonValue v : g.value("use").toArray()) Use(v.toObject(), c);
    for (const QJsonValue v : g.value("lines").toArray()) Line(v.toArray(), c);
    for (const QJsonValue v : g.value("boxes").toArray()) Box(v.toObject(), c);
    for (const QJsonValue v : g.value("checks").toArray()) Check(v.toObject(), c);
    for (const QJsonValue v : g.value("texts").toArray()) Text(v.toObject(), c);
  }

 private:
  [[noreturn]] static void Fail(const Ctx& c, const QString& what) {
    throw ETemplateError("Layout " + c.where + ": " + what);
  }

  // A misspelt key would silently drop a caption or a value: every key must be known.
  static void Keys(const QJsonObject& o, std::initializer_list<const char*> known, const Ctx& c,
                   const char* what) {
    for (auto it = o.begin(); it != o.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == QLatin1String(k);
      if (!ok) Fail(c, QString("%1 with unknown key \"%2\"").arg(what, it.key()));
    }
  }

  // Covers the required elements of an array: a short array and a non-number both fail. Optional
  // trailing elements are read by the callers after a size test.
  static double Num(const QJsonArray& a, int i, const Ctx& c, const char* what) {
    if (i >= a.size() || !a.at(i).isDouble()) Fail(c, QString("bad %1").arg(what));
    return a.at(i).toDouble();
  }

  static double Req(const QJsonObject& o, const char* key, const Ctx& c, const char* what) {
    const QJsonValue v = o.value(key);
    if (!v.isDouble()) Fail(c, QString("%1 without \"%2\"").arg(what, key));
    return v.toDouble();
  }

  // Replaces each {NAME} in a single pass. Inserted values are not scanned again, so a value that
  // itself contains {X} stays literal. With ID = "MISB", "Copy {ID}" gives "Copy MISB". Braces
  // that do not enclose letters, digits or underscores are copied as they are.
  QString Fill(const QString& s, const Ctx& c) const {
    static const QRegularExpression re("\\{([A-Za-z0-9_]+)\\}");
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(s);
    while (it.hasNext()) {
      const auto m = it.next();
      const QString name = m.captured(1);
      if (!c.vars.contains(name)) Fail(c, "unknown variable {" + name + "}");
      out += s.mid(last, m.capturedStart() - last) + c.vars.value(name);
      last = m.capturedEnd();
    }
    return out + s.mid(last);
  }

  void AddText(double x, double y, const QString& s, double size, bool bold, int align) {
    TemplateItem it;
    it.kind = TemplateItem::Kind::Text;
    it.at = QPointF(x * U, y * U);
    it.text = s;
    it.family = family_;
    it.size = size;
    it.bold = bold;
    it.align = align;
    t_.Items.append(it);
  }

  // Multi-line text: lines split at "\n", each a step lower.
  void AddLines(double x, double y, const QString& s, double size, bool bold, int align,
                double step) {
    // Empty lines draw nothing but still count in i, so "A\n\nB" puts B two steps below A.
    const QStringList lines = s.split('\n');
    for (int i = 0; i < lines.size(); ++i)
      if (!lines[i].isEmpty()) AddText(x, y + i * step, lines[i], size, bold, align);
  }

  void AddRect(double x, double y, double w, double h, double pen) {
    TemplateItem r;
    r.kind = TemplateItem::Kind::Rect;
    r.rect = QRectF(x * U, y * U, w * U, h * U);
    r.pen = pen;
    t_.Items.append(r);
  }

  void AddFill(double x, double y, double w, double h, int gray) {
    TemplateItem it;
    it.kind = TemplateItem::Kind::Fill;
    it.rect = QRectF(x * U, y * U, w * U, h * U);
    it.gray = std::clamp(gray, 0, 255);
    t_.Items.append(it);
  }

  // The codes 0 left, 1 centre and 2 right are the ones the overlay writer tests. A missing or
  // unknown word means left.
  static int Align(const QString& a) { return a == "right" ? 2 : a == "center" ? 1 : 0; }

  void Shade(const QJsonArray& a, const Ctx& c) {
    // The array is x, y, width, height and an optional gray level. Only the corner takes the
    // part's offset; the size must not.
    AddFill(c.dx + Num(a, 0, c, "shade"), c.dy + Num(a, 1, c, "shade"), Num(a, 2, c, "shade"),
            Num(a, 3, c, "shade"), a.size() > 4 ? int(a.at(4).toDouble()) : 230);
  }

  void Line(const QJsonArray& a, const Ctx& c) {
    TemplateItem it;
    it.kind = TemplateItem::Kind::Line;
    // Both ends are positions, so both take the offset, unlike the width and height of a shade.
    it.line = QLineF((c.dx + Num(a, 0, c, "line")) * U, (c.dy + Num(a, 1, c, "line")) * U,
                     (c.dx + Num(a, 2, c, "line")) * U, (c.dy + Num(a, 3, c, "line")) * U);
    // The pen is already in template units, so it is not multiplied by U.
    it.pen = a.size() > 4 ? a.at(4).toDouble() : 1;
    t_.Items.append(it);
  }

  void Box(const QJsonObject& b, const Ctx& c) {
    Keys(b,
         {"x", "y", "w", "h", "pen", "border", "shade", "num", "caption", "captionSize", "token",
          "size", "bold", "align", "tokenY", "tokens", "top", "step", "indent"},
         c, "box");
    const double x = c.dx + Req(b, "x", c, "box"), y = c.dy + Req(b, "y", c, "box");
    const double w = Req(b, "w", c, "box"), h = Req(b, "h", c, "box");
    if (w <= 0 || h <= 0) Fail(c, "box without a size");
    // The fill is added before the border and texts. A "shade" that is present but not a whole
    // number gives the default gray 230.
    if (b.contains("shade")) AddFill(x, y, w, h, b.value("shade").toInt(230));
    if (b.value("border").toBool(true)) AddRect(x, y, w, h, b.value("pen").toDouble(1));
    const double capSize = b.value("captionSize").toDouble(6);
    // Line spacing in inches: points times 1.15, over 72 points to the inch. The default size 6
    // gives about 0.096.
    const double capStep = capSize * 1.15 / 72;
    double capX = x + 0.03;
    const QString num = Fill(b.value("num").toString(), c);
    if (!num.isEmpty()) {
      AddText(capX, y + 0.1, num, 7, true, 0);
      // Moves the caption right of the box number by an estimated width. For "12" that is 0.05 * 2
      // + 0.04 = 0.14, so every caption line starts at x + 0.17 instead of x + 0.03.
      capX += 0.05 * num.size() + 0.04;
    }
    const QString caption = Fill(b.value("caption").toString(), c);
    if (!caption.isEmpty()) AddLines(capX, y + 0.1, caption, capSize, false, 0, capStep);
    const double size = b.value("size").toDouble(9);
    const bool bold = b.value("bold").toBool(false);
    const QString token = Fill(b.value("token").toString(), c);
    if (!token.isEmpty()) {
      const int align = Align(b.value("align").toString());
      // The anchor depends on the alignment because AddText stores a point, not a box. With w = 2
      // it is x + 1.95 for right, x + 1 for centre and x + 0.06 for left.
      const double tx = align == 2 ? x + w - 0.05 : align == 1 ? x + w / 2 : x + 0.06;
      // "tokenY" counts down from the top of the box; without it the token sits 0.05 above the
      // bottom edge.
      const double ty = b.contains("tokenY") ? y + b.value("tokenY").toDouble() : y + h - 0.05;
      AddText(tx, ty, token, size, bold, align);
    }
    const QJsonArray tokens = b.value("tokens").toArray();
    // These place the "tokens" list, one row per entry and left-aligned whatever "align" says. By
    // default the third entry lies at 0.3 + 2 * 0.15 = 0.6 below the top.
    const double top = b.value("top").toDouble(0.3), step = b.value("step").toDouble(0.15);
    for (int i = 0; i < tokens.size(); ++i)
      AddText(x + b.value("indent").toDouble(0.06), y + top + i * step,
              Fill(tokens.at(i).toString(), c), size, bold, 0);
  }

  void Check(const QJsonObject& o, const Ctx& c) {
    Keys(o, {"x", "y", "s", "token", "size", "label", "labelSize", "bold"}, c, "check");
    const double x = c.dx + Req(o, "x", c, "check"), y = c.dy + Req(o, "y", c, "check");
    // The side of the square, from which the rest is placed: the mark is centred at x + s / 2 and
    // the label starts 0.04 past the right edge, at x + 0.15 by default.
    const double s = o.value("s").toDouble(0.11);
    AddRect(x, y, s, s, 1);
    const QString token = Fill(o.value("token").toString(), c);
    if (!token.isEmpty())
      AddText(x + s / 2, y + s - 0.01, token, o.value("size").toDouble(8), true, 1);
    const QString label = Fill(o.value("label").toString(), c);
    const double labelSize = o.value("labelSize").toDouble(6);
    if (!label.isEmpty())
      AddLines(x + s + 0.04, y + s - 0.015, label, labelSize, o.value("bold").toBool(false), 0,
               labelSize * 1.15 / 72);
  }

  void Text(const QJsonObject& o, const Ctx& c) {
    Keys(o, {"x", "y", "text", "size", "bold", "align", "step"}, c, "text");
    // Read first because the default line step derives from it: size 8 gives 8 * 1.2 / 72, about
    // 0.133 inch.
    const double size = o.value("size").toDouble(8);
    AddLines(c.dx + Req(o, "x", c, "text"), c.dy + Req(o, "y", c, "text"),
             Fill(o.value("text").toString(), c), size, o.value("bold").toBool(false),
             Align(o.value("align").toString()), o.value("step").toDouble(size * 1.2 / 72));
  }

  // Expands a part in place by calling Group again with a shifted copy of the context. The part
  // name may itself hold variables, so one part can choose another by a value from its user.
  void Use(const QJsonObject& o, const Ctx& c) {
    Keys(o, {"part", "x", "y", "vars"}, c, "use");
    const QString name = Fill(o.value("part").toString(), c);
    auto it = parts_.constFind(name);
    if (it == parts_.constEnd()) Fail(c, "unknown part \"" + name + "\"");
    // The template itself is depth 0, so eight nested levels pass and a use found at depth 8
    // fails. This is what ends a part that uses itself.
    if (c.depth >= kMaxDepth) Fail(c, "parts nested too deep at \"" + name + "\"");
    Ctx inner = c;
    inner.dx += o.value("x").toDouble(0);
    inner.dy += o.value("y").toDouble(0);
    inner.depth = c.depth + 1;
    // The path grows with each level, so a message names the whole chain of parts and not just the
    // innermost.
    inner.where = c.where + " > " + name;
    // The part's own defaults, then the user's values (filled in the user's scope).
    const QJsonObject defaults = it->Body.value("vars").toObject();
    // A default is taken only when no outer scope has the name, so a value given to an outer part
    // also reaches the parts inside it. Precedence is the "vars" of this use, then inherited
    // values, then defaults.
    for (auto d = defaults.begin(); d != defaults.end(); ++d)
      if (!inner.vars.contains(d.key())) inner.vars.insert(d.key(), d.value().toString());
    const QJsonObject vars = o.value("vars").toObject();
    // Filled from c, not inner, so "{NUM}a" given for NUM refers to the outer NUM, and the entries
    // cannot depend on each other's order.
    for (auto v = vars.begin(); v != vars.end(); ++v)
      inner.vars.insert(v.key(), Fill(v.value().toString(), c));
    Group(it->Body, inner);
  }

  const QHash<QString, Part>& parts_;
  FormTemplate& t_;
  QString family_;
};

// A root that is an array is refused as well, since everything after this looks up keys in an
// object.
QJsonObject ParseSource(const LayoutSourceFile& f) {
  QJsonParseError err;
  const QJsonDocument doc = QJsonDocument::fromJson(f.Json, &err);
  if (err.error != QJsonParseError::NoError || !doc.isObject())
    throw ETemplateError("Layout source " + f.Name + " is not valid JSON: " + err.errorString());
  return doc.object();
}

FormTemplate ExpandTemplate(const QJsonObject& o, const QString& source,
                            const QHash<QString, Part>& parts, const QString& family) {
  FormTemplate t;
  t.Id = o.value("id").toString();
  if (t.Id.isEmpty()) throw ETemplateError("Layout " + source + ": a template without an id");
  t.WidthIn = o.value("width").toDouble();
  t.HeightIn = o.value("height").toDouble();
  if (t.WidthIn <= 0 || t.HeightIn <= 0)
    throw ETemplateError("Layout " + source + ": " + t.Id + " has no size");
  Ctx c;
  c.where = source + ": " + t.Id;
  const QJsonObject vars = o.value("vars").toObject();
  // Values are taken literally here; a {NAME} inside them is not expanded.
  for (auto v = vars.begin(); v != vars.end(); ++v) c.vars.insert(v.key(), v.value().toString());
  // Inserted after the template's own variables, so an "ID" among them is overwritten. Parts
  // inherit it, and their defaults cannot replace it.
  c.vars.insert("ID", t.Id);
  // The Expander is a temporary that writes into t through its reference. The template's own
  // "font" wins over the family of the source.
  Expander(parts, t, o.value("font").toString(family)).Group(o, c);
  // Shades first, so no fill covers a rule or a text drawn before it.
  std::stable_partition(t.Items.begin(), t.Items.end(),
                        [](const TemplateItem& it) { return it.kind == TemplateItem::Kind::Fill; });
  return t;
}

}  // namespace

LayoutSet ExpandLayouts(const QList<LayoutSourceFile>& sources) {
  QList<QJsonObject> roots;
  QHash<QString, Part> parts;
  for (const auto& f : sources) {
    roots.append(ParseSource(f));
    const QJsonObject ps = roots.last().value("parts").toObject();
    for (auto p = ps.begin(); p != ps.end(); ++p) {
      // Part names share one namespace across the sources. Failing here keeps the result from
      // depending on which file came first.
      if (parts.contains(p.key()))
        throw ETemplateError("Layout " + f.Name + ": part \"" + p.key() + "\" is also in " +
                             parts.value(p.key()).Source);
      parts.insert(p.key(), Part{p.value().toObject(), f.Name});
    }
  }
  LayoutSet set;
  for (int i = 0; i < sources.size(); ++i) {
    const QJsonObject& root = roots[i];
    const QString& name = sources[i].Name;
    const QString family = root.value("font").toString("Helvetica");
    QList<QJsonObject> templates;
    // The root itself may be a template, and a "templates" array is read as well.
    if (root.contains("id")) templates.append(root);
    for (const QJsonValue v : root.value("templates").toArray()) templates.append(v.toObject());
    for (const QJsonObject& o : templates) {
      FormTemplate t = ExpandTemplate(o, name, parts, family);
      // Checked against the templates of all sources so far, not just this one.
      if (set.Templates.contains(t.Id))
        throw ETemplateError("Layout id " + t.Id + " appears twice");
      set.Templates.insert(t.Id, std::move(t));
    }
    for (const QJsonValue v : root.value("overlays").toArray()) {
      const QJsonObject o = v.toObject();
      OverlayLayout ov;
      ov.Code = o.value("code").toString();
      ov.Legal = o.value("legal").toBool(false);
      ov.FourUp = o.value("fourUp").toBool(false);
      if (ov.Code.isEmpty() || set.Overlays.contains(ov.Code))
        throw ETemplateError("Layout " + name + ": overlay without a code or given twice \"" +
                             ov.Code + "\"");
      for (const QJsonValue pv : o.value("places").toArray()) {
        const QJsonObject p = pv.toObject();
        OverlayPlace place;
        place.TemplateId = p.value("template").toString();
        // A missing width or height becomes -1, a mark for "as large as the template" that is
        // resolved in the last loop.
        place.Inches = QRectF(p.value("x").toDouble(), p.value("y").toDouble(),
                              p.value("w").toDouble(-1), p.value("h").toDouble(-1));
        ov.Places.append(place);
      }
      set.Overlays.insert(ov.Code, ov);
    }
  }
  // Overlay places name templates of any source; their size defaults to the template's.
  for (auto& ov : set.Overlays) {
    // Runs after all sources, because a place may name a template from a later file. Width and
    // height default separately: a place with only "w" keeps the template's full height, not its
    // proportions.
    for (auto& p : ov.Places) {
      auto t = set.Templates.constFind(p.TemplateId);
      if (t == set.Templates.constEnd())
        throw ETemplateError("Overlay " + ov.Code + ": no template \"" + p.TemplateId + "\"");
      if (p.Inches.width() <= 0) p.Inches.setWidth(t->WidthIn);
      if (p.Inches.height() <= 0) p.Inches.setHeight(t->HeightIn);
    }
  }
  return set;
}

// Reads the Qt resource folder sorted by name, so the sources always arrive in the same order.
QList<LayoutSourceFile> ShippedLayoutSources() {
  QList<LayoutSourceFile> out;
  const QDir dir(":/printing/templates");
  for (const QString& name : dir.entryList({"*.json"}, QDir::Files, QDir::Name)) {
    QFile f(dir.filePath(name));
    if (!f.open(QIODevice::ReadOnly)) throw ETemplateError("Cannot read layout " + name);
    out.append({name, f.readAll()});
  }
  return out;
}

// Built on the first call and kept until the program ends, so the reference stays valid. If
// expansion throws, nothing is stored and the next call tries again.
const LayoutSet& ShippedLayouts() {
  static const LayoutSet set = ExpandLayouts(ShippedLayoutSources());
  return set;
}

}  // namespace fvprint
