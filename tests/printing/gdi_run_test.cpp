// The form-image pass protocol: copies as documents, marks after the last pass only, a missing
// template ends the run naming it, cancel marks nothing.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "printing/BuiltInTemplates.h"
#include "printing/GdiRun.h"
#include "tests/common/TestDir.h"

using namespace fvprint;
using fvtest::TestDir;

namespace {

// Each pass prints two recipients on two pages and replays every template of the copy for both.
// passes is raised before it is compared, so it counts from 1: cancelInPass = 2 means the second
// pass, and the default -1 matches none.
class RunFakeGdiDriver : public IGdiDriver {
 public:
  int PrintPass(TPageTarget& target, const TCopySelection& copy, ITemplateStore& store,
                QList<qint64>& printed) override {
    ++passes;
    for (int r = 0; r < 2; ++r) {
      if (r > 0) target.NewPage(false);
      for (const QString& id : copy.Templates) {
        const FormTemplate t = LoadTemplate(store, id);
        QHash<QString, QString> values;
        // Blanking every token of the template first leaves none without a value, so the later
        // check that the PDF text holds no "~" can pass.
        for (const QString& key : t.Tokens()) values[key] = "";
        values["~R.1"] = QString("RECIPIENT %1 COPY %2").arg(r + 1).arg(copy.CopyName);
        ReplayTemplate(
            target.Painter(), t,
            PlaceTemplate(target.Grid(), 0.25, 0.25, t.WidthIn, t.HeightIn, target.Clip()),
            TokenTable(values));
      }
      printed.append(r + 1);
      // The flag is raised in mid-pass, but the pass still prints both recipients, reports their
      // keys and returns 2.
      if (cancelInPass == passes) cancel = true;
    }
    return 2;
  }
  bool CancelRequested() override { return cancel; }
  void MarkPrinted(const QList<qint64>& keys) override { marked.append(keys); }
  int passes = 0;
  int cancelInPass = -1;
  bool cancel = false;
  QList<qint64> marked;
};

QString GdiPdfText(const QString& path) {
  QProcess p;
  p.start("pdftotext", {path, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Copies B and 2 make two passes that both report keys 1 and 2, yet the keys are expected once. A
// cancel in pass 2 gives Passes 1, no marks and no copy-2.pdf: the cancelled pass is not counted.
TEST(GdiRun, PassesMarksMissingTemplatesAndCancel) {
  struct Case {
    bool instructions;
    int cancelInPass;
    int passes;
    QList<qint64> marked;
    QString errorNames;
  } cases[] = {
      {false, -1, 2, {1, 2}, ""},
      {true, -1, 0, {}, "MISI"},  // B with its instructions: MISI is not in the store
      {false, 2, 1, {}, ""},      // cancelled during the last pass
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.passes);
    TestDir dir;
    TMemoryTemplateStore store;
    const QByteArray misb = *TBuiltInTemplateStore().LoadFormImage("MISB");
    store.Store("MISB", misb);
    store.Store("MIS2", misb);
    TCopySelection copies(CopiesForForm("1099-MISC"));
    copies.Check(CopyKey::B, true);
    copies.CheckInstructions(CopyKey::B, c.instructions);
    copies.Check(CopyKey::Two, true);
    RunFakeGdiDriver driver;
    driver.cancelInPass = c.cancelInPass;
    const auto result = RunGdiPasses(
        copies, driver, store,
        [&](const QString& copy) {
          // The copy name in the file name gives each pass its own file, which the existence
          // checks below rely on.
          return std::make_unique<TPdfDocument>(dir.file("copy-" + copy + ".pdf"), false);
        },
        true);
    EXPECT_EQ(result.Passes, c.passes);
    EXPECT_EQ(driver.marked, c.marked);
    EXPECT_EQ(result.Error.contains("\"" + c.errorNames + "\""), !c.errorNames.isEmpty());
    EXPECT_EQ(QFile::exists(dir.file("copy-B.pdf")), c.passes >= 1);
    EXPECT_EQ(QFile::exists(dir.file("copy-2.pdf")), c.passes == 2);
    if (c.passes == 2) {
      const QString text = GdiPdfText(dir.file("copy-2.pdf"));
      EXPECT_TRUE(text.contains("RECIPIENT 2 COPY 2"));
      EXPECT_FALSE(text.contains("~"));
    }
  }
}
