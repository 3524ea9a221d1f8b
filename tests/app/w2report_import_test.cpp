// File > Import > "W2REPORT (EFW2) File..." of the W-2 window in the assembled program, over
// wage files built here record by record at the positions of the SSA's EFW2 layout: which
// employer blocks are the client's (its EIN, or its agent's EIN when an agent indicator is set;
// tax year 2014 or 2015), Puerto Rico's box 1 and 2 from the RO record, an employee with no
// amounts, box 12 codes A and B split from the uncollected tax on tips, and the state found by
// the RS record's state code at 274, else at 3. Every expected value is typed here.
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include "core/fvdm/FVDMod.h"
#include "forms/w2/W2REPORTOpt.h"
#include "platform/db/Table.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace w2report_import_detail {

// One EFW2 record: 512 blanks with `fields` placed at their 1-based positions.
QByteArray Record(const char* id, const std::vector<std::pair<int, QByteArray>>& fields) {
  QByteArray r(512, ' ');
  r.replace(0, 2, id);
  for (const auto& [at, text] : fields) r.replace(at - 1, text.size(), text);
  return r;
}
// An 11-position amount in whole cents, zero-filled.
QByteArray Cents(qint64 cents) { return QByteArray::number(cents).rightJustified(11, '0'); }

QByteArray Employer(const char* year, const char* agent, const char* ein) {
  return Record("RE", {{3, year}, {7, agent}, {8, ein}, {40, "SOME EMPLOYER"}});
}
QByteArray Employee(const char* ssn, const char* last,
                    const std::vector<std::pair<int, QByteArray>>& more = {}) {
  std::vector<std::pair<int, QByteArray>> fields = {{3, ssn}, {12, "PAT"}, {42, last},
                                                    {88, "1 MAIN ST"}, {110, "PEORIA"},
                                                    {132, "IL"}, {134, "61602"}};
  // Every amount field of the record zero-filled, as the layout has it.
  for (int at : {188, 199, 210, 221, 232, 243, 254, 276, 287, 298, 309, 320, 331, 353, 364, 375,
                 386, 408, 419, 430, 441, 452, 463})
    fields.push_back({at, Cents(0)});
  fields.insert(fields.end(), more.begin(), more.end());
  return Record("RW", fields);
}

class W2ReportImportTest : public AssembledProgramTest {
 protected:
  // The client "ABC" with `client`, its W-2 window open on an empty table.
  fvform::TFormWindow* OpenEmpty(const Values& client) {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    SelectPayer(client);
    fvform::TFormWindow* w = OpenForm("W-2");
    if (!w) return nullptr;
    FVDM->ZADOVeroDoreBase.execSql("DELETE FROM {T0W2ABC}");
    w->txForm->refresh();
    return w;
  }
  // Imports `records` (with line ends) with the amounts; the window's table afterwards.
  fvdb::Table& Import(fvform::TFormWindow* w, const QList<QByteArray>& records) {
    const QString path = dir.filePath("W2REPORT");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (const QByteArray& r : records) f.write(r + "\r\n");
    f.close();
    script.clear();
    script.setAcceptNotices(true);
    ScriptOpenFile(path);
    // The options: with the wages and withholding.
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) { static_cast<TfmW2REPORT&>(d).chIncludePaymentInfo->setChecked(true); },
        "fmW2REPORT");
    w->muMainFileClick();
    if (QAction* import = w->MenuItem("W2REPORT (EFW2) File..."))
      import->trigger();
    else
      ADD_FAILURE() << "no W2REPORT import item";
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    w->txForm->setIndexName("IX_DEFAULT");
    w->txForm->first();
    return *w->txForm;
  }
  static QString Shown(fvdb::Table& t, const QString& column) {
    const fvdb::Field& f = t.fieldByName(column);
    if (f.dataType() == fvdb::FieldType::Currency) return f.asCurrency().toFixed(2);
    if (f.dataType() == fvdb::FieldType::Boolean) return f.asBoolean() ? "true" : "false";
    return f.asString().trimmed();
  }
  QTemporaryDir dir;
};

TEST_F(W2ReportImportTest, TheClientsBlocksAmountsAndStatesAsTheLayoutPlacesThem) {
  struct Case {
    const char* name;
    Values client;
    QList<QByteArray> records;
    QList<Values> returns;  // in the order of the file
  };
  const Case cases[] = {
      {"an agent's block is the client's by the agent EIN, and only then",
       {{"TIN", "361234567"}, {"MMREFAgentEIN", "990000001"}, {"MMREFTaxCode", ""}},
       {Record("RA", {{3, "111222333"}}), Employer("2015", "1", "990000001"),
        Employee("111111111", "AGENT"), Record("RT", {}), Employer("2015", " ", "361234567"),
        Employee("222222222", "OWN"), Record("RT", {}), Employer("2015", "2", "361234567"),
        Employee("333333333", "NOTMINE"), Record("RT", {}), Employer("2015", " ", "990000001"),
        Employee("444444444", "AGENTSOWN"), Record("RT", {}), Record("RF", {{8, "000000004"}})},
       {{{"LastName", "AGENT"}, {"TIN", "111111111"}}, {{"LastName", "OWN"}, {"TIN", "222222222"}}}},
      {"a prior year's block is imported, an older one is not",
       {{"TIN", "361234567"}, {"MMREFAgentEIN", ""}, {"MMREFTaxCode", ""}},
       {Employer("2013", " ", "361234567"), Employee("111111111", "OLDER"),
        Employer("2014", " ", "361234567"),
        Employee("222222222", "PRIOR", {{188, Cents(123456)}, {199, Cents(7890)}}),
        Employer("2015", " ", "361234567"), Employee("333333333", "CURRENT"),
        Employer("2016", " ", "361234567"), Employee("444444444", "LATER")},
       {{{"LastName", "PRIOR"}, {"Wages", "1234.56"}, {"Federal", "78.90"}},
        {{"LastName", "CURRENT"}, {"Wages", "0.00"}}}},
      {"Puerto Rico: box 1 and 2 from the RO record's Puerto Rico wages and tax",
       {{"TIN", "660000001"}, {"MMREFAgentEIN", ""}, {"MMREFTaxCode", "P"}},
       {Employer("2015", " ", "660000001"),
        Employee("580001111", "RIVERA",
                 {{188, Cents(11111)}, {199, Cents(2222)}, {210, Cents(90000)}, {221, Cents(5580)}}),
        Record("RO", {{12, Cents(0)}, {23, Cents(0)}, {275, Cents(95000)}, {319, Cents(90000)},
                      {330, Cents(9000)}})},
       {{{"LastName", "RIVERA"}, {"Wages", "900.00"}, {"Federal", "90.00"},
         {"SSWages", "900.00"}, {"SSTax", "55.80"}}}},
      {"an employee with no amounts and no SSN: nothing but the name and address",
       {{"TIN", "361234567"}, {"MMREFAgentEIN", ""}, {"MMREFTaxCode", ""}},
       {Employer("2015", " ", "361234567"), Employee("000000000", "NOAMOUNTS")},
       {{{"LastName", "NOAMOUNTS"}, {"TIN", ""}, {"FirstName", "PAT"}, {"Street", "1 MAIN ST"},
         {"City", "PEORIA"}, {"State", "IL"}, {"Zip", "61602"}, {"Wages", "0.00"},
         {"Federal", "0.00"}, {"SSWages", "0.00"}, {"B12Code1", ""}, {"B12Amt1", "0.00"},
         {"State1", ""}, {"State1Wages", "0.00"}, {"Foreign", "false"},
         {"RetirementPlan", "false"}}}},
      {"the RS state code at 274, else at 3; tips tax split into codes A and B",
       {{"TIN", "361234567"}, {"MMREFAgentEIN", ""}, {"MMREFTaxCode", ""}},
       {Employer("2015", " ", "361234567"),
        Employee("123456789", "STATES", {{287, Cents(50000)}, {488, "1"}}),
        Record("RO", {{12, Cents(0)}, {23, Cents(765)}}),
        Record("RS", {{3, "06"}, {276, Cents(400000)}, {287, Cents(12345)}}),  // CA by 3-4
        Record("RS", {{3, "06"}, {274, "17"}, {276, Cents(100000)}, {287, Cents(3000)}}),  // IL
        Record("RS", {{276, Cents(999900)}})},  // no state code: skipped
       {{{"LastName", "STATES"}, {"B12Code1", "D"}, {"B12Amt1", "500.00"}, {"B12Code2", "A"},
         {"B12Amt2", "6.20"}, {"B12Code3", "B"}, {"B12Amt3", "1.45"},
         {"RetirementPlan", "true"}, {"State1", "CA"}, {"State1Wages", "4000.00"},
         {"State1Tax", "123.45"}, {"State2", "IL"}, {"State2Wages", "1000.00"},
         {"State2Tax", "30.00"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvform::TFormWindow* w = OpenEmpty(c.client);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->txForm->recordCount(), 0);
    fvdb::Table& t = Import(w, c.records);
    ASSERT_EQ(t.recordCount(), c.returns.size()) << script.texts().join(" | ").toStdString();
    for (const Values& expected : c.returns) {
      SCOPED_TRACE(Shown(t, "LastName").toStdString());
      for (const auto& [column, value] : expected)
        EXPECT_EQ(Shown(t, column), value.toString()) << column.toStdString();
      t.next();
    }
  }
}

}  // namespace w2report_import_detail
}  // namespace apptest
