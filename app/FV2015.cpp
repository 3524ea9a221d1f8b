// FV2015: the tax-form program. The main block under the application object: the program's
// assembly (app/Assemble.h), then the shell's start-up and message loop.
// The program reads no command-line switches and no environment variables.
#include <QApplication>

#include "app/Assemble.h"
#include "platform/ui/FvApplication.h"

int main(int argc, char** argv) {
  // The integrated browser (Qt WebEngine) shares its OpenGL contexts with the widgets.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  fvui::FvApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("FV2015"));
  TStartupOptions options;
  AssembleFV2015(options);
  return RunFV2015(std::move(options));
}
