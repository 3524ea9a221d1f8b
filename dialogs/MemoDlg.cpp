// The notes dialog and its window.
#include "dialogs/MemoDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "core/fvdm/MainServices.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "shell/HelpMenu.h"

namespace {

// Edits one text field of a dataset's current record in a modal window, with a font size and bold
// setting read from and written to a settings section. Execute builds the window, then FormShow
// records the text, font and dataset state as the baseline for Reset and Cancel. Typing goes
// through the bound memo. OK commits the memo and saves a changed font, while Cancel, Escape and
// the close button pass through CloseQuery, which may keep the window open.
const QString kMemo = QStringLiteral("Memo");

// Insert counts as well, since a new record also has an open edit that can take field values or be
// cancelled.
bool Editing(fvdb::DatasetState s) {
  return s == fvdb::DatasetState::Edit || s == fvdb::DatasetState::Insert;
}

}  // namespace

// Kept as text because ApplyFont looks a size up by its decimal string. The first entry is also
// the fallback for a size that is not listed.
const QStringList TMemodg::FontSizes = {QStringLiteral("8"),  QStringLiteral("10"),
                                        QStringLiteral("12"), QStringLiteral("14"),
                                        QStringLiteral("18"), QStringLiteral("24")};

TMemodg::TMemodg(fvdb::Dataset& dataset, const QString& noteField, bool readOnly,
                 fvsettings::IniFile* settings, QWidget* parent)
    : QDialog(parent),
      dataset_(dataset),
      noteField_(noteField),
      settings_(settings),
      readOnly_(readOnly) {
  setWindowTitle(QStringLiteral("Notes"));
  setObjectName(QStringLiteral("Memodg"));
  source_ = new fvui::DataSource(&dataset, this);
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout;
  cbFontSize = new QComboBox(this);
  cbFontSize->addItems(FontSizes);
  sbBold = new QToolButton(this);
  sbBold->setText(QStringLiteral("B"));
  sbBold->setCheckable(true);
  bar->addWidget(cbFontSize);
  bar->addWidget(sbBold);
  bar->addStretch();
  layout->addLayout(bar);
  Memo = new fvui::DbMemo(this);
  Memo->setFrameShape(QFrame::NoFrame);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo->bind(source_, noteField);
  Memo->setReadOnly(readOnly);
  layout->addWidget(Memo, 1);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  ResetBtn = new QPushButton(QStringLiteral("Reset"), this);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  ResetBtn->setEnabled(false);
  ResetBtn->setToolTip(QStringLiteral("Reset changes..."));
  buttons->addStretch();
  for (QPushButton* b : {OKBtn, CancelBtn, ResetBtn, HelpBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // Four fifths of the width and half the height, in whole pixels: 1920 x 1080 gives 1536 x 540.
  // With no screen the layout decides the size.
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QSize size(screen->size().width() / 5 * 4, screen->size().height() / 2);
    setMinimumSize(size);
    resize(size);
  }
  connect(Memo, &QPlainTextEdit::textChanged, this, fvui::guarded([this] { MemoChange(); }));
  // Connected only now because filling the combo box already changes its index. An earlier
  // connection would call ApplyFont while Memo is still null.
  connect(cbFontSize, &QComboBox::currentIndexChanged, this,
          fvui::guarded([this] { FontSizeChange(); }));
  connect(sbBold, &QToolButton::clicked, this, fvui::guarded([this] { BoldClick(); }));
  connect(OKBtn, &QPushButton::clicked, this, fvui::guarded([this] { OKClick(); }));
  connect(CancelBtn, &QPushButton::clicked, this, [this] { reject(); });
  connect(ResetBtn, &QPushButton::clicked, this, fvui::guarded([this] { ResetClick(); }));
  connect(HelpBtn, &QPushButton::clicked, this, fvui::guarded([this] { HelpClick(); }));
}

TMemodg::~TMemodg() {
  // Child widgets report changes while they are torn down after this body; none may reach a
  // handler of this window any more.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// Call before FormShow, which appends the read-only mark to whatever title is set by then.
void TMemodg::SetCaption(const QString& caption) {
  if (!caption.isEmpty()) setWindowTitle(caption);
}

void TMemodg::SetHelpContext(int context) {
  helpContext_ = context;
  setProperty("HelpContext", context);  // F1 anywhere in the window, as its Help button
}

int TMemodg::FontSize() const { return cbFontSize->currentText().toInt(); }
bool TMemodg::Bold() const { return sbBold->isChecked(); }

// Brings the two controls and the memo to the same font. The signals are blocked because setting
// the index would otherwise re-enter through FontSizeChange with the old bold state. A size
// outside the list, such as 11, gives index -1 and falls back to the first entry, 8.
void TMemodg::ApplyFont(int size, bool bold) {
  const QSignalBlocker b1(cbFontSize);
  const QSignalBlocker b2(sbBold);
  int index = FontSizes.indexOf(QString::number(size));
  if (index < 0) index = 0;
  cbFontSize->setCurrentIndex(index);
  sbBold->setChecked(bold);
  sbBold->setToolTip(bold ? QStringLiteral("Turn BOLD off|") : QStringLiteral("Turn BOLD on|"));
  QFont f = Memo->font();
  f.setPointSize(FontSizes[index].toInt());
  f.setBold(bold);
  Memo->setFont(f);
}

void TMemodg::RestoreFont() { ApplyFont(shownSize_, shownBold_); }

void TMemodg::FormShow() {
  // 2.
  int size = 8;
  bool bold = false;
  if (settings_) {
    size = settings_->readInteger(kMemo, QStringLiteral("FontSize"), 8);
    bold = settings_->readBool(kMemo, QStringLiteral("FontBold"), false);
  }
  // The baseline is read back from the controls after this call, not taken from the stored values:
  // a stored 11 is shown as 8, and comparing with 11 would count as a font change on closing.
  ApplyFont(size, bold);
  // 3.
  shownSize_ = FontSize();
  shownBold_ = Bold();
  changed_ = false;
  // 4.
  if (readOnly_) setWindowTitle(windowTitle() + QStringLiteral(" (Read Only)"));
  // 5.
  shownText_ = Memo->toPlainText();
  // Lets CloseQuery tell an edit that was already open from one started in this window.
  shownState_ = dataset_.state();
  Memo->document()->setModified(false);
  // 6.
  HelpBtn->setEnabled(helpContext_ != 0);
  // Up to here MemoChange ignores text changes, so loading the field does not count as the user's
  // edit.
  initialising_ = false;
}

// During an edit the text goes back through the field, so that the record itself holds the old
// text. Without one there is nothing to write to and only the memo is set.
void TMemodg::PutBackText() {
  if (Editing(dataset_.state())) {
    dataset_.fieldByName(noteField_).setAsString(shownText_);
  } else {
    Memo->setPlainText(shownText_);
  }
  Memo->document()->setModified(false);
}

bool TMemodg::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) initialising_ = false;
  return QDialog::event(e);
}

// Once set, changed_ stays true until the next FormShow. The Reset button follows the document's
// modified flag instead, so undoing back to the start turns it off again.
void TMemodg::MemoChange() {
  if (initialising_ || !Editing(dataset_.state())) return;
  changed_ = true;
  ResetBtn->setEnabled(Memo->document()->isModified());
}

void TMemodg::FontSizeChange() { ApplyFont(FontSize(), Bold()); }

void TMemodg::BoldClick() { ApplyFont(FontSize(), sbBold->isChecked()); }

void TMemodg::OKClick() {
  if (FontSize() != shownSize_ || Bold() != shownBold_) {
    if (settings_) {
      settings_->writeInteger(kMemo, QStringLiteral("FontSize"), FontSize());
      settings_->writeBool(kMemo, QStringLiteral("FontBold"), Bold());
    }
  }
  // If the commit throws, accept is not reached and the window stays open with the text in it.
  Memo->commit();
  confirmOnClose_ = false;
  accept();
}

void TMemodg::ResetClick() {
  fvui::prompter().beep(fvui::BeepKind::Question);
  if (!fvui::prompter().confirm(QStringLiteral("Confirm"),
                                QStringLiteral("Reset changes!\r\nAre you sure?")))
    return;
  if (readOnly_) return;
  PutBackText();
  RestoreFont();
  ResetBtn->setEnabled(false);
  Memo->setFocus();
}

void TMemodg::HelpClick() {
  if (helpContext_ != 0) ShowProgramHelp(helpContext_);
}

// Returns true without asking when the close is already settled or nothing changed. A font change
// alone, say 8 to 12, is enough to bring up the question.
bool TMemodg::CloseQuery() {
  if (!confirmOnClose_) return true;
  // 1.
  if (FontSize() != shownSize_ || Bold() != shownBold_) changed_ = true;
  // 2.
  if (!changed_) return true;
  // 3.
  fvui::prompter().beep(fvui::BeepKind::Question);
  if (!fvui::prompter().confirm(QStringLiteral("Confirm"),
                                QStringLiteral("Changes have been made!\r\nOkay to cancel?"))) {
    Memo->setFocus();
    return false;
  }
  if (!readOnly_) {
    if (Editing(shownState_)) {
      // The record was being edited before: its text comes back, its edit stays.
      PutBackText();
    } else if (Editing(dataset_.state())) {
      // The edit began while this window was open, so cancelling it drops nothing entered earlier.
      dataset_.cancel();
    }
  }
  RestoreFont();
  ResetBtn->setEnabled(false);
  // Keeps a close event that follows from asking a second time.
  confirmOnClose_ = false;
  return true;
}

void TMemodg::reject() {
  bool close = true;
  fvui::runGuarded([&] { close = CloseQuery(); });
  if (close) QDialog::reject();
}

void TMemodg::closeEvent(QCloseEvent* event) {
  bool close = true;
  if (confirmOnClose_) fvui::runGuarded([&] { close = CloseQuery(); });
  if (close) {
    // For a visible dialog QDialog's handler calls reject(), which runs CloseQuery again. That
    // call passes at once, because an approved cancel cleared confirmOnClose_ and an unchanged
    // window has nothing to ask.
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void TMemodg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F8) {
    fvui::runGuarded([this] { OKClick(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

bool TMemoDialog::Execute(QWidget* parent) {
  if (!DataSet) return false;
  // Declared before the dialog so that it is destroyed after it: the window keeps a plain pointer
  // to these settings.
  std::unique_ptr<fvsettings::SettingsStore> own;
  fvsettings::IniFile* settings = Settings;
  if (!settings) {
    const QString base = QFileInfo(fvsettings::SettingsStore::defaultPath()).dir().path();
    // The fallback file lies in a sibling of the default settings folder: a base of /a/b leads to
    // /a/VEXMOMEMODLG.
    own = std::make_unique<fvsettings::SettingsStore>(base + QStringLiteral("/../VEXMOMEMODLG/"
                                                                            "VEXMOMEMODLG.ini"));
    settings = own.get();
  }
  TMemodg dialog(*DataSet, NoteField, ReadOnly, settings, parent);
  dialog.SetCaption(Caption);
  dialog.SetHelpContext(HelpContext);
  dialog.FormShow();
  return fvui::prompter().execDialog(dialog) == QDialog::Accepted;
}
