// Unit ExportOptions: the export options dialog TfmExportOptions. The user chooses which fields
// of a table are exported and in which order, whether void returns and a header record are
// included, whether zero amounts are left empty, and names the output file. The dialog never
// writes the file itself: it calls the writer its caller hands it (a form window's return
// export, the client list's client export).
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

class TfmExportOptions;
// The writer: dialog, output file name, selected fields in export order, include header.
using TExportWriter = std::function<void(TfmExportOptions& dialog, const QString& fileName,
                                         const QStringList& fields, bool includeHeader)>;

class TfmExportOptions : public QDialog {
  Q_OBJECT

 public:
  explicit TfmExportOptions(QWidget* parent = nullptr);
  ~TfmExportOptions() override;

  void SetFormTitle(const QString& title);  // caption = title + " Export Options"
  void SetOutputFileName(const QString& name);
  QString OutputFileName() const { return outputFileName_; }
  void SetExportCallback(TExportWriter writer) { writer_ = std::move(writer); }
  // Replace a list by comma text; "?" (after trimming) or text that cannot be read leaves it.
  void SetAvailableFields(const QString& commaText);
  void SetSelectedFields(const QString& commaText);
  QString GetAvailableFields() const;
  QString GetSelectedFields() const;
  QStringList SelectedFieldList() const;
  QStringList AvailableFieldList() const;
  void SaveDefaults();
  bool GetHideZeroAmounts() const;
  // The folder the save dialog opens in (the program's EXPORT folder unless set).
  QString InitialFolder;

  // Moving fields.
  void IncludeClick();
  void ExcludeClick();
  void IncludeAllClick();
  void ExcludeAllClick();
  void UpClick();
  void DownClick();
  void ResetDefaultsClick();
  void BeginClick();
  void HelpClick();
  void UpdateButtons();

  // Components.
  QLabel* lbAvailableCaption;
  QLabel* lbSelectedCaption;
  QListWidget* lbAvailable;
  QListWidget* lbSelected;
  QCheckBox* chIncludeVoids;
  QCheckBox* chIncludeHeader;
  QCheckBox* chHideZero;
  QPushButton *bInclude, *bExclude, *bIncludeAll, *bExcludeAll, *bUp, *bDown, *bReset, *bBegin,
      *bCancel, *bHelp;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static QStringList ListItems(const QListWidget* list);
  static void SetListItems(QListWidget* list, const QStringList& items);
  void SortAvailable();
  void MoveHighlighted(QListWidget* from, QListWidget* to);

  TExportWriter writer_;
  QString outputFileName_;
  QStringList defaultAvailable_, defaultSelected_;
};

// The dialog while it exists (the unit's global).
extern TfmExportOptions* fmExportOptions;

// The file name the save dialog's answer becomes: a name without extension gets ".csv" for
// filter 1 and ".txt" otherwise.
QString ExportFileNameWithExtension(const QString& chosen, int filterIndex);
