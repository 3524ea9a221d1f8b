// The form windows' commands that hang on the program's own wiring, in the assembled program:
// the payer header's clicks open the active client's edit window through the client list, the
// roll-forward notice comes up for an empty table with last year's returns and the File menu
// then starts the roll forward, Verify shows its progress window, the range dialog paints the
// marked range and searches its values, the export keeps the field choice in the settings, and
// the labels show access keys.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>

#include "clients/FVCli.h"
#include "controls/TaxPanel.h"
#include "core/schema/Schema.h"
#include "platform/db/Query.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DbGrid.h"
#include "shell/fvProg.h"
#include "dialogs/ExportOptions.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

const Values kReturn = {{"TINType", "SSN"},     {"TIN", "123456789"},    {"Name1", "JOHN DOE"},
                        {"Street", "5 ELM ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                        {"Zip", "62704"},       {"Account", "A1"},       {"Rents", "100.00"}};

class FormWiringTest : public AssembledProgramTest {
 protected:
  fvform::TFormWindow* OpenMisc(const std::vector<Values>& rows) {
    SelectPayer();
    if (HasFatalFailure()) return nullptr;
    if (!rows.empty()) formtest::AddReturnsTo("T00A", rows);
    return OpenForm("1099-MISC");
  }
};

TEST_F(FormWiringTest, AReturnBeingEditedTakesTheClientsChangedStateIdsWhenTheHeaderIsRebuilt) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  fvdb::Table& ids = FVDM->Csid;
  if (!ids.active()) ids.open();
  ids.append();
  ids.fieldByName("ClientID").setAsString("ABC");
  ids.fieldByName("State").setAsString("WI");
  ids.fieldByName("StateID").setAsString("WI-OLD");
  ids.post();
  for (const char* form : {"1099-DIV", "1099-INT"}) {
    SCOPED_TRACE(form);
    const QString prefix = QString(form) == "1099-DIV" ? "T001" : "T006";
    Values r = kReturn;
    r.erase("Rents");
    r["State1"] = QString("WI");
    formtest::AddReturnsTo(prefix, {r});
    fvform::TFormWindow* w = OpenForm(form);
    ASSERT_TRUE(w);
    fvdb::Table& t = *w->txForm;
    t.first();
    t.edit();
    ASSERT_EQ(t.fieldByName("PayerState1Number").asString(), "WI-OLD");
    // The client's id for the state changes while the return is open for editing.
    ASSERT_TRUE(ids.locate("ClientID;State", {"ABC", "WI"}));
    ids.edit();
    ids.fieldByName("StateID").setAsString("WI-NEW");
    ids.post();
    w->RefreshPayerHeader();
    EXPECT_EQ(t.fieldByName("PayerState1Number").asString(), "WI-NEW");
    EXPECT_EQ(t.fieldByName("State1").asString(), "WI");
    t.cancel();
    ids.edit();
    ids.fieldByName("StateID").setAsString("WI-OLD");
    ids.post();
  }
}

TEST_F(FormWiringTest, PayerHeaderClicksOpenTheActiveClientsEditWindow) {
  fvform::TFormWindow* w = OpenMisc({kReturn});
  ASSERT_TRUE(w);
  QLabel* stateId = w->findChild<QLabel*>("lbPayerState1Number");
  ASSERT_TRUE(stateId);
  const struct {
    QWidget* target;
    bool stateIdPage;
  } clicks[] = {{w->memoClientInformation->viewport(), false},
                {w->lbTelephone, false},
                {w->Box("pnPayer"), false},
                {stateId, true}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.target->objectName().toStdString());
    script.clear();
    QString title;
    bool stateIdPage = !c.stateIdPage;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          title = d.windowTitle();
          stateIdPage = fvMain->ClientPageStateID;
        },
        "Edit Filer");
    ClickOn(c.target);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(title, "Edit Filer");
    EXPECT_EQ(stateIdPage, c.stateIdPage);
  }
  // The client list's row is the active client's, whatever row it showed before.
  EXPECT_EQ(fvLocateClient->Client.fieldByName("Id").asString(), "ABC");
}

// The forms whose payer state ids have other names open the State ID page the same way.
TEST_F(FormWiringTest, PayerStateIdLabelsOfEveryNameOpenTheStateIdPage) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* form;
    const char* label;
  } cases[] = {{"1099-B", "dblbPayerState1ID"},
               {"1099-B", "dblbPayerState2ID"},
               {"1099-OID", "dblbPayerState1ID"},
               {"1099-INT", "lbPayerState2Number"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.label);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    const Values recipient = {{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN DOE"}};
    formtest::AddReturnsTo(w->Description().TablePrefix, {recipient});
    w->txForm->refresh();
    QLabel* stateId = w->findChild<QLabel*>(c.label);
    ASSERT_TRUE(stateId);
    script.clear();
    bool stateIdPage = false;
    QString title;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          title = d.windowTitle();
          auto* cli = qobject_cast<TfvClient*>(&d);
          stateIdPage = cli && cli->Pages->currentWidget() == cli->pgStateId;
        },
        "Edit Filer");
    ClickOn(stateId);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(title, "Edit Filer");
    EXPECT_TRUE(stateIdPage);
  }
}

// A click on the 1099-INT "Payer's RTN (optional)" text opens the client window with the cursor
// in its RTN field; a click on the payer's address right after it opens the window at its first
// field again (the request is made anew by every click).
TEST_F(FormWiringTest, TheRtnOfThe1099IntOpensTheClientWindowAtItsRtnField) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  fvform::TFormWindow* w = OpenForm("1099-INT");
  ASSERT_TRUE(w);
  formtest::AddReturnsTo(w->Description().TablePrefix,
                         {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN DOE"}}});
  w->txForm->refresh();
  QLabel* rtn = w->findChild<QLabel*>("dbtextClientRTN");
  ASSERT_TRUE(rtn);
  const struct {
    QWidget* target;
    const char* focus;
  } clicks[] = {{rtn, "edRTN"}, {w->memoClientInformation->viewport(), "edName1"}};
  for (const auto& c : clicks) {
    SCOPED_TRACE(c.focus);
    script.clear();
    QString focused, title;
    script.answerDialog(
        QDialog::Rejected,
        [&](QDialog& d) {
          title = d.windowTitle();
          auto* cli = qobject_cast<TfvClient*>(&d);
          QWidget* f = cli ? cli->focusWidget() : nullptr;
          if (cli && f == cli->edRTN) focused = "edRTN";
          if (cli && f == cli->edName1) focused = "edName1";
        },
        "Edit Filer");
    ClickOn(c.target);
    EXPECT_EQ(script.pending(), 0);
    EXPECT_EQ(title, "Edit Filer");
    EXPECT_EQ(focused, c.focus);
  }
}

TEST_F(FormWiringTest, AClientMissingFromTheListShowsTheClientList) {
  fvform::TFormWindow* w = OpenMisc({kReturn});
  ASSERT_TRUE(w);
  ::ActiveClientId = "GONE";  // the active client's row went meanwhile
  fvLocateClient->hide();
  script.clear();
  try {
    w->muMainFileClientClick(false);
  } catch (const fvui::SilentAbort&) {
    // the header finds no payer to show; the list is what matters here
  }
  QCoreApplication::processEvents();
  EXPECT_TRUE(fvLocateClient->isVisible());
  ::ActiveClientId = "ABC";
}

TEST_F(FormWiringTest, RollForwardNoticeForAnEmptyTableAndTheFileMenuStartsTheRollForward) {
  const QString path = dir.file("2014DATA/VO2014.ABS");
  QDir().mkpath(QFileInfo(path).absolutePath());
  {
    fvdb::Database prior;
    prior.setFileName(path);
    prior.setPassword(FVDM->Settings().PriorYearPassword.isEmpty()
                          ? FVDM->Settings().DatabasePassword
                          : FVDM->Settings().PriorYearPassword);
    prior.connect(true);
    ASSERT_TRUE(CreateFormTable(prior, "T00A", "ABC"));
    fvdb::Table t(prior);
    t.setTableName("T00AABC");
    t.open();
    t.append();
    t.fieldByName("Id").setAsString("ABC");
    t.fieldByName("Name1").setAsString("LAST YEAR");
    t.post();
    t.close();
    prior.disconnect();
  }
  FVDM->Settings().PriorYearDatabasePath = path;
  QDir().mkpath(::ResourcesFolder);
  QFile ding(::ResourcesFolder + "/ding.wav");
  ASSERT_TRUE(ding.open(QIODevice::WriteOnly));
  ding.close();
  fvform::TFormWindow* w = OpenMisc({});
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->RollForwardNotice);
  EXPECT_EQ(sounds.size(), 1);
  EXPECT_TRUE(sounds.value(0).endsWith("/ding.wav"));
  // The notice in the Messages pane, bold and blinking. (On this 800-pixel test screen the
  // window's first showing clears the notices, and with them the pane, as on any screen that
  // narrow; it is shown again here as the table's opening shows it.)
  const QString notice = "1099-MISC => Roll Forward 2014 from the 'File' menu.";
  w->SetRollForwardNotice(true);
  EXPECT_EQ(fvMain->pnMessages->text(), notice);
  EXPECT_TRUE(fvMain->pnMessages->font().bold());
  EXPECT_EQ(fvMain->pnMessages->palette().color(QPalette::WindowText), QColor(Qt::yellow));
  // It blinks until the pane is cleared; a cleared pane does not get it back.
  EXPECT_TRUE(fvMain->StatusBlinking());
  fvMain->ClearStatusText();
  EXPECT_FALSE(fvMain->StatusBlinking());
  fvMain->ShowStatusText("Printing...");
  shelltest::SpinUntil([] { return false; }, 700);  // longer than a blink
  EXPECT_EQ(fvMain->pnMessages->text(), "Printing...");
  EXPECT_FALSE(fvMain->StatusBlinking());
  w->SetRollForwardNotice(true);  // up again for the roll forward below

  // Opening the File menu starts the roll forward; its dialog comes up.
  script.answerDialog(QDialog::Rejected, {}, "TfvRollForwardDlg");
  emit BarMenu("File")->aboutToShow();
  shelltest::SpinUntil([&] { return script.pending() == 0; });
  EXPECT_EQ(script.pending(), 0);
  EXPECT_FALSE(w->RollForwardNotice);
  // The notice leaves the Messages pane with the flag.
  shelltest::SpinUntil([&] { return fvMain->pnMessages->text().isEmpty(); }, 2000);
  EXPECT_EQ(fvMain->pnMessages->text(), "");
}

TEST_F(FormWiringTest, NoRollForwardNoticeForATableWithReturns) {
  fvform::TFormWindow* w = OpenMisc({kReturn});
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->RollForwardNotice);
  EXPECT_TRUE(sounds.isEmpty());
}

TEST_F(FormWiringTest, VerifyWithoutProblemsShowsItsProgressWindowUntilOK) {
  fvform::TFormWindow* w = OpenMisc({kReturn, formtest::With(kReturn, {{"TIN", "987654321"}})});
  ASSERT_TRUE(w);
  script.answer(DialogResult::Yes, "You are requesting to verify file");
  QString caption, description;
  int position = -1, maximum = -1;
  bool okShown = false;
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto* p = qobject_cast<TfvProgress*>(&d);
        ASSERT_TRUE(p);
        caption = p->CompleteCaption;
        description = p->Description->text();
        position = p->ProgressBar->value();
        maximum = p->ProgressBar->maximum();
        okShown = !p->bOK->isHidden();
        p->bOK->click();
      },
      "fvProgress");
  Click("Tools", "Verify...");
  script.verify();
  EXPECT_EQ(caption, "Verifying (Complete)");
  EXPECT_EQ(description, "Total Records = 2");
  EXPECT_EQ(maximum, 2);
  EXPECT_EQ(position, 2);
  EXPECT_TRUE(okShown);
  EXPECT_TRUE(w->VerifyLines().isEmpty());
  // No box of its own says it: the only message was the question before the run.
  int messages = 0;
  for (const fvui::PromptRecord& p : script.prompts())
    if (p.type == fvui::PromptType::Message) ++messages;
  EXPECT_EQ(messages, 1);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(fvProgress, nullptr);  // closing freed it
}

TEST_F(FormWiringTest, RangeDialogPaintsTheMarkedRangeAndSearchesItsValues) {
  std::vector<Values> rows;
  for (const char* name : {"ADAMS", "BAKER", "CLARK", "DAVIS", "EVANS"})
    rows.push_back(formtest::With(kReturn, {{"Name1", name}}));
  fvform::TFormWindow* w = OpenMisc(rows);
  ASSERT_TRUE(w);
  QStringList painted;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto* r = qobject_cast<TfmSelectRangeDlg*>(&d);
        ASSERT_TRUE(r);
        r->cbKeyField->setCurrentIndex(r->KeyFieldNames().indexOf("Recipient's Name"));
        EXPECT_FALSE(r->edSearch->isEnabled());
        r->btRetrieve->click();
        EXPECT_TRUE(r->edSearch->isEnabled());
        // Typing searches (upper-cased) and moves to the first value that begins so.
        r->edSearch->setFocus();
        r->edSearch->setText("");
        for (QChar ch : QString("ba")) {
          r->edSearch->insert(ch);
          emit r->edSearch->textEdited(r->edSearch->text());
        }
        EXPECT_EQ(r->edSearch->text(), "BA");
        EXPECT_EQ(r->ValueList().recNo(), 2);
        r->btFrom->click();
        r->edSearch->setText("D");
        emit r->edSearch->textEdited("D");
        EXPECT_EQ(r->ValueList().recNo(), 4);
        r->btTo->click();
        // Rows 2 to 4 are painted in the highlight colour, bold; the others as usual.
        for (int row = 0; row < 5; ++row) {
          fvui::DbGridCell cell;
          cell.row = row;
          fvui::DbGridCellStyle style;
          r->grid->onCalcCellColors(cell, style);
          if (style.bold && style.background == r->palette().color(QPalette::Highlight))
            painted << QString::number(row + 1);
        }
        // A search for text after every value stays on the last row's neighbourhood.
        r->edSearch->setText("ZZ");
        emit r->edSearch->textEdited("ZZ");
        EXPECT_EQ(r->ValueList().recNo(), 4);
        // The list keys typed in the search box move the list (Home and End too).
        for (const auto& [key, row] : {std::pair{Qt::Key_Home, 1}, std::pair{Qt::Key_Down, 2},
                                       std::pair{Qt::Key_End, 5}, std::pair{Qt::Key_Up, 4}}) {
          QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
          QCoreApplication::sendEvent(r->edSearch, &press);
          EXPECT_EQ(r->ValueList().recNo(), row) << key;
        }
        // Another key field empties the list and the marks; "Show Codes" of the TIN response
        // codes opens their help topic through the help mapper.
        r->cbKeyField->setCurrentIndex(r->KeyFieldNames().indexOf("TIN Response Code"));
        EXPECT_EQ(r->RangeStart, 0);
        EXPECT_EQ(r->RangeEnd, 0);
        EXPECT_FALSE(r->edSearch->isEnabled());
        ASSERT_FALSE(r->btShowCodes->isHidden());
        r->btShowCodes->click();
      },
      "Indicators");
  Click("Tools", "Set Print Indicators...");
  script.verify();
  EXPECT_EQ(painted, QStringList({"2", "3", "4"}));
  EXPECT_EQ(helpDocuments, QStringList({"tin.html#codes"}));
}

TEST_F(FormWiringTest, ExportKeepsTheFieldChoiceInTheSettingsAndResetDefaultsRestoresTheForms) {
  fvform::TFormWindow* w = OpenMisc({kReturn});
  ASSERT_TRUE(w);
  QStringList defaults, afterReset;
  const QString out = dir.file("out.csv");
  // First export: the user drops every field but two and writes the file.
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto* e = qobject_cast<TfmExportOptions*>(&d);
        ASSERT_TRUE(e);
        defaults = e->GetSelectedFields().split(',');
        e->bExcludeAll->click();
        for (const char* f : {"City", "Name1"}) {
          const auto found = e->lbAvailable->findItems(f, Qt::MatchExactly);
          ASSERT_EQ(found.size(), 1);
          e->lbAvailable->clearSelection();
          found.first()->setSelected(true);
          e->bInclude->click();
        }
        e->bBegin->click();
      },
      "Export Options");
  script.answerDialog(
      QDialog::Accepted, [&](QDialog& d) { static_cast<QFileDialog&>(d).selectFile(out); },
      "QFileDialog");
  Click("File", "Export...");
  script.verify();
  const QString section = "Export\\FV2015\\1099-MISC";
  EXPECT_EQ(fvMain->SettingsKey().readString(section, "DstList", "?"), "City,Name1");
  const QStringList available =
      fvMain->SettingsKey().readString(section, "SrcList", "?").split(',');
  EXPECT_TRUE(available.contains("Street"));
  EXPECT_FALSE(available.contains("City"));

  // The next export starts with that choice; "Reset defaults" gives the form's own again.
  QStringList shown;
  script.answerDialog(
      QDialog::Rejected,
      [&](QDialog& d) {
        auto* e = qobject_cast<TfmExportOptions*>(&d);
        ASSERT_TRUE(e);
        shown = e->GetSelectedFields().split(',');
        e->bReset->click();
        afterReset = e->GetSelectedFields().split(',');
        // Help opens the dialog's topic through the help mapper.
        e->bHelp->click();
      },
      "Export Options");
  Click("File", "Export...");
  script.verify();
  EXPECT_EQ(shown, QStringList({"City", "Name1"}));
  EXPECT_EQ(afterReset, defaults);
  EXPECT_EQ(helpDocuments, QStringList({"export.html#options"}));
}

TEST_F(FormWiringTest, LabelsShowAccessKeysNotAmpersands) {
  fvform::TFormWindow* w = OpenMisc({kReturn});
  ASSERT_TRUE(w);
  for (QLabel* l : w->findChildren<QLabel*>()) {
    if (!l->text().contains('&') || l->text().contains("&&")) continue;
    SCOPED_TRACE(l->objectName().toStdString() + ": " + l->text().toStdString());
    EXPECT_TRUE(l->buddy()) << "a label with an access key needs the control it leads to";
  }
  auto* email = w->findChild<QLabel*>("lbEmail");
  ASSERT_TRUE(email);
  EXPECT_EQ(email->buddy(), w->Control("edEmail"));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

TEST_F(FormWiringTest, OnAnEmptyTableOnlyPrintWindowAndAddressVerificationOfTheToolsAreEnabled) {
  fvform::TFormWindow* w = OpenMisc({});
  ASSERT_TRUE(w);
  QMenu* tools = BarMenu("Tools");
  ASSERT_TRUE(tools);
  emit tools->aboutToShow();
  QStringList enabled;
  for (QAction* a : tools->actions())
    if (!a->isSeparator() && a->isVisible() && a->isEnabled()) enabled << Caption(a);
  EXPECT_EQ(enabled, QStringList({"Print Window...", "Address Verification"}));
}

}  // namespace
}  // namespace apptest
