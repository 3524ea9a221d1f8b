// The e-file map of Form 1098-C. See T98CEFile.h.
#include "forms/1098c/T98CEFile.h"

#include <QDate>

namespace t98cefile_detail {

// A date column as the record writes it: no date for an empty one or the zero date.
QVariant DateValue(const TColumnGetter& row, const char* column) {
  const QVariant v = row(QString::fromLatin1(column));
  const QDate d = v.toDate();
  if (v.isNull() || !d.isValid() || d == fvdb::dayZero()) return QDate();
  return d;
}

fvefile::TEFileValue Text(const char* field, const char* column, int width) {
  const QString c = QString::fromLatin1(column);
  return {QString::fromLatin1(field),
          {},
          false,
          [c, width](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
            return row(c).toString().left(width);
          }};
}

fvefile::TEFileValue Date(const char* field, const char* column) {
  return {QString::fromLatin1(field),
          {},
          false,
          [column](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
            return DateValue(row, column);
          }};
}

}  // namespace t98cefile_detail

fvefile::TEFileMap T98CEFileMap() {
  using namespace t98cefile_detail;
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("1098-C");
  m.Slots = fvefile::ColumnSlots({"", "", "", "Box4c", "", "Box6b"});
  m.Values = {{QStringLiteral("TransactionIndicator"), QStringLiteral("Box4a")},
              {QStringLiteral("TransferAfterImprovements"), QStringLiteral("Box5a")},
              {QStringLiteral("TransferBelowFairMarketValue"), QStringLiteral("Box5b")},
              Text("VehicleYear", "Box2b", 4),
              Text("VehicleMake", "Box2c", 11),
              Text("VehicleModel", "Box2d", 11),
              Text("VehicleId", "Box3", 25),
              Text("VehicleDescription", "Box5c", 39),
              Date("ContributionDate", "Box1"),
              {QStringLiteral("GoodsOrServicesProvided"), QStringLiteral("Box6a")},
              {QStringLiteral("IntangibleReligiousBenefits"), QStringLiteral("Box6c")},
              {QStringLiteral("DeductionLimited"), QStringLiteral("Box7")},
              Date("DateOfSale", "Box4b"),
              Text("GoodsAndServices", "Box6cDesc", 16)};
  m.Cfsp = fvefile::TCfspRule::None;
  m.PayerCombinedFiler = false;
  // The odometer mileage: right-aligned in seven positions with leading zeros (a longer text
  // keeps its last seven characters); blank when there is none.
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    const QString miles = row(QStringLiteral("Box2a")).toString();
    if (miles.trimmed().isEmpty()) return QString();
    return miles.right(7).rightJustified(7, QLatin1Char('0'));
  };
  m.PayeeAccount = [](const TColumnGetter&, const fvefile::TEFilePayer&) { return QString(); };
  return m;
}
