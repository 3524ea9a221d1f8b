// The file tables and print-and-mail files of the 1095 windows. See AcaFiles.h.
#include "forms/aca/AcaFiles.h"

#include <QDate>
#include <QDir>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Tin.h"
#include "forms/aca/ACAImport.h"
#include "forms/aca/ACAShared.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/RollAvi.h"
#include "taxchild/FormFileTables.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormServices.h"
#include "taxchild/FormWindow.h"
#include "taxchild/ImportSchema.h"

namespace aca {

namespace {

// Builds the column lists of the 1095 windows and writes their print-and-mail files from them.
// RegisterAcaFileTables stores the lists under the window's class name, and RunAcaPrintAndMail
// looks them up there, so registration has to come first. The run puts the truncation choice into
// the window for the MASTER file and hands the same choice straight to WriteAcaPrintAndMailDetail
// for the DETAIL file. That writer walks the window's own master table and finds each return's
// covered individuals by RGuid through a second table. A list's order is the column order of its
// file.
QStringList AcaMonthColumns(const QString& suffix) {
  QStringList out;
  for (int i = 0; i < kMonthSlots; ++i) out << MonthColumn(i, suffix);
  return out;
}

// A missing column reads as empty text instead of failing, so one function can serve master and
// detail rows whose columns differ. The trim lets padded values compare equal and blanks count as
// empty.
QString AcaFileText(const fvdb::Dataset& ds, const QString& column) {
  const fvdb::Field* f = ds.findField(column);
  return f ? f->asString().trimmed() : QString();
}

// One DETAIL line: the form name, then RGuid, the name parts, the SSN, the birth date and the
// months of coverage of `row`. The responsible individual's own line (`master`) gives the TIN as
// the window's SSNumber does (by its TIN type, with the "SuppressDashes" preference); a covered
// individual's is an SSN with dashes.
QStringList AcaDetailLine(const QString& formName, const QString& rguid, const fvdb::Dataset& row,
                          bool truncate, bool master) {
  // The cells follow "FormType" plus AcaPrintAndMailDetailFields by position only. A column added,
  // dropped or moved in one place must change in the other too, or the values slide under the
  // wrong headings.
  QStringList line{formName, rguid.toUpper()};
  for (const char* f : {"FirstName", "MiddleInitial", "LastName", "Suffix"})
    line << AcaFileText(row, QString::fromLatin1(f)).toUpper();
  // An empty TIN leaves an empty cell and is neither masked nor formatted, so the file shows no
  // made-up digits.
  const QString tin = AcaFileText(row, QStringLiteral("TIN"));
  line << (tin.isEmpty() ? QString()
           : master      ? AcaTaxpayerIdText(row, truncate)
           : truncate    ? Vexmo::MaskTIN(QStringLiteral("SSN"), tin)
                         : Vexmo::FormatTIN(QStringLiteral("SSN"), tin, false));
  const fvdb::Field* born = row.findField(QStringLiteral("BirthDate"));
  const QDate date = born && !born->isNull() ? born->asDate() : QDate();
  // 30 December 1899 is day zero of the Delphi and OLE date count, so a stored zero comes out as
  // that date. It is treated as no birth date.
  line << (date.isValid() && date != QDate(1899, 12, 30) ? date.toString(QStringLiteral("MM/dd/yyyy"))
                                                         : QString());
  // A month without coverage, or without its column, still adds an empty cell. This keeps the
  // number of cells the same on each line.
  for (const QString& m : CoverageColumns()) {
    const fvdb::Field* f = row.findField(m);
    line << (f && f->asBoolean() ? QStringLiteral("X") : QString());
  }
  return line;
}

}  // namespace

// The MASTER file's columns. Only the 1095-B list carries BirthDate and the policy and sponsor
// columns; only the 1095-C list carries the plan start and the monthly codes.
QStringList AcaPrintAndMailFields(bool employee) {
  QStringList f = {"Corrected", "RGuid",     "FirstName", "MiddleInitial", "LastName", "Suffix",
                   "TaxpayerID"};
  if (!employee) f << "BirthDate";
  f << QStringList{"Street",       "Street2",      "Foreign",           "City",
                   "State",        "Zip",          "ZipExt",            "ForeignCity",
                   "ForeignState", "ForeignPostalCode", "CountryCode"};
  if (employee) {
    f << "PlanStart" << "SelfInsured";
    // The months are grouped by suffix: all slots of "C", then all of "P", then all of "H". The
    // export selection in RegisterAcaFileTables instead goes slot by slot, so the two orders are
    // not interchangeable.
    f << AcaMonthColumns("C") << AcaMonthColumns("P") << AcaMonthColumns("H");
  } else {
    f << QStringList{"OriginOfPolicy", "SHOPID",      "SponsorName", "SponsorEIN",
                     "SponsorStreet",  "SponsorCity", "SponsorState", "SponsorZip"};
  }
  return f;
}

// Unlike the print-and-mail list, this one holds the stored TIN and TINType rather than the
// calculated TaxpayerID.
QStringList AcaBackupFields(bool employee) {
  QStringList f = {"Id",      "Void",    "Corrected", "CorrectedRecordID", "ImportID", "RGuid",
                   "Printed", "Summary", "Mag",       "Control",           "TINType",  "TIN"};
  if (!employee) f << "BirthDate";
  f << QStringList{"NameControl", "FirstName",     "MiddleInitial", "LastName",
                   "Suffix",      "Street",        "Street2",       "Foreign",
                   "City",        "State",         "Zip",           "ZipExt",
                   "DeliveryPoint", "ForeignCity", "ForeignState",  "ForeignPostalCode",
                   "CountryCode"};
  if (!employee) f << "OriginOfPolicy" << "SHOPID";
  f << "Email";
  if (!employee) f << CoverageColumns();
  f << QStringList{"CreateDate", "CreateUser",    "UpdateDate", "UpdateUser", "CreateDay",
                   "UpdateDay",  "BulkTinResult", "BulkTinId",  "Notes"};
  if (employee) {
    f << "EmployeeId" << "SelfInsured";
    f << AcaMonthColumns("C") << AcaMonthColumns("P") << AcaMonthColumns("H");
    f << "PlanStart";
  }
  return f;
}

QStringList AcaDetailBackupFields() {
  QStringList f = QStringList{"BirthDate"} + CoverageColumns();
  f << QStringList{"TIN",       "ImportID",      "RGuid",    "TINType",      "NameControl",
                   "FirstName", "MiddleInitial", "LastName", "Suffix",       "BulkTinResult",
                   "BulkTinId"};
  return f;
}

// "SSNumber" is only a heading here: AcaDetailLine fills that cell from the TIN column.
QStringList AcaPrintAndMailDetailFields() {
  QStringList f = {"RGuid", "FirstName", "MiddleInitial", "LastName", "Suffix", "SSNumber",
                   "BirthDate"};
  return f + CoverageColumns();
}

void RegisterAcaFileTables(const fvform::TFormDescription& d, bool employee) {
  // The layouts of the window's text imports (the sample files and the guide's schema).
  const fvform::TFormDescription* description = &d;
  // The lambdas hold a pointer to the description, not a copy, so `d` has to stay alive for as
  // long as the schemas can be asked for.
  fvfiles::RegisterImportSchemas(d.FormName, [description, employee] {
    return AcaImportSchemas(employee, [description](const QString& field) {
      return fvform::CaptionOfField(*description, field);
    });
  });
  fvfiles::TFormFileTables t;
  t.ClassName = d.ClassName;
  t.FormName = d.FormName;
  t.TypeOfReturn = d.TypeOfReturn;
  t.TablePrefix = d.TablePrefix;
  t.ExportChosen = {"FirstName", "MiddleInitial", "LastName", "Suffix", "Street",
                    "Street2",   "City",          "State",    "Zip",    "ZipExt",
                    "DeliveryPoint"};
  if (employee) {
    t.ExportChosen << "Control" << "EmployeeId";
    // Goes slot by slot, so the three values of slot 0 come first, then the three of slot 1, and
    // so on.
    for (int i = 0; i < kMonthSlots; ++i)
      t.ExportChosen << MonthColumn(i, "C") << MonthColumn(i, "P") << MonthColumn(i, "H");
    t.ExportOffered = {"NameControl", "Foreign",    "ForeignCity", "ForeignState",
                       "ForeignPostalCode", "CountryCode", "PlanStart", "SelfInsured",
                       "Email",       "CreateDate", "CreateUser",  "UpdateDate",
                       "UpdateUser",  "CreateDay",  "UpdateDay",   "Printed",
                       "Summary",     "Mag",        "TaxpayerID"};
  } else {
    t.ExportChosen << CoverageColumns();
    t.ExportOffered = {"Control",     "BirthDate",   "NameControl", "Foreign",
                       "ForeignCity", "ForeignState", "ForeignPostalCode", "CountryCode",
                       "OriginOfPolicy", "SHOPID",   "Email",       "CreateDate",
                       "CreateUser",  "UpdateDate",  "UpdateUser",  "CreateDay",
                       "UpdateDay",   "Printed",     "Summary",     "Mag",
                       "TaxpayerID"};
  }
  t.PrintAndMailFields = AcaPrintAndMailFields(employee);
  t.BackupOrder = AcaBackupFields(employee);
  t.DetailBackupOrder = AcaDetailBackupFields();
  fvfiles::RegisterFormFileTables(t);
}

// Collects the whole file in memory and writes it in one step at the end, which is why a cancelled
// walk leaves no partial file. The result counts lines, not returns: a 1095-B return with three
// covered individuals adds 4, a 1095-C return with three adds 3. `w.txForm` must not be null.
int WriteAcaPrintAndMailDetail(fvform::TFormWindow& w, const QString& fileName, bool truncate,
                               TJobMonitor* monitor) {
  TJobMonitor none;
  // Without a caller's monitor the local one takes the calls, so the loop needs no null checks.
  TJobMonitor& job = monitor ? *monitor : none;
  fvdb::Table& t = *w.txForm;
  const QString formName = w.Description().FormName;
  const bool responsible = w.Description().RecipientNoun != QLatin1String("employee");
  QStringList lines{taxfiles::CsvLine(QStringList{"FormType"} + AcaPrintAndMailDetailFields())};
  // A separate read-only table, so searching it does not move the window's own detail rows. It
  // stays closed when the window has no detail table, and the active() test below then skips the
  // search.
  fvdb::Table rows(t.database());
  if (w.txFormD) {
    rows.setTableName(w.txFormD->tableName());
    rows.setIndexName(w.Description().Detail.IndexName);
    rows.setReadOnly(true);
    rows.open();
  }
  int written = 0, skipped = 0;
  bool cancelled = false;
  const fvdb::Bookmark here = t.bookmark();
  job.Begin(t.recordCount());
  t.forEachRow([&] {
    // The progress window's Cancel is heard between the returns.
    if (job.Cancelled()) {
      cancelled = true;
      return false;
    }
    if (t.fieldByName(QStringLiteral("Void")).asBoolean() ||
        t.fieldByName(QStringLiteral("Printed")).asBoolean()) {
      // `skipped` counts returns while `written` counts lines, so their sum is not the number of
      // returns.
      job.Advance(written, ++skipped);
      return true;
    }
    const QString link = AcaFileText(t, QStringLiteral("RGuid"));
    if (responsible) {
      lines << taxfiles::CsvLine(AcaDetailLine(formName, link, t, truncate, true));
      ++written;
    }
    // An empty RGuid is not looked up, since it could match detail rows that have no link
    // themselves. The loop stops at the first other RGuid and so relies on the index keeping a
    // return's rows together.
    if (rows.active() && !link.isEmpty() && rows.findKey({link})) {
      while (!rows.eof() &&
             AcaFileText(rows, QStringLiteral("RGuid")).compare(link, Qt::CaseInsensitive) == 0) {
        lines << taxfiles::CsvLine(AcaDetailLine(formName, link, rows, truncate, false));
        ++written;
        rows.next();
      }
    }
    job.Advance(written, skipped);
    return true;
  });
  // Goes back to the user's row before the cancel test, so a cancelled run restores it as well.
  if (!here.isEmpty()) t.returnTo(here);
  if (cancelled) {
    job.End(written, skipped, true);
    fvui::abortSilently();  // nothing written
  }
  QByteArray bytes;
  // Each line, the header included, is converted to Windows-1252 and ends in CR LF.
  for (const QString& l : lines) bytes += Vexmo::ToCp1252(l) + "\r\n";
  if (!Vexmo::ReplacePrivateFile(fileName, bytes)) {
    job.End(written, skipped, true);
    Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
  }
  job.End(written, skipped, false);
  return written;
}

// Returns without a message when no table is open or no file tables are registered for the
// window's class. Otherwise it asks both questions before it creates the folder or changes any
// state.
void RunAcaPrintAndMail(fvform::TFormWindow& w) {
  if (!w.txForm || !w.txForm->active() || !FVDM) return;
  const fvfiles::TFormFileTables* tables = fvfiles::FindFormFileTables(w.Description().ClassName);
  if (!tables) return;
  const fvform::TDetailDescription& detail = w.Description().Detail;
  const QString master = detail.MasterFileCode + QLatin1Char('_') + PMailFileStem + ".txt";
  const QString rows = detail.FileCode + QLatin1Char('_') + PMailFileStem + ".txt";
  const QString formName = w.Description().FormName;
  const TFormServiceContext form = w.FileServiceContext();
  const QString text =
      QStringLiteral("%1 forms for client \"%2\" will be written to TWO files:\r\n\r\n(MASTER) "
                     "%3\r\n(DETAIL) %4\r\n\r\nIn Folder: %5\r\n\r\nOkay to proceed?")
          .arg(formName, form.ClientId, master, rows, PMailFolder);
  // The second button is the default, so pressing Enter at once does not start the run. Any answer
  // other than Yes ends it.
  if (Vexmo::MessageBoxTopMost(text, QStringLiteral("Create ") + "Print and Mail File",
                               Vexmo::mbsYesNo, Vexmo::mdbSecond,
                               Vexmo::miQuestion) != Vexmo::IDYES)
    return;
  const bool truncate = Vexmo::ConfirmQuestion(
      QStringLiteral("Do you want to truncate taxpayer identification numbers"));
  Vexmo::MakePrivateFolder(PMailFolder);
  w.MailTruncateTINs = truncate;
  QString telephone = FVDM->Client.fieldByName(QStringLiteral("TelephoneForQuestions")).asString();
  const bool dashes = fvMain && fvMain->Settings().SuppressDashes;
  const taxfiles::TPayerInfo payer = taxfiles::PayerInfoFromClient(
      FVDM->Client, w.Tag(), dashes, telephone.trimmed(), tables->PrintAndMailFilerColumns);
  taxfiles::TValueOptions values;
  // With no main window the settings fall back differently: zeros are suppressed, dashes are kept.
  values.SuppressZero = !fvMain || fvMain->Settings().SuppressZero;
  values.CorrectionsClient = w.CorrectionsClient();
  w.txForm->refresh();  // the truncation choice reaches the calculated TaxpayerID
  // The destructor resets the choice on each way out from here, also when a cancel or an error
  // leaves by exception. The second refresh makes the window calculate TaxpayerID without
  // truncation again.
  struct Clear {
    fvform::TFormWindow& w;
    ~Clear() {
      w.MailTruncateTINs = false;
      if (w.txForm->active()) w.txForm->refresh();
    }
  } clear{w};
  // The master file with the progress window of a master file (its end says the detail file
  // follows), then the detail file with the print-and-mail one (its end gives the counts).
  {
    // The inner block destroys this monitor before the one for the DETAIL file is created.
    TRollForwardAviMonitor monitor(TRollForwardAvi::ModeMaster, QString());
    taxfiles::WritePrintAndMailFile(form, QDir(PMailFolder).filePath(master), true,
                                    tables->PrintAndMailFields, payer, values, &monitor,
                                    &w.MailTruncateTINs);
  }
  TRollForwardAviMonitor monitor(TRollForwardAvi::ModePrintAndMail, QString());
  WriteAcaPrintAndMailDetail(w, QDir(PMailFolder).filePath(rows), truncate, &monitor);
}

}  // namespace aca
