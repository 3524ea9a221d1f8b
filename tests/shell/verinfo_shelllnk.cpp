// Version-block reader and shortcut writer: this program's own block, files without a block or
// without a translation, and desktop entries checked by desktop-file-validate when installed.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "shell/common/ShellLnk.h"
#include "shell/common/VerInfo.h"
#include "tests/common/TestDir.h"

namespace {

// Checks version blocks by building them, placing them among other bytes in a buffer or temporary
// file, and reading them back through TVerInfoRes or its scanning function. The block carried by
// the test program is read both from its executable and directly, and the two must agree. Failures
// are compared by exception type and message through MessageOf. The shortcut tests write desktop
// entries to a temporary folder, compare their lines and, where the validator is installed, pass
// the file to it.
QString WriteLinkFile(const QString& path, const QByteArray& data) {
  QFile f(path);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
  return path;
}

// Builds a reader for the file and returns the message of the expected exception type E or a class
// derived from it. Another standard exception gets a prefix and a missing one gives a fixed text,
// so a comparison fails in both cases and shows what happened.
template <typename E>
QString MessageOf(const QString& file) {
  try {
    TVerInfoRes info(file);
  } catch (const E& e) {
    return QString::fromStdString(e.what());
  } catch (const std::exception& e) {
    return QStringLiteral("wrong exception: ") + QString::fromStdString(e.what());
  }
  return QStringLiteral("no exception");
}

}  // namespace

TEST(VerInfo, ReadsTheBlockCompiledIntoThisProgram) {
  const TVerInfoRes info(QCoreApplication::applicationFilePath());
  EXPECT_EQ(info.LanguageId(), 0x0409);
  EXPECT_EQ(info.CodePage(), 1252);
  EXPECT_EQ(info.GetString(TVerInfoRes::viFileDescription), "Tax Form Preparation for 2015");
  EXPECT_EQ(info.GetString(TVerInfoRes::viProductName), "Formvale 2015");
  EXPECT_EQ(info.GetString(TVerInfoRes::viFileVersion), "24.00");
  EXPECT_EQ(info.GetString(TVerInfoRes::viInternalName), "FV2015");
  EXPECT_EQ(info.GetString(TVerInfoRes::viOriginalFileName), "FV2015.EXE");
  EXPECT_EQ(info.GetString(TVerInfoRes::viProductVersion), "24.00");
  EXPECT_EQ(info.GetString(TVerInfoRes::viServicePack), ".6");
  EXPECT_FALSE(info.GetString(TVerInfoRes::viCompanyName).isEmpty());
  EXPECT_FALSE(info.GetString(TVerInfoRes::viLegalCopyright).isEmpty());
  EXPECT_EQ(info.GetString(TVerInfoRes::viLegalTrademarks), "");  // missing: empty, no error
  EXPECT_EQ(info.GetString(10), "");
  // The service pack is appended to the product version as it stands: "24.00" and ".6" give
  // "24.00.6".
  EXPECT_EQ(FvVersionText(info), "24.00.6");
}

TEST(VerInfo, TheProgramsOwnBlockWithoutReadingTheFile) {
  const TVerInfoRes fromFile(QCoreApplication::applicationFilePath());
  const TVerInfoRes& own = TVerInfoRes::Own();
  EXPECT_EQ(own.LanguageId(), fromFile.LanguageId());
  EXPECT_EQ(own.CodePage(), fromFile.CodePage());
  // The loop relies on the key constants being consecutive from viCompanyName to viServicePack.
  for (int key = TVerInfoRes::viCompanyName; key <= TVerInfoRes::viServicePack; ++key)
    EXPECT_EQ(own.GetString(key), fromFile.GetString(key)) << key;
  EXPECT_EQ(FvVersionText(own), "24.00.6");
}

TEST(VerInfo, TheScanFindsTheFirstBlockAcrossPiecesAndReadsNoFurther) {
  // The 300-digit value makes the block longer than several 64-byte pieces, so it has to be put
  // together from many reads.
  const QByteArray block = TVerInfoRes::BuildBlock({
      {"\\VarFileInfo\\Translation", "040904E4"},
      {"\\StringFileInfo\\040904E4\\ProductVersion", QString(300, QLatin1Char('9'))},
  });
  const QByteArray marker = block.left(16);
  // A second block right behind the first: a scan that returned the later one would fail the
  // startsWith check.
  const QByteArray other = TVerInfoRes::BuildBlock({{"\\VarFileInfo\\Translation", "04070000"}});
  // The marker is 16 bytes long. With 64-byte pieces, 50 bytes before it leave 14 in the first
  // piece and 2 in the next; 49 leave 15 and 1; 48 end it exactly at the edge; 63 leave a single
  // byte; and 64 start it in the second piece.
  const struct {
    int before;  // bytes before the block
    qint64 chunk;
  } cases[] = {
      {0, 64},
      {50, 64},  // the marker across two pieces
      {49, 64},
      {48, 64},
      {63, 64},
      {64, 64},
      {65, 64},
      {1000, 7},  // pieces smaller than the marker
      {3000000, qint64(1) << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " bytes before, pieces of " << c.chunk);
    QByteArray data = QByteArray(c.before, '\x01') + block + other + QByteArray(2000000, '\x02');
    QBuffer file(&data);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Starts true, so the scan has to clear it itself.
    bool failed = true;
    const QByteArray found = verinfo_detail::ReadFromMarker(file, marker, &failed, c.chunk);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(found.startsWith(block)) << "the first block, whole";
    // The result is the 16-byte marker plus a fixed 64 KiB, 65552 bytes in all, whatever the
    // block's own length. The filler behind the blocks makes sure that much is available.
    EXPECT_EQ(found.size(), 16 + 64 * 1024);
    EXPECT_LT(file.pos(), data.size()) << "the rest of the file is not read";
  }
  // Finding no marker is not a failure: the result is empty and the flag is cleared.
  QByteArray none(100000, '\x01');
  QBuffer plain(&none);
  ASSERT_TRUE(plain.open(QIODevice::ReadOnly));
  bool failed = true;
  EXPECT_TRUE(verinfo_detail::ReadFromMarker(plain, marker, &failed, 4096).isEmpty());
  EXPECT_FALSE(failed);
}

TEST(VerInfo, BlockInsideOtherBytesAndOtherTranslation) {
  fvtest::TestDir dir;
  // The translation selects the string table of the same name. The other table comes first, so
  // taking the first ProductVersion found would give "wrong table".
  const QByteArray block = TVerInfoRes::BuildBlock({
      {"\\VarFileInfo\\Translation", "040704B0"},
      {"\\StringFileInfo\\040904E4\\ProductVersion", "wrong table"},
      {"\\StringFileInfo\\040704B0\\ProductVersion", "1.2"},
  });
  const QString file =
      WriteLinkFile(dir.file("fvcs.bin"), QByteArray(5000, '\x01') + block + "tail");
  const TVerInfoRes info(file);
  EXPECT_EQ(info.GetString(TVerInfoRes::viProductVersion), "1.2");
  EXPECT_EQ(info.GetString(TVerInfoRes::viServicePack), "");
}

TEST(VerInfo, Failures) {
  fvtest::TestDir dir;
  const QString plain = WriteLinkFile(dir.file("plain.exe"), "no block in here");
  EXPECT_EQ(MessageOf<ENoVerInfoError>(plain), "No version information for " + plain);

  // The block is there and has a string, but no translation to say which table to use.
  const QString noLanguage = WriteLinkFile(
      dir.file("nolang.exe"),
      TVerInfoRes::BuildBlock({{"\\StringFileInfo\\040904E4\\ProductVersion", "24.00"}}));
  EXPECT_EQ(MessageOf<EVerInfoError>(noLanguage),
            "No language information available for " + noLanguage);

  QByteArray cut = TVerInfoRes::BuildBlock({{"\\VarFileInfo\\Translation", "040904E4"}});
  cut.chop(2);  // the last value and the end mark are missing
  const QString truncated = WriteLinkFile(dir.file("cut.exe"), cut);
  EXPECT_EQ(MessageOf<EVerInfoError>(truncated), "Unable to obtain version info for " + truncated);

  // A file that cannot be opened gives the same type and wording as a truncated block.
  const QString missing = dir.file("missing.exe");
  EXPECT_EQ(MessageOf<EVerInfoError>(missing), "Unable to obtain version info for " + missing);
}

TEST(ShellLnk, QuotesExecArguments) {
  // A blank, quote or dollar sign puts the argument in quotes, and the last two also get a
  // backslash. A percent sign is doubled because it introduces field codes in Exec lines. An empty
  // argument becomes a pair of quotes, since otherwise it would vanish from the command.
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/opt/fv/FV2015", "/opt/fv/FV2015"},
      {"/opt/my fv/FV2015", "\"/opt/my fv/FV2015\""},
      {"a\"b", "\"a\\\"b\""},
      {"$HOME", "\"\\$HOME\""},
      {"100%", "\"100%%\""},
      {"", "\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteExecArgument(c.in), c.out) << c.in;
}

TEST(ShellLnk, WritesAValidDesktopEntry) {
  fvtest::TestDir dir;
  const QString link = dir.file("Formvale 2015.desktop");
  ASSERT_TRUE(CreateShellLink("Formvale 2015", "/opt/Form vale/FV2015", "/opt/Form vale",
                              "/NOSPLASH \"C:\\a b\"", "/opt/Form vale/fv.png", link, 0));
  QFile f(link);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\n"));
  EXPECT_TRUE(text.contains("\nType=Application\n"));
  EXPECT_TRUE(text.contains("\nName=Formvale 2015\n"));
  // The single backslash of the argument is doubled once for quoting in Exec and again for the
  // entry's string escapes, so the file holds four. The program path is quoted for its blank,
  // while Path and Icon below take theirs unquoted.
  EXPECT_TRUE(text.contains("\nExec=\"/opt/Form vale/FV2015\" /NOSPLASH \"C:\\\\\\\\a b\"\n"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("\nPath=/opt/Form vale\n"));
  EXPECT_TRUE(text.contains("\nIcon=/opt/Form vale/fv.png\n"));

  const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
  // The skip ends the test here, after the checks on the text have already run.
  if (validator.isEmpty())
    GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils); check skipped";
  QProcess p;
  p.start(validator, {link});
  ASSERT_TRUE(p.waitForFinished(10000));
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardOutput().toStdString();
  // The message above is only evaluated when its check fails, so after a success the output is
  // still unread at this point.
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  EXPECT_FALSE(out.contains("error")) << out.toStdString();
}

TEST(ShellLnk, FolderThatDoesNotExistGivesFalse) {
  fvtest::TestDir dir;
  EXPECT_FALSE(CreateShellLink("x", "/bin/true", "", "", "", dir.file("nowhere/x.desktop"), 0));
  // The missing folder is not created on the way.
  EXPECT_FALSE(QFile::exists(dir.file("nowhere/x.desktop")));
}

TEST(ShellLnk, SpecialFolders) {
  // The old text shows that a failed lookup empties the path instead of leaving it alone.
  QString path = "stale";
  EXPECT_FALSE(GetSpecialFolderPath(path, 0x7777));
  EXPECT_TRUE(path.isEmpty());
  // The desktop folder follows the XDG user dirs; when it exists we get its path.
  path = "stale";
  const bool has = GetSpecialFolderPath(path, CSIDL_DESKTOPDIRECTORY);
  // Either outcome is accepted, as it depends on the machine, but the return value and the path
  // must agree.
  EXPECT_EQ(has, !path.isEmpty());
  if (has) {
    EXPECT_EQ(path, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
  }
}
