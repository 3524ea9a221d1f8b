// FV2015: the tax-form program. For now it opens its main window; the start-up order of
// the shell (single instance, splash, main window, data module, dialogs) grows here.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("FV2015"));
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("FORMVALE - Tax Form Preparation for 2015"));
  w.resize(1024, 720);
  w.show();
  return app.exec();
}
