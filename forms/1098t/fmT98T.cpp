// The Form 1098-T window: its description and its registration with the form openers.
#include "forms/1098t/fmT98T.h"

#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1098t/T98TEFile.h"
#include "forms/1098t/T98TFiles.h"
#include "forms/1098t/T98TPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormRollCheck.h"
#include "taxchild/SchemaLists.h"

QPointer<TfvT98T> fvT98T;

namespace t98t_window_detail {

using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;
using fvform::TVerifyCheck;
using fvform::TVerifyContext;

bool NotZero(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asCurrency().stored() != 0;
}
bool Negative(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asCurrency().stored() < 0;
}
bool Flag(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asBoolean();
}

// A check-box box that turns grey while its check box has the focus.
TBoxDescription MarkBox(const char* name, const QString& caption, const char* control,
                        const char* field, int row, int column) {
  TBoxDescription b = fvform::Box(
      name, caption, {fvform::Ctl(control, field, TControlKind::CheckBox)}, row, column);
  b.HighlightOnFocus = true;
  b.Optional = true;  // the user may take it out of the Tab order
  return b;
}

TVerifyCheck Line(std::function<bool(const fvdb::Dataset&)> fails, const char* line) {
  TVerifyCheck c;
  c.Fails = [fails = std::move(fails)](const TVerifyContext& x) { return fails(*x.Return); };
  c.Line = QString::fromLatin1(line);
  return c;
}

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi1098T));
  d.RecipientNoun = QStringLiteral("student");
  d.Title1 = QStringLiteral("Tuition");
  d.Title2 = QStringLiteral("Statement");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1574");
  // The filer is the educational institution.
  d.PayerCaption =
      QStringLiteral("FILER'S name, street address, city, state, ZIP code, and telephone number");
  d.PayerTinCaption = QStringLiteral("FILER'S Federal ID Number");

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("STUDENT'S"));
  for (TBoxDescription& b : d.Boxes)
    if (b.Name == QLatin1String("pnAccount"))
      b.Caption = QStringLiteral("Service Provider / Acct. No. (see instr.)");
  TBoxDescription foreign =
      MarkBox("pnForeign", QStringLiteral("Foreign"), "chForeign", "Foreign", 8, 1);
  d.Boxes += QVector<TBoxDescription>{
      fvform::Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
                  {fvform::Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0,
                  1, true),
      foreign,
      fvform::Money(
          "pnBox1",
          QStringLiteral("1 Payments received for\nqualified tuition and\nrelated expenses"),
          "edBox1", "Box1", 0, 4),
      fvform::Money("pnBox2",
                    QStringLiteral("2 Amounts billed for qualified\ntuition and related expenses"),
                    "edBox2", "Box2", 1, 4),
      MarkBox(
          "pnBox3",
          QStringLiteral(
              "3 Check this box if you have\nchanged your reporting\nmethod for 2015 . . . . ."),
          "chBox3", "Box3", 2, 4),
      fvform::Money("pnBox4", QStringLiteral("4 Adjustments made for a\nprior year"), "edBox4",
                    "Box4", 3, 4),
      fvform::Money("pnBox5", QStringLiteral("5 Scholarships or grants"), "edBox5", "Box5", 3, 5),
      fvform::Money("pnBox6",
                    QStringLiteral("6 Adjustments to\nscholarships or grants\nfor a prior year"),
                    "edBox6", "Box6", 4, 4),
      MarkBox(
          "pnBox7",
          QStringLiteral("7 Check this box if the \namount in box 1 or 2 \nincludes amounts for\n"
                         "an academic period\nbeginning January-\nMarch 2016 . . ."),
          "chBox7", "Box7", 4, 5),
      MarkBox("pnBox8", QStringLiteral("8 Half-time student"), "chHalftime", "Halftime", 5, 4),
      MarkBox("pnBox9", QStringLiteral("9 Graduate student"), "chGraduate", "Graduate", 5, 5),
      fvform::Money("pnBox10", QStringLiteral("10 Reimbursements/Refunds"), "edBox10", "Box10", 6,
                    4),
  };
  // The captions of boxes 1 to 4, 6 and 7 stand on their lines, as the form prints them.
  for (TBoxDescription& b : d.Boxes)
    if (QStringList{"pnBox1", "pnBox2", "pnBox3", "pnBox4", "pnBox6", "pnBox7"}.contains(b.Name))
      b.CaptionOnLines = true;

  // Box 3 and the two student marks go on to the next new return, whatever the setting that
  // repeats city, state and ZIP says.
  d.CarriedFields = {QStringLiteral("Box3"), QStringLiteral("Halftime"),
                     QStringLiteral("Graduate")};

  fvform::TSaveCheck both;
  both.Control = QStringLiteral("edBox1");
  both.Field = QStringLiteral("Box1");
  both.Fails = [](const fvform::TSaveCheckContext& x) {
    if (!NotZero(*x.Return, "Box1") || !NotZero(*x.Return, "Box2")) return false;
    if (x.Window)
      for (const char* n : {"pnBox1", "pnBox2"})
        if (TTaxPanel* p = x.Window->Box(QString::fromLatin1(n))) p->setColor(Qt::yellow);
    return true;
  };
  both.Message = QStringLiteral(
      "Enter either payments received OR amounts billed.\r\n\r\nDo NOT report both!");
  both.Place = fvform::TSaveCheckPlace::AfterCommonSteps;  // after the duplicate-TIN question
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true), both};

  // The payer block: 10 points with three or four lines, 8 with five, as it is with fewer.
  d.PayerHeader.FontPointsMany = 8;
  d.PayerHeader.FontMinLines = 3;
  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 10, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};

  // Verify: the account line, then the form's own, then the negative amounts.
  d.ReturnChecks = {
      fvform::AccountVerifyCheck(),
      Line([](const fvdb::Dataset& t) { return NotZero(t, "Box1") && NotZero(t, "Box2"); },
           "Report either Box 1 or Box 2, not both"),
      Line([](const fvdb::Dataset& t) { return Negative(t, "Box4") || Negative(t, "Box6"); },
           "IRS assumes adjustments to be negative"),
      Line([](const fvdb::Dataset& t) { return !Flag(t, "Halftime") && !Flag(t, "Graduate"); },
           "A Half-time/Graduate student indicator has not been specified")};
  d.LocateEditControl = QStringLiteral("edBox1");
  d.OmittedMenuItems = {"Customize...", "CFSP Exception Report"};

  fvform::TFileCommand instructions;
  instructions.Caption = QStringLiteral("Student Instructions...");
  instructions.After = QStringLiteral("User Information");
  instructions.Run = [](fvform::TFormWindow& w) {
    if (fvMain) fvMain->SetClientPage1098TInstructions(true);
    w.EditCurrentClient();
    w.RefreshPayerHeader();
  };
  d.FileCommands = {instructions};

  d.CarryTINType = false;  // a new return starts as "SSN"
  // The student's name stands after the apartment in this window's Order By menu.
  d.OrderBy = {{QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
               {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Student Name"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  fvform::DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5120;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace t98t_window_detail

const fvform::TFormDescription& T98TDescription() {
  static const fvform::TFormDescription description = t98t_window_detail::BuildDescription();
  return description;
}

TfvT98T::TfvT98T(QWidget* parent) : TFormWindow(T98TDescription(), parent) {
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit FILER information"));
  // Moving to another return paints the payment boxes white again.
  if (DataSource)
    connect(DataSource, &fvui::DataSource::dataChanged, this, [this](fvdb::Field* field) {
      if (!field) SetPaymentBoxColor(Qt::white);
    });
  // The student instructions print only on form images: the item shows with that printer kind
  // (checked whenever the File menu opens, after the window's own enabling).
  if (QAction* item = MenuItem(QStringLiteral("Student Instructions...")))
    item->setStatusTip(QStringLiteral("Additional Copy B instructions"));
  auto showInstructions = [this] {
    if (QAction* item = MenuItem(QStringLiteral("Student Instructions...")))
      item->setVisible(fvMain && fvMain->Settings().ConfigLGD.startsWith(QLatin1Char('G')));
  };
  showInstructions();
  if (muMainFile) connect(muMainFile, &QMenu::aboutToShow, this, showInstructions);
  // Students certify their TIN on Form W-9S: the W-9 button speaks of that form.
  if (sbW9) {
    sbW9->setText(QStringLiteral("W-9S"));
    disconnect(sbW9, &QToolButton::clicked, nullptr, nullptr);
    connect(sbW9, &QToolButton::clicked, this, [this] { sbW9SClick(); });
  }
}

QString T98TW9StatusText(const QDate& w9Date) {
  return w9Date.isValid() ? QStringLiteral("Form W-9S was printed on ") +
                                w9Date.toString(QStringLiteral("MM/dd/yyyy"))
                          : QStringLiteral("Date W-9S was printed is unknown");
}

void TfvT98T::sbW9SClick() {
  const fvdb::Field* f =
      txForm && txForm->active() ? txForm->findField(QStringLiteral("W9Date")) : nullptr;
  const QString text =
      T98TW9StatusText(f && !f->isNull() && f->asDateTime() != 0 ? f->asDate() : QDate());
  if (!fvMain) return;
  fvMain->ShowNotification(QStringLiteral("W-9S Status"), text);
  fvMain->ShowStatusText(text);
}

TfvT98T::~TfvT98T() {
  FormDestroy();
  if (fvT98T == this) fvT98T = nullptr;
}

void TfvT98T::SetPaymentBoxColor(const QColor& colour) {
  for (const char* n : {"pnBox1", "pnBox2"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setColor(colour);
}

void TfvT98T::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi1098T;
  module.Description = &T98TDescription;
  module.Create = []() -> QWidget* {
    fvT98T = new TfvT98T();
    return fvT98T.data();
  };
  module.Instance = []() -> QWidget* { return fvT98T.data(); };
  module.Files = [] { return T98TFileTables(); };   // import, export and backup tables
  module.EFile = [] { return T98TEFileMap(); };     // e-file map
  module.Print = [] { return T98TPrintLayout(); };  // print layouts (T98TPrint.cpp)
  fvform::RegisterFormModule(module);
  // The roll forward asks whether the reporting method changed this year: box 3 of every
  // rolled-forward return follows the answer, never last year's box.
  fvfiles::TRollForwardCheck reportingMethod;
  reportingMethod.Caption =
      QStringLiteral("Check if you have changed your reporting method for 2015");
  reportingMethod.HelpContext = 2400;
  reportingMethod.Apply = [](fvdb::Dataset& newReturn, bool checked) {
    newReturn.fieldByName(QStringLiteral("Box3")).setAsBoolean(checked);
  };
  fvfiles::RegisterRollForwardCheck(T98TDescription().ClassName, reportingMethod);
}
