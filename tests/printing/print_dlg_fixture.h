// Shared set-up of the print dialog tests: a scripted prompter, printing preferences kept in
// the test (every save recorded), no tax-font check and no waits between passes.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QList>
#include <QStringList>

#include "platform/ui/ScriptedPrompter.h"
#include "printing/GDIDlg.h"
#include "printing/PageTargets.h"
#include "printing/PrintPreferences.h"

namespace printtest {

class PrintDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TGDIDlg::TaxFontFamily.clear();
    fvprint::SetPrintPreferenceStore({[this] { return prefs; },
                                      [this](const fvprint::TPrintPreferences& p) {
                                        prefs = p;
                                        saves << p;
                                      }});
  }
  void TearDown() override {
    fvprint::SetPrintPreferenceStore({});
    TGDIDlg::TaxFontFamily = QStringLiteral("VexmoTaxFont");
  }

  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter usePrompter{script};
  fvprint::TPrintPreferences prefs;
  QList<fvprint::TPrintPreferences> saves;
};

// A page target over images that logs how its document ended.
class LoggingTarget : public fvprint::TImagePageTarget {
 public:
  LoggingTarget(QStringList* log, const QString& name)
      : fvprint::TImagePageTarget(20), log_(log), name_(name) {}
  bool Finish() override {
    const bool ok = fvprint::TImagePageTarget::Finish();
    *log_ << name_ + " finished " + QString::number(Pages().size());
    return ok;
  }
  void Abort() override {
    fvprint::TImagePageTarget::Abort();
    *log_ << name_ + " aborted";
  }

 private:
  QStringList* log_;
  QString name_;
};

// A driver that prints `pagesPerPass` returns a pass, one page each, and records what the
// dialog asked of it.
class FakeGdiDriver : public fvprint::IGdiDriver {
 public:
  explicit FakeGdiDriver(TGDIDlg& dlg) : dlg_(dlg) {}
  int PrintPass(fvprint::TPageTarget& target, const fvprint::TCopySelection& copy,
                fvprint::ITemplateStore&, QList<qint64>& printed) override {
    Passes << copy.CopyName + ":" + copy.Templates.join(',');
    FourUpSeen << dlg_.FourUp;
    const int pages = PassPages.isEmpty() ? PagesPerPass : PassPages.takeFirst();
    for (int i = 0; i < pages; ++i) {
      if (i > 0) target.NewPage(false);
      target.Painter().drawText(10, 10, copy.CopyName);
      printed << 100 + i;
      ++PagesDrawn;
      if (OnPage) OnPage(PagesDrawn);
      if (dlg_.Cancelled) break;  // a cancel stops after the current page
    }
    return int(printed.size());
  }
  void MarkPrinted(const QList<qint64>& keys) override {
    Marked << keys;
    ++MarkCalls;
  }

  int PagesPerPass = 2;
  QList<int> PassPages;  // pages of the next passes (PagesPerPass after them)
  std::function<void(int)> OnPage;
  QStringList Passes;
  QList<bool> FourUpSeen;
  QList<qint64> Marked;
  int MarkCalls = 0;
  int PagesDrawn = 0;

 private:
  TGDIDlg& dlg_;
};

}  // namespace printtest
