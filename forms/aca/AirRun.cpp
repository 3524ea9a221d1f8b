// The shared steps of the health-coverage e-file runs.
#include "forms/aca/AirRun.h"

#include <algorithm>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "efile/TransmittalLock.h"
#include "forms/aca/XMLOptions.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/ProgressThrottle.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"

namespace aca {

namespace {

// Copies the filer, the returns and the covered individuals from the tables into plain records,
// makes the checks that precede a run, and carries the run from file lock to transmission log. The
// caller supplies the part that writes the document; AirWriteAndLog surrounds it with the lock,
// the meter, the commit, the size test and the log entry. Filer data comes from the current row of
// the shared client table, so that row must stay on the same filer for the whole run. The meter
// pointer is the only state kept here between functions, and it is set only while AirWriteAndLog
// is at work.
QString ArText(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f ? f->asString().trimmed() : QString();
}

// A column the dataset lacks reads as false, as it reads as empty text in ArText, so neither
// raises an error for it.
bool ArFlag(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f && f->asBoolean();
}

// The meter of the run being written (AirWriteAndLog), moved by AirMeterStep.
fvui::TProgressThrottle* gAirProgress = nullptr;

}  // namespace

QString AirClientText(const char* column) {
  // A closed client table looks the same as an empty column, so callers that test for empty text,
  // such as AirCheckFilerTin, stop in both cases.
  if (!FVDM || !FVDM->Client.active()) return QString();
  return ArText(FVDM->Client, column);
}

bool AirClientFlag(const char* column) {
  return FVDM && FVDM->Client.active() && ArFlag(FVDM->Client, column);
}

TAirParty AirClientParty() {
  TAirParty p;
  p.Name1 = AirClientText("Name1");
  p.Name2 = AirClientText("Name2");
  p.NameControl = AirClientText("NameControl");
  p.TINType = AirClientText("TINType");
  p.EIN = AirClientText("TIN");
  p.Telephone = AirClientText("ACATelephone");
  p.ContactFirst = AirClientText("ACAFirstName");
  p.ContactMiddle = AirClientText("ACAMiddleInitial");
  p.ContactLast = AirClientText("ACALastName");
  p.ContactSuffix = AirClientText("ACASuffix");
  TMailingAddressGrp& a = p.Address;
  a.Address1 = AirClientText("Street1");
  a.Address2 = AirClientText("Street2");
  a.City = AirClientText("City");
  a.State = AirClientText("State");
  a.Zip = AirClientText("Zip");
  a.ZipExt = AirClientText("ZipExt");
  a.Foreign = AirClientFlag("Foreign");
  // The filer's foreign city comes from Street3 and its state, postal and country codes from the
  // MMREF columns, whereas AirReturnAddress finds columns of their own in a return. Both functions
  // fill the domestic and the foreign parts whatever the Foreign flag says.
  a.FCity = AirClientText("Street3");
  a.FState = AirClientText("MMREFForeignState");
  a.PCode = AirClientText("MMREFPostalCode");
  a.CCode = AirClientText("MMREFCountryCode");
  return p;
}

TMailingAddressGrp AirReturnAddress(const fvdb::Dataset& r) {
  TMailingAddressGrp a;
  a.Address1 = ArText(r, "Street");
  a.Address2 = ArText(r, "Street2");
  a.City = ArText(r, "City");
  a.State = ArText(r, "State");
  a.Zip = ArText(r, "Zip");
  a.ZipExt = ArText(r, "ZipExt");
  a.Foreign = ArFlag(r, "Foreign");
  a.FCity = ArText(r, "ForeignCity");
  a.FState = ArText(r, "ForeignState");
  a.PCode = ArText(r, "ForeignPostalCode");
  a.CCode = ArText(r, "CountryCode");
  return a;
}

TCoveredIndividual AirPerson(const fvdb::Dataset& row) {
  TCoveredIndividual c;
  c.FirstName = ArText(row, "FirstName");
  c.MiddleInitial = ArText(row, "MiddleInitial");
  c.LastName = ArText(row, "LastName");
  c.Suffix = ArText(row, "Suffix");
  c.NameControl = ArText(row, "NameControl");
  c.TIN = ArText(row, "TIN");
  const fvdb::Field* birth = row.findField(QStringLiteral("BirthDate"));
  // A null date leaves BirthDate empty instead of turning into some default day.
  if (birth && !birth->isNull()) c.BirthDate = birth->asDate().toString(QStringLiteral("yyyy-MM-dd"));
  const QStringList months = CoverageColumns();
  // Both bounds are needed: the first protects the Months array, the second the list of column
  // names. A missing month column gives "0".
  for (int i = 0; i < kMonthSlots && i < months.size(); ++i) {
    const fvdb::Field* f = row.findField(months[i]);
    c.Months[i] = f && f->asBoolean() ? QStringLiteral("1") : QStringLiteral("0");
  }
  return c;
}

TAirCoveredReader::TAirCoveredReader(const QString& detailPrefix, const QString& linkField)
    : linkField_(linkField) {
  // The table name includes the active client's id, so a reader serves only the client that was
  // active when it was made.
  const QString table = detailPrefix + ::ActiveClientId;
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  // Without a detail table no statement is prepared, and Rows then returns an empty list for every
  // return.
  if (!db.tableExists(table)) return;
  // One statement prepared for the run, run again for each return: the link compared without
  // regard to case is a seek on the table's case-insensitive index on either engine, and the
  // rows come in the detail table's order (its index: last name, first name and initial, as
  // the window shows and prints them; the earlier entry first among equal names), which the
  // same index gives without a sort.
  QString sql = QStringLiteral("SELECT ") + linkField +
                QStringLiteral(", FirstName, MiddleInitial, LastName, Suffix, NameControl, TIN, "
                               "BirthDate");
  // The months follow eight fixed columns, numbered 0 (the link) to 7 (BirthDate). Rows reads by
  // these positions, so a column added or moved here must be changed there too.
  for (const QString& month : CoverageColumns()) sql += QStringLiteral(", ") + month;
  sql += QStringLiteral(" FROM {") + table + QStringLiteral("} WHERE ") + linkField +
         QStringLiteral(
             " COLLATE NOCASE = :link ORDER BY LastName COLLATE NOCASE, FirstName "
             "COLLATE NOCASE, MiddleInitial COLLATE NOCASE, Counter");
  statement_ = std::make_unique<fvdb::Statement>(db.prepare(sql, {{QStringLiteral("link"), QString()}}));
  linkAt_ = statement_->parameterIndex(QStringLiteral(":link"));
  months_ = int(CoverageColumns().size());
}

TAirCoveredReader::~TAirCoveredReader() = default;

QVector<TCoveredIndividual> TAirCoveredReader::Rows(const QString& rguid) {
  QVector<TCoveredIndividual> out;
  const QString key = rguid.trimmed();
  // A return with a blank id gets no individuals; searching for it could pick up detail rows whose
  // link is blank.
  if (key.isEmpty() || !statement_) return out;
  fvdb::Statement& s = *statement_;
  // An earlier call that ended in an exception never reached its closing reset, so the statement
  // is reset here before the new link is bound.
  s.reset();
  s.bindText(linkAt_, key.toUtf8());
  const auto text = [&s](int i) { return QString::fromUtf8(s.columnText(i)).trimmed(); };
  const int months = months_;
  out.reserve(8);
  while (s.step()) {
    if (text(0) != key) continue;  // the index ignores case; the ids match exactly
    TCoveredIndividual c;
    c.FirstName = text(1);
    c.MiddleInitial = text(2);
    c.LastName = text(3);
    c.Suffix = text(4);
    c.NameControl = text(5);
    c.TIN = text(6);
    if (!s.isNull(7))
      c.BirthDate =
          fvdb::dateFromStored(s.columnDouble(7)).toString(QStringLiteral("yyyy-MM-dd"));
    // Month i is column 8 + i, so the first is column 8 and the twelfth column 19. Any non-zero
    // number counts as covered.
    for (int i = 0; i < kMonthSlots && i < months; ++i)
      c.Months[i] = s.columnInt64(8 + i) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    out.push_back(std::move(c));
  }
  s.reset();
  return out;
}

void AirMeterStep() {
  // Outside AirWriteAndLog the pointer is null and the call does nothing, so writing code may call
  // it without a meter.
  if (gAirProgress) gAirProgress->advance();
}

QString AirReturnLabel(const fvdb::Dataset& r, int number) {
  // Only the name is trimmed: return 3 with just the last name Lee gives "Return 3: Lee", with no
  // doubled blank.
  return QStringLiteral("Return %1: ").arg(number) +
         (ArText(r, "FirstName") + QLatin1Char(' ') + ArText(r, "LastName")).trimmed();
}

void AirCheckFilerTin() {
  if (AirClientText("TIN").isEmpty())
    Vexmo::ErrorAbortFmt(
        QStringLiteral("A Taxpayed ID is required for\r\n\r\n%s\r\n\r\nSee Edit Filer \"%s\" on the 'File' menu"),
        {AirClientText("Name1"), ::ActiveClientId});
}

bool AirEnsureContact(fvform::TFormWindow& w) {
  // The telephone alone stands for the whole contact: when it is filled, empty contact names are
  // not noticed here.
  if (!AirClientText("ACATelephone").isEmpty()) return true;
  Vexmo::MessageBoxTopMost(QStringLiteral("Depress OK to update contact information."),
                           QStringLiteral("ACA Contact Information Required"), Vexmo::mbsOK, 0,
                           Vexmo::miWarning);
  // The page is chosen before the edit starts, so that it applies to the edit opened on the next
  // line.
  if (fvMain) fvMain->SetClientPageACAContact(true);
  w.EditCurrentClient();
  w.RefreshPayerHeader();
  // The column is read again because the user may have closed the edit without filling it; on
  // false the caller must not go on.
  return !AirClientText("ACATelephone").isEmpty();
}

int AirCountEFileReturns(fvform::TFormWindow& w) {
  fvdb::Table& t = *w.txForm;
  if (!t.active()) return 0;
  // A pending edit is thrown away here, not saved. A caller that wants to keep it must post it
  // before asking for the count.
  if (t.state() != fvdb::DatasetState::Browse) t.cancel();
  // The window's own count: one query, with the hourglass and, on a large table, the
  // "Preparing" notice.
  return w.CountEFileReturns();
}

void AirNoReturns() {
  Vexmo::ErrorAbortFmt(QStringLiteral(
                           "There are no returns to report?\r\n\r\nRecall that a return is not "
                           "reported if it has been\r\nmarked \"Void\" or if its \"Efile\" "
                           "indicator is NOT checked."),
                       {});
}

bool AirShowOptions(const QString& formName, int returns) {
  // The dialog is made once and used again, so Prepare has to run before each showing to set the
  // form and count of this run.
  if (!fmXMLOptionsDlg) fmXMLOptionsDlg = new TfmXMLOptionsDlg(fvMain);
  fmXMLOptionsDlg->Prepare(formName, returns);
  return fvui::prompter().execDialog(*fmXMLOptionsDlg) == QDialog::Accepted;
}

void AirWriteAndLog(fvform::TFormWindow& w, TAirXmlWriter& writer, const QString& formName,
                    const std::function<void()>& body, const std::function<int()>& payees) {
  // The function returns normally once a transmittal of accepted size is in place, even if the log
  // entry fails; earlier failures leave by an abort. The lock is taken on the final path before
  // the body writes anything, so two runs cannot produce the same transmittal together.
  const QString path = writer.FileName();
  TTransmittalLock lock(path);
  QString holder, lockError;
  // When the lock gives no holder's name, its error text is shown instead.
  if (!lock.Acquire(10000, {}, &holder, &lockError))
    Vexmo::ErrorAbort(QStringLiteral("The transmittal is in use by ") +
                      (holder.isEmpty() ? lockError : holder));
  QProgressBar* meter = fvMain ? fvMain->Meter : nullptr;
  // The meter moves a few times a second, not at every return; no events run meanwhile.
  fvui::TProgressThrottle progress(meter);
  progress.setProcessEvents(false);
  // An empty table would give a range of zero; the meter gets at least one step.
  progress.begin(std::max(1, w.txForm->recordCount()));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Being declared after progress, this guard is destroyed before it, so the shared pointer is
  // cleared while its target still exists. It also runs when an exception leaves the function,
  // which keeps the hourglass from staying on.
  struct Restore {
    QProgressBar* meter;
    ~Restore() {
      gAirProgress = nullptr;
      if (meter) meter->hide();
      QApplication::restoreOverrideCursor();
    }
  } restore{meter};
  gAirProgress = &progress;

  // A run stopped inside (missing data, a conflict, a value or a character the IRS schema
  // refuses) keeps what it wrote, for review, unlogged; nothing of a return with more covered
  // individuals than the IRS takes is kept or logged.
  auto dropAndStop = [&](const QString& text) {
    // The draft is abandoned while the lock is still held, and the lock is given up before the
    // error box opens, so others need not wait for the user to close it.
    writer.Abandon();
    lock.Release();
    Vexmo::ErrorAbort(text);
  };
  QString failure;
  bool failed = false;
  try {
    body();
  } catch (const EAirStop& e) {
    // dropAndStop leaves by an exception of its own. Being raised inside a handler, it is not
    // caught by the clauses below, so the commit is never reached.
    if (e.kind() == EAirStop::Kind::TooMany) dropAndStop(e.text());
    failed = true;
    failure = e.text();
  } catch (const fvui::SilentAbort&) {
    // The failure text stays empty, which later keeps a second error box from being shown.
    failed = true;  // the box was shown
  } catch (const EAirFileError& e) {
    // EAirFileError derives from std::runtime_error, so this clause must stand before the one for
    // std::exception; otherwise the draft would be kept instead of dropped.
    dropAndStop(QString::fromStdString(e.what()));
  } catch (const std::exception& e) {
    failed = true;
    failure = QString::fromStdString(e.what());
  }
  // The document is finished after a failure too, since the partial file is still committed for
  // review. The whole-document check is skipped in that case: an incomplete document could only
  // add a second error over the first.
  writer.Finish();
  if (!failed) {
    try {
      writer.CheckWholeDocument();
    } catch (const EAirStop& e) {
      failed = true;
      failure = e.text();
    }
  }
  QString commitError;
  if (!writer.Commit(&commitError))
    Vexmo::ErrorAbort(QStringLiteral("Unable to write the transmittal\r\n\r\n") + path +
                      QStringLiteral("\r\n\r\n") + commitError);
  // The lock is held until the commit has put the file in place, then released before any of the
  // boxes below wait for the user.
  lock.Release();
  if (failed) {
    if (!failure.isEmpty())
      fvui::prompter().error(QStringLiteral("Error"), Vexmo::AddPeriod(failure));
    if (fvMain) fvMain->CopyToClipboard(path);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("To review what was written up to the last error, select\r\n'XML Notepad "
                       "2007' on the 'Module' menu and open file:\r\n\r\n%1\r\n\r\n(Tip: File "
                       "name has been copied to the clipboard)")
            .arg(path),
        QStringLiteral("Error Creating ACA Transmittal"), Vexmo::mbsOK, 0, Vexmo::miInformation);
    // Leaving here keeps a partial transmittal out of the log, although its file remains on disk.
    fvui::abortSilently();
  }
  // The size is taken from the committed file, and the same figure goes into the log. 104857600
  // bytes pass; 104857601 stop the run with the file left on disk, unlogged.
  const qint64 size = FileByteSize(path);
  if (size > kAirMaxFileSize) {
    Vexmo::MessageBoxTopMost(
        AirSizeLimitText(size, fvMain ? TWebSites::Read(fvMain->SettingsKey()).SupportTelephone
                                      : QString()),
        QStringLiteral("Transmittal will not be manifested!"), Vexmo::mbsOK, 0, Vexmo::miWarning);
    fvui::abortSilently();
  }
  if (fvMain) fvMain->CopyToClipboard(path);
  bool logged = false;
  try {
    // payees() is called only now, after the body has finished, so it can return a count gathered
    // during writing. An exception from it, or from the logging, counts as not logged: the file
    // stays, and the last box names its folder.
    logged = FVDM->LogTransmission(AirClientText("Id"), AirClientText("TaxYear"), formName, path,
                                   QStringLiteral("P"),
                                   QStringLiteral("FILER = ") + AirClientText("Name1"), payees(),
                                   1, size);
  } catch (const std::exception&) {
    logged = false;
  }
  const QFileInfo info(path);
  if (logged) {
    Vexmo::MessageBoxTopMost(
        info.fileName() +
            QStringLiteral("\r\n\r\nSee \"Manifest Management and Testing...\" on the 'Module' menu."),
        QStringLiteral("Transmittal is ready for manifesting!"), Vexmo::mbsOK, 0,
        Vexmo::miInformation);
  } else {
    Vexmo::MessageBoxTopMost(info.fileName() + QStringLiteral("\r\n\r\nin folder \r\n\r\n") +
                                 info.absolutePath() +
                                 QStringLiteral("\r\n\r\nTransmittal will not be manifested!"),
                             QStringLiteral("Error Creating ACA Transmittal"), Vexmo::mbsOK, 0,
                             Vexmo::miWarning);
  }
}

QString AirSizeLimitText(qint64 size, const QString& supportTelephone) {
  // A telephone setting of blanks counts as none, and the message then names the setting to fill
  // instead of showing a gap.
  const QString phone = supportTelephone.trimmed();
  return QStringLiteral("Size (%1) exceeds maximum allowed (%2).\r\n\r\nTry to split your file "
                        "into multiple transmittals.\r\n\r\n")
             .arg(size)
             .arg(kAirMaxFileSize) +
         (phone.isEmpty()
              ? QStringLiteral("Please contact Vexmo technical support for assistance (no support "
                               "telephone number is set: setting \"SupportTelephone\" of "
                               "section \"Web\").")
              : QStringLiteral("Please contact Vexmo technical support at %1 for assistance.")
                    .arg(phone));
}

}  // namespace aca
