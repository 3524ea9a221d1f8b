// The sample submitter and the small helpers the wage-file and correction-file writer tests
// share: one place, so both files' RA/RCA records come from the same values.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QLatin1String>
#include <QString>

#include "efile/SsaWriter.h"
#include "platform/db/Values.h"

namespace ssatest {

inline fvdb::Currency Cash(const char* text) { return *fvdb::Currency::parse(QLatin1String(text)); }

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline TW2Submitter SampleSubmitter() {
  TW2Submitter s;
  s.Ein = "111222333";
  s.UserId = "AB12CD34";
  s.VendorCode = "1015";
  s.Name = "Payroll Bureau Inc";
  s.LocationAddress = "Suite 5";
  s.DeliveryAddress = "10 Oak St";
  s.City = "Peoria";
  s.State = "IL";
  s.Zip = "616021234";
  s.Contact = "Pat Doe";
  s.Telephone = "309555010012345";
  s.Email = "pat@example.com";
  s.Fax = "3095550199";
  s.PreparerCode = "S";
  return s;
}

}  // namespace ssatest
