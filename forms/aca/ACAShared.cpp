// The health-coverage records and codes shared by the 1095 windows. See ACAShared.h.
#include "forms/aca/ACAShared.h"

#include <QApplication>
#include <QVariantList>

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"

namespace aca {

// Slot 0 stands for the whole year and slots 1 to 12 for January to December. Every table indexed
// by slot has to keep this order.
const char* const MonthPrefixes[kMonthSlots] = {"JTD", "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

namespace {

// Column names are built from these spellings: slot 3 gives "Mar" for the coverage flag and
// "MarC", "MarP" and "MarH" for the offer code, employee share and safe harbor.
const char* const kAcaMonthNames[kMonthSlots] = {"JTD", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The new-row months and the row count of the return, computed before a covered individual is
// inserted and read right after (kept on the window, which lives as long as they matter).
const char* const kAcaNewRowMonths = "AcaNewRowMonths";
const char* const kAcaRowsBefore = "AcaRowsBefore";

// The window whose covered individuals the text import is inserting (TAcaImportedRows).
const fvform::TFormWindow* gImportedRowsOf = nullptr;

// A column the dataset lacks reads as empty text, just like a blank one, so callers cannot tell
// the two apart.
QString AcaText(const fvdb::Dataset& ds, const QString& column) {
  const fvdb::Field* f = ds.findField(column);
  return f ? f->asString().trimmed() : QString();
}

// Moves the focus inside the record dialog to a field and stops the post with the message.
[[noreturn]] void AcaRefuseRow(fvform::TFormWindow* w, const char* field, const QString& message) {
  // The window, its dialog or the control may each be absent; then only the focus move is skipped
  // and the message still stops the post.
  if (w)
    if (fvui::DbRecordViewDialog* dialog = w->DetailDialog())
      if (QWidget* c = dialog->control(QString::fromLatin1(field))) c->setFocus();
  Vexmo::ErrorAbort(message);
}

}  // namespace

// A slot outside 0 to 12 gives an empty name instead of reading past the table.
QString MonthColumn(int slot, const QString& suffix) {
  if (slot < 0 || slot >= kMonthSlots) return {};
  if (suffix.isEmpty()) {
    // The coverage columns are asked for row after row (imports, the covered-individual
    // hooks): each name is made once and shared.
    static const std::array<QString, kMonthSlots> kNames = [] {
      std::array<QString, kMonthSlots> names;
      for (int i = 0; i < kMonthSlots; ++i) names[i] = QString::fromLatin1(kAcaMonthNames[i]);
      return names;
    }();
    return kNames[slot];
  }
  return QString::fromLatin1(kAcaMonthNames[slot]) + suffix;
}

QString MonthCaption(int slot) {
  if (slot == 0) return QStringLiteral("All");
  return MonthColumn(slot);
}

QStringList CoverageColumns() {
  QStringList out;
  for (int i = 0; i < kMonthSlots; ++i) out << MonthColumn(i);
  return out;
}

// A share that is not zero is shown whatever the code. For a zero share the offer code decides:
// "1E" gives "0.00", while "1A" or no code gives empty text.
QString FormatEmployeeShare(fvdb::Currency share, const QString& offerCode) {
  if (share.stored() == 0) {
    static const QStringList kNoShareCodes = {"1A", "1F", "1G", "1H", "1I"};
    const QString code = offerCode.trimmed().toUpper();
    if (code.isEmpty() || kNoShareCodes.contains(code)) return {};
    return QStringLiteral("0.00");
  }
  // The picture pads with zeros, 103.50 becoming 000103.50, and puts negative amounts in
  // parentheses; the next call then changes that text in place.
  QString text = Vexmo::FormatCurr(QStringLiteral("000000.00;(00000.00)"), share);
  Vexmo::SuppressLeadingZeros(text);
  return text;
}

// The offer code of a slot is read before its share, because FormatEmployeeShare needs the code to
// tell a blank share from a zero one.
TOfferAndCoverageArray LoadOfferAndCoverage(const fvdb::Dataset& ret) {
  TOfferAndCoverageArray out;
  for (int i = 0; i < kMonthSlots; ++i) {
    TOfferAndCoverage& o = out[i];
    o.OfferCode = AcaText(ret, MonthColumn(i, QStringLiteral("C")));
    const fvdb::Field* p = ret.findField(MonthColumn(i, QStringLiteral("P")));
    o.EmployeeShare = FormatEmployeeShare(p ? p->asCurrency() : fvdb::Currency(), o.OfferCode);
    o.SafeHarbor = AcaText(ret, MonthColumn(i, QStringLiteral("H")));
  }
  return out;
}

// Brings the flags to one form: either JTD alone or single months without JTD. Twelve set months
// become JTD with the months cleared, JTD plus Mar becomes JTD, and Jan plus Feb stays as it is.
// Code reading a stored row must therefore test JTD too, since a full year has no month set.
void NormalizeCoverageMonths(fvdb::Dataset& row) {
  bool all = true;
  for (int i = 1; i < kMonthSlots; ++i) all = all && row.fieldByName(MonthColumn(i)).asBoolean();
  if (all) row.fieldByName(MonthColumn(0)).setAsBoolean(true);
  // JTD is read back from the row, so a flag set just above and one that was already there are
  // handled alike.
  if (row.fieldByName(MonthColumn(0)).asBoolean())
    for (int i = 1; i < kMonthSlots; ++i)
      if (row.fieldByName(MonthColumn(i)).asBoolean())
        row.fieldByName(MonthColumn(i)).setAsBoolean(false);
}

// A truncated number is masked and ignores the dash setting. Otherwise the setting decides, and
// without a main window dashes are not suppressed.
QString AcaTaxpayerIdText(const fvdb::Dataset& ret, bool truncated) {
  const QString tinType = AcaText(ret, QStringLiteral("TINType"));
  const QString tin = AcaText(ret, QStringLiteral("TIN"));
  if (truncated) return Vexmo::MaskTIN(tinType, tin);
  return Vexmo::FormatTIN(tinType, tin, fvMain && fvMain->Settings().SuppressDashes);
}

// Slot 0 has to be included: after NormalizeCoverageMonths a full year is held in JTD alone.
bool AnyCoverageMonth(const fvdb::Dataset& row) {
  for (int i = 0; i < kMonthSlots; ++i)
    if (row.fieldByName(MonthColumn(i)).asBoolean()) return true;
  return false;
}

// Describes the covered-individual table, grid and dialog for either form, with forC choosing the
// table and file codes. The insert hooks work as a pair: BeforeInsert leaves its findings in
// window properties and AfterInsert reads them when it fills the new row.
fvform::TDetailDescription CoveredIndividualsDetail(bool forC) {
  using fvform::TControlKind;
  using fvform::TDetailContext;
  fvform::TDetailDescription d;
  d.TablePrefix = forC ? QStringLiteral("T5CD") : QStringLiteral("T5BD");
  d.LinkField = QStringLiteral("RGuid");
  d.IndexName = QStringLiteral("IX_GUID");
  d.Caption = QStringLiteral("Covered Individuals");
  d.CountHint = forC ? QStringLiteral("Covered Individuals")
                     : QStringLiteral("Additional Covered Individuals");
  d.ManageCaption = QStringLiteral("&Manage");
  d.MasterFileCode = forC ? QStringLiteral("5CM") : QStringLiteral("5BM");
  d.FileCode = forC ? QStringLiteral("5CD") : QStringLiteral("5BD");
  d.ManageHint = QStringLiteral("Add, Change, Delete|Covered Individual Maintenance");
  d.EditNotice =
      QStringLiteral("You can Add, Delete, or Edit records using the +, -, and ^ buttons shown above");
  d.GridColumns = {{"CoveredIndividual", "Covered Individual", 24},
                   {"SSNumber", "SSN", 11},
                   {"BirthDate", "DOB", 10, QStringLiteral("MM/dd/yyyy")}};
  for (int i = 0; i < kMonthSlots; ++i) d.GridColumns.push_back({MonthColumn(i), MonthCaption(i), 3});
  d.DialogFields = {{"FirstName", "&First Name", TControlKind::CapEdit, {}},
                    {"MiddleInitial", "Middle Initial", TControlKind::UpperEdit, {}},
                    {"LastName", "&Last Name", TControlKind::CapEdit, {}},
                    {"Suffix", "Suffix", TControlKind::CapEdit, {}},
                    {"NameControl", "Name Control", TControlKind::UpperEdit, {}},
                    {"TIN", "&SSN", TControlKind::Digits, QStringLiteral("#########")},
                    {"BirthDate", "DOB", TControlKind::Date, {}, QStringLiteral("MM/DD/YYYY")},
                    {"JTD", "&All 12 Months", TControlKind::CheckBox, {}}};
  static const char* const kLongMonths[12] = {"January", "February", "March",     "April",
                                              "May",     "June",     "July",      "August",
                                              "September", "October", "November", "December"};
  // The long names start at January with index 0 while the month slots start at 1, hence i - 1.
  // Slot 0 already has its "All 12 Months" box.
  for (int i = 1; i < kMonthSlots; ++i)
    d.DialogFields.push_back(
        {MonthColumn(i), QString::fromLatin1(kLongMonths[i - 1]), TControlKind::CheckBox, {}});
  // The grid shows these two by name, so the names must match those in GridColumns.
  d.CalcFields = {
      {"CoveredIndividual", fvdb::FieldType::String, 30,
       [](const fvdb::Dataset& r) -> QVariant {
         return Vexmo::JoinNameParts(AcaText(r, "FirstName"), AcaText(r, "MiddleInitial"),
                                     AcaText(r, "LastName"), AcaText(r, "Suffix"));
       }},
      {"SSNumber", fvdb::FieldType::String, 11, [](const fvdb::Dataset& r) -> QVariant {
         return Vexmo::FormatTIN(QStringLiteral("SSN"), AcaText(r, "TIN"), false);
       }}};

  // Before an insert: the return's row count and (1095-C) the months of its row entered last.
  // (An import sets every field of its rows itself: nothing is counted or read for it.)
  d.BeforeInsert = [forC](const TDetailContext& x) {
    fvform::TFormWindow* w = x.Window;
    if (w->Importing) return;
    fvdb::Table& rows = *w->txFormD;
    const int count = rows.recordCount();
    w->setProperty(kAcaRowsBefore, count);
    if (!forC) return;
    QVariantList months;
    for (int i = 0; i < kMonthSlots; ++i) months << false;
    if (count > 0) {
      // The row entered last is found by its highest Counter, not by its place in the scan. With
      // counters 4, 9 and 7, the months of 9 are kept.
      qint64 highest = -1;
      rows.forEachRow([&] {
        const qint64 counter = rows.fieldByName(QStringLiteral("Counter")).asInteger();
        if (counter > highest) {
          highest = counter;
          for (int i = 0; i < kMonthSlots; ++i)
            months[i] = rows.fieldByName(MonthColumn(i)).asBoolean();
        }
        return true;
      });
    }
    w->setProperty(kAcaNewRowMonths, months);
  };
  // The defaults of a new row (none for a row of the text import, which gives them all).
  d.AfterInsert = [forC](const TDetailContext& x) {
    fvform::TFormWindow* w = x.Window;
    // The test is on the import guard, not on Importing, so a window that is importing without the
    // guard still gets the defaults.
    if (w == gImportedRowsOf) return;
    fvdb::Dataset& row = *x.Detail;
    const fvdb::Dataset& ret = *w->txForm;
    // RGuid is the link field that ties the row to its return.
    row.fieldByName(QStringLiteral("RGuid")).setAsString(AcaText(ret, "RGuid"));
    row.fieldByName(QStringLiteral("LastName")).setAsString(AcaText(ret, "LastName"));
    row.fieldByName(QStringLiteral("TINType")).setAsString(QStringLiteral("SSN"));
    const QVariantList months = forC ? w->property(kAcaNewRowMonths).toList() : QVariantList();
    for (int i = 0; i < kMonthSlots; ++i) {
      // A 1095-B row starts with the return's own months. The size check turns a property that was
      // never set into no months.
      const bool on = forC ? (i < months.size() && months.at(i).toBool())
                           : ret.fieldByName(MonthColumn(i)).asBoolean();
      row.fieldByName(MonthColumn(i)).setAsBoolean(on);
    }
    // Importing is tested because BeforeInsert does not renew the row count during an import. The
    // last name is not in the list below as every new row has already received it.
    if (forC && !w->Importing && ret.fieldByName(QStringLiteral("SelfInsured")).asBoolean() &&
        w->property(kAcaRowsBefore).toInt() == 0) {
      // The first covered individual of a self-insured employee is the employee.
      for (const char* f : {"FirstName", "MiddleInitial", "TIN"})
        row.fieldByName(QString::fromLatin1(f)).setAsString(AcaText(ret, f));
    }
  };
  // Before a post: the months kept in one form, then the checks of a row typed by hand.
  d.BeforePost = [](const TDetailContext& x) {
    fvdb::Dataset& row = *x.Detail;
    // This comes before the Importing test so that imported rows are stored in the same form as
    // typed ones.
    NormalizeCoverageMonths(row);
    if (x.Window->Importing) return;
    if (AcaText(row, "FirstName").isEmpty())
      AcaRefuseRow(x.Window, "FirstName", QStringLiteral("First name") + " is required");
    if (AcaText(row, "LastName").isEmpty())
      AcaRefuseRow(x.Window, "LastName", QStringLiteral("Last name") + " is required");
    // Either one is enough; the row is refused only when both are missing.
    if (AcaText(row, "TIN").isEmpty() && row.fieldByName(QStringLiteral("BirthDate")).isNull())
      AcaRefuseRow(x.Window, "TIN", QStringLiteral("SSN or Date of Birth required"));
    if (!AnyCoverageMonth(row))
      AcaRefuseRow(x.Window, "JTD", QStringLiteral("Months of Coverage not specified"));
  };
  return d;
}

// Marks the window for as long as this object lives. The earlier mark is kept so that nested
// guards work, provided they end in reverse order. Only a pointer is held, so the window must
// outlive the guard.
TAcaImportedRows::TAcaImportedRows(const fvform::TFormWindow& window)
    : previous_(gImportedRowsOf) {
  gImportedRowsOf = &window;
}

// Restoring here also covers an import that ends in an exception.
TAcaImportedRows::~TAcaImportedRows() { gImportedRowsOf = previous_; }

}  // namespace aca
