// The tab-stop dialog TfmCustomizeTabStops ("Designate Tab Stop"): after a right click on a
// field of a form window it asks whether the field takes part in the Tab key order. The form
// window stores the answer per user and form in the settings key (section "Forms\FV2015\" +
// the form), where a field without a tab stop has an empty value named after its control;
// the functions below keep that store. Created once at start-up, reached through its global;
// the last answer stays selected for the next showing.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace fvsettings {
class IniFile;
}

class TfmCustomizeTabStops : public QDialog {
  Q_OBJECT

 public:
  explicit TfmCustomizeTabStops(QWidget* parent = nullptr);

  void SetFieldCaption(const QString& caption);
  // Places the dialog's top-left corner at the point, kept on the screen.
  void PlaceAt(const QPoint& point);
  // Presets the answer from the field's state, only while no answer is selected yet.
  void SetCurrentTabStop(bool tabStop);
  bool IsTabStop() const;
  bool AnswerSelected() const;
  // The showing steps and the modal run through the prompter; QDialog::Accepted on OK.
  int Execute();
  void FormShow();
  void bHelpClick();

  // The screen size PlaceAt keeps the dialog within (empty: the primary screen).
  std::function<QSize()> ScreenSize;

  QLabel* lbCaption = nullptr;
  QRadioButton* rbTabStop = nullptr;
  QRadioButton* rbNoTabStop = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 private:
  QString caption_;
};

extern TfmCustomizeTabStops* fmCustomizeTabStops;

namespace fvtabstops {

// The settings section of a form's tab stops: "Forms\FV2015\" + form name.
QString TabStopSection(const QString& formName);
// The controls of the form whose tab stop is off. When the current-year section was never
// written, the prior year's ("Forms\VO2014\" + form) is read and copied once for the controls
// the window has (`windowControls`); afterwards the prior year is never consulted again.
QStringList ReleasedTabStops(fvsettings::IniFile& settings, const QString& formName,
                             const QStringList& windowControls);
// Stores the answer for the controls of one field: on deletes their values, off writes an
// empty value for each.
void StoreTabStop(fvsettings::IniFile& settings, const QString& formName,
                  const QStringList& controls, bool tabStop);

}  // namespace fvtabstops
