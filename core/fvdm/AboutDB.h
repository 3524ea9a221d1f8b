// The database-information window `TAboutFormvaleDB`: which database engine, folder and file
// the program works on, whether this workstation is connected, whether a transaction is
// pending, how large the file is and how many tables it holds. Read only: it never changes
// the database or its connection.
#pragma once

#include <QDialog>
#include <QIcon>

class QLabel;
class QPushButton;
class QTimer;
class TFVDM;

class TAboutFormvaleDB : public QDialog {
  Q_OBJECT

 public:
  explicit TAboutFormvaleDB(TFVDM& dm, QWidget* parent = nullptr);
  ~TAboutFormvaleDB() override;  // FormDestroy: empties the global

  void FormCreate();
  void FormShow();
  void Timer1Timer();
  void FormClose();

  // The connection pictures by their resource numbers: 37 connected, 36 connected but read
  // only or exclusive, 35 and 34 alternating while not connected.
  static QIcon ConnectionIcon(int id);
  int IconId() const { return iconId_; }

  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  QPushButton* RzButton1 = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;

 private:
  void SetIcon(int id);
  TFVDM& dm_;
  int iconId_ = 0;
  int blinkTag_ = 0;
};

extern TAboutFormvaleDB* AboutFormvaleDB;
