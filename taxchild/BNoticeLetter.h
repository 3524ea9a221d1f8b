// The second B-notice letter: its data (the letter-sheet tokens of the current return: payer
// lines, recipient block, name, account, formatted or masked TIN, client, form and the answer
// date) and its printing as one document from the letter template of the forms database.
// The form printer is chosen through a replaceable set-up step, so tests (and a PDF run) can
// put their own page target in place of the system printer.
//
// What it must never do: print a page without its template (a missing template ends the run
// with the error naming it before any document is begun), or change a return.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "printing/FormTemplate.h"
#include "printing/PdfOutput.h"
#include "printing/TemplateCodes.h"
#include "taxchild/RecipientAddress.h"

struct TClientAddressRecord;
class TTaxChild;

namespace fvdb {
class Dataset;
}

namespace fvbnotice {

// The form id of the letter's template.
inline const QString kSecondBNoticeTemplate = QStringLiteral("B21");
// The template's place and size on the sheet, in inches.
inline constexpr double kLetterLeft = 0.5;
inline constexpr double kLetterTop = 0.35;
inline constexpr double kLetterWidth = 7.4945;
inline constexpr double kLetterHeight = 10.2638;
// Days from today to the answer date printed on the letter (moved off a weekend).
inline constexpr int kAnswerDays = 30;

// What the letter reads of the payer: the five payer lines (ClientAddress) and the client's
// TelephoneForQuestions and Fax.
struct TLetterPayer {
  QStringList Lines;
  QString Phone;
  QString Fax;
};
TLetterPayer LetterPayer(const TClientAddressRecord& lines, const QString& phone,
                         const QString& fax);

// The token values of the letter for the current row of `ret`: the recipient's `name` (from
// the form's name columns), Account and the calculated TaxpayerID, which the window fills
// formatted, or masked while truncated TINs are asked for.
fvprint::SheetValues SecondBNoticeValues(const fvdb::Dataset& ret, const QString& name,
                                         const QString& formName, const QString& clientId,
                                         const TLetterPayer& payer,
                                         const TRecipientAddressRecord& recipient,
                                         const QDate& today);

// The printer the letter goes to, after its set-up dialog.
class ILetterPrinter {
 public:
  virtual ~ILetterPrinter() = default;
  virtual QString PrinterName() const = 0;
  // Begins a portrait document with the title; null when it cannot be begun.
  virtual std::unique_ptr<fvprint::TPageTarget> BeginDocument(const QString& title) = 0;
};

// Loads the template (ETemplateMissing / ETemplateError before anything is begun), begins
// the document (its title: SecondBNoticeJobTitle of ReportPrompts.h), places the template at
// its place on the sheet the way every template is placed (fvprint::PlaceTemplate), replays it
// with the sheet tokens and ends the document. False when the document could not be begun or
// written.
bool PrintSecondBNoticeLetter(ILetterPrinter& printer, fvprint::ITemplateStore& store,
                              const QString& title, const fvprint::SheetValues& values);

// The form printer of the configured kind and the printer set-up dialog (the window's device
// fields and offsets are set from the chosen printer); null when the user cancels.
// Replaceable.
extern std::function<std::unique_ptr<ILetterPrinter>(TTaxChild& window)> SetupLetterPrinter;
// Where the letter's template is read (the forms database). Replaceable.
extern std::function<std::unique_ptr<fvprint::ITemplateStore>()> LetterTemplateStore;

}  // namespace fvbnotice
