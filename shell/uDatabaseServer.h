// The "Database Server" window of the Module menu: which engine the installation uses, the
// connection string of its database server (host, port, dbname, user, sslmode - never a
// password) and a Test button that connects once and says what failed. The caller stores what
// was accepted; this window changes nothing by itself.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

class TfmDatabaseServer : public QDialog {
  Q_OBJECT

 public:
  // `title`: the window's caption; `engineText`: the sentence on the engine in use.
  TfmDatabaseServer(const QString& title, const QString& engineText, const QString& server,
                    QWidget* parent = nullptr);

  QString Server() const;  // the typed connection string, trimmed

  // Test: refuses a password in the string, then connects and disconnects; a box tells the
  // result (the server's version, or the reason it failed). True when the server answered.
  bool bTestClick();

  QLabel* lbEngine = nullptr;
  QLineEdit* edServer = nullptr;
  QPushButton* bTest = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;
};

// Checks the connection string as Test does, without the box on success: an empty text when the
// server answered, else the reason.
QString CheckDatabaseServer(const QString& server);
