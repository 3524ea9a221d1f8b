// Register report bases. See RegisterReport.h.
#include "taxchild/RegisterReport.h"

#include "core/vexmo/Delphi.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/report/TrptPreview.h"
#include "platform/ui/ScopeCleanup.h"
#include "shell/Main.h"

// --- record source -------------------------------------------------------------------------

void TDatasetRecordSource::first() { ds_.first(); }
void TDatasetRecordSource::next() { ds_.next(); }
// An empty dataset counts as ended whatever its own eof says, so a loop over the source never
// starts on a missing record.
bool TDatasetRecordSource::eof() const { return ds_.eof() || ds_.isEmpty(); }

// A column the dataset lacks gives an invalid QVariant, while a null value gives an empty string,
// so a caller can tell the two apart.
QVariant TDatasetRecordSource::fieldValue(const QString& name) const {
  const fvdb::Field* f = ds_.findField(name);
  if (!f) return {};
  return f->isNull() ? QVariant(QString()) : f->value();
}

int TDatasetRecordSource::recordCount() const { return ds_.recordCount(); }

// Only a Table has an index; for another kind of dataset the cast fails and the name is empty.
QString TDatasetRecordSource::indexName() const {
  const auto* t = dynamic_cast<const fvdb::Table*>(&ds_);
  return t ? t->indexName() : QString();
}

// Copies the client's values as text, so the report header no longer depends on the client
// dataset. They are filled in by position and must stay in the order of the fields of
// TRegisterClient.
TRegisterClient RegisterClientFrom(const fvdb::Dataset& client) {
  auto text = [&](const char* name) {
    const fvdb::Field* f = client.findField(QLatin1String(name));
    return f ? f->asString() : QString();
  };
  return {text("Id"), text("Name1"), text("TaxYear"), text("TINType"), text("TIN")};
}

// --- TrptRegister ----------------------------------------------------------------------------

TrptRegister::TrptRegister(fvdb::Table& table, const TRegisterClient& client, bool suppressDashes,
                           QObject* parent)
    : QObject(parent),
      table_(table),
      client_(client),
      suppressDashes_(suppressDashes),
      source_(std::make_unique<TDatasetRecordSource>(table)),
      report_(new fvreport::Report(this)) {}

TrptRegister::~TrptRegister() = default;

// Reads the current record of the table. A missing column gives empty text, and in Flag false, so
// one register can run over tables with different columns.
QString TrptRegister::Text(const char* field) const {
  const fvdb::Field* f = table_.findField(QLatin1String(field));
  return f ? f->asString() : QString();
}

bool TrptRegister::Flag(const char* field) const {
  const fvdb::Field* f = table_.findField(QLatin1String(field));
  return f && f->asBoolean();
}

QString TrptRegister::FormattedTIN(const QString& type, const QString& tin) const {
  return Vexmo::FormatTIN(type, tin, suppressDashes_);
}

// A foreign address has its last line in Street3; the city, state and ZIP columns are then not
// read.
QString TrptRegister::CityLine() const {
  if (Flag("Foreign")) return Text("Street3");
  return Vexmo::FormatCityLine40(Text("City"), Text("State"), Text("Zip"), Text("ZipExt"));
}

// Adds the TIN as a number to the control total; text that is not a number adds 0. The raw column
// value belongs here, since a TIN formatted with dashes would not convert.
void TrptRegister::AddToHash(const QString& tin) { hash_ += Vexmo::StrToIntDef(tin, 0); }

namespace {

QVector<fvreport::ReportColumn> columnsOf(const QStringList& captions) {
  QVector<fvreport::ReportColumn> out;
  for (const QString& c : captions) {
    fvreport::ReportColumn col;
    col.caption = c;
    out << col;
  }
  return out;
}

}  // namespace

QVector<fvreport::ReportColumn> TrptRegister::Columns() const {
  return columnsOf({QStringLiteral("Name"),
                    QStringLiteral("                      Name                      "),
                    QStringLiteral("Taxpayer ID"),
                    QStringLiteral("               Street Address               ")});
}

void TrptRegister::DetailLines(fvreport::DetailContext& d) {
  const bool isVoid = Flag("Void");
  // Void returns are still listed but stay out of the hash.
  if (!isVoid) AddToHash(Text("TIN"));
  fvreport::ReportLine first;
  first.set(0, Text("NameControl"))
      .set(1, Vexmo::Trim(Text("Name1")))
      .set(2, FormattedTIN(Text("TINType"), Text("TIN")))
      .set(3, Vexmo::Trim(Text("Street")));
  fvreport::ReportLine second;
  second.set(0, isVoid ? QStringLiteral("(VOID)") : QString()).set(3, CityLine());
  d.lines = {first, second};
}

QString TrptRegister::SortSubtitle() const { return QStringLiteral("Sorting Preference"); }

QString TrptRegister::ClientTINSubtitle() const {
  return Vexmo::Trim(ClientTINCaption + FormattedTIN(client_.TINType, client_.TIN));
}

// Runs after the detail rows, because hash_ is summed up while they are produced. The count is
// asked of the table instead.
void TrptRegister::SummaryLines(fvreport::SummaryContext& s) {
  fvreport::ReportLine count;
  count.set(0, QStringLiteral("Total recipients recorded:"), {true}, 2)
      .set(2, QString::number(table_.recordCount()));
  fvreport::ReportLine hash;
  hash.set(0, QStringLiteral("Hash of Taxpayer ID:"), {true}, 2).set(2, QString::number(hash_));
  s.lines = {fvreport::ReportLine::spacer(), count, hash};
}

// Title and columns are read here, so a variant has to be chosen before Generate.
void TrptRegister::Prepare() {
  fvreport::Report& r = *report_;
  r.setSource(source_.get());
  r.setPageSetup(fvreport::PageSetup{});  // US Letter, portrait, 0.5 / 0.75 / 0.5 / 0.5 in
  r.setTitle(title_ + QStringLiteral(" (") + client_.TaxYear + QLatin1Char(')'));
  r.setColumns(Columns());
  r.setKeepTogether(true);
  r.onBeforeGenerate = [this](fvreport::Report& rep) {
    // Each run starts its hash at zero; otherwise a second run would add the same TINs again.
    hash_ = 0;
    QStringList subtitles = {Vexmo::Trim(client_.Name1) + QStringLiteral(" (") + client_.Id +
                             QLatin1Char(')')};
    if (SubtitlesInHeader) subtitles << ClientTINSubtitle() << SortSubtitle();
    rep.setSubtitles(subtitles);
  };
  r.onDetail = [this](fvreport::DetailContext& d) { DetailLines(d); };
  r.onSummary = [this](fvreport::SummaryContext& s) { SummaryLines(s); };
}

// Runs the report with the table's controls switched off, then lets ReleaseTable take off a
// variant's filter, on failure too. A further run of the same variant needs its mode set again
// first.
int TrptRegister::Generate() {
  Prepare();
  struct Controls {
    fvdb::Table& t;
    explicit Controls(fvdb::Table& table) : t(table) { t.disableControls(); }
    ~Controls() {
      fvui::cleanUp([this] { t.enableControls(); });
    }
  };
  int pages = 0;
  try {
    // The guard lives inside the try block, so the controls are enabled again before ReleaseTable
    // runs, both on the normal path and when generate throws.
    Controls quiet(table_);
    pages = report_->generate();
  } catch (...) {
    ReleaseTable();
    throw;
  }
  ReleaseTable();
  return pages;
}

bool TrptRegister::WritePdf(const QString& path) {
  // A finished report is reused; generating it again would find the table without the variant's
  // filter.
  if (report_->status() != fvreport::Report::Status::Finished) Generate();
  return report_->writePdf(path);
}

TrptPreview* TrptRegister::Preview(QWidget* owner) {
  if (report_->status() != fvreport::Report::Status::Finished) Generate();
  TrptPreview* preview = TrptPreview::CreateForReport(owner, report_);
  // The preview shows this object's report, so the register must live as long as the window and
  // deletes itself after it. It therefore has to be created with new and not be deleted by the
  // caller.
  connect(preview, &QObject::destroyed, this, [this] {
    ReportFinished();
    deleteLater();
  });
  preview->show();
  return preview;
}

bool TrptRegister::PrintNow() {
  if (report_->status() != fvreport::Report::Status::Finished) Generate();
  const bool printed = report_->print();
  ReportFinished();
  return printed;
}

// Clears the running notice first, so the notice about an empty report is the one left on screen.
void TrptRegister::ReportFinished() {
  finished_ = true;
  if (!fvMain) return;
  fvMain->ShowNotification(QString(), QString());
  if (report_->isEmpty())
    fvMain->ShowNotification(report_->title(), QStringLiteral("There are no records to report"));
}

// --- Trpt1099Register ------------------------------------------------------------------------

QString MissingTINFilter() {
  QStringList terms{QStringLiteral("TIN = ''"), QStringLiteral("TIN = '000000000'"),
                    QStringLiteral("TIN = '123456789'"), QStringLiteral("TIN = '987654321'")};
  // Adds the nine repeated-digit numbers, "111111111" to "999999999", which with the four terms
  // above makes 13 terms.
  for (char d = '1'; d <= '9'; ++d)
    terms << QStringLiteral("TIN = '%1'").arg(QString(9, QLatin1Char(d)));
  return terms.join(QStringLiteral(" OR "));
}

QString TINMatchingErrorFilter() {
  // Codes compare as text: "1" passes, while "0" and "5" do not.
  return QStringLiteral("BulkTinResult > '0' AND BulkTinResult <> '5'");
}

QString CFSPExceptionFilter() { return QStringLiteral("CFSP = ''"); }

Trpt1099Register::Trpt1099Register(fvdb::Table& table, const TRegisterClient& client,
                                   bool suppressDashes, QObject* parent)
    : TrptRegister(table, client, suppressDashes, parent) {
  Caption = QStringLiteral("1099 Register Listing - Base Class");
  title_ = QStringLiteral("1099 Register Listing");
}

// Covers a register whose mode was set but which never ran, so its filter does not stay on the
// table.
Trpt1099Register::~Trpt1099Register() {
  try {
    ReleaseTable();
  } catch (...) {
    // the table may already be closed; nothing is left to undo then
  }
}

// Removes only a filter set by ApplyVariant; one that someone else put on the table is left alone.
// The flag is cleared first, so a repeated call does nothing.
void Trpt1099Register::ReleaseTable() {
  if (!filteredByMe_) return;
  filteredByMe_ = false;
  table_.setFiltered(false);
  table_.setFilter(QString());
}

// Keeps the title up to and including its first blank: "1099 Register Listing" gives "1099 ", and
// ApplyVariant makes "1099 Missing TIN Register" of it. The prefix survives, so a mode can be set
// again.
QString Trpt1099Register::TitlePrefix() const {
  const qsizetype blank = title_.indexOf(QLatin1Char(' '));
  return blank < 0 ? QString() : title_.left(blank + 1);
}

// Replaces title, filter and continuation setting together, so of several modes switched on in
// turn the last one holds.
void Trpt1099Register::ApplyVariant(const QString& title, const QString& filter,
                                    bool continuation) {
  title_ = TitlePrefix() + title;
  continuation_ = continuation;
  table_.setFilterOptions(fvdb::Table::FilterNoPartialCompare);
  table_.setFilter(filter);
  table_.setFiltered(true);
  filteredByMe_ = true;
}

QString Trpt1099Register::MissingTINFilterText() const { return MissingTINFilter(); }

void Trpt1099Register::SetMissingTINMode(bool on) {
  // Passing false changes nothing; it does not undo a mode already set. The two setters below work
  // the same way.
  if (on) ApplyVariant(QStringLiteral("Missing TIN Register"), MissingTINFilterText(), false);
}

void Trpt1099Register::SetTINMatchingErrorMode(bool on) {
  if (on)
    ApplyVariant(QStringLiteral("TIN Matching Error Register"), TINMatchingErrorFilter(), false);
}

void Trpt1099Register::SetCFSPExceptionMode(bool on) {
  if (on) ApplyVariant(QStringLiteral("CFSP Exception Register"), CFSPExceptionFilter(), true);
}

QVector<fvreport::ReportColumn> Trpt1099Register::Columns() const {
  QVector<fvreport::ReportColumn> c = columnsOf(
      {QStringLiteral("Name"), QStringLiteral("             Recipient's Name            "),
       QStringLiteral("Taxpayer ID"), QStringLiteral("            Street Address            "),
       QStringLiteral("  Apt.  "), AccountHeading});
  // Positions apply only when there is one for each column; otherwise the columns keep their
  // default places.
  if (ColumnInches.size() == c.size()) {
    const qreal contentInches = fvreport::PageSetup{}.contentRectPt().width() / 72;
    for (qsizetype i = 0; i < c.size(); ++i) {
      const qreal right = i + 1 < c.size() ? ColumnInches[i + 1] : contentInches;
      c[i].left = ColumnInches[i] * 72;
      // A column reaches to the start of the next, less a gap of 4 points, and the last one to the
      // edge of the content. With starts at 1.0 and 2.5 inches, left is 72 and the width 1.5 * 72
      // - 4 = 104 points. The lower bound of 1 keeps the width positive when two starts coincide.
      c[i].width = std::max<qreal>(1, (right - ColumnInches[i]) * 72 - 4);
    }
  }
  return c;
}

void Trpt1099Register::DetailLines(fvreport::DetailContext& d) {
  const bool isVoid = Flag("Void");
  if (!isVoid) AddToHash(Text("TIN"));
  fvreport::ReportLine first;
  first.set(0, Text("NameControl"))
      .set(1, Vexmo::Trim(Text("Name1")))
      .set(2, FormattedTIN(Text("TINType"), Text("TIN")))
      .set(3, Vexmo::Trim(Text("Street")))
      .set(4, Text("Apartment"))
      .set(5, Text("Account"));
  d.lines = {first};
  // The second line appears only with continuation_ on, which of the three modes only the CFSP
  // exception register asks for.
  if (!continuation_) return;
  // One mark at most, by rank: a void return shows "VOID" even when it is also flagged as
  // corrected, and CorrectedC goes before CorrectedG.
  const QString mark = isVoid               ? QStringLiteral("VOID")
                       : Flag("CorrectedC") ? QStringLiteral("(C)")
                       : Flag("CorrectedG") ? QStringLiteral("(G)")
                                            : QString();
  const QString dp = Text("DeliveryPoint");
  fvreport::ReportLine second;
  second.set(0, mark)
      .set(1, Vexmo::Trim(Text("Name2")))
      .set(2, SecondTINNoticeText())
      .set(3, CityLine())
      .set(DeliveryPointColumn, dp.isEmpty() ? QString() : QStringLiteral("DP ") + dp);
  d.lines << second;
}

QString Trpt1099Register::SortSubtitle() const {
  static const QHash<QString, QString> subtitles = {
      {QStringLiteral("IX_NAMECONTROL"), QStringLiteral("Sorted by Name Control")},
      {QStringLiteral("IX_TIN"), QStringLiteral("Sorted by Taxpayer ID")},
      {QStringLiteral("IX_APARTMENT"), QStringLiteral("Sorted by Apartment")},
      {QStringLiteral("IX_NAME1"), QStringLiteral("Sorted by Recipient Name")},
      {QStringLiteral("IX_ACCOUNT"), QStringLiteral("Sorted by Account Number")},
      {QStringLiteral("IX_STATE"), QStringLiteral("Sorted by State")},
      {QStringLiteral("IX_ZIP"), QStringLiteral("Sorted by ZIP Code")},
  };
  // The keys are in capitals, so the index name is raised to match: "ix_zip" gives "Sorted by ZIP
  // Code". An index not listed, or none, falls back to the general text.
  return subtitles.value(table_.indexName().toUpper(), QStringLiteral("Sorting Preference"));
}
