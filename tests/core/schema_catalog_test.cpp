// Tests of the form catalog: its rows as the form windows and the schema read them.
#include <gtest/gtest.h>

#include <QStringList>

#include "core/FormCatalog.h"
#include "core/schema/Client_f.h"

namespace {

QString Row(int i) {
  QStringList cells;
  for (int c = 0; c < FormCatalogColumns; ++c) cells << FormCatalogText(i, c);
  return cells.join('|');
}

TEST(FormCatalog, RowsReadAsWritten) {
  struct Case {
    int index;
    const char* row;
  };
  const Case cases[] = {
      {0, "1099-MISC|T00A|T00A|1|1|1|1099misc|1"},
      {5, "1099-PATR|T007|T007|1|1|1|1099patr|1"},
      {6, "1099-A|T004|T004|1|1|1|1099a|0"},
      {14, "1099-LTC|T00T|T00T|1|1|1|1099ltc|0"},
      {20, "3921|T00N|T00N|0|1|1|3921|0"},
      {24, "5498-SA|T00K|T00K|1|1|1|5498sa|0"},
      {25, "W-2|T0W2|T0W2|0|1|2|^w2|0"},
      {26, "W-2C|TW2C|TW2C|0|1|2|^w2|0"},
      {27, "W-2G|T00W|T00W|1|0|1|^w2g|1"},
      {28, "W3|||0|0|0||0"},
      {29, "1096|||0|0|0||0"},
      {30, "1095-B|T5BM|T5BM|0|1|3|1095b|0"},
      {31, "1095-C|T5CM|T5CM|0|1|3|1095c|0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Row(c.index), QString(c.row)) << c.index;
}

TEST(FormCatalog, PrefixColumnsAgreeAndAreDistinct) {
  QStringList prefixes;
  for (int i = 0; i < FormCatalogRows; ++i) {
    EXPECT_EQ(FormCatalogText(i, fcPrefix1), FormCatalogText(i, fcPrefix)) << i;
    if (!FormCatalogText(i, fcPrefix).isEmpty()) prefixes << FormCatalogText(i, fcPrefix);
  }
  EXPECT_EQ(prefixes.size(), 30);
  prefixes.removeDuplicates();
  EXPECT_EQ(prefixes.size(), 30);
}

TEST(FormCatalog, SummariesHaveNoTableAndNoPage) {
  for (int i : {fiW3, fi1096}) {
    EXPECT_TRUE(FormCatalogText(i, fcPrefix).isEmpty());
    EXPECT_TRUE(FormCatalogText(i, fcIrsPageKey).isEmpty());
    EXPECT_EQ(FormCatalogText(i, fcKind), "0");
    EXPECT_EQ(FormCatalogIndexOfPrefix(FormCatalogText(i, fcPrefix)), -1);
  }
}

TEST(FormCatalog, WageFormsShareTheirPage) {
  EXPECT_EQ(FormCatalogText(fiW2, fcIrsPageKey), "^w2");
  EXPECT_EQ(FormCatalogText(fiW2C, fcIrsPageKey), "^w2");
}

TEST(FormCatalog, LookUps) {
  EXPECT_EQ(FormCatalogIndexOfName("1099-MISC"), 0);
  EXPECT_EQ(FormCatalogIndexOfName("1096"), 29);
  EXPECT_EQ(FormCatalogIndexOfName("1095-C"), 31);
  EXPECT_EQ(FormCatalogIndexOfName("W-2c"), -1);  // names compare exactly
  EXPECT_EQ(FormCatalogIndexOfName(""), -1);
  EXPECT_EQ(FormCatalogIndexOfPrefix("T00A"), fi1099MISC);
  EXPECT_EQ(FormCatalogIndexOfPrefix("tw2c"), fiW2C);  // table names ignore case
  EXPECT_EQ(FormCatalogIndexOfPrefix("T5BD"), -1);     // a detail table, not a form
  EXPECT_EQ(FormCatalogDetailIndexOfPrefix("T5BD"), 0);
  EXPECT_EQ(FormCatalogDetailIndexOfPrefix("t5cd"), 1);
  EXPECT_EQ(FormCatalogDetailIndexOfPrefix("T5CM"), -1);
}

TEST(FormCatalog, DetailRowsAndBounds) {
  EXPECT_EQ(FormCatalogDetailText(0, 0), "1095-B");
  EXPECT_EQ(FormCatalogDetailText(0, 2), "T5BD");
  EXPECT_EQ(FormCatalogDetailText(1, 1), "T5CD");
  EXPECT_EQ(FormCatalogDetailText(1, 3), "1");
  EXPECT_TRUE(FormCatalogDetailText(2, 0).isEmpty());
  EXPECT_TRUE(FormCatalogText(-1, 0).isEmpty());
  EXPECT_TRUE(FormCatalogText(32, 0).isEmpty());
  EXPECT_TRUE(FormCatalogText(0, 8).isEmpty());
}

// The identity beside each row: window class, type of return of the e-file records and the
// client's password column, typed again here rather than read from the catalog.
TEST(FormCatalog, IdentityOfEveryRow) {
  struct Case {
    int row;
    const char* className;
    const char* type;
    const char* password;
  };
  const Case cases[] = {
      {0, "TfvMISC", "A", "PasswordA"},
      {1, "TfvDIVI", "1", "Password1"},
      {2, "TfvINT", "6", "Password6"},
      {3, "TfvK", "MC", "PasswordMC"},
      {4, "TfvOID", "D", "PasswordD"},
      {5, "TfvPATR", "7", "Password7"},
      {6, "TfvA", "4", "Password4"},
      {7, "TfvB", "B", "PasswordB"},
      {8, "TfvC", "5", "Password5"},
      {9, "TfvCAP", "P", "PasswordP"},
      {10, "TfvG", "F", "PasswordF"},
      {11, "TfvQ", "Q", "PasswordQ"},
      {12, "TfvR", "9", "Password9"},
      {13, "TfvS", "S", "PasswordS"},
      {14, "TfvLTC", "T", "PasswordT"},
      {15, "TfvMSA", "M", "PasswordM"},
      {16, "TfvT98", "3", "Password3"},
      {17, "TfvT98C", "X", "PasswordX"},
      {18, "TfvT98E", "2", "Password2"},
      {19, "TfvT98T", "8", "Password8"},
      {20, "Tfv3921", "N", "PasswordN"},
      {21, "Tfv3922", "Z", "PasswordZ"},
      {22, "Tfv5498", "L", "PasswordL"},
      {23, "Tfv5498ESA", "V", "PasswordV"},
      {24, "Tfv5498MSA", "K", "PasswordK"},
      {25, "TfvW2", "", "PasswordW2"},
      {26, "TfvW2C", "", "PasswordW2C"},
      {27, "TfvW2G", "W", "PasswordW"},
      {28, "", "", ""},
      {29, "", "", ""},
      {30, "Tfv1095B", "", "Password5BM"},
      {31, "Tfv1095C", "", "Password5CM"},
  };
  ASSERT_EQ(std::size(cases), size_t(FormCatalogRows));
  for (const Case& c : cases) {
    EXPECT_EQ(FormCatalogIdentityText(c.row, fxClassName), c.className) << c.row;
    EXPECT_EQ(FormCatalogIdentityText(c.row, fxTypeOfReturn), c.type) << c.row;
    EXPECT_EQ(FormCatalogIdentityText(c.row, fxPasswordColumn), c.password) << c.row;
    EXPECT_EQ(FormCatalogIndexOfClass(c.className), *c.className ? c.row : -1) << c.row;
  }
  EXPECT_TRUE(FormCatalogIdentityText(32, fxClassName).isEmpty());
  EXPECT_TRUE(FormCatalogIdentityText(0, FormIdentityColumns).isEmpty());
  EXPECT_EQ(FormCatalogIndexOfClass("tfvmisc"), -1);  // class names compare exactly
}

// Every form's password column is a text column of the Client table, none shared by two forms.
TEST(FormCatalog, PasswordColumnsAreClientColumns) {
  QStringList seen;
  for (int row = 0; row < FormCatalogRows; ++row) {
    const QString column = FormCatalogIdentityText(row, fxPasswordColumn);
    if (column.isEmpty()) continue;
    EXPECT_FALSE(seen.contains(column)) << column.toStdString();
    seen << column;
    const fvdb::FieldDef* field = nullptr;
    for (const fvdb::FieldDef& f : ClientTableDef().fields)
      if (f.name == column) field = &f;
    ASSERT_NE(field, nullptr) << column.toStdString();
    EXPECT_EQ(field->type, fvdb::FieldType::String) << column.toStdString();
  }
}

}  // namespace
