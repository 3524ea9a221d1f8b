// Balloon hints: while a TBalloonHint is active, every tooltip of the application shows as
// a speech balloon - a rounded (or square) box with a tail pointing at the mouse cursor and
// a shadow - in the hint colours chosen in the preferences, placed on the preferred side of
// the cursor and flipped at the screen's edges. One TBalloonHint serves the whole
// application (the last one created). Balloons only show text; they never take the focus.
#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>

enum TBalloonPosition { bpAboveLeft, bpAboveRight, bpBelowLeft, bpBelowRight };
enum TBalloonShadowStyle { ssShaded, ssSolid };
enum TBalloonShape { bsRoundRect, bsRectangle };
enum THintStyle { hsDefault, hsCustom, hsSystem };
enum TBalloonBehavior { bbNoShowMouseDown = 0x1, bbUseRegions = 0x2, bbHideOnPaint = 0x4 };
Q_DECLARE_FLAGS(TBalloonBehaviors, TBalloonBehavior)
Q_DECLARE_OPERATORS_FOR_FLAGS(TBalloonBehaviors)

struct TBalloonSettings {
  QColor BorderColor = Qt::black;
  QColor Color;  // fill of hsCustom
  QFont Font;
  QColor FontColor = Qt::black;
  int MaxWidth = -4;          // negative n: the screen width divided by -n
  int EffectiveMaxWidth = 0;  // computed whenever MaxWidth is set
  TBalloonBehaviors Behavior = TBalloonBehaviors(bbNoShowMouseDown | bbUseRegions | bbHideOnPaint);
  TBalloonPosition Position = bpAboveRight;
  int ShadowDepth = 8;
  TBalloonShadowStyle ShadowStyle = ssShaded;
  TBalloonShape Shape = bsRoundRect;
  THintStyle Style = hsDefault;
};

class TBalloonBase : public QObject {
  Q_OBJECT

 public:
  explicit TBalloonBase(QObject* parent = nullptr);

  QColor BorderColor() const { return s_.BorderColor; }
  void setBorderColor(const QColor& c) { s_.BorderColor = c; }
  QColor Color() const { return s_.Color; }
  void setColor(const QColor& c) { s_.Color = c; }
  QFont Font() const { return s_.Font; }
  void setFont(const QFont& f) { s_.Font = f; }
  QColor FontColor() const { return s_.FontColor; }
  void setFontColor(const QColor& c) { s_.FontColor = c; }
  int MaxWidth() const { return s_.MaxWidth; }
  // A value at or above the screen width is stored as the screen width.
  void setMaxWidth(int width);
  int EffectiveMaxWidth() const { return s_.EffectiveMaxWidth; }
  TBalloonBehaviors Behavior() const { return s_.Behavior; }
  void setBehavior(TBalloonBehaviors b) { s_.Behavior = b; }
  TBalloonPosition Position() const { return s_.Position; }
  void setPosition(TBalloonPosition p) { s_.Position = p; }
  int ShadowDepth() const { return s_.ShadowDepth; }
  void setShadowDepth(int d) { s_.ShadowDepth = std::clamp(d, 0, 255); }
  TBalloonShadowStyle ShadowStyle() const { return s_.ShadowStyle; }
  void setShadowStyle(TBalloonShadowStyle s) { s_.ShadowStyle = s; }
  TBalloonShape Shape() const { return s_.Shape; }
  void setShape(TBalloonShape s) { s_.Shape = s; }
  THintStyle Style() const { return s_.Style; }
  void setStyle(THintStyle s) { s_.Style = s; }

  const TBalloonSettings& Settings() const { return s_; }

 private:
  TBalloonSettings s_;
};

class TBalloonHintWindow;
class QTimer;

class TBalloonHint : public TBalloonBase {
  Q_OBJECT

 public:
  explicit TBalloonHint(QObject* parent = nullptr);
  ~TBalloonHint() override;

  bool Active() const { return active_; }
  // On: the application's tooltips show as balloons; off: as standard tooltips again.
  void setActive(bool on);
  // The balloon on screen (none when no hint is shown).
  TBalloonHintWindow* CurrentWindow() const { return window_; }
  void CancelHint();
  // How long a shown hint stays before it is taken down (milliseconds; 0: until the mouse
  // moves on). The application's hint hide pause.
  int HidePause() const { return hidePause_; }
  void setHidePause(int ms);
  // The application's hint display: asked before every balloon with the hint's short part
  // (a "~" still in it), whether it may show and the control it belongs to; it may change
  // the text and the settings. Without it every hint of an enabled control shows. While hints
  // are switched off as a whole (fvui::HintManager) no balloon shows either way.
  std::function<void(QString& text, bool& canShow, QWidget* control)> OnShowHint;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool active_ = false;
  QPointer<TBalloonHintWindow> window_;
  int hidePause_ = 0;
  QTimer* hideTimer_ = nullptr;
  QPointer<QWidget> hintWidget_;
};

// The settings of the live TBalloonHint (none when there is none).
const TBalloonSettings* BalloonSettings();

// --- geometry, exposed for the hint window and for tests

// The window size for a text: its word-wrapped size in (available width - SD - 33),
// plus SD + 33 (at least 59) by plus SD + 38.
QSize BalloonWindowSize(const QFont& font, const QString& text, int availableWidth,
                        int shadowDepth);
// The available width at a cursor: the smaller of the maximum width and the larger of the
// cursor's distances from the screen's left and right edges.
int BalloonAvailableWidth(const QRect& screen, const QPoint& cursor, int effectiveMaxWidth);
// The window's place for the preferred position, flipped at the screen's edges; the
// position actually used is returned in `used`.
QRect BalloonPlacement(const QRect& screen, const QPoint& cursor, const QSize& size,
                       TBalloonPosition preferred, TBalloonPosition* used);
struct BalloonGeometry {
  QRect body;  // right and bottom exclusive, as the table gives them
  QPoint tip, base1, base2;
  QRect textRect() const { return body.adjusted(9, 9, -9, -9); }
};
BalloonGeometry BalloonGeometryFor(const QSize& window, TBalloonPosition position, int shadowDepth);
// The balloon's shape (body and tail) moved by (offset, offset).
QPainterPath BalloonShape(const BalloonGeometry& g, TBalloonShape shape, int offset = 0);

class TBalloonWindow : public QWidget {
  Q_OBJECT

 public:
  explicit TBalloonWindow(const TBalloonSettings* settings = nullptr);

  TBalloonPosition CurrentPosition() const { return position_; }
  QColor FillColor() const { return fill_; }
  QColor FrameColor() const { return frame_; }
  QString Text() const { return text_; }
  // The region the window keeps (balloon plus shadow) when regions are in use.
  QRegion BalloonRegion() const;
  // What the screen showed behind the window when it was placed (null when unknown).
  const QImage& Background() const { return background_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

  const TBalloonSettings* settings_;
  TBalloonPosition position_ = bpAboveRight;
  QColor fill_, frame_, textColor_;
  QString text_;
  QImage background_;  // what the screen showed behind the window
};

class TBalloonHintWindow : public TBalloonWindow {
  Q_OBJECT

 public:
  explicit TBalloonHintWindow(const TBalloonSettings* settings);
  // Shows the balloon for the text at the cursor; false when it is not shown (a mouse
  // button is down while bbNoShowMouseDown is set, or the text is empty).
  bool ActivateHint(const QPoint& cursor, const QString& text);
};
