// What the integrated browser types into and reads from the forms of the IRS FIRE and SSA BSO
// pages, kept apart from the browser engine: the field names and values of Fill-in, the capture
// of the user ids, passwords and PINs typed on the sites, and the page scripts that set and read
// the fields (every value goes into a script as JSON, never as script text).
#pragma once

#include <QList>
#include <QMap>
#include <QString>

namespace fvbrowser {

// The modes of one opening of the browser (test mode implies FIRE mode).
struct TBrowserModes {
  bool Fire = false;
  bool FireTest = false;
  bool Bso = false;
  bool Any() const { return Fire || FireTest || Bso; }
};

// The transmitter row's values as the browser fills them (secrets already read from the
// credential store).
struct TTransmitterValues {
  QString TIN, TCC;
  QString TUID, TPSWD, TPIN;     // FIRE production
  QString TTUID, TTPSWD, TTPIN;  // FIRE test
  QString Name1, Address, City, State, Zip;
  QString ContactName, ContactTelephone, ContactEmail;
  QString PIN, SPSWD;  // SSA BSO user id and password
};

struct TFieldValue {
  QString Name;
  QString Value;
  bool operator==(const TFieldValue&) const = default;
};

// The fields Fill-in sets on every form of a page, in order, each value trimmed.
QList<TFieldValue> FillInValues(const TTransmitterValues& t, const TBrowserModes& modes);

// The typed value, trimmed, when it is not blank and differs from the current one after
// trimming; else the current value.
QString PickCapturedValue(const QString& current, const QString& typed);

// What was typed on the sites in this window.
struct TCapturedValues {
  QString FireUserId, FirePassword, FirePin, BsoPassword;
};

// One form of a page as the page script reports it: field name -> value.
using TFormFields = QMap<QString, QString>;

// Takes the user id, password and PIN (FIRE) or the password (BSO) of every form into `c`.
void CaptureValues(TCapturedValues& c, const QList<TFormFields>& forms,
                   const TBrowserModes& modes);

// The names of the fields the page script reports (all that CaptureValues reads).
const QStringList& CaptureFieldNames();

// The script that sets the fields on every form of the page (SetFieldValue at index 0 for each
// value; a failure in one form leaves the next to be filled). Its result is the number of
// fields it set.
QString FillInScript(const QList<TFieldValue>& values);

// The script run in each page that reports the capture fields of every form (GetFieldValue)
// through the page's web channel object "fvCapture" (its method "report"), whenever a field
// changes and when a form is submitted.
QString CaptureScript();

}  // namespace fvbrowser
