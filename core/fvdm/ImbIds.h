// The Intelligent Mail barcode ids of the mailer (the first `Indicia` row: barcode id, service
// type id, mailer id), loaded with the postal indicia and read by the recipient copies' barcode.
#pragma once

#include <QString>

struct TImbIds {
  QString BarcodeId, ServiceType, MailerId;
};

extern TImbIds ImbIds;
