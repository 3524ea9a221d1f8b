// Form 4419 (Application for Filing Information Returns Electronically) from the transmitter
// window: the options dialog Tfm4419Options ("Form 4419 Print Options": which pages, the
// transmitter values or a blank form, the first tax year, the signer's title and the affidavit
// box), the affidavit text window Tfm4419Affidavit, and the run of the printer button (the
// revision question of a recorded TCC, the printer, the dialog). The pages come from the
// templates "F4419" and "F4419I" of the forms database (Form4419.h).
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <memory>

#include "efile/Form4419.h"
#include "printing/GDIBaseDlg.h"

class QCheckBox;
class QLineEdit;
class QSpinBox;

namespace fvprint {
class ITemplateStore;
class TPageTarget;
}  // namespace fvprint

// "Affidavit (Please Read)": who must sign the application; stays on top, closes on any click.
class Tfm4419Affidavit : public QDialog {
  Q_OBJECT
 public:
  explicit Tfm4419Affidavit(QWidget* parent = nullptr);
  static QString AffidavitText();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

class Tfm4419Options : public TGDIBaseDlg {
  Q_OBJECT
 public:
  explicit Tfm4419Options(QWidget* parent = nullptr);
  ~Tfm4419Options() override;

  // The transmitter row's values and whether this is a revision of an approved application.
  void SetTransmitter(const T4419Transmitter& transmitter, bool revision, bool suppressDashes);
  // "Print": the affidavit check, then the pages on a new target.
  void PrintClick();

  QCheckBox* chIncludeTransmitter = nullptr;
  QSpinBox* seYear = nullptr;
  QLineEdit* edTitle = nullptr;
  QCheckBox* chAffidavit = nullptr;

  // Where the pages go (default: the chosen printer) and where the templates come from
  // (default: the forms database); tests give an image target and a store of their own.
  std::function<std::unique_ptr<fvprint::TPageTarget>()> MakeTarget;
  fvprint::ITemplateStore* TemplateStore = nullptr;
  // The fax numbers named in the status after the form printed (settings).
  QString FaxNumber, InternationalFaxNumber;
  // The affidavit window shown when the box is checked (tests replace it).
  std::function<void()> ShowAffidavit;

  T4419Transmitter Transmitter;
  bool Revision = false;
  bool SuppressDashes = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void UpdateIncludeBox();
};

// The status after a print: the fax instruction when the form was printed.
QString Form4419PrintedStatus(bool formPrinted, const QString& fax, const QString& intlFax);

// The printer button of the transmitter window: the revision question when a TCC is recorded
// (true on Yes), the print dialog, then the options dialog. `postRow` posts the transmitter
// row (called after the print dialog). Returns false when the print dialog was cancelled.
// The form printer of the printer kind the preferences configure (the laser, dot-matrix or
// form-image printer setting); empty when none is set. Forms 4419 and 4804 start from it.
QString FormPrinterOfConfiguredKind();

bool Run4419Options(QWidget* parent, const T4419Transmitter& transmitter, bool revision,
                    const std::function<void()>& postRow);
// The revision question of a recorded TCC ("Currently Recorded TCC = " caption): true on Yes.
bool AskForm4419Revision(const QString& tcc);
