// Printing of the health-coverage forms and transmittals. See AcaPrint.h.
#include "forms/aca/AcaPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QPainter>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "printing/FormTemplate.h"
#include "printing/FormsDbTemplates.h"
#include "printing/GDIDlg.h"
#include "printing/GdiRun.h"
#include "printing/PageTargets.h"
#include "printing/PrintGrid.h"
#include "printing/RecipientPdf.h"
#include "shell/Main.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormFiles.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormPrintRun.h"
#include "taxchild/FormWindow.h"
#include "taxchild/RecipientAddress.h"

namespace aca {

namespace {

// The month letters of the covered lines' tokens, January to December.
const char kAcaMonthLetters[12] = {'J', 'F', 'M', 'A', 'Y', 'U', 'L', 'G', 'S', 'O', 'N', 'D'};

// A null dataset or a missing column reads as empty text. The token builders rely on this to run
// without a return or a client and still set their tokens.
QString AcaPrintText(const fvdb::Dataset* ds, const QString& column) {
  if (!ds) return QString();
  const fvdb::Field* f = ds->findField(column);
  return f ? f->asString().trimmed() : QString();
}

// False for a null dataset or a missing column, so an absent option prints like one that is
// switched off.
bool AcaPrintFlag(const fvdb::Dataset* ds, const QString& column) {
  if (!ds) return false;
  const fvdb::Field* f = ds->findField(column);
  return f && f->asBoolean();
}

// Gives year-month-day, unlike the MM/dd/yyyy of the DETAIL file. A null, an invalid date and 30
// December 1899, the zero of the Delphi and OLE date count, all give empty text.
QString AcaBirthDate(const fvdb::Dataset& ds) {
  const fvdb::Field* f = ds.findField(QStringLiteral("BirthDate"));
  if (!f || f->isNull()) return QString();
  const QDate d = f->asDate();
  if (!d.isValid() || d == QDate(1899, 12, 30)) return QString();
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// A place given without a top carries -1, which sets it apart from the places with a fixed top.
TAcaTemplatePlace Place(const char* name, double w, double h, double left, double top = -1) {
  return {QString::fromLatin1(name), w, h, left, top};
}

// Sets out the templates of the 1095-C and 1094-C with their sizes and offsets. The sealed mailer
// uses the same template names as the plain form and continuation, but with places of its own.
TAcaPrintForm Build1095C() {
  TAcaPrintForm f;
  f.FormName = QStringLiteral("1095-C");
  f.TransmittalName = QStringLiteral("1094-C");
  f.Employee = true;
  // Has to agree with the first line number that Form1095CTokens passes to AcaCoveredTokens, which
  // is written there as a plain 17.
  f.FirstCoveredLine = 17;
  f.Form = Place("1095C", 8, 4.9, 0.25);
  f.IRSForm = Place("1095CIRS", 10, 7.2, 0.5, 0.56);
  f.Continuation = Place("1095CC", 8, 4.8, 0.25);
  f.IRSContinuation = Place("1095CCIRS", 10, 7, 0.55, 0.74);
  f.MailerTop = Place("1095TOP", 7.3, 4.7, 0.5, 0.3);
  f.Instructions = Place("1095CI", 7.6, 4.5, 0.5, 0.5);
  f.SealForm = Place("1095C", 7.4, 4.7, 0.52);
  f.SealContinuation = Place("1095CC", 7.4, 4.7, 0.52);
  f.SealLabel = Place("LEGPSEALBL", 7.3, 2.75, 0.5, 11);
  // One entry per page, in page order, each pairing the plain template with its IRS one. The
  // 1094-C has three pages.
  f.TransmittalPages = {{Place("1094C", 8, 10, 0.25, 0.5), Place("1094CIRS", 10, 7, 0.5, 0.6)},
                        {Place("1094CP2", 8, 10, 0.25, 0.5), Place("1094CP2IRS", 10, 6.5, 0.55, 1.45)},
                        {Place("1094CP3", 8, 10, 0.25, 0.5), Place("1094CP3IRS", 10, 5, 0.5, 1.76)}};
  return f;
}

TAcaPrintForm Build1095B() {
  TAcaPrintForm f;
  f.FormName = QStringLiteral("1095-B");
  f.TransmittalName = QStringLiteral("1094-B");
  f.Employee = false;
  f.FirstCoveredLine = 23;
  f.Form = Place("1095B", 8, 4.8, 0.25);
  f.IRSForm = Place("1095BIRS", 10, 7.17, 0.56, 0.41);
  f.Continuation = Place("1095BC", 8, 4.8, 0.25);
  f.IRSContinuation = Place("1095BCIRS", 10, 7, 0.565625, 0.74);
  f.MailerTop = Place("1095TOP", 7.3, 4.7, 0.5, 0.3);
  f.Instructions = Place("1095BI", 7.8, 4.7, 0.5, 0.5);
  f.SealForm = Place("1095B", 7.4, 4.5, 0.525);
  f.SealContinuation = Place("1095BC", 7.4, 4.7, 0.525);
  f.SealLabel = Place("LEGPSEALBL", 7.3, 2.75, 0.5, 11);
  f.TransmittalPages = {{Place("1094B", 8, 5, 0.25, 0.5), Place("1094BIRS", 10, 3.5, 0.5, 1.2)}};
  return f;
}

// The client's values of the payer block of the 1095 forms.
void AcaClientTokens(QHash<QString, QString>& m, const fvdb::Dataset* client, const char* name,
                     const char* tin, const char* street, const char* phone, const char* city,
                     const char* state, const char* zip) {
  // A foreign client's city is read from Street3, and its state, country and postal code from the
  // MMREF columns. The caller passes the token names because the two forms number this block
  // differently.
  const bool foreign = AcaPrintFlag(client, QStringLiteral("Foreign"));
  m[name] = AcaPrintText(client, QStringLiteral("Name1"));
  // The client's own number prints in full with its dashes. Neither TruncateTIN nor SuppressDashes
  // reaches this function.
  m[tin] = Vexmo::FormatTIN(AcaPrintText(client, QStringLiteral("TINType")),
                            AcaPrintText(client, QStringLiteral("TIN")), false);
  m[street] = AcaPrintText(client, QStringLiteral("Street1"));
  m[phone] = AcaPrintText(client, QStringLiteral("TelephoneForQuestions"));
  m[city] = foreign ? AcaPrintText(client, QStringLiteral("Street3"))
                    : AcaPrintText(client, QStringLiteral("City"));
  m[state] = foreign ? AcaPrintText(client, QStringLiteral("MMREFForeignState"))
                     : AcaPrintText(client, QStringLiteral("State"));
  // A foreign address prints the country code, a space and the postal code: "CA" and "K1A 0B1"
  // give "CA K1A 0B1".
  m[zip] = foreign ? AcaPrintText(client, QStringLiteral("MMREFCountryCode")) + QLatin1Char(' ') +
                         AcaPrintText(client, QStringLiteral("MMREFPostalCode"))
                   : Vexmo::JoinWithDash(AcaPrintText(client, QStringLiteral("Zip")),
                                         AcaPrintText(client, QStringLiteral("ZipExt")));
}

// The tokens of the covered lines first..first+count-1, taking entries from `from`.
void AcaCoveredTokens(QHash<QString, QString>& m, const TAcaTokenContext& c, int first, int count,
                      int from) {
  // `first` numbers the printed lines and `from` picks the entries, so the two can differ. Lines
  // must hold at least from + count entries.
  for (int i = 0; i < count; ++i) {
    const TCoveredIndividual& e = c.Lines.at(from + i);
    const QString n = QStringLiteral("~") + QString::number(first + i);
    m[n + ".1"] = e.Name1;
    m[n + ".2"] = e.Name2;
    // Entries carry the full TIN, so this is where the truncation choice takes effect for the
    // covered lines. Each one is treated as an SSN, whatever TINType its row had.
    m[n + ".B"] = e.TIN.isEmpty() ? QString()
                  : c.TruncateTIN ? Vexmo::MaskTIN(QStringLiteral("SSN"), e.TIN)
                                  : Vexmo::FormatTIN(QStringLiteral("SSN"), e.TIN, false);
    m[n + ".C"] = e.BirthDate;
    // Months[0] is the all-year slot and has the token ".D". The dot matters: "~17.D" is all year,
    // while "~17D" is December.
    m[n + ".D"] = e.Months[0];
    for (int k = 0; k < 12; ++k) m[n + QLatin1Char(kAcaMonthLetters[k])] = e.Months[k + 1];
  }
}

// Masks or formats by the return's own TINType, so a number that is not an SSN keeps its own
// layout. The dash preference counts only when the number is not truncated.
QString AcaReturnTIN(const TAcaTokenContext& c) {
  const QString type = AcaPrintText(c.Return, QStringLiteral("TINType"));
  const QString tin = AcaPrintText(c.Return, QStringLiteral("TIN"));
  if (tin.isEmpty()) return QString();
  return c.TruncateTIN ? Vexmo::MaskTIN(type, tin) : Vexmo::FormatTIN(type, tin, c.SuppressDashes);
}

void AcaAddressLines(QHash<QString, QString>& m, const TAcaTokenContext& c) {
  // value(i) gives an empty string past the end of a list. An address of three lines therefore
  // still sets tokens 4 and 5, as blanks.
  for (int i = 0; i < 5; ++i) {
    m[QStringLiteral("~F.%1").arg(i + 1)] = c.Payer.value(i);
    m[QStringLiteral("~R.%1").arg(i + 1)] = c.Recipient.value(i);
  }
  m[QStringLiteral("~R.6")] = QString();
}

// Works on its own copy and changes the values, not the keys. The builders call it last, so names,
// codes and marks alike come out in capitals.
QHash<QString, QString> Upper(QHash<QString, QString> m) {
  for (auto it = m.begin(); it != m.end(); ++it) it.value() = it.value().toUpper();
  return m;
}

QString AcaName(const fvdb::Dataset& r) {
  return Vexmo::JoinNameParts(AcaPrintText(&r, QStringLiteral("FirstName")),
                              AcaPrintText(&r, QStringLiteral("MiddleInitial")),
                              AcaPrintText(&r, QStringLiteral("LastName")),
                              AcaPrintText(&r, QStringLiteral("Suffix")));
}

}  // namespace

const TAcaPrintForm& Print1095CForm() { return AcaPrintFormFor(QStringLiteral("1095-C")); }
const TAcaPrintForm& Print1095BForm() { return AcaPrintFormFor(QStringLiteral("1095-B")); }

// Both descriptions are built once and live until the program ends. The reference is not const, so
// a change made through it is seen by each later caller, Print1095CForm and Print1095BForm
// included. Any name other than "1095-B" gives the 1095-C.
TAcaPrintForm& AcaPrintFormFor(const QString& formName) {
  static TAcaPrintForm c = Build1095C();
  static TAcaPrintForm b = Build1095B();
  return formName == QLatin1String("1095-B") ? b : c;
}

// Reads by column name only, so FillCoveredRows can use it both for the return itself and for a
// detail row.
TCoveredIndividual CoveredLineOf(const fvdb::Dataset& row, const TAcaMarks& marks) {
  TCoveredIndividual e;
  e.FirstName = AcaPrintText(&row, QStringLiteral("FirstName"));
  e.MiddleInitial = AcaPrintText(&row, QStringLiteral("MiddleInitial"));
  e.LastName = AcaPrintText(&row, QStringLiteral("LastName"));
  e.Suffix = AcaPrintText(&row, QStringLiteral("Suffix"));
  e.NameControl = AcaPrintText(&row, QStringLiteral("NameControl"));
  const QString name = AcaName(row);
  // A joined name of 25 characters or more is split over two lines, first name and initial above,
  // last name and suffix below. One of 24 stays whole in Name1 and leaves Name2 empty. The trims
  // remove the space left by a missing initial or suffix.
  if (name.size() >= 25) {
    e.Name1 = (e.FirstName + QLatin1Char(' ') + e.MiddleInitial).trimmed();
    e.Name2 = (e.LastName + QLatin1Char(' ') + e.Suffix).trimmed();
  } else {
    e.Name1 = name;
  }
  e.TIN = AcaPrintText(&row, QStringLiteral("TIN"));
  e.BirthDate = AcaBirthDate(row);
  const QStringList months = CoverageColumns();
  // Pairs columns and slots by position, so CoverageColumns must list the all-year column first
  // and then January to December.
  for (int i = 0; i < kMonthSlots; ++i)
    e.Months[i] = AcaPrintFlag(&row, months.at(i)) ? marks.Yes : marks.No;
  return e;
}

// Fills `lines` from the start and returns how many individuals there are, which may be more than
// the array holds. A caller must limit the result to kCoveredLines before using it as an index.
int FillCoveredRows(const fvdb::Dataset& ret, const QString& detailTable,
                    const QString& detailIndex, bool responsible, const TAcaMarks& marks,
                    TCoveredLines& lines) {
  // Clears all lines first, so no entry of the return before this one remains. The months need the
  // No mark because an unused line prints its marks too.
  for (TCoveredIndividual& e : lines) {
    e = {};
    e.Months.fill(marks.No);
  }
  int count = 0;
  // The responsible individual takes the first line, but only with at least one month of coverage.
  // Otherwise the first detail row moves up into it.
  if (responsible && AnyCoverageMonth(ret)) lines[count++] = CoveredLineOf(ret, marks);
  const QString link = AcaPrintText(&ret, QStringLiteral("RGuid"));
  // Without a link, a detail table or the data module there is nothing to look up, and the result
  // is 0 or 1 according to the line above.
  if (link.isEmpty() || detailTable.isEmpty() || !FVDM) return count;
  fvdb::Table rows(FVDM->ZADOVeroDoreBase);
  rows.setTableName(detailTable);
  rows.setIndexName(detailIndex);
  rows.setReadOnly(true);
  rows.open();
  if (!rows.findKey({link})) return count;
  while (!rows.eof() &&
         rows.fieldByName(QStringLiteral("RGuid")).asString().trimmed().compare(
             link, Qt::CaseInsensitive) == 0) {
    // Rows past the array are counted but not stored. Two more individuals than kCoveredLines
    // return kCoveredLines + 2, which shows the caller that some did not fit.
    if (count < kCoveredLines) lines[count] = CoveredLineOf(rows, marks);
    ++count;
    rows.next();
  }
  return count;
}

// The number in most tokens is the line number on the form. A null return or client leaves its
// tokens empty but still present in the map.
QHash<QString, QString> Form1095CTokens(const TAcaTokenContext& c) {
  QHash<QString, QString> m;
  const bool foreign = AcaPrintFlag(c.Return, QStringLiteral("Foreign"));
  m["~C"] = AcaPrintFlag(c.Return, QStringLiteral("Corrected")) ? c.Marks.Yes : c.Marks.No;
  m["~1"] = c.Return ? AcaName(*c.Return) : QString();
  m["~2"] = AcaReturnTIN(c);
  m["~3"] = AcaPrintText(c.Return, QStringLiteral("Street"));
  m["~4"] = AcaPrintText(c.Return, foreign ? QStringLiteral("ForeignCity") : QStringLiteral("City"));
  m["~5"] =
      AcaPrintText(c.Return, foreign ? QStringLiteral("ForeignState") : QStringLiteral("State"));
  m["~6"] = foreign ? AcaPrintText(c.Return, QStringLiteral("CountryCode")) + QLatin1Char(' ') +
                          AcaPrintText(c.Return, QStringLiteral("ForeignPostalCode"))
                    : Vexmo::JoinWithDash(AcaPrintText(c.Return, QStringLiteral("Zip")),
                                          AcaPrintText(c.Return, QStringLiteral("ZipExt")));
  AcaClientTokens(m, c.Client, "~7", "~8", "~9", "~10", "~11", "~12", "~13");
  m["~PSM"] = AcaPrintText(c.Return, QStringLiteral("PlanStart"));
  m["~SIC"] = AcaPrintFlag(c.Return, QStringLiteral("SelfInsured")) ? c.Marks.Yes : c.Marks.No;
  // The number after the dot is the slot: "~14.0" is the all-year box, "~14.1" January and
  // "~14.12" December.
  for (int i = 0; i < kMonthSlots; ++i) {
    m[QStringLiteral("~14.%1").arg(i)] = c.Offer[i].OfferCode;
    m[QStringLiteral("~15.%1").arg(i)] = c.Offer[i].EmployeeShare;
    m[QStringLiteral("~16.%1").arg(i)] = c.Offer[i].SafeHarbor;
  }
  AcaAddressLines(m, c);
  AcaCoveredTokens(m, c, 17, kCoveredLines, 0);
  return Upper(m);
}

// Takes the name and TIN from the full form's tokens, so both pages show them alike, masked or
// not. The covered lines are numbered from 23 but read from entry 0, so the caller must put the
// continuation's individuals into Lines before this call.
QHash<QString, QString> Continuation1095CTokens(const TAcaTokenContext& c) {
  const QHash<QString, QString> form = Form1095CTokens(c);
  QHash<QString, QString> m;
  m["~1"] = form.value("~1");
  m["~2"] = form.value("~2");
  AcaCoveredTokens(m, c, 23, kCoveredLines, 0);
  return Upper(m);
}

QHash<QString, QString> Form1095BTokens(const TAcaTokenContext& c) {
  QHash<QString, QString> m;
  const bool foreign = AcaPrintFlag(c.Return, QStringLiteral("Foreign"));
  m["~C"] = AcaPrintFlag(c.Return, QStringLiteral("Corrected")) ? c.Marks.Yes : c.Marks.No;
  m["~1"] = c.Return ? AcaName(*c.Return) : QString();
  m["~2"] = AcaReturnTIN(c);
  m["~3"] = c.Return ? AcaBirthDate(*c.Return) : QString();
  m["~4"] = AcaPrintText(c.Return, QStringLiteral("Street"));
  m["~5"] = AcaPrintText(c.Return, foreign ? QStringLiteral("ForeignCity") : QStringLiteral("City"));
  m["~6"] =
      AcaPrintText(c.Return, foreign ? QStringLiteral("ForeignState") : QStringLiteral("State"));
  m["~7"] = foreign ? AcaPrintText(c.Return, QStringLiteral("CountryCode")) + QLatin1Char(' ') +
                          AcaPrintText(c.Return, QStringLiteral("ForeignPostalCode"))
                    : Vexmo::JoinWithDash(AcaPrintText(c.Return, QStringLiteral("Zip")),
                                          AcaPrintText(c.Return, QStringLiteral("ZipExt")));
  // Put in capitals before the test below, so a stored "a" also counts as coverage through an
  // employer.
  const QString origin = AcaPrintText(c.Return, QStringLiteral("OriginOfPolicy")).toUpper();
  m["~8"] = origin;
  m["~9"] = AcaPrintText(c.Return, QStringLiteral("SHOPID"));
  // The sponsor (lines 10 to 15) only for coverage through an employer (origins A and B).
  const bool sponsor = origin == QLatin1String("A") || origin == QLatin1String("B");
  auto client = [&](const char* col) { return AcaPrintText(c.Client, QString::fromLatin1(col)); };
  const bool sponsorForeign = AcaPrintFlag(c.Client, QStringLiteral("A95BSponsorForeign"));
  const QString ein = client("A95BSponsorEIN");
  m["~10"] = sponsor ? client("A95BSponsorName1") : QString();
  // The sponsor's EIN follows the truncation choice, while the client's own number in the block
  // below prints in full.
  m["~11"] = !sponsor || ein.isEmpty() ? QString()
             : c.TruncateTIN ? Vexmo::MaskTIN(QStringLiteral("EIN"), ein)
                             : Vexmo::FormatTIN(QStringLiteral("EIN"), ein, false);
  m["~12"] = sponsor ? client("A95BSponsorStreet1") : QString();
  m["~13"] = sponsor ? client("A95BSponsorCity") : QString();
  m["~14"] = !sponsor ? QString()
             : sponsorForeign ? client("A95BSponsorForeignState")
                              : client("A95BSponsorState");
  m["~15"] = !sponsor ? QString()
             : sponsorForeign
                 ? client("A95BSponsorCountryCode") + QLatin1Char(' ') + client("A95BSponsorPostalCode")
                 : Vexmo::JoinWithDash(client("A95BSponsorZip"), client("A95BSponsorZipExt"));
  AcaClientTokens(m, c.Client, "~16", "~17", "~19", "~18", "~20", "~21", "~22");
  AcaCoveredTokens(m, c, 23, kCoveredLines, 0);
  return Upper(m);
}

// Tokens of the mailing parts, kept apart from the form's own: both addresses, the barcode, the
// control number and the postage indicia.
QHash<QString, QString> SheetTokens(const TAcaTokenContext& c) {
  QHash<QString, QString> m;
  AcaAddressLines(m, c);
  // The Intelligent Mail barcode of the recipient's address on the mailer face and label.
  fvform::TPrintContext address;
  address.Return = c.Return;
  m["~ADFT"] = address.RecipientBarcode();
  const QString control = AcaPrintText(c.Return, QStringLiteral("Control"));
  // The caption is part of the value, so a return without a control number prints no lone "CONTROL
  // # ".
  m["~CTRL"] = control.isEmpty() ? QString() : QStringLiteral("CONTROL # ") + control;
  for (int i = 0; i < 5; ++i) m[QStringLiteral("~IND.%1").arg(i + 1)] = c.Indicia.value(i);
  return Upper(m);
}

// Turns the stored options into the printed values of each month. Slot 0 is the whole year and
// slots 1 to 12 are January to December.
std::array<T1094CMonthlyInformation, kMonthSlots> Load1094CMonthlyInformation(
    const fvdb::Dataset& options, const TAcaMarks& marks) {
  std::array<T1094CMonthlyInformation, kMonthSlots> out;
  // A missing column counts as 0, so a month without one prints "0" and an all-year slot without
  // one prints nothing.
  auto stored = [&](int slot, const char* s) {
    const fvdb::Field* f = options.findField(MonthColumn(slot, QString::fromLatin1(s)));
    return f ? f->asInteger() : qint64(0);
  };
  for (int i = 0; i < kMonthSlots; ++i) {
    auto mark = [&](const char* s) {
      return AcaPrintFlag(&options, MonthColumn(i, QString::fromLatin1(s))) ? marks.Yes : marks.No;
    };
    // The all-year count: empty for 0. A month prints its count, "0" included, unless a count
    // for all 12 months stands in the all-year slot.
    auto count = [&](const char* s) {
      // With 50 in the all-year slot, that slot prints "50" and the twelve months stay blank. With
      // 0 there, it is blank and a month holding 12 prints "12".
      const qint64 n = stored(i, s);
      if (i == 0) return n > 0 ? QString::number(n) : QString();
      return stored(0, s) > 0 ? QString() : QString::number(n);
    };
    out[i].MECY = mark("MECY");
    out[i].MECN = mark("MECN");
    out[i].FTC = count("FTC");
    out[i].TEC = count("TEC");
    out[i].AGI = mark("AGI");
    out[i].TRI = AcaPrintText(&options, MonthColumn(i, QStringLiteral("TRI")));
  }
  return out;
}

namespace {

// Sets the filer lines shared by both transmittals. The caller names the TIN token.
void AcaTransmittalFiler(QHash<QString, QString>& m, const TAca1094Context& c, const char* tin) {
  auto client = [&](const char* col) { return AcaPrintText(c.Client, QString::fromLatin1(col)); };
  m["~1.1"] = client("Name1");
  m["~1.2"] = client("Name2");
  // The number prints only when the client's TIN type is EIN. For any other type the line stays
  // blank, so an SSN does not appear on a transmittal.
  m[tin] = client("TINType").compare(QLatin1String("EIN"), Qt::CaseInsensitive) == 0
               ? Vexmo::FormatTIN(QStringLiteral("EIN"), client("TIN"), c.SuppressDashes)
               : QString();
  m["~TITLE"] = client("A94Title");
}

// A foreign city is cut to 27 characters, as Street3 is an address line and may hold more. A
// domestic one prints as stored.
QString AcaTransmittalCity(const TAca1094Context& c) {
  return AcaPrintFlag(c.Client, QStringLiteral("Foreign"))
             ? Vexmo::LeftChars(AcaPrintText(c.Client, QStringLiteral("Street3")), 27)
             : AcaPrintText(c.Client, QStringLiteral("City"));
}

QString AcaTransmittalState(const TAca1094Context& c) {
  return AcaPrintText(c.Client, AcaPrintFlag(c.Client, QStringLiteral("Foreign"))
                                    ? QStringLiteral("MMREFForeignState")
                                    : QStringLiteral("State"));
}

QString AcaTransmittalZip(const TAca1094Context& c) {
  if (AcaPrintFlag(c.Client, QStringLiteral("Foreign")))
    return AcaPrintText(c.Client, QStringLiteral("MMREFCountryCode")) + QLatin1Char(' ') +
           AcaPrintText(c.Client, QStringLiteral("MMREFPostalCode"));
  return Vexmo::JoinWithDash(AcaPrintText(c.Client, QStringLiteral("Zip")),
                             AcaPrintText(c.Client, QStringLiteral("ZipExt")));
}

}  // namespace

QHash<QString, QString> Transmittal1094CTokens(const TAca1094Context& c) {
  QHash<QString, QString> m;
  auto client = [&](const char* col) { return AcaPrintText(c.Client, QString::fromLatin1(col)); };
  auto opt = [&](const char* col) { return AcaPrintFlag(c.Options, QString::fromLatin1(col)); };
  const bool corrected = opt("Corrected");
  const bool dge = opt("DGE");
  const bool atran = opt("ATran");
  auto dgeValue = [&](const QString& v) { return dge ? v : QString(); };
  m["~C"] = corrected ? c.Marks.Yes : c.Marks.No;
  AcaTransmittalFiler(m, c, "~2");
  m["~3.1"] = client("Street1");
  m["~3.2"] = client("Street2");
  m["~4"] = AcaTransmittalCity(c);
  m["~5"] = AcaTransmittalState(c);
  m["~6"] = AcaTransmittalZip(c);
  m["~7"] = client("ACAContact");
  m["~8"] = client("ACATelephone");
  m["~9.1"] = dgeValue(client("DName1"));
  m["~9.2"] = dgeValue(client("DName2"));
  m["~10"] = dgeValue(client("DEIN").isEmpty()
                          ? QString()
                          : Vexmo::FormatTIN(QStringLiteral("EIN"), client("DEIN"), false));
  m["~11.1"] = dgeValue(client("DStreet1"));
  m["~11.2"] = dgeValue(client("DStreet2"));
  m["~12"] = dgeValue(client("DCity"));
  m["~13"] = dgeValue(client("DState"));
  m["~14"] = dgeValue(Vexmo::JoinWithDash(client("DZip"), client("DZipExt")));
  m["~15"] = dgeValue(client("DGEContact"));
  m["~16"] = dgeValue(client("DTelephone"));
  // A corrected transmittal prints 0 here, whatever TransmittalCount holds.
  m["~18"] = corrected ? QStringLiteral("0") : QString::number(c.TransmittalCount);
  m["~19"] = atran ? c.Marks.Yes : c.Marks.No;
  const fvdb::Field* total = c.Options ? c.Options->findField(QStringLiteral("TotalALE")) : nullptr;
  m["~20"] = atran && total ? QString::number(total->asInteger()) : QString();
  // With ATran on, exactly one of Y and N gets the Yes mark. With it off neither does, so the
  // question stays unanswered, which is why N tests ATran as well.
  m["~21Y"] = atran && opt("MGroup") ? c.Marks.Yes : c.Marks.No;
  m["~21N"] = atran && !opt("MGroup") ? c.Marks.Yes : c.Marks.No;
  m["~22A"] = atran && opt("QOM") ? c.Marks.Yes : c.Marks.No;
  m["~22B"] = atran && opt("QOMT") ? c.Marks.Yes : c.Marks.No;
  m["~22C"] = atran && opt("S4980") ? c.Marks.Yes : c.Marks.No;
  m["~22D"] = atran && opt("OM98") ? c.Marks.Yes : c.Marks.No;
  for (int i = 0; i < kMonthSlots; ++i) {
    const QString n = QStringLiteral("~") + QString::number(23 + i);
    m[n + ".Y"] = c.Monthly[i].MECY;
    m[n + ".N"] = c.Monthly[i].MECN;
    m[n + ".B"] = c.Monthly[i].FTC;
    m[n + ".C"] = c.Monthly[i].TEC;
    m[n + ".D"] = c.Monthly[i].AGI;
    m[n + ".E"] = c.Monthly[i].TRI;
  }
  for (int i = 0; i < 30; ++i) {
    const QString n = QStringLiteral("~") + QString::number(36 + i);
    m[n + ".1"] = c.Members[i].Name1;
    m[n + ".2"] = c.Members[i].Name2;
    m[n + ".EIN"] = c.Members[i].EIN;
  }
  return Upper(m);
}

// Has no options, months or members, and reads only the client and the count. Contact and phone
// come before the address here, so the line numbers differ from the 1094-C.
QHash<QString, QString> Transmittal1094BTokens(const TAca1094Context& c) {
  QHash<QString, QString> m;
  auto client = [&](const char* col) { return AcaPrintText(c.Client, QString::fromLatin1(col)); };
  AcaTransmittalFiler(m, c, "~2");
  m["~3"] = client("ACAContact");
  m["~4"] = client("ACATelephone");
  m["~5.1"] = client("Street1");
  m["~5.2"] = client("Street2");
  m["~6"] = AcaTransmittalCity(c);
  m["~7"] = AcaTransmittalState(c);
  m["~8"] = AcaTransmittalZip(c);
  // Prints the count as given; a correction does not turn it into 0 as it does on the 1094-C.
  m["~9"] = QString::number(c.TransmittalCount);
  return Upper(m);
}

}  // namespace aca
