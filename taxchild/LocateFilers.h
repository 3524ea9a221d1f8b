// The search of every client's returns, of every form type, for the TIN of the current
// return, and the dialog TfmLocateFilers that lists the filers found. The searched TIN is
// always a bound parameter and the tables come from the database's own catalogue, so a
// quote or any other text in the TIN is only ever a value.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>

class QTreeWidget;
class QPushButton;

namespace fvdb {
class Database;
}

// One non-void return issued to the TIN.
struct TFilerHit {
  QString ClientId;
  QString TableName;
  int Counter = 0;
  QString FormattedTIN;
};

// The per-client return tables of the database (prefix of a FormCatalog row followed by a
// client id; the 1095 detail tables are not among them), sorted.
QStringList FilerCandidateTables(fvdb::Database& db);
// Every non-void return of those tables whose TIN (SSN on W-2c) equals tin, table by table in
// name order. A table that cannot be queried is skipped.
QVector<TFilerHit> FindFilersByTIN(fvdb::Database& db, const QString& tin);

class TfmLocateFilers : public QDialog {
  Q_OBJECT

 public:
  explicit TfmLocateFilers(QWidget* parent = nullptr);

  QTreeWidget* lvFilers;  // "Client ID", "Tax Form", "Taxpayer ID", "Assigned ID"
  QPushButton* bPrint;
  QPushButton* bClose;

  void ClearList();
  void SetTIN(const QString& TIN);  // caption "Filers Who Issued a (Non-Void) Return to TIN = "
  QString TIN() const { return tin_; }
  // The form's display name by the table's first four characters; the counter as ten digits.
  void AddFiler(const QString& ClientId, const QString& TableName, int Counter,
                const QString& FormattedTIN);
  // The rows as shown, one QStringList of four columns per row (tests, printing).
  QVector<QStringList> Rows() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void PrintList();
  QString tin_;
};

extern TfmLocateFilers* fmLocateFilers;

// The search of a form window: an empty TIN puts the notice "Search Error" up and shows
// nothing; otherwise the dialog is filled and shown modally (created when there is none).
void LocateFilersByTIN(fvdb::Database& db, const QString& tin, const QString& recipientNoun);
