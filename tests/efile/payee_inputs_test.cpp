// Tests of the selection rules and of the payee inputs a form's e-file map gives: columns and
// derived values of the amount slots and named fields, the state and local tax, the combined
// federal/state code, the state test of a state-only run, the two-state trailer and the
// address and account rules a form may replace.
#include <gtest/gtest.h>

#include <QVariantMap>

#include "efile/PayeeInputs.h"
#include "tests/efile/FireReader.h"

namespace {
// Feeds made-up rows and hand-built form maps to the selection, state and payee rules. Row wraps a
// copy of a QVariantMap as the column getter, so temporaries can be passed, and a column missing
// from the map reads as empty, false or zero. FillPayee takes the getter, the map and a context
// and sets the writer's fields; the tests read those directly, or call BuildBRecord afterwards and
// look at positions in Record. The selection, state and trailer rules need no writer and are
// called with a row alone.
TColumnGetter Row(const QVariantMap& m) {
  return [m](const QString& c) { return m.value(c); };
}
// The conversion result is dereferenced at once, so v must be a value that converts to Currency.
Currency Amt(double v) { return *Currency::fromDouble(v); }

// The 1099-MISC map as the tests know it (a second copy, typed here).
fvefile::TEFileMap MiscMap() {
  fvefile::TEFileMap m;
  m.FormName = "1099-MISC";
  // The place in the list is the amount slot, counted from 0: Rents is slot 0 (code 1),
  // Nonemployee slot 6 (code 7) and Box15b slot 13 (code E). The blank name keeps slot 8 free;
  // without it the later columns would move down by one code.
  m.Slots = fvefile::ColumnSlots({"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical",
                                  "Nonemployee", "Substitute", "", "CropInsurance",
                                  "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b"});
  m.Values = {{"SecondTINNotice", "SecondTINNotice"},
              {"DirectSales", "DirectSalesIndicator"},
              {"FATCAFilingRequirement", "FATCA"}};
  m.StateTaxColumns = {"State1IncomeTax", "State2IncomeTax"};
  m.StateColumns = {"State1", "State2"};
  // With this rule the state code from the context reaches the record, unless the payee is
  // foreign.
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  return m;
}
// No combined federal/state rule is set here, so this form gets code 0 whatever the context says.
fvefile::TEFileMap LtcMap() {
  fvefile::TEFileMap m;
  m.FormName = "1099-LTC";
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2"});
  // The extra true on InsuredName makes the value text that is folded and upper-cased ("straße
  // one" becomes "STRASSE ONE"); the date is passed on as a date.
  m.Values = {{"InsuredName", "InsName1", true}, {"DateCertified", "Certified"}};
  return m;
}
fvefile::TEFileMap KMap() {
  fvefile::TEFileMap m;
  m.FormName = "1099-K";
  // Four entries come before the months, one of them blank, so Jan is slot 4 and Dec slot 15.
  QStringList slotColumns = {"Gross", "CardNotPresent", "", "Federal"};
  for (const char* month :
       {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
    slotColumns << month;
  m.Slots = fvefile::ColumnSlots(slotColumns);
  // PaymentType names no column and is worked out from two flags. TypeTP is asked first and wins
  // if both are set; with neither the value is empty.
  m.Values = {{"TransactionCount", "NumTrx"},
              {"PaymentType",
               {},
               false,
               [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
                 return row("TypeTP").toBool() ? "2" : row("TypePC").toBool() ? "1" : "";
               }}};
  m.StateTaxColumns = {"State1Tax", "State2Tax"};
  m.StateColumns = {"State1", "State2"};
  m.Cfsp = fvefile::TCfspRule::ProgramState;
  return m;
}
}  // namespace

// Mag must be set and Void overrules the rest. A return marked CorrectedG leaves the Originals run
// and belongs to the CorrectionG run, which in turn does not take one marked CorrectedC.
TEST(PayeeInputs, SelectionRules) {
  struct Case {
    QVariantMap row;
    TEFileKind kind;
    bool reported;
  } cases[] = {
      {{{"Mag", true}}, TEFileKind::Originals, true},
      {{{"Mag", false}}, TEFileKind::Originals, false},
      {{{"Mag", true}, {"Void", true}}, TEFileKind::Originals, false},
      {{{"Mag", true}, {"CorrectedG", true}}, TEFileKind::Originals, false},
      {{{"Mag", true}, {"CorrectedG", true}}, TEFileKind::CorrectionG, true},
      {{{"Mag", true}, {"CorrectedC", true}}, TEFileKind::CorrectionG, false},
      {{{"Mag", true}, {"CorrectedC", true}}, TEFileKind::CorrectionC, true},
      {{{"Mag", true}, {"Void", true}, {"CorrectedG", true}}, TEFileKind::CorrectionG, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReturnIsReported(Row(c.row), c.kind), c.reported)
        << c.row.keys().join(",").toStdString();
}

TEST(PayeeInputs, MiscReturnFillsTheRecord) {
  TMagForm w("1099-MISC");
  // Amounts come as Currency, double and int on purpose, since the rules must read each of these
  // from a column.
  const QVariantMap row = {{"CorrectedG", true},   {"NameControl", "smi"},
                           {"TINType", "SSN"},     {"TIN", "123456789"},
                           {"Account", "a-1"},     {"Rents", QVariant::fromValue(Amt(100))},
                           {"Nonemployee", 250.5}, {"Box15b", QVariant::fromValue(Amt(7))},
                           {"Name1", "Ann Smith"}, {"Street", "1 Main"},
                           {"Apartment", "Apt 2"}, {"City", "Peoria"},
                           {"State", "IL"},        {"Zip", "61602"},
                           {"ZipExt", "1234"},     {"State1IncomeTax", 3.25},
                           {"State2IncomeTax", 1}, {"DirectSalesIndicator", true},
                           {"FATCA", true}};
  const fvefile::TEFileMap misc = MiscMap();
  // The context holds the year, the office code and the state code, which are found below at
  // positions 2, 41 and 747.
  FillPayee(w, misc, Row(row), {"2015", "OF1", 17});
  w.BuildBRecord();
  using firetest::Field;
  // Positions count from 1 and include both ends. In order: year, G for the correction, the name
  // control upper-cased and padded to four, 2 for an SSN, and the TIN.
  EXPECT_EQ(Field(w.Record, 2, 20), "2015GSMI 2123456789");
  EXPECT_EQ(Field(w.Record, 21, 24), "A-1 ");
  EXPECT_EQ(Field(w.Record, 41, 44), "OF1 ");
  // An amount is twelve digits in cents, so 100 becomes 10000 with zeros in front. Slot n starts
  // at 55 + 12 * n, which puts slot 6 at 127 and slot 13 at 211.
  EXPECT_EQ(Field(w.Record, 55, 66), "000000010000");    // code 1 rents
  EXPECT_EQ(Field(w.Record, 127, 138), "000000025050");  // code 7 nonemployee
  EXPECT_EQ(Field(w.Record, 211, 222), "000000000700");  // code E box 15b
  EXPECT_EQ(Field(w.Record, 368, 379), "1 MAIN APT 2");
  EXPECT_EQ(Field(w.Record, 488, 498), "IL616021234");
  // The two flags that are true are written as 1, and the second TIN notice, which the row lacks,
  // stays blank.
  EXPECT_EQ(Field(w.Record, 544, 548), "   11");
  // The two state columns are added: 3.25 + 1 = 4.25, or 425 cents.
  EXPECT_EQ(Field(w.Record, 723, 734), "000000000425");
  EXPECT_EQ(Field(w.Record, 747, 748), "17");

  // A foreign payee never carries a combined federal/state code; LTC never does.
  TMagForm l("1099-LTC");
  FillPayee(l, LtcMap(), Row({{"Foreign", false}, {"Box2", 9}}), {"2015", "", 17});
  EXPECT_EQ(l.BStateCode, 0);
  EXPECT_EQ(l.BAmount[1], Amt(9));
  // The same writer held code 17 from the fill before, so this also shows that the code is reset
  // to 0 and not left standing.
  FillPayee(w, misc, Row({{"Foreign", true}, {"Street3", "Paris France"}}), {"2015", "", 17});
  EXPECT_EQ(w.BStateCode, 0);
  EXPECT_EQ(w.BForeignAddress, "PARIS FRANCE");

  TMagForm k("1099-K");
  FillPayee(k, KMap(), Row({{"TypeTP", true}, {"NumTrx", 12}, {"Dec", 5}, {"State2Tax", 2}}),
            {"2015", "", 0});
  EXPECT_EQ(k.Values.value("PaymentType"), "2");
  EXPECT_EQ(k.Values.value("TransactionCount").toLongLong(), 12);
  EXPECT_EQ(k.BAmount[15], Amt(5));
  // State1Tax is missing from the row and counts as zero in the sum.
  EXPECT_EQ(k.BStateTaxWithheld, Amt(2));
}

// The named values of one return replace those of the return before: a value the second
// return does not hold is not carried over from the first.
TEST(PayeeInputs, NamedValuesComeFromTheMapAndAreNotCarriedOver) {
  fvefile::TEFileMap m = LtcMap();
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return row("Note").toString() + "/" + payer.TIN;
  };
  TPayeeContext ctx{"2015", "", 0};
  ctx.Payer.TIN = "123456789";
  TMagForm w("1099-LTC");
  // Both rows go through the same writer, since a fresh one could not show a value left over from
  // the first.
  FillPayee(w, m,
            Row({{"InsName1", "straße one"}, {"Certified", QDate(2015, 5, 6)}, {"Note", "x"}}),
            ctx);
  EXPECT_EQ(w.Values.value("InsuredName").toString(), "STRASSE ONE");
  EXPECT_EQ(w.Values.value("DateCertified").toDate(), QDate(2015, 5, 6));
  EXPECT_EQ(w.Values.value("SpecialDataEntries").toString(), "x/123456789");
  FillPayee(w, m, Row({{"InsName1", "two"}}), ctx);
  EXPECT_FALSE(w.Values.value("DateCertified").toDate().isValid());
  // The missing Note reads as empty text, while the TIN comes from the payer in the context, so
  // only the part after the slash is left.
  EXPECT_EQ(w.Values.value("SpecialDataEntries").toString(), "/123456789");
  // Without a special-data rule the positions stay blank.
  FillPayee(w, LtcMap(), Row({}), ctx);
  // The key has to be gone, not just empty: the fill before this one had set it on the same
  // writer.
  EXPECT_FALSE(w.Values.contains("SpecialDataEntries"));
}

// A derived slot is written instead of its column (which still names it in a refusal); the
// local tax columns are summed like the state ones; a form without a code rule gets none.
TEST(PayeeInputs, DerivedSlotsAndLocalTax) {
  fvefile::TEFileMap m;
  m.FormName = "1099-R";
  // A negative gross is reported as zero; Currency() is the zero amount.
  const auto gross = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    const Currency g = row("Gross").value<Currency>();
    return g < Currency() ? Currency() : g;
  };
  // This slot has both a column and a rule: the rule gives the amount, and the column name is kept
  // in BAmountField. Slot 9 has a rule alone, so its name stays empty.
  m.Slots[0] = {"Gross", gross};
  m.Slots[1].Column = "Taxable";
  m.Slots[9].Derived = [gross](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return row("IRASEP").toBool() ? gross(row, payer) : Currency();
  };
  m.LocalTaxColumns = {"Local1Tax", "Local2Tax"};
  // For -100 both codes are 0 because code A reuses the clamped gross; for 50 code A follows the
  // IRASEP flag and is 50 or 0.
  struct Case {
    double gross;
    bool irasep;
    double code1, codeA;
  } cases[] = {{-100, true, 0, 0}, {50, true, 50, 50}, {50, false, 50, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gross);
    TMagForm w("1099-R");
    FillPayee(w, m,
              Row({{"Gross", QVariant::fromValue(Amt(c.gross))},
                   {"IRASEP", c.irasep},
                   {"Taxable", 3},
                   {"Local1Tax", 1.5},
                   {"Local2Tax", QVariant::fromValue(Amt(2))}}),
              {"2015", "", 6});
    EXPECT_EQ(w.BAmount[0], Amt(c.code1));
    EXPECT_EQ(w.BAmount[1], Amt(3));
    EXPECT_EQ(w.BAmount[9], Amt(c.codeA));
    EXPECT_EQ(w.BAmountField[0], "Gross");
    EXPECT_EQ(w.BAmountField[9], "");
    // 1.5 + 2 = 3.5; the state total stays zero because the map names no state tax columns.
    EXPECT_EQ(w.BLocalTaxWithheld, Amt(3.5));
    EXPECT_EQ(w.BStateTaxWithheld, Currency());
    // The context passes code 6, but the map sets no rule for it, so it is not used.
    EXPECT_EQ(w.BStateCode, 0);
  }
}

TEST(PayeeInputs, StateTestOfAStateOnlyRun) {
  fvefile::TEFileMap twoBoxes;
  twoBoxes.StateColumns = {"State1", "State2"};
  const fvefile::TEFileMap address;  // no state boxes: the address state
  // Every state but AZ and IL is excluded; a foreign return is excluded too.
  const auto excluded = [](const QString& state, bool foreign) {
    return foreign || (state != "AZ" && state != "IL");
  };
  struct Case {
    const char* name;
    const fvefile::TEFileMap* map;
    QVariantMap row;
    bool excluded;
  } cases[] = {
      {"first box kept", &twoBoxes, {{"State1", "AZ"}, {"State2", "CA"}}, false},
      {"second box kept", &twoBoxes, {{"State1", "CA"}, {"State2", "IL"}}, false},
      {"both boxes out", &twoBoxes, {{"State1", "CA"}, {"State2", ""}}, true},
      {"boxes ignore the address", &twoBoxes, {{"State", "AZ"}, {"State1", "CA"}}, true},
      {"foreign", &twoBoxes, {{"State1", "AZ"}, {"Foreign", true}}, true},
      {"address kept", &address, {{"State", "IL"}, {"State1", "CA"}}, false},
      {"address out", &address, {{"State", "CA"}, {"State1", "AZ"}}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReturnStateExcluded(*c.map, Row(c.row), excluded), c.excluded) << c.name;
}

TEST(PayeeInputs, TwoStateTrailer) {
  // Oregon falls back on the payer's SSN when the row has no state number, so the payer needs both
  // the type and the TIN.
  fvefile::TEFilePayer payer;
  payer.TINType = "SSN";
  payer.TIN = "123456789";
  const QStringList income = {"State1Income", "State2Income"};
  // Oregon's text is eight digits of the state number, nine of the SSN, "OR" and, if income
  // columns are given, the income in cents. "AB-12" keeps its digits as 00000012 and the SSN part
  // is zeros; without a number the two swap roles. The income is taken from the box that holds the
  // state, so Oregon in box 2 uses State2Income: 1 becomes 000000000100. Maryland puts 38 blanks,
  // 12 zeros and 2 blanks before its eight-digit number.
  struct Case {
    const char* name;
    QVariantMap row;
    QStringList incomeColumns;
    QString trailer;
  } cases[] = {
      {"first state's id", {{"State1", "WI"}, {"PayerState1Number", "W1"}}, {}, "W1"},
      {"second state when the first gives nothing",
       {{"State1", "WI"}, {"State2", "IL"}, {"PayerState2Number", "IL-9"}},
       {},
       "IL-9"},
      {"Oregon with the state income",
       {{"State1", "OR"},
        {"PayerState1Number", "AB-12"},
        {"State1Income", QVariant::fromValue(Amt(5))}},
       income,
       "00000012000000000OR000000000500"},
      {"Oregon of the second box, payer's SSN",
       {{"State2", "OR"}, {"State2Income", QVariant::fromValue(Amt(1))}},
       income,
       "00000000123456789OR000000000100"},
      {"Oregon without amounts",
       {{"State1", "OR"}, {"PayerState1Number", "AB-12"}},
       {},
       "00000012000000000OR"},
      {"Maryland",
       {{"State1", "MD"}, {"PayerState1Number", "1234"}},
       {},
       QString(38, ' ') + QString(12, '0') + "  00001234"},
      {"no state", {}, income, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fvefile::TwoStateTrailer(Row(c.row), payer, c.incomeColumns), c.trailer) << c.name;
}

// A form may replace the common address and account rules, reading the client's settings.
TEST(PayeeInputs, AddressAndAccountRulesOfAForm) {
  fvefile::TEFileMap m;
  m.PayeeAddress = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    const QString street = row("Street").toString();
    return payer.Client("SuppressApartment").toBool() ? street
                                                      : street + " " + row("Apartment").toString();
  };
  // The empty result must replace the row's "a-1", not fall back to it.
  m.PayeeAccount = [](const TColumnGetter&, const fvefile::TEFilePayer&) { return QString(); };
  const QVariantMap row = {{"Street", "1 main"}, {"Apartment", "apt 2"}, {"Account", "a-1"}};
  for (const bool suppress : {true, false}) {
    TPayeeContext ctx{"2015", "", 0};
    // The client's settings are read through a function by column name; an unknown column gives an
    // invalid QVariant, which reads as false.
    ctx.Payer.Client = [suppress](const QString& c) {
      return c == "SuppressApartment" ? QVariant(suppress) : QVariant();
    };
    TMagForm w("1098");
    FillPayee(w, m, Row(row), ctx);
    // FillPayee still upper-cases what the form's own rule returns.
    EXPECT_EQ(w.BMailingAddress, suppress ? "1 MAIN" : "1 MAIN APT 2");
    EXPECT_EQ(w.BAccountNumber, "");
  }
  TMagForm plain("1098");
  // An empty map leaves the common rules in force: street and apartment are joined with a blank,
  // and the account is upper-cased.
  FillPayee(plain, fvefile::TEFileMap{}, Row(row), {"2015", "", 0});
  EXPECT_EQ(plain.BMailingAddress, "1 MAIN APT 2");
  EXPECT_EQ(plain.BAccountNumber, "A-1");
}
