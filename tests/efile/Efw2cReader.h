// An EFW2C reader for the tests, written from the SSA's public "Specifications for Filing Forms
// W-2c Electronically (EFW2C)" for tax year 2015, not from the program's writer. It splits a
// correction file into its 1024-position records (each but the last RCF followed by CR LF),
// names the fields of each record kind at the publication's positions, and checks what the
// SSA's edits check first: record lengths and line ends, printable ASCII, record order, numeric
// (or blank) amount fields, pairs that are all blank or all filled, and the RCT, RCU and RCF
// counts and totals against the RCW and RCO records they sum.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace efw2ctest {

// One named slice of a record. The name is more than a label: Read and PairNames act on its
// prefix, so "Blank" marks positions that must hold spaces and "Orig" marks the first half of an
// amount pair. Renaming a field can therefore switch a check on or off.
struct FieldSpec {
  const char* name;
  int start;  // 1-based, inclusive
  int end;
  // Set for amount fields only. It turns on the digit and pair checks in Read and decides which
  // names PairNames returns, so an "Orig" field without it, such as OrigSSN, is never summed.
  bool money = false;
};

// An amount pair: "Orig<name>" then "Corr<name>", each `width` positions from `start`.
inline void Pair(QList<FieldSpec>& out, const char* orig, const char* corr, int start, int width) {
  // The two halves are appended next to each other because Read finds the twin of an "Orig" field
  // at the next index. With start 244 and width 11, Orig covers 244 to 254 and Corr covers 255 to
  // 265, so the next pair starts at 266.
  out.append({orig, start, start + width - 1, true});
  out.append({corr, start + width, start + 2 * width - 1, true});
}

// Maps a three-letter record id to its fields in position order. The table is built on the first
// call and shared after that. The lists start at position 4 because positions 1 to 3 hold the id
// itself, and they run without gaps to 1024, so a changed width means moving what follows it.
inline const QHash<QByteArray, QList<FieldSpec>>& Layouts() {
  static const QHash<QByteArray, QList<FieldSpec>> layouts = [] {
    QHash<QByteArray, QList<FieldSpec>> l;
    l["RCA"] = {{"SubmitterEIN", 4, 12},     {"UserID", 13, 20},
                {"SoftwareVendorCode", 21, 24}, {"Blank25", 25, 29},
                {"SoftwareCode", 30, 31},     {"CompanyName", 32, 88},
                {"LocationAddress", 89, 110}, {"DeliveryAddress", 111, 132},
                {"City", 133, 154},           {"State", 155, 156},
                {"ZIP", 157, 161},            {"ZIPExt", 162, 165},
                {"Blank166", 166, 171},       {"ForeignState", 172, 194},
                {"ForeignPostal", 195, 209},  {"Country", 210, 211},
                {"ContactName", 212, 238},    {"ContactPhone", 239, 253},
                {"ContactPhoneExt", 254, 258}, {"Blank259", 259, 261},
                {"ContactEmail", 262, 301},   {"Blank302", 302, 304},
                {"ContactFax", 305, 314},     {"Blank315", 315, 315},
                {"PreparerCode", 316, 316},   {"ResubIndicator", 317, 317},
                {"ResubWFID", 318, 323},      {"Blank324", 324, 1024}};
    l["RCE"] = {{"TaxYear", 4, 7},           {"OrigEIN", 8, 16},
                {"EIN", 17, 25},             {"AgentIndicator", 26, 26},
                {"AgentForEIN", 27, 35},     {"OrigEstablishment", 36, 39},
                {"Establishment", 40, 43},   {"EmployerName", 44, 100},
                {"LocationAddress", 101, 122}, {"DeliveryAddress", 123, 144},
                {"City", 145, 166},          {"State", 167, 168},
                {"ZIP", 169, 173},           {"ZIPExt", 174, 177},
                {"Blank178", 178, 181},      {"ForeignState", 182, 204},
                {"ForeignPostal", 205, 219}, {"Country", 220, 221},
                {"OrigEmploymentCode", 222, 222}, {"EmploymentCode", 223, 223},
                {"OrigThirdPartySickPay", 224, 224}, {"CorrThirdPartySickPay", 225, 225},
                {"OrigKindOfEmployer", 226, 226}, {"KindOfEmployer", 227, 227},
                {"ContactName", 228, 254},   {"ContactPhone", 255, 269},
                {"ContactPhoneExt", 270, 274}, {"ContactFax", 275, 284},
                {"ContactEmail", 285, 324},  {"Blank325", 325, 1024}};
    // The RCW amount names must match those in the RCT list below letter for letter, because
    // SsaProblems looks up both records by the same name. The order and widths may differ: amounts
    // are 11 positions wide here and 15 in the RCT.
    QList<FieldSpec> rcw = {{"OrigSSN", 4, 12},        {"SSN", 13, 21},
                            {"OrigFirstName", 22, 36}, {"OrigMiddleName", 37, 51},
                            {"OrigLastName", 52, 71},  {"FirstName", 72, 86},
                            {"MiddleName", 87, 101},   {"LastName", 102, 121},
                            {"LocationAddress", 122, 143}, {"DeliveryAddress", 144, 165},
                            {"City", 166, 187},        {"State", 188, 189},
                            {"ZIP", 190, 194},         {"ZIPExt", 195, 198},
                            {"Blank199", 199, 203},    {"ForeignState", 204, 226},
                            {"ForeignPostal", 227, 241}, {"Country", 242, 243}};
    Pair(rcw, "OrigWages", "CorrWages", 244, 11);
    Pair(rcw, "OrigFederalTax", "CorrFederalTax", 266, 11);
    Pair(rcw, "OrigSSWages", "CorrSSWages", 288, 11);
    Pair(rcw, "OrigSSTax", "CorrSSTax", 310, 11);
    Pair(rcw, "OrigMedicareWages", "CorrMedicareWages", 332, 11);
    Pair(rcw, "OrigMedicareTax", "CorrMedicareTax", 354, 11);
    Pair(rcw, "OrigSSTips", "CorrSSTips", 376, 11);
    // Unused stretches are listed as fields too, so that Read can report anything written there.
    // The number in the name is the start position.
    rcw.append({"Blank398", 398, 419});
    Pair(rcw, "OrigDependentCare", "CorrDependentCare", 420, 11);
    Pair(rcw, "OrigCode401k", "CorrCode401k", 442, 11);
    Pair(rcw, "OrigCode403b", "CorrCode403b", 464, 11);
    Pair(rcw, "OrigCode408k6", "CorrCode408k6", 486, 11);
    Pair(rcw, "OrigCode457b", "CorrCode457b", 508, 11);
    Pair(rcw, "OrigCode501c", "CorrCode501c", 530, 11);
    rcw.append({"Blank552", 552, 617});
    Pair(rcw, "OrigHSA", "CorrHSA", 618, 11);
    Pair(rcw, "OrigNonqual", "CorrNonqual", 640, 11);
    Pair(rcw, "OrigCombatPay", "CorrCombatPay", 662, 11);
    rcw.append({"Blank684", 684, 705});
    Pair(rcw, "OrigGroupTermLife", "CorrGroupTermLife", 706, 11);
    Pair(rcw, "OrigNonstatutoryOptions", "CorrNonstatutoryOptions", 728, 11);
    Pair(rcw, "OrigDeferrals409A", "CorrDeferrals409A", 750, 11);
    Pair(rcw, "OrigRoth401k", "CorrRoth401k", 772, 11);
    Pair(rcw, "OrigRoth403b", "CorrRoth403b", 794, 11);
    Pair(rcw, "OrigHealthCoverage", "CorrHealthCoverage", 816, 11);
    rcw.append({"Blank838", 838, 1002});
    // These one-position indicators are appended without the money flag, so they skip the digit
    // check and stay out of the RCT totals although their names begin with "Orig" and "Corr".
    rcw.append({"OrigStatutory", 1003, 1003});
    rcw.append({"CorrStatutory", 1004, 1004});
    rcw.append({"OrigRetirementPlan", 1005, 1005});
    rcw.append({"CorrRetirementPlan", 1006, 1006});
    rcw.append({"OrigThirdPartySickPay", 1007, 1007});
    rcw.append({"CorrThirdPartySickPay", 1008, 1008});
    rcw.append({"Blank1009", 1009, 1024});
    l["RCW"] = rcw;
    // As with RCW and RCT, these amount names are the keys by which the RCU totals are found, so
    // the two lists must change together.
    QList<FieldSpec> rco = {{"Blank4", 4, 12}};
    Pair(rco, "OrigAllocatedTips", "CorrAllocatedTips", 13, 11);
    Pair(rco, "OrigUncollectedTipsTax", "CorrUncollectedTipsTax", 35, 11);
    Pair(rco, "OrigMSA", "CorrMSA", 57, 11);
    Pair(rco, "OrigSimple", "CorrSimple", 79, 11);
    Pair(rco, "OrigAdoption", "CorrAdoption", 101, 11);
    Pair(rco, "OrigUncollectedSSGTL", "CorrUncollectedSSGTL", 123, 11);
    Pair(rco, "OrigUncollectedMedicareGTL", "CorrUncollectedMedicareGTL", 145, 11);
    Pair(rco, "OrigIncome409A", "CorrIncome409A", 167, 11);
    Pair(rco, "OrigHIRE", "CorrHIRE", 189, 11);
    Pair(rco, "OrigRoth457b", "CorrRoth457b", 211, 11);
    rco.append({"Blank233", 233, 1024});
    l["RCO"] = rco;
    // The state and local amounts carry the money flag by hand, so Read checks their digits. No
    // total record sums them, since SsaProblems asks for pair names of RCW and RCO only.
    l["RCS"] = {{"StateCode", 4, 5},          {"Blank6", 6, 15},
                {"OrigSSN", 16, 24},          {"SSN", 25, 33},
                {"OrigFirstName", 34, 48},    {"OrigMiddleName", 49, 63},
                {"OrigLastName", 64, 83},     {"FirstName", 84, 98},
                {"MiddleName", 99, 113},      {"LastName", 114, 133},
                {"LocationAddress", 134, 155}, {"DeliveryAddress", 156, 177},
                {"City", 178, 199},           {"State", 200, 201},
                {"ZIP", 202, 206},            {"ZIPExt", 207, 210},
                {"Blank211", 211, 215},       {"ForeignState", 216, 238},
                {"ForeignPostal", 239, 253},  {"Blank254", 254, 395},
                {"StateCode2", 396, 397},
                {"OrigStateWages", 398, 408, true}, {"CorrStateWages", 409, 419, true},
                {"OrigStateTax", 420, 430, true},   {"CorrStateTax", 431, 441, true},
                {"Blank442", 442, 463},
                {"OrigLocalWages", 464, 474, true}, {"CorrLocalWages", 475, 485, true},
                {"Blank486", 486, 1024}};
    // Totals take 15 positions a side, so a pair spans 30: wages start at 11 and federal tax at
    // 41.
    QList<FieldSpec> rct = {{"RCWCount", 4, 10}};
    Pair(rct, "OrigWages", "CorrWages", 11, 15);
    Pair(rct, "OrigFederalTax", "CorrFederalTax", 41, 15);
    Pair(rct, "OrigSSWages", "CorrSSWages", 71, 15);
    Pair(rct, "OrigSSTax", "CorrSSTax", 101, 15);
    Pair(rct, "OrigMedicareWages", "CorrMedicareWages", 131, 15);
    Pair(rct, "OrigMedicareTax", "CorrMedicareTax", 161, 15);
    Pair(rct, "OrigSSTips", "CorrSSTips", 191, 15);
    rct.append({"Blank221", 221, 250});
    Pair(rct, "OrigDependentCare", "CorrDependentCare", 251, 15);
    Pair(rct, "OrigCode401k", "CorrCode401k", 281, 15);
    Pair(rct, "OrigCode403b", "CorrCode403b", 311, 15);
    Pair(rct, "OrigCode408k6", "CorrCode408k6", 341, 15);
    Pair(rct, "OrigCode457b", "CorrCode457b", 371, 15);
    Pair(rct, "OrigCode501c", "CorrCode501c", 401, 15);
    rct.append({"Blank431", 431, 520});
    Pair(rct, "OrigHSA", "CorrHSA", 521, 15);
    Pair(rct, "OrigNonqual", "CorrNonqual", 551, 15);
    Pair(rct, "OrigCombatPay", "CorrCombatPay", 581, 15);
    rct.append({"Blank611", 611, 640});
    Pair(rct, "OrigGroupTermLife", "CorrGroupTermLife", 641, 15);
    Pair(rct, "OrigNonstatutoryOptions", "CorrNonstatutoryOptions", 671, 15);
    Pair(rct, "OrigDeferrals409A", "CorrDeferrals409A", 701, 15);
    Pair(rct, "OrigRoth401k", "CorrRoth401k", 731, 15);
    Pair(rct, "OrigRoth403b", "CorrRoth403b", 761, 15);
    Pair(rct, "OrigHealthCoverage", "CorrHealthCoverage", 791, 15);
    rct.append({"Blank821", 821, 1024});
    l["RCT"] = rct;
    QList<FieldSpec> rcu = {{"RCOCount", 4, 10}};
    Pair(rcu, "OrigAllocatedTips", "CorrAllocatedTips", 11, 15);
    Pair(rcu, "OrigUncollectedTipsTax", "CorrUncollectedTipsTax", 41, 15);
    Pair(rcu, "OrigMSA", "CorrMSA", 71, 15);
    Pair(rcu, "OrigSimple", "CorrSimple", 101, 15);
    Pair(rcu, "OrigAdoption", "CorrAdoption", 131, 15);
    Pair(rcu, "OrigUncollectedSSGTL", "CorrUncollectedSSGTL", 161, 15);
    Pair(rcu, "OrigUncollectedMedicareGTL", "CorrUncollectedMedicareGTL", 191, 15);
    Pair(rcu, "OrigIncome409A", "CorrIncome409A", 221, 15);
    Pair(rcu, "OrigHIRE", "CorrHIRE", 251, 15);
    Pair(rcu, "OrigRoth457b", "CorrRoth457b", 281, 15);
    rcu.append({"Blank311", 311, 1024});
    l["RCU"] = rcu;
    // The count here is nine positions wide, against seven in the RCT and RCU, and covers the
    // whole file rather than one employer.
    l["RCF"] = {{"RCWCount", 4, 12}, {"Blank13", 13, 1024}};
    return l;
  }();
  return layouts;
}

// The amount names (without "Orig"/"Corr") of the RCW pairs, each totalled by the RCT field of
// the same name; and of the RCO pairs, totalled by RCU.
inline QStringList PairNames(const QByteArray& id) {
  QStringList names;
  // The money test drops name and indicator fields, and skipping four characters drops the prefix,
  // so "OrigWages" gives "Wages". Taking only the "Orig" half yields one name per pair. An unknown
  // id has an empty layout and gives an empty list.
  for (const FieldSpec& f : Layouts().value(id))
    if (f.money && QByteArray(f.name).startsWith("Orig")) names << QString::fromLatin1(f.name + 4);
  return names;
}

// One record's raw bytes, with fields cut out on demand. Nothing is parsed ahead or cached, and
// the first three bytes choose the layout used for lookups by name.
struct Record {
  QByteArray text;  // 1024 positions
  QByteArray Id() const { return text.left(3); }
  // Turns 1-based inclusive positions into an offset and a length: At(4, 12) reads 9 bytes from
  // offset 3. Latin-1 maps one byte to one character, so positions stay aligned whatever the bytes
  // are.
  QString At(int start, int end) const {
    return QString::fromLatin1(text.mid(start - 1, end - start + 1));
  }
  // Returns the field at full width with its padding, which lets a test compare exact contents.
  // Use Trimmed when the padding does not matter.
  QString Field(const QString& name) const {
    for (const FieldSpec& f : Layouts().value(Id()))
      if (QLatin1String(f.name) == name) return At(f.start, f.end);
    // A misspelt name or a wrong record kind gives this visible text instead of an empty string,
    // which would look like a blank field.
    return QStringLiteral("<no field %1>").arg(name);
  }
  QString Trimmed(const QString& name) const { return Field(name).trimmed(); }
  bool Blank(const QString& name) const { return Field(name).trimmed().isEmpty(); }
  // A money field in cents ("-" first for a negative amount); a blank field is 0.
  qint64 Cents(const QString& name) const {
    const QString f = Field(name).trimmed();
    // The sign is taken off before parsing and put back after: "-0000012345" becomes -12345, and
    // "00000012345" becomes 12345. Text that does not parse counts as 0 here; reporting bad digits
    // is left to Read.
    return f.startsWith('-') ? -f.mid(1).toLongLong() : f.toLongLong();
  }
};

// The result of Read: the whole records in file order, and the problems found in them one by one.
// SsaProblems adds the checks that need several records.
struct CorrectionFile {
  QList<Record> records;
  QStringList problems;
  // Picks the records of one kind and keeps their file order, so the second RCW in the file is at
  // index 1.
  QList<Record> Of(const char* id) const {
    QList<Record> out;
    for (const Record& r : records)
      if (r.Id() == id) out << r;
    return out;
  }
  // Gives the record order as one string, such as "RCA RCE RCW RCT RCF", so a test can check the
  // structure in a single comparison.
  QByteArray Kinds() const {
    QByteArray k;
    for (const Record& r : records) k += r.Id() + ' ';
    return k.trimmed();
  }
};

// Reads a correction file: records of 1024 positions, each followed by CR LF but the RCF.
inline CorrectionFile Read(const QByteArray& bytes) {
  CorrectionFile file;
  qsizetype at = 0;
  while (at < bytes.size()) {
    // A short tail is reported and not kept, so the records in the list are always 1024 bytes long
    // and field positions stay within them.
    if (bytes.size() - at < 1024) {
      file.problems << QStringLiteral("a record of %1 bytes at byte %2").arg(bytes.size() - at).arg(at);
      break;
    }
    Record r{bytes.mid(at, 1024)};
    at += 1024;
    // The RCF must end the file, so even a trailing CR LF is reported. Reading still goes on with
    // whatever follows.
    if (r.Id() == "RCF") {
      if (at != bytes.size()) file.problems << QStringLiteral("bytes after the RCF record");
    } else {
      // At the end of the data mid returns fewer bytes, so a cut-off line end fails this test too.
      // The record number is the list size plus one because the record is appended only at the end
      // of the loop.
      if (bytes.mid(at, 2) != "\r\n")
        file.problems << QStringLiteral("record %1 has no CR LF").arg(file.records.size() + 1);
      // The two positions are skipped whether or not they held CR LF. After one missing line end,
      // later records are read two bytes off, so the first problem in the list is the one to look
      // at.
      at += 2;
    }
    // Lower-case letters are refused along with unprintable bytes. Where char is signed, bytes
    // from 0x80 up are negative and fail the first comparison; where it is unsigned, they fail the
    // second. Only the first bad byte of a record is reported.
    for (char c : r.text)
      if (c < 0x20 || c > 0x7E || (c >= 'a' && c <= 'z')) {
        file.problems << QStringLiteral("record %1 holds byte %2")
                             .arg(file.records.size() + 1)
                             .arg(int(uchar(c)));
        break;
      }
    if (!Layouts().contains(r.Id()))
      file.problems << QStringLiteral("unknown record ") + QString::fromLatin1(r.Id());
    // An unknown id gives an empty list, so such a record gets no field checks but still joins the
    // records.
    const QList<FieldSpec>& fields = Layouts().value(r.Id());
    for (int i = 0; i < fields.size(); ++i) {
      const FieldSpec& f = fields[i];
      const QString v = r.At(f.start, f.end);
      if (QByteArray(f.name).startsWith("Blank") && !v.trimmed().isEmpty())
        file.problems << QStringLiteral("%1 %2 is not blank").arg(QString::fromLatin1(r.Id()),
                                                                  QLatin1String(f.name));
      if (!f.money) continue;
      if (v.trimmed().isEmpty()) continue;  // a pair left out
      // One leading minus sign is allowed, and the rest must be digits across the full width. The
      // value is deliberately not trimmed here, so an amount padded with spaces is reported while
      // a zero-filled one passes.
      const QString digits = v.startsWith('-') ? v.mid(1) : v;
      bool numeric = !digits.isEmpty();
      for (QChar c : digits) numeric = numeric && c.isDigit();
      if (!numeric)
        file.problems << QStringLiteral("%1 %2 is not numeric: '%3'")
                             .arg(QString::fromLatin1(r.Id()), QLatin1String(f.name), v);
      // An "Orig" field and its "Corr" twin are both filled or both blank.
      if (QByteArray(f.name).startsWith("Orig") && i + 1 < fields.size() &&
          r.At(fields[i + 1].start, fields[i + 1].end).trimmed().isEmpty() &&
          r.Id() != "RCS")
        file.problems << QStringLiteral("%1 %2 has no correct value").arg(
                             QString::fromLatin1(r.Id()), QLatin1String(f.name));
    }
    file.records << r;
  }
  return file;
}

// The SSA's order and balance edits: RCA first, RCF last, each employer RCE ... RCT [RCU], the
// RCT and RCU counts and totals against the RCW and RCO records, the RCF count against all RCW.
inline QStringList SsaProblems(const CorrectionFile& f) {
  // Starts from the problems Read found and adds to them without stopping at the first, so one
  // call returns the full list. An empty list means that none of these checks failed.
  QStringList p = f.problems;
  // The empty test must come first, since first() and last() need at least one record.
  if (f.records.isEmpty() || f.records.first().Id() != "RCA") p << "no RCA record first";
  if (f.records.isEmpty() || f.records.last().Id() != "RCF") p << "no RCF record last";
  int rca = 0, rcw = 0, rco = 0, allRcw = 0;
  // Running totals in cents for the current employer. The key is "W" for RCW or "O" for RCO, then
  // the side and the name, such as "WCorrWages".
  QHash<QString, qint64> sums;
  bool inEmployer = false;
  QByteArray previous;
  const QStringList rcwPairs = PairNames("RCW"), rcoPairs = PairNames("RCO");
  for (const Record& r : f.records) {
    const QByteArray id = r.Id();
    if (id == "RCA") ++rca;
    if (id == "RCE") {
      if (inEmployer) p << "RCE before the RCT of the previous employer";
      inEmployer = true;
      // Counts and sums restart here and not at the RCT, because an RCU that follows the RCT still
      // needs the RCO figures. The count of all RCW records is left alone for the RCF.
      rcw = rco = 0;
      sums.clear();
    } else if (id == "RCW") {
      if (!inEmployer) p << "RCW outside an employer";
      ++rcw;
      ++allRcw;
      for (const QString& n : rcwPairs) {
        // A blank amount adds 0, and negative amounts reduce the sum: corrected wages of 100000
        // and -2500 must appear as 97500 in the RCT.
        sums["W" + QStringLiteral("Orig") + n] += r.Cents("Orig" + n);
        sums["W" + QStringLiteral("Corr") + n] += r.Cents("Corr" + n);
      }
    } else if (id == "RCO") {
      // Only the record directly before counts, so a second RCO for the same RCW is reported as
      // well.
      if (previous != "RCW") p << "RCO not after its RCW";
      ++rco;
      for (const QString& n : rcoPairs) {
        sums["O" + QStringLiteral("Orig") + n] += r.Cents("Orig" + n);
        sums["O" + QStringLiteral("Corr") + n] += r.Cents("Corr" + n);
      }
    } else if (id == "RCS") {
      // Several RCS records may follow one another, one after the other, once an RCW or RCO has
      // opened the run.
      if (previous != "RCW" && previous != "RCO" && previous != "RCS")
        p << "RCS not after an RCW";
    } else if (id == "RCT") {
      if (!inEmployer) p << "RCT without RCE";
      // The count is compared as a number, so "0000002" matches two records. Text that does not
      // parse reads as 0.
      if (r.Field("RCWCount").toInt() != rcw)
        p << QStringLiteral("RCT count %1, RCW records %2").arg(r.Field("RCWCount")).arg(rcw);
      // Both sides of a pair are compared on their own. A pair left blank in the RCT reads as 0
      // and so agrees when the RCW records left it blank too.
      for (const QString& n : rcwPairs)
        for (const char* side : {"Orig", "Corr"}) {
          const QString name = QLatin1String(side) + n;
          if (r.Cents(name) != sums.value("W" + name))
            p << QStringLiteral("RCT %1 %2 != sum %3").arg(name).arg(r.Cents(name)).arg(sums.value("W" + name));
        }
      // Closes the employer, so the next RCE is accepted and an RCW before it is reported.
      inEmployer = false;
    } else if (id == "RCU") {
      if (previous != "RCT") p << "RCU not after RCT";
      if (r.Field("RCOCount").toInt() != rco)
        p << QStringLiteral("RCU count %1, RCO records %2").arg(r.Field("RCOCount")).arg(rco);
      // Relies on the sums having survived the RCT, and uses the "O" keys filled from the RCO
      // records.
      for (const QString& n : rcoPairs)
        for (const char* side : {"Orig", "Corr"}) {
          const QString name = QLatin1String(side) + n;
          if (r.Cents(name) != sums.value("O" + name))
            p << QStringLiteral("RCU %1 %2 != sum %3").arg(name).arg(r.Cents(name)).arg(sums.value("O" + name));
        }
    } else if (id == "RCF") {
      if (r.Field("RCWCount").toInt() != allRcw)
        p << QStringLiteral("RCF count %1, RCW records %2").arg(r.Field("RCWCount")).arg(allRcw);
    }
    // Must stay after the checks above, which compare this record with the one before it.
    previous = id;
  }
  // The test at the top looks only at the first record; this one also catches a further RCA later
  // in the file.
  if (rca != 1) p << QStringLiteral("%1 RCA records").arg(rca);
  return p;
}

}  // namespace efw2ctest
