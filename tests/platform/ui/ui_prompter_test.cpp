// Tests of the prompter: the scripted prompter answers in order, records every prompt, and
// fails loudly on anything it was not told; scripted modal dialogs run their show and accept
// handlers; the standard prompter never waits on a headless platform.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/Prompter.h"
#include "platform/ui/ScriptedPrompter.h"

using namespace fvui;

namespace {

// Fixture that puts a fresh scripted prompter behind prompter() for the length of one test. It has
// no tear-down check of its own, so a test that wants unused answers or swallowed failures
// reported calls script.verify() itself.
class PrompterTest : public ::testing::Test {
 protected:
  ScriptedPrompter script;
  // Must stay declared after script: members are built in order and destroyed in reverse, so the
  // prompter is installed once script exists and uninstalled while script is still alive.
  ScopedPrompter use{script};
};

// The vectors are compared element by element, so the left-to-right order of the buttons counts as
// well as which ones are there.
TEST(ButtonSets, HaveTheSystemButtonsAndIdentifiers) {
  using R = DialogResult;
  EXPECT_EQ(buttonsOf(ButtonSet::AbortRetryIgnore), (QVector<R>{R::Abort, R::Retry, R::Ignore}));
  EXPECT_EQ(buttonsOf(ButtonSet::Ok), (QVector<R>{R::Ok}));
  EXPECT_EQ(buttonsOf(ButtonSet::OkCancel), (QVector<R>{R::Ok, R::Cancel}));
  EXPECT_EQ(buttonsOf(ButtonSet::RetryCancel), (QVector<R>{R::Retry, R::Cancel}));
  EXPECT_EQ(buttonsOf(ButtonSet::YesNo), (QVector<R>{R::Yes, R::No}));
  EXPECT_EQ(buttonsOf(ButtonSet::YesNoCancel), (QVector<R>{R::Yes, R::No, R::Cancel}));
  // Listed in the numeric order they must have: Ok is 1, Cancel 2, and so on up to No, which is 7.
  // These are the Windows message box results, so reordering the enum fails here.
  const int ids[] = {int(R::Ok),     int(R::Cancel), int(R::Abort), int(R::Retry),
                     int(R::Ignore), int(R::Yes),    int(R::No)};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(ids[i], i + 1);
}

TEST_F(PrompterTest, AnswersInOrderAndRecordsEveryPrompt) {
  // Four entries for the four prompts below, used up in this order. The optional second text has
  // to occur in the prompt: "Okay to cancel" is found inside the two-line question, and "keyword"
  // inside the input box's label.
  script.answer(DialogResult::Cancel, QStringLiteral("Okay to cancel"))
      .answer(DialogResult::Ok)
      .answer(DialogResult::Abort)
      .answerInput(QStringLiteral("W-2"), QStringLiteral("keyword"));

  EXPECT_EQ(prompter().message(MessageKind::Confirmation, QStringLiteral("Confirm"),
                               QStringLiteral("Changes have been made!\r\nOkay to cancel?"),
                               ButtonSet::YesNoCancel, 2, true),
            DialogResult::Cancel);
  // error() hands back no answer to check here, but it still uses up the scripted Ok; without that
  // entry the Abort meant for the next box would be offered to this one.
  prompter().error(QStringLiteral("FV2015"), QStringLiteral("Client ID \"X\" no longer found."));
  MessageRequest custom;
  custom.kind = MessageKind::Confirmation;
  custom.caption = QStringLiteral("Confirm");
  custom.text = QStringLiteral("Okay to post?");
  // A button list that is none of the ButtonSet values. The scripted Abort is accepted because it
  // is in this list.
  custom.buttons = {DialogResult::Yes, DialogResult::No, DialogResult::Abort};
  custom.position = QPoint(10, 20);
  EXPECT_EQ(prompter().message(custom), DialogResult::Abort);
  EXPECT_EQ(prompter().inputBox(QStringLiteral("Search FAQ Knowledge Base"),
                                QStringLiteral("Enter keyword(s) to search for:"),
                                QStringLiteral("dflt")),
            QStringLiteral("W-2"));
  // Beeps need no scripted answer and go to a list of their own, which is why the prompt count
  // below is 4 and not 6.
  prompter().beep(BeepKind::Error);
  prompter().beep();

  ASSERT_EQ(script.prompts().size(), 4);
  const PromptRecord& first = script.prompts()[0];
  EXPECT_EQ(first.type, PromptType::Message);
  EXPECT_EQ(first.kind, MessageKind::Confirmation);
  EXPECT_EQ(first.caption, QStringLiteral("Confirm"));
  EXPECT_EQ(first.buttons, buttonsOf(ButtonSet::YesNoCancel));
  EXPECT_EQ(first.defaultButton, 2);
  EXPECT_TRUE(first.topMost);
  EXPECT_EQ(script.prompts()[1].kind, MessageKind::Error);
  EXPECT_EQ(script.prompts()[2].position, QPoint(10, 20));
  EXPECT_EQ(script.prompts()[3].type, PromptType::Input);
  EXPECT_EQ(script.prompts()[3].defaultText, QStringLiteral("dflt"));
  // For an input box texts() gives the label, not the default text or the answer; line breaks
  // inside a message are kept as they were passed.
  EXPECT_EQ(script.texts(),
            (QStringList{QStringLiteral("Changes have been made!\r\nOkay to cancel?"),
                         QStringLiteral("Client ID \"X\" no longer found."),
                         QStringLiteral("Okay to post?"),
                         QStringLiteral("Enter keyword(s) to search for:")}));
  EXPECT_EQ(script.beeps(), (QVector<BeepKind>{BeepKind::Error, BeepKind::Default}));
  EXPECT_NO_THROW(script.verify());
}

TEST_F(PrompterTest, ConfirmAndCancelledInput) {
  // An input answer of nullopt plays the user cancelling the box, and inputBox() passes it on as
  // nullopt, which stays distinct from an empty string typed in. For confirm(), Yes comes back as
  // true and No as false.
  script.answer(DialogResult::Yes).answer(DialogResult::No).answerInput(std::nullopt);
  EXPECT_TRUE(prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Okay to proceed?")));
  EXPECT_FALSE(prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Okay to proceed?")));
  EXPECT_EQ(prompter().inputBox(QStringLiteral("T"), QStringLiteral("P")), std::nullopt);
  EXPECT_EQ(script.prompts()[0].buttons, buttonsOf(ButtonSet::YesNo));
}

// Every way a script can be wrong fails at once, with the prompt in the message, and is
// remembered for verify() even when the code under test swallowed the exception.
TEST_F(PrompterTest, FailsLoudlyWhenTheScriptDoesNotFit) {
  // One way of getting the script wrong: arrange fills the script, act asks the prompt that does
  // not fit it, and inMessage is a piece of the failure text that has to appear word for word.
  struct Case {
    const char* name;
    std::function<void(ScriptedPrompter&)> arrange;
    std::function<void()> act;
    const char* inMessage;
  } cases[] = {
      {"nothing scripted", [](ScriptedPrompter&) {},
       [] { prompter().information(QStringLiteral("Cap"), QStringLiteral("Unexpected notice")); },
       "Unscripted Information box \"Cap\": \"Unexpected notice\" [OK]"},
      {"answer not a button", [](ScriptedPrompter& s) { s.answer(DialogResult::Yes); },
       [] { prompter().information(QStringLiteral("Cap"), QStringLiteral("Saved")); },
       "The scripted answer Yes is not a button"},
      {"other kind of prompt", [](ScriptedPrompter& s) { s.answerInput(QStringLiteral("x")); },
       [] { prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Sure?")); },
       "A input box was scripted, but the program asked: Confirmation box"},
      {"other text",
       [](ScriptedPrompter& s) { s.answer(DialogResult::Yes, QStringLiteral("delete")); },
       [] { prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Okay to import?")); },
       "Expected a message box with \"delete\""},
      {"dialog not scripted", [](ScriptedPrompter&) {},
       [] {
         // No object name is set, so the class and the window title are what identify this dialog
         // in the failure message.
         QDialog d;
         d.setWindowTitle(QStringLiteral("Roll Forward"));
         prompter().execDialog(d);
       },
       "Unscripted dialog QDialog \"Roll Forward\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the answers, prompts and failures of the case before. Otherwise the failure count
    // would grow past 1, and an answer left over from one case could fit the next.
    script.clear();
    c.arrange(script);
    try {
      c.act();
      // Reached only if act() returned without throwing, which means the misfit went unnoticed.
      ADD_FAILURE() << "no failure";
    } catch (const PromptScriptError& e) {
      EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.inMessage))) << e.what();
    }
    EXPECT_EQ(script.failures().size(), 1);
    EXPECT_THROW(script.verify(), PromptScriptError);
  }
}

TEST_F(PrompterTest, VerifyReportsAnswersNeverUsed) {
  // Two answers but a single prompt: the Ok is used, the Yes is left over, and verify() reports
  // exactly 1.
  script.answer(DialogResult::Ok).answer(DialogResult::Yes);
  prompter().information(QStringLiteral("c"), QStringLiteral("t"));
  try {
    script.verify();
    ADD_FAILURE() << "no failure";
  } catch (const PromptScriptError& e) {
    EXPECT_TRUE(e.message().contains(QStringLiteral("1 scripted answer(s) never asked for")))
        << e.what();
  }
}

TEST_F(PrompterTest, AcceptNoticesAnswersOnlyPlainOkBoxes) {
  // With this on, information and error boxes that offer just OK pass without a script. A Yes/No
  // question still has to be scripted, because there is no obvious answer to give for it.
  script.setAcceptNotices(true);
  prompter().information(QStringLiteral("c"), QStringLiteral("Saved"));
  prompter().error(QStringLiteral("c"), QStringLiteral("Failed"));
  EXPECT_THROW(prompter().confirm(QStringLiteral("Confirm"), QStringLiteral("Sure?")),
               PromptScriptError);
  // The refused question is counted too: a prompt is recorded even when it ends in a script
  // failure.
  EXPECT_EQ(script.prompts().size(), 3);
}

// Uses no fixture, so that prompter() is the standard one at the start. Each ScopedPrompter puts
// back the one it found, so nested ones have to end in reverse order, as blocks do.
TEST(ScopedPrompterTest, InstallsAndRestores) {
  Prompter* standard = &prompter();
  ScriptedPrompter outer, inner;
  {
    ScopedPrompter a(outer);
    EXPECT_EQ(&prompter(), &outer);
    {
      ScopedPrompter b(inner);
      EXPECT_EQ(&prompter(), &inner);
    }
    EXPECT_EQ(&prompter(), &outer);
  }
  EXPECT_EQ(&prompter(), standard);
}

// The standard prompter on the headless test platform refuses instead of waiting.
TEST(StandardPrompter, NeverWaitsOnAHeadlessPlatform) {
  // A scripted prompter left installed by another test would throw the same exception type for
  // these unscripted prompts, and the checks below would then prove nothing about the standard
  // one.
  ASSERT_EQ(dynamic_cast<ScriptedPrompter*>(&prompter()), nullptr);
  EXPECT_THROW(prompter().information(QStringLiteral("c"), QStringLiteral("t")), PromptScriptError);
  EXPECT_THROW(prompter().inputBox(QStringLiteral("c"), QStringLiteral("p")), PromptScriptError);
  QDialog d;
  EXPECT_THROW(prompter().execDialog(d), PromptScriptError);
  EXPECT_FALSE(d.isVisible());
}

// --- scripted modal dialogs

class NameDialog : public QDialog {
 public:
  NameDialog() {
    // The name a script entry can use to say which dialog it is meant for.
    setObjectName(QStringLiteral("fmName"));
    setWindowTitle(QStringLiteral("Enter Name"));
    auto* layout = new QVBoxLayout(this);
    edit = new QLineEdit(this);
    layout->addWidget(edit);
    other = new QPushButton(QStringLiteral("&Other"), this);
    layout->addWidget(other);
    // Closes with a result that is neither Accepted (1) nor Rejected (0), and does so through
    // done(), so accept() is not run and the accepted counter stays put.
    connect(other, &QPushButton::clicked, this, [this] { done(5); });
  }
  QLineEdit* edit;
  QPushButton* other;
  int shown = 0;
  int accepted = 0;
  bool requireName = false;

  // Counts only the calls that really close the dialog. Returning before QDialog::accept() leaves
  // it open, as a form does when a required field is empty.
  void accept() override {
    if (requireName && edit->text().isEmpty()) return;  // stays open
    ++accepted;
    QDialog::accept();
  }

 protected:
  // Overwrites the edit on each show, so text set before the dialog is run is lost. A script has
  // to fill the field in its callback, which runs after this.
  void showEvent(QShowEvent* e) override {
    ++shown;
    edit->setText(QStringLiteral("from show"));
    QDialog::showEvent(e);
  }
};

TEST_F(PrompterTest, DialogIsShownFilledAndClosedWithTheScriptedResult) {
  NameDialog d;
  // The callback plays the user: it runs while the dialog is visible, and the scripted result is
  // applied after it returns. The last argument names the dialog expected, here by its object
  // name.
  script.answerDialog(
      QDialog::Accepted,
      [](QDialog& dlg) {
        auto& nd = static_cast<NameDialog&>(dlg);
        EXPECT_TRUE(nd.isVisible());
        EXPECT_EQ(nd.edit->text(), QStringLiteral("from show"));  // show handlers ran first
        nd.edit->setText(QStringLiteral("Smith"));
      },
      QStringLiteral("fmName"));
  EXPECT_EQ(prompter().execDialog(d), QDialog::Accepted);
  EXPECT_EQ(d.shown, 1);
  EXPECT_EQ(d.accepted, 1);  // through the dialog's own accept()
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.edit->text(), QStringLiteral("Smith"));
  // NameDialog has no Q_OBJECT macro, so Qt's meta-object for it is the one of QDialog, and that
  // class name is what gets recorded.
  EXPECT_EQ(script.prompts()[0].dialogClass, QStringLiteral("QDialog"));
  EXPECT_EQ(script.prompts()[0].caption, QStringLiteral("Enter Name"));
}

TEST_F(PrompterTest, DialogScriptsRejectOrClickAButton) {
  NameDialog d;
  // The second entry scripts Accepted, but click() runs the button's slot at once, so the dialog
  // is already closed with 5 when the callback returns.
  script.answerDialog(QDialog::Rejected).answerDialog(QDialog::Accepted, [](QDialog& dlg) {
    static_cast<NameDialog&>(dlg).other->click();
  });
  EXPECT_EQ(prompter().execDialog(d), QDialog::Rejected);
  EXPECT_EQ(d.accepted, 0);
  EXPECT_EQ(prompter().execDialog(d), 5);  // the button's own result wins
  EXPECT_FALSE(d.isVisible());
}

TEST_F(PrompterTest, DialogThatRefusesToCloseFailsTheScript) {
  NameDialog d;
  // The show handler fills the edit, so the callback has to clear it again. Then accept() returns
  // early and the dialog stays open, and the prompter must throw instead of waiting, and hide the
  // dialog as well.
  d.requireName = true;
  script.answerDialog(QDialog::Accepted,
                      [](QDialog& dlg) { static_cast<NameDialog&>(dlg).edit->clear(); });
  EXPECT_THROW(prompter().execDialog(d), PromptScriptError);
  EXPECT_FALSE(d.isVisible());
}

// A dialog run through the prompter stays its caller's, also one that would delete itself on
// close: the real prompter's modal run would free it at its end, which frees a dialog on the
// caller's stack twice (the screen test runs both prompters over the same dialogs).
TEST_F(PrompterTest, ADialogThatWouldDeleteItselfOnCloseStaysTheCallers) {
  for (int result : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
    SCOPED_TRACE(result);
    // QPointer turns null when the object is destroyed, which makes a deletion visible without
    // touching freed memory.
    QPointer<NameDialog> d = new NameDialog;
    d->setAttribute(Qt::WA_DeleteOnClose);
    script.answerDialog(result);
    EXPECT_EQ(prompter().execDialog(*d), result);
    // Delete-on-close works through deleteLater(), which only posts an event. Delivering such
    // events now brings out a pending deletion; without this the null check would pass even if one
    // were queued.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // An ASSERT, because the lines below use the dialog through this pointer.
    ASSERT_FALSE(d.isNull());
    EXPECT_FALSE(d->isVisible());
    EXPECT_FALSE(d->testAttribute(Qt::WA_DeleteOnClose));
    d->close();  // a later close hides it again, and frees nothing
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(d.isNull());
    // The dialog has no parent and no longer deletes itself, so the test has to free it.
    delete d.data();
  }
}

// A prompt inside a scripted dialog (the dialog's own question) is answered from the same
// script, in order.
TEST_F(PrompterTest, PromptsInsideADialogFollowTheScript) {
  NameDialog d;
  // The dialog's entry is taken when execDialog() starts, before its callback asks the question,
  // so the Yes has to come after it in the script.
  script
      .answerDialog(QDialog::Accepted,
                    [](QDialog&) {
                      EXPECT_TRUE(prompter().confirm(QStringLiteral("Confirm"),
                                                     QStringLiteral("Keep the name?")));
                    })
      .answer(DialogResult::Yes, QStringLiteral("Keep"));
  EXPECT_EQ(prompter().execDialog(d), QDialog::Accepted);
  EXPECT_NO_THROW(script.verify());
}

// The printer set-up asked before every print: confirmed as it stands unless a test names it in
// the script; the next entry stays for the dialog it was meant for; off, it must be scripted.
TEST_F(PrompterTest, ThePrinterSetupIsConfirmedUnlessScriptedByName) {
  // Builds a new dialog for each call and gives it no object name, so the window title is what a
  // script entry is matched with.
  auto setup = [] {
    QDialog d;
    d.setWindowTitle(QStringLiteral("Printer Setup"));
    return prompter().execDialog(d);
  };
  auto other = [] {
    QDialog d;
    d.setWindowTitle(QStringLiteral("Report Options"));
    return prompter().execDialog(d);
  };
  EXPECT_EQ(setup(), QDialog::Accepted);
  // The entry at the head of the script names another dialog, so the set-up that runs next is
  // confirmed by itself and leaves this Rejected for other().
  script.answerDialog(QDialog::Rejected, {}, QStringLiteral("Report Options"));
  EXPECT_EQ(setup(), QDialog::Accepted);
  EXPECT_EQ(other(), QDialog::Rejected);
  // Now the entry names the set-up itself, so it is used in place of the automatic confirmation.
  script.answerDialog(QDialog::Rejected, {}, QStringLiteral("Printer Setup"));
  EXPECT_EQ(setup(), QDialog::Rejected);
  script.verify();
  QStringList titles;
  for (const PromptRecord& r : script.prompts()) titles << r.caption;
  // Set-ups confirmed automatically are recorded as well: two of them, then the report options,
  // then the scripted set-up.
  EXPECT_EQ(titles,
            QStringList({"Printer Setup", "Printer Setup", "Report Options", "Printer Setup"}));
  // The script is empty by now, so with the automatic confirmation off the same call is an
  // unscripted dialog.
  script.setAcceptPrinterSetup(false);
  EXPECT_THROW(setup(), PromptScriptError);
}

}  // namespace
