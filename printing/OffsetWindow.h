// TfmOffset: the small stay-on-top "Nudge" window shown beside the GDI print dialog. Two
// spinners move computer-drawn forms by 1/32-inch steps (-16..16; positive right and down);
// the values are the preferences OHOffset and OVOffset, saved when the window closes after a
// change. The values themselves and their pane texts are in Nudge.h.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;

class TfmOffset : public QWidget {
  Q_OBJECT

 public:
  explicit TfmOffset(QWidget* parent = nullptr);
  ~TfmOffset() override;  // empties fmOffset

  void SetFormName(const QString& formName);
  float HorizontalInches() const;
  float VerticalInches() const;
  bool Changed() const { return changed_; }
  // The caption while active ("Nudge computer drawn forms") and when not ("Nudge ").
  QString ActiveCaption() const;

  QSpinBox *hSpin = nullptr, *vSpin = nullptr;
  QLabel *hPane = nullptr, *vPane = nullptr;
  QPushButton *bResetH = nullptr, *bResetV = nullptr;
  QTimer* BlinkTimer = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void SpinChanged(bool horizontal, int value);
  void RefreshPane(bool horizontal);
  QString formName_;
  int oh_ = 0, ov_ = 0;
  bool changed_ = false;
  bool loading_ = false;
};

extern TfmOffset* fmOffset;
