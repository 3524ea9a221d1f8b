// The reading side of the transmittal viewer: the check that a file has the shape of an IRS
// FIRE transmittal, the load of its records into the payer/payee tree by form, the detailed
// validity check (record lengths, the closing F record, counts and sequence numbers) and the
// Form 4804 values taken from the transmitter record. The Form 4804 print itself goes through
// the printing subsystem with Form4804Tokens as its token values.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct T4804Data {
  QString PaymentYear, TransmitterTIN, TCC, TransmitterName, TransmitterName2, CompanyName,
      CompanyName2, CompanyAddress, CompanyCity, CompanyState, CompanyZip, ContactName,
      ContactPhone, ContactEmail, SubmissionCode;
  int TypeOfFiles = 0;  // 0 Original, 1 Test, 2 Replacement, 3 Correction
  int NumberOfDocuments = 0;
};

struct TViewerNode {
  QString text;
  int record = 0;  // 1-based number among the kept records
  QList<TViewerNode> children;
};

struct TTransmittalContents {
  bool valid = false;
  QString error;              // the "Bad Transmittal File" text when not valid
  QList<QByteArray> records;  // kept record lines without line ends
  QList<TViewerNode> forms;   // form nodes that have payers, in the viewer's form order
  T4804Data form4804;
};

// The viewer's form nodes in their order, "UNKNOWN" last.
const QStringList& ViewerFormOrder();
// Size a multiple of 750, first record "T" numbered "00000001".
bool IsValidTransmittal(const QByteArray& content);
// The same from the file's size and its first record alone.
bool IsValidTransmittal(qint64 size, const QByteArray& first);
// `step` (when given) is called for each line read, to step a progress bar.
TTransmittalContents LoadTransmittal(const QString& fileName,
                                     const std::function<void()>& step = {});
// Every fault found, one text each; empty for a sound file.
QStringList CheckTransmittal(const QByteArray& content);
// The submission code of Form 4804 from the file's full path.
QString SubmissionCodeOf(const QString& path);
// The token values of the Form 4804 template ("~2", "~3", "~1O" ...).
QMap<QString, QString> Form4804Tokens(const T4804Data& data, bool realTimeMode);
