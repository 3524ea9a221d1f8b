// The recipient and employee lookup dialogs.
#include "core/fvdm/LookupDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/fvdm/FvdmBoxes.h"
#include "platform/db/Table.h"
#include "platform/ui/Prompter.h"

namespace fvdm {

TLookupDialog::TLookupDialog(TFVDM& dm, fvdb::Table& list, bool employees, QWidget* parent)
    : QDialog(parent), dm_(dm), list_(list), employees_(employees) {
  setObjectName(employees ? QStringLiteral("EmployeeLookup") : QStringLiteral("RecipientLookup"));
  setWindowTitle(QStringLiteral("Lookup..."));
  auto* layout = new QVBoxLayout(this);
  auto* searchRow = new QHBoxLayout;
  searchRow->addWidget(new QLabel(QStringLiteral("Search for:"), this));
  SearchEdit = new QLineEdit(this);
  SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  searchRow->addWidget(SearchEdit);
  layout->addLayout(searchRow);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  DeleteBtn = new QPushButton(QStringLiteral("Delete"), this);
  HelpBtn = new QPushButton(QStringLiteral("Help"), this);
  for (QPushButton* b : {OKBtn, CancelBtn, DeleteBtn, HelpBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { HelpClick(); });
  connect(SearchEdit, &QLineEdit::textEdited, this,
          [this](const QString& text) { PerformCustomSearch(text); });
  InitDialog();
}

void TLookupDialog::InitDialog() { OKBtn->setText(QStringLiteral("&Select")); }

void TLookupDialog::PerformCustomSearch(const QString& text) {
  if (!list_.active()) return;
  list_.findNearest({text});
}

void TLookupDialog::CloseDialog() {
  // A changed "WH" box is kept.
  if (!employees_ && (list_.state() == fvdb::DatasetState::Edit ||
                      list_.state() == fvdb::DatasetState::Insert))
    list_.post();
}

void TLookupDialog::DeleteClick() {
  if (!list_.active() || list_.isEmpty()) return;
  const QString item =
      employees_ ? list_.fieldByName(QStringLiteral("FirstName")).asString().trimmed() +
                       QLatin1Char(' ') +
                       list_.fieldByName(QStringLiteral("LastName")).asString().trimmed()
                 : list_.fieldByName(QStringLiteral("Name1")).asString().trimmed();
  if (ConfirmDeleteBox(item)) list_.deleteRecord();
}

void TLookupDialog::HelpClick() {
  dm_.Main().ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
  dm_.Main().ShowHelpContext(1720);
}

void TLookupDialog::done(int result) {
  CloseDialog();
  QDialog::done(result);
}

bool RunLookupDialog(TFVDM& dm, fvdb::Table& list, bool employees) {
  TLookupDialog dialog(dm, list, employees);
  return fvui::prompter().execDialog(dialog) == QDialog::Accepted;
}

}  // namespace fvdm
