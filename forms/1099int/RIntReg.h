// The 1099-INT register listing (TrptIntRegister, "1099-INT Register Listing") on the shared
// 1099 register, with its Missing TIN, TIN Matching Error and CFSP Exception variants: the
// recipient's name, street, apartment and account columns, and "2nd Notice" on the
// continuation line of a return with a second TIN notice. It only reads the returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptIntRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptIntRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                  QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
  QString SecondTINNoticeText() const override;
};
