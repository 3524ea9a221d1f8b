// The Locate command of the form windows (see FormLocate.h): the dialog over the shadow table,
// its search, its synchronisation with the window's table and its "&Edit" button.
#include "taxchild/FormLocate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/ScopeCleanup.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"

namespace fvform {

namespace {

const QString kLocateDefaultIndex = QStringLiteral("IX_DEFAULT");
constexpr int kLocateHelp = 624;  // the Locate dialog's topic

bool NumericKey(fvdb::FieldType type) {
  switch (type) {
    case fvdb::FieldType::Integer:
    case fvdb::FieldType::SmallInt:
    case fvdb::FieldType::AutoInc:
    case fvdb::FieldType::Float:
    case fvdb::FieldType::Currency:
      return true;
    default:
      return false;
  }
}

// A box ticked in the Locate grid is written to the return at once, so the window, the other
// sessions and the indicator tools see it without waiting for the dialog to close.
void PostLocateIndicator(fvdb::Table* shadow) {
  if (!shadow || !shadow->active() || shadow->state() != fvdb::DatasetState::Edit) return;
  try {
    shadow->post();
  } catch (...) {
    if (shadow->state() == fvdb::DatasetState::Edit) shadow->cancel();
    throw;  // the engine's reason (a lock, a change by another session) is shown
  }
}

}  // namespace

QVector<fvui::DbGridColumn> LocateGridColumns(const TFormDescription& description) {
  QVector<fvui::DbGridColumn> columns;
  for (const TLocateColumn& c : description.LocateColumns) {
    fvui::DbGridColumn column;
    column.field = c.Field;
    column.title = c.Title;
    column.width = c.Width;
    // The indicator boxes (Void, Efile, 1096, Printed) are ticked in place; every other
    // column only finds a return, whose changes are made in the window with its checks.
    column.readOnly = !c.CheckBox;
    columns << column;
  }
  return columns;
}

QVector<QPair<QString, QString>> LocateSearchIndexes(const TFormDescription& description) {
  QVector<QPair<QString, QString>> indexes;
  for (const TOrderByItem& o : description.OrderBy)
    indexes << qMakePair(QString(o.Caption).remove(QLatin1Char('&')), o.IndexName);
  return indexes;
}

bool LocateNearest(fvdb::Table& table, const QString& text) {
  if (!table.active()) return false;
  const QString key = text.trimmed();
  if (key.isEmpty()) {
    table.first();
    return !table.isEmpty();
  }
  const QStringList columns = table.indexFieldNames();
  const fvdb::Field* lead = columns.isEmpty() ? nullptr : table.findField(columns.first());
  if (lead && NumericKey(lead->dataType())) {
    bool ok = false;
    const qlonglong number = key.toLongLong(&ok);
    if (!ok) return false;
    return table.findNearest({number});
  }
  return table.findNearest({key});
}

// --- the command -----------------------------------------------------------------------------

void TFormWindow::muMainFileLocateClick() {
  if (!txShadow || !txForm->active() || txForm->state() != fvdb::DatasetState::Browse) return;
  fvdb::Table& shadow = *txShadow;
  if (shadow.active()) shadow.close();
  shadow.setTableName(txForm->tableName());
  // The grid's indicator boxes write through this cursor; a locked (read-only) file keeps it
  // read-only, so nothing can be ticked there.
  shadow.setReadOnly(txForm->readOnly());
  if (LocateIndexName.isEmpty()) SetLocateIndexName(txForm->indexName());
  try {
    shadow.setIndexName(LocateIndexName);
  } catch (const std::exception&) {
    shadow.setIndexName(kLocateDefaultIndex);  // a remembered index the table does not have
  }
  shadow.open();
  // Date columns in the grid's own format ("MM/DD/YYYY" on the stock-option forms).
  for (const TLocateColumn& c : desc_.LocateColumns)
    if (!c.DateFormat.isEmpty())
      if (fvdb::Field* f = shadow.findField(c.Field))
        f->onGetText = [format = c.DateFormat](fvdb::Field& field, QString& text, bool) {
          text = field.isNull() || field.asDateTime() == 0 ? QString()
                                                           : field.asDate().toString(format);
        };
  const QVariant counter = txForm->fieldByName(QStringLiteral("Counter")).value();
  if (!txForm->isEmpty()) shadow.locate(QStringLiteral("Counter"), {counter});

  if (!LocateDialog) {
    LocateDialog = new fvui::DbLookupDialog(this);
    LocateDialog->setObjectName(QStringLiteral("LocateDialog"));
    LocateDialog->setProperty("HelpContext", kLocateHelp);  // F1 anywhere, as "&Help"
    LocateDialog->setWindowTitle(QStringLiteral("Search"));
    LocateDialog->setUserButtons({QStringLiteral("&Edit"), QStringLiteral("&Help")});
    LocateDialog->setColumns(LocateGridColumns(desc_));
    LocateDialog->setSearchIndexes(LocateSearchIndexes(desc_));
    LocateDialog->setDoubleClickSelects(false);
    LocateDialog->grid()->setRowSelect(true);
    LocateDialog->grid()->setIndexOnTitleClick(true);
    LocateDialog->onPerformCustomSearch = [this](fvui::DbLookupDialog&, const QString& text) {
      LocateDialogPerformCustomSearch(text);
    };
    LocateDialog->onUserButton = [this](fvui::DbLookupDialog&, int button) {
      if (button == 0) {
        LocateDialogUserButton1Click();
      } else if (FVDM) {
        FVDM->Main().ShowHelpTopic(kLocateHelp);
      }
    };
    LocateDialog->onCloseDialog = [this](fvui::DbLookupDialog&, bool) {
      // An indicator ticked in the grid is already written; an edit still open is kept.
      if (txShadow && txShadow->active() &&
          (txShadow->state() == fvdb::DatasetState::Edit ||
           txShadow->state() == fvdb::DatasetState::Insert)) {
        try {
          txShadow->post();
        } catch (const std::exception&) {
          txShadow->cancel();
        }
      }
      SetLocating(false);
    };
    connect(LocateDialog->dataSource(), &fvui::DataSource::dataChanged, this,
            fvui::guarded([this](fvdb::Field* field) {
              if (!field) {
                LocateDialogSyncDataSets();
              } else {
                // Written once the grid has finished setting the value.
                QTimer::singleShot(0, this, fvui::guarded([this] { PostLocateIndicator(txShadow); }));
              }
            }));
  }
  LocateDialog->setWindowTitle(QStringLiteral("LOCATE ") + windowTitle());
  LocateDialog->setTable(&shadow);
  LocateDialog->grid()->setReadOnly(shadow.readOnly());

  SetEditAfterLocate(false);
  SetLocating(true);
  // No hints pop up over the search grid while it is open.
  fvui::HintManager& hints = fvui::HintManager::instance();
  const bool hintsWereOn = hints.showHints();
  hints.setShowHints(false);
  struct Restore {
    TFormWindow* w;
    bool hintsWereOn;
    ~Restore() {
      fvui::HintManager::instance().setShowHints(hintsWereOn);
      w->SetLocating(false);
      fvdb::Table& s = *w->txShadow;
      if (s.active()) {
        fvui::cleanUp([&] { w->SetLocateIndexName(s.indexName()); });
        // "&Edit": the chosen return goes into edit now that the search is over.
        if (w->EditAfterLocate) {
          try {
            w->LocateDialogSyncDataSets();
          } catch (const std::exception&) {
          }
        }
      }
      try {
        if (w->txForm->active() && w->txForm->state() == fvdb::DatasetState::Browse)
          w->txForm->refresh();
      } catch (const std::exception&) {
      }
      fvui::cleanUp([&] { w->UpdateNavigationButtons(); });
      w->LocateDialog->setTable(nullptr);
      fvui::cleanUp([&] {
        if (s.active()) s.close();
      });
      fvui::cleanUp([&] { w->UpdateRecordLabel(); });
      fvui::cleanUp([&] { w->UpdateToolbarButtons(); });
    }
  } restore{this, hintsWereOn};
  LocateDialog->execute();
}

void TFormWindow::LocateDialogPerformCustomSearch(const QString& text) {
  if (!txShadow) return;
  try {
    LocateNearest(*txShadow, text);
  } catch (const std::exception&) {
    // A text that is no key of the index finds nothing.
  }
}

void TFormWindow::LocateDialogSyncDataSets() {
  if (!txShadow || !txShadow->active() || txShadow->isEmpty()) return;
  const QVariant counter = txShadow->fieldByName(QStringLiteral("Counter")).value();
  try {
    if (txForm->state() == fvdb::DatasetState::Browse)
      txForm->locate(QStringLiteral("Counter"), {counter});
  } catch (const std::exception&) {
    return;  // a return the window cannot find is left alone
  }
  if (EditAfterLocate && !Locating) {
    SetEditAfterLocate(false);
    try {
      txForm->edit();
    } catch (...) {
      if (txForm->state() == fvdb::DatasetState::Edit) txForm->cancel();
    }
  }
}

void TFormWindow::LocateDialogUserButton1Click() {
  LocateDialogSyncDataSets();
  LocateDialog->accept();
  // The form's own first box when it names one; else the first amount box (box 1 of the
  // form), then on to the first tab stop from there.
  if (QWidget* own =
          desc_.LocateEditControl.isEmpty() ? nullptr : Control(desc_.LocateEditControl)) {
    own->setFocus();
    SetEditAfterLocate(true);
    return;
  }
  for (const TBoxDescription& b : desc_.Boxes) {
    if (b.Controls.isEmpty() || b.Controls.first().Kind != TControlKind::Money) continue;
    QWidget* edit = Control(b.Controls.first().Name);
    if (!edit) break;
    edit->setFocus();
    QWidget* w = edit;
    for (int i = 0; i < 200 && w && !(w->focusPolicy() & Qt::TabFocus); ++i)
      w = w->nextInFocusChain();
    if (w && w != edit) w->setFocus();
    break;
  }
  SetEditAfterLocate(true);
}

}  // namespace fvform
