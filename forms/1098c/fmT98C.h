// TfvT98C: the Form 1098-C window (contributions of motor vehicles, boats and airplanes). It is
// the form-window mechanism (TFormWindow) read from the 1098-C description: the table "T00X" +
// client id, one donated vehicle a return, the donor's boxes and the vehicle boxes 1 to 7,
// new-return defaults, verify rules, the Vehicle ID order. The window exists at most once; the
// Forms menu opens it for the active client through the registration below.
//
// The window's own handlers beyond the description: the caption lines of the check-box boxes
// (a click focuses the box instead of ticking it), the focus colours of the box 7 panel, the
// TIN-type hover and the hint that shows a long box 6c description in full.
//
// What it must never do: hold a rule of its own that the description can express.
#pragma once

#include <QPointer>

#include "taxchild/FormWindow.h"

namespace fvdb {
class Dataset;
}

// The 1098-C description (shared by the window and by the services that file, import and
// export the form).
const fvform::TFormDescription& T98CDescription();

// A date box of the return holds a date (neither empty nor the zero date of the date scale).
bool T98CDateGiven(const fvdb::Dataset& t, const char* column);

class TfvT98C : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvT98C(QWidget* parent = nullptr);
  ~TfvT98C() override;

  // Registers the form module of FormCatalog row 17 (see forms/FormModuleHowTo.h).
  static void Register();
  // The box 7 panel: yellow with its hint when the return's box 7 is ticked, else white.
  void UpdateBox7Panel();

  // A click on a caption line of a check-box box ("Label1" ... "Label10") moves the focus to
  // the box, which takes the focus colour.
  void LabelClick(const QString& labelName);
  // The focus colours of a check-box box: button face while it has the focus, white after;
  // the box 7 panel keeps its yellow while the return's box 7 is ticked.
  void chPanelEnter(TTaxPanel* panel);
  void chPanelExit(TTaxPanel* panel);
  // The mouse over the TIN type box focuses the TIN type combo.
  void pnTINTypeMouseMove();
  // A double click on the state combo drops its list down.
  void coStateDblClick();
  // The mouse over the box 6c description: a description longer than the box shows (more than
  // 52 characters) becomes the edit's hint, so that it can be read in full.
  void edBox6cDescMouseMove();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildCaptionLabels();
};

extern QPointer<TfvT98C> fvT98C;
