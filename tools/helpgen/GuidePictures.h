// The pictures of the program's windows that the guide shows. The program makes them of itself
// at build time (tools/guideshots) into a pictures folder:
//   PICTURES.txt   one line per picture: name, a tab, the source files of its window (paths below
//                  the source tree, blank-separated; a path ending in "/" is every file of that
//                  folder);
//   <name>.png     the picture;
//   <name>.marks   the window's controls: name (empty for a control without one), a tab,
//                  "x y width height" in the picture, a tab, the caption the user reads for it.
// A picture line points a control out by its name, or by its caption in brackets ("[Select]").
// The generator checks every picture line of the guide against the folder (the picture is
// there, it is not older than any source file of its window, each control it points out is in
// the window) and draws the pointed-out controls' numbers onto the picture it places.
// It never writes into the pictures folder: what it places goes to the output folder.
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QRect>
#include <QString>
#include <QStringList>

#include "tools/helpgen/GuideSource.h"

namespace fvhelp {

struct TPictureControl {
  QString Name;
  QRect Rect;
  QString Caption;
};

struct TShelfPicture {
  QString Name;
  QString ImagePath;
  QStringList Sources;
  QList<TPictureControl> Controls;
  const TPictureControl* Control(const QString& name) const;
};

class TPictureShelf {
 public:
  // No folder: a guide without picture lines.
  TPictureShelf() = default;
  // Reads the folder's PICTURES.txt and marks files; sources are found below `sourceRoot`.
  // False with `error` set when PICTURES.txt cannot be read.
  bool Read(const QString& folder, const QString& sourceRoot, QString& error);
  bool IsEmpty() const { return pictures_.isEmpty(); }
  QString Folder() const { return folder_; }
  const TShelfPicture* Find(const QString& name) const;

  // Adds the faults of the guide's picture lines to its errors ("file:line: ...").
  void Check(TGuide& guide) const;

  // The picture as the guide places it: the pointed-out controls framed and numbered. With a
  // widest size, a wider picture is first scaled down (smoothly) to it; the frames and numbers
  // keep their size. A number stands beside its control, where it covers the least of the
  // picture (not on the control's caption).
  QImage Marked(const TGuidePicture& picture, int widest = 0) const;
  // The legend under the picture: the number and caption of each pointed-out control.
  QStringList Legend(const TGuidePicture& picture) const;

 private:
  QString folder_, sourceRoot_;
  QMap<QString, TShelfPicture> pictures_;
};

// Where the number of a control framed by `frame` stands on the picture (its frames drawn):
// beside the frame or inside its right end, where it hides the least (MarkCover), off the
// numbers `taken` and, where it can, off the other `controls` of the picture.
QPoint MarkPlace(const QImage& picture, const QRect& frame, const QList<QRect>& controls,
                 const QList<QPoint>& taken, int radius);
// How much of the picture a number's disc would hide there: the pixels of the circle that
// differ from its most common shade.
int MarkCover(const QImage& picture, const QRect& disc);

// The figure number of each picture line ("file:line" -> 1, 2 ...), in the guide's order.
QHash<QString, int> FigureNumbers(const TGuide& guide);
QString FigureKey(const TGuidePicture& picture);

}  // namespace fvhelp
