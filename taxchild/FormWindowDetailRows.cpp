// The detail table of a form window: rows that belong to one return (the covered individuals of
// the 1095 forms), described by the form's TDetailDescription. The table follows the return
// table by the link column, is shown in a read-only grid with its row count and a button that
// opens the record dialog, and goes with its return (Delete) and with the file (Kill This File).
//
// What it must never do: leave a detail row behind its deleted return, or show rows of another
// return than the current one.
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "controls/DrawHelpers.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "platform/ui/HintText.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbDialogs.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/ScopeCleanup.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"
#include "taxchild/FormWindowDetail.h"

namespace fvform {

using namespace form_window_detail;

void TFormWindow::BuildDetailPane(QBoxLayout* outer) {
  const TDetailDescription& d = desc_.Detail;
  if (d.TablePrefix.isEmpty()) return;
  txFormD = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  DataSourceD = new fvui::DataSource(this);
  auto* head = new QHBoxLayout;
  auto* caption = new QLabel(d.Caption, this);
  caption->setObjectName(QStringLiteral("lbDetailCaption"));
  head->addWidget(caption);
  lbDetailCount = new QLabel(this);
  lbDetailCount->setObjectName(QStringLiteral("bCoveredIndividuals"));
  lbDetailCount->setToolTip(d.CountHint);
  head->addWidget(lbDetailCount);
  head->addStretch();
  bDetailManage = new QPushButton(d.ManageCaption, this);
  bDetailManage->setObjectName(QStringLiteral("bDetailManage"));
  fvui::setHint(bDetailManage, d.ManageHint);  // its long part to the Messages pane
  bDetailManage->setEnabled(false);
  connect(bDetailManage, &QPushButton::clicked, this, [this] {
    try {
      ShowDetailDialog();
    } catch (const fvui::SilentAbort&) {
    }
  });
  head->addWidget(bDetailManage);
  outer->addLayout(head);
  DetailGrid = new fvui::DbGrid(this);
  DetailGrid->setObjectName(QStringLiteral("DetailGrid"));
  DetailGrid->setDataSource(DataSourceD);
  DetailGrid->setReadOnly(true);
  DetailGrid->setIndexOnTitleClick(false);
  QVector<fvui::DbGridColumn> columns;
  for (const TDetailColumn& c : d.GridColumns) {
    fvui::DbGridColumn g;
    g.field = c.Field;
    g.title = c.Title;
    g.width = c.Width;
    g.readOnly = true;
    columns << g;
  }
  DetailGrid->setColumns(columns);
  DetailGrid->setMaximumHeight(120);
  outer->addWidget(DetailGrid);
}

void TFormWindow::OpenDetail() {
  if (!txFormD) return;
  const TDetailDescription& d = desc_.Detail;
  fvdb::Table& t = *txFormD;
  if (t.active()) return;
  t.setTableName(d.TablePrefix + txForm->tableName().mid(desc_.TablePrefix.size()));
  t.setIndexName(d.IndexName);
  t.setReadOnly(IsFormLocked(desc_.FormName));
  auto onError = [this](fvdb::Dataset& ds, fvdb::DbError& e, fvdb::ErrorAction& a) {
    DataSetEditError(ds, e, a);
  };
  t.onEditError = onError;
  t.onPostError = onError;
  t.onDeleteError = onError;
  t.beforeInsert = [this](fvdb::Dataset& ds) {
    if (desc_.Detail.BeforeInsert) desc_.Detail.BeforeInsert({this, &ds});
  };
  t.afterInsert = [this](fvdb::Dataset& ds) {
    if (desc_.Detail.AfterInsert) desc_.Detail.AfterInsert({this, &ds});
  };
  t.beforePost = [this](fvdb::Dataset& ds) {
    if (desc_.Detail.BeforePost) desc_.Detail.BeforePost({this, &ds});
  };
  // (An import counts once, at its end, not after every row.)
  t.afterPost = [this](fvdb::Dataset&) {
    if (!Importing) UpdateDetailCount();
  };
  t.afterDelete = [this](fvdb::Dataset&) { UpdateDetailCount(); };
  t.onCalcFields = [this](fvdb::Dataset& ds) {
    if (Importing) return;
    for (const TCalcField& c : desc_.Detail.CalcFields)
      if (c.Compute)
        if (fvdb::Field* f = ds.findField(c.Name)) f->setValue(c.Compute(ds));
  };
  for (const TCalcField& c : d.CalcFields)
    if (!t.findField(c.Name)) t.addCalculatedField(c.Name, c.Type, c.Size);
  t.setMaster(txForm.get(), d.LinkField, d.LinkField);
  DataSourceD->setDataSet(&t);
  // The count follows the rows shown: a move of the return refetches them.
  DataSourceD->onDataChange = [this](fvui::DataSource&, fvdb::Field* f) {
    if (!f) UpdateDetailCount();
  };
  t.open();
  // Date columns in the grid's own format (the covered individuals' "MM/DD/YYYY").
  for (const TDetailColumn& c : d.GridColumns)
    if (!c.DateFormat.isEmpty())
      if (fvdb::Field* f = t.findField(c.Field))
        f->onGetText = [format = c.DateFormat](fvdb::Field& field, QString& text, bool display) {
          if (display)
            text = field.isNull() || field.asDateTime() == 0 ? QString()
                                                             : field.asDate().toString(format);
        };
  DetailNavigator->setDataSource(DataSourceD);
  UpdateDetailCount();
}

void TFormWindow::CloseDetail() {
  if (!txFormD) return;
  if (txFormD->active()) {
    if (txFormD->state() != fvdb::DatasetState::Browse) txFormD->cancel();
    txFormD->close();
  }
}

bool TFormWindow::DetailManageAllowed() const {
  // Browsing, the window stands on a return whenever the table has one: no count of the table
  // at every move (the rows of each return are fetched again as a run passes it).
  return txFormD && txForm->active() && txFormD->active() &&
         txForm->state() == fvdb::DatasetState::Browse && !txForm->isEmpty();
}

void TFormWindow::UpdateDetailCount() {
  if (!txFormD) return;
  if (txFormD->active() && txFormD->state() == fvdb::DatasetState::Browse)
    lbDetailCount->setText(QString::number(txFormD->recordCount()));
  if (bDetailManage) bDetailManage->setEnabled(DetailManageAllowed());
}

int TFormWindow::DetailRowsOf(const QString& linkValue) const {
  if (!txFormD || linkValue.isEmpty()) return 0;
  fvdb::Table rows(txForm->database());
  rows.setTableName(txFormD->tableName());
  rows.setIndexName(desc_.Detail.IndexName);
  rows.setReadOnly(true);
  rows.setFilter(QString());
  rows.open();
  int n = 0;
  if (rows.findKey({linkValue}))
    while (!rows.eof() &&
           rows.fieldByName(desc_.Detail.LinkField).asString().compare(linkValue,
                                                                       Qt::CaseInsensitive) == 0) {
      ++n;
      rows.next();
    }
  return n;
}

void TFormWindow::DeleteDetailRows() {
  if (!txFormD || !txFormD->active() || txForm->recordCount() == 0) return;
  fvdb::Table& t = *txFormD;
  if (t.state() != fvdb::DatasetState::Browse) t.cancel();
  t.first();
  while (t.recordCount() > 0 && !t.eof()) t.deleteRecord();
}

void TFormWindow::ShowDetailDialog(bool inAnyState) {
  if (inAnyState ? !(txFormD && txForm->active() && txFormD->active() && txForm->recordCount() > 0)
                 : !DetailManageAllowed())
    return;
  const TDetailDescription& d = desc_.Detail;
  fvdb::Table& t = *txFormD;
  const bool hasRows = t.recordCount() > 0;
  fvui::DbRecordViewDialog dialog(this);
  dialog.setObjectName(QStringLiteral("rvDetailRecord"));
  dialog.setWindowTitle(d.Caption);
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
  // With rows on file a row is changed only after the edit button; without, typing adds one.
  DataSourceD->setAutoEdit(!hasRows);
  dialog.setDataSource(DataSourceD);
  QVector<fvui::RecordViewField> fields;
  for (const TDetailField& f : d.DialogFields) {
    fvui::RecordViewField r;
    r.field = f.Field;
    r.label = f.Label;
    r.picture = f.Picture;
    r.dateFormat = f.DateFormat;
    r.charCase = f.Kind == TControlKind::UpperEdit ? fvui::CharCase::Upper : fvui::CharCase::Normal;
    r.capitalize = f.Kind == TControlKind::CapEdit && fvMain && fvMain->Settings().CapitalizeFirst;
    fields << r;
  }
  dialog.setFields(fields);
  if (hasRows && fvMain && !d.EditNotice.isEmpty()) fvMain->ShowMessageWindow(d.EditNotice);
  detailDialog_ = &dialog;
  // While the dialog is open the database-state indicator shows the row's state, on the
  // button face (a locked file keeps its colour); afterwards the return's again, as it was.
  const QString formerState = RzDBStateStatus1->text();
  const QPalette formerColour = RzDBStateStatus1->palette();
  if (!txForm->readOnly()) {
    QPalette p = formerColour;
    p.setColor(QPalette::Window, clBtnFace());
    RzDBStateStatus1->setPalette(p);
  }
  RzDBStateStatus1->setText(StateIndicatorText(t.state()));
  const QMetaObject::Connection rowState =
      connect(DataSourceD, &fvui::DataSource::stateChanged, RzDBStateStatus1, [this] {
        RzDBStateStatus1->setText(StateIndicatorText(txFormD->state()));
      });
  struct Restore {
    TFormWindow& w;
    QMetaObject::Connection rowState;
    QString formerState;
    QPalette formerColour;
    ~Restore() {
      QObject::disconnect(rowState);
      w.RzDBStateStatus1->setText(formerState);
      w.RzDBStateStatus1->setPalette(formerColour);
      w.detailDialog_ = nullptr;
      w.DataSourceD->setAutoEdit(true);
      if (fvMain) fvMain->ShowMessageWindow(QString());
      fvui::cleanUp([this] { w.UpdateDetailCount(); });
    }
  } restore{*this, rowState, formerState, formerColour};
  dialog.move(dialog.x(), std::max(0, mapToGlobal(QPoint(0, 0)).y() - 10));
  dialog.execute();
}

}  // namespace fvform
