// The Form 3921 window: its description and its registration with the form openers.
#include "forms/3921/fm3921.h"

#include "core/FormCatalog.h"
#include "forms/3921/AggregateCopyB.h"
#include "forms/3921/S3921EFile.h"
#include "forms/3921/S3921Files.h"
#include "forms/3921/S3921Print.h"
#include "forms/3921/StockForms.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// Describes the 3921 window, builds windows from that description and hands the form's parts to
// the form registry. The description starts as the stock description shared with Form 3922, gains
// this form's boxes, totals and command, and is then kept as one object read by both the window
// and the registered module. fv3921 tracks the current window: Create sets it, Instance reads it
// and the destructor clears it.
QPointer<Tfv3921> fv3921;

QStringList Box6Lines(const fvdb::Dataset& row) {
  QStringList lines;
  for (const char* c : {"Other1", "Other2", "Other3", "Other4"}) {
    const fvdb::Field* f = row.findField(QString::fromLatin1(c));
    const QString v = f ? f->asString().trimmed() : QString();
    if (!v.isEmpty()) lines << v;
  }
  while (lines.size() < 4) lines << QString();
  return lines;
}

namespace fm3921_detail {

using fvform::Box;
using fvform::Ctl;
using fvform::TBoxDescription;
using fvform::TControlKind;

fvform::TFormDescription Build3921Description() {
  TBoxDescription box6 = Box("pnBox6",
                             QStringLiteral("6 If other than TRANSFEROR, name, address, and EIN of "
                                            "corporation whose stock is being transferred"),
                             {Ctl("edOther1", "Other1", TControlKind::UpperEdit, 25),
                              Ctl("edOther2", "Other2", TControlKind::UpperEdit, 25),
                              Ctl("edOther3", "Other3", TControlKind::UpperEdit, 25),
                              Ctl("edOther4", "Other4", TControlKind::UpperEdit, 25)},
                             4, 4, 2);
  // The box starts at row 4, so it covers rows 4 to 6 and stays clear of the delivery point and
  // foreign boxes that the shared description puts on row 8.
  box6.RowSpan = 3;
  const QVector<TBoxDescription> boxes = {
      fvform::Money("pnBox3", QStringLiteral("3 Exercise price per share"), "edSharePrice",
                    "SharePrice", 2, 4),
      fvform::Money("pnBox4", QStringLiteral("4 Fair market value per share on exercise date"),
                    "edFMV", "FMV", 2, 5),
      Box("pnBox5", QStringLiteral("5 No. of shares transferred"),
          {Ctl("edShares", "SharesTransferred", TControlKind::Edit, 16)}, 3, 4),
      box6,
  };
  // The two amount columns passed here become the columns that may not be negative. The share
  // count is not among them.
  fvform::TFormDescription d = stockforms::StockDescription(
      fi3921, QStringLiteral("Exercise of an\nIncentive Stock"),
      QStringLiteral("Option Under\nSection 422(b)\n(Rev. August 2013)"), boxes,
      {QStringLiteral("SharePrice"), QStringLiteral("FMV")}, QStringLiteral("MM/dd/yyyy"));
  // Box 6 closed up into four description lines (blank lines dropped).
  for (int i = 0; i < 4; ++i)
    d.CalcFields << fvform::TCalcField{
        QStringLiteral("Description%1").arg(i + 1), fvdb::FieldType::String, 25,
        [i](const fvdb::Dataset& t) -> QVariant { return Box6Lines(t).value(i); }};
  // Totals: boxes 3 and 4 make the 1096 total amount; the shares transferred are summed too.
  d.Totals.Columns = {QStringLiteral("SharePrice"), QStringLiteral("FMV")};
  d.Totals.TotalAmountColumns = {QStringLiteral("SharePrice"), QStringLiteral("FMV")};
  d.Totals.FloatColumn = QStringLiteral("SharesTransferred");
  // FloatOf yields 0 for a null or absent share count, so such a return adds nothing to the sum.
  d.Totals.FloatOf = [](const fvdb::Dataset& t) {
    return stockforms::FloatOf(t, QStringLiteral("SharesTransferred"));
  };
  d.FileCommands = {stockforms::AggregateCommand(QStringLiteral("3921"))};
  // Runs after the boxes, calculated fields, totals and command are in place, since the lists can
  // be derived only from what the description already holds.
  fvform::DeriveDescriptionLists(d);
  d.WindowHelpContext = 5124;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fm3921_detail

// Built on the first call and kept until the program ends, so references to it stay valid. It is
// const: a change for one window would be a change for all of them.
const fvform::TFormDescription& T3921Description() {
  static const fvform::TFormDescription description = fm3921_detail::Build3921Description();
  return description;
}

// The names must match the edit names in the description. DressStockWindow passes over a name it
// cannot find, so a renamed date edit would lose its format and picker without any error.
Tfv3921::Tfv3921(QWidget* parent) : TFormWindow(T3921Description(), parent) {
  stockforms::DressStockWindow(
      *this, QStringLiteral("TRANSFEROR"),
      {QStringLiteral("edDateOptionGranted"), QStringLiteral("edDateOptionExercised")});
}

// FormDestroy is called here, while the object is still a Tfv3921. The comparison keeps the end of
// one window from clearing the pointer to another that has since taken its place.
Tfv3921::~Tfv3921() {
  FormDestroy();
  if (fv3921 == this) fv3921 = nullptr;
}

// Only stores functions; no window exists until Create is called. Create does not look at fv3921
// first, so keeping to one window depends on the caller asking Instance beforehand.
void Tfv3921::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi3921;
  module.Description = &T3921Description;
  module.Create = []() -> QWidget* {
    fv3921 = new Tfv3921();
    return fv3921.data();
  };
  module.Instance = []() -> QWidget* { return fv3921.data(); };
  module.Print = [] { return S3921PrintLayout(); };  // print layout and reports (S3921Print.cpp)
  module.Files = [] { return S3921FileTables(); };   // imports, exports, backup (S3921Files.cpp)
  module.EFile = [] { return S3921EFileMap(); };     // e-file map (S3921EFile.cpp)
  fvform::RegisterFormModule(module);
}
