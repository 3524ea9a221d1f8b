// The text import, IRSTAX import and roll forward of the information-return windows, read from
// the form's file tables. See FormImports.h.
#include "taxchild/FormImports.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <vector>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/SeedData.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/TextFileLines.h"
#include "platform/db/Table.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/BuiltOnFirstAsk.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnIdentity.h"
#include "taxchild/TableErase.h"

namespace fvfiles {

using fvdb::Currency;

// --- the registry ------------------------------------------------------------------------------

namespace {

fvform::TBuiltOnFirstAsk<TFormFileTables>& FileTablesRegistry() {
  static fvform::TBuiltOnFirstAsk<TFormFileTables> tables;
  return tables;
}

}  // namespace

void RegisterFormFileTables(const TFormFileTables& tables) {
  FileTablesRegistry().Put(tables.ClassName, tables);
}

void RegisterFormFileTablesMaker(const QString& className, std::function<TFormFileTables()> make) {
  FileTablesRegistry().PutMaker(className, std::move(make));
}

const TFormFileTables* FindFormFileTables(const QString& className) {
  return FileTablesRegistry().Find(className);
}

QVector<TTextColumn> CommonTextColumns() {
  return {{0, QStringLiteral("Name1")},
          {1, QStringLiteral("Name2")},
          {2, QStringLiteral("Street")},
          {3, QStringLiteral("Street2")},
          {4, QStringLiteral("City")},
          {5, QStringLiteral("State")},
          {6, QStringLiteral("Zip"), TTextRule::Zip, QStringLiteral("ZipExt")},
          {7, QStringLiteral("DeliveryPoint")},
          {8, QStringLiteral("Foreign"), TTextRule::Flag},
          {9, QStringLiteral("Street3")},
          {10, QStringLiteral("TINType")},
          {11, QStringLiteral("TIN")},
          {12, QStringLiteral("NameControl")},
          {13, QStringLiteral("Account")}};
}

QStringList CommonExportChosen() {
  return {QStringLiteral("Name1"),     QStringLiteral("Name2"),   QStringLiteral("Street"),
          QStringLiteral("Street2"),   QStringLiteral("Foreign"), QStringLiteral("Street3"),
          QStringLiteral("Apartment"), QStringLiteral("City"),    QStringLiteral("State"),
          QStringLiteral("Zip"),       QStringLiteral("ZipExt"),  QStringLiteral("DeliveryPoint")};
}

bool IsCfspState(const QString& stateId) {
  const QString id = stateId.trimmed().toUpper();
  if (FVDM && !FVDM->CfspStates.isEmpty()) return FVDM->IsCFSPState(id);
  if (id.isEmpty()) return true;  // the empty choice of the list
  for (const fvdm::StateSeed& s : fvdm::StateList())
    if (id == QLatin1String(s.id)) return *s.cfsp != '\0';
  return false;
}

// --- shared pieces -----------------------------------------------------------------------------

namespace {

class FlagScope {
 public:
  explicit FlagScope(bool* flag) : flag_(flag) {
    if (flag_) *flag_ = true;
  }
  ~FlagScope() {
    if (flag_) *flag_ = false;
  }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool* flag_;
};

// A text into a text field, cut to the field's width.
void SetFieldText(fvdb::Field* f, const QString& text) {
  if (!f) return;
  if (f->dataType() == fvdb::FieldType::String && f->size() > 0 && text.size() > f->size()) {
    f->setAsString(text.left(f->size()));
  } else {
    f->setAsString(text);
  }
}

void SetText(fvdb::Dataset& ds, const QString& field, const QString& text) {
  SetFieldText(ds.findField(field), text);
}

Currency FieldAmount(const fvdb::Field& f) { return f.isNull() ? Currency() : f.asCurrency(); }

// Runs `body` in one transaction of the form's database: the controls of the table are off
// meanwhile; any failure cancels a pending insert or edit, rolls back and refreshes the table.
template <class Body>
void InTransaction(const TFormServiceContext& form, TJobMonitor& mon, bool* importing, Body body) {
  fvdb::Database& db = *form.Db;
  fvdb::Table& table = *form.Table;
  const QString index = table.indexName();
  table.checkBrowseMode();
  table.disableControls();
  FlagScope flag(importing);
  auto restoreIndex = [&] {
    if (table.indexName() != index) table.setIndexName(index);
  };
  db.startTransaction();
  // Each new return stays the current record as written: nothing of it is read back or the
  // cursor placed again after every insert (the table is read afresh at the end).
  struct PlacedAsWritten {
    fvdb::Table& t;
    explicit PlacedAsWritten(fvdb::Table& table) : t(table) { t.setInsertsPlacedAsWritten(true); }
    ~PlacedAsWritten() { t.setInsertsPlacedAsWritten(false); }
  };
  try {
    PlacedAsWritten placed(table);
    fvform::TReturnIdentityBatch identities(table);
    body();
    db.commit();
  } catch (...) {
    // Each step on its own: on a server that went away each may fail, and the controls must
    // still follow the table again and the run's own failure reach the user.
    fvui::cleanUp([&] {
      if (table.state() != fvdb::DatasetState::Browse) table.cancel();
    });
    fvui::cleanUp([&] { db.rollback(); });
    fvui::cleanUp(restoreIndex);
    fvui::cleanUp([&] { table.refresh(); });
    fvui::cleanUp([&] { table.enableControls(); });
    fvui::cleanUp([&] { mon.End(0, 0, true); });
    throw;
  }
  restoreIndex();
  table.enableControls();
  table.first();
}

}  // namespace

// --- text import -------------------------------------------------------------------------------

void ForEachTextLine(const QString& path, const std::function<void(const QString& line)>& visit) {
  // Read in blocks and cut into lines as they come: only the line being cut is held.
  Vexmo::TTextFileLines lines(path);
  if (!lines.Open()) throw EBadImportFile(path);
  QString line;
  while (lines.Next(line)) visit(line);
  if (lines.Failed()) throw EBadImportFile(path);
}

QStringList ReadTextLines(const QString& path) {
  QStringList lines;
  ForEachTextLine(path, [&lines](const QString& line) { lines << line; });
  return lines;
}

void RefuseLateImportDate(const QString& shown, int record, const QDate& latest) {
  Vexmo::ErrorAbortFmt(QStringLiteral("Date %s on record %d exceeds maximum %s"),
                       {shown, record, latest.toString(QStringLiteral("MM/dd/yyyy"))});
}

QString RewriteImportDate(const QString& text) {
  if (text.size() == 6)
    return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QStringLiteral("/20") + text.mid(4);
  if (text.size() == 8)
    return text.left(2) + QLatin1Char('/') + text.mid(2, 2) + QLatin1Char('/') + text.mid(4);
  return text;
}

namespace {

// A date of exactly eight digits, month, day and year at their offsets (MMDDYYYY: 2, 0, 4;
// YYYYMMDD: 4, 6, 0). Blank: no date (an invalid QDate). Anything else, and eight digits that
// make no date, raise the conversion error of the date as written.
QDate StrictImportDate(const QString& text, int dayAt, int monthAt, int yearAt) {
  if (text.trimmed().isEmpty()) return QDate();
  static const QRegularExpression eight(QStringLiteral("^\\d{8}$"));
  const QDate d = eight.match(text).hasMatch()
                      ? QDate(text.mid(yearAt, 4).toInt(), text.mid(monthAt, 2).toInt(),
                              text.mid(dayAt, 2).toInt())
                      : QDate();
  if (!d.isValid())
    throw Vexmo::EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
  return d;
}

// An amount column: a plain decimal number with an optional sign.
Currency ImportAmount(const QString& text) {
  const QString t = text.trimmed();
  if (!Vexmo::IsPlainDecimal(t))
    throw Vexmo::EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(t));
  return Vexmo::StrToCurr(t);
}

// The values of one line that the posting pass converts and refuses: amounts and dates. A value
// that would not convert raises Vexmo::EConvertError now, before anything is written. (A whole
// number that does not read is left alone by the posting pass, so it is no error here.)
void CheckTextImportValues(const QStringList& values, const TTextImportTable& table, int lineNo) {
  for (const TTextColumn& c : table.Columns) {
    if (c.Column < 0 || c.Column >= values.size()) continue;
    const QString v = values.at(c.Column);
    switch (c.Rule) {
      case TTextRule::Added:
        ImportAmount(v);
        break;
      case TTextRule::Date: {
        const QString d = RewriteImportDate(v);
        if (d.isEmpty() && !table.RequiredDates.contains(c.Column)) break;
        const QDate date = Vexmo::StrToDate(d);
        if (table.LatestDate.isValid() && date > table.LatestDate && table.LatestDateErrorBox)
          RefuseLateImportDate(table.LatestDateAsWritten ? v : d, lineNo, table.LatestDate);
        if (table.LatestDate.isValid() && date > table.LatestDate)
          throw EBadImportData(QStringLiteral("Date %1 on record %2 exceeds maximum %3.")
                                   .arg(v, QString::number(lineNo),
                                        table.LatestDate.toString(QStringLiteral("MM/dd/yyyy"))),
                               lineNo);
        break;
      }
      case TTextRule::Date8:
        StrictImportDate(v, 2, 0, 4);
        break;
      default:
        break;
    }
  }
}

}  // namespace

namespace {

// The checking pass's work on one line (number lineNo, from 1): its values by the comma-text
// rule, every check passed. Raises as ScanTextImport; an empty or blank line has the wrong
// number of columns like any other (the file is no import file when it is the first line).
QStringList ScanTextLine(const QString& line, const TTextImportTable& table, int lineNo) {
  RefuseBadImportLine(line, lineNo);  // a NUL or another control character, an over-long line
  QStringList values = Vexmo::SplitCommaText(line);
  if (values.size() != table.ColumnCount) {
    if (lineNo == 1) throw EBadImportFile(QStringLiteral("Bad schema"));
    throw EBadImportData(QStringLiteral("Bad schema"), lineNo);
  }
  const QString type = values.at(table.TinTypeColumn);
  const QString tin = Vexmo::RemoveSpaces(values.at(table.TinColumn));
  if (table.CheckTinType && type != QLatin1String("SSN") && type != QLatin1String("EIN") &&
      type != QLatin1String("N/A"))
    throw EBadImportData(
        QStringLiteral("Unknown TIN Type \"%1\"\r(SSN, EIN, or N/A required)").arg(type), lineNo);
  const bool fits = type == QLatin1String("N/A") ? tin.isEmpty() : tin.size() == 9;
  if (!fits)
    throw EBadImportData(
        QStringLiteral("TIN Type \"%1\" cannot be used with TIN \"%2\"").arg(type, tin), lineNo);
  if (table.ExtraCheck || table.RecordCheck) {
    try {
      if (table.ExtraCheck) table.ExtraCheck(values);
      if (table.RecordCheck) table.RecordCheck(values, lineNo);
    } catch (EBadImportData& e) {
      e.setRecord(lineNo);
      throw;
    } catch (const Vexmo::EConvertError& e) {
      throw EBadImportData(e.message(), lineNo);
    }
  }
  try {
    CheckTextImportValues(values, table, lineNo);
  } catch (const Vexmo::EConvertError& e) {
    throw EBadImportData(e.message(), lineNo);
  }
  return values;
}

// Counts a checked line of values in the scan.
void CountScannedLine(const QStringList& values, const QString& activeClientId, TTextScan& scan) {
  const QString id = Vexmo::UpperCase(Vexmo::Trim(values.last()));
  if (!id.isEmpty()) scan.AnyClientId = true;
  if (id == activeClientId) ++scan.ClientCount;
  ++scan.RecordCount;
}

}  // namespace

TTextScan ScanTextImport(QStringList lines, const TTextImportTable& table,
                         const QString& activeClientId) {
  TTextScan scan;
  int lineNo = 0;
  for (QString& line : lines) {
    const QStringList values = ScanTextLine(line, table, ++lineNo);
    CountScannedLine(values, activeClientId, scan);
    line = values.join(TTextScan::kValueSeparator);  // split once: the posting pass cuts it
  }
  scan.LineCount = int(lines.size());
  scan.Lines = std::move(lines);
  return scan;
}

TTextScan ScanTextImportFile(const QString& path, const TTextImportTable& table,
                             const QString& activeClientId) {
  TTextScan scan;
  scan.Path = path;
  int lineNo = 0;
  ForEachTextLine(path, [&](const QString& line) {
    CountScannedLine(ScanTextLine(line, table, ++lineNo), activeClientId, scan);
  });
  scan.LineCount = lineNo;
  return scan;
}

QStringList TTextScan::Values(qsizetype index) const {
  const QString& line = Lines.at(index);
  return line.isEmpty() ? QStringList() : line.split(kValueSeparator);
}

namespace {

// The fields of the posting pass, found once per import rather than by name for every value.
struct TextPostPlan {
  struct Column {
    const TTextColumn* Column = nullptr;
    fvdb::Field* Field = nullptr;
    fvdb::Field* Field2 = nullptr;
    bool IsTin = false;
  };
  QVector<Column> Columns;
  fvdb::Field* Id = nullptr;
  fvdb::Field* Apartment = nullptr;
  QVector<fvdb::Field*> False;  // CorrectedG, CorrectedC, Void
  QVector<fvdb::Field*> True;   // Summary, Mag

  TextPostPlan(fvdb::Table& table, const TTextImportTable& t) {
    for (const TTextColumn& c : t.Columns) {
      fvdb::Field* f = table.findField(c.Field);
      if (!f) continue;  // a column of a field this table does not have
      Columns.push_back({&c, f, c.Field2.isEmpty() ? nullptr : table.findField(c.Field2),
                         c.Field == QLatin1String("TIN")});
    }
    Id = table.findField(QStringLiteral("Id"));
    Apartment = table.findField(QStringLiteral("Apartment"));
    for (const char* name : {"CorrectedG", "CorrectedC", "Void"})
      if (fvdb::Field* f = table.findField(QString::fromLatin1(name))) False << f;
    for (const char* name : {"Summary", "Mag"})
      if (fvdb::Field* f = table.findField(QString::fromLatin1(name))) True << f;
  }
};

// Under the unique choice: the line's key value is already held by a return.
bool KeyOnFile(fvdb::Table& table, const TTextImportTable& t, const QStringList& values) {
  const QString key = values.at(t.UniqueColumn);
  if (key.trimmed().isEmpty()) return false;
  if (table.indexName() != t.UniqueIndex) table.setIndexName(t.UniqueIndex);
  return table.findKey({key});
}

// Returns whether the line made a new return (else it was rolled up into one on file).
bool PostLine(fvdb::Table& table, const TTextImportTable& t, const TextPostPlan& plan,
              const QStringList& values, bool rollup, const QString& clientId) {
  const QString tin = Vexmo::RemoveSpaces(values.at(t.TinColumn));
  bool found = false;
  if (rollup && !tin.isEmpty() && t.UniqueColumn < 0) {
    if (table.indexName() != QLatin1String("IX_TIN")) table.setIndexName(QStringLiteral("IX_TIN"));
    found = table.findKey({tin});
  }
  if (found) {
    table.edit();
  } else {
    table.append();
    // The client and flags of a return that an import creates, and no apartment.
    SetFieldText(plan.Id, clientId);
    for (fvdb::Field* f : plan.False) f->setAsBoolean(false);
    for (fvdb::Field* f : plan.True) f->setAsBoolean(true);
    SetFieldText(plan.Apartment, QString());
  }
  for (const TextPostPlan::Column& pc : plan.Columns) {
    const TTextColumn& c = *pc.Column;
    const QString& v = values.at(c.Column);
    fvdb::Field* f = pc.Field;
    switch (c.Rule) {
      case TTextRule::Added:
        f->setAsCurrency(FieldAmount(*f) + ImportAmount(v));
        continue;
      case TTextRule::Replace:
        if (!found || (!v.isEmpty() && v != f->asString().trimmed())) SetFieldText(f, v);
        continue;
      default:
        break;
    }
    if (found) continue;  // the rest is stored only on a new return
    switch (c.Rule) {
      case TTextRule::Insert:
        SetFieldText(f, pc.IsTin ? tin : v);
        break;
      case TTextRule::Flag:
        f->setAsBoolean(v == QLatin1String("X"));
        break;
      case TTextRule::Zip:
        if (v.size() > 4) SetFieldText(f, v.left(5));
        SetFieldText(pc.Field2, v.size() > 8 ? v.right(4) : QString());
        break;
      case TTextRule::Cfsp:
        if (IsCfspState(v)) SetFieldText(f, v);
        break;
      case TTextRule::Integer: {
        bool ok = false;
        const int n = v.trimmed().toInt(&ok);
        if (ok) f->setAsInteger(n);
        break;
      }
      case TTextRule::OneTwo:
        f->setAsBoolean(v == QLatin1String("1"));
        if (pc.Field2) pc.Field2->setAsBoolean(v == QLatin1String("2"));
        break;
      case TTextRule::Date: {
        const QString d = RewriteImportDate(v);
        if (!d.isEmpty()) f->setAsDate(Vexmo::StrToDate(d));
        break;
      }
      case TTextRule::Date8:
        if (const QDate d = StrictImportDate(v, 2, 0, 4); d.isValid()) f->setAsDate(d);
        break;
      case TTextRule::FlagNotBlank:
        if (!v.trimmed().isEmpty()) f->setAsBoolean(v == QLatin1String("X"));
        break;
      case TTextRule::Upper:
        SetText(table, c.Field, v.toUpper());
        break;
      case TTextRule::Added:
      case TTextRule::Replace:
        break;
    }
  }
  if (t.BeforePost) t.BeforePost(table, !found);
  table.post();
  return !found;
}

}  // namespace

int PostTextImport(const TFormServiceContext& form, const TFormFileTables& tables,
                   const TTextScan& scan, const TTextPostOptions& options, TJobMonitor* monitor,
                   bool* importing) {
  if (!form.Db || !form.Table) return 0;
  fvdb::Table& table = *form.Table;
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  int written = 0;
  int skipped = 0;
  InTransaction(form, mon, importing, [&] {
    if (options.EraseExisting) {
      fvform::EmptyTablesOrAbort(*form.Db, {table.tableName()});
      table.refresh();
    }
    const TextPostPlan plan(table, tables.TextImport);
    mon.Begin(scan.LineCount);
    // The line of each new return in turn: a database server may refuse a new return only
    // after later lines were posted, and names it by its number among the new returns.
    QVector<int> newReturnLines;
    const auto lineOf = [&newReturnLines](const fvdb::DbError& e, int current) {
      const qint64 n = e.sentAheadRow();
      return n >= 1 && n <= newReturnLines.size() ? newReturnLines.at(n - 1) : current;
    };
    // One line's values (index from 0) posted; an empty list is a blank line.
    const auto post = [&](const QStringList& values, qsizetype i) {
      if (mon.Cancelled()) fvui::abortSilently();
      if (values.isEmpty()) return;  // a blank line
      if (options.OnlyActiveClient &&
          Vexmo::UpperCase(Vexmo::Trim(values.last())) != form.ClientId) {
        ++skipped;
        return;
      }
      try {
        if (options.Rollup && tables.TextImport.UniqueColumn >= 0 &&
            KeyOnFile(table, tables.TextImport, values)) {
          if (options.Duplicates) ++*options.Duplicates;
          return;
        }
        if (PostLine(table, tables.TextImport, plan, values, options.Rollup, form.ClientId))
          newReturnLines.push_back(int(i) + 1);
      } catch (const Vexmo::EConvertError& e) {
        throw EBadImportData(e.message(), int(i) + 1);
      } catch (const fvdb::DbError& e) {
        if (ServerConnectionLost(e)) throw ConnectionLostError(e);
        throw EBadImportData(e.message(), lineOf(e, int(i) + 1));
      }
      ++written;
      mon.Advance(written, skipped);
    };
    if (scan.Path.isEmpty()) {
      for (qsizetype i = 0; i < scan.Lines.size(); ++i) post(scan.Values(i), i);
    } else {
      // The file is read again; each line passes the same checks as in the checking pass, so
      // a file changed in between imports nothing it would have refused.
      int lineNo = 0;
      ForEachTextLine(scan.Path, [&](const QString& line) {
        ++lineNo;
        post(ScanTextLine(line, tables.TextImport, lineNo), lineNo - 1);
      });
    }
    try {
      form.Db->waitForSentAhead();
    } catch (const fvdb::DbError& e) {
      if (ServerConnectionLost(e)) throw ConnectionLostError(e);
      throw EBadImportData(e.message(), lineOf(e, newReturnLines.isEmpty() ? 0 : newReturnLines.last()));
    }
  });
  mon.End(written, skipped, false);
  return written;
}

// --- IRSTAX import -----------------------------------------------------------------------------

namespace {

constexpr int kFireLength = 750;

QString Mid(const QString& rec, int start, int count) { return Vexmo::MidChars(rec, start, count); }

bool PriorOrCurrentYear(const QString& year) {
  return year == QLatin1String("2014") || year == QLatin1String("2015");
}

// The matching-payer rule of an A record.
bool MatchingPayer(const QByteArray& rec, const TFormFileTables& t, const QString& clientTin) {
  const QString r = QString::fromLatin1(rec);
  return r.startsWith(QLatin1Char('A')) && PriorOrCurrentYear(Mid(r, 2, 4)) &&
         Mid(r, 26, 2).trimmed() == t.TypeOfReturn && Mid(r, 12, 9) == clientTin;
}

QString DigitsOfTin(const QString& tin) {
  QString out;
  for (QChar c : tin)
    if (c != QLatin1Char('-') && !c.isSpace()) out += c;
  return out;
}

}  // namespace

TFireRecordReader::TFireRecordReader(const QString& path) : file_(path) {
  if (!file_.open(QIODevice::ReadOnly)) throw EBadImportFile(path);
  size_ = file_.size();
}

TFireRecordReader::~TFireRecordReader() = default;

// Records follow each other with or without line ends; a line that holds more than whole
// records is over-long (its rest would start a record in the middle of one).
void TFireRecordReader::LineEnds() {
  if (lineLength_ > kFireLength && lineLength_ % kFireLength != 0)
    throw EBadImportData(QStringLiteral("Line longer than %1 characters").arg(kFireLength),
                         lineStart_);
  lineLength_ = 0;
}

bool TFireRecordReader::Finish(QByteArray& record) {
  QByteArray rec;
  rec.swap(rec_);
  while (rec.endsWith('\r') || rec.endsWith('\n')) rec.chop(1);
  if (rec.size() <= 27) return false;
  // A control character inside a record (the line ends are between records) is refused.
  const qsizetype at = Vexmo::FindControlChar(Vexmo::FromCp1252(rec));
  if (at >= 0)
    throw EBadImportData(QStringLiteral("Control character #%1 at position %2")
                             .arg(int(static_cast<unsigned char>(rec.at(at))))
                             .arg(at + 1),
                         count_ + 1);
  ++count_;
  record = std::move(rec);
  return true;
}

bool TFireRecordReader::Next(QByteArray& record) {
  char c = 0;
  while (!atEnd_) {
    if (!file_.getChar(&c)) {
      atEnd_ = true;
      LineEnds();
      if (!rec_.isEmpty() && Finish(record)) return true;
      return false;
    }
    if (c == '\r' || c == '\n') {
      LineEnds();
    } else if (lineLength_++ == 0) {
      lineStart_ = count_ + 1;
    }
    if (rec_.isEmpty() && (c == '\r' || c == '\n')) continue;  // line ends between records
    rec_ += c;
    if ((c == '\n' || rec_.size() >= kFireLength) && Finish(record)) return true;
  }
  return false;
}

QVector<QByteArray> ReadFireRecords(const QString& path) {
  TFireRecordReader reader(path);
  QVector<QByteArray> records;
  QByteArray rec;
  while (reader.Next(rec)) records << rec;
  return records;
}

TFireCount CountFireRecords(const QVector<QByteArray>& records, const TFormFileTables& tables,
                            const QString& clientTin) {
  TFireCount count;
  const QString tin = DigitsOfTin(clientTin);
  bool matching = false;
  for (const QByteArray& rec : records) {
    if (rec.startsWith('A')) {
      matching = MatchingPayer(rec, tables, tin);
      if (matching) ++count.Payers;
    } else if (rec.startsWith('B') && matching) {
      ++count.Payees;
    }
  }
  return count;
}

TFireCount CountFireFile(const QString& path, const TFormFileTables& tables,
                        const QString& clientTin, TJobMonitor* monitor) {
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  TFireRecordReader reader(path);
  // The meter runs over the whole records the file's size holds.
  mon.Begin(int(reader.Size() / kFireLength));
  TFireCount count;
  const QString tin = DigitsOfTin(clientTin);
  bool matching = false;
  QByteArray rec;
  try {
    while (reader.Next(rec)) {
      mon.Advance(0, reader.Count());
      if (rec.startsWith('A')) {
        matching = MatchingPayer(rec, tables, tin);
        if (matching) ++count.Payers;
      } else if (rec.startsWith('B') && matching) {
        ++count.Payees;
      }
    }
  } catch (...) {
    mon.End(0, reader.Count(), false);
    throw;
  }
  mon.End(0, reader.Count(), false);
  return count;
}

QString FireNothingToImportText(const QString& file, const QString& formName) {
  return QStringLiteral("File specification\r\r") + file +
         QStringLiteral("\r\rdoes not contain any %1 returns for this filer").arg(formName);
}

namespace {

QVector<TFireColumn> CommonFireColumns(bool rawAccount) {
  using R = TFireRule;
  using W = TFireWhen;
  return {{QStringLiteral("Foreign"), 247, 1, R::Flag, QStringLiteral("1")},
          {QStringLiteral("TIN"), 12, 9, R::Raw},
          {QStringLiteral("Name1"), 248, 40},
          {QStringLiteral("Name2"), 288, 40},
          {QStringLiteral("NameControl"), 7, 4},
          {QStringLiteral("Street"), 368, 40},
          {QStringLiteral("Street2"), 408, 40},
          {QStringLiteral("City"), 448, 25, R::Trim, {}, W::Domestic},
          {QStringLiteral("State"), 488, 2, R::Trim, {}, W::Domestic},
          {QStringLiteral("Zip"), 490, 5, R::Trim, {}, W::Domestic},
          {QStringLiteral("ZipExt"), 495, 4, R::Trim, {}, W::Domestic},
          {QStringLiteral("Street3"), 448, 40, R::Trim, {}, W::Foreign},
          {QStringLiteral("Account"), 21, 20, rawAccount ? R::Raw : R::Trim}};
}

// The two-letter state whose Combined Federal/State code is `code`; empty for a blank code and
// for a code no state has.
QString StateOfCfspCode(const QString& code) {
  if (code.trimmed().isEmpty()) return QString();
  for (const fvdm::StateSeed& s : fvdm::StateList())
    if (code == QLatin1String(s.cfsp)) return QString::fromLatin1(s.id);
  return QString();
}

void FillFireColumn(fvdb::Dataset& ds, const TFireColumn& c, const QString& rec) {
  fvdb::Field* f = ds.findField(c.Field);
  if (!f) return;
  const QString v = Mid(rec, c.Start, c.Count);
  switch (c.Rule) {
    case TFireRule::Trim:
      SetText(ds, c.Field, v.trimmed());
      return;
    case TFireRule::Raw:
      SetText(ds, c.Field, v);
      return;
    case TFireRule::Flag:
      f->setAsBoolean(v == c.Value);
      return;
    case TFireRule::Amount:
      f->setAsCurrency(Vexmo::ParseCentsField(rec, c.Start, c.Count));
      return;
    case TFireRule::Integer: {
      bool ok = false;
      const qint64 n = v.trimmed().toLongLong(&ok);
      if (ok) f->setAsInteger(n);
      return;
    }
    case TFireRule::Date8:
      if (const QDate d = StrictImportDate(v, 6, 4, 0); d.isValid()) f->setAsDate(d);
      return;
    case TFireRule::Date8Required: {
      // Year, month and day rewritten as month/day/year, which must make a date.
      const QDate d = v.trimmed().isEmpty() ? QDate() : StrictImportDate(v, 6, 4, 0);
      if (!d.isValid())
        throw Vexmo::EConvertError(QStringLiteral("'%1/%2/%3' is not a valid date")
                                       .arg(v.mid(4, 2), v.mid(6, 2), v.left(4)));
      f->setAsDate(d);
      return;
    }
    case TFireRule::Decimal: {
      const QString t = v.trimmed();
      if (t.isEmpty()) return;
      static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
      if (!number.match(t).hasMatch())
        throw Vexmo::EConvertError(
            QStringLiteral("'%1' is not a valid floating point value").arg(t));
      f->setAsFloat(t.toDouble());
      return;
    }
    case TFireRule::WholeNumber: {
      bool ok = false;
      const qint64 n = v.trimmed().toLongLong(&ok);
      if (!ok)
        throw Vexmo::EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(v));
      f->setAsInteger(n);
      return;
    }
    case TFireRule::CfspState:
      SetText(ds, c.Field, StateOfCfspCode(v));
      return;
    case TFireRule::FlagNotBlank:
      if (!v.trimmed().isEmpty()) f->setAsBoolean(v == c.Value);
      return;
    case TFireRule::NotBlank:
      f->setAsBoolean(!v.trimmed().isEmpty());
      return;
  }
}

void FillFireReturn(fvdb::Dataset& ds, const TFormFileTables& t, const QString& rec,
                    const TFireImportOptions& o) {
  const bool foreign = Mid(rec, 247, 1) == QLatin1String("1");
  const bool year = PriorOrCurrentYear(Mid(rec, 2, 4));
  auto applies = [&](TFireWhen w) {
    switch (w) {
      case TFireWhen::Always:
        return true;
      case TFireWhen::Domestic:
        return !foreign;
      case TFireWhen::Foreign:
        return foreign;
      case TFireWhen::Payment:
        return o.IncludePayments;
      case TFireWhen::PaymentYear:
        return o.IncludePayments && year;
      case TFireWhen::NotPSE:
        return !o.ClientIsPSE;
    }
    return false;
  };
  // TIN type: "1" EIN, "2" SSN, N/A for a blank TIN; else the new return's value.
  const QString typeCode = Mid(rec, 11, 1);
  if (Mid(rec, 12, 9).trimmed().isEmpty()) {
    SetText(ds, QStringLiteral("TINType"), QStringLiteral("N/A"));
  } else if (typeCode == QLatin1String("1")) {
    SetText(ds, QStringLiteral("TINType"), QStringLiteral("EIN"));
  } else if (typeCode == QLatin1String("2")) {
    SetText(ds, QStringLiteral("TINType"), QStringLiteral("SSN"));
  }
  for (const TFireColumn& c : CommonFireColumns(t.FireImport.RawAccount))
    if (applies(c.When)) FillFireColumn(ds, c, rec);
  for (const TFireColumn& c : t.FireImport.Columns)
    if (applies(c.When)) FillFireColumn(ds, c, rec);
  if (t.FireImport.CfspRule) {
    const QString state = StateOfCfspCode(Mid(rec, 747, 2));
    if (!state.isEmpty()) SetText(ds, QStringLiteral("CFSP"), state);
  }
  if (!t.FireImport.StateTaxField.isEmpty()) {
    const fvdb::Field* tax = ds.findField(t.FireImport.StateTaxField);
    if (tax && FieldAmount(*tax) != Currency()) {
      const fvdb::Field* cfsp = ds.findField(QStringLiteral("CFSP"));
      QString state = cfsp ? cfsp->asString().trimmed() : QString();
      if (state.isEmpty()) state = ds.fieldByName(QStringLiteral("State")).asString();
      SetText(ds, QStringLiteral("State1"), state);
    }
  }
  if (t.FireImport.AfterFill) t.FireImport.AfterFill(ds, rec, o.IncludePayments && year);
}

}  // namespace

namespace {

// The second pass over the records `next` gives (false at the end; `number` the record's
// number in the file): one return per B record under a matching A record, in one transaction.
int ImportFireStream(const TFormServiceContext& form, const TFormFileTables& tables,
                     const std::function<bool(QByteArray&, int&)>& next, int payees,
                     const TFireImportOptions& options, TJobMonitor* monitor, bool* importing) {
  if (!form.Db || !form.Table) return 0;
  fvdb::Table& table = *form.Table;
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  const QString tin = DigitsOfTin(options.ClientTin);
  int imported = 0;
  InTransaction(form, mon, importing, [&] {
    if (table.indexName() != QLatin1String("IX_DEFAULT"))
      table.setIndexName(QStringLiteral("IX_DEFAULT"));
    mon.Begin(payees);
    bool matching = false;
    QByteArray rec;
    int number = 0;
    while (next(rec, number)) {
      if (rec.startsWith('A')) {
        matching = MatchingPayer(rec, tables, tin);
        continue;
      }
      if (!rec.startsWith('B') || !matching) continue;
      if (mon.Cancelled()) fvui::abortSilently();
      const QString text = Vexmo::PadRight(kFireLength, Vexmo::FromCp1252(rec));
      table.append();
      try {
        SetText(table, QStringLiteral("Id"), form.ClientId);
        FillFireReturn(table, tables, text, options);
        table.post();
      } catch (const Vexmo::EConvertError& e) {
        throw EBadImportData(e.message(), number);
      } catch (const fvdb::DbError& e) {
        if (ServerConnectionLost(e)) throw ConnectionLostError(e);
        throw EBadImportData(e.message(), number);
      }
      ++imported;
      mon.Advance(imported, 0);
    }
  });
  mon.End(imported, 0, false);
  return imported;
}

}  // namespace

int ImportFireRecords(const TFormServiceContext& form, const TFormFileTables& tables,
                      const QVector<QByteArray>& records, const TFireImportOptions& options,
                      TJobMonitor* monitor, bool* importing) {
  qsizetype at = 0;
  const auto next = [&](QByteArray& rec, int& number) {
    if (at >= records.size()) return false;
    rec = records.at(at++);
    number = int(at);
    return true;
  };
  const int payees = CountFireRecords(records, tables, DigitsOfTin(options.ClientTin)).Payees;
  return ImportFireStream(form, tables, next, payees, options, monitor, importing);
}

int ImportFireFile(const TFormServiceContext& form, const TFormFileTables& tables,
                   const QString& path, int payees, const TFireImportOptions& options,
                   TJobMonitor* monitor, bool* importing) {
  TFireRecordReader reader(path);
  const auto next = [&reader](QByteArray& rec, int& number) {
    if (!reader.Next(rec)) return false;
    number = reader.Count();
    return true;
  };
  return ImportFireStream(form, tables, next, payees, options, monitor, importing);
}

// --- roll forward ------------------------------------------------------------------------------

TRollForwardCounts RollForwardReturns(const TFormServiceContext& form,
                                      const TFormFileTables& tables, fvdb::Dataset& prior,
                                      const TRollForwardOptions& options, TJobMonitor* monitor,
                                      bool* importing) {
  TRollForwardCounts counts;
  if (!form.Db || !form.Table) return counts;
  fvdb::Table& table = *form.Table;
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  QStringList fields = tables.RollAlways;
  if (!options.InitializeNewYear) fields += tables.RollNewYear;
  if (!options.EraseNotes) fields << QStringLiteral("Notes");
  if (!options.EraseDescriptions) fields += tables.RollDescriptions;
  // Last year's table must hold every field that is copied into a stored column; without one
  // every return would fail to copy, so nothing is begun and the missing column is named.
  for (const QString& name : fields) {
    const fvdb::Field* to = table.findField(name);
    if (to && !to->isCalculated() && !prior.findField(name))
      throw EBadImportData(QStringLiteral("Prior year table has no column \"%1\"").arg(name));
  }
  InTransaction(form, mon, importing, [&] {
    mon.Begin(prior.recordCount());
    for (prior.first(); !prior.eof(); prior.next()) {
      if (mon.Cancelled()) fvui::abortSilently();
      const fvdb::Field* isVoid = prior.findField(QStringLiteral("Void"));
      if (options.ExcludeVoids && isVoid && isVoid->asBoolean()) {
        ++counts.Excluded;
        mon.Advance(counts.Imported, counts.Excluded);
        continue;
      }
      if (tables.RollTakes && !tables.RollTakes(prior)) {
        ++counts.Excluded;
        mon.Advance(counts.Imported, counts.Excluded);
        continue;
      }
      // Last year's text with a control character in it is refused like a bad import line.
      RefuseBadImportRow(prior, counts.Imported + counts.Excluded + 1);
      try {
        table.append();
        SetText(table, QStringLiteral("Id"), form.ClientId);
        if (tables.RollDefaults) tables.RollDefaults(table);
        for (const QString& name : fields) {
          const fvdb::Field* from = prior.findField(name);
          fvdb::Field* to = table.findField(name);
          if (!from || !to || to->isCalculated()) continue;
          if (name == QLatin1String("CFSP") && !IsCfspState(from->asString())) continue;
          if (from->isNull()) {
            to->clear();
          } else {
            to->setValue(from->value());
          }
        }
        if (tables.RollAfterCopy) tables.RollAfterCopy(table, options.InitializeNewYear);
        table.post();
        ++counts.Imported;
      } catch (const fvui::SilentAbort&) {
        throw;
      } catch (const std::exception& e) {
        // A return that cannot be copied is left out; a server gone away ends the whole run.
        if (const auto* db = dynamic_cast<const fvdb::DbError*>(&e);
            db && ServerConnectionLost(*db))
          throw ConnectionLostError(*db);
        if (table.state() != fvdb::DatasetState::Browse) table.cancel();
        ++counts.Excluded;
      }
      mon.Advance(counts.Imported, counts.Excluded);
    }
  });
  mon.End(counts.Imported, counts.Excluded, false);
  return counts;
}

// --- export ------------------------------------------------------------------------------------

TExportChoice ExportChoiceOf(const fvdb::Dataset& dataset, const TFormFileTables& tables) {
  TExportChoice c;
  for (const QString& name : tables.ExportChosen)
    if (dataset.findField(name)) c.Selected << name;
  for (const fvdb::Field* f : dataset.fields())
    if (tables.ExportOffered.contains(f->fieldName()) && !c.Selected.contains(f->fieldName()))
      c.Available << f->fieldName();
  return c;
}

}  // namespace fvfiles
