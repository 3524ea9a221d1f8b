// The Form 1095-B window: its description and its registration with the form openers.
#include "forms/1095b/fm1095B.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QPlainTextEdit>
#include <QToolButton>

#include "controls/DrawHelpers.h"
#include "controls/TaxPanel.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Guard.h"

#include "core/FormCatalog.h"
#include "forms/1095b/AirRun1095B.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "forms/aca/AcaFiles.h"
#include "forms/aca/AirFiles.h"
#include "forms/aca/ACAShared.h"
#include "platform/db/Table.h"
#include "shell/Main.h"
#include "taxchild/FormModule.h"

using namespace fvform;

QPointer<Tfv1095B> fv1095B;

namespace {

// The notice shown while the policy origin's list is dropped down.
const char* const kPolicyOriginNotice = "Depress F1 for Origin of Policy codes";
// A month of coverage holding the focus.
const QColor kMonthInFocus(0xA6, 0xCA, 0xF0);

QString B95Text(const fvdb::Dataset& ds, const char* column) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(column));
  return f ? f->asString().trimmed() : QString();
}

// A column of the active client's row (the sponsor block).
QString B95Client(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && FVDM->Client.active() ? f->asString().trimmed() : QString();
}

bool B95ClientFlag(const char* column) {
  const fvdb::Field* f = FVDM ? FVDM->Client.findField(QString::fromLatin1(column)) : nullptr;
  return f && FVDM->Client.active() && f->asBoolean();
}

TCalcField B95Sponsor(const char* name, int width, std::function<QString()> value) {
  return {QString::fromLatin1(name), fvdb::FieldType::String, width,
          [value](const fvdb::Dataset& r) -> QVariant {
            return SponsorTextIfEmployerCoverage(B95Text(r, "OriginOfPolicy"), value());
          }};
}

TFormDescription Build1095BDescription() {
  TFormDescription d;
  SetIdentity(d, FormIdentity(fi1095B));
  aca::SetAcaCommon(d);
  d.RecipientNoun = QStringLiteral("responsible individual");
  d.FilersHint =
      QStringLiteral("Find all filers who issued a return to this responsible individual");
  d.Title1 = QStringLiteral("Health Coverage");
  d.Title2 = QString();
  d.OMBNumber = QStringLiteral("OMB No. 1545-2252");
  d.ClientSize = QSize(743, 511);  // the window's client area at 96 dpi
  d.PayerCaption = QStringLiteral("Issuer or Other Coverage Provider (Filer)");
  d.PayerTinCaption = QStringLiteral("Employer identification number (EIN)");
  d.PayerHeader.FontMinLines = 3;  // a block of fewer lines keeps its size

  d.Boxes = aca::PersonBoxes(true);
  TBoxControl origin = Ctl("coPolicyOrigin", "OriginOfPolicy", TControlKind::ComboList, 1);
  origin.Items = {"", "A", "B", "C", "D", "E", "F"};
  origin.Hint = QStringLiteral("Depress F1 for codes|");
  origin.HelpContext = 5302;  // F1: the origin-of-policy codes
  d.Boxes.push_back(Box("pnPolicyOrigin", QStringLiteral("Policy Origin"), {origin}, 0, 12, 2));
  d.Boxes.push_back(Box("pnSHOPID", QStringLiteral("SHOP marketplace identifier"),
                        {Ctl("edSHOPID", "SHOPID", TControlKind::UpperEdit, 20)}, 4, 4, 5, true));
  // Part II: the employer that sponsored the coverage, the client's sponsor block in a memo the
  // window puts in the box; it stands under the filer's box, where the filer's EIN stands on
  // the other forms (this window does not show the filer's EIN).
  d.PayerRowSpan = 2;
  TBoxDescription sponsor = Box("pnSponsor", QStringLiteral("Employer (Sponsored)"), {}, 2, 0, 4);
  sponsor.RowSpan = 3;
  sponsor.Hint = QStringLiteral("Click to edit SPONSOR information");
  sponsor.ClickFocuses = false;
  d.Boxes.push_back(sponsor);
  // Months of coverage of the responsible individual.
  for (int slot = 0; slot < aca::kMonthSlots; ++slot) {
    const QString column = aca::MonthColumn(slot);
    TBoxControl c;
    c.Name = QStringLiteral("ch") + column;
    c.Field = column;
    c.Kind = TControlKind::CheckBox;
    c.Caption = slot == 0 ? QStringLiteral("ALL") : aca::MonthCaption(slot);
    TBoxDescription b;
    b.Name = QStringLiteral("pnM") + column;
    b.Caption = slot == 0 ? QStringLiteral("Months of Coverage [ Responsible Individual ]")
                          : QString();
    b.Controls = {c};
    b.Row = 5;
    b.Column = slot + 1;
    d.Boxes.push_back(b);
  }

  d.NewRowValues.push_back({QStringLiteral("Corrected"), false});
  d.FalseFlags = {QStringLiteral("Void"), QStringLiteral("Printed"), QStringLiteral("Foreign")};
  d.FalseFlags += aca::CoverageColumns();
  d.CarriedFields = {QStringLiteral("OriginOfPolicy"), QStringLiteral("SHOPID")};
  d.NameColumns = {QStringLiteral("ResponsibleIndividual")};
  d.ForeignCarryColumns = aca::ForeignAddressColumns();

  // Every post keeps the months in one form (an import's or a restore's too), then a save's
  // checks in order.
  TSaveCheck months;
  months.Place = TSaveCheckPlace::EveryPost;
  months.Run = [](TFormWindow& w) { aca::NormalizeCoverageMonths(*w.txForm); };
  TSaveCheck id;
  id.Control = QStringLiteral("edTIN");
  id.Field = QStringLiteral("TIN");
  id.Place = TSaveCheckPlace::BeforeTinChecks;
  id.Fails = [](const TSaveCheckContext& x) {
    return x.ControlText(QStringLiteral("edTIN")).trimmed().isEmpty() &&
           B95Text(*x.Return, "TIN").isEmpty() &&
           x.Return->fieldByName(QStringLiteral("BirthDate")).isNull();
  };
  id.Message = QStringLiteral("SSN or Date of Birth required");
  TSaveCheck originRequired =
      RequiredEntry("coPolicyOrigin", "OriginOfPolicy", QStringLiteral("Origin of Policy"));
  originRequired.Corrections = TCorrectionsRule::AlsoForCorrections;
  originRequired.Place = TSaveCheckPlace::BeforeTinChecks;
  // The SHOP identifier in the form the IRS takes, periods and all.
  TSaveCheck shop;
  shop.Control = QStringLiteral("edSHOPID");
  shop.Field = QStringLiteral("SHOPID");
  shop.Place = TSaveCheckPlace::BeforeTinChecks;
  shop.Beep = true;
  shop.Fails = [](const TSaveCheckContext& x) {
    const QString typed = x.ControlText(QStringLiteral("edSHOPID")).trimmed();
    const QString value = typed.isEmpty() ? B95Text(*x.Return, "SHOPID") : typed;
    return !value.isEmpty() && !aca::IsValidShopId(value);
  };
  shop.Message = aca::ShopIdFormMessage();
  d.SaveChecks = {months, id, originRequired, shop};
  d.SaveChecks += aca::AcaRequiredEntries();
  d.SaveChecks.push_back(aca::UniqueRecordIdQuestion());

  d.CalcFields = {
      {"TaxpayerID", fvdb::FieldType::String, 11, {}},
      // The same text as TaxpayerID.
      {"SSNumber", fvdb::FieldType::String, 11,
       [](const fvdb::Dataset& r) -> QVariant {
         return aca::AcaTaxpayerIdText(r, fv1095B && fv1095B->MailTruncateTINs);
       }},
      {"ZipCode", fvdb::FieldType::String, 10,
       [](const fvdb::Dataset& r) -> QVariant {
         return Vexmo::JoinWithDash(B95Text(r, "Zip"), B95Text(r, "ZipExt"));
       }},
      {"ResponsibleIndividual", fvdb::FieldType::String, 40,
       [](const fvdb::Dataset& r) -> QVariant {
         return Vexmo::JoinNameParts(B95Text(r, "FirstName"), B95Text(r, "MiddleInitial"),
                                     B95Text(r, "LastName"), B95Text(r, "Suffix"));
       }},
      {"NotCovered", fvdb::FieldType::Boolean, 0,
       [](const fvdb::Dataset& r) -> QVariant { return !aca::AnyCoverageMonth(r); }},
      B95Sponsor("SponsorName", 40, [] { return B95Client("A95BSponsorName1"); }),
      // Masked while Print and Mail writes truncated TINs.
      B95Sponsor("SponsorEIN", 11,
                 [] {
                   const QString ein = B95Client("A95BSponsorEIN");
                   return fv1095B && fv1095B->MailTruncateTINs
                              ? Vexmo::MaskTIN(QStringLiteral("EIN"), ein)
                              : Vexmo::FormatTIN(QStringLiteral("EIN"), ein, false);
                 }),
      B95Sponsor("SponsorStreet", 40, [] { return B95Client("A95BSponsorStreet1"); }),
      B95Sponsor("SponsorCity", 25, [] { return B95Client("A95BSponsorCity"); }),
      B95Sponsor("SponsorState", 25,
                 [] {
                   return B95ClientFlag("A95BSponsorForeign") ? B95Client("A95BSponsorForeignState")
                                                              : B95Client("A95BSponsorState");
                 }),
      B95Sponsor("SponsorZip", 20, [] {
        if (B95ClientFlag("A95BSponsorForeign"))
          return B95Client("A95BSponsorCountryCode") + QLatin1Char(' ') +
                 B95Client("A95BSponsorPostalCode");
        return Vexmo::JoinWithDash(B95Client("A95BSponsorZip"), B95Client("A95BSponsorZipExt"));
      })};

  d.Detail = aca::CoveredIndividualsDetail(false);
  d.EFileRun = &RunAir1095B;  // File > "Electronic Reporting...": the AIR transmittal
  d.FileCommands.push_back(aca::ClientPageCommand(QStringLiteral("Sponsor Information"),
                                                  QStringLiteral("Client ID + Form"), [](bool on) {
                                                    if (fvMain) fvMain->SetClientPageSponsor(on);
                                                  }));
  TFileCommand manage;
  manage.Caption = QStringLiteral("Manage Covered Individuals");
  manage.After = QStringLiteral("Sponsor Information");
  // Offered whenever the file holds a return, whatever the return's state (the "&Manage"
  // button keeps to browsing). A new return is saved first (its checks run), so the covered
  // individuals entered belong to a return on file and never to one cancelled later.
  manage.Run = [](TFormWindow& w) {
    if (w.txForm->state() == fvdb::DatasetState::Insert) w.txForm->post();
    w.ShowDetailDialog(true);
  };
  manage.Enabled = [](const TFormWindow& w) {
    return w.txForm->active() && w.txForm->recordCount() > 0 && !w.Busy();
  };
  d.FileCommands.push_back(manage);
  fvform::SetHelpContexts(d, fvform::CommonBoxHelpContexts());
  d.WindowHelpContext = 5129;  // the form's own topic (F1 on the window)
  return d;
}

}  // namespace

QString SponsorTextIfEmployerCoverage(const QString& originOfPolicy, const QString& text) {
  const QString origin = originOfPolicy.trimmed().toUpper();
  return origin == QLatin1String("A") || origin == QLatin1String("B") ? text : QString();
}

const TFormDescription& Form1095BDescription() {
  static const TFormDescription description = Build1095BDescription();
  return description;
}

Tfv1095B::Tfv1095B(QWidget* parent) : TAcaWindow(Form1095BDescription(), parent) {
  // The issuer's EIN is not shown in this window; the sponsor's box takes its place.
  if (TTaxPanel* tin = Box(QStringLiteral("pnPayerTIN"))) tin->hide();
  if (TTaxPanel* box = Box(QStringLiteral("pnSponsor"))) {
    memoSponsorInformation = new QPlainTextEdit(box);
    memoSponsorInformation->setObjectName(QStringLiteral("memoSponsorInformation"));
    memoSponsorInformation->setReadOnly(true);
    memoSponsorInformation->setFrameShape(QFrame::NoFrame);
    memoSponsorInformation->setFocusPolicy(Qt::ClickFocus);
    memoSponsorInformation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoSponsorInformation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memoSponsorInformation->setToolTip(box->toolTip());
    if (box->layout()) box->layout()->addWidget(memoSponsorInformation);
    box->setCursor(Qt::PointingHandCursor);
    box->installEventFilter(this);
    memoSponsorInformation->viewport()->installEventFilter(this);
    memoSponsorInformation->installEventFilter(this);  // leaving it refreshes the header
  }
  // The filer's and the sponsor's blocks share the height of the rows beside them: each memo
  // as high as four lines of its largest font.
  for (QPlainTextEdit* memo : {memoClientInformation, memoSponsorInformation})
    if (memo) {
      QFont big = memo->font();
      big.setPointSize(10);
      memo->setMinimumHeight(4 * QFontMetrics(big).lineSpacing() +
                             2 * int(memo->document()->documentMargin()) + 2);
    }
  sbSponsor = new QToolButton(this);
  sbSponsor->setObjectName(QStringLiteral("sbSponsor"));
  sbSponsor->setText(QStringLiteral("Sponsor"));
  sbSponsor->setToolTip(QStringLiteral("Sponsor Information"));
  sbSponsor->setFocusPolicy(Qt::NoFocus);
  connect(sbSponsor, &QToolButton::clicked, this,
          fvui::guarded([this] { muMainFileSponsorInformationClick(); }));
  InsertRecordLineButton(sbSponsor, sbNotes);
  if (auto* origin = qobject_cast<QComboBox*>(Control(QStringLiteral("coPolicyOrigin")))) {
    connect(origin, &QComboBox::currentTextChanged, this, [this] { coPolicyOriginChange(); });
    // The list's popup: its showing and hiding are the drop-down and the close-up.
    origin->view()->window()->installEventFilter(this);
  }
  connect(DataSource, &fvui::DataSource::dataChanged, this, [this] { coPolicyOriginChange(); });
  // The months of coverage: their boxes white on the panel's button face; the focus in one of
  // them colours the whole panel and turns that month sky blue.
  for (int slot = 0; slot < aca::kMonthSlots; ++slot)
    if (QWidget* month = Control(QStringLiteral("ch") + aca::MonthColumn(slot))) {
      month->setAutoFillBackground(true);
      month->setBackgroundRole(QPalette::Window);  // the box's own colour, not a button's
      pnMJTDExit(month);
      month->installEventFilter(this);
    }
  pnMonthsOfCoverageExit();
  RefreshPayerHeader();
  coPolicyOriginChange();
}

bool Tfv1095B::IsMonthOfCoverage(const QString& controlName) {
  for (int slot = 0; slot < aca::kMonthSlots; ++slot)
    if (controlName == QStringLiteral("ch") + aca::MonthColumn(slot)) return true;
  return false;
}

QList<TTaxPanel*> Tfv1095B::MonthsOfCoverage() const {
  QList<TTaxPanel*> panel;
  for (int slot = 0; slot < aca::kMonthSlots; ++slot)
    if (TTaxPanel* box = Box(QStringLiteral("pnM") + aca::MonthColumn(slot)))
      panel << box;
  return panel;
}

void Tfv1095B::pnMonthsOfCoverageEnter() {
  const QPalette& system = QApplication::palette();
  for (TTaxPanel* box : MonthsOfCoverage()) {
    box->setColor(system.color(QPalette::Active, QPalette::Highlight));
    box->setFontColor(system.color(QPalette::Active, QPalette::HighlightedText));
    box->setBevelInner(bvLowered);
  }
}

void Tfv1095B::pnMonthsOfCoverageExit() {
  for (TTaxPanel* box : MonthsOfCoverage()) {
    box->setColor(clBtnFace());
    box->setFontColor(Qt::black);
    box->setBevelInner(bvNone);
  }
}

void Tfv1095B::pnMJTDEnter(QWidget* month) {
  QPalette p = month->palette();
  p.setColor(QPalette::Window, kMonthInFocus);
  month->setPalette(p);
}

void Tfv1095B::pnMJTDExit(QWidget* month) {
  QPalette p = month->palette();
  p.setColor(QPalette::Window, Qt::white);
  month->setPalette(p);
}

bool Tfv1095B::RefreshPayerHeader() {
  const bool found = TAcaWindow::RefreshPayerHeader();
  if (!memoSponsorInformation) return found;
  const QStringList lines = ClientBlockLines(
      {{QStringLiteral("A95BSponsorName1"), QStringLiteral("A95BSponsorName2"),
        QStringLiteral("A95BSponsorStreet1"), QStringLiteral("A95BSponsorStreet2")},
       QStringLiteral("A95BSponsorForeign"),
       {QStringLiteral("A95BSponsorCity"), QStringLiteral("A95BSponsorForeignState"),
        QStringLiteral("A95BSponsorPostalCode")},
       {QStringLiteral("A95BSponsorCity"), QStringLiteral("A95BSponsorState"),
        QStringLiteral("A95BSponsorZip"), QStringLiteral("A95BSponsorZipExt")}});
  memoSponsorInformation->setPlainText(lines.join(QLatin1Char('\n')));
  // 10 points for three or four lines, 8 for more; a shorter block keeps its size.
  if (lines.size() >= 3) {
    QFont f = memoSponsorInformation->font();
    f.setPointSize(lines.size() > 4 ? 8 : 10);
    memoSponsorInformation->setFont(f);
  }
  return found;
}

void Tfv1095B::muMainFileSponsorInformationClick() {
  if (QAction* item = MenuItem(QStringLiteral("Sponsor Information"))) item->trigger();
}

void Tfv1095B::coPolicyOriginDropDown() {
  if (fvMain) fvMain->ShowMessageWindow(QString::fromLatin1(kPolicyOriginNotice));
}

void Tfv1095B::coPolicyOriginCloseUp() {
  if (fvMain) fvMain->ShowMessageWindow(QString());
}

void Tfv1095B::coPolicyOriginChange() {
  if (!memoSponsorInformation) return;
  const QString origin = ControlText(QStringLiteral("coPolicyOrigin")).trimmed().toUpper();
  memoSponsorInformation->setVisible(origin == QLatin1String("A") ||
                                     origin == QLatin1String("B"));
}

bool Tfv1095B::eventFilter(QObject* watched, QEvent* event) {
  // A month's box: the focus leaving one month for the next leaves the panel coloured.
  if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
      watched->isWidgetType() && IsMonthOfCoverage(watched->objectName()))
    if (auto* month = static_cast<QWidget*>(watched)) {
      if (event->type() == QEvent::FocusIn) {
        pnMonthsOfCoverageEnter();
        pnMJTDEnter(month);
      } else {
        pnMJTDExit(month);
        pnMonthsOfCoverageExit();
      }
    }
  if (memoSponsorInformation) {
    if (event->type() == QEvent::MouseButtonRelease &&
        (watched == memoSponsorInformation->viewport() ||
         watched == Box(QStringLiteral("pnSponsor")))) {
      fvui::runGuarded([this] { muMainFileSponsorInformationClick(); });
      return true;
    }
    if (event->type() == QEvent::FocusOut && watched == memoSponsorInformation)
      fvui::runGuarded([this] { RefreshPayerHeader(); });
  }
  if (auto* origin = qobject_cast<QComboBox*>(Control(QStringLiteral("coPolicyOrigin")));
      origin && watched == origin->view()->window()) {
    if (event->type() == QEvent::Show) coPolicyOriginDropDown();
    if (event->type() == QEvent::Hide) coPolicyOriginCloseUp();
  }
  return TAcaWindow::eventFilter(watched, event);
}

Tfv1095B::~Tfv1095B() {
  if (memoSponsorInformation) memoSponsorInformation->removeEventFilter(this);
  FormDestroy();
  if (fv1095B == this) fv1095B = nullptr;
}

void Tfv1095B::Register() {
  TFormModule module;
  module.CatalogRow = fi1095B;
  module.Description = &Form1095BDescription;
  module.Create = []() -> QWidget* {
    fv1095B = new Tfv1095B();
    return fv1095B.data();
  };
  module.Instance = []() -> QWidget* { return fv1095B.data(); };
  RegisterFormModule(module);
  aca::RegisterAcaFileTables(Form1095BDescription(), false);
}
