// The W-2c text import. See W2CImport.h.
#include "forms/w2c/W2CImport.h"

#include <QApplication>
#include <QFileInfo>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/TextFileLines.h"
#include "forms/w2c/fmW2C.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "shell/Main.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/ReturnIdentity.h"

namespace {

// The program's reporting year: the last four characters of its name.
const QString& W2CProgramYear() {
  // Check refuses years above this one, the schema's caption quotes it and the sample uses the
  // year before it, so all three move together when it changes.
  static const QString year = QStringLiteral("FV2015").right(4);
  return year;
}

// The text fields of a line: position and column.
struct W2CTextField {
  // Counted from 0, as an index into the split line.
  int pos;
  const char* column;
};
// Positions 0, 14 and 18 are missing here because the year, the foreign flag and the SSN are
// converted differently and have their own tables below.
const W2CTextField kW2CTexts[] = {
    {1, "FirstName"},     {2, "PFirstName"},  {3, "MiddleInitial"}, {4, "PMiddleInitial"},
    {5, "LastName"},      {6, "PLastName"},   {7, "Suffix"},        {8, "Street"},
    {9, "Street2"},       {10, "City"},       {11, "State"},        {12, "Zip"},
    {13, "ZipExt"},       {15, "ForeignState"}, {16, "ForeignPostalCode"}, {17, "CountryCode"},
    {19, "IncorrectSSN"}};
const W2CTextField kW2CFlags[] = {{14, "Foreign"}};
const W2CTextField kW2CYear = {0, "Year"};
const W2CTextField kW2CSsn = {18, "SSN"};

// One side's box fields: flags at `first`, amounts of boxes 1-8 at first+3, box 9 skipped,
// 10 and 11, box 12, box 14 and the two state lines.
struct W2CSide {
  const char* prefix;
  int first;
};
// A side takes 39 fields: 3 flags, 8 amounts, the skipped one, 2 amounts, 8 for box 12, 3 for box
// 14 and 14 for the state lines. So P runs from 20 to 58 and C from 59 to 97.
const W2CSide kW2CSides[] = {{"P", 20}, {"C", 59}};

enum class W2CKind {
  Text,    // cut to the column's width
  Flag,    // true when the field holds any text
  Amount,  // a plain decimal number of dollars
  Year,    // four digits, 1990 to the program's year
  Ssn      // empty or nine characters once blanks are removed; stored without them
};
struct W2CField {
  int pos;
  QString column;
  W2CKind kind;
};

// Every field a line is read into (the former box 9 of each side is not read).
const QVector<W2CField>& W2CLineFields() {
  // Built once and shared by the schema and both passes, so they cannot disagree about where a
  // column stands.
  static const QVector<W2CField> fields = [] {
    QVector<W2CField> out;
    out.push_back({kW2CYear.pos, QString::fromLatin1(kW2CYear.column), W2CKind::Year});
    out.push_back({kW2CSsn.pos, QString::fromLatin1(kW2CSsn.column), W2CKind::Ssn});
    for (const W2CTextField& t : kW2CTexts) out.push_back({t.pos, QString::fromLatin1(t.column), W2CKind::Text});
    for (const W2CTextField& t : kW2CFlags) out.push_back({t.pos, QString::fromLatin1(t.column), W2CKind::Flag});
    for (const W2CSide& s : kW2CSides) {
      const QString p = QString::fromLatin1(s.prefix);
      // The position advances with each field, so the order of the statements below is the order
      // of the file. A field added or moved here shifts all that follow it on the side.
      int at = s.first;
      for (const char* f : {"STA", "RET", "TPS"}) out.push_back({at++, p + QString::fromLatin1(f), W2CKind::Flag});
      for (const char* f : {"Wages", "Federal", "SSWages", "SSTax", "MDWages", "MDTax", "SSTips", "AllTips"})
        out.push_back({at++, p + QString::fromLatin1(f), W2CKind::Amount});
      // Stepping over it keeps the later fields in place: position 31 on the P side and 70 on the
      // C side are passed by, and DepCare follows at 32 and 71.
      ++at;  // the former box 9
      for (const char* f : {"DepCare", "Nonqual"}) out.push_back({at++, p + QString::fromLatin1(f), W2CKind::Amount});
      for (int i = 1; i <= 4; ++i) {
        out.push_back({at++, p + QStringLiteral("B12Code%1").arg(i), W2CKind::Text});
        out.push_back({at++, p + QStringLiteral("B12Amt%1").arg(i), W2CKind::Amount});
      }
      for (int i = 1; i <= 3; ++i) out.push_back({at++, p + QStringLiteral("B14Line%1").arg(i), W2CKind::Text});
      // Seven fields a line: on the P side, the first state line takes positions 45 to 51 and the
      // second 52 to 58.
      for (int line = 1; line <= 2; ++line) {
        const QString n = QString::number(line);
        out.push_back({at++, p + QStringLiteral("State") + n, W2CKind::Text});
        out.push_back({at++, p + QStringLiteral("State") + n + QStringLiteral("ID"), W2CKind::Text});
        out.push_back({at++, p + QStringLiteral("State") + n + QStringLiteral("Wages"), W2CKind::Amount});
        out.push_back({at++, p + QStringLiteral("State") + n + QStringLiteral("Tax"), W2CKind::Amount});
        out.push_back({at++, p + QStringLiteral("Local") + n, W2CKind::Text});
        out.push_back({at++, p + QStringLiteral("Local") + n + QStringLiteral("Wages"), W2CKind::Amount});
        out.push_back({at++, p + QStringLiteral("Local") + n + QStringLiteral("Tax"), W2CKind::Amount});
      }
    }
    // In builds with assertions, this catches a field list whose end no longer agrees with the
    // field count that Check demands of a line.
    Q_ASSERT(out.back().pos == TW2CTextImport::kFieldCount - 1);
    return out;
  }();
  return fields;
}

// An amount field: a plain decimal number of dollars ("." for the point, no separators).
// An optional "-", then digits with at most one point and at least one digit.
std::optional<fvdb::Currency> W2CAmount(const QString& text) {
  const QString t = text.trimmed();
  // Parsing is tried only on text that passed the test. Both passes come through here, so they
  // agree on what an amount is.
  if (!Vexmo::IsPlainDecimal(t, false)) return std::nullopt;
  return fvdb::Currency::parse(t);
}

}  // namespace

fvfiles::TImportSchema W2CImportSchema(const std::function<QString(const QString& field)>& caption) {
  using fvfiles::TSchemaKind;
  fvfiles::TImportSchema s;
  s.Name = QStringLiteral("W-2C");
  s.Title = QStringLiteral("Form W-2c");
  s.ColumnCount = TW2CTextImport::kFieldCount;
  // Every position first gets an unused column, so those that no field claims, the two skipped
  // ones, still appear in the schema and the column index equals the position.
  for (int i = 0; i < s.ColumnCount; ++i) {
    fvfiles::TSchemaColumn c;
    c.Column = i;
    c.Kind = TSchemaKind::Unused;
    s.Columns << c;
  }
  for (const W2CField& f : W2CLineFields()) {
    fvfiles::TSchemaColumn& c = s.Columns[f.pos];
    c.Field = f.column;
    // The callback may be empty, in which case the captions stay unset, apart from the year's,
    // which is replaced below in any case.
    if (caption) c.Caption = caption(f.column);
    switch (f.kind) {
      case W2CKind::Text:
        c.Kind = TSchemaKind::Text;
        break;
      case W2CKind::Flag:
        c.Kind = TSchemaKind::CheckBox;
        break;
      case W2CKind::Amount:
        c.Kind = TSchemaKind::Decimal;
        break;
      case W2CKind::Year:
        c.Kind = TSchemaKind::Number;
        c.Caption = QStringLiteral("Reporting year corrected (four digits, 1990 to ") +
                    W2CProgramYear() + QLatin1Char(')');
        break;
      case W2CKind::Ssn:
        c.Kind = TSchemaKind::Tin;
        break;
    }
  }
  // The sample corrects a return of the year before the program's, sent to a ZIP code, with
  // last names that fit their column.
  s.Sample = [](const fvfiles::TSchemaColumn& c, int line) -> QString {
    // With a program year of 2015 the sample says 2014, which lies inside the range that Check
    // accepts.
    if (c.Field == QLatin1String(kW2CYear.column))
      return QString::number(W2CProgramYear().toInt() - 1);
    if (c.Field == QLatin1String("LastName")) return QStringLiteral("RECIPIENT ") + QString::number(line);
    if (c.Field == QLatin1String("Zip")) return QStringLiteral("62701");
    return QString();
  };
  return s;
}

void TW2CTextImport::Check(const QStringList& lines) {
  Vexmo::TImportLines source(lines);
  Check(source);
}

// The first pass reads the whole source, stores nothing and throws at the first bad line. It must
// succeed before Run, which converts the year without testing it and takes the record count for
// the meter from here.
void TW2CTextImport::Check(Vexmo::TImportLines& lines) {
  // Starts again from zero, so that a repeated check does not add to the old count.
  lineCount_ = 0;
  if (!lines.Rewind()) throw EBadImportFile(QStringLiteral("UNKNOWN"));
  QString line;
  QStringList f;
  for (int n = 0; lines.Next(line); ++n) {
    const int record = n + 1;
    RefuseBadImportLine(line, record);
    f.clear();
    Vexmo::SplitCommaText(line, f);
    ++lineCount_;
    if (f.size() != kFieldCount) {
      // A wrong number of fields on the first line means the file is of another kind, so the file
      // as a whole is refused. On a later line it is reported as bad data with its record number.
      if (record == 1) throw EBadImportFile(QStringLiteral("UNKNOWN"));
      throw EBadImportData(QStringLiteral("Bad schema"), record);
    }
    const QString year = f[kW2CYear.pos];
    // The text is not trimmed, so " 2015" is refused for its length. With a program year of 2015,
    // "1990" and "2015" pass while "1989" and "2016" fall to the range tests below.
    if (year.size() != 4)
      throw EBadImportData(QStringLiteral("Invalid reporting year ") + year, record);
    bool ok = false;
    const int y = year.toInt(&ok);
    // A year that is not a number would stop the second pass: it is refused here, with the
    // same words as a year of another length.
    if (!ok) throw EBadImportData(QStringLiteral("Invalid reporting year ") + year, record);
    if (y < 1990)
      throw EBadImportData(QStringLiteral("Reporting years prior to 1990 are not supported"), record);
    if (y > W2CProgramYear().toInt())
      throw EBadImportData(QStringLiteral("Reporting years exceeding ") + W2CProgramYear() +
                               QStringLiteral(" are not supported"),
                           record);
    // Blanks are the only characters removed: "123 45 6789" becomes nine characters and passes,
    // while "123-45-6789" keeps eleven and is refused. The message quotes the field as it was
    // read.
    const QString ssn = QString(f[kW2CSsn.pos]).remove(QLatin1Char(' '));
    if (!ssn.isEmpty() && ssn.size() != 9)
      throw EBadImportData(QStringLiteral("Invalid Social Security # ") + f[kW2CSsn.pos], record);
    // An amount the second pass cannot convert refuses the file here, before anything is stored.
    for (const W2CField& field : W2CLineFields())
      if (field.kind == W2CKind::Amount && !W2CAmount(f[field.pos]))
        throw EBadImportData(QStringLiteral("Invalid amount \"") + f[field.pos] +
                                 QStringLiteral("\" for ") + field.column,
                             record);
  }
  // The loop ends on a read failure as well as at the end of the source, and only this test tells
  // them apart. Without it a partly read file would pass as complete.
  if (lines.Failed()) throw EBadImportFile(QStringLiteral("UNKNOWN"));
}

void TW2CTextImport::Run(const QStringList& lines) {
  Vexmo::TImportLines source(lines);
  Run(source);
}

// The second pass adds one return for each line inside a single transaction, so either the whole
// file is stored or none of it. It rereads the source from the start and expects Check to have
// accepted it.
void TW2CTextImport::Run(Vexmo::TImportLines& lines) {
  fvdb::Table& t = *w_.txForm;
  fvdb::Table& client = FVDM->Client;
  // The client table may still be closed at this point, and the lookup below needs it open.
  if (!client.active()) client.open();
  const bool mqge = client.lookup(QStringLiteral("Id"), {ActiveClientId},
                                  QStringLiteral("W2TypeOfEmployer"))
                        .toString()
                        .trimmed()
                        .toUpper() == QLatin1String("Q");
  QStringList emptied = {"Wages", "Federal"};
  // For an employer of type Q these five pairs stay off the list, so equal amounts in them are
  // stored as read. State, local and box 12 amounts are never on the list.
  if (!mqge) emptied << "SSWages" << "SSTax" << "MDWages" << "MDTax" << "SSTips";
  emptied << "AllTips" << "DepCare" << "Nonqual";
  if (!lines.Rewind()) throw EBadImportFile(QStringLiteral("UNKNOWN"));
  // The columns, found once: each field of a line, the pairs of amounts emptied when equal.
  const QVector<W2CField>& fields = W2CLineFields();
  // Filled in the order of the field list, so targets[k] belongs to fields[k] in the loop below;
  // the two must stay in step.
  QVector<fvdb::Field*> targets;
  for (const W2CField& field : fields) targets << &t.fieldByName(field.column);
  QVector<std::pair<fvdb::Field*, fvdb::Field*>> pairs;
  for (const QString& stem : emptied)
    pairs.push_back({&t.fieldByName(QLatin1Char('P') + stem), &t.fieldByName(QLatin1Char('C') + stem)});
  fvdb::Field& voided = t.fieldByName(QStringLiteral("Void"));
  fvdb::Field& printed = t.fieldByName(QStringLiteral("Printed"));
  fvdb::Field& summary = t.fieldByName(QStringLiteral("Summary"));
  fvdb::Field& mag = t.fieldByName(QStringLiteral("Mag"));
  // Begun after the columns are found, so a failure in those lookups leaves no transaction open.
  FVDM->StartTransaction();
  // Each new return stays the current record as written (not read back after every insert).
  struct PlacedAsWritten {
    fvdb::Table& t;
    explicit PlacedAsWritten(fvdb::Table& table) : t(table) { t.setInsertsPlacedAsWritten(true); }
    ~PlacedAsWritten() { t.setInsertsPlacedAsWritten(false); }
  };
  try {
    // Local to the try block, so when an exception leaves it the setting is switched off before
    // the handler cancels and rolls back.
    PlacedAsWritten placed(t);
    const fvform::TReturnIdentityBatch identities(t);
    int record = 0;
    QString line;
    QStringList f;
    while (lines.Next(line)) {
      ++record;
      // The meter moves at every 64th record and at the last, so 150 lines move it at 64, 128 and
      // 150.
      if (fvMain && fvMain->Meter && (record % 64 == 0 || record == lineCount_))
        fvMain->Meter->setValue(record);
      f.clear();
      Vexmo::SplitCommaText(line, f);
      t.append();
      voided.setAsBoolean(false);
      printed.setAsBoolean(false);
      // Marks the return for the W-3c: W3CTotalsOf leaves out returns without this flag when it
      // totals for that form.
      summary.setAsBoolean(true);
      mag.setAsBoolean(true);
      for (qsizetype k = 0; k < fields.size(); ++k) {
        const W2CField& field = fields[k];
        fvdb::Field& target = *targets[k];
        switch (field.kind) {
          case W2CKind::Text:
            // A size of zero means the column gives no width, and cutting to it would empty the
            // text. In a column two wide, "ILLINOIS" is stored as "IL".
            target.setAsString(target.size() > 0 ? f[field.pos].left(target.size()) : f[field.pos]);
            break;
          case W2CKind::Flag:
            target.setAsBoolean(!f[field.pos].isEmpty());
            break;
          case W2CKind::Year:
            // Converted without a test, because Check has already refused a year that is not a
            // number.
            target.setAsInteger(f[field.pos].toInt());
            break;
          case W2CKind::Ssn:
            // Stored as the first pass tested it.
            target.setAsString(QString(f[field.pos]).remove(QLatin1Char(' ')));
            break;
          case W2CKind::Amount: {
            const std::optional<fvdb::Currency> amount = W2CAmount(f[field.pos]);
            // The source is read anew for this pass, so the text may differ from what Check saw.
            // Throwing here takes back the returns already posted.
            if (!amount) throw EBadImportData(QStringLiteral("Invalid amount ") + f[field.pos], record);
            target.setAsCurrency(*amount);
          }
        }
      }
      // Equal sides mean that nothing was corrected, so both become zero and W2CPairAmount prints
      // the pair blank. Wages of 5000.00 and 5000.00 are cleared, while 5000.00 and 5200.00 stay
      // as they are.
      for (const auto& [p, c] : pairs)
        if (p->asCurrency() == c->asCurrency()) {
          p->setAsCurrency(fvdb::Currency());
          c->setAsCurrency(fvdb::Currency());
        }
      t.post();
      w_.ReportProgress(100, record);
    }
    // Tested before the commit, so that a read failure halfway rolls back the lines already
    // posted.
    if (lines.Failed()) throw EBadImportFile(QStringLiteral("UNKNOWN"));
    FVDM->Commit();
  } catch (...) {
    // A line that failed leaves nothing of the file behind: the unfinished return is dropped and
    // the returns posted before it are rolled back.
    try {
      // The unposted return is cancelled first. An error in doing so is swallowed, so that the
      // rollback still runs and the caller gets the first error.
      if (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit) t.cancel();
    } catch (const std::exception&) {
    }
    FVDM->Rollback();
    try {
      // Rereads the table after the rollback, so that it does not go on showing returns that were
      // undone. A failure here must not replace the error being passed on.
      t.refresh();
    } catch (const std::exception&) {
    }
    throw;
  }
}

// Leads the user through the import: choose a file, check it, confirm the count, then store it.
// Nothing is written until the check has passed and the user has agreed.
void W2CImportTextFile(TfvW2C& w) {
  fvdb::Table& t = *w.txForm;
  if (!t.active() || t.readOnly()) return;
  // 1.
  if (fvMain) fvMain->LoadSettings();
  // Kept here because the import switches to another index; cleanUp sets this one back.
  const QString index = t.indexName();
  // 2.
  TTopMostOpenDialog open;
  open.Title =
      QStringLiteral("Locate the ASCII Text File for Client \"") + ActiveClientId + QLatin1Char('"');
  open.Filter = QStringLiteral("Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  open.FilterIndex = 1;
  open.HelpContext = 1770;
  open.InitialDir = fvMain ? fvMain->Settings().TextImportFolder : QString();
  if (!open.Execute(&w)) return;
  const QString path = open.FileName;
  const QFileInfo info(path);
  // The folder is remembered as soon as a file is chosen, even if that file is then refused.
  if (fvMain) fvMain->Settings().TextImportFolder = info.absolutePath();
  // The file is read once for each pass, never held whole.
  Vexmo::TImportLines lines(path);
  TW2CTextImport import(w);
  // 3. The first pass.
  try {
    if (!lines.Rewind()) throw EBadImportFile(path);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      import.Check(lines);
    } catch (...) {
      // The override cursor is a stack, so each set needs one restore. Restoring here, before the
      // outer handlers run, keeps the wait cursor off their messages.
      QApplication::restoreOverrideCursor();
      throw;
    }
    QApplication::restoreOverrideCursor();
  } catch (const EBadImportFile&) {
    ShowBadImportFile(path, QStringLiteral("W-2C"));
    return;
  } catch (const EBadImportData& e) {
    ShowBadImportData(path, e);
    return;
  }
  // 4.
  if (Vexmo::ConfirmImport(QStringLiteral("File specification ") + info.fileName() +
                           QStringLiteral(" in folder\r\n") + info.absolutePath() +
                           QStringLiteral(" contains ") + QString::number(import.LineCount()) +
                           QStringLiteral(" record(s).")) != Vexmo::IDYES)
    return;
  // 5.
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  // The window's controls and data source are cut off while the returns are added; cleanUp turns
  // both on again.
  t.disableControls();
  w.DataSource->setEnabled(false);
  if (fvMain && fvMain->Meter) {
    fvMain->Meter->setRange(0, import.LineCount());
    fvMain->Meter->setValue(0);
    fvMain->Meter->show();
  }
  if (fvMain) {
    fvMain->ShowProgressNotice(QStringLiteral("Importing..."), info.fileName(), import.LineCount(), 500);
    fvMain->ShowReturnCount(0);
  }
  w.Importing = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Called on each way out of the second pass, whether it succeeds, meets bad data or fails
  // otherwise, so whatever is switched before that pass must be undone here.
  auto cleanUp = [&] {
    w.RefreshPayerHeader();
    QApplication::restoreOverrideCursor();
    if (fvMain) fvMain->ClearStatusText();
    w.DataSource->setEnabled(true);
    w.Importing = false;
    // An error in restoring the index is swallowed, since the steps after it still have to enable
    // the controls and hide the meter.
    try {
      t.setIndexName(index);
      t.first();
    } catch (const std::exception&) {
    }
    while (t.controlsDisabled()) t.enableControls();
    if (fvMain && fvMain->Meter) fvMain->Meter->hide();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    // The focus is set only on a visible field.
    if (QWidget* e = w.Control(QStringLiteral("edFirstName")); e && e->isVisible()) e->setFocus();
    w.UpdateRecordLabel();
  };
  // 6-9. The second pass.
  try {
    import.Run(lines);
  } catch (const EBadImportData& e) {
    // Runs before the message is shown, so the user reads it with the normal cursor and the window
    // working again.
    cleanUp();
    ShowBadImportData(path, e);
    return;
  } catch (...) {
    // Other errors go on to the caller, but only after the window is restored; Run has rolled back
    // by then if its transaction had begun.
    cleanUp();
    throw;
  }
  cleanUp();
}
