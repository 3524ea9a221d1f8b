// TMagBase: the writer of the IRS FIRE transmittal "IRSTAX" (750-position records T, A, B, C,
// K, F) and of its state-only files. It names the file, scans an existing transmittal (its
// payer groups become the filer list of the existing-transmittal dialog), appends new payer
// groups to it or deletes one, builds every record kind and keeps the counts, sequence
// numbers, payer totals and state totals. It is a plain object without windows: the caller's
// existing-transmittal dialog is reached through the OnExisting callback.
//
// The file on disk is never changed piecemeal: each record goes into a private new copy as it
// is made (TFilingFile: one reusable record buffer, a fixed write buffer, the old groups of an
// appended file copied block by block, the T record patched in place at the end), and only
// FinishTransmittal (or a payer-group deletion) renames that copy over the old file. A run that
// fails or is cancelled removes its copy and leaves the old file as it was. Nothing of the file
// is held in memory: a run of any size needs the same few buffers.
// From Open's reading of the file to that rename the run holds the transmittal's lock
// (TransmittalLock.h), so two runs on one file follow each other and neither loses the other's
// payer groups. The file carries TINs: it is private to the installation (PrivateFiles.h).
// Errors are thrown as TMagError; the caller shows them (ErrorAbort) and ends its command.
// Every text placed is upper-cased and folded to printable ASCII (FireText); a character
// without a plain form is such an error, naming the record (and the return) that held it.
// A number is never changed to make it fit: a negative amount where the form allows none, or
// a value with more digits than its field, is noted against its return ("ID # 4: ..."); the
// run goes on so that every such return is listed, and FinishTransmittal then refuses the
// whole run without touching the file.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "efile/VendorInfo.h"
#include "platform/db/Values.h"

using fvdb::Currency;

class TFilingFile;
class TTransmittalLock;

// An error of the writer; text() is the message to show.
class TMagError : public std::runtime_error {
 public:
  explicit TMagError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  QString text() const { return text_; }

 private:
  QString text_;
};

// One payer group of an existing transmittal, as the existing-transmittal dialog lists it.
struct TFilerListItem {
  QString FilerName;   // "==> " prefix when the group is the current payer's own
  QString TaxpayerId;  // A 12-20
  bool Cfsp = false;   // A position 6 "1"
  QString Year;
  QString Form;  // display name of the type of return, empty when unknown
  int Recipients = 0;
  int CorrG = 0;
  int CorrC = 0;
  bool AlreadyExists = false;
};

// Record-format helpers shared by the writers, the viewer and the readers.
namespace fire {
constexpr int kRecordLength = 750;
// Whole cents, fraction dropped, zero-filled to width; "-" first for a negative value; the
// rightmost digits kept when the value is wider than the field.
QByteArray CentsField(Currency value, int width);
// Right-justified, zero-filled number; rightmost digits kept.
QByteArray ZeroFilled(qint64 value, int width);
// Whether a whole number (an amount in cents, a count) fits a numeric field of `width`
// positions without losing a digit; a negative value needs one position for its "-".
bool FitsField(qint64 value, int width);
// The amount code of an amount slot: 0..8 -> '1'..'9', 9..15 -> 'A'..'G'.
char AmountCodeOfSlot(int slot);
// Display name of a type-of-return code ("A" -> "1099-MISC"; "BT" and "U" included); empty
// when unknown.
QString FormNameOfType(const QString& typeOfReturn);
// The amount-code string of a type of return ("A" -> "12345678ABCDE"); empty when unknown.
QString AmountCodesOfType(const QString& typeOfReturn);
// The name control rule of B 7-10: upper case, characters other than letters, digits, blank,
// "&" and "-" become blanks (a letter with accents counts as its plain letter), leading "-"
// removed.
QString CleanNameControl(const QString& text);
QString DigitsOnly(const QString& text);
// Type of return of a form's display name ("1099-MISC" -> "A"); empty when none.
QString TypeOfForm(const QString& formName);
// The state's text of a B record's special data: for "MD" its layout around the last eight
// characters of the payer's state id; for "OR" the id's digits, the payer's own SSN when the
// id has none and the payer files under an SSN, the state and, when `amount` is given, the
// state income in cents; for every other state the id itself.
QString StateTrailer(const QString& state, const QString& text, const QString& payerTinType,
                     const QString& payerTin, const std::optional<Currency>& amount);
// The lines of the returns a run cannot write ("ID # 4: ..."), each on a line of its own after
// a line break, at most `listed` of them and then the count of the rest.
QString RefusalListText(const QStringList& lines, int listed = 20);
}  // namespace fire

class TMagBase {
 public:
  // What the caller's existing-transmittal dialog decided.
  struct ExistingChoice {
    enum Kind { Append, Delete, Cancel } kind = Cancel;
    int deletePosition = 0;  // 1-based list position of the group to delete (Delete only)
  };
  using ExistingHandler = std::function<ExistingChoice(
      const QString& fileName, const QList<TFilerListItem>& filers, bool manageMode)>;

  TMagBase();
  virtual ~TMagBase();
  TMagBase(const TMagBase&) = delete;
  TMagBase& operator=(const TMagBase&) = delete;

  // Sets FileName, Terminator and RecordLength. stateCode empty: the plain "IRSTAX" of the
  // folder; else the state-only file IRSTAX_<client>_<form>_<state>.TXT.
  void SetFileName(const QString& folder, const QString& stateCode = {},
                   const QString& clientId = {}, const QString& formName = {});
  void SetManageMode(bool on) { ManageMode = on; }
  // Opens the transmittal: a new or state-only file starts empty; an existing plain file is
  // scanned and OnExisting decides (append, delete a group, cancel). False: the run ends
  // silently (cancelled, or a group was deleted).
  bool Open();
  void CloseFile();

  void WritePayer();
  void WritePayee();
  // Lets go of the texts of the return just written (its B fields are set again for the
  // next): the values read from the return's row are then held by the table alone, which
  // reads the next row's into them in place.
  void ReleasePayeeText();
  void WriteEndOfPayer();
  void WriteStateTotals();
  // Writes F, rewrites T and puts the file in place. Throws the list of Refusals when a
  // return held a value the file cannot carry, and "There are no records to report" when the
  // run reported no payee (nothing is written then).
  void FinishTransmittal();

  // Record builders (public for the readers' tests and the viewer).
  void BlankRecord();
  void PutField(int position, const QString& text);
  // PutField of `text` cut or padded with blanks to `width` characters.
  void PutPadded(int position, const QString& text, int width);
  void PutRaw(int position, const QByteArray& bytes);
  void BuildTRecord();
  void BuildARecord();
  virtual void BuildBRecord();
  virtual void BuildKRecord(int code);
  void BuildCRecord();
  void BuildFRecord();
  void ClearTotals();

  // The filer list of the last scan.
  const QList<TFilerListItem>& Filers() const { return filers_; }
  // Deletes the payer group at the 1-based list position from the file on disk (the file is
  // removed when it held one group). Used by Open's Delete choice and by the viewer.
  void DeleteFiler(int position);

  ExistingHandler OnExisting;
  QString CurrentPayerTIN;  // marks the current client's own group in the filer list
  // While another run holds the transmittal, Open waits up to LockWaitMs, calling OnLockWait
  // with that run's user between attempts; then it stops with an error naming the user.
  std::function<void(const QString& holder)> OnLockWait;
  int LockWaitMs = 30000;
  // The scan of an existing transmittal before OnExisting: called with (0, records) when it
  // begins, (n, records) as it reads and (records, records) when it ends, also when it ends
  // with an error (the caller's "Loading..." window closes then).
  std::function<void(int done, int total)> OnScanProgress;
  // The file cannot be created or read: the box "Cannot create <file>" with Retry and Cancel;
  // true: try again. Unset: the run stops with that error.
  std::function<bool(const QString& fileName)> OnCannotCreate;

  QString FileName;
  bool ManageMode = false;
  // Records are built only to find what the file would refuse: nothing is placed, numbered or
  // totalled, and a text is only looked at (FireChecks' writer without a file).
  bool CheckOnly = false;
  QByteArray Terminator = "\r\n";
  int RecordLength = fire::kRecordLength;
  QByteArray Record;
  int PayerCount = 0;
  int PayeePerPayerCount = 0;
  int TotalPayees = 0;
  int SequenceNumber = 0;
  QString StateFileCode;  // the state of a state-only file, empty otherwise

  struct StateRow {
    int count = 0;
    std::array<Currency, 16> amounts{};
    Currency stateTax, localTax;
  };
  std::array<StateRow, 100> StateTotals{};
  std::array<Currency, 16> PayerTotals{};

  // T fields
  QString TPaymentYear;
  bool TPriorYearData = false;
  QString TTransmitterTIN, TTransmitterControlCode;
  bool TTestFile = false, TForeignEntity = false;
  QString TTransmitterName, TTransmitterName2, TCompanyName, TCompanyName2, TCompanyAddress,
      TCompanyCity, TCompanyState, TCompanyZip, TContactName, TContactPhone, TContactEmail;
  // The software vendor block (the installation's settings); not complete: written as in-house
  // software ("I") with the vendor fields blank.
  fvvendor::TFireVendor TVendor;
  // A fields
  QString APaymentYear, APayerTIN, ANameControl;
  bool ALastFiling = false, ACombinedFedState = false;
  QString ATypeOfReturn, AAmountCodes;
  bool AForeignEntity = false;
  QString APayerName, APayerName2;
  bool ATransferAgent = false;
  QString AShippingAddress, AForeignAddress, ACity, AState, AZip, APhone;
  // B fields
  QString BPaymentYear, BCorrectedReturn, BNameControl, BTINType, BPayeeTIN, BAccountNumber,
      BOfficeCode;
  std::array<Currency, 16> BAmount{};
  bool BForeignCountry = false;
  QString BPayeeName, BPayeeName2, BForeignAddress, BMailingAddress, BCity, BState, BZip;
  Currency BStateTaxWithheld, BLocalTaxWithheld;
  int BStateCode = 0;
  // The return's "ID #" (its Counter): an error in its B record names it. 0: not named.
  int BReturnId = 0;
  // The return column behind each amount slot ("Rents"), to name it in a refusal; empty: the
  // amount code names it.
  std::array<QString, 16> BAmountField{};

  // Whether amount slot `slot` (0 = code 1) may carry a negative value in this writer's B
  // records. The bare writer allows none.
  virtual bool NegativeAllowed(int /*slot*/) const { return false; }
  // The lines of the returns this run cannot write ("ID # 4: Field "Rents" must not be
  // negative"), in the order met; cleared by Open.
  QStringList Refusals;

  // Whether this writer's B records carry the combined federal/state code (747-748) and the
  // state and local tax withheld (723-746); the K records total only what they carry. The
  // bare writer places no form-specific positions at all.
  virtual bool CarriesStateCode() const { return false; }
  virtual bool CarriesStateTax() const { return false; }

 protected:
  void WriteRecord();
  // An amount as CentsField writes it and a whole number as ZeroFilled writes it, made in
  // place in the record (no text made for every field of every record).
  void PutCents(int position, Currency value, int width);
  void PutDigits(int position, qint64 value, int width);
  // Places an amount of a B record; a negative value where `negativeAllowed` is false, or a
  // value wider than the field, adds a refusal naming `label` instead of being changed.
  void PutCheckedCents(int position, Currency value, int width, const QString& label,
                       bool negativeAllowed);
  // The same for a whole number (a count, shares) that is never negative.
  void PutCheckedNumber(int position, qint64 value, int width, const QString& label);
  // Adds a refusal line for the B record being built, prefixed with its return's "ID # n: ".
  void Refuse(const QString& line);
  // CheckOnly: throws the refused-character error of PutField when `text` holds a character
  // without a plain printable form.
  void CheckText(const QString& text);

 private:
  // Reads the existing transmittal record by record: its filer list, counts and last sequence
  // number; throws when it is no sound transmittal.
  void ScanExisting(qint64 size);
  void StartCopy();  // the private new copy of this run
  // After a failed create or read: asks OnCannotCreate; throws "Cannot create" without it or
  // on Cancel (OnCannotCreate ends the run silently itself).
  void RetryOrStop();
  bool OpenLocked();  // Open's work once the lock is held
  void TakeLock();
  void ReleaseLock();

  std::unique_ptr<TTransmittalLock> lock_;  // held from Open to the file's replacement

  std::unique_ptr<TFilingFile> out_;  // the new copy being written
  bool open_ = false;
  int runPayees_ = 0;      // B records written by this run
  // The current group's A record, written before its first B record: a group without payees
  // is never written. groupOpen_: a group was started and not dropped.
  QByteArray pendingA_;
  bool groupOpen_ = false;
  bool tWritten_ = false;  // this run wrote the T record (a new file)
  QList<TFilerListItem> filers_;
  // The record being built ('T', 'A' or 'B', and the B record's return id), named in a
  // refused-character error; the text is made only for that error.
  char contextRecord_ = 0;
  int contextId_ = 0;
  QString TextContext() const;
};
