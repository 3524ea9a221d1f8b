// The recipient and employee master lists and their options dialog.
#include "clients/RRecipientMaster.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "clients/DatasetSource.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"

// Turns the rows of the Recipient or Employee table into a printed list, and holds the dialog that
// picks its layout, order and TIN truncation. The dialog and the report share no state here: a
// caller carries the layout and truncation over through the setters, and the order reaches the
// report as the index name of its record source. During a run the report asks for the sort
// subtitle, then calls Detail with a record, which passes trimmed fields through one of the two
// line builders, and the summary adds the record count. The pointer below holds the first dialog
// constructed until that dialog is destroyed.
TfmRecipientMasterOptions* fmRecipientMasterOptions = nullptr;

namespace {

// The button id is the item's position in the list, so the order of the captions defines the
// numbers that GetLayout, GetOrder and the line builders work with. Moving a caption changes what
// a layout or order number means.
QGroupBox* MakeRadioGroup(const QString& title, const QStringList& items, QButtonGroup*& group,
                          QWidget* parent) {
  auto* box = new QGroupBox(title, parent);
  auto* layout = new QVBoxLayout(box);
  group = new QButtonGroup(box);
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items[i], box);
    group->addButton(b, i);
    layout->addWidget(b);
  }
  return box;
}

QString Upper(const QString& s) { return Vexmo::UpperCase(s.trimmed()); }

}  // namespace

// The first dialog built registers itself in fmRecipientMasterOptions; a later one leaves the
// pointer alone.
TfmRecipientMasterOptions::TfmRecipientMasterOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmRecipientMasterOptions"));
  setProperty("HelpContext", 5227);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Reporting Options"));
  rgLayout = MakeRadioGroup(
      QStringLiteral(" Report Layout "),
      {QStringLiteral("Simple - TIN, Name, Email"),
       QStringLiteral("Standard - TIN, Name Line 1, Address Line 1, City, State, Zip, Email"),
       QStringLiteral("Complete - TIN, All Name Lines, All Address Lines, City, State, Zip, "
                      "Email")},
      layoutGroup, this);
  rgOrder = MakeRadioGroup(
      QStringLiteral(" Order By "),
      {QStringLiteral("Name"), QStringLiteral("Taxpayer ID"), QStringLiteral("Zip Code")},
      orderGroup, this);
  chTruncateTINs = new QCheckBox(QStringLiteral("Truncate TINs"), this);
  fvui::setHint(chTruncateTINs, QStringLiteral("If checked, only the last 4 digits of the taxpayer "
                                               "identification number is printed|"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rgLayout);
  layout->addWidget(rgOrder);
  layout->addWidget(chTruncateTINs);
  layout->addWidget(buttons);
  // Starting choice is Standard by Taxpayer ID. SetReportKind replaces it once the caller names
  // the list.
  SetLayout(1);
  SetOrder(1);
  if (!fmRecipientMasterOptions) fmRecipientMasterOptions = this;
}

// The comparison keeps a second dialog from clearing the pointer to the first.
TfmRecipientMasterOptions::~TfmRecipientMasterOptions() {
  if (fmRecipientMasterOptions == this) fmRecipientMasterOptions = nullptr;
}

// A number without a button, such as 5, finds nothing and leaves the current choice standing.
void TfmRecipientMasterOptions::SetLayout(int layout) {
  if (auto* b = layoutGroup->button(layout)) b->setChecked(true);
}

void TfmRecipientMasterOptions::SetOrder(int order) {
  if (auto* b = orderGroup->button(order)) b->setChecked(true);
}

int TfmRecipientMasterOptions::GetLayout() const { return layoutGroup->checkedId(); }
int TfmRecipientMasterOptions::GetOrder() const { return orderGroup->checkedId(); }

// Besides the title this resets layout and order, so a caller's own SetLayout or SetOrder has to
// come after it. A kind other than "E" gets the recipient title and defaults, but is stored as
// passed.
void TfmRecipientMasterOptions::SetReportKind(const QString& kind) {
  kind_ = kind;
  if (kind == QLatin1String("E")) {
    setWindowTitle(QStringLiteral("Employee Master Reporting Options"));
    SetLayout(2);
    SetOrder(0);
  } else {
    setWindowTitle(QStringLiteral("Recipient Master Reporting Options"));
    SetLayout(2);
    SetOrder(1);
  }
}

// The names must match those SortSubtitle knows, or the report falls back to its neutral subtitle.
// For employees an order other than 0 gives EMPLOYEE; accept has already turned Zip Code away by
// then.
QString TfmRecipientMasterOptions::GetIndexName() const {
  const int order = GetOrder();
  if (kind_ == QLatin1String("E"))
    return order == 0 ? QStringLiteral("IX_NAME") : QStringLiteral("EMPLOYEE");
  if (order == 0) return QStringLiteral("IX_NAME1");
  if (order == 2) return QStringLiteral("IX_ZIP");
  return QStringLiteral("RECIPIENT");
}

// Both refusals return before QDialog::accept, which is what keeps the window open for another
// choice.
void TfmRecipientMasterOptions::accept() {
  if (kind_ == QLatin1String("E") && GetOrder() == 2) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The Employee Master can only be ordered by \"Name\" or \"Taxpayer ID\"."),
        QStringLiteral("Configuration Error"), Vexmo::mbsOK, 0, Vexmo::miError);
    return;
  }
  // Layout 0 prints the first line alone, so a zip code order would not be visible on the page.
  if (kind_ == QLatin1String("R") && GetLayout() == 0 && GetOrder() == 2) {
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The \"Simple\" Report Layout cannot be ordered by \"Zip Code\"."),
        QStringLiteral("Configuration Error"), Vexmo::mbsOK, 0, Vexmo::miError);
    return;
  }
  QDialog::accept();
}

void TfmRecipientMasterOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  lower();
  raise();
  fvui::prompter().beep();
}

// Blank lines are dropped before the cut, so layout 1 counts printed lines and not fields. With
// Name2 and Street2 empty, its three lines are Name1, the street and the city line.
QStringList RecipientMasterLines(int layout, const QString& name1, const QString& name2,
                                 const QString& street, const QString& street2,
                                 const QString& cityLine) {
  QStringList lines;
  for (const QString& l : {name1, name2, street, street2, cityLine}) {
    const QString t = Upper(l);
    if (!t.isEmpty()) lines << t;
  }
  if (layout == 0) return lines.mid(0, 1);
  if (layout == 1) return lines.mid(0, 3);
  return lines;
}

QStringList EmployeeMasterLines(int layout, const QString& last, const QString& first,
                                const QString& middle, const QString& suffix, const QString& street,
                                const QString& street2, const QString& cityLine,
                                const QString& countryLine) {
  // Upper trims the joined text, so an empty middle initial and suffix leave no trailing spaces:
  // "Smith", "John" gives "SMITH, JOHN". The comma keeps this line from being empty, so the name
  // stays at index 0.
  const QString name =
      Upper(last.trimmed() + QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') +
            middle.trimmed() + QLatin1Char(' ') + suffix.trimmed());
  QStringList lines{name};
  if (layout == 0) return lines;
  auto add = [&lines](const QString& l) {
    const QString t = Upper(l);
    if (!t.isEmpty()) lines << t;
  };
  add(street);
  if (layout != 1) add(street2);
  add(cityLine);
  if (layout != 1) add(countryLine);
  return lines;
}

TrptPersonMaster::TrptPersonMaster(TFVDM& dm, bool employees, QObject* parent)
    : QObject(parent),
      dm_(dm),
      employees_(employees),
      source_(std::make_unique<TDatasetRecordSource>(employees ? dm.Employee : dm.Recipient)) {
  report_.setTitle(employees ? QStringLiteral("Formvale Employee Master")
                             : QStringLiteral("Formvale Recipient Master"));
  // Detail addresses these columns by position: 0 for the number, 1 for name and address, 2 for
  // the e-mail.
  report_.setColumns(
      {{employees ? QStringLiteral("SS Number") : QStringLiteral("Taxpayer ID"), {}, 80},
       {employees ? QStringLiteral("Employee's Name and Address")
                  : QStringLiteral("Recipient's Name and Address"),
        {},
        260},
       {QStringLiteral("Email Address"), {}, 180}});
  report_.setSource(source_.get());
  report_.setKeepTogether(true);
  // The subtitle is worked out when the report is generated, so an index set after construction is
  // still the one named.
  report_.onBeforeGenerate = [this](fvreport::Report& r) {
    r.setSubtitles({SortSubtitle(employees_, source_->indexName())});
  };
  report_.onDetail = [this](fvreport::DetailContext& d) { Detail(d); };
  report_.onSummary = [this](fvreport::SummaryContext& s) {
    fvreport::ReportLine line;
    line.set(0,
             (employees_ ? QStringLiteral("Total Employees Recorded: ")
                         : QStringLiteral("Total Recipients Recorded: ")) +
                 QString::number(source_->recordCount()),
             {}, 0);
    s.lines << line;
  };
}

// Defined here because the header only forward-declares TDatasetRecordSource, and unique_ptr needs
// the complete type to delete it.
TrptPersonMaster::~TrptPersonMaster() = default;

// The two kinds have separate index names: IX_NAME1 is a recipient index, and for employees it
// yields the neutral text at the end.
QString TrptPersonMaster::SortSubtitle(bool employees, const QString& indexName) {
  const QString ix = indexName.toUpper();
  if (employees) {
    if (ix == QLatin1String("IX_NAME")) return QStringLiteral("Sorted Alphabetically");
    if (ix == QLatin1String("EMPLOYEE")) return QStringLiteral("Sorted by Social Security Number");
  } else {
    if (ix == QLatin1String("IX_NAME1")) return QStringLiteral("Sorted Alphabetically");
    if (ix == QLatin1String("IX_ZIP")) return QStringLiteral("Sorted by Zip Code");
    if (ix == QLatin1String("RECIPIENT")) return QStringLiteral("Sorted by Taxpayer ID");
  }
  return QStringLiteral("Sorting Preference");
}

// Builds one record's block: the number, first line and e-mail share a row, and the remaining
// lines follow beneath in column 1.
void TrptPersonMaster::Detail(fvreport::DetailContext& d) {
  auto text = [&d](const char* name) {
    return d.record.fieldValue(QString::fromLatin1(name)).toString();
  };
  const bool foreign = d.record.fieldValue(QStringLiteral("Foreign")).toBool();
  const QString tin = truncate_ ? Vexmo::MaskTIN(text("TINType"), text("TIN"))
                                : Vexmo::FormatTIN(text("TINType"), text("TIN"), false);
  QStringList lines;
  if (employees_) {
    // A foreign employee's city line is put together from city, foreign state and postal code, and
    // the country follows as its own line. An empty country name for a domestic employee is
    // dropped by EmployeeMasterLines.
    const QString city =
        foreign ? Vexmo::FitCityLine40(text("City"), text("ForeignState"),
                                       text("ForeignPostalCode"), QString())
                : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt"));
    lines = EmployeeMasterLines(layout_, text("LastName"), text("FirstName"), text("MiddleInitial"),
                                text("Suffix"), text("Street"), text("Street2"), city,
                                foreign ? dm_.CountryName(text("CountryCode")) : QString());
  } else {
    // For a foreign recipient Street3 stands in for the whole city line, and no country is looked
    // up.
    const QString city =
        foreign ? text("Street3")
                : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt"));
    lines = RecipientMasterLines(layout_, text("Name1"), text("Name2"), text("Street"),
                                 text("Street2"), city);
  }
  d.lines.clear();
  fvreport::ReportLine first;
  // value(0) gives an empty string when the list is empty, so a recipient with no name or address
  // still prints its number and e-mail.
  first.set(0, tin).set(1, lines.value(0)).set(2, text("Email"));
  d.lines << first;
  for (int i = 1; i < lines.size(); ++i) {
    fvreport::ReportLine l;
    l.set(1, lines[i]);
    d.lines << l;
  }
}
