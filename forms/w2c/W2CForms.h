// The W-2c and W-3c form images: the values of every "~" token of the W-2c templates (one
// corrected return) and of the W-3c template (the totals of the returns marked for it), built
// from plain records so the pages can be composed and tested without a window. Amounts of a
// previously reported / corrected pair print both when either is not zero (a zero beside a
// non-zero amount reads "0.00") and nothing when both are zero. Also the W-3c totals over a list
// of returns (void returns and, for the W-3c, returns not marked for it are left out; a file
// that mixes reporting years cannot be totalled).
#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace fvdb {
class Dataset;
}

// The amount mask of the W-2c and W-3c tokens (fourteen characters, fifteen in parentheses).
inline const QString W2CAmountMask = QStringLiteral("00000000000.00;(0000000000.00)");

// One W-2c return as printed: its columns by name (texts, amounts, flags) and the values the
// window calculates (EmployeeFullName, EmployeePFullName, ForeignStatePostalCC, ForeignCountry,
// CorrectedSSNorName), kept under the same names.
struct TW2CRecord {
  QHash<QString, QString> Texts;
  QHash<QString, double> Amounts;
  QHash<QString, bool> Flags;
  QString Text(const QString& c) const { return Texts.value(c); }
  double Amount(const QString& c) const { return Amounts.value(c); }
  bool Flag(const QString& c) const { return Flags.value(c); }
};
// The record of the current return of a W-2c table (columns the table lacks read as empty).
TW2CRecord W2CRecordOf(const fvdb::Dataset& ret);

// The employer (the active client) as the W-2c and W-3c print it.
struct TW2CEmployer {
  QStringList Lines;  // the client's address lines 1 to 5
  QString TIN, TINType, EstablishmentNumber, TypeOfEmployer, KindOfEmployer, MMREFTaxCode;
  bool ThirdPartySickPayPayer = false;
  QString Contact, Telephone, EMail, Fax;
};
// The employer from a client row (none: every value empty) and the given address lines.
TW2CEmployer W2CEmployerOf(const fvdb::Dataset* client, const QStringList& lines);
// The employer from the active client's row and the given address lines.
TW2CEmployer W2CEmployerOfActiveClient(const QStringList& lines);

// "2015 / W-2" and the territory letters of the client's MMREF tax code.
QString W2CTaxYearForm(int year, const QString& mmrefTaxCode);
// A pair member: FormatAmountIfAny with the W-2c mask.
QString W2CPairAmount(double value, double companion);

// The token values of one W-2c return (without "~PDFGLIMMER"); concealSsn empties "~D".
QHash<QString, QString> W2CTokens(const TW2CRecord& r, const TW2CEmployer& e, bool concealSsn,
                                  bool suppressDashes);

// The W-3c totals: 23 previously reported / corrected pairs by name, the count of returns.
struct TW3CPair {
  double P = 0, C = 0;
};
struct TW3CTotals {
  QHash<QString, TW3CPair> Pairs;  // Wages ... Nonqual, B12Amt1..4, DeferredComp, State1Wages ...
  int FormCount = 0;
  int FirstYear = 0;
  qint64 SsnHash = 0;
  TW3CPair Pair(const QString& name) const { return Pairs.value(name); }
};
// The names of the 23 pairs.
QStringList W3CPairNames();
// Amount when the trimmed code is a deferred-compensation code (D, E, F, G, H, S, Y, AA, BB, EE).
double W2CDeferredCompensationAmount(const QString& code, double amount);
// Totals the returns: void returns are skipped, and with w3cPass those not marked for the W-3c;
// with a reporting state only the returns that name it in a state slot count, and only the
// state slots of that state add. nullopt (and the message in *error) when the counted returns
// are of more than one year.
std::optional<TW3CTotals> W3CTotalsOf(const QVector<TW2CRecord>& returns, bool w3cPass,
                                      const QString& reportingState, QString* error = nullptr);

// What the W-3c options give the W-3c page.
struct TW3COptionsValues {
  QString StateLabel;  // state + "/" + state id; empty when no state was chosen
  QString IncorrectEIN, Establishment, Decreases1, Decreases2;
  bool Adjustment = false;
  QDate DateFiled;  // invalid: none
  double PSickPay = 0, CSickPay = 0;
};

// The token values of the W-3c page; `year` is the year of the current W-2c return.
QHash<QString, QString> W3CTokens(int year, const TW2CEmployer& e, const TW3CTotals& t,
                                  const TW3COptionsValues& o, bool suppressDashes);
