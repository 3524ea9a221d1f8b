// The Form 1098-E window: its description and its registration with the form openers.
#include "forms/1098e/fmT98E.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1098e/T98EEFile.h"
#include "forms/1098e/T98EFiles.h"
#include "forms/1098e/T98EPrint.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvT98E> fvT98E;

namespace t98e_window_detail {

fvform::TFormDescription BuildDescription() {
  using namespace fvform;
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1098E));
  d.RecipientNoun = QStringLiteral("borrower");
  d.Title1 = QStringLiteral("Student\nLoan\nInterest");
  d.Title2 = QStringLiteral("Statement");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1576");
  // The filer is the lender, the recipient of the interest.
  d.PayerCaption = QStringLiteral(
      "RECIPIENT'S/LENDER'S name, address, city, state, ZIP code, and telephone number");
  d.PayerTinCaption = QStringLiteral("RECIPIENT'S Federal ID Number");

  // Box 2's caption on its three lines, as the form prints them; a click on them puts the
  // cursor in the check box without ticking it.
  TBoxDescription box2 =
      Box("pnBox2",
          QStringLiteral("2 Check if box 1 does NOT include loan origination\n"
                         "fees and/or capitalized interest, and the loan was\n"
                         "made before September 1, 2004 .  .  .  .  .  .  .  ."),
          {Check("chBox2", "Box2", QString())}, 2, 4, 2, true);
  box2.CaptionOnLines = true;
  box2.HighlightOnFocus = true;
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 1, 1, true);
  foreign.HighlightOnFocus = true;
  TBoxControl dp = Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2);

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("BORROWER'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"), {dp}, 8, 0, 1, true),
      foreign,
      Money("pnBox1", QStringLiteral("1 Student loan interest received by lender"), "edBox1",
            "Box1", 0, 4),
      box2,
  };
  d.PayerHeader.FontPointsMany = 8;  // 8 points with more than four lines
  d.PayerHeader.FontMinLines = 3;    // 10 points with three or four
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  d.LocateEditControl = QStringLiteral("edBox1");
  // The borrower's name stands after the apartment in this window's Order By menu.
  d.OrderBy = {{QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
               {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Borrower Name"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  // A new return is always for an SSN: the last return's TIN type is not carried.
  d.AfterInsert = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("TINType")).setAsString(QStringLiteral("SSN"));
  };
  d.OmittedMenuItems = {"Customize...", "CFSP Exception Report"};
  // New-return defaults (box 1 zero, box 2 clear), totals and 1096 figures (box 1), the Account
  // verify line, Order By ("Borrower Name") and Locate ("Borrower's Name"): from the roles of
  // the table's columns.
  d.CarryTINType = false;  // a new return starts as "SSN"
  DeriveDescriptionLists(d);
  // The Locate grid's name column is narrower and its account wider.
  for (fvform::TLocateColumn& c : d.LocateColumns) {
    if (c.Field == QLatin1String("Name1")) c.Width = 19;
    if (c.Field == QLatin1String("Account")) c.Width = 20;
  }
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5119;  // the form's own topic (F1 on the window)
  return d;
}

// Puts the items of `menu` in the order of `captions` ("-": a separator), found by their
// captions without the "&"; items the list does not name keep their order before the last
// separator, so that nothing of the menu is lost.
void ReorderMenu(QMenu* menu, const QStringList& captions) {
  if (!menu) return;
  QList<QAction*> items;
  for (QAction* a : menu->actions()) {
    menu->removeAction(a);
    if (a->isSeparator())
      a->deleteLater();
    else
      items << a;
  }
  auto take = [&items](const QString& caption) -> QAction* {
    for (QAction* a : items)
      if (a->text().remove(QLatin1Char('&')).trimmed() == caption.trimmed()) {
        items.removeOne(a);
        return a;
      }
    return nullptr;
  };
  QList<QAction*> ordered;
  QList<int> separators;
  for (const QString& c : captions) {
    if (c == QLatin1String("-")) {
      separators << static_cast<int>(ordered.size());
      continue;
    }
    if (QAction* a = take(c)) ordered << a;
  }
  const int rest = separators.isEmpty() ? static_cast<int>(ordered.size()) : separators.last();
  for (int i = 0; i < items.size(); ++i) ordered.insert(rest + i, items.at(i));
  for (int& at : separators)
    if (at >= rest) at += static_cast<int>(items.size());
  for (int i = 0; i < ordered.size(); ++i) {
    if (separators.contains(i)) menu->addSeparator();
    menu->addAction(ordered.at(i));
  }
}

}  // namespace t98e_window_detail

const fvform::TFormDescription& T98EDescription() {
  static const fvform::TFormDescription description = t98e_window_detail::BuildDescription();
  return description;
}

TfvT98E::TfvT98E(QWidget* parent) : TFormWindow(T98EDescription(), parent) {
  // The delivery point's box has the topic of its edit.
  if (TTaxPanel* p = Box(QStringLiteral("pnDeliveryPoint"))) p->setProperty("HelpContext", 893);
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit LENDER information"));
  // The File menu of the 1098 windows: the files in and out after Cancel, then e-filing,
  // printing and the reports.
  t98e_window_detail::ReorderMenu(muMainFile, {"Client ID + Form",
                                               "User Information",
                                               "-",
                                               "New",
                                               "Locate...",
                                               "Delete...",
                                               "Totals",
                                               "Save",
                                               "Cancel",
                                               "-",
                                               "Import",
                                               "Export...",
                                               "Backup...",
                                               "Restore...",
                                               "-",
                                               "Electronic Reporting...",
                                               "Simple EFile Instructions",
                                               "-",
                                               "Print Forms...",
                                               "Print Forms for Selected Record...",
                                               "Print and Mail...",
                                               "-",
                                               "Control Report",
                                               "Register Listing",
                                               "Missing TIN Register",
                                               "TIN Matching Error Register",
                                               "-",
                                               "Exit this Form"});
  if (QAction* import = MenuItem(QStringLiteral("Import")))
    t98e_window_detail::ReorderMenu(import->menu(),
                                    {"ASCII Text File...", "Roll Forward Prior Year...",
                                     "Another Client's Returns...", "IRSTAX File..."});
  // Borrowers certify their TIN on Form W-9S: the W-9 button names that form.
  if (sbW9) {
    sbW9->setText(QStringLiteral("W-9S"));
    sbW9->setToolTip(QStringLiteral("W-9S status"));
    disconnect(sbW9, &QToolButton::clicked, nullptr, nullptr);
    connect(sbW9, &QToolButton::clicked, this, [this] {
      const fvdb::Field* f =
          txForm && txForm->active() ? txForm->findField(QStringLiteral("W9Date")) : nullptr;
      const bool known = f && !f->isNull() && f->asDateTime() != 0;
      const QString text = known ? QStringLiteral("Form W-9S was printed on ") +
                                       f->asDate().toString(QStringLiteral("MM/dd/yyyy"))
                                 : QStringLiteral("Date W-9S was printed is unknown");
      if (!fvMain) return;
      fvMain->ShowNotification(QStringLiteral("W-9S Status"), text);
      fvMain->ShowStatusText(text);
    });
  }
}

TfvT98E::~TfvT98E() {
  FormDestroy();
  if (fvT98E == this) fvT98E = nullptr;
}

void TfvT98E::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1098E;
  module.Description = &T98EDescription;
  module.Create = []() -> QWidget* {
    fvT98E = new TfvT98E();
    return fvT98E.data();
  };
  module.Instance = []() -> QWidget* { return fvT98E.data(); };
  module.Print = [] { return T98EPrintLayout(); };  // print layouts (T98EPrint.cpp)
  module.Files = [] { return T98EFileTables(); };   // import, export and backup tables
  module.EFile = [] { return T98EEFileMap(); };     // e-file map
  fvform::RegisterFormModule(module);
}
