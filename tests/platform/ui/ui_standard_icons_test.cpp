// Standard icons read once: the same pictures as the style's own icon in every size and mode,
// the style asked once per icon, and asked again after the style went or the layout direction
// changed (a stale icon would show a deleted style's or the mirrored picture).
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWidget>
#include <new>

#include "platform/ui/StandardIcons.h"

namespace ui_standard_icons_test_detail {

// A style that counts the icons it is asked for (not the ones it asks itself for on the way).
class CountingStyle : public QProxyStyle {
 public:
  CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                     const QWidget* widget) const override {
    if (depth_ == 0) ++asked;
    ++depth_;
    QIcon icon = QProxyStyle::standardIcon(which, option, widget);
    --depth_;
    return icon;
  }
  mutable int asked = 0;

 private:
  mutable int depth_ = 0;
};

QImage Picture(const QIcon& icon, int extent, QIcon::Mode mode) {
  return icon.pixmap(QSize(extent, extent), mode).toImage().convertToFormat(QImage::Format_ARGB32);
}

}  // namespace ui_standard_icons_test_detail

using ui_standard_icons_test_detail::CountingStyle;

class StandardIconPictures : public ::testing::TestWithParam<QStyle::StandardPixmap> {};

TEST_P(StandardIconPictures, SameAsTheStylesOwnIconInEverySizeAndMode) {
  CountingStyle style;
  const QIcon own = style.QProxyStyle::standardIcon(GetParam(), nullptr, nullptr);
  const QIcon shared = fvui::standardIcon(&style, GetParam());
  EXPECT_EQ(shared.availableSizes(), own.availableSizes());
  for (int extent : {16, 24, 32, 48})
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active})
      EXPECT_EQ(ui_standard_icons_test_detail::Picture(shared, extent, mode),
                ui_standard_icons_test_detail::Picture(own, extent, mode))
          << "extent " << extent << " mode " << int(mode);
}

// Icons of the main window's toolbar, the client list and the start-up windows.
INSTANTIATE_TEST_SUITE_P(Icons, StandardIconPictures,
                         ::testing::Values(QStyle::SP_DirHomeIcon, QStyle::SP_TrashIcon,
                                           QStyle::SP_MediaSkipBackward,
                                           QStyle::SP_MessageBoxInformation,
                                           QStyle::SP_DialogApplyButton, QStyle::SP_ArrowBack));

TEST(StandardIcons, TheStyleIsAskedOncePerIcon) {
  CountingStyle style;
  QWidget widget;
  widget.setStyle(&style);
  const QIcon first = fvui::standardIcon(QStyle::SP_TrashIcon, &widget);
  const QIcon again = fvui::standardIcon(QStyle::SP_TrashIcon, &widget);
  EXPECT_EQ(style.asked, 1);
  EXPECT_EQ(first.cacheKey(), again.cacheKey());
  fvui::standardIcon(QStyle::SP_DirHomeIcon, &widget);
  EXPECT_EQ(style.asked, 2);  // another icon is another question
  widget.setStyle(nullptr);
}

TEST(StandardIcons, AGoneStylesIconsAreNotHandedOut) {
  // A style made where a deleted one lived has its address: it must be asked itself.
  alignas(CountingStyle) unsigned char place[sizeof(CountingStyle)];
  for (int round = 0; round < 2; ++round) {
    auto* style = new (place) CountingStyle();
    fvui::standardIcon(style, QStyle::SP_FileIcon);
    EXPECT_EQ(style->asked, 1) << "round " << round;
    style->~CountingStyle();
  }
}

TEST(StandardIcons, AnotherLayoutDirectionIsAskedAgain) {
  CountingStyle style;
  const QIcon leftToRight = fvui::standardIcon(&style, QStyle::SP_ArrowBack);
  QGuiApplication::setLayoutDirection(Qt::RightToLeft);
  const QIcon rightToLeft = fvui::standardIcon(&style, QStyle::SP_ArrowBack);
  QGuiApplication::setLayoutDirection(Qt::LeftToRight);
  EXPECT_EQ(style.asked, 2);
  // The style mirrors this one: the cache must not give the left-to-right picture.
  EXPECT_EQ(ui_standard_icons_test_detail::Picture(rightToLeft, 16, QIcon::Normal),
            ui_standard_icons_test_detail::Picture(
                style.QProxyStyle::standardIcon(QStyle::SP_ArrowForward, nullptr, nullptr), 16,
                QIcon::Normal));
  EXPECT_EQ(fvui::standardIcon(&style, QStyle::SP_ArrowBack).cacheKey(), leftToRight.cacheKey());
}

TEST(StandardIcons, AWidgetUnderAStyleSheetGetsItsOwnIcon) {
  // Two children under one style sheet (so under one style) where the sheet gives one of them
  // an icon of its own: neither may be handed the other's.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("red.png"));
  QImage red(16, 16, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(file));
  QWidget parent;
  parent.setStyleSheet(
      QStringLiteral("QWidget#own { messagebox-information-icon: url(%1); }").arg(file));
  QWidget own(&parent), other(&parent);
  own.setObjectName(QStringLiteral("own"));
  other.setObjectName(QStringLiteral("other"));
  ASSERT_EQ(own.style(), other.style());
  const auto picture = [](const QIcon& icon) {
    return ui_standard_icons_test_detail::Picture(icon, 16, QIcon::Normal);
  };
  const QImage otherIcon = picture(fvui::standardIcon(QStyle::SP_MessageBoxInformation, &other));
  const QImage ownIcon = picture(fvui::standardIcon(QStyle::SP_MessageBoxInformation, &own));
  EXPECT_EQ(ownIcon,
            picture(own.style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, &own)));
  EXPECT_EQ(otherIcon, picture(other.style()->standardIcon(QStyle::SP_MessageBoxInformation,
                                                           nullptr, &other)));
  EXPECT_NE(ownIcon, otherIcon);
}
