// Unit BulkTinLetters: the letters printed from a Bulk TIN response - requests for a corrected
// TIN (Form W-9, or W-9S for student-loan and tuition statements) and the First B-Notice - and
// the options dialog that chooses them (TfmW9Options, "Form W-9 Options").
//
// A letter is a set of pages by form id ("W9"; "W9S1", "W9S2"; "B11", "B12"), each a form
// template of the forms database (our own, printing/templates/tinletters.json, or a user's own
// page stored under the id) placed like every template at 0.5 inch from the left and 0.35 inch
// from the top of the paper, 7.4945 x 10.2638 inches, and replayed with its "~" tokens replaced by
// the payer's, the recipient's or the response row's value, printed in capitals. After a letter
// is printed, the return's W-9 date and/or First B-Notice date are stamped.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>

#include "printing/FormTemplate.h"
#include "services/BulkTin.h"

class QCheckBox;
class QLabel;
class QPainter;
class QPagedPaintDevice;

namespace fvdb {
class Database;
}

namespace bulktin {

// What the tokens of one letter are replaced by.
struct TLetterContext {
  QStringList PayerLines;      // ~F.1 .. ~F.5
  QString Phone, Fax;          // ~PHONE, ~FAX
  QStringList RecipientLines;  // ~R.1 .. ~R.6
  QString Account;             // ~ACCT
  TResponseRow Row;            // ~REASON, ~REF, ~TIN
  QString FormDesc;            // the row's form name
  QString FileDigits;          // the digits after the first "." of the response file's name
  QDateTime Now = QDateTime::currentDateTime();
  bool ClientFound = false;    // LoadLetterContext found the payer (the return may still lack)
};

// The value of a token (compared in capitals, printed in capitals); an unknown token is its own
// text.
QString LetterTokenValue(const QString& token, const TLetterContext& context);
// "W9S" for the 1098-E and 1098-T, else "W9".
QString LetterKind(const QString& formName);
// The catalog row of that form name has B-notices.
bool HasBNotices(const QString& formName);
// The pages of a letter kind: "W9", "W9S" or "B1".
QStringList LetterPages(const QString& kind);

// The token lookup of a letter's replay: the value of every token above (in capitals), nullopt
// for a token it does not know (drawn as its own text).
fvprint::TokenLookup LetterTokens(const TLetterContext& context);

// The letter's place on the paper, in inches.
inline constexpr double kLetterLeft = 0.5;
inline constexpr double kLetterTop = 0.35;
inline constexpr double kLetterWidth = 7.4945;
inline constexpr double kLetterHeight = 10.2638;

// The templates of a letter's pages, read from the store; throws fvprint::ETemplateMissing
// naming the first page the store lacks (before anything is printed).
QList<fvprint::FormTemplate> LoadLetterPages(fvprint::ITemplateStore& store,
                                             const QStringList& pages);
// Prints the pages on the device, a new page between pages (and before the first when
// `newPageFirst`): each template placed at the letter's place (the device's physical offsets
// taken off, right and bottom kept inside its printable area) and replayed with the tokens.
void PrintLetter(QPagedPaintDevice& device, QPainter& painter,
                 const QList<fvprint::FormTemplate>& pages, const TLetterContext& context,
                 bool newPageFirst);

// Where the letters' templates are read (the forms database). Replaceable.
extern std::function<std::unique_ptr<fvprint::ITemplateStore>()> LetterTemplateStore;

// The payer (client id) and the return (table FORMID + CLIENTID, found by TIN and Bulk TIN id,
// or by the id alone for a placeholder TIN) of a response row; false when either is missing
// (ClientFound tells which).
bool LoadLetterContext(fvdb::Database& db, const TResponseRow& row, TLetterContext& context);
// Stamps W9Date and/or B1Date of the row's return with now, in one statement.
bool StampLetterDates(fvdb::Database& db, const TResponseRow& row, bool bNotice, bool w9);

}  // namespace bulktin

// The options of a letter run.
class QPushButton;

class TfmW9Options : public QDialog {
  Q_OBJECT

 public:
  explicit TfmW9Options(QWidget* parent = nullptr);
  void SetRecipient(const QString& name);
  // The current row's code followed by its TIN.
  void SetSelected(const QString& codeAndTin);

  bool SelectedOnly() const;
  bool Codes1to3() const;
  bool Code(int code) const;  // 4 .. 8
  bool FirstBNotice() const;
  bool NothingChosen() const;
  // The codes chosen in this run.
  QStringList ChosenCodes() const;

  QLabel* lbRecipient = nullptr;
  QVector<QCheckBox*> Items;  // 0 "Selected Recipient Only", 1 "Response Codes 1-3", 2..6 codes 4..8
  QCheckBox* cbBNotice = nullptr;
  // "Envelopes": asks whether W-9 envelopes are to be ordered; Yes opens the forms shop on them.
  QPushButton* bEnvelopes = nullptr;
  void bEnvelopesClick();
  // Closing clears the main window's message window (the selected recipient's code).
  void done(int result) override;

 private:
  void ItemChecked(int index);
  QString code_;
};
