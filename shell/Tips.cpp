// The tip of the day: the component's settings and the modal tip window.
#include "shell/Tips.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "platform/settings/IniFile.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/StandardIcons.h"

namespace {

// Shows one tip at a time in a modal window and keeps two values in a settings section: the
// checkbox state and the index of the tip last shown. Execute drives a round: it reads the stored
// state, gives a TTipForm on the stack the tips and a starting index, runs it through the
// prompter, then stores what the form ended with. The key, texts and tips of a TTips must be set
// before that, which SetUpMainWindowTips does for the main window. The form wraps its index, so a
// stored position may lead past the end of the list.
const char* const kShowAtStart = "ShowAtStart";
const char* const kLastTip = "LastTip";

// A tip as the label shows it: "&&" stands for one "&".
QString DisplayText(QString tip) { return tip.replace(QStringLiteral("&&"), QStringLiteral("&")); }

}  // namespace

// --- TTipForm ----------------------------------------------------------------------------------

TTipForm::TTipForm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TipForm"));
  setProperty("HelpContext", 5206);  // F1 anywhere in the window
  // This replaces the dialog's whole flag set, so the title bar gets a title and a close button
  // and nothing else is asked for.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);
  auto* outer = new QVBoxLayout(this);
  Header = new QLabel(this);
  Header->setObjectName(QStringLiteral("Header"));
  QFont bold = Header->font();
  bold.setBold(true);
  // Relative to the label's own size, so it follows the desktop font: 10 points become 13.
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  Header->setFont(bold);
  outer->addWidget(Header);

  TipPanel = new QFrame(this);
  TipPanel->setObjectName(QStringLiteral("TipPanel"));
  TipPanel->setFrameShape(QFrame::StyledPanel);
  // Without this the panel would not paint its own Window colour, and the background Execute puts
  // in its palette would not show.
  TipPanel->setAutoFillBackground(true);
  auto* panel = new QHBoxLayout(TipPanel);
  auto* picture = new QLabel(TipPanel);
  picture->setPixmap(fvui::standardIcon(QStyle::SP_MessageBoxInformation, this).pixmap(32, 32));
  picture->setAlignment(Qt::AlignTop);
  panel->addWidget(picture);
  TipText = new QLabel(TipPanel);
  TipText->setObjectName(QStringLiteral("TipText"));
  TipText->setWordWrap(true);
  // Keeps a tip containing angle brackets from being read as rich text. A label without a buddy
  // also leaves ampersands alone, which is why DisplayText has to turn the doubled ones into one.
  TipText->setTextFormat(Qt::PlainText);
  TipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  TipText->setMinimumSize(320, 110);
  panel->addWidget(TipText, 1);
  outer->addWidget(TipPanel, 1);

  auto* bottom = new QHBoxLayout();
  ShowAtStart = new QCheckBox(QStringLiteral("&Show Tips on Startup"), this);
  ShowAtStart->setObjectName(QStringLiteral("ShowAtStart"));
  Next = new QPushButton(QStringLiteral("&Next Tip"), this);
  Next->setObjectName(QStringLiteral("Next"));
  // An auto-default button becomes the default while it has focus. With that off, Enter still goes
  // to Close after the user has clicked Next.
  Next->setAutoDefault(false);
  CloseBtn = new QPushButton(QStringLiteral("&Close"), this);
  CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
  CloseBtn->setDefault(true);
  bottom->addWidget(ShowAtStart);
  bottom->addStretch();
  bottom->addWidget(Next);
  bottom->addWidget(CloseBtn);
  outer->addLayout(bottom);

  connect(Next, &QPushButton::clicked, this, &TTipForm::NextClick);
  connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

// Sets the index without touching the label; the text appears when showEvent or NextClick calls
// ShowCurrent.
void TTipForm::SelectTip(int index) {
  if (TipList.isEmpty()) return;
  const int n = static_cast<int>(TipList.size());
  // The remainder in C++ takes the sign of the dividend, so n is added before the second modulo.
  // With five tips, 5 gives 0, and -1 gives -1, then 4, then 4.
  current_ = ((index % n) + n) % n;
}

void TTipForm::NextClick() {
  if (TipList.isEmpty()) return;
  current_ = (current_ + 1) % static_cast<int>(TipList.size());
  ShowCurrent();
}

// Fills in the text just before the window appears, so the list and the index must be set before
// the form is shown.
void TTipForm::showEvent(QShowEvent* event) {
  if (TipList.isEmpty()) {
    // The placeholder goes into the form's own list, so the TTips keeps its empty one. Index 0
    // makes it a valid current tip for ShowCurrent.
    TipList << QStringLiteral("Sorry, there are no tips?");
    current_ = 0;
  }
  Next->setEnabled(TipList.size() > 1);
  ShowCurrent();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The window's rect starts at 0,0, so subtracting its centre gives the top left corner. In a
    // 1920 by 1080 area, centre 959,539, a 400 by 300 window, centre 199,149, goes to 760,390.
    move(screen->availableGeometry().center() - rect().center());
  }
  CloseBtn->setFocus();
  QDialog::showEvent(event);
}

// QDialog routes both Escape and the close event here, so this one override covers them.
void TTipForm::reject() { done(QDialog::Accepted); }

void TTipForm::ShowCurrent() {
  // An index outside the list leaves the label's text as it was.
  if (current_ >= 0 && current_ < TipList.size()) TipText->setText(DisplayText(TipList[current_]));
}

// --- TTips -------------------------------------------------------------------------------------

TTips::TTips(fvsettings::IniFile* settings, QObject* parent)
    : QObject(parent),
      TipBackground(QApplication::palette().color(QPalette::Base)),
      settings_(settings) {}

QString TTips::Section() const {
  // The first part of the key names the settings key itself.
  const int slash = RegistryKey.indexOf(QLatin1Char('\\'));
  // Cuts at the first backslash only: "Vexmo\Tips" gives "Tips", and a deeper key keeps its
  // remaining backslashes. A key with no backslash is used whole.
  return slash < 0 ? RegistryKey : RegistryKey.mid(slash + 1);
}

// More than a read: it creates a missing section and sets nextTip_, which Execute uses right
// afterwards.
bool TTips::ReadShowAtStart() {
  const QString section = Section();
  if (!settings_->sectionExists(section)) settings_->createSection(section);
  const bool show = settings_->readDword(section, kShowAtStart, 1) != 0;
  // Asking whether the value exists tells a first run from a stored 0. A missing value starts at
  // tip 0, while a stored 0 moves on to tip 1; the default alone would skip the first tip. The sum
  // is not wrapped here: with five tips a stored 4 gives 5, which SelectTip turns into 0.
  nextTip_ = settings_->valueExists(section, kLastTip)
                 ? static_cast<int>(settings_->readDword(section, kLastTip, 0)) + 1
                 : 0;
  return show;
}

void TTips::StoreState(bool showAtStart, int lastTip) {
  // Both values are written within one batch and committed together after the second.
  fvsettings::IniFile::Batch batch(*settings_);
  settings_->writeDword(Section(), kShowAtStart, showAtStart ? 1 : 0);
  settings_->writeDword(Section(), kLastTip, static_cast<quint32>(lastTip));
  batch.commit();
}

bool TTips::Execute() {
  TTipForm form(QApplication::activeWindow());
  form.Header->setText(Header);
  form.setWindowTitle(Title);
  // Works on a copy of the panel's palette and changes one role, so its other colours stay.
  QPalette pal = form.TipPanel->palette();
  pal.setColor(QPalette::Window, TipBackground);
  form.TipPanel->setPalette(pal);
  // Must come before SelectTip, because this call also refreshes nextTip_ from the settings.
  form.ShowAtStart->setChecked(ReadShowAtStart());
  form.TipList = Tips;
  // Needs the list assigned first: on an empty one SelectTip returns without choosing anything.
  form.SelectTip(nextTip_);
  // Points at a local object, so it has to be cleared on every way out, including the exception
  // path below.
  form_ = &form;
  int result = 0;
  try {
    result = fvui::prompter().execDialog(form);
  } catch (...) {
    form_ = nullptr;
    throw;
  }
  form_ = nullptr;
  // Saves the tip on screen at closing, so those passed with Next count as shown. An exception
  // from the dialog skips this and leaves the stored state alone.
  StoreState(form.ShowAtStart->isChecked(), form.CurrentTip());
  return result == QDialog::Accepted || result == QDialog::Rejected;
}

// The stored index is a position in this list, so inserting, removing or reordering entries
// changes which tip comes next for existing users. An ampersand meant for display is written
// doubled.
QStringList FormvaleTips() {
  return {
      QStringLiteral("A \"Quick Start Guide\" for new users is available on the \"Help\" menu."),
      QStringLiteral(
          "Electronic filers of ACA forms 1095-B, 1094-C, and 1095-C will require a Transmitter "
          "Control Code. See \"Application for ACA TCC\" instructions on the \"Help\" menu."),
      QStringLiteral("User manuals and IRS instructions are available on the \"Help\" menu."),
      QStringLiteral("Electronic filers of information returns (1098, 1099, 3921, 3922, 5498, "
                     "W-2G) must complete the \"Transmitter (IRS)\" page of "
                     "\"Transmitter/Submitter Information\" on the \"Module\" menu."),
      QStringLiteral(
          "Electronic filers of annual wage reports (W-2, W-2C) must complete the \"Submitter "
          "(SSA)\" page of \"Transmitter/Submitter Information\" on the \"Module\" menu."),
      QStringLiteral(
          "You can create or delete shortcuts to Formvale from the \"Preferences\" menu."),
      QStringLiteral(
          "Formvale can automatically check the web for updates. See the \"Preferences\" menu."),
      QStringLiteral("Simple EFILE instructions are available on the \"Help\" menu. See \"User "
                     "Manuals && IRS Instructions\"."),
      QStringLiteral("You can e-mail your technical support questions from the \"Help\" menu."),
      QStringLiteral("The \"Help\" menu contains a selection for printing Form 4419, Application "
                     "for Filing Information Returns Electronically."),
      QStringLiteral("If a field is unclear, try resting your mouse on it for a few seconds to see "
                     "if a hint is available."),
      QStringLiteral("If a field is unclear, try depressing the F1 key while in the field to see "
                     "if a help topic is available."),
      QStringLiteral(
          "If you need tax forms, envelopes, labor law posters or income tax presentation "
          "supplies, select the \"Formvale Forms Division\" on the \"Help\" menu."),
      QStringLiteral("A collection of sample ASCII text files, ready for importing, is included on "
                     "the \"Help\" menu."),
      QStringLiteral("The decimal point can be automatically inserted in currency fields by "
                     "selecting \"Implied Dollars and Cents\" on \"Desktop Preferences\"."),
      QStringLiteral("You can complete and print Forms W-7 and SS-4 from the \"Help\" menu."),
      QStringLiteral("Formvale can automatically assign employee \"Control\" numbers. See \"Assign "
                     "Control Numbers\" on the \"Tools\" menu of Form W-2."),
      QStringLiteral(
          "Formvale can automatically assign recipient \"Account\" numbers. See \"Assign Account "
          "Numbers\" on the \"Tools\" menu of Form 1098, 1099, 3921, 3922, 5498."),
      QStringLiteral("Formvale can file for an \"Extension of Time to File\" with IRS? See the "
                     "\"Reports\" sidebar of \"Client (Filer, Entity) Management\"."),
      QStringLiteral(
          "Taxpayer Identification Number (TIN) Matching is available on the \"Module\" menu."),
      QStringLiteral("You can print W-9s for recipients who did not provide a TIN. See \"TIN "
                     "Matching -> Create a Missing TIN Response File\" on the \"Module\" menu."),
      QStringLiteral(
          "W-9s and/or First B-Notices can be printed for recipients with TIN Matching errors. See "
          "\"TIN Matching -> Open a BULKTIN Response File\" on the \"Module\" menu."),
      QStringLiteral("If you are reissuing Form W-2 to an employee who lost his/her W-2, you must "
                     "check the \"Reissue\" indicator appearing next to the employee's street "
                     "address. Do NOT send a copy of the reissued W-2 to the SSA."),
      QStringLiteral("While working on a tax form, you can easily print the active record by "
                     "selecting \"Print Forms for the Selected Record\" from the \"File\" menu. "
                     "Alternatively, you could depress the keys CTRL+ALT+F."),
      QStringLiteral("While working on a tax form, you can display IRS Instructions by depressing "
                     "the keys ALT+F1."),
      QStringLiteral(
          "You can password protect any of your client's returns from the \"Security\" menu."),
      QStringLiteral("You can do a quick backup of a client's forms by selecting \"Backup\" from "
                     "the \"File\" menu of the specific form."),
      QStringLiteral("You can solve many alignment problems when printing Copy A returns by "
                     "editing a form's laser or GDI offsets (see Preferences)."),
      QStringLiteral("Computer drawn forms can be nudged in any direction when printing. See the "
                     "\"Nudge\" window, which is displayed while printing."),
      QStringLiteral(
          "The F8 key can be used to save your changes when entering or editing tax forms."),
      QStringLiteral("You can recompute FICA Wages and Withholding for all employees by selecting "
                     "\"Compute FICA for All Employees\" on the \"Tools\" menu of Form W-2."),
  };
}

// Leaves TipBackground at the palette's Base colour. The key yields the section "Tips", so call
// this before anything reads or stores the state.
void SetUpMainWindowTips(TTips& tips) {
  tips.RegistryKey = QStringLiteral("FORMVALE\\Tips");
  tips.Title = QStringLiteral("Formvale's Tip of the Day");
  tips.Header = QStringLiteral("Tax Form Preparation for") + QStringLiteral(" 2015");
  tips.Tips = FormvaleTips();
}
