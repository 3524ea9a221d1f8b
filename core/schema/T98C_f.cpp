// Definition unit T98C_f: the Form 1098-C returns table T00X + client id.
#include "core/schema/T98C_f.h"

#include "core/schema/ReturnLayout.h"
#include "platform/db/Database.h"

const fvdb::TableDef& T00XTableDef() {
  using enum fvdb::FieldType;
  using enum fvdb::ColumnRole;
  using enum fvdb::IndexOption;
  static const fvdb::TableDef def = [] {
    fvdb::TableDef d;
    AddReturnHead(d, false);
    d.add("Box1", Date).role(DateBox);      // box 1: date of contribution
    d.add("Box2a", String, 10).role(Text);  // box 2a: odometer mileage
    d.add("Box2b", String, 4).role(Text);   // box 2b: year
    d.add("Box2c", String, 11).role(Text);  // box 2c: make
    d.add("Box2d", String, 11).role(Text);  // box 2d: model
    d.add("Box3", String, 25).role(Text);   // box 3: vehicle or other identification number
    // box 4a: the donee certifies that the vehicle was sold in an arm's length transaction
    d.add("Box4a", Boolean).role(Flag);
    d.add("Box4b", Date).role(DateBox);     // box 4b: date of sale
    d.add("Box4c", Currency).role(Amount);  // box 4c: gross proceeds from sale
    // box 5a: the donee certifies that the vehicle will not be transferred before completion of
    // material improvements or significant intervening use
    d.add("Box5a", Boolean).role(Flag);
    // box 5b: the donee certifies that the vehicle is to be transferred to a needy individual for
    // significantly below fair market value
    d.add("Box5b", Boolean).role(Flag);
    // box 5c: description of material improvements or significant intervening use and duration of
    // use
    d.add("Box5c", String, 58).role(Text);
    // box 6a: the donee provided goods or services in exchange for the vehicle
    d.add("Box6a", Boolean).role(Flag);
    d.add("Box6b", Currency).role(InfoAmount);  // box 6b: value of goods and services provided
    // box 6c: the goods and services consisted solely of intangible religious benefits
    d.add("Box6c", Boolean).role(Flag);
    // box 6c continued: description of the goods and services provided
    d.add("Box6cDesc", String, 58).role(Text);
    // box 7: the donor may not claim a deduction of more than $500
    d.add("Box7", Boolean).role(Flag);
    AddReturnTail(d);
    d.index("IX_DEFAULT", "Counter", Primary);
    d.index("IX_BULKTINID", "BulkTinId", CaseInsensitive);
    d.index("IX_TIN", "TIN", CaseInsensitive);
    d.index("IX_NAMECONTROL", "NameControl", CaseInsensitive);
    d.index("IX_APARTMENT", "Apartment", CaseInsensitive);
    d.index("IX_NAME1", "Name1;Counter", CaseInsensitive);
    d.index("IX_VIN", "Box3", CaseInsensitive);
    d.index("IX_ZIP", "Zip;ZipExt;DeliveryPoint;Name1", CaseInsensitive);
    return d;
  }();
  return def;
}

void CreateT00XTable(fvdb::Database& db, const QString& clientId) {
  db.createClientTable("T00X", clientId, T00XTableDef());
}
