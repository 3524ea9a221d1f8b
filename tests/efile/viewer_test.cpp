// Tests of the transmittal viewer's load and validity check, Form 4804 data, and the IRS8809
// extension-of-time file.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/efile/FireReader.h"
#include "tests/common/TestDir.h"
#include "efile/ExtensionOfTime.h"
#include "efile/MagViewer.h"
#include "efile/MagWriters.h"

namespace {

// Writes one payer with two payees per group and returns the bytes of the resulting IRSTAX, or an
// empty array if it can't be opened. Each group gets a new TMagForm on the same folder, so the
// groups pile up in one file in the order given.
QByteArray Write(const QString& folder, const QList<std::pair<QString, QString>>& groups) {
  for (const auto& [form, payer] : groups) {
    TMagForm w(form);
    // From the second group on the file already exists; answering Append keeps the earlier groups,
    // which the record numbers in the tests depend on.
    w.OnExisting = [](const QString&, const QList<TFilerListItem>&, bool) {
      return TMagBase::ExistingChoice{TMagBase::ExistingChoice::Append, 0};
    };
    w.SetFileName(folder);
    EXPECT_TRUE(w.Open());
    w.TPaymentYear = "2015";
    w.TTransmitterTIN = "361234567";
    w.TTransmitterControlCode = "12ABC";
    w.TCompanyZip = "606011234";
    w.TContactPhone = "3125550000";
    w.TContactEmail = "Pat@Example.com";
    w.APayerName = payer;
    w.WritePayer();
    for (const char* name : {"Ann Bee", "Cy Dee"}) {
      w.BPayeeName = name;
      w.BAmount[0] = Currency::fromUnits(5);
      w.WritePayee();
    }
    // The closing calls follow the payees. State totals add no record here, so a single group
    // gives six records: T, A, two B, C and F.
    w.WriteEndOfPayer();
    w.WriteStateTotals();
    w.FinishTransmittal();
  }
  QFile f(folder + "/IRSTAX");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(TransmittalViewer, LoadsTreeAnd4804Data) {
  fvtest::TestDir dir;
  const QByteArray content =
      Write(dir.path(), {{"1099-MISC", "Acme"}, {"1099-K", "Beta"}, {"1099-MISC", "Gamma"}});
  EXPECT_TRUE(CheckTransmittal(content).isEmpty())
      << CheckTransmittal(content).join("; ").toStdString();
  const TTransmittalContents t = LoadTransmittal(dir.file("IRSTAX"));
  ASSERT_TRUE(t.valid);
  ASSERT_EQ(t.forms.size(), 2);
  EXPECT_EQ(t.forms[0].text, "1099-K");  // the viewer's form order, empty forms dropped
  EXPECT_EQ(t.forms[1].text, "1099-MISC");
  ASSERT_EQ(t.forms[1].children.size(), 2);
  EXPECT_EQ(t.forms[1].children[1].text, "GAMMA");
  // Records count from 1 through the whole file: T is 1, Acme's group 2 to 5, Beta's 6 to 9, so
  // Gamma's A record is 10 and its second payee 12. Both 1099-MISC payers share one form node
  // although Beta was written between them.
  EXPECT_EQ(t.forms[1].children[1].record, 10);
  EXPECT_EQ(t.forms[1].children[1].children[1].text, "CY DEE");
  EXPECT_EQ(t.forms[1].children[1].children[1].record, 12);
  // Three payers with two payees each.
  EXPECT_EQ(t.form4804.NumberOfDocuments, 6);
  EXPECT_EQ(t.form4804.CompanyZip, "60601-1234");
  EXPECT_EQ(t.form4804.TypeOfFiles, 0);

  const QMap<QString, QString> tokens = Form4804Tokens(t.form4804, false);
  EXPECT_EQ(tokens["~2"], "2015");
  EXPECT_EQ(tokens["~3"], "12ABC");
  EXPECT_EQ(tokens["~TIN"], "361234567");
  EXPECT_EQ(tokens["~1O"], "+");
  EXPECT_EQ(tokens["~1T"], ",");
  EXPECT_EQ(tokens["~6"], "6");
  EXPECT_EQ(tokens["~5.7"], "312-555-0000");
  EXPECT_EQ(tokens["~5.8"].trimmed(), "PAT@EXAMPLE.COM");  // the writer upper-cases every text
  // The same data with the second argument true leaves the TIN and SN tokens empty.
  const QMap<QString, QString> realTime = Form4804Tokens(t.form4804, true);
  EXPECT_EQ(realTime["~TIN"], "");
  EXPECT_EQ(realTime["~SN"], "");

  // The code is the first 13 characters of a file name starting with 999; a shorter one gives 13
  // blanks, and IRSTAX gives an empty string.
  EXPECT_EQ(SubmissionCodeOf("/x/999ABCDEFGHIJKL"), "999ABCDEFGHIJ");
  EXPECT_EQ(SubmissionCodeOf("/x/999AB"), QString(13, ' '));
  EXPECT_EQ(SubmissionCodeOf("/x/IRSTAX"), "");
}

TEST(TransmittalViewer, ValidityCheckFlagsFaults) {
  fvtest::TestDir dir;
  const QByteArray good = Write(dir.path(), {{"1099-MISC", "Acme"}});
  // Each record is 748 characters plus CR LF, so record n starts at offset (n - 1) * 750; the
  // edits below rely on this.
  ASSERT_EQ(good.size(), 6 * 750);
  QByteArray shortRecord = good;
  shortRecord.remove(750 + 100, 1);  // the A record loses one character
  struct Case {
    const char* what;
    QByteArray content;
    QString fault;
    bool loads;
  } cases[] = {
      {"record of the wrong length", shortRecord,
       "Record 2 has 747 characters instead of 748 before its line end", false},
      {"missing F record", good.left(5 * 750), "The end of transmission (F) record is missing",
       true},
      {"T not numbered 1", QByteArray(good).replace(499, 8, "00000002"),
       "Record 1 has the sequence number \"00000002\"", false},
      {"payee count of T", QByteArray(good).replace(295, 8, "00000009"),
       "The T record counts 9 payees; the file holds 2", true},
  };
  for (const Case& c : cases) {
    // This is a match on a whole list entry, so the fault text must be exact. The check reports
    // all four faults, but loads is false only for the wrong length and the wrong sequence number;
    // the other two files still open in the viewer.
    EXPECT_TRUE(CheckTransmittal(c.content).contains(c.fault))
        << c.what << ": " << CheckTransmittal(c.content).join("; ").toStdString();
    QFile f(dir.file("BAD"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.content);
    // Closing flushes the bytes before LoadTransmittal reads the file by name.
    f.close();
    const TTransmittalContents t = LoadTransmittal(dir.file("BAD"));
    EXPECT_EQ(t.valid, c.loads) << c.what;
    if (!c.loads) {
      EXPECT_EQ(t.error, "File specification \"" + dir.file("BAD") +
                             "\" does not comply with IRS Publication 1220.");
    }
  }
}

TEST(ExtensionOfTime, RecordsClientByClientAndKind) {
  fvtest::TestDir dir;
  // The 45-character name is longer than its 40-character field, to show that it is cut.
  TExtensionClient a{"A1",     "123456789", QString(45, 'n'), "",     "1 Main",
                     "Peoria", "IL",        "61602",          "1234", false};
  TExtensionClient b{"B2", "", "Foreign Co", "", "1 Rue", "Paris", "", "", "", true};
  // The lower-case control code and the kinds in the order 3, 2 are deliberate: the records must
  // hold 12ABC and run 2, 3.
  const QString file = WriteExtensionFile(dir.path(), "12abc", {a, b}, {3, 2}, true);
  EXPECT_EQ(file, dir.file("IRS8809"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray all = f.readAll();
  ASSERT_EQ(all.size(), 4 * 200);
  QByteArray order;
  for (int i = 0; i < 4; ++i) {
    const QByteArray rec = all.mid(i * 200, 200);
    EXPECT_EQ(rec.right(2), "\r\n");
    // Offset 5 is the first TIN character and offset 185 the kind, so each record adds two
    // characters, such as "12" for client a with kind 2.
    order += rec.mid(5, 1) + rec.mid(185, 1);
  }
  EXPECT_EQ(order, "1213 2 3");  // client 1 kinds 2, 3; client 2 (no TIN) kinds 2, 3
  const QByteArray first = all.left(200);
  EXPECT_EQ(firetest::Field(first, 1, 14), "12ABC123456789");
  EXPECT_EQ(firetest::Field(first, 15, 54), QByteArray(40, 'N'));
  // ZIP and its extension fill 177 to 185, then comes kind 2, a blank at 187 and X at 188.
  EXPECT_EQ(firetest::Field(first, 177, 188), "6160212342 X");
  // Offset 600 is the fourth record: client b, kind 3. Its missing TIN is nine blanks, and 187 now
  // holds X.
  const QByteArray foreign = all.mid(600, 200);
  EXPECT_EQ(firetest::Field(foreign, 6, 14), QByteArray(9, ' '));
  EXPECT_EQ(firetest::Field(foreign, 186, 188), "3XX");

  // A second run replaces the first.
  WriteExtensionFile(dir.path(), "12ABC", {a}, {1}, false);
  // Reopening reads from the start; equality with a single record shows that nothing of the
  // earlier four is left.
  f.close();
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), ExtensionRecord("12ABC", a, 1, false));
}
