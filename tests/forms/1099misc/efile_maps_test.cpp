// The e-file maps of the three forms against the amount-code table of their FIRE records
// (typed here a second time) and against their writer's row of the B-record table.
#include <gtest/gtest.h>

#include "efile/MagWriters.h"
#include "forms/1099k/KEFile.h"
#include "forms/1099ltc/LTCEFile.h"
#include "forms/1099misc/MiscEFile.h"

namespace efile_maps_test_detail {

struct FormColumns {
  fvefile::TEFileMap (*map)();
  const char* form;
  const char* columns[16];  // codes 1-9, A-G; "" for zero
  QStringList stateTax;
  QStringList stateBoxes;
};

const FormColumns kForms[] = {
    {MiscEFileMap,
     "1099-MISC",
     {"Rents", "Royalties", "Other", "Federal", "Fishing", "Medical", "Nonemployee", "Substitute",
      "", "CropInsurance", "ExcessGoldenParachute", "AttorneyFees", "Box15a", "Box15b", "", ""},
     {"State1IncomeTax", "State2IncomeTax"},
     {"State1", "State2"}},
    {KEFileMap,
     "1099-K",
     {"Gross", "CardNotPresent", "", "Federal", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
      "Aug", "Sep", "Oct", "Nov", "Dec"},
     {"State1Tax", "State2Tax"},
     {"State1", "State2"}},
    {LTCEFileMap,
     "1099-LTC",
     {"Box1", "Box2", "", "", "", "", "", "", "", "", "", "", "", "", "", ""},
     {},
     {}},
};

TEST(FormEFileMaps, AmountCodesStateColumnsAndTheirWriter) {
  for (const FormColumns& f : kForms) {
    SCOPED_TRACE(f.form);
    const fvefile::TEFileMap m = f.map();
    EXPECT_EQ(m.FormName, f.form);
    for (int slot = 0; slot < 16; ++slot) {
      EXPECT_EQ(m.Slots[slot].Column, QString::fromLatin1(f.columns[slot])) << slot;
      EXPECT_FALSE(m.Slots[slot].Derived) << slot;
    }
    EXPECT_EQ(m.StateTaxColumns, f.stateTax);
    EXPECT_EQ(m.LocalTaxColumns, QStringList());
    EXPECT_EQ(m.StateColumns, f.stateBoxes);
    EXPECT_EQ(m.Cfsp == fvefile::TCfspRule::ProgramState, !f.stateBoxes.isEmpty());
    EXPECT_EQ(static_cast<bool>(m.SpecialData), !f.stateBoxes.isEmpty());
    // The payer record carries the client's program flag on all three forms.
    EXPECT_TRUE(m.PayerCombinedFiler);
    EXPECT_EQ(fire::MapProblems(m), QStringList());
  }
}

}  // namespace efile_maps_test_detail
