// The token tables of the shared templates: the Form 1096 summary and the per-recipient
// letter sheets. The form window fills the value structs; these functions only map values
// to the "~" keys of the templates (upper-case keys; "~F" and "~F.1" are different tokens).
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace fvprint {

// What both 1096 pictures (template and pre-printed form) take of the filer and the run: the
// contact lines, the TIN, the tax withheld, the final-return mark and the zero rule.
struct Transmittal1096Filer {
  QString Contact, Phone, EMail, Fax;
  QString TinFormatted;  // through FormatTIN
  QString TinType;       // "EIN" or "SSN"
  double TaxWithheld = 0;
  bool FinalReturn = false;
  bool SuppressZero = true;
  bool CorrectedReturnsFlag = false;
};

struct SummaryValues : Transmittal1096Filer {
  bool CorrectedReturns = false;
  QString TodayShort;      // today's date in the short format ("~C")
  QStringList PayerLines;  // up to five address lines
  int FormCount = 0;
  double TotalAmount = 0;
  QString TypeOfReturn;  // "A" for 1099-MISC ...
};

struct SheetValues {
  QStringList PayerLines;  // five lines
  QString Phone, Fax;
  QStringList RecipientLines;  // six lines
  QString Name, Account, Tin, ClientId, FormName, DueDate;
};

// The 1096 printed field by field on a pre-printed form (printer font 10 points, form index 0).
struct Preprinted1096Values : Transmittal1096Filer {
  QString Name1, Name2, Street1, Street2, CityLine;  // CityLine already fitted to 40
  int Count = 0;
  double TotalReported = 0;
  QString FormName;      // the window's form name, for the row of the type box
  float TypeColumn = 0;  // the grid column of the form's type box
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
