// TfmReceiptID: the "Receipt ID" dialog, the earlier transmission a corrected 1094-C refers to.
// One instance is created at start-up (owner: the application), kept in fmReceiptID and shown
// modally by the e-file run; closing it only hides it. Its list holds the receipt ids of the
// active client's production transmissions of the same form code and tax year that were
// accepted ("A") or accepted with errors ("E"), each with its transmittal file; the chosen one
// gives the corrected submission id and, read from that file, the employer named in it.
// CheckCorrectedRecordId is the check of a corrected 1095 record's unique record id.
//
// What it must never do: offer a rejected or test transmission, or pass a malformed unique
// record id.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include "forms/aca/ACAShared.h"

class QComboBox;
class QToolButton;

// The employer of an earlier 1094-C, as read from its transmittal.
struct TCorrectedSubmissionInfoGrp {
  QString BusinessNameLine1, BusinessNameLine2, EIN;
};

class TfmReceiptID : public QDialog {
  Q_OBJECT

 public:
  explicit TfmReceiptID(QWidget* parent = nullptr);
  ~TfmReceiptID() override;  // empties fmReceiptID

  QString FormType;        // "1094/1095C"
  QString ReceiptId;       // chosen with Select; empty after Cancel
  QString TransmittalFile; // the transmittal logged with that receipt id
  QComboBox* cbReceiptIds = nullptr;
  QToolButton* sbRefresh = nullptr;
  QToolButton* sbSelect = nullptr;
  QToolButton* sbCancel = nullptr;

  void SetFormType(const QString& formType);
  void LoadReceiptIds();
  void sbRefreshClick();
  void sbSelectClick();
  void sbCancelClick();
  TCorrectedSubmissionInfoGrp GetCorrectedSubmissionInfo() const;
  // Stops (aca::EAirStop, a conflict) when the record is corrected and its unique record id is
  // not a receipt id of the form's code, "|", a submission id, "|", a record id.
  static void CheckCorrectedRecordId(const QString& formLetter,
                                     const aca::TCorrectedRecordInfoGrp& record);

 private:
  QStringList entries_;  // receipt id followed by the transmittal's path, in list order
};

extern TfmReceiptID* fmReceiptID;
