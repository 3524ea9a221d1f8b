// Small form windows for the tests of the form-window framework (never shipped).
// TfvTEST: a 1099-MISC window on the active client's return table with a few fields in tax-form
// box panels, built the way every form window is built on TTaxChild: its table and data source,
// the navigator bound to them, FormCreate settings, the nine toolbar handlers, state and
// record-count reports, the shared engine-error handler, right-click tab stops and a table that
// opens read-only when the form is locked.
// TfvDESC: the one form window (TFormWindow) over the same table, built from a description the
// test sets up before it opens the window, so each field of a description can be tried alone.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "taxchild/FormWindow.h"
#include "taxchild/TaxChild.h"

class TTaxPanel;

namespace fvdb {
class Table;
}
namespace fvui {
class DataSource;
class DbEdit;
}  // namespace fvui

class TfvTEST : public TTaxChild {
  Q_OBJECT

 public:
  explicit TfvTEST(int formIndex = 0, QWidget* parent = nullptr);
  ~TfvTEST() override;

  void FormCreate();
  void FormShow() override;
  void FormActivate() override;
  void FormDestroy() override;
  void BindToolbarActions() override;

  std::unique_ptr<fvdb::Table> txForm;
  fvui::DataSource* dsForm = nullptr;
  TTaxPanel* pnTIN = nullptr;
  fvui::DbEdit* edTINType = nullptr;
  fvui::DbEdit* edTIN = nullptr;
  TTaxPanel* pnName = nullptr;
  fvui::DbEdit* edName1 = nullptr;
  QStringList Clicks;  // the toolbar handlers that ran, by name

  // Registers the window with the form openers (the global below is its instance).
  static void Register(int formIndex = 0);
};

extern QPointer<TfvTEST> fvTEST;

class TfvDESC : public fvform::TFormWindow {
  Q_OBJECT

 public:
  explicit TfvDESC(const fvform::TFormDescription& description, QWidget* parent = nullptr);
  ~TfvDESC() override;

  // The description the next window is built from: a small 1099-MISC form (recipient block,
  // TIN type, two money boxes, the foreign box and the payer's state boxes); tests change it
  // before they open the window. Reset() brings the plain one back.
  static fvform::TFormDescription& NextDescription();
  static void Reset();
  // Registers the window with the form openers for the 1099-MISC row.
  static void Register();
};

extern QPointer<TfvDESC> fvDESC;
