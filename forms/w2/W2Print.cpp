// The W-2's print layout (see W2Print.h).
#include "forms/w2/W2Print.h"

#include "core/FormCatalog.h"
#include "core/vexmo/Messages.h"
#include "forms/w2/RW2.h"
#include "forms/w2/StateLocal.h"
#include "forms/w2/fmW2.h"
#include "platform/ui/Prompter.h"
#include "forms/w2/W2Forms.h"
#include "forms/w2/W3Print.h"

namespace w2print_detail {

using fvprint::Piece;
using fvprint::TemplateComposition;
using fvprint::TemplatePiece;

// The copies of the form images by their number of templates, and copy A by its name.
void SetCompositions(fvform::TFormPrintLayout& l) {
  // A copy and its strip below it, two a page.
  TemplateComposition two;
  two.Pieces = {Piece(0.5, 0.5, 7.5, 4.17), Piece(0.5, 4.67, 7.5, 0.4)};
  l.Compositions[2] = two;
  // With the instructions in the lower half: one return a page.
  TemplateComposition three;
  three.Pieces = {Piece(0.5, 0.5, 7.5, 4.17), Piece(0.5, 4.67, 7.5, 0.4),
                  Piece(0.5, 5.75, 7.5, 5.0)};
  three.FillsSheet = true;
  l.Compositions[3] = three;
  // The 4-up sheet: only its outer edges are pulled back to the printable area, and the
  // upper and left-hand quarters never start beyond the paper's edge.
  auto quarter = [](double left, double top, bool right, bool lower) {
    TemplatePiece p = Piece(left, top, 3.89, 5.0);
    p.ClipRight = right;
    p.ClipBottom = lower;
    p.ClampLeft = !right;
    p.ClampTop = !lower;
    return p;
  };
  l.Compositions[4] = fvprint::WholeSheet({quarter(0.1875, 0.25, false, false),
                                           quarter(4.35, 0.25, true, false),
                                           quarter(0.25, 5.75, false, true),
                                           quarter(4.35, 5.75, true, true)},
                                          false);
  // Pressure seal on legal paper.
  l.Compositions[5] = fvprint::WholeSheet(
      {Piece(0.52675, 0.5, 3.628125, 4.546875), Piece(4.28125, 0.5, 3.578125, 4.546875),
       Piece(0.52675, 5.308, 3.628125, 4.546875), Piece(4.28125, 5.308, 3.578125, 4.546875),
       Piece(0.5, 10.75, 7.3, 3.0)},
      true);
  // The SSA-approved copy A: W2A with its upper margin strip in the upper half, W2A with its
  // lower strip in the lower half, at fixed places (no nudge, never clipped).
  auto fixed = [](double top, double height, int slot) {
    TemplatePiece p = Piece(0.5, top, 7.5, height);
    p.OnlySlot = slot;
    p.NoNudge = true;
    p.ClipRight = p.ClipBottom = false;
    return p;
  };
  TemplateComposition copyA;
  copyA.Pieces = {fixed(0.5, 4.17, 0), fixed(4.67, 1.33, 0), fixed(0.5, 4.17, 1),
                  fixed(4.67, 0.58, 1)};
  l.CopyCompositions[QStringLiteral("A")] = copyA;
  l.BlankFillerCopies = {QStringLiteral("A")};
}

}  // namespace w2print_detail

fvform::TFormPrintLayout W2PrintLayout() {
  fvform::TFormPrintLayout layout;
  layout.OffsetRow = fiW2;
  layout.SummaryOffsetRow = fiW3;
  layout.ControlReport = [](fvdb::Table& table, const TRegisterClient& client, bool suppress,
                            bool) -> TrptRegister* { return new TrptW2(table, client, suppress); };
  layout.RegisterListing = [](fvdb::Table& table, const TRegisterClient& client,
                              bool suppress) -> Trpt1099Register* {
    return new TrptW2Register(table, client, suppress);
  };
  // Each forms run of Print: with state ids on file and no single record asked for, the
  // State/Local Reporting Filter restricts the run to a reporting state and/or locality
  // ("Cancel" ends a laser or form-image run); otherwise no filter holds.
  layout.ChooseReturns = [](fvform::TFormWindow& w, bool singleRecord) {
    if (!fmStateLocalDialog) fmStateLocalDialog = new TfmStateLocalDialog();
    auto* w2 = qobject_cast<TfvW2*>(&w);
    if (w2 && w2->HasStateIds() && !singleRecord) {
      fmStateLocalDialog->raise();
      return fvui::prompter().execDialog(*fmStateLocalDialog) != TfmStateLocalDialog::AbortResult;
    }
    fmStateLocalDialog->ClearFilter();
    return true;
  };
  layout.PrintsReturn = [](const fvdb::Dataset& ret) {
    return !fmStateLocalDialog ||
           fmStateLocalDialog->AcceptsReturn(
               ret.fieldByName(QStringLiteral("State1")).asString(),
               ret.fieldByName(QStringLiteral("State2")).asString(),
               ret.fieldByName(QStringLiteral("Local1")).asString(),
               ret.fieldByName(QStringLiteral("Local2")).asString());
  };
  layout.DeliveryNameFields = {QStringLiteral("FirstName"), QStringLiteral("LastName")};
  layout.DeliveryNumberField = QStringLiteral("EmployeeId");
  // The employee's street block (no name line) for every copy.
  layout.ExtraAddressLines = [](const fvdb::Dataset& ret) { return W2StreetAddress(ret); };

  // Dot matrix: 33 lines a form, two a page; the left margin is the column offset.
  layout.DotLinesPerForm = 33;
  layout.DotFormsPerPage = 2;
  layout.DotForm = W2DotFormItems();
  layout.DotLeftMargin = [] { return W2DotOffset(); };
  layout.DotGeneralInfo = [] {
    const int width = W2DotWidth();
    if (width != 1 && width != 2) Vexmo::ErrorAbort(QStringLiteral("Invalid width specified for Form W-2"));
    return QStringList{QString::number(width) + QStringLiteral("-Wide, ") +
                       QStringLiteral("Column offset = ") + QString::number(W2DotOffset())};
  };
  layout.DotStatusNameField = QStringLiteral("EmployeeFullName");
  layout.AlignmentSampleOnly = true;
  layout.AlignmentSample = W2AlignmentSample;

  // Laser: two forms a page, the 4-up sheet.
  layout.LaserFormHeight = 33;
  layout.LaserFormsPerPage = 2;
  layout.LaserForm = W2LaserFormItems();
  layout.LaserFourUp = W2LaserFourUpBody();

  // Form images.
  layout.Slots = 2;
  layout.TextFormHeight = 5.5;
  layout.GdiText = W2PreprintedItems();
  layout.Tokens = W2Tokens;
  layout.TagOnCopyCNote = QStringLiteral("W2TAGC");
  w2print_detail::SetCompositions(layout);

  // The W-3 in place of the 1096.
  layout.TransmittalName = QStringLiteral("W-3");
  layout.DotTransmittal = W3DotTransmittal;
  layout.LaserTransmittal = W3LaserTransmittal;
  layout.GdiTransmittal = W3GdiTransmittal;
  return layout;
}
