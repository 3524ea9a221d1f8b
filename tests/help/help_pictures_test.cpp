// The pictures of the program's windows in the guide: a picture line is checked against the
// pictures folder (the picture is there, not older than a source file of its window, and has
// every control it points out), the controls are framed and numbered on the picture the pages
// place, with a figure number, caption and legend; the captions written with their access key
// and keywords cut by a comma are refused like any other fault of the source.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "tools/helpgen/GuideOutput.h"
#include "tools/helpgen/GuidePictures.h"
#include "tools/helpgen/GuideSource.h"

namespace helptest {
namespace {

bool Write(const QString& path, const QByteArray& data) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

bool SetTime(const QString& path, const QDateTime& when) {
  QFile f(path);
  return f.open(QIODevice::ReadWrite) && f.setFileTime(when, QFileDevice::FileModificationTime);
}

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

class HelpPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The source tree: a window's file and a folder of another window.
    ASSERT_TRUE(Write(tree.filePath("shell/Window.cpp"), "// a window\n"));
    ASSERT_TRUE(Write(tree.filePath("forms/w/a.cpp"), "// a form\n"));
    // The pictures, made after the code.
    QImage image(80, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const char* name : {"win", "form", "gone"})
      ASSERT_TRUE(image.save(shelf.filePath(QString(name) + ".png")));
    ASSERT_TRUE(
        Write(shelf.filePath("PICTURES.txt"),
              "win\tshell/Window.cpp\nform\tforms/w/ shell/Window.cpp\ngone\tshell/Gone.cpp\n"));
    ASSERT_TRUE(
        Write(shelf.filePath("win.marks"), "edHost\t20 10 40 12\tServer\n\t20 30 30 12\tSelect\n"));
    const QDateTime code = QDateTime::currentDateTime().addSecs(-3600);
    for (const char* f : {"shell/Window.cpp", "forms/w/a.cpp"})
      ASSERT_TRUE(SetTime(tree.filePath(f), code));
    QString error;
    ASSERT_TRUE(pictures.Read(shelf.path(), tree.path(), error)) << error.toStdString();
  }

  fvhelp::TGuide GuideWith(const QString& pictureLine) {
    fvhelp::TGuide guide;
    fvhelp::AddChapter(guide, "10-a.md", "# A\n## One {#one}\n\nText.\n\n" + pictureLine + "\n");
    fvhelp::CheckGuide(guide);
    pictures.Check(guide);
    return guide;
  }

  QTemporaryDir tree, shelf, out;
  fvhelp::TPictureShelf pictures;
};

TEST_F(HelpPicturesTest, APictureLineIsCheckedAgainstThePicturesAndTheirWindowsCode) {
  const struct {
    const char* what;
    const char* line;
    const char* error;  // empty: sound
  } cases[] = {
      {"sound, by name and by caption", "![The window](picture:win \"edHost, [Select]=Choose\")",
       ""},
      {"a folder of sources", "![The form](picture:form)", ""},
      {"no caption", "![](picture:win)", "10-a.md:6: a picture stands on a line of its own"},
      {"a name out of form", "![W](picture:Win_1)", "10-a.md:6: a picture stands on a line"},
      {"not made", "![W](picture:nosuch)", "10-a.md:6: picture \"nosuch\" is missing from"},
      {"a control the window lacks", "![W](picture:win \"edHost, edPort\")",
       "10-a.md:6: picture \"win\": the window has no control \"edPort\" to point out"},
      {"a caption the window lacks", "![W](picture:win \"[Cancel]\")",
       "the window has no control \"[Cancel]\""},
      {"a source that went", "![W](picture:gone)",
       "picture \"gone\" names the source shell/Gone.cpp, which is not in the tree"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fvhelp::TGuide guide = GuideWith(c.line);
    if (QString(c.error).isEmpty())
      EXPECT_TRUE(guide.Errors.isEmpty()) << guide.Errors.join('\n').toStdString();
    else
      EXPECT_TRUE(guide.Errors.join('\n').contains(c.error))
          << guide.Errors.join('\n').toStdString();
  }
  // A picture older than its window's code (a file of it, or of its folder) is refused.
  const QDateTime later = QDateTime::currentDateTime().addSecs(60);
  ASSERT_TRUE(SetTime(tree.filePath("forms/w/a.cpp"), later));
  EXPECT_TRUE(GuideWith("![F](picture:form)")
                  .Errors.join('\n')
                  .contains("picture \"form\" is older than its window's code (forms/w/a.cpp)"));
  ASSERT_TRUE(SetTime(tree.filePath("shell/Window.cpp"), later));
  EXPECT_TRUE(GuideWith("![W](picture:win)")
                  .Errors.join('\n')
                  .contains("picture \"win\" is older than its window's code (shell/Window.cpp)"));
  // Without a pictures folder every picture line is a fault.
  fvhelp::TGuide bare;
  fvhelp::AddChapter(bare, "10-a.md", "# A\n## One {#one}\n\n![W](picture:win)\n");
  fvhelp::TPictureShelf().Check(bare);
  EXPECT_TRUE(
      bare.Errors.join('\n').contains("10-a.md:4: picture \"win\": no pictures folder was given"));
}

TEST_F(HelpPicturesTest, ThePagesPlaceThePictureWithItsControlsNumberedAndALegend) {
  const fvhelp::TGuide guide =
      GuideWith("![The \"Server\" window](picture:win \"edHost, [Select]=Choose\")");
  ASSERT_TRUE(guide.Errors.isEmpty()) << guide.Errors.join('\n').toStdString();
  // The marked picture: a frame in the mark colour around the first control, the white
  // picture left white away from the marks.
  const QImage marked = pictures.Marked(guide.Pictures.first());
  ASSERT_EQ(marked.size(), QSize(80, 50));
  int frame = 0;  // the top edge of the frame of edHost (a number may stand on part of it)
  for (int x = 18; x <= 62; ++x) {
    const QColor c = marked.pixelColor(x, 8);
    frame += c.red() > 150 && c.green() < 100;
  }
  EXPECT_GE(frame, 15);
  EXPECT_EQ(marked.pixelColor(75, 48), QColor(Qt::white));
  EXPECT_EQ(pictures.Legend(guide.Pictures.first()), QStringList({"Server", "Choose"}));

  QString error;
  ASSERT_TRUE(fvhelp::WritePages(guide, out.path(), error, pictures)) << error.toStdString();
  ASSERT_TRUE(fvhelp::WriteHelpProject(guide, out.path(), error, pictures));
  EXPECT_TRUE(QImage(out.filePath("html/pictures/fig1-win.png")).size() == QSize(80, 50));
  const QString page = Read(out.filePath("html/one.html"));
  EXPECT_TRUE(page.contains("<img src=\"pictures/fig1-win.png\" width=\"80\" height=\"50\""))
      << page.toStdString();
  EXPECT_TRUE(page.contains("<b>Figure 1.</b> The &quot;Server&quot; window"));
  EXPECT_TRUE(page.contains("1&nbsp;</span>&nbsp;Server"));
  EXPECT_TRUE(page.contains("2&nbsp;</span>&nbsp;Choose"));
  EXPECT_TRUE(Read(out.filePath("fvhelp.qhp")).contains("<file>html/pictures/fig1-win.png</file>"));

  // The manual holds the picture, drawn without loss.
  ASSERT_TRUE(fvhelp::WriteManual(guide, out.filePath("M.PDF"), error, pictures))
      << error.toStdString();
  QProcess list;
  list.start("pdfimages", {"-list", out.filePath("M.PDF")});
  if (!list.waitForFinished(30000)) GTEST_SKIP() << "pdfimages is not installed";
  const QStringList rows =
      QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 3) << rows.join('\n').toStdString();  // two heading lines, one image
  EXPECT_TRUE(rows.last().contains(" 80 ") && rows.last().contains(" 50 "))
      << rows.last().toStdString();
  EXPECT_FALSE(rows.last().contains("jpeg"));
}

TEST(HelpGuideCaptionsTest, CaptionsWithTheirAccessKeyAndKeywordsCutByACommaAreRefused) {
  const struct {
    const char* text;   // a topic's line
    const char* error;  // empty: sound
  } cases[] = {
      {"Click **\"&Help\"**.",
       "10-a.md:4: caption \"&Help\" is written with its access key: "
       "write \"Help\" as the user reads it"},
      {"Choose Fo&rms > \"1099-MISC\".", "caption \"Fo&rms\""},
      {"\"User Manuals && IRS Instructions\"", "caption \"&&\""},
      {"\"Routing & Transit\", AT&amp;T and `a&b` and https://x.gov/?a=1&b=2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    fvhelp::TGuide guide;
    fvhelp::AddChapter(guide, "10-a.md", QString("# A\n## One {#one}\n\n") + c.text + "\n");
    if (QString(c.error).isEmpty())
      EXPECT_TRUE(guide.Errors.isEmpty()) << guide.Errors.join('\n').toStdString();
    else
      EXPECT_TRUE(guide.Errors.join('\n').contains(c.error))
          << guide.Errors.join('\n').toStdString();
  }
  fvhelp::TGuide cut;
  fvhelp::AddChapter(cut, "10-a.md",
                     "# A\n## One {#one}\n<!-- keywords: Client (Filer, Entity) Management -->\n");
  EXPECT_TRUE(
      cut.Errors.join('\n').contains("10-a.md:3: keyword \"Client (Filer\" is cut by a comma"));
}

}  // namespace
}  // namespace helptest

namespace helptest {
namespace {

// A picture with one button whose caption fills most of it, plain space all round.
class HelpPictureMarksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QImage image(width, 90, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 35; y < 45; ++y)
      for (int x = 105; x < 170; ++x) image.setPixelColor(x, y, Qt::black);  // the caption
    ASSERT_TRUE(image.save(shelf.filePath("win.png")));
    ASSERT_TRUE(Write(shelf.filePath("PICTURES.txt"), "win\n"));
    ASSERT_TRUE(Write(shelf.filePath("win.marks"), "bGo\t100 30 75 20\tGo ahead\n"));
    QString error;
    ASSERT_TRUE(pictures.Read(shelf.path(), tree.path(), error)) << error.toStdString();
    fvhelp::AddChapter(guide, "10-a.md", "# A\n## One {#one}\n\n![W](picture:win \"bGo\")\n");
    fvhelp::CheckGuide(guide);
    pictures.Check(guide);
    ASSERT_TRUE(guide.Errors.isEmpty()) << guide.Errors.join('\n').toStdString();
  }
  static bool Red(const QColor& c) { return c.red() > 150 && c.green() < 100 && c.blue() < 100; }

  int width = 300;
  QTemporaryDir tree, shelf, out;
  fvhelp::TPictureShelf pictures;
  fvhelp::TGuide guide;
};

TEST_F(HelpPictureMarksTest, TheNumberStandsBesideTheControlAndLeavesItsCaptionWhole) {
  const QImage marked = pictures.Marked(guide.Pictures.first());
  ASSERT_EQ(marked.size(), QSize(300, 90));
  // The caption is whole: no pixel of the number's disc on it.
  int covered = 0;
  for (int y = 35; y < 45; ++y)
    for (int x = 105; x < 170; ++x) covered += marked.pixelColor(x, y) != QColor(Qt::black);
  EXPECT_EQ(covered, 0);
  // The disc is there, beside the frame (within its own size of it), not inside it.
  QRect disc;
  for (int y = 0; y < marked.height(); ++y)
    for (int x = 0; x < marked.width(); ++x)
      if (Red(marked.pixelColor(x, y)) && !QRect(96, 26, 83, 28).contains(x, y))
        disc |= QRect(x, y, 1, 1);
  ASSERT_FALSE(disc.isNull());
  EXPECT_FALSE(disc.intersects(QRect(100, 30, 75, 20)));
  EXPECT_TRUE(disc.intersects(QRect(100 - 24, 30 - 24, 75 + 48, 20 + 48)))
      << disc.x() << "," << disc.y();
}

// The same picture, wider than a help page shows whole.
class HelpWidePictureTest : public HelpPictureMarksTest {
 protected:
  HelpWidePictureTest() { width = 900; }
};

TEST_F(HelpWidePictureTest, AWidePictureIsScaledToThePageAndItsMarksKeepTheirSize) {
  const QImage wide = pictures.Marked(guide.Pictures.first(), 450);
  EXPECT_EQ(wide.width(), 450);
  EXPECT_EQ(wide.height(), 45);
  // The number's disc is as large as on the picture at its own size.
  auto discWidth = [](const QImage& image) {
    int widest = 0;
    for (int y = 0; y < image.height(); ++y) {
      int run = 0;
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        run = (c.red() > 150 && c.green() < 100) ? run + 1 : 0;
        widest = qMax(widest, run);
      }
    }
    return widest;
  };
  EXPECT_GE(discWidth(wide), 15);
  // The help page's picture is made as wide as the help window's page shows whole, and the
  // page shows it at its own size.
  QString error;
  ASSERT_TRUE(fvhelp::WritePages(guide, out.path(), error, pictures)) << error.toStdString();
  EXPECT_EQ(QImage(out.filePath("html/pictures/fig1-win.png")).size(), QSize(640, 64));
  EXPECT_TRUE(Read(out.filePath("html/one.html")).contains("width=\"640\" height=\"64\""));
}

}  // namespace
}  // namespace helptest
