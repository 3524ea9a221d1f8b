// TfmLTCOption: the "1099-LTC Addressee Option" dialog, the addressee choice of a 1099-LTC
// pressure-seal pass. One instance is created at start-up (owner: the application), kept in
// fmLTCOption and shown modally when a pass needs it (the 1099-LTC print layout asks it through
// AskPressureSealTemplates, the print dialog knows only that callback); closing it only hides
// it. Each showing starts with no choice and OK disabled, so a choice is never carried over
// silently.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QDialogButtonBox;
class QGroupBox;
class QRadioButton;

class TfmLTCOption : public QDialog {
  Q_OBJECT

 public:
  explicit TfmLTCOption(QWidget* parent = nullptr);
  ~TfmLTCOption() override;  // empties fmLTCOption

  // rgAddressee's item index: 0 policyholder, 1 insured, -1 none chosen.
  int ItemIndex() const;
  void SetItemIndex(int index);
  // The pressure-seal templates of the choice ("LTCBI,LTCB,LTRPSEAL" / "LTCCI,LTCC,LTRPSEALI").
  static QStringList PressureSealTemplates(int itemIndex);
  // Shows the dialog (fmLTCOption, or one of its own under `parent` when there is none) and
  // gives the templates of the addressee chosen; nullopt when cancelled or nothing chosen.
  static std::optional<QStringList> AskPressureSealTemplates(QWidget* parent);

  QGroupBox* rgAddressee = nullptr;
  QRadioButton* rbPolicyholder = nullptr;
  QRadioButton* rbInsured = nullptr;
  QDialogButtonBox* Buttons = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateOk();
};

extern TfmLTCOption* fmLTCOption;
