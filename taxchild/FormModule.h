// The form-module contract: how one information-return form joins the program. A form module
// (a folder under forms/) builds one TFormModule and hands it to RegisterFormModule; that one
// call registers its window with the Forms menu, its print layout, its file tables (imports,
// exports, backup, roll forward) and its e-file map. Everything shared code needs to know of
// a form is a field of these structures; shared code never names a form.
//
// The one key of a form is its row of the form catalog (core/FormCatalog.h): the row gives the
// class name, display name, table prefix, type of return and password column, and
// FormIdentity() copies them into the description and the file tables.
//
// How to add a form, step by step (folder, files, key, registration, test):
// forms/FormModuleHowTo.h.
//
// What it must never do: let a module register half a form (a window without its description,
// a module whose names disagree with its row) without saying so.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "efile/EFileMap.h"
#include "taxchild/FormDescription.h"
#include "taxchild/FormFileTables.h"
#include "taxchild/FormPrint.h"

namespace fvform {

// The identity of a form as its catalog row gives it.
struct TFormIdentity {
  int CatalogRow = -1;
  QString ClassName;       // "TfvMISC"
  QString FormName;        // "1099-MISC"
  QString TablePrefix;     // "T00A"
  QString TypeOfReturn;    // "A"
  QString PasswordColumn;  // "PasswordA"
};
// The identity of a catalog row (every name empty for a row out of range).
TFormIdentity FormIdentity(int catalogRow);

// Copy an identity into a module's structures (the fields each one keeps of it).
void SetIdentity(TFormDescription& description, const TFormIdentity& identity);
void SetIdentity(TFormPrintLayout& layout, const TFormIdentity& identity);
void SetIdentity(fvfiles::TFormFileTables& tables, const TFormIdentity& identity);

struct TFormModule {
  int CatalogRow = -1;
  // The window's description; its row, class, form name, table prefix and type of return must
  // be the row's (SetIdentity(d, FormIdentity(row)) makes them so).
  std::function<const TFormDescription&()> Description;
  // The window: made on the Forms menu's demand (the module keeps its own pointer) and the
  // existing one (or null).
  std::function<QWidget*()> Create;
  std::function<QWidget*()> Instance;
  // The services' tables; a module without a print layout, file tables or e-file map leaves
  // the field empty and the shared command refuses with a message.
  std::function<TFormPrintLayout()> Print;
  std::function<fvfiles::TFormFileTables()> Files;
  std::function<fvefile::TEFileMap()> EFile;
};

// Registers every part of the module (a second module on one row replaces the first): the
// window with the Forms menu, and the print layout, file tables and e-file map with the row's
// identity filled in. A module that names no catalog row with a window class, makes no window,
// has no description or whose description names another row, class, form name, table prefix or
// type of return is refused: nothing of it is registered, the reason
// is logged and kept (FormModuleErrors), and false is returned.
bool RegisterFormModule(const TFormModule& module);
const TFormModule* FormModuleOfRow(int catalogRow);
QList<int> RegisteredFormRows();  // ascending
// The refusals of this run, one line each ("1099-MISC: ..."); empty when every module joined.
QStringList FormModuleErrors();

}  // namespace fvform
