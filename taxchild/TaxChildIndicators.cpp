// Indicator ranges and bulk updates: the range prompts over the select range dialog, the
// UPDATE statements that set or clear one indicator on all returns or a range of them, and
// their run in one transaction. Statements name the return table through the engine ({Table})
// and hold column names, fixed operators and :parameters only; the range and the record
// filter's condition arrive as bound values.
#include <QCoreApplication>
#include <QGuiApplication>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Field.h"
#include "platform/db/Filter.h"
#include "platform/db/Query.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/ScopeCleanup.h"
#include "taxchild/TaxChild.h"
#include "taxchild/uFilterDialog.h"
#include "taxchild/uSelectRangeDlg.h"

// True means the user confirmed. The chosen range stays in the dialog, where AddRange picks it up,
// so a prompt has to come before the builder that uses its range. The callers' texts end in an
// open parenthesis, which is closed here after the window title.
bool TTaxChild::RangePrompt(const QString& Text) {
  TfmSelectRangeDlg& dialog = SelectRangeDlg();
  dialog.setWindowTitle(Text + windowTitle() + QStringLiteral(")"));
  dialog.LoadKeyFields(FormName, [this](const QString& entry, const QString& common) {
    return RangeKeyColumn(entry, common);
  });
  fvdb::Table* table = MainTable();
  // Without a main table the dialog still gets a name to work with, from ReturnTableName.
  dialog.SetTableName(table ? table->tableName() : ReturnTableName());
  const QStringList index = table && table->active() ? table->indexFieldNames() : QStringList();
  // The first field of the current index is offered as the range key. With a closed table or no
  // index fields, value(0) yields an empty string instead of reading past the end of the list.
  dialog.SelectKeyField(index.value(0));
  const int result = fvui::prompter().execDialog(dialog);
  // Lets the windows repaint where the dialog stood before the caller starts a possibly long
  // update.
  QCoreApplication::processEvents();
  return result == QDialog::Accepted;
}

// These prompts differ in their caption alone and change nothing themselves. Which column is
// written depends on the builder that the caller runs afterwards, so caption and builder have to
// be paired there.
bool TTaxChild::PromptClearPrintRange() { return RangePrompt("Clear \"Print\" Indicators ("); }
bool TTaxChild::PromptSetPrintRange() { return RangePrompt("Set \"Print\" Indicators ("); }
bool TTaxChild::PromptClearVoidRange() { return RangePrompt("Clear \"Void\" Indicators ("); }
bool TTaxChild::PromptSetVoidRange() { return RangePrompt("Set \"Void\" Indicators ("); }
bool TTaxChild::PromptClearCorrectedRange() {
  return RangePrompt("Clear \"Corrected\" Indicators (");
}
bool TTaxChild::PromptSetCorrGRange() { return RangePrompt("Set CORR(G) Indicators ("); }
bool TTaxChild::PromptSetCorrCRange() { return RangePrompt("Set CORR(C) Indicators ("); }
bool TTaxChild::PromptClearEFileRange() { return RangePrompt("Clear \"Efile\" Indicators ("); }
bool TTaxChild::PromptSetEFileRange() { return RangePrompt("Set \"EFile\" Indicators ("); }
bool TTaxChild::PromptClear1096Range() { return RangePrompt("Clear \"1096\" Indicators ("); }
bool TTaxChild::PromptSet1096Range() { return RangePrompt("Set \"1096\" Indicators ("); }
bool TTaxChild::PromptClear1094Range() { return RangePrompt("Clear \"1094\" Indicators ("); }
bool TTaxChild::PromptSet1094Range() { return RangePrompt("Set \"1094\" Indicators ("); }
bool TTaxChild::PromptClearW3Range() { return RangePrompt("Clear \"W-3\" Indicators ("); }
bool TTaxChild::PromptSetW3Range() { return RangePrompt("Set \"W-3\" Indicators ("); }
bool TTaxChild::PromptClearW3CRange() { return RangePrompt("Clear \"W-3C\" Indicators ("); }
bool TTaxChild::PromptSetW3CRange() { return RangePrompt("Set \"W-3C\" Indicators ("); }

namespace {

// The range of the last confirmed range prompt, added to a statement's condition.
void AddRange(QString& sql, QVariantMap& params) {
  // RangeCondition is appended as it stands behind an existing WHERE, so it must be empty or begin
  // with its own AND. If no range dialog was ever created, the statement keeps its full reach.
  if (!fmSelectRangeDlg) return;
  sql += fmSelectRangeDlg->RangeCondition;
  // insert replaces an equal key, so a range parameter must not be called "Value", the name
  // BuildFlagUpdate binds.
  for (auto it = fmSelectRangeDlg->RangeParams.cbegin(); it != fmSelectRangeDlg->RangeParams.cend();
       ++it)
    params.insert(it.key(), it.value());
}

}  // namespace

// The WHERE clause picks rows whose flag differs from the new value, so the run reports real
// changes. NULL counts as cleared: with flags 1, 0 and NULL, setting changes two rows and clearing
// changes one. Column goes into the text unbound and must be a literal, as in the callers below.
// Without a table WorkSQL stays empty, which RunWorkStatements skips.
void TTaxChild::BuildFlagUpdate(const QString& Column, bool Value, bool WithinRange) {
  WorkSQL.clear();
  WorkParams.clear();
  const QString table = ReturnTableName();
  if (table.isEmpty()) return;
  WorkSQL = QStringLiteral("UPDATE {") + table + QStringLiteral("} SET ") + Column +
            QStringLiteral(" = :Value WHERE COALESCE(") + Column + QStringLiteral(", 0) <> :Value");
  WorkParams.insert(QStringLiteral("Value"), Value);
  if (WithinRange) AddRange(WorkSQL, WorkParams);
}

void TTaxChild::BuildPrintedUpdate(bool Value) { BuildFlagUpdate("Printed", Value, true); }
void TTaxChild::BuildVoidUpdate(bool Value) { BuildFlagUpdate("Void", Value, true); }
void TTaxChild::BuildEFileUpdate(bool Value) { BuildFlagUpdate("Mag", Value, true); }
void TTaxChild::Build1096Update(bool Value) { BuildFlagUpdate("Summary", Value, true); }
// Leaves the range out on purpose: the dialog may still hold one from an earlier prompt, and that
// would limit an update meant for the whole table.
void TTaxChild::BuildVoidAllUpdate(bool Value) { BuildFlagUpdate("Void", Value, false); }

// The parentheses around the OR are needed because AddRange appends to the condition. AND binds
// tighter, so without them the range would restrict the CorrectedC test alone, and CORR(G) marks
// outside the range would be cleared too.
void TTaxChild::BuildClearCorrectedUpdate() {
  WorkSQL.clear();
  WorkParams.clear();
  const QString table = ReturnTableName();
  if (table.isEmpty()) return;
  WorkSQL = QStringLiteral("UPDATE {") + table +
            QStringLiteral(
                "} SET CorrectedG = 0, CorrectedC = 0 WHERE (COALESCE(CorrectedG, 0) "
                "<> 0 OR COALESCE(CorrectedC, 0) <> 0)");
  AddRange(WorkSQL, WorkParams);
}

// Returns that carry the other mark are left out, so this update does not put both on one return:
// for "G", a row with CorrectedC = 1 stays as it is. Rows already marked with the same kind are
// written again and counted. Another Kind leaves WorkSQL empty, so nothing runs.
void TTaxChild::BuildSetCorrectedUpdate(const QString& Kind) {
  WorkSQL.clear();
  WorkParams.clear();
  const QString table = ReturnTableName();
  const QString kind = Kind.trimmed();
  if (table.isEmpty()) return;
  QString set, other;
  if (kind == QLatin1String("G")) {
    set = QStringLiteral("CorrectedG");
    other = QStringLiteral("CorrectedC");
  } else if (kind == QLatin1String("C")) {
    set = QStringLiteral("CorrectedC");
    other = QStringLiteral("CorrectedG");
  } else {
    return;
  }
  WorkSQL = QStringLiteral("UPDATE {") + table + QStringLiteral("} SET ") + set +
            QStringLiteral(" = 1 WHERE COALESCE(") + other + QStringLiteral(", 0) = 0");
  AddRange(WorkSQL, WorkParams);
}

void TTaxChild::BuildVoidWhereUpdate(const QString& Condition) {
  WorkSQL.clear();
  WorkParams.clear();
  const QString table = ReturnTableName();
  if (table.isEmpty() || !FVDM) return;
  fvdb::FilterOptions options;
  options.paramPrefix = QStringLiteral("Filter");
  // Field names are resolved against the table's own columns; values are bound.
  const fvdb::CompiledFilter filter =
      fvdb::compileFilter(Condition, FVDM->ZADOVeroDoreBase.tableDef(table), options);
  WorkSQL = QStringLiteral("UPDATE {") + table + QStringLiteral("} SET Void = 1");
  if (!filter.isEmpty()) WorkSQL += QStringLiteral(" WHERE (") + filter.sql + QLatin1Char(')');
  WorkParams = filter.params;
}

// The single builder does nothing, so the statement already in WorkSQL is run as it is.
int TTaxChild::RunWorkSQL() {
  return RunWorkStatements({[] {}});
}

// Runs the builders' statements in one transaction and returns the sum of the affected rows.
// WorkSQL and WorkParams hold one statement at a time, so each builder is called just before its
// own statement runs; calling them all up front would leave just the last. A failure undoes the
// whole set and is passed on to the caller.
int TTaxChild::RunWorkStatements(const QList<std::function<void()>>& Builders) {
  if (!FVDM) return 0;
  fvdb::Dataset* ds = MainDataSet();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (ds) ds->disableControls();
  BulkUpdating = true;
  // Set up before the transaction starts, so it also cleans up when starting fails. Its destructor
  // runs after Commit or Rollback, which means the refresh shows the final state of the rows.
  struct After {
    TTaxChild* self;
    fvdb::Dataset* ds;
    ~After() {
      self->BulkUpdating = false;
      if (ds) {
        fvui::cleanUp([this] { ds->enableControls(); });
        try {
          // Refreshes while browsing only, to leave a record being edited alone. An exception must
          // not leave this destructor: during the unwinding of another one it would end the
          // program.
          if (ds->active() && ds->state() == fvdb::DatasetState::Browse) ds->refresh();
        } catch (const std::exception&) {
          // the failure that brought us here is the one the caller hears of
        }
      }
      QGuiApplication::restoreOverrideCursor();
      if (self->RecordFocus && self->RecordFocus->isVisible()) self->RecordFocus->setFocus();
    }
  } after{this, ds};
  int changed = 0;
  fvdb::Query& query = FVDM->ABSWorkQuery;
  FVDM->StartTransaction();
  try {
    for (const auto& build : Builders) {
      build();
      // A builder that found no table or an unknown kind leaves the statement empty; it is skipped
      // and the remaining ones still run.
      if (WorkSQL.isEmpty()) continue;
      if (query.active()) query.close();
      query.setSql(WorkSQL);
      query.setParams(WorkParams);
      changed += query.execSql();
    }
    FVDM->Commit();
  } catch (...) {
    FVDM->Rollback();
    throw;
  }
  return changed;
}

// False means that no data was open, the dialog was cancelled or the final question was refused;
// nothing has been changed in these cases. True means the updates ran, whatever number of rows
// they touched.
bool TTaxChild::FilterRecords(const std::function<void(TfmFilterDialog&)>& AddTypes) {
  fvdb::Dataset* ds = MainDataSet();
  if (!ds || !ds->active()) return false;
  TfmFilterDialog& dialog = FilterDialog();
  dialog.setWindowTitle(windowTitle() + QStringLiteral(" Filtering Constraints"));
  dialog.Reset();
  // Calculated fields are not columns of the stored table, so an UPDATE condition could not name
  // them. AddTypes lets the caller add to the dialog beyond the currency fields.
  for (fvdb::Field* field : ds->fields()) {
    if (field->dataType() == fvdb::FieldType::Currency && !field->isCalculated())
      dialog.AddField(field->fieldName());
  }
  if (AddTypes) AddTypes(dialog);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return false;
  const bool clearVoids = dialog.GetClearVoids();
  const bool marks = !dialog.DisplayLines().isEmpty();
  const QString filter = dialog.BuildFilter();
  if (clearVoids)
    fvui::prompter().warning(windowTitle(), QStringLiteral("All VOID indicators will be cleared!"));
  if (marks)
    fvui::prompter().warning(windowTitle(),
                             QStringLiteral("Filtered records will be marked VOID!"));
  if (!Vexmo::ConfirmProceed(QStringLiteral("Filtering ") + FormName)) return false;
  QList<std::function<void()>> builders;
  // Clearing has to come first, or it would wipe the marks the filter has just set. As both share
  // one transaction, a failure in the second also brings back the cleared marks.
  if (clearVoids) builders << [this] { BuildVoidAllUpdate(false); };
  // The filter is captured by value, so the builder no longer depends on the dialog when it runs.
  builders << [this, filter] { BuildVoidWhereUpdate(filter); };
  RunWorkStatements(builders);
  return true;
}
