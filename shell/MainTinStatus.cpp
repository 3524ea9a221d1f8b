// The main window's TIN-matching pane (see TfvMain::ShowTINStatus): a glyph and a hint for the
// Bulk TIN state of the current return of a form window.
#include <QLabel>
#include <QStyle>

#include "platform/ui/HintText.h"
#include "platform/ui/StandardIcons.h"
#include "shell/Main.h"

namespace main_tin_status_detail {

std::function<QString(const QString&)>& TinResultTexts() {
  static std::function<QString(const QString&)> texts;
  return texts;
}

// The picture of a glyph of the pane: 76 matched, 77 another result, 78 ready for testing,
// 79 does not apply.
QStyle::StandardPixmap TinGlyphPicture(int glyph) {
  switch (glyph) {
    case 76:
      return QStyle::SP_DialogApplyButton;
    case 77:
      return QStyle::SP_MessageBoxCritical;
    case 78:
      return QStyle::SP_MessageBoxInformation;
    default:
      return QStyle::SP_DialogNoButton;
  }
}

}  // namespace main_tin_status_detail

void TfvMain::SetTinResultTexts(std::function<QString(const QString&)> texts) {
  main_tin_status_detail::TinResultTexts() = std::move(texts);
}

void TfvMain::ShowTINStatus(bool Applies, const QString& ResultCode, int ControlNumber) {
  namespace d = main_tin_status_detail;
  if (!pnTINStatus) return;
  auto glyph = [this](int g) {
    pnTINStatus->setProperty("fvGlyph", g);
    if (g == 0) {
      pnTINStatus->clear();
      return;
    }
    const int side = std::max(12, pnTINStatus->height() - 4);
    pnTINStatus->setPixmap(
        fvui::standardIcon(d::TinGlyphPicture(g), this).pixmap(QSize(side, side)));
    pnTINStatus->setEnabled(true);
  };
  if (!Applies) {
    glyph(79);
    fvui::setHint(pnTINStatus, QStringLiteral("TIN Matching does not apply|"));
    return;
  }
  if (ControlNumber == -1) {
    glyph(0);
    fvui::setHint(pnTINStatus, QString());
    return;
  }
  const QString code = ResultCode.trimmed();
  QString hint;
  if (!code.isEmpty() && code != QLatin1String("5")) {
    hint = QStringLiteral("TIN Matching Result = ") + code;
    bool number = false;
    const int n = code.toInt(&number);
    if (number && n >= 0 && n <= 8 && d::TinResultTexts())
      hint += QLatin1Char('~') + d::TinResultTexts()(code);
    glyph(code == QLatin1String("0") ? 76 : 77);
  } else {
    hint = QStringLiteral("TIN is ready for testing against IRS records");
    glyph(78);
  }
  fvui::setHint(pnTINStatus, hint + QStringLiteral("|Bulk TIN Control # ") +
                                 QString::number(ControlNumber));
}
