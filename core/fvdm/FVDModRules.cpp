// The rules of the data module's shared tables and the payer builders every print and e-file
// path uses: the active client's address and telephone lines, the effective payer values, the
// indicia lines, country names, the CFSP test, the defaults, calculated fields and checks of
// Client, Transmitter and ALEGroup, and the log of written transmittals.
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QWidget>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/FvdmBoxes.h"
#include "core/fvdm/ImbIds.h"
#include "core/fvdm/TransmittalNames.h"
#include "core/vexmo/Files.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"

namespace {

// The resource text after a required field's name.
const QString kIsRequired = QStringLiteral(" is required");

// Posts Alt+key to the active window so that the control with that accelerator takes the
// focus once the current handler has returned.
void PostAltKey(QChar key) {
  QWidget* window = QApplication::activeWindow();
  if (!window) return;
  const int code = Qt::Key_A + (key.toUpper().unicode() - 'A');
  QCoreApplication::postEvent(
      window, new QKeyEvent(QEvent::KeyPress, code, Qt::AltModifier, QString(key.toLower())));
  QCoreApplication::postEvent(
      window, new QKeyEvent(QEvent::KeyRelease, code, Qt::AltModifier, QString(key.toLower())));
}

void ShiftUpFrom2(TClientAddressRecord& r) {
  r.Line2 = r.Line3;
  r.Line3 = r.Line4;
  r.Line4 = r.Line5;
  r.Line5.clear();
}

// The ZIP rule of Transmitter: a nine-character ZIP gives "12345-6789" and "6789".
void SplitZip(const QString& stored, fvdb::Field& code, fvdb::Field& ext) {
  const QString zip = stored.trimmed();
  if (zip.size() == 9) {
    ext.setAsString(zip.right(4));
    code.setAsString(zip.left(5) + QLatin1Char('-') + zip.right(4));
  } else {
    ext.setAsString(QString());
    code.setAsString(zip);
  }
}

// The 32 password columns of a client, one per form type and the master password.
const char* const kClientPasswordColumns[] = {
    "Password",   "Password1",   "Password2",   "Password3",  "Password4", "Password5", "Password6",
    "Password7",  "Password8",   "Password9",   "PasswordA",  "PasswordB", "PasswordD", "PasswordF",
    "PasswordK",  "PasswordL",   "PasswordM",   "PasswordMC", "PasswordN", "PasswordP", "PasswordQ",
    "PasswordS",  "PasswordT",   "PasswordU",   "PasswordV",  "PasswordW", "PasswordX", "PasswordZ",
    "PasswordW2", "PasswordW2C", "Password5BM", "Password5CM"};

}  // namespace

// ------------------------------------------------------------------------------------------
// Payer lines

QString TFVDM::ClientText(const char* field) const {
  return Client.fieldByName(QString::fromLatin1(field)).asString();
}

bool TFVDM::ClientBool(const char* field) const {
  return Client.fieldByName(QString::fromLatin1(field)).asBoolean();
}

void TFVDM::BuildClientAddress(TClientAddressRecord& r, bool KeepName2, bool narrow) {
  r.Line1 = ClientText("Name1").trimmed();
  r.Line2 = ClientText("Name2").trimmed();
  r.Line3 = ClientText("Street1").trimmed();
  r.Line4 = ClientText("Street2").trimmed();
  if (!ClientBool("Foreign")) {
    r.Line5 = narrow ? Vexmo::FormatCityLine32(ClientText("City"), ClientText("State"),
                                               ClientText("Zip"), ClientText("ZipExt"))
                     : Vexmo::FormatCityLine40(ClientText("City"), ClientText("State"),
                                               ClientText("Zip"), ClientText("ZipExt"));
  } else {
    r.Line5 = narrow
                  ? Vexmo::FormatCityLine32(ClientText("Street3"), ClientText("MMREFForeignState"),
                                            ClientText("MMREFPostalCode"), QString())
                  : Vexmo::FitCityLine40(ClientText("Street3"), ClientText("MMREFForeignState"),
                                         ClientText("MMREFPostalCode"), QString());
  }
  r.Line5 = r.Line5.trimmed();

  for (int i = 0; i < 4; ++i) {
    if (r.Line1.isEmpty()) {
      r.Line1 = r.Line2;
      ShiftUpFrom2(r);
    }
  }
  for (int i = 0; i < 3; ++i)
    if (r.Line2.isEmpty()) ShiftUpFrom2(r);
  for (int i = 0; i < 2; ++i) {
    if (r.Line3.isEmpty()) {
      r.Line3 = r.Line4;
      r.Line4 = r.Line5;
      r.Line5.clear();
    }
  }
  if (r.Line4.isEmpty()) {
    r.Line4 = r.Line5;
    r.Line5.clear();
  }
  // Four lines unless the caller keeps the second name line.
  if (!KeepName2 && !r.Line5.isEmpty()) ShiftUpFrom2(r);
}

void TFVDM::BuildClientAddress3(TClientAddressRecord& r, bool narrow) {
  r.Line1 = ClientText("Name1").trimmed();
  r.Line2 = ClientText("Street1").trimmed();
  if (!ClientBool("Foreign")) {
    r.Line3 = narrow ? Vexmo::FormatCityLine32(ClientText("City"), ClientText("State"),
                                               ClientText("Zip"), ClientText("ZipExt"))
                     : Vexmo::FormatCityLine40(ClientText("City"), ClientText("State"),
                                               ClientText("Zip"), ClientText("ZipExt"));
  } else {
    r.Line3 = narrow
                  ? Vexmo::FormatCityLine32(ClientText("Street3"), ClientText("MMREFForeignState"),
                                            ClientText("MMREFPostalCode"), QString())
                  : Vexmo::FitCityLine40(ClientText("Street3"), ClientText("MMREFForeignState"),
                                         ClientText("MMREFPostalCode"), QString());
  }
  r.Line3 = r.Line3.trimmed();
}

void TFVDM::GetClientAddress(TClientAddressRecord& Record, bool KeepName2) {
  BuildClientAddress(Record, KeepName2, false);
}

void TFVDM::GetClientAddressNarrow(TClientAddressRecord& Record, bool KeepName2) {
  BuildClientAddress(Record, KeepName2, true);
}

void TFVDM::GetClientAddress3(TClientAddressRecord& Record) { BuildClientAddress3(Record, false); }

void TFVDM::GetClientAddress3Narrow(TClientAddressRecord& Record) {
  BuildClientAddress3(Record, true);
}

void TFVDM::GetTelephoneLine(bool Show, QString& Line) {
  Line.clear();
  if (!Show) return;
  Line = QStringLiteral("Telephone: ") + ClientText("TelephoneForQuestions");
  const QString contact = ClientText("ContactForQuestions").trimmed();
  if (ClientBool("PrintContact") && !contact.isEmpty())
    Line = ClientText("TelephoneForQuestions").left(40) + QLatin1Char('/') + contact;
}

// The payer of record on e-file: the corporate block when it applies.
bool TFVDM::EffectiveForeign() {
  return ClientBool(ClientBool("CorporateApplies") ? "CorporateForeign" : "Foreign");
}
QString TFVDM::EffectiveName1() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateName1" : "Name1");
}
QString TFVDM::EffectiveName2() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateName2" : "Name2");
}
bool TFVDM::EffectiveTransferAgent() {
  return ClientBool(ClientBool("CorporateApplies") ? "CorporateTransferAgent" : "TransferAgent");
}
QString TFVDM::EffectiveStreet1() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateStreet1" : "Street1");
}
QString TFVDM::EffectiveStreet3() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateStreet3" : "Street3");
}
QString TFVDM::EffectiveCity() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateCity" : "City");
}
QString TFVDM::EffectiveState() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateState" : "State");
}
QString TFVDM::EffectiveZip() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateZip" : "Zip");
}
QString TFVDM::EffectiveZipExt() {
  return ClientText(ClientBool("CorporateApplies") ? "CorporateZipExt" : "ZipExt");
}

// ------------------------------------------------------------------------------------------
// Indicia, countries, CFSP

void TFVDM::LoadIndicia() {
  Indicia.first();
  ImbIds.BarcodeId = Indicia.fieldByName("IMBBID").asString().trimmed();
  ImbIds.ServiceType = Indicia.fieldByName("IMBSID").asString().trimmed();
  ImbIds.MailerId = Indicia.fieldByName("IMBMID").asString().trimmed();
  services_->SetImbIds(ImbIds.BarcodeId, ImbIds.ServiceType, ImbIds.MailerId);
  IndiciaLines = TIndiciaRecord();
  if (!Indicia.fieldByName("Active").asBoolean()) return;
  QStringList lines;
  for (const char* name : {"Line1", "Line2", "Line3", "Line4", "Line5"}) {
    const QString line = Indicia.fieldByName(QString::fromLatin1(name)).asString().trimmed();
    if (!line.isEmpty()) lines.append(line);
  }
  while (lines.size() < 5) lines.append(QString());
  IndiciaLines.Line1 = lines[0];
  IndiciaLines.Line2 = lines[1];
  IndiciaLines.Line3 = lines[2];
  IndiciaLines.Line4 = lines[3];
  IndiciaLines.Line5 = lines[4];
}

QString TFVDM::CountryName(const QString& Code) {
  if (!Country.active()) return QString();
  const QString code = Code.trimmed().toUpper();
  QString result;
  try {
    Country.setIndexName(QStringLiteral("IX_CODE"));
    if (Country.findNearest({code}) && Country.fieldByName("Code").asString().trimmed() == code)
      result = Country.fieldByName("Country").asString().toUpper();
  } catch (...) {
    Country.setIndexName(QStringLiteral("IX_COUNTRY"));
    throw;
  }
  Country.setIndexName(QStringLiteral("IX_COUNTRY"));
  return result;
}

bool TFVDM::IsCFSPState(const QString& StateId) const {
  return CfspStates.contains(StateId, Qt::CaseInsensitive);
}

// ------------------------------------------------------------------------------------------
// Table rules

void TFVDM::ClientAfterInsert(fvdb::Dataset& ds) {
  auto set = [&ds](const char* name, const QVariant& value) {
    ds.fieldByName(QString::fromLatin1(name)).setValue(value);
  };
  set("TaxYear", QStringLiteral("2015"));
  for (const char* name :
       {"CorrectedReturns", "InActive", "CFSP", "FinalReturn", "Foreign", "A95BSponsorForeign",
        "TransferAgent", "PrintContact", "W2SetControl", "W3ThirdPartySickPayPayer",
        "T98SuppressApartment", "T98PrintOwnership", "CorporateForeign", "CorporateTransferAgent",
        "CorporateApplies", "SuppressInstructionsA", "MMREFTermBusiness", "T99KEPF", "T99KTPP"})
    set(name, false);
  for (const char* name : {"W2ComputeFICA", "W2SuppressFullName", "PrintTelephone", "T99KPSE"})
    set(name, true);
  for (const char* name : kClientPasswordColumns) set(name, QString());
  set("LockedForms", QString(64, QLatin1Char('0')));
  set("TINType", QStringLiteral("EIN"));
  set("W2TypeOfEmployer", QStringLiteral("R"));
  set("W2KindOfEmployer", QStringLiteral("N"));
  set("MMREFTaxCode", QStringLiteral("?"));
  set("MMREFAgentIndicator", QStringLiteral("?"));
  for (const char* name : {"W3ThirdPartySickPayWH", "T98TotalShares", "T98MortgageInterest",
                           "T98RealEstateTaxes", "T98Amortization", "T98CapitalReserve"})
    ds.fieldByName(QString::fromLatin1(name)).setAsCurrency(fvdb::Currency());
}

void TFVDM::ClientCalcFields(fvdb::Dataset& ds) {
  auto text = [&ds](const char* name) {
    return ds.fieldByName(QString::fromLatin1(name)).asString();
  };
  ds.fieldByName("ACAContact")
      .setAsString(Vexmo::JoinNameParts(text("ACAFirstName"), text("ACAMiddleInitial"),
                                        text("ACALastName"), text("ACASuffix")));
  ds.fieldByName("DGEContact")
      .setAsString(Vexmo::JoinNameParts(text("DFirstName"), text("DMiddleInitial"),
                                        text("DLastName"), text("DSuffix")));
  ds.fieldByName("TaxPayerID")
      .setAsString(Vexmo::FormatTIN(text("TINType"), text("TIN"), services_->SuppressDashes()));
}

void TFVDM::TransmitterAfterInsert(fvdb::Dataset& ds) {
  ds.fieldByName("ForeignEntity").setAsBoolean(false);
  ds.fieldByName("PreferredMethod").setAsString(QStringLiteral("2"));
  ds.fieldByName("PreparerCode").setAsString(QStringLiteral("S"));
}

void TFVDM::TransmitterCalcFields(fvdb::Dataset& ds) {
  SplitZip(ds.fieldByName("Zip").asString(), ds.fieldByName("ZipCode"), ds.fieldByName("ZipExt"));
  SplitZip(ds.fieldByName("CompanyZip").asString(), ds.fieldByName("CompanyZipCode"),
           ds.fieldByName("CompanyZipExt"));
  SplitZip(ds.fieldByName("SubmitterZip").asString(), ds.fieldByName("SubmitterZipCode"),
           ds.fieldByName("SubmitterZipExt"));
  ds.fieldByName("SubmitterEIN")
      .setAsString(Vexmo::FormatTIN(QStringLiteral("EIN"), ds.fieldByName("EIN").asString(),
                                    services_->SuppressDashes()));
}

void TFVDM::ALEGroupBeforeInsert(fvdb::Dataset& ds) {
  if (ds.recordCount() > 29)
    fvdm::ErrorAbortBox(QStringLiteral("A maximum of ") + QString::number(30) +
                        QStringLiteral(" ALE Group members is allowed"));
}

void TFVDM::ALEGroupAfterInsert(fvdb::Dataset& ds) {
  ds.fieldByName("ClientID").setAsString(services_->ActiveClientId());
}

void TFVDM::ALEGroupBeforePost(fvdb::Dataset& ds) {
  if (ds.fieldByName("Name1").asString().trimmed().isEmpty()) {
    PostAltKey(QLatin1Char('A'));
    fvdm::ErrorAbortBox(QStringLiteral("Member name") + kIsRequired);
  }
  if (ds.fieldByName("TIN").asString().trimmed().isEmpty()) {
    PostAltKey(QLatin1Char('E'));
    fvdm::ErrorAbortBox(QStringLiteral("EIN") + kIsRequired);
  }
  if (ds.fieldByName("MFTE").asInteger() == 0) {
    PostAltKey(QLatin1Char('M'));
    fvdm::ErrorAbortBox(QStringLiteral("Average monthly employee count") + kIsRequired);
  }
}

void TFVDM::ALEGroupCalcFields(fvdb::Dataset& ds) {
  ds.fieldByName("EIN").setAsString(
      Vexmo::FormatTIN(QStringLiteral("EIN"), ds.fieldByName("TIN").asString(), false));
}

// ------------------------------------------------------------------------------------------
// Transmittal log

bool TFVDM::LogTransmission(const QString& ClientId, const QString& TaxYear,
                            const QString& FormName, const QString& TransmittalFile,
                            const QString& Mode, const QString& Notes, int TotalPayees,
                            int TotalPayers, qint64 FileSize) {
  struct CloseAfter {
    fvdb::Table& t;
    ~CloseAfter() {
      try {
        if (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit)
          t.cancel();
        if (t.active()) t.close();
      } catch (...) {
      }
    }
  } closeAfter{Transmissions};
  if (!Transmissions.active()) Transmissions.open();
  Transmissions.insert();
  auto set = [this](const char* name, const QVariant& value) {
    Transmissions.fieldByName(QString::fromLatin1(name)).setValue(value);
  };
  const QFileInfo file(TransmittalFile);
  QString folder = file.path();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  set("Id", ClientId.toUpper());
  set("TaxYear", TaxYear);
  set("FormType", fvdm::MakeFormTypeCode(FormName));
  set("FilePath", folder);
  set("FileSpec", file.fileName());
  set("TotalPayees", TotalPayees);
  set("TotalPayers", TotalPayers);
  set("FileSize", FileSize);
  set("FType", Mode);
  for (const char* name :
       {"TType", "TCC", "UUID", "MD5CheckSum", "ReceiptID", "OReceiptID", "TStatus"})
    set(name, QString());
  set("TimeStamp", fvdm::MakeIrsTimestamp());
  set("Notes", Notes.trimmed().isEmpty() ? QString() : Notes + QStringLiteral("\r\n"));
  Transmissions.post();
  return true;
}

void TFVDM::TransmissionsBeforeDelete(fvdb::Dataset& ds) {
  const QString fileSpec = ds.fieldByName("FileSpec").asString();
  if (ds.fieldByName("FType").asString() == QLatin1String("P") &&
      !ds.fieldByName("ReceiptID").asString().trimmed().isEmpty()) {
    fvdm::TopMostBox(QStringLiteral("A Receipt ID exists on transmittal\r\n\r\n") + fileSpec,
                     QStringLiteral("Production File Not Deleted!"), fvui::ButtonSet::Ok, 0,
                     fvui::MessageKind::Error);
    fvdm::SilentAbort();
  }
  const QString filePath = ds.fieldByName("FilePath").asString();
  auto withSlash = [](QString folder) {
    folder = folder.trimmed();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return QDir::cleanPath(folder);
  };
  // The stored folder carries its final separator; names are joined as stored.
  const QString transmittal = filePath + fileSpec;
  const QString manifest = filePath + fvdm::MakeManifestFileName(fileSpec);
  bool remove = true;
  if (withSlash(filePath) != withSlash(settings_.ScenariosFolder)) {
    const fvui::DialogResult answer = fvdm::TopMostBox(
        QStringLiteral("Remove the associated transmittal (above) as well?"), fileSpec,
        fvui::ButtonSet::YesNoCancel, 3, fvui::MessageKind::Confirmation);
    if (answer == fvui::DialogResult::Cancel) fvdm::SilentAbort();
    remove = answer == fvui::DialogResult::Yes;
  }
  if (remove) {
    // Only the row's own files, regular files in its folder, go.
    for (const QString& file : {transmittal, manifest}) {
      const QString own = fvdm::TransmissionFileInFolder(filePath, file);
      if (!own.isEmpty()) QFile::remove(own);
    }
  }
}

void TFVDM::TransmissionsAfterDelete(fvdb::Dataset& ds) {
  if (ds.isEmpty()) {
    ds.close();
    ds.open();
  }
}
