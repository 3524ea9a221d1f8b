// Every kind of file the printing and filing commands write that names a recipient with a TIN
// or an amount, and the files of the installation itself, get their mode from the one rule:
// owner-only (0600) in a single-user installation, the program folder's group (0660) when that
// folder is set-group-id. The table of writers below is run under both set-ups; an older file
// readable by everyone becomes private when it is written again. Per-recipient files named by TIN
// show only its last four digits unless the full number is asked for.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <functional>

#include "core/vexmo/PrivateFiles.h"
#include "efile/ExtensionOfTime.h"
#include "platform/db/Database.h"
#include "platform/report/ReportOutput.h"
#include "printing/PageTargets.h"
#include "printing/RawSink.h"
#include "printing/RecipientPdf.h"
#include "taxchild/FormFiles.h"
#include "tests/common/TestDir.h"

namespace private_outputs_test {

// A failed stat is recorded as a test failure and the zeroed structure is still returned, so the
// caller's comparison of modes reads defined values.
struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
  return st;
}

void DrawPage(fvprint::TPageTarget& t) {
  t.Painter().drawText(QPointF(100, 100), "JOHN DOE 123-45-6789 $1,000.00");
}

// A writer: writes its files into `folder` and names them (empty: it failed).
struct Writer {
  // Used as the trace text and, cut to 12 characters, as the name of the writer's folder.
  const char* what;
  // Must be able to run twice in the same folder, since the test calls it again over its own
  // earlier files.
  std::function<QStringList(const QString& folder)> write;
};

const Writer kWriters[] = {
    {"Print Forms on the PDF printer",
     [](const QString& folder) -> QStringList {
       const QString file = folder + "/1099-MISC (B).pdf";
       auto t = fvprint::OpenPrinterTarget(fvprint::kPdfPrinterName, "doc", false, file);
       // Opening can fail and give no target; the empty list turns that into a reported failure
       // before anything is drawn on a null pointer.
       if (!t) return {};
       DrawPage(*t);
       // The path is reported only once Finish succeeds, so a half-made PDF counts as a failure.
       return t->Finish() ? QStringList{file} : QStringList{};
     }},
    {"Print Forms printed to a file",
     [](const QString& folder) -> QStringList {
       const QString file = folder + "/printed.pdf";
       fvprint::TPrinterPageTarget t("", "doc", false, file);
       // A constructor cannot return a failure, so the target is asked whether it opened before it
       // is painted on.
       if (!t.IsOpen()) return {};
       DrawPage(t);
       return t.Finish() ? QStringList{file} : QStringList{};
     }},
    {"raw print job to a file",
     [](const QString& folder) -> QStringList {
       const QString file = folder + "/laser.prn";
       fvprint::TFileRawSink sink(file);
       sink.BeginDoc("doc");
       sink.WriteBytes("123456789 JOHN DOE");
       sink.EndDoc();
       // The path is returned without a check of its own; if the file were absent, StatOf would
       // report it.
       return {file};
     }},
    {"per-recipient PDFs",
     [](const QString& folder) -> QStringList {
       fvprint::TRecipientPdfOutput out(folder, false, false, QString());
       DrawPage(out.Begin("A1", "SSN:123456789", {}));
       // A second Begin moves on to the next recipient, so the mode is checked on more than the
       // first file of a run.
       DrawPage(out.Begin("A2", "SSN:987654321", {}));
       return out.Finish() ? out.FilesWritten() : QStringList{};
     }},
    {"encrypted per-recipient PDFs and their delivery index",
     [](const QString& folder) -> QStringList {
       // Declared outside the inner block because the output object is given its address, and its
       // Delivery rows are read after that object is gone.
       fvprint::TRecipientPdfRun run;
       QStringList files;
       {
         fvprint::TRecipientPdfOutput out(folder, false, true, "pw", &run);
         DrawPage(out.Begin("G1", "SSN:123456789", {"JOHN DOE", "A1", "j@x.com", "1099-MISC", "ACME"}));
         if (!out.Finish()) return {};
         files = out.FilesWritten();
       }
       // The header row has to come first, followed by the delivery rows collected during the run.
       QStringList list = QStringList{fvprint::TRecipientPdfOutput::DeliveryHeader()} + run.Delivery;
       QStringList list2;
       if (!taxfiles::WritePDFDeliveryIndex(true, true, "1099-MISC", "ABC", folder, list, list2))
         return {};
       // The index names are built from the client ABC and the form 1099-MISC passed above. They
       // are added to the PDFs so that the index files' modes are checked as well.
       return files + QStringList{folder + "/ABC_1099-MISC.csv", folder + "/ABC_1099-MISC.html"};
     }},
    {"report or register to PDF",
     [](const QString& folder) -> QStringList {
       fvreport::ReportPage page;
       // US Letter in points: 8.5 x 72 = 612 and 11 x 72 = 792.
       page.sizePt = QSizeF(612, 792);
       page.addText(QRectF(72, 72, 300, 20), "JOHN DOE 123-45-6789", fvreport::reportFont(10));
       const QString file = folder + "/register.pdf";
       return fvreport::writePdf(file, {page}, "Register") ? QStringList{file} : QStringList{};
     }},
    {"extension-of-time file",
     [](const QString& folder) -> QStringList {
       TExtensionClient client;
       client.TIN = "123456789";
       client.Name1 = "Acme";
       const QString file = WriteExtensionFile(folder, "12ABC", {client}, {2}, false);
       // An empty name is how WriteExtensionFile's failure is recognised here.
       return file.isEmpty() ? QStringList{} : QStringList{file};
     }},
    {"the database and its lock file",
     [](const QString& folder) -> QStringList {
       const QString file = folder + "/FV2015.abs";
       fvdb::Database db;
       db.setFileName(file);
       db.setPassword("k");
       db.connect(true);
       db.disconnect();
       // Both paths are checked after the disconnect, so the lock file has to remain on disk once
       // the database is closed.
       return {file, file + ".lck"};
     }},
};

// The parameter picks the set-up: false leaves the program folder as created, true gives it the
// set-group-id bit. Each test of the suite runs once for each.
class PrivateOutputsTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    QDir().mkpath(program());
    QDir().mkpath(output());
    if (GetParam()) {
      const QByteArray p = QFile::encodeName(program());
      // As root, a group other than the user's own, so that the hand-over shows.
      if (::geteuid() == 0) {
        // The uid of -1 leaves the owner unchanged. Giving a folder to a group one does not belong
        // to needs root, hence the check of the effective user above.
        ASSERT_EQ(::chown(p.constData(), uid_t(-1), 4243), 0);
      }
      // 02000 is the set-group-id bit and 0770 gives full access to owner and group, none to
      // others.
      ASSERT_EQ(::chmod(p.constData(), 02770), 0);
    }
    // Comes after the group and mode are in place, so whatever looks at the folder from here on
    // finds the finished set-up.
    Vexmo::SetInstallationFolder(program());
    ::umask(022);
  }
  // The installation folder is not part of the fixture and would outlive it, so it is cleared to
  // keep later tests from inheriting this one's path.
  void TearDown() override { Vexmo::SetInstallationFolder(QString()); }
  QString program() const { return dir.file("prog"); }
  QString output() const { return dir.file("out"); }
  fvtest::TestDir dir;
};

TEST_P(PrivateOutputsTest, EveryWriterGivesItsFilesTheInstallationsMode) {
  const bool shared = GetParam();
  // Neither mode arises by default under the umask of 022 from SetUp: an ordinary 0666 creation
  // gives 0644, and a plain request for 0660 gives 0640.
  const unsigned want = shared ? 0660u : 0600u;
  // Read from the folder rather than written as 4243, because without root the folder keeps the
  // group it was created with.
  const gid_t group = StatOf(program()).st_gid;
  for (const Writer& w : kWriters) {
    SCOPED_TRACE(w.what);
    // The two "Print Forms" writers both shorten to "Print_Forms_" and share a folder. That works
    // because their file names differ, which a new writer with a similar description must also
    // ensure.
    const QString folder = output() + "/" + QString::fromLatin1(w.what).left(12).replace(' ', '_');
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList files = w.write(folder);
    // With an empty list the loops below would check nothing and pass.
    ASSERT_FALSE(files.isEmpty()) << "nothing written";
    for (const QString& f : files) {
      const struct stat st = StatOf(f);
      // The mask drops the file type and the set-id bits, leaving the nine permission bits to
      // compare.
      EXPECT_EQ(st.st_mode & 0777, want) << f.toStdString();
      if (shared) {
        EXPECT_EQ(st.st_gid, group) << f.toStdString();
      }
    }
    // Written again over files everyone may read: private again, and nothing else left.
    for (const QString& f : files) ::chmod(QFile::encodeName(f).constData(), 0644);
    ASSERT_FALSE(w.write(folder).isEmpty());
    for (const QString& f : files)
      EXPECT_EQ(StatOf(f).st_mode & 0777, want) << "again: " << f.toStdString();
    // QDir leaves out dot files unless Hidden is given, so without the flag a leftover temporary
    // file with such a name would go unnoticed.
    EXPECT_TRUE(QDir(folder).entryList({"*.fvtmp*"}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(SingleUserAndShared, PrivateOutputsTest, ::testing::Bool(),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // suffixes, and they must differ from each other.
                           return std::string(info.param ? "GroupShared" : "SingleUser");
                         });

TEST(RecipientPdfNames, ATinNamesAFileByItsLastFourDigitsUnlessTheFullNumberIsChosen) {
  struct Case {
    const char* field;
    bool full;
    const char* value;
    const char* file;
  } cases[] = {
      {"TIN", false, "123-45-6789", "XXXXX6789.pdf"},
      {"TIN", false, "123456789", "XXXXX6789.pdf"},
      {"SSN", false, "987654321", "XXXXX4321.pdf"},
      {"TIN", true, "123456789", "123456789.pdf"},
      {"TIN", false, "", "UNKNOWN.pdf"},
      {"Account", false, "AC123456789", "AC123456789.pdf"},  // not a TIN: as it stands
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.value);
    // A new folder for each case, so that the listing at the end can be compared with exactly one
    // name.
    fvtest::TestDir dir;
    fvprint::TRecipientPdfTarget target(dir.path(), c.field, false, false, QString());
    // Set before StartRecipient, which receives the value that the file name is made from.
    target.SetFullTinNames(c.full);
    target.StartRecipient(c.value, "", {}, false);
    DrawPage(target);
    ASSERT_TRUE(target.Finish()) << target.ErrorText().toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({c.file}));
  }
  // Two recipients whose numbers end alike get files of their own.
  fvtest::TestDir dir;
  fvprint::TRecipientPdfTarget target(dir.path(), "TIN", false, false, QString());
  target.StartRecipient("111116789", "SSN:111116789", {}, false);
  DrawPage(target);
  target.StartRecipient("222226789", "SSN:222226789", {}, false);
  DrawPage(target);
  ASSERT_TRUE(target.Finish());
  // Both numbers shorten to XXXXX6789, so the second file takes the suffix _2 instead of replacing
  // the first.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"XXXXX6789.pdf", "XXXXX6789_2.pdf"}));
}

}  // namespace private_outputs_test
