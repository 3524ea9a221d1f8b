// Tests of the form-module registry: the identity a catalog row gives, one registration that
// files every part of a module under that identity whatever names the module's own structures
// carry, and the refusal of a module that disagrees with its row (nothing of it registered).
#include <gtest/gtest.h>

#include "core/FormCatalog.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"

namespace form_module_test {
namespace {

using fvform::TFormDescription;
using fvform::TFormModule;

TEST(FormIdentity, ComesFromTheCatalogRow) {
  const fvform::TFormIdentity k = fvform::FormIdentity(fi1099K);
  EXPECT_EQ(k.CatalogRow, fi1099K);
  EXPECT_EQ(k.ClassName, "TfvK");
  EXPECT_EQ(k.FormName, "1099-K");
  EXPECT_EQ(k.TablePrefix, "T0MC");
  EXPECT_EQ(k.TypeOfReturn, "MC");
  EXPECT_EQ(k.PasswordColumn, "PasswordMC");
  // None of these rows has an identity to give: -1 lies below the range, the fiW3 row has no form
  // window, and FormCatalogRows is a count, not a row. Each must answer with empty strings.
  for (int row : {-1, int(fiW3), FormCatalogRows}) {
    const fvform::TFormIdentity none = fvform::FormIdentity(row);
    EXPECT_TRUE(none.ClassName.isEmpty()) << row;
    EXPECT_TRUE(none.TablePrefix.isEmpty()) << row;
  }
}

// A module of `row` whose description carries the row's identity.
TFormModule ModuleOf(int row, std::shared_ptr<TFormDescription> description) {
  // The identity is written into the object the caller still shares, so a test can alter its
  // description after this call and the module will show the change.
  fvform::SetIdentity(*description, fvform::FormIdentity(row));
  TFormModule m;
  m.CatalogRow = row;
  // The lambda holds its own copy of the shared pointer, which keeps the returned reference valid
  // for as long as the module or a copy of it exists.
  m.Description = [description]() -> const TFormDescription& { return *description; };
  // A null widget is enough because these tests never open a window. What counts at registration
  // is that Create itself is set, as the "no window" case below shows.
  m.Create = []() -> QWidget* { return nullptr; };
  m.Instance = []() -> QWidget* { return nullptr; };
  return m;
}

TEST(RegisterFormModule, FilesEveryPartUnderTheRowsIdentity) {
  TFormModule m = ModuleOf(fi5498ESA, std::make_shared<TFormDescription>());
  m.Print = [] {
    fvform::TFormPrintLayout l;
    // Registration must replace this name with the row's "5498-ESA", while a value that is no part
    // of the identity, such as the 21 dot lines, must come through unchanged.
    l.FormName = "1099-WRONG";
    l.DotLinesPerForm = 21;
    return l;
  };
  m.Files = [] {
    fvfiles::TFormFileTables t;
    t.ClassName = "TfvWRONG";
    t.TextImport.ColumnCount = 37;
    return t;
  };
  m.EFile = [] { return fvefile::TEFileMap{}; };  // no form name of its own
  ASSERT_TRUE(fvform::RegisterFormModule(m));

  EXPECT_TRUE(TfvMain::FormWindowClassKnown(fi5498ESA));
  EXPECT_TRUE(fvform::RegisteredFormRows().contains(fi5498ESA));
  ASSERT_NE(fvform::FormModuleOfRow(fi5498ESA), nullptr);
  const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout("Tfv5498ESA");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->FormName, "5498-ESA");
  EXPECT_EQ(layout->TypeOfReturn, "V");
  EXPECT_EQ(layout->DotLinesPerForm, 21);
  // The wrong name must not be a second key to the layout; it is found by the class name of the
  // row alone.
  EXPECT_EQ(fvform::FormPrintLayout("1099-WRONG"), nullptr);
  const fvfiles::TFormFileTables* files = fvfiles::FindFormFileTables("Tfv5498ESA");
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->FormName, "5498-ESA");
  EXPECT_EQ(files->TablePrefix, "T00V");
  EXPECT_EQ(files->TypeOfReturn, "V");
  EXPECT_EQ(files->TextImport.ColumnCount, 37);
  EXPECT_EQ(fvfiles::FindFormFileTables("TfvWRONG"), nullptr);
  EXPECT_NE(fvefile::EFileMapOf("5498-ESA"), nullptr);
  // Registered window classes are shared by the tests of this program, so they are cleared for
  // whichever test runs next.
  TfvMain::ClearFormWindowClasses();
}

TEST(RegisterFormModule, MakesTheLayoutAndFileTablesWhenFirstAskedFor) {
  int layouts = 0, tables = 0;
  TFormModule m = ModuleOf(fi1099LTC, std::make_shared<TFormDescription>());
  // The counter is captured by reference, so each call that builds a layout shows in the test; the
  // file tables are counted in the same way.
  m.Print = [&layouts] {
    ++layouts;
    fvform::TFormPrintLayout l;
    l.DotLinesPerForm = 22;
    return l;
  };
  m.Files = [&tables] {
    ++tables;
    fvfiles::TFormFileTables t;
    t.TextImport.ColumnCount = 41;
    return t;
  };
  ASSERT_TRUE(fvform::RegisterFormModule(m));
  EXPECT_EQ(layouts, 0);  // registration (the program's start) builds neither
  EXPECT_EQ(tables, 0);
  // This first lookup runs the builder, and the row's identity is filled in then: the lambda sets
  // no form name, yet the layout answers "1099-LTC".
  const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout("TfvLTC");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(layout->DotLinesPerForm, 22);
  EXPECT_EQ(layout->FormName, "1099-LTC");
  const fvfiles::TFormFileTables* files = fvfiles::FindFormFileTables("TfvLTC");
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->TextImport.ColumnCount, 41);
  EXPECT_EQ(files->ClassName, "TfvLTC");
  // Asked again: the same tables, not built again.
  EXPECT_EQ(fvform::FormPrintLayout("TfvLTC"), layout);
  // Comparing addresses, not contents, shows that the kept object itself is returned; the counts
  // of 1 below confirm that neither builder ran twice.
  EXPECT_EQ(fvfiles::FindFormFileTables("TfvLTC"), files);
  EXPECT_EQ(layouts, 1);
  EXPECT_EQ(tables, 1);
  TfvMain::ClearFormWindowClasses();
}

TEST(RegisterFormModule, RefusesAModuleThatDisagreesWithItsRow) {
  // Every case starts from a module that agrees with its row, and `change` then spoils at most one
  // thing. The last two cases change nothing, because their row is itself the reason for refusal.
  // `reason` is only a fragment of the expected error text.
  struct Case {
    const char* what;
    int row;
    std::function<void(TFormModule&, TFormDescription&)> change;
    const char* reason;
  };
  const Case cases[] = {
      {"description of another row", fi1099DIV,
       [](TFormModule&, TFormDescription& d) { d.CatalogRow = fi1099INT; }, "names catalog row 2"},
      {"another class name", fi1099DIV,
       [](TFormModule&, TFormDescription& d) { d.ClassName = "TfvDIV"; }, "class name \"TfvDIV\""},
      {"another form name", fi1099DIV,
       [](TFormModule&, TFormDescription& d) { d.FormName = "1099-DIVI"; }, "form name"},
      {"another table prefix", fi1099DIV,
       [](TFormModule&, TFormDescription& d) { d.TablePrefix = "T00A"; }, "table prefix"},
      {"another type of return", fi1099DIV,
       [](TFormModule&, TFormDescription& d) { d.TypeOfReturn = "A"; }, "type of return"},
      {"no window", fi1099DIV, [](TFormModule& m, TFormDescription&) { m.Create = nullptr; },
       "makes no window"},
      {"no description", fi1099DIV,
       [](TFormModule& m, TFormDescription&) { m.Description = nullptr; }, "no description"},
      {"a row without a window", fiW3, [](TFormModule&, TFormDescription&) {}, "no form window"},
      {"a row out of range", 40, [](TFormModule&, TFormDescription&) {}, "no form window"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto description = std::make_shared<TFormDescription>();
    TFormModule m = ModuleOf(c.row, description);
    // Both builders are set so that a refused module has parts that could be found. Without them
    // the two lookups after the loop would give null whatever registration did.
    m.Print = [] { return fvform::TFormPrintLayout{}; };
    m.Files = [] { return fvfiles::TFormFileTables{}; };
    // The change must follow ModuleOf, which would otherwise overwrite it with the row's correct
    // identity.
    c.change(m, *description);
    // The error list grows from case to case, so each refusal is measured against the count before
    // it: exactly one more entry, which the check of last() then reads.
    const int errors = int(fvform::FormModuleErrors().size());
    EXPECT_FALSE(fvform::RegisterFormModule(m));
    ASSERT_EQ(fvform::FormModuleErrors().size(), errors + 1);
    EXPECT_TRUE(fvform::FormModuleErrors().last().contains(QString::fromLatin1(c.reason)))
        << fvform::FormModuleErrors().last().toStdString();
    EXPECT_FALSE(TfvMain::FormWindowClassKnown(c.row));
    EXPECT_EQ(fvform::FormModuleOfRow(c.row), nullptr);
    EXPECT_FALSE(fvform::RegisteredFormRows().contains(c.row));
  }
  // Nothing of the refused 1099-DIV modules reached the services.
  EXPECT_EQ(fvform::FormPrintLayout("TfvDIVI"), nullptr);
  EXPECT_EQ(fvfiles::FindFormFileTables("TfvDIVI"), nullptr);
}

}  // namespace
}  // namespace form_module_test
