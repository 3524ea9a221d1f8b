// The W2REPORT (EFW2) import of the W-2 window. See W2ReportImport.h.
#include "forms/w2/W2ReportImport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSet>
#include <QWidget>

#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/fvdm/SeedData.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "forms/w2/W2REPORTOpt.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

using fvdb::Currency;

namespace {

// Reads a wage file into memory, cuts it into 512-byte records and stores the active client's
// employees as W-2s in the window's table. W2ReportImportFile drives the steps: W2ReportRecords
// checks the whole file, W2ReportCount finds what belongs to the client, the dialog asks about
// amounts, and W2ReportImportRecords writes in one transaction. An RE record opens or closes the
// client's block; an RW record inside it starts a W-2, which the RO and RS records after it
// complete. Record order therefore carries meaning.
constexpr int kW2rLength = 512;

// The reason is passed as a clause without a full stop, because the text adds it. The promise that
// nothing was imported holds since W2ReportRecords runs before any write.
QString W2rNotAWageFile(const QString& fileName, const QString& why) {
  return QStringLiteral("File specification\r\r") + fileName +
         QStringLiteral("\r\ris not an SSA wage file (EFW2): ") + why +
         QStringLiteral(".\r\rNothing was imported.");
}

// Positions count from 1 and both ends are included, as in a record layout: 3 to 11 becomes mid(2,
// 9), nine characters.
QString W2rText(const QByteArray& r, int start, int end) {
  return QString::fromLatin1(r.mid(start - 1, end - start + 1)).trimmed();
}

// Whole cents of a numeric field; anything else counts as 0.
Currency W2rCents(const QByteArray& r, int start, int width) {
  // Takes a width where W2rText takes an end position. A blank field, or a minus sign with nothing
  // after it, gives zero.
  QByteArray f = r.mid(start - 1, width).trimmed();
  bool negative = false;
  if (f.startsWith('-')) {
    negative = true;
    f = f.mid(1);
  }
  if (f.isEmpty()) return {};
  for (char c : f)
    if (c < '0' || c > '9') return {};
  const qint64 cents = f.toLongLong();
  // Stored values are ten-thousandths, hence the factor 100: "00000123456" is 123456 cents, stored
  // as 1234560000 / 100 = 12345600, which is 1234.56.
  return Currency::fromStored((negative ? -cents : cents) * 100);
}

// The client's block: tax year 2014 or 2015, and its EIN (or agent EIN when an agent files).
bool W2rClientsBlock(const QByteArray& re, const QString& tin, const QString& agentEin) {
  const QString year = W2rText(re, 3, 6);
  if (year != QLatin1String("2014") && year != QLatin1String("2015")) return false;
  const QString ein = W2rText(re, 8, 16);
  // Any character in position 7 marks an agent's block, and the EIN is then compared with the
  // agent's number instead of the client's own. A client without the number needed matches no
  // block.
  const bool agent = !W2rText(re, 7, 7).isEmpty();
  const QString own = (agent ? agentEin : tin).trimmed();
  return !own.isEmpty() && ein == own;
}

// Returns an empty string for a blank or unknown code, which the caller uses to try another field.
// The code is compared untrimmed, so it must arrive already trimmed.
QString W2rStateOfFips(const QString& fips) {
  if (fips.trimmed().isEmpty()) return {};
  for (const fvdm::StateSeed& s : fvdm::StateList())
    if (QLatin1String(s.fipsCode) == fips) return QString::fromLatin1(s.id);
  return {};
}

}  // namespace

QList<QByteArray> W2ReportRecords(const QByteArray& bytes, const QString& fileName) {
  QList<QByteArray> records;
  const bool hasLineEnds = bytes.contains('\n') || bytes.contains('\r');
  if (hasLineEnds) {
    QByteArray text = bytes;
    // CR LF must be replaced before a lone CR; otherwise each pair would turn into two line breaks
    // and leave an empty record between the real ones.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    QList<QByteArray> lines = text.split('\n');
    while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    // Only empty lines at the end were dropped. One in the middle is refused here as a record 0
    // characters long, and the number shown counts from 1.
    for (int i = 0; i < lines.size(); ++i) {
      if (lines[i].size() != kW2rLength)
        throw TW2ReportRefusal{W2rNotAWageFile(
            fileName, QStringLiteral("record %1 is %2 characters long, not 512")
                          .arg(i + 1)
                          .arg(lines[i].size()))};
      records << lines[i];
    }
  } else {
    // Without line ends the length is the only check on the cutting: 1024 bytes give two records,
    // 1030 are refused.
    if (bytes.size() % kW2rLength != 0)
      throw TW2ReportRefusal{W2rNotAWageFile(
          fileName, QStringLiteral("its %1 characters are no whole number of 512-character "
                                   "records")
                        .arg(bytes.size()))};
    for (qsizetype at = 0; at < bytes.size(); at += kW2rLength) records << bytes.mid(at, kW2rLength);
  }
  // An empty file passes the size test, since 0 is a multiple of 512, and a file of line breaks
  // alone has lost its lines by now; both end here.
  if (records.isEmpty())
    throw TW2ReportRefusal{
        W2rNotAWageFile(fileName, QStringLiteral("it is shorter than one 512-character record"))};
  static const QSet<QByteArray> kinds = {"RA", "RE", "RW", "RO", "RS", "RT", "RU", "RV", "RF"};
  for (int i = 0; i < records.size(); ++i)
    if (!kinds.contains(records[i].left(2)))
      throw TW2ReportRefusal{W2rNotAWageFile(
          fileName, QStringLiteral("record %1 begins \"%2\", which no EFW2 record does")
                        .arg(i + 1)
                        .arg(QString::fromLatin1(records[i].left(2))))};
  // The records are plain text: a control character (a name's NUL or ESC) refuses the file.
  for (int i = 0; i < records.size(); ++i) {
    const QString control = Vexmo::BadImportLineReason(QString::fromLatin1(records[i]));
    if (!control.isEmpty())
      throw TW2ReportRefusal{
          W2rNotAWageFile(fileName, QStringLiteral("record %1: %2").arg(i + 1).arg(control))};
  }
  return records;
}

// Follows the blocks by the same test as the import, so the employees counted are the W-2s the
// import will add. With the client's RE, two RW, another filer's RE and one RW, the result is one
// employer and two employees.
TW2ReportCounts W2ReportCount(const QList<QByteArray>& records, const QString& tin,
                              const QString& agentEin) {
  TW2ReportCounts counts;
  bool inside = false;
  for (const QByteArray& r : records) {
    if (r.startsWith("RE")) {
      inside = W2rClientsBlock(r, tin, agentEin);
      if (inside) ++counts.Employers;
    } else if (inside && r.startsWith("RW")) {
      ++counts.Employees;
    }
  }
  return counts;
}

// Appends one W-2 for each RW record in the client's blocks and returns their number once the
// transaction is committed. On failure it undoes everything and throws the error on. The callback
// may be empty; it is told the running count after each post, while the transaction is still open.
int W2ReportImportRecords(TfvW2& w, const QList<QByteArray>& records, bool includeAmounts,
                          const std::function<void(int added)>& onEmployee) {
  fvdb::Table& t = *w.txForm;
  const auto client = [](const char* column) {
    return FVDM->Client.lookup(QStringLiteral("Id"), {::ActiveClientId}, QLatin1String(column))
        .toString();
  };
  const QString tin = client("TIN"), agentEin = client("MMREFAgentEIN");
  const QString jurisdiction = client("MMREFTaxCode").left(1).toUpper();
  const bool territory = jurisdiction == "V" || jurisdiction == "G" || jurisdiction == "S" ||
                         jurisdiction == "N";
  const bool puertoRico = jurisdiction == "P";
  const auto set = [&t](const char* c, const QString& v) {
    t.fieldByName(QLatin1String(c)).setAsString(v);
  };
  const auto money = [&t](const QString& c, Currency v) { t.fieldByName(c).setAsCurrency(v); };
  // Fills the first of the four box 12 slots whose code is blank, so codes land in the order of
  // the calls. Zero and negative amounts take no slot, and once all four are filled a further code
  // is not stored.
  const auto addBox12 = [&t](const QString& code, Currency amount) {
    if (amount <= Currency()) return;
    for (int i = 1; i <= 4; ++i)
      if (t.fieldByName(QStringLiteral("B12Code%1").arg(i)).asString().trimmed().isEmpty()) {
        t.fieldByName(QStringLiteral("B12Code%1").arg(i)).setAsString(code);
        t.fieldByName(QStringLiteral("B12Amt%1").arg(i)).setAsCurrency(amount);
        return;
      }
  };
  int added = 0;
  w.Importing = true;
  FVDM->StartTransaction();
  try {
    bool inside = false, current = false;
    for (const QByteArray& r : records) {
      if (r.startsWith("RE")) {
        inside = W2rClientsBlock(r, tin, agentEin);
        // Until the new block's first RW there is no W-2 to complete, so an RO or RS must not
        // reach the last one of the block before.
        current = false;
        continue;
      }
      if (!inside) continue;
      if (r.startsWith("RW")) {
        t.append();
        const QString ssn = W2rText(r, 3, 11);
        // Nine zeros stand for no number, so the TIN is left unset rather than filled with them.
        if (ssn != QLatin1String("000000000")) set("TIN", ssn);
        set("FirstName", W2rText(r, 12, 26));
        set("MiddleInitial", W2rText(r, 27, 41).left(1));
        set("LastName", W2rText(r, 42, 61));
        set("Suffix", W2rText(r, 62, 65));
        set("Street2", W2rText(r, 66, 87));
        set("Street", W2rText(r, 88, 109));
        set("City", W2rText(r, 110, 131));
        set("State", W2rText(r, 132, 133));
        set("Zip", W2rText(r, 134, 138));
        set("ZipExt", W2rText(r, 139, 142));
        set("ForeignState", W2rText(r, 148, 170));
        set("ForeignPostalCode", W2rText(r, 171, 185));
        set("CountryCode", W2rText(r, 186, 187));
        t.fieldByName(QStringLiteral("Foreign")).setAsBoolean(!W2rText(r, 186, 187).isEmpty());
        set("State1", QString());
        set("Control", W2rText(r, 490, 499));
        if (includeAmounts) {
          struct Slot {
            const char* column;
            int start;
          };
          // Start positions count from 1 and each amount is 11 characters wide, so Wages covers
          // 188 to 198.
          static const Slot kBoxes[] = {{"Wages", 188},   {"Federal", 199}, {"SSWages", 210},
                                        {"SSTax", 221},   {"MDWages", 232}, {"MDTax", 243},
                                        {"SSTips", 254},  {"DepCare", 276}, {"Nonqual", 353},
                                        {"NonqualNot457", 375}};
          for (const Slot& s : kBoxes) money(QLatin1String(s.column), W2rCents(r, s.start, 11));
          static const Slot kCodes[] = {{"D", 287}, {"E", 298}, {"F", 309}, {"G", 320},
                                        {"H", 331}, {"W", 364}, {"Q", 386}, {"C", 408},
                                        {"V", 419}, {"Y", 430}, {"AA", 441}, {"BB", 452},
                                        {"DD", 463}};
          for (const Slot& s : kCodes) addBox12(QLatin1String(s.column), W2rCents(r, s.start, 11));
          // at() counts from 0, unlike the start positions above: index 485 is position 486 of the
          // record.
          t.fieldByName(QStringLiteral("StatutoryEmployee")).setAsBoolean(r.at(485) == '1');
          t.fieldByName(QStringLiteral("RetirementPlan")).setAsBoolean(r.at(487) == '1');
          t.fieldByName(QStringLiteral("ThirdPartySickPay")).setAsBoolean(r.at(488) == '1');
        }
        t.post();
        ++added;
        if (onEmployee) onEmployee(added);
        current = true;
      } else if (r.startsWith("RO") && current) {
        // The W-2 posted for the last RW is still the table's current row, so it is reopened
        // rather than looked up. Moving the table between records would send these values to
        // another employee.
        t.edit();
        if (includeAmounts) {
          money(QStringLiteral("AllTips"), W2rCents(r, 12, 11));
          const qint64 tips = W2rCents(r, 23, 11).stored();
          // Codes A and B: the uncollected tax on tips split 6.2 to 1.45, to the nearest
          // ten-thousandth.
          const auto share = [tips](qint64 part) {
            // Both sides are doubled so that adding 765, half the divisor, rounds to nearest;
            // negatives subtract it. For tips of 1.00, stored 10000, code A gets 12400765 / 1530 =
            // 8105 and code B 2900765 / 1530 = 1895. They add up to 10000 again.
            const qint64 num = tips * part * 2;
            const qint64 den = 765 * 2;
            return Currency::fromStored(num >= 0 ? (num + 765) / den : (num - 765) / den);
          };
          addBox12(QStringLiteral("A"), share(620));
          addBox12(QStringLiteral("B"), share(145));
          struct Slot {
            const char* code;
            int start;
          };
          static const Slot kCodes[] = {{"R", 34}, {"S", 45}, {"T", 56}, {"M", 67},
                                        {"N", 78}, {"Z", 89}, {"EE", 111}};
          for (const Slot& s : kCodes) addBox12(QLatin1String(s.code), W2rCents(r, s.start, 11));
          // These amounts replace the Wages and Federal just stored from the RW record, even when
          // the RO fields are blank and count as 0.
          if (territory) {
            money(QStringLiteral("Wages"), W2rCents(r, 363, 11));
            money(QStringLiteral("Federal"), W2rCents(r, 374, 11));
          } else if (puertoRico) {
            money(QStringLiteral("Wages"), W2rCents(r, 319, 11));
            money(QStringLiteral("Federal"), W2rCents(r, 330, 11));
          }
        }
        t.post();
      } else if (r.startsWith("RS") && current && includeAmounts) {
        // The code at 274 is preferred and the one at 3 is the fallback; a record where neither
        // names a known state is skipped.
        QString state = W2rStateOfFips(W2rText(r, 274, 275));
        if (state.isEmpty()) state = W2rStateOfFips(W2rText(r, 3, 4));
        if (state.isEmpty()) continue;
        // The first blank state column decides the slot, which is why the RW step empties State1
        // after the append. States are not compared, so a second record for the same state takes
        // slot 2. With both filled the record is passed over.
        int slot = 0;
        if (t.fieldByName(QStringLiteral("State1")).asString().trimmed().isEmpty())
          slot = 1;
        else if (t.fieldByName(QStringLiteral("State2")).asString().trimmed().isEmpty())
          slot = 2;
        if (slot == 0) continue;
        const QString n = QString::number(slot);
        t.edit();
        t.fieldByName(QStringLiteral("State") + n).setAsString(state);
        money(QStringLiteral("State") + n + QStringLiteral("Wages"), W2rCents(r, 276, 11));
        money(QStringLiteral("State") + n + QStringLiteral("Tax"), W2rCents(r, 287, 11));
        // mid() counts from 0, so this is the field at positions 298 to 307, of which the first
        // seven characters are kept. The type letter follows at position 308.
        t.fieldByName(QStringLiteral("Local") + n)
            .setAsString(QString::fromLatin1(r.mid(297, 10)).left(7));
        const QString type = QString::fromLatin1(r.mid(307, 1));
        if (type == "C" || type == "D" || type == "E" || type == "F")
          t.fieldByName(QStringLiteral("Local") + n + QStringLiteral("Type")).setAsString(type);
        money(QStringLiteral("Local") + n + QStringLiteral("Wages"), W2rCents(r, 309, 11));
        money(QStringLiteral("Local") + n + QStringLiteral("Tax"), W2rCents(r, 320, 11));
        t.post();
      }
    }
    FVDM->Commit();
  } catch (...) {
    // A half-written row must be cancelled before the rollback; between records the table is in
    // neither state and there is nothing to cancel.
    if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert)
      t.cancel();
    FVDM->Rollback();
    w.Importing = false;
    // A refresh that fails is swallowed so that the caller receives the error that stopped the
    // import, not this later one.
    try {
      t.refresh();
    } catch (...) {
    }
    throw;
  }
  w.Importing = false;
  return added;
}

void W2ReportImportFile(TfvW2& w) {
  fvdb::Table& t = *w.txForm;
  if (!t.active() || t.readOnly()) return;
  TTopMostOpenDialog open;
  open.Title = QStringLiteral("Locate the SSA Transmittal for Client \"") + ::ActiveClientId +
               QLatin1Char('"');
  open.Filter = QStringLiteral("W2REPORT files|W2REPORT*.*|Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  open.FilterIndex = 1;
  open.HelpContext = 2260;
  open.InitialDir = fvMain ? fvMain->Settings().IrstaxImportFolder : QString();
  if (!open.Execute(&w)) return;
  const QString path = open.FileName;
  // Remembered before the file is opened, so the next dialog starts in this folder even if the
  // file is refused.
  if (fvMain) fvMain->Settings().IrstaxImportFolder = QFileInfo(path).absolutePath();
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    Vexmo::ErrorAbort(QStringLiteral("Cannot open ") + path);
  const QByteArray bytes = f.readAll();
  f.close();
  // The main window's meter follows the reading, then the W-2s added; it hides at the end,
  // whatever happened.
  QProgressBar* const bar = fvMain ? fvMain->Meter : nullptr;
  struct MeterHide {
    QProgressBar* bar;
    ~MeterHide() {
      if (bar) bar->hide();
    }
  } hideMeter{bar};
  fvui::TProgressThrottle meter(bar);
  // The total is an estimate, because line ends count as bytes too: 1000 records ending in CR LF
  // are 514000 bytes, which gives 1003.
  meter.begin(static_cast<int>(bytes.size() / kW2rLength));
  if (fvMain)
    fvMain->ShowProgressNotice(QStringLiteral("Reading..."), path, meter.total(), 500);
  QList<QByteArray> records;
  try {
    records = W2ReportRecords(bytes, path);
  } catch (const TW2ReportRefusal& r) {
    // The reading notice is cleared first so that it does not stay up behind the error box.
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    Vexmo::ErrorAbort(r.Text);
  }
  const auto client = [](const char* column) {
    return FVDM->Client.lookup(QStringLiteral("Id"), {::ActiveClientId}, QLatin1String(column))
        .toString();
  };
  const TW2ReportCounts counts = W2ReportCount(records, client("TIN"), client("MMREFAgentEIN"));
  meter.setValue(static_cast<int>(records.size()));
  meter.flush();
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  if (counts.Employers == 0 || counts.Employees == 0)
    Vexmo::ErrorAbort(QStringLiteral("File specification\r\r") + path +
                      QStringLiteral("\r\rdoes not contain any W-2 returns for this filer"));
  // The options dialog is made once and kept for the session (its choice stays as the user
  // left it), as the other dialogs of the family are.
  if (!fmW2REPORT) fmW2REPORT = new TfmW2REPORT(fvMain);
  TfmW2REPORT* options = fmW2REPORT;
  options->SetFileName(path);
  options->SetPayerCount(counts.Employers);
  options->SetPayeeCount(counts.Employees);
  // The table has not been touched yet, so cancelling needs no clean-up.
  if (fvui::prompter().execDialog(*options) != QDialog::Accepted) return;
  const bool amounts = options->chIncludePaymentInfo->isChecked();
  // Index and position must be noted before the import changes both. An empty table has no row to
  // mark, so the flag is kept and the first row is shown afterwards.
  const QString index = t.indexName();
  const bool wasEmpty = t.recordCount() == 0;
  const fvdb::Bookmark mark = wasEmpty ? fvdb::Bookmark() : t.bookmark();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  t.disableControls();
  meter.begin(counts.Employees);
  if (fvMain)
    fvMain->ShowProgressNotice(QStringLiteral("Importing..."), path, counts.Employees, 200);
  // Undoes the cursor, index and control changes on every way out after this point. The index goes
  // back before the position is sought, and if the marked row cannot be found the table is
  // refreshed instead.
  const auto cleanUp = [&] {
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    w.RefreshPayerHeader();
    QApplication::restoreOverrideCursor();
    t.setIndexName(index);
    t.enableControls();
    if (wasEmpty)
      t.first();
    else if (!t.returnTo(mark))
      t.refresh();
    if (QWidget* control = w.Control(QStringLiteral("edControl"))) control->setFocus();
  };
  int added = 0;
  try {
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    added = W2ReportImportRecords(w, records, amounts, [&](int n) {
      meter.setValue(n);
      w.ReportProgress(100, n);
    });
  } catch (const std::exception& e) {
    cleanUp();
    // The added sentence is true because W2ReportImportRecords has rolled back before its
    // exception arrives here.
    Vexmo::ErrorAbort(QString::fromLocal8Bit(e.what()) + QStringLiteral("\r\rNothing was imported."));
  } catch (...) {
    cleanUp();
    throw;
  }
  // Must come before the success notice, since the clean-up blanks the notification area.
  cleanUp();
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("File Successfully Imported"),
                             QStringLiteral("%1 W-2(s) from ").arg(added) + QFileInfo(path).fileName());
}
