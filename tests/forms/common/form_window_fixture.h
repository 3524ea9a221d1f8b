// The fixture of the form-window tests: the main window started on a temp program folder,
// client "ABC" active, returns added straight to a form's table (as an import would, without
// checks), and a new return saved with the save checks' messages caught by the scripted
// prompter; with the helpers the form tests set clients and rows with. Used by the tests of
// every form folder.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <map>
#include <utility>
#include <vector>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "efile/VendorInfo.h"
#include "platform/settings/IniFile.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "taxchild/FormWindow.h"
#include "taxchild/uFilterDialog.h"
#include "tests/shell/main_fixture.h"

namespace formtest {

using Values = std::map<QString, QVariant>;

inline Values With(Values base, const Values& changes) {
  for (const auto& [k, v] : changes) base[k] = v;
  return base;
}

inline void EnsureClient(const QString& id) {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName("CLIENT");
  if (client.findKey({id})) return;
  client.append();
  client.fieldByName("Id").setAsString(id);
  client.post();
}

inline void SetClient(const Values& values) {
  fvdb::Table& client = FVDM->Client;
  client.setIndexName("CLIENT");
  ASSERT_TRUE(client.findKey({::ActiveClientId}));
  client.edit();
  for (const auto& [column, value] : values) client.fieldByName(column).setValue(value);
  client.post();
}

inline void SetFields(fvdb::Dataset& t, const Values& values) {
  for (const auto& [column, value] : values) {
    fvdb::Field& f = t.fieldByName(column);
    if (f.dataType() == fvdb::FieldType::Currency)
      f.setAsCurrency(*fvdb::Currency::parse(value.toString()));
    else
      f.setValue(value);
  }
}

// The mailer's ids of the Intelligent Mail barcode, as the Preferences' barcode page keeps them
// in the Indicia table's row, loaded for the print runs.
inline void SetImbMailerIds(const QString& barcodeId, const QString& serviceType,
                            const QString& mailerId) {
  fvdb::Table& ind = FVDM->Indicia;
  if (!ind.active()) ind.open();
  ind.first();
  if (ind.eof())
    ind.append();
  else
    ind.edit();
  ind.fieldByName("IMBBID").setAsString(barcodeId);
  ind.fieldByName("IMBSID").setAsString(serviceType);
  ind.fieldByName("IMBMID").setAsString(mailerId);
  ind.post();
  FVDM->LoadIndicia();
}

// Adds returns straight to the active client's table of a form (table prefix "T00A" ...).
// The transmitter the window e-file tests file under, and how it is put into the Transmitter
// table's one row (a test changes a field on purpose with With()).
inline Values SampleTransmitterRow() {
  return {{"TIN", "999888777"},
          {"TCC", "12ABC"},
          {"Name1", "Transmitting Co"},
          {"CompanyName1", "Transmitting Co"},
          {"CompanyAddress", "5 Elm St"},
          {"CompanyCity", "Peoria"},
          {"CompanyState", "IL"},
          {"CompanyZip", "61602"},
          {"ContactName", "Pat Doe"},
          {"ContactTelephone", "3095550100"},
          {"ContactEmail", "pat@example.com"}};
}
// The software vendor block a test installation names (ADS.INI of the running program), so
// the transmitter record of its files says "V" with these values. Test data only: a real
// installation gets the maker's.
inline void SetTestSoftwareVendor() {
  if (!fvMain) return;
  fvsettings::IniFile ads(fvMain->AdsIniPath());
  const char* const values[] = {"FORMVALE SOFTWARE", "100 MAIN STREET", "SPRINGFIELD", "IL",
                                "627010000",         "FORMVALE SUPPORT", "2175550100"};
  int i = 0;
  for (const char* name : fvvendor::kFireVendorValues)
    ads.writeString(fvvendor::kInstallationSection, name, values[i++]);
}
// Also names the test installation's software vendor (SetTestSoftwareVendor).
inline void SetTransmitterRow(const Values& values) {
  SetTestSoftwareVendor();
  fvdb::Table& t = FVDM->Transmitter;
  if (!t.active()) t.open();
  if (t.recordCount() == 0)
    t.append();
  else
    t.edit();
  SetFields(t, values);
  t.post();
}

inline void AddReturnsTo(const QString& prefix, const std::vector<Values>& rows) {
  ASSERT_TRUE(FVDM->EnsureFormTable(prefix, ::ActiveClientId));
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName(prefix + ::ActiveClientId);
  t.open();
  for (const Values& r : rows) {
    t.append();
    t.fieldByName("Id").setAsString(::ActiveClientId);
    SetFields(t, r);
    t.post();
  }
}

// The number of returns in the active client's table of a form (-1 when it cannot be read).
inline int ReturnCountOf(const QString& prefix) {
  const auto rows =
      FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {" + prefix + ::ActiveClientId + "}");
  return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
}

// One case of a form's save checks: a return with taxpayer id 111223333 is on file before; the
// new return's values are saved with the client's corrections flag and the duplicate-id setting,
// and the duplicate-id question answered as told. The optional fields (caption, focus) are checked
// only when given.
struct SaveCase {
  SaveCase(const char* name, Values values, bool corrections, bool dupAlert,
           fvui::DialogResult dupAnswer, QString message, int rowsAfter,
           fvdb::DatasetState stateAfter)
      : name(name),
        values(std::move(values)),
        corrections(corrections),
        dupAlert(dupAlert),
        dupAnswer(dupAnswer),
        message(std::move(message)),
        rowsAfter(rowsAfter),
        stateAfter(stateAfter) {}
  SaveCase(const char* name, Values values, bool corrections, bool dupAlert,
           fvui::DialogResult dupAnswer, QString message, QString caption, int rowsAfter,
           fvdb::DatasetState stateAfter)
      : SaveCase(name, std::move(values), corrections, dupAlert, dupAnswer, std::move(message),
                 rowsAfter, stateAfter) {
    this->caption = std::move(caption);
  }

  const char* name;
  Values values;
  bool corrections = false;
  bool dupAlert = false;
  fvui::DialogResult dupAnswer = fvui::DialogResult::None;  // None: no duplicate question expected
  QString message;                                          // empty: saved without a message
  QString caption;              // of the message box, when it matters (empty: not checked)
  const char* focus = nullptr;  // the control focused by a refusal (nullptr: not checked)
  int rowsAfter = 0;            // returns in the table afterwards (one exists before)
  fvdb::DatasetState stateAfter = fvdb::DatasetState::Browse;
};

// The fixture of one window class W whose global pointer is `ptr` and catalogue row `row`.
template <class W, QPointer<W>* ptr, int row>
class FormWindowTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    BeforeStart();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    if (fvMain->Timer1) fvMain->Timer1->stop();
    EnsureClient("ABC");
    ::ActiveClientId = "ABC";
    W::Register();
    script.clear();
    script.setAcceptNotices(true);
  }
  void TearDown() override {
    CloseWindow();
    shelltest::ShellTest::TearDown();
  }

  // Changes to the start-up options of a test fixture.
  virtual void BeforeStart() {}

  static QString Prefix() { return QString::fromLatin1(FormCatalog[row][1]); }

  // Adds returns straight to the active client's table (as an import would, without checks).
  static void AddReturns(const std::vector<Values>& rows) { AddReturnsTo(Prefix(), rows); }
  static int ReturnCount() { return ReturnCountOf(Prefix()); }

  W* OpenWindow() {
    fvMain->OpenFormWindow(row);
    EXPECT_TRUE(*ptr);
    if (!*ptr) return nullptr;
    QCoreApplication::processEvents();
    (*ptr)->FormActivate();
    return ptr->data();
  }

  // Opens the window as a user does, through its enabled item of the Forms menu.
  W* OpenFromFormsMenu() {
    fvMain->muMainFormsClick();
    QAction* item = fvMain->FormAction(row);
    EXPECT_TRUE(item && item->isEnabled());
    if (!item || !item->isEnabled()) return nullptr;
    item->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(*ptr);
    if (!*ptr) return nullptr;
    (*ptr)->FormActivate();
    return ptr->data();
  }

  void CloseWindow() {
    if (!*ptr) return;
    W* w = ptr->data();
    if (w->txForm && w->txForm->active() && w->txForm->state() != fvdb::DatasetState::Browse)
      w->txForm->cancel();
    delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }

  // New return with the values, then Save; a check that stops the save is swallowed.
  void NewAndSave(W* w, const Values& values) {
    w->muMainFileNewClick();
    SetFields(*w->txForm, values);
    try {
      w->muMainFileSaveChangesClick();
    } catch (const fvui::SilentAbort&) {
    }
  }
  // Runs one save case: `good` with taxpayer id 111223333 is on file before, the new return is
  // saved, then the last message (and its caption and the focused control when the case names
  // them), the returns in the table and the dataset's state are compared. With
  // `acceptNoticesOnDuplicate` notices are accepted again before the duplicate question.
  void RunSaveCase(const SaveCase& c, const Values& good, bool acceptNoticesOnDuplicate = false) {
    AddReturns({With(good, {{"TIN", "111223333"}})});
    if (c.corrections) SetClient({{"CorrectedReturns", true}});
    fvMain->Settings().DupTINAlert = c.dupAlert;
    fvMain->Settings().AutoInsert = false;
    W* w = OpenWindow();
    ASSERT_TRUE(w);
    if (c.dupAnswer != fvui::DialogResult::None) {
      if (acceptNoticesOnDuplicate) script.setAcceptNotices(true);
      script.answer(c.dupAnswer,
                    "Taxpayer ID \"111223333\" is already on file!\r\n\r\nOkay to post?");
    }
    NewAndSave(w, c.values);
    const QStringList texts = script.texts();
    if (c.message.isEmpty()) {
      for (const QString& t : texts) ADD_FAILURE() << "unexpected message: " << t.toStdString();
    } else {
      ASSERT_FALSE(texts.isEmpty());
      EXPECT_EQ(texts.last(), c.message);
      if (!c.caption.isEmpty()) {
        EXPECT_EQ(script.prompts().last().caption, c.caption);
      }
    }
    if (c.focus) {
      ASSERT_TRUE(w->focusWidget());
      EXPECT_EQ(w->focusWidget()->objectName(), c.focus);
    }
    EXPECT_EQ(ReturnCount(), c.rowsAfter);
    EXPECT_EQ(w->txForm->state(), c.stateAfter);
    script.verify();
  }
};

// The controls of `window` the focus chain reaches from `first` (first included), once each,
// in the chain's order: the named tab stops it shows, or, with `only`, the controls named there
// whatever their focus policy.
inline QStringList FocusChainOrder(QWidget& window, QWidget* first, const QStringList& only = {}) {
  QStringList chain;
  QWidget* at = first;
  do {
    const QString name = at->objectName();
    const bool wanted = only.isEmpty() ? !name.isEmpty() && (at->focusPolicy() & Qt::TabFocus) &&
                                             at->isVisibleTo(&window) && window.isAncestorOf(at)
                                       : only.contains(name);
    if (wanted && !chain.contains(name)) chain << name;
    at = at->nextInFocusChain();
  } while (at && at != first);
  return chain;
}

// The amounts the window's Filtering dialog lists, in their order (the dialog is cancelled).
inline QStringList FilterDialogFields(fvform::TFormWindow& w, fvui::ScriptedPrompter& script) {
  QStringList listed;
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& f = static_cast<TfmFilterDialog&>(d);
    for (int i = 0; i < f.lbFields->count(); ++i) listed << f.lbFields->item(i)->text();
  });
  w.muMainToolsFilterRecordsClick();
  script.verify();
  return listed;
}

}  // namespace formtest
