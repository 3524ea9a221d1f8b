// The sample import files the build makes (SCHEMA/2015, from the imports' own column tables):
// each one imports cleanly through its form window as a user runs it (File, Import, "ASCII Text
// File...": the file chosen, the count confirmed, Append), and each of its amounts, dates and
// names lands in the return's column its layout names. The clients' sample imports through the
// client list the same way.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

#include "clients/LocCli.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Cp1252.h"
#include "platform/db/Table.h"
#include "taxchild/ImportSchema.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

class SampleImportFilesTest : public AssembledProgramTest {
 protected:
  // The built file, read as the import reads it.
  static QStringList BuiltLines(const QString& name) {
    QFile f(QString(FV_BUILT_SCHEMA) + "/" + name);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return Vexmo::FromCp1252(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
  }
  // The form windows closed, their frames gone, as a user's Exit leaves the main window.
  static void Close() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
  // File, Import and the item: the file chosen, "contains 2 record(s)." confirmed, Append (where
  // the import asks how: the W-2c's only appends).
  void Import(const QString& path, const QString& item, bool asksHow = true) {
    script.clear();
    ScriptOpenFile(path);
    script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
    if (asksHow) script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
    Click("File", item);
    EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
    for (const fvui::PromptRecord& p : script.prompts())
      EXPECT_FALSE(p.text.contains("Import failed") || p.caption.contains("Import failed") ||
                   p.text.contains("Bad or missing"))
          << p.text.toStdString();
  }
};

TEST_F(SampleImportFilesTest, EverySampleImportsCleanlyThroughItsFormWindow) {
  SelectPayer();
  const QList<fvfiles::TImportSchema> schemas = fvfiles::RegisteredImportSchemas();
  ASSERT_GE(schemas.size(), 27);
  QSet<QString> forms;
  for (const fvfiles::TImportSchema& s : schemas) {
    SCOPED_TRACE(s.Name.toStdString());
    if (s.Name == "CLIENT") continue;  // the client list's import (below)
    // The built files are those of the program's own layouts.
    const QStringList lines = BuiltLines(s.Name + ".TXT");
    ASSERT_EQ(lines, fvfiles::SampleLines(s));
    ASSERT_EQ(BuiltLines(s.Name + " SCHEMA.CSV").size(), s.ColumnCount + 1);
    const bool covered = s.Name.endsWith("-COVERED");
    const QString form = covered ? s.Name.chopped(8) : s.Name;
    fvMain->RefreshFormsMenuAndToolbar();  // as the main window's timer does
    fvform::TFormWindow* w = OpenForm(form);
    ASSERT_TRUE(w);
    const int before = covered ? 0 : w->txForm->recordCount();
    // The 1095 windows: File, Import, "ASCII Text File..." holds an item per layout.
    const QString item = covered                   ? QString("Covered Individuals...")
                         : s.Name == "1095-B"      ? QString("Responsible Individuals...")
                         : s.Name == "1095-C"      ? QString("Employees..")
                                                   : QString("ASCII Text File...");
    Import(QString(FV_BUILT_SCHEMA) + "/" + s.Name + ".TXT", item, s.Name != "W-2C");
    if (covered) {
      forms << s.Name;
      Close();
      continue;
    }
    ASSERT_EQ(w->txForm->recordCount(), before + 2);
    // Each return holds its line's values where the layout says (found by its TIN, the SSN of
    // a W-2c).
    QString tinColumn;
    for (const fvfiles::TSchemaColumn& c : s.Columns)
      if (c.Kind == fvfiles::TSchemaKind::Tin) tinColumn = c.Field;
    ASSERT_FALSE(tinColumn.isEmpty());
    for (int line = 1; line <= 2; ++line) {
      const QString tin = "40000000" + QString::number(line);
      ASSERT_TRUE(w->txForm->locate(tinColumn, {tin})) << tin.toStdString();
      for (const fvfiles::TSchemaColumn& c : s.Columns) {
        const QString sample = fvfiles::SampleValue(s, c, line);
        if (c.Field.isEmpty() || sample.isEmpty()) continue;
        const fvdb::Field& f = w->txForm->fieldByName(c.Field);
        QString stored;
        switch (c.Kind) {
          case fvfiles::TSchemaKind::Amount:
          case fvfiles::TSchemaKind::Decimal:
            stored = QString::number(f.asFloat(), 'f', 2);
            break;
          case fvfiles::TSchemaKind::Date:
            stored = f.asDate().toString("MMddyyyy");
            break;
          case fvfiles::TSchemaKind::CheckBox:
            stored = f.asBoolean() ? "X" : "";
            break;
          default:
            stored = f.asString().trimmed();
        }
        EXPECT_EQ(stored, sample) << c.Field.toStdString() << " (field " << c.Column + 1 << ")";
      }
    }
    // A few columns of the first return, as the W-2 and W-2c layouts place the sample's fields
    // (1-based field numbers of a line).
    static const struct {
      const char* Form;
      const char* Column;
      const char* Value;
    } kTyped[] = {
        {"W-2", "LastName", "SAMPLE RECIPIENT 1"},  // field 4
        {"W-2", "TINType", "SSN"},                  // set by the import
        {"W-2", "Wages", "119.00"},                 // field 20, box 1
        {"W-2", "B12Code1", "D"},                   // field 30
        {"W-2", "B12Amt1", "130.00"},               // field 31, the amount of that code
        {"W-2", "B12Code4", "G"},                   // field 36
        {"W-2", "State1", "IL"},                    // field 44
        {"W-2", "State1Wages", "144.00"},           // field 45
        {"W-2", "Local1", "SPRNGFD"},               // field 49, in the slot of state 1
        {"W-2", "Local1Type", "D"},                 // field 50 empty: "D"
        {"W-2", "Local1Wages", "146.00"},           // field 47
        {"W-2", "State2", "IN"},                    // field 51
        {"W-2", "Local2Tax", "154.00"},             // field 55
        {"W-2", "Email", "recipient1@example.com"},  // field 62
        {"W-2C", "Year", "2014"},                    // field 1
        {"W-2C", "SSN", "400000001"},                // field 19
        {"W-2C", "PWages", "123.00"},                // field 24, box 1 previously reported
        {"W-2C", "CWages", "162.00"},                // field 63, box 1 corrected
        {"W-2C", "CLocal2Tax", "197.00"},            // field 98, the last
    };
    if (s.Name == "W-2" || s.Name == "W-2C") {
      ASSERT_TRUE(w->txForm->locate(tinColumn, {"400000001"}));
      for (const auto& t : kTyped) {
        if (s.Name != QLatin1String(t.Form)) continue;
        const fvdb::Field& f = w->txForm->fieldByName(t.Column);
        const bool amount = f.dataType() == fvdb::FieldType::Currency ||
                            f.dataType() == fvdb::FieldType::Float;
        const QString stored =
            amount ? QString::number(f.asFloat(), 'f', 2) : f.asString().trimmed();
        EXPECT_EQ(stored, t.Value) << t.Column;
      }
    }
    forms << s.Name;
    if (!s.Name.startsWith("1095-")) Close();  // the covered layout follows
  }
  EXPECT_TRUE(forms.contains("1099-MISC"));
  EXPECT_TRUE(forms.contains("1095-C-COVERED"));
  EXPECT_TRUE(forms.contains("W-2"));
  EXPECT_TRUE(forms.contains("W-2C"));
}

TEST_F(SampleImportFilesTest, TheClientSampleImportsThroughTheClientList) {
  fvfiles::TImportSchema client;
  for (const fvfiles::TImportSchema& s : fvfiles::RegisteredImportSchemas())
    if (s.Name == "CLIENT") client = s;
  ASSERT_EQ(client.ColumnCount, 130);
  const QStringList lines = BuiltLines("CLIENT.TXT");
  ASSERT_EQ(lines, fvfiles::SampleLines(client));
  ASSERT_EQ(BuiltLines("CLIENT SCHEMA.CSV").size(), 131);
  // The client list's "Import Text File..." (its Import/Export group): the warning answered
  // Yes, the file chosen, the count confirmed.
  ASSERT_TRUE(fvLocateClient);
  QAction* item = nullptr;
  for (QAction* a : fvLocateClient->findChildren<QAction*>())
    if (a->text().remove('&') == "Import Text File...") item = a;
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  script.clear();
  script.answer(fvui::DialogResult::Yes, "Only Clients can be imported!");
  ScriptOpenFile(QString(FV_BUILT_SCHEMA) + "/CLIENT.TXT");
  script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
  item->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(script.pending(), 0) << script.texts().join(" | ").toStdString();
  for (const fvui::PromptRecord& p : script.prompts())
    EXPECT_FALSE(p.text.contains("Import failed") || p.caption.contains("Import failed") ||
                 p.text.contains("Bad or missing") || p.text.contains("already on file"))
        << p.text.toStdString();
  // The two clients, each field where the layout puts it (1-based field numbers of a line).
  static const struct {
    const char* Column;
    const char* First;
    const char* Second;
  } kClients[] = {
      {"Id", "SAMPLE1", "SAMPLE2"},                                // field 1
      {"Name1", "SAMPLE CLIENT 1", "SAMPLE CLIENT 2"},             // field 2
      {"Street1", "100 MAIN ST", "200 MAIN ST"},                   // field 4
      {"State", "IL", "IL"},                                       // field 7
      {"Zip", "62701", "62701"},                                   // field 8
      {"TINType", "EIN", "EIN"},                                   // field 20
      {"TIN", "400000001", "400000002"},                           // field 21
      {"W2TypeOfEmployer", "R", "R"},                              // field 22
      {"W2KindOfEmployer", "N", "N"},                              // field 23
      {"Telephone", "217-555-0101", "217-555-0102"},               // field 25
      {"TelephoneForQuestions", "217-555-0101", "217-555-0102"},   // field 25 again
      {"EMail", "client1@example.com", "client2@example.com"},     // field 28
      {"TaxYear", "2015", "2015"},
  };
  fvdb::Database& db = FVDM->ZADOVeroDoreBase;
  for (const auto& c : kClients)
    for (const auto& [id, want] : {std::pair{"SAMPLE1", c.First}, std::pair{"SAMPLE2", c.Second}}) {
      const QString stored =
          db.selectValue(QString("SELECT %1 FROM {Client} WHERE Id = '%2'").arg(c.Column, id))
              .toString()
              .trimmed();
      EXPECT_EQ(stored, want) << id << " " << c.Column;
    }
  // Fields 31 and 32, the first state pair: a state id row of the client.
  EXPECT_EQ(db.selectValue("SELECT StateID FROM {CSID} WHERE ClientID = 'SAMPLE2' AND State = 'IL'")
                .toString()
                .trimmed(),
            "12345672");
}

}  // namespace
}  // namespace apptest
