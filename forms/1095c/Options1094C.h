// Tfm1094COptions: the "1094-C Options" dialog, the employer-level data of Form 1094-C for the
// active client, kept in the shared table T94C (one row per client, created on the first
// showing with every flag false and every count 0). Part I: corrected, designated government
// entity, authoritative transmittal and the number of forms counted for the transmittal; Part
// II: the total of Forms 1095-C, the aggregated group and the four certifications; Part III:
// the 13 monthly rows of columns (a) to (e); Part IV: the 30 ALE group member slots. Apply
// refuses a corrected transmittal that is not the authoritative one and an authoritative total
// below the counted forms. The 1095-C window creates it and shows it through
// Tfv1095C::ShowTransmittalOptions.
//
// Below the pages: the prior and next page buttons (the order wraps around), "IRS
// Instructions" (the active form's instructions), Apply, OK and Cancel ("Restore" while the row
// is edited). The caption of the group, row or box the focus is in turns red, and so does the
// heading of the Part III column (the Y or N heading bold and underlined for column (a)).
// Database conflicts over the row are told in the dialog's words (OptionsRowError).
//
// What it must never do: post a row that failed its checks, or keep a 12-month value beside
// monthly values of the same column.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVector>
#include <functional>
#include <memory>

#include "forms/aca/ACAShared.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTreeWidget;
namespace fvdb {
class Table;
}
namespace fvui {
class DataSource;
}

// The ALE group members of the active client into the 30 slots (36 to 65), in descending order
// of their employee count; the number loaded.
int LoadALEMembers(std::array<aca::TALEMember, 30>& members, bool useFormattedEIN);

class Tfm1094COptions : public QDialog {
  Q_OBJECT

 public:
  explicit Tfm1094COptions(QWidget* parent = nullptr);
  ~Tfm1094COptions() override;

  std::unique_ptr<fvdb::Table> txForm1094c;
  fvui::DataSource* DataSource1094c = nullptr;
  QTabWidget* Pages = nullptr;
  QLabel* lbFormsComputed = nullptr;
  QLabel* lbPartIIText = nullptr;
  QLabel* TotalALEMembers = nullptr;
  QTreeWidget* lvALE = nullptr;
  QLabel* lbEmployer = nullptr;  // Part I: the employer's name (the client's Name1)
  QPushButton* btApply = nullptr;
  QPushButton* btOK = nullptr;
  QPushButton* btCancel = nullptr;
  QPushButton* btPrior = nullptr;         // "Prior tab"
  QPushButton* btNext = nullptr;          // "Next tab"
  QPushButton* btInstructions = nullptr;  // "IRS Instructions"
  int ComputedCount = 0;
  // Called by the window to run its client-page commands from the "Manage" buttons.
  std::function<void()> OnManageDGE, OnManageALE;

  void SetComputedCount(int count);
  void RefreshALEMembers();
  // Shows the dialog (through the prompter); true on OK.
  bool Execute();
  // Apply: the checks, then the post; false when a check refused.
  bool btApplyClick();
  // The Part III rules of a column after its field was left (or before a post).
  void ApplyMonthlyRules();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void done(int result) override;

 private:
  void OpenClientRow();
  void UpdateButtons();
  void BuildPartI(QWidget* page);
  void BuildPartII(QWidget* page);
  void BuildPartIII(QWidget* page);
  void BuildPartIV(QWidget* page);
  // The focus cues: `caption` shows red (and `emphasis` bold and underlined) while the focus is
  // in one of `area`.
  struct Cue {
    QList<QWidget*> area;
    QWidget* caption = nullptr;
    QWidget* emphasis = nullptr;
  };
  QVector<Cue> cues_;
  QMetaObject::Connection focusWatch_;
  void AddCue(QList<QWidget*> area, QWidget* caption, QWidget* emphasis = nullptr);
  void UpdateCues(QWidget* focus);
  void TurnPage(int step);
  QString clientId_;
  std::array<aca::TALEMember, 30> members_;
};

extern QPointer<Tfm1094COptions> fm1094COptions;
