// W-9, W-9S and First B-Notice letters: tokens, page templates, drawing, the payer and return
// look-ups, date stamps and the options dialog.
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
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Database.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

namespace bulktin {

namespace {

bool LetterPlaceholderTin(const QString& tin) {
  return tin == QLatin1String("000000000") || tin == QLatin1String("123456789");
}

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
  if (!fvdb::Database::isValidTableName(table) || !db.tableExists(table)) return QString();
  return table;
}

QString LetterWhere(const TResponseRow& row, QVariantMap& params) {
  params.insert(QStringLiteral("id"), row.BulkTinId);
  if (LetterPlaceholderTin(row.Tin)) return QStringLiteral(" WHERE BulkTinId=:id");
  params.insert(QStringLiteral("tin"), row.Tin);
  return QStringLiteral(" WHERE TIN=:tin AND BulkTinId=:id");
}

}  // namespace

QString LetterTokenValue(const QString& token, const TLetterContext& c) {
  const QString t = token.trimmed().toUpper();
  auto line = [](const QStringList& lines, int n) {
    return n >= 1 && n <= lines.size() ? lines.at(n - 1) : QString();
  };
  QString value = token;
  if (t.startsWith(QLatin1String("~F.")) && t.size() == 4 && t.at(3) >= QLatin1Char('1') &&
      t.at(3) <= QLatin1Char('5')) {
    value = line(c.PayerLines, t.at(3).digitValue());
  } else if (t.startsWith(QLatin1String("~R.")) && t.size() == 4 && t.at(3) >= QLatin1Char('1') &&
             t.at(3) <= QLatin1Char('6')) {
    value = line(c.RecipientLines, t.at(3).digitValue());
  } else if (t == QLatin1String("~REASON")) {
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
  }
  return value.toUpper();
}

QString LetterKind(const QString& formName) {
  return formName == QLatin1String("1098-E") || formName == QLatin1String("1098-T")
             ? QStringLiteral("W9S")
             : QStringLiteral("W9");
}

bool HasBNotices(const QString& formName) {
  for (int i = 0; i < FormCatalogRows; ++i) {
    if (FormCatalogText(i, fcName) == formName) return FormCatalogText(i, fcBNotices) == QLatin1String("1");
  }
  return false;
}

QStringList LetterPages(const QString& kind) {
  if (kind == QLatin1String("W9S")) return {QStringLiteral("W9S1"), QStringLiteral("W9S2")};
  if (kind == QLatin1String("B1")) return {QStringLiteral("B11"), QStringLiteral("B12")};
  return {QStringLiteral("W9")};
}

QVector<TLetterItem> LetterTemplate(const QString& formId) {
  // The payer's block, the recipient's block and the reference line every letter opens with.
  QVector<TLetterItem> items = {
      {0.3, 0.4, QStringLiteral("~F.1"), true}, {0.3, 0.6, QStringLiteral("~F.2")},
      {0.3, 0.8, QStringLiteral("~F.3")},       {0.3, 1.0, QStringLiteral("~F.4")},
      {0.3, 1.2, QStringLiteral("~F.5")},       {4.6, 0.4, QStringLiteral("Telephone:")},
      {5.6, 0.4, QStringLiteral("~PHONE")},     {4.6, 0.6, QStringLiteral("Fax:")},
      {5.6, 0.6, QStringLiteral("~FAX")},       {0.8, 2.0, QStringLiteral("~R.1")},
      {0.8, 2.2, QStringLiteral("~R.2")},       {0.8, 2.4, QStringLiteral("~R.3")},
      {0.8, 2.6, QStringLiteral("~R.4")},       {0.8, 2.8, QStringLiteral("~R.5")},
      {0.8, 3.0, QStringLiteral("~R.6")},       {4.6, 2.0, QStringLiteral("Account:")},
      {5.6, 2.0, QStringLiteral("~ACCT")},      {4.6, 2.2, QStringLiteral("TIN:")},
      {5.6, 2.2, QStringLiteral("~TIN")},       {0.3, 9.9, QStringLiteral("Ref:")},
      {0.8, 9.9, QStringLiteral("~REF")},       {4.6, 9.9, QStringLiteral("~TID")},
  };
  auto add = [&](double y, const char* text, bool bold = false) {
    items.push_back({0.3, y, QString::fromLatin1(text), bold});
  };
  if (formId == QLatin1String("W9") || formId == QLatin1String("W9S1")) {
    const bool student = formId == QLatin1String("W9S1");
    add(3.6, student ? "REQUEST FOR STUDENT'S OR BORROWER'S TAXPAYER IDENTIFICATION NUMBER"
                     : "REQUEST FOR TAXPAYER IDENTIFICATION NUMBER", true);
    add(4.0, "Our records show the taxpayer identification number below for your account:");
    items.push_back({0.6, 4.3, QStringLiteral("~REASON"), true});
    add(4.7, student ? "Please complete the enclosed Form W-9S and return it by"
                     : "Please complete the enclosed Form W-9 and return it by");
    items.push_back({4.6, 4.7, QStringLiteral("~DATE"), true});
    add(5.0, "so that we can report correctly to the Internal Revenue Service.");
  } else if (formId == QLatin1String("W9S2")) {
    add(3.6, "FORM W-9S - CERTIFICATION OF STUDENT'S OR BORROWER'S TIN", true);
    add(4.0, "Name of student or borrower, address and taxpayer identification number:");
    add(6.0, "Signature ______________________________   Date ____________");
  } else if (formId == QLatin1String("B11")) {
    add(3.6, "IMPORTANT TAX NOTICE - FIRST B-NOTICE", true);
    add(3.8, "BACKUP WITHHOLDING WARNING!", true);
    add(4.2, "We have been notified by the Internal Revenue Service that the name and");
    add(4.4, "taxpayer identification number shown above do not match its records:");
    items.push_back({0.6, 4.7, QStringLiteral("~REASON"), true});
    add(5.1, "If the number is not corrected by the date below, backup withholding will");
    add(5.3, "start on payments made to you after that date:");
    items.push_back({4.6, 5.3, QStringLiteral("~DATE"), true});
  } else if (formId == QLatin1String("B12")) {
    add(3.6, "FIRST B-NOTICE - WHAT YOU NEED TO DO", true);
    add(4.0, "Send us a signed Form W-9 with your correct name and taxpayer identification");
    add(4.2, "number, or contact the Social Security Administration or the IRS.");
  } else {
    return {};
  }
  return items;
}

void DrawLetterPage(QPainter& painter, double dpi, const QString& formId,
                    const TLetterContext& context) {
  const QVector<TLetterItem> items = LetterTemplate(formId);
  const QRectF area(0, 0, 7.4945 * dpi, 10.2638 * dpi);
  painter.save();
  painter.setClipRect(area);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(9);
  for (const TLetterItem& item : items) {
    QFont f = font;
    f.setBold(item.Bold);
    painter.setFont(f);
    const QString text = item.Text.startsWith(QLatin1Char('~'))
                             ? LetterTokenValue(item.Text, context)
                             : item.Text;
    painter.drawText(QPointF(item.X * dpi, item.Y * dpi), text);
  }
  painter.restore();
}

void PrintLetter(QPagedPaintDevice& device, QPainter& painter, const QStringList& pages,
                 const TLetterContext& context, bool newPageFirst) {
  const double dpi = device.logicalDpiX();
  for (int i = 0; i < pages.size(); ++i) {
    if (i > 0 || newPageFirst) device.newPage();
    painter.save();
    // The letter area: 0.5 inch from the left and 0.35 inch from the top of the paper.
    const QRectF paper = device.pageLayout().fullRectPixels(int(dpi));
    const QRectF printable = device.pageLayout().paintRectPixels(int(dpi));
    painter.translate(0.5 * dpi - (printable.left() - paper.left()),
                      0.35 * dpi - (printable.top() - paper.top()));
    DrawLetterPage(painter, dpi, pages.at(i), context);
    painter.restore();
  }
}

bool LoadLetterContext(fvdb::Database& db, const TResponseRow& row, TLetterContext& c) {
  c.RecipientLines = QStringList(6, QString());
  c.Account.clear();
  c.Row = row;
  c.FormDesc = LetterFormDesc(row.FormId);
  // The payer.
  if (!FVDM) return false;
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  const QString savedIndex = client.indexName();
  client.setIndexName(QStringLiteral("CLIENT"));
  const bool found = client.findKey({row.ClientId});
  client.setIndexName(savedIndex);
  if (!found) return false;
  TClientAddressRecord address;
  FVDM->GetClientAddress(address, true);
  c.PayerLines = {address.Line1, address.Line2, address.Line3, address.Line4, address.Line5};
  c.Phone = client.fieldByName(QStringLiteral("TelephoneForQuestions")).asString();
  c.Fax = client.fieldByName(QStringLiteral("Fax")).asString();
  // The return.
  const QString table = LetterTable(db, row);
  if (table.isEmpty()) return false;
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
  QStringList lines{s(0), s(1), s(2), s(3),
                    foreign ? s(4) : Vexmo::FormatCityLine40(s(5), s(6), s(7), s(8))};
  lines.removeAll(QString());
  while (lines.size() < 6) lines << QString();
  c.RecipientLines = lines.mid(0, 6);
  c.Account = s(10);
  return true;
}

bool StampLetterDates(fvdb::Database& db, const TResponseRow& row, bool bNotice, bool w9) {
  if (!bNotice && !w9) return false;
  const QString table = LetterTable(db, row);
  if (table.isEmpty()) return false;
  QVariantMap params;
  const QString where = LetterWhere(row, params);
  params.insert(QStringLiteral("now"), QDate::currentDate());
  QStringList sets;
  if (w9) sets << QStringLiteral("W9Date=:now");
  if (bNotice) sets << QStringLiteral("B1Date=:now");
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
  return true;
}

}  // namespace bulktin

// ---------------------------------------------------------------------------------------------

TfmW9Options::TfmW9Options(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmW9Options"));
  setWindowTitle(QStringLiteral("Form W-9 Options"));
  auto* layout = new QVBoxLayout(this);
  lbRecipient = new QLabel(this);
  layout->addWidget(lbRecipient);
  auto* group = new QGroupBox(QStringLiteral(" Select W-9s to Print "), this);
  auto* gl = new QVBoxLayout(group);
  const char* const captions[] = {"Selected Recipient Only", "Response Codes 1-3", "Response Code 4",
                                  "Response Code 5",         "Response Code 6",    "Response Code 7",
                                  "Response Code 8"};
  for (int i = 0; i < 7; ++i) {
    auto* box = new QCheckBox(QString::fromLatin1(captions[i]), group);
    gl->addWidget(box);
    Items << box;
    connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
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
  Items[1]->setChecked(true);
}

void TfmW9Options::SetRecipient(const QString& name) { lbRecipient->setText(name); }

void TfmW9Options::bEnvelopesClick() {
  if (Vexmo::MessageBoxTopMost(QStringLiteral("Do you need to order W-9 envelopes?"),
                               QStringLiteral("Order Envelopes"), Vexmo::mbsYesNo, Vexmo::mdbFirst,
                               Vexmo::miQuestion) != Vexmo::IDYES)
    return;
  if (!fvMain || !fvMain->muMainHelpVexmoForms) return;
  // The forms shop opens on the W-9 envelopes.
  fvMain->SetFormsShopSearch(QStringLiteral("DW19W"));
  fvMain->muMainHelpVexmoForms->trigger();
}

void TfmW9Options::SetSelected(const QString& codeAndTin) {
  code_ = codeAndTin.left(1);
  const QString tin = codeAndTin.mid(1);
  Items[3]->setEnabled(false);
  const bool blocked = (code_ == QLatin1String("0") || code_ == QLatin1String("5")) &&
                       tin != QLatin1String("000000000");
  Items[0]->setEnabled(!blocked);
  QFont f = lbRecipient->font();
  f.setStrikeOut(blocked);
  lbRecipient->setFont(f);
  if (code_ == QLatin1String("0")) lbRecipient->setToolTip(QStringLiteral("Recipient's TIN matches IRS records"));
  if (code_ == QLatin1String("5") && blocked) lbRecipient->setToolTip(QStringLiteral("Duplicate TIN matching request"));
}

void TfmW9Options::ItemChecked(int index) {
  cbBNotice->setEnabled(true);
  if (index == 0) {
    for (int i = 1; i < Items.size(); ++i) Items[i]->setChecked(false);
    if (code_ != QLatin1String("3")) {
      cbBNotice->setChecked(false);
      cbBNotice->setEnabled(false);
    }
  } else {
    Items[0]->setChecked(false);
  }
}

bool TfmW9Options::SelectedOnly() const { return Items[0]->isChecked(); }
bool TfmW9Options::Codes1to3() const { return Items[1]->isChecked(); }
bool TfmW9Options::Code(int code) const {
  return code >= 4 && code <= 8 && Items[code - 2]->isChecked();
}
bool TfmW9Options::FirstBNotice() const { return cbBNotice->isChecked(); }
bool TfmW9Options::NothingChosen() const {
  for (const QCheckBox* b : Items) {
    if (b->isChecked()) return false;
  }
  return !cbBNotice->isChecked();
}

QStringList TfmW9Options::ChosenCodes() const {
  QStringList codes;
  if (Codes1to3()) codes << QStringLiteral("1") << QStringLiteral("2") << QStringLiteral("3");
  for (int c = 4; c <= 8; ++c) {
    if (Code(c)) codes << QString::number(c);
  }
  return codes;
}
