// Tests of the throttled progress meter: the screen follows a job at most once per interval
// whatever the step count, the first and last positions always show, the meter's range and
// visibility follow the job, and a deleted meter is not touched. Also the event loop let run
// by reports at most once per interval.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <memory>
#include <vector>

#include "platform/ui/ProgressThrottle.h"

namespace {

struct Step {
  qint64 atMs;
  int value;
};

struct ThrottleCase {
  const char* name;
  int intervalMs;
  int total;
  std::vector<Step> steps;
  std::vector<int> shown;  // the positions the caller's update saw, begin and end included
};

class ProgressThrottleCases : public ::testing::TestWithParam<ThrottleCase> {};

TEST_P(ProgressThrottleCases, ShowsOnlyWhenTheIntervalHasPassed) {
  const ThrottleCase& c = GetParam();
  qint64 clock = 0;
  QProgressBar bar;
  fvui::TProgressThrottle t(&bar, c.intervalMs);
  t.setClock([&] { return clock; });
  t.setProcessEvents(false);
  std::vector<int> shown;
  t.setOnUpdate([&](int v) { shown.push_back(v); });
  t.begin(c.total);
  for (const Step& s : c.steps) {
    clock = s.atMs;
    t.setValue(s.value);
  }
  t.end();
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(bar.value(), c.shown.back());
  EXPECT_FALSE(bar.isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressThrottleCases,
    ::testing::Values(
        ThrottleCase{"AllInOneInstant", 250, 5, {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, {0, 5}},
        ThrottleCase{"OnePerInterval",
                     250,
                     10,
                     {{100, 1}, {249, 2}, {250, 3}, {300, 4}, {499, 5}, {500, 6}, {900, 7}},
                     {0, 3, 6, 7}},
        // The last step was shown already: end() shows nothing more.
        ThrottleCase{"LastAlreadyShown", 250, 2, {{0, 1}, {300, 2}}, {0, 2}},
        ThrottleCase{"NoSteps", 250, 0, {}, {0}},
        ThrottleCase{"ZeroIntervalShowsEvery", 0, 3, {{0, 1}, {0, 2}, {0, 3}}, {0, 1, 2, 3}}),
    [](const ::testing::TestParamInfo<ThrottleCase>& i) { return std::string(i.param.name); });

TEST(ProgressThrottle, ManyStepsMakeFewUpdates) {
  qint64 clock = 0;
  fvui::TProgressThrottle t(nullptr, 250);
  t.setClock([&] { return clock; });
  t.setProcessEvents(false);
  t.begin(100000);
  // 100,000 steps over 10 simulated seconds: about 40 updates, not 100,000.
  for (int i = 1; i <= 100000; ++i) {
    clock = i / 10;
    t.advance();
  }
  t.end();
  EXPECT_EQ(t.value(), 100000);
  EXPECT_LE(t.updates(), 10000 / 250 + 3);
  EXPECT_GE(t.updates(), 10000 / 250);
}

TEST(ProgressThrottle, PollUpdatesOnlyWhenDue) {
  qint64 clock = 0;
  QProgressBar bar;
  fvui::TProgressThrottle t(&bar, 250);
  t.setClock([&] { return clock; });
  t.setProcessEvents(false);
  t.begin(10);
  clock = 100;
  EXPECT_FALSE(t.setValue(4));
  clock = 200;
  EXPECT_FALSE(t.poll());
  EXPECT_EQ(bar.value(), 0);
  clock = 260;
  EXPECT_TRUE(t.poll());  // the position set earlier shows now
  EXPECT_EQ(bar.value(), 4);
  EXPECT_FALSE(t.poll());
  EXPECT_EQ(t.updates(), 2);
}

TEST(ProgressThrottle, MeterFollowsTheJob) {
  QProgressBar bar;
  bar.setRange(0, 7);
  bar.setValue(5);
  fvui::TProgressThrottle t(&bar);
  t.setProcessEvents(false);
  t.begin(0);  // an empty job still gets a usable range
  EXPECT_EQ(bar.minimum(), 0);
  EXPECT_EQ(bar.maximum(), 1);
  EXPECT_EQ(bar.value(), 0);
  EXPECT_FALSE(bar.isHidden());
  t.begin(40);
  EXPECT_EQ(bar.maximum(), 40);
  t.setValue(55);  // past the end: the meter stays in its range
  t.flush();
  EXPECT_EQ(bar.value(), 40);
  EXPECT_EQ(t.value(), 55);
  t.end();
  EXPECT_TRUE(bar.isHidden());
}

TEST(ProgressThrottle, DeletedMeterIsLeftAlone) {
  auto bar = std::make_unique<QProgressBar>();
  fvui::TProgressThrottle t(bar.get(), 0);
  t.setProcessEvents(false);
  t.begin(3);
  bar.reset();
  t.advance();
  t.end();
  EXPECT_EQ(t.value(), 1);
}

// A burst of reports runs the event loop once; what changed in between shows when it runs
// again, once the interval has passed.
TEST(LetEventsRun, RunsTheEventLoopOncePerInterval) {
  QLabel pane;
  pane.show();
  QCoreApplication::processEvents();
  int ran = 0;  // queued calls the event loop ran
  for (int i = 0; i < 40; ++i) {
    QMetaObject::invokeMethod(
        &pane, [&ran] { ++ran; }, Qt::QueuedConnection);
    pane.setText(QString::number(i));
    fvui::LetEventsRun(60000);
  }
  EXPECT_LE(ran, 1);      // the first report may run it, if it did not run from here for a minute
  fvui::LetEventsRun(0);  // the interval has passed: the loop runs
  EXPECT_EQ(ran, 40);
  QMetaObject::invokeMethod(
      &pane, [&ran] { ++ran; }, Qt::QueuedConnection);
  fvui::LetEventsRun(60000);
  EXPECT_EQ(ran, 40);
}

// Inside a tear-down (TNoEventsRun alive) the loop does not run: what is queued waits for it.
TEST(LetEventsRun, RunsNoLoopWhileAWindowIsTornDown) {
  int ran = 0;
  QObject target;
  {
    const fvui::TNoEventsRun quiet;
    QMetaObject::invokeMethod(
        &target, [&ran] { ++ran; }, Qt::QueuedConnection);
    fvui::LetEventsRun(0);
    { const fvui::TNoEventsRun nested; }
    fvui::LetEventsRun(0);  // still inside the outer one
    EXPECT_EQ(ran, 0);
  }
  fvui::LetEventsRun(0);
  EXPECT_EQ(ran, 1);
}

}  // namespace
