// A two-by-two-pixel marker at the bottom-right corner of a window's client area: when the
// window is first shown, its client area is set to reach exactly to the marker, so every
// window keeps its designed client size whatever the system's borders and caption.
#pragma once

#include <QWidget>
#include <stdexcept>

class TDuplicateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TAutoSize : public QWidget {
  Q_OBJECT

 public:
  // The owner must be a window (std::bad_cast otherwise); a window holds one marker at most
  // (TDuplicateError "A TAutoSize component already exists").
  explicit TAutoSize(QWidget* owner);

  // Sets the owner's client size to the marker's right and bottom edges.
  virtual void SizeOwner();
  bool Done() const { return done_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QWidget* owner_;
  bool done_ = false;
};
