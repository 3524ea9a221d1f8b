// Reading payer groups and payees back from an IRS FIRE transmittal.
#include "efile/FireImport.h"

#include <QFile>

#include "efile/MagViewer.h"

namespace {
// Cuts a transmittal into fixed-length records and walks them in file order: an A record opens a
// new payer, and a B record becomes a payee of the payer opened last, so the grouping rests on
// record order alone. Texts are read through a trimming helper that counts positions from 1, while
// the amounts and the foreign flag are indexed from 0.
QString At(const QByteArray& rec, int from, int width) {
  return QString::fromLatin1(rec.mid(from - 1, width)).trimmed();
}
}  // namespace

// Currency keeps ten-thousandths, so whole cents are multiplied by 100: "000000012550" is 12550
// cents, stored as 1255000, which is 125.50. A blank field gives zero.
Currency ParseCents(const QByteArray& field) {
  const QByteArray t = field.trimmed();
  const bool negative = t.startsWith('-');
  const qint64 cents = (negative ? t.mid(1) : t).toLongLong();
  const Currency value = Currency::fromStored(cents * 100);
  return negative ? -value : value;
}

QList<TFirePayer> ReadFireFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) throw TMagError("Cannot open " + fileName);
  const QByteArray content = f.readAll();
  if (!IsValidTransmittal(content))
    throw TMagError("File specification \"" + fileName +
                    "\" does not comply with IRS Publication 1220");
  QList<TFirePayer> payers;
  for (int at = 0; at + fire::kRecordLength <= content.size(); at += fire::kRecordLength) {
    const QByteArray rec = content.mid(at, fire::kRecordLength);
    if (rec.at(0) == 'A') {
      TFirePayer p;
      p.Year = At(rec, 2, 4);
      p.TIN = At(rec, 12, 9);
      p.TypeOfReturn = At(rec, 26, 2);
      p.Form = fire::FormNameOfType(p.TypeOfReturn);
      p.Name1 = At(rec, 53, 40);
      p.Name2 = At(rec, 93, 40);
      payers.append(p);
    } else if (rec.at(0) == 'B' && !payers.isEmpty()) {
      TFirePayee b;
      b.Corrected = At(rec, 6, 1);
      b.NameControl = At(rec, 7, 4);
      const QString tinType = At(rec, 11, 1);
      b.TINType = tinType == "1" ? "EIN" : tinType == "2" ? "SSN" : "";
      b.TIN = At(rec, 12, 9);
      b.Account = At(rec, 21, 20);
      // The sixteenth amount starts at index 54 + 12 * 15 = 234 and ends at 245, right before the
      // foreign flag at 246.
      for (int i = 0; i < 16; ++i) b.Amounts[i] = ParseCents(rec.mid(54 + 12 * i, 12));
      b.Foreign = rec.at(246) == '1';
      b.Name1 = At(rec, 248, 40);
      b.Name2 = At(rec, 288, 40);
      b.Street = At(rec, 368, 40);
      if (b.Foreign) {
        // A foreign address is one text over the same 51 positions that a domestic one splits into
        // 40 + 2 + 9.
        b.ForeignAddress = At(rec, 448, 51);
      } else {
        b.City = At(rec, 448, 40);
        b.State = At(rec, 488, 2);
        b.Zip = At(rec, 490, 9);
      }
      b.Record = rec;
      payers.last().Payees.append(b);
    }
  }
  return payers;
}
