// W-9, W-9S and First B-Notice letters: tokens, the replay of their templates, the payer and
// return look-ups, date stamps and the options dialog.
#include "services/BulkTinLetters.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

#include "core/FormCatalog.h"
#include "printing/FormsDbTemplates.h"
#include "printing/PrintGrid.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

namespace bulktin {

namespace {

// Prints tax-form request letters for a response row, stamps the return afterwards and offers the
// dialog that chooses what to print. LoadLetterContext gathers the payer and the return into a
// context, and PrintLetter replays template pages while a lookup built from that context replaces
// the tokens. StampLetterDates finds the return through the same LetterTable and LetterWhere as
// the loading step, so both work on the same record. The dialog only holds choices, which its
// query methods report; it prints nothing itself.
bool LetterPlaceholderTin(const QString& tin) {
  return tin == QLatin1String("000000000") || tin == QLatin1String("123456789");
}

// The match ignores case, and an empty result means the catalog has no name for the prefix.
// LetterTable uses that as its test for an unknown form.
QString LetterFormDesc(const QString& prefix) {
  for (int i = 0; i < FormCatalogRows; ++i) {
    if (FormCatalogText(i, fcPrefix).compare(prefix, Qt::CaseInsensitive) == 0) {
      return FormCatalogText(i, fcName);
    }
  }
  return QString();
}

// The return's table, only when the database holds it for a TIN-matching form.
QString LetterTable(fvdb::Database& db, const TResponseRow& row) {
  const QString table = row.FormId + row.ClientId;
  if (row.FormId.size() != 4 || LetterFormDesc(row.FormId).isEmpty()) return QString();
  // The name goes into the SQL text, where it can't be bound, so it must be well formed and
  // present in the database. The empty result is how both callers learn that there is no return.
  if (!fvdb::Database::isValidTableName(table) || !db.tableExists(table)) return QString();
  return table;
}

// Builds the clause and its parameters together so they can't drift apart; callers may add
// parameters of their own afterwards. A blank TIN was written to the line as nine zeros, so
// comparing it with the stored value could miss the record, and for a placeholder the id alone
// decides.
QString LetterWhere(const TResponseRow& row, QVariantMap& params) {
  params.insert(QStringLiteral("id"), row.BulkTinId);
  if (LetterPlaceholderTin(row.Tin)) return QStringLiteral(" WHERE BulkTinId=:id");
  params.insert(QStringLiteral("tin"), row.Tin);
  return QStringLiteral(" WHERE TIN=:tin AND BulkTinId=:id");
}

}  // namespace

namespace {

// An empty value and no value differ: a known token without data prints as blank, while nullopt
// makes the token print as its own text.
std::optional<QString> KnownLetterToken(const QString& token, const TLetterContext& c) {
  const QString t = token.trimmed().toUpper();
  // Line numbers count from 1, and a line the list does not hold comes out empty. "~F.3" therefore
  // reads PayerLines at index 2.
  auto line = [](const QStringList& lines, int n) {
    return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString();
  };
  QString value;
  if (t.startsWith(QLatin1String("~F.")) && t.size() == 4 && t.at(3) >= QLatin1Char('1') &&
      t.at(3) <= QLatin1Char('5')) {
    value = line(c.PayerLines, t.at(3).digitValue());
  } else if (t.startsWith(QLatin1String("~R.")) && t.size() == 4 && t.at(3) >= QLatin1Char('1') &&
             t.at(3) <= QLatin1Char('6')) {
    value = line(c.RecipientLines, t.at(3).digitValue());
  } else if (t == QLatin1String("~REASON")) {
    // A placeholder TIN outranks the response code. Otherwise the digit, colon and space are cut
    // from the short text, so code 3 prints "** TIN DOES NOT MATCH IRS RECORDS" once capitalised
    // below.
    value = LetterPlaceholderTin(c.Row.Tin) ? QStringLiteral("BAD OR MISSING TAXPAYER ID (TIN)")
                                            : QStringLiteral("** ") + ShortText(c.Row.ResultCode).mid(3);
  } else if (t == QLatin1String("~REF")) {
    value = c.Row.ClientId + QLatin1Char('-') + c.FormDesc + QLatin1Char('-') +
            QString::number(c.Row.BulkTinId);
  } else if (t == QLatin1String("~TID")) {
    value = c.Now.toString(QStringLiteral("MM/dd/yyyy HH:mm")) + QLatin1Char(' ') + c.FileDigits;
  } else if (t == QLatin1String("~PHONE")) {
    value = c.Phone;
  } else if (t == QLatin1String("~FAX")) {
    value = c.Fax;
  } else if (t == QLatin1String("~ACCT")) {
    value = c.Account;
  } else if (t == QLatin1String("~DATE")) {
    value = Vexmo::NextWeekdayText(30, c.Now.date());
  } else if (t == QLatin1String("~TIN")) {
    value = Vexmo::FormatTIN(TypeOfTin(c.Row.TinType), c.Row.Tin, false);
  } else {
    return std::nullopt;
  }
  return value.toUpper();
}

}  // namespace

QString LetterTokenValue(const QString& token, const TLetterContext& c) {
  // Falls back only when the token is unknown; a known token with an empty value stays empty.
  return KnownLetterToken(token, c).value_or(token.toUpper());
}

fvprint::TokenLookup LetterTokens(const TLetterContext& context) {
  // The context is captured by copy, so the lookup may outlive the caller's context and does not
  // see later changes to it.
  return [context](const QString& key) { return KnownLetterToken(key, context); };
}

// The names must match exactly, case included; every other form gets the plain W-9.
QString LetterKind(const QString& formName) {
  return formName == QLatin1String("1098-E") || formName == QLatin1String("1098-T")
             ? QStringLiteral("W9S")
             : QStringLiteral("W9");
}

bool HasBNotices(const QString& formName) {
  for (int i = 0; i < FormCatalogRows; ++i) {
    // The first catalog row with this name decides. The name is the same column LetterFormDesc
    // returns, so a context's FormDesc fits here.
    if (FormCatalogText(i, fcName) == formName) return FormCatalogText(i, fcBNotices) == QLatin1String("1");
  }
  return false;
}

QStringList LetterPages(const QString& kind) {
  if (kind == QLatin1String("W9S")) return {QStringLiteral("W9S1"), QStringLiteral("W9S2")};
  if (kind == QLatin1String("B1")) return {QStringLiteral("B11"), QStringLiteral("B12")};
  // Any kind other than W9S and B1 ends up with the single W-9 page.
  return {QStringLiteral("W9")};
}

// Each call makes a new store that belongs to the caller. Being a variable, it can be pointed at
// another source of templates.
std::function<std::unique_ptr<fvprint::ITemplateStore>()> LetterTemplateStore = [] {
  return std::unique_ptr<fvprint::ITemplateStore>(new fvprint::TFormsDbTemplateStore);
};

QList<fvprint::FormTemplate> LoadLetterPages(fvprint::ITemplateStore& store,
                                             const QStringList& pages) {
  QList<fvprint::FormTemplate> templates;
  for (const QString& id : pages) templates << fvprint::LoadTemplate(store, id);
  return templates;
}

void PrintLetter(QPagedPaintDevice& device, QPainter& painter,
                 const QList<fvprint::FormTemplate>& pages, const TLetterContext& context,
                 bool newPageFirst) {
  // The device's grid: its resolution and the offsets of its printable area on the paper.
  const int dpi = device.logicalDpiX();
  const QPageLayout layout = device.pageLayout();
  const QRect paper = layout.fullRectPixels(dpi);
  const QRect printable = layout.paintRectPixels(dpi);
  fvprint::PrintGrid grid;
  grid.PrinterPixelsPerInchX = dpi;
  grid.PrinterPixelsPerInchY = device.logicalDpiY();
  // The letter's place is measured from the paper's edge, but painting starts at the printable
  // area's corner. With 600 dots per inch and a quarter-inch margin the offset is 150, so the left
  // edge at 0.5 inch, 300 dots on paper, is drawn at 150.
  grid.PrinterOffsetX = printable.left() - paper.left();
  grid.PrinterOffsetY = printable.top() - paper.top();
  // Starts at zero because it is expressed in the printable area's own coordinates, not the
  // paper's.
  const QRect clip(0, 0, printable.width(), printable.height());
  const fvprint::TokenLookup tokens = LetterTokens(context);
  for (int i = 0; i < pages.size(); ++i) {
    // Several letters can share one print job: the first is printed with newPageFirst false, since
    // the device already stands on a fresh page, and the following ones with true.
    if (i > 0 || newPageFirst) device.newPage();
    const QRect dest =
        fvprint::PlaceTemplate(grid, kLetterLeft, kLetterTop, kLetterWidth, kLetterHeight, clip);
    fvprint::ReplayTemplate(painter, pages.at(i), dest, tokens);
  }
}

bool LoadLetterContext(fvdb::Database& db, const TResponseRow& row, TLetterContext& c) {
  // Cleared first so that a context reused from row to row does not keep the former recipient or
  // account when this call returns early.
  c.RecipientLines = QStringList(6, QString());
  c.Account.clear();
  c.Row = row;
  c.FormDesc = LetterFormDesc(row.FormId);
  c.ClientFound = false;
  // The payer.
  if (!FVDM) return false;
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  // The client table is shared through FVDM, so its index is put back straight after the search,
  // before the result is tested. The fields read further down come from the record the search
  // landed on.
  const QString savedIndex = client.indexName();
  client.setIndexName(QStringLiteral("CLIENT"));
  const bool found = client.findKey({row.ClientId});
  client.setIndexName(savedIndex);
  if (!found) {
    c.ClientFound = false;
    return false;
  }
  c.ClientFound = true;
  TClientAddressRecord address;
  FVDM->GetClientAddress(address, true);
  c.PayerLines = {address.Line1, address.Line2, address.Line3, address.Line4, address.Line5};
  c.Phone = client.fieldByName(QStringLiteral("TelephoneForQuestions")).asString();
  c.Fax = client.fieldByName(QStringLiteral("Fax")).asString();
  // The return.
  const QString table = LetterTable(db, row);
  // ClientFound is already true here, which tells the caller that the payer is loaded and only the
  // return is missing.
  if (table.isEmpty()) return false;
  // For this form a constant empty text takes the place of Street2, so the column positions 0 to
  // 10 read below are the same for every form.
  const bool w2g = row.FormId.compare(QLatin1String("T00W"), Qt::CaseInsensitive) == 0;
  QVariantMap params;
  const QString where = LetterWhere(row, params);
  QVector<fvdb::Row> rows;
  try {
    rows = db.select(QStringLiteral("SELECT Name1, Name2, Street, ") +
                         (w2g ? QStringLiteral("'' AS Street2") : QStringLiteral("Street2")) +
                         QStringLiteral(", Street3, City, State, Zip, ZipExt, \"Foreign\", Account FROM {") +
                         table + QStringLiteral("}") + where,
                     params);
  } catch (const std::exception&) {
    return false;
  }
  if (rows.isEmpty()) return false;
  const fvdb::Row& r = rows.first();
  auto s = [&](int i) { return r.value(i).toString().trimmed(); };
  const bool foreign = r.value(9).toBool();
  // The last line is Street3 for a foreign address and the formatted city, state and zip for any
  // other.
  QStringList lines{s(0), s(1), s(2), s(3),
                    foreign ? s(4) : Vexmo::FormatCityLine40(s(5), s(6), s(7), s(8))};
  lines.removeAll(QString());
  while (lines.size() < 6) lines << QString();
  c.RecipientLines = lines.mid(0, 6);
  c.Account = s(10);
  return true;
}

bool StampLetterDates(fvdb::Database& db, const TResponseRow& row, bool bNotice, bool w9) {
  // With neither date wanted the SET list would be empty and the statement invalid.
  if (!bNotice && !w9) return false;
  const QString table = LetterTable(db, row);
  if (table.isEmpty()) return false;
  QVariantMap params;
  const QString where = LetterWhere(row, params);
  params.insert(QStringLiteral("now"), QDate::currentDate());
  QStringList sets;
  if (w9) sets << QStringLiteral("W9Date=:now");
  if (bNotice) sets << QStringLiteral("B1Date=:now");
  // Opens a transaction only when none is running. Inside a caller's transaction nothing is
  // committed or rolled back here; a failure is reported by the result and the caller decides.
  const bool own = !db.inTransaction();
  try {
    if (own) db.startTransaction();
    db.execSql(QStringLiteral("UPDATE {") + table + QStringLiteral("} SET ") +
                   sets.join(QStringLiteral(", ")) + where,
               params);
    if (own) db.commit();
  } catch (const std::exception&) {
    if (own) db.rollback();
    return false;
  }
  // True means the statement ran; the number of records it changed is not looked at.
  return true;
}

}  // namespace bulktin

// ---------------------------------------------------------------------------------------------

TfmW9Options::TfmW9Options(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmW9Options"));
  setProperty("HelpContext", 5235);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Form W-9 Options"));
  auto* layout = new QVBoxLayout(this);
  lbRecipient = new QLabel(this);
  layout->addWidget(lbRecipient);
  auto* group = new QGroupBox(QStringLiteral(" Select W-9s to Print "), this);
  auto* gl = new QVBoxLayout(group);
  const char* const captions[] = {"Selected Recipient Only", "Response Codes 1-3", "Response Code 4",
                                  "Response Code 5",         "Response Code 6",    "Response Code 7",
                                  "Response Code 8"};
  // The order of the boxes is fixed by how they are read: index 0 is the selected recipient, 1
  // covers codes 1 to 3, and from 2 on the index is the code minus 2, as Code expects.
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(captions[i]), group);
    gl->addWidget(box);
    Items << box;
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
      // Reacts to ticking only. ItemChecked itself unticks other boxes, and those signals must not
      // start it again.
      if (on) ItemChecked(i);
    });
  }
  layout->addWidget(group);
  auto* legend = new QGroupBox(QStringLiteral(" Response Codes "), this);
  auto* ll = new QVBoxLayout(legend);
  for (int code = 1; code <= 8; ++code) {
    ll->addWidget(new QLabel(bulktin::ShortText(QString::number(code)), legend));
  }
  layout->addWidget(legend);
  cbBNotice = new QCheckBox(QStringLiteral("First B-Notice"), this);
  cbBNotice->setToolTip(QStringLiteral(
      "If checked, a First B-Notice is printed for response code 3 recipients, if applicable."));
  layout->addWidget(cbBNotice);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  bEnvelopes = buttons->addButton(QStringLiteral("Envelopes"), QDialogButtonBox::ActionRole);
  bEnvelopes->setObjectName(QStringLiteral("bEnvelopes"));
  bEnvelopes->setToolTip(QStringLiteral("Order W-9 or B-Notice envelopes"));
  connect(bEnvelopes, &QPushButton::clicked, this, fvui::guarded([this] { bEnvelopesClick(); }));
  layout->addWidget(buttons);
  // Has to come after everything is built: ticking the box runs ItemChecked, which uses cbBNotice
  // and the first box.
  Items[1]->setChecked(true);
}

void TfmW9Options::SetRecipient(const QString& name) { lbRecipient->setText(name); }

void TfmW9Options::bEnvelopesClick() {
  if (Vexmo::MessageBoxTopMost(QStringLiteral("Do you need to order W-9 envelopes?"),
                               QStringLiteral("Order Envelopes"), Vexmo::mbsYesNo, Vexmo::mdbFirst,
                               Vexmo::miQuestion) != Vexmo::IDYES)
    return;
  // Without a main window or its forms menu entry there is nothing to open, so the Yes answer has
  // no effect.
  if (!fvMain || !fvMain->muMainHelpVexmoForms) return;
  // The forms shop opens on the W-9 envelopes.
  fvMain->SetFormsShopSearch(QStringLiteral("DW19W"));
  // Triggered last, so that the search text is already set when the shop opens.
  fvMain->muMainHelpVexmoForms->trigger();
}

// Splits the text after its first character: "3000012345" is code 3 with TIN 000012345. Call it
// before the user can tick the first box, because ItemChecked reads the code stored here.
void TfmW9Options::SetSelected(const QString& codeAndTin) {
  code_ = codeAndTin.left(1);
  const QString tin = codeAndTin.mid(1);
  // Index 3 is the box for response code 5, which can't be ticked once a row has been set.
  Items[3]->setEnabled(false);
  // A recipient whose TIN matched or whose request was a duplicate needs no letter, so the box is
  // disabled and the name struck out. Nine zeros are the exception: the TIN is missing, and a
  // letter is still possible.
  const bool blocked = (code_ == QLatin1String("0") || code_ == QLatin1String("5")) &&
                       tin != QLatin1String("000000000");
  Items[0]->setEnabled(!blocked);
  QFont f = lbRecipient->font();
  f.setStrikeOut(blocked);
  lbRecipient->setFont(f);
  if (code_ == QLatin1String("0")) lbRecipient->setToolTip(QStringLiteral("Recipient's TIN matches IRS records"));
  if (code_ == QLatin1String("5") && blocked) lbRecipient->setToolTip(QStringLiteral("Duplicate TIN matching request"));
}

// Keeps the selected recipient and the code boxes mutually exclusive: ticking the first unticks
// all the others, and ticking any other unticks the first. The code boxes may be combined freely.
void TfmW9Options::ItemChecked(int index) {
  // Enabled anew each time, which lifts the lock set below once the user moves from the selected
  // recipient to a code box.
  cbBNotice->setEnabled(true);
  if (fvMain) fvMain->ShowMessageWindow(QString());
  if (index == 0) {
    for (int i = 1; i < Items.size(); ++i) Items[i]->setChecked(false);
    if (fvMain)
      fvMain->ShowMessageWindow(QStringLiteral("Selected recipient's response code = ") + code_);
    // The B-Notice applies to code 3 only, so for a single recipient with another code it is
    // cleared as well as disabled; otherwise an earlier tick would still be reported.
    if (code_ != QLatin1String("3")) {
      cbBNotice->setChecked(false);
      cbBNotice->setEnabled(false);
    }
  } else {
    Items[0]->setChecked(false);
  }
}

// In QDialog both accept and reject end here, so the message is cleared after OK and after Cancel.
void TfmW9Options::done(int result) {
  if (fvMain) fvMain->ShowMessageWindow(QString());
  QDialog::done(result);
}

bool TfmW9Options::SelectedOnly() const { return Items[0]->isChecked(); }
bool TfmW9Options::Codes1to3() const { return Items[1]->isChecked(); }
bool TfmW9Options::Code(int code) const {
  // The range test comes first and guards the index: code 4 reads Items[2] and code 8 reads
  // Items[6], the last box.
  return code >= 4 && code <= 8 && Items[code - 2]->isChecked();
}
bool TfmW9Options::FirstBNotice() const { return cbBNotice->isChecked(); }
// The B-Notice counts as a choice of its own, so ticking it alone is enough.
bool TfmW9Options::NothingChosen() const {
  for (const QCheckBox* b : Items) {
    if (b->isChecked()) return false;
  }
  return !cbBNotice->isChecked();
}

// Lists codes in ascending order from the code boxes alone. With just the selected recipient
// ticked the list is empty, so callers have to ask SelectedOnly as well.
QStringList TfmW9Options::ChosenCodes() const {
  QStringList codes;
  if (Codes1to3()) codes << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3");
  for (int c = 4; c <= 8; ++c) {
    if (Code(c)) codes << QString::number(c);
  }
  return codes;
}
