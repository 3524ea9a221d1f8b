// The 1099-DIV register listing (TrptDiviRegister, "1099-DIV Register Listing") on the shared
// 1099 register, with its Missing TIN, TIN Matching Error and CFSP Exception variants: the
// recipient's name, street, apartment and account columns, and "2nd Notice" on the
// continuation line of a return with a second TIN notice. It only reads the returns.
#pragma once

#include "taxchild/RegisterReport.h"

class TrptDiviRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  TrptDiviRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr);

 protected:
  QString SortSubtitle() const override;
  QString SecondTINNoticeText() const override;
};
