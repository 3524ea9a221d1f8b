// The Form 3922 control report ("3922 Control Report") and register listing ("3922 Register
// Listing"): the stock-form reports of forms/3921/R3921.h with the 3922 lines and captions.
#pragma once

#include "forms/3921/R3921.h"

class Trpt3922 : public TrptStockControl {
  Q_OBJECT
 public:
  Trpt3922(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
           QObject* parent = nullptr)
      : TrptStockControl(true, table, client, suppressDashes, parent) {}
};

class Trpt3922Register : public TrptStockRegister {
  Q_OBJECT
 public:
  Trpt3922Register(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                   QObject* parent = nullptr)
      : TrptStockRegister(QStringLiteral("3922"), table, client, suppressDashes, parent) {}
};
