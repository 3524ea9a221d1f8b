// The e-file map of Form W-2G. See W2GEFile.h.
#include "forms/w2g/W2GEFile.h"

#include <QDate>

#include "efile/MagBase.h"

namespace w2gefile_detail {

// Builds one text entry of the map: its function reads the column and keeps at most width
// characters, adding no blanks to a shorter value. The column name is captured as a QString copy,
// because the function runs long after this call has returned.
fvefile::TEFileValue Text(const char* field, const char* column, int width) {
  const QString c = QString::fromLatin1(column);
  return {QString::fromLatin1(field),
          {},
          false,
          [c, width](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
            return row(c).toString().left(width);
          }};
}

}  // namespace w2gefile_detail

fvefile::TEFileMap W2GEFileMap() {
  using namespace w2gefile_detail;
  fvefile::TEFileMap m;
  m.FormName = QStringLiteral("W-2G");
  // The place in this list is the amount code, counted from 1, so the four empty names must stay:
  // without them box 7 would move from code 7 to code 3.
  m.Slots = fvefile::ColumnSlots({"Box1", "Box4", "", "", "", "", "Box7"});
  m.Values = {Text("WagerType", "Box3Type", 1),
              {QStringLiteral("DateWon"),
               {},
               false,
               [](const TColumnGetter& row, const fvefile::TEFilePayer&) -> QVariant {
                 const QVariant v = row(QStringLiteral("Box2"));
                 const QDate d = v.toDate();
                 // A date that is missing, invalid or the database's zero date goes out as an
                 // empty QDate, so the zero date does not reach the record as a real day.
                 if (v.isNull() || !d.isValid() || d == fvdb::dayZero()) return QDate();
                 return d;
               }},
              Text("Transaction", "Box5", 15),
              Text("Race", "Box6", 5),
              Text("Cashier", "Box8", 5),
              Text("Window", "Box10", 5),
              Text("FirstId", "Box11", 15),
              Text("SecondId", "Box12", 15)};
  m.StateTaxColumns = {QStringLiteral("Box15")};
  m.LocalTaxColumns = {QStringLiteral("Box17")};
  m.StateColumns = {QStringLiteral("Box13")};
  m.FederalKeepsStateless = true;
  m.Cfsp = fvefile::TCfspRule::StateFile;
  m.CfspStateFiles = {QStringLiteral("WI"), QStringLiteral("IN")};
  m.CfspStateColumn = QStringLiteral("Box13");
  m.PayerCombinedFiler = false;
  // The state trailer of box 13 with the payer's state id (no amount: that is type "A"'s).
  m.SpecialData = [](const TColumnGetter& row, const fvefile::TEFilePayer& payer) {
    return fire::StateTrailer(row(QStringLiteral("Box13")).toString().trimmed().toUpper(),
                              row(QStringLiteral("PayerStateID")).toString(), payer.TINType,
                              payer.TIN, std::nullopt);
  };
  // The account number of the IRS file is box 11, the first identification, trimmed.
  m.PayeeAccount = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    // The column read is Account, not Box11: the window's beforePost handler copies box 11 into it
    // on ordinary stores, and the IRSTAX import does so after filling a return.
    return row(QStringLiteral("Account")).toString().trimmed();
  };
  return m;
}
