// The e-file map of Form 1099-LTC. See LTCEFile.h.
#include "forms/1099ltc/LTCEFile.h"

fvefile::TEFileMap LTCEFileMap() {
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1099-LTC");
  m.Slots = fvefile::ColumnSlots({"Box1", "Box2"});
  m.Values = {{"PerDiem", "PerDiem"},
              {"Reimbursed", "Reimbursed"},
              {"InsuredSSN", "InsTIN"},
              {"InsuredName", "InsName1", true},
              {"InsuredStreetAddress", "InsStreet", true},
              {"InsuredCity", "InsCity", true},
              {"InsuredState", "InsState", true},
              {"InsuredZip", "InsZip"},
              {"InsuredForeignAddress", "InsStreet3", true},
              {"ChronicallyIll", "Chronic"},
              {"TerminallyIll", "Terminal"},
              {"DateCertified", "Certified"},
              {"QualifiedContract", "Qualified"}};
  // The payer record carries the client's program flag although the returns carry no code.
  m.PayerCombinedFiler = true;
  return m;
}
