// The Form 5498 window: its description and its registration with the form openers.
#include "forms/5498/fm5498.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/5498/EFile5498.h"
#include "forms/5498/Files5498.h"
#include "forms/5498/Print5498.h"
#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "platform/ui/DbEdit.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

QPointer<Tfv5498> fv5498;

const char* const kPostponedYearMessage5498 =
    "Specify the year to which the postponed contribution was credited";

namespace fm5498_detail {

using fvform::Box;
using fvform::Check;
using fvform::Ctl;
using fvform::Money;
using fvform::TBoxControl;
using fvform::TBoxDescription;
using fvform::TControlKind;
using fvform::TFormDescription;
using fvform::TSaveCheck;
using fvform::TSaveCheckContext;

// A box 7 check box with its hint.
TBoxControl KindOfIra(const char* name, const char* field, const char* text, const char* kind) {
  TBoxControl c = Check(name, field, QString::fromLatin1(text));
  c.Hint = QStringLiteral("Check this box, if reporting a rollover~or Fair Market Value for ") +
           QString::fromLatin1(kind) + QStringLiteral(".|");
  return c;
}

TBoxDescription TextBox(const char* panel, const char* caption, const char* edit, const char* field,
                        int maxLength, int row, int column, int help) {
  TBoxControl c = Ctl(edit, field, TControlKind::UpperEdit, maxLength);
  c.HelpContext = help;
  return Box(panel, QString::fromLatin1(caption), {c}, row, column, 1, true);
}

// The RMD date edit's own typing rule, beside the edit's date picture: no complete date after the
// latest RMD date.
class RmdDateValidator : public QValidator {
 public:
  explicit RmdDateValidator(QObject* parent) : QValidator(parent) {}
  State validate(QString& input, int&) const override {
    const QDate d = fvui::DbDateEdit::parseDate(input, QStringLiteral("MM/DD/YYYY"));
    return d.isValid() && d > LatestRmdDate5498() ? Invalid : Acceptable;
  }
};

TFormDescription BuildDescription() {
  TFormDescription d;
  fvform::SetIdentity(d, fvform::FormIdentity(fi5498));
  d.RecipientNoun = QStringLiteral("participant");
  d.Title1 = QStringLiteral("IRA\nContribution");
  d.Title2 = QStringLiteral("Information");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0747");
  d.ClientSize = QSize(734, 464);  // the window's client area at 96 dpi

  TBoxControl cfsp = Ctl("coCFSP", "CFSP", TControlKind::CFSPCombo);
  cfsp.HelpContext = 806;
  TBoxDescription box7 =
      Box("pnBox7", QStringLiteral("7 Indicates the kind of IRA reported, if applicable"),
          {KindOfIra("chIRA", "IRAInd", "(IRA)", "an IRA"),
           KindOfIra("chSEP", "SEPInd", "(SEP)", "a SEP"),
           KindOfIra("chSIMPLE", "SIMPLEInd", "(SIMPLE)", "a SIMPLE"),
           KindOfIra("chRothIRA", "RothIRAInd", "(Roth IRA)", "a Roth IRA")},
          4, 4, 2);
  box7.Optional = true;  // right-click: the tab-stop choice of the four kinds of IRA
  TBoxControl rmd = Check("chRMDIndicator", "RMDInd", QString());
  rmd.HelpContext = 887;
  TBoxDescription box11 =
      Box("pnBox11", QStringLiteral("11 Check if RMD for 2016"), {rmd}, 6, 5, 1, true);
  box11.HighlightOnFocus = true;
  // The RMD date's calendar: its year list from the prior reporting year, no day after the
  // latest RMD date.
  TBoxControl rmdDate = Ctl("ed12a", "Box12a", TControlKind::Date);
  rmdDate.CalendarFirstYear = QStringLiteral("VO2014").right(4).toInt();
  rmdDate.CalendarLastDate = LatestRmdDate5498();
  TBoxControl year = Ctl("ed13b", "Box13b", TControlKind::Edit, 4);
  year.Picture = QStringLiteral("199#,20{0,1}#");  // 1990 to 2019
  year.Hint = QStringLiteral("Year to which the postponed contribution was credited|");
  TBoxDescription foreign = Box("pnForeign", QStringLiteral("Foreign"),
                                {Check("chForeign", "Foreign", QString())}, 8, 2, 1, true);
  foreign.HighlightOnFocus = true;
  // The shaded box of the printed form left of box 14a, without a field: a click on it focuses
  // nothing.
  TBoxDescription shade = Box("pnShade14a", QString(), {}, 9, 3);
  shade.ClickFocuses = false;

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  d.Boxes = {fvform::TinTypeBox()};
  d.Boxes += fvform::RecipientBoxes(QStringLiteral("PARTICIPANT'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnCFSP", QStringLiteral("CFSP"), {cfsp}, 8, 0),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 1, 1, true),
      foreign,
      Box("pnEmail", QStringLiteral("Email"), {Ctl("edEmail", "Email", TControlKind::Edit, 40)}, 9,
          0, 3),
      Money("pnBox1",
            QStringLiteral("1 IRA contributions (other\nthan amounts in boxes\n2-4, 8-10, 13a, "
                           "and 14a)"),
            "edIRA", "IRA", 0, 4),
      Money("pnBox2", QStringLiteral("2 Rollover contributions"), "edRollover", "Rollover", 1, 4),
      Money("pnBox3", QStringLiteral("3 Roth IRA conversion amt."), "edRothIRAConversion",
            "RothIRAConversion", 2, 4),
      Money("pnBox4", QStringLiteral("4 Recharacterized contrib."), "edRechar", "Rechar", 2, 5),
      Money("pnBox5", QStringLiteral("5 Fair market value\nof account"), "edFairMarket",
            "FairMarket", 3, 4),
      Money("pnBox6", QStringLiteral("6 Life insurance cost\nincluded in box 1"), "edLifeInsurance",
            "LifeInsurance", 3, 5),
      box7,
      Money("pnBox8", QStringLiteral("8 SEP contributions"), "edSEP", "SEP", 5, 4),
      Money("pnBox9", QStringLiteral("9 SIMPLE contributions"), "edSIMPLE", "SIMPLE", 5, 5),
      Money("pnBox10", QStringLiteral("10 Roth IRA contributions"), "edRothIRA", "RothIRA", 6, 4),
      box11,
      Box("pn12a", QStringLiteral("12a RMD Date"), {rmdDate}, 7, 4, 1, true),
      Money("pn12b", QStringLiteral("12b RMD Amount"), "ed12b", "Box12b", 7, 5),
      Money("pn13a", QStringLiteral("13a Postponed contribution"), "ed13a", "Box13a", 8, 4),
      Box("pn13b", QStringLiteral("13b Year"), {year}, 8, 5, 1, true),
      TextBox("pn13c", "13c Code", "ed13c", "Box13c", 8, 8, 6, 2890),
      Money("pn14a", QStringLiteral("14a Repayments"), "ed14a", "Box14a", 9, 4),
      TextBox("pn14b", "14b Code", "ed14b", "Box14b", 2, 9, 5, 2900),
      Money("pn15a", QStringLiteral("15a FMV certain spec assets"), "ed15a", "Box15a", 10, 4),
      TextBox("pn15b", "15b Code(s)", "ed15b", "Box15b", 2, 10, 5, 3850),
      shade,
  };
  // The captions of boxes 1 and 6 stand on their lines, as the form prints them. Boxes 13b and
  // 13c share the right box column as the paper form has them (52 and 82 pixels), so every
  // other box of that column (and box 7 across both) spans the two grid columns they take.
  for (TBoxDescription& b : d.Boxes) {
    if (b.Name == QLatin1String("pnBox1") || b.Name == QLatin1String("pnBox6"))
      b.CaptionOnLines = true;
    if (b.Column + b.ColumnSpan == 6 && b.Name != QLatin1String("pn13b")) ++b.ColumnSpan;
    if (b.Name == QLatin1String("pn13b")) b.Width = 52;
    if (b.Name == QLatin1String("pn13c")) b.Width = 82;
  }

  d.DefaultTINType = QStringLiteral("SSN");
  d.PayerHeader.FontPoints = 10;  // whatever the number of lines
  d.PayerHeader.Telephone = fvform::TPayerTelephone::WhenClientFlag;

  // A postponed contribution names the year it was credited to.
  TSaveCheck postponed;
  postponed.Control = QStringLiteral("ed13b");
  postponed.Field = QStringLiteral("Box13b");
  postponed.Fails = [](const TSaveCheckContext& c) {
    const fvdb::Dataset& t = *c.Return;
    return t.fieldByName(QStringLiteral("Box13a")).asCurrency() != fvdb::Currency() &&
           t.fieldByName(QStringLiteral("Box13b")).asString().trimmed().isEmpty();
  };
  postponed.Message = QString::fromLatin1(kPostponedYearMessage5498);
  d.SaveChecks = {fvform::RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  fvform::RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
                  fvform::RequiredEntry("coState", "State", QStringLiteral("State"), true),
                  postponed};

  d.CalcFields = {{"TaxpayerID", fvdb::FieldType::String, 11, {}},
                  {"ZipCode", fvdb::FieldType::String, 9, {}},
                  {"EDelivers", fvdb::FieldType::String, 150, {}}};
  d.OmittedMenuItems = {"Customize..."};
  d.LocateEditControl = QStringLiteral("edIRA");
  // The RMD date starts at the zero date like the B-notice dates.
  d.ZeroDates = {QStringLiteral("Box12a"), QStringLiteral("B1Date"), QStringLiteral("B2Date")};
  // New-return defaults (amounts, flags), totals and 1096 figures (life insurance and box 15a
  // are information only), the Account and CFSP verify lines, Order By and Locate: from the
  // roles of the table's columns.
  // The participant's name stands after the apartment in this window's Order By menu.
  d.OrderBy = {{QStringLiteral("Account"), QStringLiteral("IX_ACCOUNT")},
               {QStringLiteral("Apartment"), QStringLiteral("IX_APARTMENT")},
               {QStringLiteral("Participant Name"), QStringLiteral("IX_NAME1")},
               {QStringLiteral("Name Control"), QStringLiteral("IX_NAMECONTROL")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  fvform::DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5121;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace fm5498_detail

QDate LatestRmdDate5498() { return QDate(QStringLiteral("FV2015").right(4).toInt() + 2, 12, 31); }

const fvform::TFormDescription& Description5498() {
  static const fvform::TFormDescription description = fm5498_detail::BuildDescription();
  return description;
}

Tfv5498::Tfv5498(QWidget* parent) : TFormWindow(Description5498(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnPayer")))
    p->setCaption(
        QStringLiteral("TRUSTEE'S or ISSUER'S name, street address, city, state, and ZIP code "));
  if (TTaxPanel* p = Box(QStringLiteral("pnPayerTIN")))
    p->setCaption(QStringLiteral("TRUSTEE'S or ISSUER'S ID No."));
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit TRUSTEE information"));
  if (TTaxPanel* p = Box(QStringLiteral("pnShade14a"))) p->setColor(QColor(0xFF, 0x80, 0x80));
  // "CFSP Exception Report" stands right after "Register Listing", without a separator.
  if (QAction* cfsp = MenuItem(QStringLiteral("CFSP Exception Report"))) {
    const QList<QAction*> items = muMainFile->actions();
    const qsizetype at = items.indexOf(cfsp);
    if (at > 0 && items.at(at - 1)->isSeparator()) muMainFile->removeAction(items.at(at - 1));
  }
  if (auto* e = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("ed12a")))) {
    e->setDisplayFormat(QStringLiteral("MM/DD/YYYY"));
    e->setValidator(new fm5498_detail::RmdDateValidator(e));
  }
  // The kinds of IRA start in the panel's red, as they stand while not in focus.
  for (const char* n : {"chIRA", "chSEP", "chSIMPLE", "chRothIRA"})
    if (QWidget* c = Control(QString::fromLatin1(n))) {
      c->installEventFilter(this);
      UnhighlightBoxLabel(c);
    }
}

void Tfv5498::HighlightBoxLabel(QWidget* label) {
  QFont f = label->font();
  f.setUnderline(true);
  label->setFont(f);
  QPalette p = label->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(p);
}

void Tfv5498::UnhighlightBoxLabel(QWidget* label) {
  QFont f = label->font();
  f.setUnderline(false);
  label->setFont(f);
  QPalette p = label->palette();
  const TTaxPanel* box = Box(QStringLiteral("pnBox7"));
  p.setColor(QPalette::WindowText, box ? box->FontColor() : QColor(Qt::red));
  label->setPalette(p);
}

bool Tfv5498::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    const QString name = watched->objectName();
    if (name == QLatin1String("chIRA") || name == QLatin1String("chSEP") ||
        name == QLatin1String("chSIMPLE") || name == QLatin1String("chRothIRA")) {
      auto* label = static_cast<QWidget*>(watched);
      if (event->type() == QEvent::FocusIn)
        HighlightBoxLabel(label);
      else
        UnhighlightBoxLabel(label);
    }
  }
  return TFormWindow::eventFilter(watched, event);
}

Tfv5498::~Tfv5498() {
  FormDestroy();
  if (fv5498 == this) fv5498 = nullptr;
}

void Tfv5498::Register() {
  fvform::TFormModule module;
  module.CatalogRow = fi5498;
  module.Description = &Description5498;
  module.Create = []() -> QWidget* {
    fv5498 = new Tfv5498();
    return fv5498.data();
  };
  module.Instance = []() -> QWidget* { return fv5498.data(); };
  module.Print = [] { return PrintLayout5498(); };  // print layouts and reports
  module.Files = [] { return FileTables5498(); };   // import, export and backup tables
  module.EFile = [] { return EFileMap5498(); };     // e-file map
  fvform::RegisterFormModule(module);
}
