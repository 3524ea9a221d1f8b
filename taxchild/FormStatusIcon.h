// The status icon of a form window (its "PaintBox"): a 32 x 32 picture of the state the
// window's table is in - browsing, editing, adding, or the totals run - drawn with a padlock
// when the form has a password for the client, and its hint. The numbers are the icon numbers
// of the program's icon set (14 to 17, and 30 to 33 with a password).
//
// What it must never do: read or change the table itself; the window tells it the state.
#pragma once

#include <QWidget>

namespace fvform {

enum class TStatusIconState { Browse, Edit, Insert, Totals };

// The icon number and the hint ("short|long") of a state.
int StatusIconNumber(TStatusIconState state, bool passwordProtected);
QString StatusIconHint(TStatusIconState state);

class TFormStatusIcon : public QWidget {
 public:
  explicit TFormStatusIcon(QWidget* parent = nullptr);
  void SetState(TStatusIconState state, bool passwordProtected);
  int IconNumber() const { return StatusIconNumber(state_, password_); }
  TStatusIconState State() const { return state_; }
  bool PasswordShown() const { return password_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TStatusIconState state_ = TStatusIconState::Browse;
  bool password_ = false;
};

}  // namespace fvform
