// Writes a small IRS FIRE transmittal with the program's own writer (one payer group of one
// form), for the IRSTAX import tests of the three forms.
#pragma once

#include <QDir>
#include <QMap>
#include <QString>
#include <functional>

#include "efile/MagWriters.h"
#include "tests/efile/transmitter_sample.h"

namespace firefixture {

struct Payee {
  QString name, tin, tinType;
  QMap<int, double> amounts;  // amount slot (0 = code 1) -> amount
  bool foreign = false;
  QString state;
  int stateCode = 0;
  double stateTax = 0;
};

// The writer's form values of one payee, set right before it is written.
using PayeeValues = std::function<void(TMagBase& writer, const Payee& payee)>;

// Writes IRSTAX into `folder` and returns its path (empty when the writer refused).
inline QString WriteFire(TMagBase& w, const QString& folder, const QString& formName,
                         const QString& payerTin, const QList<Payee>& payees,
                         const QString& year = "2015", const PayeeValues& values = {}) {
  w.CurrentPayerTIN = payerTin;
  w.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool) {
    return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Append, 0};
  };
  w.SetFileName(folder, {}, "ACME01", formName);
  if (!w.Open()) return {};
  FillSampleTransmitter(w, year);
  w.APaymentYear = year;
  w.APayerTIN = payerTin;
  w.ANameControl = "ACME";
  w.ACombinedFedState = true;
  w.APayerName = "Acme Widgets Inc";
  w.AShippingAddress = "12 Oak Ave";
  w.ACity = "Springfield";
  w.AState = "IL";
  w.AZip = "62701";
  w.APhone = "2175551234";
  w.WritePayer();
  for (const Payee& e : payees) {
    w.BPaymentYear = year;
    w.BNameControl = e.name.left(4);
    w.BTINType = e.tinType;
    w.BPayeeTIN = e.tin;
    w.BAccountNumber = "ACCT-" + e.tin;
    w.BAmount = {};
    for (auto it = e.amounts.begin(); it != e.amounts.end(); ++it)
      w.BAmount[it.key()] = *Currency::fromDouble(*it);
    w.BForeignCountry = e.foreign;
    w.BPayeeName = e.name;
    w.BMailingAddress = "5 Elm St";
    w.BForeignAddress = e.foreign ? "TORONTO ON M5V 2T6 CANADA" : "";
    w.BCity = "Peoria";
    w.BState = e.state;
    w.BZip = "616021234";
    w.BStateCode = e.stateCode;
    w.BStateTaxWithheld = *Currency::fromDouble(e.stateTax);
    w.BLocalTaxWithheld = Currency();
    if (values) values(w, e);
    w.WritePayee();
  }
  w.WriteEndOfPayer();
  w.WriteStateTotals();
  w.FinishTransmittal();
  w.CloseFile();
  return QDir(folder).filePath("IRSTAX");
}

}  // namespace firefixture
