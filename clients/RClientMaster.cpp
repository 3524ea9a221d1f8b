// The client master list: blocks of up to six lines per client, kept together on a page.
#include "clients/RClientMaster.h"

#include "clients/DatasetSource.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"

namespace {

// Turns the data module's client table into a printed list. The constructor sets up the columns,
// the record source and three callbacks; when the report runs, BeforeGenerate resets the count and
// fills the subtitles, Detail lays out one client's block, and Summary writes the totals. Detail
// adds to inactive_ and Summary reads it, so the reset has to come first. The Col values are
// positions in the list given to setColumns, and the two must keep the same order.
enum Col { cId = 0, cName, cTin, cYear, cPhone, cEmail };

// A column as wide as its caption.
fvreport::ReportColumn MasterColumn(const QString& caption) {
  fvreport::ReportColumn c;
  c.caption = caption;
  return c;
}

}  // namespace

// Slots 1 to 5 hold the lines and slot 0 is unused, so the indexes match the line numbers. With
// name2 and street2 blank, the slots N, blank, S, blank, C become N, S, blank, C at k = 2 and N,
// S, C at k = 3. A blank name1 keeps its line, and the country never moves up.
TClientMasterAddress ClientMasterAddress(const QString& name1, const QString& name2,
                                         const QString& street1, const QString& street2,
                                         const QString& cityLine, const QString& country) {
  QString l[6] = {QString(),         name1.trimmed(),   name2.trimmed(),
                  street1.trimmed(), street2.trimmed(), cityLine};
  // Close-up: lines 2, 3 and 4 looked at once each, in that order.
  for (int k = 2; k <= 4; ++k) {
    if (!l[k].isEmpty()) continue;
    for (int j = k; j < 5; ++j) l[j] = l[j + 1];
    // The shift has copied the last slot into slot 4; without the clear its text would appear
    // twice.
    l[5].clear();
  }
  return {l[1], l[2], l[3], l[4], l[5], country};
}

TrptClientMaster::TrptClientMaster(TFVDM& dm, QObject* parent)
    : QObject(parent), dm_(dm), source_(std::make_unique<TDatasetRecordSource>(dm.Client)) {
  setObjectName(QStringLiteral("rptClientMaster"));
  report_.setTitle(QStringLiteral("Client Master List (2015)"));
  // The blanks around the captions are part of the layout, since each column takes its width from
  // its caption; trimming them narrows the column.
  report_.setColumns(
      {MasterColumn(QStringLiteral(" Client ID ")),
       MasterColumn(QStringLiteral("           Name and Address           ")),
       MasterColumn(QStringLiteral("Taxpayer ID")), MasterColumn(QStringLiteral("Year")),
       MasterColumn(QStringLiteral("  Telephone  ")),
       MasterColumn(QStringLiteral("                      E-Mail                       "))});
  report_.setSource(source_.get());
  report_.setKeepTogether(true);
  report_.setRecordSpacing(0.5);
  report_.onBeforeGenerate = [this](fvreport::Report&) { BeforeGenerate(); };
  report_.onDetail = [this](fvreport::DetailContext& d) { Detail(d); };
  report_.onSummary = [this](fvreport::SummaryContext& s) { Summary(s); };
}

TrptClientMaster::~TrptClientMaster() = default;

// Case is ignored, so ix_tin gives "Sorted by Taxpayer ID"; an unknown or empty index name falls
// through to the general text.
QString TrptClientMaster::SortSubtitle(const QString& indexName) {
  const QString ix = indexName.toUpper();
  if (ix == QLatin1String("CLIENT")) return QStringLiteral("Sorted by Client ID");
  if (ix == QLatin1String("IX_NAME")) return QStringLiteral("Alphabetical Listing");
  if (ix == QLatin1String("IX_TIN")) return QStringLiteral("Sorted by Taxpayer ID");
  return QStringLiteral("Sorting Preference");
}

void TrptClientMaster::BeforeGenerate() {
  inactive_ = 0;
  QString transmitter;
  // The transmitter's name is only a subtitle: when its table cannot be opened or read, the name
  // stays empty and the report goes on.
  try {
    if (!dm_.Transmitter.active()) dm_.Transmitter.open();
    dm_.Transmitter.first();
    if (!dm_.Transmitter.isEmpty())
      transmitter = dm_.Transmitter.fieldByName(QStringLiteral("Name1")).asString();
  } catch (const std::exception&) {
  }
  report_.setSubtitles({transmitter, SortSubtitle(dm_.Client.indexName())});
}

// Each entry reads State/StateID. An error while reading ends the loop but keeps the ids gathered
// so far, so the client's block still prints, with fewer ids or none.
QStringList TrptClientMaster::StateIds(const QString& clientId) {
  QStringList ids;
  try {
    if (!dm_.Csid.active()) dm_.Csid.open();
    dm_.FilterCsid(clientId);
    dm_.Csid.first();
    while (!dm_.Csid.eof()) {
      ids << dm_.Csid.fieldByName(QStringLiteral("State")).asString() + QLatin1Char('/') +
                 dm_.Csid.fieldByName(QStringLiteral("StateID")).asString();
      dm_.Csid.next();
    }
  } catch (const std::exception&) {
  }
  return ids;
}

void TrptClientMaster::Detail(fvreport::DetailContext& d) {
  auto text = [&d](const char* name) {
    return d.record.fieldValue(QString::fromLatin1(name)).toString();
  };
  auto flag = [&d](const char* name) {
    return d.record.fieldValue(QString::fromLatin1(name)).toBool();
  };
  const bool foreign = flag("Foreign");
  const QString cityLine =
      foreign ? Vexmo::FitCityLine40(text("Street3"), text("MMREFForeignState"),
                                     text("MMREFPostalCode"), QString())
              : Vexmo::FormatCityLine40(text("City"), text("State"), text("Zip"), text("ZipExt"));
  const QString country = foreign ? dm_.CountryName(text("MMREFCountryCode")) : QString();
  const TClientMasterAddress a = ClientMasterAddress(text("Name1"), text("Name2"), text("Street1"),
                                                     text("Street2"), cityLine, country);
  const QStringList states = StateIds(text("Id"));
  int nextState = 0;
  auto stateLeft = [&] { return nextState < states.size(); };
  auto takeState = [&] { return stateLeft() ? states.at(nextState++) : QString(); };

  d.lines.clear();
  // Line 1.
  fvreport::ReportLine l1;
  fvreport::CellStyle idStyle;
  if (flag("InActive")) {
    idStyle.italic = true;
    idStyle.strikeOut = true;
    ++inactive_;
  }
  l1.set(cId, text("Id"), idStyle);
  l1.set(cName, a.Line1);
  l1.set(cTin, Vexmo::FormatTIN(text("TINType"), text("TIN"), dm_.Main().SuppressDashes()));
  // A tax year of 2014 with corrected returns prints as 2014c.
  l1.set(cYear, text("TaxYear") + (flag("CorrectedReturns") ? QStringLiteral("c") : QString()));
  l1.set(cPhone, text("Telephone"));
  l1.set(cEmail, text("EMail"));
  d.lines << l1;
  // Line 2.
  const bool transferAgent = flag("TransferAgent");
  const QString phone2 = text("TelephoneForQuestions").trimmed();
  if (foreign || !a.Line2.isEmpty() || transferAgent || !phone2.isEmpty()) {
    fvreport::ReportLine l;
    QStringList flags;
    if (foreign) flags << QStringLiteral("(Foreign)");
    if (transferAgent) flags << QStringLiteral("(Transfer Agent)");
    l.set(cName, a.Line2).set(cTin, flags.join(QLatin1Char(' ')), {}, 2).set(cPhone, phone2);
    d.lines << l;
  }
  // Lines 3 to 6.
  struct Spec {
    bool flagOn;
    QString flagText;
    const QString* address;
    QString contact;
  };
  const QString contact = text("Contact").trimmed();
  const QString contactQ = text("ContactForQuestions").trimmed();
  const QString aca = text("ACAContact").trimmed();
  const Spec specs[] = {
      {flag("FinalReturn"), QStringLiteral("(Final)"), &a.Line3,
       contact.isEmpty() ? QString() : contact + QStringLiteral(" (W-2 Contact)")},
      {flag("MMREFTermBusiness"), QStringLiteral("(Term Bus)"), &a.Line4,
       contactQ.isEmpty() ? QString() : contactQ + QStringLiteral(" (1099,1098,5498 Contact)")},
      {false, QString(), &a.Line5,
       aca.isEmpty() ? QString() : aca + QStringLiteral(" (ACA Contact)")},
      {false, QString(), &a.Country, QString()},
  };
  for (const Spec& s : specs) {
    if (!(s.flagOn || !s.address->isEmpty() || stateLeft() || !s.contact.isEmpty())) continue;
    fvreport::ReportLine l;
    l.set(cName, *s.address);
    if (s.flagOn) l.set(cTin, s.flagText);
    l.set(cYear, takeState(), {}, 2);
    l.set(cEmail, s.contact);
    d.lines << l;
  }
}

void TrptClientMaster::Summary(fvreport::SummaryContext& s) {
  fvreport::ReportLine line;
  // The total is the table's record count, while the inactive figure was counted by Detail; a zero
  // is left out.
  QString text =
      QStringLiteral("Total clients recorded: ") + QString::number(dm_.Client.recordCount());
  if (inactive_ > 0) text += QStringLiteral(", Inactive = ") + QString::number(inactive_);
  line.set(cId, text, {}, 0);
  s.lines << line;
}
