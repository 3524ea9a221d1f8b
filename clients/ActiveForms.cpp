// The active-forms window of one client and the activity report of every client.
#include "clients/ActiveForms.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/DatasetSource.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/Guard.h"
#include "shell/MenuImages.h"

namespace {

// These two years only label the window's columns and the report; the counts come from whichever
// databases are connected, so changing a year here does not change what is counted.
const QString kActivityYear = QStringLiteral("2015");
const QString kActivityPriorYear = QStringLiteral("2014");

// A zero shows as "N/A", so a form with 12 returns this year and none last year reads "12" and
// "N/A".
QString CountText(int n) { return n == 0 ? QStringLiteral("N/A") : QString::number(n); }

QString Quoted(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

}  // namespace

// Returns 0 alike for a database that is not connected, a missing table, an empty table and a
// failed query, so a caller cannot tell "no returns" from "could not count". That lets
// LoadActivity probe every form's table without checking first. For table TW2CABC with
// excludeVoids the query is SELECT COUNT(*) FROM {TW2CABC} WHERE Void = 0.
int CountFormReturns(fvdb::Database& db, const QString& tableName, bool excludeVoids) {
  try {
    if (!db.isConnected() || !db.tableExists(tableName)) return 0;
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM {") + tableName +
                        (excludeVoids ? QStringLiteral("} WHERE Void = 0") : QStringLiteral("}"));
    return db.selectValue(sql).toInt();
  } catch (const std::exception&) {
    return 0;
  }
}

// ------------------------------------------------------------------------------------------
// TfmActiveForms

TfmActiveForms::TfmActiveForms(TFVDM& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), dm_(dm) {
  setObjectName(QStringLiteral("fmActiveForms"));
  setProperty("HelpContext", 5226);  // F1 anywhere in the window
  setWindowTitle(QStringLiteral("Active Forms List"));
  setMinimumWidth(256);
  pnClient = new QPushButton(this);
  pnClient->setObjectName(QStringLiteral("pnClient"));
  pnClient->setFlat(true);
  pnName = new QLabel(this);
  lvActivity = new QTreeWidget(this);
  lvActivity->setObjectName(QStringLiteral("lvActivity"));
  lvActivity->setRootIsDecorated(false);
  lvActivity->setColumnCount(3);
  lvActivity->setHeaderLabels({QStringLiteral("TAX FORM"), kActivityYear, kActivityPriorYear});
  lvActivity->setColumnWidth(0, 90);
  lvActivity->setColumnWidth(1, 75);
  lvActivity->setColumnWidth(2, 71);
  lvActivity->headerItem()->setTextAlignment(1, Qt::AlignCenter);
  lvActivity->headerItem()->setTextAlignment(2, Qt::AlignCenter);
  lvActivity->setEditTriggers(QAbstractItemView::NoEditTriggers);
  bOpen = new QPushButton(QStringLiteral("Open"), this);
  bOpen->setObjectName(QStringLiteral("bOpen"));
  // Disabled until SelectRow matches the current row to a form in the catalog.
  bOpen->setEnabled(false);
  bClose = new QPushButton(QStringLiteral("Close"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pnClient);
  layout->addWidget(pnName);
  layout->addWidget(lvActivity);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bOpen);
  buttons->addWidget(bClose);
  layout->addLayout(buttons);
  connect(lvActivity, &QTreeWidget::itemSelectionChanged, this,
          fvui::guardSlot(this, &TfmActiveForms::SelectRow));
  // Clicking the row that is already selected raises no selection change, so the click is
  // connected as well. A click on a new row may therefore run SelectRow twice, which does no harm
  // because it resets its results before working them out again.
  connect(lvActivity, &QTreeWidget::itemClicked, this, [this] { SelectRow(); });
  connect(bOpen, &QPushButton::clicked, this, fvui::guardSlot(this, &TfmActiveForms::bOpenClick));
  connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
  connect(pnClient, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmActiveForms::pnClientClick));
}

// The prior-year database is held only as long as the window lives: its datasets are closed first,
// then the connection. Standard exceptions are swallowed because one that escapes a destructor
// would end the program.
TfmActiveForms::~TfmActiveForms() {
  try {
    if (dm_.ABSPYearDataBase.isConnected()) {
      fvdb::closeDatasets(dm_.ABSPYearDataBase);
      dm_.ABSPYearDataBase.disconnect();
    }
  } catch (const std::exception&) {
  }
}

void TfmActiveForms::SetClientName(const QString& name) {
  ClientName = name;
  pnName->setText(name);
  pnName->setToolTip(name);
}

void TfmActiveForms::SetActiveClientId(const QString& id) { ActiveClientId = id; }

// Fills the list for one client, which need not be the active one. SetClientName and
// SetActiveClientId belong before this call: the notification uses the name, and the client pane's
// text and icon are set here and not refreshed when the active id changes later.
void TfmActiveForms::LoadActivity(const QString& clientId) {
  dm_.RollForwardTableBeforeOpen(dm_.RollForwardTable);
  dm_.Main().ShowNotification(QStringLiteral("Preparing Active Forms for ") + Quoted(clientId),
                              ClientName);
  ListedClientId = clientId;
  // The pane's first glyph for the active client, its second for another one.
  const bool selected = clientId == ActiveClientId;
  pnClient->setText(selected ? clientId : clientId + QStringLiteral(" (NOT SELECTED)"));
  pnClient->setProperty("fvGlyph", selected ? 1 : 2);
  pnClient->setIcon(selected ? fvshell::MenuImage(fvshell::miClient)
                             : fvshell::CommandImage(QStringLiteral("dialog-warning")));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lvActivity->clear();
  for (int row = 0; row < FormCatalogRows; ++row) {
    // A form with no prior-year prefix is left out of the list even when it has current-year
    // returns; SelectRow applies the same test.
    const QString priorPrefix = FormCatalogText(row, fcPrefix1);
    if (priorPrefix.isEmpty()) continue;
    // A table's name is the form's prefix followed by the client id, as in TW2C and ABC giving
    // TW2CABC. Both counts include voided returns.
    const int prior = CountFormReturns(dm_.ABSPYearDataBase, priorPrefix + clientId, false);
    const int current =
        CountFormReturns(dm_.ZADOVeroDoreBase, FormCatalogText(row, fcPrefix) + clientId, false);
    // One year with returns is enough to list the form; the other year then shows "N/A".
    if (prior > 0 || current > 0) {
      auto* item = new QTreeWidgetItem(
          lvActivity, {FormCatalogText(row, fcName), CountText(current), CountText(prior)});
      item->setTextAlignment(1, Qt::AlignCenter);
      item->setTextAlignment(2, Qt::AlignCenter);
    }
  }
  // Taken before the placeholder row goes in, since afterwards the list would hold one item and
  // look like one form found. showEvent relies on this flag for the same reason.
  NoActivity = lvActivity->topLevelItemCount() == 0;
  if (NoActivity) new QTreeWidgetItem(lvActivity, {QStringLiteral("No activity")});
  QApplication::restoreOverrideCursor();
}

// Works out what the Open button would do for the current row and leaves it in SelectedForm,
// SelectedFormIndex and ErrorText. The fields are cleared first, so no row, or a row whose caption
// is not in the catalog, ends with index -1, no error text and Open disabled.
void TfmActiveForms::SelectRow() {
  SelectedForm.clear();
  SelectedFormIndex = -1;
  ErrorText.clear();
  bOpen->setToolTip(QString());
  const QTreeWidgetItem* item = lvActivity->currentItem();
  if (item) {
    const QString caption = item->text(0);
    for (int row = 0; row < FormCatalogRows; ++row) {
      // The tree items carry no catalog row number, so the row is found again by its caption; the
      // first match wins, which makes form names with a prior-year prefix need to be unique.
      if (FormCatalogText(row, fcName) == caption && !FormCatalogText(row, fcPrefix1).isEmpty()) {
        SelectedForm = caption;
        SelectedFormIndex = row;
        bOpen->setToolTip(QStringLiteral("Open tax form ") + caption);
        break;
      }
    }
  }
  bOpen->setEnabled(SelectedFormIndex >= 0);
  // For a client that is not active the button stays enabled on purpose of the message: the index
  // goes back to -1 after setEnabled has used it, and a click then shows ErrorText instead of
  // opening the form. Moving this block above setEnabled would grey the button and hide the
  // explanation.
  if (bOpen->isEnabled() && ListedClientId != ActiveClientId) {
    SelectedFormIndex = -1;
    QString advice;
    // With no active client the advice is to select the listed one; otherwise the active client
    // has to be released first, with a reminder to close tax forms when OpenFormWindows is above
    // zero.
    if (ActiveClientId.isEmpty()) {
      advice = QStringLiteral("To select ") + Quoted(ListedClientId) + QStringLiteral(", ") +
               QStringLiteral("close the 'Active Forms List' window,\r\n") +
               QStringLiteral("then click the 'Select' button");
    } else {
      advice = QStringLiteral("Client ") + Quoted(ActiveClientId) +
               QStringLiteral(" is currently active!") + QStringLiteral("\r\n") +
               QStringLiteral("To release client ") + Quoted(ActiveClientId) +
               QStringLiteral(", ") + QStringLiteral("close the 'Active Forms List' window,\r\n") +
               (OpenFormWindows > 0 ? QStringLiteral("close any open tax forms, ") : QString()) +
               QStringLiteral(" then click the 'Release' button");
    }
    ErrorText = QStringLiteral("Unable to open tax form ") + SelectedForm +
                QStringLiteral(" for client ") + Quoted(ListedClientId) + QStringLiteral(".") +
                QStringLiteral("\r\n") + advice;
  }
}

void TfmActiveForms::bOpenClick() {
  // ErrorAbort has to leave this method by an exception, because SelectedFormIndex is -1 whenever
  // ErrorText is set and the lines below would accept the dialog with it.
  if (!ErrorText.isEmpty()) Vexmo::ErrorAbort(ErrorText);
  // Copied only on an accepted Open, so merely selecting a row does not set the chosen form.
  ChosenFormIndex = SelectedFormIndex;
  accept();
}

// Explains why the listed client's forms cannot be opened; does nothing when the listed client is
// the active one.
void TfmActiveForms::pnClientClick() {
  if (ListedClientId == ActiveClientId) return;
  Vexmo::MessageBoxTopMost(
      QStringLiteral("Active Client = ") +
          (ActiveClientId.isEmpty() ? QStringLiteral("NO CLIENT ONLINE") : ActiveClientId) +
          QStringLiteral("\r\n\r\n") +
          (ActiveClientId.isEmpty() ? QString()
                                    : QStringLiteral("You can only open a form for the active "
                                                     "client.")),
      QStringLiteral("Client ") + ListedClientId + QStringLiteral(" is currently OFFLINE"),
      Vexmo::mbsOK, 0, Vexmo::miInformation);
}

// Reports what LoadActivity found, so the list has to be loaded before the window is shown.
void TfmActiveForms::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  dm_.Main().ShowNotification(QStringLiteral("Active Forms for Client ") + Quoted(ListedClientId),
                              NoActivity ? QStringLiteral("No activity")
                                         : QStringLiteral("Total types of \"Tax Forms\" found = ") +
                                               QString::number(lvActivity->topLevelItemCount()));
}

void TfmActiveForms::closeEvent(QCloseEvent* event) {
  dm_.Main().ShowNotification(QString(), QString());
  QDialog::closeEvent(event);
}

// The Open and Close buttons end the dialog through here, so the notification is cleared on these
// paths as well as in closeEvent.
void TfmActiveForms::done(int result) {
  dm_.Main().ShowNotification(QString(), QString());
  QDialog::done(result);
}

// ------------------------------------------------------------------------------------------
// TrptActiveForms

namespace {
// The order must match the list given to setColumns, since the detail and summary lines place
// their values by these numbers.
enum ActCol { aId = 0, aName, aTin, aForm, aCurrent, aPrior, aTotal };

// A column of the report: its caption and its width in points (0: the caption's width); the
// widths fit the name column and the counts on a portrait page.
fvreport::ReportColumn ActivityColumn(const QString& caption, qreal width,
                              Qt::Alignment align = Qt::AlignLeft) {
  fvreport::ReportColumn c;
  c.caption = caption;
  c.width = width;
  c.align = align;
  return c;
}
}  // namespace

TrptActiveForms::TrptActiveForms(TFVDM& dm, fvdb::Dataset& dataset, QObject* parent)
    : QObject(parent), dm_(dm), source_(std::make_unique<TDatasetRecordSource>(dataset)) {
  setObjectName(QStringLiteral("rptActiveForms"));
  report_.setTitle(QStringLiteral("Reporting Year ") + kActivityYear + QLatin1Char('/') + kActivityPriorYear +
                   QStringLiteral(" Activity Report"));
  const QString pad(4, QLatin1Char(' '));
  report_.setColumns(
      {ActivityColumn(QStringLiteral(" Client ID "), 50),
       ActivityColumn(QStringLiteral("                          Client's Name                          "),
              150),
       ActivityColumn(QStringLiteral("Taxpayer ID"), 62), ActivityColumn(QStringLiteral("  Tax Form  "), 58),
       ActivityColumn(pad + kActivityYear + pad, 50, Qt::AlignRight),
       ActivityColumn(pad + kActivityPriorYear + pad, 50, Qt::AlignRight),
       ActivityColumn(QStringLiteral("      Total      "), 60, Qt::AlignRight)});
  report_.setSource(source_.get());
  // Runs when the report is generated, not when it is constructed, so the subtitle follows the
  // client index in use at that moment. A transmitter table that cannot be read, or is empty,
  // leaves the first subtitle blank and does not stop the report.
  report_.onBeforeGenerate = [this](fvreport::Report& r) {
    QString transmitter;
    try {
      if (!dm_.Transmitter.active()) dm_.Transmitter.open();
      dm_.Transmitter.first();
      if (!dm_.Transmitter.isEmpty())
        transmitter = dm_.Transmitter.fieldByName(QStringLiteral("Name1")).asString();
    } catch (const std::exception&) {
    }
    r.setSubtitles(
        {transmitter, SortSubtitle(dm_.Client.indexName()) +
                          (voidsExcluded_ ? QStringLiteral(" [ VOIDS Excluded ]") : QString())});
  };
  // Prints one line per record from counts already in the dataset and adds them to the running
  // totals: CCount 12 and PCount 9 print 12, 9 and 21. The total names used here must match those
  // read in onSummary.
  report_.onDetail = [](fvreport::DetailContext& d) {
    auto text = [&d](const char* name) {
      return d.record.fieldValue(QString::fromLatin1(name)).toString();
    };
    const int current = d.record.fieldValue(QStringLiteral("CCount")).toInt();
    const int prior = d.record.fieldValue(QStringLiteral("PCount")).toInt();
    fvreport::ReportLine l;
    l.set(aId, text("Id"))
        .set(aName, text("Name"))
        .set(aTin, text("TaxpayerID"))
        .set(aForm, text("Form"))
        .set(aCurrent, QString::number(current))
        .set(aPrior, QString::number(prior))
        .set(aTotal, QString::number(current + prior));
    d.lines = {l};
    const QString form = text("Form").trimmed();
    // The match is exact and case-sensitive after trimming; any other form name counts as an
    // information return. Each record goes into one of the two groups, so together they add up to
    // the grand totals.
    const bool wage = form == QLatin1String("W-2") || form == QLatin1String("W-2C");
    d.add(QStringLiteral("current"), current);
    d.add(QStringLiteral("prior"), prior);
    d.add(wage ? QStringLiteral("wageCurrent") : QStringLiteral("infoCurrent"), current);
    d.add(wage ? QStringLiteral("wagePrior") : QStringLiteral("infoPrior"), prior);
  };
  // Prints three lines from the sums gathered by onDetail; the Total column is left unset on them.
  report_.onSummary = [](fvreport::SummaryContext& s) {
    auto line = [&s](const QString& caption, const QString& current, const QString& prior) {
      fvreport::ReportLine l;
      l.set(aName, caption, {}, 2)
          .set(aCurrent, QString::number(s.totals.value(current)))
          .set(aPrior, QString::number(s.totals.value(prior)));
      s.lines << l;
    };
    line(QStringLiteral("Grand Totals . . . . ."), QStringLiteral("current"),
         QStringLiteral("prior"));
    line(QStringLiteral("Annual Wage Reports . . ."), QStringLiteral("wageCurrent"),
         QStringLiteral("wagePrior"));
    line(QStringLiteral("Information Returns . . . ."), QStringLiteral("infoCurrent"),
         QStringLiteral("infoPrior"));
  };
}

// Defined here, where DatasetSource.h is included, because destroying source_ needs the complete
// type of the record source.
TrptActiveForms::~TrptActiveForms() = default;

// Ignores the case of the index name, so "ix_name" gives "Sorted Alphabetically"; an empty or
// unknown name falls through to the general wording.
QString TrptActiveForms::SortSubtitle(const QString& clientIndexName) {
  const QString ix = clientIndexName.toUpper();
  if (ix == QLatin1String("CLIENT")) return QStringLiteral("Sorted by Client ID");
  if (ix == QLatin1String("IX_NAME")) return QStringLiteral("Sorted Alphabetically");
  if (ix == QLatin1String("IX_TIN")) return QStringLiteral("Sorted by Taxpayer ID");
  return QStringLiteral("Sorting Preference");
}
