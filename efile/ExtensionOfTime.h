// The extension-of-time request file "IRS8809": one 198-character record plus CR LF per checked
// client and kind of return, written anew on every run (a new file renamed into place, so a
// failed run leaves the previous request as it was). The window that checks clients and kinds
// collects the rows and calls WriteExtensionFile.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TExtensionClient {
  QString Id, TIN, Name1, Name2, Street1, City, State, Zip, ZipExt;
  bool Foreign = false;
};

// The items of the " &Type of Returns " group; the document indicator of item i is i + 1.
const QStringList& ExtensionReturnKinds();

// One record (200 bytes with CR LF). kind is the document indicator 1..9.
QByteArray ExtensionRecord(const QString& tcc, const TExtensionClient& client, int kind,
                           bool recipientCopiesOnly);

// Writes folder/IRS8809 with the records client by client, kinds in indicator order; returns the
// file name. Throws TMagError when the file cannot be written.
QString WriteExtensionFile(const QString& folder, const QString& tcc,
                           const QList<TExtensionClient>& clients, QList<int> kinds,
                           bool recipientCopiesOnly);
