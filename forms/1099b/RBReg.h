// The 1099-B register listing (TrptBRegister, "1099-B Register Listing") on the shared 1099
// register, with its Missing TIN, TIN Matching Error and CFSP Exception variants: the second
// TIN notice on the continuation line and the natural order's subtitle.
//
// What it must never do: change a return, or leave its variant's filter on the window's table.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptBRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptBRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
  QString SecondTINNoticeText() const override;
};
