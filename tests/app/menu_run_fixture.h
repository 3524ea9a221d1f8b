// The assembled program with one form window open on a payer's returns, and the steps every
// menu-table test takes: run an item with the script's answers, the range dialog of the
// indicator items, and the Tools and Security items all the information-return windows share.
#pragma once

#include <QLineEdit>
#include <functional>

#include "core/fvdm/FVDMod.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {

using fvui::DialogResult;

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
    script.answer(DialogResult::Yes, "Okay to proceed?");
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
    Run("Security", "Clear Password...", [&] { script.answer(DialogResult::Yes, "password?"); });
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

  QString table_;
  fvform::TFormWindow* window = nullptr;
  QStringList said;  // the boxes of the last item run
};

}  // namespace apptest
