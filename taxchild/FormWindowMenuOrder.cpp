// The order of a form window's File menu and its Import submenu, with the File menu's
// separators, as every form window shows them. Items a form adds of its own (its File commands)
// keep their place after the item they followed; an item the form does not have is skipped.
//
// What it must never do: drop, add or rename an item; it only moves items and separators.
#include <QAction>
#include <QHash>
#include <QMenu>
#include <algorithm>

#include "taxchild/FormWindow.h"

namespace fvform {

namespace {

// The common caption of an item (a form may caption it its own way; MenuItem keeps the common
// one in the "CommonCaption" property).
QString FormMenuCommonCaption(const QAction* a) {
  const QString common = a->property("CommonCaption").toString();
  if (!common.isEmpty()) return common;
  return QString(a->text()).remove(QLatin1Char('&')).trimmed();
}

// Rebuilds a menu's list: the known captions in `order`, each followed by the unknown items
// that followed it before; a separator after each caption of `separatorsAfter` (after the items
// that follow it) and right after each caption of `ownSeparatorsAfter` (before them). Unknown
// items that stood right before the last caption of `order` (the exit item) stay right before
// it. Two separators never stand together.
void ArrangeFormMenu(QMenu* menu, const QStringList& order, const QStringList& separatorsAfter,
                     const QStringList& ownSeparatorsAfter = {}) {
  if (!menu) return;
  const QList<QAction*> before = menu->actions();
  // Unknown items grouped behind the known item they followed (a leading group behind none).
  QHash<QAction*, QList<QAction*>> followers;
  QList<QAction*> known, leadingLast;
  QAction* lastKnown = nullptr;
  for (int i = 0; i < before.size(); ++i) {
    QAction* a = before.at(i);
    if (a->isSeparator()) continue;
    if (order.contains(FormMenuCommonCaption(a))) {
      known << a;
      lastKnown = a;
      continue;
    }
    QAction* next = nullptr;
    for (int j = i + 1; j < before.size() && !next; ++j)
      if (!before.at(j)->isSeparator()) next = before.at(j);
    if (next && FormMenuCommonCaption(next) == order.last())
      leadingLast << a;
    else
      followers[lastKnown] << a;
  }
  std::stable_sort(known.begin(), known.end(), [&](QAction* x, QAction* y) {
    return order.indexOf(FormMenuCommonCaption(x)) < order.indexOf(FormMenuCommonCaption(y));
  });
  for (QAction* a : before) {
    menu->removeAction(a);
    if (a->isSeparator() && a->parent() == menu) a->deleteLater();
  }
  auto separator = [&] {
    const QList<QAction*> now = menu->actions();
    if (!now.isEmpty() && !now.last()->isSeparator()) menu->addSeparator();
  };
  auto add = [&](QAction* a) {
    menu->addAction(a);
    if (ownSeparatorsAfter.contains(FormMenuCommonCaption(a))) separator();
  };
  auto place = [&](QAction* a) {
    if (FormMenuCommonCaption(a) == order.last())
      for (QAction* l : leadingLast) add(l);
    add(a);
    for (QAction* f : followers.value(a)) add(f);
    if (separatorsAfter.contains(FormMenuCommonCaption(a))) separator();
  };
  for (QAction* f : followers.value(nullptr)) add(f);
  for (QAction* a : known) place(a);
}

}  // namespace

void TFormWindow::ArrangeFileMenu() {
  static const QStringList kFileOrder = {QStringLiteral("Client ID + Form"),
                                         QStringLiteral("User Information"),
                                         QStringLiteral("New"),
                                         QStringLiteral("Locate..."),
                                         QStringLiteral("Delete..."),
                                         QStringLiteral("Totals"),
                                         QStringLiteral("Save"),
                                         QStringLiteral("Cancel"),
                                         QStringLiteral("Import"),
                                         QStringLiteral("Export..."),
                                         QStringLiteral("Backup..."),
                                         QStringLiteral("Restore..."),
                                         QStringLiteral("Electronic Reporting..."),
                                         QStringLiteral("Simple EFile Instructions"),
                                         QStringLiteral("Customize..."),
                                         QStringLiteral("Print Forms..."),
                                         QStringLiteral("Print Forms for Selected Record..."),
                                         QStringLiteral("Print and Mail..."),
                                         QStringLiteral("Control Report"),
                                         QStringLiteral("Register Listing"),
                                         QStringLiteral("CFSP Exception Report"),
                                         QStringLiteral("Missing TIN Register"),
                                         QStringLiteral("TIN Matching Error Register"),
                                         QStringLiteral("Exit this Form")};
  static const QStringList kFileSeparators = {QStringLiteral("User Information"),
                                              QStringLiteral("Totals"),
                                              QStringLiteral("Cancel"),
                                              QStringLiteral("Export..."),
                                              QStringLiteral("Restore..."),
                                              QStringLiteral("Simple EFile Instructions"),
                                              QStringLiteral("Print and Mail..."),
                                              QStringLiteral("Register Listing"),
                                              QStringLiteral("TIN Matching Error Register")};
  // The client item is captioned with the client when the menu opens: it keeps its object name.
  if (QAction* client = findChild<QAction*>(QStringLiteral("muMainFileClient")))
    client->setProperty("CommonCaption", QStringLiteral("Client ID + Form"));
  ArrangeFormMenu(muMainFile, kFileOrder, kFileSeparators, desc_.FileSeparatorsAfter);
  if (QAction* import = MenuItem(QStringLiteral("Import")); import && import->menu())
    ArrangeFormMenu(
        import->menu(),
        {QStringLiteral("ASCII Text File..."), QStringLiteral("Roll Forward Prior Year..."),
         QStringLiteral("Another Client's Returns..."), desc_.IrstaxMenuCaption},
        {});
}

}  // namespace fvform
