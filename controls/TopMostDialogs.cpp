// Common dialogs kept on top and recorded while shown.
#include "controls/TopMostDialogs.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>

#include "platform/report/PrinterSetupDialog.h"
#include "platform/report/Prompts.h"

namespace {

QPointer<QDialog>& current() {
  static QPointer<QDialog> d;
  return d;
}

// Runs a dialog, recorded while it is shown (the main window's activation handler brings it back
// to the top when the user returns to the program; it is not kept above other programs).
int runOnTop(QDialog& dialog) {
  QPointer<QDialog> previous = current();
  current() = &dialog;
  struct Clear {
    QPointer<QDialog> previous;
    ~Clear() { current() = previous; }
  } clear{previous};
  return fvreport::execModal(dialog);
}

}  // namespace

QDialog* TopMostDialog() { return current(); }

bool BringTopMostDialogToFront() {
  QDialog* d = current();
  if (!d) return false;
  d->raise();
  d->activateWindow();
  return true;
}

QStringList DialogNameFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split(QLatin1Char('|'));
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    QString description = parts[i].trimmed();
    patterns = patterns.simplified();
    // Qt reads the patterns from the parentheses at the end: a description that already ends
    // with these patterns ("Backup Archives (*.BCK)") shows them once; any other gets them.
    const QString own = QStringLiteral("(") + patterns + QLatin1Char(')');
    if (description.endsWith(own))
      out << description;
    else
      out << description + QLatin1Char(' ') + own;
  }
  return out;
}

bool TTopMostOpenDialog::Execute(QWidget* parent) {
  QFileDialog dialog(parent, Title, InitialDir);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(saving() ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (saving()) {
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !static_cast<const TTopMostSaveDialog*>(this)->OverwritePrompt);
  } else {
    dialog.setFileMode(AllowMultiSelect
                           ? QFileDialog::ExistingFiles
                           : (FileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile));
  }
  const QStringList filters = DialogNameFilters(Filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(filters.value(std::clamp(FilterIndex, 1, int(filters.size())) - 1));
  }
  if (!DefaultExt.isEmpty()) dialog.setDefaultSuffix(DefaultExt);
  if (!FileName.isEmpty()) dialog.selectFile(FileName);
  // F1 anywhere in the dialog opens its topic (the program's one F1 rule reads it).
  if (HelpContext > 0) dialog.setProperty("HelpContext", HelpContext);
  if (runOnTop(dialog) != QDialog::Accepted) return false;
  Files = dialog.selectedFiles();
  if (Files.isEmpty()) return false;
  FileName = Files.first();
  FilterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
  if (FilterIndex < 1) FilterIndex = 1;
  return true;
}

QString BrowseForFolder(QWidget* parent, const QString& title, const QString& initialDir) {
  QFileDialog dialog(parent, title, initialDir);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  if (runOnTop(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

const std::array<QColor, 16>& StandardColors() {
  static const std::array<QColor, 16> colours = {
      QColor(0, 0, 0),       QColor(128, 0, 0),   QColor(0, 128, 0),   QColor(128, 128, 0),
      QColor(0, 0, 128),     QColor(128, 0, 128), QColor(0, 128, 128), QColor(128, 128, 128),
      QColor(192, 192, 192), QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(255, 255, 0),
      QColor(0, 0, 255),     QColor(255, 0, 255), QColor(0, 255, 255), QColor(255, 255, 255)};
  return colours;
}

QString StandardColorName(const QColor& colour) {
  static const char* const names[16] = {"Black", "Maroon",  "Green",  "Olive", "Navy", "Purple",
                                        "Teal",  "Gray",    "Silver", "Red",   "Lime", "Yellow",
                                        "Blue",  "Fuchsia", "Aqua",   "White"};
  for (int i = 0; i < 16; ++i) {
    if (StandardColors()[i].rgb() == colour.rgb()) return QString::fromLatin1(names[i]);
  }
  return {};
}

QComboBox* AddFontColorChoice(QFontDialog& dialog, const QColor& colour) {
  auto* combo = new QComboBox(&dialog);
  combo->setObjectName(QStringLiteral("FontColorCombo"));
  auto add = [combo](const QColor& c, const QString& name) {
    QPixmap swatch(24, 12);
    swatch.fill(c);
    combo->addItem(QIcon(swatch), name, c);
  };
  int chosen = -1;
  for (int i = 0; i < 16; ++i) {
    add(StandardColors()[i], StandardColorName(StandardColors()[i]));
    if (StandardColors()[i].rgb() == colour.rgb()) chosen = i;
  }
  if (chosen < 0 && colour.isValid()) {
    // A colour of the system's (the window text's) that the sixteen do not hold.
    add(colour, QStringLiteral("Custom"));
    chosen = combo->count() - 1;
  }
  combo->setCurrentIndex(std::max(chosen, 0));
  auto* label = new QLabel(QStringLiteral("C&olor:"), &dialog);
  label->setBuddy(combo);
  // The colour goes with the other effects (strikeout, underline) where the dialog shows them.
  QGroupBox* effects = nullptr;
  for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
    if (qobject_cast<QBoxLayout*>(box->layout()) && box->findChild<QCheckBox*>()) effects = box;
  }
  if (effects) {
    auto* row = new QHBoxLayout();
    row->addWidget(label);
    row->addWidget(combo, 1);
    static_cast<QBoxLayout*>(effects->layout())->addLayout(row);
  } else if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
    const int at = grid->rowCount();
    grid->addWidget(label, at, 0);
    grid->addWidget(combo, at, 1);
  } else if (auto* box = qobject_cast<QBoxLayout*>(dialog.layout())) {
    box->addWidget(label);
    box->addWidget(combo);
  }
  return combo;
}

bool TTopMostFontDialog::Execute(QWidget* parent) {
  QFontDialog dialog(Font, parent);
  dialog.setOption(QFontDialog::DontUseNativeDialog, true);
  if (HelpContext > 0) dialog.setProperty("HelpContext", HelpContext);
  QComboBox* colour = Effects ? AddFontColorChoice(dialog, Color) : nullptr;
  if (runOnTop(dialog) != QDialog::Accepted) return false;
  Font = dialog.selectedFont();
  if (colour) Color = colour->currentData().value<QColor>();
  return true;
}

bool TTopMostColorDialog::Execute(QWidget* parent) {
  QColorDialog dialog(Color, parent);
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  if (runOnTop(dialog) != QDialog::Accepted) return false;
  Color = dialog.selectedColor();
  return true;
}

bool TTopMostPrintDialog::Execute(QWidget* parent) {
  QPrintDialog dialog(printer_, parent);
  dialog.setMinMax(MinPage, MaxPage);
  dialog.setFromTo(FromPage, ToPage);
  if (runOnTop(dialog) != QDialog::Accepted) return false;
  FromPage = dialog.fromPage();
  ToPage = dialog.toPage();
  return true;
}

bool TTopMostPrinterSetupDialog::Execute(QWidget* parent) {
  fvreport::TPrinterSetupDialog dialog(printer_, PrinterName, parent);
  if (HelpContext > 0) dialog.setProperty("HelpContext", HelpContext);
  if (runOnTop(dialog) != QDialog::Accepted) return false;
  PrinterName = dialog.PrinterName();
  Changed = PrinterName != dialog.InitialName();
  return true;
}
