// The preferences window: its pages, the live preview, the Apply checks and the opening by the
// main window.
#include "shell/Preferences.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "controls/Balloon.h"
#include "controls/Ef_Edit.h"
#include "controls/FocusColor.h"
#include "controls/Toggler.h"
#include "controls/TopMostDialogs.h"
#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Keyboard.h"
#include "core/vexmo/Messages.h"
#include "platform/db/Dataset.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/settings/SettingsStore.h"
#include "platform/ui/ContextHelp.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MaskPicture.h"
#include "platform/ui/Prompter.h"
#include "shell/HelpMenu.h"
#include "shell/HintDelays.h"
#include "shell/Main.h"

// Runs a modal, five-page settings window over the settings object its host hands in. While the
// window is open there are two kinds of change: hint, focus-colour, printer and offset handlers
// write into s_ at once, and some of them also preview on the host's balloon and focus colour,
// while plain check boxes and spinners are read in bApplyClick, which then saves. The flag
// loading_ is set in the constructor and cleared in showEvent, so that filling the controls does
// not light Apply. PreferencesHostOf gathers what the window needs from the main window, and
// ShowPreferences runs the window and has the host reload its settings however it ends, which is
// why cancelling need not undo the live changes itself.
TfvPreferences* fvPreferences = nullptr;

namespace {

// The help topics of the pages, in their order: Desktop, Focus Colors, Printers, Offsets, USPS.
constexpr int kPreferencesPageHelp[] = {1000, 1010, 1020, 1030, 2790};

// The two captions go with reversed boxes: a checked box means the feature is off and shows the
// "Disabled" text. The ampersand moves with the text, so the mnemonic is Alt+D while the feature
// is on and Alt+E while it is off.
const char* const kEnabledCaption = "Enabled (Click to &Disable)";
const char* const kDisabledCaption = "Disabled (Click to &Enable)";

// Fifteen significant digits hide binary rounding, so 0.1 shows as 0.1 and -0.50 as -0.5. The zero
// test also holds for minus zero, which therefore shows as a plain 0. The text uses a decimal
// point in every locale, the form OffsetEditExit reads back.
QString ShortestText(double value) {
  if (value == 0) return QStringLiteral("0");
  return QString::number(value, 'g', 15);
}

// The colours of the hint colour combo: the sixteen of the grid and the system's tool-tip
// background; a stored colour not among them is added.
void AddColor(QComboBox* combo, const QColor& c, const QString& name = QString()) {
  QPixmap swatch(24, 12);
  swatch.fill(c);
  const QString standard = StandardColorName(c);
  // The text is the caller's name if given, else the standard colour's name, else "Custom". The
  // colour itself goes into the item's data, which the painting, IndexOfColor and
  // HintColorComboChange read back; an item without it would count as no colour.
  combo->addItem(QIcon(swatch),
                 !name.isEmpty()       ? name
                 : !standard.isEmpty() ? standard
                                       : QStringLiteral("Custom"),
                 c);
}

// A colour combo that shows only the colour: the names are shown while the list is dropped down.
class TColorNamesDroppedCombo : public QComboBox {
 public:
  using QComboBox::QComboBox;

 protected:
  // Draws the frame and arrow with the text and icon taken out of the style option, then fills the
  // edit field with the current colour. The item texts stay in the combo, so the dropped list
  // still shows them. With no current item the data gives an invalid colour and the field stays
  // empty.
  void paintEvent(QPaintEvent*) override {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const QColor c = currentData().value<QColor>();
    if (c.isValid()) {
      const QRect swatch = field.adjusted(2, 3, -2, -3);
      painter.fillRect(swatch, c);
      painter.setPen(palette().color(QPalette::WindowText));
      // A one-pixel outline is drawn one pixel beyond a rectangle's width and height, so both are
      // cut by one: the outline of a 20 pixel wide swatch then covers columns 0 to 19, not 0 to
      // 20.
      painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
  }
};

// Finds the first item with the same red, green and blue; transparency is left out of the
// comparison. If the tool-tip background equals one of the standard colours, the standard entry
// wins because it was added earlier. An unknown colour is appended, so the result is an index that
// exists in the combo and a second call finds the same item.
int IndexOfColor(QComboBox* combo, const QColor& c) {
  for (int i = 0; i < combo->count(); ++i) {
    if (combo->itemData(i).value<QColor>().rgb() == c.rgb()) return i;
  }
  AddColor(combo, c);
  return combo->count() - 1;
}

}  // namespace

// --- the colour grid ---------------------------------------------------------------------------

// The grid's colours are the sixteen standard ones, in their order.
const std::array<QColor, 16>& FocusGridColors() { return StandardColors(); }

// A colour outside the grid falls back to cell 0, so the result can be used as an index without a
// check. Two different stored colours that are both unknown land on the same cell, which
// bApplyClick refuses while the grid is enabled.
int FocusGridIndex(const QColor& colour) {
  const auto& colours = FocusGridColors();
  for (int i = 0; i < 16; ++i) {
    if (colours[i].rgb() == colour.rgb()) return i;
  }
  return 0;
}

TColorGrid::TColorGrid(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ColorGrid"));
  // The grid needs the focus both by Tab and by click: F, B and the arrow keys come through
  // keyPressEvent, and the cursor frame is painted only while the grid has the focus.
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(sizeHint());
}

// An index out of range or equal to the present one is ignored without a signal, so Changed means
// a real change. A caller that needs the sample repainted in any case must do it itself, as
// LoadControls does through chFocusDisabledClick. Foreground and background may share a cell here;
// the check for distinct colours waits until Apply.
void TColorGrid::SetForegroundIndex(int index) {
  if (index < 0 || index > 15 || index == fg_) return;
  fg_ = index;
  update();
  emit Changed();
}

void TColorGrid::SetBackgroundIndex(int index) {
  if (index < 0 || index > 15 || index == bg_) return;
  bg_ = index;
  update();
  emit Changed();
}

// Cells are numbered row by row, four to a row: index 6 is column 2, row 1. The division drops the
// remainder, so at a width of 130 a cell is 32 wide, the columns cover pixels 0 to 127, and the
// last two pixels belong to no cell.
QRect TColorGrid::CellRect(int index) const {
  const int w = width() / 4, h = height() / 4;
  return QRect((index % 4) * w, (index / 4) * h, w, h);
}

// Gives -1 for a point in the strip that CellRect leaves over at the right or bottom edge;
// mousePressEvent must test for it before using the result as an index.
int TColorGrid::CellAt(const QPoint& p) const {
  for (int i = 0; i < 16; ++i) {
    if (CellRect(i).contains(p)) return i;
  }
  return -1;
}

void TColorGrid::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  for (int i = 0; i < 16; ++i) {
    const QRect r = CellRect(i).adjusted(1, 1, -1, -1);
    painter.fillRect(r, isEnabled() ? FocusGridColors()[i] : palette().color(QPalette::Button));
    // A disabled grid shows plain button-coloured cells without marks or cursor, so that it does
    // not look as if its colours were in force.
    if (!isEnabled()) continue;
    // The mark is black on light cells and white on dark ones, so that "FG", "BG" or "FG/BG" can
    // be read on every colour of the grid.
    const QColor mark = FocusGridColors()[i].lightness() > 128 ? Qt::black : Qt::white;
    painter.setPen(mark);
    QString text;
    if (i == fg_) text += QStringLiteral("FG");
    if (i == bg_) text += text.isEmpty() ? QStringLiteral("BG") : QStringLiteral("/BG");
    painter.drawText(r, Qt::AlignCenter, text);
    if (i == cursor_ && hasFocus()) painter.drawRect(r.adjusted(2, 2, -3, -3));
  }
}

void TColorGrid::mousePressEvent(QMouseEvent* event) {
  const int cell = CellAt(event->position().toPoint());
  if (cell < 0) return;
  cursor_ = cell;
  if (event->button() == Qt::LeftButton) SetForegroundIndex(cell);
  if (event->button() == Qt::RightButton) SetBackgroundIndex(cell);
  // The setters repaint only when their index changes. This call covers the rest: a click on a
  // cell that is already chosen, or with another button, still moves the cursor frame.
  update();
}

void TColorGrid::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_F:
      SetForegroundIndex(cursor_);
      return;
    case Qt::Key_B:
      SetBackgroundIndex(cursor_);
      return;
    case Qt::Key_Left:
      // Adding 15 is one step back modulo 16 without ever going negative: from cell 0 the cursor
      // goes to 15, from cell 4 to 3. Adding 12 likewise goes up one row, from cell 2 to cell 14.
      // Left and right run on into the neighbouring row. The arrows move the cursor alone; F or B
      // then chooses the colour.
      cursor_ = (cursor_ + 15) % 16;
      break;
    case Qt::Key_Right:
      cursor_ = (cursor_ + 1) % 16;
      break;
    case Qt::Key_Up:
      cursor_ = (cursor_ + 12) % 16;
      break;
    case Qt::Key_Down:
      cursor_ = (cursor_ + 4) % 16;
      break;
    default:
      // Other keys must go on to the base class, which leaves them unhandled for the window;
      // otherwise Escape would do nothing while the grid has the focus.
      QWidget::keyPressEvent(event);
      return;
  }
  update();
}

// --- the window --------------------------------------------------------------------------------

TfvPreferences::TfvPreferences(const TPreferencesHost& host, QWidget* parent)
    : QDialog(parent), host_(host), s_(*host.Settings) {
  // Set before any control exists, because filling the controls fires their change signals. It
  // stays set until showEvent, and until then SomethingChanged leaves Apply disabled and
  // ColorGridChange leaves the stored colours alone.
  loading_ = true;
  setObjectName(QStringLiteral("fvPreferences"));
  setWindowTitle(QStringLiteral("Preferences"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                 Qt::WindowStaysOnTopHint);

  auto* outer = new QHBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  // The order of the tabs is part of the code's contract: the page index picks the topic in
  // kPreferencesPageHelp and is compared with the pg constants in showEvent, SetPage's callers and
  // bApplyClick. A new or moved page must be changed in all of these together.
  PageControl->addTab(BuildDesktopPage(), QStringLiteral("Desktop"));
  PageControl->addTab(BuildFocusPage(), QStringLiteral("Focus Colors"));
  PageControl->addTab(BuildPrintersPage(), QStringLiteral("Printers"));
  PageControl->addTab(BuildOffsetsPage(), QStringLiteral("Offsets"));
  PageControl->addTab(BuildUSPSPage(), QStringLiteral("USPS"));
  outer->addWidget(PageControl, 1);
  // F1 on a page and the window's buttons: the page's topic, as "&Help" opens it.
  for (int page = 0; page < PageControl->count(); ++page)
    PageControl->widget(page)->setProperty("HelpContext", kPreferencesPageHelp[page]);
  fvui::FollowPageTopics(this, PageControl);

  auto* buttons = new QVBoxLayout();
  bOK = new QPushButton(QStringLiteral("OK"), this);
  bCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bApply = new QPushButton(QStringLiteral("&Apply"), this);
  bHelp = new QPushButton(QStringLiteral("&Help"), this);
  for (QPushButton* b : {bOK, bCancel, bApply, bHelp}) {
    // An auto-default button becomes the default one as soon as it gets the focus. Turning that
    // off for all four keeps OK as the button that Enter presses from elsewhere in the window.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  bOK->setDefault(true);
  bApply->setEnabled(false);
  buttons->addStretch();
  outer->addLayout(buttons);

  connect(bOK, &QPushButton::clicked, this, fvui::guardSlot(this, &TfvPreferences::bOKClick));
  connect(bCancel, &QPushButton::clicked, this,
          fvui::guardSlot(this, &TfvPreferences::bCancelClick));
  connect(bApply, &QPushButton::clicked, this, fvui::guardSlot(this, &TfvPreferences::bApplyClick));
  connect(bHelp, &QPushButton::clicked, this, fvui::guardSlot(this, &TfvPreferences::bHelpClick));
  connect(PageControl, &QTabWidget::currentChanged, this, [this](int page) {
    // Entering the Offsets page shows the configuration of the printer kind.
    if (page == pgOffsets) {
      (rbGDI->isChecked() ? rbOffsetsGDI : rbOffsetsPCL)->setChecked(true);
      // Checking a radio button that is already checked emits nothing, so the edits are filled
      // here explicitly. Dot matrix has no button of its own on this page and shows the PCL
      // offsets.
      ShowOffsets();
    }
  });

  // Must follow the building of all pages, since handlers reach across them: choosing the printer
  // kind, for example, also sets the radio buttons and edits of the Offsets page.
  LoadControls();

  SetControlHelpContexts();

  // The window sees every key first: Enter as Tab and the automatic return follow the
  // window's own two boxes (Enter on a button still presses it), and after each key the mouse
  // goes to the end of the active edit when it lies over it.
  Vexmo::InstallEnterAsTab(
      this,
      [this] { return chEnterIsTab->isChecked() && !qobject_cast<QPushButton*>(focusWidget()); },
      [this] { return chAutomaticReturn->isChecked(); });
  Vexmo::InstallCursorFollow(this);
  // The filter goes on every widget that exists now, at any depth; eventFilter depends on it for
  // the sample's focus, the offset edits, the spinner labels and the test hint. A widget created
  // later would have to be given the filter separately.
  for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
  fvPreferences = this;
}

TfvPreferences::~TfvPreferences() {
  // The pointer is cleared only if it still names this window, so that destroying an older window
  // does not wipe the pointer set by a newer one.
  if (fvPreferences == this) fvPreferences = nullptr;
}

// --- pages -------------------------------------------------------------------------------------

QWidget* TfvPreferences::BuildDesktopPage() {
  auto* page = new QWidget();
  auto* layout = new QHBoxLayout(page);
  auto* general = new QGroupBox(QStringLiteral(" &General "), page);
  auto* gl = new QVBoxLayout(general);
  // Builds one check box and ties it to the Apply button. The slot does not touch s_: the state of
  // these boxes is collected in bApplyClick, so a new box needs a line there and one in
  // LoadControls as well.
  auto box = [&](QCheckBox*& member, const char* name, const char* caption) {
    member = new QCheckBox(QString::fromUtf8(caption), general);
    member->setObjectName(QString::fromLatin1(name));
    gl->addWidget(member);
    connect(member, &QCheckBox::toggled, this, [this] { SomethingChanged(); });
  };
  box(chEnterIsTab, "chEnterIsTab", "Enter Key = Tab Key");
  box(chDuplicateTINAlert, "chDuplicateTINAlert", "Duplicate Taxpayer ID Alert");
  box(chAutoSelect, "chAutoSelect", "Auto Select Text ");
  box(chConfirmDeletes, "chConfirmDeletes", "Confirm All Deletions");
  box(chCapitalizeFirst, "chCapitalizeFirst", "Capitalize Words");
  box(chRepeateCityStateZip, "chRepeateCityStateZip", "Repeat City, State, Zip (or Foreign)");
  box(chSuppressZeroes, "chSuppressZeroes", "Suppress Zeros When Printing");
  box(chAutomaticReturn, "chAutomaticReturn", "Automatic Return");
  box(chImpliedDecimal, "chImpliedDecimal", "Implied Dollars and Cents");
  box(chAutomaticInsert, "chAutomaticInsert", "Automatic Insert Mode");
  box(chWantBackground, "chWantBackground", "Background Image");
  box(chBackupReminder, "chBackupReminder", "Remind Me to Backup on Exit");
  connect(chAutoSelect, &QCheckBox::toggled, this, [this] { ApplyAutoSelect(); });
  layout->addWidget(general);

  gbHints = new QGroupBox(QStringLiteral(" H&ints "), page);
  auto* hl = new QGridLayout(gbHints);
  coHintShape = new TLblComboBox(gbHints);
  coHintShape->setObjectName(QStringLiteral("coHintShape"));
  coHintShape->addItems({QStringLiteral("Balloon "), QStringLiteral("Rectangle")});
  // The combo's one label, above it.
  auto* shapeLabel = new TEnhLabel(gbHints);
  shapeLabel->setCaption(QStringLiteral("Shape:"));
  shapeLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  coHintShape->setLabelComponent(shapeLabel);
  auto* shape = new QVBoxLayout();
  shape->setSpacing(2);
  shape->addWidget(shapeLabel);
  shape->addWidget(coHintShape);
  hl->addLayout(shape, 0, 0, 1, 4);
  lbPosition = new QLabel(QStringLiteral("Position:"), gbHints);
  hl->addWidget(lbPosition, 1, 0);
  CornerGroup = new QButtonGroup(this);
  CornerGroup->setExclusive(true);
  auto corner = [&](QToolButton*& member, const char* name, int image, const char* arrow) {
    member = new QToolButton(gbHints);
    member->setObjectName(QString::fromLatin1(name));
    member->setCheckable(true);
    member->setText(QString::fromUtf8(arrow));
    // The button's id in the group is the stored HintCorner value: 0 lower left, 1 lower right, 2
    // upper left, 3 upper right. LoadControls looks the button up by this id and CornerClick
    // stores it, so the ids must not follow the order on screen, where the upper pair comes first.
    CornerGroup->addButton(member, image);
  };
  corner(sbStyleLL, "sbStyleLL", 0, "\u2199");
  corner(sbStyleLR, "sbStyleLR", 1, "\u2198");
  corner(sbStyleUL, "sbStyleUL", 2, "\u2196");
  corner(sbStyleUR, "sbStyleUR", 3, "\u2197");
  auto* corners = new QHBoxLayout();
  for (QToolButton* b : {sbStyleUL, sbStyleUR, sbStyleLL, sbStyleLR}) corners->addWidget(b);
  hl->addLayout(corners, 1, 1, 1, 3);

  trackbarShowTime = new QSlider(Qt::Horizontal, gbHints);
  trackbarShowTime->setObjectName(QStringLiteral("trackbarShowTime"));
  trackbarShowTime->setRange(1, 9);
  trackbarShowTime->setToolTip(QStringLiteral("Delay (in seconds) before hints are displayed"));
  lbShowTime = new QLabel(gbHints);
  hl->addWidget(new QLabel(QStringLiteral("Show"), gbHints), 2, 0);
  hl->addWidget(trackbarShowTime, 2, 1);
  hl->addWidget(lbShowTime, 2, 2);
  hl->addWidget(new QLabel(QStringLiteral("sec"), gbHints), 2, 3);
  trackbarHideTime = new QSlider(Qt::Horizontal, gbHints);
  trackbarHideTime->setObjectName(QStringLiteral("trackbarHideTime"));
  trackbarHideTime->setRange(5, 90);
  // Steps of five cover the keyboard and clicks beside the handle, but dragging can still stop in
  // between; TrackbarHideTimeChange does the rounding for that case.
  trackbarHideTime->setSingleStep(5);
  trackbarHideTime->setPageStep(5);
  trackbarHideTime->setTickInterval(5);
  trackbarHideTime->setToolTip(QStringLiteral("Delay (in seconds) before hints are erased"));
  lbHideTime = new QLabel(gbHints);
  hl->addWidget(new QLabel(QStringLiteral("Hide"), gbHints), 3, 0);
  hl->addWidget(trackbarHideTime, 3, 1);
  hl->addWidget(lbHideTime, 3, 2);
  hl->addWidget(new QLabel(QStringLiteral("sec"), gbHints), 3, 3);

  bHintFont = new QPushButton(QStringLiteral("&Font"), gbHints);
  bHintFont->setObjectName(QStringLiteral("bHintFont"));
  HintColorCombo = new TColorNamesDroppedCombo(gbHints);
  HintColorCombo->setObjectName(QStringLiteral("HintColorCombo"));
  for (const QColor& c : FocusGridColors()) AddColor(HintColorCombo, c);
  AddColor(HintColorCombo, QApplication::palette().color(QPalette::ToolTipBase),
           QStringLiteral("Info Background"));
  auto* colorLabel = new QLabel(QStringLiteral("BG &Color:"), gbHints);
  colorLabel->setBuddy(HintColorCombo);
  hl->addWidget(bHintFont, 4, 0);
  hl->addWidget(colorLabel, 4, 1);
  hl->addWidget(HintColorCombo, 4, 2, 1, 2);
  chHintsDisabled = new TLEDCheckBox(gbHints);
  chHintsDisabled->setObjectName(QStringLiteral("chHintsDisabled"));
  hl->addWidget(chHintsDisabled, 5, 0, 1, 4);
  lbTestHints = new QLabel(gbHints);
  lbTestHints->setObjectName(QStringLiteral("lbTestHints"));
  lbTestHints->setFrameShape(QFrame::Box);
  // Without tracking, mouse moves arrive only while a button is held down, and eventFilter could
  // not renew the test hint's text as the mouse comes to rest on the label.
  lbTestHints->setMouseTracking(true);
  hl->addWidget(lbTestHints, 6, 0, 1, 4);
  layout->addWidget(gbHints);

  // The signals are connected after the combos have been filled. The first item added to an empty
  // combo becomes current and emits currentIndexChanged; connected earlier, the handlers would
  // write the first shape and the first colour over the stored ones before LoadControls has read
  // them.
  connect(coHintShape, &QComboBox::currentIndexChanged, this,
          fvui::guarded([this] { HintShapeChange(); }));
  // This signal comes from clicks, not from setChecked, so LoadControls can check the stored
  // corner without running CornerClick.
  connect(CornerGroup, &QButtonGroup::idClicked, this, fvui::guarded([this] { CornerClick(); }));
  connect(trackbarShowTime, &QSlider::valueChanged, this,
          fvui::guarded([this] { TrackbarShowTimeChange(); }));
  connect(trackbarHideTime, &QSlider::valueChanged, this,
          fvui::guarded([this] { TrackbarHideTimeChange(); }));
  connect(HintColorCombo, &QComboBox::currentIndexChanged, this,
          fvui::guarded([this] { HintColorComboChange(); }));
  connect(chHintsDisabled, &TLEDCheckBox::clicked, this,
          fvui::guarded([this] { chHintsDisabledClick(); }));
  connect(bHintFont, &QPushButton::clicked, this, fvui::guarded([this] {
            // The font with its colour (the dialog's effects).
            TTopMostFontDialog dialog;
            dialog.Font = host_.Balloon ? host_.Balloon->Font() : QFont(s_.HintFontName);
            dialog.Color = s_.HintFontColor;
            if (dialog.Execute(this)) AssignHintFont(dialog.Font, dialog.Color);
          }));
  return page;
}

QWidget* TfvPreferences::BuildFocusPage() {
  auto* page = new QWidget();
  auto* layout = new QGridLayout(page);
  edCurrentSetting = new QLineEdit(QStringLiteral(" CURRENT SETTING"), page);
  edCurrentSetting->setObjectName(QStringLiteral("edCurrentSetting"));
  edCurrentSetting->setReadOnly(true);
  ColorGrid = new TColorGrid(page);
  chFocusDisabled = new TLEDCheckBox(page);
  chFocusDisabled->setObjectName(QStringLiteral("chFocusDisabled"));
  auto* text = new QLabel(
      QStringLiteral("The control that is receiving keyboard input is said to have the \"Input "
                     "Focus\".  To identify the control with the input focus, Formvale sets the "
                     "foreground (FG) and background (BG) colors as shown in the CURRENT "
                     "SETTING box.\n\nClick a color of the grid with the left mouse button (or "
                     "press F) to choose the foreground, with the right mouse button (or press "
                     "B) to choose the background."),
      page);
  text->setWordWrap(true);
  // A label does not paint its own window colour unless it is told to, so the white set in the
  // palette below would not show without this.
  text->setAutoFillBackground(true);
  QPalette white = text->palette();
  white.setColor(QPalette::Window, Qt::white);
  text->setPalette(white);
  layout->addWidget(edCurrentSetting, 0, 0);
  layout->addWidget(ColorGrid, 1, 0);
  layout->addWidget(chFocusDisabled, 2, 0);
  layout->addWidget(text, 0, 1, 3, 1);
  connect(ColorGrid, &TColorGrid::Changed, this, fvui::guarded([this] { ColorGridChange(); }));
  connect(chFocusDisabled, &TLEDCheckBox::clicked, this,
          fvui::guarded([this] { chFocusDisabledClick(); }));
  return page;
}

QWidget* TfvPreferences::BuildPrintersPage() {
  auto* page = new QWidget();
  auto* layout = new QGridLayout(page);
  rgConfigureFor = new QGroupBox(QStringLiteral(" &Configure for "), page);
  rgConfigureFor->setObjectName(QStringLiteral("rgConfigureFor"));
  auto* kinds = new QVBoxLayout(rgConfigureFor);
  rbPCL = new QRadioButton(QStringLiteral("PCL"), rgConfigureFor);
  rbDotMatrix = new QRadioButton(QStringLiteral("Dot Matrix"), rgConfigureFor);
  rbGDI = new QRadioButton(QStringLiteral("GDI"), rgConfigureFor);
  for (QRadioButton* b : {rbPCL, rbDotMatrix, rbGDI}) {
    kinds->addWidget(b);
    // A change of kind emits toggled twice, once for the button going off and once for the one
    // going on. Acting on the second alone runs the kind change once and with the new button
    // already checked.
    connect(b, &QRadioButton::toggled, this, fvui::guarded([this](bool on) {
              if (on) rgConfigureForClick();
            }));
  }
  layout->addWidget(rgConfigureFor, 0, 0, 3, 1);

  // Labelled combo boxes: a click on the label focuses its box.
  auto labelled = [&](QComboBox*& member, const char* name, const QString& caption, int row) {
    auto* combo = new TLblComboBox(page);
    combo->setObjectName(QString::fromLatin1(name));
    auto* label = new TEnhLabel(page);
    label->setCaption(caption);
    combo->setLabelComponent(label);
    layout->addWidget(label, row, 1);
    layout->addWidget(combo, row, 2, 1, 2);
    member = combo;
  };
  labelled(coReportPrinter, "coReportPrinter", QStringLiteral("Reports:"), 0);
  labelled(coFormPrinter, "coFormPrinter", QStringLiteral("Forms:"), 1);
  // The activated signal comes from the user's choice alone. Filling the lists or moving them to
  // another kind's printer therefore writes nothing to s_.Printers; with currentIndexChanged,
  // FillPrinterLists would overwrite stored names with the first printer of the list.
  connect(coReportPrinter, &QComboBox::activated, this,
          fvui::guarded([this] { ReportPrinterChange(); }));
  connect(coFormPrinter, &QComboBox::activated, this,
          fvui::guarded([this] { FormPrinterChange(); }));

  auto check = [&](QCheckBox*& member, const char* name, const char* caption) {
    member = new QCheckBox(QString::fromUtf8(caption), page);
    member->setObjectName(QString::fromLatin1(name));
    connect(member, &QCheckBox::toggled, this, [this] { SomethingChanged(); });
  };
  check(chAdjustClipping, "chAdjustClipping", "A&djust output when clipped");
  check(chNewJobPerPage, "chNewJobPerPage", "&Start each batch as a new job");
  check(chAutomaticRelease, "chAutomaticRelease", "A&utomatic release of laser forms");
  check(chAutomaticDownload, "chAutomaticDownload", "Automatic &download of Vexmo laser fonts");
  connect(chNewJobPerPage, &QCheckBox::toggled, this, [this] { chNewJobPerPageClick(); });
  auto spin = [&](QSpinBox*& member, QLabel*& label, const char* name, const char* caption, int low,
                  int high, const char* hint) {
    member = new QSpinBox(page);
    member->setObjectName(QString::fromLatin1(name));
    // The range also bounds what LoadControls puts in: a stored batch size of 250 shows as 100,
    // and the next Apply stores 100.
    member->setRange(low, high);
    member->setToolTip(QString::fromUtf8(hint));
    label = new QLabel(QString::fromUtf8(caption), page);
    label->setBuddy(member);
    connect(member, &QSpinBox::valueChanged, this, [this] { SomethingChanged(); });
  };
  spin(edBatchSize, lbBatchSize, "edBatchSize", "Batch:", 1, 100,
       "Indicates the number of pages per batch");
  spin(edVReg, lbVReg, "edVReg", "Vert. Reg.:", 0, 75,
       "Indicates the adjustment to the printer's vertical registration");
  gbW2DotMatrix = new QGroupBox(QStringLiteral(" &W-2 Dot Matrix "), page);
  auto* w2 = new QHBoxLayout(gbW2DotMatrix);
  rbW21Wide = new QRadioButton(QStringLiteral("1 - Wide"), gbW2DotMatrix);
  rbW22Wide = new QRadioButton(QStringLiteral("2 - Wide"), gbW2DotMatrix);
  edColumnOffset = new QSpinBox(gbW2DotMatrix);
  edColumnOffset->setObjectName(QStringLiteral("edColumnOffset"));
  edColumnOffset->setRange(0, 3);
  lbColumnOffset = new QLabel(QStringLiteral("Offset:"), gbW2DotMatrix);
  w2->addWidget(rbW21Wide);
  w2->addWidget(rbW22Wide);
  w2->addWidget(lbColumnOffset);
  w2->addWidget(edColumnOffset);
  connect(rbW21Wide, &QRadioButton::toggled, this, [this] { SomethingChanged(); });
  connect(edColumnOffset, &QSpinBox::valueChanged, this, [this] { SomethingChanged(); });

  layout->addWidget(chAdjustClipping, 2, 1, 1, 3);
  layout->addWidget(chNewJobPerPage, 3, 1, 1, 3);
  layout->addWidget(lbBatchSize, 4, 1);
  layout->addWidget(edBatchSize, 4, 2);
  layout->addWidget(lbVReg, 5, 1);
  layout->addWidget(edVReg, 5, 2);
  layout->addWidget(gbW2DotMatrix, 3, 0, 2, 1);
  layout->addWidget(chAutomaticRelease, 6, 0, 1, 2);
  layout->addWidget(chAutomaticDownload, 7, 0, 1, 2);

  bPrintClipRectangle = new QPushButton(QStringLiteral("Print a Clipping &Rectangle"), page);
  bVexmoForms = new QPushButton(QStringLiteral("&Forms"), page);
  bVexmoForms->setToolTip(QStringLiteral("Vexmo Forms Division~(part numbers and pricing)|"));
  pnConfigurationHelp = new QLabel(QStringLiteral("<a href=\"#\">Configuration Help?</a>"), page);
  auto* note = new QLabel(
      QStringLiteral("Dot matrix printers must be configured for a VMI of 6 lines/inch and an HMI "
                     "of 10 char/inch.  For detailed information on which configuration to "
                     "choose, click on the \"Configuration Help?\" link.\n\nFor help on this "
                     "topic, click the 'Help' button."),
      page);
  note->setWordWrap(true);
  layout->addWidget(bPrintClipRectangle, 8, 0);
  layout->addWidget(bVexmoForms, 8, 1);
  layout->addWidget(pnConfigurationHelp, 8, 2);
  layout->addWidget(note, 9, 0, 1, 4);
  connect(bPrintClipRectangle, &QPushButton::clicked, this,
          fvui::guarded([this] { bPrintClipRectangleClick(); }));
  connect(bVexmoForms, &QPushButton::clicked, this, fvui::guarded([this] { bVexmoFormsClick(); }));
  connect(pnConfigurationHelp, &QLabel::linkActivated, this,
          fvui::guarded([this] { pnConfigurationHelpClick(); }));
  return page;
}

QWidget* TfvPreferences::BuildOffsetsPage() {
  auto* page = new QWidget();
  auto* layout = new QGridLayout(page);
  listSupportedForms = new QListWidget(page);
  listSupportedForms->setObjectName(QStringLiteral("listSupportedForms"));
  // The row number in this list is the form's index in the catalogue and in the four offset
  // arrays. The list must therefore stay unsorted and complete, or an offset would be shown and
  // stored under another form.
  for (int i = 0; i < FormCatalogRows; ++i) {
    listSupportedForms->addItem(FormCatalogText(i, fcName));
  }
  layout->addWidget(new QLabel(QStringLiteral("Supported &Forms (Preprinted)"), page), 0, 0);
  layout->addWidget(listSupportedForms, 1, 0, 4, 1);
  rgPrinterType = new QGroupBox(QStringLiteral(" C&onfiguration "), page);
  auto* types = new QHBoxLayout(rgPrinterType);
  rbOffsetsPCL = new QRadioButton(QStringLiteral("PCL"), rgPrinterType);
  rbOffsetsGDI = new QRadioButton(QStringLiteral("GDI"), rgPrinterType);
  types->addWidget(rbOffsetsPCL);
  types->addWidget(rbOffsetsGDI);
  layout->addWidget(rgPrinterType, 1, 1);
  // Labelled edits, the label above without a colon: its mnemonic (Alt+R, Alt+C) and a click on
  // it focus the edit.
  auto offset = [&](QLineEdit*& member, const char* name, const QString& caption, int column) {
    auto* edit = new TLblEdit(page);
    edit->setObjectName(QString::fromLatin1(name));
    auto* label = new TEnhLabel(page);
    label->setCaption(caption);
    edit->setLabelComponent(label);
    layout->addWidget(label, 2, column);
    layout->addWidget(edit, 3, column);
    member = edit;
  };
  offset(edLaserRowOffset, "edLaserRowOffset", QStringLiteral("&Row Offset"), 1);
  offset(edLaserColumnOffset, "edLaserColumnOffset", QStringLiteral("&Column Offset"), 2);
  auto* text = new QLabel(
      QStringLiteral("If you experience alignment problems when printing on preprinted forms, a "
                     "simple adjustment (offset) to the row and/or column print positions will "
                     "generally solve the problem.\n\nDouble-click a form to edit its offsets. "
                     "Rows are print lines (6 to the inch), columns print columns (10 to the "
                     "inch): a row offset of -0.50 moves the printing up half a line, a column "
                     "offset of 1.25 moves it right one and a quarter columns."),
      page);
  text->setWordWrap(true);
  layout->addWidget(text, 4, 1, 1, 2);
  connect(listSupportedForms, &QListWidget::currentRowChanged, this,
          fvui::guarded([this] { listSupportedFormsClick(); }));
  connect(listSupportedForms, &QListWidget::itemDoubleClicked, this,
          [this] { edLaserRowOffset->setFocus(); });
  for (QRadioButton* b : {rbOffsetsPCL, rbOffsetsGDI}) {
    connect(b, &QRadioButton::toggled, this, fvui::guarded([this](bool on) {
              if (on) rgPrinterTypeClick();
            }));
  }
  // textEdited reports typing but not setText, so ShowOffsets can switch the edits to another form
  // without lighting Apply.
  for (QLineEdit* e : {edLaserRowOffset, edLaserColumnOffset}) {
    connect(e, &QLineEdit::textEdited, this, [this] { SomethingChanged(); });
  }
  return page;
}

QWidget* TfvPreferences::BuildUSPSPage() {
  auto* page = new QWidget();
  auto* layout = new QVBoxLayout(page);
  auto* barcode = new QGroupBox(QStringLiteral(" Intelligent &Mail\u00AE Barcode "), page);
  auto* bl = new QGridLayout(barcode);
  dsIndicia = new fvui::DataSource(host_.Indicia, this);
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto edit = [&](fvui::DbEdit*& member, QLabel** label, const char* name, const char* caption,
                  const char* field, const char* picture, QWidget* parentBox) {
    member = new fvui::DbEdit(parentBox);
    member->setObjectName(QString::fromLatin1(name));
    member->setCharCase(fvui::CharCase::Upper);
    member->setFont(fixed);
    if (picture) member->setPicture(QString::fromLatin1(picture));
    member->setDataSource(dsIndicia);
    member->setDataField(QString::fromLatin1(field));
    auto* l = new QLabel(QString::fromUtf8(caption), parentBox);
    l->setBuddy(member);
    if (label) *label = l;
    // The masks are checked on every keystroke, but Apply is lit only when the dataset is really
    // being edited or inserted into. Those are the same two states in which bApplyClick posts the
    // record.
    connect(member, &QLineEdit::textEdited, this, [this] {
      CheckIndiciaMasks();
      if (host_.Indicia && (host_.Indicia->state() == fvdb::DatasetState::Edit ||
                            host_.Indicia->state() == fvdb::DatasetState::Insert)) {
        SomethingChanged();
      }
    });
    // The label is returned for the left-hand cell while the edit comes back through the member
    // argument. The member is not set before this call, so the line that places the edit must come
    // after it.
    return l;
  };
  // The picture allows two lengths: a first digit from 0 to 8 followed by five more, six digits in
  // all, or a 9 followed by eight more, nine in all. CheckIndiciaMasks repeats this picture and
  // the two below, so a change has to be made in both places.
  bl->addWidget(edit(edIMBMID, &lbIMBMID, "edIMBMID", "Mailer ID:", "IMBMID",
                     "{0,1,2,3,4,5,6,7,8}{#####},9{########}", barcode),
                0, 0);
  bl->addWidget(edIMBMID, 0, 1);
  edIMBMID->setToolTip(
      QStringLiteral("The Mailer ID identifies Mail Owners and/or Mailing Agents"));
  bl->addWidget(edit(edIMBSID, &lbIMBSID, "edIMBSID", "Service Type ID:", "IMBSID", "###", barcode),
                1, 0);
  bl->addWidget(edIMBSID, 1, 1);
  edIMBSID->setReadOnly(true);
  bl->addWidget(edit(edIMBBID, &lbIMBBID, "edIMBBID", "Barcode ID:", "IMBBID", "##", barcode), 2,
                0);
  bl->addWidget(edIMBBID, 2, 1);
  edIMBBID->setReadOnly(true);
  // The barcode ids are codes: with "Automatic Return" a full one moves on.
  for (fvui::DbEdit* id : {edIMBMID, edIMBSID, edIMBBID})
    Vexmo::SetControlTag(id, Vexmo::AutoAdvanceTag);
  auto* ribbs = new QLabel(QStringLiteral("<a href=\"#\">USPS RIBBS Website</a>"), barcode);
  bl->addWidget(ribbs, 3, 1);
  connect(ribbs, &QLabel::linkActivated, this, fvui::guarded([this] { lbRibbsClick(); }));
  layout->addWidget(barcode);

  auto* indicia = new QGroupBox(QStringLiteral(" &First-Class Indicia "), page);
  auto* il = new QGridLayout(indicia);
  for (int i = 0; i < 5; ++i) {
    const QByteArray name = "edIndiciaLine" + QByteArray::number(i + 1);
    const QByteArray caption = "Line " + QByteArray::number(i + 1) + ":";
    const QByteArray field = "Line" + QByteArray::number(i + 1);
    il->addWidget(edit(edIndiciaLines[i], nullptr, name.constData(), caption.constData(),
                       field.constData(), nullptr, indicia),
                  i, 0);
    il->addWidget(edIndiciaLines[i], i, 1);
  }
  cbPrintIndicia = new fvui::DbCheckBox(QStringLiteral("&Print on Pressure Seal Forms"), indicia);
  cbPrintIndicia->setObjectName(QStringLiteral("cbPrintIndicia"));
  cbPrintIndicia->setValueChecked(QStringLiteral("True"));
  cbPrintIndicia->setValueUnchecked(QStringLiteral("False"));
  cbPrintIndicia->bind(dsIndicia, QStringLiteral("Active"));
  cbPrintIndicia->setToolTip(
      QStringLiteral("If checked, the indicia will print on pressure seal forms"));
  il->addWidget(cbPrintIndicia, 5, 1);
  layout->addWidget(indicia);
  // Without a dataset the page can still be opened, but none of its controls can be used; the
  // other uses of host_.Indicia test for null for the same reason.
  page->setEnabled(host_.Indicia != nullptr);
  return page;
}

void TfvPreferences::SetControlHelpContexts() {
  // F1 on a control opens its own topic; a control without one (the hint controls, the
  // kinds' radio buttons, the W-2 offset) has its group's, the buttons the page's.
  fvui::SetHelpContexts({{chEnterIsTab, 101},
                         {chDuplicateTINAlert, 810},
                         {chAutoSelect, 102},
                         {chConfirmDeletes, 103},
                         {chCapitalizeFirst, 104},
                         {chRepeateCityStateZip, 105},
                         {chSuppressZeroes, 106},
                         {chAutomaticReturn, 108},
                         {chImpliedDecimal, 123},
                         {chAutomaticInsert, 675},
                         {chWantBackground, 820},
                         {chBackupReminder, 842},
                         {gbHints, 1090},
                         {ColorGrid, 119},
                         {chFocusDisabled, 120},
                         {rgConfigureFor, 125},
                         {chAdjustClipping, 848},
                         {chNewJobPerPage, 851},
                         {edBatchSize, 851},
                         {edVReg, 2410},
                         {gbW2DotMatrix, 127},
                         {chAutomaticRelease, 131},
                         {chAutomaticDownload, 614},
                         {bPrintClipRectangle, 846},
                         {bVexmoForms, 850},
                         {pnConfigurationHelp, 895},
                         {listSupportedForms, 133},
                         {rgPrinterType, 853},
                         {edLaserRowOffset, 134},
                         {edLaserColumnOffset, 135},
                         {edIMBMID, 2760},
                         {edIMBSID, 2770},
                         {edIMBBID, 2780},
                         {cbPrintIndicia, 2810},
                         {bOK, 115},
                         {bCancel, 116},
                         {bApply, 117}});
}

// --- opening -----------------------------------------------------------------------------------

void TfvPreferences::LoadControls() {
  chEnterIsTab->setChecked(s_.EnterIsTab);
  chDuplicateTINAlert->setChecked(s_.DupTINAlert);
  chAutoSelect->setChecked(s_.AutoSelect);
  chConfirmDeletes->setChecked(s_.ConfirmDeletes);
  chCapitalizeFirst->setChecked(s_.CapitalizeFirst);
  chRepeateCityStateZip->setChecked(s_.RepeatCSZ);
  chSuppressZeroes->setChecked(s_.SuppressZero);
  chAutomaticReturn->setChecked(s_.AutoMaticReturn);
  chImpliedDecimal->setChecked(s_.ImpliedDecimal);
  chAutomaticInsert->setChecked(s_.AutoInsert);
  chWantBackground->setChecked(s_.Background);
  // On a display without true colour the box is disabled but keeps its stored state, so Apply
  // writes the same value back while bApplyClick leaves the image hidden.
  chWantBackground->setEnabled(host_.TrueColorDisplay);
  chBackupReminder->setChecked(s_.BackupReminder);

  coHintShape->setCurrentIndex(std::clamp(s_.HintShape, 0, 1));
  HintColorCombo->setCurrentIndex(IndexOfColor(HintColorCombo, s_.HintColor));
  // The sense is reversed between setting and box: HintsEnabled true means unchecked. Every read
  // and write of the two LED boxes has to turn the value round.
  chHintsDisabled->setChecked(!s_.HintsEnabled);
  if (QAbstractButton* b = CornerGroup->button(std::clamp(s_.HintCorner, 0, 3)))
    b->setChecked(true);
  trackbarShowTime->setValue(std::clamp(s_.HintShowDelay, 1, 9));
  trackbarHideTime->setValue(std::clamp(s_.HintHideDelay, 5, 90));
  // A slider emits valueChanged only when its value really changes, so a stored delay equal to the
  // slider's present one would leave the labels blank. The direct calls fill them in every case
  // and put the limited values into s_: a stored hide time of 200 becomes 90.
  TrackbarShowTimeChange();
  TrackbarHideTimeChange();
  UpdateHintsGroup();

  // A stored colour that is not in the grid is shown as cell 0, while s_ keeps the real one as
  // long as the grid is not touched. The first choice in the grid then stores both colours as the
  // grid shows them.
  const int fg = FocusGridIndex(s_.FocusFGColor), bg = FocusGridIndex(s_.FocusBGColor);
  ColorGrid->SetForegroundIndex(fg);
  ColorGrid->SetBackgroundIndex(bg);
  chFocusDisabled->setChecked(!s_.FocusActive);
  chFocusDisabledClick();

  chAdjustClipping->setChecked(s_.AdjustClipping);
  chNewJobPerPage->setChecked(s_.NewJobPerPage);
  edBatchSize->setValue(s_.BatchSize);
  edVReg->setValue(s_.VReg);
  // With a stored width other than 1 or 2 neither button is checked, and bApplyClick then leaves
  // the stored width as it is.
  rbW21Wide->setChecked(s_.W2Width == 1);
  rbW22Wide->setChecked(s_.W2Width == 2);
  edColumnOffset->setValue(s_.W2Offset);
  chAutomaticRelease->setChecked(s_.AutoRelease);
  chAutomaticDownload->setChecked(s_.AutoDownload);
  // Must come before the printer kind is chosen, because the kind change looks up the stored
  // printer names in these lists.
  FillPrinterLists();
  // Only the first letter counts, in either case: L is PCL, D is dot matrix, and everything else,
  // an empty value included, is GDI. KindLetter writes the same letters back.
  const QString kind = s_.ConfigLGD.left(1).toUpper();
  QRadioButton* radio = kind == QLatin1String("L")   ? rbPCL
                        : kind == QLatin1String("D") ? rbDotMatrix
                                                     : rbGDI;
  if (radio->isChecked()) {
    rgConfigureForClick();
  } else {
    radio->setChecked(true);  // runs the kind change
  }

  listSupportedForms->setCurrentRow(
      host_.ActiveFormIndex >= 0 && host_.ActiveFormIndex < FormCatalogRows ? host_.ActiveFormIndex
                                                                            : 0);
  ShowOffsets();
  ApplyAutoSelect();
}

void TfvPreferences::FillPrinterLists() {
  QStringList names =
      host_.PrinterNames ? host_.PrinterNames() : QPrinterInfo::availablePrinterNames();
  // The program's own PDF output is a printer on every machine.
  if (!std::any_of(names.begin(), names.end(), fvreport::isPdfPrinter))
    names << fvreport::pdfPrinterName();
  coReportPrinter->clear();
  coFormPrinter->clear();
  coReportPrinter->addItems(names);
  coFormPrinter->addItems(names);
}

void TfvPreferences::PositionPrinterLists() {
  // A stored name that is not in the list leaves no selection (and the name unchanged).
  coReportPrinter->setCurrentIndex(coReportPrinter->findText(s_.Printers[ReportKind()]));
  coFormPrinter->setCurrentIndex(coFormPrinter->findText(s_.Printers[FormKind()]));
}

void TfvPreferences::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (host_.Indicia && host_.Indicia->active()) host_.Indicia->first();
  // From here on a change counts as the user's. The move to the first record above still belongs
  // to the loading, so it must stay ahead of this line.
  loading_ = false;
  raise();
  activateWindow();
  // SetPage runs before the window is shown, so the focus goes to the first useful control of the
  // page that was asked for, not to that of the Desktop page.
  switch (PageControl->currentIndex()) {
    case pgDesktop:
      chEnterIsTab->setFocus();
      break;
    case pgFocusColors:
      (chFocusDisabled->Checked() ? static_cast<QWidget*>(chFocusDisabled) : ColorGrid)->setFocus();
      break;
    case pgPrinters:
      coReportPrinter->setFocus();
      break;
    case pgOffsets:
      listSupportedForms->setFocus();
      break;
    default:
      break;
  }
  UpdateGdiControls();
}

void TfvPreferences::SetPage(int page) {
  // A page number outside the tabs is ignored and the window opens on the page it already has.
  if (page >= 0 && page < PageControl->count()) PageControl->setCurrentIndex(page);
}

// --- changes and the live preview --------------------------------------------------------------

void TfvPreferences::SomethingChanged() {
  if (!loading_) bApply->setEnabled(true);
}

void TfvPreferences::ApplyAutoSelect() {
  // The window's own edits follow "Auto Select Text " at once.
  // Every edit of the window: the offsets as well as the postal ones.
  Vexmo::SetEditsAutoSelect(this, chAutoSelect->isChecked());
}

void TfvPreferences::TrackbarShowTimeChange() {
  const int seconds = trackbarShowTime->value();
  s_.HintShowDelay = seconds;
  lbShowTime->setText(QString::number(seconds));
  lbTestHints->setText(QStringLiteral("TEST (rest your mouse here for %1 sec)").arg(seconds));
  // The host takes milliseconds, so 3 seconds are passed as 3000. Both delays are passed together,
  // the other one from s_, because the host sets them in one call.
  if (host_.SetHintDelays) host_.SetHintDelays(seconds * 1000, s_.HintHideDelay * 1000);
  SomethingChanged();
}

void TfvPreferences::TrackbarHideTimeChange() {
  // Steps of five seconds.
  const int raw = trackbarHideTime->value();
  // Rounds to the nearest five by whole-number division: 12 gives 14 / 5 * 5 = 10, and 13 gives 15
  // / 5 * 5 = 15. If that moves the value, setValue runs this handler again with the rounded
  // number and this call stops, so s_ never receives the value in between. A multiple of five maps
  // to itself, which ends the recursion.
  const int seconds = std::clamp((raw + 2) / 5 * 5, 5, 90);
  if (seconds != raw) {
    trackbarHideTime->setValue(seconds);
    return;
  }
  s_.HintHideDelay = seconds;
  lbHideTime->setText(QString::number(seconds));
  if (host_.SetHintDelays) host_.SetHintDelays(s_.HintShowDelay * 1000, seconds * 1000);
  SomethingChanged();
}

QString TfvPreferences::TestHintText() const {
  return QStringLiteral("Hints will appear like this...~") +
         QStringLiteral("(this hint will disappear in ") + QString::number(s_.HintHideDelay) +
         QStringLiteral(" seconds)|");
}

void TfvPreferences::HintShapeChange() {
  s_.HintShape = coHintShape->currentIndex() < 0 ? 0 : coHintShape->currentIndex();
  SomethingChanged();
}

void TfvPreferences::CornerClick() {
  if (CornerGroup->checkedId() >= 0) s_.HintCorner = CornerGroup->checkedId();
  SomethingChanged();
}

void TfvPreferences::AssignHintFont(const QFont& font, const QColor& colour) {
  s_.HintFontName = font.family();
  // A font sized in pixels reports a point size of -1 and is stored as 8. Otherwise the size is
  // kept between 6 and 24, so 30 is stored as 24.
  s_.HintFontSize = std::clamp(font.pointSize() > 0 ? font.pointSize() : 8, 6, 24);
  // The style is a sum of bits: strike-out 1, underline 2, italic 4, bold 8. Bold italic is stored
  // as 12.
  s_.HintFontStyle = (font.strikeOut() ? 1 : 0) | (font.underline() ? 2 : 0) |
                     (font.italic() ? 4 : 0) | (font.bold() ? 8 : 0);
  if (colour.isValid()) s_.HintFontColor = colour;
  if (host_.Balloon) {
    host_.Balloon->setFont(font);
    host_.Balloon->setFontColor(s_.HintFontColor);
  }
  SomethingChanged();
}

void TfvPreferences::HintColorComboChange() {
  const QColor c = HintColorCombo->currentData().value<QColor>();
  if (!c.isValid()) return;
  s_.HintColor = c;
  if (host_.Balloon) host_.Balloon->setColor(c);
  SomethingChanged();
}

void TfvPreferences::UpdateHintsGroup() {
  const bool off = chHintsDisabled->Checked();
  for (QWidget* w : gbHints->findChildren<QWidget*>()) {
    // The LED box lies in the same group and has to be left out; once disabled it could not be
    // clicked to turn the hints on again.
    if (w != chHintsDisabled) w->setEnabled(!off);
  }
  lbPosition->setEnabled(!off);
  for (QAbstractButton* b : CornerGroup->buttons()) b->setEnabled(!off);
  chHintsDisabled->setCaption(QString::fromLatin1(off ? kDisabledCaption : kEnabledCaption));
}

void TfvPreferences::chHintsDisabledClick() {
  UpdateHintsGroup();
  s_.HintsEnabled = !chHintsDisabled->Checked();
  SomethingChanged();
}

void TfvPreferences::UpdateFocusSample() {
  QPalette p = edCurrentSetting->palette();
  // The sample takes its colours from the grid and not from s_, so it is right during loading too,
  // when ColorGridChange returns before storing anything.
  p.setColor(QPalette::Text, ColorGrid->ForegroundColor());
  p.setColor(QPalette::Base, ColorGrid->BackgroundColor());
  edCurrentSetting->setPalette(p);
  edCurrentSetting->update();
}

void TfvPreferences::ColorGridChange() {
  UpdateFocusSample();
  if (loading_) return;  // positioning the grid on the stored colours changes nothing
  s_.FocusFGColor = ColorGrid->ForegroundColor();
  s_.FocusBGColor = ColorGrid->BackgroundColor();
  if (host_.FocusColor) {
    host_.FocusColor->setForegroundColor(s_.FocusFGColor);
    host_.FocusColor->setBackgroundColor(s_.FocusBGColor);
  }
  UpdateFocusSample();
  SomethingChanged();
}

void TfvPreferences::chFocusDisabledClick() {
  const bool active = !chFocusDisabled->Checked();
  // Takes effect at once, in s_ and in the program's own focus colouring. LoadControls calls this
  // method as well, which merely writes the loaded state back and sets the caption, the grid and
  // the sample to match.
  s_.FocusActive = active;
  if (host_.FocusColor) host_.FocusColor->setActive(active);
  edCurrentSetting->setEnabled(active);
  ColorGrid->setEnabled(active);
  chFocusDisabled->setCaption(QString::fromLatin1(active ? kEnabledCaption : kDisabledCaption));
  UpdateFocusSample();
  SomethingChanged();
}

QString TfvPreferences::KindLetter() const {
  if (rbPCL->isChecked()) return QStringLiteral("L");
  if (rbDotMatrix->isChecked()) return QStringLiteral("D");
  return QStringLiteral("G");
}

int TfvPreferences::ReportKind() const {
  if (rbPCL->isChecked()) return pkLaserReport;
  if (rbDotMatrix->isChecked()) return pkDotReport;
  return pkGDIReport;
}

// Relies on the printer kinds being numbered in pairs, each form kind directly after its report
// kind. Both numbers index s_.Printers, so a kind inserted between a pair would make the forms use
// another kind's printer.
int TfvPreferences::FormKind() const { return ReportKind() + 1; }

void TfvPreferences::UpdateGdiControls() {
  const bool gdi = rbGDI->isChecked();
  chAdjustClipping->setEnabled(gdi);
  chNewJobPerPage->setEnabled(gdi);
  // The batch size has meaning only for GDI with a new job per batch, so both conditions are
  // needed. The check box keeps its tick while another kind is chosen, and its state alone would
  // not be enough.
  const bool batch = gdi && chNewJobPerPage->isChecked();
  edBatchSize->setEnabled(batch);
  lbBatchSize->setEnabled(batch);
  edVReg->setEnabled(gdi);
  lbVReg->setEnabled(gdi);
}

void TfvPreferences::rgConfigureForClick() {
  const bool dot = rbDotMatrix->isChecked();
  const bool pcl = rbPCL->isChecked();
  gbW2DotMatrix->setEnabled(dot);
  if (!rbGDI->isChecked()) {
    QPalette p = edColumnOffset->palette();
    p.setColor(QPalette::Base, dot ? QApplication::palette().color(QPalette::Base)
                                   : QApplication::palette().color(QPalette::Button));
    edColumnOffset->setPalette(p);
  }
  // The boxes that do not fit the kind are disabled but not cleared. Apply stores them all the
  // same, so their values are still there when the user returns to that kind.
  chAutomaticRelease->setEnabled(pcl);
  chAutomaticDownload->setEnabled(pcl);
  UpdateGdiControls();
  // Each kind has its own report and form printer in s_.Printers. Changing the kind moves both
  // lists to the new kind's names and stores nothing, so switching to and fro loses no choice.
  PositionPrinterLists();
  (rbGDI->isChecked() ? rbOffsetsGDI : rbOffsetsPCL)->setChecked(true);
  ShowOffsets();
  SomethingChanged();
}

void TfvPreferences::chNewJobPerPageClick() {
  // The box can be ticked while it is disabled, as LoadControls may do before the kind is known,
  // so its enabled state is part of the test.
  const bool on = chNewJobPerPage->isChecked() && chNewJobPerPage->isEnabled();
  edBatchSize->setEnabled(on);
  lbBatchSize->setEnabled(on);
}

void TfvPreferences::ReportPrinterChange() {
  if (coReportPrinter->currentIndex() >= 0)
    s_.Printers[ReportKind()] = coReportPrinter->currentText();
  SomethingChanged();
}

void TfvPreferences::FormPrinterChange() {
  if (coFormPrinter->currentIndex() >= 0) s_.Printers[FormKind()] = coFormPrinter->currentText();
  SomethingChanged();
}

std::array<double, FormCatalogRows>* TfvPreferences::OffsetArray(bool row) {
  // The pointer leads into s_ itself, so what OffsetEditExit writes through it is in the settings
  // at once, before any Apply. PCL and dot matrix share the laser arrays.
  if (rbOffsetsGDI->isChecked()) return row ? &s_.GDIRowOffsets : &s_.GDIColOffsets;
  return row ? &s_.LaserRowOffsets : &s_.LaserColOffsets;
}

void TfvPreferences::ShowOffsets() {
  const int form = listSupportedForms->currentRow();
  // The current row is -1 when nothing is selected, and it is used as an array index below.
  if (form < 0 || form >= FormCatalogRows) return;
  edLaserRowOffset->setText(ShortestText((*OffsetArray(true))[form]));
  edLaserColumnOffset->setText(ShortestText((*OffsetArray(false))[form]));
}

void TfvPreferences::listSupportedFormsClick() { ShowOffsets(); }
void TfvPreferences::rgPrinterTypeClick() { ShowOffsets(); }

bool TfvPreferences::OffsetEditExit(QLineEdit* edit) {
  // A click on another form takes the focus from the edit before the list changes its row, so the
  // value is still stored under the form it was typed for.
  const int form = listSupportedForms->currentRow();
  if (form < 0 || form >= FormCatalogRows) return true;
  const bool row = edit == edLaserRowOffset;
  // An emptied edit means no offset and is written out as 0, so that the user sees what is stored
  // instead of getting an error.
  if (edit->text().trimmed().isEmpty()) edit->setText(QStringLiteral("0"));
  bool ok = false;
  const double value = QLocale::c().toDouble(edit->text().trimmed(), &ok);
  if (!ok) {
    // The bad text is kept for the message, since the edit is put back first. That order matters:
    // the message box takes the focus away, eventFilter then calls this method again, and by that
    // time the edit holds a valid number, so no second message appears.
    const QString bad = edit->text();
    // The edit's last change is undone; the stored offset stays.
    edit->setText(ShortestText((*OffsetArray(row))[form]));
    edit->selectAll();
    edit->setFocus();
    fvui::showExceptionBox(QStringLiteral("'%1' is not a valid floating point value").arg(bad));
    return false;
  }
  (*OffsetArray(row))[form] = value;
  return true;
}

void TfvPreferences::CheckIndiciaMasks() {
  auto paint = [](QLabel* label, fvui::DbEdit* edit, const QString& picture) {
    // A wrong value only turns its label red. Nothing is refused here, and bApplyClick does not
    // look at these colours.
    const bool good = fvui::PictureMask(picture).isValidValue(edit->text());
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, good ? Qt::black : Qt::red);
    label->setPalette(p);
  };
  paint(lbIMBMID, edIMBMID, QStringLiteral("{0,1,2,3,4,5,6,7,8}{#####},9{########}"));
  paint(lbIMBSID, edIMBSID, QStringLiteral("###"));
  paint(lbIMBBID, edIMBBID, QStringLiteral("##"));
}

// --- buttons -----------------------------------------------------------------------------------

void TfvPreferences::bApplyClick() {
  // Cleared first, so that a check that fails below leaves it false and bOKClick does not close
  // the window on an earlier success.
  applyOk_ = false;
  if (ColorGrid->isEnabled() && ColorGrid->ForegroundIndex() == ColorGrid->BackgroundIndex()) {
    // The page comes to the front before its control gets the focus, so the user sees what the
    // message is about even when Apply was pressed on another page.
    PageControl->setCurrentIndex(pgFocusColors);
    ColorGrid->setFocus();
    // The saving below is not in an else branch, so both checks depend on ErrorAbort leaving this
    // method. Nothing has been copied from the check boxes or saved at this point.
    Vexmo::ErrorAbort(
        QStringLiteral("Foreground (FG) and background (BG) colors must be distinct"));
  }
  // The two hint colours are compared in s_, where their handlers have already put them. With the
  // hints turned off equal colours are accepted, as they are in the focus check with the grid
  // disabled.
  if (!chHintsDisabled->Checked() && s_.HintColor.rgb() == s_.HintFontColor.rgb()) {
    PageControl->setCurrentIndex(pgDesktop);
    HintColorCombo->setFocus();
    Vexmo::ErrorAbort(QStringLiteral("Foreground and background colors must be distinct"));
  }
  applyOk_ = true;
  // From here the controls without a live handler are gathered. Hint, focus-colour, printer and
  // offset values are already in s_ and need no line here.
  s_.W2Offset = edColumnOffset->value();
  s_.BatchSize = edBatchSize->value();
  s_.VReg = edVReg->value();
  bApply->setEnabled(false);
  s_.EnterIsTab = chEnterIsTab->isChecked();
  s_.DupTINAlert = chDuplicateTINAlert->isChecked();
  s_.AutoSelect = chAutoSelect->isChecked();
  s_.ConfirmDeletes = chConfirmDeletes->isChecked();
  s_.CapitalizeFirst = chCapitalizeFirst->isChecked();
  s_.RepeatCSZ = chRepeateCityStateZip->isChecked();
  s_.SuppressZero = chSuppressZeroes->isChecked();
  s_.AutoMaticReturn = chAutomaticReturn->isChecked();
  s_.ImpliedDecimal = chImpliedDecimal->isChecked();
  s_.AutoInsert = chAutomaticInsert->isChecked();
  s_.Background = chWantBackground->isChecked();
  s_.BackupReminder = chBackupReminder->isChecked();
  s_.HintsEnabled = !chHintsDisabled->Checked();
  s_.AdjustClipping = chAdjustClipping->isChecked();
  s_.NewJobPerPage = chNewJobPerPage->isChecked();
  s_.ConfigLGD = KindLetter();
  if (rbW21Wide->isChecked()) s_.W2Width = 1;
  if (rbW22Wide->isChecked()) s_.W2Width = 2;
  s_.AutoRelease = chAutomaticRelease->isChecked();
  s_.AutoDownload = chAutomaticDownload->isChecked();
  // The host is given a section name and no values, so every assignment to s_ has to come before
  // this call; one placed after it would not be part of this save.
  if (host_.SaveSettings) host_.SaveSettings(QStringLiteral("*"));
  if (host_.ShowBackground) host_.ShowBackground(host_.TrueColorDisplay && s_.Background);
  if (host_.Indicia && (host_.Indicia->state() == fvdb::DatasetState::Edit ||
                        host_.Indicia->state() == fvdb::DatasetState::Insert)) {
    host_.Indicia->post();
  }
  // Apply has just been disabled and cannot keep the focus. Giving it to OK lets the next Enter
  // close the window.
  bOK->setFocus();
}

void TfvPreferences::bOKClick() {
  // A pending offset edit is taken first, as leaving the edit would.
  if (QLineEdit* e = qobject_cast<QLineEdit*>(focusWidget())) {
    // Enter presses the default button without moving the focus, so the edit has had no FocusOut
    // and its text is not yet in s_. The postal edits are line edits too, hence the comparison
    // with the two offset edits. Invalid text keeps the window open.
    if ((e == edLaserRowOffset || e == edLaserColumnOffset) && !OffsetEditExit(e)) return;
  }
  if (bApply->isEnabled()) {
    bApplyClick();  // an error leaves the window open
  } else {
    // A disabled Apply means nothing is waiting to be saved, either because nothing was changed or
    // because it was already applied, so the window closes without saving again.
    applyOk_ = true;
  }
  if (applyOk_) done(QDialog::Accepted);
}

void TfvPreferences::CancelIndiciaEdit() {
  if (host_.Indicia && (host_.Indicia->state() == fvdb::DatasetState::Edit ||
                        host_.Indicia->state() == fvdb::DatasetState::Insert)) {
    // The dataset belongs to the host and outlives the window, so an edit left open would still be
    // pending after it closes. Cancel, Escape and the title bar's close button all come through
    // here.
    host_.Indicia->cancel();
  }
}

void TfvPreferences::bCancelClick() {
  // Only the postal record is undone here. Live changes in s_ are left to the reload in
  // ShowPreferences, so code that runs the window in another way must reload the settings itself.
  CancelIndiciaEdit();
  done(QDialog::Rejected);
}

void TfvPreferences::closeEvent(QCloseEvent* event) {
  CancelIndiciaEdit();
  QDialog::closeEvent(event);
}

void TfvPreferences::bHelpClick() {
  const int page = PageControl->currentIndex();
  // The limit is the last index of kPreferencesPageHelp and has to grow with it. An index of -1,
  // meaning no current page, is caught as well.
  if (page < 0 || page > 4) return;
  if (host_.ShowHelp) host_.ShowHelp(kPreferencesPageHelp[page]);
}

void TfvPreferences::pnConfigurationHelpClick() {
  if (host_.ShowHelp) host_.ShowHelp(895);
}

void TfvPreferences::bVexmoFormsClick() {
  if (host_.OpenWebPage) host_.OpenWebPage(host_.FormsShopAddress);
}

void TfvPreferences::lbRibbsClick() {
  if (host_.OpenWebPage) host_.OpenWebPage(host_.RibbsAddress);
}

void TfvPreferences::bPrintClipRectangleClick() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, this);
  if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return;
  printer.setDocName(QStringLiteral("Printing a Clipping Rectangle"));
  {
    // The painter has a block of its own because its destructor ends the print job. Without the
    // block the message below would appear, and wait for the user, before the page had been handed
    // over to the printer.
    QPainter painter(&printer);
    if (painter.isActive()) {
      painter.drawText(
          QPoint(150, 600),
          QStringLiteral("Your printer cannot print outside of this clipping rectangle."));
      const QBrush saved = painter.brush();
      painter.setPen(QPen(Qt::black, 1));
      painter.setBrush(Qt::NoBrush);
      // The viewport is the printable area in device pixels. Cutting one from width and height
      // keeps the right and lower lines inside it: with 5000 columns the last line falls on column
      // 4999, while column 5000 would be cut off.
      painter.drawRect(painter.viewport().adjusted(0, 0, -1, -1));
      painter.setBrush(saved);
    }
  }
  Vexmo::MessageBoxTopMost(
      QStringLiteral("A clipping rectangle is now printing on the designated printer."),
      printer.printerName(), Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miInformation);
}

// --- keys --------------------------------------------------------------------------------------

bool TfvPreferences::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn && watched == edCurrentSetting) {
    // The sample passes the focus on to the grid (back the way it came on Shift+Tab).
    if (ColorGrid->isEnabled()) {
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      // The focus change is still under way while this event is handled, so moving the focus on is
      // put off until control is back in the event loop. The reason is copied, because the event
      // no longer exists by then.
      QMetaObject::invokeMethod(
          this,
          [this, reason] {
            // The user or the program may have moved the focus elsewhere before the queued call
            // runs; it must not be pulled back then.
            if (!edCurrentSetting->hasFocus()) return;
            // With Shift+Tab the focus comes from the grid. Sending it there again would trap the
            // user between the two controls, so it goes on backwards.
            if (reason == Qt::BacktabFocusReason) {
              focusPreviousChild();
            } else {
              ColorGrid->setFocus(Qt::TabFocusReason);
            }
          },
          Qt::QueuedConnection);
    }
  } else if (event->type() == QEvent::FocusOut &&
             (watched == edLaserRowOffset || watched == edLaserColumnOffset)) {
    // Leaving an offset edit by Tab, mouse or page change stores its value here. The result is not
    // needed, because OffsetEditExit itself restores the text and takes the focus back when the
    // value is invalid.
    fvui::runGuarded([&] { OffsetEditExit(static_cast<QLineEdit*>(watched)); });
  } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // The spinners' labels are red while their spinner has the focus.
    const std::pair<QWidget*, QLabel*> spinners[] = {
        {edColumnOffset, lbColumnOffset}, {edBatchSize, lbBatchSize}, {edVReg, lbVReg}};
    for (const auto& [spinner, label] : spinners) {
      if (watched == spinner) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, event->type() == QEvent::FocusIn ? Qt::red : Qt::black);
        label->setPalette(p);
      }
    }
  } else if (event->type() == QEvent::MouseMove && watched == lbTestHints) {
    // The text is set anew on each move, so the hint names the hide time chosen just before and
    // not the one in force when the window opened.
    lbTestHints->setToolTip(TestHintText());
  }
  return QDialog::eventFilter(watched, event);
}

void TfvPreferences::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape goes the same way as the Cancel button. The base class would reject the dialog
    // directly, and an open edit of the postal record would stay pending.
    bCancelClick();
    return;
  }
  QDialog::keyPressEvent(event);
}

// --- opening by the main window ----------------------------------------------------------------

TPreferencesHost PreferencesHostOf(TfvMain& main) {
  TPreferencesHost host;
  // The host holds a pointer to the main window's settings, and the functions below hold a
  // reference to the main window, so the host must not be kept longer than that window lives.
  host.Settings = &main.Settings();
  host.SaveSettings = [&main](const QString& section) { main.SaveSettings(section); };
  host.LoadSettings = [&main] { main.LoadSettings(); };
  host.Balloon = main.BalloonHint1;
  host.ShowBackground = [&main](bool on) { main.ShowBackground(on); };
  host.FocusColor = main.FocusColor1;
  // The delays are previewed live: the application's hints follow the track bars at once.
  host.SetHintDelays = [&main](int showMs, int hideMs) {
    fvshell::SetApplicationHintDelays(showMs, hideMs, main.BalloonHint1);
  };
  host.OpenWebPage = [&main](const QString& address) { main.OpenWebPage(address); };
  host.ShowHelp = [&main](int context) {
    if (TfvHelpCommands* help = HelpCommandsOf(main)) help->ShowHelpContext(context);
  };
  // Left unset when the main window names no source of its own; FillPrinterLists then asks the
  // system for its printers.
  if (main.SystemPrinterNames) host.PrinterNames = main.SystemPrinterNames;
  host.TrueColorDisplay = ::TrueColorDisplay;
  if (main.MdiArea()) {
    if (QMdiSubWindow* sub = main.MdiArea()->activeSubWindow()) {
      // The Tag of the active child window's form is taken as its row in the form catalogue, so
      // the Offsets page opens on the form the user was working with. LoadControls checks the
      // range and falls back to the first row, so a Tag with another meaning does no harm.
      const QVariant tag = sub->widget() ? sub->widget()->property("Tag") : QVariant();
      if (tag.isValid()) host.ActiveFormIndex = tag.toInt();
    }
  }
  if (FVDM) host.Indicia = &FVDM->Indicia;
  const TWebSites sites = TWebSites::Read(main.SettingsKey());
  host.FormsShopAddress = sites.FormsShop + QStringLiteral("/FormsListItems.php");
  host.RibbsAddress = sites.Ribbs;
  return host;
}

void ShowPreferences(const TPreferencesHost& host, int page, QWidget* parent) {
  // The settings are reloaded after every ending, since the window's handlers change them while it
  // is open: after Cancel this brings the stored values back, after OK it reads what was saved.
  // The window is local to this block, so it has been destroyed by the time the reload runs.
  try {
    TfvPreferences window(host, parent);
    window.SetPage(page);
    fvui::prompter().execDialog(window);
  } catch (...) {
    if (host.LoadSettings) host.LoadSettings();
    // The same exception is passed on after the reload, so the caller still learns of the failure
    // but finds the stored settings in place.
    throw;
  }
  if (host.LoadSettings) host.LoadSettings();
}
