// The token tables of the shared templates: the Form 1096 summary and the per-recipient
// letter sheets. The form window fills the value structs; these functions only map values
// to the "~" keys of the templates (upper-case keys; "~F" and "~F.1" are different tokens).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace fvprint {

struct SummaryValues {
  bool CorrectedReturns = false;
  QString TodayShort;      // today's date in the short format ("~C")
  QStringList PayerLines;  // up to five address lines
  QString Contact, Phone, EMail, Fax;
  QString TinFormatted;  // through FormatTIN
  QString TinType;       // "EIN" or "SSN"
  int FormCount = 0;
  double TaxWithheld = 0, TotalAmount = 0;
  bool FinalReturn = false;
  QString TypeOfReturn;  // "A" for 1099-MISC ...
  bool SuppressZero = true;
  bool CorrectedReturnsFlag = false;
};

struct SheetValues {
  QStringList PayerLines;  // five lines
  QString Phone, Fax;
  QStringList RecipientLines;  // six lines
  QString Name, Account, Tin, ClientId, FormName, DueDate;
};

// The 1096 printed field by field on a pre-printed form (printer font 10 points, form index 0).
struct Preprinted1096Values {
  QString Name1, Name2, Street1, Street2, CityLine;  // CityLine already fitted to 40
  QString Contact, Phone, EMail, Fax;
  QString TinFormatted, TinType;
  int Count = 0;
  double TaxWithheld = 0, TotalReported = 0;
  bool FinalReturn = false;
  QString FormName;      // the window's form name, for the row of the type box
  float TypeColumn = 0;  // the grid column of the form's type box
  bool SuppressZero = true;
  bool CorrectedReturnsFlag = false;
};
struct GridText {
  float Line = 0, Column = 0;
  QString Text;
};
// The items in print order; blank texts are left out (PrintAt would draw nothing).
QList<GridText> Preprinted1096Items(const Preprinted1096Values& v);

// The type-of-return codes that have a box on the 1096 ("BT" and "J" belong to no window).
const QStringList& SummaryTypeCodes();
QHash<QString, QString> SummaryCodes(const SummaryValues& v);
QHash<QString, QString> SheetCodes(const SheetValues& v);

}  // namespace fvprint
