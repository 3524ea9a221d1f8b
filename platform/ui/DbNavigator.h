// The data navigator: a row of buttons that move a data source's dataset (first, back a
// page, prior, next, forward a page, last) and edit it (insert, delete, edit, post,
// cancel, refresh), each enabled only when its action makes sense (not at the start for
// the backward moves, not at the end for the forward ones, post and cancel only while
// editing, the changing ones only on a modifiable dataset).
#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>

#include "platform/ui/DataSource.h"

class QToolButton;
class QHBoxLayout;

namespace fvui {

class DbNavigator : public QWidget {
  Q_OBJECT
 public:
  enum Button {
    First,
    PriorPage,
    Prior,
    Next,
    NextPage,
    Last,
    Insert,
    Delete,
    Edit,
    Post,
    Cancel,
    Refresh
  };
  static constexpr int kButtonCount = Refresh + 1;

  explicit DbNavigator(QWidget* parent = nullptr);

  DataSource* dataSource() const { return source_; }
  void setDataSource(DataSource* source);

  // The buttons shown, in order (all by default).
  void setVisibleButtons(const QList<Button>& buttons);
  QList<Button> visibleButtons() const { return visible_; }
  // Rows moved by the page buttons (20).
  int pageSize() const { return pageSize_; }
  void setPageSize(int rows) { pageSize_ = rows; }
  // Hints ("short|long") for the buttons in the order of the Button values; missing or
  // empty entries keep the standard hints.
  void setHints(const QStringList& hints);
  // Ask "Delete record?" before deleting (through the prompter); on by default.
  void setConfirmDelete(bool on) { confirmDelete_ = on; }

  QToolButton* button(Button b) const { return buttons_[b]; }
  bool isEnabled(Button b) const;
  // Does what a click on the button does (when it is enabled).
  void click(Button b);
  // Recomputes the enabling (done on every state and data change of the source).
  void updateButtons();

  // Runs before a button's action; clearing `handled` skips the standard action.
  std::function<void(Button b, bool& handled)> beforeAction;
  // Runs after a button's action (the windows' NavigatorClick).
  std::function<void(Button b)> onClick;

 signals:
  void clicked(fvui::DbNavigator::Button b);

 private:
  void act(Button b);
  QPointer<DataSource> source_;
  QMetaObject::Connection c1_, c2_, c3_, c4_;
  QToolButton* buttons_[kButtonCount];
  QList<Button> visible_;
  QHBoxLayout* layout_;
  int pageSize_ = 20;
  bool confirmDelete_ = true;
};

}  // namespace fvui
