// TAirSchemaCheck: the check of a health-coverage XML document (transmittal or manifest) against
// the IRS AIR schemas of 2015 that ship inside the program (forms/aca/schemas, compiled in as
// resources). The document is checked as it is streamed: the writer feeds every byte it writes,
// so a file of any size is checked in one pass with no copy held in memory, and a fault is seen
// while the return that holds it is being written. libxml2 compiles each schema once per run of
// the program; the imports between the schema files resolve inside the resources only (no file
// system, no network).
//
// What it must never do: call a document valid that was not fed whole, or reach outside the
// program for a schema.
#pragma once

#include <QString>
#include <memory>

namespace aca {

// The top-level schemas of the documents the program writes (file names in the MSG folder).
extern const char* const kAirSchema1095B;    // the 1094-B/1095-B transmittal
extern const char* const kAirSchema1095C;    // the 1094-C/1095-C transmittal
extern const char* const kAirSchemaManifest; // the UI-channel manifest

class TAirSchemaCheck {
 public:
  // `schemaFile`: one of the names above. When the schema cannot be compiled, the check has
  // failed from the start (Error() says why).
  explicit TAirSchemaCheck(const QString& schemaFile);
  ~TAirSchemaCheck();
  TAirSchemaCheck(const TAirSchemaCheck&) = delete;
  TAirSchemaCheck& operator=(const TAirSchemaCheck&) = delete;

  // The next bytes of the document.
  void Feed(const char* data, qint64 size);
  // The end of the document: after it, Failed() is the verdict on the whole.
  void End();
  bool Failed() const;
  // The first fault found, in the user's words (element names without their namespaces).
  QString Error() const;

  // A whole file on disk: empty when it is valid against `schemaFile`, else the first fault.
  static QString CheckFile(const QString& path, const QString& schemaFile);

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

}  // namespace aca
