// The animated progress window as a form window's job monitor: the job's own caption shows
// while it runs ("Importing 1099-MISC Information", "Exporting..."), a job without one shows
// its mode's, and the end tells the counts in the box of the mode.
#include <gtest/gtest.h>

#include "platform/ui/ScriptedPrompter.h"
#include "shell/RollAvi.h"
#include "taxchild/FormServices.h"

namespace {

TEST(RollForwardAviMonitor, TheJobsOwnCaptionShowsWhileItRuns) {
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  TRollForwardAvi avi;
  RollForwardAvi = &avi;
  const struct {
    int mode;
    const char* caption;
    const char* shown;
    const char* box;
  } cases[] = {
      {TRollForwardAvi::ModeImport, "Importing 1099-MISC Information",
       "Importing 1099-MISC Information", "Import complete!"},
      {TRollForwardAvi::ModeExport, "Exporting...", "Exporting...", "Export complete!"},
      {TRollForwardAvi::ModePrintAndMail, "", "Creating...",
       "Print and Mail file successfully created!"},
      {TRollForwardAvi::ModeMaster, "", "Importing",
       "Master file has been successfully created!\r\n\r\nClick OK to create the detail file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    TRollForwardAviMonitor monitor(c.mode, QString::fromUtf8(c.caption));
    monitor.Begin(4);
    EXPECT_TRUE(avi.isVisible());
    EXPECT_EQ(avi.windowTitle(), c.shown);
    monitor.Advance(3, 1);
    EXPECT_EQ(avi.windowTitle(), c.shown);
    script.answer(fvui::DialogResult::Ok, c.box);
    monitor.End(3, 1, false);
    EXPECT_FALSE(avi.isVisible());
  }
  EXPECT_NO_THROW(script.verify());
  RollForwardAvi = nullptr;
}

}  // namespace
