// The layouts of the comma-separated text imports, described from the imports' own column
// tables: what each field of a line is (the return's column it goes to, the box it shows in,
// what to write there) and a sample line. tools/importschema writes them at build time into the
// program's SCHEMA folder (a sample file and a layout file per form) and into the user guide
// ("Import File Schema").
//
// What it must never do: describe a column the import does not read, or a sample the import
// refuses (tests/taxchild and tests/app import every sample through its window).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace fvfiles {

struct TTextImportTable;

// What a field holds, as the import reads it.
enum class TSchemaKind {
  Text,      // any text (trimmed)
  Upper,     // text, stored in capitals
  Amount,    // a decimal amount (1234.56, -25); added up when lines are rolled up
  Decimal,   // a decimal number, stored as given
  CheckBox,  // "X" checks the box; anything else leaves it unchecked
  Zip,       // five digits, or nine (the last four are the extension)
  Cfsp,      // the state of the combined federal/state program, two letters
  Number,    // a whole number
  OneOrTwo,  // "1" or "2" (one of two boxes)
  Date,      // MMDDYYYY (or MMDDYY)
  TinType,   // "SSN", "EIN" or "N/A"
  Tin,       // nine digits (blanks are ignored); empty with "N/A"
  ClientId,  // the client id the line belongs to (empty: any client)
  Unused     // read as nothing: leave empty
};
QString SchemaKindText(TSchemaKind kind);

struct TSchemaColumn {
  int Column = 0;   // 0-based
  QString Field;    // the return's column ("Rents"); empty for an unused field
  QString Caption;  // the box it shows in ("1 Rents"); empty when no box shows it
  TSchemaKind Kind = TSchemaKind::Text;
};

struct TImportSchema {
  QString Name;   // file names and the anchor: "1099-MISC", "1095-C-COVERED"
  QString Title;  // "Form 1099-MISC", "Form 1095-C: covered individuals"
  int ColumnCount = 0;
  QList<TSchemaColumn> Columns;  // every field of a line, in order
  // A value of the sample's lines for a field where the form needs one of its own (the text
  // "1" for a form's code box); empty: the kind's sample.
  std::function<QString(const TSchemaColumn& column, int line)> Sample;
};

// The layout of a form's table-driven import; `caption` names the box of a return's column,
// `tablePrefix` the return table whose column types tell a number or a date from a text.
TImportSchema SchemaOfTable(const QString& formName, const TTextImportTable& table,
                            const std::function<QString(const QString& field)>& caption,
                            const QString& tablePrefix = QString());

// The sample's value of a field on its 1-based line (distinct amounts and TINs per line).
QString SampleValue(const TImportSchema& schema, const TSchemaColumn& column, int line);
// The sample file's lines (comma text, quoted where a value holds a comma).
QStringList SampleLines(const TImportSchema& schema, int lines = 2);
// The layout as comma text: a heading line, then one line per field.
QStringList SchemaCsvLines(const TImportSchema& schema);
// The layouts as the user guide's Markdown (a "###" heading and a table per layout).
QString SchemaMarkdown(const QList<TImportSchema>& schemas);

// Layouts of imports that are not table-driven (registered by their forms), and every layout
// of the registered forms in catalog order.
void RegisterImportSchemas(const QString& name, std::function<QList<TImportSchema>()> make);
QList<TImportSchema> RegisteredImportSchemas();

}  // namespace fvfiles
