// The data navigator: its buttons, their enabling and their actions.
#include "platform/ui/DbNavigator.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Prompter.h"

namespace fvui {

using fvdb::Dataset;
using fvdb::DatasetState;

namespace {

struct Look {
  const char* caption;
  const char* hint;
};

const Look kLooks[DbNavigator::kButtonCount] = {
    {"|<", "First record"},  {"<<", "Back a page"},    {"<", "Prior record"},
    {">", "Next record"},    {">>", "Forward a page"}, {">|", "Last record"},
    {"+", "Insert record"},  {"-", "Delete record"},   {"^", "Edit record"},
    {"\u2713", "Post edit"}, {"x", "Cancel edit"},     {"\u21BB", "Refresh data"},
};

}  // namespace

DbNavigator::DbNavigator(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  for (int i = 0; i < kButtonCount; ++i) {
    auto* b = new QToolButton(this);
    b->setText(QString::fromUtf8(kLooks[i].caption));
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(i == Prior || i == Next);
    setHint(b, QString::fromLatin1(kLooks[i].hint));
    const Button which = static_cast<Button>(i);
    connect(b, &QToolButton::clicked, this, guarded([this, which] { click(which); }));
    buttons_[i] = b;
  }
  setVisibleButtons(
      {First, PriorPage, Prior, Next, NextPage, Last, Insert, Delete, Edit, Post, Cancel, Refresh});
}

void DbNavigator::setDataSource(DataSource* source) {
  for (auto* c : {&c1_, &c2_, &c3_, &c4_}) QObject::disconnect(*c);
  source_ = source;
  if (source_) {
    c4_ = connect(source_, &QObject::destroyed, this, [this] {
      source_ = nullptr;
      updateButtons();
    });
    c1_ = connect(source_, &DataSource::activeChanged, this, [this] { updateButtons(); });
    c2_ = connect(source_, &DataSource::stateChanged, this, [this] { updateButtons(); });
    c3_ = connect(source_, &DataSource::dataChanged, this, [this] { updateButtons(); });
  }
  updateButtons();
}

void DbNavigator::setVisibleButtons(const QList<Button>& buttons) {
  visible_ = buttons;
  for (int i = 0; i < kButtonCount; ++i) {
    layout_->removeWidget(buttons_[i]);
    buttons_[i]->hide();
  }
  for (Button b : visible_) {
    layout_->addWidget(buttons_[b]);
    buttons_[b]->show();
  }
}

void DbNavigator::setHints(const QStringList& hints) {
  for (int i = 0; i < kButtonCount; ++i)
    setHint(buttons_[i], i < hints.size() && !hints[i].isEmpty()
                             ? hints[i]
                             : QString::fromLatin1(kLooks[i].hint));
}

bool DbNavigator::isEnabled(Button b) const { return buttons_[b]->isEnabled(); }

void DbNavigator::updateButtons() {
  Dataset* ds = source_ && source_->active() ? source_->dataSet() : nullptr;
  if (!ds) {
    for (QToolButton* b : buttons_) b->setEnabled(false);
    return;
  }
  const DatasetState s = ds->state();
  const bool editing = s == DatasetState::Edit || s == DatasetState::Insert;
  const bool up = !ds->bof();
  const bool down = !ds->eof();
  const bool modify = ds->canModify();
  for (Button b : {First, PriorPage, Prior}) buttons_[b]->setEnabled(up);
  for (Button b : {Next, NextPage, Last}) buttons_[b]->setEnabled(down);
  buttons_[Insert]->setEnabled(modify);
  buttons_[Delete]->setEnabled(modify && !(ds->bof() && ds->eof()));
  buttons_[Edit]->setEnabled(modify && !editing);
  buttons_[Post]->setEnabled(modify && editing);
  buttons_[Cancel]->setEnabled(modify && editing);
  buttons_[Refresh]->setEnabled(true);
}

void DbNavigator::click(Button b) {
  if (!buttons_[b]->isEnabled()) return;
  bool handled = true;
  if (beforeAction) beforeAction(b, handled);
  if (handled) act(b);
  emit clicked(b);
  if (onClick) onClick(b);
}

void DbNavigator::act(Button b) {
  Dataset* ds = source_ && source_->active() ? source_->dataSet() : nullptr;
  if (!ds) return;
  switch (b) {
    case First:
      ds->first();
      break;
    case PriorPage:
      ds->moveBy(-pageSize_);
      break;
    case Prior:
      ds->prior();
      break;
    case Next:
      ds->next();
      break;
    case NextPage:
      ds->moveBy(pageSize_);
      break;
    case Last:
      ds->last();
      break;
    case Insert:
      ds->insert();
      break;
    case Delete:
      if (!confirmDelete_ ||
          prompter().message(MessageKind::Confirmation, QString(), QStringLiteral("Delete record?"),
                             ButtonSet::OkCancel) == DialogResult::Ok)
        ds->deleteRecord();
      break;
    case Edit:
      ds->edit();
      break;
    case Post:
      ds->post();
      break;
    case Cancel:
      ds->cancel();
      break;
    case Refresh:
      ds->refresh();
      break;
  }
}

}  // namespace fvui
