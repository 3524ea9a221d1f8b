// Token tables of the 1096 and the letter sheets (see TemplateCodes.h).
#include "printing/TemplateCodes.h"

#include <algorithm>

#include "printing/PrintGrid.h"

namespace fvprint {

namespace {
// The tax withheld uses this mask in both 1096 pictures; the total uses it only in SummaryCodes,
// as Preprinted1096Items gives its total a wider one.
const QString kSummaryMask = "0000000000.00;(000000000.00)";
// A list shorter than the template's rows yields empty text here instead of an out-of-range at(),
// so callers can loop to a fixed count.
QString LineOf(const QStringList& lines, int i) {
  return i < lines.size() ? lines.at(i) : QString();
}
}  // namespace

const QStringList& SummaryTypeCodes() {
  static const QStringList codes = {"W", "BT", "3", "X", "2",  "8", "4", "B", "5", "P",
                                    "1", "F",  "J", "6", "MC", "T", "A", "D", "7", "Q",
                                    "9", "S",  "M", "N", "Z",  "L", "V", "K"};
  return codes;
}

QHash<QString, QString> SummaryCodes(const SummaryValues& v) {
  QHash<QString, QString> m;
  // The key is set even when its text is empty. CorrectedReturns decides this line only; the
  // amounts below take the separate CorrectedReturnsFlag.
  m["~C"] = v.CorrectedReturns ? "CORRECTIONS " + v.TodayShort : QString();
  for (int i = 0; i < 5; ++i) m[QString("~F.%1").arg(i + 1)] = LineOf(v.PayerLines, i);
  m["~CONTACT"] = v.Contact;
  m["~PHONE"] = v.Phone;
  m["~EMAIL"] = v.EMail;
  m["~FAX"] = v.Fax;
  // At most one of the two TIN tokens gets text; a TinType other than these exact strings leaves
  // both empty.
  m["~EIN"] = v.TinType == "EIN" ? v.TinFormatted : QString();
  m["~SSN"] = v.TinType == "SSN" ? v.TinFormatted : QString();
  m["~FORMS"] = QString::number(v.FormCount);
  m["~FEDERAL"] = FormatAmount(v.TaxWithheld, kSummaryMask, v.SuppressZero, v.CorrectedReturnsFlag);
  m["~TOTAL"] = FormatAmount(v.TotalAmount, kSummaryMask, v.SuppressZero, v.CorrectedReturnsFlag);
  m["~7F"] = v.FinalReturn ? "+" : ",";
  // With TypeOfReturn "A", "~A" becomes "+" and every other code ","; a type missing from the list
  // marks no box. Code "F" makes "~F" and "7" makes "~7", which must stay distinct from "~F.1" and
  // "~7F" above.
  for (const QString& code : SummaryTypeCodes()) m["~" + code] = code == v.TypeOfReturn ? "+" : ",";
  return m;
}

QList<GridText> Preprinted1096Items(const Preprinted1096Values& v) {
  static const QStringList kLowerRowForms = {
      "1099-K", "1099-LTC", "1099-MISC", "1099-OID", "1099-PATR", "1099-Q",   "1099-R",
      "1099-S", "1099-SA",  "3921",      "3922",     "5498",      "5498-ESA", "5498-SA"};
  QList<GridText> items = {
      {9, 10, v.Name1},
      {10, 10, v.Name2},
      {12, 10, v.Street1},
      {13, 10, v.Street2},
      {14.9f, 10, v.CityLine},
      {16.9f, 10, v.Contact},
      {16.9f, 35, v.Phone.trimmed()},
      {18.9f, 8, v.EMail},
      {18.9f, 35, v.Fax.trimmed()},
      {20.9f, v.TinType == "SSN" ? 22.0f : 8.0f, v.TinFormatted},
      {20.9f, 38, QString::number(v.Count)},
      {20.9f, 47,
       FormatAmount(v.TaxWithheld, kSummaryMask, v.SuppressZero, v.CorrectedReturnsFlag)},
      {20.9f, 64,
       FormatAmount(v.TotalReported, "000000000000.00;(00000000000.00)", v.SuppressZero,
                    v.CorrectedReturnsFlag)},
      {21.9f, 75.5f, v.FinalReturn ? "X" : ""},
      {kLowerRowForms.contains(v.FormName) ? 29.5f : 25.5f, v.TypeColumn, "X"},
  };
  // Whitespace-only texts go too, and the remaining items keep their order. A count of 0 stays as
  // "0", and the type "X" stays even if TypeColumn was left at 0.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [](const GridText& t) { return t.Text.trimmed().isEmpty(); }),
              items.end());
  return items;
}

QHash<QString, QString> SheetCodes(const SheetValues& v) {
  QHash<QString, QString> m;
  for (int i = 0; i < 5; ++i) m[QString("~F.%1").arg(i + 1)] = LineOf(v.PayerLines, i);
  m["~PHONE"] = v.Phone;
  m["~FAX"] = v.Fax;
  // Tokens count from 1, so index 5 fills "~R.6"; lines past the sixth are dropped.
  for (int i = 0; i < 6; ++i) m[QString("~R.%1").arg(i + 1)] = LineOf(v.RecipientLines, i);
  m["~NAME"] = v.Name;
  m["~ACCT"] = v.Account;
  m["~TIN"] = v.Tin;
  m["~CLIENT"] = v.ClientId;
  m["~FORM"] = v.FormName;
  m["~DATE"] = v.DueDate;
  return m;
}

}  // namespace fvprint
