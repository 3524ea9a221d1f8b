// Client import against bad input and crashes: a line holding a NUL or another control
// character, or an over-long line, is refused with its line number and no client is stored; a
// client and its state ids are written together, so an import killed at any moment leaves no
// client without its state ids (and no state ids without their client); the client export is
// readable by its owner only.
//
// The killed import runs in a child process: this test program itself, started with a filter on
// the helper test below, which does nothing unless FV_CLIENT_IMPORT_CHILD names the folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include "clients/ClientImport.h"
#include "core/vexmo/PrivateFiles.h"
#include "dialogs/ExportOptions.h"
#include "tests/clients/clientdata_fixture.h"

namespace client_import_bad_input_test {

using clientdata::ClientDataTest;
using clientdata::ImportLine;

class ClientImportBadInputTest : public ClientDataTest {
 protected:
  QString WriteBytes(const QString& name, const QByteArray& bytes) {
    QFile file(dir.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return file.fileName();
  }
};

TEST_F(ClientImportBadInputTest, ControlCharactersAndOverLongLinesAreRefusedWithTheLine) {
  struct Case {
    const char* what;
    QByteArray name;  // field 2 (the name) of the bad line
    QString error;    // the "Error:" part of the box
  } cases[] = {
      {"NUL", QByteArray("Acme\0Supply", 11), "Control character #0 at position "},
      {"tab", "Acme\tSupply", "Control character #9 at position "},
      {"bell", "Acme\aSupply", "Control character #7 at position "},
      {"escape", "Acme\x1bSupply", "Control character #27 at position "},
      {"delete", "Acme\x7fSupply", "Control character #127 at position "},
      {"byte 0x90 (no character in Windows-1252)", "Acme\x90Supply",
       "Control character #144 at position "},
      {"carriage return inside the line", "Acme\rSupply", "Control character #13 at position "},
      {"over-long line", QByteArray(40000, 'A'), "Line longer than 32768 characters"},
  };
  Batch();
  for (const Case& c : cases) {
    for (int at : {1, 3}) {
      SCOPED_TRACE(std::string(c.what) + " on line " + std::to_string(at));
      script.clear();
      QByteArray bytes;
      for (int n = 1; n <= 3; ++n) {
        const QString id = "G" + QString::number(n);
        QByteArray line = Vexmo::ToCp1252(ImportLine(id));
        if (n == at) line.replace(Vexmo::ToCp1252("Acme Supply " + id), c.name);
        bytes += line + "\r\n";
      }
      const QString file = WriteBytes("bad.txt", bytes);
      EXPECT_NO_THROW(ImportClientFile(context, file));
      const QStringList texts = script.texts();
      ASSERT_EQ(texts.size(), 1) << texts.join(" | ").toStdString();
      EXPECT_EQ(script.prompts()[0].caption, "Import failed!");
      EXPECT_TRUE(texts[0].contains("Error: " + c.error)) << texts[0].toStdString();
      EXPECT_TRUE(texts[0].contains("\rRecord: " + QString::number(at))) << texts[0].toStdString();
      EXPECT_EQ(Count("SELECT COUNT(*) FROM {Client}"), 0);
      EXPECT_EQ(Count("SELECT COUNT(*) FROM {CSID}"), 0);
    }
  }
}

// The three state ids every client of the crash test carries.
QString CrashLine(int round, int n) {
  return ImportLine(QString("R%1N%2").arg(round).arg(n),
                    {{31, "CA"}, {32, "111"}, {33, "NY"}, {34, "222"}, {35, "OR"}, {36, "333"}});
}
constexpr int kCrashClients = 400;

// The helper import of the crash test: imports the file into the database of the given program
// folder, saying "ROW n" as each client begins, until it is killed.
TEST_F(ClientImportBadInputTest, ChildImport) {
  const QString folder = qEnvironmentVariable("FV_CLIENT_IMPORT_CHILD");
  if (folder.isEmpty()) GTEST_SKIP() << "only run as the child of the crash test";
  dm.reset();
  key = fvdm::LoadOrCreateInstallationKey(folder);
  settings.ProgramFolder = folder;
  settings.DatabasePath = folder + "/2015DATA/FV2015.abs";
  settings.DatabasePassword = key;
  Batch();
  int row = 0;
  context.ProcessEvents = [&row] {
    std::printf("ROW %d\n", ++row);
    std::fflush(stdout);
  };
  script.answer(fvui::DialogResult::Yes, "record(s).");
  ImportClientFile(context, qEnvironmentVariable("FV_CLIENT_IMPORT_FILE"));
  std::printf("DONE\n");
  std::fflush(stdout);
}

TEST_F(ClientImportBadInputTest, AnImportKilledAtAnyMomentLeavesNoClientWithoutItsStateIds) {
  Open();  // the schema, then the file is the child's alone
  dm.reset();
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    QStringList lines;
    for (int n = 0; n < kCrashClients; ++n) lines << CrashLine(round, n);
    const QString file = WriteLines("crash.txt", lines);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("FV_CLIENT_IMPORT_CHILD", dir.path());
    env.insert("FV_CLIENT_IMPORT_FILE", file);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=ClientImportBadInputTest.ChildImport"});
    ASSERT_TRUE(child.waitForStarted(20000));
    // Killed somewhere after the first twenty clients, at a moment of chance inside a client.
    const int killAt = 20 + round * 7;
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (!out.contains("ROW " + QByteArray::number(killAt) + "\n") && !out.contains("DONE") &&
           clock.elapsed() < 60000) {
      child.waitForReadyRead(200);
      out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ROW ")) << out.right(300).toStdString();
    QThread::usleep(QRandomGenerator::global()->bounded(8000));
    child.kill();
    child.waitForFinished(10000);

    auto db = Peek();  // the first connection rolls back what the child left unfinished
    const int clients = db->selectValue("SELECT COUNT(*) FROM {Client}").toInt();
    EXPECT_GT(clients, 0);
    EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {Client} WHERE Id NOT IN "
                              "(SELECT ClientID FROM {CSID})")
                  .toInt(),
              0)
        << "a client without its state ids";
    EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {CSID} WHERE ClientID NOT IN "
                              "(SELECT Id FROM {Client})")
                  .toInt(),
              0)
        << "state ids without their client";
    EXPECT_EQ(db->selectValue("SELECT COUNT(*) FROM {CSID}").toInt(), 3 * clients);
  }
}

TEST_F(ClientImportBadInputTest, TheClientExportIsReadableByItsOwnerOnly) {
  Vexmo::SetInstallationFolder(dir.path());
  Batch();
  script.answer(fvui::DialogResult::Yes);
  ASSERT_EQ(ImportClientFile(context, WriteLines("one.txt", {ImportLine("P1")})).Imported, 1);
  fvdb::Table list(dm->ZADOVeroDoreBase);
  list.setTableName("Client");
  list.setIndexName("CLIENT");
  list.open();
  TfmExportOptions dialog;
  const QString out = dir.file("clients.csv");
  WriteClientExport(list, nullptr, dialog, out, {"Id", "TIN"}, true);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(out).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  Vexmo::SetInstallationFolder(QString());
}

}  // namespace client_import_bad_input_test
