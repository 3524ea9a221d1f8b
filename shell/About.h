// Unit About: TfvAbout, the About window. At start-up it is the splash shown while the other
// windows are created (clicks and keys do nothing then); from the Help menu it becomes the
// about box. This is the splash half; the about box's links, version check and animation are
// added with the other shell windows. At most one exists; its global is empty when none does.
#pragma once

#include <QDialog>

class QLabel;
class QFrame;

class TfvAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfvAbout(QWidget* parent = nullptr);
  ~TfvAbout() override;  // empties fvAbout

  // Switches to about mode: clicks and keys close the window.
  void SetAboutMode();
  bool AboutMode = false;

  QFrame* pnMainPanel = nullptr;
  QLabel* lbTitle = nullptr;
  QLabel* lbVersion = nullptr;
  QLabel* lbTaxYear = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
};

// The About window of the moment (empty when none exists).
extern TfvAbout* fvAbout;
