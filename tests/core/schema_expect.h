// Expected layouts of every table, written out as compact text from the description of
// the stored records, so that the schema tests compare the definitions (and what the
// engine stores) with a second, independent reading. Columns are "Name:Type" with the
// size after String and Memo ("Code:String2", "Notes:Memo128"); indexes are
// "NAME=columns:option" with P primary, C case-insensitive, D descending.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/db/TableDef.h"

namespace schema_expect {

inline QString Columns(const fvdb::TableDef& def) {
  QStringList out;
  for (const fvdb::FieldDef& f : def.fields) {
    QString s = f.name + ':' + fvdb::fieldTypeName(f.type);
    if (f.type == fvdb::FieldType::String || f.type == fvdb::FieldType::Memo)
      s += QString::number(f.size);
    out << s;
  }
  return out.join(',');
}

inline QString Indexes(const fvdb::TableDef& def) {
  QStringList out;
  for (const fvdb::IndexDef& ix : def.indexes) {
    const char* opt = ix.option == fvdb::IndexOption::Primary           ? "P"
                      : ix.option == fvdb::IndexOption::CaseInsensitive ? "C"
                                                                        : "D";
    out << ix.name + '=' + ix.columns + ':' + opt;
  }
  return out.join(',');
}

struct Table {
  const char* name;
  const char* columns;
  const char* indexes;
};

// The shared tables, in the order the database opening creates them.
inline const Table kShared[] = {
    {"Country", "Counter:AutoInc,Country:String32,Code:String2",
     "COUNTRY=Counter:P,IX_COUNTRY=Country:C,IX_CODE=Code:C"},
    {"States", "Id:String2,Name:String20,CFSP:String2,FIPSCode:String2",
     "STATES=Id:P,IX_NAME=Name:C"},
    {"CFSPPS", "Id:String2,Name:String20,CFSP:String2,FIPSCode:String2",
     "CFSPPS=Id:P,IX_NAME=Name:C"},
    {"Client",
     "Id:String8,InActive:Boolean,SourceId:String8,CorrectedReturns:Boolean,TaxYear:String4,"
     "CFSP:Boolean,FinalReturn:Boolean,Name1:String40,Name2:String40,Street1:String40,"
     "Street2:String40,Street3:String40,City:String25,State:String2,Zip:String5,ZipExt:String4,"
     "Foreign:Boolean,TransferAgent:Boolean,CorporateName1:String40,CorporateName2:String40,"
     "CorporateStreet1:String40,CorporateStreet2:String40,CorporateStreet3:String40,"
     "CorporateCity:String25,CorporateState:String2,CorporateZip:String5,"
     "CorporateZipExt:String4,CorporateForeign:Boolean,CorporateTransferAgent:Boolean,"
     "CorporateApplies:Boolean,NameControl:String4,TINType:String3,TIN:String9,RTN:String13,"
     "OfficeCode:String4,Telephone:String15,Contact:String20,TelephoneForQuestions:String15,"
     "ContactForQuestions:String20,PrintTelephone:Boolean,PrintContact:Boolean,Fax:String15,"
     "EMail:String40,W2TypeOfEmployer:String1,W2KindOfEmployer:String1,W2ComputeFICA:Boolean,"
     "W2EstablishmentNumber:String4,W2SetControl:Boolean,W2SuppressFullName:Boolean,"
     "W3ThirdPartySickPayPayer:Boolean,W3ThirdPartySickPayWH:Currency,W3OtherEIN:String9,"
     "T98TotalShares:Float,T98Amortization:Currency,T98MortgageInterest:Currency,"
     "T98RealEstateTaxes:Currency,T98CapitalReserve:Currency,T98SuppressApartment:Boolean,"
     "T98PrintOwnership:Boolean,T99KPSE:Boolean,T99KEPF:Boolean,T99KTPP:Boolean,"
     "T99KPSEName:String40,T99KPSEPhone:String15,SuppressInstructionsA:Boolean,"
     "MMREFAgentIndicator:String1,MMREFAgentEIN:String9,MMREFAgentForEIN:String9,"
     "MMREFTermBusiness:Boolean,MMREFTaxCode:String1,MMREFForeignState:String23,"
     "MMREFPostalCode:String15,MMREFCountryCode:String2,ACAFirstName:String17,"
     "ACAMiddleInitial:String1,ACALastName:String20,ACASuffix:String3,ACATelephone:String15,"
     "A94Title:String25,A94BJuratPIN:String10,A94BJuratTitle:String15,A95BSponsorEIN:String9,"
     "A95BSponsorName1:String40,A95BSponsorName2:String40,A95BSponsorStreet1:String40,"
     "A95BSponsorStreet2:String40,A95BSponsorCity:String25,A95BSponsorForeign:Boolean,"
     "A95BSponsorState:String2,A95BSponsorZip:String5,A95BSponsorZipExt:String4,"
     "A95BSponsorForeignState:String25,A95BSponsorPostalCode:String15,"
     "A95BSponsorCountryCode:String2,A95BSponsorTelephone:String15,A94CJuratPIN:String10,"
     "A94CJuratTitle:String15,DEIN:String9,DName1:String40,DName2:String40,DNameControl:String4,"
     "DStreet1:String40,DStreet2:String40,DCity:String25,DState:String2,DZip:String5,"
     "DZipExt:String4,DFirstName:String17,DMiddleInitial:String1,DLastName:String20,"
     "DSuffix:String3,DTelephone:String15,LockedForms:String64,Password:String32,"
     "Password3:String32,PasswordX:String32,Password2:String32,Password8:String32,"
     "Password4:String32,PasswordB:String32,Password5:String32,PasswordP:String32,"
     "Password1:String32,PasswordF:String32,Password6:String32,PasswordMC:String32,"
     "PasswordT:String32,PasswordA:String32,PasswordD:String32,Password7:String32,"
     "PasswordQ:String32,Password9:String32,PasswordS:String32,PasswordM:String32,"
     "PasswordL:String32,PasswordV:String32,PasswordK:String32,PasswordN:String32,"
     "PasswordZ:String32,PasswordU:String32,PasswordW:String32,PasswordW2:String32,"
     "PasswordW2C:String32,Password5BM:String32,Password5CM:String32,Notes:Memo128,"
     "1098TInstructions:Memo128",
     "CLIENT=Id:P,IX_NAME=Name1:C,IX_TIN=TIN:C"},
    {"CSID", "ClientID:String8,State:String2,StateID:String15,StateIndicator:Boolean",
     "CSID=ClientID;State:P"},
    {"ALEGroup",
     "Counter:AutoInc,ClientID:String8,MFTE:Integer,Name1:String35,Name2:String35,"
     "NameControl:String4,TIN:String9",
     "IX_DEFAULT=Counter:P,ALEGROUP=ClientID;MFTE:D"},
    {"ActiveUsers",
     "UserID:String32,ClientID:String8,LogonDate:DateTime,MyGuid:String38,LogOff:Boolean,"
     "MsgFrom:String32",
     "IX_MYGUID=MyGuid:P,IX_USERID=UserID;LogonDate:C"},
    {"Indicia",
     "Counter:AutoInc,Active:Boolean,Line1:String20,Line2:String20,Line3:String20,"
     "Line4:String20,Line5:String20,IMBBID:String2,IMBSID:String3,IMBMID:String9,"
     "SerialNumber:Integer",
     "IX_DEFAULT=Counter:P"},
    {"Transmissions",
     "Counter:AutoInc,Id:String8,TaxYear:String4,FormType:String10,FilePath:String128,"
     "FileSpec:String64,TotalPayees:Integer,TotalPayers:Integer,FileSize:Integer,"
     "FType:String1,TType:String1,TCC:String5,UUID:String64,MD5CheckSum:String40,"
     "TimeStamp:String24,ReceiptID:String64,OReceiptID:String64,TStatus:String1,"
     "Notes:Memo240",
     "IX_DEFAULT=Counter:P,IX_CLIENT=Id;ReceiptID;FileSpec:C"},
    {"Transmitter",
     "TIN:String9,TCC:String5,TUID:String35,TPSWD:String20,TPIN:String20,TTUID:String35,"
     "TTPSWD:String20,TTPIN:String20,FPSWD:String35,ForeignEntity:Boolean,Name1:String35,"
     "Name2:String35,Address:String35,City:String22,State:String2,Province:String2,"
     "Country:String2,Zip:String9,CompanyName1:String35,CompanyName2:String35,"
     "CompanyAddress:String35,CompanyCity:String22,CompanyState:String2,CompanyZip:String9,"
     "ContactName:String20,ContactTelephone:String15,ContactEmail:String35,EIN:String9,"
     "PIN:String8,SPSWD:String20,SubmitterName:String57,SubmitterDeliveryAddress:String22,"
     "SubmitterLocationAddress:String22,SubmitterCity:String22,SubmitterState:String2,"
     "SubmitterZip:String9,SubmitterContact:String27,SubmitterTelephone:String15,"
     "SubmitterEmail:String40,SubmitterFax:String10,PreferredMethod:String1,"
     "PreparerCode:String1,Notes:Memo240",
     "TRANSMITTER=TIN:C"},
    {"ACATransmitter",
     "EIN:String9,TCC:String5,Name1:String40,Name2:String40,Address1:String40,"
     "Address2:String40,City:String30,State:String2,Zip:String5,ZipExt:String4,"
     "Foreign:Boolean,FCity:String17,FState:String18,PCode:String10,CCode:String2,"
     "FName:String15,MName:String1,LName:String20,SName:String3,Telephone:String15,"
     "Notes:Memo240",
     "IX_DEFAULT=TCC:C"},
    {"Recipient",
     "TIN:String9,TINType:String3,Name1:String40,Name2:String40,NameControl:String4,"
     "Foreign:Boolean,Street:String40,Street2:String40,Street3:String40,Apartment:String4,"
     "City:String25,State:String2,Zip:String5,ZipExt:String4,DeliveryPoint:String2,"
     "Withhold:Boolean,BulkTinResult:String1,Email:String40",
     "RECIPIENT=TIN:P,IX_NAME1=Name1:C,IX_NAMECONTROL=NameControl:C,"
     "IX_ZIP=Zip;ZipExt;DeliveryPoint;Name1:C"},
    {"Employee",
     "TIN:String9,TINType:String3,FirstName:String15,MiddleInitial:String1,LastName:String20,"
     "Suffix:String4,Foreign:Boolean,Street:String37,Street2:String37,City:String19,"
     "State:String2,Zip:String5,ZipExt:String4,DeliveryPoint:String2,ForeignState:String18,"
     "ForeignPostalCode:String10,CountryCode:String3,BulkTinResult:String1,Email:String40",
     "EMPLOYEE=TIN:P,IX_NAME=LastName;FirstName;MiddleInitial:C"},
};

// The shared tables made with a form's tables.
inline const Table kFormShared[] = {
    {"TW3C",
     "Id:String8,Counter:AutoInc,IncorrectEIN:String11,IncorrectEstablishment:String4,"
     "IncorrectEmployerType:String1,IncorrectEmployerKind:String1,DecreasesLine1:String60,"
     "DecreasesLine2:String60,Adjustment:Boolean,DateFiled:Date,PSickPay:Currency,"
     "CSickPay:Currency",
     "IX_DEFAULT=Counter:P,IX_ID=ID:C"},
    {"T94C",
     "Id:String8,Counter:AutoInc,Corrected:Boolean,DGE:Boolean,ATran:Boolean,TotalALE:Integer,"
     "MGroup:Boolean,QOM:Boolean,QOMT:Boolean,S4980:Boolean,OM98:Boolean,"
     "JTDMECY:Boolean,JanMECY:Boolean,FebMECY:Boolean,MarMECY:Boolean,AprMECY:Boolean,"
     "MayMECY:Boolean,JunMECY:Boolean,JulMECY:Boolean,AugMECY:Boolean,SepMECY:Boolean,"
     "OctMECY:Boolean,NovMECY:Boolean,DecMECY:Boolean,"
     "JTDMECN:Boolean,JanMECN:Boolean,FebMECN:Boolean,MarMECN:Boolean,AprMECN:Boolean,"
     "MayMECN:Boolean,JunMECN:Boolean,JulMECN:Boolean,AugMECN:Boolean,SepMECN:Boolean,"
     "OctMECN:Boolean,NovMECN:Boolean,DecMECN:Boolean,"
     "JTDFTC:Integer,JanFTC:Integer,FebFTC:Integer,MarFTC:Integer,AprFTC:Integer,"
     "MayFTC:Integer,JunFTC:Integer,JulFTC:Integer,AugFTC:Integer,SepFTC:Integer,"
     "OctFTC:Integer,NovFTC:Integer,DecFTC:Integer,"
     "JTDTEC:Integer,JanTEC:Integer,FebTEC:Integer,MarTEC:Integer,AprTEC:Integer,"
     "MayTEC:Integer,JunTEC:Integer,JulTEC:Integer,AugTEC:Integer,SepTEC:Integer,"
     "OctTEC:Integer,NovTEC:Integer,DecTEC:Integer,"
     "JTDAGI:Boolean,JanAGI:Boolean,FebAGI:Boolean,MarAGI:Boolean,AprAGI:Boolean,"
     "MayAGI:Boolean,JunAGI:Boolean,JulAGI:Boolean,AugAGI:Boolean,SepAGI:Boolean,"
     "OctAGI:Boolean,NovAGI:Boolean,DecAGI:Boolean,"
     "JTDTRI:String1,JanTRI:String1,FebTRI:String1,MarTRI:String1,AprTRI:String1,"
     "MayTRI:String1,JunTRI:String1,JulTRI:String1,AugTRI:String1,SepTRI:String1,"
     "OctTRI:String1,NovTRI:String1,DecTRI:String1",
     "IX_DEFAULT=Counter:P,IX_ID=ID:C"},
};

// The head and tail of the information-return tables, and their common indexes.
inline const char kHeadBeforeCfsp[] =
    "Id:String8,Counter:AutoInc,CorrectedG:Boolean,CorrectedC:Boolean,Void:Boolean,"
    "Printed:Boolean,Summary:Boolean,Mag:Boolean,Foreign:Boolean";
inline const char kHeadAfterCfsp[] =
    "TINType:String3,TIN:String9,Name1:String40,Name2:String40,NameControl:String4,"
    "Street:String40,Street2:String40,Street3:String40,Apartment:String4,City:String25,"
    "State:String2,Zip:String5,ZipExt:String4,DeliveryPoint:String2,Account:String20";
inline const char kTailToBulkTinId[] =
    "CreateDate:DateTime,CreateUser:String15,UpdateDate:DateTime,UpdateUser:String15,"
    "BulkTinResult:String1,BulkTinId:Integer";
inline const char kTailFromEmail[] =
    "Email:String40,CreateDay:Date,UpdateDay:Date,RGuid:String38,W9Date:Date,B1Date:Date,"
    "B2Date:Date,Notes:Memo128";
inline const char kCommonIndexes[] =
    "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_TIN=TIN:C,IX_NAMECONTROL=NameControl:C,"
    "IX_APARTMENT=Apartment:C,IX_NAME1=Name1;Counter:C,IX_ACCOUNT=Account:C,"
    "IX_ZIP=Zip;ZipExt;DeliveryPoint;Name1:C";

// An information-return table: its own columns between head and tail. head, when set,
// replaces the common head; tailInsert stands between BulkTinId and Email; indexes null
// means the common set.
struct Return {
  const char* prefix;
  int count;  // all columns, as the catalogue of the return tables counts them
  bool cfsp;
  const char* own;
  const char* indexes = nullptr;
  const char* head = nullptr;
  const char* tailInsert = nullptr;
};

inline const Return kReturns[] = {
    {"T003", 53, false,
     "TotalShares:Float,OwnedFrom:Date,OwnedTo:Date,MntPaidPct:Float,Interest:Currency,"
     "PointsPaid:Currency,Refund:Currency,Insurance:Currency,RETax:Currency,"
     "Amortization:Currency,CapitalReserve:Currency,Desc1:String26,Desc2:String26,"
     "Desc3:String26,Desc4:String26",
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_TIN=TIN:C,IX_NAMECONTROL=NameControl:C,"
     "IX_APARTMENT=Apartment;OwnedFrom;OwnedTo:C,IX_NAME1=Name1;Counter:C,IX_ACCOUNT=Account:C,"
     "IX_ZIP=Zip;ZipExt;DeliveryPoint;Name1:C"},
    {"T00X", 55, false,
     "Box1:Date,Box2a:String10,Box2b:String4,Box2c:String11,Box2d:String11,Box3:String25,"
     "Box4a:Boolean,Box4b:Date,Box4c:Currency,Box5a:Boolean,Box5b:Boolean,Box5c:String58,"
     "Box6a:Boolean,Box6b:Currency,Box6c:Boolean,Box6cDesc:String58,Box7:Boolean",
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_TIN=TIN:C,IX_NAMECONTROL=NameControl:C,"
     "IX_APARTMENT=Apartment:C,IX_NAME1=Name1;Counter:C,IX_VIN=Box3:C,"
     "IX_ZIP=Zip;ZipExt;DeliveryPoint;Name1:C"},
    {"T002", 40, false, "Box1:Currency,Box2:Boolean"},
    {"T008", 48, false,
     "Box1:Currency,Box2:Currency,Box3:Boolean,Box4:Currency,Box5:Currency,Box6:Currency,"
     "Box7:Boolean,Halftime:Boolean,Graduate:Boolean,Box10:Currency"},
    {"T004", 44, false,
     "Acquired:Date,Responsible:Boolean,Balance:Currency,FairMarket:Currency,"
     "Description1:String26,Description2:String26"},
    {"T00B", 66, true,
     "SecondTINNotice:Boolean,Cusip:String13,CB8949:String1,Description:String30,"
     "Acquisition:Date,Disposition:Date,Proceeds:Currency,Cost:Currency,Code:String1,"
     "Adjustments:Currency,ShortTerm:Boolean,LongTerm:Boolean,BasisReported:Boolean,"
     "Federal:Currency,Noncovered:Boolean,Gp:Boolean,Gplc:Boolean,LossNotAllowed:Boolean,"
     "Profit:Currency,UnrealLastYear:Currency,UnrealThisYear:Currency,Aggregate:Currency,"
     "Bartering:Currency,State1:String2,State1Tax:Currency,State2:String2,State2Tax:Currency"},
    {"T005", 47, false,
     "Canceled:Date,Amount:Currency,Interest:Currency,Description1:String26,"
     "Description2:String26,Description3:String26,Liable:Boolean,ECode:String1,"
     "FairMarket:Currency"},
    {"T00P", 42, false, "TransactionDate:Date,Receipts:Currency,Shares:Integer,Classes:String12"},
    {"T001", 60, true,
     "SecondTINNotice:Boolean,FATCA:Boolean,Ordinary:Currency,QualifiedDividends:Currency,"
     "Capital:Currency,S1250:Currency,S1202:Currency,Collectibles:Currency,"
     "Nondividend:Currency,Federal:Currency,Investment:Currency,ForeignTax:Currency,"
     "ForeignCountry:String10,Cash:Currency,NonCash:Currency,Exempt:Currency,Private:Currency,"
     "State1:String2,State1Tax:Currency,State2:String2,State2Tax:Currency"},
    {"T00F", 53, true,
     "Box1:Currency,Box2:Currency,Box3:String4,Box4:Currency,Box5:Currency,Box6:Currency,"
     "Box7:Currency,Box8:Boolean,Box9:Currency,BlankBox:Currency,State1:String2,"
     "State1Tax:Currency,State2:String2,State2Tax:Currency"},
    {"T006", 58, true,
     "SecondTINNotice:Boolean,FATCA:Boolean,InterestIncome:Currency,Early:Currency,"
     "InterestOnBonds:Currency,Federal:Currency,Investment:Currency,ForeignTax:Currency,"
     "ForeignCountry:String10,TaxExempt:Currency,PrivateActivity:Currency,"
     "MarketDiscount:Currency,BondPremium:Currency,BondPremiumOnExemptBond:Currency,"
     "CUSIP:String13,State1:String2,State1Tax:Currency,State2:String2,State2Tax:Currency"},
    {"T0MC", 65, true,
     "SecondTINNotice:Boolean,MCC:String4,NumTrx:Integer,Gross:Currency,"
     "CardNotPresent:Currency,Federal:Currency,Jan:Currency,Feb:Currency,Mar:Currency,"
     "Apr:Currency,May:Currency,Jun:Currency,Jul:Currency,Aug:Currency,Sep:Currency,"
     "Oct:Currency,Nov:Currency,Dec:Currency,State1:String2,State1Tax:Currency,State2:String2,"
     "State2Tax:Currency",
     nullptr, nullptr, "PSEName:String40,PSEPhone:String15,TypePC:Boolean,TypeTP:Boolean"},
    {"T00T", 55, false,
     "Qualified:Boolean,Box1:Currency,Box2:Currency,PerDiem:Boolean,Reimbursed:Boolean,"
     "InsTIN:String9,InsName1:String26,InsName2:String26,InsStreet:String26,"
     "InsStreet2:String26,InsStreet3:String26,InsCity:String13,InsState:String2,"
     "InsZip:String9,Chronic:Boolean,Terminal:Boolean,Certified:Date"},
    {"T00A", 61, true,
     "SecondTINNotice:Boolean,FATCA:Boolean,Rents:Currency,Royalties:Currency,Other:Currency,"
     "Federal:Currency,Fishing:Currency,Medical:Currency,Nonemployee:Currency,"
     "Substitute:Currency,DirectSalesIndicator:Boolean,CropInsurance:Currency,"
     "ExcessGoldenParachute:Currency,AttorneyFees:Currency,Box15a:Currency,Box15b:Currency,"
     "State1:String2,State1Income:Currency,State1IncomeTax:Currency,State2:String2,"
     "State2Income:Currency,State2IncomeTax:Currency"},
    {"T00D", 56, true,
     "SecondTINNotice:Boolean,FATCA:Boolean,Original:Currency,Other:Currency,Early:Currency,"
     "Federal:Currency,MarketDiscount:Currency,AcquisitionPremium:Currency,"
     "Description1:String26,Description2:String26,Description3:String26,"
     "OriginalUS:Currency,Investment:Currency,State1:String2,State1Tax:Currency,"
     "State2:String2,State2Tax:Currency"},
    {"T007", 51, true,
     "SecondTINNotice:Boolean,Patronage:Currency,NonPatronage:Currency,"
     "PerUnitRetain:Currency,Federal:Currency,Redemption:Currency,DomesticDeduction:Currency,"
     "InvestmentCredit:Currency,WorkOpportunityCredit:Currency,PatronAMTAdjustment:Currency,"
     "Box10:Currency,Box10Type:String15"},
    {"T00Q", 48, false,
     "Box1:Currency,Box2:Currency,Box3:Currency,Box4:Boolean,Box5P:Boolean,Box5S:Boolean,"
     "Box5C:Boolean,Box6:Boolean,FMV:Currency,DistCode:String1"},
    {"T009", 67, true,
     "RothDate:String4,Gross:Currency,Taxable:Currency,TaxableNotDetermined:Boolean,"
     "TotalDist:Boolean,Capital:Currency,Federal:Currency,Employee:Currency,"
     "NetUnreal:Currency,DistCode:String2,IRASEP:Boolean,Other:Currency,OtherPct:SmallInt,"
     "YourPct:SmallInt,TotalEmployee:Currency,InRothRollover:Currency,State1:String2,"
     "State1Tax:Currency,State1Dist:Currency,Local1:String12,Local1Tax:Currency,"
     "Local1Dist:Currency,State2:String2,State2Tax:Currency,State2Dist:Currency,"
     "Local2:String12,Local2Tax:Currency,Local2Dist:Currency"},
    {"T00S", 46, false,
     "Closing:Date,Gross:Currency,Description1:String26,Description2:String26,"
     "Description3:String26,Description4:String26,Receive:Boolean,Tax:Currency"},
    {"T00M", 45, false,
     "Box1:Currency,Box2:Currency,DistributionCode:String1,Box4:Currency,Box5HSA:Boolean,"
     "Box5Archer:Boolean,Box5MSA:Boolean"},
    {"T00N", 47, false,
     "OptionGranted:Date,OptionExercised:Date,SharePrice:Currency,FMV:Currency,"
     "SharesTransferred:Float,Other1:String25,Other2:String25,Other3:String25,Other4:String25",
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_GRANTED=OptionGranted:C,IX_TIN=TIN:C,"
     "IX_NAMECONTROL=NameControl:C,IX_APARTMENT=Apartment:C,IX_NAME1=Name1;Counter:C,"
     "IX_ACCOUNT=Account:C,IX_ZIP=Zip;ZipExt;DeliveryPoint;Name1:C"},
    {"T00Z", 46, false,
     "OptionGranted:Date,OptionExercised:Date,FMVG:Currency,FMVE:Currency,SharePrice:Currency,"
     "SharesTransferred:Float,TransferDate:Date,SharePriceDetermined:Currency",
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_GRANTED=OptionGranted:C,IX_TIN=TIN:C,"
     "IX_NAMECONTROL=NameControl:C,IX_APARTMENT=Apartment:C,IX_NAME1=Name1;Counter:C,"
     "IX_ACCOUNT=Account:C,IX_ZIP=Zip;ZipExt;DeliveryPoint;Name1:C"},
    {"T00L", 62, true,
     "IRA:Currency,Rollover:Currency,RothIRAConversion:Currency,Rechar:Currency,"
     "FairMarket:Currency,LifeInsurance:Currency,IRAInd:Boolean,SEPInd:Boolean,"
     "SIMPLEInd:Boolean,RothIRAInd:Boolean,SEP:Currency,SIMPLE:Currency,RothIRA:Currency,"
     "RMDInd:Boolean,Box12a:Date,Box12b:Currency,Box13a:Currency,Box13b:String4,"
     "Box13c:String8,Box14a:Currency,Box14b:String2,Box15a:Currency,Box15b:String2"},
    {"T00V", 40, false, "Box1:Currency,Box2:Currency"},
    {"T00K", 46, false,
     "Box1:Currency,Box2:Currency,Box3:Currency,Box4:Currency,Box5:Currency,Box6HSA:Boolean,"
     "Box6Archer:Boolean,Box6MSA:Boolean"},
    {"T00W", 55, false,
     "Box1:Currency,Box2:Date,Box3Type:String1,Box3Amount:Currency,Box4:Currency,"
     "Box5:String15,Box6:String5,Box7:Currency,Box8:String5,Box10:String5,Box11:String15,"
     "Box12:String15,Box13:String2,Box14:Currency,Box15:Currency,Box16:Currency,"
     "Box17:Currency,Box18:String15",
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_TIN=TIN:C,IX_NAMECONTROL=NameControl:C,"
     "IX_APARTMENT=Apartment:C,IX_NAME1=Name1;Box2:C,IX_TRX=Box5:C,IX_DATEWON=Box2;Name1:C",
     // No DeliveryPoint, and 38-character name and street lines.
     "Id:String8,Counter:AutoInc,CorrectedG:Boolean,CorrectedC:Boolean,Void:Boolean,"
     "Printed:Boolean,Summary:Boolean,Mag:Boolean,Foreign:Boolean,TINType:String3,"
     "TIN:String9,Name1:String38,Name2:String38,NameControl:String4,Street:String38,"
     "Street2:String38,Street3:String38,Apartment:String4,City:String25,State:String2,"
     "Zip:String5,ZipExt:String4,Account:String20"},
};

inline QString ReturnColumns(const Return& r) {
  QString head =
      r.head ? QString(r.head)
             : QString(kHeadBeforeCfsp) + (r.cfsp ? ",CFSP:String2," : ",") + kHeadAfterCfsp;
  QString tail = QString(kTailToBulkTinId) + ',' +
                 (r.tailInsert ? QString(r.tailInsert) + ',' : QString()) + kTailFromEmail;
  return head + ',' + r.own + ',' + tail;
}

inline QString ReturnIndexes(const Return& r) {
  return r.indexes ? QString(r.indexes) : QString(kCommonIndexes);
}

// The other per-client tables, written out whole.
inline const Table kOtherClientTables[] = {
    {"T0W2",
     "Id:String8,Counter:AutoInc,Control:String10,EmployeeId:String9,Void:Boolean,"
     "Reissue:Boolean,Corrected:Boolean,Printed:Boolean,Summary:Boolean,Mag:Boolean,"
     "Foreign:Boolean,AppliedFor:Boolean,TINType:String3,TIN:String9,FirstName:String15,"
     "MiddleInitial:String1,LastName:String20,Suffix:String3,PaymentEntity:String5,"
     "NSF:Boolean,Street:String37,Street2:String37,City:String19,State:String2,Zip:String5,"
     "ZipExt:String4,DeliveryPoint:String2,ForeignState:String18,ForeignPostalCode:String10,"
     "CountryCode:String2,Wages:Currency,Federal:Currency,SSWages:Currency,SSTax:Currency,"
     "MDWages:Currency,MDTax:Currency,SSTips:Currency,AllTips:Currency,DepCare:Currency,"
     "Nonqual:Currency,NonqualNot457:Currency,B12Code1:String2,B12Amt1:Currency,"
     "B12Code2:String2,B12Amt2:Currency,B12Code3:String2,B12Amt3:Currency,B12Code4:String2,"
     "B12Amt4:Currency,B14Line1:String15,B14Line2:String15,B14Line3:String15,"
     "B14Line4:String15,StatutoryEmployee:Boolean,RetirementPlan:Boolean,"
     "ThirdPartySickPay:Boolean,State1:String2,State1Wages:Currency,State1Tax:Currency,"
     "Local1:String7,Local1Type:String1,Local1Wages:Currency,Local1Tax:Currency,"
     "State2:String2,State2Wages:Currency,State2Tax:Currency,Local2:String7,"
     "Local2Type:String1,Local2Wages:Currency,Local2Tax:Currency,CreateDate:DateTime,"
     "CreateUser:String15,UpdateDate:DateTime,UpdateUser:String15,BulkTinResult:String1,"
     "BulkTinId:Integer,Email:String40,CreateDay:Date,UpdateDay:Date,RGuid:String38,"
     "Notes:Memo128",
     "IX_DEFAULT=Counter:P,IX_TIN=TIN:C,IX_CONTROL=Control;LastName;FirstName;MiddleInitial:C,"
     "IX_NAME=LastName;FirstName;MiddleInitial:C,"
     "IX_STATE=State;LastName;FirstName;MiddleInitial:C,"
     "IX_ZIP=Zip;ZipExt;DeliveryPoint;LastName;FirstName;MiddleInitial:C"},
    {"TW2C",
     "Id:String8,Counter:AutoInc,Void:Boolean,Printed:Boolean,Summary:Boolean,Mag:Boolean,"
     "Year:SmallInt,SSN:String9,FirstName:String15,PFirstName:String15,MiddleInitial:String1,"
     "PMiddleInitial:String1,LastName:String16,PLastName:String20,Suffix:String3,"
     "Street:String34,Street2:String34,City:String17,State:String2,Zip:String5,"
     "ZipExt:String4,Foreign:Boolean,ForeignState:String18,ForeignPostalCode:String10,"
     "CountryCode:String2,IncorrectSSN:String9,"
     "PWages:Currency,PFederal:Currency,PSSWages:Currency,PSSTax:Currency,PMDWages:Currency,"
     "PMDTax:Currency,PSSTips:Currency,PAllTips:Currency,PAdvEIC:Currency,PDepCare:Currency,"
     "PNonqual:Currency,PB12Code1:String2,PB12Amt1:Currency,PB12Code2:String2,"
     "PB12Amt2:Currency,PB12Code3:String2,PB12Amt3:Currency,PB12Code4:String2,"
     "PB12Amt4:Currency,PSTA:Boolean,PRET:Boolean,PTPS:Boolean,PB14Line1:String15,"
     "PB14Line2:String15,PB14Line3:String15,PB14Line4:String15,PState1:String2,"
     "PState1ID:String15,PState1Wages:Currency,PState1Tax:Currency,PLocal1Wages:Currency,"
     "PLocal1Tax:Currency,PLocal1:String10,PState2:String2,PState2ID:String15,"
     "PState2Wages:Currency,PState2Tax:Currency,PLocal2Wages:Currency,PLocal2Tax:Currency,"
     "PLocal2:String10,"
     "CWages:Currency,CFederal:Currency,CSSWages:Currency,CSSTax:Currency,CMDWages:Currency,"
     "CMDTax:Currency,CSSTips:Currency,CAllTips:Currency,CAdvEIC:Currency,CDepCare:Currency,"
     "CNonqual:Currency,CB12Code1:String2,CB12Amt1:Currency,CB12Code2:String2,"
     "CB12Amt2:Currency,CB12Code3:String2,CB12Amt3:Currency,CB12Code4:String2,"
     "CB12Amt4:Currency,CSTA:Boolean,CRET:Boolean,CTPS:Boolean,CB14Line1:String15,"
     "CB14Line2:String15,CB14Line3:String15,CB14Line4:String15,CState1:String2,"
     "CState1ID:String15,CState1Wages:Currency,CState1Tax:Currency,CLocal1Wages:Currency,"
     "CLocal1Tax:Currency,CLocal1:String10,CState2:String2,CState2ID:String15,"
     "CState2Wages:Currency,CState2Tax:Currency,CLocal2Wages:Currency,CLocal2Tax:Currency,"
     "CLocal2:String10,"
     "CreateDate:DateTime,CreateUser:String15,UpdateDate:DateTime,UpdateUser:String15,"
     "BulkTinResult:String1,BulkTinId:Integer,Email:String40,CreateDay:Date,UpdateDay:Date,"
     "RGuid:String38,Notes:Memo128",
     "IX_DEFAULT=Counter:P,IX_TIN=SSN:C,IX_STATE=State;LastName;FirstName;MiddleInitial:C,"
     "IX_NAME=LastName;FirstName;MiddleInitial:C,"
     "IX_ZIP=Zip;ZipExt;LastName;FirstName;MiddleInitial:C"},
    {"T5BM",
     "Id:String8,Counter:AutoInc,Void:Boolean,Corrected:Boolean,CorrectedRecordID:String64,"
     "ImportID:String20,RGuid:String38,Printed:Boolean,Summary:Boolean,Mag:Boolean,"
     "Control:String10,TINType:String3,TIN:String9,BirthDate:Date,NameControl:String4,"
     "FirstName:String17,MiddleInitial:String1,LastName:String20,Suffix:String3,"
     "Street:String48,Street2:String48,Foreign:Boolean,City:String22,State:String2,"
     "Zip:String5,ZipExt:String4,DeliveryPoint:String2,ForeignCity:String17,"
     "ForeignState:String18,ForeignPostalCode:String10,CountryCode:String2,"
     "OriginOfPolicy:String1,SHOPID:String20,Email:String48,JTD:Boolean,Jan:Boolean,"
     "Feb:Boolean,Mar:Boolean,Apr:Boolean,May:Boolean,Jun:Boolean,Jul:Boolean,Aug:Boolean,"
     "Sep:Boolean,Oct:Boolean,Nov:Boolean,Dec:Boolean,CreateDate:DateTime,"
     "CreateUser:String15,UpdateDate:DateTime,UpdateUser:String15,CreateDay:Date,"
     "UpdateDay:Date,BulkTinResult:String1,BulkTinId:Integer,Notes:Memo128",
     // IX_BULKTINID besides the listed seven: the draw of a new return's Bulk TIN id.
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_TIN=TIN:C,"
     "IX_NAME=LastName;FirstName;MiddleInitial:C,"
     "IX_IMPORTID=ImportID:C,IX_CONTROL=Control:C,"
     "IX_STATE=State;LastName;FirstName;MiddleInitial:C,"
     "IX_ZIP=Zip;LastName;FirstName;MiddleInitial:C"},
    {"T5BD",
     "Counter:AutoInc,ImportID:String20,RGuid:String38,TINType:String3,TIN:String9,"
     "BirthDate:Date,NameControl:String4,FirstName:String17,MiddleInitial:String1,"
     "LastName:String20,Suffix:String3,JTD:Boolean,Jan:Boolean,Feb:Boolean,Mar:Boolean,"
     "Apr:Boolean,May:Boolean,Jun:Boolean,Jul:Boolean,Aug:Boolean,Sep:Boolean,Oct:Boolean,"
     "Nov:Boolean,Dec:Boolean,BulkTinResult:String1,BulkTinId:Integer",
     "IX_GUID=RGuid;LastName;FirstName;MiddleInitial:C"},
    {"T5CM",
     "Id:String8,Counter:AutoInc,Void:Boolean,Corrected:Boolean,CorrectedRecordID:String64,"
     "ImportID:String20,RGuid:String38,Printed:Boolean,Summary:Boolean,Mag:Boolean,"
     "Control:String10,EmployeeId:String9,TINType:String3,TIN:String9,NameControl:String4,"
     "FirstName:String17,MiddleInitial:String1,LastName:String20,Suffix:String3,"
     "Street:String48,Street2:String48,Foreign:Boolean,City:String22,State:String2,"
     "Zip:String5,ZipExt:String4,DeliveryPoint:String2,ForeignCity:String17,"
     "ForeignState:String18,ForeignPostalCode:String10,CountryCode:String2,Email:String48,"
     "PlanStart:String2,SelfInsured:Boolean,"
     "JTDC:String2,JanC:String2,FebC:String2,MarC:String2,AprC:String2,MayC:String2,"
     "JunC:String2,JulC:String2,AugC:String2,SepC:String2,OctC:String2,NovC:String2,"
     "DecC:String2,"
     "JTDP:Currency,JanP:Currency,FebP:Currency,MarP:Currency,AprP:Currency,MayP:Currency,"
     "JunP:Currency,JulP:Currency,AugP:Currency,SepP:Currency,OctP:Currency,NovP:Currency,"
     "DecP:Currency,"
     "JTDH:String2,JanH:String2,FebH:String2,MarH:String2,AprH:String2,MayH:String2,"
     "JunH:String2,JulH:String2,AugH:String2,SepH:String2,OctH:String2,NovH:String2,"
     "DecH:String2,"
     "CreateDate:DateTime,CreateUser:String15,UpdateDate:DateTime,UpdateUser:String15,"
     "CreateDay:Date,UpdateDay:Date,BulkTinResult:String1,BulkTinId:Integer,Notes:Memo128",
     // IX_BULKTINID besides the listed seven: the draw of a new return's Bulk TIN id.
     "IX_DEFAULT=Counter:P,IX_BULKTINID=BulkTinId:C,IX_TIN=TIN:C,"
     "IX_NAME=LastName;FirstName;MiddleInitial:C,"
     "IX_IMPORTID=ImportID:C,IX_CONTROL=Control:C,"
     "IX_STATE=State;LastName;FirstName;MiddleInitial:C,"
     "IX_ZIP=Zip;LastName;FirstName;MiddleInitial:C"},
    {"T5CD",
     "Counter:AutoInc,ImportID:String20,RGuid:String38,TINType:String3,TIN:String9,"
     "BirthDate:Date,NameControl:String4,FirstName:String17,MiddleInitial:String1,"
     "LastName:String20,Suffix:String3,JTD:Boolean,Jan:Boolean,Feb:Boolean,Mar:Boolean,"
     "Apr:Boolean,May:Boolean,Jun:Boolean,Jul:Boolean,Aug:Boolean,Sep:Boolean,Oct:Boolean,"
     "Nov:Boolean,Dec:Boolean,BulkTinResult:String1,BulkTinId:Integer",
     "IX_GUID=RGuid;LastName;FirstName;MiddleInitial:C"},
};

}  // namespace schema_expect
