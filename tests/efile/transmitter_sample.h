// The sample transmitter the FIRE tests file under: one place, so every test's T record is the
// same unless a test changes a field on purpose.
#pragma once

#include <QString>

#include "efile/MagBase.h"

inline void FillSampleTransmitter(TMagBase& w, const QString& year = QStringLiteral("2015")) {
  w.TPaymentYear = year;
  w.TTransmitterTIN = "361234567";
  w.TTransmitterControlCode = "12ABC";
  w.TTransmitterName = "Acme Bookkeeping";
  w.TCompanyName = "Acme Bookkeeping";
  w.TCompanyAddress = "1 First St";
  w.TCompanyCity = "Chicago";
  w.TCompanyState = "IL";
  w.TCompanyZip = "60601";
  w.TContactName = "Pat Doe";
  w.TContactPhone = "3125550000";
  w.TContactEmail = "pat@example.com";
}
