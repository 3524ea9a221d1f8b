// FVCS2015: the workstation set-up program of a shared installation. It shows its one window
// (services/setup/uFVCS2015) and ends with it.
#include <QApplication>

#include "platform/ui/Prompter.h"
#include "services/setup/uFVCS2015.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Formvale Concurrent User Setup"));
  TForm1 form;
  fvui::prompter().beep();
  form.show();
  QObject::connect(&form, &QDialog::finished, &app, &QApplication::quit);
  return app.exec();
}
