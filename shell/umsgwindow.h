// Unit umsgwindow: the borderless message window TfmMsgWindow, a small always-on-top note at
// the bottom left of the screen that shows a text without stopping the user. It is shown
// and hidden only through ShowText; it never takes part in a modal exchange.
#pragma once

#include <QString>
#include <QWidget>

class QFrame;
class QPlainTextEdit;

class TfmMsgWindow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kBorder = 5;   // the coloured frame around the memo
  static constexpr int kWidth = 360;  // the window's width

  explicit TfmMsgWindow(QWidget* parent = nullptr);
  ~TfmMsgWindow() override;  // empties fmMsgWindow

  // Shows the trimmed text, the window sized so that all of it is visible; an empty text
  // closes (hides) the window.
  void ShowText(const QString& Text);
  QString Text() const { return text_; }
  // The height of one memo line, and the number of the memo line on which the text ends.
  int LineHeight() const;
  int LineCount() const;

  QFrame* Panel = nullptr;
  QPlainTextEdit* RzMemo1 = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString text_;
};

extern TfmMsgWindow* fmMsgWindow;
