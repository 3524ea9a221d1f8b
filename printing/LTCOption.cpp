// The "1099-LTC Addressee Option" dialog.
#include "printing/LTCOption.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "platform/ui/Prompter.h"

// Asks whether the mail stub goes to the policyholder or the insured and turns the answer into a
// list of template names. AskPressureSealTemplates runs the dialog, ItemIndex reads the radio
// buttons, and PressureSealTemplates maps the index to names. Each toggle leads to UpdateOk, which
// keeps OK disabled until one button is checked. The constructor does not set fmLTCOption, so
// whoever creates the shared instance must assign it.
TfmLTCOption* fmLTCOption = nullptr;

TfmLTCOption::TfmLTCOption(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmLTCOption"));
  setProperty("HelpContext", 5224);  // F1 anywhere in the dialog
  setWindowTitle(QStringLiteral("1099-LTC Addressee Option"));
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  auto* layout = new QVBoxLayout(this);
  rgAddressee = new QGroupBox(QStringLiteral(" Address Mail Stub to "), this);
  rgAddressee->setObjectName(QStringLiteral("rgAddressee"));
  auto* group = new QVBoxLayout(rgAddressee);
  rbPolicyholder = new QRadioButton(QStringLiteral("&Policyholder"), rgAddressee);
  rbInsured = new QRadioButton(QStringLiteral("&Insured"), rgAddressee);
  group->addWidget(rbPolicyholder);
  group->addWidget(rbInsured);
  layout->addWidget(rgAddressee);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(rbPolicyholder, &QRadioButton::toggled, this, [this] { UpdateOk(); });
  connect(rbInsured, &QRadioButton::toggled, this, [this] { UpdateOk(); });
  layout->addWidget(Buttons);
  UpdateOk();
}

TfmLTCOption::~TfmLTCOption() {
  // Another instance going away must not clear the pointer to the shared one.
  if (fmLTCOption == this) fmLTCOption = nullptr;
}

int TfmLTCOption::ItemIndex() const {
  if (rbPolicyholder->isChecked()) return 0;
  if (rbInsured->isChecked()) return 1;
  return -1;
}

void TfmLTCOption::SetItemIndex(int index) {
  // Radio buttons of one parent are exclusive: clearing both needs the exclusivity lifted.
  rbPolicyholder->setAutoExclusive(false);
  rbInsured->setAutoExclusive(false);
  rbPolicyholder->setChecked(index == 0);
  rbInsured->setChecked(index == 1);
  rbPolicyholder->setAutoExclusive(true);
  rbInsured->setAutoExclusive(true);
  // Needed because toggled fires only when a button changes; setting the index already in force
  // would not reach UpdateOk.
  UpdateOk();
}

QStringList TfmLTCOption::PressureSealTemplates(int itemIndex) {
  if (itemIndex == 0) return {"LTCBI", "LTCB", "LTRPSEAL"};
  if (itemIndex == 1) return {"LTCCI", "LTCC", "LTRPSEALI"};
  return {};
}

std::optional<QStringList> TfmLTCOption::AskPressureSealTemplates(QWidget* parent) {
  // Holds the temporary dialog until the function returns, so ItemIndex can still be read after
  // execDialog; the shared instance is never deleted here.
  std::unique_ptr<TfmLTCOption> own;
  TfmLTCOption* ask = fmLTCOption;
  if (!ask) {
    own = std::make_unique<TfmLTCOption>(parent);
    ask = own.get();
  }
  const int result = fvui::prompter().execDialog(*ask);
  const int item = ask->ItemIndex();
  // The index is tested as well as the result, since execDialog could report acceptance without a
  // click on the disabled OK button.
  if (result != QDialog::Accepted || item < 0) return std::nullopt;
  return PressureSealTemplates(item);
}

void TfmLTCOption::UpdateOk() {
  Buttons->button(QDialogButtonBox::Ok)->setEnabled(ItemIndex() >= 0);
}

void TfmLTCOption::showEvent(QShowEvent* event) {
  // Discards any choice made before showing, including one set through SetItemIndex, so a
  // preselection has to come after this event.
  SetItemIndex(-1);
  if (QScreen* screen = QApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Places the dialog 75 pixels from the left edge and centred vertically: a height of 200 in an
    // area 1000 high gives an offset of 400.
    move(area.left() + 75, area.top() + (area.height() - height()) / 2);
  }
  QDialog::showEvent(event);
  raise();
  activateWindow();
  QApplication::beep();
}
