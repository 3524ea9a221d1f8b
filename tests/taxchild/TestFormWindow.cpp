// The test form window.
#include "tests/taxchild/TestFormWindow.h"

#include <QVBoxLayout>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbNavigator.h"
#include "shell/Main.h"

// Provides two form windows for tests. TfvTEST wires a table, a data source and a few edits by
// hand on top of TTaxChild and records toolbar clicks, while TfvDESC takes its whole content from
// a form description that tests can alter beforehand. Both register a pair of functions with the
// main window, one creating the window and one returning the current instance through a global
// pointer. That pointer turns null by itself when the window is deleted. In TfvTEST, data flows
// from the opened table through dsForm to the edits, the edit state and the record count.
QPointer<TfvTEST> fvTEST;

TfvTEST::TfvTEST(int formIndex, QWidget* parent) : TTaxChild(parent) {
  setObjectName(QStringLiteral("fvTEST"));
  // Set before FormCreate, which looks up name, prefix and TIN matching in the catalog by this
  // tag.
  SetTag(formIndex);
  // The table belongs to the unique_ptr, whereas the data source and the controls belong to their
  // Qt parents. FormDestroy therefore has to part them explicitly.
  txForm = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  dsForm = new fvui::DataSource(this);
  auto* layout = new QVBoxLayout(this);
  pnTIN = new TTaxPanel(this);
  pnTIN->setObjectName(QStringLiteral("pnTIN"));
  pnTIN->setCaption(QStringLiteral("RECIPIENT'S identification number"));
  auto* tinLayout = new QVBoxLayout(pnTIN);
  edTINType = new fvui::DbEdit(pnTIN);
  edTINType->setObjectName(QStringLiteral("edTINType"));
  edTIN = new fvui::DbEdit(pnTIN);
  edTIN->setObjectName(QStringLiteral("edTIN"));
  tinLayout->addWidget(edTINType);
  tinLayout->addWidget(edTIN);
  pnName = new TTaxPanel(this);
  pnName->setObjectName(QStringLiteral("pnName"));
  auto* nameLayout = new QVBoxLayout(pnName);
  edName1 = new fvui::DbEdit(pnName);
  edName1->setObjectName(QStringLiteral("edName1"));
  nameLayout->addWidget(edName1);
  layout->addWidget(pnTIN);
  layout->addWidget(pnName);
  for (QWidget* w : {static_cast<QWidget*>(pnTIN), static_cast<QWidget*>(edTINType),
                     static_cast<QWidget*>(edTIN), static_cast<QWidget*>(pnName),
                     static_cast<QWidget*>(edName1)})
    WatchTabStop(w);
  TINEdit = edTIN;
  // Comes last because it connects the table, data source and edits made above.
  FormCreate();
}

// Does nothing further if FormDestroy has already run.
TfvTEST::~TfvTEST() { FormDestroy(); }

void TfvTEST::FormCreate() {
  TTaxChild::FormCreate();
  FormName = FormCatalogText(Tag(), fcName);
  setWindowTitle(FormName + QStringLiteral(" Test Window"));
  SetTypeOfReturn(QStringLiteral("A"));
  RecipientNoun = QStringLiteral("recipient");
  SetTINMatchingApplies(FormCatalogText(Tag(), fcTinMatching) == QLatin1String("1"));
  fvdb::Table& t = *txForm;
  // Each client has its own table, named by the form's prefix followed by the client's id.
  t.setTableName(FormCatalogText(Tag(), fcPrefix) + ActiveClientId);
  t.setIndexName(QStringLiteral("IX_DEFAULT"));
  // One handler serves edit, post and delete errors alike and passes them to DataSetEditError.
  auto onError = [this](fvdb::Dataset& ds, fvdb::DbError& e, fvdb::ErrorAction& a) {
    DataSetEditError(ds, e, a);
  };
  t.onEditError = onError;
  t.onPostError = onError;
  t.onDeleteError = onError;
  // Set before the open at the end of this method, so that the form's lock decides whether the
  // table opens read-only.
  t.beforeOpen = [this](fvdb::Dataset& ds) { ds.setReadOnly(IsFormLocked(FormName)); };
  t.afterOpen = [this](fvdb::Dataset&) { SetClientId(ActiveClientId); };
  dsForm->setDataSet(&t);
  dsForm->onStateChange = [this](fvui::DataSource& s) {
    switch (s.state()) {
      case fvdb::DatasetState::Edit:
        SetEditState(esEdit);
        break;
      case fvdb::DatasetState::Insert:
        SetEditState(esInsert);
        break;
      // Every state other than Edit and Insert, a closed table included, counts as browsing.
      default:
        SetEditState(esBrowse);
    }
  };
  dsForm->onDataChange = [this](fvui::DataSource&, fvdb::Field*) { SetRecordCount(RecordCount()); };
  Navigator->setDataSource(dsForm);
  edTINType->setDataSource(dsForm);
  edTINType->setDataField(QStringLiteral("TINType"));
  edTIN->setDataSource(dsForm);
  edTIN->setDataField(QStringLiteral("TIN"));
  edName1->setDataSource(dsForm);
  edName1->setDataField(QStringLiteral("Name1"));
  // Opened only after the handlers and edits are connected, so beforeOpen and afterOpen take
  // effect on this first open.
  t.open();
  const QString column = FormPasswordColumn();
  // An empty column name means there is no password column, and the test for it stops the field
  // lookup from running with that name. A password of blanks alone counts as none.
  SetPasswordProtected(!column.isEmpty() &&
                       !FVDM->Client.fieldByName(column).asString().trimmed().isEmpty());
}

void TfvTEST::FormShow() { TTaxChild::FormShow(); }

void TfvTEST::FormActivate() {
  TTaxChild::FormActivate();
  BindToolbarActions();
  // The count is set again on each activation, not only when the data changes.
  SetRecordCount(RecordCount());
}

void TfvTEST::FormDestroy() {
  // A null table marks the window as already torn down, which makes a second call harmless, such
  // as the one from the destructor.
  if (!txForm) return;
  TTaxChild::FormDestroy();
  // The data source is detached before the table is freed; otherwise it and the edits would keep
  // pointing at a destroyed table.
  dsForm->setDataSet(nullptr);
  txForm.reset();
  UnbindToolbarActions();
  if (fvMain) fvMain->ShowReturnCount(0);
  // Clears the pointer only if it still refers to this window, so a newer one stays registered.
  if (fvTEST == this) fvTEST = nullptr;
}

// Gives each toolbar action a function that only adds its name to Clicks, so tests can read which
// were triggered and in what order. The names are indexed by action number, so their order must
// match it. The actions are set before the base class binds them.
void TfvTEST::BindToolbarActions() {
  static const char* const kNames[] = {"New",        "Locate", "Delete", "Totals", "Control",
                                       "PrintForms", "EFile",  "Save",   "Cancel"};
  for (int i = 0; i < ToolbarActionCount; ++i)
    SetToolbarAction(i, [this, i] { Clicks << QString::fromLatin1(kNames[i]); });
  TTaxChild::BindToolbarActions();
}

void TfvTEST::Register(int formIndex) {
  // The index is captured by value because the main window calls the function after Register has
  // returned.
  TfvMain::RegisterFormWindowClass(formIndex,
                                   TFormWindowClass{[formIndex]() -> QWidget* {
                                                      fvTEST = new TfvTEST(formIndex);
                                                      return fvTEST.data();
                                                    },
                                                    []() -> QWidget* { return fvTEST.data(); }});
}

// --- TfvDESC -------------------------------------------------------------------------------------

QPointer<TfvDESC> fvDESC;

namespace test_form_window_detail {

// Builds the starting description anew on each call. The column names repeated in ZeroAmounts,
// Totals and SaveChecks have to match those given to the boxes.
fvform::TFormDescription PlainDescription() {
  using namespace fvform;  // the description shorthands
  TFormDescription d;
  d.ClassName = QStringLiteral("TfvDESC");
  d.FormName = QStringLiteral("1099-MISC");
  d.CatalogRow = fi1099MISC;
  d.TypeOfReturn = QStringLiteral("A");
  d.TablePrefix = QStringLiteral("T00A");
  d.RecipientNoun = QStringLiteral("recipient");
  d.Title1 = QStringLiteral("Test");
  d.Title2 = QStringLiteral("Form");
  d.OMBNumber = QStringLiteral("OMB No. 1545-0115");
  d.Boxes = {TinTypeBox()};
  d.Boxes += RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  d.Boxes += {Box("pnForeign", QStringLiteral("Foreign"),
                  {Check("chForeign", "Foreign", QStringLiteral("Foreign address"))}, 8, 0),
              Money("pnRents", QStringLiteral("1 Rents"), "edRents", "Rents", 0, 4),
              Money("pnRoyalties", QStringLiteral("2 Royalties"), "edRoyalties", "Royalties", 1, 4),
              Box("pnState1", QStringLiteral("17 State"),
                  {Ctl("coState1", "State1", TControlKind::StateCombo)}, 9, 0)};
  d.ZeroAmounts = {"Rents", "Royalties"};
  d.SaveChecks = {RequiredEntry("edName1", "Name1", QStringLiteral("Name Line 1")),
                  RequiredEntry("coState", "State", QStringLiteral("State"), true)};
  d.Totals.Columns = {"Rents", "Royalties"};
  return d;
}

// The one shared description, built at first use and returned by reference, so a test's changes
// stay until Reset.
fvform::TFormDescription& Next() {
  static fvform::TFormDescription next = PlainDescription();
  return next;
}

}  // namespace test_form_window_detail

TfvDESC::TfvDESC(const fvform::TFormDescription& description, QWidget* parent)
    : TFormWindow(description, parent) {}

TfvDESC::~TfvDESC() {
  // Called here while the object is still a TfvDESC; in a base destructor its overrides would no
  // longer be reached.
  FormDestroy();
  if (fvDESC == this) fvDESC = nullptr;
}

fvform::TFormDescription& TfvDESC::NextDescription() { return test_form_window_detail::Next(); }

void TfvDESC::Reset() {
  // Assigns into the same object, so references obtained earlier stay valid and see the plain
  // description again.
  test_form_window_detail::Next() = test_form_window_detail::PlainDescription();
}

void TfvDESC::Register() {
  TfvMain::RegisterFormWindowClass(fi1099MISC,
                                   TFormWindowClass{[]() -> QWidget* {
                                                      // The description is read when the window is
                                                      // created, not at registration, so changes made in
                                                      // between take effect.
                                                      fvDESC = new TfvDESC(NextDescription());
                                                      return fvDESC.data();
                                                    },
                                                    []() -> QWidget* { return fvDESC.data(); }});
}
