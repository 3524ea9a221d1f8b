// The W-2c and W-3c token values and the W-3c totals (see W2CForms.h).
#include "forms/w2c/W2CForms.h"

#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "printing/PrintGrid.h"
#include "taxchild/ActiveClientRow.h"
#include "platform/db/Table.h"

namespace {

// Turns W-2c returns and the employer's client row into the text that the print templates ask for
// by token. W2CRecordOf and W2CEmployerOf first copy dataset rows into plain records, so the later
// steps need no database. W2CTokens then maps one record to its page, while W3CTotalsOf adds up
// many records and W3CTokens lays those totals out. Box amounts on both pages pass through
// W2CPairAmount, which looks at both members of a pair. Values are found by column name, and a
// name that is not there reads as empty, zero or false instead of failing.
QString W2CClientText(const fvdb::Dataset* client, const char* column) {
  const fvdb::Field* f = client ? client->findField(QString::fromLatin1(column)) : nullptr;
  return f ? f->asString() : QString();
}

// A null client or a column the row lacks gives false, just as W2CClientText gives an empty text,
// so W2CEmployerOf needs no tests of its own.
bool W2CClientFlag(const fvdb::Dataset* client, const char* column) {
  const fvdb::Field* f = client ? client->findField(QString::fromLatin1(column)) : nullptr;
  return f && f->asBoolean();
}

QString W2CCheck(bool on) { return on ? QStringLiteral("X") : QString(); }
// An unticked W-3c box is a comma, not a blank, so this helper and W2CCheck cannot stand in for
// each other.
QString W3CCheck(bool on) { return on ? QStringLiteral("+") : QStringLiteral(","); }

const char* const W2CDeferredCodes[] = {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"};

}  // namespace

TW2CRecord W2CRecordOf(const fvdb::Dataset& ret) {
  TW2CRecord r;
  for (const fvdb::Field* f : ret.fields()) {
    const QString& name = f->fieldName();
    // The column's type decides which hash receives the value, and a reader must ask through the
    // matching accessor. Types without a case here, integers among them, go to Texts, which is why
    // the year is read with Text and then converted.
    switch (f->dataType()) {
      case fvdb::FieldType::Boolean:
        r.Flags.insert(name, f->asBoolean());
        break;
      case fvdb::FieldType::Currency:
        r.Amounts.insert(name, f->asCurrency().toDouble());
        break;
      case fvdb::FieldType::Float:
        r.Amounts.insert(name, f->asFloat());
        break;
      default:
        r.Texts.insert(name, f->asString());
        break;
    }
  }
  return r;
}

TW2CEmployer W2CEmployerOfActiveClient(const QStringList& lines) {
  return W2CEmployerOf(&ActiveClientRow(), lines);
}

TW2CEmployer W2CEmployerOf(const fvdb::Dataset* c, const QStringList& lines) {
  TW2CEmployer e;
  e.Lines = lines;
  e.TIN = W2CClientText(c, "TIN");
  e.TINType = W2CClientText(c, "TINType");
  e.EstablishmentNumber = W2CClientText(c, "W2EstablishmentNumber");
  // The type, the kind and the tax code are trimmed because they are compared with whole codes
  // later: a padded "R " would tick no box on the W-3c.
  e.TypeOfEmployer = W2CClientText(c, "W2TypeOfEmployer").trimmed();
  e.KindOfEmployer = W2CClientText(c, "W2KindOfEmployer").trimmed();
  e.ThirdPartySickPayPayer = W2CClientFlag(c, "W3ThirdPartySickPayPayer");
  e.MMREFTaxCode = W2CClientText(c, "MMREFTaxCode").trimmed();
  e.Contact = W2CClientText(c, "Contact");
  e.Telephone = W2CClientText(c, "Telephone");
  e.EMail = W2CClientText(c, "EMail");
  e.Fax = W2CClientText(c, "Fax");
  return e;
}

QString W2CTaxYearForm(int year, const QString& code) {
  QString s = QString::number(year) + QStringLiteral(" / W-2");
  // The code is matched without regard to case or blanks: 2015 with " v" gives "2015 / W-2VI". An
  // empty or unlisted code leaves the plain "2015 / W-2".
  const QString c = code.trimmed().toUpper();
  if (c == QLatin1String("V")) s += QStringLiteral("VI");
  else if (c == QLatin1String("G")) s += QStringLiteral("GU");
  else if (c == QLatin1String("S")) s += QStringLiteral("AS");
  else if (c == QLatin1String("N")) s += QStringLiteral("CM");
  return s;
}

QString W2CPairAmount(double value, double companion) {
  return fvprint::FormatAmountIfAny(value, companion, W2CAmountMask);
}

QHash<QString, QString> W2CTokens(const TW2CRecord& r, const TW2CEmployer& e, bool concealSsn,
                                  bool suppressDashes) {
  QHash<QString, QString> m;
  // value() gives an empty text past the end of the list, so an employer with fewer than five
  // address lines still fills all five tokens.
  for (int i = 1; i <= 5; ++i) m[QStringLiteral("~A%1").arg(i)] = e.Lines.value(i - 1);
  m["~B"] = Vexmo::FormatTIN(e.TINType, e.TIN, suppressDashes);
  m["~C"] = W2CTaxYearForm(r.Text("Year").trimmed().toInt(), e.MMREFTaxCode);
  m["~D"] = concealSsn ? QString()
                       : Vexmo::FormatTIN(QStringLiteral("SSN"), r.Text("SSN"), suppressDashes);
  m["~E"] = W2CCheck(r.Flag("CorrectedSSNorName"));
  m["~F"] = Vexmo::FormatTIN(QStringLiteral("SSN"), r.Text("IncorrectSSN"), suppressDashes);
  m["~G"] = r.Text("EmployeePFullName");
  m["~H1"] = r.Text("FirstName") + QLatin1Char(' ') + r.Text("MiddleInitial");
  m["~H2"] = r.Text("LastName");
  m["~H3"] = r.Text("Suffix");
  // The street block: the second street line when there is one, then the city line (or the
  // foreign city, state and postal code), and the country of a foreign address last.
  const bool foreign = r.Flag("Foreign");
  const QString street2 = r.Text("Street2").trimmed();
  const QString cityLine = foreign ? r.Text("ForeignStatePostalCC")
                                   : Vexmo::FormatCityLine(r.Text("City"), r.Text("State"),
                                                           r.Text("Zip"), r.Text("ZipExt"), 0);
  const QString country = foreign ? r.Text("ForeignCountry") : QString();
  // The lines close up instead of leaving a gap. Without a second street line the block reads
  // street, city, country; with "APT 4" it reads street, APT 4, city.
  const QString i2 = street2.isEmpty() ? cityLine : street2;
  const QString i3 = street2.isEmpty() ? country : cityLine;
  m["~I1"] = r.Text("Street");
  m["~I2"] = i2;
  m["~I3"] = i3;
  m["~HI.1"] = r.Text("EmployeeFullName");
  m["~HI.2"] = r.Text("Street");
  m["~HI.3"] = i2;
  m["~HI.4"] = i3;
  // When a second street line has pushed the city down to ~HI.4, the country goes here. Otherwise
  // the country already stands in ~HI.4, and an empty value keeps it from printing twice.
  m["~HI.5"] = street2.isEmpty() ? QString() : country;
  // Amount pairs.
  auto pair = [&](const QString& token, const QString& column) {
    const double p = r.Amount(QLatin1Char('P') + column), c = r.Amount(QLatin1Char('C') + column);
    // Each pair is formatted twice with the arguments swapped, because only the first is printed
    // and the second just decides whether a zero shows. With P = 100 and C = 0, the P token shows
    // the 100 and the C token shows 0.00.
    m[token + QLatin1Char('P')] = W2CPairAmount(p, c);
    m[token + QLatin1Char('C')] = W2CPairAmount(c, p);
  };
  const std::pair<const char*, const char*> boxes[] = {
      {"~1", "Wages"},   {"~2", "Federal"}, {"~3", "SSWages"}, {"~4", "SSTax"},
      {"~5", "MDWages"}, {"~6", "MDTax"},   {"~7", "SSTips"},  {"~8", "AllTips"},
      {"~10", "DepCare"}, {"~11", "Nonqual"}};
  for (const auto& [token, column] : boxes) pair(QLatin1String(token), QLatin1String(column));
  const QString boxLetters = QStringLiteral("ABCD");
  for (int i = 1; i <= 4; ++i) {
    // The letter after the box tells code (C) from amount (A), and the last letter is the side. So
    // i = 2 fills ~12BCP and ~12BCC with the codes and ~12BAP and ~12BAC with the amounts.
    const QString s = QStringLiteral("~12") + boxLetters.at(i - 1);
    m[s + QStringLiteral("CP")] = r.Text(QStringLiteral("PB12Code%1").arg(i));
    m[s + QStringLiteral("CC")] = r.Text(QStringLiteral("CB12Code%1").arg(i));
    const double p = r.Amount(QStringLiteral("PB12Amt%1").arg(i));
    const double c = r.Amount(QStringLiteral("CB12Amt%1").arg(i));
    m[s + QStringLiteral("AP")] = W2CPairAmount(p, c);
    m[s + QStringLiteral("AC")] = W2CPairAmount(c, p);
  }
  for (const QString& side : {QStringLiteral("P"), QStringLiteral("C")}) {
    m["~13S" + side] = W2CCheck(r.Flag(side + "STA"));
    m["~13R" + side] = W2CCheck(r.Flag(side + "RET"));
    m["~13T" + side] = W2CCheck(r.Flag(side + "TPS"));
    for (int i = 1; i <= 3; ++i)
      m[QStringLiteral("~14.%1").arg(i) + side] = r.Text(side + QStringLiteral("B14Line%1").arg(i));
    // No column feeds the fourth line of box 14, but its token still gets an entry, with an empty
    // value.
    m["~14.4" + side] = QString();
    for (int i = 1; i <= 2; ++i) {
      m[QStringLiteral("~15.%1").arg(i) + side] = r.Text(side + QStringLiteral("State%1").arg(i));
      m[QStringLiteral("~15.%1ID").arg(i) + side] =
          r.Text(side + QStringLiteral("State%1ID").arg(i));
      m[QStringLiteral("~20.%1").arg(i) + side] = r.Text(side + QStringLiteral("Local%1").arg(i));
    }
  }
  const std::pair<const char*, const char*> states[] = {
      {"16", "State%1Wages"}, {"17", "State%1Tax"}, {"18", "Local%1Wages"}, {"19", "Local%1Tax"}};
  for (const auto& [box, column] : states)
    for (int i = 1; i <= 2; ++i) {
      // The column pattern takes the slot and the token takes box and slot: "State%1Wages" with i
      // = 2 reads PState2Wages and CState2Wages into ~16.2P and ~16.2C.
      const QString col = QString::fromLatin1(column).arg(i);
      const double p = r.Amount(QLatin1Char('P') + col), c = r.Amount(QLatin1Char('C') + col);
      m[QStringLiteral("~%1.%2P").arg(QLatin1String(box)).arg(i)] = W2CPairAmount(p, c);
      m[QStringLiteral("~%1.%2C").arg(QLatin1String(box)).arg(i)] = W2CPairAmount(c, p);
    }
  // This stays last so that it reaches every value set above; a token added after it would keep
  // its own case. The keys are not touched.
  for (auto it = m.begin(); it != m.end(); ++it) it.value() = it.value().toUpper();
  return m;
}

// The order matters. W3CTotalsOf takes the first fourteen names, Wages to B12Amt4, by position and
// reads a P and a C column for each. DeferredComp has no column of its own and is worked out from
// the box 12 codes, so a new name must not push it into the first fourteen.
QStringList W3CPairNames() {
  return {QStringLiteral("Wages"),       QStringLiteral("Federal"),     QStringLiteral("SSWages"),
          QStringLiteral("SSTax"),       QStringLiteral("MDWages"),     QStringLiteral("MDTax"),
          QStringLiteral("SSTips"),      QStringLiteral("AllTips"),     QStringLiteral("DepCare"),
          QStringLiteral("Nonqual"),     QStringLiteral("B12Amt1"),     QStringLiteral("B12Amt2"),
          QStringLiteral("B12Amt3"),     QStringLiteral("B12Amt4"),     QStringLiteral("DeferredComp"),
          QStringLiteral("State1Wages"), QStringLiteral("State1Tax"),   QStringLiteral("Local1Wages"),
          QStringLiteral("Local1Tax"),   QStringLiteral("State2Wages"), QStringLiteral("State2Tax"),
          QStringLiteral("Local2Wages"), QStringLiteral("Local2Tax")};
}

double W2CDeferredCompensationAmount(const QString& code, double amount) {
  // The code is trimmed but its case is kept. "D " with 500 gives 500, while "C", "d" or an empty
  // code gives 0, so a caller can add the result without a test.
  const QString c = code.trimmed();
  for (const char* d : W2CDeferredCodes)
    if (c == QLatin1String(d)) return amount;
  return 0;
}

std::optional<TW3CTotals> W3CTotalsOf(const QVector<TW2CRecord>& returns, bool w3cPass,
                                      const QString& reportingState, QString* error) {
  TW3CTotals t;
  // Each name gets a zero pair at the start, so a list with no counted return gives complete
  // totals of zero and not nullopt.
  for (const QString& n : W3CPairNames()) t.Pairs.insert(n, {});
  const QString state = reportingState.trimmed();
  // Sums are kept in ten-thousandths so they add exactly.
  QHash<QString, qint64> p, c;
  // Rounding drops the binary residue of the doubles before they are added: 0.10 and 0.20 become
  // 1000 and 2000, and their sum of 3000 reads back as 0.30.
  auto units = [](double v) { return qRound64(v * 10000.0); };
  for (const TW2CRecord& r : returns) {
    // The three filters come before the year test, so a void, unmarked or other-state return of a
    // different year does not stop the totalling.
    if (r.Flag("Void")) continue;
    if (w3cPass && !r.Flag("Summary")) continue;
    if (!state.isEmpty()) {
      bool names = false;
      // One match among the four slots is enough, on either side, so a return whose state was
      // corrected from IL to WI counts for both states.
      for (const char* s : {"PState1", "PState2", "CState1", "CState2"})
        names = names || r.Text(QLatin1String(s)).trimmed() == state;
      if (!names) continue;
    }
    const int year = r.Text("Year").trimmed().toInt();
    // Zero means that no year has been taken yet; the first counted return sets the year that the
    // others must match.
    if (t.FirstYear == 0) t.FirstYear = year;
    if (year != t.FirstYear) {
      if (error)
        *error = QStringLiteral(
            "File contains corrections for multiple reporting years and cannot be accurately "
            "totaled");
      return std::nullopt;
    }
    bool ok = false;
    const qint64 ssn = r.Text("SSN").trimmed().toLongLong(&ok);
    // Adds the SSNs up as plain numbers. One that does not convert, such as an empty text or one
    // with dashes, adds nothing, but its return still counts.
    if (ok) t.SsnHash += ssn;
    // These boxes add in full even when a reporting state is given; the state only chooses returns
    // here, and its slots are sorted out further down.
    for (int i = 0; i < 14; ++i) {
      const QString n = W3CPairNames().at(i);
      p[n] += units(r.Amount(QLatin1Char('P') + n));
      c[n] += units(r.Amount(QLatin1Char('C') + n));
    }
    for (int i = 1; i <= 4; ++i) {
      // Each of the four box 12 lines is judged by its own code on its own side. Codes D with 1000
      // and C with 300 add 1000 here, while the B12Amt pairs above take both amounts.
      p["DeferredComp"] += units(W2CDeferredCompensationAmount(
          r.Text(QStringLiteral("PB12Code%1").arg(i)), r.Amount(QStringLiteral("PB12Amt%1").arg(i))));
      c["DeferredComp"] += units(W2CDeferredCompensationAmount(
          r.Text(QStringLiteral("CB12Code%1").arg(i)), r.Amount(QStringLiteral("CB12Amt%1").arg(i))));
    }
    for (int slot = 1; slot <= 2; ++slot)
      for (const QString& side : {QStringLiteral("P"), QStringLiteral("C")}) {
        // The state is tested for each slot and side apart. With IL asked for, PState1 = IL and
        // CState1 = WI, slot 1 adds its P amounts and leaves its C amounts out.
        if (!state.isEmpty() && r.Text(side + QStringLiteral("State%1").arg(slot)).trimmed() != state)
          continue;
        auto& sums = side == QLatin1String("P") ? p : c;
        for (const char* col : {"State%1Wages", "State%1Tax", "Local%1Wages", "Local%1Tax"}) {
          const QString n = QString::fromLatin1(col).arg(slot);
          sums[n] += units(r.Amount(side + n));
        }
      }
    // Reached only by returns that passed the filters, so this is the number of forms that the
    // totals stand for.
    ++t.FormCount;
  }
  for (const QString& n : W3CPairNames()) t.Pairs[n] = {p.value(n) / 10000.0, c.value(n) / 10000.0};
  return t;
}

QHash<QString, QString> W3CTokens(int year, const TW2CEmployer& e, const TW3CTotals& t,
                                  const TW3COptionsValues& o, bool suppressDashes) {
  QHash<QString, QString> m;
  m["~A"] = W2CTaxYearForm(year, e.MMREFTaxCode);
  // Lines are cut to 35 characters, and a line the employer lacks gives an empty token.
  for (int i = 1; i <= 5; ++i) m[QStringLiteral("~B%1").arg(i)] = e.Lines.value(i - 1).left(35);
  // A letter's place in the array fixes its token, from R at ~C1 to Q at ~C6. The type F is set
  // apart as ~C8 because the sick pay flag, which is no type, holds ~C7.
  const char* types[] = {"R", "M", "A", "X", "H", "Q"};
  for (int i = 0; i < 6; ++i)
    m[QStringLiteral("~C%1").arg(i + 1)] = W3CCheck(e.TypeOfEmployer == QLatin1String(types[i]));
  m["~C7"] = W3CCheck(e.ThirdPartySickPayPayer);
  m["~C8"] = W3CCheck(e.TypeOfEmployer == QLatin1String("F"));
  // Here the tokens run from ~C9 for N to ~C13 for F. This F is a kind of employer and is
  // independent of the type F tested for ~C8.
  const char* kinds[] = {"N", "T", "S", "Y", "F"};
  for (int i = 0; i < 5; ++i)
    m[QStringLiteral("~C%1").arg(i + 9)] = W3CCheck(e.KindOfEmployer == QLatin1String(kinds[i]));
  m["~D"] = QString::number(t.FormCount);
  m["~E"] = Vexmo::FormatTIN(e.TINType, e.TIN, suppressDashes);
  m["~F"] = e.EstablishmentNumber;
  m["~G"] = o.StateLabel;
  m["~H"] = o.IncorrectEIN;
  m["~I"] = o.Establishment;
  m["~J"] = QString();
  auto pair = [&](const QString& token, TW3CPair v) {
    m[token + QLatin1Char('P')] = W2CPairAmount(v.P, v.C);
    m[token + QLatin1Char('C')] = W2CPairAmount(v.C, v.P);
  };
  const std::pair<const char*, const char*> boxes[] = {
      {"~1", "Wages"},   {"~2", "Federal"},  {"~3", "SSWages"}, {"~4", "SSTax"},
      {"~5", "MDWages"}, {"~6", "MDTax"},    {"~7", "SSTips"},  {"~8", "AllTips"},
      {"~10", "DepCare"}, {"~11", "Nonqual"}, {"~12A", "DeferredComp"}};
  for (const auto& [token, name] : boxes) pair(QLatin1String(token), t.Pair(QLatin1String(name)));
  // This pair comes from the options and not from the totals, but follows the same rule for zeros.
  pair(QStringLiteral("~14"), {o.PSickPay, o.CSickPay});
  const std::pair<const char*, const char*> states[] = {
      {"~16", "State%1Wages"}, {"~17", "State%1Tax"}, {"~18", "Local%1Wages"}, {"~19", "Local%1Tax"}};
  for (const auto& [token, col] : states) {
    // The page has one line for both state slots, so they are added before formatting: 300 in slot
    // 1 and 200 in slot 2 print as 500, and the test for zero sees the sum.
    const TW3CPair a = t.Pair(QString::fromLatin1(col).arg(1)), b = t.Pair(QString::fromLatin1(col).arg(2));
    pair(QLatin1String(token), {a.P + b.P, a.C + b.C});
  }
  // The outer trim removes the joining blank when either half is empty, and the cut to 85 comes
  // after it, so stray blanks take up no room.
  m["~EX.1"] = (o.Decreases1.trimmed() + QLatin1Char(' ') + o.Decreases2.trimmed()).trimmed().left(85);
  // Exactly one of ~Y and ~N gets the X, since both follow the same flag.
  m["~Y"] = o.Adjustment ? QStringLiteral("X") : QString();
  m["~N"] = o.Adjustment ? QString() : QStringLiteral("X");
  m["~DATE"] = o.DateFiled.isValid() ? o.DateFiled.toString(QStringLiteral("MM/dd/yyyy")) : QString();
  m["~CONTACT"] = e.Contact.left(25);
  m["~PHONE"] = e.Telephone;
  m["~EMAIL"] = e.EMail.left(25);
  m["~FAX"] = e.Fax;
  for (auto it = m.begin(); it != m.end(); ++it) it.value() = it.value().toUpper();
  return m;
}
