// Form templates of the form-image path: our own vector format (rules, boxes and text items in
// hundredths of an inch on the form) stored by form id in the forms database. A text item whose
// text begins with "~" is a token: at replay its key (the text upper-cased) is looked up and
// the value drawn in its place, in the token's own font, size and alignment; a key the lookup
// does not know is drawn as its own text. A missing template stops the run with ETemplateMissing
// naming it; replay never falls back to another form's picture.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

class QPainter;

namespace fvprint {

struct PrintGrid;

class ETemplateError : public std::runtime_error {
 public:
  explicit ETemplateError(const QString& message)
      : std::runtime_error(message.toStdString()), Message(message) {}
  QString Message;
};

class ETemplateMissing : public ETemplateError {
 public:
  explicit ETemplateMissing(const QString& id)
      : ETemplateError("The form template \"" + id + "\" is missing from the forms database."),
        Id(id) {}
  QString Id;
};

struct TemplateItem {
  enum class Kind { Line, Rect, Fill, Text };
  Kind kind = Kind::Text;
  QLineF line;     // Line (template units)
  QRectF rect;     // Rect, Fill
  double pen = 1;  // line width in template units
  int gray = 0;    // 0 black .. 255 white (Fill shade, Line/Rect colour)
  QPointF at;      // Text reference point (bottom of the text)
  QString text;
  QString family = "Helvetica";
  double size = 8;  // points
  bool bold = false;
  int align = 0;  // 0 left, 1 centre, 2 right of the reference point
};

struct FormTemplate {
  static constexpr double kUnitsPerInch = 100;
  QString Id;
  double WidthIn = 8.5;
  double HeightIn = 11;
  QList<TemplateItem> Items;

  QByteArray Serialize() const;
  static FormTemplate Parse(const QByteArray& bytes);  // throws ETemplateError
  QStringList Tokens() const;                          // keys of the token items
};

// Builds a template from a layout source (JSON describing boxes with captions and tokens,
// rules and free texts, in inches). Throws ETemplateError on a malformed source.
FormTemplate GenerateTemplate(const QByteArray& layoutJson);

// The token lookup of a replay: the replacement (possibly empty), or nullopt when unknown.
using TokenLookup = std::function<std::optional<QString>(const QString& key)>;
TokenLookup TokenTable(const QHash<QString, QString>& values);

// Destination rectangle of a template W x H inches placed at L, T inches from the paper's
// edges on the device of the grid; right and bottom are pulled back to the clip rectangle.
QRect PlaceTemplate(const PrintGrid& grid, double L, double T, double W, double H,
                    const QRect& clip);

// Draws the template into the destination rectangle with its tokens replaced.
void ReplayTemplate(QPainter& painter, const FormTemplate& tpl, const QRect& dest,
                    const TokenLookup& lookup);

// Where templates are read from (the forms database, or a folder/memory in tests).
class ITemplateStore {
 public:
  virtual ~ITemplateStore() = default;
  virtual std::optional<QByteArray> LoadFormImage(const QString& id) = 0;
  // The template parsed; throws ETemplateMissing naming the id when the store has none.
  virtual FormTemplate LoadParsed(const QString& id);
};

// The templates of one pass: each id is read from the source store and parsed once, on first
// use, and kept for the life of the cache (a pass draws the same few templates for every
// return). A missing template is not remembered: the next request asks the source again.
class TTemplateCache : public ITemplateStore {
 public:
  explicit TTemplateCache(ITemplateStore& source) : source_(source) {}
  std::optional<QByteArray> LoadFormImage(const QString& id) override;
  FormTemplate LoadParsed(const QString& id) override;

 private:
  ITemplateStore& source_;
  QHash<QString, QByteArray> bytes_;
  QHash<QString, FormTemplate> parsed_;
};

class TMemoryTemplateStore : public ITemplateStore {
 public:
  void Store(const QString& id, const QByteArray& bytes) { items_.insert(id, bytes); }
  std::optional<QByteArray> LoadFormImage(const QString& id) override;

 private:
  QHash<QString, QByteArray> items_;
};

// Loads and parses (through the store's LoadParsed); throws ETemplateMissing naming the id when
// the store has none.
FormTemplate LoadTemplate(ITemplateStore& store, const QString& id);

}  // namespace fvprint
