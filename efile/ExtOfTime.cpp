// The extension-of-time request window and its control report.
#include "efile/ExtOfTime.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clients/ClientReports.h"
#include "controls/TopMostDialogs.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Printers.h"
#include "efile/ExtensionOfTime.h"
#include "efile/MagBase.h"
#include "efile/SelDrive.h"
#include "platform/db/Table.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/report/RecordSource.h"
#include "platform/report/Report.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/PrintPreferences.h"
#include "shell/HelpMap.h"
#include "shell/Main.h"

namespace {

const char* const kCaption = "Extension of Time to File";

QString ExtTransmitterText(const char* column) {
  return DriveTransmitterText(QLatin1String(column));
}

void Notice(const QString& title, const QString& text) {
  if (fvMain) fvMain->ShowNotification(title, text);
}

}  // namespace

QStringList ExtensionReportSummary(const TExtensionReportData& data) {
  QStringList out;
  out << QStringLiteral("Transmitter Control Code (TCC): ") + data.TCC;
  out << data.TransmitterName;
  out << QStringLiteral("Total Filers: ") + QString::number(data.Clients.size());
  out << QStringLiteral("File Record Count: ") + QString::number(data.RecordCount);
  if (data.RecipientCopiesOnly)
    out << QStringLiteral("NOTE: Extension request is to furnish statements to recipients");
  out << QStringLiteral("DOCUMENTS REQUESTED:");
  for (const QString& kind : data.Kinds) out << QStringLiteral(" - ") + kind;
  out << QStringLiteral("FOR TRANSMITTER'S USE") << QStringLiteral("Date Submitted:")
      << QStringLiteral("IRS File Name:");
  return out;
}

std::unique_ptr<fvreport::Report> CreateExtensionReport(const TExtensionReportData& data,
                                                        fvreport::MemoryRecordSource& source) {
  source.clear();
  source.setFields({QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("TIN")});
  for (const QStringList& c : data.Clients) source.addRow({c.value(0), c.value(1), c.value(2)});
  auto report = std::make_unique<fvreport::Report>();
  report->setTitle(QStringLiteral("Extension of Time to File Control Report"));
  report->setSubtitles({QStringLiteral("( ") +
                            (data.FileName.isEmpty() ? QStringLiteral("IRS8809")
                                                     : QDir::toNativeSeparators(data.FileName)) +
                            QStringLiteral(" )"),
                        QStringLiteral("Submit the above transmittal to the IRS FIRE System")});
  report->setColumns({{QStringLiteral("Client ID"), QStringLiteral("ID"), 70},
                      {QStringLiteral("Client (Filer) Name"), QStringLiteral("NAME"), 260},
                      {QStringLiteral("Taxpayer ID"), QStringLiteral("TIN"), 80}});
  report->setSource(&source);
  const QStringList summary = ExtensionReportSummary(data);
  report->onSummary = [summary](fvreport::SummaryContext& context) {
    context.lines.append(fvreport::ReportLine::spacer(1.0));
    for (const QString& line : summary) {
      fvreport::ReportLine l;
      l.set(0, line, {}, 0);
      context.lines.append(l);
    }
  };
  return report;
}

TfmExtensionOfTime::TfmExtensionOfTime(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmExtensionOfTime"));
  setProperty("HelpContext", 3690);  // F1 anywhere in the window, as its Help button
  setWindowTitle(QLatin1String(kCaption));
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  layout->addLayout(top);

  auto* kinds = new QGroupBox(QStringLiteral(" &Type of Returns "), this);
  auto* kl = new QVBoxLayout(kinds);
  for (const QString& caption : ExtensionReturnKinds()) {
    auto* box = new QCheckBox(caption, kinds);
    connect(box, &QCheckBox::toggled, this, [this] { UpdateCounts(); });
    cbKinds << box;
    kl->addWidget(box);
  }
  top->addWidget(kinds);

  auto* right = new QVBoxLayout;
  top->addLayout(right);
  lvClients = new QTreeWidget(this);
  lvClients->setObjectName(QStringLiteral("lvClients"));
  lvClients->setRootIsDecorated(false);
  lvClients->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvClients->setHeaderLabels(
      {QStringLiteral("Client ID"), QStringLiteral("Name"), QStringLiteral("Taxpayer ID")});
  lvClients->setColumnWidth(0, 100);
  lvClients->setColumnWidth(1, 300);
  lvClients->setContextMenuPolicy(Qt::CustomContextMenu);
  pmClients = new QMenu(this);
  connect(pmClients->addAction(QStringLiteral("Select &All")), &QAction::triggered, this,
          [this] { SelectAllClients(true); });
  connect(pmClients->addAction(QStringLiteral("Select &None")), &QAction::triggered, this,
          [this] { SelectAllClients(false); });
  connect(lvClients, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pmClients->popup(lvClients->viewport()->mapToGlobal(p)); });
  connect(lvClients, &QTreeWidget::itemChanged, this, [this] { UpdateCounts(); });
  lvClients->installEventFilter(this);
  right->addWidget(lvClients);
  cbRecipientCopies =
      new QCheckBox(QStringLiteral("This &extension file is for recipient copies only."), this);
  right->addWidget(cbRecipientCopies);
  auto* transmitter = new QGroupBox(QStringLiteral(" Transmitter Information "), this);
  auto* tl = new QVBoxLayout(transmitter);
  for (QLabel** l : {&lbTCC, &lbTName, &lbTAddress, &lbTCityLine}) {
    *l = new QLabel(transmitter);
    tl->addWidget(*l);
  }
  right->addWidget(transmitter);

  auto* bottom = new QHBoxLayout;
  layout->addLayout(bottom);
  auto* search = new QLabel(QStringLiteral("&Client ID:"), this);
  search->setObjectName(QStringLiteral("lbSearch"));
  edSearch = new QLineEdit(this);
  edSearch->setObjectName(QStringLiteral("edSearch"));
  search->setBuddy(edSearch);
  search->installEventFilter(this);
  connect(edSearch, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString upper = text.toUpper();
    if (upper != text) edSearch->setText(upper);
    SearchChanged(upper);
  });
  bottom->addWidget(search);
  bottom->addWidget(edSearch);
  bSelectAll = new QPushButton(QStringLiteral("All"), this);
  bSelectAll->setToolTip(QStringLiteral("Select all clients"));
  bSelectNone = new QPushButton(QStringLiteral("None"), this);
  bSelectNone->setToolTip(QStringLiteral("Deselect all clients"));
  bReport = new QPushButton(QStringLiteral("Report"), this);
  bReport->setToolTip(QStringLiteral("Preview/Print a Control Report"));
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* b : {bSelectAll, bSelectNone, bReport, bOK, bCancel, help})
    bottom->addWidget(b);
  connect(bSelectAll, &QPushButton::clicked, this, [this] { SelectAllClients(true); });
  connect(bSelectNone, &QPushButton::clicked, this, [this] { SelectAllClients(false); });
  connect(bReport, &QPushButton::clicked, this, fvui::guarded([this] { PrintControlReport(); }));
  connect(bOK, &QPushButton::clicked, this, fvui::guarded([this] { bOKClick(); }));
  connect(bCancel, &QPushButton::clicked, this, &QWidget::close);
  connect(help, &QPushButton::clicked, this, fvui::guarded([] {
            if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
            HelpMapper().ShowContext(3690);
          }));
  auto* status = new QHBoxLayout;
  pnClients = new QLabel(this);
  pnRecords = new QLabel(this);
  status->addWidget(pnClients);
  status->addWidget(pnRecords);
  layout->addLayout(status);

  // The folder dialog starts in the IRS e-file folder of the settings, else the IRS folder.
  startFolder_ = TfmSelectDrive::StoredFolder();
  if (startFolder_.isEmpty() || !QDir(startFolder_).exists()) {
    startFolder_ = ::IrsFolder;
    if (!startFolder_.isEmpty()) QDir().mkpath(startFolder_);
  }
  UpdateCounts();
}

TfmExtensionOfTime::~TfmExtensionOfTime() = default;

void TfmExtensionOfTime::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  fvui::runGuarded([this] {
    LoadClients();
    lbTCC->setText(QStringLiteral("Transmitter Control Code (TCC): ") + ExtTransmitterText("TCC"));
    lbTName->setText(ExtTransmitterText("Name1"));
    lbTAddress->setText(ExtTransmitterText("Address"));
    lbTCityLine->setText(ExtTransmitterText("City") + ' ' + ExtTransmitterText("State") + ' ' +
                         ExtTransmitterText("Zip"));
  });
}

bool TfmExtensionOfTime::eventFilter(QObject* watched, QEvent* event) {
  // A click on "&Client ID:" goes to the search edit.
  if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == "lbSearch")
    edSearch->setFocus(Qt::MouseFocusReason);
  // The client list shows a stronger frame while it has the focus.
  if (watched == lvClients &&
      (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
    lvClients->setLineWidth(event->type() == QEvent::FocusIn ? 2 : 1);
  return QDialog::eventFilter(watched, event);
}

void TfmExtensionOfTime::closeEvent(QCloseEvent* event) {
  Notice(QString(), QString());
  QDialog::closeEvent(event);
}

void TfmExtensionOfTime::LoadClients() {
  const QSignalBlocker block(lvClients);
  lvClients->clear();
  if (FVDM) {
    if (!FVDM->Client.active()) FVDM->Client.open();
    // Older client tables have no Inactive column: every client counts as active there.
    const bool inactiveColumn = FVDM->Client.findField(QStringLiteral("Inactive")) != nullptr;
    const QVector<fvdb::Row> rows = FVDM->ZADOVeroDoreBase.select(
        QStringLiteral("SELECT Id, Name1, TIN FROM {Client} WHERE ") +
        (inactiveColumn ? QStringLiteral("COALESCE(Inactive, 0) = 0 AND ") : QString()) +
        QStringLiteral(
            "(TRIM(COALESCE(TIN, '')) <> '' OR COALESCE(\"Foreign\", 0) <> 0) ORDER BY Id"));
    for (const fvdb::Row& r : rows) {
      auto* item = new QTreeWidgetItem(lvClients);
      for (int i = 0; i < 3; ++i) item->setText(i, r.value(i).toString());
      item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
      item->setCheckState(0, Qt::Unchecked);
    }
  }
  UpdateCounts();
}

QList<int> TfmExtensionOfTime::CheckedKinds() const {
  QList<int> out;
  for (int i = 0; i < cbKinds.size(); ++i)
    if (cbKinds[i]->isChecked()) out << i + 1;
  return out;
}

QStringList TfmExtensionOfTime::CheckedClientIds() const {
  QStringList out;
  for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
    if (lvClients->topLevelItem(i)->checkState(0) == Qt::Checked)
      out << lvClients->topLevelItem(i)->text(0);
  return out;
}

void TfmExtensionOfTime::UpdateCounts() {
  const int k = int(CheckedKinds().size());
  const int n = int(CheckedClientIds().size());
  bOK->setEnabled(k * n > 0);
  pnClients->setText(QStringLiteral("Total clients selected = ") + QString::number(n));
  pnRecords->setText(QStringLiteral("Extension file record count = ") + QString::number(k * n));
  RecordCount = k * n;
  const bool rows = lvClients->topLevelItemCount() > 0;
  bSelectAll->setEnabled(rows);
  bSelectNone->setEnabled(rows);
  bReport->hide();
  Notice(QString(), QString());
}

void TfmExtensionOfTime::SelectAllClients(bool checked) {
  {
    const QSignalBlocker block(lvClients);
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
      lvClients->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  }
  UpdateCounts();
}

void TfmExtensionOfTime::SetClientChecked(const QString& id, bool checked) {
  for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
    if (lvClients->topLevelItem(i)->text(0) == id)
      lvClients->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
  UpdateCounts();
}

void TfmExtensionOfTime::SetKindChecked(int indicator, bool checked) {
  if (indicator >= 1 && indicator <= cbKinds.size()) cbKinds[indicator - 1]->setChecked(checked);
}

void TfmExtensionOfTime::SearchChanged(const QString& text) {
  const int count = lvClients->topLevelItemCount();
  if (text.isEmpty() || count == 0) return;
  const int start = qMax(0, lvClients->indexOfTopLevelItem(lvClients->currentItem()));
  for (int step = 0; step < count; ++step) {
    QTreeWidgetItem* item = lvClients->topLevelItem((start + step) % count);
    if (item->text(0).startsWith(text, Qt::CaseInsensitive)) {
      lvClients->setCurrentItem(item);
      lvClients->scrollToItem(item);
      return;
    }
  }
}

TExtensionReportData TfmExtensionOfTime::ReportData() const {
  TExtensionReportData data;
  data.FileName = FileName;
  data.TCC = ExtTransmitterText("TCC");
  data.TransmitterName = ExtTransmitterText("Name1");
  data.RecordCount = RecordCount;
  data.RecipientCopiesOnly = cbRecipientCopies->isChecked();
  for (int k : CheckedKinds()) data.Kinds << ExtensionReturnKinds().value(k - 1);
  for (int i = 0; i < lvClients->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvClients->topLevelItem(i);
    if (item->checkState(0) == Qt::Checked)
      data.Clients << QStringList{item->text(0), item->text(1), item->text(2)};
  }
  return data;
}

void TfmExtensionOfTime::bOKClick() {
  const QString folder = BrowseForFolder(
      this, QStringLiteral("Select a folder for transmittal IRS8809"), startFolder_);
  if (folder.isEmpty()) return;
  const bool report = Vexmo::MessageBoxTopMost(
                          QStringLiteral("Do you want an IRS8809 Control Report?"), windowTitle(),
                          Vexmo::mbsYesNo, Vexmo::mdbFirst, Vexmo::miQuestion) == Vexmo::IDYES;
  TfmSelectDrive::StoreFolder(folder);
  startFolder_ = folder;
  // The clients in list order, read again by id with the values bound.
  QList<TExtensionClient> clients;
  if (FVDM) {
    for (const QString& id : CheckedClientIds()) {
      const QVector<fvdb::Row> rows = FVDM->ZADOVeroDoreBase.select(
          QStringLiteral("SELECT Id, TIN, Name1, Name2, Street1, City, State, Zip, ZipExt, "
                         "\"Foreign\" FROM {Client} WHERE Id = :Id"),
          {{QStringLiteral("Id"), id}});
      if (rows.isEmpty()) continue;  // deleted since the list was filled
      const fvdb::Row& r = rows.first();
      TExtensionClient c;
      c.Id = r.value(0).toString();
      c.TIN = r.value(1).toString();
      c.Name1 = r.value(2).toString();
      c.Name2 = r.value(3).toString();
      c.Street1 = r.value(4).toString();
      c.City = r.value(5).toString();
      c.State = r.value(6).toString();
      c.Zip = r.value(7).toString();
      c.ZipExt = r.value(8).toString();
      c.Foreign = r.value(9).toBool();
      clients << c;
    }
  }
  try {
    FileName = WriteExtensionFile(folder, ExtTransmitterText("TCC"), clients, CheckedKinds(),
                                  cbRecipientCopies->isChecked());
  } catch (const TMagError& e) {
    Vexmo::ErrorAbort(e.text());
  }
  RecordCount = int(clients.size() * CheckedKinds().size());
  if (!report) {
    Notice(QStringLiteral("Transmittal successfully written to"),
           QDir::toNativeSeparators(FileName));
    return;
  }
  PrintControlReport();
}

void TfmExtensionOfTime::PrintControlReport() {
  // The run starts on the report printer of the configured kind (the default printer when that
  // name is not installed); the report keeps the printer the dialog ends on.
  const QString wanted = fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Report);
  if (!fvreport::isPdfPrinter(wanted))
    fvreport::setApplicationPrinterName(fvreport::isKnownPrinter(wanted) ? wanted : QString());
  else
    fvreport::setApplicationPrinterName(wanted);
  fvreport::MemoryRecordSource source;
  std::unique_ptr<fvreport::Report> report = CreateExtensionReport(ReportData(), source);
  // The report printer of the configured kind, by name; the default printer when it is gone.
  const QString printer = TClientListReports::ReportPrinterName();
  if (Vexmo::PrinterNames().contains(printer)) report->printer()->setPrinterName(printer);
  TTopMostPrintDialog dialog(report->printer());
  if (!dialog.Execute(this)) return;
  if (!fvreport::isPdfPrinter(fvreport::applicationPrinterName()))
    fvreport::setApplicationPrinterName(report->printer()->printerName());
  report->generate();
  report->print();
  Notice(QStringLiteral("Control Report is printing on"), report->printer()->printerName());
}
