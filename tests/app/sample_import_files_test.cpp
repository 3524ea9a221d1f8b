// The sample import files the build makes (SCHEMA/2015, from the imports' own column tables):
// each one imports cleanly through its form window as a user runs it (File, Import, "ASCII Text
// File...": the file chosen, the count confirmed, Append), and each of its amounts, dates and
// names lands in the return's column its layout names.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>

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
  // File, Import and the item: the file chosen, "contains 2 record(s)." confirmed, Append.
  void Import(const QString& path, const QString& item) {
    script.clear();
    ScriptOpenFile(path);
    script.answer(fvui::DialogResult::Yes, "contains 2 record(s).");
    script.answerDialog(QDialog::Accepted, {}, "TfmTwoPass");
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
    Import(QString(FV_BUILT_SCHEMA) + "/" + s.Name + ".TXT", item);
    if (covered) {
      forms << s.Name;
      Close();
      continue;
    }
    ASSERT_EQ(w->txForm->recordCount(), before + 2);
    // Each return holds its line's values where the layout says.
    for (int line = 1; line <= 2; ++line) {
      const QString tin = "40000000" + QString::number(line);
      ASSERT_TRUE(w->txForm->locate("TIN", {tin})) << tin.toStdString();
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
    forms << s.Name;
    if (!s.Name.startsWith("1095-")) Close();  // the covered layout follows
  }
  EXPECT_TRUE(forms.contains("1099-MISC"));
  EXPECT_TRUE(forms.contains("1095-C-COVERED"));
}

}  // namespace
}  // namespace apptest
