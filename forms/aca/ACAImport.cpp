// The text imports of the 1095 windows. See ACAImport.h.
#include "forms/aca/ACAImport.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>
#include <memory>
#include <optional>

#include "controls/TopMostDialogs.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "forms/aca/ACAShared.h"
#include "forms/aca/ACAWindow.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormWindow.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/MeterMonitor.h"
#include "taxchild/ReturnIdentity.h"
#include "taxchild/ReturnImport.h"
#include "dialogs/ErrorLog.h"
#include "taxchild/TableErase.h"

namespace aca {

namespace {

// How a field of a line is stored and whether a matched return (rollup) takes it.
enum class TAcaRule { Text, Upper, Flag, Ssn, Date, Origin, Money };
enum class TAcaKeep { Never, Always, WhenNotEmpty, WhenNotZero };
struct TAcaColumn {
  int Index;
  QString Field;
  TAcaRule Rule = TAcaRule::Text;
  TAcaKeep Keep = TAcaKeep::Never;
};

const QStringList kAcaOfferList = {"1A", "1B", "1C", "1D", "1E", "1F", "1G", "1H", "1I"};
const QStringList kAcaHarborList = {"2A", "2B", "2C", "2D", "2E", "2F", "2G", "2H", "2I"};

QVector<TAcaColumn> AcaAddress(int first) {
  QVector<TAcaColumn> c;
  int i = first;
  for (const char* f : {"Street", "Street2", "City"}) c.push_back({i++, f});
  c.push_back({i++, "State", TAcaRule::Upper});
  for (const char* f : {"Zip", "ZipExt", "DeliveryPoint"}) c.push_back({i++, f});
  c.push_back({i++, "Foreign", TAcaRule::Flag});
  for (const char* f : {"ForeignCity", "ForeignState", "ForeignPostalCode"}) c.push_back({i++, f});
  c.push_back({i++, "CountryCode", TAcaRule::Upper});
  return c;
}

QVector<TAcaColumn> AcaLayout(TAcaImportKind kind) {
  QVector<TAcaColumn> c;
  switch (kind) {
    case TAcaImportKind::ResponsibleIndividuals: {
      c = {{0, "ImportID"},  {1, "Control"},       {2, "FirstName"}, {3, "MiddleInitial"},
           {4, "LastName"},  {5, "Suffix"},        {6, "NameControl"},
           {7, "TIN", TAcaRule::Ssn},              {8, "BirthDate", TAcaRule::Date}};
      c += AcaAddress(9);
      c.push_back({21, "OriginOfPolicy", TAcaRule::Origin, TAcaKeep::Always});
      c.push_back({22, "SHOPID", TAcaRule::Text, TAcaKeep::Always});
      for (int m = 0; m < kMonthSlots; ++m)
        c.push_back({23 + m, MonthColumn(m), TAcaRule::Flag, TAcaKeep::Always});
      c.push_back({36, "Printed", TAcaRule::Flag});
      c.push_back({37, "Email", TAcaRule::Text, TAcaKeep::WhenNotEmpty});
      break;
    }
    case TAcaImportKind::Employees: {
      c = {{0, "ImportID"},  {1, "Control"}, {2, "EmployeeId"}, {3, "FirstName"},
           {4, "MiddleInitial"}, {5, "LastName"}, {6, "Suffix"}, {7, "NameControl"},
           {8, "TIN", TAcaRule::Ssn}};
      c += AcaAddress(9);
      c.push_back({21, "PlanStart", TAcaRule::Text, TAcaKeep::WhenNotEmpty});
      c.push_back({22, "SelfInsured", TAcaRule::Flag});
      for (int m = 0; m < kMonthSlots; ++m) {
        c.push_back({23 + 3 * m, MonthColumn(m, "C"), TAcaRule::Upper, TAcaKeep::WhenNotEmpty});
        c.push_back({24 + 3 * m, MonthColumn(m, "P"), TAcaRule::Money, TAcaKeep::WhenNotZero});
        c.push_back({25 + 3 * m, MonthColumn(m, "H"), TAcaRule::Upper, TAcaKeep::WhenNotEmpty});
      }
      c.push_back({62, "Printed", TAcaRule::Flag});
      c.push_back({63, "Email", TAcaRule::Text, TAcaKeep::WhenNotEmpty});
      break;
    }
    case TAcaImportKind::CoveredIndividuals: {
      c = {{0, "ImportID"}, {1, "FirstName"}, {2, "MiddleInitial"}, {3, "LastName"},
           {4, "Suffix"},   {5, "NameControl"}, {6, "TIN", TAcaRule::Ssn},
           {7, "BirthDate", TAcaRule::Date}};
      for (int m = 0; m < kMonthSlots; ++m) c.push_back({8 + m, MonthColumn(m), TAcaRule::Flag});
      break;
    }
  }
  return c;
}

QString AcaSsn(const QString& text) {
  if (std::none_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.isSpace(); }))
    return text;  // the usual SSN: nothing to take out
  QString out;
  for (QChar ch : text)
    if (!ch.isSpace()) out += ch;
  return out;
}

// A code of a list (trimmed, commas removed); empty passes.
bool AcaCodeOk(const QString& value, const QStringList& list) {
  if (value.isEmpty()) return true;
  QString v = value.trimmed();
  v.remove(QLatin1Char(','));
  return v.isEmpty() || list.contains(v);
}

void AcaCheckLine(const QStringList& f, TAcaImportKind kind, int record) {
  auto bad = [record](const QString& text) { throw EBadImportData(text, record); };
  const int ssnAt = kind == TAcaImportKind::Employees ? 8
                    : kind == TAcaImportKind::CoveredIndividuals ? 6
                                                                 : 7;
  const QString ssn = AcaSsn(f.at(ssnAt));
  if (!ssn.isEmpty() && ssn.size() != 9) bad(QStringLiteral("Invalid Social Security # ") + ssn);
  if (kind == TAcaImportKind::Employees) {
    if (ssn.isEmpty()) bad(QStringLiteral("SSN is required"));
    for (int m = 0; m < kMonthSlots; ++m)
      if (!AcaCodeOk(f.at(23 + 3 * m), kAcaOfferList))
        bad(QStringLiteral("Invalid ") + "Offer of Coverage" + " Code: " + f.at(23 + 3 * m));
    for (int m = 0; m < kMonthSlots; ++m)
      if (!fvdb::Currency::parse(f.at(24 + 3 * m)))
        bad(QStringLiteral("Emp. Share for ") + MonthPrefixes[m] + " (" + f.at(24 + 3 * m) +
            ") is invalid.");
    for (int m = 0; m < kMonthSlots; ++m)
      if (!AcaCodeOk(f.at(25 + 3 * m), kAcaHarborList))
        bad(QStringLiteral("Invalid ") + "Section 4980H Safe Harbor" + " Code: " +
            f.at(25 + 3 * m));
    return;
  }
  const int dateAt = kind == TAcaImportKind::CoveredIndividuals ? 7 : 8;
  QDate born;
  try {
    born = AcaImportDate(f.at(dateAt));
  } catch (EBadImportData& e) {
    e.setRecord(record);
    throw;
  }
  if (ssn.isEmpty() && !born.isValid()) bad(QStringLiteral("SSN or Date of Birth required"));
  if (kind == TAcaImportKind::ResponsibleIndividuals) {
    const QString origin = f.at(21).toUpper();
    // Text order: "A" to "F" pass, and so does "B2" (its first letter is kept).
    if (origin < QLatin1String("A") || origin > QLatin1String("F"))
      bad(QStringLiteral("Invalid ") + "Origin of Policy" + ": " + f.at(21));
  } else {
    bool any = false;
    for (int i = 8; i <= 20; ++i) any = any || f.at(i) == QLatin1String("X");
    if (!any) bad(QStringLiteral("Months of Coverage not specified"));
  }
}

// A column of the layout with the field it is stored in, found once per import rather than by
// name for every value.
struct TAcaTarget {
  const TAcaColumn* Column;
  fvdb::Field* Field;
};

QVector<TAcaTarget> AcaTargets(const QVector<TAcaColumn>& layout, const fvdb::Dataset& row) {
  QVector<TAcaTarget> out;
  out.reserve(layout.size());
  for (const TAcaColumn& c : layout) out.push_back({&c, &row.fieldByName(c.Field)});
  return out;
}

// Stores one field of a line (`tinType`: the row's TINType, set with an SSN). A flag or amount
// the row already holds (a new return's default) is not set again.
void AcaStore(const TAcaTarget& t, const QString& value, fvdb::Field& tinType) {
  fvdb::Field& f = *t.Field;
  switch (t.Column->Rule) {
    case TAcaRule::Text:
      f.setAsString(value);
      break;
    case TAcaRule::Upper:
      f.setAsString(value.toUpper());
      break;
    case TAcaRule::Flag: {
      const bool on = value == QLatin1String("X");
      if (f.isNull() || f.asBoolean() != on) f.setAsBoolean(on);
      break;
    }
    case TAcaRule::Ssn:
      f.setAsString(AcaSsn(value));
      tinType.setAsString(QStringLiteral("SSN"));
      break;
    case TAcaRule::Date: {
      const QDate d = AcaImportDate(value);
      if (d.isValid())
        f.setAsDate(d);
      else
        f.clear();
      break;
    }
    case TAcaRule::Origin:
      f.setAsString(value.toUpper().left(1));
      break;
    case TAcaRule::Money: {
      const fvdb::Currency amount = fvdb::Currency::parse(value).value_or(fvdb::Currency());
      if (f.isNull() || f.asCurrency().stored() != amount.stored()) f.setAsCurrency(amount);
      break;
    }
  }
}

bool AcaKept(const TAcaTarget& t, const QString& value) {
  switch (t.Column->Keep) {
    case TAcaKeep::Never:
      return false;
    case TAcaKeep::Always:
      return true;
    case TAcaKeep::WhenNotEmpty:
      return !value.isEmpty() &&
             value.compare(t.Field->asString().trimmed(), Qt::CaseSensitive) != 0;
    case TAcaKeep::WhenNotZero:
      return fvdb::Currency::parse(value).value_or(fvdb::Currency()).stored() != 0;
  }
  return false;
}

bool AcaLineOfClient(const QStringList& f, const QString& clientId) {
  return f.last().trimmed().toUpper() == clientId.trimmed().toUpper();
}

}  // namespace

QList<fvfiles::TImportSchema> AcaImportSchemas(bool employees,
                                               const std::function<QString(const QString&)>& caption) {
  using fvfiles::TSchemaKind;
  auto schema = [&](TAcaImportKind kind, const QString& name, const QString& title) {
    fvfiles::TImportSchema s;
    s.Name = name;
    s.Title = title;
    s.ColumnCount = AcaImportFieldCount(kind);
    const QVector<TAcaColumn> layout = AcaLayout(kind);
    for (int i = 0; i < s.ColumnCount; ++i) {
      fvfiles::TSchemaColumn c;
      c.Column = i;
      c.Kind = i == s.ColumnCount - 1 ? TSchemaKind::ClientId : TSchemaKind::Unused;
      for (const TAcaColumn& a : layout) {
        if (a.Index != i) continue;
        c.Field = a.Field;
        c.Caption = caption ? caption(a.Field) : QString();
        switch (a.Rule) {
          case TAcaRule::Text:
            c.Kind = TSchemaKind::Text;
            break;
          case TAcaRule::Upper:
            c.Kind = TSchemaKind::Upper;
            break;
          case TAcaRule::Flag:
            c.Kind = TSchemaKind::CheckBox;
            break;
          case TAcaRule::Ssn:
            c.Kind = TSchemaKind::Tin;
            break;
          case TAcaRule::Date:
            c.Kind = TSchemaKind::Date;
            break;
          case TAcaRule::Origin:
            c.Kind = TSchemaKind::Upper;
            c.Caption = QStringLiteral("origin of the policy: A to F");
            break;
          case TAcaRule::Money:
            c.Kind = TSchemaKind::Amount;
            break;
        }
      }
      s.Columns << c;
    }
    // The line's id ties the covered individuals to their return; the coverage of all twelve
    // months is marked, and the policy's origin given, as every line needs.
    s.Sample = [](const fvfiles::TSchemaColumn& c, int line) -> QString {
      if (c.Field == QLatin1String("ImportID")) return QString::number(line);
      if (c.Field == MonthColumn(0) && c.Kind == fvfiles::TSchemaKind::CheckBox)
        return QStringLiteral("X");
      if (c.Field == QLatin1String("OriginOfPolicy")) return QStringLiteral("B");
      if (c.Field == QLatin1String("BirthDate")) return QString();
      return QString();
    };
    return s;
  };
  const QString form = employees ? QStringLiteral("1095-C") : QStringLiteral("1095-B");
  return {employees ? schema(TAcaImportKind::Employees, form,
                             QStringLiteral("Form 1095-C: employees"))
                    : schema(TAcaImportKind::ResponsibleIndividuals, form,
                             QStringLiteral("Form 1095-B: responsible individuals")),
          schema(TAcaImportKind::CoveredIndividuals, form + QStringLiteral("-COVERED"),
                 QStringLiteral("Form ") + form + QStringLiteral(": covered individuals"))};
}

int AcaImportFieldCount(TAcaImportKind kind) {
  switch (kind) {
    case TAcaImportKind::ResponsibleIndividuals:
      return 39;
    case TAcaImportKind::Employees:
      return 65;
    case TAcaImportKind::CoveredIndividuals:
      return 22;
  }
  return 0;
}

QDate AcaImportDate(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  bool digits = !t.isEmpty();
  for (QChar ch : t) digits = digits && ch.isDigit();
  QDate d;
  if (digits && t.size() == 6) {
    const int yy = t.mid(4, 2).toInt();
    int year = 2000 + yy;
    d = QDate(year, t.left(2).toInt(), t.mid(2, 2).toInt());
    if (d.isValid() && year > 2015) d = QDate(1900 + yy, d.month(), d.day());
  } else if (digits && t.size() == 8) {
    d = QDate(t.mid(4, 4).toInt(), t.left(2).toInt(), t.mid(2, 2).toInt());
  } else if (t.count(QLatin1Char('/')) == 2) {
    const QStringList p = t.split(QLatin1Char('/'));
    bool okM = false, okD = false, okY = false;
    const int m = p.at(0).toInt(&okM), day = p.at(1).toInt(&okD);
    int y = p.at(2).toInt(&okY);
    if (okY && p.at(2).size() <= 2) y += y + 2000 > 2015 ? 1900 : 2000;
    if (okM && okD && okY) d = QDate(y, m, day);
  }
  if (!d.isValid())
    throw EBadImportData(QStringLiteral("'") + t + QStringLiteral("' is not a valid date"));
  return d;
}

namespace {

// Pass 1's work on one line (`record` counts from 1): its fields split, trimmed and checked;
// empty for a blank line.
QStringList ScanAcaLine(const QString& line, TAcaImportKind kind, int record) {
  if (line.trimmed().isEmpty()) return {};
  RefuseBadImportLine(line, record);
  QStringList f = Vexmo::SplitCommaText(line);
  for (QString& v : f) v = v.trimmed();
  if (f.size() != AcaImportFieldCount(kind)) {
    if (record == 1) throw EBadImportFile(QString());
    throw EBadImportData(QStringLiteral("Bad schema"), record);
  }
  AcaCheckLine(f, kind, record);
  return f;
}

void CountAcaLine(const QStringList& f, const QString& clientId, TAcaImportScan& scan) {
  if (!f.last().isEmpty()) scan.AnyClientId = true;
  if (AcaLineOfClient(f, clientId)) ++scan.ClientCount;
  ++scan.RecordCount;
}

}  // namespace

TAcaImportScan ScanAcaImport(const QStringList& lines, TAcaImportKind kind,
                             const QString& clientId) {
  TAcaImportScan scan;
  int record = 0;
  for (const QString& line : lines) {
    QStringList f = ScanAcaLine(line, kind, ++record);
    if (f.isEmpty()) continue;
    CountAcaLine(f, clientId, scan);
    scan.Lines.push_back(std::move(f));
  }
  return scan;
}

TAcaImportScan ScanAcaImportFile(const QString& path, TAcaImportKind kind,
                                 const QString& clientId) {
  TAcaImportScan scan;
  scan.Path = path;
  int record = 0;
  fvfiles::ForEachTextLine(path, [&](const QString& line) {
    const QStringList f = ScanAcaLine(line, kind, ++record);
    if (!f.isEmpty()) CountAcaLine(f, clientId, scan);
  });
  return scan;
}

TAcaImportResult PostAcaImport(fvform::TFormWindow& w, const TAcaImportScan& scan,
                               TAcaImportKind kind, const TAcaImportOptions& options,
                               TJobMonitor* monitor) {
  TAcaImportResult result;
  TJobMonitor none;
  TJobMonitor& mon = monitor ? *monitor : none;
  fvdb::Table& returns = *w.txForm;
  fvdb::Table* rows = w.txFormD.get();
  fvdb::Database& db = returns.database();
  const QVector<TAcaColumn> layout = AcaLayout(kind);
  const bool detail = kind == TAcaImportKind::CoveredIndividuals;
  if (detail && !rows) return result;
  const QString index = returns.indexName();
  const QString link = w.Description().Detail.LinkField;
  w.Importing = true;
  returns.disableControls();
  if (rows) rows->disableControls();
  // The window's controls and counts do not follow each line: they are brought up to date once,
  // at the end.
  const bool sourceOn = w.DataSource && w.DataSource->enabled();
  const bool detailSourceOn = w.DataSourceD && w.DataSourceD->enabled();
  if (sourceOn) w.DataSource->setEnabled(false);
  if (detailSourceOn) w.DataSourceD->setEnabled(false);
  // Nor do the covered individuals follow the returns: a return written does not fetch its rows
  // again, and a covered individual takes its return's link value from the look-up below
  // instead of the window moving to the return. The rows follow again (fetched once) at the end.
  const bool linked = rows && rows->masterLinkEnabled();
  struct Done {
    fvform::TFormWindow& w;
    fvdb::Table& returns;
    fvdb::Table* rows;
    QString index;
    bool sourceOn, detailSourceOn, linked;
    ~Done() {
      w.Importing = false;
      try {
        if (linked) rows->setMasterLinkEnabled(true);
        returns.setIndexName(index);
        returns.first();
      } catch (const std::exception&) {
      }
      while (returns.controlsDisabled()) returns.enableControls();
      if (rows)
        while (rows->controlsDisabled()) rows->enableControls();
      if (sourceOn) w.DataSource->setEnabled(true);
      if (detailSourceOn) w.DataSourceD->setEnabled(true);
      fvui::runGuarded([this] {
        w.UpdateRecordLabel();
        w.UpdateDetailCount();
      });
    }
  } done{w, returns, rows, index, sourceOn, detailSourceOn, linked};
  if (linked) rows->setMasterLinkEnabled(false);
  // The matched return (by SSN, or by import id for a covered individual): the first return
  // holding the key in the order of the table's index led by the key column (IX_TIN,
  // IX_IMPORTID: without regard to case, first written first among equal keys), found by a
  // seek of a read-only cursor of its own that sees the returns written so far. Of a return its
  // Counter (the window moves there), of a covered individual's return its link value.
  const QString keyColumn = detail ? QStringLiteral("ImportID") : QStringLiteral("TIN");
  QString keyIndex;
  for (const fvdb::IndexDef& ix : db.tableDef(returns.tableName()).indexes) {
    const QStringList columns = ix.columnList();
    if (!columns.isEmpty() && columns.first().compare(keyColumn, Qt::CaseInsensitive) == 0 &&
        ix.option == fvdb::IndexOption::CaseInsensitive) {
      keyIndex = ix.name;
      break;
    }
  }
  if (keyIndex.isEmpty())
    throw fvdb::DbError(fvdb::ErrorCode::General,
                        QStringLiteral("No index of ") + returns.tableName() +
                            QStringLiteral(" is led by ") + keyColumn);
  fvdb::Table finder(db);
  finder.setTableName(returns.tableName());
  finder.setReadOnly(true);
  finder.setIndexName(keyIndex);
  finder.open();
  const QString resultColumn = detail ? link : QStringLiteral("Counter");
  const auto find = [&finder, &resultColumn](const QString& key) -> std::optional<QVariant> {
    if (!finder.findKey({key})) return std::nullopt;
    const fvdb::Field& f = finder.fieldByName(resultColumn);
    if (f.isNull()) return QVariant();
    return f.value();
  };
  const QString counter = QStringLiteral("Counter");
  fvdb::Dataset& target = detail ? static_cast<fvdb::Dataset&>(*rows) : returns;
  const QVector<TAcaTarget> targets = AcaTargets(layout, target);
  fvdb::Field& tinType = target.fieldByName(QStringLiteral("TINType"));
  fvdb::Field* linkField = detail ? &rows->fieldByName(link) : nullptr;
  std::optional<TAcaImportedRows> importedRows;
  if (detail) importedRows.emplace(w);
  // The covered individuals of a return mostly follow each other: the look-up of the line before
  // serves a line with the same import id (no return is written meanwhile).
  QString lastImportId;
  std::optional<QVariant> lastFound;
  bool erased = false;
  db.startTransaction();
  try {
    // New returns draw their Bulk TIN ids through one prepared look-up for the whole import.
    fvform::TReturnIdentityBatch identities(returns);
    // A new row stays the current record as written: nothing is read back after each insert.
    struct PlacedAsWritten {
      fvdb::Table* t;
      explicit PlacedAsWritten(fvdb::Table* table) : t(table) {
        if (t) t->setInsertsPlacedAsWritten(true);
      }
      ~PlacedAsWritten() {
        if (t) t->setInsertsPlacedAsWritten(false);
      }
    } placedReturns(&returns), placedRows(rows);
    if (options.EraseExisting) {
      // Both tables, or the covered individuals alone, and only when no other user holds them.
      QStringList erase;
      if (!detail) erase << returns.tableName();
      if (rows) erase << rows->tableName();
      fvform::EmptyTablesOrAbort(db, erase);
      erased = true;
      returns.refresh();
      if (rows) rows->refresh();
    }
    returns.setIndexName(QStringLiteral("IX_DEFAULT"));
    // The return the window stands on, found by its Counter (the order's key): a line rolled up
    // into the same return as the line before needs no move.
    const auto standOn = [&](const QVariant& wanted) {
      const fvdb::Field& at = returns.fieldByName(counter);
      if (!at.isNull() && at.asInteger() == wanted.toLongLong()) return true;
      return returns.findKey({wanted});
    };
    mon.Begin(scan.RecordCount);
    int skipped = 0;
    const auto post = [&](const QStringList& f) {
      mon.Advance(result.Added + result.Updated, skipped);
      if (options.OnlyActiveClient && !AcaLineOfClient(f, w.ClientId)) {
        ++skipped;
        return;
      }
      if (detail) {
        const QString& importId = f.at(0);
        if (!importId.isEmpty() && importId != lastImportId) {
          lastFound = find(importId);
          lastImportId = importId;
        }
        const std::optional<QVariant> found = importId.isEmpty() ? std::nullopt : lastFound;
        if (!found) {
          result.NotFound << (importId.isEmpty()
                                  ? QStringLiteral("An Import ID was not specified for %1, %2")
                                        .arg(f.at(3), f.at(1))
                                  : QStringLiteral("%1 with Import ID \"%2\" was not found on "
                                                   "client \"%3\"")
                                        .arg(w.Description().RecipientNoun ==
                                                     QLatin1String("employee")
                                                 ? QStringLiteral("An Employee")
                                                 : QStringLiteral("A Responsible Individual"),
                                             importId, w.ClientId));
          ++skipped;
          return;
        }
        rows->append();
        // The link value as a new row takes it from its return (trimmed text).
        linkField->setAsString(found->toString().trimmed());
        for (const TAcaTarget& t : targets) AcaStore(t, f.at(t.Column->Index), tinType);
        rows->post();
        ++result.Added;
        return;
      }
      const QString ssn = AcaSsn(f.at(kind == TAcaImportKind::Employees ? 8 : 7));
      bool matched = false;
      if (options.Rollup && !ssn.isEmpty())
        if (const std::optional<QVariant> found = find(ssn)) matched = standOn(*found);
      if (matched) {
        returns.edit();
        for (const TAcaTarget& t : targets)
          if (AcaKept(t, f.at(t.Column->Index))) AcaStore(t, f.at(t.Column->Index), tinType);
        returns.post();
        ++result.Updated;
      } else {
        returns.append();
        for (const TAcaTarget& t : targets) AcaStore(t, f.at(t.Column->Index), tinType);
        returns.post();
        ++result.Added;
      }
    };
    if (scan.Path.isEmpty()) {
      for (const QStringList& f : scan.Lines) post(f);
    } else {
      // Pass 2 reads the file again: every line is checked again as it is stored, so a file
      // changed since pass 1 stores no line pass 1 would have refused.
      int record = 0;
      fvfiles::ForEachTextLine(scan.Path, [&](const QString& line) {
        const QStringList f = ScanAcaLine(line, kind, ++record);
        if (!f.isEmpty()) post(f);
      });
    }
    db.commit();
    mon.End(result.Added + result.Updated, skipped, false);
  } catch (...) {
    mon.End(result.Added + result.Updated, 0, false);
    if (returns.state() != fvdb::DatasetState::Browse) returns.cancel();
    if (rows && rows->state() != fvdb::DatasetState::Browse) rows->cancel();
    // What was written before the failing line stays, the erase too: an import is committed
    // in every case.
    if (db.inTransaction()) db.commit();
    returns.refresh();
    if (rows) rows->refresh();
    if (erased && !detail)
      if (auto* aca = qobject_cast<TAcaWindow*>(&w)) aca->RecordsErased();
    throw;
  }
  returns.refresh();
  if (rows) rows->refresh();
  if (options.EraseExisting && !detail)
    if (auto* aca = qobject_cast<TAcaWindow*>(&w)) aca->RecordsErased();
  return result;
}

void RunAcaTextImport(fvform::TFormWindow& w, TAcaImportKind kind) {
  if (!w.txForm->active() || w.txForm->state() != fvdb::DatasetState::Browse) return;
  const bool detail = kind == TAcaImportKind::CoveredIndividuals;
  const QString client = w.ClientId;
  TTopMostOpenDialog open;
  open.HelpContext = 1770;  // the text imports
  open.Title = (detail ? QStringLiteral("Locate the Covered Individual Text File for Client \"")
                       : QStringLiteral("Locate the ASCII Text File for Client \"")) +
               client + QLatin1Char('"');
  open.Filter = QStringLiteral("Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  open.FilterIndex = 1;
  open.InitialDir = fvMain ? fvMain->Settings().TextImportFolder : QString();
  if (!open.Execute(&w)) return;
  // However the import ends once its file is chosen (imported, refused, declined at a
  // question), the cursor is left in the control-number box.
  struct FocusAfter {
    fvform::TFormWindow& w;
    ~FocusAfter() {
      if (w.RecordFocus && w.RecordFocus->isVisible() && w.RecordFocus->isEnabled())
        w.RecordFocus->setFocus();
    }
  } focusAfter{w};
  const QString path = open.FileName;
  const QFileInfo info(path);
  if (fvMain) fvMain->Settings().TextImportFolder = info.absolutePath();
  const QString formName =
      detail ? QStringLiteral("Covered Individual") : w.Description().FormName;
  TAcaImportScan scan;
  try {
    scan = ScanAcaImportFile(path, kind, client);
  } catch (const EBadImportFile&) {
    ShowBadImportFile(path, formName);
    return;
  } catch (const EBadImportData& e) {
    ShowBadImportData(path, e);
    return;
  }
  bool onlyClient = false;
  if (scan.AnyClientId) {
    // The start-up's dialog (kept for the run), else one for this import.
    std::unique_ptr<TfmASCImportDialog> own;
    if (!fmASCImportDialog) own = std::make_unique<TfmASCImportDialog>(&w);
    TfmASCImportDialog& dlg = fmASCImportDialog ? *fmASCImportDialog : *own;
    dlg.SetTaxForm(w.Description().FormName);
    dlg.SetImportPath(info.absolutePath());
    dlg.SetImportFile(info.fileName());
    dlg.SetClientId(client);
    dlg.SetTotalCount(scan.RecordCount);
    dlg.SetFilteredCount(scan.ClientCount);
    if (fvui::prompter().execDialog(dlg) != QDialog::Accepted) return;
    onlyClient = dlg.FilterChecked();
  }
  const int count = onlyClient ? scan.ClientCount : scan.RecordCount;
  if (Vexmo::ConfirmImport(TextImportQuestion(info.fileName(), info.absolutePath(), count)) !=
      Vexmo::IDYES)
    return;
  std::unique_ptr<TfmTwoPass> ownTwo;
  if (!fmTwoPass) ownTwo = std::make_unique<TfmTwoPass>(&w);
  TfmTwoPass& two = fmTwoPass ? *fmTwoPass : *ownTwo;
  if (detail) two.DisableRollupChoice();
  if (fvui::prompter().execDialog(two) != QDialog::Accepted) return;
  TAcaImportOptions options;
  options.OnlyActiveClient = onlyClient;
  options.Rollup = !detail && two.Choice() == 1;
  options.EraseExisting = two.GetEraseExisting();
  if (detail && w.WarningLog) w.WarningLog->ClearLog();
  TAcaImportResult result;
  // The main window's meter over the lines, "Importing..." with the file's name from 500 lines.
  TMeterMonitor meter(w, QStringLiteral("Importing..."), info.fileName(), 500, false);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    result = PostAcaImport(w, scan, kind, options, &meter);
  } catch (const EBadImportData& e) {
    QGuiApplication::restoreOverrideCursor();
    ShowBadImportData(path, e);
    return;
  } catch (const EBadImportFile&) {  // the file could not be read again
    QGuiApplication::restoreOverrideCursor();
    ShowBadImportFile(path, formName);
    return;
  } catch (...) {
    QGuiApplication::restoreOverrideCursor();
    throw;
  }
  QGuiApplication::restoreOverrideCursor();
  w.RefreshPayerHeader();
  if (!result.NotFound.isEmpty() && w.WarningLog) {
    w.WarningLog->AddLines(result.NotFound);
    w.WarningLog->ShowLog();
  }
}

}  // namespace aca
