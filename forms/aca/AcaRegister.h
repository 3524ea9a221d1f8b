// The register listings of the 1095 windows ("1095-B Register Listing", "1095-C Register
// Listing") and their "Missing TIN Register" variants: one block of two lines per return of the
// window's table in its current order, with the count of returns recorded and the hash of the
// SSNs of the non-void returns. The missing-TIN variant filters the window's table to the
// returns without a TIN for the run (the shared register removes the filter when freed).
//
// What it must never do: change a return, or leave the window's table filtered.
#pragma once

#include "taxchild/RegisterReport.h"

namespace fvform {
class TFormWindow;
}

namespace aca {

class TrptAcaRegister : public Trpt1099Register {
  Q_OBJECT

 public:
  // employee: the 1095-C register; else the 1095-B one.
  TrptAcaRegister(bool employee, fvdb::Table& table, const TRegisterClient& client,
                  bool suppressDashes, QObject* parent = nullptr);

 protected:
  QVector<fvreport::ReportColumn> Columns() const override;
  void DetailLines(fvreport::DetailContext& detail) override;
  QString SortSubtitle() const override;
  void SummaryLines(fvreport::SummaryContext& summary) override;
  // The missing-TIN variant lists the returns whose TIN is empty, and only those.
  QString MissingTINFilterText() const override;

 private:
  bool employee_;
};

// "Register Listing" (missingTin false) and "Missing TIN Register" of a 1095 window: the
// report options asked, a pending edit saved, then the preview or the print.
void RunAcaRegister(fvform::TFormWindow& w, bool missingTin);

}  // namespace aca
