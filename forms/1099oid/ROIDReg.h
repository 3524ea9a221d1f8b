// The 1099-OID register listing (TrptOIDRegister, "1099-OID Register Listing") on the shared
// 1099 register: the two-line list of the returns with the second TIN notice mark, the count
// and the hash of TINs, and its Missing TIN, TIN Matching Error and CFSP Exception variants.
//
// What it must never do: change a return (a report only reads the table).
#pragma once

#include "taxchild/RegisterReport.h"

class TrptOIDRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptOIDRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
  QString SecondTINNoticeText() const override;
};
