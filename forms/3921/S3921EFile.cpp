// The e-file map of Form 3921. See S3921EFile.h.
#include "forms/3921/S3921EFile.h"

#include <QDate>

namespace stockforms {

QVariant EFileDate(const TColumnGetter& row, const QString& column) {
  const QVariant v = row(column);
  if (!v.isValid() || v.isNull()) return QDate();
  // The day number 0 (12/30/1899) is the zero date: no date.
  const QDate d = v.toDate();
  if (!d.isValid() || d == QDate(1899, 12, 30)) return QDate();
  return d;
}

}  // namespace stockforms

fvefile::TEFileMap S3921EFileMap() {
  using fvefile::TEFilePayer;
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("3921");
  // Code 3 box 3 (exercise price per share), code 4 box 4 (fair market value per share).
  m.Slots = fvefile::ColumnSlots({"", "", "SharePrice", "FMV"});
  auto date = [](const char* column) {
    return [c = QString::fromLatin1(column)](const TColumnGetter& row, const TEFilePayer&) {
      return stockforms::EFileDate(row, c);
    };
  };
  m.Values = {
      {"GrantDate", {}, false, date("OptionGranted")},
      {"ExerciseDate", {}, false, date("OptionExercised")},
      {"SharesTransferred", "SharesTransferred"},
      // Box 6: the four lines joined by one blank each (an empty inner line leaves two), the
      // ends trimmed, the first 40 characters.
      {"OtherTransferorInfo",
       {},
       true,
       [](const TColumnGetter& row, const TEFilePayer&) -> QVariant {
         QStringList lines;
         for (const char* c : {"Other1", "Other2", "Other3", "Other4"})
           lines << row(QString::fromLatin1(c)).toString();
         return lines.join(QLatin1Char(' ')).trimmed().left(40).toUpper();
       }},
  };
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  return m;
}
