// Unit HelpDeskLoading: TfmHelpDeskLoading ("Loading Help Desk Support"), the small stay-on-top
// window shown while the remote-support tool starts. It ticks once a second and closes itself
// on the first tick at which the tool's window is up (a top-level window titled "Help Desk
// Support" or "TeamViewer"), or after 30 ticks when it never comes up.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QTimer;

class TfmHelpDeskLoading : public QDialog {
  Q_OBJECT

 public:
  explicit TfmHelpDeskLoading(QWidget* parent = nullptr);

  // The titles of the tool's window.
  static const QStringList& ToolWindowTitles();
  // True when a top-level window with this title is on the screen: this program's own
  // windows, and on an X11 desktop every client window the window manager lists.
  static bool TopLevelWindowExists(const QString& title);

  void FormShow();
  void Timer1Timer();
  int Ticks() const { return counter_; }

  QLabel* lbText = nullptr;
  QTimer* Timer1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  int counter_ = 0;
};

// Shows the loading window (it frees itself when closed); the window or null.
TfmHelpDeskLoading* ShowHelpDeskLoading(QWidget* parent);
