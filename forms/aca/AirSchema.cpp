// The streamed schema check of the AIR documents (libxml2 against the schemas in the resources).
#include "forms/aca/AirSchema.h"

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <cstring>

namespace aca {

// Checks an XML document against a schema held in the program's resources while its bytes are
// still arriving. libxml2 reads the schemas through the fvair: input callbacks, and Compiled
// caches each result for later checks to share. Feed gathers the bytes, and Push hands them to a
// push parser whose events drive the validator. Faults from both end up in one error string that
// keeps the first. Until End has run, a false Failed means only that no fault has been found so
// far.
const char* const kAirSchema1095B = "IRS-Form1094-1095BTransmitterUpstreamMessage.xsd";
const char* const kAirSchema1095C = "IRS-Form1094-1095CTransmitterUpstreamMessage.xsd";
const char* const kAirSchemaManifest = "IRS-ACAUserInterfaceHeaderMessage.xsd";

namespace {

// The schema files are read from the resources under this scheme; libxml2 resolves the relative
// imports ("../COMMON/IRS-CAC.xsd") against it like any other URI.
constexpr char kScheme[] = "fvair:";
constexpr char kRoot[] = "fvair:///air-schemas/2015/MSG/";

struct SchemaInput {
  QByteArray bytes;
  qsizetype at = 0;
};

// The 6 is the length of kScheme and must change with it, here and in SchemaOpen.
int SchemaMatch(const char* uri) { return uri && std::strncmp(uri, kScheme, 6) == 0; }

void* SchemaOpen(const char* uri) {
  QString path = QString::fromUtf8(uri + 6);
  while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
  // Only the schema folder of the resources: nothing else is reachable by this scheme.
  if (!path.startsWith(QLatin1String("air-schemas/")) || path.contains(QLatin1String("..")))
    return nullptr;
  QFile f(QStringLiteral(":/") + path);
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  auto* in = new SchemaInput;
  in->bytes = f.readAll();
  return in;
}

int SchemaRead(void* context, char* buffer, int len) {
  auto* in = static_cast<SchemaInput*>(context);
  // Once everything has been handed out this gives 0, which libxml2 takes as the end of the input.
  const qsizetype n = std::min<qsizetype>(len, in->bytes.size() - in->at);
  std::memcpy(buffer, in->bytes.constData() + in->at, size_t(n));
  in->at += n;
  return int(n);
}

int SchemaClose(void* context) {
  delete static_cast<SchemaInput*>(context);
  return 0;
}

void Silent(void*, const char*, ...) {}

void InitOnce() {
  // The static initializer makes the registration happen once, however many schemas are compiled;
  // a second call would add the same callbacks again.
  static const bool done = [] {
    xmlInitParser();
    // Registered after libxml2's own: searched first.
    xmlRegisterInputCallbacks(SchemaMatch, SchemaOpen, SchemaRead, SchemaClose);
    xmlSetGenericErrorFunc(nullptr, Silent);
    return true;
  }();
  (void)done;
}

// libxml2's message in the user's words: no namespaces in braces, one line.
QString Readable(const xmlError* e) {
  // For example, "Element '{urn:x}SSN': not valid" followed by a newline becomes "Element 'SSN':
  // not valid".
  QString text = e && e->message ? QString::fromUtf8(e->message) : QStringLiteral("unknown fault");
  static const QRegularExpression ns(QStringLiteral("\\{[^}]*\\}"));
  text.remove(ns);
  return text.simplified();
}

struct CompiledSchema {
  xmlSchemaPtr schema = nullptr;
  QString error;
};

void OnSchemaError(void* user, const xmlError* e) {
  auto* s = static_cast<CompiledSchema*>(user);
  // Later errors are often consequences of the first, so only the first is kept.
  if (s->error.isEmpty()) s->error = Readable(e);
}

// Compiled once per schema for the life of the program.
const CompiledSchema& Compiled(const QString& schemaFile) {
  // Failures are cached as well, so a schema that did not compile is not tried again. The returned
  // reference points into this hash: use it before another schema is inserted.
  static QHash<QString, CompiledSchema> cache;
  auto it = cache.find(schemaFile);
  if (it != cache.end()) return *it;
  InitOnce();
  CompiledSchema c;
  const QByteArray uri = QByteArray(kRoot) + schemaFile.toUtf8();
  if (xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(uri.constData())) {
    xmlSchemaSetParserStructuredErrors(p, reinterpret_cast<xmlStructuredErrorFunc>(OnSchemaError),
                                       &c);
    // A null result means the schema did not compile; the reason is then already in c.error if
    // libxml2 reported one.
    c.schema = xmlSchemaParse(p);
    xmlSchemaFreeParserCtxt(p);
  }
  if (!c.schema)
    c.error = QStringLiteral("The IRS schema ") + schemaFile +
              QStringLiteral(" shipped with the program could not be read") +
              (c.error.isEmpty() ? QString() : QStringLiteral(": ") + c.error);
  return *cache.insert(schemaFile, c);
}

// Fed bytes are passed on in pieces of about this size (and whenever the verdict is asked).
constexpr qsizetype kChunk = 64 * 1024;

}  // namespace

struct TAirSchemaCheck::Impl {
  xmlSchemaValidCtxtPtr valid = nullptr;
  xmlSchemaSAXPlugPtr plug = nullptr;
  xmlParserCtxtPtr parser = nullptr;
  xmlSAXHandler sax{};
  QByteArray pending;
  QString error;
  bool ended = false;

  static void OnError(void* user, const xmlError* e) {
    auto* self = static_cast<Impl*>(user);
    // Warnings are below XML_ERR_ERROR and do not fail the document.
    if (self->error.isEmpty() && e && e->level >= XML_ERR_ERROR) self->error = Readable(e);
  }
  void Push(bool last) {
    if (!parser) return;
    const int rc = xmlParseChunk(parser, pending.constData(), int(pending.size()), last ? 1 : 0);
    pending.resize(0);  // the buffer is kept for the next bytes
    if (rc != 0 && error.isEmpty())
      error = QStringLiteral("The document is not well-formed XML: ") +
              Readable(xmlCtxtGetLastError(parser));
  }
};

TAirSchemaCheck::TAirSchemaCheck(const QString& schemaFile) : d(std::make_unique<Impl>()) {
  const CompiledSchema& c = Compiled(schemaFile);
  if (!c.schema) {
    d->error = c.error;
    return;
  }
  // The validation context belongs to this check, but the compiled schema stays with the cache and
  // must not be freed here.
  d->valid = xmlSchemaNewValidCtxt(c.schema);
  xmlSchemaSetValidStructuredErrors(d->valid, reinterpret_cast<xmlStructuredErrorFunc>(Impl::OnError),
                                    d.get());
  // No document tree is built: the parser's events go to the validator alone.
  std::memset(&d->sax, 0, sizeof d->sax);
  // xmlSchemaSAXPlug accepts only handlers marked as SAX2 by this value.
  d->sax.initialized = XML_SAX2_MAGIC;
  d->sax.serror = reinterpret_cast<xmlStructuredErrorFunc>(Impl::OnError);
  xmlSAXHandlerPtr sax = &d->sax;
  void* user = d.get();
  d->plug = xmlSchemaSAXPlug(d->valid, &sax, &user);
  if (d->plug) d->parser = xmlCreatePushParserCtxt(sax, user, nullptr, 0, "document.xml");
  if (!d->parser) {
    d->error = QStringLiteral("The schema check could not be started");
    return;
  }
  xmlCtxtUseOptions(d->parser, XML_PARSE_NONET);
  // The 4096 spare bytes let a small piece run past the 64 KB mark without the buffer growing.
  d->pending.reserve(kChunk + 4096);
}

TAirSchemaCheck::~TAirSchemaCheck() {
  if (d->parser) {
    // Freeing a parser context does not free its document, so any document is released first.
    xmlFreeDoc(d->parser->myDoc);
    xmlFreeParserCtxt(d->parser);
  }
  if (d->plug) xmlSchemaSAXUnplug(d->plug);
  if (d->valid) xmlSchemaFreeValidCtxt(d->valid);
}

void TAirSchemaCheck::Feed(const char* data, qint64 size) {
  if (d->ended || !d->parser) return;
  d->pending.append(data, size);
  if (d->pending.size() >= kChunk) d->Push(false);
}

void TAirSchemaCheck::End() {
  if (d->ended) return;
  d->ended = true;
  // Pushed even when nothing is pending, because the terminating call is what reveals an element
  // left open.
  d->Push(true);
  if (d->parser && !d->parser->wellFormed && d->error.isEmpty())
    d->error = QStringLiteral("The document is not well-formed XML");
}

bool TAirSchemaCheck::Failed() const {
  // Bytes still waiting are parsed first, so the answer covers everything fed so far and not just
  // the last full piece.
  if (!d->ended && d->error.isEmpty() && !d->pending.isEmpty()) d->Push(false);
  return !d->error.isEmpty();
}

QString TAirSchemaCheck::Error() const {
  // Called for its effect: it parses the pending bytes, which may set the error.
  Failed();
  return d->error;
}

QString TAirSchemaCheck::CheckFile(const QString& path, const QString& schemaFile) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("The file cannot be read: ") + path;
  TAirSchemaCheck check(schemaFile);
  QByteArray buffer(kChunk, Qt::Uninitialized);
  for (;;) {
    const qint64 n = f.read(buffer.data(), buffer.size());
    if (n < 0) return QStringLiteral("The file cannot be read: ") + path;
    if (n == 0) break;
    check.Feed(buffer.constData(), n);
    if (check.Failed()) break;
  }
  // Also reached after a fault; ending a half-read document cannot replace the fault already
  // stored.
  check.End();
  return check.Error();
}

}  // namespace aca
