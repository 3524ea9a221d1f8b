// Unit TipsUnit and FormTips: the tip of the day. TTips is the main window's component that
// holds the tips and remembers, in its sub-key of the settings key, whether the window is
// offered at start and which tip was shown last; TTipForm is the modal window that shows one
// tip at a time. Nothing here decides when the window is offered: the main timer and the
// Help menu do.
#pragma once

#include <QColor>
#include <QDialog>
#include <QObject>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace fvsettings {
class IniFile;
}

class TTipForm : public QDialog {
  Q_OBJECT

 public:
  explicit TTipForm(QWidget* parent = nullptr);

  // current tip := index modulo the number of tips (nothing when there are none).
  void SelectTip(int index);
  int CurrentTip() const { return current_; }
  // The form's own copy of the tips.
  QStringList TipList;

  QLabel* Header = nullptr;
  QFrame* TipPanel = nullptr;
  QLabel* TipText = nullptr;
  QCheckBox* ShowAtStart = nullptr;
  QPushButton* Next = nullptr;
  QPushButton* CloseBtn = nullptr;

  void NextClick();

 protected:
  void showEvent(QShowEvent* event) override;

 public slots:
  // Escape and the close box end the window as Close does: with the OK result.
  void reject() override;

 private:
  void ShowCurrent();
  int current_ = 0;
};

class TTips : public QObject {
  Q_OBJECT

 public:
  // `settings` is the settings key the RegistryKey lives in (its first part names the key
  // itself: "FORMVALE\Tips" is the section "Tips"). Not owned.
  explicit TTips(fvsettings::IniFile* settings, QObject* parent = nullptr);

  QString RegistryKey = QStringLiteral("Vexmo\\Tips");
  QColor TipBackground;  // the window colour unless set
  QString Title = QStringLiteral("Tip of the Day");
  QString Header = QStringLiteral("Header information area");
  QStringList Tips;

  // "ShowAtStart" (true when missing); the next tip becomes "LastTip" + 1, or 0 when
  // "LastTip" is missing. A value of the wrong type raises fvsettings::SettingsError.
  bool ReadShowAtStart();
  // Shows the tip window modally; true when it closed with a result.
  bool Execute();
  void StoreState(bool showAtStart, int lastTip);

  int NextTip() const { return nextTip_; }
  // The window while Execute shows it (tests), else null.
  TTipForm* Form() const { return form_; }

 private:
  QString Section() const;
  fvsettings::IniFile* settings_;
  int nextTip_ = 0;
  TTipForm* form_ = nullptr;
};

// The main window's tips, in their order.
QStringList FormvaleTips();
// Sets a TTips up as the main window's Tips1: key, title, header and the tips.
void SetUpMainWindowTips(TTips& tips);
