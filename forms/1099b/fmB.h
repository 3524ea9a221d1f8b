// TfvB: the Form 1099-B window (proceeds from broker and barter exchange transactions). It is
// the form-window mechanism (TFormWindow) read from the 1099-B description: the table "T00B" +
// client id, its boxes in tab order (the CUSIP number, the Form 8949 check box, the sale of
// boxes 1a to 1g, the type of gain, the reported-to-IRS boxes, the contract boxes 8 to 11,
// bartering and two state lines), new-return defaults, save checks, totals and verify rules.
// The window exists at most once; the Forms menu opens it for the active client through the
// registration below.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QDate>
#include <QPointer>

#include "taxchild/FormWindow.h"

// The 1099-B description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& BDescription();

// The latest date boxes 1b and 1c take: December 31 of the year after the reporting year.
QDate BLatestDate();

// The three texts of the Form 8949 check-box code: the code, the term and whether the basis
// was reported ("A" gives "A", "SHORT-TERM", "REPORTED TO IRS"); empty for any other code.
QStringList B8949Texts(const QString& code);

// Whether a contract amount of boxes 8 to 11 (stored ten-thousandths) is shown in the smaller
// font: strictly below -99,999,999,900.00.
bool BContractAmountIsLong(qint64 stored);

namespace fvui {
class DbEdit;
}

class TfvB : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvB(QWidget* parent = nullptr);
  ~TfvB() override;

  // Registers the form module of FormCatalog row 7: the window, its print layout, its file
  // tables and its e-file map (found by app/ through forms/CMakeLists.txt; see
  // forms/FormModuleHowTo.h).
  static void Register();

  // The font of a contract amount's edit (boxes 8 to 11) by its field's current amount.
  void AdjustFontSize(fvui::DbEdit& edit);

  // A date typed into box 1b or 1c (`control`) is refused when it lies after BLatestDate(): the
  // box shows the return's date again. True when the text was refused.
  bool RefuseLateDate(const QString& control);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern QPointer<TfvB> fvB;
