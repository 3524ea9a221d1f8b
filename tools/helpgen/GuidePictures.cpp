// The guide's pictures of the program's windows: reading the pictures folder, checking the
// picture lines against it, marking the controls a picture points out.
#include "tools/helpgen/GuidePictures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

namespace fvhelp {

namespace guide_pictures_detail {

// Loads a folder of window pictures with their control lists, checks the guide's picture lines
// against it, and draws numbered frames around the controls a picture points out. Read has to fill
// the shelf first; Check, Marked and Legend then look pictures up through Find and controls
// through Control. Check adds its findings to the guide's own error list. Marked frames the
// controls, then asks MarkPlace for a spot for each number, and MarkPlace weighs its candidates
// with MarkCover. Marked and Legend both follow the order of the picture's marks, which is what
// ties a number to its caption.
QStringList ReadLines(const QString& path, bool* ok) {
  QFile f(path);
  *ok = f.open(QIODevice::ReadOnly);
  if (!*ok) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  return lines;
}

// The newest file of a source path (a folder: its files), with its time; an empty name when the
// path does not exist.
QString NewestSource(const QString& root, const QString& path, QDateTime& when) {
  // A trailing slash in `path` is what makes it a folder. Only the files directly in it count, not
  // those in subfolders.
  const QFileInfo info(QDir(root).filePath(path));
  if (path.endsWith(QLatin1Char('/'))) {
    if (!info.isDir()) return QString();
    QString newest;
    for (const QFileInfo& f : QDir(info.filePath()).entryInfoList(QDir::Files)) {
      // The first file is taken whatever `when` held on entry, so an earlier value cannot hide it.
      if (newest.isEmpty() || f.lastModified() > when) {
        newest = path + f.fileName();
        when = f.lastModified();
      }
    }
    // A folder without files gives back its own path, since an empty name would mean that it does
    // not exist.
    return newest.isEmpty() ? path : newest;
  }
  if (!info.isFile()) return QString();
  when = info.lastModified();
  return path;
}

const QColor kMarkColor(0xd0, 0x21, 0x21);

}  // namespace guide_pictures_detail

using namespace guide_pictures_detail;

// The pointer leads into Controls, so it holds only as long as this picture and its list stay
// unchanged. When several controls match, the first in the list wins.
const TPictureControl* TShelfPicture::Control(const QString& name) const {
  // "[Select]": the control captioned "Select" (a control without a name of its own).
  if (name.size() > 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
    // "[Select]" has 8 characters, so the 6 after the bracket are taken. A bare "[]" fails the
    // size test and is looked up as a name.
    const QString caption = name.mid(1, name.size() - 2);
    for (const TPictureControl& c : Controls)
      if (c.Caption == caption) return &c;
    return nullptr;
  }
  // Controls without a name are passed over here and can be reached only by caption.
  for (const TPictureControl& c : Controls)
    if (!c.Name.isEmpty() && c.Name == name) return &c;
  return nullptr;
}

// Starts afresh on each call, so pointers from an earlier Find must not be kept across it. It
// fails only when PICTURES.txt cannot be read.
bool TPictureShelf::Read(const QString& folder, const QString& sourceRoot, QString& error) {
  folder_ = folder;
  sourceRoot_ = sourceRoot;
  pictures_.clear();
  bool ok = false;
  const QStringList list = ReadLines(QDir(folder).filePath(QStringLiteral("PICTURES.txt")), &ok);
  if (!ok) {
    error = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("PICTURES.txt"))) +
            QStringLiteral(
                ": the list of the program's pictures cannot be read (they are made "
                "by fv_guideshots)");
    return false;
  }
  for (const QString& line : list) {
    if (line.trimmed().isEmpty()) continue;
    // A line is the picture's name, a tab, then its source paths separated by spaces; a name alone
    // means no sources, and so no age check.
    const QStringList parts = line.split(QLatin1Char('\t'));
    TShelfPicture p;
    p.Name = parts.first().trimmed();
    if (parts.size() > 1) p.Sources = parts.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    p.ImagePath = QDir(folder).filePath(p.Name + QStringLiteral(".png"));
    // The flag is not looked at: a picture without a .marks file stays on the shelf with no
    // controls, and Check then reports each mark asked of it.
    bool marksOk = false;
    for (const QString& m :
         ReadLines(QDir(folder).filePath(p.Name + QStringLiteral(".marks")), &marksOk)) {
      // A line such as "OkButton", tab, "10 20 75 23", tab, "OK" gives a control 75 wide and 23
      // high at (10, 20). Lines without exactly four numbers in the second field are skipped, and
      // the caption may be left out.
      const QStringList f = m.split(QLatin1Char('\t'));
      if (f.size() < 2) continue;
      const QStringList r = f.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
      if (r.size() != 4) continue;
      p.Controls << TPictureControl{f.at(0),
                                    QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()),
                                    f.size() > 2 ? f.at(2) : QString()};
    }
    pictures_.insert(p.Name, p);
  }
  return true;
}

const TShelfPicture* TPictureShelf::Find(const QString& name) const {
  const auto it = pictures_.constFind(name);
  return it == pictures_.constEnd() ? nullptr : &*it;
}

// Collects every problem instead of stopping at the first, each under the file and line of the
// picture line that caused it.
void TPictureShelf::Check(TGuide& guide) const {
  for (const TGuidePicture& g : guide.Pictures) {
    const QString where = g.File + QLatin1Char(':') + QString::number(g.Line) +
                          QStringLiteral(": picture \"") + g.Name + QStringLiteral("\"");
    const TShelfPicture* p = Find(g.Name);
    const QFileInfo image(p ? p->ImagePath : QString());
    // Without an image there is nothing to compare, so the source and mark checks are skipped. An
    // empty folder_ only changes the wording.
    if (!p || !image.isFile()) {
      guide.Errors << where + (folder_.isEmpty()
                                   ? QStringLiteral(": no pictures folder was given")
                                   : QStringLiteral(" is missing from ") +
                                         QDir::toNativeSeparators(folder_) +
                                         QStringLiteral(" (the pictures fv_guideshots makes)"));
      continue;
    }
    for (const QString& source : p->Sources) {
      QDateTime when;
      const QString newest = NewestSource(sourceRoot_, source, when);
      if (newest.isEmpty()) {
        // A source that has gone is an error too, as the picture's age could no longer be judged
        // by it.
        guide.Errors << where + QStringLiteral(" names the source ") + source +
                            QStringLiteral(", which is not in the tree");
      } else if (image.lastModified() < when) {
        guide.Errors << where + QStringLiteral(" is older than its window's code (") + newest +
                            QStringLiteral("): make the pictures again (fv_guideshots)");
      }
    }
    for (const QString& mark : g.Marks)
      if (!p->Control(mark))
        guide.Errors << where + QStringLiteral(": the window has no control \"") + mark +
                            QStringLiteral("\" to point out");
  }
}

// Returns a null image when the picture is not on the shelf or cannot be loaded. A `widest` of 0
// or less keeps the full size, and smaller pictures are not enlarged.
QImage TPictureShelf::Marked(const TGuidePicture& picture, int widest) const {
  const TShelfPicture* p = Find(picture.Name);
  if (!p) return QImage();
  QImage image(p->ImagePath);
  if (image.isNull()) return image;
  double scale = 1;
  if (widest > 0 && image.width() > widest) {
    scale = double(widest) / image.width();
    image = image.scaledToWidth(widest, Qt::SmoothTransformation);
  }
  if (picture.Marks.isEmpty()) return image;
  // QPainter cannot draw on every format a PNG may load as, palette images among them, so the
  // picture is brought to one it can.
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  // Control rectangles are in the pixels of the full picture and must shrink with it. At half size
  // (100, 40, 81, 21) becomes (50, 20, 40.5, 10.5), rounded outwards to (50, 20, 41, 11).
  auto scaled = [scale](const QRect& r) {
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale)
        .toAlignedRect();
  };
  const int radius = 9;
  const QRect inside = image.rect().adjusted(1, 1, -1, -1);
  // One entry per mark, an empty one for a mark without a control, so that position i still
  // belongs to mark i.
  QList<QRect> frames;
  for (const QString& mark : picture.Marks)
    if (const TPictureControl* c = p->Control(mark))
      frames << scaled(c->Rect).adjusted(-2, -2, 2, 2).intersected(inside);
    else
      frames << QRect();
  QList<QRect> controls;
  for (const TPictureControl& c : p->Controls) controls << scaled(c.Rect);

  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  for (const QRect& frame : frames) {
    if (frame.isNull()) continue;
    painter.setPen(QPen(kMarkColor, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 3, 3);
  }
  // The numbers go where they hide least of the picture and its frames.
  const QImage framed = image;
  QList<QPoint> discs;
  for (const QRect& frame : frames)
    discs << (frame.isNull() ? QPoint(-1, -1) : MarkPlace(framed, frame, controls, discs, radius));
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  for (int i = 0; i < discs.size(); ++i) {
    const QPoint centre = discs.at(i);
    // A skipped mark still uses up its number: if the second of three is not found, the picture
    // shows 1 and 3, in step with Legend.
    if (centre.x() < 0) continue;
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(kMarkColor);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::white);
    painter.drawText(QRect(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter, QString::number(i + 1));
  }
  painter.end();
  return image;
}

// Tries nine places around the frame and takes the cheapest; on equal cost the earlier in the list
// wins. Numbers are placed one after another, so each depends on those in `taken`.
QPoint MarkPlace(const QImage& picture, const QRect& frame, const QList<QRect>& controls,
                 const QList<QPoint>& taken, int radius) {
  // Beside the frame: left of it, right of it, over its top or under its foot, or inside its
  // right end (an empty part of a wide box).
  const int gap = radius + 3, over = radius + 2;
  // Level with the middle of a low frame but near the top of a tall one: with radius 9, a height
  // of 20 gives 10 below the top, a height of 200 gives 11.
  const int middle = frame.top() + qMin(frame.height() / 2, radius + 2);
  const QList<QPoint> places = {
      {frame.left() - gap, middle},
      {frame.right() + gap, middle},
      {frame.left() + radius, frame.top() - over},
      {frame.right() - radius, frame.top() - over},
      {frame.left() + radius, frame.bottom() + over},
      {frame.right() - radius, frame.bottom() + over},
      {frame.center().x(), frame.top() - over},
      {frame.center().x(), frame.bottom() + over},
      {frame.right() - radius - 4, frame.top() + radius + 4},
  };
  // A centre inside this area leaves the whole disc, and a pixel more, within the picture.
  const QRect room = picture.rect().adjusted(radius + 1, radius + 1, -radius - 1, -radius - 1);
  QPoint best(-1, -1);
  qint64 bestCost = 0;
  for (const QPoint& at : places) {
    if (!room.contains(at)) continue;
    const QRect disc(at.x() - radius, at.y() - radius, 2 * radius + 1, 2 * radius + 1);
    // On the control itself it may hide its caption, the worst place of all.
    qint64 cost = MarkCover(picture, disc) * (frame.contains(at) ? 3 : 1);
    // Never on another number; better in this control's own place than in another control's
    // (a box around it holds it too and does not count).
    for (const QPoint& other : taken)
      if (other.x() >= 0 && (other - at).manhattanLength() < 3 * radius) cost += 1000000;
    for (const QRect& c : controls) {
      // Left out are controls the disc does not touch, those around the frame's centre (the marked
      // control among them), and those centred inside the frame, which are its own parts.
      if (!c.intersects(disc) || c.contains(frame.center()) || frame.contains(c.center())) continue;
      cost += c.contains(at) ? 60 : 20;  // standing in another control names that one
    }
    if (best.x() < 0 || cost < bestCost) {
      best = at;
      bestCost = cost;
    }
  }
  if (best.x() >= 0) return best;
  // Reached when no place leaves room for the disc, as with a frame that fills the picture: the
  // number goes inside the right end, pushed back from the picture's edges.
  QPoint centre(frame.right() - radius - 3, middle);
  centre.setX(qBound(radius + 1, centre.x(), picture.width() - radius - 1));
  centre.setY(qBound(radius + 1, centre.y(), picture.height() - radius - 1));
  return centre;
}

int MarkCover(const QImage& picture, const QRect& disc) {
  // What a disc there would hide: the pixels of its circle that differ from the most common
  // shade under it (text, lines and edges; a plain background hides nothing).
  const QRect area = disc.intersected(picture.rect());
  const QPoint centre = disc.center();
  // A disc 19 wide gives 9 * 9 = 81, compared with squared distances so that no root is needed.
  const int r2 = (disc.width() / 2) * (disc.width() / 2);
  QHash<int, int> shades;
  QList<int> values;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if ((x - centre.x()) * (x - centre.x()) + (y - centre.y()) * (y - centre.y()) > r2) continue;
      const int shade = qGray(picture.pixel(x, y));
      values << shade;
      // Grey values fall into 16 steps of 16, so slight changes in a background still count as one
      // shade.
      ++shades[shade / 16];
    }
  int common = 0, most = -1;
  for (auto it = shades.cbegin(); it != shades.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      common = it.key();
    }
  int cover = 0;
  for (int shade : values)
    if (qAbs(shade / 16 - common) > 2) ++cover;
  return cover;
}

// Gives one line per mark, the first belonging to number 1. The guide's own caption comes first,
// then the control's, then the mark as written, so it also works for a picture that is not on the
// shelf.
QStringList TPictureShelf::Legend(const TGuidePicture& picture) const {
  const TShelfPicture* p = Find(picture.Name);
  QStringList legend;
  for (int i = 0; i < picture.Marks.size(); ++i) {
    // value() gives an empty string past the end of the list, so MarkCaptions may be shorter than
    // Marks.
    QString caption = picture.MarkCaptions.value(i);
    if (caption.isEmpty() && p)
      if (const TPictureControl* c = p->Control(picture.Marks.at(i))) caption = c->Caption;
    if (caption.isEmpty()) caption = picture.Marks.at(i);
    legend << caption;
  }
  return legend;
}

// The place in the guide identifies a figure, not the picture's name, so one picture shown twice
// gets two numbers.
QString FigureKey(const TGuidePicture& picture) {
  return picture.File + QLatin1Char(':') + QString::number(picture.Line);
}

// Counts from 1 in the order of guide.Pictures. Look a number up with the key FigureKey makes.
QHash<QString, int> FigureNumbers(const TGuide& guide) {
  QHash<QString, int> numbers;
  int n = 0;
  for (const TGuidePicture& p : guide.Pictures) numbers.insert(FigureKey(p), ++n);
  return numbers;
}

}  // namespace fvhelp
