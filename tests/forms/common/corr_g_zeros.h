// The zero-amount rule of a form's printing, shared by the form printing tests: a corrections
// client's CORR (G) return prints its zero amounts ("0.00"), its CORR (C) return leaves them
// blank like any return while zeros are suppressed. The test opens the window on the two
// returns (the G return first, named GEE, the C return named CEE).
#pragma once

#include <gtest/gtest.h>

#include "printing/GenericPrinter.h"
#include "taxchild/FormPrint.h"
#include "tests/forms/1099misc/print_fixture.h"

namespace printtest {

// The G and C returns of such a test, with the form's own fields added.
inline std::pair<Values, Values> CorrGAndCReturns(const Values& extra = {}) {
  Values g = {{"TINType", "SSN"}, {"TIN", "100000001"}, {"Name1", "GEE"}, {"CorrectedG", true}};
  Values c = {{"TINType", "SSN"}, {"TIN", "100000002"}, {"Name1", "CEE"}, {"CorrectedC", true}};
  for (const auto& [k, v] : extra) g[k] = c[k] = v;
  return {g, c};
}

// Prints the window's two returns on the dot-matrix path (`linesPerForm` lines a form) and
// checks where "0.00" stands.
inline void ExpectZerosOnTheCorrGReturnOnly(fvform::TFormWindow& w,
                                            const fvform::TFormPrintLayout& layout,
                                            int linesPerForm) {
  QList<TMemorySink::Job> jobs;
  fvprint::TGenericPrinter printer(std::make_unique<TMemorySink>(&jobs));
  printer.SuppressZero = true;
  const fvform::TPrintRunResult r = fvform::RunDotMatrix(w, layout, printer, {});
  EXPECT_TRUE(r.Error.isEmpty()) << r.Error.toStdString();
  ASSERT_EQ(r.Printed, 2);
  ASSERT_EQ(jobs.size(), 1);
  const QList<QByteArray> lines = jobs[0].Bytes.split('\n');
  ASSERT_GE(lines.size(), 2 * linesPerForm);
  const QByteArray first = lines.mid(0, linesPerForm).join('\n');
  const QByteArray second = lines.mid(linesPerForm, linesPerForm).join('\n');
  EXPECT_TRUE(first.contains("GEE"));
  EXPECT_TRUE(first.contains("0.00")) << first.toStdString();
  EXPECT_TRUE(second.contains("CEE"));
  EXPECT_FALSE(second.contains("0.00")) << second.toStdString();
}

}  // namespace printtest
