// The streamed AIR transmittal document and its shared groups.
#include "forms/aca/AirXmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "efile/FilingFile.h"
#include "efile/FireText.h"
#include "forms/aca/AirSchema.h"

namespace aca {

// Streams one AIR XML document into a new copy of the file, which stays a copy until the caller
// commits it. Element and the group methods turn values into text elements, TAirXmlText gathers
// their bytes, and AirSink::Take passes each flushed piece to the schema check and then to the
// file. The calls run in the order BeginDocument, the elements with BeginReturn before a return,
// Finish, CheckWholeDocument, and then Commit or Abandon. depth_ counts the elements opened by
// BeginDocument and Start, while open_ in TAirXmlText holds their names, so both must change
// together. Data that cannot be written stops the run with an EAirStop that names CurrentReturn
// when it is set.
const char* const kAirNs = "urn:us:gov:treasury:irs:ext:aca:air:7.0";
const char* const kIrsNs = "urn:us:gov:treasury:irs:common";
const char* const kXsiNs = "http://www.w3.org/2001/XMLSchema-instance";

// Where the document's bytes go: the private new copy of the file and, when one is set, the
// schema check, which reads every byte.
struct AirSink {
  TFilingFile* file = nullptr;
  // Stays null until StartSchemaCheck sets it, and Take then sends the bytes to the file alone.
  TAirSchemaCheck* check = nullptr;
  // Static, so that its address fits TAirXmlText::TSink; context is the AirSink given to setSink.
  static void Take(void* context, const char* data, qsizetype size) {
    auto* self = static_cast<AirSink*>(context);
    if (self->check) self->check->Feed(data, size);
    self->file->Append(data, size);
  }
};

// --- the document's text ---------------------------------------------------------------------

void TAirXmlText::Flush() {
  if (out_.isEmpty()) return;
  // Without a sink the gathered bytes are dropped, because the buffer is emptied either way.
  if (sink_) sink_(context_, out_.constData(), out_.size());
  out_.resize(0);  // the buffer is kept for the next bytes
}

// The ">" of a start tag is held back until the next child or text element, so that attributes can
// still follow and writeEndElement can close an element without content as "/>".
void TAirXmlText::CloseStartTag() {
  if (!inStartTag_) return;
  out_ += '>';
  inStartTag_ = false;
}

void TAirXmlText::Indent(qsizetype level) {
  out_ += "\r\n";
  out_.append(2 * level, ' ');
}

// Grows the buffer once and narrows each UTF-16 unit to one byte, which is right for characters
// below 0x80 only.
void TAirXmlText::AppendPlain(const QString& text) {
  const qsizetype at = out_.size();
  out_.resize(at + text.size());
  char* to = out_.data() + at;
  for (const QChar c : text) *to++ = char(c.unicode());
}

void TAirXmlText::AppendEscaped(const QString& text) {
  for (const QChar c : text) {
    switch (c.unicode()) {
      case '&':
        out_ += "&amp;";
        break;
      case '<':
        out_ += "&lt;";
        break;
      case '>':
        out_ += "&gt;";
        break;
      case '"':
        out_ += "&quot;";
        break;
      default:
        out_ += char(c.unicode());
    }
  }
}

void TAirXmlText::writeStartDocument() {
  // The buffer is tested for its size only after a finished element, so it can run past kPiece.
  // The extra 4096 bytes leave room for that without a new allocation.
  out_.reserve(kPiece + 4096);
  out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
}

void TAirXmlText::writeStartElement(const QString& name) {
  CloseStartTag();
  // The level is taken before the name is pushed, so the root stands at level 0 and its children
  // at level 1, two blanks in.
  Indent(qsizetype(open_.size()));
  out_ += '<';
  AppendPlain(name);
  open_.push_back(name);
  inStartTag_ = true;
}

// Valid only directly after writeStartElement or another attribute, since the text is appended to
// the tag still open.
void TAirXmlText::writeAttribute(const QString& name, const QString& value) {
  out_ += ' ';
  AppendPlain(name);
  out_ += "=\"";
  AppendEscaped(value);
  out_ += '"';
}

// The name never enters open_, so a text element needs no writeEndElement and leaves the depth
// unchanged.
void TAirXmlText::writeTextElement(const QString& name, const QString& text) {
  CloseStartTag();
  Indent(qsizetype(open_.size()));
  out_ += '<';
  AppendPlain(name);
  out_ += '>';
  AppendEscaped(text);
  out_ += "</";
  AppendPlain(name);
  out_ += '>';
  Gathered();
}

void TAirXmlText::writeEndElement() {
  if (open_.empty()) return;
  if (inStartTag_) {
    out_ += "/>";
    inStartTag_ = false;
  } else {
    // The element's own name is still in open_, so one level less lines the end tag up with its
    // start tag.
    Indent(qsizetype(open_.size()) - 1);
    out_ += "</";
    AppendPlain(open_.back());
    out_ += '>';
  }
  open_.pop_back();
  Gathered();
}

void TAirXmlText::writeEndDocument() {
  while (!open_.empty()) writeEndElement();
  out_ += "\r\n";
}

// --- the document ----------------------------------------------------------------------------

TAirXmlWriter::TAirXmlWriter(const QString& folder, const QString& formName,
                             const QString& clientId, const QString& taxYear,
                             const QDateTime& now) {
  folder_ = QDir::cleanPath(folder);
  // cleanPath removes a trailing slash except from a root folder, hence the test before one is
  // added.
  if (!folder_.endsWith(QLatin1Char('/'))) folder_ += QLatin1Char('/');
  // A run never replaces an earlier transmittal: a name taken (two runs in one second) moves on
  // to the next second.
  QDateTime when = now;
  for (;;) {
    fileName_ = folder_ + clientId + QLatin1Char('_') + formName + QLatin1Char('_') + taxYear +
                QLatin1Char('_') + when.toString(QStringLiteral("MMddyyyyHHmmss")) +
                QStringLiteral(".xml");
    if (!QFileInfo::exists(fileName_)) break;
    // For example, a taken name whose time ends in 140709 is tried again with 140710, until a free
    // one is found.
    when = when.addSecs(1);
  }
  OpenCopy();
}

TAirXmlWriter::TAirXmlWriter(const QString& path) {
  fileName_ = path;
  folder_ = QFileInfo(path).absolutePath() + QLatin1Char('/');
  OpenCopy();
}

void TAirXmlWriter::OpenCopy() {
  file_ = std::make_unique<TFilingFile>(fileName_);
  if (!file_->Begin())
    throw EAirFileError(QStringLiteral("Unable to create the transmittal in folder\r\n\r\n") +
                        folder_);
  // The sink lives on the heap because xml_ keeps its bare address. It is made after file_, whose
  // pointer it carries.
  sink_ = std::make_unique<AirSink>();
  sink_->file = file_.get();
  xml_.setSink(&AirSink::Take, sink_.get());
}

TAirXmlWriter::~TAirXmlWriter() {
  // The sink is cut off first, so that xml_ cannot reach a file that is already released.
  xml_.setSink(nullptr, nullptr);
  file_.reset();  // a copy not committed is removed
}

void TAirXmlWriter::BeginDocument(const QString& root, const QString& msgNs,
                                  const QString& schemaFile) {
  StartSchemaCheck(schemaFile);
  xml_.writeStartDocument();
  xml_.writeStartElement(root);
  // The root is written through xml_ and not through Start, so its level is counted here; Finish
  // would otherwise not close it by End.
  ++depth_;
  xml_.writeAttribute(QStringLiteral("xmlns"), QString::fromLatin1(kAirNs));
  xml_.writeAttribute(QStringLiteral("xmlns:irs"), QString::fromLatin1(kIrsNs));
  xml_.writeAttribute(QStringLiteral("xmlns:xsi"), QString::fromLatin1(kXsiNs));
  xml_.writeAttribute(QStringLiteral("xmlns:n1"), msgNs);
  xml_.writeAttribute(QStringLiteral("xsi:schemaLocation"), msgNs + QLatin1Char(' ') + schemaFile);
}

void TAirXmlWriter::StartSchemaCheck(const QString& schemaFile) {
  // Set before the first byte: the check reads the document from its declaration on.
  check_ = std::make_unique<TAirSchemaCheck>(schemaFile);
  sink_->check = check_.get();
}

void TAirXmlWriter::SchemaStop() {
  QString text = QStringLiteral("The file does not meet the IRS schema:\r\n\r\n") + check_->Error();
  if (!CurrentReturn.isEmpty()) text += QStringLiteral("\r\n\r\n") + CurrentReturn;
  throw EAirStop(EAirStop::Kind::Invalid, text);
}

void TAirXmlWriter::BeginReturn(const QString& label) {
  xml_.Flush();  // the check sees everything written before this return
  // CurrentReturn still holds the previous label here, which is why the new one is set only after
  // this test.
  if (check_ && check_->Failed()) SchemaStop();
  CurrentReturn = label;
}

// End brings depth_ and open_ to zero together, so writeEndDocument then adds just its line end. A
// schema fault is not raised here; CheckWholeDocument does that.
void TAirXmlWriter::Finish() {
  while (depth_ > 0) End();
  xml_.writeEndDocument();
  xml_.writeLineEnd();
  xml_.Flush();
  // Comes after the last Flush, when the check has been given the whole document.
  if (check_) check_->End();
}

void TAirXmlWriter::CheckWholeDocument() {
  xml_.Flush();
  if (check_ && check_->Failed()) SchemaStop();
}

bool TAirXmlWriter::Commit(QString* error) {
  xml_.Flush();
  if (file_->Commit()) return true;
  // errno is read straight after the failed Commit, before another call can change it.
  if (error) *error = QString::fromLocal8Bit(strerror(errno));
  return false;
}

void TAirXmlWriter::Abandon() {
  xml_.Flush();
  file_->Abandon();
}

void TAirXmlWriter::RequiredStop(const QString& element) {
  QString text = QStringLiteral("Required data not found: \r\n\r\n") + element;
  if (!CurrentReturn.isEmpty()) text += QStringLiteral("\r\n\r\n") + CurrentReturn;
  throw EAirStop(EAirStop::Kind::RequiredData, text);
}

void TAirXmlWriter::Start(const QString& name) {
  xml_.writeStartElement(name);
  ++depth_;
}

void TAirXmlWriter::End() {
  // An End too many does nothing, which keeps depth_ equal to the number of names in open_.
  if (depth_ == 0) return;
  xml_.writeEndElement();
  --depth_;
}

// An empty value is still written, as an element with empty text, so callers leave out optional
// elements themselves.
void TAirXmlWriter::Element(const QString& name, const QString& value) {
  // Control characters cannot stand in the document's texts; a value is one line. The IRS
  // takes plain characters only: an accented letter goes as its plain form, and a character
  // that has none stops the run naming the return.
  bool plain = true;
  for (const QChar c : value)
    if (c.unicode() < 0x20 || c.unicode() >= 0x7F) {
      plain = false;
      break;
    }
  if (plain) {
    xml_.writeTextElement(name, value.trimmed());
    return;
  }
  QByteArray folded;
  QString refused;
  if (!fire::FoldToAscii(value, folded, &refused)) {
    QString text = QStringLiteral("The character \"%1\" in \"%2\" cannot be written to an IRS "
                                  "XML file:\r\n\r\n%3")
                       .arg(refused, value.trimmed(), name);
    if (!CurrentReturn.isEmpty()) text += QStringLiteral("\r\n\r\n") + CurrentReturn;
    throw EAirStop(EAirStop::Kind::Invalid, text);
  }
  xml_.writeTextElement(name, QString::fromLatin1(folded).trimmed());
}

void TAirXmlWriter::AddBusinessName(const QString& line1, const QString& line2) {
  const QString l1 = AirClean(line1), l2 = AirClean(line2);
  // The cleaned text is tested, since that is what would be written, and it is tested before Start
  // so that a stop leaves no group open.
  Required(l1, QStringLiteral("BusinessNameLine1Txt"));
  Start(QStringLiteral("BusinessName"));
  Element(QStringLiteral("BusinessNameLine1Txt"), l1);
  if (!l2.isEmpty()) Element(QStringLiteral("BusinessNameLine2Txt"), l2);
  End();
}

void TAirXmlWriter::AddBusinessNameControl(const QString& control) {
  const QString c = AirClean(control);
  if (!c.isEmpty()) Element(QStringLiteral("BusinessNameControlTxt"), c);
}

void TAirXmlWriter::AddTINRequestType(const QString& type) {
  const QString t = type.trimmed();
  // A type other than SSN, EIN, N/A or empty passes through unchanged, so a code already in the
  // IRS form can be given directly.
  QString code = t;
  if (t == QLatin1String("SSN"))
    code = QStringLiteral("INDIVIDUAL_TIN");
  else if (t == QLatin1String("EIN"))
    code = QStringLiteral("BUSINESS_TIN");
  else if (t == QLatin1String("N/A") || t.isEmpty())
    code = QStringLiteral("UNKNOWN");
  Element(QStringLiteral("irs:TINRequestTypeCd"), code);
}

void TAirXmlWriter::AddPersonName(const QString& group, const QString& first,
                                  const QString& middle, const QString& last,
                                  const QString& suffix) {
  const QString f = AirClean(first), m = AirClean(middle), l = AirClean(last),
                s = AirClean(suffix);
  Required(f, QStringLiteral("PersonFirstNm"));
  Required(l, QStringLiteral("PersonLastNm"));
  Start(group);
  Element(QStringLiteral("PersonFirstNm"), f);
  if (!m.isEmpty()) Element(QStringLiteral("PersonMiddleNm"), m);
  Element(QStringLiteral("PersonLastNm"), l);
  if (!s.isEmpty()) Element(QStringLiteral("SuffixNm"), s);
  End();
}

void TAirXmlWriter::AddContactPhone(const QString& telephone, const QString& name) {
  const QString d = AirDigits(telephone);
  if (!d.isEmpty()) Element(name, d);
}

void TAirXmlWriter::AddMailingAddress(const TMailingAddressGrp& a) {
  const QString address1 = a.Address1.trimmed();
  Required(address1, QStringLiteral("AddressLine1Txt"));
  if (!a.Foreign) {
    Required(a.City, QStringLiteral("irs:CityNm"));
    Required(a.State, QStringLiteral("USStateCd"));
    Required(a.Zip, QStringLiteral("irs:USZIPCd"));
  } else {
    Required(a.CCode, QStringLiteral("CountryCd"));
  }
  // The cut comes after the cleaning, so the 35 characters are counted in the text that is
  // written; a cleaned line of 40 loses its last five.
  const QString line1 = AirClean(a.Address1).left(35), line2 = AirClean(a.Address2).left(35);
  Start(QStringLiteral("MailingAddressGrp"));
  if (!a.Foreign) {
    Start(QStringLiteral("USAddressGrp"));
    Element(QStringLiteral("AddressLine1Txt"), line1);
    if (!line2.isEmpty()) Element(QStringLiteral("AddressLine2Txt"), line2);
    Element(QStringLiteral("irs:CityNm"), AirCity(a.City).left(22));
    Element(QStringLiteral("USStateCd"), a.State.trimmed());
    Element(QStringLiteral("irs:USZIPCd"), a.Zip.trimmed());
    if (!a.ZipExt.trimmed().isEmpty())
      Element(QStringLiteral("irs:USZIPExtensionCd"), a.ZipExt.trimmed());
  } else {
    Start(QStringLiteral("ForeignAddressGrp"));
    Element(QStringLiteral("AddressLine1Txt"), line1);
    if (!line2.isEmpty()) Element(QStringLiteral("AddressLine2Txt"), line2);
    const QString city = AirCity(a.FCity).left(22);
    if (!city.isEmpty()) Element(QStringLiteral("irs:CityNm"), city);
    Element(QStringLiteral("CountryCd"), a.CCode.trimmed());
    const QString province = AirClean(a.FState), postal = AirClean(a.PCode);
    if (!province.isEmpty()) Element(QStringLiteral("irs:ForeignProvinceNm"), province);
    if (!postal.isEmpty()) Element(QStringLiteral("irs:ForeignPostalCd"), postal);
  }
  // The first End closes USAddressGrp or ForeignAddressGrp, the second closes MailingAddressGrp.
  End();
  End();
}

void TAirXmlWriter::AddCoveredIndividual(const TCoveredIndividual& p) {
  const QString tin = AirDigits(p.TIN);
  // An individual needs an SSN or a birth date: an empty birth date is no date at all.
  if (tin.isEmpty()) Required(p.BirthDate, QStringLiteral("irs:BirthDt"));
  Start(QStringLiteral("CoveredIndividualGrp"));
  AddPersonName(QStringLiteral("CoveredIndividualName"), p.FirstName, p.MiddleInitial,
                p.LastName, p.Suffix);
  const QString control = AirClean(p.NameControl);
  if (!control.isEmpty()) Element(QStringLiteral("PersonNameControlTxt"), control);
  if (!tin.isEmpty()) {
    Element(QStringLiteral("irs:TINRequestTypeCd"), QStringLiteral("INDIVIDUAL_TIN"));
    Element(QStringLiteral("irs:SSN"), AirPad9(tin));
  } else {
    Element(QStringLiteral("irs:BirthDt"), p.BirthDate);
  }
  // Slot 0 set to "1" replaces the twelve monthly marks with the single annual one. Otherwise all
  // twelve months are written, and a mark other than "1", an empty one included, goes out as "0".
  if (p.Months[0] == QLatin1String("1")) {
    Element(QStringLiteral("CoveredIndividualAnnualInd"), QStringLiteral("1"));
  } else {
    static const char* const kMonths[12] = {
        "JanuaryInd", "FebruaryInd", "MarchInd",     "AprilInd",   "MayInd",      "JuneInd",
        "JulyInd",    "AugustInd",   "SeptemberInd", "OctoberInd", "NovemberInd", "DecemberInd"};
    Start(QStringLiteral("CoveredIndividualMonthlyIndGrp"));
    // Months counts from 1 and kMonths from 0, so slot 1 pairs with JanuaryInd at index 0.
    for (int m = 1; m <= 12; ++m)
      Element(QString::fromLatin1(kMonths[m - 1]),
              p.Months[m] == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
    End();
  }
  End();
}

}  // namespace aca
