// The W-2's print layout (see W2Print.h).
#include "forms/w2/W2Print.h"

#include "forms/w2/RW2.h"

fvform::TFormPrintLayout W2PrintLayout() {
  fvform::TFormPrintLayout layout;
  layout.ControlReport = [](fvdb::Table& table, const TRegisterClient& client, bool suppress,
                            bool) -> TrptRegister* { return new TrptW2(table, client, suppress); };
  layout.RegisterListing = [](fvdb::Table& table, const TRegisterClient& client,
                              bool suppress) -> Trpt1099Register* {
    return new TrptW2Register(table, client, suppress);
  };
  layout.DeliveryNameFields = {QStringLiteral("FirstName"), QStringLiteral("LastName")};
  layout.DeliveryNumberField = QStringLiteral("EmployeeId");
  layout.PrintsForms = false;  // the W-2 and W-3 copies are still to come
  return layout;
}
