// The layouts of the text imports. See ImportSchema.h.
#include "taxchild/ImportSchema.h"

#include <QMap>

#include "core/FormCatalog.h"
#include "core/schema/Schema.h"
#include "taxchild/FormDescription.h"
#include "taxchild/FormFileTables.h"
#include "taxchild/FormModule.h"

namespace fvfiles {

namespace {

// The map is built on the first call, so a form that registers during static initialization finds
// it ready whatever the order of the source files. Being a QMap, it also hands the layouts back
// sorted by name.
QMap<QString, std::function<QList<TImportSchema>()>>& Extra() {
  static QMap<QString, std::function<QList<TImportSchema>()>> makers;
  return makers;
}

// Insert and Replace say nothing about the content of a field, so they end as Text. SchemaOfTable
// may still narrow that by the type of the stored column.
TSchemaKind KindOf(TTextRule rule) {
  switch (rule) {
    case TTextRule::Added:
      return TSchemaKind::Amount;
    case TTextRule::Flag:
    case TTextRule::FlagNotBlank:
      return TSchemaKind::CheckBox;
    case TTextRule::Zip:
      return TSchemaKind::Zip;
    case TTextRule::Cfsp:
      return TSchemaKind::Cfsp;
    case TTextRule::Integer:
      return TSchemaKind::Number;
    case TTextRule::OneTwo:
      return TSchemaKind::OneOrTwo;
    case TTextRule::Date:
    case TTextRule::Date8:
      return TSchemaKind::Date;
    case TTextRule::Upper:
      return TSchemaKind::Upper;
    case TTextRule::Insert:
    case TTextRule::Replace:
      break;
  }
  return TSchemaKind::Text;
}

// A value with a comma, a quote or blanks at its ends is quoted (the comma-text rule).
QString CommaField(const QString& value) {
  if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
      value.trimmed() == value)
    return value;
  // Inner quotes are doubled before the outer pair is added: 5" pipe becomes "5"" pipe".
  QString v = value;
  v.replace(QStringLiteral("\""), QStringLiteral("\"\""));
  return QLatin1Char('"') + v + QLatin1Char('"');
}

// Makes a screen caption fit one table cell: a line break becomes a blank, the & of a shortcut key
// goes, and runs of blanks shrink to one. "1\n&Rents" gives "1 Rents".
QString CaptionText(QString caption) {
  caption.replace(QLatin1Char('\n'), QLatin1Char(' '));
  caption.remove(QLatin1Char('&'));
  return caption.simplified();
}

}  // namespace

// Some of these texts hold commas, so SchemaCsvLines has to pass them through CommaField.
QString SchemaKindText(TSchemaKind kind) {
  switch (kind) {
    case TSchemaKind::Text:
      return QStringLiteral("text");
    case TSchemaKind::Upper:
      return QStringLiteral("text (stored in capitals)");
    case TSchemaKind::Amount:
      return QStringLiteral("amount: 1234.56 (0 for none), no $ or thousands separators; added up on rollup");
    case TSchemaKind::Decimal:
      return QStringLiteral("number: 1234.56 (0 for none)");
    case TSchemaKind::CheckBox:
      return QStringLiteral("X to check the box, else empty");
    case TSchemaKind::Zip:
      return QStringLiteral("ZIP code: 5 or 9 digits");
    case TSchemaKind::Cfsp:
      return QStringLiteral("state of the combined federal/state program (2 letters) or empty");
    case TSchemaKind::Number:
      return QStringLiteral("whole number");
    case TSchemaKind::OneOrTwo:
      return QStringLiteral("1 or 2 (checks the first or the second box)");
    case TSchemaKind::Date:
      return QStringLiteral("date: MMDDYYYY");
    case TSchemaKind::TinType:
      return QStringLiteral("SSN, EIN or N/A");
    case TSchemaKind::Tin:
      return QStringLiteral("9 digits (blanks ignored), empty with N/A");
    case TSchemaKind::ClientId:
      return QStringLiteral("client id of the line (empty: imported for any client)");
    case TSchemaKind::Unused:
      return QStringLiteral("not read: leave empty");
  }
  return QString();
}

// Walks the positions of a line rather than the table's entries, so a position that no entry
// claims still gets a column. Each column's kind is settled in steps: a default by position, then
// the entry's rule, then the type of the stored field.
TImportSchema SchemaOfTable(const QString& formName, const TTextImportTable& table,
                            const std::function<QString(const QString& field)>& caption,
                            const QString& tablePrefix) {
  // With no prefix, or one that is not found, def stays null and the kinds rest on the import
  // rules alone.
  const FormTableEntry* entry =
      tablePrefix.isEmpty() ? nullptr : FindFormTable(tablePrefix);
  const fvdb::TableDef* def = entry ? &entry->def() : nullptr;
  TImportSchema s;
  s.Name = formName;
  s.Title = QStringLiteral("Form ") + formName;
  s.ColumnCount = table.ColumnCount;
  for (int c = 0; c < table.ColumnCount; ++c) {
    TSchemaColumn col;
    col.Column = c;
    // The last position is the client id and any other is unused, unless a table entry below
    // claims it.
    col.Kind = c == table.ColumnCount - 1 ? TSchemaKind::ClientId : TSchemaKind::Unused;
    for (const TTextColumn& t : table.Columns) {
      if (t.Column != c) continue;
      col.Field = t.Field;
      // The TIN positions come before the rule: such a column may carry a plain text rule, which
      // would describe it merely as text.
      col.Kind = c == table.TinTypeColumn ? TSchemaKind::TinType
                 : c == table.TinColumn   ? TSchemaKind::Tin
                                          : KindOf(t.Rule);
      // A column stored as it is read: the return's column type says what it takes.
      const int at = def ? def->fieldIndex(t.Field) : -1;
      // Only the text kinds are narrowed. An Added rule on a Currency column stays Amount, which
      // tells the user that rollup adds it up; Decimal would lose that.
      if (at >= 0 && (col.Kind == TSchemaKind::Text || col.Kind == TSchemaKind::Upper)) {
        switch (def->fields.at(at).type) {
          case fvdb::FieldType::Float:
          case fvdb::FieldType::Currency:
            col.Kind = TSchemaKind::Decimal;
            break;
          case fvdb::FieldType::Integer:
          case fvdb::FieldType::SmallInt:
            col.Kind = TSchemaKind::Number;
            break;
          case fvdb::FieldType::Date:
          case fvdb::FieldType::DateTime:
            col.Kind = TSchemaKind::Date;
            break;
          case fvdb::FieldType::Boolean:
            col.Kind = TSchemaKind::CheckBox;
            break;
          default:
            break;
        }
      }
      col.Caption = caption ? CaptionText(caption(t.Field)) : QString();
    }
    // Unused columns are added too, so the index in Columns equals the 0-based position in the
    // line. SampleLines relies on this to put each value in its place.
    s.Columns << col;
  }
  return s;
}

// The first source with an answer wins: the schema's own Sample, then the fixed values per form,
// then the kind, and for text kinds the field name. An empty result leaves the field blank in the
// sample.
QString SampleValue(const TImportSchema& schema, const TSchemaColumn& column, int line) {
  if (schema.Sample) {
    const QString own = schema.Sample(column, line);
    // An empty answer means "no opinion" and falls through, so Sample cannot be used to force a
    // field to be blank.
    if (!own.isEmpty()) return own;
  }
  const QString n = QString::number(line);
  const QString& f = column.Field;
  // What a form's own checks of a line ask: a code its import requires (as the IRS's
  // instructions of the form give it), or a box left empty beside another.
  static const struct {
    const char* Form;
    const char* Field;
    const char* Value;
  } kFormValues[] = {
      {"1099-SA", "DistributionCode", "1"},  // normal distribution
      {"1098-T", "Box2", "0.00"},            // box 1 or box 2, not both
      {"W-2G", "Box3Type", "4"},             // type of wager: lottery
  };
  for (const auto& v : kFormValues)
    if (schema.Name == QLatin1String(v.Form) && f == QLatin1String(v.Field))
      return QString::fromLatin1(v.Value);
  switch (column.Kind) {
    case TSchemaKind::Amount:
    case TSchemaKind::Decimal:
      return QString::number(100 * line + column.Column) + QStringLiteral(".00");
    case TSchemaKind::Zip:
      return QStringLiteral("62701");
    case TSchemaKind::TinType:
      return QStringLiteral("SSN");
    case TSchemaKind::Tin:
      return QStringLiteral("40000000") + n;
    case TSchemaKind::Date:
      return QStringLiteral("06%1").arg(10 + line) + QStringLiteral("2015");
    case TSchemaKind::Number:
      return QString::number(100 * line);
    case TSchemaKind::Text:
    case TSchemaKind::Upper:
      break;
    // Check boxes, one-or-two choices, states, client ids and unused fields stay empty. An empty
    // client id lets the sample be imported for any client.
    default:
      return QString();
  }
  // The names and the address of the sample recipients; other texts are left to the user.
  if (f == QLatin1String("Name1") || f == QLatin1String("LastName"))
    return QStringLiteral("SAMPLE RECIPIENT ") + n;
  if (f == QLatin1String("FirstName")) return QStringLiteral("SAMPLE");
  if (f == QLatin1String("Street")) return n + QStringLiteral("00 MAIN ST");
  if (f == QLatin1String("City")) return QStringLiteral("SPRINGFIELD");
  if (f == QLatin1String("State")) return QStringLiteral("IL");
  if (f == QLatin1String("Account")) return QStringLiteral("SAMPLE-") + n;
  if (f == QLatin1String("Email")) return QStringLiteral("recipient") + n + QStringLiteral("@example.com");
  return QString();
}

// Lines count from 1, as SampleValue expects. Every column adds a value, even an empty one, so
// each line keeps its full number of commas.
QStringList SampleLines(const TImportSchema& schema, int lines) {
  QStringList out;
  for (int line = 1; line <= lines; ++line) {
    QStringList values;
    for (const TSchemaColumn& c : schema.Columns) values << CommaField(SampleValue(schema, c, line));
    out << values.join(QLatin1Char(','));
  }
  return out;
}

QStringList SchemaCsvLines(const TImportSchema& schema) {
  QStringList out{QStringLiteral("Field,Column,Box,What to write,Sample")};
  for (const TSchemaColumn& c : schema.Columns)
    out << QStringList{QString::number(c.Column + 1), CommaField(c.Field),
                       CommaField(CaptionText(c.Caption)),
                       CommaField(SchemaKindText(c.Kind)), CommaField(SampleValue(schema, c, 1))}
               .join(QLatin1Char(','));
  return out;
}

QString SchemaMarkdown(const QList<TImportSchema>& schemas) {
  // A bare | would end the table cell and a * could start emphasis, so both are escaped. A
  // backtick is turned into an apostrophe instead.
  auto cell = [](QString text) {
    text.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    text.replace(QLatin1Char('*'), QStringLiteral("\\*"));
    text.replace(QLatin1Char('`'), QLatin1Char('\''));
    return text;
  };
  QString md;
  for (const TImportSchema& s : schemas) {
    // The anchor is built from the lowercased name: "1099-MISC" gives import-layout-1099-misc.
    // Renaming a schema therefore breaks links to its heading.
    md += QStringLiteral("\n### ") + cell(s.Title) + QStringLiteral(" {#import-layout-") +
          s.Name.toLower() + QStringLiteral("}\n\n");
    md += QString::number(s.ColumnCount) +
          QStringLiteral(" fields a line. Sample file: \"%1.TXT\"; this layout as a table: \"%1 "
                         "SCHEMA.CSV\".\n\n")
              .arg(s.Name);
    md += QStringLiteral("| Field | Column | Box | What to write |\n|---|---|---|---|\n");
    for (const TSchemaColumn& c : s.Columns)
      md += QStringLiteral("| %1 | %2 | %3 | %4 |\n")
                .arg(QString::number(c.Column + 1), cell(c.Field), cell(CaptionText(c.Caption)),
                     cell(SchemaKindText(c.Kind)));
  }
  return md;
}

// A second registration under the same name replaces the first. The maker is only stored here and
// runs each time RegisteredImportSchemas is called.
void RegisterImportSchemas(const QString& name, std::function<QList<TImportSchema>()> make) {
  Extra().insert(name, std::move(make));
}

QList<TImportSchema> RegisteredImportSchemas() {
  QList<TImportSchema> out;
  for (int row : fvform::RegisteredFormRows()) {
    const fvform::TFormModule* m = fvform::FormModuleOfRow(row);
    // Forms without file tables or a description are passed over, as both are needed for a layout.
    if (!m || !m->Files || !m->Description) continue;
    const TFormFileTables tables = m->Files();
    // No columns means the form has no table-driven text import; its layouts can still come from
    // the registered makers below.
    if (tables.TextImport.ColumnCount <= 0) continue;
    const fvform::TFormDescription& d = m->Description();
    const QString form = FormCatalogText(row, fcName);
    out << SchemaOfTable(
        form, tables.TextImport,
        [&d](const QString& field) {
          // The first control bound to the field decides. Its box's caption is preferred, and the
          // control's own is used when the box has none.
          for (const fvform::TBoxDescription& b : d.Boxes)
            for (const fvform::TBoxControl& c : b.Controls)
              if (c.Field == field) return b.Caption.isEmpty() ? c.Caption : b.Caption;
          return QString();
        },
        fvform::FormIdentity(row).TablePrefix);
  }
  // The registered layouts follow all the table-driven ones, in order of their registered names,
  // and one maker may add several.
  for (auto it = Extra().cbegin(); it != Extra().cend(); ++it) out += it.value()();
  return out;
}

}  // namespace fvfiles
