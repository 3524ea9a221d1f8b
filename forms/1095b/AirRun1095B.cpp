// The 1094-B/1095-B e-file run.
#include "forms/1095b/AirRun1095B.h"


#include "core/fvdm/FVDMod.h"
#include "forms/aca/AirRun.h"
#include "forms/aca/AirXml1095B.h"
#include "forms/aca/ReceiptID.h"
#include "forms/aca/XMLOptions.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"

namespace {

// Gathers one 1094-B transmittal from the active client's row and the options dialog, then walks
// the window's table and adds a 1095-B for each row marked for e-filing and not void. The checks
// and dialogs come first, so a user who backs out leaves before the writer is created. The writing
// itself is a callback handed to AirWriteAndLog, sharing the transmittal data, the table and the
// count of returns with this function by reference.
QString B95RunText(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f ? f->asString().trimmed() : QString();
}

}  // namespace

void RunAir1095B(fvform::TFormWindow& w) {
  w.RefreshPayerHeader();
  aca::AirCheckFilerTin();
  const int returns = aca::AirCountEFileReturns(w);
  if (returns == 0) aca::AirNoReturns();
  if (!aca::AirEnsureContact(w)) return;
  if (!aca::AirShowOptions(QStringLiteral("1095-B"), returns)) return;

  aca::T1094BData d;
  // The dialog's answers are read only after AirShowOptions has returned true.
  d.Sign = fmXMLOptionsDlg->SignRequested();
  d.JuratPIN = fmXMLOptionsDlg->JuratPIN();
  d.JuratTitle = fmXMLOptionsDlg->JuratTitle();
  d.SignatureDate = QDate::currentDate();
  const QString folder = fmXMLOptionsDlg->GetDestination();
  d.TaxYear = aca::AirClientText("TaxYear");
  d.Filer = aca::AirClientParty();
  d.IssuerTelephone = aca::AirClientText("TelephoneForQuestions");
  // Set before the walk, from the earlier count. It matches the returns written only while
  // AirCountEFileReturns and the Mag and Void test below select the same rows.
  d.AttachedCount = returns;
  d.SponsorName1 = aca::AirClientText("A95BSponsorName1");
  d.SponsorName2 = aca::AirClientText("A95BSponsorName2");
  d.SponsorEIN = aca::AirClientText("A95BSponsorEIN");
  aca::TMailingAddressGrp& s = d.SponsorAddress;
  s.Address1 = aca::AirClientText("A95BSponsorStreet1");
  s.Address2 = aca::AirClientText("A95BSponsorStreet2");
  s.City = aca::AirClientText("A95BSponsorCity");
  s.State = aca::AirClientText("A95BSponsorState");
  s.Zip = aca::AirClientText("A95BSponsorZip");
  s.ZipExt = aca::AirClientText("A95BSponsorZipExt");
  s.Foreign = aca::AirClientFlag("A95BSponsorForeign");
  // One client column serves as the city of both address forms; the states and postal codes have
  // columns of their own, and Foreign tells which form applies.
  s.FCity = aca::AirClientText("A95BSponsorCity");
  s.FState = aca::AirClientText("A95BSponsorForeignState");
  s.PCode = aca::AirClientText("A95BSponsorPostalCode");
  s.CCode = aca::AirClientText("A95BSponsorCountryCode");

  fvdb::Table& t = *w.txForm;
  // The walk below moves the table's current row, so the user's place is kept for the end.
  const fvdb::Bookmark here = t.bookmark();
  aca::TXML1095B writer(folder, ::ActiveClientId, d.TaxYear);
  writer.NewTransmittal();
  const auto& detail = w.Description().Detail;
  aca::TAirCoveredReader covered(detail.TablePrefix, detail.LinkField);
  // The returns written (each marked for e-filing and not void): what the log records.
  int written = 0;
  // The count is passed as a function because it is still 0 when this call is made and is known
  // only after the walk.
  aca::AirWriteAndLog(
      w, writer, QStringLiteral("1095-B"),
      [&] {
        writer.Add1094B(d);
        t.forEachRow([&] {
          aca::AirMeterStep();
          // Returning true goes on to the next row. A skipped row has already moved the meter but
          // takes no number: if the first row is void, the second is labelled with 1.
          if (!t.fieldByName(QStringLiteral("Mag")).asBoolean() ||
              t.fieldByName(QStringLiteral("Void")).asBoolean())
            return true;
          ++written;
          writer.BeginReturn(aca::AirReturnLabel(t, written));
          aca::T1095BData r;
          r.Responsible = aca::AirPerson(t);
          r.FirstName = r.Responsible.FirstName;
          r.MiddleInitial = r.Responsible.MiddleInitial;
          r.LastName = r.Responsible.LastName;
          r.Suffix = r.Responsible.Suffix;
          r.NameControl = r.Responsible.NameControl;
          r.TIN = r.Responsible.TIN;
          r.BirthDate = r.Responsible.BirthDate;
          r.Address = aca::AirReturnAddress(t);
          r.OriginOfPolicy = B95RunText(t, "OriginOfPolicy");
          r.SHOPId = B95RunText(t, "SHOPID");
          r.Corrected = t.fieldByName(QStringLiteral("Corrected")).asBoolean();
          r.CorrectedRecordId = B95RunText(t, "CorrectedRecordID");
          aca::TCorrectedRecordInfoGrp info;
          info.Corrected = r.Corrected;
          info.UniqueRecordId = r.CorrectedRecordId;
          // Checked before AddReturn, so the record ID is examined before its return joins the
          // transmittal.
          TfmReceiptID::CheckCorrectedRecordId(QStringLiteral("B"), info);
          r.ResponsibleCovered = aca::AnyCoverageMonth(t);
          // RGuid ties the return to its covered individuals in the detail table.
          r.Covered = covered.Rows(B95RunText(t, "RGuid"));
          writer.AddReturn(r, d);
          return true;
        });
        // The signature follows the last return, as the 1094-B came before the first.
        writer.AddSignature(d);
      },
      [&] { return written; });
  // With no bookmark, or when its row can't be found again, the table is refreshed instead.
  if (here.isEmpty() || !t.returnTo(here)) t.refresh();
}
