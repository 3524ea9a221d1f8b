// The copy table of the form-image path: for every form, the copies the print dialog offers,
// their captions, their template ids in page order, their instructions templates and whether
// their pages may go to one PDF per recipient; and the copy selection of a run (which copy the
// next pass prints). Pure data and rules; the dialog shows it, the drivers read it.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace fvprint {

enum class CopyKey { A, B, C, D, One, Two, FourUp, PressureSeal, Summary };

struct CopyBox {
  QString Caption;        // "N/A" when the form has no such copy
  QStringList Templates;  // empty: no templates (A: text on the pre-printed copy)
  QString InstrCaption;   // B, C, 2: the instructions box ("" when not allowed)
  QStringList InstrTemplates;
  int InstrHelp = 0;  // the instructions box's help topic; 0: the one of the INSTRUCTIONS boxes
  bool PerRecipientPdf = false;  // Tag 1
  bool Offered() const { return Caption != "N/A" && !Caption.isEmpty(); }
};

struct FormCopies {
  QString FormName;
  QHash<CopyKey, CopyBox> Boxes;
  bool FedCopyAVisible = true;
  // Copies A to D are named by their caption after "Copy " (the health-coverage copies), not
  // by their letter.
  bool CopiesNamedByCaption = false;
  // The name of the 4-up copy.
  QString FourUpName = QStringLiteral("4UP");
  // Pressure Seal counts among the checked copies.
  bool SealCounted = true;
};

// The copy table of a form ("1099-MISC" ...); tagOnCopy2: the client asks for "Tag on Copy 2"
// (the flag column the form's print layout names), which takes effect on the forms whose
// table has a tag; ssaApproved the W-2 preference, w2TagC the client's notes hold "W2TAGC".
// An unknown form gives an empty table.
FormCopies CopiesForForm(const QString& formName, bool tagOnCopy2 = false, bool ssaApproved = true,
                         bool w2TagC = false);
// Every form name the table knows.
QStringList FormsWithCopies();

// The copies chosen in the dialog and the pass protocol over them.
class TCopySelection {
 public:
  explicit TCopySelection(FormCopies copies) : copies_(std::move(copies)) {}
  void Check(CopyKey key, bool on);
  void CheckInstructions(CopyKey key, bool on);
  void SetFedCopyA(bool on) { fedCopyA_ = on; }
  bool IsChecked(CopyKey key) const { return checked_.value(key, false); }
  // Checked boxes among A, B, C, D, 1, 2, 4-up, plus Pressure Seal where it counts.
  int CheckedCopyCount() const;
  // Takes the first checked copy; false when none is left.
  bool SelectNextCopy();
  void ClearCurrentCopy();

  QString CopyName;
  QStringList Templates;
  bool InstructionsInCopy = false;
  bool FourUp = false;
  bool PressureSeal = false;
  bool DistinctPDFs = false;  // pages of this copy may go to one PDF per recipient

 private:
  FormCopies copies_;
  QHash<CopyKey, bool> checked_, instr_;
  bool fedCopyA_ = true;
  CopyKey current_ = CopyKey::A;
};

}  // namespace fvprint
