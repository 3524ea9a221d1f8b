// One test over every form module the assembled program registers: whatever a module names
// (its description, print layout, file tables, e-file map, template tokens and copy tables)
// must exist where it points, with a fitting type. A new form module is covered here without
// a line of its own, except for its amount codes below.
#include <gtest/gtest.h>

#include <QHash>
#include <QSet>
#include <QStringList>

#include "app/Assemble.h"
#include "core/FormCatalog.h"
#include "core/schema/Schema.h"
#include "efile/EFileMap.h"
#include "efile/MagBase.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "printing/CopyTable.h"
#include "printing/LaserDlg.h"
#include "printing/LayoutSource.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"
#include "tests/common/TestDir.h"

namespace form_modules_test_detail {

using fvdb::FieldType;

// The A-record amount codes of each form, typed from Publication 1220's table of the forms.
const QHash<QString, QString>& AmountCodes() {
  static const QHash<QString, QString> codes = {
      {"1099-MISC", "12345678ABCDE"},
      {"1099-K", "12456789ABCDEFG"},
      {"1099-LTC", "12"},
      {"1099-G", "1245679"},
      {"1099-DIV", "1236789ABCDEFG"},
      {"1099-INT", "12345689ABD"},
      {"1099-A", "24"},
      {"1099-B", "234579ABC"},
      {"1099-OID", "123467AB"},
      {"1099-PATR", "123456789A"},
      {"1099-Q", "123"},
      {"1099-R", "12345689AB"},
      {"1099-C", "237"},
      {"1099-CAP", "2"},
      {"1098", "1234"},
      {"1098-C", "46"},
      {"1099-SA", "124"},
      {"1098-T", "123457"},
      {"1098-E", "1"},
      {"1099-S", "25"},
      {"5498-SA", "12345"},
      {"5498-ESA", "12"},
      {"5498", "123456789ABCD"},
      {"W-2G", "127"},
      {"3921", "34"},
      {"3922", "3458"},
  };
  return codes;
}

// Registered forms without an e-file map: the W-2 and the W-2c file their own wage files with
// the SSA and the health-coverage forms file XML with the IRS AIR system, not FIRE records (each
// through the form's own e-file run); every other form module is filed electronically with the
// IRS.
const QSet<QString> kFormsWithoutMap = {"W-2", "W-2C", "1095-B", "1095-C"};

// Registered forms that print through a print run of their own instead of the shared layout
// (the coverage forms' pages and continuation sheets, the W-2c's form images). Every other
// registered form must have a layout.
const QSet<QString> kFormsWithOwnPrintRun = {"1095-B", "1095-C", "W-2C"};

// Registered forms whose file commands (imports, export, print and mail, backup) are their own
// (the coverage forms and their covered individuals) instead of the shared file tables. Every
// other registered form must have file tables.
const QSet<QString> kFormsWithOwnFileCommands = {"1095-B", "1095-C"};

// The columns a form's code may name: the table's own and the description's calculated ones.
struct TFormColumns {
  QString Form;
  QHash<QString, FieldType> Table;  // by upper-case name
  QHash<QString, FieldType> Calc;
  QSet<QString> Indexes;  // upper-case

  std::optional<FieldType> TypeOf(const QString& name) const {
    const QString key = name.toUpper();
    if (Table.contains(key)) return Table.value(key);
    if (Calc.contains(key)) return Calc.value(key);
    return std::nullopt;
  }

  // The column exists (in the table or among the calculated fields) and, when given, has one
  // of the types.
  void Expect(const QString& where, const QString& name, QList<FieldType> types = {}) const {
    if (name.isEmpty()) return;
    const std::optional<FieldType> type = TypeOf(name);
    EXPECT_TRUE(type.has_value()) << Form.toStdString() << " " << where.toStdString() << ": "
                                  << name.toStdString() << " is not a column";
    if (type && !types.isEmpty()) {
      EXPECT_TRUE(types.contains(*type)) << Form.toStdString() << " " << where.toStdString() << ": "
                                         << name.toStdString() << " has type " << int(*type);
    }
  }
  void ExpectAll(const QString& where, const QStringList& names,
                 QList<FieldType> types = {}) const {
    for (const QString& n : names) Expect(where, n, types);
  }
};

TFormColumns ColumnsOf(const fvform::TFormIdentity& id, const fvform::TFormDescription& d) {
  TFormColumns c;
  c.Form = id.FormName;
  const FormTableEntry* entry = FindFormTable(id.TablePrefix);
  EXPECT_NE(entry, nullptr) << id.FormName.toStdString() << ": no table "
                            << id.TablePrefix.toStdString();
  if (!entry) return c;
  for (const fvdb::FieldDef& f : entry->def().fields) c.Table.insert(f.name.toUpper(), f.type);
  for (const fvdb::IndexDef& i : entry->def().indexes) c.Indexes.insert(i.name.toUpper());
  for (const fvform::TCalcField& f : d.CalcFields) {
    // A calculated field never hides a stored column of the same name.
    EXPECT_FALSE(c.Table.contains(f.Name.toUpper()))
        << id.FormName.toStdString() << ": calculated " << f.Name.toStdString();
    c.Calc.insert(f.Name.toUpper(), f.Type);
  }
  return c;
}

constexpr FieldType kMoney = FieldType::Currency;
constexpr FieldType kFlag = FieldType::Boolean;
constexpr FieldType kDate = FieldType::Date;
const QList<FieldType> kWhole = {FieldType::Integer, FieldType::SmallInt};
// What an amount item may print by its mask: money or a count (the 1099-K transactions, or
// the shares of the stock forms, kept with their fractions).
const QList<FieldType> kNumber = {FieldType::Currency, FieldType::Integer, FieldType::SmallInt,
                                  FieldType::Float};
// What a whole number read from a file may go into: a whole-number column or a count kept with
// its fractions (shares).
const QList<FieldType> kCount = {FieldType::Integer, FieldType::SmallInt, FieldType::Float};

void CheckDescription(const TFormColumns& c, const fvform::TFormDescription& d) {
  using fvform::TControlKind;
  for (const fvform::TBoxDescription& b : d.Boxes) {
    for (const fvform::TBoxControl& ctl : b.Controls) {
      const QString where = QStringLiteral("control ") + ctl.Name;
      switch (ctl.Kind) {
        case TControlKind::Money:
          c.Expect(where, ctl.Field, {kMoney});
          break;
        case TControlKind::CheckBox:
          c.Expect(where, ctl.Field, {kFlag});
          break;
        case TControlKind::Date:
          c.Expect(where, ctl.Field, {kDate});
          break;
        case TControlKind::PayerStateLabel:
          c.Expect(where, ctl.Field);
          EXPECT_TRUE(c.Calc.contains(ctl.Field.toUpper())) << ctl.Field.toStdString();
          break;
        default:
          c.Expect(where, ctl.Field);
          break;
      }
    }
  }
  for (const fvform::TFieldValue& v : d.NewRowValues) c.Expect("new-row value", v.Field);
  c.ExpectAll("zero amount", d.ZeroAmounts, {kMoney});
  c.ExpectAll("false flag", d.FalseFlags, {kFlag});
  c.ExpectAll("zero date", d.ZeroDates, {kDate});
  for (const fvform::TSaveCheck& r : d.SaveChecks)
    if (!r.Field.isEmpty()) c.Expect("save check", r.Field);
  c.ExpectAll("totals", d.Totals.Columns, {kMoney});
  c.ExpectAll("1096 total", d.Totals.TotalAmountColumns, {kMoney});
  c.Expect("1096 tax withheld", d.Totals.TaxWithheldColumn, {kMoney});
  c.Expect("totals integer", d.Totals.IntegerColumn, kWhole);
  c.ExpectAll("carried", d.CarriedFields);
  for (const fvform::TExclusiveFlags& x : d.ExclusiveFlags) {
    c.Expect("exclusive flag", x.First, {kFlag});
    c.Expect("exclusive flag", x.Second, {kFlag});
  }
  for (const fvform::TOrderByItem& o : d.OrderBy)
    EXPECT_TRUE(c.Indexes.contains(o.IndexName.toUpper()))
        << c.Form.toStdString() << ": Order By " << o.IndexName.toStdString();
  for (const fvform::TLocateColumn& l : d.LocateColumns)
    c.Expect("Locate column", l.Field, l.CheckBox ? QList<FieldType>{kFlag} : QList<FieldType>{});
}

void CheckPrintItems(const TFormColumns& c, const QString& where,
                     const QVector<fvform::TPrintItem>& items) {
  for (const fvform::TPrintItem& i : items)
    for (const QString& f : i.Fields) c.Expect(where, f, i.Amount ? kNumber : QList<FieldType>{});
}

void CheckFileTables(const TFormColumns& c, const fvfiles::TFormFileTables& t) {
  using fvfiles::TFireRule;
  using fvfiles::TTextRule;
  // Text import: every column but the last (the client id) read exactly once.
  QList<int> seen;
  for (const fvfiles::TTextColumn& col : t.TextImport.Columns) {
    seen << col.Column;
    const QString where = QStringLiteral("text column %1").arg(col.Column);
    switch (col.Rule) {
      case TTextRule::Added:
        c.Expect(where, col.Field, {kMoney});
        break;
      case TTextRule::Flag:
        c.Expect(where, col.Field, {kFlag});
        break;
      case TTextRule::Date:
        c.Expect(where, col.Field, {kDate});
        break;
      case TTextRule::Integer:
        c.Expect(where, col.Field, kWhole);
        break;
      case TTextRule::OneTwo:
        c.Expect(where, col.Field, {kFlag});
        c.Expect(where, col.Field2, {kFlag});
        break;
      default:
        c.Expect(where, col.Field);
        c.Expect(where, col.Field2);
        break;
    }
  }
  std::sort(seen.begin(), seen.end());
  QList<int> expected;
  for (int i = 0; i < t.TextImport.ColumnCount - 1; ++i) expected << i;
  EXPECT_EQ(seen, expected) << c.Form.toStdString() << ": text-import columns";

  for (const fvfiles::TFireColumn& col : t.FireImport.Columns) {
    const QString where = QStringLiteral("IRSTAX position %1").arg(col.Start);
    switch (col.Rule) {
      case TFireRule::Amount:
        c.Expect(where, col.Field, {kMoney});
        break;
      case TFireRule::Flag:
        c.Expect(where, col.Field, {kFlag});
        break;
      case TFireRule::Date8:
        c.Expect(where, col.Field, {kDate});
        break;
      case TFireRule::Integer:
      case TFireRule::WholeNumber:
        c.Expect(where, col.Field, kCount);
        break;
      default:
        c.Expect(where, col.Field);
        break;
    }
  }
  c.Expect("IRSTAX state tax", t.FireImport.StateTaxField, {kMoney});
  c.ExpectAll("roll forward", t.RollAlways + t.RollNewYear);
  c.ExpectAll("export", t.ExportChosen + t.ExportOffered);
  c.ExpectAll("print and mail", t.PrintAndMailFields);
  for (const QString& n : t.BackupOrder)  // stored columns only: a backup holds no calculated one
    EXPECT_TRUE(c.Table.contains(n.toUpper()))
        << c.Form.toStdString() << ": backup column " << n.toStdString() << " is not stored";
  for (const fvfiles::TFilerColumn& f : t.PrintAndMailFilerColumns)
    EXPECT_TRUE(f.Value) << c.Form.toStdString() << ": filer column " << f.Header.toStdString();
}

void CheckEFileMap(const TFormColumns& c, const fvefile::TEFileMap& map) {
  static const char kCodes[] = "123456789ABCDEFG";
  QString used;
  for (int i = 0; i < 16; ++i) {
    const fvefile::TEFileSlot& slot = map.Slots[size_t(i)];
    c.Expect(QStringLiteral("amount slot %1").arg(kCodes[i]), slot.Column, {kMoney});
    if (slot.Used()) used += QLatin1Char(kCodes[i]);
  }
  EXPECT_TRUE(AmountCodes().contains(c.Form))
      << c.Form.toStdString() << ": type its amount codes into AmountCodes()";
  EXPECT_EQ(used, AmountCodes().value(c.Form)) << c.Form.toStdString() << ": amount slots";
  for (const fvefile::TEFileValue& v : map.Values) {
    c.Expect(QStringLiteral("B-record value ") + v.Field, v.Column);
    EXPECT_NE(!v.Column.isEmpty(), static_cast<bool>(v.Derived))
        << c.Form.toStdString() << ": " << v.Field.toStdString() << " needs a column or a value";
  }
  c.ExpectAll("state tax", map.StateTaxColumns, {kMoney});
  c.ExpectAll("local tax", map.LocalTaxColumns, {kMoney});
  c.ExpectAll("state test", map.StateColumns);
}

// The template ids of every copy the form-image dialog offers, and the laser overlay codes.
QStringList TemplateIdsOf(const QString& form) {
  QStringList ids;
  const fvprint::FormCopies copies = fvprint::CopiesForForm(form);
  for (const fvprint::CopyBox& box : copies.Boxes) {
    if (!box.Offered()) continue;
    ids << box.Templates << box.InstrTemplates;
  }
  ids.removeAll(QString());
  ids.removeDuplicates();
  return ids;
}

QStringList OverlayCodesOf(const QString& form) {
  QStringList codes;
  const TLaserCopies copies = LaserCopiesForForm(form);
  for (const TLaserCopy& box : copies.Boxes)
    if (box.Offered() && !box.Code.isEmpty()) codes << box.Code;
  if (!copies.InstructionsCode.isEmpty()) codes << copies.InstructionsCode;
  codes.removeDuplicates();
  return codes;
}

class FormModulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TStartupOptions options;
    AssembleFV2015(options);
    rows = fvform::RegisteredFormRows();
  }
  QList<int> rows;
};

TEST_F(FormModulesTest, EveryModuleJoinsUnderItsCatalogIdentity) {
  EXPECT_TRUE(fvform::FormModuleErrors().isEmpty())
      << fvform::FormModuleErrors().join('\n').toStdString();
  // The three forms of this version at least; any further module is checked the same way.
  for (int row : {fi1099MISC, fi1099K, fi1099LTC}) EXPECT_TRUE(rows.contains(row)) << row;
  for (int row : rows) {
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    const fvform::TFormModule* m = fvform::FormModuleOfRow(row);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(TfvMain::FormWindowClassKnown(row)) << id.FormName.toStdString();
    const fvform::TFormDescription& d = m->Description();
    EXPECT_EQ(d.ClassName, id.ClassName);
    EXPECT_EQ(d.PasswordColumn, TfvMain::FormPasswordColumn(row));
    // The catalog's type of return is the one the e-file records carry for the form.
    EXPECT_EQ(id.TypeOfReturn, fire::TypeOfForm(id.FormName)) << id.FormName.toStdString();
    if (AmountCodes().contains(id.FormName)) {
      EXPECT_EQ(fire::AmountCodesOfType(id.TypeOfReturn), AmountCodes().value(id.FormName));
    }
    if (m->Print) {
      const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(id.ClassName);
      ASSERT_NE(layout, nullptr) << id.FormName.toStdString();
      EXPECT_EQ(layout->FormName, id.FormName);
      EXPECT_EQ(layout->TypeOfReturn, id.TypeOfReturn);
    }
    if (m->Files) {
      const fvfiles::TFormFileTables* t = fvfiles::FindFormFileTables(id.ClassName);
      ASSERT_NE(t, nullptr) << id.FormName.toStdString();
      EXPECT_EQ(t->FormName, id.FormName);
      EXPECT_EQ(t->TablePrefix, id.TablePrefix);
      EXPECT_EQ(t->TypeOfReturn, id.TypeOfReturn);
    }
  }
}

TEST_F(FormModulesTest, EveryNamedColumnExistsWithAFittingType) {
  for (int row : rows) {
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    const fvform::TFormModule* m = fvform::FormModuleOfRow(row);
    const fvform::TFormDescription& d = m->Description();
    const TFormColumns c = ColumnsOf(id, d);
    CheckDescription(c, d);
    if (const fvform::TFormPrintLayout* l = fvform::FormPrintLayout(id.ClassName)) {
      CheckPrintItems(c, "dot-matrix item", l->DotForm);
      CheckPrintItems(c, "laser item", l->LaserForm);
      CheckPrintItems(c, "form-image item", l->GdiText);
    } else {
      EXPECT_TRUE(kFormsWithOwnPrintRun.contains(id.FormName))
          << id.FormName.toStdString() << " has no print layout";
    }
    if (const fvfiles::TFormFileTables* t = fvfiles::FindFormFileTables(id.ClassName))
      CheckFileTables(c, *t);
    else
      EXPECT_TRUE(kFormsWithOwnFileCommands.contains(id.FormName))
          << id.FormName.toStdString() << " has no file tables";
    if (const fvefile::TEFileMap* map = fvefile::EFileMapOf(id.FormName))
      CheckEFileMap(c, *map);
    else
      EXPECT_TRUE(kFormsWithoutMap.contains(id.FormName))
          << id.FormName.toStdString() << " has no e-file map";
  }
}

TEST_F(FormModulesTest, EveryCopyNamesABuiltInTemplate) {
  const fvprint::LayoutSet& shipped = fvprint::ShippedLayouts();
  for (int row : rows) {
    const QString form = FormCatalogText(row, fcName);
    if (kFormsWithOwnPrintRun.contains(form)) continue;
    const QStringList ids = TemplateIdsOf(form);
    EXPECT_FALSE(ids.isEmpty()) << form.toStdString() << " has no copies";
    for (const QString& id : ids)
      EXPECT_TRUE(shipped.Templates.contains(id))
          << form.toStdString() << ": template " << id.toStdString();
    for (const QString& code : OverlayCodesOf(form))
      EXPECT_TRUE(shipped.Overlays.contains(code))
          << form.toStdString() << ": laser overlay " << code.toStdString();
  }
}

// Every "~" token of a form's templates gets a value, and every token the layout fills stands
// in one of its templates.
TEST_F(FormModulesTest, TemplateTokensAndTheLayoutsValuesMatch) {
  const fvprint::LayoutSet& shipped = fvprint::ShippedLayouts();
  fvtest::TestDir dir;
  fvdb::Database db;
  db.setFileName(dir.file("FV2015.abs"));
  db.connect();
  for (int row : rows) {
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(id.ClassName);
    if (!layout) continue;  // reported above
    ASSERT_TRUE(CreateFormTable(db, id.TablePrefix, "ABC"));
    fvdb::Table t(db);
    t.setTableName(id.TablePrefix + "ABC");
    t.open();
    t.append();
    t.fieldByName("Id").setAsString("ABC");
    t.post();
    fvform::TPrintContext ctx;
    ctx.Return = &t;
    QSet<QString> values;  // the keys, upper-cased as the templates' tokens are
    for (const QString& key : fvform::TokenValues(*layout, ctx, false, false).keys())
      values.insert(key.toUpper());
    QHash<QString, QString> own;
    if (layout->Tokens) layout->Tokens(ctx, own);

    // A transmittal of the form's own (not the 1096) fills the codes of its templates from a
    // table of its own, which the form's tests check.
    QStringList transmittal;
    if (layout->TransmittalName != QLatin1String("1096"))
      transmittal = fvprint::CopiesForForm(id.FormName).Boxes.value(fvprint::CopyKey::Summary).Templates;
    QSet<QString> tokens, transmittalTokens;
    for (const QString& tid : TemplateIdsOf(id.FormName)) {
      if (!shipped.Templates.contains(tid)) continue;  // reported by the copies test
      for (const QString& token : shipped.Templates.value(tid).Tokens())
        (transmittal.contains(tid) ? transmittalTokens : tokens).insert(token);
    }
    if (!transmittal.isEmpty()) {
      EXPECT_FALSE(transmittalTokens.isEmpty()) << id.FormName.toStdString();
    }
    for (const QString& token : tokens)
      EXPECT_TRUE(values.contains(token))
          << id.FormName.toStdString() << ": token " << token.toStdString() << " has no value";
    for (auto it = own.cbegin(); it != own.cend(); ++it)
      EXPECT_TRUE(tokens.contains(it.key().toUpper()))
          << id.FormName.toStdString() << ": " << it.key().toStdString() << " is in no template";
    t.close();
  }
  fvdb::closeDatasets(db);
  db.disconnect();
}

}  // namespace form_modules_test_detail
