// The client edit window's pages shown on a form window's request (Customize, Sponsor, ALE
// Group), the W-3 contact copy, page moves, keys, help and the user's edit settings.
// Nothing here writes a client row but through the data module's cursor (so the master
// password is asked first), and the ALE members are changed only in their own dialog.
#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "clients/FVCli.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ScopeCleanup.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"

namespace fvcli_pages_detail {

// BuildSponsor gives this picture to each field whose name ends in "EIN". The member dialog in
// bManageClick spells the same picture out for its TIN field, so a change here does not reach that
// dialog.
const QString kEinPicture = QStringLiteral("{*9#}");
const QString kPhonePicture = QStringLiteral("{(*3{#}) ,*3{#}-, }*3{#}-*4{#}");
// The property that marks a layout picture or stock number as a link to the forms shop:
// 0 the pressure-seal layout, 1 the one-recipient-per-page layout.
const char* const kStockOf = "fvStockOf";

// Insert counts as editing, so a new client's row, which is still being inserted, is not put into
// edit a second time.
bool Editing(const fvdb::Dataset& ds) {
  return ds.state() == fvdb::DatasetState::Edit || ds.state() == fvdb::DatasetState::Insert;
}

// The settings the edit windows follow; the defaults when the main window is not there.
const TfvSettings& UserSettings() {
  // The static lives until the program ends, so the returned reference stays valid after the call
  // when there is no main window.
  static const TfvSettings defaults;
  return fvMain ? fvMain->Settings() : defaults;
}

// The stock number of a layout's pre-printed form ("FormsShop" section of the settings key).
QString StockNumber(int layout, bool suppressed) {
  // The settings key comes from the main window. Without one the number is empty and the stock
  // label stays blank.
  if (!fvMain) return QString();
  // The first index is the layout, the same 0 or 1 that kStockOf holds, and the second is the bool
  // as 0 or 1. Layout 1 with suppressed instructions gives names[1][1], "OnePerPageSuppressed".
  // Any other layout value would read past the table.
  static const char* const names[2][2] = {{"PressureSeal", "PressureSealSuppressed"},
                                          {"OnePerPage", "OnePerPageSuppressed"}};
  return fvMain->SettingsKey()
      .readString(QStringLiteral("FormsShop"), QString::fromLatin1(names[layout][suppressed]))
      .trimmed();
}

}  // namespace fvcli_pages_detail

// ---------------------------------------------------------------- Sponsor

QWidget* TfvClient::BuildSponsor(fvui::DataSource* source) {
  auto* page = new QWidget(Pages);
  auto* g = new QFormLayout(page);
  // Adds one captioned row bound to a field, and names the edit "ed" plus the field name. The
  // suffix of the field name picks the input picture, so "A95BSponsorTelephone" gets the phone
  // picture and "A95BSponsorCity" none. The edit is returned so that a caller can go on to set its
  // character case.
  auto add = [&](const char* caption, const char* field, bool capitalise, QList<QWidget*>* group) {
    // The class matters later: ApplyUserSettings looks for DbCapEdit children, so an edit made as
    // a plain DbEdit never follows the capitalising setting.
    fvui::DbEdit* e = capitalise ? new fvui::DbCapEdit(page) : new fvui::DbEdit(page);
    const QString name = QString::fromLatin1(field);
    e->bind(source, name);
    e->setObjectName(QStringLiteral("ed") + name);
    if (name.endsWith(QLatin1String("EIN"))) e->setPicture(fvcli_pages_detail::kEinPicture);
    if (name.endsWith(QLatin1String("Telephone"))) e->setPicture(fvcli_pages_detail::kPhonePicture);
    auto* label = new QLabel(QString::fromLatin1(caption), page);
    g->addRow(label, e);
    // The label joins the group with its edit, so the caption is greyed together with the field.
    if (group) *group << label << e;
    return e;
  };
  add("Name", "A95BSponsorName1", true, nullptr);
  add("", "A95BSponsorName2", true, nullptr);
  add("Telephone", "A95BSponsorTelephone", false, nullptr);
  add("EIN", "A95BSponsorEIN", false, nullptr);
  add("Address", "A95BSponsorStreet1", true, nullptr);
  add("", "A95BSponsorStreet2", true, nullptr);
  add("City", "A95BSponsorCity", true, nullptr);
  add("ST", "A95BSponsorState", false, &SponsorDomestic)->setCharCase(fvui::CharCase::Upper);
  add("Zip", "A95BSponsorZip", false, &SponsorDomestic);
  add("Ext.", "A95BSponsorZipExt", false, &SponsorDomestic);
  cbSponsorForeign = new fvui::DbCheckBox(QStringLiteral("&Foreign Address"), page);
  cbSponsorForeign->setObjectName(QStringLiteral("cbA95BSponsorForeign"));
  cbSponsorForeign->bind(source, QStringLiteral("A95BSponsorForeign"));
  g->addRow(QString(), cbSponsorForeign);
  add("Foreign State or Province", "A95BSponsorForeignState", false, &SponsorForeignParts);
  add("Postal Code", "A95BSponsorPostalCode", false, &SponsorForeignParts);
  add("CC", "A95BSponsorCountryCode", false, &SponsorForeignParts)
      ->setCharCase(fvui::CharCase::Upper);
  // The toggled signal, unlike clicked, also fires when code changes the check state, so the two
  // address groups do not depend on a mouse click to follow the box.
  connect(cbSponsorForeign, &QCheckBox::toggled, this,
          fvui::guarded([this] { SponsorForeignChanged(); }));
  Pages->addTab(page, QStringLiteral("Sponsor"));
  // A hidden tab keeps its index and its page. Code that walks the pages by index therefore has to
  // test isTabVisible, as MovePage does.
  Pages->setTabVisible(Pages->indexOf(page), false);
  return page;
}

// Switches the enabled state only. With the box ticked, ST, Zip and Ext. are greyed and the
// foreign state, postal code and CC open up; what was typed in the greyed fields is not cleared
// here.
void TfvClient::SponsorForeignChanged() {
  const bool foreign = cbSponsorForeign->isChecked();
  for (QWidget* w : SponsorDomestic) w->setEnabled(!foreign);
  for (QWidget* w : SponsorForeignParts) w->setEnabled(foreign);
}

// ---------------------------------------------------------------- Customize

QWidget* TfvClient::BuildCustomize(fvui::DataSource* source) {
  auto* page = new QWidget(Pages);
  auto* grid = new QGridLayout(page);
  // Builds one layout column: title, framed picture and stock number. The label pointers are
  // passed by reference, so the window's own members are filled in. The column number doubles as
  // the layout number in kStockOf, so moving a picture to another column would also change which
  // stock number it stands for.
  auto picture = [&](int column, const QString& title, QLabel*& top, QLabel*& bottom,
                     QLabel*& stock) {
    grid->addWidget(new QLabel(title, page), 0, column, Qt::AlignHCenter);
    auto* frame = new QFrame(page);
    frame->setFrameShape(QFrame::Box);
    frame->setMinimumSize(120, 150);
    frame->setCursor(Qt::PointingHandCursor);
    frame->setProperty(fvcli_pages_detail::kStockOf, column);
    // A QFrame has no clicked signal, so its mouse events have to be caught in the window's
    // eventFilter. The stock label below is hooked up the same way.
    frame->installEventFilter(this);
    auto* l = new QVBoxLayout(frame);
    top = new QLabel(frame);
    bottom = new QLabel(frame);
    for (QLabel* part : {top, bottom}) {
      part->setAlignment(Qt::AlignCenter);
      part->setFrameShape(QFrame::StyledPanel);
      // The two labels cover most of the frame. Letting the mouse pass through them makes a click
      // on a caption land on the frame, which carries the property and the event filter.
      part->setAttribute(Qt::WA_TransparentForMouseEvents);
      l->addWidget(part, 1);
    }
    grid->addWidget(frame, 1, column);
    stock = new QLabel(page);
    stock->setAlignment(Qt::AlignHCenter);
    stock->setCursor(Qt::PointingHandCursor);
    stock->setProperty(fvcli_pages_detail::kStockOf, column);
    stock->installEventFilter(this);
    grid->addWidget(stock, 2, column);
  };
  picture(0, QStringLiteral("Pressure Seal Forms"), lbPressureSealTop, lbPressureSealBottom,
          lbPressureSealStock);
  picture(1, QStringLiteral("One Recipient/Page"), lbOnePerPageTop, lbOnePerPageBottom,
          lbOnePerPageStock);
  // The label pointers are set only by the two picture calls above, so the names can be given only
  // after them.
  lbPressureSealTop->setObjectName(QStringLiteral("lbPressureSealTop"));
  lbPressureSealBottom->setObjectName(QStringLiteral("lbPressureSealBottom"));
  lbPressureSealStock->setObjectName(QStringLiteral("lbPressureSealStock"));
  lbOnePerPageTop->setObjectName(QStringLiteral("lbOnePerPageTop"));
  lbOnePerPageBottom->setObjectName(QStringLiteral("lbOnePerPageBottom"));
  lbOnePerPageStock->setObjectName(QStringLiteral("lbOnePerPageStock"));
  cbSuppressInstructions = new fvui::DbCheckBox(QStringLiteral("Suppress Instructions"), page);
  cbSuppressInstructions->setObjectName(QStringLiteral("cbSuppressInstructionsA"));
  cbSuppressInstructions->bind(source, QStringLiteral("SuppressInstructionsA"));
  grid->addWidget(cbSuppressInstructions, 3, 0, 1, 2);
  bAllClients = new QPushButton(QStringLiteral("Use this setting for all clients"), page);
  grid->addWidget(bAllClients, 4, 0, 1, 2);
  grid->setRowStretch(5, 1);
  connect(bAllClients, &QPushButton::clicked, this, fvui::guarded([this] { bAllClientsClick(); }));
  connect(cbSuppressInstructions, &QCheckBox::toggled, this,
          [this] { SuppressInstructionsChanged(); });
  // The toggled signal fires only on a change, so this first call fills the captions for a box
  // that has not moved. It reads the box and writes all six labels, so it must come after they are
  // created.
  SuppressInstructionsChanged();
  Pages->addTab(page, QStringLiteral("Customize"));
  Pages->setTabVisible(Pages->indexOf(page), false);
  return page;
}

// Without suppression the pressure-seal picture reads Instructions over Copy B, and the
// one-per-page picture Copy B over Instructions. With it, both read Copy B over Copy 2, and the
// stock numbers change to the suppressed variants.
void TfvClient::SuppressInstructionsChanged() {
  const bool suppressed = cbSuppressInstructions->isChecked();
  const QString copyB = QStringLiteral("Copy B for Recipient");
  const QString instructions = QStringLiteral("Instructions");
  const QString copy2 = QStringLiteral("Copy 2");
  lbPressureSealTop->setText(suppressed ? copyB : instructions);
  lbPressureSealBottom->setText(suppressed ? copy2 : copyB);
  lbOnePerPageTop->setText(copyB);
  lbOnePerPageBottom->setText(suppressed ? copy2 : instructions);
  lbPressureSealStock->setText(fvcli_pages_detail::StockNumber(0, suppressed));
  lbOnePerPageStock->setText(fvcli_pages_detail::StockNumber(1, suppressed));
}

void TfvClient::OpenFormsShop(const QString& stockNumber) {
  if (!fvMain) return;
  // The addresses are read from the settings at each click, so a changed shop address applies
  // without reopening the window.
  const TWebSites sites = TWebSites::Read(fvMain->SettingsKey());
  fvMain->OpenWebPage(
      SearchAddress(sites.FormsShop + QStringLiteral("/FormsListItems.php"), stockNumber));
}

// ---------------------------------------------------------------- ALE Group

QWidget* TfvClient::BuildALEGroup() {
  auto* page = new QWidget(Pages);
  auto* l = new QVBoxLayout(page);
  AleGrid = new fvui::DbGrid(page);
  AleGrid->setObjectName(QStringLiteral("AleGrid"));
  // The grid and the dialog of bManageClick share this one data source of the data module, so they
  // work on the same cursor.
  AleGrid->setDataSource(FVDM->ALEGroupDS);
  AleGrid->setColumns({{QStringLiteral("Name1"), QStringLiteral("Member"), 35},
                       {QStringLiteral("EIN"), QStringLiteral("EIN"), 11},
                       {QStringLiteral("MFTE"), QStringLiteral("Employees"), 8}});
  AleGrid->setReadOnly(true);
  // The client itself among its members stands out.
  AleGrid->onCalcCellColors = [this](const fvui::DbGridCell& cell, fvui::DbGridCellStyle& style) {
    // Returning early leaves the cell in its normal style. F reads the client's row, so the client
    // table has to be open first.
    if (!cell.values || !FVDM->Client.active()) return;
    const QString tin = cell.values->asString(QStringLiteral("TIN")).trimmed();
    // The empty test keeps a member without a TIN from matching a client that has none either. The
    // comparison is on text, so the same digits written with and without a dash do not match.
    if (tin.isEmpty() || tin != F("TIN").asString().trimmed()) return;
    style.bold = true;
    style.foreground = Qt::white;
    style.background = Qt::red;
  };
  l->addWidget(AleGrid, 1);
  auto* bottom = new QHBoxLayout;
  lbMembers = new QLabel(page);
  lbMembers->setObjectName(QStringLiteral("lbMembers"));
  bManage = new QPushButton(QStringLiteral("&Manage"), page);
  bManage->setObjectName(QStringLiteral("bManage"));
  bottom->addWidget(lbMembers, 1);
  bottom->addWidget(bManage);
  l->addLayout(bottom);
  connect(bManage, &QPushButton::clicked, this, fvui::guarded([this] { bManageClick(false); }));
  connect(AleGrid, &QAbstractItemView::doubleClicked, this,
          fvui::guarded([this] { bManageClick(true); }));
  Pages->addTab(page, QStringLiteral("ALE Group"));
  Pages->setTabVisible(Pages->indexOf(page), false);
  return page;
}

void TfvClient::UpdateMemberCount() {
  // A closed table counts as no members, so the label then reads "0 of 30". The 30 is only part of
  // the text; nothing is limited here.
  const int members = FVDM->ALEGroup.active() ? FVDM->ALEGroup.recordCount() : 0;
  lbMembers->setText(QString::number(members) + QStringLiteral(" of ") + QString::number(30));
}

void TfvClient::bManageClick(bool fromDoubleClick) {
  fvdb::Table& members = FVDM->ALEGroup;
  // The table must be open before isEmpty is asked below.
  if (!members.active()) members.open();
  fvui::DataSource* source = FVDM->ALEGroupDS;
  // Typing edits at once in an empty group or after a double-click on a member; otherwise
  // the dialog's edit button comes first.
  const bool wasAutoEdit = source->autoEdit();
  source->setAutoEdit(members.isEmpty() || fromDoubleClick);
  // Puts things back when the method is left, also by an exception. It is declared before the
  // dialog, so it is destroyed after it: the dialog is gone by the time the data source gets its
  // old autoEdit value and the message is emptied. The count is refreshed through cleanUp because
  // it reads the table, and an exception leaving a destructor would end the program.
  struct Restore {
    TfvClient* window;
    fvui::DataSource* source;
    bool autoEdit;
    ~Restore() {
      source->setAutoEdit(autoEdit);
      if (fvMain) fvMain->ShowMessageWindow(QString());
      fvui::cleanUp([this] { window->UpdateMemberCount(); });
    }
  } restore{this, source, wasAutoEdit};
  fvui::DbRecordViewDialog dialog(this);
  dialog.setObjectName(QStringLiteral("fmALEGroupManagement"));
  dialog.setWindowTitle(QStringLiteral("ALE Group Management"));
  dialog.setDataSource(source);
  dialog.setFields(
      {{QStringLiteral("Name1"),
        QStringLiteral("&ALE Group Member Name"),
        {},
        fvui::CharCase::Normal,
        true},
       {QStringLiteral("Name2"),
        QStringLiteral("Name Line 2 (optional)"),
        {},
        fvui::CharCase::Normal,
        true},
       {QStringLiteral("TIN"), QStringLiteral("&EIN"), QStringLiteral("{*9#}")},
       {QStringLiteral("NameControl"), QStringLiteral("Name Control"), {}, fvui::CharCase::Upper},
       {QStringLiteral("MFTE"), QStringLiteral("Ave. &Monthly Employees")}});
  if (fvMain)
    fvMain->ShowMessageWindow(
        QStringLiteral("You can Add, Delete, or Edit records using the +, -, and ^ buttons shown "
                       "above"));
  // The hint set above stays up while the dialog runs; Restore takes it away afterwards.
  dialog.execute();
}

// ---------------------------------------------------------------- Contacts

void TfvClient::bCopyW3ContactClick() {
  fvdb::Table& row = Row();
  if (!fvcli_pages_detail::Editing(row)) row.edit();  // asks for the master password first
  // Both W-3 fields are overwritten without a question, even by a blank source field. The values
  // only go into the row being edited; nothing is posted here.
  F("Contact").setValue(F("ContactForQuestions").value());
  F("Telephone").setValue(F("TelephoneForQuestions").value());
}

// ---------------------------------------------------------------- pages, keys, help

void TfvClient::MovePage(int step) {
  const int count = Pages->count();
  int index = Pages->currentIndex();
  // At most one full round is tried. The last try is the current page itself, so when no other
  // page is visible the window stays where it is, and with no pages the loop never runs.
  for (int tried = 0; tried < count; ++tried) {
    // Adding count keeps the left side of the remainder from going negative. From page 0 of 11
    // with step -1 this is (0 - 1 + 11) % 11 = 10, the last page.
    index = (index + step + count) % count;
    if (Pages->isTabVisible(index)) {
      Pages->setCurrentIndex(index);
      return;
    }
  }
}

void TfvClient::bHelpClick() {
  // A page that does not carry the property yields topic 0, since an unset property converts to
  // zero.
  const int topic = Pages->currentWidget()->property("HelpContext").toInt();
  if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(topic);
}

// Only keys that the focused control has not used itself arrive here, so a control that handles
// Page Down keeps it. The base class must still get the other keys, because it handles Escape and
// the default button.
void TfvClient::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F8:
      // As "OK": save and close.
      if (bOK->isEnabled()) fvui::runGuarded([this] { bOKClick(); });
      return;
    case Qt::Key_PageDown:
      MovePage(1);
      return;
    case Qt::Key_PageUp:
      MovePage(-1);
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

// Only loads the controls from the grid's current row; the table itself is not changed.
void TfvClient::CsidGridDblClick() {
  fvdb::Table& csid = FVDM->Csid;
  if (!csid.active() || csid.isEmpty()) return;
  const QString state = csid.fieldByName(QStringLiteral("State")).asString().left(2);
  // The items are matched by their exact text, and so only the first two characters of the stored
  // state are used. If no item matches, findText returns -1 and the box shows no choice.
  cbState->setCurrentIndex(cbState->findText(state));
  edStateId->setText(csid.fieldByName(QStringLiteral("StateID")).asString());
  cbStateTax->setChecked(csid.fieldByName(QStringLiteral("StateIndicator")).asBoolean());
  edStateId->setFocus();
}

void TfvClient::ApplyUserSettings() {
  const TfvSettings& s = fvcli_pages_detail::UserSettings();
  // Only edits that already exist are found, at any depth, so this has to run after all pages are
  // built. The capitalising and auto-select settings are taken once here and do not follow a later
  // change, unlike the two read by the functions below.
  for (fvui::DbCapEdit* e : findChildren<fvui::DbCapEdit*>())
    e->setCapitalizeFirst(s.CapitalizeFirst);
  Vexmo::SetEditsAutoSelect(this, s.AutoSelect);
  // Read at each key, so a change of the preferences applies at once.
  Vexmo::InstallEnterAsTab(
      this, [] { return fvcli_pages_detail::UserSettings().EnterIsTab; },
      [] { return fvcli_pages_detail::UserSettings().AutoMaticReturn; });
}
