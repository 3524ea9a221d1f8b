// fv_program_icon: the program's icon file, made at build time from the program's own picture
// (shell/ProgramIcon) into the build folder's RESOURCES, and installed beside the program by
// `cmake --install`. The workstation set-up names it as the picture of the desktop entry it
// writes for the shared program.
//
//   fv_program_icon <RESOURCES folder>
//
// - FV2015.png: the picture at 128 by 128 pixels.
//
// What it must never do: draw a picture of its own (the program's is the one).
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <cstdio>

#include "shell/ProgramIcon.h"

int main(int argc, char* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fv_program_icon <RESOURCES folder>\n");
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");  // no screen is needed to draw it
  QGuiApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) {
    std::fprintf(stderr, "fv_program_icon: cannot make %s\n", argv[1]);
    return 1;
  }
  const QString file = QDir(folder).filePath(QStringLiteral("FV2015.png"));
  if (!fvshell::ProgramPicture(128).save(file, "PNG")) {
    std::fprintf(stderr, "fv_program_icon: cannot write %s\n", qPrintable(file));
    return 1;
  }
  return 0;
}
