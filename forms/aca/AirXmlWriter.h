// TAirXmlWriter: what the two health-coverage transmittal writers (1094-B/1095-B and
// 1094-C/1095-C) share: the file name, the streamed document (declaration, two-blank
// indentation, CR LF line ends, UTF-8) written into a private new copy beside the file and put
// in place by Commit, the text rules, the "Required data not found" stop, and the groups both
// documents hold (business name, person name, contact, mailing address, covered individual).
//
// The document is never held in memory: every element goes to the file as it is written. A stop
// leaves the copy as it is; the run then either abandons it (nothing is written) or ends the
// open elements and commits it for review.
//
// What it must never do: write an element it was told is required with an empty value, or put
// a copy in place that the caller did not commit.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <stdexcept>
#include <vector>

#include "forms/aca/ACAShared.h"
#include "forms/aca/AirFiles.h"

class TFilingFile;

namespace aca {

class TAirSchemaCheck;
struct AirSink;

// A stop of the writer. RequiredData: a required value is empty (the run writes nothing);
// Conflict: a check of the data (the run keeps what was written for review); TooMany: a return
// holds more covered individuals than the IRS accepts (the run writes nothing); Invalid: a text
// cannot be written in the IRS's characters or the document fails the IRS schema (the run
// writes nothing).
class EAirStop : public std::runtime_error {
 public:
  enum class Kind { RequiredData, Conflict, TooMany, Invalid };
  EAirStop(Kind kind, const QString& text)
      : std::runtime_error(text.toStdString()), kind_(kind), text_(text) {}
  Kind kind() const { return kind_; }
  QString text() const { return text_; }

 private:
  Kind kind_;
  QString text_;
};

// The IRS takes at most this many covered-individual groups per return.
constexpr int kMaxCoveredIndividuals = 99;

// Namespaces of the documents.
extern const char* const kAirNs;     // "urn:us:gov:treasury:irs:ext:aca:air:7.0"
extern const char* const kIrsNs;     // "urn:us:gov:treasury:irs:common"
extern const char* const kXsiNs;     // the W3C XML Schema instance namespace

// One person with a name and an address (the employer, the issuer, an employee ...).
struct TAirParty {
  QString Name1, Name2, NameControl, TINType, EIN, Telephone;
  QString ContactFirst, ContactMiddle, ContactLast, ContactSuffix;
  TMailingAddressGrp Address;
};

// The document's text as it goes out: the declaration, every element on its own line indented
// by two blanks per level, a text element on one line, an element without content as "<name/>",
// CR LF line ends, and "&", "<", ">" and '"' escaped. The bytes gather in one buffer that is
// handed on in large pieces (and whenever Flush is asked), so a document of any size costs one
// pass over its bytes. Names and texts are plain characters (the writer's Element folds them).
class TAirXmlText {
 public:
  using TSink = void (*)(void* context, const char* data, qsizetype size);
  void setSink(TSink sink, void* context) {
    sink_ = sink;
    context_ = context;
  }
  void writeStartDocument();
  void writeStartElement(const QString& name);
  void writeAttribute(const QString& name, const QString& value);
  void writeTextElement(const QString& name, const QString& text);
  void writeEndElement();
  void writeEndDocument();
  // One more line end after the document (the file ends with an empty line).
  void writeLineEnd() { out_ += "\r\n"; }
  // Hands the bytes gathered so far to the sink.
  void Flush();

 private:
  void CloseStartTag();
  void Indent(qsizetype level);
  void AppendPlain(const QString& text);
  void AppendEscaped(const QString& text);
  void Gathered() {
    if (out_.size() >= kPiece) Flush();
  }
  static constexpr qsizetype kPiece = 64 * 1024;
  TSink sink_ = nullptr;
  void* context_ = nullptr;
  QByteArray out_;
  std::vector<QString> open_;  // the names of the open elements
  bool inStartTag_ = false;
};

class TAirXmlWriter {
 public:
  // folder: the destination; formName: "1095-B" or "1095-C". The file is
  // <folder>/<clientId>_<formName>_<taxYear>_<MMddyyyyHHmmss>.xml, the time read once here.
  TAirXmlWriter(const QString& folder, const QString& formName, const QString& clientId,
                const QString& taxYear, const QDateTime& now = QDateTime::currentDateTime());
  virtual ~TAirXmlWriter();
  TAirXmlWriter(const TAirXmlWriter&) = delete;
  TAirXmlWriter& operator=(const TAirXmlWriter&) = delete;

  QString Folder() const { return folder_; }
  QString FileName() const { return fileName_; }
  // The return being written, named in the stop's message ("" at the 1094 level).
  QString CurrentReturn;
  // The next return begins: a schema fault of what was written so far stops the run here,
  // naming the return that holds it (Invalid); then `label` becomes CurrentReturn.
  void BeginReturn(const QString& label);

  // Ends every open element and the document.
  void Finish();
  // After Finish: stops (Invalid) when the whole document fails the schema.
  void CheckWholeDocument();
  // Puts the written copy in place; false (with the reason) when it could not be.
  bool Commit(QString* error = nullptr);
  // Drops the copy; nothing is written.
  void Abandon();

  // --- the shared groups ---------------------------------------------------------------------
  [[noreturn]] void RequiredStop(const QString& element);
  void Required(const QString& value, const QString& element) {
    if (value.trimmed().isEmpty()) RequiredStop(element);
  }
  void Start(const QString& name);
  void End();
  void Element(const QString& name, const QString& value);
  void Flag(const QString& name, bool value) { Element(name, value ? "1" : "0"); }
  void AddBusinessName(const QString& line1, const QString& line2);
  void AddBusinessNameControl(const QString& control);
  void AddTINRequestType(const QString& type);
  void AddPersonName(const QString& group, const QString& first, const QString& middle,
                     const QString& last, const QString& suffix);
  void AddContactName(const TAirParty& p) {
    AddPersonName("ContactNameGrp", p.ContactFirst, p.ContactMiddle, p.ContactLast,
                  p.ContactSuffix);
  }
  void AddContactPhone(const QString& telephone, const QString& name = "ContactPhoneNum");
  void AddMailingAddress(const TMailingAddressGrp& address);
  // One CoveredIndividualGrp (Months[0] "1": the whole year).
  void AddCoveredIndividual(const TCoveredIndividual& person);
  // The document's opening: declaration and root element with its namespaces; the document is
  // checked against `schemaFile` (a top-level IRS schema, forms/aca/AirSchema.h) as it is written.
  void BeginDocument(const QString& root, const QString& msgNs, const QString& schemaFile);

 protected:
  // A document at a path of the caller's choosing (the manifest).
  explicit TAirXmlWriter(const QString& path);
  void OpenCopy();
  // Checks what is written from here on against the schema.
  void StartSchemaCheck(const QString& schemaFile);
  [[noreturn]] void SchemaStop();
  QString folder_, fileName_;
  std::unique_ptr<TAirSchemaCheck> check_;
  std::unique_ptr<TFilingFile> file_;
  std::unique_ptr<AirSink> sink_;
  TAirXmlText xml_;
  int depth_ = 0;
};

}  // namespace aca
