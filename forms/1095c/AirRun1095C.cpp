// The 1094-C/1095-C e-file run.
#include "forms/1095c/AirRun1095C.h"

#include <QCoreApplication>
#include <array>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "forms/1095c/Options1094C.h"
#include "forms/1095c/fm1095C.h"
#include "forms/aca/AirRun.h"
#include "forms/aca/AirXml1095C.h"
#include "forms/aca/ReceiptID.h"
#include "forms/aca/XMLOptions.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"

namespace {

// The offer-and-coverage columns of the month slots, found once for a run's walk of the returns
// (read as LoadOfferAndCoverage reads them).
class TOfferFields {
 public:
  // Each lookup is by name, so it is done once here and the pointers are kept. A column the table
  // lacks leaves a null pointer, which Read checks for. The object must not be used after the
  // dataset's fields are gone.
  explicit TOfferFields(const fvdb::Dataset& t) {
    for (int i = 0; i < aca::kMonthSlots; ++i) {
      code_[i] = t.findField(aca::MonthColumn(i, QStringLiteral("C")));
      share_[i] = t.findField(aca::MonthColumn(i, QStringLiteral("P")));
      harbor_[i] = t.findField(aca::MonthColumn(i, QStringLiteral("H")));
    }
  }
  // Takes the values of whatever row the dataset stands on, so it must be called inside the walk,
  // once for each return.
  aca::TOfferAndCoverageArray Read() const {
    aca::TOfferAndCoverageArray out;
    for (int i = 0; i < aca::kMonthSlots; ++i) {
      aca::TOfferAndCoverage& o = out[i];
      o.OfferCode = code_[i] ? code_[i]->asString().trimmed() : QString();
      // The share is formatted together with the offer code, so the code has to be read first. A
      // missing share column is passed on as a default Currency.
      o.EmployeeShare = aca::FormatEmployeeShare(
          share_[i] ? share_[i]->asCurrency() : fvdb::Currency(), o.OfferCode);
      o.SafeHarbor = harbor_[i] ? harbor_[i]->asString().trimmed() : QString();
    }
    return out;
  }

 private:
  std::array<const fvdb::Field*, aca::kMonthSlots> code_{}, share_{}, harbor_{};
};

// A column the dataset lacks gives the same empty string as a blank one, so a caller cannot tell
// the two apart.
QString R95Text(const fvdb::Dataset& ds, const QString& column) {
  const fvdb::Field* f = ds.findField(column);
  return f ? f->asString().trimmed() : QString();
}

// The client's 1094-C options (T94C) into the record; false when the client has none.
bool R95LoadOptions(aca::T1094CData& d) {
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(QStringLiteral("T94C"));
  t.setReadOnly(true);
  t.open();
  bool found = false;
  t.forEachRow([&] {
    // Returning true moves on to the next row. The first row whose Id matches, whatever its case,
    // is loaded and the false at the end stops the walk.
    if (R95Text(t, QStringLiteral("Id")).compare(::ActiveClientId, Qt::CaseInsensitive) != 0)
      return true;
    found = true;
    auto flag = [&t](const QString& c) { return t.fieldByName(c).asBoolean(); };
    d.Corrected = flag(QStringLiteral("Corrected"));
    d.DGE = flag(QStringLiteral("DGE"));
    d.ATran = flag(QStringLiteral("ATran"));
    d.TotalALE = t.fieldByName(QStringLiteral("TotalALE")).asInteger();
    d.MGroup = flag(QStringLiteral("MGroup"));
    d.QOM = flag(QStringLiteral("QOM"));
    d.QOMT = flag(QStringLiteral("QOMT"));
    d.S4980 = flag(QStringLiteral("S4980"));
    d.OM98 = flag(QStringLiteral("OM98"));
    for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
      // A flag becomes the text "1" or "0", so an unticked box is still given a value; a count, in
      // contrast, is left empty when it is null or zero. A count of 0 becomes an empty string, 12
      // becomes "12".
      auto mark = [&](const char* s) {
        return flag(aca::MonthColumn(slot, QString::fromLatin1(s))) ? QStringLiteral("1")
                                                                    : QStringLiteral("0");
      };
      auto count = [&](const char* s) {
        const fvdb::Field& f = t.fieldByName(aca::MonthColumn(slot, QString::fromLatin1(s)));
        return f.isNull() || f.asInteger() == 0 ? QString() : QString::number(f.asInteger());
      };
      aca::T1094CMonthlyInformation& m = d.Monthly[slot];
      m.MECY = mark("MECY");
      m.MECN = mark("MECN");
      m.FTC = count("FTC");
      m.TEC = count("TEC");
      m.AGI = mark("AGI");
      m.TRI = R95Text(t, aca::MonthColumn(slot, QStringLiteral("TRI")));
    }
    return false;
  });
  t.close();
  return found;
}

// Builds the party from the client fields prefixed with "D". The TIN type is fixed as EIN, and
// RunAir1095C asks for this party only when the DGE option is ticked.
aca::TAirParty R95Govt() {
  aca::TAirParty p;
  p.Name1 = aca::AirClientText("DName1");
  p.Name2 = aca::AirClientText("DName2");
  p.NameControl = aca::AirClientText("DNameControl");
  p.TINType = QStringLiteral("EIN");
  p.EIN = aca::AirClientText("DEIN");
  p.Telephone = aca::AirClientText("DTelephone");
  p.ContactFirst = aca::AirClientText("DFirstName");
  p.ContactMiddle = aca::AirClientText("DMiddleInitial");
  p.ContactLast = aca::AirClientText("DLastName");
  p.ContactSuffix = aca::AirClientText("DSuffix");
  p.Address.Address1 = aca::AirClientText("DStreet1");
  p.Address.Address2 = aca::AirClientText("DStreet2");
  p.Address.City = aca::AirClientText("DCity");
  p.Address.State = aca::AirClientText("DState");
  p.Address.Zip = aca::AirClientText("DZip");
  p.Address.ZipExt = aca::AirClientText("DZipExt");
  return p;
}

}  // namespace

void RunAir1095C(fvform::TFormWindow& w) {
  auto* window = qobject_cast<Tfv1095C*>(&w);
  if (!window) return;
  w.RefreshPayerHeader();
  aca::AirCheckFilerTin();
  if (!aca::AirEnsureContact(w)) return;
  // A refusal here ends the run before a writer exists, so nothing has been written yet.
  if (!window->ShowTransmittalOptions(true)) {
    Vexmo::MessageBoxTopMost(QStringLiteral("Canceled by user."), QStringLiteral("ACA Transmittal 1094"),
                             Vexmo::mbsOK, 0, Vexmo::miInformation);
    fvui::abortSilently();
  }
  aca::T1094CData d;
  R95LoadOptions(d);
  int returns = aca::AirCountEFileReturns(w);
  // A corrected 1094-C travels without returns: with 12 returns marked the count still becomes 0,
  // and the check for an empty run is passed over. The same 0 later skips the walk and goes to the
  // log.
  if (d.Corrected) returns = 0;
  else if (returns == 0) aca::AirNoReturns();

  // A corrected 1094-C names the earlier transmission.
  if (d.Corrected) {
    // The dialog is created on first use and kept in its global pointer for later runs, so the
    // form type is set again each time.
    if (!fmReceiptID) fmReceiptID = new TfmReceiptID(fvMain);
    fmReceiptID->SetFormType(fvdm::MakeFormTypeCode(QStringLiteral("C")));
    QString receipt;
    if (fvui::prompter().execDialog(*fmReceiptID) == QDialog::Accepted)
      receipt = fmReceiptID->ReceiptId.trimmed();
    // Canceling the dialog and accepting it with a blank id both arrive here as an empty receipt,
    // and the run ends quietly.
    if (receipt.isEmpty()) return;
    d.CorrectedSubmissionId = receipt + QStringLiteral("|1");
    const TCorrectedSubmissionInfoGrp earlier = fmReceiptID->GetCorrectedSubmissionInfo();
    d.CorrectedName1 = earlier.BusinessNameLine1;
    d.CorrectedName2 = earlier.BusinessNameLine2;
    d.CorrectedEIN = earlier.EIN;
  }
  if (!aca::AirShowOptions(QStringLiteral("1095-C"), returns)) return;
  d.Sign = fmXMLOptionsDlg->SignRequested();
  d.JuratPIN = fmXMLOptionsDlg->JuratPIN();
  d.JuratTitle = fmXMLOptionsDlg->JuratTitle();
  d.SignatureDate = QDate::currentDate();
  const QString folder = fmXMLOptionsDlg->GetDestination();

  d.TaxYear = aca::AirClientText("TaxYear");
  d.Employer = aca::AirClientParty();
  if (d.DGE) d.Govt = R95Govt();
  d.AttachedCount = returns;
  // The other group members are loaded only when the transmittal is authoritative and the employer
  // belongs to a group. The false asks for their EINs as stored, without display formatting.
  if (d.ATran && d.MGroup) LoadALEMembers(d.Members, false);

  fvdb::Table& t = *w.txForm;
  // The walk below moves the cursor of the window's own table, so the user's position is
  // remembered first.
  const fvdb::Bookmark here = t.bookmark();
  aca::TXML1095C writer(folder, ::ActiveClientId, d.TaxYear);
  writer.NewTransmittal();
  const auto& detail = w.Description().Detail;
  aca::TAirCoveredReader covered(detail.TablePrefix, detail.LinkField);
  // The returns written (each marked for e-filing and not void): what the log records.
  int written = 0;
  const TOfferFields offers(t);
  aca::AirWriteAndLog(
      w, writer, QStringLiteral("1095-C"),
      [&] {
        writer.Add1094C(d);
        // The 1094-C has been added by now, so a corrected transmittal ends here with only that
        // record.
        if (returns == 0) return;
        const QString phone = aca::AirClientText("TelephoneForQuestions");
        t.forEachRow([&] {
          // The meter advances before the filter, so skipped rows count as progress too.
          aca::AirMeterStep();
          if (!t.fieldByName(QStringLiteral("Mag")).asBoolean() ||
              t.fieldByName(QStringLiteral("Void")).asBoolean())
            return true;
          ++written;
          // The counter was raised just before, so the first return written is labeled with 1.
          writer.BeginReturn(aca::AirReturnLabel(t, written));
          aca::T1095CData r;
          const aca::TCoveredIndividual person = aca::AirPerson(t);
          r.FirstName = person.FirstName;
          r.MiddleInitial = person.MiddleInitial;
          r.LastName = person.LastName;
          r.Suffix = person.Suffix;
          r.NameControl = person.NameControl;
          r.SSN = person.TIN;
          r.Address = aca::AirReturnAddress(t);
          r.Corrected = t.fieldByName(QStringLiteral("Corrected")).asBoolean();
          r.CorrectedRecordId = R95Text(t, QStringLiteral("CorrectedRecordID"));
          aca::TCorrectedRecordInfoGrp info;
          info.Corrected = r.Corrected;
          info.UniqueRecordId = r.CorrectedRecordId;
          // The record id is checked before the return is added to the transmittal.
          TfmReceiptID::CheckCorrectedRecordId(QStringLiteral("C"), info);
          r.ALEPhone = phone;
          r.PlanStart = R95Text(t, QStringLiteral("PlanStart"));
          r.Offer = offers.Read();
          r.SelfInsured = t.fieldByName(QStringLiteral("SelfInsured")).asBoolean();
          r.Covered = covered.Rows(R95Text(t, QStringLiteral("RGuid")));
          writer.AddReturn(r, d.TaxYear);
          return true;
        });
      },
      [&] { return d.Corrected ? 0 : written; });
  // Puts the window back on the row it showed before the run. If there was no position, or it can
  // no longer be found, the table is refreshed instead.
  if (here.isEmpty() || !t.returnTo(here)) t.refresh();
}
