// An EFW2 reader for the tests, written from the SSA's public "Specifications for Filing Forms
// W-2 Electronically (EFW2)" for tax year 2015 — not from the program's writer. It splits a wage
// file into its 512-position records, names the fields of each record kind at the positions of
// that publication, and checks what the SSA's own edits check first: record lengths and line
// ends, printable ASCII, the order of the records, numeric amount fields, and the RT, RU and RF
// counts and totals against the RW and RO records they sum.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace efw2test {

// One named field of a record. Both ends belong to it, so its width is end - start + 1: SSN at 3
// to 11 holds 9 characters. Positions 1 and 2 are the record identifier, which is why the layouts
// begin at 3. `money` marks the amounts that Read checks for digits; counts such as RWCount are
// not marked.
struct FieldSpec {
  const char* name;
  int start;  // 1-based, inclusive
  int end;
  bool money = false;
};

// The fields of each record kind, from the publication.
inline const QHash<QByteArray, QList<FieldSpec>>& Layouts() {
  // Keyed by the two-letter identifier and built once, on the first call; callers share it by
  // reference. In each layout the fields follow one another without gap or overlap from 3 to 512,
  // with unused stretches named Blank plus their start, so a changed position has to be matched in
  // its neighbour. Amounts are 11 wide in RW, RO and RS records and 15 wide in the RT and RU
  // totals.
  static const QHash<QByteArray, QList<FieldSpec>> layouts = {
      {"RA",
       {{"SubmitterEIN", 3, 11}, {"UserID", 12, 19}, {"SoftwareVendorCode", 20, 23},
        {"Blank24", 24, 28}, {"ResubIndicator", 29, 29}, {"ResubWFID", 30, 35},
        {"SoftwareCode", 36, 37}, {"CompanyName", 38, 94}, {"CompanyLocation", 95, 116},
        {"CompanyDelivery", 117, 138}, {"CompanyCity", 139, 160}, {"CompanyState", 161, 162},
        {"CompanyZIP", 163, 167}, {"CompanyZIPExt", 168, 171}, {"Blank172", 172, 176},
        {"CompanyForeignState", 177, 199}, {"CompanyForeignPostal", 200, 214},
        {"CompanyCountry", 215, 216}, {"SubmitterName", 217, 273},
        {"SubmitterLocation", 274, 295}, {"SubmitterDelivery", 296, 317},
        {"SubmitterCity", 318, 339}, {"SubmitterState", 340, 341}, {"SubmitterZIP", 342, 346},
        {"SubmitterZIPExt", 347, 350}, {"Blank351", 351, 355},
        {"SubmitterForeignState", 356, 378}, {"SubmitterForeignPostal", 379, 393},
        {"SubmitterCountry", 394, 395}, {"ContactName", 396, 422}, {"ContactPhone", 423, 437},
        {"ContactPhoneExt", 438, 442}, {"Blank443", 443, 445}, {"ContactEmail", 446, 485},
        {"Blank486", 486, 488}, {"ContactFax", 489, 498}, {"Blank499", 499, 499},
        {"PreparerCode", 500, 500}, {"Blank501", 501, 512}}},
      {"RE",
       {{"TaxYear", 3, 6}, {"AgentIndicator", 7, 7}, {"EIN", 8, 16}, {"AgentForEIN", 17, 25},
        {"TerminatingBusiness", 26, 26}, {"EstablishmentNumber", 27, 30}, {"OtherEIN", 31, 39},
        {"EmployerName", 40, 96}, {"Location", 97, 118}, {"Delivery", 119, 140},
        {"City", 141, 162}, {"State", 163, 164}, {"ZIP", 165, 169}, {"ZIPExt", 170, 173},
        {"KindOfEmployer", 174, 174}, {"Blank175", 175, 178}, {"ForeignState", 179, 201},
        {"ForeignPostal", 202, 216}, {"Country", 217, 218}, {"EmploymentCode", 219, 219},
        {"TaxJurisdiction", 220, 220}, {"ThirdPartySickPay", 221, 221},
        {"ContactName", 222, 248}, {"ContactPhone", 249, 263}, {"ContactPhoneExt", 264, 268},
        {"ContactFax", 269, 278}, {"ContactEmail", 279, 318}, {"Blank319", 319, 512}}},
      {"RW",
       {{"SSN", 3, 11}, {"FirstName", 12, 26}, {"MiddleName", 27, 41}, {"LastName", 42, 61},
        {"Suffix", 62, 65}, {"Location", 66, 87}, {"Delivery", 88, 109}, {"City", 110, 131},
        {"State", 132, 133}, {"ZIP", 134, 138}, {"ZIPExt", 139, 142}, {"Blank143", 143, 147},
        {"ForeignState", 148, 170}, {"ForeignPostal", 171, 185}, {"Country", 186, 187},
        {"Wages", 188, 198, true}, {"FederalTax", 199, 209, true}, {"SSWages", 210, 220, true},
        {"SSTax", 221, 231, true}, {"MedicareWages", 232, 242, true},
        {"MedicareTax", 243, 253, true}, {"SSTips", 254, 264, true}, {"Blank265", 265, 275},
        {"DependentCare", 276, 286, true}, {"Code401k", 287, 297, true},
        {"Code403b", 298, 308, true}, {"Code408k6", 309, 319, true},
        {"Code457b", 320, 330, true}, {"Code501c", 331, 341, true}, {"Blank342", 342, 352},
        {"Nonqual457", 353, 363, true}, {"HSA", 364, 374, true},
        {"NonqualNot457", 375, 385, true}, {"CombatPay", 386, 396, true},
        {"Blank397", 397, 407}, {"GroupTermLife", 408, 418, true},
        {"NonstatutoryOptions", 419, 429, true}, {"Deferrals409A", 430, 440, true},
        {"Roth401k", 441, 451, true}, {"Roth403b", 452, 462, true},
        {"HealthCoverage", 463, 473, true}, {"Blank474", 474, 485},
        {"StatutoryEmployee", 486, 486}, {"Blank487", 487, 487}, {"RetirementPlan", 488, 488},
        {"ThirdPartySickPay", 489, 489}, {"Blank490", 490, 512}}},
      {"RO",
       {{"Blank3", 3, 11}, {"AllocatedTips", 12, 22, true}, {"UncollectedTipsTax", 23, 33, true},
        {"MSA", 34, 44, true}, {"Simple", 45, 55, true}, {"Adoption", 56, 66, true},
        {"UncollectedSSGTL", 67, 77, true}, {"UncollectedMedicareGTL", 78, 88, true},
        {"Income409A", 89, 99, true}, {"Blank100", 100, 110}, {"Roth457b", 111, 121, true},
        {"Blank122", 122, 274}, {"PRWages", 275, 285, true}, {"PRCommissions", 286, 296, true},
        {"PRAllowances", 297, 307, true}, {"PRTips", 308, 318, true},
        {"PRTotal", 319, 329, true}, {"PRTax", 330, 340, true},
        {"PRRetirement", 341, 351, true}, {"Blank352", 352, 362},
        {"TerritoryWages", 363, 373, true}, {"TerritoryTax", 374, 384, true},
        {"Blank385", 385, 512}}},
      {"RS",
       {{"StateCode", 3, 4}, {"TaxingEntity", 5, 9}, {"SSN", 10, 18}, {"FirstName", 19, 33},
        {"MiddleName", 34, 48}, {"LastName", 49, 68}, {"Suffix", 69, 72},
        {"Location", 73, 94}, {"Delivery", 95, 116}, {"City", 117, 138}, {"State", 139, 140},
        {"ZIP", 141, 145}, {"ZIPExt", 146, 149}, {"Blank150", 150, 154},
        {"ForeignState", 155, 177}, {"ForeignPostal", 178, 192}, {"Country", 193, 194},
        {"OptionalCode", 195, 196}, {"ReportingPeriod", 197, 202},
        {"UITotalWages", 203, 213, true}, {"UITaxableWages", 214, 224, true},
        {"WeeksWorked", 225, 226}, {"DateFirstEmployed", 227, 234},
        {"DateOfSeparation", 235, 242}, {"Blank243", 243, 247},
        {"StateAccountNumber", 248, 267}, {"Blank268", 268, 273}, {"StateCode2", 274, 275},
        {"StateWages", 276, 286, true}, {"StateTax", 287, 297, true},
        {"OtherStateData", 298, 307}, {"TaxTypeCode", 308, 308},
        {"LocalWages", 309, 319, true}, {"LocalTax", 320, 330, true},
        {"StateControlNumber", 331, 337}, {"Supplemental1", 338, 412},
        {"Supplemental2", 413, 487}, {"Blank488", 488, 512}}},
      {"RT",
       {{"RWCount", 3, 9}, {"Wages", 10, 24, true}, {"FederalTax", 25, 39, true},
        {"SSWages", 40, 54, true}, {"SSTax", 55, 69, true}, {"MedicareWages", 70, 84, true},
        {"MedicareTax", 85, 99, true}, {"SSTips", 100, 114, true}, {"Blank115", 115, 129},
        {"DependentCare", 130, 144, true}, {"Code401k", 145, 159, true},
        {"Code403b", 160, 174, true}, {"Code408k6", 175, 189, true},
        {"Code457b", 190, 204, true}, {"Code501c", 205, 219, true}, {"Blank220", 220, 234},
        {"Nonqual457", 235, 249, true}, {"HSA", 250, 264, true},
        {"NonqualNot457", 265, 279, true}, {"CombatPay", 280, 294, true},
        {"HealthCoverage", 295, 309, true}, {"GroupTermLife", 310, 324, true},
        {"ThirdPartySickPayTax", 325, 339, true}, {"NonstatutoryOptions", 340, 354, true},
        {"Deferrals409A", 355, 369, true}, {"Roth401k", 370, 384, true},
        {"Roth403b", 385, 399, true}, {"Blank400", 400, 512}}},
      {"RU",
       {{"ROCount", 3, 9}, {"AllocatedTips", 10, 24, true},
        {"UncollectedTipsTax", 25, 39, true}, {"MSA", 40, 54, true}, {"Simple", 55, 69, true},
        {"Adoption", 70, 84, true}, {"UncollectedSSGTL", 85, 99, true},
        {"UncollectedMedicareGTL", 100, 114, true}, {"Income409A", 115, 129, true},
        {"Blank130", 130, 144}, {"Roth457b", 145, 159, true}, {"Blank160", 160, 354},
        {"PRWages", 355, 369, true}, {"PRCommissions", 370, 384, true},
        {"PRAllowances", 385, 399, true}, {"PRTips", 400, 414, true},
        {"PRTotal", 415, 429, true}, {"PRTax", 430, 444, true},
        {"PRRetirement", 445, 459, true}, {"TerritoryWages", 460, 474, true},
        {"TerritoryTax", 475, 489, true}, {"Blank490", 490, 512}}},
      {"RF", {{"Blank3", 3, 7}, {"RWCount", 8, 16}, {"Blank17", 17, 512}}},
  };
  return layouts;
}

// The RT field that totals each RW amount, and the RU field of each RO amount (the
// publication's pairs).
inline const QList<std::pair<const char*, const char*>>& RtOfRw() {
  // First the RW name, then the RT name. Both must be spelled as in Layouts(): an unknown name
  // reads as 0 cents, so a pair misspelled on both sides would balance without any notice.
  // ThirdPartySickPayTax in the RT record has no RW amount behind it and is therefore not listed.
  static const QList<std::pair<const char*, const char*>> pairs = {
      {"Wages", "Wages"}, {"FederalTax", "FederalTax"}, {"SSWages", "SSWages"},
      {"SSTax", "SSTax"}, {"MedicareWages", "MedicareWages"}, {"MedicareTax", "MedicareTax"},
      {"SSTips", "SSTips"}, {"DependentCare", "DependentCare"}, {"Code401k", "Code401k"},
      {"Code403b", "Code403b"}, {"Code408k6", "Code408k6"}, {"Code457b", "Code457b"},
      {"Code501c", "Code501c"}, {"Nonqual457", "Nonqual457"}, {"HSA", "HSA"},
      {"NonqualNot457", "NonqualNot457"}, {"CombatPay", "CombatPay"},
      {"HealthCoverage", "HealthCoverage"}, {"GroupTermLife", "GroupTermLife"},
      {"NonstatutoryOptions", "NonstatutoryOptions"}, {"Deferrals409A", "Deferrals409A"},
      {"Roth401k", "Roth401k"}, {"Roth403b", "Roth403b"}};
  return pairs;
}
inline const QList<std::pair<const char*, const char*>>& RuOfRo() {
  // First the RO name, then the RU name, under the same spelling rule. Each amount of the RO
  // layout has its pair here.
  static const QList<std::pair<const char*, const char*>> pairs = {
      {"AllocatedTips", "AllocatedTips"}, {"UncollectedTipsTax", "UncollectedTipsTax"},
      {"MSA", "MSA"}, {"Simple", "Simple"}, {"Adoption", "Adoption"},
      {"UncollectedSSGTL", "UncollectedSSGTL"},
      {"UncollectedMedicareGTL", "UncollectedMedicareGTL"}, {"Income409A", "Income409A"},
      {"Roth457b", "Roth457b"}, {"PRWages", "PRWages"}, {"PRCommissions", "PRCommissions"},
      {"PRAllowances", "PRAllowances"}, {"PRTips", "PRTips"}, {"PRTotal", "PRTotal"},
      {"PRTax", "PRTax"}, {"PRRetirement", "PRRetirement"},
      {"TerritoryWages", "TerritoryWages"}, {"TerritoryTax", "TerritoryTax"}};
  return pairs;
}

// One record as raw bytes. Named access goes through the layout chosen by its own first two bytes,
// so the same name can mean different positions: Wages is 188 to 198 in an RW record and 10 to 24
// in an RT record.
struct Record {
  QByteArray text;  // 512 positions
  QByteArray Id() const { return text.left(2); }
  QString At(int start, int end) const {
    // Turns 1-based inclusive positions into an offset and a length: At(3, 11) becomes mid(2, 9).
    // Latin-1 maps each byte to one character, so positions in the string match those in the file.
    return QString::fromLatin1(text.mid(start - 1, end - start + 1));
  }
  // A named field of the record's layout, as it stands (untrimmed).
  QString Field(const char* name) const {
    // An identifier without a layout gives an empty list, and the lookup then ends at the marker
    // text below, as it does for an unknown name. The marker tells a wrong name apart from a field
    // that is blank.
    for (const FieldSpec& f : Layouts().value(Id()))
      if (qstrcmp(f.name, name) == 0) return At(f.start, f.end);
    return QStringLiteral("<no field %1>").arg(QLatin1String(name));
  }
  QString Trimmed(const char* name) const { return Field(name).trimmed(); }
  // A money field in cents ("-" first for a negative amount).
  qint64 Cents(const char* name) const {
    const QString f = Field(name);
    // "00000012345" gives 12345 cents, that is 123.45, and "-0000000500" gives -500. Text that is
    // not a number gives 0; Read reports such amounts itself when `amounts` is set.
    return f.startsWith('-') ? -f.mid(1).toLongLong() : f.toLongLong();
  }
};

// What Read found: the whole records in file order, and a line of text for each problem. Records
// with problems are kept too, so the order and balance checks can still go over them.
struct WageFile {
  QList<Record> records;
  QStringList problems;
  QList<Record> Of(const char* id) const {
    // File order is kept, so index n is the n-th record of that kind.
    QList<Record> out;
    for (const Record& r : records)
      if (r.Id() == id) out << r;
    return out;
  }
  QByteArray Kinds() const {
    // Gives the sequence at a glance, such as "RA RE RW RT RF", so a test can compare the whole
    // order of a file with one string.
    QByteArray k;
    for (const Record& r : records) k += r.Id() + ' ';
    return k.trimmed();
  }
};

// Reads a wage file: records of 512 positions, each followed by CR LF when `lineEnds`, the last
// one also when `lastLineEnd`.
// `amounts`: the SSA's rule that every amount field is numeric is checked.
inline WageFile Read(const QByteArray& bytes, bool lineEnds = true, bool lastLineEnd = false,
                     bool amounts = true) {
  WageFile file;
  qsizetype at = 0;
  while (at < bytes.size()) {
    // Too little is left for a whole record, so the rest is reported and reading stops. This also
    // catches a line end after the last record when none is wanted: for one record plus CR LF, 2
    // bytes remain at byte 512.
    if (bytes.size() - at < 512) {
      file.problems << QStringLiteral("a record of %1 bytes at byte %2").arg(bytes.size() - at).arg(at);
      break;
    }
    Record r{bytes.mid(at, 512)};
    at += 512;
    // A record is also the last when at most two bytes follow it, as these can only be its line
    // end. Otherwise a closing CR LF would make the last record look like an inner one, and
    // `lastLineEnd` would have no effect.
    const bool last = at >= bytes.size() || (lineEnds && at + 2 >= bytes.size());
    const bool wantEnd = lineEnds && (!last || lastLineEnd);
    if (wantEnd) {
      if (bytes.mid(at, 2) != "\r\n")
        file.problems << QStringLiteral("record %1 has no CR LF").arg(file.records.size() + 1);
      // The two bytes are skipped whether or not they were CR LF. If they are missing, the
      // following records are read two bytes off, so one missing line end can bring a string of
      // further problems.
      at += 2;
    }
    // Where char is signed, bytes from 0x80 up are negative and fail the first comparison; where
    // it is unsigned they fail the second. Only the first bad byte of a record is reported.
    for (char c : r.text)
      if (c < 0x20 || c > 0x7E) {
        file.problems << QStringLiteral("record %1 holds byte %2")
                             .arg(file.records.size() + 1)
                             .arg(int(uchar(c)));
        // The cast to uchar in the message gives 0 to 255: byte 0xE9 is shown as 233, not as a
        // negative number.
        break;
      }
    // RV records are accepted but have no layout, so their fields are not checked. An unknown
    // record is reported and still kept.
    if (!Layouts().contains(r.Id()) && r.Id() != "RV")
      file.problems << QStringLiteral("unknown record ") + QString::fromLatin1(r.Id());
    for (const FieldSpec& f : Layouts().value(r.Id())) {
      if (!f.money || !amounts) continue;
      const QString v = r.At(f.start, f.end);
      // A single minus is allowed in the first position only. A lone "-" leaves no digits and is
      // not numeric, and neither is a blank amount, because a space is not a digit.
      const QString digits = v.startsWith('-') ? v.mid(1) : v;
      bool numeric = !digits.isEmpty();
      for (QChar c : digits) numeric = numeric && c.isDigit();
      if (!numeric)
        file.problems << QStringLiteral("%1 %2 is not numeric: '%3'")
                             .arg(QString::fromLatin1(r.Id()), QLatin1String(f.name), v);
    }
    // Appended last, which is why the messages above number the current record as size() + 1,
    // counting from 1.
    file.records << r;
  }
  return file;
}

// The SSA's order and balance edits: RA first, RF last, each employer RE ... RT [RU], the RT and
// RU counts and totals against the RW and RO records, the RF count against all RW records.
inline QStringList SsaProblems(const WageFile& f) {
  // Starts from what Read reported, so an empty result means that both the format checks and the
  // checks below found nothing.
  QStringList p = f.problems;
  // The isEmpty test comes first because first() and last() must not be called on an empty list.
  // An empty file gives three problems: no RA first, no RF last, and zero RA records at the end.
  if (f.records.isEmpty() || f.records.first().Id() != "RA") p << "no RA record first";
  if (f.records.isEmpty() || f.records.last().Id() != "RF") p << "no RF record last";
  // `rw` and `ro` count within one employer and are reset at each RE. `allRw` runs through the
  // whole file for the RF count.
  int ra = 0, rw = 0, ro = 0, allRw = 0;
  QHash<QString, qint64> rwSums, roSums;
  bool inEmployer = false;
  // The kind of the record just before this one. The rules on which record may follow which are
  // checked against it.
  QByteArray previous;
  for (const Record& r : f.records) {
    const QByteArray id = r.Id();
    if (id == "RA") ++ra;
    if (id == "RE") {
      if (inEmployer) p << "RE before the RT of the previous employer";
      inEmployer = true;
      // Counts and sums start anew for each employer, otherwise the second RT would be compared
      // with the amounts of both.
      rw = ro = 0;
      rwSums.clear();
      roSums.clear();
    } else if (id == "RW") {
      if (!inEmployer) p << "RW outside an employer";
      ++rw;
      ++allRw;
      // Sums are kept in whole cents under the RW name, and a name not met before starts at 0.
      for (const auto& [w, t] : RtOfRw()) rwSums[w] += r.Cents(w);
    } else if (id == "RO") {
      // The record directly before must be an RW, so an RW can have at most one RO, and the RO
      // comes ahead of any RS.
      if (previous != "RW") p << "RO not after its RW";
      ++ro;
      for (const auto& [o, u] : RuOfRo()) roSums[o] += r.Cents(o);
    } else if (id == "RS") {
      // Several RS records may follow one employee: RW RO RS RS is in order, while an RS straight
      // after an RE or RT is reported.
      if (previous != "RW" && previous != "RO" && previous != "RS") p << "RS not after an RW";
    } else if (id == "RT") {
      if (!inEmployer) p << "RT without RE";
      // The count is filled with zeros, and toInt reads "0000003" as 3.
      if (r.Field("RWCount").toInt() != rw)
        p << QStringLiteral("RT count %1, RW records %2").arg(r.Field("RWCount")).arg(rw);
      // Two RW records with Wages of 100000 and 250000 cents need an RT with Wages of 350000. For
      // an employer without RW records the sums are missing, value() gives 0, and the totals have
      // to be zero.
      for (const auto& [w, t] : RtOfRw())
        if (r.Cents(t) != rwSums.value(w))
          p << QStringLiteral("RT %1 %2 != sum %3").arg(QLatin1String(t)).arg(r.Cents(t)).arg(rwSums.value(w));
      // Closes the employer, so the next RE is in order and an RW before it is not. `ro` and
      // `roSums` stay until that RE, since an RU still to come is checked against them.
      inEmployer = false;
    } else if (id == "RU") {
      if (previous != "RT") p << "RU not after RT";
      // An RU comes after the employer is closed, so its place is checked by the record before it
      // and not by `inEmployer`.
      if (r.Field("ROCount").toInt() != ro)
        p << QStringLiteral("RU count %1, RO records %2").arg(r.Field("ROCount")).arg(ro);
      for (const auto& [o, u] : RuOfRo())
        if (r.Cents(u) != roSums.value(o))
          p << QStringLiteral("RU %1 %2 != sum %3").arg(QLatin1String(u)).arg(r.Cents(u)).arg(roSums.value(o));
    } else if (id == "RF") {
      // Compared with the count over all employers, not with the last employer's.
      if (r.Field("RWCount").toInt() != allRw)
        p << QStringLiteral("RF count %1, RW records %2").arg(r.Field("RWCount")).arg(allRw);
    }
    previous = id;
  }
  // The check at the top only looks at the first record; this one also finds a second RA further
  // down.
  if (ra != 1) p << QStringLiteral("%1 RA records").arg(ra);
  return p;
}

}  // namespace efw2test
