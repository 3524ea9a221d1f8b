// The export, print-and-mail, backup and restore files of the form windows and the PDF
// delivery index. See FormFiles.h.
#include "taxchild/FormFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QUrl>
#include <algorithm>
#include <optional>

#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnIdentity.h"
#include "taxchild/TableErase.h"

namespace taxfiles {

using fvdb::FieldType;

// --- comma-separated lines -------------------------------------------------------------------

QString CsvValue(const QString& value) {
  // Blanks count as a reason to quote because ReadBackupText splits unquoted text at them, and
  // line ends do because either reader would end the record there. An empty value comes back
  // unquoted, as nothing between two commas.
  bool quote = false;
  for (QChar c : value) {
    if (c.unicode() <= 32 || c == QLatin1Char('"') || c == QLatin1Char(',')) {
      quote = true;
      break;
    }
  }
  if (!quote) return value;
  QString v = value;
  // Inner quotes are doubled before the outer pair goes on, which is the form both readers undo:
  // say "hi" becomes "say ""hi""". Doubling afterwards would double the outer pair too.
  v.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + v + QLatin1Char('"');
}

// Joins without a line end, which LineFile::write adds. An empty list gives an empty line.
QString CsvLine(const QStringList& values) {
  QStringList out;
  out.reserve(values.size());
  for (const QString& v : values) out << CsvValue(v);
  return out.join(QLatin1Char(','));
}

// Splits at commas and line ends outside quotes and keeps blanks as they are. A quote may open in
// the middle of a value, a blank line gives a record of one empty value, and an unclosed quote
// runs to the end of the text. ReadBackupText differs on the first three points.
QVector<QStringList> ReadCsvText(const QString& text) {
  QVector<QStringList> records;
  QStringList record;
  QString value;
  bool inQuotes = false;
  // Needed because an empty value alone does not show whether a last record exists. The text a,
  // without a line end must still give "a" and an empty value, while a text that ends in a line
  // break must give no further record.
  bool anything = false;  // the current record has begun
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (inQuotes) {
      if (c == QLatin1Char('"')) {
        if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
          value += QLatin1Char('"');
          ++i;
        } else {
          inQuotes = false;
        }
      } else {
        value += c;
      }
      continue;
    }
    if (c == QLatin1Char('"')) {
      inQuotes = true;
      anything = true;
    } else if (c == QLatin1Char(',')) {
      record << value;
      value.clear();
      anything = true;
    } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      // CR LF is taken as one line end; otherwise the LF would add a record with one empty value
      // after each line.
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      record << value;
      records << record;
      record.clear();
      value.clear();
      anything = false;
    } else {
      value += c;
      anything = true;
    }
  }
  // Takes in a last line that has no line end.
  if (anything || !value.isEmpty()) {
    record << value;
    records << record;
  }
  return records;
}

// A file that cannot be opened gives the same empty list as an empty file, so a caller that must
// tell them apart has to test the path itself.
QVector<QStringList> ReadCsvFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ReadCsvText(Vexmo::FromCp1252(f.readAll()));
}

// Reads one record a line, with values separated by a comma or by blanks. The line a b,"c d" gives
// the three values a, b and c d, and a,,b gives an empty value in the middle. A quote opens a
// quoted value only at the value's start; later in an unquoted value it is ordinary text.
QVector<QStringList> ReadBackupText(const QString& text) {
  QVector<QStringList> lines;
  const qsizetype n = text.size();
  auto lineEnd = [&](qsizetype k) {
    return k < n && (text.at(k) == QLatin1Char('\r') || text.at(k) == QLatin1Char('\n'));
  };
  // Blanks separate values; a control character stays in its value, where the restore refuses
  // it (a file of ours never holds one outside quotes).
  auto blank = [&](qsizetype k) { return k < n && text.at(k) == QLatin1Char(' '); };
  qsizetype i = 0;
  while (i < n) {
    QStringList values;
    while (blank(i)) ++i;
    // Each pass moves forward: it takes a quoted value, some plain text, or, where the value is
    // empty, the comma that follows it. A change that leaves all three untouched would loop
    // without end.
    while (i < n && !lineEnd(i)) {
      QString value;
      if (text.at(i) == QLatin1Char('"')) {
        // To the closing quote; a value we wrote with a line break inside stays one value (and
        // the restore refuses the control character).
        for (++i; i < n; ++i) {
          if (text.at(i) != QLatin1Char('"')) {
            value += text.at(i);
          } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
            value += QLatin1Char('"');
            ++i;
          } else {
            ++i;
            break;
          }
        }
      } else {
        const qsizetype from = i;
        while (i < n && !blank(i) && !lineEnd(i) && text.at(i) != QLatin1Char(',')) ++i;
        value = text.mid(from, i - from);
      }
      values << value;
      while (blank(i)) ++i;
      if (i < n && text.at(i) == QLatin1Char(',')) {
        ++i;
        // The loop stops at the line end and would never see the value after a closing comma, so
        // it is added here: a, gives "a" and an empty value.
        if (i == n || lineEnd(i)) values << QString();  // a comma ends the line
        while (blank(i)) ++i;
      }
    }
    // A line with nothing on it is kept as a record without values, so record numbers stay in step
    // with the file's lines as long as no quoted value holds a line break.
    lines << values;
    // One line end: CR LF, a lone CR or a lone LF.
    if (i < n && text.at(i) == QLatin1Char('\r')) {
      ++i;
      if (i < n && text.at(i) == QLatin1Char('\n')) ++i;
    } else if (i < n) {
      ++i;
    }
  }
  return lines;
}

QVector<QStringList> ReadBackupFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ReadBackupText(Vexmo::FromCp1252(f.readAll()));
}

// --- value forms -----------------------------------------------------------------------------

bool IsShiftedBackupField(const QString& fieldName) {
  // Names are compared without regard to case. FieldFileValue encodes and restoreValue decodes by
  // this one test, so a name added or removed here changes how backups already written are read
  // back.
  const QString n = fieldName.toUpper();
  return n == QLatin1String("TIN") || n == QLatin1String("TINTYPE") || n == QLatin1String("SSN") ||
         n == QLatin1String("INSTIN");
}

namespace {

// A null or unreadable date gives an empty text. Day number zero counts as no date except in a
// backup, which writes it as the date it stands for.
QString dateValue(const fvdb::Field& field, TFileKind kind) {
  try {
    if (field.isNull()) return {};
    const double days = field.asDateTime();
    if (kind != TFileKind::Backup && days == 0) return {};
    return Vexmo::FormatDateTime(QStringLiteral("mm/dd/yyyy"), fvdb::dateTimeFromDays(days));
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// Turns the current row's value of one field into file text; the same field may read differently
// in each kind of file. restoreValue reads the backup forms back, so the two must change together.
QString FieldFileValue(const fvdb::Field& field, TFileKind kind, const TValueOptions& options) {
  switch (field.dataType()) {
    case FieldType::String: {
      QString s = field.asString();
      if (kind == TFileKind::PrintAndMail) return Vexmo::UpperCase(Vexmo::Trim(s));
      if (kind == TFileKind::Backup) {
        // The shifted fields return before the blank handling below: their text is encoded exactly
        // as stored, and the encoded form must not be trimmed because any character in it may
        // matter to the decoding.
        if (IsShiftedBackupField(field.fieldName()))
          return Vexmo::ShiftEncode(s, Vexmo::BackupShiftKey);
        Vexmo::ReplaceNbsp(s);
        return Vexmo::Trim(s);
      }
      return s;
    }
    case FieldType::SmallInt:
    case FieldType::Integer:
      // For print and mail an unreadable number is not caught here, so it ends the run and
      // writeRows discards the file. The other kinds write 0 in its place.
      if (kind == TFileKind::PrintAndMail) return Vexmo::IntToStr(field.asInteger());
      try {
        return Vexmo::IntToStr(field.asInteger());
      } catch (const std::exception&) {
        return QStringLiteral("0");
      }
    case FieldType::Boolean:
      // The capital X is what restoreValue takes as true; False is written as an empty value.
      return field.asBoolean() ? QStringLiteral("X") : QString();
    case FieldType::Float:
    case FieldType::Currency:
      try {
        // An amount is written with thousands separators and two decimals, 1234.5 as 1,234.50, and
        // the trim removes the padding to width 20. Zero is left empty only when SuppressZero is
        // set and the client is no corrections client; with CorrectionsClient set it is written as
        // 0.00.
        if (field.dataType() == FieldType::Currency && kind == TFileKind::PrintAndMail) {
          const fvdb::Currency c = field.asCurrency();
          if (c.stored() != 0 || !options.SuppressZero || options.CorrectionsClient)
            return Vexmo::Trim(Vexmo::Format(QStringLiteral("%20.2n"), {QVariant::fromValue(c)}));
          return {};
        }
        const double v = field.dataType() == FieldType::Currency ? field.asCurrency().toDouble()
                                                                 : field.asFloat();
        // Only an export can hide zeros here; a backup writes them, so that a restored zero stays
        // zero and does not become null.
        if (kind == TFileKind::Export && options.HideZeroAmounts && v == 0) return {};
        return Vexmo::FloatToStr(v);
      } catch (const std::exception&) {
        return kind == TFileKind::Export ? QString() : QStringLiteral("0.00");
      }
    case FieldType::Date:
    case FieldType::DateTime:
      return dateValue(field, kind);
    case FieldType::Memo:
      // Only a backup carries memo text. Each CR LF becomes ^~^~ to keep the record on one line,
      // and restoreValue turns it back; the other kinds write a question mark.
      if (kind == TFileKind::Backup) {
        QString s = field.asString();
        s.replace(QLatin1String("\r\n"), QLatin1String("^~^~"));
        return s;
      }
      return QStringLiteral("?");
    default:
      return QStringLiteral("?");
  }
}

// --- writers ---------------------------------------------------------------------------------

namespace {

[[noreturn]] void diskFull() {
  Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
}

// One file being written: Windows-1252, CR LF. It carries TINs: written into a private new
// copy put in place by close(); a run that fails or dies leaves the old file, or none.
class LineFile {
 public:
  explicit LineFile(const QString& path) : f_(path) {
    if (!f_.IsOpen()) diskFull();
  }
  void write(const QStringList& values) {
    const QByteArray bytes = Vexmo::ToCp1252(CsvLine(values)) + "\r\n";
    // A short write counts as a failure too, so a full disk is noticed at the row it cuts off.
    if (f_.Device().write(bytes) != bytes.size()) diskFull();
  }
  void close() {
    if (!f_.Commit()) diskFull();
  }
  void discard() { f_.Discard(); }

 private:
  Vexmo::PrivateFileWriter f_;
};

// Walks the dataset from its first row and back to the row that was current, the controls
// disabled meanwhile (unless keepControls). `line` gives a row's values, or nullopt to skip it.
template <class LineFn>
TWriteCounts writeRows(fvdb::Dataset& ds, const QString& fileName,
                       const std::optional<QStringList>& header, LineFn line, TJobMonitor* monitor,
                       bool keepControls = false) {
  // An inactive dataset gives zero counts, and since the file is not opened yet, none is made and
  // an older one stays.
  TWriteCounts counts;
  if (!ds.active()) return counts;
  // With a local monitor in place of a null one, the calls below need no test.
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  // Opened before the controls are disabled, so a failure to open leaves nothing to undo.
  LineFile file(fileName);
  const fvdb::Bookmark mark = ds.bookmark();
  if (!keepControls) ds.disableControls();
  bool cancelled = false;
  // The dataset is put back before the file is closed, because close() may itself raise the disk
  // error. The success call stands outside the try block, so such an error does not run these
  // steps a second time.
  auto cleanUp = [&](bool failed) {
    if (!keepControls) ds.enableControls();
    // There is no row to go back to when the dataset had no current one.
    if (!mark.isEmpty()) ds.returnTo(mark);
    mon.End(counts.Written, counts.Skipped, cancelled);
    if (failed)
      file.discard();
    else
      file.close();
  };
  try {
    ds.first();
    mon.Begin(ds.recordCount());
    if (header) file.write(*header);
    while (!ds.eof()) {
      // Cancelling is no failure here: the loop ends, the rows written so far are put in place by
      // close(), and then the run aborts silently.
      if (mon.Cancelled()) {
        cancelled = true;
        break;
      }
      // The callback reads the dataset's current row. It must not move the dataset, or rows would
      // be missed or written twice.
      const std::optional<QStringList> values = line();
      if (values) {
        file.write(*values);
        ++counts.Written;
      } else {
        ++counts.Skipped;
      }
      mon.Advance(counts.Written, counts.Skipped);
      ds.next();
    }
  } catch (...) {
    cleanUp(true);
    throw;
  }
  cleanUp(false);
  // Comes after the clean-up, so the table and the file are already settled; a cancelled run does
  // not hand its counts to the caller.
  if (cancelled) fvui::abortSilently();
  return counts;
}

// Values follow the order of the field list, which the writers also build their headers from; that
// shared order is what keeps columns under their names.
QStringList fieldValues(const fvdb::Dataset& ds, const QStringList& fields, TFileKind kind,
                        const TValueOptions& options) {
  QStringList out;
  out.reserve(fields.size());
  for (const QString& name : fields) out << FieldFileValue(ds.fieldByName(name), kind, options);
  return out;
}

// A table without a Void field has no void returns, so the answer is false; isPrinted treats a
// missing Printed field alike.
bool isVoid(const fvdb::Dataset& ds) {
  const fvdb::Field* f = ds.findField(QStringLiteral("Void"));
  return f && f->asBoolean();
}

bool isPrinted(const fvdb::Dataset& ds) {
  const fvdb::Field* f = ds.findField(QStringLiteral("Printed"));
  return f && f->asBoolean();
}

// A client table that lacks the column gives an empty text, where clientBool gives false.
QString clientText(const fvdb::Dataset& client, const char* name) {
  const fvdb::Field* f = client.findField(QLatin1String(name));
  return f ? f->asString() : QString();
}

bool clientBool(const fvdb::Dataset& client, const char* name) {
  const fvdb::Field* f = client.findField(QLatin1String(name));
  return f && f->asBoolean();
}

}  // namespace

QString ExportFileName(const QString& clientId, const QString& formName) {
  return QStringLiteral("FV2015 ") + clientId + QLatin1Char(' ') + formName;
}

TWriteCounts WriteExportFile(const TFormServiceContext& form, const QString& fileName,
                             const QStringList& fields, bool includeHeader,
                             const TExportOptions& options, TJobMonitor* monitor) {
  // Without a table nothing is written and the counts are zero.
  if (!form.Table) return {};
  fvdb::Table& ds = *form.Table;
  std::optional<QStringList> header;
  // The two added names stand in the order in which the row values are appended below, client id
  // first and form name second.
  if (includeHeader)
    header = fields + QStringList{QStringLiteral("ClientID"), QStringLiteral("FormID")};
  TValueOptions vo;
  vo.HideZeroAmounts = options.HideZeroAmounts;
  const QString formName = form.FormName();
  return writeRows(
      ds, fileName, header,
      [&]() -> std::optional<QStringList> {
        // A void return left out here is counted as skipped.
        if (!options.IncludeVoids && isVoid(ds)) return std::nullopt;
        return fieldValues(ds, fields, TFileKind::Export, vo) << form.ClientId << formName;
      },
      monitor);
}

TPayerInfo PayerInfoFromClient(const fvdb::Dataset& client, int tag, bool suppressDashes,
                               const QString& payerTelephoneLine,
                               const QVector<fvfiles::TFilerColumn>& filerColumns) {
  TPayerInfo p;
  p.Name1 = clientText(client, "Name1");
  p.Name2 = clientText(client, "Name2");
  p.Street1 = clientText(client, "Street1");
  p.Street2 = clientText(client, "Street2");
  p.Foreign = clientBool(client, "Foreign");
  p.Street3 = clientText(client, "Street3");
  p.City = clientText(client, "City");
  p.State = clientText(client, "State");
  p.Zip = clientText(client, "Zip");
  p.ZipExt = clientText(client, "ZipExt");
  // These four forms print the client's own telephone for questions; the others get the line the
  // caller has made up.
  const bool ownPhone = tag == fiW2G || tag == fiW2 || tag == fi1095B || tag == fi1095C;
  p.Telephone = ownPhone ? clientText(client, "TelephoneForQuestions") : payerTelephoneLine;
  // The TIN type goes in with the number because the dashes depend on it; suppressDashes leaves
  // them out.
  p.TIN =
      Vexmo::FormatTIN(clientText(client, "TINType"), clientText(client, "TIN"), suppressDashes);
  // A column without a value function still adds an empty text, so WritePrintAndMailFile finds a
  // value for each header it writes.
  for (const fvfiles::TFilerColumn& c : filerColumns)
    p.FilerColumns << qMakePair(c.Header, c.Value ? c.Value(client) : QString());
  return p;
}

TWriteCounts WritePrintAndMailFile(const TFormServiceContext& form, const QString& fileName,
                                   bool includeHeader, const QStringList& fields,
                                   const TPayerInfo& payer, const TValueOptions& options,
                                   TJobMonitor* monitor, bool* mailTruncateTINs) {
  // Clears the caller's flag on every way out, the early return and an exception included, so that
  // the choice to truncate TINs does not carry over to a later run. The flag may be null.
  struct ClearFlag {
    bool* flag;
    ~ClearFlag() {
      if (flag) *flag = false;
    }
  } clearFlag{mailTruncateTINs};
  if (!form.Table) return {};
  fvdb::Table& ds = *form.Table;
  std::optional<QStringList> header;
  if (includeHeader) {
    // These thirteen names must stay in the order of the filer values below; the form's own filer
    // columns follow in both lists, then the return's fields.
    QStringList h{"FormType",       "FilerName1",   "FilerName2",   "FilerStreet1",
                  "FilerStreet2",   "FilerForeign", "FilerStreet3", "FilerCity",
                  "FilerState",     "FilerZip",     "FilerZipExt",  "FilerTelephone",
                  "FilerTaxpayerID"};
    for (const auto& column : payer.FilerColumns) h << column.first;
    header = h + fields;
  }
  auto up = [](const QString& s) { return Vexmo::UpperCase(s); };
  // Built once, since the filer is the same on every row. The telephone, the TIN and the form's
  // own filer columns go in as they come, without upper-casing.
  QStringList filer{
      form.FormName(),   up(payer.Name1),   up(payer.Name2),
      up(payer.Street1), up(payer.Street2), payer.Foreign ? QStringLiteral("X") : QString(),
      up(payer.Street3), up(payer.City),    up(payer.State),
      up(payer.Zip),     up(payer.ZipExt),  payer.Telephone,
      payer.TIN};
  for (const auto& column : payer.FilerColumns) filer << column.second;
  return writeRows(
      ds, fileName, header,
      [&]() -> std::optional<QStringList> {
        // Printed returns are left out as well as void ones, so the file holds just those still to
        // be printed; both kinds count as skipped.
        if (isVoid(ds) || isPrinted(ds)) return std::nullopt;
        return filer + fieldValues(ds, fields, TFileKind::PrintAndMail, options);
      },
      monitor);
}

QStringList BackupFields(const fvdb::Dataset& dataset) {
  QStringList out;
  for (const fvdb::Field* f : dataset.fields()) {
    // Calculated fields are not stored, and a restore gives auto-increment numbers anew, so
    // neither has a place in the file.
    if (f->isCalculated() || f->dataType() == FieldType::AutoInc) continue;
    out << f->fieldName();
  }
  return out;
}

// Takes the fields named in the order first, then the rest as they stood. Fields A, B, C with the
// order c, X, A give C, A, B: case is ignored, the unknown X is passed over, and the spelling is
// that of the field list. The contains test keeps a name listed twice from giving two columns.
QStringList OrderedBackupFields(const QStringList& fields, const QStringList& order) {
  QStringList ordered;
  for (const QString& wanted : order)
    for (const QString& f : fields)
      if (f.compare(wanted, Qt::CaseInsensitive) == 0 && !ordered.contains(f)) ordered << f;
  for (const QString& f : fields)
    if (!ordered.contains(f)) ordered << f;
  return ordered;
}

TWriteCounts WriteBackupFile(const TFormServiceContext& form, const QString& fileName,
                             const QStringList& fields, TJobMonitor* monitor) {
  if (!form.Table) return {};
  fvdb::Table& ds = *form.Table;
  const QStringList header{CsvLine(fields).toUpper()};  // upper-cased as a whole
  // The upper-cased line is split again because write() quotes each value it gets; passed as one
  // value, the whole header would end up inside a single pair of quotes.
  const std::optional<QStringList> h = ReadCsvText(header.first()).value(0);
  return writeRows(
      ds, fileName, h,
      [&]() -> std::optional<QStringList> {
        // Void returns never reach the backup, which is why CountVoidsNotInBackup looks for them
        // before a restore erases the table.
        if (isVoid(ds)) return std::nullopt;
        return fieldValues(ds, fields, TFileKind::Backup, {});
      },
      monitor);
}

TWriteCounts WriteDetailBackupFile(fvdb::Table& detail, const QString& fileName,
                                   const QStringList& fields, TJobMonitor* monitor) {
  // With the master link on, the table shows just the rows of the current return. It is switched
  // off for the walk so that every return's rows are written.
  const bool linked = detail.masterLinkEnabled();
  detail.setMasterLinkEnabled(false);
  struct Relink {
    fvdb::Table& t;
    bool on;
    ~Relink() {
      // Puts the link back on any way out. It goes through cleanUp because an exception that
      // leaves a destructor would end the program.
      fvui::cleanUp([this] { t.setMasterLinkEnabled(on); });
    }
  } relink{detail, linked};
  const std::optional<QStringList> h = ReadCsvText(CsvLine(fields).toUpper()).value(0);
  return writeRows(
      detail, fileName, h,
      [&]() -> std::optional<QStringList> {
        // Rows of void returns are written too, as the detail table is not asked about its
        // returns; on restore they find no return and are passed over.
        return fieldValues(detail, fields, TFileKind::Backup, {});
      },
      monitor);
}

QString BackupFileName(const QString& clientFilePrefix, const QString& formName,
                       const QString& returnCode3) {
  return clientFilePrefix + formName + QLatin1Char('.') + returnCode3;
}

// The code 0W2 and the stem ABC give 0W2_ABC.txt, the shape the print-and-mail filter in
// PrepareRestoreDialog looks for.
QString PrintAndMailFileName(const QString& returnCode3, const QString& pmailFileStem) {
  return returnCode3 + QLatin1Char('_') + pmailFileStem + QStringLiteral(".txt");
}

// --- restore ---------------------------------------------------------------------------------

QStringList TRestoreDialogSetup::NameFilters() const {
  // The filter text alternates description and pattern. A closing bar leaves an empty last part,
  // which the loop bound drops because it has no partner: A|*.x| gives one filter.
  const QStringList parts = Filter.split(QLatin1Char('|'));
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
    out << parts.at(i).trimmed() + QStringLiteral(" (") + parts.at(i + 1) + QLatin1Char(')');
  return out;
}

TRestoreDialogSetup PrepareRestoreDialog(const TFormServiceContext& form, bool realTimeMode,
                                         const QString& clientBackupFolder,
                                         const QString& pmailFolder) {
  const QString f = form.FormName();
  const QString c = form.ReturnCode3();
  const QString y = QStringLiteral("2015");
  TRestoreDialogSetup s;
  s.Filter = y + " " + f + " Backup files (*." + c + ") |" + "FV2015" + "*." + c + "|" + "Any " +
             f + " Backup file (*." + c + ") |" + "*." + c + "|";
  // The first two pairs end in a bar, so this one can be appended directly as the third pair.
  if (!realTimeMode) s.Filter += f + " Print and Mail file (" + c + "_*.txt) |" + c + "_*.txt";
  // The index counts from 1: the first backup filter in real-time mode, else the print-and-mail
  // filter that was just added as number 3. Removing or reordering a pair means changing this too.
  s.FilterIndex = realTimeMode ? 1 : 3;
  s.InitialFolder = realTimeMode ? clientBackupFolder : pmailFolder;
  return s;
}

namespace {

// A value the field must not take: a control character (a memo may hold line breaks and
// tabs) raises EBadImportData; the caller adds the line number.
void refuseBadValue(const fvdb::Field& field, const QString& value) {
  // A backup's memo must be passed in with its line breaks already turned back, since the check
  // lets them through for a memo.
  const QString reason =
      Vexmo::BadImportValueReason(field.fieldName(), value, field.dataType() == FieldType::Memo);
  if (!reason.isEmpty()) throw EBadImportData(reason);
}

// One backup value into the field of the row being inserted.
void restoreValue(fvdb::Field& field, const QString& text) {
  // Works on a copy because several types rewrite the text first. The row must be in insert state;
  // text that is no number or date raises a conversion error, to which the caller adds the record
  // number.
  QString v = text;
  switch (field.dataType()) {
    case FieldType::String:
      // The shifted TIN fields hold any byte in the file; their decoded text is checked.
      if (IsShiftedBackupField(field.fieldName())) v = Vexmo::ShiftDecode(v, Vexmo::BackupShiftKey);
      refuseBadValue(field, v);
      field.setAsString(v);
      return;
    case FieldType::Memo:
      v.replace(QLatin1String("^~^~"), QLatin1String("\r\n"));
      refuseBadValue(field, v);
      field.setAsString(v);
      return;
    case FieldType::Boolean:
      // True for an "X" exactly; "x", "True" or anything else is False.
      field.setAsBoolean(v == QLatin1String("X"));
      return;
    case FieldType::SmallInt:
    case FieldType::Integer:
      // An empty number is stored as null and not as zero; amounts and dates below do the same.
      if (Vexmo::Trim(v).isEmpty()) {
        field.clear();
      } else {
        field.setAsInteger(Vexmo::StrToInt(v));
      }
      return;
    case FieldType::Float:
    case FieldType::Currency:
      // Commas go first because print-and-mail amounts carry them: 1,234.50 is read as 1234.50.
      Vexmo::RemoveCommas(v);
      if (Vexmo::Trim(v).isEmpty()) {
        field.clear();
      } else if (field.dataType() == FieldType::Currency) {
        field.setAsCurrency(Vexmo::StrToCurr(v));
      } else {
        field.setAsFloat(Vexmo::StrToFloat(v));
      }
      return;
    case FieldType::Date:
    case FieldType::DateTime:
      if (Vexmo::Trim(v).isEmpty()) {
        field.clear();
      } else {
        field.setAsDate(Vexmo::StrToDate(v));
      }
      return;
    default:
      return;  // auto-increment numbers are given anew; pictures are not in the file
  }
}

// The length of a backup line as far as it is no memo text (a note register may be long).
qsizetype lineLength(const QStringList& values, const QVector<fvdb::Field*>& targets) {
  // Adds one for each counted value's comma, so AB and CDE make 3 + 4 = 7. Values with no target
  // field count as well; just memo columns are left out.
  qsizetype length = 0;
  for (qsizetype i = 0; i < values.size(); ++i) {
    const fvdb::Field* f = i < targets.size() ? targets.at(i) : nullptr;
    if (!f || f->dataType() != FieldType::Memo) length += values.at(i).size() + 1;
  }
  return length;
}

}  // namespace

void RefuseRestoreWithoutTins(const QStringList& header, const fvdb::Dataset* returns) {
  bool tin = false;
  bool tinType = false;
  bool ssn = false;
  for (const QString& name : header) {
    const QString n = Vexmo::Trim(name).toUpper();
    tin = tin || n == QLatin1String("TIN");
    tinType = tinType || n == QLatin1String("TINTYPE");
    ssn = ssn || n == QLatin1String("SSN");
  }
  // Some return tables hold the number in an SSN field and have no TIN field. For those an SSN
  // column is enough; otherwise, and when no table is given, both TIN and TINType must be in the
  // header.
  const bool ssnOnly = returns && !returns->findField(QStringLiteral("TIN")) &&
                       returns->findField(QStringLiteral("SSN"));
  // The error names record 1, the header.
  if (ssnOnly ? !ssn : (!tin || !tinType)) throw EBadImportData(RestoreWithoutTinsText(), 1);
}

QString RestoreWithoutTinsText() {
  return QStringLiteral(
      "The file has no TIN and TIN type columns (it is no backup file); nothing was restored");
}

int CountVoidsNotInBackup(const fvdb::Table& returns, const QString& fileName) {
  if (!returns.active()) return 0;
  // The RGuids of the void returns the file holds (a backup we write holds none).
  const QVector<QStringList> records = ReadBackupFile(fileName);
  QSet<QString> held;
  if (!records.isEmpty()) {
    const QStringList& header = records.first();
    // Minus one means the header lacks the column. Unless both are found, no return counts as
    // held, and then every void return on file is counted.
    qsizetype guidColumn = -1;
    qsizetype voidColumn = -1;
    for (qsizetype i = 0; i < header.size(); ++i) {
      const QString n = Vexmo::Trim(header.at(i)).toUpper();
      if (n == QLatin1String("RGUID")) guidColumn = i;
      if (n == QLatin1String("VOID")) voidColumn = i;
    }
    for (qsizetype r = 1; guidColumn >= 0 && voidColumn >= 0 && r < records.size(); ++r) {
      const QStringList& rec = records.at(r);
      // A line too short to reach either column is passed over.
      if (guidColumn < rec.size() && voidColumn < rec.size() &&
          rec.at(voidColumn) == QLatin1String("X"))
        held.insert(Vexmo::Trim(rec.at(guidColumn)));
    }
  }
  // A cursor of its own, so that the window's table keeps its row, order and filter.
  fvdb::Table cursor(returns.database());
  cursor.setTableName(returns.tableName());
  cursor.setReadOnly(true);
  cursor.open();
  // The field objects follow the cursor, so they are looked up once and give the value of
  // whichever row the loop has reached.
  const fvdb::Field* isVoidField = cursor.findField(QStringLiteral("Void"));
  const fvdb::Field* guid = cursor.findField(QStringLiteral("RGuid"));
  if (!isVoidField) return 0;
  int count = 0;
  // With three void returns on file and the id of one of them among the file's void returns, the
  // result is 2. Without an RGuid field none can be matched, and each one counts.
  for (cursor.first(); !cursor.eof(); cursor.next())
    if (isVoidField->asBoolean() && !(guid && held.contains(guid->asString().trimmed()))) ++count;
  return count;
}

QString VoidsNotInBackupQuestion(int count) {
  return QStringLiteral(
             "%1 void return(s) on file are not in the backup file and will be lost when the "
             "existing returns are erased.\r\n\r\nErase the existing returns and restore?")
      .arg(count);
}

int RestoreBackupFile(const TFormServiceContext& form, const QString& fileName, bool eraseExisting,
                      TJobMonitor* monitor) {
  return RestoreBackupFile(form, fileName, eraseExisting, monitor, TDetailRestore{});
}

namespace {

// The columns of a file header that are stored fields of a table (null for the others).
QVector<fvdb::Field*> RestoreTargetsOf(fvdb::Table& table, const QStringList& header) {
  // The result has one entry for each header column, so position i of a line belongs to entry i; a
  // skipped column holds its place with null.
  QVector<fvdb::Field*> targets;
  for (const QString& name : header) {
    fvdb::Field* f = table.findField(Vexmo::Trim(name));
    // Id is skipped although it is stored, because the restore sets it to the active client.
    const bool skip = !f || f->isCalculated() || f->dataType() == FieldType::AutoInc ||
                      f->fieldName().compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0;
    targets << (skip ? nullptr : f);
  }
  return targets;
}

// Empties a table before the restore loads it; a table another user holds cannot be emptied.
void EmptyForRestore(fvdb::Table& table) {
  fvform::EmptyTablesOrAbort(table.database(), {table.tableName()});
  // An open table would otherwise go on showing the rows that were just erased.
  if (table.active()) table.refresh();
}

}  // namespace

int RestoreBackupFile(const TFormServiceContext& form, const QString& fileName, bool eraseExisting,
                      TJobMonitor* monitor, const TDetailRestore& detail) {
  if (!form.Table || !form.Db) return 0;
  // The detail file is read first; without it the returns come back without rows.
  QVector<QStringList> detailRecords;
  // A missing detail file is accepted, but one that is there and gives no records stops the
  // restore here, before any table has been touched.
  if (detail.Table && QFileInfo(detail.FileName).isFile()) {
    detailRecords = ReadBackupFile(detail.FileName);
    if (detailRecords.isEmpty()) throw EBadImportFile(detail.FileName);
    for (const QString& name : detailRecords.first()) {
      const QString reason = Vexmo::BadImportValueReason(QStringLiteral("the header"), name);
      if (!reason.isEmpty()) throw EBadImportData(reason, 1);
    }
  }
  QHash<QString, QString> newLinks;  // the file's link value of a return -> its new one
  fvdb::Table& table = *form.Table;
  fvdb::Database& db = *form.Db;
  // The checks of the path, the records, the header and the TIN columns come before the
  // transaction, so a refused file leaves the table as it was.
  if (!QFileInfo(fileName).isFile()) throw EBadImportFile(fileName);
  const QVector<QStringList> records = ReadBackupFile(fileName);
  if (records.isEmpty()) throw EBadImportFile(fileName);
  // The header names the columns. A column that is no stored field of the table (a calculated
  // one, the filer columns of a print-and-mail file) is skipped; a column the header does not
  // name keeps the value a new return gets.
  const QStringList header = records.first();
  for (const QString& name : header) {
    const QString reason = Vexmo::BadImportValueReason(QStringLiteral("the header"), name);
    if (!reason.isEmpty()) throw EBadImportData(reason, 1);
  }
  const QVector<fvdb::Field*> targets = RestoreTargetsOf(table, header);
  // Erasing the table for returns without a TIN (a print-and-mail file) would lose them all.
  if (eraseExisting) RefuseRestoreWithoutTins(header, &table);
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  int restored = 0;
  bool cancelled = false;
  table.checkBrowseMode();
  table.disableControls();
  // One transaction spans the erasing, the returns and the detail rows, so that a failure at the
  // last row also brings back what was erased.
  db.startTransaction();
  try {
    const fvform::TReturnIdentityBatch identities(table);  // one look-up, not a cursor a return
    if (eraseExisting) EmptyForRestore(table);
    // The header is not counted as work.
    mon.Begin(int(records.size()) - 1);
    for (qsizetype r = 1; r < records.size(); ++r) {
      if (mon.Cancelled()) {
        cancelled = true;
        break;
      }
      // A value a line lacks leaves its column as the new return has it, a value beyond the
      // header's is not read, and an empty line adds a return of the new-return values only.
      const QStringList& rec = records.at(r);
      if (lineLength(rec, targets) > Vexmo::kMaxImportLineLength)
        throw EBadImportData(
            QStringLiteral("Line longer than %1 characters").arg(Vexmo::kMaxImportLineLength),
            int(r) + 1);
      // Puts the table into insert state; an error before post leaves it there, and the outer
      // catch block cancels the row.
      table.append();
      try {
        // The smaller of the two counts guards both a line shorter than the header and one that is
        // longer.
        for (qsizetype i = 0; i < std::min(rec.size(), targets.size()); ++i) {
          if (!targets.at(i)) continue;
          // Text and memo values are left to restoreValue, which checks them after decoding;
          // tested here, the raw form of a shifted TIN could be refused for a character that is
          // not in the TIN.
          if (targets.at(i)->dataType() != FieldType::String &&
              targets.at(i)->dataType() != FieldType::Memo)
            refuseBadValue(*targets.at(i), rec.at(i));  // numbers, dates and flags hold none
          restoreValue(*targets.at(i), rec.at(i));
        }
        // Set after the columns, so the return belongs to the active client whichever client the
        // backup was made for.
        table.fieldByName(QStringLiteral("Id")).setAsString(form.ClientId);
        // A restored return is a new return: its Bulk TIN id and RGuid are its own, never the
        // backup's (which the returns still in the table, or another restore, may hold).
        const fvdb::Field* link = detail.Table ? table.findField(detail.LinkField) : nullptr;
        // Must be read before the next call replaces it. If the file says G1 and the return gets
        // G9, newLinks maps G1 to G9, and the detail rows marked G1 are later stored under G9.
        const QString oldLink = link ? link->asString().trimmed() : QString();
        fvform::AssignNewReturnIdentity(table);
        if (link && !oldLink.isEmpty()) newLinks.insert(oldLink, link->asString());
        table.post();
      } catch (EBadImportData& e) {
        // Caught by non-const reference so that the plain throw passes on the same error with its
        // record number. Index 0 is the header, so index 1 is reported as record 2.
        e.setRecord(int(r) + 1);
        throw;
      } catch (const Vexmo::EConvertError& e) {
        throw EBadImportData(e.message(), int(r) + 1);
      } catch (const fvdb::DbError& e) {
        // A lost connection says nothing about the data, so it is reported as such and not blamed
        // on a record.
        if (ServerConnectionLost(e)) throw ConnectionLostError(e);
        throw EBadImportData(e.message(), int(r) + 1);
      }
      ++restored;
      mon.Advance(restored, 0);
    }
    // Stands inside the try block, so a cancelled restore goes through the catch block and is
    // rolled back whole, unlike a cancelled export, which keeps its rows.
    if (cancelled) fvui::abortSilently();
    if (detail.Table) {
      // The detail rows, each under its return's new link value.
      fvdb::Table& rows = *detail.Table;
      const bool linked = rows.masterLinkEnabled();
      // The rows go under many different returns, so the link to the current one is off while they
      // are added. relink ends with this block, before the commit, and on an error before the
      // catch block runs.
      rows.setMasterLinkEnabled(false);
      struct Relink {
        fvdb::Table& t;
        bool on;
        ~Relink() {
          fvui::cleanUp([this] { t.setMasterLinkEnabled(on); });
        }
      } relink{rows, linked};
      // Done even when there is no detail file, since the returns the old rows belonged to have
      // been erased.
      if (eraseExisting) EmptyForRestore(rows);
      if (!detailRecords.isEmpty()) {
        const QStringList dheader = detailRecords.first();
        const QVector<fvdb::Field*> dtargets = RestoreTargetsOf(rows, dheader);
        int linkColumn = -1;
        for (qsizetype i = 0; i < dheader.size(); ++i)
          if (Vexmo::Trim(dheader.at(i)).compare(detail.LinkField, Qt::CaseInsensitive) == 0)
            linkColumn = int(i);
        // Without the link column no row can be given to a return. This error also undoes the
        // returns already posted.
        if (linkColumn < 0) throw EBadImportFile(detail.FileName);
        for (qsizetype r = 1; r < detailRecords.size(); ++r) {
          const QStringList& rec = detailRecords.at(r);
          // A line too short for the link column and a link value that no restored return had both
          // give an empty text here, and the row is passed over.
          const QString to = newLinks.value(Vexmo::Trim(rec.value(linkColumn)));
          if (to.isEmpty()) continue;  // its return is not in the file (a void one)
          rows.append();
          try {
            for (qsizetype i = 0; i < std::min(rec.size(), dtargets.size()); ++i) {
              if (!dtargets.at(i)) continue;
              if (dtargets.at(i)->dataType() != FieldType::String &&
                  dtargets.at(i)->dataType() != FieldType::Memo)
                refuseBadValue(*dtargets.at(i), rec.at(i));
              restoreValue(*dtargets.at(i), rec.at(i));
            }
            // Comes after the copy loop, which has just put the file's old link value into this
            // field.
            rows.fieldByName(detail.LinkField).setAsString(to);
            rows.post();
          } catch (EBadImportData& e) {
            // The outer catch block cancels a pending row of the returns table alone, so the
            // detail row is cancelled here.
            if (rows.state() == fvdb::DatasetState::Insert) rows.cancel();
            e.setRecord(int(r) + 1);
            throw;
          } catch (const Vexmo::EConvertError& e) {
            if (rows.state() == fvdb::DatasetState::Insert) rows.cancel();
            throw EBadImportData(e.message(), int(r) + 1);
          } catch (const fvdb::DbError& e) {
            // Tested before the cancel, so a lost connection is reported at once under its own
            // error.
            if (ServerConnectionLost(e)) throw ConnectionLostError(e);
            if (rows.state() == fvdb::DatasetState::Insert) rows.cancel();
            throw EBadImportData(e.message(), int(r) + 1);
          }
        }
      }
    }
    // Still inside the try block, so that a failing commit is rolled back and reported like any
    // other error.
    db.commit();
  } catch (...) {
    // Each step on its own (a server that went away fails them all): see ScopeCleanup.h.
    fvui::cleanUp([&] {
      // The unfinished row is dropped before the rollback, and the refreshes come after it, so the
      // tables show what is stored again. The controls come back on last and do not show the steps
      // in between.
      if (table.state() == fvdb::DatasetState::Insert) table.cancel();
    });
    fvui::cleanUp([&] { db.rollback(); });
    fvui::cleanUp([&] { table.refresh(); });
    fvui::cleanUp([&] {
      if (detail.Table && detail.Table->active()) detail.Table->refresh();
    });
    fvui::cleanUp([&] { table.enableControls(); });
    fvui::cleanUp([&] { mon.End(0, 0, true); });
    throw;
  }
  table.enableControls();
  table.first();
  mon.End(restored, 0, false);
  // Counts returns; detail rows are not included.
  return restored;
}

// --- PDF delivery index ----------------------------------------------------------------------

namespace {

// Escapes double quotes as well as the angle brackets and the ampersand, so the result may also
// stand inside a quoted attribute.
QString html(const QString& s) { return s.toHtmlEscaped(); }

// A link to a local file, percent-encoded.
QString fileHref(const QString& path) {
  QString p = path;
  p.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return html(QString::fromLatin1(QUrl::fromLocalFile(p).toEncoded()));
}

QString mailHref(const QString& address) {
  // The listed characters stay readable; others that have a meaning in a mail link are encoded, a
  // question mark as %3F, so the whole text remains the address.
  return html(QStringLiteral("mailto:") +
              QString::fromLatin1(QUrl::toPercentEncoding(address, "@.+-_")));
}

}  // namespace

QString PDFDeliveryIndexHtml(const QString& formName, const QString& clientId,
                             const QStringList& list, const QDateTime& now) {
  const QString stamp = now.toString(QStringLiteral("MM/dd/yyyy h:mm:ss AP"));
  // All four values go in with one call. Chained calls would search the inserted text again, and a
  // client id that holds %2 would be taken for a placeholder.
  QString out = QStringLiteral(
                    "<html><head><title>%1 ENCRYPTED - CREATED %2</title></head><body><font "
                    "face=\"Arial\" size=\"3\"><strong>FORM %3 - CLIENT %4</strong></font><br><br>")
                    .arg(html(formName), html(stamp), html(formName), html(clientId));
  // Starts at 1 because the first entry is the list's heading line; a list with nothing else gives
  // a page without links.
  for (qsizetype i = 1; i < list.size(); ++i) {
    // Columns 0, 1 and 3 are the path, the recipient and the e-mail address. A short or empty line
    // gives empty texts and no error.
    const QStringList v = ReadCsvText(list.at(i)).value(0);
    const QString path = v.value(0);
    const QString recipient = v.value(1);
    const QString email = v.value(3);
    // Backslashes are turned first so that the file name is split off a Windows path on any
    // platform.
    const QString fileOnly =
        QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    out += QStringLiteral(
               "<a href=\"%1\" target=\"_blank\"><font face=\"Arial\" size=\"2\">%2 :: "
               "%3</font></a>")
               .arg(fileHref(path), html(recipient), html(fileOnly));
    if (!email.isEmpty())
      out +=
          QStringLiteral("&nbsp;&nbsp;<a href=\"%1\"><font face=\"Arial\" size=\"2\">%2</font></a>")
              .arg(mailHref(email), html(email));
    out += QStringLiteral("<br>");
  }
  out += QStringLiteral("</body></html>");
  return out;
}

bool WritePDFDeliveryIndex(bool encrypted, bool onePerRecipient, const QString& formName,
                           const QString& clientId, const QString& folder, QStringList& list,
                           QStringList& list2, const QDateTime& now) {
  // Empties both of the caller's lists on every way out, also when nothing is written or a write
  // fails, so a caller that needs the entries afterwards must copy them first.
  struct Empty {
    QStringList& a;
    QStringList& b;
    ~Empty() {
      a.clear();
      b.clear();
    }
  } empty{list, list2};
  // False here means that no index was called for; the same result reports a failed write further
  // down.
  if (!encrypted || !onePerRecipient || list.isEmpty()) return false;
  const QString stem = QDir(folder).filePath(clientId + QLatin1Char('_') + formName);
  // Both name the recipients with their files and e-mail addresses: private to the
  // installation, each replaced whole.
  QByteArray bytes;
  // The list goes out line by line as it stands, heading included, since its entries are already
  // comma-separated lines.
  for (const QString& line : list) bytes += Vexmo::ToCp1252(line) + "\r\n";
  // If this file fails the page is not tried; if the page fails, the list file has already been
  // replaced.
  if (!Vexmo::ReplacePrivateFile(stem + QStringLiteral(".csv"), bytes)) return false;
  const QByteArray text = Vexmo::ToCp1252(PDFDeliveryIndexHtml(formName, clientId, list, now));
  return Vexmo::ReplacePrivateFile(stem + QStringLiteral(".html"), text);
}

}  // namespace taxfiles
