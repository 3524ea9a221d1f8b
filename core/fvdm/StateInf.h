// The state list `TfvStateInformation` ("CFSP/FIPS Codes"): the states with their CFSP and
// FIPS codes from the data module's `States`, read only, on top while the user works, placed
// where it was last time. A letter key moves to the first state of that letter.
#pragma once

#include <QDialog>
#include <QVector>

class TFVDM;

namespace fvsettings {
class IniFile;
}
namespace fvui {
class DbGrid;
}

class TfvStateInformation : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kMinimumWidth = 303;

  // `settings` is the user settings key (section "StateInfo"); it must outlive the window.
  TfvStateInformation(TFVDM& dm, fvsettings::IniFile& settings, QWidget* parent = nullptr);
  ~TfvStateInformation() override;  // FormDestroy: empties the global

  void FormCreate();
  void RestorePosition();
  void FormShow();
  // Gives `extra` pixels to the columns one at a time: 1, 2, 3, 0, 1, ...
  static QVector<int> SpreadExtraWidth(const QVector<int>& widths, int extra);

  fvui::DbGrid* StateGrid = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFVDM& dm_;
  fvsettings::IniFile& settings_;
  QVector<int> designWidths_;
};

extern TfvStateInformation* fvStateInformation;
