// Form descriptions: what makes one information-return window different from another, written
// as data. A description names the form's table and catalogue row, its boxes and their controls
// in tab order, the defaults of a new return and what is carried over from the last one, the
// checks a return must pass before it is saved (with their exact messages), the calculated
// fields, the totals and the verify rules, the rules of the payer header and the form's own
// File-menu commands. The tables the printing, e-file and file services read live with those
// services (print layouts, e-file maps, file tables), each registered by the form.
//
// One window implementation (TFormWindow, taxchild/FormWindow.h) reads a description; a form
// class (TfvMISC ...) is that window plus its description and the few hooks truly its own.
//
// What it must never do: hold SQL text or anything typed by a user. Field names here are the
// return table's own column names, fixed at build time; they are the only names the window ever
// looks up, and every value travels as a bound value.
#pragma once

#include <QDate>
#include <QKeySequence>
#include <QList>
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

#include "platform/db/Field.h"

class QWidget;

namespace fvdb {
class Dataset;
}

namespace fvform {

class TFormWindow;

// --- boxes and controls --------------------------------------------------------------------

// The kind of data-aware control a box holds.
enum class TControlKind {
  Edit,             // plain edit
  UpperEdit,        // edit that upper-cases what is typed
  CapEdit,          // capitalising edit (first letters, as the setting says)
  Digits,           // masked edit: digits only, at most MaxLength
  Money,            // money edit on a Currency field
  CheckBox,         // check box on a Boolean field (Caption is its text)
  ComboList,        // drop-down list of Items, upper case
  StateCombo,       // lookup combo over the data module's States table
  CFSPCombo,        // lookup combo over the data module's CFSP states
  CountryCombo,     // lookup combo over the data module's Country table (code and name)
  PayerStateLabel,  // data label of a calculated field (payer's state id); a click opens the client
  ClientLabel,      // label of a column of the active client (ClientColumn: the payer's RTN),
                    // refreshed with the payer header; a click opens the client
  Date,             // date edit shown as "MM/DD/YY" (or as its DateFormat says)
  Empty             // box without control
};

struct TBoxControl {
  QString Name;   // object name ("edTIN")
  QString Field;  // column of the return table (or calculated field); empty for none
  TControlKind Kind = TControlKind::Edit;
  int MaxLength = 0;         // 0: the field's size
  QStringList Items;         // ComboList items
  QString Caption;           // CheckBox text
  QString Hint;              // "short|long"
  int HelpContext = 0;       // "What's this?" context, 0 for none
  bool AutoAdvance = false;  // moves on when full (the ZIP edits)
  QString Picture;           // picture mask of an Edit/UpperEdit ("###-###-####"); empty: none
  QString ClientColumn;      // ClientLabel: the column of the client table it shows ("RTN")
  bool ClientAtRTN = false;  // ClientLabel: a click opens the client window at its RTN field
  // The control's column names the return's recipient (see TFormDescription::NameColumns).
  bool NamesReturn = false;
  // StateCombo: the calculated field holding the client's state id of the state chosen (the
  // payer state combos of the information returns): the mouse over the combo hints
  // "|State ID: " and that id, or nothing while it is blank. Empty: no such hint.
  QString StateIdField;
  // StateCombo and CFSPCombo: a double-click in the box drops its list down; off: the box has
  // no double-click of its own.
  bool DropsOnDoubleClick = true;
  // ComboList: the Delete key (or the keypad's Clear key) empties the box.
  bool ClearKey = false;
  // A Date control's pop-up calendar: an ellipsis button beside the edit whose calendar offers
  // the days from January 1 of this year to CalendarLastDate (invalid: no last day); 0: none.
  int CalendarFirstYear = 0;
  QDate CalendarLastDate{};
  // A Date control's display format ("MM/DD/YYYY": four-digit years shown and typed); empty:
  // "MM/DD/YY".
  QString DateFormat{};
};

struct TBoxDescription {
  QString Name;     // object name of the TTaxPanel ("pnTIN")
  QString Caption;  // panel caption
  QVector<TBoxControl> Controls;
  QString Hint;
  // The box's help topic (F1 and "What's this?" in any of its controls without one of their
  // own); 0 for none.
  int HelpContext = 0;
  // Right-click offers the tab-stop customisation (the optional boxes). The boxes every return
  // needs (TIN type, TIN, name, street, city, state, ZIP) offer it as the form's
  // RequiredBoxesOfferTabStop says.
  bool Optional = false;
  // How the box is drawn: ruled (and captioned) in black instead of red; the caption centred
  // (the narrow code boxes); the caption this many pixels right of the inner rule (1, or 2);
  // the labels inside keep their own font size instead of taking the caption's.
  bool BlackRules = false;
  bool CentredCaption = false;
  int CaptionOffset = 1;
  bool LabelsOwnSize = false;
  // A click on the box focuses its first control.
  bool ClickFocuses = true;
  // Placement on the window's grid (row, column, spans); the money boxes go to the right part.
  int Row = 0, Column = 0, RowSpan = 1, ColumnSpan = 1;
  // The box's width in pixels, fixed (two boxes that share a column of the paper form in
  // unequal parts); 0: the grid's.
  int Width = 0;
  // The lines the box's controls stand on, filled in order, as many on each (a box of pairs:
  // the previously reported entries over the correct ones); 1: all side by side.
  int Lines = 1;
  // The caption stands on its lines (split at its line breaks) as the paper form prints it,
  // the entries under the last one; off: on one line (a caption longer than its box is cut).
  bool CaptionOnLines = false;
  // The box turns button-face grey while one of its controls has the focus and white again
  // when the focus leaves it.
  bool HighlightOnFocus = false;
  // The mouse moving over the box focuses its first control.
  bool HoverFocuses = false;
  // A click on the box or on one of its labels puts the cursor in this control of the window
  // (object name) instead of doing what the label would do; empty: none.
  QString FocusOnClick{};
  // The caption while one of the box's controls has the focus (its help key named: "F1 for
  // Distribution Codes"); the box's caption comes back when the focus leaves. The mouse
  // passing over the box changes nothing. Empty: the caption stays.
  QString FocusCaption{};
};

// --- new returns ---------------------------------------------------------------------------

struct TFieldValue {
  QString Field;
  QVariant Value;
};

// --- save checks ---------------------------------------------------------------------------

// Whether a save check is made for a corrections client (the client's CorrectedReturns set).
enum class TCorrectionsRule {
  SkipForCorrections,  // not for a corrections client (the required entries)
  AlsoForCorrections,  // for every client
  OnlyForCorrections   // only for a corrections client
};

// Where a save check runs among the window's own checks of a save: right after the check of the
// correction type (before the TIN checks), after the TIN checks, where the required entries
// stand, or last, after every common step (the duplicate-TIN question included).
// EveryPost: before every post, imports and restores included (not while the Locate dialog is
// open or an indicator update runs), for a step that keeps a return's values in one form.
enum class TSaveCheckPlace { BeforeTinChecks, AfterTinChecks, AfterCommonSteps, EveryPost };

// What a save check sees: the return being saved, the window (its controls' texts) and the
// client's corrections flag.
struct TSaveCheckContext {
  const fvdb::Dataset* Return = nullptr;
  const TFormWindow* Window = nullptr;
  bool ClientCorrections = false;
  // The text a control of the window shows (edit or combo; empty for any other control).
  QString ControlText(const QString& controlName) const;
};

// A check of the save: when Fails holds, the window focuses Control and stops the save with an
// error box showing Message (a final "." is added unless it ends in "." or "!"). The checks run
// in their order, each at its place; the first that fails ends the save. They are skipped
// while importing or printing, like every check of a save.
struct TSaveCheck {
  QString Control;  // object name of the control that gets the focus
  QString Field;    // the return column the check reads, when one (so it can be checked)
  std::function<bool(const TSaveCheckContext&)> Fails;
  QString Message;
  TCorrectionsRule Corrections = TCorrectionsRule::AlsoForCorrections;
  TSaveCheckPlace Place = TSaveCheckPlace::AfterTinChecks;
  bool SkipWhenForeign = false;  // not made for a return with a foreign address
  bool Beep = false;             // a beep before the focus moves
  // A step of the save that asks or sets rather than refuses (a question whose answer is
  // stored in the return): run in its place instead of Fails, never stopping the save.
  std::function<void(TFormWindow&)> Run;
};

// A required entry, the most common save check: fails when the control shows nothing and the
// field holds nothing (both trimmed); beeps and says "Field "<caption>" requires input"; not made
// for a corrections client.
TSaveCheck RequiredEntry(const char* control, const char* field, const QString& caption,
                         bool skipWhenForeign = false);

// --- calculated fields ---------------------------------------------------------------------

// A calculated field of the return table. Compute may be empty: the window fills the fields it
// knows by name (TaxpayerID, ZipCode, PayerState1Number, PayerState2Number, EDelivers).
struct TCalcField {
  QString Name;
  fvdb::FieldType Type = fvdb::FieldType::String;
  int Size = 0;
  std::function<QVariant(const fvdb::Dataset&)> Compute;
};

// --- totals and verify ---------------------------------------------------------------------

struct TTotalsRule {
  QStringList Columns;             // Currency columns summed and shown
  QString TaxWithheldColumn;       // 1096 tax withheld; empty: zero
  QStringList TotalAmountColumns;  // 1096 total amount reported
  QString IntegerColumn;           // an integer column summed too (empty for none)
  // Fixed values also written into the record that shows the totals (a text box that names the
  // sums, say); empty: none.
  QVector<TFieldValue> RecordValues;
  // A floating-point box of the totals row with a sum of its own: what each counted return
  // adds (FloatOf), shown rounded to two decimals in FloatColumn. Empty: none.
  QString FloatColumn;
  std::function<double(const fvdb::Dataset&)> FloatOf;
  // The form's own figures of a run, worked out after the sums in both kinds of run
  // (summaryOnly: the quiet run that counts only the returns on the transmittal), and its own
  // boxes of the row that shows the totals. Empty: none.
  std::function<void(TFormWindow&, bool summaryOnly)> AfterSums;
  std::function<void(TFormWindow&, fvdb::Dataset& row)> FillRow;
  // The box (or, where no box has the name, the control) whose top left corner the totals
  // message is shown at, and how many pixels right of that corner (a negative number: left of
  // it).
  QString MessageBox = QStringLiteral("pnRecipientName");
  int MessageOffset = 5;
  // The form's own totals message and the record label of the screen print, made from the
  // window's figures of the run. Empty: "Total forms tallied = ..." and "Total Records = n".
  std::function<QString(const TFormWindow&)> Message;
  std::function<QString(const TFormWindow&)> RecordLabel;
  // The parts of the window left out of the screen print of the totals (hidden while it is
  // made). Empty: none.
  std::function<QList<QWidget*>(TFormWindow&)> HiddenInPrint;
  // Undoes what FillRow showed beside the record when the totals record is dropped. Empty: none.
  std::function<void(TFormWindow&)> Finish;
};

// A check of Verify over one non-void return: when Fails holds, Line (with the return's
// Counter in place of %d) is added to the warning log. ClientCorrections, ClientCFSP: the
// client's flags.
struct TVerifyContext {
  const fvdb::Dataset* Return = nullptr;
  bool ClientCorrections = false;
  bool ClientCFSP = false;
};
struct TVerifyCheck {
  std::function<bool(const TVerifyContext&)> Fails;
  // Builds the line (the return's Counter is passed); when empty, Line is formatted.
  std::function<QString(const TVerifyContext&, int Counter)> Text;
  QString Line;
};

// Two Boolean fields of which at most one is set: while a return is edited or inserted,
// checking the box of one clears the other.
struct TExclusiveFlags {
  QString First, Second;
};

// --- menus ---------------------------------------------------------------------------------

// An "Order By" item: its caption and the index it selects.
struct TOrderByItem {
  QString Caption;
  QString IndexName;
};

// A column of the Locate dialog.
struct TLocateColumn {
  QString Field;
  QString Title;
  int Width = 0;
  bool CheckBox = false;
  // A date column's format in the grid (QDate's, "MM/dd/yyyy"); empty: the field's own text.
  QString DateFormat{};
};

// --- payer header --------------------------------------------------------------------------

// The telephone line under the payer block.
enum class TPayerTelephone {
  Always,          // the client's telephone line
  WhenClientFlag,  // the telephone line when the client's TelephoneFlag column is set, else empty
  None             // the window shows no telephone line
};

// How the payer header shows the client. The telephone label always takes the payer block's
// font size.
struct TPayerHeaderRules {
  // Font size of the payer block in points (0: left as it is); with more than four lines
  // FontPointsMany when it is not 0; a block of fewer than FontMinLines lines keeps its size.
  int FontPoints = 10;
  int FontPointsMany = 0;
  int FontMinLines = 0;
  TPayerTelephone Telephone = TPayerTelephone::Always;
  QString TelephoneFlag = QStringLiteral("PrintTelephone");
  // After the header: a browsing table is refreshed; a return being edited or inserted gets
  // its State1 set empty and back, so the payer's state numbers are recalculated for the
  // client as it now is.
  bool RefreshReturns = false;
};

// --- File-menu commands of a form ------------------------------------------------------------

// A command of the form's own in the window's File menu.
struct TFileCommand {
  QString Caption;        // the item's text
  QString After;          // caption of the File item it follows; empty: before Exit
  QKeySequence Shortcut;  // none when empty
  QString Hint;           // the item's hint (tooltip and status line); none when empty
  std::function<void(TFormWindow&)> Run;
  // Whether the command is enabled (asked when the File menu opens and again before a
  // shortcut runs it); empty: always.
  std::function<bool(const TFormWindow&)> Enabled;
  // The item's image in the main window's image list (shell/MenuImages); -1: none.
  int Image = -1;
};

// A type the Filtering dialog offers (its text and the value its filter compares with); the
// first entry of a form's list stands for every type.
struct TFilterType {
  QString Text;
  QString Value;
};

// --- indicators ----------------------------------------------------------------------------

// A check box of the indicator row above the boxes, bound to a Boolean column of the return.
struct TIndicator {
  QString Name;         // object name ("chVoid")
  QString Caption;      // its text, with the access key ("&VOID")
  QString Field;        // the return's column
  int HelpContext = 0;  // the topic of F1 and "What's this?" on the box, 0 for none
};
// The indicator row of the information-return windows: VOID, the two correction types, Efile,
// 1096 and Printed.
QVector<TIndicator> StandardIndicators();

// --- a detail table: rows that belong to one return --------------------------------------------

// A field of the detail's record dialog, in tab order. Kind: Edit, UpperEdit, CapEdit, Digits
// (with Picture), Date or CheckBox (taken from the column when it is a Boolean).
struct TDetailField {
  QString Field;
  QString Label;
  TControlKind Kind = TControlKind::Edit;
  QString Picture;  // the edit's picture mask ("#########"); empty: none
  // A date field's display format in the dialog ("MM/DD/YYYY"); empty: "MM/DD/YY".
  QString DateFormat{};
};

// A column of the detail grid on the window (Boolean columns show as check boxes).
struct TDetailColumn {
  QString Field;
  QString Title;
  int Width = 0;  // in average characters; 0: the field's width
  // A date column's format in the grid (QDate's, "MM/dd/yyyy"); empty: the field's own text.
  QString DateFormat{};
};

// What a detail hook sees: the window (its return table is txForm) and the detail table on the
// row being inserted or posted.
struct TDetailContext {
  TFormWindow* Window = nullptr;
  fvdb::Dataset* Detail = nullptr;
};

// A table of rows linked to the return by a column both carry (the 1095 forms' covered
// individuals, linked by RGuid). The window opens it as the detail of its return table, shows
// its rows in a read-only grid with their count and a button that shows the record dialog,
// deletes a return's rows with the return and all rows with Kill This File, and the file
// services carry it beside the returns. TablePrefix empty: the form has none.
struct TDetailDescription {
  QString TablePrefix;                           // "T5CD": prefix + client id
  QString LinkField = QStringLiteral("RGuid");   // the column of both tables that links them
  QString IndexName = QStringLiteral("IX_GUID"); // the detail index led by LinkField
  QString Caption;       // the grid's caption and the record dialog's caption
  QString CountHint;     // hint of the row count
  QString ManageCaption = QStringLiteral("&Manage");
  QString ManageHint;    // "short|long"
  // Shown in the main window's message window while the dialog edits existing rows.
  QString EditNotice;
  // The extensions of the client backup files of the returns and of the rows ("5CM", "5CD"):
  // Backup writes both, Restore reads both (and refuses when the rows' file is missing).
  QString MasterFileCode;
  QString FileCode;
  QVector<TDetailColumn> GridColumns;
  QVector<TDetailField> DialogFields;
  QVector<TCalcField> CalcFields;  // computed by their Compute (on the detail's row)
  // Hooks on the detail's rows: before an insert, after it (defaults), and before a post
  // (normalising, then checks: a check stops the post with ErrorAbort). BeforePost runs while
  // importing too; the hook itself asks the window's Importing flag for the checks it skips.
  std::function<void(const TDetailContext&)> BeforeInsert;
  std::function<void(const TDetailContext&)> AfterInsert;
  std::function<void(const TDetailContext&)> BeforePost;
};

// --- the description -------------------------------------------------------------------------

struct TFormDescription {
  QString ClassName;       // "TfvMISC": settings ident of the index in use
  QString FormName;        // "1099-MISC"
  int CatalogRow = 0;      // FormCatalog row (the window's Tag)
  QString TypeOfReturn;    // "A"
  QString TablePrefix;     // "T00A"
  QString RecipientNoun;   // "recipient"
  QString PasswordColumn;  // "PasswordA"
  QString Title1, Title2;  // the titles on the right ("Miscellaneous", "Income")
  QString OMBNumber;       // "OMB No. 1545-0115"

  // File > Restore replaces the client's returns (and the rows of the detail table) by the
  // file's without asking; false: the user is asked whether to erase them first or to add to
  // them.
  bool RestoreReplaces = false;
  QVector<TBoxDescription> Boxes;  // in tab order
  // A right-click on the boxes every return needs (TIN type, TIN, name, street, city, state,
  // ZIP) offers their tab-stop choice, as on every other box of the form; false: those boxes
  // keep their Tab stop and offer nothing.
  bool RequiredBoxesOfferTabStop = true;
  // The window's client area in pixels at 96 dots per inch, as the paper form's window was
  // drawn; the window opens at this size. Empty: the size its box layout asks for.
  QSize ClientSize;
  QVector<TIndicator> Indicators = StandardIndicators();
  // The captions of the filer's boxes (the payer block and its federal id).
  QString PayerCaption = QStringLiteral(
      "PAYER'S name, street address, city, state, ZIP code, and telephone number");
  QString PayerTinCaption = QStringLiteral("PAYER'S Federal ID Number");
  // The rows of the window's grid the payer box spans from the top (its federal id box stands
  // in the row under it).
  int PayerRowSpan = 3;
  // The hint of the filer-search button beside the record label.
  QString FilersHint = QStringLiteral("Find all filers who issued a return to this recipient");
  // The e-mail edit under the boxes is a Tab stop while a return is added; off: never (it is
  // reached by a click only).
  bool EmailTabStopWhileAdding = true;
  // The control the Tab key takes right after the e-mail edit (object name); empty: the first
  // box numbered as on the paper form ("1 Rents", "1a Total ordinary dividends").
  QString EmailTabBefore;
  // The W-9 status button in the header (the forms without W-9 requests have none).
  bool W9Button = true;
  // The e-mail row under the boxes (a form whose e-mail column only the taxpayer database fills
  // shows none).
  bool EmailRow = true;
  // The taxpayer-id checks of a save (an empty id wants TIN Type "N/A" and the reverse); a
  // form whose returns always carry one kind of id states its own checks and turns them off.
  bool TinTypeChecks = true;
  TDetailDescription Detail;

  // New returns: fixed values, then zeroed amounts and cleared flags; the default TIN type
  // when no carried one exists.
  QVector<TFieldValue> NewRowValues;
  QStringList ZeroAmounts;
  QStringList FalseFlags;
  QString DefaultTINType = QStringLiteral("SSN");
  // A new return takes the TIN type of the return shown last (else DefaultTINType); off: the
  // default always.
  bool CarryTINType = true;
  QStringList ZeroDates;  // set to the zero date, day 0 of the date scale (no date yet)
  // Currency columns taken as typed: the implied-decimal setting is not applied to them.
  QStringList AmountsAsTyped{};

  QVector<TSaveCheck> SaveChecks;  // in check order
  QVector<TCalcField> CalcFields;
  // The field that names each PDF of a per-recipient run under the PDF options' customer
  // convention (a calculated file-name stem); empty: the form offers none of its own.
  QString PdfCustomerNamingField;
  TTotalsRule Totals;
  QVector<TVerifyCheck> ReturnChecks;      // after the common ones, before the negative amounts
  QVector<TVerifyCheck> ReturnChecksLast;  // after the negative amounts
  // The Currency columns Verify holds to 0 or more, in the order their lines come (the window's
  // field list); empty: every one, in table order.
  QStringList NotNegativeColumns;
  // Fields the last loaded or saved return hands on to a new one when the table already holds
  // returns (not while totals are computed).
  QStringList CarriedFields;
  // Fields a new return takes from the last loaded or saved return under the "repeat city,
  // state and ZIP" setting, before the city line (a street shared by a building's owners, say);
  // RepeatedFieldsWhen, when set, must hold for the new return too.
  QStringList RepeatedFields;
  std::function<bool()> RepeatedFieldsWhen;
  QVector<TExclusiveFlags> ExclusiveFlags;
  QVector<TOrderByItem> OrderBy;
  QVector<TLocateColumn> LocateColumns;
  // The edit of the return's taxpayer id: Cancel drops an insert in which it is still empty
  // without asking; the TIN-change warning comes up when an edit begins in it.
  QString IdEdit = QStringLiteral("edTIN");
  // The edit New, Save, Cancel, the duplicate-TIN answers and the bulk tools (indicators, Kill
  // This File) leave the focus in; empty: the taxpayer-id edit.
  QString RecordFocusEdit;
  // The control the window opens with the cursor in; empty: the taxpayer-id edit.
  QString FirstControl;
  // The column of the return's taxpayer id (the Filers button, the TIN-change warning). Empty:
  // the column IdEdit is bound to.
  QString TinColumn;
  // The TIN-change warning comes up for a client marked for corrected returns too; off, such a
  // client's returns are corrected without it.
  bool TinChangeWarnsCorrections = false;
  // The columns that name a return's recipient, joined by a blank (a calculated field will do):
  // the notes dialog is captioned "Notes for " + that name. Empty: the column of the control
  // the boxes mark NamesReturn (the first name line of the recipient block).
  QStringList NameColumns;
  // The range dialog's entries whose column is the form's own and not the common one, by
  // entry ("Distribution Code" -> "DistributionCode"); the taxpayer id and the name follow the
  // columns above.
  QMap<QString, QString> RangeKeyColumns{};
  // The column of the USPS delivery point: on a foreign return the Foreign switch hides the
  // edit bound to it and disables that edit's box.
  QString DeliveryPointColumn = QStringLiteral("DeliveryPoint");
  // The box whose place and width the city box (pnCity) takes while the Foreign switch is on,
  // so that the foreign address line has the room of a street line; empty: the city box keeps
  // its designed width.
  QString ForeignCityWidthOf = QStringLiteral("pnStreet");
  // The columns a foreign return hands on to a new one under the "repeat city, state and ZIP"
  // setting, together with the Foreign flag itself (the 1095 forms' foreign city, province,
  // postal code and country); a domestic return hands on its city, state and ZIP instead and
  // clears these. Empty: a foreign return hands on its city line (Street3, when the table has
  // one) and a new return is always domestic.
  QStringList ForeignCarryColumns;
  // The help topic of File > "Simple EFile Instructions".
  int SimpleEFileHelp = 3800;
  // The window's own help topic: F1 where no box around the cursor has one of its own, and F1
  // on the window as it opens. 0: the topic every form window shares ("Working in a form
  // window").
  int WindowHelpContext = 0;
  // The control the Locate dialog's "&Edit" focuses; empty: the first money box.
  QString LocateEditControl;
  // Pointing at the notes button shows whether the return has notes ("See Notes..."); off, the
  // button keeps its fixed hint "Notes".
  bool NotesHintFollowsNotes = true;
  // The shared taxpayer list the form's returns feed and are picked from (a double-click on
  // the TIN, "Update Taxpayer Database...", each save): the employee list (names in parts)
  // when set, else the recipient list.
  bool EmployeeLookup = false;
  // File items the form does not have, by caption ("Customize...", "CFSP Exception Report").
  QStringList OmittedMenuItems;
  // Menu items the form captions its own way: the common caption -> the form's. The item is
  // still found (MenuItem) by its common caption.
  QMap<QString, QString> MenuCaptions;
  // The form's own separators of the File menu: one right after each item named here (by its
  // common caption, or a File command's caption), before the items that follow it; the
  // separators every form window shares stay where they are.
  QStringList FileSeparatorsAfter;
  // "CFSP Exception Report" only while browsing the returns of a client in the CFSP program
  // (otherwise it stays enabled).
  bool CFSPReportNeedsCFSPClient = false;
  // The File menu's "Customize..." (the client window opened on its customise page); only the
  // forms whose window offers it set this.
  bool CustomizeItem = false;
  // The B-Notices pane enabled only while browsing a table with returns (else always).
  bool BNoticesNeedBrowsing = false;
  // Tools > "Print Window..." and "Address Verification" always enabled; off, they follow the
  // rule of every other Tools item (browsing, no run, a modifiable table with returns).
  bool ToolsLookupsAlwaysEnabled = true;
  // Tools > "Filtering...", "Clear Corrected Indicators..." and "Assign Account Numbers..."
  // disabled for a client marked for corrected returns; off, the client's mark leaves them be.
  bool CorrectionsLimitTools = true;
  // Address Verification hands the lookup the return's second street line (the apartment when
  // that line is blank); off, the apartment always stands in the second line.
  bool ZipLookupStreet2 = true;
  // File > "Print and Mail..." asks whether the taxpayer ids are written truncated; off: the
  // form's print-and-mail file always carries them whole (its calculated id is never masked).
  bool PrintAndMailAsksTruncation = true;

  // The amounts the Filtering dialog lists, in its order; empty: every stored Currency column
  // in table order.
  QStringList FilterColumns{};
  // The types the Filtering dialog offers, and the hint of its type list; empty: no type.
  QVector<TFilterType> FilterTypes;
  QString FilterTypeHint;

  TPayerHeaderRules PayerHeader;
  QVector<TFileCommand> FileCommands;
  // The form's own commands in the Tools menu, written like FileCommands (After: the caption
  // of the Tools item it follows; empty: at the end of the menu).
  QVector<TFileCommand> ToolsCommands;
  // The caption of the File > Import item of the IRSTAX import (one form writes "file" small).
  QString IrstaxMenuCaption = QStringLiteral("IRSTAX File...");

  // The form's own text import (File > Import > "ASCII Text File..."), in place of the common
  // one that reads the file tables' columns. Empty: the common import.
  std::function<void(TFormWindow&)> TextImport;
  // The form's own items at the end of File > Import (Enabled is asked like FileCommands').
  QVector<TFileCommand> ImportCommands;
  // The form's own e-file run (File > Electronic Reporting..., Ctrl+E, the E-file button), in
  // place of the common IRS transmittal run. Empty: the common run.
  std::function<void(TFormWindow&)> EFileRun;
  // The form's own run of the File menu's Totals (F9 and the Totals button), in place of the
  // common one (the totals record of the columns above). The menu item, its key, button and
  // enabling stay the common ones. Empty: the common run.
  std::function<void(TFormWindow&)> TotalsRun;
  // Hooks of a form: extra new-row defaults (after the common ones), extra calculated fields.
  std::function<void(fvdb::Dataset&)> AfterInsert;
  std::function<void(fvdb::Dataset&)> CalcHook;
  // Asked first by Print Forms, the control report, Print and Mail and Electronic Reporting:
  // false ends the operation (the hook has told the user why). Empty: always allowed.
  std::function<bool(TFormWindow&)> OutputAllowed;
  // Save of an inserted return starts no next new return (whatever "AutoInsert" says) while
  // this holds. Empty: the setting decides.
  std::function<bool(const TFormWindow&)> SaveWithoutAutoInsert;
};

// The common money-box helper: a box with one money edit.
TBoxDescription MoneyBox(const QString& name, const QString& caption, const QString& edit,
                         const QString& field, const QString& hint = QString());

// Shorthands the form descriptions are written with: a control, a check-box control with its
// text, a box at its place on the window's grid, and a money box at its place.
TBoxControl Ctl(const char* name, const char* field, TControlKind kind, int maxLength = 0);
TBoxControl Check(const char* name, const char* field, const QString& text);
TBoxDescription Box(const char* name, const QString& caption, QVector<TBoxControl> controls,
                    int row, int column, int columnSpan = 1, bool optional = false);
TBoxDescription Money(const char* name, const QString& caption, const char* edit, const char* field,
                      int row, int column, const QString& hint = QString());
// The caption a field's box shows (its control's own where the box has none; empty for a field
// no box holds): what the import layouts call the field.
QString CaptionOfField(const TFormDescription& d, const QString& field);
// The recipient's ZIP code and extension edits (upper case, 5 and 4 characters, advancing
// when full), as most forms have them.
TBoxControl ZipControl();
// A payer state combo (State1, State2) whose hover hint names the client's state id kept in the
// calculated field `stateIdField`.
TBoxControl PayerStateCombo(const char* name, const char* field, const char* stateIdField);
TBoxControl ZipExtControl();
// The recipient block every information-return window shares, from the ID number to the
// account number, captioned with the form's noun ("RECIPIENT'S", "PAYEE'S" ...); a form with
// ZIP controls of its own passes them.
QVector<TBoxDescription> RecipientBoxes(const QString& noun, const TBoxControl& zip = ZipControl(),
                                        const TBoxControl& zipExt = ZipExtControl());
// The "TIN Type" box (SSN, EIN or N/A) beside the recipient's ID number.
TBoxDescription TinTypeBox();
// A narrow code box: the box with its caption centred.
TBoxDescription CodeBox(TBoxDescription box);
// Whether a box is one of those every return needs: TIN type, TIN, name, street, city, state
// and ZIP ("pnTINType", "pnTIN", "pnRecipientName", "pnStreet", "pnCity", "pnState", "pnZip").
bool IsRequiredRecipientBox(const QString& boxName);

// The columns and controls of a description the shared window reads, with their defaults
// worked out from the boxes: the taxpayer-id column, the columns that name the recipient, and
// the delivery-point edit and its box (empty names when the form has none).
QString TinColumnOf(const TFormDescription& d);
QStringList NameColumnsOf(const TFormDescription& d);
struct TControlPlace {
  QString Box;      // the box's object name
  QString Control;  // the control's object name
};
TControlPlace ControlOfColumn(const TFormDescription& d, const QString& column);
// The TIN-matching key of a return of the form: the trimmed TIN type (where the table has
// one), taxpayer id and name columns, joined.
QString TinMatchKeyOf(const TFormDescription& d, const fvdb::Dataset& ds);
// The column of the form's returns an entry of the range dialog stands for, given the entry's
// common column: the form's own column named for the entry (RangeKeyColumns), its taxpayer-id
// column for the common "TIN", its name column for the common "Name1", else the common one.
QString RangeKeyColumnOf(const TFormDescription& d, const QString& entry, const QString& common);
// Gives the controls, boxes and indicator boxes of a description their help topics (F1 and
// "What's this?"), by object name; names the description does not have are passed over.
void SetHelpContexts(TFormDescription& d, const QVector<QPair<QString, int>>& topics);
// The topics of the recipient boxes the information-return windows each lay out their own way
// but name alike (FATCA, Foreign, CFSP, the USPS delivery point, 2nd TIN), for SetHelpContexts.
// The indicator row, the TIN type and the boxes of RecipientBoxes carry theirs already.
QVector<QPair<QString, int>> CommonBoxHelpContexts();

// The field whose value names each PDF of a per-recipient run for the PDF options' naming
// choice `naming` ("TIN", "Control", "Kiosk" ...): the form's own field for the customer
// convention ("Customer"), the choice itself otherwise.
inline QString PdfNamingFieldOf(const TFormDescription& d, const QString& naming) {
  if (naming == QLatin1String("Customer") && !d.PdfCustomerNamingField.isEmpty())
    return d.PdfCustomerNamingField;
  return naming;
}

}  // namespace fvform
