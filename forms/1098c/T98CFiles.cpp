// The 1098-C tables of the files in and out of the window. See T98CFiles.h.
#include "forms/1098c/T98CFiles.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "taxchild/FormImports.h"
#include "taxchild/FormModule.h"
#include "taxchild/ImportErrors.h"
#include "taxchild/SchemaLists.h"

namespace t98cfiles_detail {

using namespace fvfiles;

// The date of contribution (column 13) and of sale (column 20): empty, or a date.
void CheckDates(const QStringList& v) {
  // The numbers are zero-based indexes into the split line and match the Box1 and Box4b columns of
  // the import table below. QStringList::at needs the index to exist, so the line must hold at
  // least 21 entries before this check runs.
  const struct {
    int column;
    const char* what;
  } dates[] = {{13, "Invalid Contribution Date ("}, {20, "Invalid Date of Sale ("}};
  // The contribution date is checked first, so a line with two bad dates is reported for that one
  // only.
  for (const auto& d : dates) {
    if (v.at(d.column).isEmpty()) continue;
    // The rewritten text is what gets parsed, and it is also what the message shows, so the user
    // may see another spelling than the one in the file.
    const QString text = RewriteImportDate(v.at(d.column));
    QDate date;
    // The parsed date is dropped: this loop only accepts or rejects the line. Storing the value is
    // left to the Date rule of columns 13 and 20.
    if (!Vexmo::TryStrToDate(text, date))
      throw EBadImportData(QString::fromLatin1(d.what) + text + QLatin1Char(')'));
  }
}

// Fills one table set for text import, fixed-position import, export, print-and-mail, roll-forward
// and backup, then derives the remaining lists from it. The order matters at the end, where the
// derived lists are corrected.
TFormFileTables BuildFileTables() {
  TFormFileTables t;
  fvform::SetIdentity(t, fvform::FormIdentity(fi1098C));

  // Text import: 32 columns, the client id last; no account and no e-mail; a line never
  // rolls up into another return, so its amounts are stored as they are.
  TTextImportTable& ti = t.TextImport;
  // Counted from 0, the 32 columns end at 31. Printed is at 30, so the client id at 31 has no
  // entry in the column list.
  ti.ColumnCount = 32;
  ti.CheckTinType = true;
  // Only the common columns 0 to 12 are taken over. This form's own boxes start at 13, and a
  // common column from there on would claim the same place in the line.
  for (const TTextColumn& c : CommonTextColumns())
    if (c.Column < 13) ti.Columns << c;
  // Inserting or moving a column here also means changing the indexes in CheckDates, the column
  // count and the unique column, which all repeat these numbers.
  ti.Columns << TTextColumn(13, QStringLiteral("Box1"), TTextRule::Date)
             << TTextColumn(14, QStringLiteral("Box2a")) << TTextColumn(15, QStringLiteral("Box2b"))
             << TTextColumn(16, QStringLiteral("Box2c")) << TTextColumn(17, QStringLiteral("Box2d"))
             << TTextColumn(18, QStringLiteral("Box3"))
             << TTextColumn(19, QStringLiteral("Box4a"), TTextRule::Flag)
             << TTextColumn(20, QStringLiteral("Box4b"), TTextRule::Date)
             << TTextColumn(21, QStringLiteral("Box4c"), TTextRule::Added)
             << TTextColumn(22, QStringLiteral("Box5a"), TTextRule::Flag)
             << TTextColumn(23, QStringLiteral("Box5b"), TTextRule::Flag)
             << TTextColumn(24, QStringLiteral("Box5c"))
             << TTextColumn(25, QStringLiteral("Box6a"), TTextRule::Flag)
             << TTextColumn(26, QStringLiteral("Box6b"), TTextRule::Added)
             << TTextColumn(27, QStringLiteral("Box6c"), TTextRule::Flag)
             << TTextColumn(28, QStringLiteral("Box6cDesc"))
             << TTextColumn(29, QStringLiteral("Box7"), TTextRule::Flag)
             << TTextColumn(30, QStringLiteral("Printed"), TTextRule::Flag);
  ti.ExtraCheck = CheckDates;
  // Column 18 is Box3, the vehicle identification number, and IX_VIN is the index that goes with
  // it. The window offers the same index as its "Vehicle ID" order, so renaming it touches both
  // places.
  ti.UniqueColumn = 18;
  ti.UniqueIndex = QStringLiteral("IX_VIN");

  // IRSTAX import: the common payee fields but the account, then the vehicle.
  using R = TFireRule;
  using W = TFireWhen;
  // Each entry gives a field, its start position and its width. The vehicle block shows how they
  // join: Box2b takes 549 to 552, Box2c starts at 553 and runs 13 to 565, and Box2d starts at 566.
  // Likewise Box3 ends at 612, Box5c fills 613 to 651 and Box1 begins at 652. The amounts at 91
  // and 115 are two 12-wide amount fields apart, matching amount codes 4 and 6.
  t.FireImport.Columns = {
      // The account number is not taken: zero positions leave it empty.
      TFireColumn(QStringLiteral("Account"), 21, 0, R::Raw),
      TFireColumn(QStringLiteral("Box1"), 652, 8, R::Date8),
      TFireColumn(QStringLiteral("Box2a"), 663, 7),
      TFireColumn(QStringLiteral("Box2b"), 549, 4),
      TFireColumn(QStringLiteral("Box2c"), 553, 13),
      TFireColumn(QStringLiteral("Box2d"), 566, 14),
      TFireColumn(QStringLiteral("Box3"), 588, 25, R::Raw),
      TFireColumn(QStringLiteral("Box4a"), 546, 1, R::Flag, QStringLiteral("1")),
      TFireColumn(QStringLiteral("Box4b"), 723, 8, R::Date8),
      TFireColumn(QStringLiteral("Box5a"), 547, 1, R::Flag, QStringLiteral("1")),
      TFireColumn(QStringLiteral("Box5b"), 548, 1, R::Flag, QStringLiteral("1")),
      TFireColumn(QStringLiteral("Box5c"), 613, 39, R::Raw),
      TFireColumn(QStringLiteral("Box6a"), 660, 1, R::Flag, QStringLiteral("1")),
      TFireColumn(QStringLiteral("Box6c"), 661, 1, R::Flag, QStringLiteral("1")),
      TFireColumn(QStringLiteral("Box6cDesc"), 731, 16),
      TFireColumn(QStringLiteral("Box7"), 662, 1, R::Flag, QStringLiteral("1")),
      TFireColumn(QStringLiteral("Box4c"), 91, 12, R::Amount, {}, W::PaymentYear),
      TFireColumn(QStringLiteral("Box6b"), 115, 12, R::Amount, {}, W::PaymentYear)};

  t.ExportOffered = {
      "Printed",    "Summary",   "Mag",   "NameControl", "Box1",       "Box3",       "Box4a",
      "Box4b",      "Box4c",     "Box5a", "Box5b",       "Box5c",      "Box6a",      "Box6b",
      "Box6c",      "Box6cDesc", "Box7",  "CreateDate",  "CreateUser", "UpdateDate", "UpdateUser",
      "TaxpayerID", "W9Date",    "Box2b", "Box2c",       "Box2d",      "Box2a"};
  // TaxpayerID is not a stored column but one of the calculated fields in the window's
  // description, so this list depends on that field being declared there.
  t.PrintAndMailFields = {"CorrectedG", "TaxpayerID", "Name1",   "Name2", "Street",    "Street2",
                          "Apartment",  "Foreign",    "Street3", "City",  "State",     "Zip",
                          "ZipExt",     "Box1",       "Box2a",   "Box2b", "Box2c",     "Box2d",
                          "Box3",       "Box4a",      "Box4b",   "Box4c", "Box5a",     "Box5b",
                          "Box5c",      "Box6a",      "Box6b",   "Box6c", "Box6cDesc", "Box7"};
  // Holds the correction and printed flags and the boxes of the form. The donor's name, TIN and
  // address are not in it.
  t.RollNewYear = {"CorrectedG", "CorrectedC", "Printed", "Box1",  "Box2a",     "Box2b", "Box2c",
                   "Box2d",      "Box3",       "Box4a",   "Box4b", "Box4c",     "Box5a", "Box5b",
                   "Box5c",      "Box6a",      "Box6b",   "Box6c", "Box6cDesc", "Box7"};
  // The backup file's columns: the vehicle boxes after the address, the later columns at the
  // end (box 2a last); a stored field not named here still goes in, after these.
  t.BackupOrder = {"Id",         "CorrectedG",    "CorrectedC",  "Void",       "Printed",
                   "Summary",    "Mag",           "Foreign",     "TINType",    "TIN",
                   "Name1",      "Name2",         "NameControl", "Street",     "Street2",
                   "Street3",    "Apartment",     "City",        "State",      "Zip",
                   "ZipExt",     "DeliveryPoint", "Box1",        "Box3",       "Box4a",
                   "Box4b",      "Box4c",         "Box5a",       "Box5b",      "Box5c",
                   "Box6a",      "Box6b",         "Box6c",       "Box6cDesc",  "Box7",
                   "CreateDate", "CreateUser",    "UpdateDate",  "UpdateUser", "BulkTinResult",
                   "BulkTinId",  "Email",         "W9Date",      "Notes",      "Box2b",
                   "Box2c",      "RGuid",         "CreateDay",   "UpdateDay",  "Account",
                   "Box2d",      "B1Date",        "B2Date",      "Box2a"};
  TFileListOptions lists;
  // This concerns the derived lists only; the backup order above still names B1Date and B2Date.
  lists.OfferBNoticeDates = false;
  // Called once the lists above are filled, because it works on t itself. The removal of Account
  // has to follow it, or the derived list could bring the name back.
  DeriveFileLists(t, lists);
  // Without an account column the derived lists name none.
  t.RollAlways.removeAll(QStringLiteral("Account"));
  return t;
}

}  // namespace t98cfiles_detail

const fvfiles::TFormFileTables& T98CFileTables() {
  // Built on the first call and kept for the rest of the program, so callers may hold the
  // reference. Initialisation of a local static is thread-safe in C++11 and later.
  static const fvfiles::TFormFileTables tables = t98cfiles_detail::BuildFileTables();
  return tables;
}
