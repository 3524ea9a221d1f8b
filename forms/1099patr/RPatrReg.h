// The 1099-PATR register listing (TrptPATRRegister, "1099-PATR Register Listing") on the shared
// 1099 register, with the second-TIN-notice mark and the three filtered variants.
//
// What it must never do: count a void return in the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptPATRRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptPATRRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  // The street and account columns say "Street Address" and "Account Number".
  // "Sorted by Natural Order" under the natural order, else the shared subtitles.
  QString SortSubtitle() const override;
  QString SecondTINNoticeText() const override;
};
