// Form printing of the information-return windows: the print layouts each form module
// registers (where every value goes on the dot-matrix, PCL laser and form-image paths, and the
// "~" tokens of its templates) and the three drivers that walk the window's returns and put
// them on paper through the printing subsystem's printers and page targets.
//
// A layout is data: items of a line/row, a column, a value (text or amount with its mask, and
// for an amount an optional show-zero rule) and an optional condition, all read from a
// TPrintContext built for the current return; the 1096 pages are item lists too. What differs
// between forms is a field of the layout: the laser bodies per copy (normal or 4-up), the
// compositions of the form-image copies by their number of templates, an extra address block,
// the pressure-seal templates asked when that pass begins, the client's Tag on Copy 2 flag. The
// drivers never print a void or printed return, never mark a return printed before the job
// that carried it really ended (a cancelled or failed job marks nothing), and never print
// another form's picture in place of a missing template.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

#include "printing/PageComposition.h"

namespace fvdb {
class Dataset;
}
class TGDIDlg;
class TLaserDlg;
class TrptRegister;
class Trpt1099Register;
struct TRegisterClient;
namespace fvdb {
class Table;
}

namespace fvprint {
class TGenericPrinter;
class TLaserPrinter;
class TPageTarget;
class ITemplateStore;
class TCopySelection;
}  // namespace fvprint

namespace fvform {

class TFormWindow;
struct TPrintRequest;

// The amount masks of the forms.
inline const QString M10 = QStringLiteral("0000000.00;(000000.00)");
inline const QString M11 = QStringLiteral("00000000.00;(0000000.00)");
inline const QString M12 = QStringLiteral("000000000.00;(00000000.00)");
inline const QString M13 = QStringLiteral("0000000000.00;(000000000.00)");
inline const QString M15 = QStringLiteral("000000000000.00;(00000000000.00)");
inline const QString N9 = QStringLiteral("000000000");
inline const QString N10 = QStringLiteral("0000000000");

// What a layout reads for one return.
struct TPrintContext {
  const fvdb::Dataset* Return = nullptr;
  const fvdb::Dataset* Client = nullptr;
  QStringList Payer;      // ClientAddress lines 1 to 5
  QString PhoneLine;      // the payer telephone line
  QStringList Recipient;  // RecipientAddress lines 1 to 6
  QStringList Extra;      // the layout's extra address block (ExtraAddressLines)
  bool SuppressDashes = false;
  bool TruncateTIN = false;  // mask recipient TINs (never on federal copy A)
  bool FedCopyA = false;     // text on the pre-printed federal copy A
  bool Overlay = false;      // laser copy on plain paper over its overlay
  // The 1096 page: the count and amounts of the returns marked for it.
  int FormCount = 0;
  double TaxWithheld = 0;
  double TotalAmount = 0;

  // A column of the return; empty, false or 0 when the table has no such column.
  QString Text(const QString& field) const;
  QString Trimmed(const QString& field) const { return Text(field).trimmed(); }
  bool Flag(const QString& field) const;
  double Amount(const QString& field) const;
  qint64 Integer(const QString& field) const;
  QDate Date(const QString& field) const;  // invalid for a zero date
  QString ClientText(const QString& column) const;
  bool ClientFlag(const QString& column) const;
  // 1-based lines of the blocks (empty beyond their ends).
  QString PayerLine(int n) const { return Payer.value(n - 1); }
  QString RecipientLine(int n) const { return Recipient.value(n - 1); }
  QString ExtraLine(int n) const { return Extra.value(n - 1); }
  QString PayerTIN() const;
  // The return's TIN, masked when TruncateTIN is set (maskable) else formatted.
  QString RecipientTIN(bool maskable = true) const;
  // Another TIN column taken as an "SSN" (a second addressee's).
  QString SsnTIN(const QString& field, bool maskable = true) const;
  // Trimmed Street + " #" + Apartment when there is an apartment, else Street; cut to `cut`.
  QString StreetLine(int cut) const;
  // The Intelligent Mail barcode of the return's address as bar letters, from the indicia
  // settings' ids, Zip, ZipExt and DeliveryPoint (a table without a DeliveryPoint column routes
  // on Zip and ZipExt alone); empty for a foreign address or a missing part.
  QString RecipientBarcode() const;
  // Street3 when Foreign, else FormatCityLine32/40 of City, State, Zip, ZipExt.
  QString CityLine(int width) const;
  // Certified and such as "mmddyyyy" or "mm/dd/yyyy"; empty for no date.
  QString DateText(const QString& field, const QString& format) const;
};

using TTextOf = std::function<QString(const TPrintContext&)>;
using TAmountOf = std::function<double(const TPrintContext&)>;
using TCondition = std::function<bool(const TPrintContext&)>;

// One value on a form: a text or an amount at a line (row) and a column.
struct TPrintItem {
  float Line = 0;
  float Column = 0;
  TTextOf Text;      // set for texts
  TAmountOf Amount;  // set for amounts (Text empty)
  QString Mask;
  TCondition When;  // empty: always
  // Amounts: set, a zero is printed only when this holds (or, on form images, when the client
  // files corrected returns), whatever the zero-suppression preference says.
  TCondition ShowZero;
  int Points = 0;             // form-image text: a font size of its own (0: 10 points)
  int CompressAbove = 0;      // laser: a longer text goes in the compressed font
  bool AmountAsText = false;  // amount formatted by the mask with no zero suppression rule
  // The return columns the item reads, as far as its builder knows them (FieldItem, AmountItem
  // and MarkItem fill it; a TextItem's function is opaque): checked against the table.
  QStringList Fields;
};

// Item builders of the layout tables.
TPrintItem TextItem(float line, float column, TTextOf text, TCondition when = {});
TPrintItem FieldItem(float line, float column, const QString& field, int cut = 0,
                     TCondition when = {});
TPrintItem AmountItem(float line, float column, const QString& field, const QString& mask,
                      TCondition when = {});
// An amount under the show-zero rule (TPrintItem::ShowZero).
TPrintItem AmountItemIf(float line, float column, const QString& field, const QString& mask,
                        TCondition showZero, TCondition when = {});
TPrintItem MarkItem(float line, float column, const QString& field, const QString& mark = "X",
                    TCondition when = {});
TPrintItem PayerItem(float line, float column, int n, int cut = 0);
TCondition FedCopyA();
TCondition NotFedCopyA();
TCondition WithOverlay();
TCondition PrePrinted();
TCondition PrePrintedFedCopyA();
TCondition NotPrePrintedFedCopyA();

// A laser body: the items of one return, the page geometry, and for a 4-up body its own page
// set-up, the compressed font and the places of its repeats (rows and columns added to every
// item; one repeat at 0, 0 for a normal body).
struct TLaserBody {
  QVector<TPrintItem> Items;
  int FormHeight = 66;
  int FormsPerPage = 1;
  bool FourUpPage = false;
  bool Compressed = false;
  QVector<QPointF> Repeats = {QPointF(0, 0)};  // x: row offset, y: column offset
};

struct TFormPrintLayout {
  QString FormName;      // "1099-MISC"
  int OffsetRow = 0;     // row of the offset arrays for the forms
  int SummaryOffsetRow = 29;  // row of the offset arrays for the transmittal (the 1096's)
  QString TypeOfReturn;  // the 1096 type box ("A")
  // Which payer lines Print Forms prepares: 0 GetClientAddress (keep), 1 narrow (keep),
  // 2 three narrow lines, 3 GetClientAddress without the second name line, 4 three lines
  // (name, street, city line of at most 40), 5 narrow without the second name line.
  int DotPayerLines = 0;
  int LaserPayerLines = 0;
  // The same for the form-image path (forms whose copy A has a four-line payer block: 3).
  int GdiPayerLines = 0;
  // The payer lines the typed copy A of the form-image path (the copy without templates)
  // prints, when they differ from the run's (-1: the run's): a four-line block keeps its city
  // line by dropping the second name line (3).
  int GdiTextPayerLines = -1;

  // Dot matrix.
  int DotLinesPerForm = 33;
  int DotFormsPerPage = 2;
  QVector<TPrintItem> DotForm;
  // The 1096 page (Dot1096Items): the type-of-return box's column and whether the tax
  // withheld box is filled.
  int Dot1096TypeColumn = 17;
  bool Dot1096TaxWithheld = true;
  // The column of the client's e-mail on the dot-matrix 1096.
  float Dot1096EmailColumn = 6;
  // The 1096 page's other places that differ between forms (0-based lines): the type box's
  // line, the payer TIN's column for an EIN and for any other TIN type, the tax withheld and
  // final-return columns.
  int Dot1096TypeLine = 21;
  int Dot1096EinColumn = 7;
  int Dot1096OtherTinColumn = 20;
  int Dot1096TaxColumn = 46;
  int Dot1096FinalColumn = 75;
  // Extra values of the alignment sample (after the common ones).
  std::function<void(fvdb::Dataset&)> AlignmentSample;

  // Laser: the form body (rows are offsets within the form), the 1096 columns.
  int LaserFormHeight = 33;
  int LaserFormsPerPage = 2;
  QVector<TPrintItem> LaserForm;
  // The 1096 page (Laser1096Items).
  float Laser1096TaxColumn = 43;
  float Laser1096TypeColumn = 14.25;
  bool Laser1096TaxWithheld = true;
  float Laser1096TypeRow = 28.25;  // the row of the type box's mark
  // Whether the total amount box is filled.
  bool Laser1096TotalAmount = true;
  // The laser dialog's instructions box goes with copy C (else with copy B).
  bool LaserInstructionsWithCopyC = false;
  // A copy on pre-printed stock (no overlay) prints one form a page of 66 rows, its rows counted
  // from the top of the page (a form taller than the slot of the overlay copies).
  bool LaserPrePrintedOnePerPage = false;
  // The body of the 4-up copy (Items empty: the form has no 4-up body and that copy prints
  // the normal one).
  TLaserBody LaserFourUp;
  // A form without an overlay path: the laser printer kind prints the form images like any
  // other printer (the form-image dialog and driver on the laser form printer).
  bool LaserUsesFormImages = false;
  // A form printed only from its form images: every printer kind takes the form-image dialog
  // and driver (on the form-image printer).
  bool FormImagesOnly = false;
  // Form images: the one-template copy whose last sheet, when it holds a single return in its
  // upper half, gets this form blank in its lower half (empty: none).
  QString BlankFillerTemplate;

  // Form image: slots a page, the text-mode form height (inches), the text positions and the
  // template places; the tokens of the form (the common ones are added by the driver).
  int Slots = 2;
  double TextFormHeight = 5.5;
  // Returns a sheet of the text body over pre-printed forms when it differs from Slots (0:
  // Slots).
  int TextSlots = 0;
  QVector<TPrintItem> GdiText;
  // Where a copy's templates go, by their number (a copy of a number without a composition is
  // refused with an error).
  fvprint::TemplateCompositions Compositions;
  std::function<void(const TPrintContext&, QHash<QString, QString>&)> Tokens;
  // The common tokens "~OA" (the return's account) and "~PDFGLIMMER" (nothing); off: the form
  // has neither, and a template holding them draws their text as written.
  bool AccountTokens = true;
  float Gdi1096TypeColumn = 17;

  // The form's control report and register listing (created for one run; the caller owns
  // them): the window's table, the active client, the SuppressDashes preference and, for the
  // control report, whether recipient TINs are truncated.
  std::function<TrptRegister*(fvdb::Table&, const TRegisterClient&, bool, bool)> ControlReport;
  std::function<Trpt1099Register*(fvdb::Table&, const TRegisterClient&, bool)> RegisterListing;

  // The return's flag column that makes its zero amounts print while it is printed (its own
  // corrected mark); empty: the client's CorrectedReturns decides for the whole run.
  QString ZeroRuleColumn;

  // False: the layout holds only the control report and register listing, and Print Forms says
  // that printing the form is not available (a form whose copies are still to come).
  bool PrintsForms = true;
  // A check before Print Forms does anything (1099-K: the filer type); false stops it.
  std::function<bool(TFormWindow&)> BeforePrint;
  // The printer kinds (setting ConfigLGD) Print Forms runs on; any other kind prints nothing.
  // Empty: every kind, an unknown one printing through the form images.
  QString PrinterKinds;
  // Asked inside each run of the print dialog's Print that prints forms (not for a transmittal
  // alone, nor for the dot-matrix alignment form), just before the returns are gone through:
  // lets the user restrict the run (a reporting state, say); singleRecord tells that the run
  // prints one chosen return. On the laser and form-image paths false ends the run, nothing
  // printed; the dot-matrix run goes on whatever the answer, with what the choice then holds.
  // PrintsReturn then answers for each return neither printed nor void whether the run prints
  // it. Empty: nothing asked, every such return printed.
  std::function<bool(TFormWindow&, bool singleRecord)> ChooseReturns;
  std::function<bool(const fvdb::Dataset&)> PrintsReturn;
  // Asked by the control report command after BeforePrint (a range of returns to report, say):
  // false ends the command. When it returned true and the command ends before the report
  // exists, ControlReportAbandoned undoes what it did. Empty: nothing asked.
  std::function<bool(TFormWindow&)> BeforeControlReport;
  std::function<void(TFormWindow&)> ControlReportAbandoned;

  // An extra address block of the return (up to six lines, TPrintContext::ExtraLine), such as
  // a second addressee's; empty when the form has none.
  std::function<QStringList(const fvdb::Dataset&)> ExtraAddressLines;

  // Form images, one PDF per recipient: the columns of the delivery row's recipient (joined by
  // a blank; a person's first and last name) and number.
  QStringList DeliveryNameFields = {QStringLiteral("Name1")};
  QString DeliveryNumberField = QStringLiteral("Account");
  // Form images: the client's flag column that puts the copy table's "Tag on Copy 2" in place
  // of copy B's instructions (empty: none).
  QString TagOnCopy2Column;
  // Form images: a word whose presence in the client's notes (any case) puts the tag on
  // copy C in place of copy B's instructions (empty: none).
  QString TagOnCopyCNote;
  // Form images: the templates of the pressure-seal copy chosen when its pass begins (an
  // addressee asked for); nullopt cancels the run. Empty: the copy table's templates.
  std::function<std::optional<QStringList>()> PressureSealTemplates;

  // The transmittal of the form's returns: its name in the statuses and job names, and when
  // set, the form's own transmittal pages in place of the 1096 ones: the dot-matrix page at the
  // printer's current line, ejected (alignment: the sample values), the laser page (the page
  // set up by the hook), and the form-image page on an open page, drawn from the templates of
  // the dialog's Summary copy (none: the values on the pre-printed form at the offsets).
  QString TransmittalName = QStringLiteral("1096");
  // Form images: the dialog's status lines of the transmittal's run, before its page and once
  // it is printing (empty: "Preparing Transmittal <name>", "Transmittal <name> is complete and
  // is now printing").
  QString TransmittalPreparing, TransmittalComplete;
  // Form images: the transmittal's options dialog, asked first, before the dialog shows the
  // "Preparing" line: false (the options cancelled) ends the run silently, with no line shown.
  std::function<bool(TFormWindow&)> TransmittalOptions;
  // Form images: asked before the transmittal's page opens (its totals, say), once the
  // "Preparing" line shows; false prints nothing, silently when `why` stays empty, else with
  // `why` as the run's error.
  std::function<bool(TFormWindow&, QString& why)> BeforeTransmittal;
  std::function<void(TFormWindow&, fvprint::TGenericPrinter&, bool alignment)> DotTransmittal;
  std::function<void(TFormWindow&, fvprint::TLaserPrinter&)> LaserTransmittal;
  std::function<void(TFormWindow&, fvprint::TPageTarget&, fvprint::ITemplateStore&,
                     const QStringList& templates, const TPrintRequest&, float rowOffset,
                     float colOffset)>
      GdiTransmittal;
  // Dot matrix: the printer's left margin (empty: 0), and the general-information lines of
  // the dialog, asked before it opens (the hook may stop the command with an error).
  std::function<int()> DotLeftMargin;
  std::function<QStringList()> DotGeneralInfo;
  // Dot matrix: the column a status line names a return by, and whether the alignment sample
  // is the layout's alone (AlignmentSample; none of the common name and address values).
  QString DotStatusNameField = QStringLiteral("Name1");
  bool AlignmentSampleOnly = false;
  // Form images: compositions of copies by their name ("A") that take the place of the one
  // for their number of templates, and copies whose last sheet, when a return leaves slots
  // free, gets the rest of the sheet drawn from the same templates with every token empty.
  QMap<QString, fvprint::TemplateComposition> CopyCompositions;
  QStringList BlankFillerCopies;
};

// The layout registry: each form module registers its layout under the window's class name,
// ready made or as the function that makes it when first asked for (a second registration
// replaces the first).
void RegisterFormPrintLayout(const QString& className, const TFormPrintLayout& layout);
void RegisterFormPrintLayoutMaker(const QString& className, std::function<TFormPrintLayout()> make);
const TFormPrintLayout* FormPrintLayout(const QString& className);

// --- shared pieces -----------------------------------------------------------------------

// Builds the context of the current return of `ret` (client row: the active client).
TPrintContext MakePrintContext(const fvdb::Dataset& ret, const TFormPrintLayout& layout,
                               const QStringList& payer);
// The recipient's address block of a return (six lines): with an apartment line pushed down
// when there is room, or with no apartment at all (omitApartment).
QStringList RecipientLines(const fvdb::Dataset& ret, bool omitApartment);
// The payer lines ClientAddress gets for a mode of TFormPrintLayout::DotPayerLines.
QStringList PayerLinesFor(int mode);

// Writes a body of `lines` lines at the printer's current line: every line ended, the items of
// a line in column order; a text is never cut by the printer.
void WriteDotItems(fvprint::TGenericPrinter& printer, const QVector<TPrintItem>& items, int lines,
                   const TPrintContext& ctx);
// Sends the items of one laser form at Index (rows + Index × form height), moved by
// (rowOffset, columnOffset).
void SendLaserItems(fvprint::TLaserPrinter& printer, const QVector<TPrintItem>& items, int index,
                    int formHeight, const TPrintContext& ctx, float rowOffset = 0,
                    float columnOffset = 0);
// The 1096 pages as items (the payer is the context's client; FormCount and the amounts are
// the context's): the dot-matrix page of 22 lines and the laser page (rows of the page).
QVector<TPrintItem> Dot1096Items(const TFormPrintLayout& layout);
QVector<TPrintItem> Laser1096Items(const TFormPrintLayout& layout);
// The token values of one return (common tokens and the layout's own).
QHash<QString, QString> TokenValues(const TFormPrintLayout& layout, const TPrintContext& ctx,
                                    bool suppressZero, bool correctedFlag);

// An amount token's value: TokenValues formats it by the mask under the run's zero rule.
QString AmountToken(double value, const QString& mask);
// An amount token under the show-zero rule: a zero is printed only when showZero is set or
// the client files corrected returns.
QString AmountTokenIf(double value, const QString& mask, bool showZero);
// "+" for a marked check box, "," for an empty one.
inline QString BoxToken(bool on) { return on ? QStringLiteral("+") : QStringLiteral(","); }

// Marks the returns (by Counter) printed on the window's table, each its own edit made as a
// bulk change (the window's save checks are not run); a return that cannot be edited is left
// as it is (its edit cancelled). The Counters marked.
QList<qint64> MarkReturnsPrinted(TFormWindow& w, const QList<qint64>& counters);

// --- runs ----------------------------------------------------------------------------------

struct TPrintRunResult {
  int Printed = 0;  // forms printed by the last job (pass)
  int Passes = 0;   // jobs that ended
  bool Cancelled = false;
  QString Error;            // a failed job or a missing template
  QList<qint64> Marked;     // Counter of the returns marked printed
  QList<qint64> NotMarked;  // printed and to be marked, but the mark could not be saved
  QStringList Statuses;     // the status texts shown, in order
  QStringList PdfFiles;     // the PDF files written by recipient (full paths)
};

// What a run is asked for (the dialog's boxes and services).
struct TPrintRequest {
  bool Summary = false;
  bool Forms = true;
  bool Align = false;
  bool MarkPrinted = false;
  int SingleCounter = 0;  // 0 all, else the one return (by Counter) to print
  std::function<bool()> CancelRequested;
  std::function<void(const QString&)> Status;
  bool SuppressZero = true;
  bool SuppressDashes = false;
  bool TruncateTIN = false;
  bool FedCopyA = true;
  // Form image: the 1096 from its template (the dialog's "Info Copy") instead of on the
  // pre-printed form; the templates of a pressure-seal copy chosen when its pass begins
  // (the layout's PressureSealTemplates; nullopt cancels the job).
  bool InfoCopy1096 = false;
  std::function<std::optional<QStringList>()> PressureSealTemplates;
  // Form image: the templates of the dialog's Summary copy (a layout's own transmittal).
  QStringList SummaryTemplates;
  // The meters of the dialog and the main window: a pass's total (the table's record count,
  // or 1 for the one return chosen) when its walk begins, and one step for every return it
  // visits. Empty: no meter.
  std::function<void(int total)> ProgressTotal;
  std::function<void()> ProgressStep;
};

// The dot-matrix run of one click: the 1096 page (Summary), then the forms or the alignment
// sample (Forms).
TPrintRunResult RunDotMatrix(TFormWindow& w, const TFormPrintLayout& layout,
                             fvprint::TGenericPrinter& printer, const TPrintRequest& request);
// The 1096 page of the dot-matrix path at the printer's current line, then the page ejected.
void WriteDotMatrix1096(TFormWindow& w, const TFormPrintLayout& layout,
                        fvprint::TGenericPrinter& printer, bool alignment);

// A laser copy of a run.
struct TLaserPass {
  QString Name;         // "Copy A" ...
  QString OverlayFile;  // empty: pre-printed stock
  bool FullPage = false;
  bool FedCopyA = false;
  bool FourUp = false;  // the 4-up copy: the layout's 4-up body when it has one
};
// The laser run of one click: the 1096 (Summary) or one job per copy.
TPrintRunResult RunLaser(TFormWindow& w, const TFormPrintLayout& layout,
                         fvprint::TLaserPrinter& printer, const QList<TLaserPass>& copies,
                         const TPrintRequest& request, bool autoRelease);
void SendLaser1096(TFormWindow& w, const TFormPrintLayout& layout, fvprint::TLaserPrinter& printer,
                   bool autoRelease);

// The form-image run: one document per checked copy (opened by `open` with the copy's paper).
struct TGdiOptions {
  double NudgeHorizontal = 0, NudgeVertical = 0;
  float CopyARowOffset = 0, CopyAColOffset = 0;
  float SummaryRowOffset = 0, SummaryColOffset = 0;
  bool SuppressPrintSet = false;
};
using TOpenGdiTarget =
    std::function<std::unique_ptr<fvprint::TPageTarget>(const QString& copyName, bool legal)>;
TPrintRunResult RunGdi(TFormWindow& w, const TFormPrintLayout& layout,
                       fvprint::TCopySelection& copies, fvprint::ITemplateStore& store,
                       const TOpenGdiTarget& open, const TPrintRequest& request,
                       const TGdiOptions& options);
// Where the 1096 information copy (the "1096" template) is placed: inches from the paper's
// left and top edges.
inline constexpr double kInfoCopy1096Left = 0.625;
inline constexpr double kInfoCopy1096Top = 0.25;
// The 1096 of the form-image path on an open page: the "1096" template with its codes when
// the store has it, else field by field on the pre-printed form.
void PrintGdi1096(TFormWindow& w, const TFormPrintLayout& layout, fvprint::TPageTarget& target,
                  fvprint::ITemplateStore& store, const TPrintRequest& request, float rowOffset,
                  float colOffset);

// The runs of one click of the laser and form-image dialogs: the 1096 when its box is checked,
// else the dialog's pass protocol (RunLaserDialogPasses, RunGdiDialogPasses) with this
// window's driver; the result is shown in the dialog.
TPrintRunResult RunLaserFromDialog(TFormWindow& w, const TFormPrintLayout& layout, TLaserDlg& dlg,
                                   fvprint::TLaserPrinter& printer, const TPrintRequest& request);
TPrintRunResult RunGdiFromDialog(TFormWindow& w, const TFormPrintLayout& layout, TGDIDlg& dlg,
                                 fvprint::ITemplateStore& store, const TOpenGdiTarget& open,
                                 const TPrintRequest& request);

}  // namespace fvform
