// The "1094-C Options" dialog. See Options1094C.h.
#include "forms/1095c/Options1094C.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QMouseEvent>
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

#include "controls/Custbtn.h"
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
#include "forms/aca/AirRun.h"
#include "shell/HelpMenu.h"
#include "shell/Main.h"
#include "dialogs/OptionsRowError.h"

// The constructor sets this as its last step and the destructor clears it. As a QPointer it also
// turns null by itself when the dialog is destroyed.
QPointer<Tfm1094COptions> fm1094COptions;

namespace {

// Indexed by month slot: slot 0 is the whole year, slot 1 January and slot 12 December.
// BuildPartIII reads an entry for each slot, so the list must cover kMonthSlots.
const char* const kOptMonthNames[13] = {"12 Months", "January", "February", "March",
                                        "April",     "May",     "June",     "July",
                                        "August",    "September", "October", "November",
                                        "December"};

// Both the bound controls of Part III and the rules in ApplyMonthlyRules get their column names
// here, which keeps the two on the same columns.
QString OptColumn(int slot, const char* suffix) {
  return aca::MonthColumn(slot, QString::fromLatin1(suffix));
}

}  // namespace

// Fills the array with the active client's group members and returns how many there are. All 30
// entries are blanked first, so those past the count hold no data of an earlier call. Without the
// data module the result is 0. The e-file run asks for plain EINs, the dialog for formatted ones.
int LoadALEMembers(std::array<aca::TALEMember, 30>& members, bool useFormattedEIN) {
  for (aca::TALEMember& m : members) m = {};
  if (!FVDM) return 0;
  fvdb::Table group(FVDM->ZADOVeroDoreBase);
  group.setTableName(QStringLiteral("ALEGroup"));
  group.setIndexName(QStringLiteral("ALEGROUP"));
  group.setReadOnly(true);
  group.open();
  int n = 0;
  // The key search lands on the client's first row and the index keeps its rows together, so the
  // loop can stop at the first row of another client. It also stops at 30 members, because the
  // entry at index 29 is the last one in the array.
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

namespace {

// A Boolean of the row as a check box; a count of the row (digits only, at most 6).
fvui::DbCheckBox* OptCheck(fvui::DataSource* source, QWidget* parent, const QString& field,
                           const QString& text) {
  // The object name is "ch" plus the column name, and other code finds the boxes by it, such as
  // chDGE, chMGroup and chCorrected. Renaming a column therefore means changing those lookups too.
  auto* b = new fvui::DbCheckBox(text, parent);
  b->setObjectName(QStringLiteral("ch") + field);
  b->bind(source, field);
  return b;
}

// The name is "ed" plus the column; btApplyClick finds edTotalALE that way. The length limit and
// the validator together allow an empty field or a number up to 999999.
fvui::DbEdit* OptCount(fvui::DataSource* source, QWidget* parent, const QString& field) {
  auto* e = new fvui::DbEdit(parent);
  e->setObjectName(QStringLiteral("ed") + field);
  e->setMaxLength(6);
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,6}")), e));
  e->bind(source, field);
  return e;
}

QLabel* OptText(QWidget* parent, const QString& name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setWordWrap(true);
  l->setFrameShape(QFrame::StyledPanel);
  l->setMargin(6);
  return l;
}

// A group box whose caption carries a cue.
QGroupBox* OptGroup(QWidget* parent, const char* name, const QString& title) {
  auto* g = new QGroupBox(title, parent);
  g->setObjectName(QString::fromLatin1(name));
  return g;
}

// A group box of one flag of the row and its "Manage" button.
struct OptManaged {
  QGroupBox* Group;
  fvui::DbCheckBox* Check;
  QPushButton* Manage;
};
// The group box is returned without being placed, so the caller must add it to its layout. The
// widgets belong to their Qt parents; the struct only carries pointers to them.
OptManaged OptManagedGroup(fvui::DataSource* source, QWidget* page, const char* name,
                           const QString& title, const QString& field, const QString& text,
                           const char* manageName) {
  auto* g = OptGroup(page, name, title);
  auto* l = new QHBoxLayout(g);
  auto* check = OptCheck(source, g, field, text);
  auto* manage = new QPushButton(QStringLiteral("Manage"), g);
  manage->setObjectName(QString::fromLatin1(manageName));
  // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
  // then press this one.
  manage->setAutoDefault(false);
  l->addWidget(check);
  l->addWidget(manage);
  return {g, check, manage};
}

// The widths of the Part III columns: the row caption, Y, N, (b), (c), (d), (e).
constexpr int kOptWidths[7] = {96, 34, 34, 112, 112, 112, 150};

// A row panel of Part III: a click on it (not on its fields) focuses its Y box.
class TOptRowPanel : public QFrame {
 public:
  explicit TOptRowPanel(QWidget* parent) : QFrame(parent) {}
  // Stays null until BuildPartIII has created the row's fields, which is why the mouse handler
  // tests it.
  QWidget* First = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Labels do not take mouse presses, so a click on the month's caption also arrives here
    // through the parent.
    if (First) First->setFocus(Qt::MouseFocusReason);
    QFrame::mousePressEvent(event);
  }
};

}  // namespace

// Builds the controls and their connections but does not open the table; OpenClientRow does that,
// from Execute or from showEvent. The client id is copied now, so the dialog keeps to the row of
// the client that was active when it was created.
Tfm1094COptions::Tfm1094COptions(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fm1094COptions"));
  setProperty("HelpContext", 5220);  // F1 anywhere in the dialog
  clientId_ = ActiveClientId;
  setWindowTitle(QStringLiteral("1094-C Options - ") + clientId_);
  txForm1094c = std::make_unique<fvdb::Table>(FVDM->ZADOVeroDoreBase);
  txForm1094c->setTableName(QStringLiteral("T94C"));
  // Conflicts over the row, in the dialog's words.
  auto onError = [this](fvdb::Dataset&, fvdb::DbError& e, fvdb::ErrorAction& a) {
    // Two ways to recover are handed over. The first closes and reopens the table, which loses the
    // position, so it looks up the client's row again through the index chosen in OpenClientRow.
    // The second only refreshes the table.
    fvform::OptionsRowError(
        QStringLiteral("1094-C Options"), windowTitle(), e, a,
        [this] {
          fvdb::Table& t = *txForm1094c;
          t.close();
          t.open();
          t.findKey({clientId_});
        },
        [this] { txForm1094c->refresh(); });
  };
  txForm1094c->onEditError = onError;
  txForm1094c->onPostError = onError;
  DataSource1094c = new fvui::DataSource(this);
  // The data source has to exist before the pages are built, because their controls bind to it as
  // they are created.
  DataSource1094c->setDataSet(txForm1094c.get());
  auto* outer = new QVBoxLayout(this);
  Pages = new QTabWidget(this);
  outer->addWidget(Pages);
  for (const char* title : {" Part I ", " Part II ", " Part III ", " Part IV "}) {
    auto* page = new QWidget(Pages);
    Pages->addTab(page, QString::fromLatin1(title));
  }
  // The page positions 0 to 3 are used as plain numbers elsewhere: the tab change below, the field
  // filter for Part III and the messages in btApplyClick. Moving a tab means changing those as
  // well.
  BuildPartI(Pages->widget(0));
  BuildPartII(Pages->widget(1));
  BuildPartIII(Pages->widget(2));
  BuildPartIV(Pages->widget(3));
  // The member list is read again whenever Part IV is opened, so it shows changes made since the
  // last visit.
  connect(Pages, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 3) RefreshALEMembers();
  });

  auto* buttons = new QHBoxLayout;
  // The sign of arrow picks the direction of an arrow button; 0 gives an ordinary button with its
  // caption.
  auto button = [this, buttons](const char* name, const QString& caption, const QString& hint,
                                int arrow = 0) {
    // The tab arrows are flat shadow buttons whose face sinks when pressed.
    QPushButton* b = arrow ? NewArrowButton(this, arrow > 0) : new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    buttons->addWidget(b);
    return b;
  };
  btPrior = button("btPrior", QString(), QStringLiteral("Prior tab"), -1);
  btNext = button("btNext", QString(), QStringLiteral("Next tab"), 1);
  btInstructions = button("btInstructions", QStringLiteral("IRS Instructions"), QString());
  buttons->addStretch();
  btApply = button("btApply", QStringLiteral("&Apply"), QString());
  btOK = button("btOK", QStringLiteral("&OK"), QString());
  btCancel = button("btCancel", QStringLiteral("Cancel"), QString());
  outer->addLayout(buttons);
  connect(btPrior, &QPushButton::clicked, this, [this] { TurnPage(-1); });
  connect(btNext, &QPushButton::clicked, this, [this] { TurnPage(1); });
  connect(btInstructions, &QPushButton::clicked, this, fvui::guarded([] {
            if (fvMain)
              if (TfvHelpCommands* help = HelpCommandsOf(*fvMain)) help->pnInformationClick();
          }));
  connect(btApply, &QPushButton::clicked, this, fvui::guarded([this] { btApplyClick(); }));
  // The dialog closes only when btApplyClick returns true, so a failed check leaves it open at the
  // field in question.
  connect(btOK, &QPushButton::clicked, this, fvui::guarded([this] {
            if (btApplyClick()) accept();
          }));
  connect(btCancel, &QPushButton::clicked, this, fvui::guarded([this] {
            // While the row is being edited this button reads "Restore": it offers to drop the
            // changes and, whatever the answer, leaves the dialog open. Only a click with no edit
            // under way closes the dialog.
            if (txForm1094c->state() == fvdb::DatasetState::Edit) {
              if (Vexmo::ConfirmCancelChanges()) txForm1094c->cancel();
              return;
            }
            reject();
          }));
  // These boxes and buttons are found by object name among the children, so this part has to come
  // after the pages are built.
  auto* dge = findChild<QCheckBox*>(QStringLiteral("chDGE"));
  auto* group = findChild<QCheckBox*>(QStringLiteral("chMGroup"));
  const QList<QPushButton*> aleManage = {findChild<QPushButton*>(QStringLiteral("btALEManage")),
                                         findChild<QPushButton*>(QStringLiteral("btALEManage4"))};
  auto* dgeManage = findChild<QPushButton*>(QStringLiteral("btDGEManage"));
  // The callback is optional. The list is reloaded after it returns, because the members may have
  // changed.
  auto manageAle = [this] {
    if (OnManageALE) OnManageALE();
    RefreshALEMembers();
  };
  connect(dgeManage, &QPushButton::clicked, this, fvui::guarded([this] {
            if (OnManageDGE) OnManageDGE();
          }));
  for (QPushButton* b : aleManage) connect(b, &QPushButton::clicked, this, fvui::guarded(manageAle));
  // What follows the client's row as it is loaded, restored or ticked: the DGE "Manage" with
  // the DGE box, both ALE "Manage" buttons with the group box, and the forms submitted (0 for a
  // corrected transmittal, else the computed count).
  auto followRow = [this, dgeManage, aleManage] {
    fvdb::Table& t = *txForm1094c;
    auto flag = [&t](const char* column) {
      // A closed or empty table counts as unticked, so the "Manage" buttons stay disabled until a
      // row is loaded.
      return t.active() && !t.isEmpty() && t.fieldByName(QString::fromLatin1(column)).asBoolean();
    };
    dgeManage->setEnabled(flag("DGE"));
    for (QPushButton* b : aleManage) b->setEnabled(flag("MGroup"));
    // With 25 returns computed the label shows 25, and 0 as soon as Corrected is ticked;
    // ComputedCount itself is untouched, so clearing the box brings 25 back.
    lbFormsComputed->setText(QString::number(flag("Corrected") ? 0 : ComputedCount));
  };
  connect(DataSource1094c, &fvui::DataSource::stateChanged, this, [this, followRow] {
    UpdateButtons();
    followRow();
  });
  connect(DataSource1094c, &fvui::DataSource::dataChanged, this,
          [followRow](fvdb::Field*) { followRow(); });
  connect(dge, &QAbstractButton::toggled, this, followRow);
  connect(group, &QAbstractButton::toggled, this, followRow);
  connect(findChild<QCheckBox*>(QStringLiteral("chCorrected")), &QAbstractButton::toggled, this,
          followRow);
  // Leaving a field of Part III applies the rules of its column.
  for (QWidget* w : Pages->widget(2)->findChildren<QWidget*>())
    if (qobject_cast<fvui::DbEdit*>(w) || qobject_cast<fvui::DbCheckBox*>(w)) w->installEventFilter(this);
  // The signal comes from the application, not from this dialog's widgets, so the connection is
  // kept for the destructor to cut before the fields are destroyed.
  focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                        [this](QWidget*, QWidget* now) { UpdateCues(now); });
  InstallUserEntryKeys(this);  // Enter moves to the next field, as the user's settings say
  fm1094COptions = this;
}

// The employer's name is set here and again in showEvent, so a dialog shown a second time has the
// current name.
void Tfm1094COptions::BuildPartI(QWidget* page) {
  auto* l = new QVBoxLayout(page);
  lbEmployer = new QLabel(aca::AirClientText("Name1"), page);
  lbEmployer->setObjectName(QStringLiteral("lbEmployer"));
  QFont bold = lbEmployer->font();
  bold.setBold(true);
  lbEmployer->setFont(bold);
  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("Name of ALE Member (Employer):"), page));
  name->addWidget(lbEmployer, 1);
  l->addLayout(name);
  auto* corrected = OptGroup(page, "gbCorrected", QStringLiteral(" &Corrected "));
  auto* cl = new QHBoxLayout(corrected);
  auto* chCorrected = OptCheck(DataSource1094c, corrected, QStringLiteral("Corrected"),
                               QStringLiteral("Corrected"));
  cl->addWidget(chCorrected);
  l->addWidget(corrected);
  // The cue is added after the group has its contents, because AddCue fixes the text colour only
  // of the children present at that moment.
  AddCue({chCorrected}, corrected);
  const OptManaged dge = OptManagedGroup(
      DataSource1094c, page, "gbDGE", QStringLiteral(" &Designated Government Entity (DGE) "),
      QStringLiteral("DGE"), QStringLiteral("Designated Government Entity (DGE)"), "btDGEManage");
  l->addWidget(dge.Group);
  AddCue({dge.Check, dge.Manage}, dge.Group);
  auto* aTran = OptCheck(DataSource1094c, page, QStringLiteral("ATran"),
                         QStringLiteral("If this is the Authoritative Transmittal, check this box =>"));
  l->addWidget(aTran);
  // The box is both area and caption here: its own text turns red while it has the focus.
  AddCue({aTran}, aTran);
  auto* computed = new QHBoxLayout;
  computed->addWidget(new QLabel(
      QStringLiteral("Total number of Forms 1095-C submitted with this transmittal =>"), page));
  // This label has no column behind it. Its number comes from ComputedCount, through
  // SetComputedCount and the handler that follows the row.
  lbFormsComputed = new QLabel(QStringLiteral("0"), page);
  lbFormsComputed->setObjectName(QStringLiteral("lbFormsComputed"));
  computed->addWidget(lbFormsComputed);
  computed->addStretch();
  l->addLayout(computed);
  l->addWidget(OptText(
      page, QStringLiteral("lbPartIText"),
      QStringLiteral(
          "Each ALE Member files one Authoritative Transmittal: the transmittal that reports the "
          "employer-level data of Parts II, III and IV for all of the member's full-time "
          "employees, whether its Forms 1095-C are filed with it or with other transmittals.\n\n"
          "Check Corrected only when this transmittal corrects information of an Authoritative "
          "Transmittal already filed; a corrected transmittal is filed without Forms 1095-C and "
          "only an Authoritative Transmittal can be corrected.\n\n"
          "Check the DGE box when a Designated Government Entity files on behalf of the "
          "employer, and enter its information with Manage.")));
  l->addStretch();
}

// Places the total count, the group membership flag and the certifications. The total typed here
// is the one btApplyClick compares with the computed count.
void Tfm1094COptions::BuildPartII(QWidget* page) {
  auto* l = new QVBoxLayout(page);
  auto* total = new QHBoxLayout;
  total->addWidget(new QLabel(
      QStringLiteral("Total number of Forms 1095-C filed by and/or on behalf of ALE Member"), page));
  total->addWidget(OptCount(DataSource1094c, page, QStringLiteral("TotalALE")));
  total->addStretch();
  l->addLayout(total);
  const OptManaged group = OptManagedGroup(
      DataSource1094c, page, "gbMGroup", QStringLiteral(" Aggretated ALE &Group Member "),
      QStringLiteral("MGroup"), QStringLiteral("Aggregated ALE Group Member"), "btALEManage");
  l->addWidget(group.Group);
  AddCue({group.Check, group.Manage}, group.Group);
  auto* certs = OptGroup(page, "gbCertifications", QStringLiteral(" &Certifications of Eligibility "));
  auto* cl = new QVBoxLayout(certs);
  QList<QWidget*> certBoxes;
  // Each pair is a Boolean column and its caption. Adding one needs that column in the T94C table,
  // since the box is bound to it by name.
  const std::pair<const char*, const char*> certifications[] = {
      {"QOM", "A. Qualifying Offer Method"},
      {"QOMT", "B. Qualifying Offer Method Transition Relief"},
      {"S4980", "C. Section 4980H Transition Relief"},
      {"OM98", "D. 98% Offer Method"}};
  for (const auto& [field, text] : certifications) {
    auto* b = OptCheck(DataSource1094c, certs, QString::fromLatin1(field), QString::fromLatin1(text));
    cl->addWidget(b);
    certBoxes << b;
  }
  l->addWidget(certs);
  AddCue(certBoxes, certs);
  // Left empty because the text contains the number of forms; SetComputedCount fills it in.
  lbPartIIText = OptText(page, QStringLiteral("lbPartIIText"), QString());
  l->addWidget(lbPartIIText);
  l->addWidget(OptText(
      page, QStringLiteral("lbPartIINotes"),
      QStringLiteral("Check Aggregated ALE Group Member when the employer was a member of an "
                     "aggregated ALE group in any month of the year; the other members are listed "
                     "in Part IV. Check each certification of eligibility the employer meets; a "
                     "certification may change what the employer reports in Part III.")));
  l->addStretch();
}

// Lays out one panel for each month slot under a separate row of headings. Nothing but the shared
// widths in kOptWidths keeps headings and fields in line, so a width must be changed there and not
// on a single control.
void Tfm1094COptions::BuildPartIII(QWidget* page) {
  auto* l = new QVBoxLayout(page);
  auto* title = new QLabel(QStringLiteral(" ALE Member Information - Monthly "), page);
  title->setObjectName(QStringLiteral("lbPartIIITitle"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  l->addWidget(title);
  // Column headings: (a) over its Y and N headings, then (b) to (e).
  auto* heads = new QHBoxLayout;
  heads->setSpacing(0);
  auto heading = [page](const char* name, const QString& text, int width) {
    auto* h = new QLabel(text, page);
    h->setObjectName(QString::fromLatin1(name));
    h->setWordWrap(true);
    h->setAlignment(Qt::AlignCenter);
    h->setFixedWidth(width);
    return h;
  };
  heads->addSpacing(kOptWidths[0]);
  auto* columnA = new QVBoxLayout;
  // The heading spans the Y and N columns beneath it: 34 + 34 = 68.
  QLabel* headA = heading("lbColumnA", QStringLiteral("(a) MEC Offer Indicator"),
                          kOptWidths[1] + kOptWidths[2]);
  columnA->addWidget(headA);
  auto* yn = new QHBoxLayout;
  yn->setSpacing(0);
  QLabel* headY = heading("lbColumnY", QStringLiteral("Y"), kOptWidths[1]);
  QLabel* headN = heading("lbColumnN", QStringLiteral("N"), kOptWidths[2]);
  yn->addWidget(headY);
  yn->addWidget(headN);
  columnA->addLayout(yn);
  heads->addLayout(columnA);
  QLabel* headB = heading("lbColumnB", QStringLiteral("(b) F/T Employee Count"), kOptWidths[3]);
  QLabel* headC = heading("lbColumnC", QStringLiteral("(c) Total Employee Count"), kOptWidths[4]);
  QLabel* headD = heading("lbColumnD", QStringLiteral("(d) ALE Group Indicator"), kOptWidths[5]);
  QLabel* headE = heading("lbColumnE", QStringLiteral("(e) 4980H Transition Relief Indicator"),
                          kOptWidths[6]);
  for (QLabel* h : {headB, headC, headD, headE}) heads->addWidget(h);
  heads->addStretch();
  l->addLayout(heads);
  // Collects the fields of each column over all rows, in the order Y, N, (b), (c), (d), (e), for
  // the column cues added after the loop.
  QList<QWidget*> columns[6];
  for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
    auto* panel = new TOptRowPanel(page);
    panel->setObjectName(QStringLiteral("pnMonth%1").arg(slot));
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(0);
    auto* caption = new QLabel(QString::fromLatin1(kOptMonthNames[slot]), panel);
    caption->setObjectName(QStringLiteral("lbMonth%1").arg(slot));
    // The caption is 92 wide against the 96 left free in the heading row, because the panel's own
    // margin already shifts its contents to the right.
    caption->setFixedWidth(kOptWidths[0] - 4);
    row->addWidget(caption);
    QList<QWidget*> fields;
    for (const char* mec : {"MECY", "MECN"}) {
      auto* b = OptCheck(DataSource1094c, panel, OptColumn(slot, mec), QString());
      // The fourth letter tells the two columns apart: the "Y" of MECY selects width 1, the "N" of
      // MECN width 2.
      b->setFixedWidth(kOptWidths[mec[3] == 'Y' ? 1 : 2]);
      row->addWidget(b);
      fields << b;
      // One of Y and N in a row.
      connect(b, &QAbstractButton::clicked, this, [this, slot, mec](bool on) {
        // The clicked signal comes from the user's action and not from a change made by the
        // program, so clearing the partner box does not set off this handler in turn. Unticking a
        // box leaves the other alone, so both may be empty.
        if (!on || txForm1094c->state() != fvdb::DatasetState::Edit) return;
        // The partner is cleared in the row and not in its check box: ticking MECY writes false to
        // MECN of the same slot, and the other way round.
        txForm1094c->fieldByName(OptColumn(slot, mec[3] == 'Y' ? "MECN" : "MECY")).setAsBoolean(false);
      });
    }
    auto* ftc = OptCount(DataSource1094c, panel, OptColumn(slot, "FTC"));
    auto* tec = OptCount(DataSource1094c, panel, OptColumn(slot, "TEC"));
    auto* agi = OptCheck(DataSource1094c, panel, OptColumn(slot, "AGI"), QString());
    auto* tri = new fvui::DbEdit(panel);
    tri->setObjectName(QStringLiteral("ed") + OptColumn(slot, "TRI"));
    tri->setMaxLength(1);
    tri->setCharCase(fvui::CharCase::Upper);
    // Lower case letters are let through because the edit turns them into upper case. An empty
    // field is allowed.
    tri->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[ABab]?")), tri));
    tri->bind(DataSource1094c, OptColumn(slot, "TRI"));
    const QList<QWidget*> rest = {ftc, tec, agi, tri};
    for (int i = 0; i < rest.size(); ++i) {
      // The width and the gap after a field add up to its column: (b) is 104 + 8 = 112 and (e) is
      // 142 + 8 = 150. The check box of column (d), at i = 2, takes the full 112 and has no gap.
      rest[i]->setFixedWidth(kOptWidths[3 + i] - (i == 2 ? 0 : 8));
      row->addWidget(rest[i]);
      if (i != 2) row->addSpacing(8);
      fields << rest[i];
    }
    row->addStretch();
    // The first field is the Y box, which gets the focus when the panel itself is clicked.
    panel->First = fields.first();
    l->addWidget(panel);
    // Each field serves two cues: this one for the caption of its month, and one for its column
    // heading after the loop.
    AddCue(fields, caption);
    for (int c = 0; c < 6; ++c) columns[c] << fields[c];
  }
  // Heading (a) is the caption of two areas, and the third argument marks which of Y and N is
  // meant.
  AddCue(columns[0], headA, headY);
  AddCue(columns[1], headA, headN);
  AddCue(columns[2], headB);
  AddCue(columns[3], headC);
  AddCue(columns[4], headD);
  AddCue(columns[5], headE);
  l->addWidget(OptText(
      page, QStringLiteral("lbPartIIIText"),
      QStringLiteral("Use the 12 Months row when an entry is the same for every month of the "
                     "year; otherwise make the entries month by month. An entry of the 12 Months "
                     "row clears the monthly entries of its column. Column (e) takes A or B.")));
  l->addStretch();
}

// Builds only the empty list and its counter. RefreshALEMembers fills them when the tab is opened
// or after "Manage".
void Tfm1094COptions::BuildPartIV(QWidget* page) {
  auto* l = new QVBoxLayout(page);
  lvALE = new QTreeWidget(page);
  lvALE->setObjectName(QStringLiteral("lvALE"));
  lvALE->setHeaderLabels({QStringLiteral("ALE Group Member"), QStringLiteral("EIN")});
  l->addWidget(lvALE);
  auto* members = new QHBoxLayout;
  members->addWidget(new QLabel(QStringLiteral("Members"), page));
  TotalALEMembers = new QLabel(QStringLiteral("0"), page);
  TotalALEMembers->setObjectName(QStringLiteral("TotalALEMembers"));
  members->addWidget(TotalALEMembers);
  members->addStretch();
  auto* manage = new QPushButton(QStringLiteral("Manage"), page);
  // The name differs from the button on Part II, so that the constructor can find both and connect
  // them to the same action.
  manage->setObjectName(QStringLiteral("btALEManage4"));
  manage->setAutoDefault(false);
  members->addWidget(manage);
  l->addLayout(members);
  l->addWidget(OptText(
      page, QStringLiteral("lbPartIVText"),
      QStringLiteral("The other members of the employer's aggregated ALE group, at most 30, "
                     "those with the most full-time employees first. Keep the list with "
                     "Manage.")));
}

void Tfm1094COptions::AddCue(QList<QWidget*> area, QWidget* caption, QWidget* emphasis) {
  // A group's caption turns red, not the texts inside it: they keep their own colour.
  if (qobject_cast<QGroupBox*>(caption))
    for (QWidget* child : caption->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // A colour set on the child itself takes precedence over the one inherited from the group
      // box, so the later change of the group's palette does not reach it.
      QPalette p = child->palette();
      p.setColor(QPalette::WindowText, palette().color(QPalette::WindowText));
      child->setPalette(p);
    }
  cues_.push_back({std::move(area), caption, emphasis});
}

void Tfm1094COptions::UpdateCues(QWidget* focus) {
  // A caption may serve several areas (column (a) heads its Y and N boxes): it is red while the
  // focus is in any of them.
  QHash<QWidget*, bool> red, emphasised;
  // The results are gathered for all cues before anything is painted; otherwise a later area
  // without the focus would undo the red of an earlier one. With the focus in an N box, the Y area
  // gives false and the N area true, so heading (a) is red, N is bold and underlined, and Y is
  // plain.
  for (const Cue& c : cues_) {
    bool on = false;
    // The ancestor test covers a control whose inner widget has the focus. When no widget has it,
    // focus is null and the captions return to their normal look.
    for (QWidget* w : c.area)
      if (focus && (w == focus || w->isAncestorOf(focus))) on = true;
    red[c.caption] = red.value(c.caption) || on;
    if (c.emphasis) emphasised[c.emphasis] = emphasised.value(c.emphasis) || on;
  }
  const QColor text = palette().color(QPalette::WindowText);
  for (auto it = red.cbegin(); it != red.cend(); ++it) {
    QPalette p = it.key()->palette();
    p.setColor(QPalette::WindowText, it.value() ? QColor(Qt::red) : text);
    it.key()->setPalette(p);
  }
  for (auto it = emphasised.cbegin(); it != emphasised.cend(); ++it) {
    QFont f = it.key()->font();
    f.setBold(it.value());
    f.setUnderline(it.value());
    it.key()->setFont(f);
  }
}

void Tfm1094COptions::TurnPage(int step) {
  const int n = Pages->count();
  // Adding n keeps the left side from going negative, so the pages wrap around. With four tabs,
  // one step back from page 0 gives (0 - 1 + 4) % 4 = 3, and one step on from page 3 gives 8 % 4 =
  // 0.
  Pages->setCurrentIndex((Pages->currentIndex() + step + n) % n);
}

Tfm1094COptions::~Tfm1094COptions() {
  // The fields go with the dialog's children after this body; their focus moves no more cues.
  disconnect(focusWatch_);
  // An exception leaving a destructor would end the program, so errors from the table are
  // swallowed. An edit still open at this point is dropped without a question; done asks about it
  // earlier.
  try {
    if (txForm1094c->active()) {
      if (txForm1094c->state() != fvdb::DatasetState::Browse) txForm1094c->cancel();
      txForm1094c->close();
    }
  } catch (const std::exception&) {
  }
  // Cleared only if it still points to this dialog, so that a newer one registered meanwhile keeps
  // its place.
  if (fm1094COptions == this) fm1094COptions = nullptr;
}

// Call this before Execute: OpenClientRow offers the count as the starting total, and btApplyClick
// takes it as the lowest total an authoritative transmittal may have.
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

// The list gets a line for each entry of the array and the label the real number, so four members
// give four filled lines, 26 blank ones and the count 4.
void Tfm1094COptions::RefreshALEMembers() {
  const int n = LoadALEMembers(members_, true);
  TotalALEMembers->setText(QString::number(n));
  lvALE->clear();
  for (const aca::TALEMember& m : members_)
    new QTreeWidgetItem(lvALE, QStringList{m.Name1, m.EIN});
}

// Leaves the table open on the client's row, creating the row if there is none. Any row already
// open is closed first, and the index has to be chosen before the key search that depends on it.
void Tfm1094COptions::OpenClientRow() {
  fvdb::Table& t = *txForm1094c;
  if (t.active()) t.close();
  t.setIndexName(QStringLiteral("IX_ID"));
  t.open();
  if (!t.findKey({clientId_})) {
    t.append();
    // A new row starts with its Boolean columns false and its Integer columns 0 rather than null.
    // Calculated fields are passed over, as they are not for storing values.
    for (fvdb::Field* f : t.fields()) {
      if (f->isCalculated()) continue;
      if (f->dataType() == fvdb::FieldType::Boolean) f->setAsBoolean(false);
      if (f->dataType() == fvdb::FieldType::Integer) f->setAsInteger(0);
    }
    t.fieldByName(QStringLiteral("Id")).setAsString(clientId_);
    // Posting at once ends the insert, so the dialog opens with nothing pending and Apply
    // disabled.
    t.post();
  }
  // A total of 0 is taken as not yet entered and replaced with the computed count: with 25 forms 0
  // becomes 25, while a stored 30 is kept. The change is posted here, so canceling the dialog
  // later does not take it back.
  if (ComputedCount > 0 && t.fieldByName(QStringLiteral("TotalALE")).asInteger() == 0 &&
      t.state() == fvdb::DatasetState::Browse) {
    t.edit();
    t.fieldByName(QStringLiteral("TotalALE")).setAsInteger(ComputedCount);
    t.post();
  }
}

// The row is loaded before the dialog appears. The result is true only when the user leaves with
// OK, which means that btApplyClick succeeded.
bool Tfm1094COptions::Execute() {
  OpenClientRow();
  return fvui::prompter().execDialog(*this) == QDialog::Accepted;
}

void Tfm1094COptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Execute has normally opened the row already; this covers a dialog that is shown directly.
  if (!txForm1094c->active()) OpenClientRow();
  lbEmployer->setText(aca::AirClientText("Name1"));
  // A dialog that is shown again starts on Part I, whichever page it was left on.
  Pages->setCurrentIndex(0);
  UpdateButtons();
  if (auto* dge = findChild<QCheckBox*>(QStringLiteral("chDGE"))) dge->setFocus();
}

// The caption follows the same test as the button's click handler: "Restore" while the row is
// being edited, "Cancel" otherwise. Run it after any step that may start or end an edit.
void Tfm1094COptions::UpdateButtons() {
  const bool editing = txForm1094c->active() && txForm1094c->state() == fvdb::DatasetState::Edit;
  btApply->setEnabled(editing);
  btCancel->setText(editing ? QStringLiteral("Restore") : QStringLiteral("Cancel"));
}

// Applies the 12 Months row, slot 0, to slots 1 to 12, column by column. An entry there clears the
// months below it, but a monthly entry never clears the 12 Months row. For example, 50 in FTC of
// slot 0 sets the twelve monthly counts to 0, while 0 leaves them alone. Outside an edit it does
// nothing, so merely moving the focus changes no data.
void Tfm1094COptions::ApplyMonthlyRules() {
  fvdb::Table& t = *txForm1094c;
  if (t.state() != fvdb::DatasetState::Edit) return;
  auto f = [&t](int slot, const char* suffix) -> fvdb::Field& {
    return t.fieldByName(OptColumn(slot, suffix));
  };
  // Y and N are one column to this rule: either of them in the 12 Months row clears both boxes of
  // each month.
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

// Runs the checks, then saves. A failed check turns to the page concerned, shows a message, puts
// the focus on the field and returns false with nothing posted. The result is also true when there
// was nothing to save, so OK can close an unchanged dialog.
bool Tfm1094COptions::btApplyClick() {
  fvdb::Table& t = *txForm1094c;
  const bool corrected = t.fieldByName(QStringLiteral("Corrected")).asBoolean();
  const bool authoritative = t.fieldByName(QStringLiteral("ATran")).asBoolean();
  if (corrected && !authoritative) {
    Pages->setCurrentIndex(0);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("Only the ") + "Authoritative Transmittal" + " can be corrected!",
        QStringLiteral("Authoritative Transmittal"), Vexmo::mbsOK, Vexmo::mdbFirst,
        Vexmo::miStop);
    if (auto* b = findChild<QCheckBox*>(QStringLiteral("chCorrected"))) b->setFocus();
    return false;
  }
  // With 25 forms computed, a total of 20 is refused and 25 is accepted. A transmittal that is not
  // authoritative skips this check.
  if (authoritative && t.fieldByName(QStringLiteral("TotalALE")).asInteger() < ComputedCount) {
    Pages->setCurrentIndex(1);
    Vexmo::MessageBoxTopMost(
        QStringLiteral("The total number of forms filed cannot be less than %1.").arg(ComputedCount),
        QStringLiteral("Authoritative Transmittal"), Vexmo::mbsOK, Vexmo::mdbFirst,
        Vexmo::miWarning);
    if (QWidget* e = findChild<QWidget*>(QStringLiteral("edTotalALE"))) e->setFocus();
    return false;
  }
  // The monthly rules run once more just before the post, so the saved row obeys them even if the
  // last field has not lost the focus yet.
  if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert) {
    ApplyMonthlyRules();
    t.post();
  }
  UpdateButtons();
  return true;
}

bool Tfm1094COptions::eventFilter(QObject* watched, QEvent* event) {
  // The filter sits only on the edits and check boxes of Part III, so leaving a field on another
  // page does not come through here.
  if (event->type() == QEvent::FocusOut) {
    try {
      // The field left keeps its value first: the rules of its column see what was typed.
      if (auto* edit = qobject_cast<fvui::DbEdit*>(watched)) edit->link().commit();
      // Errors are caught because an exception must not pass through Qt's event handling. The
      // event then goes on to the base class, so the field still gets its own focus handling.
      ApplyMonthlyRules();
    } catch (const std::exception&) {
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Both accept and reject end here, and so do Esc and the window's close button, which makes this
// the one place that guards unsaved changes. After OK the row has already been posted.
void Tfm1094COptions::done(int result) {
  fvdb::Table& t = *txForm1094c;
  if (result != QDialog::Accepted && t.active() &&
      (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert)) {
    // Returning without calling the base class keeps the dialog open, with the edit still in
    // progress.
    if (!Vexmo::ConfirmCancelChanges()) return;
    t.cancel();
  }
  QDialog::done(result);
}
