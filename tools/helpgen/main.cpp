// fv_helpgen: builds the user guide from its Markdown source.
//   fv_helpgen <guide folder> <output folder> [<pictures folder> <source tree> [<includes>]]
// Checks the source (a fault stops the build with "file:line: message" lines): with a pictures
// folder (the pictures fv_guideshots makes of the program's windows), also that every picture
// the guide shows is there, is not older than its window's code and has the controls it points
// out. Then writes the help pages, HELPMAP.INI, the Qt Help project files and FVHELP.PDF into
// the output folder. qhelpgenerator then compiles fvhelp.qhcp (see tools/helpgen/CMakeLists.txt).
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "tools/helpgen/GuideOutput.h"
#include "tools/helpgen/GuidePictures.h"
#include "tools/helpgen/GuideSource.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  if (args.size() != 3 && args.size() != 5 && args.size() != 6) {
    std::fprintf(stderr,
                 "usage: fv_helpgen <guide folder> <output folder> [<pictures folder> <source "
                 "tree> [<includes folder>]]\n");
    return 2;
  }
  const QString source = args.at(1), out = args.at(2);
  // The includes folder: the parts of the guide the build makes from the program.
  fvhelp::TGuide guide = fvhelp::ReadGuide(source, args.value(5));
  fvhelp::TPictureShelf pictures;
  QString error;
  if (args.size() >= 5 && !pictures.Read(args.at(3), args.at(4), error)) {
    std::fprintf(stderr, "fv_helpgen: %s\n", qPrintable(error));
    return 1;
  }
  pictures.Check(guide);
  if (!guide.Errors.isEmpty()) {
    for (const QString& e : guide.Errors)
      std::fprintf(stderr, "%s/%s\n", qPrintable(QDir::toNativeSeparators(source)), qPrintable(e));
    std::fprintf(stderr, "fv_helpgen: the user guide has %d fault(s); nothing written\n",
                 int(guide.Errors.size()));
    return 1;
  }
  if (!QDir().mkpath(out) || !fvhelp::WritePages(guide, out, error, pictures) ||
      !fvhelp::WriteHelpMap(guide, out, error) ||
      !fvhelp::WriteHelpProject(guide, out, error, pictures) ||
      !fvhelp::WriteManual(guide, QDir(out).filePath(QString::fromLatin1(fvhelp::kManualFile)),
                           error, pictures)) {
    std::fprintf(stderr, "fv_helpgen: %s\n", qPrintable(error.isEmpty() ? out : error));
    return 1;
  }
  std::printf("fv_helpgen: %d chapters, %d topics, %d context numbers, %d pictures\n",
              int(guide.Chapters.size()), guide.TopicCount(), int(guide.ContextTopics().size()),
              int(guide.Pictures.size()));
  return 0;
}
