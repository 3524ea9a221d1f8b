// The Form 1099-LTC window: its description and its registration with the form openers.
#include "forms/1099ltc/fmLTC.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "forms/1099ltc/LTCEFile.h"
#include "forms/1099ltc/LTCFiles.h"
#include "forms/1099ltc/LTCPrint.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "taxchild/SchemaLists.h"

using namespace fvform;

// Create in Register sets this and the destructor clears it. It is null whenever no 1099-LTC
// window exists, so readers such as LTCInsuredSSN test it first.
QPointer<TfvLTC> fvLTC;

namespace {

// Both ends of the date-certified calendar hang on this year: 2015 gives 2005 as the first year
// and 31 December 2015 as the last date.
constexpr int kReportingYear = 2015;  // the last four characters of the program's name

// A field holding only spaces counts as blank, because the text is trimmed before the test.
bool Blank(const fvdb::Dataset& t, const char* field) {
  return t.fieldByName(QString::fromLatin1(field)).asString().trimmed().isEmpty();
}

// Builds the whole description by value. LTCDescription calls it once and keeps the result, so
// nothing in here may depend on the client or return that happens to be open.
TFormDescription BuildDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1099LTC));
  d.RecipientNoun = QStringLiteral("policyholder");
  d.Title1 = QStringLiteral("Long-Term Care\nand Accelerated");
  d.Title2 = QStringLiteral("Death Benefits");
  d.OMBNumber = QStringLiteral("OMB No. 1545-1519");

  // These four controls are built ahead of the box list because each needs a property that Ctl is
  // not given here: auto-advance, a picture, a help topic or a calendar range.
  TBoxControl insZip = Ctl("edInsZip", "InsZip", TControlKind::UpperEdit, 9);
  insZip.AutoAdvance = true;
  TBoxControl insTin = Ctl("edInsTIN", "InsTIN", TControlKind::Edit, 9);
  insTin.Picture = QStringLiteral("*#");  // digits only
  TBoxControl insCity = Ctl("edInsCity", "InsCity", TControlKind::CapEdit, 13);
  insCity.HelpContext = 456;
  TBoxControl certified = Ctl("edCertified", "Certified", TControlKind::Date);
  certified.HelpContext = 458;
  // Its calendar's year list: the ten years before the reporting year and that year.
  certified.CalendarFirstYear = kReportingYear - 10;
  certified.CalendarLastDate = QDate(kReportingYear, 12, 31);

  // The boxes every return needs keep their Tab stop: no right-click choice on them.
  d.RequiredBoxesOfferTabStop = false;
  // The list grows in three steps: the TIN type, the shared policyholder boxes, then the boxes of
  // this form. The sequence matters, since the boxes are held in Tab order.
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("POLICYHOLDER'S"));
  d.Boxes += QVector<TBoxDescription>{
      Box("pnQualified", QStringLiteral("4 Qualified Contract"),
          {Check("chQualified", "Qualified", QStringLiteral("(optional)"))}, 7, 3, 1, true),
      Box("pnDeliveryPoint", QStringLiteral("USPS DP"),
          {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 8, 0, 1, true),
      Box("pnForeign", QStringLiteral("Foreign"), {Check("chForeign", "Foreign", QString())}, 8, 1,
          1, true),
      Money("pnBox1", QStringLiteral("1 Gross long-term care\nbenefits paid"), "edBox1", "Box1", 0,
            4),
      Money("pnBox2", QStringLiteral("2 Accelerated death\nbenefits paid"), "edBox2", "Box2", 0, 5),
      Box("pnTypeOfPayment", QStringLiteral("3 Type of payment:"),
          {Check("chPerDiem", "PerDiem", QStringLiteral("Per diem")),
           Check("chReimbursed", "Reimbursed", QStringLiteral("Reimbursed"))},
          1, 4, 2),
      Box("pnInsTIN", QStringLiteral("INSURED'S taxpayer ID no."), {insTin}, 2, 4),
      Box("pnInsName", QStringLiteral("INSURED'S name"),
          {Ctl("edInsName1", "InsName1", TControlKind::CapEdit, 26),
           Ctl("edInsName2", "InsName2", TControlKind::CapEdit, 26)},
          3, 4, 2),
      Box("pnInsStreet", QStringLiteral("INSURED'S street address (include apt. no)"),
          {Ctl("edInsStreet", "InsStreet", TControlKind::CapEdit, 26),
           Ctl("edInsStreet2", "InsStreet2", TControlKind::CapEdit, 26)},
          4, 4, 2),
      Box("pnInsCity", QStringLiteral("INSURED'S city"), {insCity}, 5, 4),
      Box("pnInsState", QStringLiteral("State"),
          {Ctl("coInsState", "InsState", TControlKind::StateCombo)}, 5, 5),
      Box("pnInsZip", QStringLiteral("Zip Code (9 digit)"), {insZip}, 6, 4),
      Box("pnIllness", QStringLiteral("5 Status of illness indicator (optional)"),
          {Check("chChronic", "Chronic", QStringLiteral("Chronically ill")),
           Check("chTerminal", "Terminal", QStringLiteral("Terminally ill"))},
          7, 4, 2, true),
      Box("pnCertified", QStringLiteral("Date certified"), {certified}, 8, 4, 1, true),
  };
  // Each pair shares one printed code, and LTCCode can return only one digit per pair, so the two
  // flags of a pair should not both be set.
  d.ExclusiveFlags = {{QStringLiteral("PerDiem"), QStringLiteral("Reimbursed")},
                      {QStringLiteral("Chronic"), QStringLiteral("Terminal")}};
  d.PayerHeader.FontPointsMany = 8;  // 8 points with more than four lines
  d.PayerHeader.FontMinLines = 3;
  // The insured's city and ZIP are not in this list. ReturnChecksLast below tests them, and only
  // for a domestic address.
  d.SaveChecks = {
      RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
      RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
      RequiredEntry("edInsTIN", "InsTIN", QStringLiteral("Insured's Social Security")),
      RequiredEntry("edInsName1", "InsName1", QStringLiteral("Insured's Name Line 1")),
      RequiredEntry("edInsStreet", "InsStreet", QStringLiteral("Insured's Street Address")),
      RequiredEntry("coState", "State", QStringLiteral("State"), true),
      RequiredEntry("coInsState", "InsState", QStringLiteral("Insured's State"), true)};
  // Entries with {} bring no function of their own from this form. The other three are computed
  // from the return passed in, so they follow its TIN and flags without being stored.
  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      {"InsuredSSN", fvdb::FieldType::String, 11,
       [](const fvdb::Dataset& t) { return QVariant(LTCInsuredSSN(t)); }},
      {"ZipCode", fvdb::FieldType::String, 9, {}},
      {"TypeOfPayment", fvdb::FieldType::String, 1,
       [](const fvdb::Dataset& t) {
         return QVariant(LTCCode(t, QStringLiteral("PerDiem"), QStringLiteral("Reimbursed")));
       }},
      {"TypeOfIllness", fvdb::FieldType::String, 1,
       [](const fvdb::Dataset& t) {
         return QVariant(LTCCode(t, QStringLiteral("Chronic"), QStringLiteral("Terminal")));
       }},
      {"EDelivers", fvdb::FieldType::String, 150, {}}};
  // Makes one verify check for a field of the insured. The lambda keeps the bare char pointer,
  // which is sound because the callers below pass string literals, and these live as long as the
  // program.
  auto insured = [](const char* field, const char* line, bool domesticOnly) {
    TVerifyCheck c;
    c.Fails = [field, domesticOnly](const TVerifyContext& x) {
      // On a foreign return the city, state and ZIP boxes give way to one line held in InsStreet3,
      // so blank InsCity, InsState and InsZip are no failure there. The name and street checks
      // pass false and apply to both kinds of address.
      if (domesticOnly && x.Return->fieldByName(QStringLiteral("Foreign")).asBoolean())
        return false;
      return Blank(*x.Return, field);
    };
    c.Line = QString::fromLatin1(line);
    return c;
  };
  d.ReturnChecksLast = {insured("InsName1", "Insured name line 1 required", false),
                        insured("InsStreet", "Insured street address line 1 required", false),
                        insured("InsCity", "Insured city required", true),
                        insured("InsState", "Insured state required", true),
                        insured("InsZip", "Insured zip code required", true)};
  d.OmittedMenuItems = {"Customize...", "CFSP Exception Report"};
  // New-return defaults (amounts, counts, flags, B-notice dates), totals and 1096 figures, the
  // Account verify line, Order By and Locate: from the roles of the table's columns.
  DeriveDescriptionLists(d);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5103;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace

// One shared record, holding the return of the last BuildInsuredAddress call. Moving to another
// return does not refresh it, so it has to be built again before each return's address is read.
TInsuredAddressRecord InsuredAddress;

// The mask wins over the dash setting: while the window exists and truncates TINs, SuppressDashes
// is not looked at. Without a main window the TIN is formatted with SuppressDashes off.
QString LTCInsuredSSN(const fvdb::Dataset& t) {
  const QString tin = t.fieldByName(QStringLiteral("InsTIN")).asString();
  const QString ssn = QStringLiteral("SSN");
  if (fvLTC && fvLTC->MailTruncateTINs) return Vexmo::MaskTIN(ssn, tin);
  return Vexmo::FormatTIN(ssn, tin, fvMain && fvMain->Settings().SuppressDashes);
}

// The second test overwrites the first. PerDiem alone gives "1", Reimbursed alone gives "2", both
// give "2", and neither gives an empty string.
QString LTCCode(const fvdb::Dataset& t, const QString& first, const QString& second) {
  QString code;
  if (t.fieldByName(first).asBoolean()) code = QStringLiteral("1");
  if (t.fieldByName(second).asBoolean()) code = QStringLiteral("2");
  return code;
}

// Works from the dataset it is given and touches no global, so it can be used without the window.
// BuildInsuredAddress is the variant that fills the shared record.
TInsuredAddressRecord LTCInsuredAddress(const fvdb::Dataset& t) {
  auto text = [&t](const char* f) {
    return t.fieldByName(QString::fromLatin1(f)).asString().trimmed();
  };
  const QString fullZip = text("InsZip");
  QString zip = fullZip, extension;
  // The ZIP is stored as one run of characters and split after the fifth: "123456789" becomes
  // "12345" and "6789". Five characters or fewer stay whole, with an empty extension.
  if (fullZip.size() > 5) {
    extension = fullZip.mid(5);
    zip = fullZip.left(5);
  }
  // A foreign return prints InsStreet3 as typed. A domestic one composes its last line from city,
  // state and the two ZIP parts.
  const QString last =
      t.fieldByName(QStringLiteral("Foreign")).asBoolean()
          ? text("InsStreet3")
          : Vexmo::FormatCityLineFull(text("InsCity"), text("InsState"), zip, extension).trimmed();
  TInsuredAddressRecord r;
  int n = 0;
  // Blank lines are skipped and the rest move up. With no second name and no second street line,
  // the name, street and city land in Lines[0], [1] and [2]. Five candidates at most keep n inside
  // the six-line array, and the unused lines stay empty.
  for (const QString& line :
       {text("InsName1"), text("InsName2"), text("InsStreet"), text("InsStreet2"), last})
    if (!line.isEmpty()) r.Lines[n++] = line;
  return r;
}

// Built on the first call and kept until the program ends, so the reference stays valid for the
// services that hold it.
const TFormDescription& LTCDescription() {
  static const TFormDescription description = BuildDescription();
  return description;
}

// The base class has created the boxes from the description by now. The widths are read here,
// before chForeignClick can have widened the insured's city box through this class.
TfvLTC::TfvLTC(QWidget* parent) : TFormWindow(LTCDescription(), parent) {
  if (TTaxPanel* p = Box(QStringLiteral("pnInsCity"))) InsCityPanelWidth = p->width();
  if (QWidget* e = Control(QStringLiteral("edInsCity"))) {
    InsCityEditWidth = e->width();
    InsCityEditLeft = e->x();
  }
  if (QWidget* c = Control(QStringLiteral("chCorrectedG"))) c->setProperty("HelpContext", 216);
  // The filter lets eventFilter see double clicks on the insured's state list.
  if (QWidget* c = Control(QStringLiteral("coInsState"))) c->installEventFilter(this);
}

// FormDestroy runs while this is still a complete TfvLTC. The pointer is cleared by hand because
// QPointer resets itself only in the QObject destructor, and until then other code could reach a
// half-destroyed window. The test leaves a newer window's pointer alone.
TfvLTC::~TfvLTC() {
  FormDestroy();
  if (fvLTC == this) fvLTC = nullptr;
}

// Only stores functions: no window, description or print layout is built until one of them is
// called. Create also sets fvLTC, which is how Instance finds the window later.
void TfvLTC::Register() {
  TFormModule module;
  module.CatalogRow = fi1099LTC;
  module.Description = &LTCDescription;
  module.Create = []() -> QWidget* {
    fvLTC = new TfvLTC();
    return fvLTC.data();
  };
  module.Instance = []() -> QWidget* { return fvLTC.data(); };
  module.Print = [] { return LTCPrintLayout(); };  // print layouts (LTCPrint.cpp)
  module.Files = [] { return LTCFileTables(); };  // import, export and backup tables (LTCFiles.cpp)
  module.EFile = [] { return LTCEFileMap(); };  // e-file map
  RegisterFormModule(module);
}

// Replaces the whole record, so no line of the previous return can remain in it.
void TfvLTC::BuildInsuredAddress() { InsuredAddress = LTCInsuredAddress(*txForm); }

// The base class fills the header first, and only then are its lines counted. Five or more lines
// get 8 points, three or four get 10, and with one or two the font stays as the base class left
// it.
bool TfvLTC::RefreshPayerHeader() {
  const bool found = TFormWindow::RefreshPayerHeader();
  const int lines = memoClientInformation->document()->blockCount();
  QFont f = memoClientInformation->font();
  if (lines >= 5)
    f.setPointSize(8);
  else if (lines >= 3)
    f.setPointSize(10);
  memoClientInformation->setFont(f);
  return found;
}

// Brings the insured's boxes in line with the Foreign flag. It sets both states in full, so it can
// be called repeatedly and in either direction.
void TfvLTC::chForeignClick() {
  TFormWindow::chForeignClick();
  // Without an active dataset the flag is not read and the domestic layout is shown.
  const bool foreign =
      txForm->active() && txForm->fieldByName(QStringLiteral("Foreign")).asBoolean();
  auto* city = qobject_cast<fvui::DbCapEdit*>(Control(QStringLiteral("edInsCity")));
  TTaxPanel* cityBox = Box(QStringLiteral("pnInsCity"));
  if (!city || !cityBox) return;
  for (const char* n : {"pnInsState", "pnInsZip"})
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(!foreign);
  if (foreign) {
    // The same edit is bound to another column rather than swapped for a second control. InsCity
    // and InsStreet3 are separate columns, so switching the binding copies no text between them.
    city->setDataField(QStringLiteral("InsStreet3"));
    city->setToolTip(
        QStringLiteral("City or town, province or state, country, ZIP or foreign postal code"));
    cityBox->setCaption(
        QStringLiteral("City, province or state, country, ZIP or foreign postal code"));
    if (QWidget* street = Control(QStringLiteral("edInsStreet"))) {
      // The foreign line holds more text, so the edit and its box grow to at least the width of
      // the street line. The domestic branch lifts both minimums again.
      city->setMinimumWidth(street->width());
      if (TTaxPanel* streetBox = Box(QStringLiteral("pnInsStreet")))
        cityBox->setMinimumWidth(streetBox->width());
    }
  } else {
    city->setDataField(QStringLiteral("InsCity"));
    city->setToolTip(QString());
    cityBox->setCaption(QStringLiteral("INSURED'S City"));
    city->setMinimumWidth(0);
    cityBox->setMinimumWidth(0);
  }
  city->setCapitalizeFirst(!fvMain || fvMain->Settings().CapitalizeFirst);
}

// Does nothing when the table cannot be modified. Otherwise the dataset is put into edit state
// first, since the flag is about to be written.
void TfvLTC::edInsCityKeyDown() {
  auto* city = qobject_cast<QLineEdit*>(Control(QStringLiteral("edInsCity")));
  if (!city || !txForm->canModify()) return;
  if (txForm->state() == fvdb::DatasetState::Browse) txForm->edit();
  fvdb::Field& f = txForm->fieldByName(QStringLiteral("Foreign"));
  f.setAsBoolean(!f.asBoolean());
  // Setting the field from code is not a click on the check box, so the boxes are brought up to
  // date explicitly. The text is then selected, ready to be typed over.
  chForeignClick();
  city->selectAll();
}

// F6 acts only while the insured's city has the focus; elsewhere it goes to the base class like
// other keys. SilentAbort is swallowed here because an exception must not leave a Qt event
// handler.
void TfvLTC::keyPressEvent(QKeyEvent* event) {
  QWidget* city = Control(QStringLiteral("edInsCity"));
  if (event->key() == Qt::Key_F6 && city && city->hasFocus()) {
    try {
      edInsCityKeyDown();
    } catch (const fvui::SilentAbort&) {
    }
    return;
  }
  TFormWindow::keyPressEvent(event);
}

// Opens the state list on a double click, then still hands the event to the base class, whose
// answer decides whether it goes further.
bool TfvLTC::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonDblClick &&
      watched->objectName() == QLatin1String("coInsState"))
    if (auto* combo = qobject_cast<QComboBox*>(watched)) combo->showPopup();
  return TFormWindow::eventFilter(watched, event);
}
