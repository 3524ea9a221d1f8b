// The 1099-Q register listing (TrptQRegister, "1099-Q Register Listing") on the shared 1099
// register; the form has no second TIN notice, so that mark stays blank.
//
// What it must never do: count a void return in the hash.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptQRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptQRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                QObject* parent = nullptr);

 protected:
  // The street and account columns say "Street Address" and "Account Number".
  // "Sorted by Natural Order" under the natural order, else the shared subtitles.
  QString SortSubtitle() const override;
};
