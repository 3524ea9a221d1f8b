// W-9 and B-notice letters: the token values, the pages of each letter kind and their shipped
// templates, a W-9 and a First B-Notice replayed to PDF and read back as text, a missing
// template, the options dialog's choices, and the date stamps of the return.
#include "services/BulkTinLetters.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include "core/schema/Misc_f.h"
#include "platform/db/Database.h"
#include "printing/BuiltInTemplates.h"
#include "tests/common/TestDir.h"

namespace {

bulktin::TLetterContext SampleContext(const QString& code, const QString& tin) {
  bulktin::TLetterContext c;
  c.PayerLines = {"Acme Supply", "1 Main St", "Springfield IL 62701", "", ""};
  c.Phone = "217-555-0100";
  c.Fax = "217-555-0199";
  c.RecipientLines = {"Jane Doe", "22 Elm St", "Peoria IL 61602", "", "", ""};
  c.Account = "acct-9";
  c.Row = bulktin::ParseResponseLine("2;" + tin + ";JANE DOE;0000042T00AACME;" + code, 1);
  c.FormDesc = "1099-MISC";
  c.FileDigits = "0123";
  c.Now = QDateTime(QDate(2015, 12, 4), QTime(9, 5));  // a Friday
  return c;
}

TEST(BulkTinLetters, TokenValues) {
  const bulktin::TLetterContext c = SampleContext("3", "123456780");
  struct Case {
    const char *token, *value;
  };
  const Case cases[] = {
      {"~F.1", "ACME SUPPLY"},
      {"~f.3", "SPRINGFIELD IL 62701"},
      {"~R.2", "22 ELM ST"},
      {"~R.6", ""},
      {"~REASON", "** TIN DOES NOT MATCH IRS RECORDS"},
      {"~REF", "ACME-1099-MISC-42"},
      {"~TID", "12/04/2015 09:05 0123"},
      {"~PHONE", "217-555-0100"},
      {"~FAX", "217-555-0199"},
      {"~ACCT", "ACCT-9"},
      {"~DATE", "01/04/2016"},  // 30 days on is Sunday 01/03/2016: moved to Monday
      {"~TIN", "123-45-6780"},
      {"~NOSUCH", "~NOSUCH"},
  };
  for (const Case& k : cases) EXPECT_EQ(bulktin::LetterTokenValue(k.token, c), k.value) << k.token;
  const bulktin::TLetterContext missing = SampleContext("1", "000000000");
  EXPECT_EQ(bulktin::LetterTokenValue("~REASON", missing), "BAD OR MISSING TAXPAYER ID (TIN)");
}

TEST(BulkTinLetters, KindsAndPages) {
  EXPECT_EQ(bulktin::LetterKind("1098-T"), "W9S");
  EXPECT_EQ(bulktin::LetterKind("1098-E"), "W9S");
  EXPECT_EQ(bulktin::LetterKind("1099-MISC"), "W9");
  EXPECT_EQ(bulktin::LetterPages("W9S"), (QStringList{"W9S1", "W9S2"}));
  EXPECT_EQ(bulktin::LetterPages("W9"), (QStringList{"W9"}));
  EXPECT_EQ(bulktin::LetterPages("B1"), (QStringList{"B11", "B12"}));
  EXPECT_TRUE(bulktin::HasBNotices("1099-MISC"));
}

// The shipped templates of the five pages: each is a letter-sized page whose every token the
// letters know (none is drawn as its own text), and the first page of each letter carries the
// payer, the recipient, the reason and the answer date.
TEST(BulkTinLetters, ShippedTemplatesUseOnlyLetterTokens) {
  fvprint::TBuiltInTemplateStore store;
  const bulktin::TLetterContext c = SampleContext("3", "123456780");
  const fvprint::TokenLookup tokens = bulktin::LetterTokens(c);
  const QStringList firstPageTokens = {"~F.1", "~F.5", "~R.1", "~R.6", "~REASON", "~DATE",
                                       "~ACCT", "~TIN", "~PHONE", "~FAX"};
  for (const char* id : {"W9", "W9S1", "W9S2", "B11", "B12"}) {
    SCOPED_TRACE(id);
    const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, id);
    EXPECT_NEAR(tpl.WidthIn, 7.4945, 1e-6);
    EXPECT_NEAR(tpl.HeightIn, 10.2638, 1e-6);
    const QStringList keys = tpl.Tokens();
    for (const QString& key : keys) EXPECT_TRUE(tokens(key).has_value()) << key.toStdString();
    EXPECT_TRUE(keys.contains("~TID"));
    EXPECT_TRUE(keys.contains("~REF"));
    if (QString(id) == "W9" || QString(id) == "W9S1" || QString(id) == "B11") {
      for (const QString& key : firstPageTokens)
        EXPECT_TRUE(keys.contains(key)) << key.toStdString();
    }
  }
  // A token the letters do not know stays its own text.
  EXPECT_FALSE(tokens("~NOSUCH").has_value());
}

QString PdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  if (!p.waitForFinished(20000)) return QString();
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A W-9 and a First B-Notice replayed from the shipped templates onto a PDF and read back: the
// tokens are replaced in capitals, the pages follow the letters' page lists.
TEST(BulkTinLetters, AW9AndAFirstBNoticePrintedToPdf) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "no pdftotext";
  fvtest::TestDir dir;
  const QString pdf = dir.file("letters.pdf");
  fvprint::TBuiltInTemplateStore store;
  {
    QPdfWriter writer(pdf);
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    const bulktin::TLetterContext c = SampleContext("3", "123456780");
    bulktin::PrintLetter(writer, painter, bulktin::LoadLetterPages(store, bulktin::LetterPages("W9")),
                         c, false);
    bulktin::PrintLetter(writer, painter, bulktin::LoadLetterPages(store, bulktin::LetterPages("B1")),
                         c, true);
  }
  const QString text = PdfText(pdf);
  ASSERT_FALSE(text.isEmpty());
  EXPECT_EQ(text.count(QChar('\f')), 3);  // three pages
  const QStringList pages = text.split(QChar('\f'));
  for (const char* expected : {"REQUEST FOR TAXPAYER IDENTIFICATION NUMBER", "ACME SUPPLY",
                               "JANE DOE", "PEORIA IL 61602", "123-45-6780",
                               "** TIN DOES NOT MATCH IRS RECORDS", "01/04/2016",
                               "ACME-1099-MISC-42", "12/04/2015 09:05 0123", "217-555-0100"}) {
    EXPECT_TRUE(pages[0].contains(expected)) << expected;
  }
  EXPECT_FALSE(pages[0].contains("~"));
  EXPECT_TRUE(pages[0].contains("Social security number"));  // the entry boxes of the form
  EXPECT_TRUE(pages[1].contains("FIRST B NOTICE"));
  EXPECT_TRUE(pages[1].contains("** TIN DOES NOT MATCH IRS RECORDS"));
  EXPECT_TRUE(pages[2].contains("WHAT YOU NEED TO DO"));
  EXPECT_FALSE(pages[2].contains("~"));
}

// A page the forms database lacks stops the letter before anything is printed, naming it.
TEST(BulkTinLetters, AMissingTemplateIsNamed) {
  fvprint::TMemoryTemplateStore store;
  fvprint::TBuiltInTemplateStore shipped;
  store.Store("W9S1", *shipped.LoadFormImage("W9S1"));
  try {
    bulktin::LoadLetterPages(store, bulktin::LetterPages("W9S"));
    FAIL() << "no error";
  } catch (const fvprint::ETemplateMissing& e) {
    EXPECT_EQ(e.Id, "W9S2");
  }
}

TEST(BulkTinLetters, OptionsDialogChoices) {
  TfmW9Options o;
  EXPECT_TRUE(o.Codes1to3());  // the default
  EXPECT_EQ(o.ChosenCodes(), (QStringList{"1", "2", "3"}));
  o.SetSelected("0123456789");
  EXPECT_FALSE(o.Items[0]->isEnabled());  // a match cannot be printed alone
  EXPECT_FALSE(o.Items[3]->isEnabled());  // code 5 is never chosen
  o.SetSelected("0000000000");
  EXPECT_TRUE(o.Items[0]->isEnabled());
  o.SetSelected("1111223333");
  o.Items[0]->setChecked(true);  // selected only: the code items go, no B-notice for code 1
  EXPECT_FALSE(o.Codes1to3());
  EXPECT_FALSE(o.cbBNotice->isEnabled());
  o.Items[2]->setChecked(true);  // code 4: selected only goes
  EXPECT_FALSE(o.SelectedOnly());
  EXPECT_EQ(o.ChosenCodes(), (QStringList{"4"}));
  o.Items[2]->setChecked(false);
  EXPECT_TRUE(o.NothingChosen());
}

TEST(BulkTinLetters, DatesStampedOnTheReturn) {
  fvtest::TestDir dir;
  fvdb::Database db;
  db.setFileName(dir.file("FV2015.db"));
  db.setPassword("AB1234AB1234");
  db.connect();
  CreateT00ATable(db, "ACME");
  db.execSql("INSERT INTO {T00AACME} (TINType, TIN, Name1, BulkTinId) VALUES ('SSN', "
             "'123456780', 'Jane', 42), ('SSN', '123456780', 'Other', 43)");
  const bulktin::TResponseRow row =
      bulktin::ParseResponseLine("2;123456780;JANE;0000042T00AACME;3", 1);
  ASSERT_TRUE(bulktin::StampLetterDates(db, row, true, true));
  const auto rows = db.select("SELECT BulkTinId, W9Date, B1Date FROM {T00AACME} ORDER BY BulkTinId");
  ASSERT_EQ(rows.size(), 2);
  EXPECT_FALSE(rows[0][1].isNull());
  EXPECT_FALSE(rows[0][2].isNull());
  EXPECT_TRUE(rows[1][1].isNull());  // another return of the same TIN is left alone
  // A table that is not a form table of the database is never touched.
  const bulktin::TResponseRow bad =
      bulktin::ParseResponseLine("2;123456780;JANE;0000042XXXXACME;3", 1);
  EXPECT_FALSE(bulktin::StampLetterDates(db, bad, true, true));
}

}  // namespace
