// The "1094-C Options" dialog. See Options1094C.h.
#include "forms/1095c/Options1094C.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QEvent>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"

QPointer<Tfm1094COptions> fm1094COptions;

namespace {

const char* const kOptMonthNames[13] = {"12 Months", "January", "February", "March",
                                        "April",     "May",     "June",     "July",
                                        "August",    "September", "October", "November",
                                        "December"};

QString OptColumn(int slot, const char* suffix) {
  return aca::MonthColumn(slot, QString::fromLatin1(suffix));
}

}  // namespace

int LoadALEMembers(std::array<aca::TALEMember, 30>& members, bool useFormattedEIN) {
  for (aca::TALEMember& m : members) m = {};
  if (!FVDM) return 0;
  fvdb::Table group(FVDM->ZADOVeroDoreBase);
  group.setTableName(QStringLiteral("ALEGroup"));
  group.setIndexName(QStringLiteral("ALEGROUP"));
  group.setReadOnly(true);
  group.open();
  int n = 0;
  if (group.findKey({ActiveClientId}))
    while (!group.eof() && n < 30 &&
           group.fieldByName(QStringLiteral("ClientID")).asString().trimmed() ==
               ActiveClientId.trimmed()) {
      aca::TALEMember& m = members[n++];
      m.Name1 = group.fieldByName(QStringLiteral("Name1")).asString();
      m.Name2 = group.fieldByName(QStringLiteral("Name2")).asString();
      m.NameControl = group.fieldByName(QStringLiteral("NameControl")).asString();
      const QString tin = group.fieldByName(QStringLiteral("TIN")).asString();
      m.EIN = useFormattedEIN ? Vexmo::FormatTIN(QStringLiteral("EIN"), tin, false) : tin;
      group.next();
    }
  return n;
}

Tfm1094COptions::Tfm1094COptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fm1094COptions"));
  clientId_ = ActiveClientId;
  setWindowTitle(QStringLiteral("1094-C Options - ") + clientId_);
  txForm1094c = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  txForm1094c->setTableName(QStringLiteral("T94C"));
  DataSource1094c = new fvui::DataSource(this);
  DataSource1094c->setDataSet(txForm1094c.get());
  auto check = [this](const char* field, const QString& text) {
    auto* b = new fvui::DbCheckBox(text, this);
    b->setObjectName(QStringLiteral("ch") + QString::fromLatin1(field));
    b->bind(DataSource1094c, QString::fromLatin1(field));
    return b;
  };
  auto count = [this](const QString& field) {
    auto* e = new fvui::DbEdit(this);
    e->setObjectName(QStringLiteral("ed") + field);
    e->setMaxLength(6);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), e));
    e->bind(DataSource1094c, field);
    return e;
  };
  auto* outer = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  outer->addWidget(Pages);

  // Part I.
  auto* p1 = new QWidget(Pages);
  auto* l1 = new QFormLayout(p1);
  l1->addRow(check("Corrected", QStringLiteral("Corrected")));
  auto* dge = check("DGE", QStringLiteral("Designated Government Entity (DGE)"));
  auto* dgeManage = new QPushButton(QStringLiteral("Manage"), p1);
  dgeManage->setObjectName(QStringLiteral("btDGEManage"));
  l1->addRow(dge, dgeManage);
  l1->addRow(check("ATran", QStringLiteral("If this is the Authoritative Transmittal, check this box =>")));
  lbFormsComputed = new QLabel(QStringLiteral("0"), p1);
  lbFormsComputed->setObjectName(QStringLiteral("lbFormsComputed"));
  l1->addRow(new QLabel(QStringLiteral("Total number of Forms 1095-C submitted with this transmittal =>"),
                        p1),
             lbFormsComputed);
  Pages->addTab(p1, QStringLiteral(" Part I "));

  // Part II.
  auto* p2 = new QWidget(Pages);
  auto* l2 = new QFormLayout(p2);
  l2->addRow(QStringLiteral("Total number of Forms 1095-C filed by and/or on behalf of ALE Member"),
             count(QStringLiteral("TotalALE")));
  auto* group = check("MGroup", QStringLiteral("Aggregated ALE Group Member"));
  auto* aleManage = new QPushButton(QStringLiteral("Manage"), p2);
  aleManage->setObjectName(QStringLiteral("btALEManage"));
  l2->addRow(group, aleManage);
  l2->addRow(check("QOM", QStringLiteral("A. Qualifying Offer Method")));
  l2->addRow(check("QOMT", QStringLiteral("B. Qualifying Offer Method Transition Relief")));
  l2->addRow(check("S4980", QStringLiteral("C. Section 4980H Transition Relief")));
  l2->addRow(check("OM98", QStringLiteral("D. 98% Offer Method")));
  lbPartIIText = new QLabel(p2);
  lbPartIIText->setWordWrap(true);
  l2->addRow(lbPartIIText);
  Pages->addTab(p2, QStringLiteral(" Part II "));

  // Part III: 13 rows of columns (a) to (e).
  auto* p3 = new QWidget(Pages);
  auto* g3 = new QGridLayout(p3);
  const char* const heads[] = {"(a) MEC Offer Indicator Y", "N", "(b) F/T Employee Count",
                               "(c) Total Employee Count", "(d) ALE Group Indicator",
                               "(e) 4980H Transition Relief Indicator"};
  for (int c = 0; c < 6; ++c) g3->addWidget(new QLabel(QString::fromLatin1(heads[c]), p3), 0, c + 1);
  for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
    g3->addWidget(new QLabel(QString::fromLatin1(kOptMonthNames[slot]), p3), slot + 1, 0);
    for (const char* yn : {"MECY", "MECN"}) {
      auto* b = check(qPrintable(OptColumn(slot, yn)), QString());
      g3->addWidget(b, slot + 1, yn[3] == 'Y' ? 1 : 2);
      // One of Y and N in a row.
      connect(b, &QAbstractButton::clicked, this, [this, slot, yn](bool on) {
        if (!on || txForm1094c->state() != fvdb::DatasetState::Edit) return;
        txForm1094c->fieldByName(OptColumn(slot, yn[3] == 'Y' ? "MECN" : "MECY"))
            .setAsBoolean(false);
      });
    }
    g3->addWidget(count(OptColumn(slot, "FTC")), slot + 1, 3);
    g3->addWidget(count(OptColumn(slot, "TEC")), slot + 1, 4);
    g3->addWidget(check(qPrintable(OptColumn(slot, "AGI")), QString()), slot + 1, 5);
    auto* tri = new fvui::DbEdit(p3);
    tri->setObjectName(QStringLiteral("ed") + OptColumn(slot, "TRI"));
    tri->setMaxLength(1);
    tri->setCharCase(fvui::CharCase::Upper);
    tri->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ABab]?")), tri));
    tri->bind(DataSource1094c, OptColumn(slot, "TRI"));
    g3->addWidget(tri, slot + 1, 6);
  }
  Pages->addTab(p3, QStringLiteral(" Part III "));

  // Part IV.
  auto* p4 = new QWidget(Pages);
  auto* l4 = new QVBoxLayout(p4);
  lvALE = new QTreeWidget(p4);
  lvALE->setObjectName(QStringLiteral("lvALE"));
  lvALE->setHeaderLabels({QStringLiteral("ALE Group Member"), QStringLiteral("EIN")});
  l4->addWidget(lvALE);
  auto* members = new QHBoxLayout;
  members->addWidget(new QLabel(QStringLiteral("Members"), p4));
  TotalALEMembers = new QLabel(QStringLiteral("0"), p4);
  TotalALEMembers->setObjectName(QStringLiteral("TotalALEMembers"));
  members->addWidget(TotalALEMembers);
  auto* aleManage4 = new QPushButton(QStringLiteral("Manage"), p4);
  members->addWidget(aleManage4);
  l4->addLayout(members);
  Pages->addTab(p4, QStringLiteral(" Part IV "));
  connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 3) RefreshALEMembers();
  });

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btApply = new QPushButton(QStringLiteral("&Apply"), this);
  btOK = new QPushButton(QStringLiteral("&OK"), this);
  btCancel = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addWidget(btApply);
  buttons->addWidget(btOK);
  buttons->addWidget(btCancel);
  outer->addLayout(buttons);
  connect(btApply, &QPushButton::clicked, this, fvui::guarded([this] { btApplyClick(); }));
  connect(btOK, &QPushButton::clicked, this, fvui::guarded([this] {
            if (btApplyClick()) accept();
          }));
  connect(btCancel, &QPushButton::clicked, this, fvui::guarded([this] {
            if (txForm1094c->state() == fvdb::DatasetState::Edit) {
              if (Vexmo::ConfirmCancelChanges()) txForm1094c->cancel();
              return;
            }
            reject();
          }));
  auto manageDge = [this] {
    if (OnManageDGE) OnManageDGE();
  };
  auto manageAle = [this] {
    if (OnManageALE) OnManageALE();
    RefreshALEMembers();
  };
  connect(dgeManage, &QPushButton::clicked, this, fvui::guarded(manageDge));
  connect(aleManage, &QPushButton::clicked, this, fvui::guarded(manageAle));
  connect(aleManage4, &QPushButton::clicked, this, fvui::guarded(manageAle));
  connect(DataSource1094c, &fvui::DataSource::stateChanged, this, [this, dge, group, dgeManage,
                                                                   aleManage, aleManage4] {
    UpdateButtons();
    dgeManage->setEnabled(dge->isChecked());
    aleManage->setEnabled(group->isChecked());
    aleManage4->setEnabled(group->isChecked());
  });
  // Ticking Corrected shows 0 forms submitted; unticking the computed count again.
  connect(findChild<QCheckBox*>(QStringLiteral("chCorrected")), &QAbstractButton::toggled, this,
          [this](bool on) { lbFormsComputed->setText(QString::number(on ? 0 : ComputedCount)); });
  // Leaving a field of Part III applies the rules of its column.
  for (QWidget* w : p3->findChildren<QWidget*>())
    if (qobject_cast<fvui::DbEdit*>(w) || qobject_cast<fvui::DbCheckBox*>(w)) w->installEventFilter(this);
  InstallUserEntryKeys(this);  // Enter moves to the next field, as the user's settings say
  fm1094COptions = this;
}

Tfm1094COptions::~Tfm1094COptions() {
  try {
    if (txForm1094c->active()) {
      if (txForm1094c->state() != fvdb::DatasetState::Browse) txForm1094c->cancel();
      txForm1094c->close();
    }
  } catch (const std::exception&) {
  }
  if (fm1094COptions == this) fm1094COptions = nullptr;
}

void Tfm1094COptions::SetComputedCount(int count) {
  ComputedCount = count;
  lbFormsComputed->setText(QString::number(count));
  lbPartIIText->setText(
      QStringLiteral("If this is the Authoritative Transmittal, the total number of Forms 1095-C "
                     "includes the %1 form(s) filed with this transmittal, including those filed "
                     "for any individuals who enrolled in the employer-sponsored self-insured "
                     "plan, as well as any Forms 1095-C filed with a separate transmittal by or "
                     "on behalf of the employer.")
          .arg(count));
}

void Tfm1094COptions::RefreshALEMembers() {
  const int n = LoadALEMembers(members_, true);
  TotalALEMembers->setText(QString::number(n));
  lvALE->clear();
  for (const aca::TALEMember& m : members_)
    new QTreeWidgetItem(lvALE, QStringList{m.Name1, m.EIN});
}

void Tfm1094COptions::OpenClientRow() {
  fvdb::Table& t = *txForm1094c;
  if (t.active()) t.close();
  t.setIndexName(QStringLiteral("IX_ID"));
  t.open();
  if (!t.findKey({clientId_})) {
    t.append();
    for (fvdb::Field* f : t.fields()) {
      if (f->isCalculated()) continue;
      if (f->dataType() == fvdb::FieldType::Boolean) f->setAsBoolean(false);
      if (f->dataType() == fvdb::FieldType::Integer) f->setAsInteger(0);
    }
    t.fieldByName(QStringLiteral("Id")).setAsString(clientId_);
    t.post();
  }
  if (ComputedCount > 0 && t.fieldByName(QStringLiteral("TotalALE")).asInteger() == 0 &&
      t.state() == fvdb::DatasetState::Browse) {
    t.edit();
    t.fieldByName(QStringLiteral("TotalALE")).setAsInteger(ComputedCount);
    t.post();
  }
}

bool Tfm1094COptions::Execute() {
  OpenClientRow();
  return fvui::prompter().execDialog(*this) == QDialog::Accepted;
}

void Tfm1094COptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!txForm1094c->active()) OpenClientRow();
  Pages->setCurrentIndex(0);
  UpdateButtons();
}

void Tfm1094COptions::UpdateButtons() {
  const bool editing = txForm1094c->active() && txForm1094c->state() == fvdb::DatasetState::Edit;
  btApply->setEnabled(editing);
  btCancel->setText(editing ? QStringLiteral("Restore") : QStringLiteral("Cancel"));
}

void Tfm1094COptions::ApplyMonthlyRules() {
  fvdb::Table& t = *txForm1094c;
  if (t.state() != fvdb::DatasetState::Edit) return;
  auto f = [&t](int slot, const char* suffix) -> fvdb::Field& {
    return t.fieldByName(OptColumn(slot, suffix));
  };
  const bool allMec = f(0, "MECY").asBoolean() || f(0, "MECN").asBoolean();
  for (int m = 1; m < aca::kMonthSlots; ++m) {
    if (allMec) {
      f(m, "MECY").setAsBoolean(false);
      f(m, "MECN").setAsBoolean(false);
    }
    if (f(0, "FTC").asInteger() > 0) f(m, "FTC").setAsInteger(0);
    if (f(0, "TEC").asInteger() > 0) f(m, "TEC").setAsInteger(0);
    if (f(0, "AGI").asBoolean()) f(m, "AGI").setAsBoolean(false);
    if (!f(0, "TRI").asString().trimmed().isEmpty()) f(m, "TRI").setAsString(QString());
  }
}

bool Tfm1094COptions::btApplyClick() {
  fvdb::Table& t = *txForm1094c;
  const bool corrected = t.fieldByName(QStringLiteral("Corrected")).asBoolean();
  const bool authoritative = t.fieldByName(QStringLiteral("ATran")).asBoolean();
  if (corrected && !authoritative) {
    Pages->setCurrentIndex(0);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Only the ") + "Authoritative Transmittal" + " can be corrected!",
        QStringLiteral("Authoritative Transmittal"), Vexmo::mbsOK, Vexmo::mdbFirst,
        Vexmo::miError);
    if (auto* b = findChild<QCheckBox*>(QStringLiteral("chCorrected"))) b->setFocus();
    return false;
  }
  if (authoritative && t.fieldByName(QStringLiteral("TotalALE")).asInteger() < ComputedCount) {
    Pages->setCurrentIndex(1);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The total number of forms filed cannot be less than %1.").arg(ComputedCount),
        QStringLiteral("Authoritative Transmittal"), Vexmo::mbsOK, Vexmo::mdbFirst,
        Vexmo::miWarning);
    if (QWidget* e = findChild<QWidget*>(QStringLiteral("edTotalALE"))) e->setFocus();
    return false;
  }
  if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert) {
    ApplyMonthlyRules();
    t.post();
  }
  UpdateButtons();
  return true;
}

bool Tfm1094COptions::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut) {
    try {
      ApplyMonthlyRules();
    } catch (const std::exception&) {
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Tfm1094COptions::done(int result) {
  fvdb::Table& t = *txForm1094c;
  if (result != QDialog::Accepted && t.active() &&
      (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert)) {
    if (!Vexmo::ConfirmCancelChanges()) return;
    t.cancel();
  }
  QDialog::done(result);
}
