// The templates of a form-image pass: each template is read from the store and parsed once per
// pass whatever the number of returns (the forms database is opened for every read), in both
// pass protocols; a missing template is asked again and still ends the run naming it.
#include <gtest/gtest.h>

#include <QMap>
#include <QSet>

#include "printing/BuiltInTemplates.h"
#include "printing/GdiRun.h"
#include "printing/PageTargets.h"
#include "tests/common/TestDir.h"
#include "tests/printing/print_dlg_fixture.h"

namespace template_cache_test_detail {

// A memory store that counts the reads of every id.
class CountingStore : public fvprint::ITemplateStore {
 public:
  std::optional<QByteArray> LoadFormImage(const QString& id) override {
    // Counted before the lookup, so a request for a missing template counts as a read too.
    ++reads[id];
    return inner.LoadFormImage(id);
  }
  // Tests fill and read this store directly when a lookup must not change the counts.
  fvprint::TMemoryTemplateStore inner;
  QMap<QString, int> reads;
};

// Draws `returns` returns a pass, each from every template of the copy; records the templates
// of each pass.
class TemplateDrawingDriver : public fvprint::IGdiDriver {
 public:
  explicit TemplateDrawingDriver(int returns) : returns_(returns) {}
  // Loads the templates anew for each return, as a form's driver would. With 25 returns and no
  // cache in between, an id would be read 25 times in a pass.
  int PrintPass(fvprint::TPageTarget& target, const fvprint::TCopySelection& copy,
                fvprint::ITemplateStore& store, QList<qint64>& printed) override {
    passTemplates << copy.Templates;
    for (int r = 0; r < returns_; ++r) {
      // The target starts with a page open, so a new one is needed only from the second return on.
      // All templates of one return share its page.
      if (r > 0) target.NewPage(false);
      for (const QString& id : copy.Templates) {
        const fvprint::FormTemplate t = fvprint::LoadTemplate(store, id);
        QHash<QString, QString> values;
        values["~R.1"] = QString("RECIPIENT %1").arg(r);
        fvprint::ReplayTemplate(
            target.Painter(), t,
            fvprint::PlaceTemplate(target.Grid(), 0.25, 0.25, t.WidthIn, t.HeightIn, target.Clip()),
            fvprint::TokenTable(values));
      }
      // The keys run from 1 and repeat in every pass, so marking after each pass would show as a
      // longer list than the number of returns.
      printed << r + 1;
    }
    return returns_;
  }
  void MarkPrinted(const QList<qint64>& keys) override { marked << keys; }

  // Reads each id should have had: one for every pass that drew it.
  QMap<QString, int> ExpectedReads() const {
    // The set counts an id once per pass even if the copy lists it twice. An id drawn in two
    // passes adds up to 2, because the cache lasts for one pass.
    QMap<QString, int> m;
    for (const QStringList& ids : passTemplates)
      for (const QString& id : QSet<QString>(ids.begin(), ids.end())) ++m[id];
    return m;
  }

  QList<QStringList> passTemplates;
  QList<qint64> marked;

 private:
  int returns_;
};

// Copies the built-in images into the inner store, which leaves the read counts at zero. An id
// without a built-in image is skipped.
void StoreMiscTemplates(CountingStore& store) {
  fvprint::TBuiltInTemplateStore builtIn;
  for (const char* id : {"MISB", "MIS2", "MISI", "MISC"})
    if (const auto bytes = builtIn.LoadFormImage(id)) store.inner.Store(id, *bytes);
}

}  // namespace template_cache_test_detail

using template_cache_test_detail::CountingStore;
using template_cache_test_detail::TemplateDrawingDriver;

TEST(TemplateCache, KeepsWhatItReadAndAsksAgainForAMissingTemplate) {
  CountingStore source;
  template_cache_test_detail::StoreMiscTemplates(source);
  fvprint::TTemplateCache cache(source);
  // Parsed from the inner store, so this reference copy adds nothing to the count.
  const fvprint::FormTemplate direct = fvprint::LoadTemplate(source.inner, "MISB");
  for (int i = 0; i < 3; ++i) {
    const fvprint::FormTemplate cached = fvprint::LoadTemplate(cache, "MISB");
    EXPECT_EQ(cached.Serialize(), direct.Serialize());
    EXPECT_EQ(cached.Id, direct.Id);
  }
  EXPECT_EQ(cache.LoadFormImage("MISB"), source.inner.LoadFormImage("MISB"));
  // Three parsed loads and one request for the raw bytes cost a single read.
  EXPECT_EQ(source.reads.value("MISB"), 1);

  // Missing: the error names it each time, and a template stored meanwhile is found.
  for (int i = 0; i < 2; ++i) {
    try {
      fvprint::LoadTemplate(cache, "LEGPSEAL");
      ADD_FAILURE() << "no error for a missing template";
    } catch (const fvprint::ETemplateMissing& e) {
      EXPECT_TRUE(e.Message.contains("\"LEGPSEAL\"")) << e.Message.toStdString();
    }
  }
  // A miss is not remembered: both failed loads reached the source. That is what lets the template
  // stored next be found by the same cache.
  EXPECT_EQ(source.reads.value("LEGPSEAL"), 2);
  source.inner.Store("LEGPSEAL", *source.inner.LoadFormImage("MISB"));
  EXPECT_NO_THROW(fvprint::LoadTemplate(cache, "LEGPSEAL"));
}

TEST(TemplateCache, ThePassProtocolReadsEachTemplateOncePerPass) {
  struct Case {
    const char* name;
    bool instructions;
    bool copy2;
  } cases[] = {
      {"one pass, one template", false, false},
      {"one pass, form and instructions", true, false},
      {"two passes", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fvtest::TestDir dir;
    CountingStore store;
    template_cache_test_detail::StoreMiscTemplates(store);
    fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
    copies.Check(fvprint::CopyKey::B, true);
    copies.CheckInstructions(fvprint::CopyKey::B, c.instructions);
    copies.Check(fvprint::CopyKey::Two, c.copy2);
    TemplateDrawingDriver driver(25);
    // The store is handed over bare and the runner itself must put the cache around it; the driver
    // sees just an ITemplateStore.
    const fvprint::GdiRunResult r = fvprint::RunGdiPasses(
        copies, driver, store,
        [&](const QString& copy) {
          return std::make_unique<fvprint::TPdfDocument>(dir.file(copy + ".pdf"), false, 72);
        },
        true);
    ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
    EXPECT_EQ(r.Passes, c.copy2 ? 2 : 1);
    // The two-pass case reports 50 keys, but 25 are marked, since marks are made once for the run.
    EXPECT_EQ(driver.marked.size(), 25);
    // Comparing whole maps also catches a read of a template that no pass drew.
    EXPECT_EQ(store.reads, driver.ExpectedReads());
  }
}

class TemplateCacheDialog : public printtest::PrintDialogTest {};

TEST_F(TemplateCacheDialog, TheDialogsPassesReadEachTemplateOncePerPass) {
  auto dlg = std::make_unique<TGDIDlg>();
  dlg->SelectWaitMs = 0;
  dlg->TickMs = 5;
  dlg->SetupForForm("1099-MISC");
  dlg->SetAllowMarkPrinted(true);
  // Copy B with its instructions and Copy 2 make the two passes expected below.
  dlg->chB->click();
  dlg->chBInstructions->click();
  dlg->ch2->click();
  CountingStore store;
  template_cache_test_detail::StoreMiscTemplates(store);
  TemplateDrawingDriver driver(25);
  const auto r = fvprint::RunGdiDialogPasses(
      *dlg, driver, store, [](const QString&) -> std::unique_ptr<fvprint::TPageTarget> {
        return std::make_unique<fvprint::TImagePageTarget>(20);
      });
  ASSERT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 2);
  // The dialog's runner must keep to the same count as RunGdiPasses: one read per template and
  // pass.
  EXPECT_EQ(store.reads, driver.ExpectedReads());
  EXPECT_EQ(store.reads.value("MISB"), 1);
}

TEST_F(TemplateCacheDialog, AMissingTemplateStillEndsTheDialogsRunNamingIt) {
  auto dlg = std::make_unique<TGDIDlg>();
  dlg->SelectWaitMs = 0;
  dlg->SetupForForm("1099-MISC");
  dlg->chB->click();
  CountingStore empty;
  TemplateDrawingDriver driver(3);
  // Set before the run because the error is shown to the user as a notice while it is still going.
  script.setAcceptNotices(true);
  const auto r = fvprint::RunGdiDialogPasses(
      *dlg, driver, empty, [](const QString&) -> std::unique_ptr<fvprint::TPageTarget> {
        return std::make_unique<fvprint::TImagePageTarget>(20);
      });
  // The same template name must reach both the result and the notice. The first load already
  // fails, so no pass counts and no return is marked.
  EXPECT_TRUE(r.Error.contains("\"MISB\"")) << r.Error.toStdString();
  EXPECT_EQ(r.Passes, 0);
  EXPECT_TRUE(driver.marked.isEmpty());
  // One notice for the run, not one for each of the three returns.
  ASSERT_EQ(script.texts().size(), 1);
  EXPECT_TRUE(script.texts().first().contains("\"MISB\"")) << script.texts().first().toStdString();
}
