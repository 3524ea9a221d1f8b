// The export options dialog: two field lists (available, always sorted; selected, in export
// order), the moving buttons, the three options and "&Begin", which asks for the output file
// and hands everything to the caller's writer.
#include "dialogs/ExportOptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/TopMostDialogs.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "platform/ui/HintText.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/Main.h"

TfmExportOptions* fmExportOptions = nullptr;

namespace {

const char* const kSaveFilter = "Comma separated text (*.csv)|*.csv|Text file (*.txt)|*.txt";
constexpr int kExportOptionsHelp = 1810;

QPushButton* MakeButton(const QString& text, const QString& hint, const char* name,
                        QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QString::fromLatin1(name));
  // "short|long": the long part goes to the Messages pane ("|Move to selected" shows no tooltip).
  fvui::setHint(b, hint);
  b->setProperty("hint", hint);
  return b;
}

}  // namespace

QString ExportFileNameWithExtension(const QString& chosen, int filterIndex) {
  if (!QFileInfo(chosen).suffix().isEmpty()) return chosen;
  return chosen + (filterIndex == 1 ? QStringLiteral(".csv") : QStringLiteral(".txt"));
}

TfmExportOptions::TfmExportOptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmExportOptions"));
  setProperty("HelpContext", kExportOptionsHelp);  // F1 anywhere in the dialog, as "Help"
  setWindowTitle(QStringLiteral("Export options..."));
  fmExportOptions = this;

  lbAvailableCaption = new QLabel(QStringLiteral("&Available Fields:"), this);
  lbSelectedCaption = new QLabel(QStringLiteral("&Selected Fields:"), this);
  lbAvailable = new QListWidget(this);
  lbAvailable->setObjectName(QStringLiteral("lbAvailable"));
  lbAvailable->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lbSelected = new QListWidget(this);
  lbSelected->setObjectName(QStringLiteral("lbSelected"));
  lbSelected->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Dragging within the selected list moves a field; drops from elsewhere are refused.
  lbSelected->setDragDropMode(QAbstractItemView::InternalMove);
  lbAvailableCaption->setBuddy(lbAvailable);
  lbSelectedCaption->setBuddy(lbSelected);

  chIncludeVoids = new QCheckBox(QStringLiteral("Include &Voids"), this);
  chIncludeHeader = new QCheckBox(QStringLiteral("Include &header record"), this);
  chIncludeHeader->setChecked(true);
  chHideZero = new QCheckBox(QStringLiteral("Hide &zero amounts"), this);

  bInclude = MakeButton(QStringLiteral(">"), QStringLiteral("|Move to selected"), "bInclude", this);
  bExclude =
      MakeButton(QStringLiteral("<"), QStringLiteral("|Remove from selected"), "bExclude", this);
  bIncludeAll = MakeButton(QStringLiteral(">>"), QStringLiteral("|Move all to selected"),
                           "bIncludeAll", this);
  bExcludeAll = MakeButton(QStringLiteral("<<"), QStringLiteral("|Remove all from selected"),
                           "bExcludeAll", this);
  bUp = MakeButton(QStringLiteral("Up"), QStringLiteral("|Move selected field up"), "bUp", this);
  bDown = MakeButton(QStringLiteral("Down"), QStringLiteral("|Move selected field down"), "bDown",
                     this);
  bReset =
      MakeButton(QStringLiteral("Reset defaults"),
                 QStringLiteral("Reset defaults | Reset available and selected default fields"),
                 "bReset", this);
  bBegin = MakeButton(QStringLiteral("&Begin"),
                      QStringLiteral("Select output file and begin exporting|"), "bBegin", this);
  bCancel = MakeButton(QStringLiteral("Cancel"), QString(), "bCancel", this);
  bHelp = MakeButton(QStringLiteral("Help"), QString(), "bHelp", this);

  auto* grid = new QGridLayout(this);
  grid->addWidget(lbAvailableCaption, 0, 0);
  grid->addWidget(lbSelectedCaption, 0, 2);
  grid->addWidget(lbAvailable, 1, 0);
  auto* middle = new QVBoxLayout;
  for (QPushButton* b : {bInclude, bIncludeAll, bExclude, bExcludeAll}) middle->addWidget(b);
  middle->addStretch();
  grid->addLayout(middle, 1, 1);
  grid->addWidget(lbSelected, 1, 2);
  auto* side = new QVBoxLayout;
  side->addWidget(bUp);
  side->addWidget(bDown);
  side->addStretch();
  grid->addLayout(side, 1, 3);
  auto* options = new QHBoxLayout;
  options->addWidget(chIncludeVoids);
  options->addWidget(chIncludeHeader);
  options->addWidget(chHideZero);
  grid->addLayout(options, 2, 0, 1, 4);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bReset);
  buttons->addStretch();
  for (QPushButton* b : {bBegin, bCancel, bHelp}) buttons->addWidget(b);
  grid->addLayout(buttons, 3, 0, 1, 4);

  connect(bInclude, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmExportOptions::IncludeClick));
  connect(bExclude, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmExportOptions::ExcludeClick));
  connect(bIncludeAll, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmExportOptions::IncludeAllClick));
  connect(bExcludeAll, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmExportOptions::ExcludeAllClick));
  connect(bUp, &QPushButton::clicked, this, fvui::guardSlot(this, &TfmExportOptions::UpClick));
  connect(bDown, &QPushButton::clicked, this, fvui::guardSlot(this, &TfmExportOptions::DownClick));
  connect(bReset, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmExportOptions::ResetDefaultsClick));
  connect(bBegin, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfmExportOptions::BeginClick));
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(bHelp, &QPushButton::clicked, this, fvui::guardSlot(this, &TfmExportOptions::HelpClick));
  connect(lbAvailable, &QListWidget::itemDoubleClicked, this, [this] { IncludeClick(); });
  connect(lbSelected, &QListWidget::itemDoubleClicked, this, [this] { ExcludeClick(); });
  connect(lbSelected, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
  connect(lbSelected->model(), &QAbstractItemModel::rowsMoved, this, [this] { UpdateButtons(); });
  lbAvailable->installEventFilter(this);
  lbSelected->installEventFilter(this);
  UpdateButtons();
}

TfmExportOptions::~TfmExportOptions() {
  if (fmExportOptions == this) fmExportOptions = nullptr;
}

void TfmExportOptions::SetFormTitle(const QString& title) {
  setWindowTitle(title + QStringLiteral(" Export Options"));
}

void TfmExportOptions::SetOutputFileName(const QString& name) { outputFileName_ = name; }

QStringList TfmExportOptions::ListItems(const QListWidget* list) {
  QStringList items;
  for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
  return items;
}

void TfmExportOptions::SetListItems(QListWidget* list, const QStringList& items) {
  list->clear();
  list->addItems(items);
}

void TfmExportOptions::SortAvailable() { lbAvailable->sortItems(Qt::AscendingOrder); }

QStringList TfmExportOptions::SelectedFieldList() const { return ListItems(lbSelected); }
QStringList TfmExportOptions::AvailableFieldList() const { return ListItems(lbAvailable); }

void TfmExportOptions::SetAvailableFields(const QString& commaText) {
  if (commaText.trimmed() == QLatin1String("?")) return;
  SetListItems(lbAvailable, Vexmo::SetCommaText(commaText));
  SortAvailable();
  UpdateButtons();
}

void TfmExportOptions::SetSelectedFields(const QString& commaText) {
  if (commaText.trimmed() == QLatin1String("?")) return;
  SetListItems(lbSelected, Vexmo::SetCommaText(commaText));
  UpdateButtons();
}

QString TfmExportOptions::GetAvailableFields() const {
  return Vexmo::GetCommaText(ListItems(lbAvailable));
}

QString TfmExportOptions::GetSelectedFields() const {
  return Vexmo::GetCommaText(ListItems(lbSelected));
}

void TfmExportOptions::SaveDefaults() {
  defaultAvailable_ = ListItems(lbAvailable);
  defaultSelected_ = ListItems(lbSelected);
}

bool TfmExportOptions::GetHideZeroAmounts() const { return chHideZero->isChecked(); }

void TfmExportOptions::MoveHighlighted(QListWidget* from, QListWidget* to) {
  int firstMoved = -1;
  // From the bottom of the list upwards, so several fields arrive in reverse order.
  for (int i = from->count() - 1; i >= 0; --i) {
    if (!from->item(i)->isSelected()) continue;
    firstMoved = i;
    QListWidgetItem* item = from->takeItem(i);
    to->addItem(item->text());
    delete item;
  }
  if (to == lbAvailable) SortAvailable();
  from->setFocus();
  from->clearSelection();
  if (from->count() > 0) {
    int row = firstMoved < 0 ? 0 : qMin(firstMoved, from->count() - 1);
    from->setCurrentRow(row);
    from->item(row)->setSelected(true);
  }
  UpdateButtons();
}

void TfmExportOptions::IncludeClick() { MoveHighlighted(lbAvailable, lbSelected); }

void TfmExportOptions::ExcludeClick() { MoveHighlighted(lbSelected, lbAvailable); }

void TfmExportOptions::IncludeAllClick() {
  for (const QString& name : ListItems(lbAvailable)) lbSelected->addItem(name);
  lbAvailable->clear();
  if (lbSelected->count() > 0) {
    lbSelected->clearSelection();
    lbSelected->setCurrentRow(0);
    lbSelected->item(0)->setSelected(true);
  }
  UpdateButtons();
}

void TfmExportOptions::ExcludeAllClick() {
  for (const QString& name : ListItems(lbSelected)) lbAvailable->addItem(name);
  lbSelected->clear();
  SortAvailable();
  UpdateButtons();
}

void TfmExportOptions::UpClick() {
  const int row = lbSelected->currentRow();
  if (row <= 0) return;
  QListWidgetItem* item = lbSelected->takeItem(row);
  lbSelected->insertItem(row - 1, item);
  lbSelected->clearSelection();
  lbSelected->setCurrentRow(row - 1);
  item->setSelected(true);
  UpdateButtons();
}

void TfmExportOptions::DownClick() {
  const int row = lbSelected->currentRow();
  if (row < 0 || row >= lbSelected->count() - 1) return;
  QListWidgetItem* item = lbSelected->takeItem(row);
  lbSelected->insertItem(row + 1, item);
  lbSelected->clearSelection();
  lbSelected->setCurrentRow(row + 1);
  item->setSelected(true);
  UpdateButtons();
}

void TfmExportOptions::ResetDefaultsClick() {
  SetListItems(lbAvailable, defaultAvailable_);
  SortAvailable();
  SetListItems(lbSelected, defaultSelected_);
  chIncludeHeader->setChecked(true);
  UpdateButtons();
}

void TfmExportOptions::UpdateButtons() {
  const bool haveSelected = lbSelected->count() > 0;
  const bool haveAvailable = lbAvailable->count() > 0;
  const int row = lbSelected->currentRow();
  bBegin->setEnabled(haveSelected);
  bInclude->setEnabled(haveAvailable);
  bIncludeAll->setEnabled(haveAvailable);
  bExclude->setEnabled(haveSelected);
  bExcludeAll->setEnabled(haveSelected);
  bUp->setEnabled(haveSelected && row > 0);
  bDown->setEnabled(haveSelected && row >= 0 && row < lbSelected->count() - 1);
}

void TfmExportOptions::BeginClick() {
  TTopMostSaveDialog save;
  save.Title = QStringLiteral("Save Output As");
  save.Filter = QString::fromLatin1(kSaveFilter);
  save.InitialDir = InitialFolder.isEmpty() ? ::ExportFolder : InitialFolder;
  save.FileName = outputFileName_;
  save.OverwritePrompt = true;
  if (!save.Execute(this)) return;
  outputFileName_ = ExportFileNameWithExtension(save.FileName, save.FilterIndex);
  if (!writer_) return;
  bBegin->setEnabled(false);
  bCancel->setEnabled(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
  struct CloseAfter {
    TfmExportOptions* d;
    ~CloseAfter() {
      QApplication::restoreOverrideCursor();
      d->done(QDialog::Accepted);
    }
  };
  {
    CloseAfter closer{this};
    writer_(*this, outputFileName_, ListItems(lbSelected), chIncludeHeader->isChecked());
  }
  raise();
  fvui::prompter().message(
      fvui::MessageKind::Information, QStringLiteral("Export complete"),
      QStringLiteral("Output has been written to file specification:\r\r") + outputFileName_);
}

void TfmExportOptions::HelpClick() {
  if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  if (FVDM) FVDM->Main().ShowHelpContext(kExportOptionsHelp);
}

void TfmExportOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  for (QListWidget* list : {lbAvailable, lbSelected}) {
    if (list->count() > 0) {
      list->setCurrentRow(0);
      list->item(0)->setSelected(true);
    }
  }
  UpdateButtons();
}

bool TfmExportOptions::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbAvailable || watched == lbSelected) {
    QLabel* caption = watched == lbAvailable ? lbAvailableCaption : lbSelectedCaption;
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      QPalette p = caption->palette();
      p.setColor(QPalette::WindowText, event->type() == QEvent::FocusIn
                                           ? palette().color(QPalette::Highlight)
                                           : palette().color(QPalette::WindowText));
      caption->setPalette(p);
    }
    if (watched == lbSelected &&
        (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease))
      UpdateButtons();
  }
  return QDialog::eventFilter(watched, event);
}
