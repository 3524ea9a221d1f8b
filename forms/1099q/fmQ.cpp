// The Form 1099-Q window: its description and its registration with the form openers.
#include "forms/1099q/fmQ.h"

#include <QEvent>
#include <QLabel>
#include <QLayout>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1099q/QEFile.h"
#include "forms/1099q/QFiles.h"
#include "forms/1099q/QPrint.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

// Describes the 1099-Q window as data and puts a thin window class on top of it. BuildDescription
// fills the boxes, checks and rules once, QDescription shares the result, and TfvQ passes it to
// TFormWindow, then adds two labels and the double-click help that the description does not carry.
// Register hands the form module functions that create and find the window; they meet in fvQ,
// which becomes null when the window is destroyed. Boxes and controls are found by name strings,
// so a renamed panel must be renamed in the constructor and the event filter too.
QPointer<TfvQ> fvQ;

// The extern declaration in fmQ.h gives this constant external linkage. Without that include a
// const pointer would be private to this file, and other users would fail to link.
const char* const kQDistCodes = "1,2,3,4,5,6";

namespace q_window_detail {

using fvform::Box;
using fvform::Check;
using fvform::Ctl;
using fvform::Money;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;

const int kDistCodeHelp = 899;

// Works from hand-set values to derived ones: the identity, the boxes and the rules are in place
// before DeriveDescriptionLists and SetHelpContexts receive the description. A box added after
// those calls would not be there for them to see.
TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1099Q));
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Payments\nFrom");
  d.Title2 = QStringLiteral("Qualified\nEducation\nPrograms");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1760");
  d.PayerCaption = QStringLiteral(
      "PAYER'S/TRUSTEE'S name, address, city, state, ZIP code, and telephone number");
  d.ClientSize = QSize(736, 376);  // the window's client area at 96 dpi

  // Boxes that need more than the helper's arguments are built as locals first. The list further
  // down takes copies, so a property set on a local after that point would be lost.
  TBoxDescription foreign =
      Box("pnForeign", QStringLiteral("Foreign"),
          {Ctl("chForeign", "Foreign", TControlKind::CheckBox)}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  TBoxDescription box4 = Box("pnBox4", QStringLiteral("4 Trustee-to-trustee transfer"),
                             {Ctl("chBox4", "Box4", TControlKind::CheckBox)}, 1, 5);
  box4.HighlightOnFocus = true;
  TBoxDescription box5 =
      Box("pnBox5", QStringLiteral("5 Check one:"),
          {Check("chBox5p", "Box5P", QStringLiteral("Private")),
           Check("chBox5s", "Box5S", QStringLiteral("or State")),
           Check("chBox5c", "Box5C", QStringLiteral("Coverdell ESA .  .  .  ."))},
          2, 4, 2);
  TBoxDescription box6 =
      Box("pnBox6", QStringLiteral("6 Check if the recipient is not\nthe designated beneficiary"),
          {Ctl("chBox6", "Box6", TControlKind::CheckBox)}, 3, 4);
  box6.HighlightOnFocus = true;
  // Takes a single character, and the picture is the shared code list, so a new code is added in
  // kQDistCodes and not here.
  TBoxControl distCode = Ctl("edDistCode", "DistCode", TControlKind::UpperEdit, 1);
  distCode.Picture = QString::fromLatin1(kQDistCodes);
  distCode.HelpContext = kDistCodeHelp;
  TBoxDescription distBox =
      fvform::CodeBox(Box("pnDistCode", QStringLiteral("Distribution Code"), {distCode}, 4, 5));
  distBox.Hint = QStringLiteral("Double-click for distribution codes");
  distBox.FocusCaption = QStringLiteral("F1 for Distribution Codes");
  // This panel holds no control, so there is nothing for a click to focus. The constructor looks
  // it up by this name and puts the explanatory text in it.
  TBoxDescription notUsed = Box("pnPanelNotUsed", QString(), {}, 5, 4, 2);
  notUsed.ClickFocuses = false;

  // Tab order: the recipient block, delivery point and foreign, then the boxes of the form.
  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      foreign,
      Money("pnBox1", QStringLiteral("1 Gross distribution"), "edBox1", "Box1", 0, 4),
      Money("pnBox2", QStringLiteral("2 Earnings"), "edBox2", "Box2", 0, 5),
      Money("pnBox3", QStringLiteral("3 Basis"), "edBox3", "Box3", 1, 4),
      box4,
      box5,
      box6,
      Money("pnFMV", QStringLiteral("FMV of Coverdell ESA"), "edFMV", "FMV", 4, 4),
      distBox,
      notUsed,
  };

  d.DefaultTINType = QStringLiteral("SSN");
  d.LocateEditControl = QStringLiteral("edBox1");
  d.OmittedMenuItems = {QStringLiteral("CFSP Exception Report")};
  // Size 10 with three or four lines, 8 with more; fewer lines keep their size.
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  // At most one kind of program in box 5: checking one clears the other two.
  d.ExclusiveFlags = {{QStringLiteral("Box5P"), QStringLiteral("Box5S")},
                      {QStringLiteral("Box5P"), QStringLiteral("Box5C")},
                      {QStringLiteral("Box5S"), QStringLiteral("Box5C")}};
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  // Box 2 (earnings) may be negative; the other amounts may not.
  d.NotNegativeColumns = {QStringLiteral("Box1"), QStringLiteral("Box3"), QStringLiteral("FMV")};
  // New-return defaults (the four amounts and five indicators, the flags, no B-notice dates),
  // totals with the 1096 figures (box 1 reported, nothing withheld), the Account verify line,
  // Order By and Locate (no CFSP column): from the roles of the table's columns.
  fvform::DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5113;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace q_window_detail

// The function-local static is built on the first call, not at program start, and C++ guarantees
// that this happens once even with several threads. The reference stays valid until the program
// ends.
const fvform::TFormDescription& QDescription() {
  static const fvform::TFormDescription description = q_window_detail::BuildDescription();
  return description;
}

// The base class receives the description before this body runs, and the body then looks up the
// panels by name. A panel that is not found is skipped, which leaves lbPanelNotUsed null, so users
// of that pointer must test it. The labels are children of their panels, and Qt deletes them with
// the panels.
TfvQ::TfvQ(QWidget* parent) : TFormWindow(QDescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnBox5"))) {
    auto* program = new QLabel(QStringLiteral("Qualified tuition program---"), p);
    program->setObjectName(QStringLiteral("lbBox5Program"));
    if (QLayout* l = p->layout()) l->addWidget(program);
  }
  if (TTaxPanel* p = Box(QStringLiteral("pnPanelNotUsed"))) {
    lbPanelNotUsed = new QLabel(
        QStringLiteral("If earnings and basis are not reported for Coverdell ESA (CESA) "
                       "distributions, make no entry in boxes 2 and 3. Instead, report the FMV of "
                       "the CESA as of 12/31/2015 below. An optional distribution code may also "
                       "be entered."),
        p);
    lbPanelNotUsed->setObjectName(QStringLiteral("lbPanelNotUsed"));
    lbPanelNotUsed->setWordWrap(true);
    if (QLayout* l = p->layout()) l->addWidget(lbPanelNotUsed);
  }
  // One name is a box and the other a control, so each is tried as a box first and then as a
  // control. Both need the filter because Qt sends a double-click to the widget under the mouse:
  // the edit, or the panel around it.
  for (const char* n : {"pnDistCode", "edDistCode"}) {
    QWidget* w = Box(QString::fromLatin1(n));
    if (!w) w = Control(QString::fromLatin1(n));
    if (w) w->installEventFilter(this);
  }
}

TfvQ::~TfvQ() {
  FormDestroy();
  // Clears the pointer only if it still refers to this window; the destruction of an earlier
  // window must not wipe out a later one. QPointer would also clear itself, but only further on,
  // in the base class destructors.
  if (fvQ == this) fvQ = nullptr;
}

// Creates no window: it only stores functions for later calls. None of the lambdas captures
// anything, so they stay valid after this function returns.
void TfvQ::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1099Q;
  module.Description = &QDescription;
  // Makes a new window on every call and points fvQ at it, without looking for an existing one.
  // Keeping to a single window therefore depends on the caller asking Instance first, which
  // returns null when there is none. The window gets no parent, so no Qt parent deletes it.
  module.Create = []() -> QWidget* {
    fvQ = new TfvQ();
    return fvQ.data();
  };
  module.Instance = []() -> QWidget* { return fvQ.data(); };
  module.Print = [] { return QPrintLayout(); };  // print layouts (QPrint.cpp)
  module.Files = [] { return QFileTables(); };   // imports, exports, backup (QFiles.cpp)
  module.EFile = [] { return QEFileMap(); };     // e-file map (QEFile.cpp)
  fvform::RegisterFormModule(module);
}

// Does nothing without the edit or the global FVDM. The topic number is read from the edit's
// HelpContext property; an unset property converts to 0, which also means no help.
void TfvQ::edDistCodeDblClick() {
  QWidget* edit = Control(QStringLiteral("edDistCode"));
  if (!edit || !FVDM) return;
  const int context = edit->property("HelpContext").toInt();
  if (context != 0) FVDM->Main().ShowHelpContext(context);
}

bool TfvQ::eventFilter(QObject* watched, QEvent* event) {
  const QString name = watched->objectName();
  if (name == QLatin1String("pnDistCode") || name == QLatin1String("edDistCode")) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      edDistCodeDblClick();
      // Returning true stops the double-click here, so the edit does not go on to select text. The
      // first press of the pair has already reached the widget as usual.
      return true;
    }
  }
  return TFormWindow::eventFilter(watched, event);
}
