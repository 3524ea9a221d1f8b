// Token tables of the 1096 and the letter sheets (see TemplateCodes.h).
#include "printing/TemplateCodes.h"

#include "printing/PrintGrid.h"

namespace fvprint {

namespace {
const QString kSummaryMask = "0000000000.00;(000000000.00)";
QString LineOf(const QStringList& lines, int i) { return i < lines.size() ? lines.at(i) : QString(); }
}  // namespace

const QStringList& SummaryTypeCodes() {
  static const QStringList codes = {"W", "BT", "3", "X", "2", "8", "4", "B", "5", "P",
                                    "1", "F",  "J", "6", "MC", "T", "A", "D", "7", "Q",
                                    "9", "S",  "M", "N", "Z", "L", "V", "K"};
  return codes;
}

QHash<QString, QString> SummaryCodes(const SummaryValues& v) {
  QHash<QString, QString> m;
  m["~C"] = v.CorrectedReturns ? "CORRECTIONS " + v.TodayShort : QString();
  for (int i = 0; i < 5; ++i) m[QString("~F.%1").arg(i + 1)] = LineOf(v.PayerLines, i);
  m["~CONTACT"] = v.Contact;
  m["~PHONE"] = v.Phone;
  m["~EMAIL"] = v.EMail;
  m["~FAX"] = v.Fax;
  m["~EIN"] = v.TinType == "EIN" ? v.TinFormatted : QString();
  m["~SSN"] = v.TinType == "SSN" ? v.TinFormatted : QString();
  m["~FORMS"] = QString::number(v.FormCount);
  m["~FEDERAL"] = FormatAmount(v.TaxWithheld, kSummaryMask, v.SuppressZero, v.CorrectedReturnsFlag);
  m["~TOTAL"] = FormatAmount(v.TotalAmount, kSummaryMask, v.SuppressZero, v.CorrectedReturnsFlag);
  m["~7F"] = v.FinalReturn ? "+" : ",";
  for (const QString& code : SummaryTypeCodes())
    m["~" + code] = code == v.TypeOfReturn ? "+" : ",";
  return m;
}

QHash<QString, QString> SheetCodes(const SheetValues& v) {
  QHash<QString, QString> m;
  for (int i = 0; i < 5; ++i) m[QString("~F.%1").arg(i + 1)] = LineOf(v.PayerLines, i);
  m["~PHONE"] = v.Phone;
  m["~FAX"] = v.Fax;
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
