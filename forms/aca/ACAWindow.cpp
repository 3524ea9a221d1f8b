// The shared parts of the 1095 windows. See ACAWindow.h.
#include "forms/aca/ACAWindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

#include "controls/TaxPanel.h"
#include "core/vexmo/Messages.h"
#include "forms/aca/ACAExport.h"
#include "forms/aca/ACAImport.h"
#include "forms/aca/AcaFiles.h"
#include "forms/aca/AcaPrint.h"
#include "forms/aca/AcaRegister.h"
#include "taxchild/ReportPrompts.h"
#include "platform/ui/Guard.h"
#include "platform/ui/SilentAbort.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include <QLabel>
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

using namespace fvform;

namespace aca {

namespace {

// These boxes and the foreign ones below occupy the same columns of row 3 in PersonBoxes, so
// chForeignClick must show one set and hide the other. A box added to that row for one kind of
// address has to be entered in the matching list, or it stays visible under the other kind.
const char* const kAcaDomesticBoxes[] = {"pnCity", "pnState", "pnZip", "pnZipExt",
                                         "pnDeliveryPoint"};
const char* const kAcaForeignBoxes[] = {"pnForeignCity", "pnForeignState", "pnForeignPostalCode",
                                        "pnCountryCode"};

TBoxDescription AcaBox(const char* name, const QString& caption, QVector<TBoxControl> controls,
                       int row, int column, int span, bool optional = false) {
  return Box(name, caption, std::move(controls), row, column, span, optional);
}

// A TIN read as a whole number; 0 when it is not one.
qint64 AcaTinNumber(const QString& tin) {
  // Only a plain run of digits counts: "012345678" gives 12345678, while "123-45-6789" or an empty
  // TIN fails the conversion and gives 0, which adds nothing to a hash total.
  bool ok = false;
  const qint64 n = tin.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}

// The window a description hook of the 1095 windows is handed (every such window is one).
TAcaWindow& Aca(const TFormWindow& w) {
  // The cast is unchecked, so a description filled by SetAcaCommon may only be used to build a
  // TAcaWindow or a class derived from it. The const_cast serves the const hooks, Message and
  // RecordLabel, which just read the totals.
  return static_cast<TAcaWindow&>(const_cast<TFormWindow&>(w));
}

}  // namespace

QVector<TBoxDescription> PersonBoxes(bool withBirthDate) {
  // The numbers that close each entry are row, column and span. The domestic and foreign city
  // lines overlap on purpose: pnCity and pnForeignCity both stand at row 3, column 4, span 3.
  QVector<TBoxDescription> b = {
      AcaBox("pnControl", QStringLiteral("Control Number"),
             {Ctl("edControl", "Control", TControlKind::UpperEdit, 10)}, 0, 4, 2),
      AcaBox("pnTIN", QStringLiteral("Social Security Number"),
             {Ctl("edTIN", "TIN", TControlKind::Digits, 9)}, 0, 6, 2),
      AcaBox("pnNameControl", QStringLiteral("NAME CTRL"),
             {Ctl("edNameControl", "NameControl", TControlKind::UpperEdit, 4)}, 0, 10, 2, true),
      AcaBox("pnFirstName", QStringLiteral("First name"),
             {Ctl("edFirstName", "FirstName", TControlKind::CapEdit, 17)}, 1, 4, 3),
      AcaBox("pnMiddleInitial", QStringLiteral("MI"),
             {Ctl("edMiddleInitial", "MiddleInitial", TControlKind::UpperEdit, 1)}, 1, 7, 1),
      AcaBox("pnLastName", QStringLiteral("Last name"),
             {Ctl("edLastName", "LastName", TControlKind::CapEdit, 20)}, 1, 8, 4),
      AcaBox("pnSuffix", QStringLiteral("Suffix"),
             {Ctl("edSuffix", "Suffix", TControlKind::CapEdit, 3)}, 1, 12, 2),
      AcaBox("pnStreet", QStringLiteral("Street address (including apartment no.)"),
             {Ctl("edStreet", "Street", TControlKind::CapEdit, 48),
              Ctl("edStreet2", "Street2", TControlKind::CapEdit, 48)},
             2, 4, 8),
      AcaBox("pnForeign", QStringLiteral("Foreign"),
             {Check("chForeign", "Foreign", QStringLiteral("Foreign"))}, 2, 12, 2, true),
      AcaBox("pnCity", QStringLiteral("City"),
             {Ctl("edCity", "City", TControlKind::CapEdit, 22)}, 3, 4, 3),
      AcaBox("pnState", QStringLiteral("State"),
             {Ctl("coState", "State", TControlKind::StateCombo)}, 3, 7, 2),
      AcaBox("pnZip", QStringLiteral("Zip Code"), {ZipControl()}, 3, 9, 2),
      AcaBox("pnZipExt", QStringLiteral("Zip Ext."), {ZipExtControl()}, 3, 11, 1, true),
      AcaBox("pnDeliveryPoint", QStringLiteral("DP"),
             {Ctl("edDeliveryPoint", "DeliveryPoint", TControlKind::Digits, 2)}, 3, 12, 2, true),
      AcaBox("pnForeignCity", QStringLiteral("City or town"),
             {Ctl("edForeignCity", "ForeignCity", TControlKind::CapEdit, 17)}, 3, 4, 3),
      AcaBox("pnForeignState", QStringLiteral("State or Province"),
             {Ctl("edForeignState", "ForeignState", TControlKind::CapEdit, 18)}, 3, 7, 2),
      AcaBox("pnForeignPostalCode", QStringLiteral("Postal Code"),
             {Ctl("edForeignPostalCode", "ForeignPostalCode", TControlKind::UpperEdit, 10)}, 3, 9,
             2),
      AcaBox("pnCountryCode", QStringLiteral("CC"),
             {Ctl("coCountryCode", "CountryCode", TControlKind::CountryCombo, 2)}, 3, 11, 3),
  };
  if (withBirthDate) {
    // A date of birth is shown and typed with its four-digit year, with its calendar (whose
    // year list reaches back to 1900) beside it.
    TBoxControl birth = Ctl("edBirthDate", "BirthDate", TControlKind::Date);
    birth.DateFormat = QStringLiteral("MM/DD/YYYY");
    birth.CalendarFirstYear = 1900;
    // Columns 8 and 9 of row 0 are the gap left between the SSN box (6 and 7) and the name control
    // box (10 and 11). A box a form adds to this row must keep clear of them when the birth date
    // is asked for.
    b.push_back(AcaBox("pnBirthDate", QStringLiteral("Date of Birth"), {birth}, 0, 8, 2));
  }
  // The loop writes the flag on every box, so it has to come after the last push_back. Only the
  // Foreign box ends up highlighted on focus.
  for (TBoxDescription& box : b)
    box.HighlightOnFocus = box.Name == QLatin1String("pnForeign");
  return b;
}

QStringList ForeignAddressColumns() {
  // The names must stay equal to the fields bound to the four foreign boxes in PersonBoxes. A
  // foreign column added there but not here would not be handed on to a new return.
  return {QStringLiteral("ForeignCity"), QStringLiteral("ForeignState"),
          QStringLiteral("ForeignPostalCode"), QStringLiteral("CountryCode")};
}

// Two captions differ from their stored columns: Efile is kept in Mag and 1094 in Summary. The
// locate columns in SetAcaCommon use the same pairs.
QVector<TIndicator> AcaIndicators() {
  // Their topics: the indicators', CORRECTED the health-coverage windows' own.
  return {
      {QStringLiteral("chVoid"), QStringLiteral("&VOID"), QStringLiteral("Void"), 189},
      {QStringLiteral("chCorrected"), QStringLiteral("&CORRECTED"), QStringLiteral("Corrected"),
       5304},
      {QStringLiteral("chMag"), QStringLiteral("&Efile"), QStringLiteral("Mag"), 618},
      {QStringLiteral("chSummary"), QStringLiteral("&1094"), QStringLiteral("Summary"), 619},
      {QStringLiteral("chPrinted"), QStringLiteral("&Printed"), QStringLiteral("Printed"), 191}};
}

QVector<TSaveCheck> AcaRequiredEntries() {
  // The trailing true marks the entries that are demanded just for a domestic address. Names and
  // street are required whether or not the return is foreign.
  QVector<TSaveCheck> out = {
      RequiredEntry("edFirstName", "FirstName", QStringLiteral("First name")),
      RequiredEntry("edLastName", "LastName", QStringLiteral("Last name")),
      RequiredEntry("edStreet", "Street", QStringLiteral("Street Address")),
      RequiredEntry("edCity", "City", QStringLiteral("City"), true),
      RequiredEntry("coState", "State", QStringLiteral("State"), true),
      RequiredEntry("edZip", "Zip", QStringLiteral("Zip code"), true)};
  // Rule and place are set in one pass so that all the entries behave alike: they hold for
  // corrected returns too, and a missing name or address is reported before the TIN is looked at.
  for (TSaveCheck& c : out) {
    c.Corrections = TCorrectionsRule::AlsoForCorrections;
    c.Place = TSaveCheckPlace::BeforeTinChecks;
  }
  return out;
}

TSaveCheck UniqueRecordIdQuestion() {
  TSaveCheck c;
  // Placed like the required entries, ahead of the TIN checks. The hook returns nothing, so its
  // answer cannot hold up the save.
  c.Place = TSaveCheckPlace::BeforeTinChecks;
  c.Field = QStringLiteral("CorrectedRecordID");
  c.Run = [](TFormWindow& w) {
    fvdb::Table& t = *w.txForm;
    // Returns not marked as corrected are saved without the prompt.
    if (!t.fieldByName(QStringLiteral("Corrected")).asBoolean()) return;
    // The stored id, trimmed, is the text the box opens with, so OK without typing keeps it.
    const std::optional<QString> id = fvui::prompter().inputBox(
        QStringLiteral("Correction Record Identification"),
        QStringLiteral("Unique Record ID (see XREF file)"),
        t.fieldByName(QStringLiteral("CorrectedRecordID")).asString().trimmed());
    // Cancel gives no value and leaves the field alone, whereas OK on an emptied box stores the
    // empty text. The write needs the record in edit state, which holds while it is being saved.
    if (id) t.fieldByName(QStringLiteral("CorrectedRecordID")).setAsString(*id);
  };
  return c;
}

TFileCommand ClientPageCommand(const QString& caption, const QString& after,
                               void (*setPage)(bool)) {
  TFileCommand c;
  c.Caption = caption;
  c.After = after;
  c.Run = [setPage](TFormWindow& w) {
    // The page has to be chosen before EditCurrentClient opens the client window. A null setter
    // opens it without choosing a page.
    if (setPage) setPage(true);
    w.EditCurrentClient();
    // The filer's data may have been changed in the client window, so the header is read again
    // once it returns.
    w.RefreshPayerHeader();
  };
  c.Enabled = [](const TFormWindow& w) { return w.txForm->active(); };
  return c;
}

void SetAcaCommon(TFormDescription& d) {
  d.Indicators = AcaIndicators();
  d.TinTypeChecks = false;
  d.DefaultTINType = QStringLiteral("SSN");
  // The people of these returns are employees and responsible individuals: a double click on
  // the SSN offers the shared employee list, and every save keeps that list in step.
  d.EmployeeLookup = true;
  // Appended, so that new-row values the caller has already put in stay. The other lists set here
  // are assigned and replace whatever the description held, so a form's own changes to them must
  // follow this call.
  d.NewRowValues.push_back({QStringLiteral("TINType"), QStringLiteral("SSN")});
  // No W-9 requests for these returns: no W-9 status button.
  d.W9Button = false;
  // BuildAcaFileItems looks up none of these captions. An item it rewires must not be put on this
  // list, since its lookup would then have nothing to find and the command would be missing.
  d.OmittedMenuItems = {QStringLiteral("Customize..."),
                        QStringLiteral("Simple EFile Instructions"),
                        QStringLiteral("CFSP Exception Report"),
                        QStringLiteral("TIN Matching Error Register"),
                        QStringLiteral("IRSTAX File..."),
                        QStringLiteral("Verify..."),
                        QStringLiteral("Filtering..."),
                        QStringLiteral("Assign Account Numbers..."),
                        QStringLiteral("Clear Corrected Indicators..."),
                        QStringLiteral("Set Corrected (G) Indicators..."),
                        QStringLiteral("Set Corrected (C) Indicators..."),
                        QStringLiteral("Update Taxpayer Database...")};
  // The summary indicator of these windows is captioned 1094, so the two shared commands that set
  // and clear it are renamed to match.
  d.MenuCaptions = {{QStringLiteral("Clear 1096 Indicators..."),
                     QStringLiteral("Clear 1094 Indicators...")},
                    {QStringLiteral("Set 1096 Indicators..."),
                     QStringLiteral("Set 1094 Indicators...")}};
  // Each pair is the caption offered to the user and the name of the index that gives the order.
  d.OrderBy = {{QStringLiteral("Control No."), QStringLiteral("IX_CONTROL")},
               {QStringLiteral("Last Name"), QStringLiteral("IX_NAME")},
               {QStringLiteral("Natural Order"), QStringLiteral("IX_DEFAULT")},
               {QStringLiteral("Taxpayer ID"), QStringLiteral("IX_TIN")},
               {QStringLiteral("Zip Code"), QStringLiteral("IX_ZIP")}};
  // Each entry gives column, caption, width and a flag. The flag is true for the indicator columns
  // at the end and false for the text and number columns.
  d.LocateColumns = {{QStringLiteral("Control"), QStringLiteral("Control No."), 10, false},
                     {QStringLiteral("LastName"), QStringLiteral("Last Name"), 20, false},
                     {QStringLiteral("FirstName"), QStringLiteral("First Name"), 17, false},
                     {QStringLiteral("MiddleInitial"), QStringLiteral("MI"), 2, false},
                     {QStringLiteral("TIN"), QStringLiteral("SSN"), 11, false},
                     {QStringLiteral("State"), QStringLiteral("ST"), 2, false},
                     {QStringLiteral("Zip"), QStringLiteral("Zip"), 5, false},
                     {QStringLiteral("Counter"), QStringLiteral("ID #"), 6, false},
                     {QStringLiteral("Void"), QStringLiteral("Void"), 4, true},
                     {QStringLiteral("Mag"), QStringLiteral("Efile"), 4, true},
                     {QStringLiteral("Summary"), QStringLiteral("1094"), 4, true},
                     {QStringLiteral("Printed"), QStringLiteral("Printed"), 4, true}};
  d.LocateEditControl = QStringLiteral("edControl");
  // New, Save, Cancel, the indicator tools and Kill This File leave the cursor here.
  d.RecordFocusEdit = QStringLiteral("edControl");
  d.PayerHeader.Telephone = TPayerTelephone::None;
  d.PayerHeader.FontPoints = 10;
  d.PayerHeader.FontPointsMany = 8;
  // A restore puts the backup's returns and covered individuals in place of the client's.
  d.RestoreReplaces = true;
  // Totals: the non-void returns and their covered individuals, each with the hash of their
  // SSNs, shown beside the e-mail box over a blank return; the screen print leaves out the
  // covered individuals and the months.
  d.Totals.MessageBox = QStringLiteral("edEmail");
  d.Totals.MessageOffset = -5;
  // This hook must run once the shared sums are complete, because CountCoveredIndividuals copies
  // the return count and hash from them. Message, RecordLabel and FillRow then read the four
  // totals it leaves on the window.
  d.Totals.AfterSums = [](TFormWindow& w, bool) { Aca(w).CountCoveredIndividuals(); };
  d.Totals.Message = [](const TFormWindow& w) {
    const TAcaWindow& a = Aca(w);
    // The arg calls bind to the last literal alone, and the noun is joined in front of it
    // unchanged. With 3 employees and 5 covered individuals the lines read "Employees = 3" and
    // "Covered Individuals = 5", each followed by its hash.
    return QStringLiteral("Totals (Voids Excluded):\r\r") + a.ReturnsNoun() +
           QStringLiteral(" = %1\rHash of SSN: %2\r\rCovered Individuals = %3\rHash of SSN: %4")
               .arg(a.TotalReturns)
               .arg(a.ReturnHash)
               .arg(a.TotalCovered)
               .arg(a.CoveredHash);
  };
  d.Totals.RecordLabel = [](const TFormWindow& w) {
    const TAcaWindow& a = Aca(w);
    return QStringLiteral("Total %1 = %2, Covered Individuals = %3")
        .arg(a.ReturnsNoun())
        .arg(a.TotalReturns)
        .arg(a.TotalCovered);
  };
  // FillRow and Finish form a pair: what the first hides and highlights, the second puts back. The
  // row handed over is not written to here.
  d.Totals.FillRow = [](TFormWindow& w, fvdb::Dataset&) { Aca(w).ShowTotalsOnWindow(true); };
  d.Totals.Finish = [](TFormWindow& w) { Aca(w).ShowTotalsOnWindow(false); };
  d.Totals.HiddenInPrint = [](TFormWindow& w) { return Aca(w).LeftOutOfTotalsPrint(); };
}

TAcaWindow::TAcaWindow(const TFormDescription& description, QWidget* parent)
    : TFormWindow(description, parent) {
  // The toggled signal also fires when the box changes because another record is shown, so the
  // address boxes follow the record as well as the user's click.
  if (auto* c = qobject_cast<QAbstractButton*>(Control(QStringLiteral("chForeign"))))
    connect(c, &QAbstractButton::toggled, this, [this] { chForeignClick(); });
  // No signal comes for the state the box starts in, so the boxes are set once by hand. Called
  // from a constructor, the virtual call reaches this class's version and not an override in a
  // derived window.
  chForeignClick();
  // A date of birth cannot lie ahead: a two-digit year that would put it there is of the
  // century before.
  if (auto* born = qobject_cast<fvui::DbDateEdit*>(Control(QStringLiteral("edBirthDate"))))
    born->setPastTwoDigitYears(true);
  // The menu items this changes are made by the base class, so it can run only after the base
  // constructor.
  BuildAcaFileItems();
  if (QAction* a = MenuItem(QStringLiteral("Manage Covered Individuals"))) {
    a->setToolTip(QStringLiteral("Add, Change, Delete covered individuals"));
    a->setStatusTip(a->toolTip());
  }
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit FILER information"));
  btURID = new QPushButton(QStringLiteral("View/Edit Unique Record Id"), this);
  btURID->setObjectName(QStringLiteral("btURID"));
  // Without focus of its own, the button leaves the cursor where it was when clicked.
  btURID->setFocusPolicy(Qt::NoFocus);
  connect(btURID, &QPushButton::clicked, this, fvui::guarded([this] { btURIDClick(); }));
  InsertRecordLineButton(btURID, lbRecNo);
  // Visibility depends on the Corrected field and on the dataset state, so both signals are
  // needed: moving to another record may change the first, starting or ending an edit the second.
  connect(DataSource, &fvui::DataSource::dataChanged, this, [this] { UpdateURIDButton(); });
  connect(DataSource, &fvui::DataSource::stateChanged, this, [this] { UpdateURIDButton(); });
  UpdateURIDButton();
}

void TAcaWindow::InsertRecordLineButton(QWidget* button, QWidget* after) {
  // The first row that directly holds the widget is taken, as indexOf gives -1 for the rest. If no
  // row holds it, the button is left out of the layouts.
  for (QHBoxLayout* row : findChildren<QHBoxLayout*>())
    if (const int at = row->indexOf(after); at >= 0) {
      // The button goes directly behind its neighbour. Two buttons inserted after the same widget
      // therefore stand in reverse order: A then B after the label gives label, B, A. To keep the
      // order, pass the earlier button as the neighbour.
      row->insertWidget(at + 1, button);
      return;
    }
}

void TAcaWindow::UpdateURIDButton() {
  if (!btURID) return;
  const fvdb::Table& t = *txForm;
  // The order of the tests matters: the Corrected field is read only once the table is known to be
  // open and browsing.
  btURID->setVisible(t.active() && t.state() == fvdb::DatasetState::Browse &&
                     t.fieldByName(QStringLiteral("Corrected")).asBoolean());
}

void TAcaWindow::btURIDClick() {
  fvdb::Table& t = *txForm;
  // Starting from Browse alone keeps the click from posting an edit the user has in progress.
  if (!t.active() || t.state() != fvdb::DatasetState::Browse || t.isEmpty()) return;
  // No field is changed here. The edit exists so that the post runs the save checks, among them
  // the question from UniqueRecordIdQuestion.
  t.edit();
  t.post();
}

bool TAcaWindow::IsEmployeeForm() const {
  // The comparison is exact and case-sensitive: any noun other than "employee" makes the window
  // one of responsible individuals, which alters its captions, its import kind and the control
  // report's text.
  return Description().RecipientNoun == QLatin1String("employee");
}

void TAcaWindow::BuildAcaFileItems() {
  const bool employees = IsEmployeeForm();
  const QString returnsItem =
      employees ? QStringLiteral("Employees..") : QStringLiteral("Responsible Individuals...");
  const TAcaImportKind returnsKind =
      employees ? TAcaImportKind::Employees : TAcaImportKind::ResponsibleIndividuals;
  // Import > ASCII Text File... > the returns, the covered individuals.
  if (QAction* text = MenuItem(QStringLiteral("ASCII Text File..."))) {
    // The shortcut is taken off the parent item because its sub-items get their own. Qt treats a
    // key sequence shared by two enabled actions as ambiguous and triggers neither.
    text->setShortcut(QKeySequence());
    // Null receiver and slot remove every connection of the signal, the shared import command
    // included, so the item does nothing but open its submenu.
    QObject::disconnect(text, &QAction::triggered, nullptr, nullptr);
    auto* sub = new QMenu(text->text(), muMainFile);
    text->setMenu(sub);
    QAction* rets = sub->addAction(returnsItem);
    rets->setObjectName(QStringLiteral("muMainFileImportReturns"));
    rets->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    connect(rets, &QAction::triggered, this,
            fvui::guarded([this, returnsKind] { RunAcaTextImport(*this, returnsKind); }));
    QAction* covered = sub->addAction(QStringLiteral("Covered Individuals..."));
    covered->setObjectName(QStringLiteral("muMainFileImportCoveredIndividuals"));
    covered->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A));
    connect(covered, &QAction::triggered, this, fvui::guarded([this] {
              // The shortcut works without the menu being opened, when the enabled state may be
              // out of date, so the count is tested again. Covered individuals need a return to be
              // attached to.
              if (txForm->recordCount() > 0)
                RunAcaTextImport(*this, TAcaImportKind::CoveredIndividuals);
            }));
    // The states are worked out at each opening and not kept up to date in between.
    connect(sub, &QMenu::aboutToShow, this, [this, rets, covered] {
      // An import writes records, so it asks for an idle window in Browse whose table may be
      // modified. The export below only reads and does not ask for that right.
      const bool browse = txForm->active() && txForm->state() == fvdb::DatasetState::Browse &&
                          !Busy() && txForm->canModify();
      rets->setEnabled(browse);
      covered->setEnabled(browse && txForm->recordCount() > 0);
    });
  }
  // Export > the returns (the shared export), the covered individuals.
  if (QAction* exportItem = MenuItem(QStringLiteral("Export..."))) {
    exportItem->setShortcut(QKeySequence());
    QObject::disconnect(exportItem, &QAction::triggered, nullptr, nullptr);
    exportItem->setText(QStringLiteral("Export"));
    auto* sub = new QMenu(QStringLiteral("Export"), muMainFile);
    exportItem->setMenu(sub);
    QAction* rets = sub->addAction(employees ? QStringLiteral("Employees...")
                                             : QStringLiteral("Responsible Individuals..."));
    rets->setObjectName(QStringLiteral("muMainFileExportReturns"));
    rets->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
    // The returns still go through the shared export. It is reached from this sub-item now that
    // the parent's own connections are gone.
    connect(rets, &QAction::triggered, this, fvui::guarded([this] { muMainFileExportClick(); }));
    QAction* covered = sub->addAction(QStringLiteral("Covered Individuals..."));
    covered->setObjectName(QStringLiteral("muMainFileExportCoveredIndividuals"));
    covered->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_X));
    connect(covered, &QAction::triggered, this, fvui::guarded([this] { RunCoveredExport(*this); }));
    // Both exports need at least one return on file, unlike the returns' import, which may fill an
    // empty table.
    connect(sub, &QMenu::aboutToShow, this, [this, rets, covered] {
      const bool on = txForm->active() && txForm->state() == fvdb::DatasetState::Browse &&
                      txForm->recordCount() > 0;
      rets->setEnabled(on);
      covered->setEnabled(on);
    });
  }
  // Print Forms and the register listings are the health-coverage forms' own.
  auto rewire = [this](const QString& caption, std::function<void()> run) {
    // A caption that is not in the menu is passed over. Where it is found, the old connections go
    // first, as otherwise one click would run the shared command and this one in turn.
    if (QAction* a = MenuItem(caption)) {
      QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
      connect(a, &QAction::triggered, this, fvui::guarded(std::move(run)));
    }
  };
  rewire(QStringLiteral("Print Forms..."), [this] { RunAcaPrintForms(*this); });
  rewire(QStringLiteral("Print Forms for Selected Record..."), [this] { muAcaPrintSelectedClick(); });
  // Both listings come from one routine: false gives the full register, true the one of missing
  // TINs.
  rewire(QStringLiteral("Register Listing"), [this] { RunAcaRegister(*this, false); });
  rewire(QStringLiteral("Missing TIN Register"), [this] { RunAcaRegister(*this, true); });
  rewire(QStringLiteral("Print and Mail..."), [this] { RunAcaPrintAndMail(*this); });
  // "Roll Forward Prior Year..." is never offered for these forms.
  if (QAction* roll = MenuItem(QStringLiteral("Roll Forward Prior Year..."))) {
    QObject::disconnect(roll, &QAction::triggered, nullptr, nullptr);
    roll->setEnabled(false);
    // The item is switched off again whenever a menu holding it opens. Qt runs slots in the order
    // they were connected, so this one comes after any handler the base constructor attached and
    // has the last word.
    for (QObject* o : roll->associatedObjects())
      if (auto* menu = qobject_cast<QMenu*>(o))
        connect(menu, &QMenu::aboutToShow, roll, [roll] { roll->setEnabled(false); });
  }
  // "Control Report" shows where the report is printed.
  if (QAction* control = MenuItem(QStringLiteral("Control Report"))) {
    QObject::disconnect(control, &QAction::triggered, nullptr, nullptr);
    connect(control, &QAction::triggered, this,
            fvui::guarded([this] { muAcaControlReportClick(); }));
  }
}

void TAcaWindow::muAcaControlReportClick() {
  Vexmo::MessageBoxTopMost(
      QStringLiteral("Select 'Print Forms' from the 'File' menu.\r\nSelect '") +
          (IsEmployeeForm() ? QStringLiteral("Copy for Employer")
                            : QStringLiteral("Copy for Issuer")) +
          QStringLiteral("'.\r\nClick the 'Print' button."),
      QStringLiteral("To Print a Control Report..."), Vexmo::mbsOK, Vexmo::mdbFirst,
      Vexmo::miInformation);
}

void TAcaWindow::CountCoveredIndividuals() {
  // The shared run has already counted the returns and summed their TINs. Those results are
  // copied, and just the covered individuals are counted here.
  TotalReturns = SummaryFormCount;
  ReturnHash = TinHash;
  TotalCovered = 0;
  CoveredHash = 0;
  // Without a detail table the covered totals stay at the zeros set above, not at the figures of
  // an earlier run.
  if (!txFormD) return;
  fvdb::Table& t = *txForm;
  QStringList links;  // of the non-void returns
  t.forEachRow([&] {
    if (!t.fieldByName(QStringLiteral("Void")).asBoolean())
      links << t.fieldByName(QStringLiteral("RGuid")).asString();
    return true;
  });
  // The covered individuals of the counted returns, read by their link values.
  fvdb::Table rows(t.database());
  // A second, read-only cursor on the detail table leaves the window's own detail on its row while
  // this one moves.
  rows.setTableName(txFormD->tableName());
  // The index must begin with RGuid: findKey searches by that value, and the loop below relies on
  // the rows of one return standing together.
  rows.setIndexName(Description().Detail.IndexName);
  rows.setReadOnly(true);
  rows.open();
  for (const QString& link : links) {
    // Returns with a blank link are skipped, so that unlinked rows are not counted for them. A
    // return whose link is not found has no covered individuals.
    if (link.trimmed().isEmpty() || !rows.findKey({link})) continue;
    // findKey stands on the first row of the return, and the walk ends at the first row with
    // another link. For rows linked A, A, B a search for A counts 2 and stops at B.
    while (!rows.eof() &&
           rows.fieldByName(QStringLiteral("RGuid")).asString().compare(link, Qt::CaseInsensitive) ==
               0) {
      ++TotalCovered;
      // The hash is the plain sum of the TINs: 123456789 and "012345678" give 135802467. A row
      // without a readable TIN is still counted above but adds 0 here.
      CoveredHash += AcaTinNumber(rows.fieldByName(QStringLiteral("TIN")).asString());
      rows.next();
    }
  }
}

QString TAcaWindow::ReturnsNoun() const {
  return IsEmployeeForm() ? QStringLiteral("Employees") : QStringLiteral("Responsible Individuals");
}

void TAcaWindow::ShowTotalsOnWindow(bool on) {
  // The covered individuals of the blank totals record would be none: the count of the run
  // stands on their indicator instead, highlighted, and their grid is out of the way.
  if (DetailGrid) DetailGrid->setVisible(!on);
  if (!lbDetailCount) return;
  lbDetailCount->setStyleSheet(on ? QStringLiteral("background-color: yellow; color: red;")
                                  : QString());
  // While totals are shown the label holds the figure of the run. Switching off lets
  // UpdateDetailCount work out the count of the current return again.
  if (on)
    lbDetailCount->setText(QString::number(TotalCovered));
  else
    UpdateDetailCount();
}

QList<QWidget*> TAcaWindow::LeftOutOfTotalsPrint() {
  QList<QWidget*> out;
  // The covered individuals' pane, but for its indicator, which shows their count.
  for (const char* name : {"lbDetailCaption", "bDetailManage", "DetailGrid"})
    if (auto* w = findChild<QWidget*>(QLatin1String(name))) out << w;
  // The months of the return (coverage, or offer and coverage): every box of a row that holds a
  // monthly column.
  QSet<int> monthRows;
  QStringList monthly;
  // The 13 slots with four suffixes each give 52 names, such as "JTD", "JTDC" and "JanC". The
  // empty suffix covers the Boolean coverage columns, and names a form does not use simply match
  // nothing.
  for (int slot = 0; slot < kMonthSlots; ++slot)
    for (const char* suffix : {"", "C", "P", "H"})
      monthly << MonthColumn(slot, QString::fromLatin1(suffix));
  // Two passes are needed: the first finds the rows that hold a monthly field, the second takes
  // every box in them, including those without such a field. A box that should be printed must
  // therefore not share a row with the months.
  for (const TBoxDescription& b : Description().Boxes)
    for (const TBoxControl& c : b.Controls)
      if (monthly.contains(c.Field, Qt::CaseInsensitive)) monthRows.insert(b.Row);
  for (const TBoxDescription& b : Description().Boxes)
    if (monthRows.contains(b.Row))
      if (QWidget* w = Box(b.Name)) out << w;
  // The window's own tool buttons.
  for (QToolButton* b : findChildren<QToolButton*>())
    if (b->objectName().startsWith(QLatin1String("sb")) && b->parentWidget() == this) out << b;
  return out;
}

void TAcaWindow::muAcaPrintSelectedClick() {
  if (!txForm || !txForm->active() || txForm->isEmpty()) return;
  int counter = 0;
  // The user's choice arrives in a local variable, so PrintOnlyCounter is touched only for the
  // length of this call.
  const bool chosen = PromptPrintSelectedOnly(*txForm, Description().RecipientNoun, counter);
  PrintOnlyCounter = counter;
  // The destructor sets the counter back to 0 on every way out, also when printing ends in an
  // exception. Left set, it would confine the next Print Forms to this one return.
  struct Clear {
    qint32& c;
    ~Clear() { c = 0; }
  } clear{PrintOnlyCounter};
  // RunAcaPrintForms is given just the window, so the chosen return reaches it through
  // PrintOnlyCounter, which must be set before this call.
  if (chosen) RunAcaPrintForms(*this);
}

void TAcaWindow::BindToolbarActions() {
  // The base class binds its actions first, and the two below then take the place of the shared
  // ones.
  TFormWindow::BindToolbarActions();
  SetToolbarAction(taPrintForms, [this] {
    // The menu items are wrapped in fvui::guarded, but this action is not, so it catches
    // SilentAbort itself and the command ends without a message. Other exceptions pass through.
    try {
      RunAcaPrintForms(*this);
    } catch (const fvui::SilentAbort&) {
    }
  });
  SetToolbarAction(taControlReport, [this] {
    try {
      muAcaControlReportClick();
    } catch (const fvui::SilentAbort&) {
    }
  });
}

void TAcaWindow::chForeignClick() {
  // With no open table or no row the answer is false, and the domestic boxes are shown.
  const bool foreign =
      txForm && txForm->active() &&
      !txForm->isEmpty() &&  // a row stands in the window (one on file, or a new one)
      txForm->fieldByName(QStringLiteral("Foreign")).asBoolean();
  // The panels are switched before the cursor is moved further down, because a control inside a
  // hidden panel cannot be chosen as the target. Boxes a form does not have are skipped.
  for (const char* n : kAcaDomesticBoxes)
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(!foreign);
  for (const char* n : kAcaForeignBoxes)
    if (TTaxPanel* p = Box(QString::fromLatin1(n))) p->setVisible(foreign);
  // The switch itself moved (the box ticked, F6 in the City box, a carried kind of address):
  // while a return is edited the cursor follows. From the Foreign box it goes to the first box
  // of the address shown (the foreign city, or City); from anywhere else to the control number.
  const bool changed = foreign != shownForeign_;
  // The new kind is stored before the early returns, so a switch made by browsing is remembered
  // too. Otherwise the next call during an edit would take it for a fresh change and move the
  // cursor.
  shownForeign_ = foreign;
  if (!changed || Busy()) return;
  const fvdb::DatasetState s = txForm->state();
  if (s != fvdb::DatasetState::Edit && s != fvdb::DatasetState::Insert) return;
  QWidget* box = Control(QStringLiteral("chForeign"));
  // Ticking the Foreign box with the cursor on it leads to edForeignCity, and clearing it leads to
  // edCity. If the change came from elsewhere, RecordFocus is the target.
  QWidget* to = box && box->hasFocus()
                    ? Control(foreign ? QStringLiteral("edForeignCity") : QStringLiteral("edCity"))
                    : RecordFocus;
  // A target that is missing, hidden or disabled leaves the cursor where it is.
  if (to && to->isVisible() && to->isEnabled()) to->setFocus();
}

}  // namespace aca
