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
  const QFileInfo info(QDir(root).filePath(path));
  if (path.endsWith(QLatin1Char('/'))) {
    if (!info.isDir()) return QString();
    QString newest;
    for (const QFileInfo& f : QDir(info.filePath()).entryInfoList(QDir::Files)) {
      if (newest.isEmpty() || f.lastModified() > when) {
        newest = path + f.fileName();
        when = f.lastModified();
      }
    }
    return newest.isEmpty() ? path : newest;
  }
  if (!info.isFile()) return QString();
  when = info.lastModified();
  return path;
}

const QColor kMarkColor(0xd0, 0x21, 0x21);

}  // namespace guide_pictures_detail

using namespace guide_pictures_detail;

const TPictureControl* TShelfPicture::Control(const QString& name) const {
  // "[Select]": the control captioned "Select" (a control without a name of its own).
  if (name.size() > 2 && name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']'))) {
    const QString caption = name.mid(1, name.size() - 2);
    for (const TPictureControl& c : Controls)
      if (c.Caption == caption) return &c;
    return nullptr;
  }
  for (const TPictureControl& c : Controls)
    if (!c.Name.isEmpty() && c.Name == name) return &c;
  return nullptr;
}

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
    const QStringList parts = line.split(QLatin1Char('\t'));
    TShelfPicture p;
    p.Name = parts.first().trimmed();
    if (parts.size() > 1) p.Sources = parts.at(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    p.ImagePath = QDir(folder).filePath(p.Name + QStringLiteral(".png"));
    bool marksOk = false;
    for (const QString& m :
         ReadLines(QDir(folder).filePath(p.Name + QStringLiteral(".marks")), &marksOk)) {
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

void TPictureShelf::Check(TGuide& guide) const {
  for (const TGuidePicture& g : guide.Pictures) {
    const QString where = g.File + QLatin1Char(':') + QString::number(g.Line) +
                          QStringLiteral(": picture \"") + g.Name + QStringLiteral("\"");
    const TShelfPicture* p = Find(g.Name);
    const QFileInfo image(p ? p->ImagePath : QString());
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

QImage TPictureShelf::Marked(const TGuidePicture& picture) const {
  const TShelfPicture* p = Find(picture.Name);
  if (!p) return QImage();
  QImage image(p->ImagePath);
  if (image.isNull() || picture.Marks.isEmpty()) return image;
  image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  const int radius = 9;
  for (int i = 0; i < picture.Marks.size(); ++i) {
    const TPictureControl* c = p->Control(picture.Marks.at(i));
    if (!c) continue;
    const QRect frame =
        c->Rect.adjusted(-2, -2, 2, 2).intersected(image.rect().adjusted(1, 1, -1, -1));
    painter.setPen(QPen(kMarkColor, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, 3, 3);
    // The number in a disc where it hides least: inside the right end of a wide control (where
    // its text seldom reaches), right of a narrow one, left of it at the picture's edge.
    const int middle = frame.top() + qMin(frame.height() / 2, radius + 2);
    QPoint centre(frame.right() - radius - 3, middle);
    if (frame.width() < 5 * radius) {
      centre = QPoint(frame.right() + radius + 3, middle);
      if (centre.x() > image.width() - radius - 1) centre.setX(frame.left() - radius - 3);
    }
    centre.setX(qBound(radius + 1, centre.x(), image.width() - radius - 1));
    centre.setY(qBound(radius + 1, centre.y(), image.height() - radius - 1));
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

QStringList TPictureShelf::Legend(const TGuidePicture& picture) const {
  const TShelfPicture* p = Find(picture.Name);
  QStringList legend;
  for (int i = 0; i < picture.Marks.size(); ++i) {
    QString caption = picture.MarkCaptions.value(i);
    if (caption.isEmpty() && p)
      if (const TPictureControl* c = p->Control(picture.Marks.at(i))) caption = c->Caption;
    if (caption.isEmpty()) caption = picture.Marks.at(i);
    legend << caption;
  }
  return legend;
}

QString FigureKey(const TGuidePicture& picture) {
  return picture.File + QLatin1Char(':') + QString::number(picture.Line);
}

QHash<QString, int> FigureNumbers(const TGuide& guide) {
  QHash<QString, int> numbers;
  int n = 0;
  for (const TGuidePicture& p : guide.Pictures) numbers.insert(FigureKey(p), ++n);
  return numbers;
}

}  // namespace fvhelp
