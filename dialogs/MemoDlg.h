// The notes dialog: TMemoDialog, a non-visual component that edits the notes memo field of the
// current record of a dataset in a modal window (TMemodg, "Notes") with a remembered font size
// and bold setting. The form windows (recipient notes), the client list and the client window
// (client notes) use it. It never posts the record: the owning window does that afterwards; a
// cancel puts the text back and, when the record was not being edited before, cancels the edit.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>

#include "platform/db/Dataset.h"

class QComboBox;
class QPushButton;
class QToolButton;

namespace fvui {
class DataSource;
class DbMemo;
}  // namespace fvui
namespace fvsettings {
class IniFile;
}

// The Notes window of one showing.
class TMemodg : public QDialog {
  Q_OBJECT

 public:
  static const QStringList FontSizes;  // "8", "10", "12", "14", "18", "24"

  TMemodg(fvdb::Dataset& dataset, const QString& noteField, bool readOnly,
          fvsettings::IniFile* settings, QWidget* parent = nullptr);
  ~TMemodg() override;

  void SetCaption(const QString& caption);
  void SetHelpContext(int context);

  // FormShow: font from the settings, the values remembered for a cancel.
  void FormShow();
  void MemoChange();
  void FontSizeChange();
  void BoldClick();
  void OKClick();
  void ResetClick();
  void HelpClick();
  // Cancel, Escape and the close button; false when the window stays open.
  bool CloseQuery();

  int FontSize() const;
  bool Bold() const;
  bool Changed() const { return changed_; }

  fvui::DbMemo* Memo = nullptr;
  QComboBox* cbFontSize = nullptr;
  QToolButton* sbBold = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* ResetBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void ApplyFont(int size, bool bold);
  void RestoreFont();
  void PutBackText();
  fvdb::Dataset& dataset_;
  QString noteField_;
  fvui::DataSource* source_ = nullptr;
  fvsettings::IniFile* settings_ = nullptr;
  bool readOnly_ = false;
  int helpContext_ = 0;
  int shownSize_ = 8;
  bool shownBold_ = false;
  QString shownText_;
  fvdb::DatasetState shownState_ = fvdb::DatasetState::Browse;
  bool changed_ = false;
  bool confirmOnClose_ = true;
  bool initialising_ = true;
};

class TMemoDialog {
 public:
  fvdb::Dataset* DataSet = nullptr;
  QString NoteField;
  QString Caption;
  int HelpContext = 0;
  // The settings that keep the font choice (section "Memo"). Null: the component's own key
  // "VEXMOMEMODLG" beside the user's settings.
  fvsettings::IniFile* Settings = nullptr;
  bool ReadOnly = false;

  // Shows the Notes window modally; true when it was closed with OK.
  bool Execute(QWidget* parent = nullptr);
};
