// TMagW2: the state rules of the state wage files. Every builder runs the base builder and then
// applies the rules of StateCode: records a state does not take are dropped, positions it wants
// blank or zero are cleared, and its own fields are placed. With StateCode empty (the SSA file)
// only the rules every file shares apply (an RS record without any amount is dropped).
#include <QLocale>
#include <cmath>

#include "efile/MagW2.h"

namespace {
// Lays the rules of one state over the records that the base builders fill, by blanking, zeroing
// or overwriting column ranges or by dropping the record. Positions count from 1 and ranges
// include both ends, up to column 512. BuildRARecord clears the state count and sums,
// BuildRSRecord adds each record it keeps, and the RT, RV and RF builders read them, so records
// must be built in file order. For Maryland and Idaho the RV builder also asks the operator
// through a callback and throws TMagError when refused.
QString W2sZeroFilled(const QString& text, int width) {
  // The truncating flag keeps the leading characters of a text that is too long. At width 8, "123"
  // becomes 00000123 and an empty text becomes eight zeros.
  return text.trimmed().rightJustified(width, '0', true);
}
// The result has exactly width characters: "AB" at width 4 gets two spaces, and a longer text
// loses its end.
QString W2sPadded(const QString& text, int width) { return text.left(width).leftJustified(width); }
}  // namespace

// The comparison is exact and case-sensitive. A state named in none of a builder's lists keeps the
// base record unchanged.
bool TMagW2::Is(std::initializer_list<const char*> states) const {
  if (StateCode.isEmpty()) return false;  // the SSA file: no state's rules
  for (const char* s : states)
    if (StateCode == QLatin1String(s)) return true;
  return false;
}

// An empty text still fills the whole field with the fill character, which callers use to write
// zeros for a missing value. A text that is too long keeps its first width characters.
void TMagW2::PutRight(int position, const QString& text, int width, QChar fill) {
  PutField(position, text.trimmed().rightJustified(width, fill, true));
}

// --- box 14 --------------------------------------------------------------------------------

Currency TMagW2::Box14Amount(const QStringList& lines, const QString& prefix) {
  // Each match overwrites the pointer, so the last matching line wins. It points into the caller's
  // list and needs no copy. An empty prefix matches nothing and gives zero.
  const QString* found = nullptr;
  for (const QString& l : lines)
    if (!prefix.isEmpty() && l.startsWith(prefix, Qt::CaseInsensitive)) found = &l;
  if (!found) return {};
  QString number;
  int signs = 0;
  // The scan covers the whole line, prefix included, so a prefix must hold no digits or points.
  // "KPER 1,234.50" yields 1234.50, since the comma is skipped.
  for (QChar c : *found) {
    if (c.isDigit() || c == '.') number += c;
    if (c == '(' || c == '-') ++signs;
  }
  // A number that parse rejects counts as zero and does not stop the file.
  const Currency value = Currency::parse(number).value_or(Currency());
  // An odd number of signs makes the amount negative: "(12.00)" has one and gives -12.00, while
  // "-(12.00)" has two and stays positive. The closing parenthesis is not counted.
  return signs % 2 ? -value : value;
}

// The last PP# line wins. An empty result means no plan, and the NJ rules test for that before
// they set their flag.
QString TMagW2::Box14PrivatePlanNumber(const QStringList& lines) {
  QString found;
  for (const QString& l : lines)
    if (l.startsWith(QStringLiteral("PP#"), Qt::CaseInsensitive)) found = l.mid(3).trimmed();
  return found;
}

QString TMagW2::Box14Date(const QStringList& lines, const QString& prefix) {
  const QString* found = nullptr;
  for (const QString& l : lines)
    if (l.startsWith(prefix, Qt::CaseInsensitive)) found = &l;
  if (!found) return {};
  const QString text = found->mid(prefix.size()).trimmed();
  QDate d = QLocale::system().toDate(text, QLocale::ShortFormat);
  // Tried when the system's short format cannot read the text. M and d accept one or two digits,
  // so 3/5/2024 comes out as 03052024.
  if (!d.isValid()) d = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
  // A date neither format can read gives an empty text, the same as a missing line.
  return d.isValid() ? d.toString(QStringLiteral("MMddyyyy")) : QString();
}

// --- builders ------------------------------------------------------------------------------

void TMagW2::BuildRARecord() {
  TMagW2Base::BuildRARecord();
  // Cleared before the drop below, so that AL and NC, which take no RA record, also start their
  // count and sums from zero.
  StateRSCount = 0;
  StateWagesTotal = StateTaxTotal = LocalWagesTotal = LocalTaxTotal = Currency();
  if (Is({"AL", "NC"})) return DropRecord();
  if (Is({"CO"})) {
    PutRight(12, Submitter.UserId, 8, '0');
    // Without a resubmission the empty text makes PutRight write six zeros.
    PutRight(30, Submitter.Resubmission ? Submitter.Wfid : QString(), 6, '0');
    Zeros(217, 350);
    Zeros(356, 395);
  } else if (Is({"CT"})) {
    Blank(12, 19), Blank(20, 23), Blank(29, 37), Blank(499, 512);
  } else if (Is({"IN"})) {
    Blank(172, 512);
  } else if (Is({"LA"})) {
    Blank(20, 28);
    PutField(29, QStringLiteral("0"));
    Blank(30, 35);
    PutField(36, QStringLiteral("98"));
    Blank(172, 216);
  } else if (Is({"MA"})) {
    Blank(12, 28), Blank(30, 37), Blank(351, 395), Blank(499, 512);
  } else if (Is({"NY"})) {
    Blank(12, 216), Blank(347, 395), Blank(499, 512);
  } else if (Is({"PA"})) {
    Blank(12, 216), Blank(351, 395), Blank(499, 512);
  }
}

void TMagW2::BuildRERecord() {
  TMagW2Base::BuildRERecord();
  const TW2Employer& e = Employer;
  if (Is({"AL"})) return DropRecord();
  if (Is({"CO"})) {
    PutRight(27, e.EstablishmentNumber, 4, '0');
    const QString code = e.EmploymentCode.trimmed();
    // Only the last character of the trimmed code is used, and a blank code becomes 0.
    PutField(219, code.isEmpty() ? QStringLiteral("0") : code.right(1));
    PutField(220, QStringLiteral("0"));
  } else if (Is({"CT"})) {
    Blank(7, 7);
    // Clearing the whole field first makes sure nothing of the base content remains when Tin has
    // fewer than nine characters.
    Blank(8, 16);
    PutField(8, e.Tin.left(9));
    Blank(17, 39), Blank(219, 512);
  } else if (Is({"IN"})) {
    Blank(7, 39), Blank(174, 512);
  } else if (Is({"LA"})) {
    Blank(7, 7);
    Blank(8, 25);
    PutField(8, e.Tin.left(9));
    // The same number goes in twice, at 8 to 16 and at 17 to 25, which together cover the range
    // cleared above.
    PutField(17, e.Tin.left(9));
    PutField(26, QStringLiteral("00001"));
    PutField(219, QStringLiteral("F"));
    Blank(220, 220);
    PutField(221, QStringLiteral("0"));
  } else if (Is({"MD"})) {
    PutField(26, QStringLiteral("0"));
    Blank(27, 39), Blank(217, 220);
    PutField(222, W2sZeroFilled(StateAccountNumber, 8));
    Blank(230, 496);
    PutField(497, Now.date().toString(QStringLiteral("yyyyMMdd")));
    // The added 00 brings the six time digits to eight, so date and time fill 497 to 504 and 505
    // to 512, the end of the record.
    PutField(505, Now.time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00"));
  } else if (Is({"MA"})) {
    // Column 219 is skipped between the last two ranges and keeps what the base builder put there.
    Blank(27, 30), Blank(174, 218), Blank(220, 512);
  } else if (Is({"MO", "NC"})) {
    Blank(7, 7), Blank(17, 39), Blank(174, 512);
  } else if (Is({"NY"})) {
    Blank(3, 7), Blank(17, 39), Blank(97, 118);
    // The year is blanked at its usual place near the start and goes here behind a 4: for 2024,
    // "42024" fills 174 to 178, which is why clearing resumes at 179.
    PutField(174, QStringLiteral("4") + e.TaxYear.left(4));
    Blank(179, 512);
  } else if (Is({"PA"})) {
    Blank(7, 7), Blank(17, 39), Blank(174, 504);
    // Eight padded characters fill 505 to 512, so the clearing above stops at 504.
    PutField(505, W2sPadded(StateAccountNumber, 8));
  }
}

void TMagW2::BuildRWRecord() {
  TMagW2Base::BuildRWRecord();
  if (Is({"AL", "CO", "CT", "DE", "LA", "MA", "MD", "NY", "PA", "RI", "VA"})) return DropRecord();
  // For NC and WV alike, columns 188 to 209 stay as the base builder filled them.
  if (Is({"NC"})) {
    Blank(62, 187), Blank(210, 512);
  } else if (Is({"WV"})) {
    Blank(143, 187), Blank(210, 512);
  }
}

void TMagW2::BuildRORecord() {
  TMagW2Base::BuildRORecord();
  if (Is({"AL", "AR", "CO", "CT", "DE", "LA", "MA", "MD", "ME", "MS", "NC", "NY", "PA", "RI", "SC",
          "VA", "WI", "WV"}))
    DropRecord();
}

void TMagW2::BuildRURecord() {
  TMagW2Base::BuildRURecord();
  // The list matches the one in BuildRORecord. A state that takes no RO records gets no RU totals
  // for them either, so the two lists must change together.
  if (Is({"AL", "AR", "CO", "CT", "DE", "LA", "MA", "MD", "ME", "MS", "NC", "NY", "PA", "RI", "SC",
          "VA", "WI", "WV"}))
    DropRecord();
}

void TMagW2::BuildRSRecord() {
  TW2StateWage& s = StateWage;
  // Has to happen before the base builder runs, so that the base record is built from the
  // five-character entity. Since s is a reference, StateWage itself is changed.
  if (Is({"OH"})) s.TaxingEntity = W2sPadded(s.Locality, 5);
  TMagW2Base::BuildRSRecord();
  const Currency zero;
  // Both drop tests stand before the counting, so a dropped record never enters the count or the
  // sums of the later records.
  if (s.Wages == zero && s.Tax == zero && s.LocalWages == zero && s.LocalTax == zero)
    return DropRecord();
  // Local amounts alone do not keep a record here. With a local tax of 12.00 and no state wages or
  // tax, IN and OH keep the record and other states drop it; the SSA file keeps it too.
  if (!StateCode.isEmpty() && !Is({"IN", "OH"}) && s.Wages == zero && s.Tax == zero)
    return DropRecord();
  ++StateRSCount;
  StateWagesTotal += s.Wages;
  StateTaxTotal += s.Tax;
  LocalWagesTotal += s.LocalWages;
  LocalTaxTotal += s.LocalTax;
  // Remembers the code of the last record kept. The IN and MD rules of BuildRVRecord place it in
  // the RV record.
  LastRSStateCode = s.StateCode;
  // The SSA file takes part in the counting above but gets none of the layouts below.
  if (StateCode.isEmpty()) return;

  const TW2Employee& w = Employee;
  const TW2Employer& e = Employer;
  const QString year = e.TaxYear.left(4);
  // State 41's account number is written with its digits only, in every form.
  const QString account = s.StateCode == "41" ? fire::DigitsOnly(s.AccountNumber) : s.AccountNumber;
  using namespace efw2;
  if (Is({"AL"})) {
    Blank(3, 9), Blank(69, 247);
    PutField(248, W2sZeroFilled(account, 10));
    PutField(258, e.Tin.left(9));
    Blank(267, 273);
    PutCents(298, w.Rw[RwFederal], 10);
    Blank(308, 337), Zeros(338, 348), Blank(349, 392);
    PutField(393, year);
    Blank(397, 512);
  } else if (Is({"AR"})) {
    Blank(5, 9), Blank(195, 273), Blank(298, 337);
    PutField(338, e.Tin.left(9));
    PutField(413, account.left(20));
  } else if (Is({"AZ"})) {
    Blank(5, 9);
    Blank(139, 140);
    PutField(139, w.StateFips.left(2));
    Blank(150, 202);
    PutCents(203, s.Wages, 11);
    PutCents(214, s.Tax, 11);
    Blank(225, 247);
    // For an account of up to seven characters, the three columns just before the cleared range
    // become zeros. With a longer one they stay as the base builder wrote them.
    if (account.size() <= 7) PutField(255, QStringLiteral("000"));
    Blank(258, 512);
  } else if (Is({"CO"})) {
    Zeros(5, 9), Zeros(195, 242);
    // The state tax plus half a dollar, the fraction of a dollar dropped (toward zero): -0.60
    // gives 0, -1.50 gives -1.
    const qint64 dollars = (s.Tax.stored() + 5000) / 10000;
    // The rounded dollars go back into a Currency because PutCents writes cents: a tax of 12.50 is
    // stored as 125000, rounds to 13 and goes out as 1300.
    PutCents(287, Currency::fromUnits(dollars), 11);
    Zeros(298, 308), Zeros(331, 487);
  } else if (Is({"CT", "DE", "MN", "UT", "VA", "WI"})) {
    Blank(5, 9), Blank(195, 247), Blank(298, 512);
  } else if (Is({"GA"})) {
    Blank(195, 273);
    // The date takes ten columns, 298 to 307. Column 308 is not touched here and keeps its base
    // content.
    PutField(298, QStringLiteral("12/31/") + year);
    Blank(309, 330);
    PutField(331, account.trimmed().rightJustified(9, ' ', true));
    PutField(340, W2sPadded(e.Name, 57));
    const QString city = efw2::EmployerCity(e.City, e.Foreign, e.Street3);
    // Street2 comes before Street1, the same order as in the employer record of the correction
    // file.
    PutField(397, W2sPadded(e.Street2, 22));
    PutField(419, W2sPadded(e.Street1, 22));
    PutField(441, W2sPadded(city, 22));
    PutField(463, W2sPadded(e.State, 2));
    PutField(465, W2sPadded(e.Zip, 5));
    PutField(470, W2sPadded(e.ZipExt, 4));
    PutField(474, W2sPadded(e.Tin, 9));
    Blank(483, 512);
  } else if (Is({"ID"})) {
    Blank(5, 9), Blank(150, 247);
    PutField(248, W2sZeroFilled(account, 20));
    Blank(268, 273), Blank(298, 512);
  } else if (Is({"IL"})) {
    Blank(5, 9), Blank(195, 247);
  } else if (Is({"IN"})) {
    Blank(5, 9), Blank(195, 202), Blank(225, 273), Blank(298, 305);
    PutField(306, s.Locality.right(2));
    const QString a = account.trimmed();
    // A 13-character account such as 1234567890001 splits into 1234567890 and 001. With fewer
    // characters the two parts share some.
    PutField(331, a.left(10));
    PutField(341, a.right(3));
    Blank(344, 512);
  } else if (Is({"KS"})) {
    Blank(5, 9), Blank(195, 247), Blank(308, 308);
    PutCents(338, Box14Amount(w.Box14Lines, QStringLiteral("KPER")), 11);
    Blank(349, 512);
  } else if (Is({"KY"})) {
    Blank(5, 9), Blank(195, 247);
    PutField(248, W2sZeroFilled(account, 20));
    PutField(298, W2sZeroFilled(s.Locality, 10));
    Zeros(331, 337);
    // Each amount takes 11 columns, so the four run from 338 to 381 and clearing starts at 382. A
    // code missing from box 14 counts as a zero amount.
    PutCents(338, Box14Amount(w.Box14Lines, QStringLiteral("KRED")), 11);
    PutCents(349, Box14Amount(w.Box14Lines, QStringLiteral("KJDA")), 11);
    PutCents(360, Box14Amount(w.Box14Lines, QStringLiteral("KIRA")), 11);
    PutCents(371, Box14Amount(w.Box14Lines, QStringLiteral("KIDA")), 11);
    Blank(382, 512);
  } else if (Is({"LA"})) {
    Blank(5, 9), Blank(193, 196), Zeros(203, 223), Blank(224, 247), Blank(298, 512);
  } else if (Is({"MA"})) {
    Blank(5, 9), Blank(150, 273), Blank(298, 512);
  } else if (Is({"MD"})) {
    Blank(3, 9), Blank(69, 72), Blank(150, 273);
    // State and local tax go out as one figure. The RV record adds StateTaxTotal and LocalTaxTotal
    // in the same way, so its total agrees with these records.
    PutCents(287, s.Tax + s.LocalTax, 11);
    Zeros(298, 307), Blank(308, 327);
    const QString agent = e.AgentIndicator.trimmed();
    const bool isAgent = agent == "1" || agent == "2" || agent == "3";
    // With an agent code of 1, 2 or 3 the agent's number is reported, otherwise the employer's
    // own.
    PutField(328, (isAgent ? e.AgentEin : e.Tin).left(9));
    Blank(337, 337);
    PutField(338, account.left(8));
    PutCents(346, w.Rw[RwWages], 11);
    PutCents(357, w.Rw[RwFederal], 11);
    // The box 14 figure is a count, not money. Stored values hold 10000 to the unit, so "WHAL 3"
    // is 30000 and divides to 3; a fraction would be dropped.
    const qint64 whal = Box14Amount(w.Box14Lines, QStringLiteral("WHAL")).stored() / 10000;
    PutNumber(368, whal, 2);
    Blank(370, 496);
    PutField(497, Now.date().toString(QStringLiteral("yyyyMMdd")));
    PutField(505, Now.time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00"));
  } else if (Is({"ME"})) {
    Blank(5, 9), Blank(146, 192), Blank(195, 247);
    PutCents(298, Box14Amount(w.Box14Lines, QStringLiteral("MPER")), 10);
    Blank(308, 512);
  } else if (Is({"MI"})) {
    Blank(5, 9), Blank(69, 72), Blank(150, 247), Blank(268, 275);
  } else if (Is({"MO"})) {
    Blank(5, 9), Blank(69, 247), Blank(268, 275), Blank(298, 512);
  } else if (Is({"MT"})) {
    Blank(5, 9);
    // For tax year 2024 this writes 122024 into 197 to 202.
    PutField(197, QStringLiteral("12") + year);
  } else if (Is({"NC"})) {
    Blank(5, 9), Blank(69, 72), Blank(150, 247), Blank(268, 275), Blank(298, 512);
  } else if (Is({"NE"})) {
    Blank(5, 9), Blank(155, 247);
    QString a = account.trimmed();
    // The prefix must go before the zeros are added, or it would end up in the middle of the
    // field: "21-1234567" becomes thirteen zeros and 1234567.
    if (a.startsWith(QStringLiteral("21-"))) a = a.mid(3);
    PutField(248, W2sZeroFilled(a, 20));
    Blank(298, 512);
  } else if (Is({"NJ"})) {
    Blank(5, 9), Blank(195, 247), Blank(260, 275), Blank(298, 298);
    const QString fli = w.FliPlanNumber.trimmed();
    // The flag and the number are set from the same trimmed text, so a P never stands before a
    // blank plan number.
    PutField(299, fli.isEmpty() ? QStringLiteral(" ") : QStringLiteral("P"));
    PutField(300, W2sPadded(fli, 14));
    // Five columns of cents have room for amounts up to 999.99.
    PutCents(314, w.FliAmount, 5);
    Blank(319, 337);
    const QString plan = Box14PrivatePlanNumber(w.Box14Lines);
    // Follows the pattern of the FLI fields above, but takes the plan number from box 14: flag at
    // 338, number at 339 to 352, amounts from 353.
    PutField(338, plan.isEmpty() ? QStringLiteral(" ") : QStringLiteral("P"));
    PutField(339, W2sPadded(plan, 14));
    PutCents(353, Box14Amount(w.Box14Lines, QStringLiteral("UI/HC/WF")), 5);
    PutCents(358, Box14Amount(w.Box14Lines, QStringLiteral("DI")), 5);
    PutField(363, w.RetirementPlan ? QStringLiteral("P") : QStringLiteral(" "));
    const bool hasD = w.Rw[RwD] != Currency();
    PutField(364, hasD ? QStringLiteral("D") : QStringLiteral(" "));
    PutCents(365, w.Rw[RwD], 9);
    Blank(374, 512);
  } else if (Is({"NY"})) {
    Blank(5, 9), Blank(73, 202);
    PutCents(203, Box14Amount(w.Box14Lines, QStringLiteral("SUIWG")), 11);
    Blank(214, 242);
    PutField(243, QStringLiteral("W"));
    Blank(244, 275);
    PutCents(287, s.Tax + s.LocalTax, 11);
    Blank(298, 512);
  } else if (Is({"OH"})) {
    Blank(195, 196);
    PutCents(298, w.Rw[RwWages], 10);
    PutField(331, s.Locality);
    Blank(338, 512);
  } else if (Is({"OR"})) {
    Blank(5, 9), Blank(195, 226);
    // Each date takes eight columns, 227 to 234 and 235 to 242, between the cleared ranges on
    // either side.
    PutField(227, Box14Date(w.Box14Lines, QStringLiteral("DE")));
    PutField(235, Box14Date(w.Box14Lines, QStringLiteral("DS")));
    Blank(243, 247);
    PutField(248, W2sZeroFilled(account, 20));
    Blank(298, 512);
  } else if (Is({"PA"})) {
    Blank(5, 9), Blank(150, 275), Blank(298, 512);
  } else if (Is({"SC"})) {
    Blank(5, 9), Blank(195, 196), Blank(298, 307), Blank(309, 512);
  } else if (Is({"VT"})) {
    Blank(5, 9), Blank(195, 247), Blank(308, 308), Blank(331, 512);
  } else if (Is({"WV"})) {
    Blank(5, 9), Blank(69, 247), Blank(298, 512);
  }
}

void TMagW2::BuildRTRecord() {
  TMagW2Base::BuildRTRecord();
  if (Is({"AL", "CO", "DE", "LA", "MD", "ME", "NC", "VA", "WI", "WV"})) return DropRecord();
  if (Is({"CT", "MA"})) {
    // The count and sums have run since the RA record and leave out dropped RS records, so they
    // match the RS records in the file.
    PutNumber(3, StateRSCount, 7);
    PutCents(10, StateWagesTotal, 15);
    PutCents(25, StateTaxTotal, 15);
    Blank(40, 512);
  } else if (Is({"NY"})) {
    // The RT record is relabelled and goes out as the RU record. BuildRURecord drops its own
    // record for NY, so the two do not collide.
    PutField(1, QStringLiteral("RU"));
    PutNumber(3, StateRSCount, 7);
    Blank(10, 512);
  } else if (Is({"PA"})) {
    Blank(3, 475);
    // Count and sums are packed against the end of the record: 476 to 482, 483 to 497 and 498 to
    // 512. BuildRFRecord repeats this layout for PA.
    PutNumber(476, StateRSCount, 7);
    PutCents(483, StateWagesTotal, 15);
    PutCents(498, StateTaxTotal, 15);
  } else if (Is({"RI"})) {
    PutNumber(3, StateRSCount, 7);
    PutCents(40, StateWagesTotal, 15);
    PutCents(100, StateTaxTotal, 15);
    Blank(115, 512);
  }
}

void TMagW2::BuildRVRecord() {
  TMagW2Base::BuildRVRecord();
  if (Is({"IL", "NE", "OR"})) {
    PutNumber(3, StateRSCount, 7);
    PutCents(10, StateWagesTotal, 15);
    PutCents(25, StateTaxTotal, 15);
  } else if (Is({"IN"})) {
    PutField(3, LastRSStateCode.left(2));
    PutNumber(5, StateRSCount, 13);
    PutCents(18, StateTaxTotal, 13);
    PutCents(31, LocalTaxTotal, 13);
  } else if (Is({"MD"})) {
    // Only the name after the last slash appears in the message. Without a slash, lastIndexOf
    // gives -1 and the whole name is used.
    const QString file = FileName.mid(FileName.lastIndexOf('/') + 1);
    TMW508Figures f;
    f.TaxYear = Employer.TaxYear;
    f.Fein = Employer.Tin;
    f.AccountNumber = StateAccountNumber;
    f.FormCount = StateRSCount;
    f.GrossPayroll = StateWagesTotal;
    f.StateLocalWithholding = StateTaxTotal + LocalTaxTotal;
    f.RepName = Employer.Contact;
    // The QString copy matters, because remove changes the string it works on and Employer must
    // keep its telephone as entered.
    f.RepTelephone = QString(Employer.Telephone).remove('-');
    f.ReportDate = Now.date();
    // A missing callback counts as a refusal, so a Maryland file cannot be finished without the
    // operator's answers.
    if (!OnMaryland || !OnMaryland(f))
      throw TMagError(QStringLiteral(
                          "Maryland reporting has been canceled at operator's request!\r\nDo NOT "
                          "submit file ") +
                      file + QStringLiteral(" to Maryland's Dept. of Revenue"));
    // The base builder runs again once the answers are in, so the fields below go onto a newly
    // built record.
    TMagW2Base::BuildRVRecord();
    PutField(3, LastRSStateCode.left(2));
    PutField(5, QStringLiteral("MW508"));
    // Year, numbers and amounts come from f, as the dialog left them. Name and address come
    // straight from Employer.
    PutField(10, f.TaxYear.left(4));
    PutField(14, f.Fein.left(9));
    PutField(23, W2sZeroFilled(f.AccountNumber, 8));
    PutField(31, W2sPadded(Employer.Name, 57));
    PutField(88, W2sPadded(Employer.Street1, 22));
    PutField(110, W2sPadded(Employer.City, 22));
    PutField(132, W2sPadded(Employer.State, 2));
    PutField(134, W2sPadded(Employer.Zip, 5));
    PutField(139, W2sZeroFilled(Employer.ZipExt, 4));
    PutNumber(143, f.FormCount, 6);
    // Nine amounts of 12 columns each run from 149 to 256, directly up to the zeros at 257.
    PutCents(149, f.Mw506Withholding, 12);
    PutCents(161, f.StateLocalWithholding, 12);
    PutCents(173, f.TaxPaid, 12);
    PutCents(185, f.Credit, 12);
    PutCents(197, f.AmountDue, 12);
    PutCents(209, f.Overpayment, 12);
    PutCents(221, f.AppliedCredit, 12);
    PutCents(233, f.Refund, 12);
    PutCents(245, f.GrossPayroll, 12);
    Zeros(257, 268);
    PutField(269, W2sPadded(f.RepName, 28));
    PutField(297, W2sPadded(f.RepTitle, 15));
    PutField(312, f.ReportDate.toString(QStringLiteral("yyyyMMdd")));
    PutField(320, fire::DigitsOnly(f.RepTelephone).left(10));
    PutField(330, f.Complete ? QStringLiteral("Y") : QStringLiteral("N"));
    PutField(497, Now.date().toString(QStringLiteral("yyyyMMdd")));
    PutField(505, Now.time().toString(QStringLiteral("HHmmss")) + QStringLiteral("00"));
  } else if (Is({"ID"})) {
    const QString file = FileName.mid(FileName.lastIndexOf('/') + 1);
    TIdahoFigures f;
    f.TaxYear = Employer.TaxYear;
    f.Fein = Employer.Tin;
    f.AccountNumber = W2sZeroFilled(StateAccountNumber, 9);
    f.FormCount = StateRSCount;
    f.Wages = StateWagesTotal;
    f.Withheld = StateTaxTotal;
    if (!OnIdaho || !OnIdaho(f))
      throw TMagError(QStringLiteral(
                          "Idaho reporting has been canceled at operator's request!\r\nDo NOT "
                          "submit file ") +
                      file + QStringLiteral(" to Idaho's Dept. of Revenue"));
    // Whole dollars, half up, followed by "00".
    const auto dollars = [](Currency c) {
      // The magnitude is rounded and the sign is left to the sign lambda: -1.50 is stored as
      // -15000, becomes 2 and is written as 00000000200, eleven columns wide.
      const qint64 v = c.stored() < 0 ? -c.stored() : c.stored();
      return QString::fromLatin1(fire::ZeroFilled((v + 5000) / 10000, 9)) + QStringLiteral("00");
    };
    const auto sign = [](Currency c) { return c < Currency() ? QStringLiteral("-") : QString(" "); };
    TMagW2Base::BuildRVRecord();
    PutField(3, f.Fein.left(9));
    QString control;
    // Spaces and other punctuation are skipped before the first four characters are taken: "A.B.
    // Supply" reduces to ABSUPPLY and gives ABSU. A shorter result is padded with spaces.
    for (QChar c : Employer.Name.toUpper())
      if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '&' || c == '-') control += c;
    PutField(12, W2sPadded(control, 4));
    PutField(16, W2sZeroFilled(f.AccountNumber, 9));
    PutField(25, QString(f.Cycle));
    PutField(26, QStringLiteral("12") + f.TaxYear.left(4));
    PutField(32, dollars(f.Wages));
    PutField(43, dollars(f.Withheld));
    PutField(54, dollars(f.TotalPayments));
    // For any other cycle, columns 65 to 86 stay as the base builder left them.
    if (f.Cycle == 'B') {
      PutField(65, dollars(f.SplitPayments));
      PutField(76, dollars(f.CalendarYearPayments));
    }
    PutField(87, dollars(f.RemainingTaxDue));
    PutField(98, sign(f.RemainingTaxDue));
    PutField(99, dollars(f.Penalty));
    PutField(110, dollars(f.Interest));
    PutField(121, dollars(f.TotalAmountDue));
    PutField(132, sign(f.TotalAmountDue));
    PutNumber(133, f.FormCount, 7);
    Zeros(140, 147);
    PutNumber(148, f.FormCount, 7);
    PutField(155, dollars(f.LateFilingPenalty));
    PutField(166, dollars(f.TotalDue));
    PutField(177, sign(f.TotalDue));
  }
}

void TMagW2::BuildRFRecord() {
  // Tested before anything is built or dropped, so a state file without a kept RS record fails
  // even for states that take no RF record. The SSA file is exempt.
  if (!StateCode.isEmpty() && StateRSCount == 0)
    throw TMagError(QStringLiteral("There are no \"") + StateCode +
                    QStringLiteral("\" records to report"));
  TMagW2Base::BuildRFRecord();
  if (Is({"AL", "LA", "MD", "NC", "WV"})) return DropRecord();
  if (Is({"AZ", "NY"})) {
    Blank(3, 512);
  } else if (Is({"CO", "IN", "MA", "RI"})) {
    Blank(3, 7);
    // The count moves from the base position to nine columns at 8 to 16, hence the clearing on
    // both sides.
    PutNumber(8, StateRSCount, 9);
    Blank(17, 512);
  } else if (Is({"CT"})) {
    PutNumber(3, StateRSCount, 9);
    // These sums are 16 columns wide here, against 15 in the RT record: 12 to 27 and 28 to 43.
    PutCents(12, StateWagesTotal, 16);
    PutCents(28, StateTaxTotal, 16);
    Blank(44, 512);
  } else if (Is({"PA"})) {
    Blank(3, 475);
    PutNumber(476, StateRSCount, 7);
    PutCents(483, StateWagesTotal, 15);
    PutCents(498, StateTaxTotal, 15);
  }
}

void TMagW2::ClearRecord() { BlankRecord(); }
