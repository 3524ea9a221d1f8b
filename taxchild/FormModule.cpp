// The form-module registry: the one call through which a form joins the program. See
// FormModule.h.
//
// What it must never do: register part of a module it refuses, or let a module's own idea of
// its names (class, form, table prefix, type of return) override its catalog row's.
#include "taxchild/FormModule.h"

#include <QtGlobal>
#include <map>

#include "core/FormCatalog.h"
#include "shell/Main.h"

namespace fvform {

namespace form_module_detail {

// A function-local static is built on the first call, so a module can register while other files'
// static objects are still being set up. The map is keyed by catalog row and sorted, which is what
// gives RegisteredFormRows its ascending order.
std::map<int, TFormModule>& Modules() {
  static std::map<int, TFormModule> modules;
  return modules;
}

QStringList& Errors() {
  static QStringList errors;
  return errors;
}

// Why the module cannot join (empty: it can).
QString RefusalOf(const TFormModule& module, const TFormIdentity& id) {
  // The tests run in order and the first failure is the reason reported. FormIdentity leaves the
  // class name empty for a row out of range, so row -1 ends here as well as a row without a window
  // class.
  if (id.ClassName.isEmpty())
    return QStringLiteral("catalog row %1 has no form window").arg(module.CatalogRow);
  if (!module.Create || !module.Instance) return QStringLiteral("the module makes no window");
  // This must come before the call below: calling an empty std::function throws
  // std::bad_function_call.
  if (!module.Description) return QStringLiteral("the module has no description");
  const TFormDescription& d = module.Description();
  auto differs = [](const char* what, const QString& own, const QString& row) {
    return QStringLiteral("the description's %1 \"%2\" is not the catalog row's \"%3\"")
        .arg(QLatin1String(what), own, row);
  };
  if (d.CatalogRow != module.CatalogRow)
    return QStringLiteral("the description names catalog row %1").arg(d.CatalogRow);
  if (d.ClassName != id.ClassName) return differs("class name", d.ClassName, id.ClassName);
  if (d.FormName != id.FormName) return differs("form name", d.FormName, id.FormName);
  if (d.TablePrefix != id.TablePrefix)
    return differs("table prefix", d.TablePrefix, id.TablePrefix);
  if (d.TypeOfReturn != id.TypeOfReturn)
    return differs("type of return", d.TypeOfReturn, id.TypeOfReturn);
  return {};
}

}  // namespace form_module_detail

TFormIdentity FormIdentity(int catalogRow) {
  TFormIdentity id;
  // The range is tested before any catalog read; the default identity returned then has row -1 and
  // empty names.
  if (catalogRow < 0 || catalogRow >= FormCatalogRows) return id;
  id.CatalogRow = catalogRow;
  id.ClassName = FormCatalogIdentityText(catalogRow, fxClassName);
  id.FormName = FormCatalogText(catalogRow, fcName);
  id.TablePrefix = FormCatalogText(catalogRow, fcPrefix);
  id.TypeOfReturn = FormCatalogIdentityText(catalogRow, fxTypeOfReturn);
  id.PasswordColumn = FormCatalogIdentityText(catalogRow, fxPasswordColumn);
  return id;
}

void SetIdentity(TFormDescription& description, const TFormIdentity& identity) {
  description.CatalogRow = identity.CatalogRow;
  description.ClassName = identity.ClassName;
  description.FormName = identity.FormName;
  description.TablePrefix = identity.TablePrefix;
  description.TypeOfReturn = identity.TypeOfReturn;
  description.PasswordColumn = identity.PasswordColumn;
}

void SetIdentity(TFormPrintLayout& layout, const TFormIdentity& identity) {
  layout.FormName = identity.FormName;
  layout.TypeOfReturn = identity.TypeOfReturn;
}

void SetIdentity(fvfiles::TFormFileTables& tables, const TFormIdentity& identity) {
  tables.ClassName = identity.ClassName;
  tables.FormName = identity.FormName;
  tables.TypeOfReturn = identity.TypeOfReturn;
  tables.TablePrefix = identity.TablePrefix;
}

bool RegisterFormModule(const TFormModule& module) {
  using namespace form_module_detail;
  const TFormIdentity id = FormIdentity(module.CatalogRow);
  // The whole check is made before the first registration below, so a refused module leaves
  // nothing behind but its error line.
  const QString refusal = RefusalOf(module, id);
  if (!refusal.isEmpty()) {
    const QString name =
        id.FormName.isEmpty() ? QStringLiteral("row %1").arg(module.CatalogRow) : id.FormName;
    const QString line = name + QStringLiteral(": ") + refusal;
    Errors() << line;
    qCritical("Form module refused: %s", qPrintable(line));
    return false;
  }
  TfvMain::RegisterFormWindowClass(module.CatalogRow,
                                   TFormWindowClass{module.Create, module.Instance});
  // The print layout and file tables are made when a command first asks for them: the start
  // of the program does not build every form's.
  if (module.Print) {
    // The maker runs after this call has returned, so it holds its own copies of the module's
    // function and the identity. SetIdentity comes after make(), so the row's names replace those
    // the layout filled in itself.
    RegisterFormPrintLayoutMaker(id.ClassName, [make = module.Print, id] {
      TFormPrintLayout layout = make();
      SetIdentity(layout, id);
      return layout;
    });
  }
  if (module.Files) {
    fvfiles::RegisterFormFileTablesMaker(id.ClassName, [make = module.Files, id] {
      fvfiles::TFormFileTables tables = make();
      SetIdentity(tables, id);
      return tables;
    });
  }
  // Unlike the two makers above, the e-file map is built at once, and only its form name is taken
  // from the row.
  if (module.EFile) {
    fvefile::TEFileMap map = module.EFile();
    map.FormName = id.FormName;
    fvefile::RegisterEFileMap(map);
  }
  // Assignment through the index replaces an earlier module on the same row.
  Modules()[module.CatalogRow] = module;
  return true;
}

// The pointer leads into the map. A std::map keeps its elements in place when others are added, so
// later registrations leave it valid, but registering the same row again changes what it points
// to.
const TFormModule* FormModuleOfRow(int catalogRow) {
  const auto& modules = form_module_detail::Modules();
  const auto it = modules.find(catalogRow);
  return it == modules.end() ? nullptr : &it->second;
}

QList<int> RegisteredFormRows() {
  QList<int> rows;
  for (const auto& entry : form_module_detail::Modules()) rows << entry.first;
  return rows;
}

QStringList FormModuleErrors() { return form_module_detail::Errors(); }

}  // namespace fvform
