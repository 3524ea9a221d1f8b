// The tests' own reader of the health-coverage XML files: the schema check of libxml2's
// xmllint against the IRS AIR schemas of tax year 2015 (tests/data/air-schemas/2015), and a
// small reader that gives an element's children and texts by path, written from the public
// layout (root / 1094 detail / 1095 details), not from the writers.
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <memory>
#include <vector>

#include "tests/common/TestDir.h"

namespace airtest {

// xmllint's verdict: empty when the file validates, else its messages.
inline QString SchemaErrors(const QString& file, const QString& schema) {
  const QString xsd = fvtest::TestDataDir() + "/air-schemas/2015/MSG/" + schema;
  QProcess p;
  p.start("xmllint", {"--noout", "--nonet", "--schema", xsd, file});
  if (!p.waitForFinished(60000)) return "xmllint did not finish";
  if (p.exitCode() == 0) return QString();
  return QString::fromUtf8(p.readAllStandardError());
}
inline const char* kCSchema = "IRS-Form1094-1095CTransmitterUpstreamMessage.xsd";
inline const char* kBSchema = "IRS-Form1094-1095BTransmitterUpstreamMessage.xsd";
inline const char* kManifestSchema = "IRS-ACAUserInterfaceHeaderMessage.xsd";

// One element as read: its qualified name, text and children.
struct Node {
  QString name, text;
  std::vector<std::unique_ptr<Node>> children;
  QStringList names() const {
    QStringList out;
    for (const auto& c : children) out << c->name;
    return out;
  }
  const Node* child(const QString& n, int nth = 0) const {
    for (const auto& c : children)
      if (c->name == n && nth-- == 0) return c.get();
    return nullptr;
  }
  // "a/b/c": the first of each name.
  const Node* at(const QString& path) const {
    const Node* n = this;
    for (const QString& part : path.split('/')) {
      if (!n) return nullptr;
      n = n->child(part);
    }
    return n;
  }
  QString textAt(const QString& path) const {
    const Node* n = at(path);
    return n ? n->text : QString("<missing>");
  }
  int count(const QString& n) const {
    int k = 0;
    for (const auto& c : children) k += c->name == n;
    return k;
  }
};

inline QByteArray ReadBytes(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

// The document element (nullptr when the file is not well formed).
inline std::unique_ptr<Node> ReadXml(const QString& file) {
  QXmlStreamReader r(ReadBytes(file));
  std::unique_ptr<Node> root;
  std::vector<Node*> stack;
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement()) {
      auto n = std::make_unique<Node>();
      n->name = r.qualifiedName().toString();
      Node* raw = n.get();
      if (stack.empty())
        root = std::move(n);
      else
        stack.back()->children.push_back(std::move(n));
      stack.push_back(raw);
    } else if (r.isCharacters() && !stack.empty() && !r.isWhitespace()) {
      stack.back()->text += r.text().toString();
    } else if (r.isEndElement()) {
      stack.pop_back();
    }
  }
  if (r.hasError()) return nullptr;
  return root;
}

}  // namespace airtest
