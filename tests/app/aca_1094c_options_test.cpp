// The "1094-C Options" dialog as the 1095-C window's File > "Transmittal 1094-C Options" shows it
// in the assembled program: its pages and their captions, the prior and next page buttons (the
// order wraps around), "IRS Instructions" (the form's instructions), the focus cues of its
// groups, row panels and column headings, and the dialog's own messages when another user holds
// or changed the client's row.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/fvdm/FVDMod.h"
#include "controls/Custbtn.h"
#include "forms/1095c/Options1094C.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "shell/HelpMenu.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

using fvui::DialogResult;

bool Red(const QWidget* w) { return w->palette().color(QPalette::WindowText) == QColor(Qt::red); }

class Options1094CTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    SetDocumentOpener([this](const QString& path) {
      opened << path;
      return true;
    });
    SelectPayer();
    formtest::AddReturnsTo("T5CM", {{{"TIN", "123456789"}, {"TINType", "SSN"}, {"FirstName", "Ann"},
                                     {"LastName", "Lee"}, {"Street", "1 Oak St"}, {"City", "Peoria"},
                                     {"State", "IL"}, {"Zip", "61602"}, {"Summary", true},
                                     {"RGuid", "G-1"}}});
    window = OpenForm("1095-C");
    ASSERT_TRUE(window);
  }
  void TearDown() override {
    SetDocumentOpener({});
    AssembledProgramTest::TearDown();
  }

  // Shows the dialog from the window's File menu and runs `work` in it.
  void InDialog(const std::function<void(Tfm1094COptions&)>& work,
                const std::function<void()>& answers = {}) {
    script.answerDialog(
        QDialog::Accepted,
        [&](QDialog& d) {
          auto& o = static_cast<Tfm1094COptions&>(d);
          d.show();
          QApplication::setActiveWindow(&d);
          QCoreApplication::processEvents();
          work(o);
          if (o.txForm1094c->state() != fvdb::DatasetState::Browse) o.txForm1094c->cancel();
        },
        "1094-C Options");
    if (answers) answers();
    Click("File", "Transmittal 1094-C Options");
  }

  static void FocusOn(QWidget* w) {
    ASSERT_TRUE(w);
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }

  fvform::TFormWindow* window = nullptr;
  QStringList opened;
};

// The pages, the buttons below them and the captions the dialog shows, typed from the dialog's
// description.
TEST_F(Options1094CTest, PagesButtonsAndCaptions) {
  const QStringList pages = {" Part I ", " Part II ", " Part III ", " Part IV "};
  const std::pair<const char*, const char*> groups[] = {
      {"gbCorrected", " &Corrected "},
      {"gbDGE", " &Designated Government Entity (DGE) "},
      {"gbMGroup", " Aggretated ALE &Group Member "},
      {"gbCertifications", " &Certifications of Eligibility "}};
  const std::pair<const char*, const char*> headings[] = {
      {"lbColumnA", "(a) MEC Offer Indicator"},
      {"lbColumnY", "Y"},
      {"lbColumnN", "N"},
      {"lbColumnB", "(b) F/T Employee Count"},
      {"lbColumnC", "(c) Total Employee Count"},
      {"lbColumnD", "(d) ALE Group Indicator"},
      {"lbColumnE", "(e) 4980H Transition Relief Indicator"}};
  const QStringList months = {"12 Months", "January", "February", "March",     "April",
                              "May",       "June",    "July",     "August",    "September",
                              "October",   "November", "December"};
  QFile pdf(QDir(HelpCommandsOf(*fvMain)->InstructionsFolder()).filePath("1095-C.PDF"));
  QDir().mkpath(QFileInfo(pdf).absolutePath());
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.close();
  InDialog([&](Tfm1094COptions& o) {
    QStringList tabs;
    for (int i = 0; i < o.Pages->count(); ++i) tabs << o.Pages->tabText(i);
    EXPECT_EQ(tabs, pages);
    EXPECT_EQ(o.Pages->currentIndex(), 0);
    EXPECT_EQ(o.lbEmployer->text(), "ACME SUPPLY");
    for (const auto& [name, title] : groups) {
      auto* g = o.findChild<QGroupBox*>(name);
      ASSERT_TRUE(g) << name;
      EXPECT_EQ(g->title(), title);
    }
    for (const auto& [name, text] : headings) {
      auto* l = o.findChild<QLabel*>(name);
      ASSERT_TRUE(l) << name;
      EXPECT_EQ(l->text(), text);
    }
    for (int slot = 0; slot < months.size(); ++slot)
      EXPECT_EQ(o.findChild<QLabel*>(QString("lbMonth%1").arg(slot))->text(), months[slot]);
    EXPECT_TRUE(o.findChild<QLabel*>("lbPartIIITitle")->text() == " ALE Member Information - Monthly ");
    // Each page carries its explanatory text; Part II's names the counted forms.
    for (const char* text : {"lbPartIText", "lbPartIIText", "lbPartIIIText", "lbPartIVText"}) {
      auto* l = o.findChild<QLabel*>(text);
      ASSERT_TRUE(l) << text;
      EXPECT_FALSE(l->text().isEmpty()) << text;
    }
    EXPECT_EQ(o.lbPartIIText->text(),
              "If this is the Authoritative Transmittal, the total number of Forms 1095-C includes "
              "the 1 form(s) filed with this transmittal, including those filed for any "
              "individuals who enrolled in the employer-sponsored self-insured plan, as well as "
              "any Forms 1095-C filed with a separate transmittal by or on behalf of the employer.");
    // Prior and next page, around the ends.
    EXPECT_EQ(o.btPrior->toolTip(), "Prior tab");
    EXPECT_EQ(o.btNext->toolTip(), "Next tab");
    EXPECT_NE(qobject_cast<TShadowButton*>(o.btPrior), nullptr);  // flat shadow buttons
    EXPECT_NE(qobject_cast<TShadowButton*>(o.btNext), nullptr);
    o.btPrior->click();
    EXPECT_EQ(o.Pages->currentIndex(), 3);
    o.btNext->click();
    EXPECT_EQ(o.Pages->currentIndex(), 0);
    o.btNext->click();
    o.btNext->click();
    EXPECT_EQ(o.Pages->currentIndex(), 2);
    // The form's instructions.
    EXPECT_EQ(o.btInstructions->text(), "IRS Instructions");
    o.btInstructions->click();
    EXPECT_EQ(o.btApply->text(), "&Apply");
    EXPECT_EQ(o.btOK->text(), "&OK");
    EXPECT_EQ(o.btCancel->text(), "Cancel");
  });
  script.verify();
  EXPECT_EQ(opened, QStringList{pdf.fileName()});
}

// The caption of the group, row or box that holds the focus is red; in Part III the column's
// heading too, and the Y or N heading of column (a) bold and underlined.
TEST_F(Options1094CTest, FocusCues) {
  struct Case {
    int page;
    const char* field;
    QStringList red;
    const char* emphasised;  // the Y or N heading, or nothing
  };
  const Case cases[] = {
      {0, "chCorrected", {"gbCorrected"}, nullptr},
      {0, "chDGE", {"gbDGE"}, nullptr},
      {0, "chATran", {"chATran"}, nullptr},
      {1, "chMGroup", {"gbMGroup"}, nullptr},
      {1, "chS4980", {"gbCertifications"}, nullptr},
      {2, "chJTDMECY", {"lbMonth0", "lbColumnA"}, "lbColumnY"},
      {2, "chMarMECN", {"lbMonth3", "lbColumnA"}, "lbColumnN"},
      {2, "edMarFTC", {"lbMonth3", "lbColumnB"}, nullptr},
      {2, "edDecTEC", {"lbMonth12", "lbColumnC"}, nullptr},
      {2, "chJulAGI", {"lbMonth7", "lbColumnD"}, nullptr},
      {2, "edJanTRI", {"lbMonth1", "lbColumnE"}, nullptr},
  };
  const QStringList captions = {"gbCorrected", "gbDGE",    "chATran",  "gbMGroup",
                                "gbCertifications", "lbMonth0", "lbMonth1", "lbMonth3",
                                "lbMonth7",    "lbMonth12", "lbColumnA", "lbColumnB",
                                "lbColumnC",   "lbColumnD", "lbColumnE"};
  InDialog([&](Tfm1094COptions& o) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.field);
      o.Pages->setCurrentIndex(c.page);
      QWidget* field = o.findChild<QWidget*>(c.field, Qt::FindChildrenRecursively);
      FocusOn(field);
      ASSERT_EQ(QApplication::focusWidget(), field);
      for (const QString& name : captions) {
        QWidget* w = o.findChild<QWidget*>(name);
        ASSERT_TRUE(w) << name.toStdString();
        EXPECT_EQ(Red(w), c.red.contains(name)) << name.toStdString();
      }
      // Only the caption: the boxes inside a group keep their colour (the authoritative box is
      // its own caption).
      EXPECT_EQ(Red(field), c.red.contains(c.field)) << c.field;
      for (const char* yn : {"lbColumnY", "lbColumnN"}) {
        const QFont f = o.findChild<QLabel*>(yn)->font();
        const bool on = c.emphasised && QString(yn) == c.emphasised;
        EXPECT_EQ(f.bold() && f.underline(), on) << yn;
      }
    }
    // A click on a row panel, not on its fields, puts the focus in its Y box.
    o.Pages->setCurrentIndex(2);
    ClickOn(o.findChild<QWidget*>("pnMonth5"));
    EXPECT_EQ(QApplication::focusWidget(), o.findChild<QWidget*>("chMayMECY"));
  });
  script.verify();
}

// Part III column (e), the section 4980H transition relief, takes the codes "A" and "B": a
// letter typed small stands and is kept in capitals (the box's own rule of the two letters does
// not take the place of its upper case), and any other letter is refused.
TEST_F(Options1094CTest, TransitionReliefCodesStandInCapitals) {
  struct Case {
    const char* month;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {{"JTD", "a", "A"}, {"Jan", "b", "B"}, {"Jun", "B", "B"},
                        {"Dec", "c", ""},  {"Mar", "ab", "A"}};
  InDialog([&](Tfm1094COptions& o) {
    o.Pages->setCurrentIndex(2);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.month);
      auto* e = o.findChild<fvui::DbEdit*>(QStringLiteral("ed%1TRI").arg(c.month));
      FocusOn(e);
      QTest::keyClicks(e, c.typed);
      EXPECT_EQ(e->text(), c.kept);
      e->commit();
      EXPECT_EQ(o.txForm1094c->fieldByName(QStringLiteral("%1TRI").arg(c.month)).asString(),
                c.kept);
    }
  });
  script.verify();
}

// Another user holding the client's row, or having changed it, is told in the dialog's words
// under its caption.
TEST_F(Options1094CTest, ConflictsOverTheRowUseTheDialogsMessages) {
  InDialog([](Tfm1094COptions&) {});  // the client's row is made on the first showing
  fvdb::Database other;
  other.setFileName(FVDM->ZADOVeroDoreBase.fileName());
  other.setPassword(FVDM->ZADOVeroDoreBase.password());
  other.connect(false);
  fvdb::Table row(other);
  row.setTableName("T94C");
  row.setIndexName("IX_ID");
  row.open();
  ASSERT_TRUE(row.findKey({"ABC"}));
  row.edit();  // held by the other user
  script.clear();
  InDialog(
      [&](Tfm1094COptions& o) {
        o.Pages->setCurrentIndex(1);
        // The edit is refused: the click ends silently after the box.
        EXPECT_ANY_THROW(o.findChild<QCheckBox*>("chQOM")->click());
        EXPECT_EQ(o.txForm1094c->state(), fvdb::DatasetState::Browse);
      },
      [&] { script.answer(DialogResult::Cancel, "1094-C Options record is locked by another user!"); });
  script.verify();
  ASSERT_GE(script.prompts().size(), 2);
  EXPECT_EQ(script.prompts()[1].caption, "1094-C Options - ABC");
  EXPECT_EQ(script.prompts()[1].kind, fvui::MessageKind::Information);
  row.cancel();

  // Changed by the other user after the dialog read it: refreshed, with the dialog's notice.
  script.clear();
  InDialog(
      [&](Tfm1094COptions& o) {
        row.edit();
        row.fieldByName("QOM").setAsBoolean(true);
        row.post();
        o.Pages->setCurrentIndex(1);
        EXPECT_FALSE(o.txForm1094c->fieldByName("QOM").asBoolean());
        EXPECT_ANY_THROW(o.findChild<QCheckBox*>("chOM98")->click());
        EXPECT_TRUE(o.txForm1094c->fieldByName("QOM").asBoolean());  // read again
      });
  script.verify();
  ASSERT_GE(script.prompts().size(), 2);
  EXPECT_EQ(script.prompts()[1].text,
            "1094-C Options were modified by another user and will be refreshed!");
  EXPECT_EQ(script.prompts()[1].caption, "1094-C Options - ABC");
}

}  // namespace
}  // namespace apptest
