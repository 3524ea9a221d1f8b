// How to add a form: the one page a developer reads before writing a form module. This header
// declares nothing; it is kept beside the form folders so that it is found where the work is.
//
// What it must never do: drift from the code. Each step names the file that holds the truth.
//
// 1. The key. A form is its row of the form catalog (core/FormCatalog.h, enum FormIndex). The
//    row already gives the display name and table prefix (FormCatalog) and, beside them, the
//    window class name, the type-of-return code of its e-file records and the Client table's
//    password column (FormCatalogIdentity). fvform::FormIdentity(row) (taxchild/FormModule.h)
//    hands them out; a module never types them again (SetIdentity copies them into each of its
//    structures). The return table itself is the schema's (core/schema/<Form>_f.cpp, found by
//    the row's table prefix through FindFormTable).
//
// 2. The folder. forms/<form>/ (e.g. forms/1099int/) with a CMakeLists.txt of three lines:
//        file(GLOB SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${...}/*.h)
//        fv_library(fv_forms_1099int SOURCES ${SRC} DEPS fv_taxchild fv_shell Qt6::Widgets)
//        fv_form_module(fv_forms_1099int REGISTER TfvINT::Register HEADER forms/1099int/fmINT.h)
//    The last line is how the program finds the module: forms/CMakeLists.txt generates
//    RegisterFormModules() (forms/FormModules.h) calling every declared REGISTER function, and
//    app/ links every declared library. Nothing outside the folder is edited.
//
// 3. The files of the folder (see forms/1099misc for a complete one):
//    - fm<Form>.h/.cpp: the window class (a TFormWindow made from the description), the
//      description (taxchild/FormDescription.h: boxes and their controls, new-return defaults,
//      required and calculated fields, totals, verify lines, Order By, Locate columns; the
//      lists that follow from the table's column roles - zeroed amounts, cleared flags, totals,
//      1096 columns, Account/CFSP verify lines, Order By, Locate - come from
//      fvform::DeriveDescriptionLists, taxchild/SchemaLists.h, called last; set a list only
//      where the form departs) and
//      Register(), which fills one fvform::TFormModule (CatalogRow, Description, Create,
//      Instance, Print, Files, EFile) and calls fvform::RegisterFormModule. That one call
//      registers the window with the Forms menu, the print layout, the file tables and the
//      e-file map under the row's identity, and refuses (logged, FormModuleErrors()) a module
//      whose description names another row or class.
//    - <Form>Print.h/.cpp: the print layout (taxchild/FormPrint.h TFormPrintLayout): the
//      dot-matrix, laser and form-image items (FieldItem, AmountItem, MarkItem ...), the "~"
//      tokens of its templates (Tokens), its page places, its control report and register.
//      Its pictures are a layout source printing/templates/<form>.json and its copies rows of
//      printing/CopyTable.cpp and printing/LaserDlg.cpp.
//    - <Form>Files.h/.cpp: the file tables (taxchild/FormFileTables.h TFormFileTables): text
//      import columns, IRSTAX positions, roll forward, export, print-and-mail fields and the
//      form's own print-and-mail filer columns.
//      Roll forward, export and print-and-mail lists come from fvfiles::DeriveFileLists.
//    - <Form>EFile.h/.cpp: the e-file map (efile/EFileMap.h TEFileMap): amount slots,
//      B-record values by the field names of the B-record table (efile/MagWriters.cpp), state
//      and local tax columns, state test, CFSP rule, special data. A form without one cannot be
//      e-filed, and a map that does not fit the form's record is refused (fire::MapProblems).
//    - R<Form>.h/.cpp, R<Form>Reg.h/.cpp: the control report and the register listing
//      (taxchild/FormReports.h), named by the print layout.
//
// 4. The tests. tests/app/form_modules_test.cpp runs over every registered module of the
//    assembled program and fails when a description, print layout, file table or e-file map
//    names a column the form's table lacks or holds with the wrong type, when the text-import
//    columns do not cover 0..n-1 once, when a "~" token of the form's templates has no value
//    (or a value no token), when the used amount slots differ from the form's amount codes
//    (typed in that test: add the form's codes there) or when a copy names a template that is
//    not built in. Add the form's own behaviour tests under tests/forms/<form>/.
#pragma once
