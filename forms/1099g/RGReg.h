// The 1099-G register listing (TrptGRegister, "1099-G Register Listing") on the shared 1099
// register with its Missing TIN, TIN Matching Error and CFSP Exception variants; it only names
// itself and its natural-order subtitle.
//
// What it must never do: leave its variant's filter on the window's table after it is freed
// (the shared base removes it).
#pragma once

#include "taxchild/RegisterReport.h"

class TrptGRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptGRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
};
