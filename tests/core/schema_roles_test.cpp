// Tests of the column roles of the information-return tables: every column a form adds to the
// common return layout has a role that fits its type (so that the form windows derive their
// lists from it), and roles never reach the stored definition (existing databases open as
// they are).
#include <gtest/gtest.h>

#include <QSet>

#include "core/schema/ReturnLayout.h"
#include "core/schema/Schema.h"
#include "platform/db/TableDef.h"

namespace schema_roles_test {

// The 26 tables of the IRS information returns (1099, 1098, 5498, 3921, 3922, W-2G).
const char* const kReturnPrefixes[] = {"T001", "T002", "T003", "T004", "T005", "T006", "T007",
                                       "T008", "T009", "T00A", "T00B", "T00D", "T00F", "T00K",
                                       "T00L", "T00M", "T00N", "T00P", "T00Q", "T00S", "T00T",
                                       "T00V", "T00W", "T00X", "T00Z", "T0MC"};

QSet<QString> CommonColumns() {
  fvdb::TableDef common;
  AddReturnHead(common, true);
  AddReturnTail(common);
  QSet<QString> names;
  for (const fvdb::FieldDef& f : common.fields) names.insert(f.name);
  return names;
}

bool FitsType(const fvdb::FieldDef& f) {
  using R = fvdb::ColumnRole;
  using T = fvdb::FieldType;
  switch (f.role) {
    case R::Amount:
    case R::InfoAmount:
    case R::TaxWithheld:
    case R::StateAmount:
    case R::LocalAmount:
      return f.type == T::Currency;
    case R::Flag:
    case R::NoticeFlag:
    case R::Fatca:
      return f.type == T::Boolean;
    case R::StateBox:
    case R::LocalBox:
    case R::Text:
    case R::SecondTin:
      return f.type == T::String;
    case R::DateBox:
      return f.type == T::Date;
    case R::Count:
      return f.type == T::Integer || f.type == T::SmallInt;
    case R::Number:
      return f.type == T::Integer || f.type == T::SmallInt || f.type == T::Float;
    case R::None:
      return false;
  }
  return false;
}

TEST(SchemaRoles, EveryOwnColumnOfAReturnTableHasARoleOfItsType) {
  const QSet<QString> common = CommonColumns();
  for (const char* prefix : kReturnPrefixes) {
    const FormTableEntry* e = FindFormTable(QString::fromLatin1(prefix));
    ASSERT_NE(e, nullptr) << prefix;
    for (const fvdb::FieldDef& f : e->def().fields) {
      if (common.contains(f.name)) {
        EXPECT_EQ(f.role, fvdb::ColumnRole::None) << prefix << " " << f.name.toStdString();
      } else {
        EXPECT_TRUE(FitsType(f)) << prefix << " " << f.name.toStdString()
                                 << ": no role, or one that does not fit its type";
      }
    }
  }
}

TEST(SchemaRoles, AReturnTableHasAtMostOneTaxWithheldAndOneCountColumn) {
  for (const char* prefix : kReturnPrefixes) {
    int withheld = 0, counts = 0;
    for (const fvdb::FieldDef& f : FindFormTable(QString::fromLatin1(prefix))->def().fields) {
      withheld += f.role == fvdb::ColumnRole::TaxWithheld;
      counts += f.role == fvdb::ColumnRole::Count;
    }
    EXPECT_LE(withheld, 1) << prefix;
    EXPECT_LE(counts, 1) << prefix;
  }
}

TEST(SchemaRoles, RolesAreNeitherStoredNorCompared) {
  for (const char* prefix : kReturnPrefixes) {
    const fvdb::TableDef& def = FindFormTable(QString::fromLatin1(prefix))->def();
    fvdb::TableDef bare = def;
    for (fvdb::FieldDef& f : bare.fields) {
      f.role = fvdb::ColumnRole::None;
      f.roll = fvdb::RollRule::ByRole;
    }
    // The catalogue keeps the same text as before roles existed, so a database made by an
    // earlier build compares equal and opens unchanged.
    EXPECT_EQ(fvdb::serializeTableDef(def), fvdb::serializeTableDef(bare)) << prefix;
    fvdb::TableDef back;
    ASSERT_TRUE(fvdb::parseTableDef(fvdb::serializeTableDef(def), &back)) << prefix;
    EXPECT_TRUE(back == def) << prefix;
  }
}

TEST(SchemaRoles, RollRuleFollowsTheRoleUnlessTheColumnSaysOtherwise) {
  struct Case {
    fvdb::ColumnRole role;
    fvdb::RollRule given;
    fvdb::RollRule expected;
  };
  using R = fvdb::ColumnRole;
  using L = fvdb::RollRule;
  const Case cases[] = {
      {R::Amount, L::ByRole, L::NewYear},   {R::Flag, L::ByRole, L::NewYear},
      {R::StateBox, L::ByRole, L::NewYear}, {R::NoticeFlag, L::ByRole, L::Always},
      {R::Fatca, L::ByRole, L::Never},      {R::None, L::ByRole, L::Never},
      {R::StateBox, L::Always, L::Always},  {R::Amount, L::Never, L::Never},
      {R::Fatca, L::NewYear, L::NewYear},
  };
  for (const Case& c : cases) {
    fvdb::TableDef d;
    d.add(QStringLiteral("X"), fvdb::FieldType::Currency).role(c.role, c.given);
    EXPECT_EQ(fvdb::effectiveRoll(d.fields[0]), c.expected)
        << static_cast<int>(c.role) << " " << static_cast<int>(c.given);
  }
}

}  // namespace schema_roles_test
