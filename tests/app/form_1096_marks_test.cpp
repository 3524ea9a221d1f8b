// The marks of the 1096 transmittal page of every registered form, typed by hand from the
// forms' print layouts as written: the "X" of the form's type box and the final-return "X" on
// the dot-matrix page (lines from 0 at the top, print columns from 1) and on the laser page
// (rows and columns of the cursor moves). A form's page must tick its own box and no other.
#include <QSet>
#include <optional>

#include "core/fvdm/FVDMod.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrint.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

struct MarksRow {
  const char* form;
  float dotTypeLine, dotTypeColumn, dotFinalColumn;
  std::optional<std::pair<float, float>> laserType;  // row, column; unset: not checked here
};

// The dot-matrix final-return mark is on line 13 of every form, the laser one at row 21,
// column 72.25.
const MarksRow kMarks[] = {
    {"1099-MISC", 21, 17, 75, {{28.25f, 14.25f}}}, {"1099-K", 21, 6, 75, {{28.25f, 3.75f}}},
    {"1099-LTC", 21, 12, 75, {{28.25f, 9.25f}}},   {"1099-INT", 17, 75, 75, {{24.25f, 72.25f}}},
    {"1099-DIV", 17, 64, 76, std::nullopt},        {"1099-G", 17, 70, 76, std::nullopt},
    {"1099-A", 17, 44, 76, std::nullopt},          {"1099-B", 17, 49, 76, std::nullopt},
    {"1099-C", 17, 54, 76, {{24.25f, 50.75f}}},    {"1099-CAP", 17, 59, 76, {{24.25f, 55.75f}}},
    {"1099-OID", 21, 23, 76, {{28.25f, 19.25f}}},  {"1099-PATR", 21, 27, 75, {{28.25f, 24.25f}}},
    {"1099-Q", 21, 32, 75, {{28.5f, 29.25f}}},     {"1099-R", 21, 37, 75, {{28.25f, 34.25f}}},
    {"1099-S", 21, 43, 75, {{28.25f, 39.75f}}},    {"1099-SA", 21, 48, 75, {{28.25f, 45.75f}}},
    {"1098", 17, 18, 76, {{24.25f, 14}}},          {"1098-C", 17, 23, 76, {{24.25f, 18.75f}}},
    {"1098-E", 17, 28, 76, {{24.25f, 24.25f}}},    {"1098-T", 17, 38, 76, {{24.25f, 34}}},
    {"5498", 21, 63, 75, {{28.25f, 60.25f}}},      {"5498-ESA", 21, 39, 75, {{28.25f, 35.75f}}},
    {"5498-SA", 21, 75, 75, {{28.25f, 72.25f}}},
};

using Place = std::pair<float, float>;

// Where the page's items print an "X" for a payer filing its final return.
QSet<Place> MarksOf(const QVector<fvform::TPrintItem>& items, const fvform::TPrintContext& ctx) {
  QSet<Place> marks;
  for (const fvform::TPrintItem& i : items) {
    if (!i.Text || (i.When && !i.When(ctx))) continue;
    if (i.Text(ctx) == QLatin1String("X")) marks.insert({i.Line, i.Column});
  }
  return marks;
}

class Form1096MarksTest : public AssembledProgramTest {};

TEST_F(Form1096MarksTest, EveryFormsTransmittalTicksItsOwnTypeBoxAndTheFinalReturnBox) {
  SelectPayer({{"FinalReturn", true}});
  ASSERT_FALSE(HasFatalFailure());
  fvform::TPrintContext ctx;
  ctx.Client = &FVDM->Client;
  ASSERT_TRUE(ctx.ClientFlag("FinalReturn"));
  QSet<QString> covered;
  for (const MarksRow& r : kMarks) {
    SCOPED_TRACE(r.form);
    const fvform::TFormModule* module = nullptr;
    for (int row : fvform::RegisteredFormRows())
      if (fvform::FormIdentity(row).FormName == QLatin1String(r.form))
        module = fvform::FormModuleOfRow(row);
    ASSERT_TRUE(module && module->Print);
    covered.insert(QString::fromLatin1(r.form));
    const fvform::TFormPrintLayout layout = module->Print();
    EXPECT_EQ(MarksOf(fvform::Dot1096Items(layout), ctx),
              (QSet<Place>{{13.0f, r.dotFinalColumn}, {r.dotTypeLine, r.dotTypeColumn}}));
    if (r.laserType) {
      EXPECT_EQ(MarksOf(fvform::Laser1096Items(layout), ctx),
                (QSet<Place>{{21.0f, 72.25f}, *r.laserType}));
    }
  }
  // Every registered form of these families is in the table (the 1095 forms have no 1096: their
  // transmittal is the 1094).
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    if ((name.startsWith("109") && !name.startsWith("1095")) || name.startsWith("5498")) {
      EXPECT_TRUE(covered.contains(name)) << name.toStdString();
    }
  }
}

// Amount mask widths typed from the forms' layouts (characters of a value of zero and above):
// every place an amount of the field is printed on the path uses the width.
TEST_F(Form1096MarksTest, AmountMasksHaveTheWidthsTheLayoutsGive) {
  enum Path { Dot, Laser, Typed };
  const struct {
    const char* form;
    Path path;
    const char* field;
    int width;
  } cases[] = {
      {"1098", Dot, "Interest", 13},        {"1098", Dot, "PointsPaid", 13},
      {"1098", Dot, "Refund", 13},          {"1098", Laser, "Interest", 13},
      {"1098", Laser, "Insurance", 13},     {"1098", Typed, "Refund", 13},
      {"1098-C", Dot, "Box4c", 13},         {"1098-C", Dot, "Box6b", 13},
      {"1098-C", Laser, "Box4c", 15},       {"1098-C", Laser, "Box6b", 15},
      {"1099-OID", Typed, "Original", 12},  {"1099-OID", Typed, "Investment", 12},
      {"1099-OID", Typed, "State2Tax", 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.field + " path " + std::to_string(c.path));
    const fvform::TFormModule* module = nullptr;
    for (int row : fvform::RegisteredFormRows())
      if (fvform::FormIdentity(row).FormName == QLatin1String(c.form))
        module = fvform::FormModuleOfRow(row);
    ASSERT_TRUE(module && module->Print);
    const fvform::TFormPrintLayout layout = module->Print();
    const QVector<fvform::TPrintItem>& items = c.path == Dot     ? layout.DotForm
                                               : c.path == Laser ? layout.LaserForm
                                                                 : layout.GdiText;
    int found = 0;
    for (const fvform::TPrintItem& i : items) {
      if (!i.Amount || !i.Fields.contains(QLatin1String(c.field))) continue;
      ++found;
      EXPECT_EQ(i.Mask.section(QLatin1Char(';'), 0, 0).size(), c.width) << i.Mask.toStdString();
    }
    EXPECT_GT(found, 0);
  }
}

}  // namespace
}  // namespace apptest
