// Transmittal viewer: file check, record load, payer/payee tree, validity check, Form 4804 data.
#include "efile/MagViewer.h"

#include <QFile>
#include <QFileInfo>

#include "core/vexmo/Lines.h"
#include "efile/MagBase.h"

// Turns a transmittal of fixed-length records into the payer/payee tree and the Form 4804 values,
// and separately lists its faults. LoadTransmittal passes the content through the quick shape
// check, then walks the lines once, filling records, tree and form data together. CheckTransmittal
// works on the raw content by itself and goes on after a fault, so that one run reports them all.
// Form4804Tokens turns the loaded data into template tokens. Columns given to Trimmed count from
// 1, while direct mid calls count from 0.
const QStringList& ViewerFormOrder() {
  static const QStringList order = {
      "1097-BTC",  "1098",     "1098-C", "1098-E",   "1098-T",  "1099-A",   "1099-B",    "1099-C",
      "1099-CAP",  "1099-DIV", "1099-G", "1099-INT", "1099-K",  "1099-LTC", "1099-MISC", "1099-OID",
      "1099-PATR", "1099-Q",   "1099-R", "1099-S",   "1099-SA", "3921",     "3922",      "5498",
      "5498-ESA",  "5498-SA",  "8935",   "W-2G",     "UNKNOWN"};
  return order;
}

bool IsValidTransmittal(qint64 size, const QByteArray& first) {
  // Offset 499 is column 500, where the eight-digit sequence number of a record begins.
  return size > 0 && size % fire::kRecordLength == 0 && first.startsWith('T') &&
         first.mid(499, 8) == "00000001";
}

bool IsValidTransmittal(const QByteArray& content) {
  return IsValidTransmittal(content.size(), content.left(fire::kRecordLength));
}

namespace {
// Both columns are included: 2 and 5 become mid(1, 4), four characters.
QString Trimmed(const QByteArray& rec, int from, int to) {
  return QString::fromLatin1(rec.mid(from - 1, to - from + 1)).trimmed();
}

// The file split at its line breaks, as the viewer and the filer deletion read it.
QList<QByteArray> Lines(const QByteArray& content) {
  QList<QByteArray> lines = content.split('\n');
  // Content ending in a line break splits into one extra empty piece; left in, it would be taken
  // for the last record.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  return lines;
}
}  // namespace

QString SubmissionCodeOf(const QString& path) {
  // The first "999" in the full path starts the code: "D:/irs/9991234567890.tax" gives
  // "9991234567890". With fewer than 13 characters from there on, as in "999.tax", the result is
  // 13 blanks; with no "999" it is empty.
  const int at = path.indexOf("999");
  if (at < 0) return {};
  const QString rest = path.mid(at);
  return rest.size() < 13 ? QString(13, ' ') : rest.left(13);
}

TTransmittalContents LoadTransmittal(const QString& fileName, const std::function<void()>& step) {
  TTransmittalContents out;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    out.error = f.errorString();
    return out;
  }
  const QByteArray content = f.readAll();
  if (!IsValidTransmittal(content)) {
    out.error =
        "File specification \"" + fileName + "\" does not comply with IRS Publication 1220.";
    return out;
  }
  out.valid = true;
  out.form4804.SubmissionCode = SubmissionCodeOf(QFileInfo(fileName).absoluteFilePath());
  QList<TViewerNode> forms;
  // One node for each name, in the same order, so that an index into ViewerFormOrder is also an
  // index into forms.
  for (const QString& name : ViewerFormOrder()) forms.append({name, 0, {}});
  TViewerNode* payer = nullptr;
  for (const QByteArray& line : Lines(content)) {
    if (step) step();
    const char kind = line.isEmpty() ? ' ' : line.at(0);
    if (!QByteArray("ABCFKT").contains(kind)) continue;
    out.records.append(line);
    // Numbers count the kept lines from 1, so number - 1 is the line's index in out.records. A
    // skipped line uses up no number.
    const int number = out.records.size();
    T4804Data& d = out.form4804;
    if (kind == 'T') {
      d.PaymentYear = Trimmed(line, 2, 5);
      d.TCC = Trimmed(line, 16, 20);
      // Depends on TCC, which must therefore be read first: the code "EFILE" leaves the TIN blank.
      d.TransmitterTIN = d.TCC == "EFILE" ? QString() : Trimmed(line, 7, 15);
      d.TransmitterName = Trimmed(line, 30, 69);
      d.TransmitterName2 = Trimmed(line, 70, 109);
      d.CompanyName = Trimmed(line, 110, 149);
      d.CompanyName2 = Trimmed(line, 150, 189);
      d.CompanyAddress = Trimmed(line, 190, 229);
      d.CompanyCity = Trimmed(line, 230, 269);
      d.CompanyState = Trimmed(line, 270, 271);
      d.CompanyZip = Trimmed(line, 272, 276);
      if (!Trimmed(line, 277, 280).isEmpty()) d.CompanyZip += "-" + Trimmed(line, 277, 280);
      d.ContactName = Trimmed(line, 304, 343);
      d.ContactPhone = Vexmo::FormatPhone(Trimmed(line, 344, 358));
      d.ContactEmail = QString::fromLatin1(line.mid(358, 35));
      d.TypeOfFiles = 0;
      if (!Trimmed(line, 21, 22).isEmpty() || !Trimmed(line, 396, 410).isEmpty()) d.TypeOfFiles = 2;
      // Tested last so that a test file stays type 1 even when the replacement columns are filled.
      if (line.mid(27, 1) == "T") d.TypeOfFiles = 1;
    } else if (kind == 'A') {
      QString form = fire::FormNameOfType(Trimmed(line, 26, 27));
      int index = ViewerFormOrder().indexOf(form);
      // A form name outside the list falls to the last entry, "UNKNOWN", so its payers still show.
      if (index < 0) index = ViewerFormOrder().size() - 1;
      forms[index].children.append({Trimmed(line, 53, 92), number, {}});
      // The pointer holds because forms no longer grows, and an append to a children list of
      // payers is followed at once by this new assignment.
      payer = &forms[index].children.last();
    } else if (kind == 'B') {
      ++out.form4804.NumberOfDocuments;
      // A payee belongs to the latest A record. Before the first one it is counted but gets no
      // node.
      if (payer) payer->children.append({Trimmed(line, 248, 287), number, {}});
    }
  }
  for (const TViewerNode& n : forms)
    if (!n.children.isEmpty()) out.forms.append(n);
  return out;
}

QStringList CheckTransmittal(const QByteArray& content) {
  QStringList faults;
  if (content.isEmpty()) return {"The file is empty"};
  if (content.size() % fire::kRecordLength != 0)
    faults << QString("The file size %1 is not a multiple of 750").arg(content.size());
  const QList<QByteArray> lines = Lines(content);
  int payers = 0, payees = 0, tCount = 0;
  for (int i = 0; i < lines.size(); ++i) {
    const QByteArray& l = lines[i];
    // 748 characters plus carriage return and line feed make the 750 of a record.
    if (l.size() != 748)
      faults << QString("Record %1 has %2 characters instead of 748 before its line end")
                    .arg(i + 1)
                    .arg(l.size());
    const char kind = l.isEmpty() ? ' ' : l.at(0);
    if (!QByteArray("ABCFKT").contains(kind))
      faults << QString("Record %1 has an unknown record type").arg(i + 1);
    if (l.mid(499, 8) != fire::ZeroFilled(i + 1, 8))
      faults << QString("Record %1 has the sequence number \"%2\"")
                    .arg(i + 1)
                    .arg(QString::fromLatin1(l.mid(499, 8)));
    if (kind == 'A') ++payers;
    if (kind == 'B') ++payees;
    if (kind == 'T') ++tCount;
  }
  if (lines.isEmpty() || lines.first().left(1) != "T")
    faults << "The transmitter (T) record is not the first record";
  if (tCount > 1) faults << "Too many Transmitter records";
  if (lines.isEmpty() || lines.last().left(1) != "F") {
    faults << "The end of transmission (F) record is missing";
  } else {
    const QByteArray& f = lines.last();
    // Columns 2 to 9 hold the payer count and 50 to 57 the payee count. Text that is no number
    // converts to 0 and is reported as 0.
    if (f.mid(1, 8).toInt() != payers)
      faults << QString("The F record counts %1 payers; the file holds %2")
                    .arg(f.mid(1, 8).toInt())
                    .arg(payers);
    if (f.mid(49, 8).toInt() != payees)
      faults << QString("The F record counts %1 payees; the file holds %2")
                    .arg(f.mid(49, 8).toInt())
                    .arg(payees);
  }
  if (!lines.isEmpty() && lines.first().left(1) == "T" &&
      lines.first().mid(295, 8).toInt() != payees)
    faults << QString("The T record counts %1 payees; the file holds %2")
                  .arg(lines.first().mid(295, 8).toInt())
                  .arg(payees);
  return faults;
}

QMap<QString, QString> Form4804Tokens(const T4804Data& d, bool realTimeMode) {
  QMap<QString, QString> t;
  t["~SN"] = t["~9"] = realTimeMode ? QString() : d.SubmissionCode;
  t["~TIN"] = realTimeMode ? QString() : d.TransmitterTIN;
  const char* kinds[] = {"~1O", "~1T", "~1R", "~1C"};
  // Type 1 gives "~1T" a "+" and the other three a ",".
  for (int i = 0; i < 4; ++i) t[kinds[i]] = d.TypeOfFiles == i ? "+" : ",";
  t["~2"] = d.PaymentYear;
  t["~3"] = d.TCC;
  t["~4.1"] = d.TransmitterName;
  t["~4.2"] = d.TransmitterName2;
  t["~5.0"] = d.CompanyName;
  t["~5.1"] = d.CompanyName2;
  t["~5.2"] = d.CompanyAddress;
  t["~5.3"] = d.CompanyCity;
  t["~5.4"] = d.CompanyState;
  t["~5.5"] = d.CompanyZip;
  t["~5.6"] = d.ContactName;
  t["~5.7"] = d.ContactPhone;
  t["~6"] = QString::number(d.NumberOfDocuments);
  // The e-mail address is added after this loop so that it keeps its case.
  for (auto it = t.begin(); it != t.end(); ++it) it.value() = it.value().toUpper();
  t["~5.8"] = d.ContactEmail;
  return t;
}
