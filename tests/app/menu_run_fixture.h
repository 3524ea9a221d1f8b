// The assembled program with one form window open on a payer's returns, and the steps every
// menu-table test takes: run an item with the script's answers, the range dialog of the
// indicator items, and the Tools and Security items all the information-return windows share;
// and, for a menu table typed from a window's menus, the items as the menus show them in order
// and one run of each item that must show that it did something (a box, a dialog, a window, a
// help page, a change of the window's state or order).
#pragma once

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <functional>
#include <vector>

#include "core/fvdm/FVDMod.h"
#include "platform/ui/Prompter.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {

using fvui::DialogResult;
// One item of a window's menu table.
struct MenuTableRow {
  QString menu;
  QString caption;
  QString shortcut;  // as QKeySequence reads it; empty: none
};

// A prompter that declines whatever it is asked (a box's Cancel, else No, else Abort, else
// Ignore, else OK; an input box cancelled; a dialog shown and closed), recording each prompt:
// the test that walks every command of a window sees what each one asks without scripting it.
// `onShown`, when set, runs with each dialog while it is shown (not again for a dialog it
// brings up itself); a dialog of a class in `confirmed` is closed with OK, so that what follows
// it comes up too.
class DecliningPrompter : public fvui::Prompter {
 public:
  QStringList asked;
  std::function<void(QDialog&)> onShown;
  QStringList confirmed;

 protected:
  fvui::DialogResult doMessage(const fvui::MessageRequest& r) override {
    asked << r.caption + ": " + r.text;
    for (fvui::DialogResult b : {fvui::DialogResult::Cancel, fvui::DialogResult::No,
                                 fvui::DialogResult::Abort, fvui::DialogResult::Ignore,
                                 fvui::DialogResult::Ok})
      if (r.buttons.contains(b)) return b;
    return r.buttons.value(0, fvui::DialogResult::Ok);
  }
  std::optional<QString> doInputBox(const fvui::InputRequest& r) override {
    asked << r.caption + ": " + r.prompt;
    return std::nullopt;
  }
  int doExecDialog(QDialog& dialog) override {
    asked << QString::fromLatin1(dialog.metaObject()->className()) + " \"" +
                 dialog.windowTitle() + "\"";
    dialog.setResult(0);
    dialog.show();
    if (onShown && dialog.isVisible() && !inShown_) {
      QCoreApplication::processEvents();
      inShown_ = true;
      onShown(dialog);
      inShown_ = false;
    }
    if (dialog.isVisible() && confirmed.contains(dialog.metaObject()->className())) dialog.accept();
    if (dialog.isVisible()) dialog.reject();
    if (dialog.isVisible()) dialog.hide();
    return dialog.result();
  }
  void doBeep(fvui::BeepKind) override { asked << QStringLiteral("(beep)"); }

 private:
  bool inShown_ = false;
};

class MenuRunTest : public AssembledProgramTest {
 protected:
  // The logical table of the window's returns ("T00WABC").
  QString Table() const { return table_; }
  int CountWhere(const QString& condition) const {
    const auto rows =
        FVDM->ZADOVeroDoreBase.select("SELECT COUNT(*) FROM {" + table_ + "} WHERE " + condition);
    return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
  }

  // Clicks an item with the script's answers for it, and checks that every answer was used.
  // `says`, when given, is part of a box's text the item shows (a notice needs no answer).
  void Run(const QString& menu, const QString& caption, const std::function<void()>& answers = {},
           const QString& says = QString()) {
    SCOPED_TRACE((menu + " > " + caption).toStdString());
    script.clear();
    if (answers) answers();
    Click(menu, caption);
    QCoreApplication::processEvents();
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(" | ").toStdString();
    said = script.texts();
    if (!says.isEmpty()) {
      EXPECT_FALSE(script.texts().filter(says).isEmpty())
          << script.texts().join(" | ").toStdString();
    }
    script.clear();
  }

  // The range dialog of an indicator item, confirmed with Begin for the whole table.
  void WholeRange() {
    script.answerDialog(
        QDialog::Accepted,
        [](QDialog& d) {
          auto* range = qobject_cast<TfmSelectRangeDlg*>(&d);
          ASSERT_TRUE(range);
          range->btBegin->click();
        },
        "Indicators");
    script.answer(fvui::DialogResult::Yes, "Okay to proceed?");
  }

  // Tools: each Set/Clear item of the print, 1096, Efile and VOID indicators over the whole
  // table leaves every one of the `returns` returns with its flag set or cleared.
  void RunIndicatorItems(int returns) {
    const struct {
      const char* caption;
      const char* afterwards;  // the condition every return then meets
    } indicators[] = {
        {"Set Print Indicators...", "Printed = 1"},  {"Clear Print Indicators...", "Printed = 0"},
        {"Clear 1096 Indicators...", "Summary = 0"}, {"Set 1096 Indicators...", "Summary = 1"},
        {"Clear Efile Indicators...", "Mag = 0"},    {"Set Efile Indicators...", "Mag = 1"},
        {"Set VOID Indicators...", "Void = 1"},      {"Clear VOID Indicators...", "Void = 0"},
    };
    for (const auto& i : indicators) {
      Run("Tools", i.caption, [&] { WholeRange(); });
      EXPECT_EQ(CountWhere(i.afterwards), returns) << i.caption;
    }
  }

  // Security: a password set through its dialog, then cleared.
  void RunPasswordItems() {
    Run("Security", "Set Password...", [&] {
      script.answerDialog(
          QDialog::Accepted,
          [](QDialog& d) {
            for (const char* name : {"Password", "Verify"})
              if (auto* e = d.findChild<QLineEdit*>(name)) e->setText("SECRET99");
          },
          "Security for Form");
    });
    Run("Security", "Clear Password...", [&] { script.answer(fvui::DialogResult::Yes, "password?"); });
  }

  // A corrections client marks its returns of one kind; the mark is cleared for a client that
  // is not one (a return is never marked with both kinds). The client is left a corrections one.
  void RunCorrectedItems(int returns) {
    formtest::SetClient({{"CorrectedReturns", true}});
    Run("Tools", "Set Corrected (G) Indicators...", [&] { WholeRange(); });
    EXPECT_EQ(CountWhere("CorrectedG = 1"), returns);
    formtest::SetClient({{"CorrectedReturns", false}});
    Run("Tools", "Clear Corrected Indicators...", [&] { WholeRange(); });
    EXPECT_EQ(CountWhere("COALESCE(CorrectedG, 0) = 0 AND COALESCE(CorrectedC, 0) = 0"), returns);
    formtest::SetClient({{"CorrectedReturns", true}});
    Run("Tools", "Set Corrected (C) Indicators...", [&] { WholeRange(); });
    EXPECT_EQ(CountWhere("CorrectedC = 1"), returns);
  }

  // File > Exit this Form: the window and its frame go.
  void ExitForm() {
    Run("File", "Exit this Form");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(fvMain->MdiArea()->subWindowList().size(), 0);
  }

  // --- a typed menu table, item by item -----------------------------------------------------

  using TableRow = MenuTableRow;

  // The visible items of a menu bar menu in their order, a submenu's items after its own item,
  // each with its shortcut ("caption|shortcut").
  static QStringList ShownItems(const QString& menu) {
    QStringList out;
    std::function<void(QMenu*)> walk = [&](QMenu* m) {
      emit m->aboutToShow();
      QCoreApplication::processEvents();
      for (QAction* a : m->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        out << Caption(a) + "|" + a->shortcut().toString();
        if (a->menu()) walk(a->menu());
      }
    };
    if (QMenu* m = BarMenu(menu)) walk(m);
    return out;
  }
  static QStringList Typed(const std::vector<TableRow>& rows, const QString& menu) {
    QStringList out;
    for (const TableRow& r : rows)
      if (r.menu == menu) out << r.caption + "|" + QKeySequence(r.shortcut).toString();
    return out;
  }

  // What a user can see of the program and the window now: compared before and after an item
  // runs, the item did nothing when all of it is the same and it asked nothing.
  struct Seen {
    fvdb::DatasetState state{};
    QString index;
    qsizetype help = 0, web = 0, sounds = 0;
    qsizetype subWindows = 0;
    QSet<QWidget*> topLevels;
    QString title;
    bool operator==(const Seen&) const = default;
  };
  Seen Look() const {
    Seen s;
    if (window && window->txForm && window->txForm->active()) {
      s.state = window->txForm->state();
      s.index = window->txForm->indexName();
      s.title = window->windowTitle();
    }
    s.help = helpDocuments.size();
    s.web = webPages.size();
    s.sounds = sounds.size();
    s.subWindows = fvMain->MdiArea()->subWindowList().size();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible()) s.topLevels.insert(w);
    return s;
  }

  // Runs one item of the table as a user clicks it: what it asks is declined (Cancel, No, a
  // dialog closed) and the notices are read (DecliningPrompter). The item must be enabled and
  // must show something; a window it leaves open is closed again, an edit it begins cancelled.
  void RunDeclined(const QString& menu, const QString& caption) {
    SCOPED_TRACE((menu + " > " + caption).toStdString());
    script.clear();
    const Seen before = Look();
    QAction* a = MenuItem(menu, caption);
    if (!a || !a->isEnabled()) {
      ADD_FAILURE() << (a ? "the item is disabled" : "no such item");
      return;
    }
    DecliningPrompter declining;
    {
      fvui::ScopedPrompter scoped(declining);
      a->trigger();
      QCoreApplication::processEvents();
    }
    const Seen after = Look();
    EXPECT_TRUE(!declining.asked.isEmpty() || !(after == before))
        << "the item ran and showed nothing";
    said = declining.asked;
    for (QWidget* w : after.topLevels)
      if (!before.topLevels.contains(w) && w != fvMain) w->close();
    QCoreApplication::processEvents();
    if (window && window->txForm && window->txForm->active() &&
        window->txForm->state() != fvdb::DatasetState::Browse)
      window->txForm->cancel();
    script.clear();
  }

  // Every item of the table runs once in its order. Save and Cancel are run on a new return,
  // the corrected-return items for a corrections client (the others for a client that is not
  // one), the CFSP report for a CFSP client, the two password items through their dialog, and
  // "Exit this Form" last.
  void RunEveryItem(const std::vector<TableRow>& rows) {
    const QStringList correctionsOnly = {"Set Corrected (G) Indicators...",
                                         "Set Corrected (C) Indicators..."};
    bool exit = false;
    for (const TableRow& r : rows) {
      if (r.caption == "Import") continue;  // a submenu: its items run
      if (r.menu == "Security") continue;
      if (r.caption == "Exit this Form") {
        exit = true;
        continue;
      }
      if (r.caption == "Save" || r.caption == "Cancel") {
        Click("File", "New");
        if (!window || window->txForm->state() != fvdb::DatasetState::Insert) {
          ADD_FAILURE() << "no new return for " << r.caption.toStdString();
          continue;
        }
      }
      const bool corr = correctionsOnly.contains(r.caption);
      const bool cfsp = r.caption == "CFSP Exception Report";  // for a CFSP client
      if (corr) formtest::SetClient({{"CorrectedReturns", true}});
      if (cfsp) formtest::SetClient({{"CFSP", true}});
      RunDeclined(r.menu, r.caption);
      if (corr) formtest::SetClient({{"CorrectedReturns", false}});
      if (cfsp) formtest::SetClient({{"CFSP", false}});
    }
    RunPasswordItems();
    if (exit) ExitForm();
  }

  // While a new return is being added, a shortcut of an item that is disabled then does
  // nothing at all (no question, no dialog, no change of state).
  void ShortcutsOfDisabledItemsDoNothing(const std::vector<TableRow>& rows) {
    fvMain->show();
    QApplication::setActiveWindow(fvMain);
    Click("File", "New");
    ASSERT_EQ(window->txForm->state(), fvdb::DatasetState::Insert);
    int pressed = 0;
    for (const TableRow& r : rows) {
      if (r.shortcut.isEmpty()) continue;
      QAction* a = MenuItem(r.menu, r.caption);
      if (!a || a->isEnabled()) continue;
      SCOPED_TRACE((r.caption + " " + r.shortcut).toStdString());
      script.clear();
      QApplication::setActiveWindow(fvMain);
      window->lbRecNo->setFocus();
      QCoreApplication::processEvents();
      const QKeyCombination k = QKeySequence(r.shortcut)[0];
      QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : fvMain;
      QTest::keyClick(target, k.key(), k.keyboardModifiers());
      QCoreApplication::processEvents();
      ++pressed;
      EXPECT_EQ(window->txForm->state(), fvdb::DatasetState::Insert);
      EXPECT_TRUE(script.prompts().isEmpty()) << script.texts().join(" | ").toStdString();
    }
    EXPECT_GT(pressed, 5);  // the record and report commands are disabled while adding
    window->txForm->cancel();
  }

  QString table_;
  fvform::TFormWindow* window = nullptr;
  QStringList said;  // the boxes of the last item run
};

}  // namespace apptest
