// The values of Form 4419 (Application for Filing Information Returns Electronically) taken
// from the transmitter row, as the template print of the transmitter window fills them in,
// and the revision rule of a recorded TCC.
#pragma once

#include <QMap>
#include <QString>

struct T4419Transmitter {
  QString TIN, TCC, Name1, Name2, Address, City, State, Zip, ContactName, ContactTelephone,
      ContactEmail;
};

// True when a TCC is recorded (trimmed, and not "EFILE"): the print asks whether this is a
// revision of an existing application.
bool HasRecordedTCC(const QString& tcc);

// Token -> value of the "F4419" template. Every value is upper-cased but the e-mail; with
// includeTransmitter off every token is blank.
QMap<QString, QString> Form4419Tokens(const T4419Transmitter& t, const QString& title, int year,
                                      bool revision, bool includeTransmitter, bool suppressDashes);
