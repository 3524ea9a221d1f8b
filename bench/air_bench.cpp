// Benchmark of the health-coverage e-file runs (run by hand, never by the tests): File >
// "Electronic Reporting..." of the 1095-C window (self-insured employer, five covered individuals
// per employee) and of the 1095-B window (responsible individual covered, four more covered
// individuals per return) on N returns, against the plainest same work in the same run: one raw
// SQLite scan of the returns the run files (marked for e-filing, not void, in the window's order)
// with a look-up of each return's covered individuals through the detail table's RGuid index,
// each return's elements appended to one write buffer as the program writes them (the same
// bytes), written and synced into place, then the file checked against the IRS schema with
// libxml2 (the program checks every transmittal before it calls it ready). The covered
// individuals come in the detail table's order (by name), as the program writes them. The
// reference's returns are compared with the program's after the clocks stop (they must be the same
// bytes). The figure of ours includes the options dialogs (answered at once) and the closing
// message; also the process's memory growth during the run. One line per form and size:
//   AIR run 1095-C (<n> returns): ours=<s> s reference=<s> s ratio=<ours/reference>
//
//   air_bench [--server] [returns ...]     defaults: 10000 100000
// With --server the program runs on the database server (FV_BENCH_PG, else FV_TEST_PG, else a
// throwaway cluster; a database of its own for each run), and so does the reference.
#include <fcntl.h>
#include <libxml/xmlschemas.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QDialog>
#include <QFile>
#include <cstring>
#include <string>

#include "forms/1095b/fm1095B.h"
#include "forms/1095c/fm1095C.h"
#include "forms/aca/XMLOptions.h"
#include "server_bench.h"
#include "window_bench.h"

namespace air_bench {

const char* const kFirst[] = {"ANN", "BOB", "CARL", "DANA", "EVE", "FRANK", "GINA", "HAL",
                              "IDA", "JACK", "KIM", "LEO", "MIA", "NED", "OLGA", "PAT"};
const char* const kLast[] = {"SMITH", "JONES", "BROWN", "LEE", "DIAZ", "WHITE", "KING", "YOUNG",
                             "HILL", "GREEN", "ADAMS", "BAKER", "NELSON", "CARTER", "REED"};
constexpr int kCoveredC = 5, kCoveredB = 4;

struct Form {
  bool c;  // 1095-C, else 1095-B
  QString master() const { return c ? QStringLiteral("T5CMABC") : QStringLiteral("T5BMABC"); }
  QString detail() const { return c ? QStringLiteral("T5CDABC") : QStringLiteral("T5BDABC"); }
  int covered() const { return c ? kCoveredC : kCoveredB; }
};

// N returns and their covered individuals (stored in an order other than their returns').
void AddReturns(const Form& form, int n) {
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  const QString prefix = form.master().left(4);
  if (!FVDM->EnsureFormTable(prefix, QStringLiteral("ABC")) ||
      !FVDM->EnsureFormTable(form.detail().left(4), QStringLiteral("ABC")))
    std::exit(1);
  db.startTransaction();
  const QString extra = form.c ? QStringLiteral(", JTDC, JTDP, SelfInsured")
                               : QStringLiteral(", OriginOfPolicy, JTD");
  const QString extraValues = form.c ? QStringLiteral(", '1E', :share, 1")
                                     : QStringLiteral(", 'C', 1");
  fvdb::Statement ins = db.prepare(
      QStringLiteral("INSERT INTO {") + form.master() +
      QStringLiteral("} (Counter, Id, TINType, TIN, FirstName, LastName, Street, City, State, "
                     "Zip, Summary, Mag, Void, RGuid") +
      extra +
      QStringLiteral(") VALUES (:Counter, 'ABC', 'SSN', :TIN, :First, :Last, :Street, "
                     "'SPRINGFIELD', 'IL', '62701', 1, :Mag, :Void, :RGuid") +
      extraValues + QStringLiteral(")"));
  for (int i = 0; i < n; ++i) {
    QVariantMap v{{"Counter", db.nextAutoInc(form.master())},
                  {"TIN", QString::number(100000000 + i)},
                  {"First", QLatin1String(kFirst[i % 16])},
                  {"Last", QLatin1String(kLast[i % 15])},
                  {"Street", QStringLiteral("%1 MAIN ST").arg(i % 9000 + 1)},
                  {"Mag", qint64(i % 20 != 0)},
                  {"Void", qint64(i % 97 == 0)},
                  {"RGuid", QStringLiteral("G%1").arg(i, 9, 10, QChar(u'0'))}};
    if (form.c) v.insert(QStringLiteral("share"), qint64(951200));
    ins.rebind(v);
    ins.step();
  }
  fvdb::Statement det = db.prepare(
      QStringLiteral("INSERT INTO {") + form.detail() +
      QStringLiteral("} (Counter, RGuid, FirstName, LastName, TIN, JTD) VALUES (:Counter, :RGuid, "
                     ":First, :Last, :TIN, 1)"));
  // Interleaved: the k-th individual of every return, then the next; each numbered as the
  // window numbers a row it adds.
  for (int k = 0; k < form.covered(); ++k)
    for (int i = 0; i < n; ++i) {
      det.rebind({{"Counter", db.nextAutoInc(form.detail())},
                  {"RGuid", QStringLiteral("G%1").arg(i, 9, 10, QChar(u'0'))},
                  {"First", QLatin1String(kFirst[(i + k + 3) % 16])},
                  {"Last", QLatin1String(kLast[i % 15])},
                  {"TIN", QString::number(500000000 + i * 8 + k)}});
      det.step();
    }
  db.commit();
}

// The plain writer of the reference: indentation and CR LF as the program's files have them.
struct Out {
  std::string b;
  int fd = -1;
  void Line(int depth, const char* text) {
    b.append(size_t(depth) * 2, ' ');
    b += text;
    b += "\r\n";
    Flush();
  }
  void El(int depth, const char* name, const unsigned char* value, int n) {
    b.append(size_t(depth) * 2, ' ');
    b += '<';
    b += name;
    b += '>';
    b.append(reinterpret_cast<const char*>(value), size_t(n));
    b += "</";
    b += name;
    b += ">\r\n";
  }
  void El(int depth, const char* name, const char* value) {
    El(depth, name, reinterpret_cast<const unsigned char*>(value), int(std::strlen(value)));
  }
  // The filer's name group, name control and TIN type at `depth`.
  void FilerName(int depth) {
    Line(depth, "<BusinessName>");
    El(depth + 1, "BusinessNameLine1Txt", "ACME CORP");
    Line(depth, "</BusinessName>");
    El(depth, "BusinessNameControlTxt", "ACME");
    El(depth, "irs:TINRequestTypeCd", "BUSINESS_TIN");
  }
  // The filer's US address at `depth`.
  void FilerAddress(int depth) {
    Line(depth, "<MailingAddressGrp>");
    Line(depth + 1, "<USAddressGrp>");
    El(depth + 2, "AddressLine1Txt", "1 Factory Rd");
    El(depth + 2, "irs:CityNm", "Springfield");
    El(depth + 2, "USStateCd", "IL");
    El(depth + 2, "irs:USZIPCd", "62701");
    Line(depth + 1, "</USAddressGrp>");
    Line(depth, "</MailingAddressGrp>");
  }
  void Flush() {
    if (b.size() < 256 * 1024) return;
    if (::write(fd, b.data(), b.size()) != ssize_t(b.size())) std::exit(1);
    b.clear();
  }
};

// Scan + write + sync + rename + schema check; the seconds of writing alone in `writeOnly`.
double Reference(const Form& form, const QString& path, double* writeOnly) {
  QElapsedTimer t;
  t.start();
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  fvdb::Statement scan = db.prepare(
      QStringLiteral("SELECT RGuid, FirstName, LastName, TIN, Street, City, State, Zip FROM {") +
      form.master() + QStringLiteral("} WHERE Mag = 1 AND IFNULL(Void, 0) = 0 ORDER BY Counter"));
  fvdb::Statement covered = db.prepare(
      QStringLiteral("SELECT FirstName, LastName, TIN FROM {") + form.detail() +
          QStringLiteral("} WHERE RGuid COLLATE NOCASE = :g ORDER BY LastName COLLATE NOCASE, "
                         "FirstName COLLATE NOCASE, MiddleInitial COLLATE NOCASE, Counter"),
      {{"g", QString()}});
  const fvdb::Statement& st = scan;
  const int guidAt = covered.parameterIndex(QStringLiteral(":g"));
  const QByteArray temp = QFile::encodeName(path + QStringLiteral(".new"));
  Out o;
  o.fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (o.fd < 0) std::exit(1);
  o.b.reserve(512 * 1024);
  const char* ns = form.c ? "form1094-1095Ctransmitterupstreammessage"
                          : "form1094-1095Btransmitterupstreammessage";
  o.Line(0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  const std::string root =
      std::string("<n1:Form109495") + (form.c ? "C" : "B") +
      "TransmittalUpstream xmlns=\"urn:us:gov:treasury:irs:ext:aca:air:7.0\" "
      "xmlns:irs=\"urn:us:gov:treasury:irs:common\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
      "xmlns:n1=\"urn:us:gov:treasury:irs:msg:" + ns + "\" xsi:schemaLocation=\"urn:us:gov:treasury:irs:msg:" +
      ns + " IRS-Form1094-1095" + (form.c ? "C" : "B") + "TransmitterUpstreamMessage.xsd\">";
  o.Line(0, root.c_str());
  o.Line(1, form.c ? "<Form1094CUpstreamDetail recordType=\"String\" lineNum=\"0\">"
                   : "<Form1094BUpstreamDetail recordType=\"String\" lineNum=\"0\">");
  // The 1094 part (the program writes the same from the client row).
  o.El(2, "SubmissionId", "1");
  o.El(2, "irs:TaxYr", "2015");
  int count = 0;
  {
    fvdb::Statement n = db.prepare(QStringLiteral("SELECT COUNT(*) FROM {") + form.master() +
                                   QStringLiteral("} WHERE Mag = 1 AND IFNULL(Void, 0) = 0"));
    n.step();
    count = int(n.columnInt64(0));
  }
  const std::string counted = std::to_string(count);
  if (form.c) {
    o.El(2, "CorrectedInd", "0");
    o.Line(2, "<EmployerInformationGrp>");
    o.FilerName(3);
    o.El(3, "irs:EmployerEIN", "111111111");
    o.FilerAddress(3);
    o.Line(3, "<ContactNameGrp>");
    o.El(4, "PersonFirstNm", "JO");
    o.El(4, "PersonLastNm", "RAY");
    o.Line(3, "</ContactNameGrp>");
    o.El(3, "ContactPhoneNum", "2175550100");
    o.Line(2, "</EmployerInformationGrp>");
    o.El(2, "Form1095CAttachedCnt", counted.c_str());
    o.El(2, "AuthoritativeTransmittalInd", "0");
  } else {
    o.FilerName(2);
    o.El(2, "irs:EmployerEIN", "111111111");
    o.Line(2, "<ContactNameGrp>");
    o.El(3, "PersonFirstNm", "JO");
    o.El(3, "PersonLastNm", "RAY");
    o.Line(2, "</ContactNameGrp>");
    o.El(2, "ContactPhoneNum", "2175550100");
    o.FilerAddress(2);
    o.El(2, "Form1095BAttachedCnt", counted.c_str());
  }
  const auto text = [&st](int i) {
    return reinterpret_cast<const unsigned char*>(st.columnText(i).data());
  };
  const auto len = [&st](int i) { return int(st.columnText(i).size()); };
  auto address = [&](int depth) {
    o.Line(depth, "<MailingAddressGrp>");
    o.Line(depth + 1, "<USAddressGrp>");
    o.El(depth + 2, "AddressLine1Txt", text(4), len(4));
    o.El(depth + 2, "irs:CityNm", text(5), len(5));
    o.El(depth + 2, "USStateCd", text(6), len(6));
    o.El(depth + 2, "irs:USZIPCd", text(7), len(7));
    o.Line(depth + 1, "</USAddressGrp>");
    o.Line(depth, "</MailingAddressGrp>");
  };
  auto person = [&](int depth, const char* group, const unsigned char* first, int nf,
                    const unsigned char* last, int nl) {
    std::string open = std::string("<") + group + ">", close = std::string("</") + group + ">";
    o.Line(depth, open.c_str());
    o.El(depth + 1, "PersonFirstNm", first, nf);
    o.El(depth + 1, "PersonLastNm", last, nl);
    o.Line(depth, close.c_str());
  };
  auto coveredGroup = [&](const unsigned char* first, int nf, const unsigned char* last, int nl,
                          const unsigned char* tin, int nt) {
    o.Line(3, "<CoveredIndividualGrp>");
    person(4, "CoveredIndividualName", first, nf, last, nl);
    o.El(4, "irs:TINRequestTypeCd", "INDIVIDUAL_TIN");
    o.El(4, "irs:SSN", tin, nt);
    o.El(4, "CoveredIndividualAnnualInd", "1");
    o.Line(3, "</CoveredIndividualGrp>");
  };
  int record = 0;
  while (scan.step()) {
    const std::string id = std::to_string(++record);
    o.Line(2, form.c ? "<Form1095CUpstreamDetail recordType=\"String\" lineNum=\"0\">"
                     : "<Form1095BUpstreamDetail recordType=\"String\" lineNum=\"0\">");
    o.El(3, "RecordId", id.c_str());
    o.El(3, "CorrectedInd", "0");
    o.El(3, "irs:TaxYr", "2015");
    if (form.c) {
      o.Line(3, "<EmployeeInfoGrp>");
      person(4, "OtherCompletePersonName", text(1), len(1), text(2), len(2));
      o.El(4, "irs:TINRequestTypeCd", "INDIVIDUAL_TIN");
      o.El(4, "irs:SSN", text(3), len(3));
      address(4);
      o.Line(3, "</EmployeeInfoGrp>");
      o.El(3, "ALEContactPhoneNum", "2175550101");
      o.Line(3, "<EmployeeOfferAndCoverageGrp>");
      o.El(4, "AnnualOfferOfCoverageCd", "1E");
      o.El(4, "AnnlShrLowestCostMthlyPremAmt", "95.12");
      o.Line(3, "</EmployeeOfferAndCoverageGrp>");
      o.El(3, "CoveredIndividualInd", "1");
    } else {
      o.Line(3, "<ResponsibleIndividualGrp>");
      person(4, "ResponsibleIndividualName", text(1), len(1), text(2), len(2));
      o.El(4, "irs:TINRequestTypeCd", "INDIVIDUAL_TIN");
      o.El(4, "irs:SSN", text(3), len(3));
      address(4);
      o.El(4, "PolicyOriginCd", "C");
      o.Line(3, "</ResponsibleIndividualGrp>");
      o.Line(3, "<IssuerInfoGrp>");
      o.FilerName(4);
      o.El(4, "irs:EIN", "111111111");
      o.El(4, "ContactPhoneNum", "2175550101");
      o.FilerAddress(4);
      o.Line(3, "</IssuerInfoGrp>");
      coveredGroup(text(1), len(1), text(2), len(2), text(3), len(3));
    }
    covered.reset();
    covered.bindText(guidAt, QByteArrayView(reinterpret_cast<const char*>(text(0)), len(0)));
    const auto ctext = [&covered](int i) {
      return reinterpret_cast<const unsigned char*>(covered.columnText(i).data());
    };
    const auto clen = [&covered](int i) { return int(covered.columnText(i).size()); };
    while (covered.step())
      coveredGroup(ctext(0), clen(0), ctext(1), clen(1), ctext(2), clen(2));
    o.Line(2, form.c ? "</Form1095CUpstreamDetail>" : "</Form1095BUpstreamDetail>");
  }
  o.Line(1, form.c ? "</Form1094CUpstreamDetail>" : "</Form1094BUpstreamDetail>");
  o.Line(0, form.c ? "</n1:Form109495CTransmittalUpstream>" : "</n1:Form109495BTransmittalUpstream>");
  if (::write(o.fd, o.b.data(), o.b.size()) != ssize_t(o.b.size())) std::exit(1);
  ::fsync(o.fd);
  ::close(o.fd);
  ::rename(temp.constData(), QFile::encodeName(path).constData());
  *writeOnly = window_bench::Seconds(t);
  // The schema check of the whole file (the schema compiled at its first use, kept).
  static xmlSchemaPtr schema[2] = {nullptr, nullptr};
  xmlSchemaPtr& s = schema[form.c ? 1 : 0];
  if (!s) {
    const QByteArray xsd = QByteArray(FV_AIR_SCHEMAS "/2015/MSG/") +
                           (form.c ? "IRS-Form1094-1095CTransmitterUpstreamMessage.xsd"
                                   : "IRS-Form1094-1095BTransmitterUpstreamMessage.xsd");
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(xsd.constData());
    s = xmlSchemaParse(p);
    xmlSchemaFreeParserCtxt(p);
  }
  xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
  const int verdict = xmlSchemaValidateFile(v, QFile::encodeName(path).constData(), 0);
  xmlSchemaFreeValidCtxt(v);
  if (verdict != 0) std::fprintf(stderr, "the reference's file is not valid (%d)\n", verdict);
  // The schema is compiled at its first use in the process, as the program compiles it.
  return window_bench::Seconds(t);
}

// From the first return's element to the end of the last return: the part both files share.
QByteArray Returns(const QString& path, bool c) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray all = f.readAll();
  const QByteArray open = c ? "<Form1095CUpstreamDetail " : "<Form1095BUpstreamDetail ";
  const QByteArray close = c ? "</Form1095CUpstreamDetail>" : "</Form1095BUpstreamDetail>";
  const qsizetype from = all.indexOf(open), to = all.lastIndexOf(close);
  if (from < 0 || to < 0) return {};
  return all.mid(from, to + close.size() - from);
}

}  // namespace air_bench

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  using air_bench::Form;
  const bool onServer = argc > 1 && QByteArray(argv[1]) == "--server";
  std::unique_ptr<server_bench::Server> server;
  if (onServer) server = std::make_unique<server_bench::Server>();
  // The sizes follow the option (its place stands for the program's name).
  const int skip = onServer ? 1 : 0;
  for (const int n : window_bench::Sizes(argc - skip, argv + skip)) {
    for (const Form form : {Form{true}, Form{false}}) {
      std::unique_ptr<server_bench::BenchDatabase> base;
      if (server) {
        base = std::make_unique<server_bench::BenchDatabase>(server->connection());
        server_bench::StartProgramsOn(base->connection());
      }
      window_bench::Run run;
      if (server) server_bench::CheckOnServer(FVDM->ZADOVeroDoreBase);
      Tfv1095C::Register();
      Tfv1095B::Register();
      fvdb::Table& client = FVDM->Client;
      client.edit();
      for (const auto& [column, value] :
           std::initializer_list<std::pair<const char*, const char*>>{
               {"ACATelephone", "2175550100"},
               {"ACAFirstName", "JO"},
               {"ACALastName", "RAY"},
               {"TelephoneForQuestions", "2175550101"}})
        client.fieldByName(QLatin1String(column)).setAsString(QLatin1String(value));
      client.post();
      air_bench::AddReturns(form, n);
      fvMain->OpenFormWindow(form.c ? fi1095C : fi1095B);
      QCoreApplication::processEvents();
      fvform::TFormWindow* w =
          form.c ? static_cast<fvform::TFormWindow*>(fv1095C.data()) : fv1095B.data();
      if (!w) {
        std::fprintf(stderr, "the window did not open\n");
        return 1;
      }
      w->FormActivate();
      const QString out = run.dir.path() + QStringLiteral("/out");
      QDir().mkpath(out);
      double writeOnly = 0;
      const QString refPath = run.dir.path() + QStringLiteral("/ref.xml");
      const double reference = air_bench::Reference(form, refPath, &writeOnly);
      if (form.c) run.script.answerDialog(QDialog::Accepted, {}, QStringLiteral("1094-C Options"));
      run.script.answerDialog(QDialog::Accepted, [&](QDialog& d) {
        static_cast<TfmXMLOptionsDlg&>(d).SetDestination(out);
      });
      QAction* item = w->MenuItem(QStringLiteral("Electronic Reporting..."));
      if (!item) {
        std::fprintf(stderr, "no menu item\n");
        return 1;
      }
      window_bench::ResetPeak();
      const double before = window_bench::Megabytes("VmRSS:");
      QElapsedTimer t;
      t.start();
      window_bench::Run::Command([&] { item->trigger(); });
      const double ours = window_bench::Seconds(t);
      const double peak = window_bench::Megabytes("VmHWM:");
      const QStringList files = QDir(out).entryList({QStringLiteral("*.xml")}, QDir::Files);
      QStringList shown;
      for (const fvui::PromptRecord& r : run.script.prompts()) shown << r.caption + QLatin1Char(' ') + r.text;
      const QString said = shown.join(QStringLiteral(" | "));
      // Past 100 MiB the run writes the whole file and then says the IRS takes no file so large.
      if (files.size() != 1 || !(said.contains(QStringLiteral("ready for manifesting")) ||
                                 said.contains(QStringLiteral("exceeds maximum allowed"))))
        std::fprintf(stderr, "the run did not finish: %s\n", qPrintable(said));
      run.script.clear();
      const QByteArray label = QByteArray("AIR run ") + (form.c ? "1095-C" : "1095-B") + " (" +
                               QByteArray::number(n) + " returns)";
      window_bench::Report(label.constData(), ours, reference);
      const QByteArray mine =
          files.isEmpty() ? QByteArray() : air_bench::Returns(out + QLatin1Char('/') + files[0], form.c);
      const QByteArray theirs = air_bench::Returns(refPath, form.c);
      std::printf("  %s: %.1f MB written, the reference's returns %s; reference without the schema "
                  "check %.3f s (ratio %.2f); memory %.0f MB before the run, peak %.0f MB (+%.0f MB)\n",
                  label.constData(), double(mine.size()) / 1e6,
                  mine == theirs && !mine.isEmpty() ? "the same bytes" : "DIFFERENT", writeOnly,
                  writeOnly > 0 ? ours / writeOnly : 0.0, before, peak, peak - before);
      if (mine != theirs)
        for (qsizetype i = 0; i < mine.size() && i < theirs.size(); ++i)
          if (mine.at(i) != theirs.at(i)) {
            std::printf("  first difference at byte %lld: ours \"%s\" reference \"%s\"\n",
                        static_cast<long long>(i), mine.mid(std::max<qsizetype>(0, i - 80), 160).constData(),
                        theirs.mid(std::max<qsizetype>(0, i - 80), 160).constData());
            break;
          }
      std::fflush(stdout);
      delete w;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }
  return 0;
}
