// The size of every form window in the assembled program, shown offscreen at 96 dots per inch:
// every registered window fits the main window of a 1366 x 768 screen.
#include <QApplication>
#include <QMdiSubWindow>

#include "taxchild/FormModule.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

// The MDI area of a maximised main window on a 1366 x 768 screen, about: the screen less the
// task bar, the title bar, the menu and tool bars and the status bar.
constexpr int kAreaWidth = 1366 - 8;
constexpr int kAreaHeight = 768 - 40 - 30 - 25 - 40 - 25;

class FormWindowSizesTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
  }
  void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST_F(FormWindowSizesTest, EveryRegisteredWindowFitsTheMainWindowOfA1366By768Screen) {
  for (int row : fvform::RegisteredFormRows()) {
    const QString name = fvform::FormIdentity(row).FormName;
    SCOPED_TRACE(name.toStdString());
    fvform::TFormWindow* w = OpenForm(name);
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    const QSize need = w->minimumSizeHint();
    EXPECT_LE(need.width(), kAreaWidth) << need.width() << " x " << need.height();
    EXPECT_LE(need.height(), kAreaHeight) << need.width() << " x " << need.height();
    CloseAll();
  }
}

}  // namespace
}  // namespace apptest
