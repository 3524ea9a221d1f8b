// Reads the payer groups and payee records back out of an IRS FIRE transmittal, for the IRSTAX
// imports of the form windows: names, TINs, addresses and the sixteen payment amounts of each
// B record, grouped under their A record with its type of return. Form-specific positions stay
// available in the raw record.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>

#include "efile/MagBase.h"

struct TFirePayee {
  QString Corrected, NameControl, TINType, TIN, Account, Name1, Name2, Street, City, State, Zip,
      ForeignAddress;
  bool Foreign = false;
  std::array<Currency, 16> Amounts{};
  QByteArray Record;
};

struct TFirePayer {
  QString TypeOfReturn, Form, TIN, Name1, Name2, Year;
  QList<TFirePayee> Payees;
};

// Throws TMagError when the file cannot be read or is not a transmittal.
QList<TFirePayer> ReadFireFile(const QString& fileName);
// A 12- or 18-position cents field back to Currency ("-00000001234" -> -12.34).
Currency ParseCents(const QByteArray& field);
