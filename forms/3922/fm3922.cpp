// The Form 3922 window: its description and its registration with the form openers.
#include "forms/3922/fm3922.h"

#include "core/FormCatalog.h"
#include "forms/3921/AggregateCopyB.h"
#include "forms/3921/StockForms.h"
#include "forms/3922/S3922EFile.h"
#include "forms/3922/S3922Files.h"
#include "forms/3922/S3922Print.h"
#include "platform/db/Dataset.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// Describes the 3922 window, creates it and registers it together with its print, file and e-file
// tables. The shared stock description supplies the employee block and the first two dates; this
// code adds boxes 3 to 8 and the totals. The window constructor and the module both read the
// single description kept by T3922Description. fv3922 follows the current window from Create to
// its destructor.
QPointer<Tfv3922> fv3922;

namespace fm3922_detail {

using fvform::Box;
using fvform::Ctl;
using fvform::TBoxDescription;
using fvform::TControlKind;

// The box names, edit names and column names set here are looked up as text elsewhere: the
// constructor finds the date edits by name, and the print, file and e-file tables name the same
// columns.
fvform::TFormDescription Build3922Description() {
  const QVector<TBoxDescription> boxes = {
      fvform::Money("pnBox3", QStringLiteral("3 Fair market value per share on grant date"),
                    "edFMVG", "FMVG", 2, 4),
      fvform::Money("pnBox4", QStringLiteral("4 Fair market value per share on exercise date"),
                    "edFMVE", "FMVE", 2, 5),
      fvform::Money("pnBox5", QStringLiteral("5 Exercise price paid / share"), "edSharePrice",
                    "SharePrice", 3, 4),
      Box("pnBox6", QStringLiteral("6 No. of shares transferred"),
          {Ctl("edShares", "SharesTransferred", TControlKind::Edit, 16)}, 3, 5),
      stockforms::DateBox("pnBox7", QStringLiteral("7 Date legal title transferred"),
                          "edLegalTitleTransferred", "TransferDate", 4, 4),
      Box("pnBox8",
          QStringLiteral("8 Exercise price per share determined as if the option was exercised "
                         "on the date shown in box 1"),
          {Ctl("edBox8", "SharePriceDetermined", TControlKind::Money)}, 5, 4, 2),
  };
  // This list serves twice: as the columns that may not be negative and as the columns that are
  // totalled. An amount added here gets both.
  const QStringList amounts = {QStringLiteral("FMVG"), QStringLiteral("FMVE"),
                               QStringLiteral("SharePrice"),
                               QStringLiteral("SharePriceDetermined")};
  fvform::TFormDescription d = stockforms::StockDescription(
      fi3922, QStringLiteral("Transfer of Stock\nAcquired Through"),
      QStringLiteral("an ESPP Under\nSection 423(c)\n(Rev. August 2013)"), boxes, amounts,
      QStringLiteral("MM/dd/yy"));
  // Totals: boxes 3, 4 and 5 make the 1096 total amount; box 8 is summed and shown; the shares
  // transferred are summed too.
  d.Totals.Columns = amounts;
  // Box 8 is left out of the 1096 amount. A return with 10.00, 12.00 and 8.50 in boxes 3 to 5 and
  // 9.00 in box 8 adds 30.50, not 39.50.
  d.Totals.TotalAmountColumns = {QStringLiteral("FMVG"), QStringLiteral("FMVE"),
                                 QStringLiteral("SharePrice")};
  d.Totals.FloatColumn = QStringLiteral("SharesTransferred");
  // The share count is read as a plain number apart from the money columns, with 0 standing in for
  // null.
  d.Totals.FloatOf = [](const fvdb::Dataset& t) {
    return stockforms::FloatOf(t, QStringLiteral("SharesTransferred"));
  };
  d.FileCommands = {stockforms::AggregateCommand(QStringLiteral("3922"))};
  // Has to follow the last change to the boxes, totals and commands, or the derived lists would
  // not reflect it.
  fvform::DeriveDescriptionLists(d);
  d.WindowHelpContext = 5125;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fm3922_detail

const fvform::TFormDescription& T3922Description() {
  static const fvform::TFormDescription description = fm3922_detail::Build3922Description();
  return description;
}

// The base class builds the window from the description before this body runs, so the boxes exist
// when they are looked up. The transfer date is listed beside the two shared dates to get the same
// format and picker.
Tfv3922::Tfv3922(QWidget* parent) : TFormWindow(T3922Description(), parent) {
  stockforms::DressStockWindow(
      *this, QStringLiteral("CORPORATION"),
      {QStringLiteral("edDateOptionGranted"), QStringLiteral("edDateOptionExercised"),
       QStringLiteral("edLegalTitleTransferred")});
}

// The pointer is cleared only if it still refers to this window, so a newer one stays reachable
// through Instance.
Tfv3922::~Tfv3922() {
  FormDestroy();
  if (fv3922 == this) fv3922 = nullptr;
}

void Tfv3922::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi3922;
  module.Description = &T3922Description;
  // The window is made without a parent, so at this point no parent widget will delete it.
  module.Create = []() -> QWidget* {
    fv3922 = new Tfv3922();
    return fv3922.data();
  };
  module.Instance = []() -> QWidget* { return fv3922.data(); };
  // A lambda with no stated return type returns by value, so this and the file tables below are
  // copied at each call; the stored originals cannot be changed through them.
  module.Print = [] { return S3922PrintLayout(); };
  module.Files = [] { return S3922FileTables(); };
  module.EFile = [] { return S3922EFileMap(); };
  fvform::RegisterFormModule(module);
}
