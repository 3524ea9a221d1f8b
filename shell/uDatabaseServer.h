// The "Database Server" window of the Module menu: which engine the installation uses and the
// database server it names, in fields an office manager can fill in (the server, a standby,
// the port, the database, the CA certificate file) with the encryption the connection will
// insist on said plainly, and the connection string itself as an advanced view that stays in
// step with the fields both ways (never a password). Test connects once and lists what it
// checked. The caller stores what was accepted; this window changes nothing by itself.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/ServerCheck.h"
#include "shell/ServerFields.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QWidget;

class TfmDatabaseServer : public QDialog {
  Q_OBJECT

 public:
  // `title`: the window's caption; `engineText`: the sentence on the engine in use.
  TfmDatabaseServer(const QString& title, const QString& engineText, const QString& server,
                    QWidget* parent = nullptr);

  QString Server() const;  // the connection string, trimmed

  // Test: refuses a password in the string, then connects and disconnects; the window lists
  // what was checked and a box tells the result (that list, or the reason it failed). True when
  // the server answered.
  bool bTestClick();

  QLabel* lbEngine = nullptr;
  QLineEdit* edHost = nullptr;
  QLineEdit* edStandby = nullptr;
  QLineEdit* edPort = nullptr;
  QLineEdit* edDatabase = nullptr;
  QLineEdit* edCaFile = nullptr;
  QPushButton* bBrowseCa = nullptr;
  QCheckBox* cbVerifyCa = nullptr;
  QLabel* lbEncryption = nullptr;
  QToolButton* bAdvanced = nullptr;
  QWidget* pnAdvanced = nullptr;
  QLineEdit* edServer = nullptr;  // the connection string
  QLabel* lbStringNote = nullptr;  // why the string cannot be read, when it cannot
  QLabel* lbChecked = nullptr;     // what the last Test checked
  QPushButton* bTest = nullptr;
  QPushButton* bOK = nullptr;
  QPushButton* bCancel = nullptr;

 private:
  void FieldsEdited();
  void StringEdited();
  void ShowFields();
  void ShowState();
  void BrowseCa();

  TServerFields fields_;  // the last string that could be read
  bool stringReadable_ = true;
  bool updating_ = false;
};

// Checks the connection string as Test does, without the box on success: an empty text when the
// server answered, else the reason.
QString CheckDatabaseServer(const QString& server);

// Connects to `server` once, as Test does (a password in the string is refused first).
fvdb::ServerCheck RunServerCheck(const QString& server);

// What a Test of `server` checked, one line each, from the engine's answer.
QStringList ServerCheckLines(const QString& server, const fvdb::ServerCheck& check);
