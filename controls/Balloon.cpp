// Balloon hints: settings, geometry, placement with flipping, painting, and the
// application-wide tooltip replacement.
#include "controls/Balloon.h"

#include <QApplication>
#include <QBitmap>
#include <QHelpEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QToolTip>

#include "controls/DrawHelpers.h"
#include "platform/ui/HintText.h"

namespace {

const TBalloonSettings*& livePointer() {
  static const TBalloonSettings* p = nullptr;
  return p;
}

TBalloonHint*& liveHint() {
  static TBalloonHint* h = nullptr;
  return h;
}

QRect screenRectAt(const QPoint& p) {
  const QScreen* s = QGuiApplication::screenAt(p);
  if (!s) s = QGuiApplication::primaryScreen();
  return s ? s->geometry() : QRect(0, 0, 1024, 768);
}

// 8 by 8 checkerboard: set (black) where column plus row is even.
QBitmap checkerboard() {
  QImage img(8, 8, QImage::Format_Mono);
  img.setColor(0, qRgb(255, 255, 255));
  img.setColor(1, qRgb(0, 0, 0));
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) img.setPixel(x, y, (x + y) % 2 == 0 ? 1 : 0);
  }
  return QBitmap::fromImage(img);
}

}  // namespace

const TBalloonSettings* BalloonSettings() { return livePointer(); }

// ---------------------------------------------------------------- settings

TBalloonBase::TBalloonBase(QObject* parent) : QObject(parent) {
  s_.Color = clInfoBk();
  setMaxWidth(-4);
}

void TBalloonBase::setMaxWidth(int width) {
  const int screenWidth = screenRectAt(QPoint()).width();
  if (width >= screenWidth) width = screenWidth;
  s_.MaxWidth = width;
  s_.EffectiveMaxWidth = width >= 0 ? width : (width == 0 ? 0 : screenWidth / -width);
}

// ---------------------------------------------------------------- geometry

QSize BalloonWindowSize(const QFont& font, const QString& text, int availableWidth,
                        int shadowDepth) {
  const QFontMetrics fm(font);
  const int box = std::max(1, availableWidth - shadowDepth - 33);
  const QRect measured = fm.boundingRect(QRect(0, 0, box, 100000), Qt::TextWordWrap, text);
  return QSize(std::max(59, measured.width() + shadowDepth + 33),
               measured.height() + shadowDepth + 38);
}

int BalloonAvailableWidth(const QRect& screen, const QPoint& cursor, int effectiveMaxWidth) {
  const int fromLeft = cursor.x() - screen.left();
  const int fromRight = screen.right() + 1 - cursor.x();
  return std::min(effectiveMaxWidth, std::max(fromLeft, fromRight));
}

namespace {

QRect placeAt(const QPoint& c, const QSize& s, TBalloonPosition p) {
  switch (p) {
    case bpAboveLeft:
      return QRect(c.x() - s.width(), c.y() - s.height(), s.width(), s.height());
    case bpAboveRight:
      return QRect(c.x(), c.y() - s.height(), s.width(), s.height());
    case bpBelowLeft:
      return QRect(c.x() - s.width(), c.y(), s.width(), s.height());
    case bpBelowRight:
      return QRect(c.x() + 1, c.y() + 1, s.width(), s.height());
  }
  return {};
}

}  // namespace

QRect BalloonPlacement(const QRect& screen, const QPoint& cursor, const QSize& size,
                       TBalloonPosition preferred, TBalloonPosition* used) {
  QRect r = placeAt(cursor, size, preferred);
  bool above = preferred == bpAboveLeft || preferred == bpAboveRight;
  bool left = preferred == bpAboveLeft || preferred == bpBelowLeft;
  if (r.top() + r.height() > screen.top() + screen.height()) above = true;
  if (r.top() < screen.top()) above = false;
  if (r.left() + r.width() > screen.left() + screen.width()) left = true;
  if (r.left() < screen.left()) left = false;
  const TBalloonPosition result =
      above ? (left ? bpAboveLeft : bpAboveRight) : (left ? bpBelowLeft : bpBelowRight);
  if (result != preferred) r = placeAt(cursor, size, result);
  if (used) *used = result;
  return r;
}

BalloonGeometry BalloonGeometryFor(const QSize& window, TBalloonPosition position, int sd) {
  const int w = window.width(), h = window.height();
  BalloonGeometry g;
  auto rect = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
  switch (position) {
    case bpAboveLeft:
      g.body = rect(0, 0, w - sd - 15, h - sd - 19);
      g.tip = QPoint(w - sd, h - sd);
      g.base1 = QPoint(w - sd - 21, h - sd - 20);
      g.base2 = QPoint(w - sd - 41, h - sd - 20);
      break;
    case bpAboveRight:
      g.body = rect(15, 0, w - sd, h - sd - 19);
      g.tip = QPoint(0, h - sd);
      g.base1 = QPoint(21, h - sd - 20);
      g.base2 = QPoint(41, h - sd - 20);
      break;
    case bpBelowLeft:
      g.body = rect(0, 19, w - sd - 15, h - sd);
      g.tip = QPoint(w - sd, 0);
      g.base1 = QPoint(w - sd - 21, 19);
      g.base2 = QPoint(w - sd - 41, 19);
      break;
    case bpBelowRight:
      g.body = rect(15, 19, w - sd, h - sd);
      g.tip = QPoint(0, 0);
      g.base1 = QPoint(21, 19);
      g.base2 = QPoint(41, 19);
      break;
  }
  return g;
}

QPainterPath BalloonShape(const BalloonGeometry& g, TBalloonShape shape, int offset) {
  QPainterPath body;
  const QRectF b = QRectF(g.body).translated(offset, offset);
  if (shape == bsRoundRect) {
    body.addRoundedRect(b, 9, 9);
  } else {
    body.addRect(b);
  }
  QPainterPath tail;
  tail.moveTo(g.tip + QPoint(offset, offset));
  tail.lineTo(g.base1 + QPoint(offset, offset));
  tail.lineTo(g.base2 + QPoint(offset, offset));
  tail.closeSubpath();
  return body.united(tail).simplified();
}

// ---------------------------------------------------------------- windows

TBalloonWindow::TBalloonWindow(const TBalloonSettings* settings)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      settings_(settings) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

QRegion TBalloonWindow::BalloonRegion() const {
  const int sd = settings_ ? settings_->ShadowDepth : 0;
  const TBalloonShape shape = settings_ ? settings_->Shape : bsRoundRect;
  const BalloonGeometry g = BalloonGeometryFor(size(), position_, sd);
  QPainterPath path = BalloonShape(g, shape);
  if (sd > 0) path = path.united(BalloonShape(g, shape, sd));
  QBitmap bits(size());
  bits.fill(Qt::color0);
  {
    QPainter p(&bits);
    p.setPen(QPen(Qt::color1, 1));
    p.setBrush(Qt::color1);
    p.drawPath(path);
  }
  return QRegion(bits);
}

void TBalloonWindow::paintEvent(QPaintEvent*) {
  const int sd = settings_ ? settings_->ShadowDepth : 0;
  const TBalloonShape shapeKind = settings_ ? settings_->Shape : bsRoundRect;
  const BalloonGeometry g = BalloonGeometryFor(size(), position_, sd);
  QImage canvas(size(), QImage::Format_RGB32);
  // 1. What the screen shows behind the window.
  if (!background_.isNull()) {
    canvas = background_.convertToFormat(QImage::Format_RGB32).scaled(size());
  } else {
    canvas.fill(palette().color(QPalette::Window));
  }
  QPainter p(&canvas);
  const QPainterPath shape = BalloonShape(g, shapeKind);
  // 2. Shadow.
  if (sd > 0) {
    const QPainterPath moved = BalloonShape(g, shapeKind, sd);
    if (settings_ && settings_->ShadowStyle == ssSolid) {
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::black);
      p.drawPath(moved);
    } else {
      p.setPen(Qt::NoPen);
      p.setBrush(QBrush(Qt::black, checkerboard()));
      p.setBrushOrigin(0, 0);
      p.drawPath(shape.united(moved));
    }
  }
  // 3. The balloon.
  p.setPen(QPen(frame_, 1));
  p.setBrush(fill_);
  p.drawPath(shape);
  // 4. The text, word-wrapped, "&" shown as it is.
  p.setPen(textColor_);
  p.setFont(font());
  p.drawText(g.textRect(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text_);
  p.end();
  QPainter(this).drawImage(0, 0, canvas);
}

TBalloonHintWindow::TBalloonHintWindow(const TBalloonSettings* settings)
    : TBalloonWindow(settings) {}

bool TBalloonHintWindow::ActivateHint(const QPoint& cursor, const QString& text) {
  const TBalloonSettings defaults;
  const TBalloonSettings& s = settings_ ? *settings_ : defaults;
  // 1. Not while a mouse button is down.
  if ((s.Behavior & bbNoShowMouseDown) &&
      (QGuiApplication::mouseButtons() & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton))) {
    hide();
    return false;
  }
  if (text.isEmpty()) {
    hide();
    return false;
  }
  // 2. Text, font and colours by style.
  text_ = text;
  switch (s.Style) {
    case hsDefault:
      setFont(SharedHintFont());
      fill_ = clInfoBk();
      frame_ = clWindowFrame();
      textColor_ = clInfoText();
      break;
    case hsCustom:
      setFont(s.Font);
      fill_ = s.Color;
      frame_ = s.BorderColor;
      textColor_ = s.FontColor;
      break;
    case hsSystem: {
      const TStatusFont sf = GetStatusFont(logicalDpiY());
      setFont(sf.font);
      fill_ = sf.background;
      textColor_ = sf.text;
      frame_ = clWindowFrame();
      break;
    }
  }
  // 3. Size.
  const QRect screen = screenRectAt(cursor);
  const int maxWidth = s.EffectiveMaxWidth > 0 ? s.EffectiveMaxWidth : screen.width() / 4;
  const QSize size = BalloonWindowSize(
      font(), text, BalloonAvailableWidth(screen, cursor, maxWidth), s.ShadowDepth);
  // 4-5. Place at the cursor, flipped at the edges.
  const QRect place = BalloonPlacement(screen, cursor, size, s.Position, &position_);
  // The picture of what lies behind, taken before the window covers it.
  if (QScreen* sc = QGuiApplication::screenAt(cursor)) {
    background_ = sc->grabWindow(0, place.x() - sc->geometry().x(), place.y() - sc->geometry().y(),
                                 place.width(), place.height())
                      .toImage();
  } else {
    background_ = QImage();
  }
  setGeometry(place);
  // 7. The window is exactly balloon plus shadow when regions are in use.
  if (s.Behavior & bbUseRegions) {
    setMask(BalloonRegion());
  } else {
    clearMask();
  }
  // 6. Shown on top without taking the activation.
  show();
  raise();
  update();
  return true;
}

// ---------------------------------------------------------------- the component

TBalloonHint::TBalloonHint(QObject* parent) : TBalloonBase(parent) {
  livePointer() = &Settings();
  liveHint() = this;
  hideTimer_ = new QTimer(this);
  hideTimer_->setSingleShot(true);
  connect(hideTimer_, &QTimer::timeout, this, [this] { CancelHint(); });
  setActive(true);
}

void TBalloonHint::setHidePause(int ms) {
  hidePause_ = std::max(0, ms);
  if (hidePause_ == 0) hideTimer_->stop();
}

TBalloonHint::~TBalloonHint() {
  if (liveHint() == this) {
    livePointer() = nullptr;
    liveHint() = nullptr;
  }
  setActive(false);
  delete window_.data();
}

void TBalloonHint::setActive(bool on) {
  if (QCoreApplication::closingDown()) return;
  // Switching hints off destroys the hint on screen; the next hint takes the new kind.
  CancelHint();
  QToolTip::hideText();
  if (on == active_) return;
  active_ = on;
  if (on) {
    // The hint router first: a filter installed later runs earlier, so the balloon sees every
    // tooltip request before the router, whenever the router was made.
    fvui::HintManager::instance();
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
  }
}

void TBalloonHint::CancelHint() {
  if (hideTimer_) hideTimer_->stop();
  if (window_) window_->hide();
  hintWidget_ = nullptr;
}

bool TBalloonHint::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ToolTip: {
      auto* widget = qobject_cast<QWidget*>(watched);
      if (!widget) return false;
      // The short part of a "short|long" hint (the rest belongs to the status line), a "~" in
      // it a line break of the balloon.
      const QString raw = widget->toolTip();
      QString tip = raw.left(raw.indexOf(u'|'));
      if (tip.isEmpty()) {
        CancelHint();
        return !raw.isEmpty();  // a status-line-only hint shows nothing; else the parents offer
      }
      // Hints switched off, a disabled control or the application's rule: no balloon, and no
      // tooltip of the platform's either.
      bool canShow = fvui::HintManager::instance().showHints();
      if (canShow) {
        if (OnShowHint) {
          OnShowHint(tip, canShow, widget);
        } else {
          canShow = widget->isEnabled();
        }
      }
      if (!canShow) {
        CancelHint();
        return true;
      }
      tip.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'~', u'\n');
      if (!window_) window_ = new TBalloonHintWindow(livePointer() ? livePointer() : &Settings());
      auto* help = static_cast<QHelpEvent*>(event);
      if (window_->ActivateHint(help->globalPos(), tip)) {
        hintWidget_ = widget;
        if (hidePause_ > 0) hideTimer_->start(hidePause_);
      }
      return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      if (window_ && window_->isVisible()) CancelHint();
      return false;
    case QEvent::Leave:
      if (watched == hintWidget_) CancelHint();
      return false;
    default:
      return false;
  }
}
