// Bulk TIN matching files: request lines, the request and Missing TIN files, response checks,
// response rows and the posting of response codes.
#include "services/BulkTin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <functional>

#include "core/FormCatalog.h"
#include "core/vexmo/PrivateFiles.h"
#include "efile/TransmittalLock.h"
#include "platform/db/Database.h"
#include "taxchild/FormServices.h"

namespace bulktin {

namespace {

// Carries returns out to semicolon-delimited request files and carries the answers back into the
// database. BuildRequest picks tables with MatchingTables and turns each record into a line with
// RequestLine, and WriteRequestFile puts the lines on disk. The last request field joins the
// record id to its table name, which is how ParseResponseLine later recovers the table and id that
// PostRows updates. ParseResponseLine cuts by position and checks nothing itself, so a line should
// pass ResponseLineFault first. The catalog's prefix set limits the tables in both directions.
struct BulkTinCode {
  const char* Long;
  const char* Short;
};
// The position in this table is the response code itself, so the rows must stay in code order.
// Each short text begins with the digit, a colon and a space; the ~REASON token of the letters
// cuts exactly those three characters off.
const BulkTinCode kBulkTinCodes[9] = {
    {"TIN and Name combination matches IRS records", "0: Matches IRS records"},
    {"Missing TIN or TIN not 9-digit numeric", "1: Missing or invalid TIN"},
    {"TIN entered is not currently issued", "2: TIN has not been issued"},
    {"TIN and Name combination does not match IRS records", "3: TIN does not match IRS records"},
    {"Invalid TIN Matching request", "4: Invalid TIN matching request"},
    {"Duplicate TIN Matching request", "5: Duplicate TIN matching request"},
    {"TIN and Name combination matches IRS SSN records", "6: TIN Matches IRS SSN records"},
    {"TIN and Name combination matches IRS EIN records", "7: TIN Matches IRS EIN records"},
    {"TIN and Name combination matches IRS SSN and EIN records",
     "8: Matches IRS SSN and EIN records"},
};

// Gives -1 for whatever is not a single digit 0 to 8 after trimming, such as "", "9" or "12".
// LongText and ShortText turn that into an empty text instead of indexing the table.
int BulkTinCodeIndex(const QString& code) {
  const QString c = code.trimmed();
  if (c.size() != 1 || c.at(0) < QLatin1Char('0') || c.at(0) > QLatin1Char('8')) return -1;
  return c.at(0).unicode() - '0';
}

// Catalog prefixes of the forms with TIN matching.
QSet<QString> BulkTinPrefixes() {
  QSet<QString> prefixes;
  for (int i = 0; i < FormCatalogRows; ++i) {
    if (FormCatalogText(i, fcTinMatching) == QLatin1String("1")) {
      const QString p = FormCatalogText(i, fcPrefix).toUpper();
      // Prefixes are kept in capitals and exactly four long because MatchingTables looks up the
      // first four letters of a table name in capitals, and PostRows looks up the four-character
      // form id cut from the account field.
      if (p.size() == 4) prefixes.insert(p);
    }
  }
  return prefixes;
}

}  // namespace

QString LongText(const QString& code) {
  const int i = BulkTinCodeIndex(code);
  return i < 0 ? QString() : QString::fromLatin1(kBulkTinCodes[i].Long);
}

QString ShortText(const QString& code) {
  const int i = BulkTinCodeIndex(code);
  return i < 0 ? QString() : QString::fromLatin1(kBulkTinCodes[i].Short);
}

QString TinTypeDigit(const QString& tinType) {
  const QString t = tinType.trimmed().toUpper();
  if (t == QLatin1String("EIN")) return QStringLiteral("1");
  if (t == QLatin1String("SSN")) return QStringLiteral("2");
  // Everything that is neither EIN nor SSN, a blank type included, falls under "3".
  return QStringLiteral("3");
}

// Fixes the width at nine, which ParseResponseLine relies on when it cuts the field by position.
// "12345" becomes "000012345", a longer value keeps its last nine characters, and a blank one
// becomes nine zeros, which the letters treat as a placeholder TIN.
QString TinNine(const QString& tin) {
  const QString t = tin.trimmed();
  if (t.size() >= 9) return t.right(9);
  return QString(9 - t.size(), QLatin1Char('0')) + t;
}

QString CleanName(const QString& name1) {
  QString out;
  for (const QChar c : name1.trimmed()) {
    const bool keep = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                      (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                      (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(' ') ||
                      c == QLatin1Char('&') || c == QLatin1Char('-');
    // Refused characters become spaces rather than vanish, so the words around them stay apart:
    // "O'Brien, Jr." ends as "O Brien Jr". The semicolon is refused too, so a name can't add a
    // field to the line.
    out += keep ? c : QLatin1Char(' ');
  }
  static const QRegularExpression spaces(QStringLiteral(" {2,}"));
  out.replace(spaces, QStringLiteral(" "));
  return out.trimmed();
}

// For example, type EIN, TIN "12345", name "Smith & Co.", id 42 and table T00WABC give
// "1;000012345;SMITH & CO;0000042T00WABC". That is three delimiters; a response adds the code as a
// fifth field and so has four.
QString RequestLine(const QString& tinType, const QString& tin, const QString& name1,
                    qint64 bulkTinId, const QString& tableName) {
  const QString name = CleanName(name1);
  if (name.isEmpty()) return QString();
  // The id has to fill exactly seven places because no delimiter parts it from the table name;
  // ParseResponseLine splits the two by position.
  QString id = QString::number(bulkTinId).rightJustified(7, QLatin1Char('0'));
  id = id.right(7);
  return (TinTypeDigit(tinType) + QLatin1Char(';') + TinNine(tin) + QLatin1Char(';') + name +
          QLatin1Char(';') + id + tableName)
      .toUpper();
}

std::optional<QString> ResponseLineFault(const QString& raw, int recordNumber) {
  QString line = raw.trimmed();
  // A closing semicolon is dropped before counting, so a line with one and a line without one both
  // need four delimiters.
  if (line.endsWith(QLatin1Char(';'))) line.chop(1);
  const int delimiters = int(line.count(QLatin1Char(';')));
  const QString tail = line.right(2);
  // The length test comes first because reading the two tail characters of a shorter line would
  // run past its end.
  const bool codeOk = line.size() >= 2 && tail.at(0) == QLatin1Char(';') &&
                      tail.at(1) >= QLatin1Char('0') && tail.at(1) <= QLatin1Char('8');
  const QString head = line.left(2);
  const bool typeOk = head == QLatin1String("1;") || head == QLatin1String("2;") ||
                      head == QLatin1String("3;");
  if (delimiters == 4 && codeOk && typeOk) return std::nullopt;
  QString reasons;
  // Reports a bad code or else a bad type, not both; the delimiter count is judged apart and can
  // join either. An empty line as record 7 gives only "(BAD DELIMITER COUNT = 0) (RECORD 7)".
  if (line.size() >= 3 && !codeOk) {
    reasons += QStringLiteral("(INVALID RESPONSE CODE ") + tail + QStringLiteral(") ");
  } else if (codeOk && !typeOk) {
    reasons += QStringLiteral("(INVALID TIN TYPE ") + head + QStringLiteral(") ");
  }
  if (delimiters != 4) {
    reasons += QStringLiteral("(BAD DELIMITER COUNT = ") + QString::number(delimiters) +
               QStringLiteral(")");
  }
  reasons += QStringLiteral(" (RECORD ") + QString::number(recordNumber) + QStringLiteral(")");
  return reasons;
}

QStringList MatchingTables(fvdb::Database& db, const QString& clientId) {
  const QSet<QString> prefixes = BulkTinPrefixes();
  QStringList tables;
  const QString client = clientId.trimmed().toUpper();
  for (const QString& name : db.tableNames()) {
    if (name.size() <= 4) continue;
    const QString prefix = name.left(4).toUpper();
    if (!prefixes.contains(prefix)) continue;
    // Compares the whole name, so client AB does not pull in the table of client ABC.
    if (!client.isEmpty() && name.toUpper() != prefix + client) continue;
    tables << name;
  }
  // The order matters to BuildRequest: it decides which records fit under the line limit and which
  // of several records with one TIN is kept.
  std::sort(tables.begin(), tables.end(),
            [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
  return tables;
}

// The flag missingTin changes three things: which records the WHERE clause selects, whether
// repeated TINs are dropped, and whether a code is added to the line. Both kinds skip voided
// returns and blank names. A normal request takes records without a result or with result 5, so
// those already answered otherwise are not sent again.
TRequestResult BuildRequest(fvdb::Database& db, const QString& clientId, bool missingTin,
                            TJobMonitor* monitor) {
  TRequestResult result;
  // Empty text and no value are one thing to the forms: both count as blank.
  const QString where =
      missingTin
          ? QStringLiteral(" WHERE (COALESCE(TRIM(TIN),'')='' OR TIN='000000000' OR "
                           "TIN='123456789') AND COALESCE(TRIM(Name1),'')<>'' AND Void=FALSE")
          : QStringLiteral(" WHERE (COALESCE(TRIM(BulkTinResult),'')='' OR BulkTinResult='5') "
                           "AND COALESCE(TRIM(Name1),'')<>'' AND TIN<>'123456789' AND Void=FALSE");
  const QStringList tables = MatchingTables(db, clientId);
  // The meter's length: the records selected, one count per table.
  qint64 selected = 0;
  // This extra pass only sizes the progress meter and is left out when nobody watches. It uses the
  // same condition as the reading pass below.
  if (monitor) {
    for (const QString& table : tables) {
      try {
        selected += db.selectValue(QStringLiteral("SELECT COUNT(*) FROM {") + table +
                                   QStringLiteral("}") + where)
                        .toLongLong();
      } catch (const std::exception&) {
        // a table without the expected columns takes no part
      }
    }
  }
  const int length = int(std::min<qint64>(selected, MaxRequestLines));
  if (monitor && length > 0) monitor->Begin(length);
  int read = 0;
  QSet<QString> seen;
  for (const QString& table : tables) {
    if (result.Lines.size() >= MaxRequestLines) {
      result.Capped = true;
      break;
    }
    QVector<fvdb::Row> rows;
    try {
      rows = db.select(QStringLiteral("SELECT TINType, TIN, Name1, BulkTinId FROM {") + table +
                       QStringLiteral("}") + where);
    } catch (const std::exception&) {
      continue;  // a table without the expected columns takes no part
    }
    // The table's own spelling: prefix and client id in capitals.
    const QString tableName = table.toUpper();
    for (const fvdb::Row& row : rows) {
      // Leaves only the loop over this table's records; the same test at the head of the outer
      // loop then stops the remaining tables.
      if (result.Lines.size() >= MaxRequestLines) {
        result.Capped = true;
        break;
      }
      ++read;
      const QString tin = TinNine(row.value(1).toString());
      // Compares the padded TIN across all tables, so "12345" and "000012345" are one TIN and the
      // first record read wins. Missing TIN files skip the test, since their records share
      // placeholder values and nearly all would be dropped as repeats.
      if (!missingTin && seen.contains(tin)) {
        ++result.Duplicates;
      } else {
        seen.insert(tin);
        QString line = RequestLine(row.value(0).toString(), row.value(1).toString(),
                                   row.value(2).toString(), row.value(3).toLongLong(), tableName);
        // A name such as "***" is not blank to the SQL condition but is blank once cleaned, so the
        // record is read yet yields no line.
        if (!line.isEmpty()) {
          // Supplies the fourth delimiter and code 1, giving the line the layout ResponseLineFault
          // accepts.
          if (missingTin) line += QStringLiteral(";1");
          result.Lines << line;
        }
      }
      if (monitor && length > 0) {
        const int written = int(result.Lines.size());
        monitor->Advance(written, read - written);
      }
    }
  }
  if (monitor) monitor->End(int(result.Lines.size()), read - int(result.Lines.size()), false);
  return result;
}

QString RequestFileName(const QString& folder, const QString& clientId, bool missingTin) {
  QString name = missingTin ? QStringLiteral("MISSING_TIN") : QStringLiteral("BULKTIN");
  if (!clientId.trimmed().isEmpty()) name += QLatin1Char('-') + clientId.trimmed().toUpper();
  return QDir(folder).filePath(name + QStringLiteral(".TXT"));
}

bool WriteRequestFile(const QString& fileName, const QStringList& lines, QString* error) {
  TTransmittalLock lock(fileName);
  QString holder, why;
  if (!lock.Acquire(30000, {}, &holder, &why)) {
    if (error) {
      *error = holder.isEmpty() ? why
                                : fileName + QStringLiteral(" is being written by ") + holder;
    }
    return false;
  }
  bool ok = true;
  if (lines.isEmpty()) {
    // A file that was not there counts as success; an earlier one must go, or its old lines could
    // be taken for the current request.
    ok = !QFileInfo::exists(fileName) || QFile::remove(fileName);
    if (!ok && error) *error = QStringLiteral("Unable to delete ") + fileName;
  } else {
    QByteArray content;
    for (const QString& line : lines) content += line.toLatin1() + "\r\n";
    ok = Vexmo::ReplacePrivateFile(fileName, content);
    if (!ok && error) *error = QStringLiteral("Unable to write ") + fileName;
  }
  // Both branches above fall through to here, so the lock is given back after a failed delete or
  // write as well.
  lock.Release();
  return ok;
}

// Cuts type and TIN by position and the rest at semicolons. "1;000012345;SMITH &
// CO;0000042T00WABC;3" gives type 1, TIN 000012345, recipient SMITH & CO, id 42, form T00W, client
// ABC and code 3.
TResponseRow ParseResponseLine(const QString& raw, int counter) {
  TResponseRow row;
  row.Counter = counter;
  QString line = raw.trimmed();
  if (line.endsWith(QLatin1Char(';'))) line.chop(1);
  row.TinType = line.left(1);
  line = line.mid(2);
  row.Tin = line.left(9);
  line = line.mid(10);
  int semi = int(line.indexOf(QLatin1Char(';')));
  row.Recipient = (semi < 0 ? line : line.left(semi)).toUpper();
  line = semi < 0 ? QString() : line.mid(semi + 1);
  semi = int(line.indexOf(QLatin1Char(';')));
  const QString account = (semi < 0 ? line : line.left(semi)).toUpper();
  row.ResultCode = semi < 0 ? QString() : line.mid(semi + 1).left(1);
  // Twelve is seven id digits, four for the form and at least one for the client. A shorter
  // account leaves the id 0 and the form empty, and PostRows then updates only the recipients.
  if (account.size() >= 12) {
    bool ok = false;
    row.BulkTinId = account.left(7).toLongLong(&ok);
    if (!ok) row.BulkTinId = 0;
    row.FormId = account.mid(7, 4);
    row.ClientId = account.mid(11);
  }
  return row;
}

QString TypeOfTin(const QString& typeDigit) {
  if (typeDigit == QLatin1String("1")) return QStringLiteral("EIN");
  if (typeDigit == QLatin1String("2")) return QStringLiteral("SSN");
  if (typeDigit == QLatin1String("3")) return QStringLiteral("N/A");
  return QString();
}

TPostResult PostRows(fvdb::Database& db, const QList<TResponseRow>& rows,
                     const std::function<bool()>& step) {
  TPostResult result;
  const QSet<QString> prefixes = BulkTinPrefixes();
  for (const TResponseRow& row : rows) {
    if (step && !step()) break;
    // The recipient update below matches by type and TIN without the id, so posting a duplicate's
    // code would overwrite the real answer stored for the same TIN.
    if (row.ResultCode == QLatin1String("5")) continue;
    ++result.Rows;
    const QString type = TypeOfTin(row.TinType);
    const QVariantMap values{{QStringLiteral("code"), row.ResultCode},
                             {QStringLiteral("id"), row.BulkTinId},
                             {QStringLiteral("type"), type},
                             {QStringLiteral("tin"), row.Tin.trimmed()}};
    // Can run twice for one row, once for the form table and once for the recipients, so Failed
    // may exceed Rows.
    auto fail = [&](const QString& why) {
      ++result.Failed;
      result.FailedWhat << QStringLiteral("ID # ") + QString::number(row.Counter) +
                               QStringLiteral(": ") + why;
    };
    // The form table: only a name the database itself holds for a TIN-matching form.
    if (!row.FormId.isEmpty()) {
      const QString table = row.FormId + row.ClientId;
      // The table name becomes part of the SQL text and can't be a bound value, so it must have a
      // TIN-matching prefix, be well formed and exist before it is used.
      if (!prefixes.contains(row.FormId) || !fvdb::Database::isValidTableName(table) ||
          !db.tableExists(table)) {
        fail(QStringLiteral("no form table ") + table);
      } else {
        try {
          // Id, type and TIN must all still agree, so a return whose TIN was corrected after the
          // request does not receive the answer for the old number.
          result.ReturnsChanged += db.execSql(
              QStringLiteral("UPDATE {") + table +
                  QStringLiteral("} SET BulkTinResult=:code WHERE BulkTinId=:id AND "
                                 "TRIM(TINType)=:type AND TRIM(TIN)=:tin"),
              values);
        } catch (const std::exception& e) {
          fail(QString::fromUtf8(e.what()));
        }
      }
    }
    // Runs whether or not the form table could be updated, because the two results are
    // independent.
    try {
      result.RecipientsChanged += db.execSql(
          QStringLiteral("UPDATE {Recipient} SET BulkTinResult=:code WHERE TRIM(TINType)=:type "
                         "AND TRIM(TIN)=:tin"),
          values);
    } catch (const std::exception& e) {
      fail(QString::fromUtf8(e.what()));
    }
  }
  return result;
}

}  // namespace bulktin
