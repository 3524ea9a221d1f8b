// The boxes of a form window: the shorthands the form descriptions are written with (controls,
// boxes, money boxes, the recipient block), the data-aware control of each kind, and the layout
// of the indicator row, the payer boxes, the form's boxes and the e-mail line.
//
// What it must never do: bind a control to a field the description does not name, or read a
// return's values (the layout is built before the table opens).
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/Line.h"
#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "platform/ui/DbControls.h"
#include "platform/ui/DbDatePicker.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FontFaces.h"
#include "platform/ui/HintText.h"
#include "taxchild/FormStatusIcon.h"
#include "taxchild/FormWindow.h"

namespace fvform {

// --- description shorthands ----------------------------------------------------------------

TBoxControl Ctl(const char* name, const char* field, TControlKind kind, int maxLength) {
  TBoxControl c;
  c.Name = QString::fromLatin1(name);
  c.Field = QString::fromLatin1(field);
  c.Kind = kind;
  c.MaxLength = maxLength;
  return c;
}

TBoxControl Check(const char* name, const char* field, const QString& text) {
  TBoxControl c = Ctl(name, field, TControlKind::CheckBox);
  c.Caption = text;
  return c;
}

QString CaptionOfField(const TFormDescription& d, const QString& field) {
  for (const TBoxDescription& b : d.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.Field == field) return b.Caption.isEmpty() ? c.Caption : b.Caption;
  return QString();
}

TBoxDescription Box(const char* name, const QString& caption, QVector<TBoxControl> controls,
                    int row, int column, int columnSpan, bool optional) {
  TBoxDescription b;
  b.Name = QString::fromLatin1(name);
  b.Caption = caption;
  b.Controls = std::move(controls);
  b.Row = row;
  b.Column = column;
  b.ColumnSpan = columnSpan;
  b.Optional = optional;
  return b;
}

TBoxDescription Money(const char* name, const QString& caption, const char* edit, const char* field,
                      int row, int column, const QString& hint) {
  TBoxDescription b = MoneyBox(QString::fromLatin1(name), caption, QString::fromLatin1(edit),
                               QString::fromLatin1(field), hint);
  b.Row = row;
  b.Column = column;
  return b;
}

TBoxControl ZipControl() {
  TBoxControl zip = Ctl("edZip", "Zip", TControlKind::UpperEdit, 5);
  zip.AutoAdvance = true;
  return zip;
}

TBoxControl PayerStateCombo(const char* name, const char* field, const char* stateIdField) {
  TBoxControl c = Ctl(name, field, TControlKind::StateCombo);
  c.StateIdField = QString::fromLatin1(stateIdField);
  return c;
}

TBoxControl ZipExtControl() {
  TBoxControl zipExt = Ctl("edZipExt", "ZipExt", TControlKind::UpperEdit, 4);
  zipExt.AutoAdvance = true;
  return zipExt;
}

TBoxDescription TinTypeBox() {
  TBoxControl tinType = Ctl("coTINType", "TINType", TControlKind::ComboList, 3);
  tinType.Items = {QStringLiteral("SSN"), QStringLiteral("EIN"), QStringLiteral("N/A")};
  tinType.HelpContext = 199;
  TBoxDescription box = Box("pnTINType", QStringLiteral("TIN Type"), {tinType}, 3, 2);
  box.Hint = QStringLiteral("SSN=Social Security~EIN=Employer ID~N/A=Not Available|");
  box.ClickFocuses = false;
  box.HoverFocuses = true;
  return box;
}

TBoxDescription CodeBox(TBoxDescription box) {
  box.CentredCaption = true;
  return box;
}

namespace {

// The control whose column names the return (the notes dialog's caption).
TBoxControl NamesReturn(TBoxControl c) {
  c.NamesReturn = true;
  return c;
}

// A "short|long" hint of the description: the short part over the control, the long part in
// the main window's Messages pane while the mouse is on it.
void SetDescriptionHint(QWidget* w, const QString& hint) {
  w->setToolTip(hint.section(QLatin1Char('|'), 0, 0));
  fvui::HintManager::instance();  // routes the long parts to the Messages pane
  w->setStatusTip(fvui::longHint(hint));
}

// A control or box with its help topic.
TBoxControl WithTopic(TBoxControl c, int topic) {
  c.HelpContext = topic;
  return c;
}
TBoxDescription WithTopic(TBoxDescription b, int topic) {
  b.HelpContext = topic;
  return b;
}

}  // namespace

QVector<TBoxDescription> RecipientBoxes(const QString& noun, const TBoxControl& zip,
                                        const TBoxControl& zipExt) {
  QVector<TBoxDescription> boxes{
      Box("pnTIN", noun + QStringLiteral(" ID Number"),
          {Ctl("edTIN", "TIN", TControlKind::Digits, 9)}, 3, 3),
      Box("pnRecipientName", noun + QStringLiteral(" name"),
          {WithTopic(NamesReturn(Ctl("edName1", "Name1", TControlKind::CapEdit, 40)), 3770),
           WithTopic(Ctl("edName2", "Name2", TControlKind::CapEdit, 40), 3780)},
          4, 0, 3),
      Box("pnNameControl", QStringLiteral("NAME CTRL"),
          {WithTopic(Ctl("edNameControl", "NameControl", TControlKind::UpperEdit, 4), 193)}, 4, 3,
          1, true),
      Box("pnStreet", QStringLiteral("Street address"),
          {Ctl("edStreet", "Street", TControlKind::CapEdit, 40),
           Ctl("edStreet2", "Street2", TControlKind::CapEdit, 40)},
          5, 0, 3),
      Box("pnApartment", QStringLiteral("APT."),
          {Ctl("edApartment", "Apartment", TControlKind::UpperEdit, 4)}, 5, 3, 1, true),
      Box("pnCity", QStringLiteral("City"),
          {WithTopic(Ctl("edCity", "City", TControlKind::CapEdit, 40), 456)}, 6, 0, 2),
      Box("pnState", QStringLiteral("State"), {Ctl("coState", "State", TControlKind::StateCombo)},
          6, 2),
      Box("pnZip", QStringLiteral("Zip Code"), {zip}, 6, 3),
      Box("pnZipExt", QStringLiteral("Zip Ext."), {zipExt}, 7, 0, 1, true),
      WithTopic(Box("pnAccount", QStringLiteral("Account number"),
                    {Ctl("edAccount", "Account", TControlKind::UpperEdit, 20)}, 7, 1, 2, true),
                194),
  };
  // The recipient's captions stand two pixels in from the rule, as the payer's do.
  for (TBoxDescription& b : boxes) b.CaptionOffset = 2;
  return boxes;
}

QVector<TIndicator> StandardIndicators() {
  return {
      {QStringLiteral("chVoid"), QStringLiteral("&VOID"), QStringLiteral("Void"), 189},
      {QStringLiteral("chCorrectedG"), QStringLiteral("CORR (&G)"), QStringLiteral("CorrectedG"),
       211},
      {QStringLiteral("chCorrectedC"), QStringLiteral("CORR (&C)"), QStringLiteral("CorrectedC"),
       212},
      {QStringLiteral("chMag"), QStringLiteral("&Efile"), QStringLiteral("Mag"), 618},
      {QStringLiteral("chSummary"), QStringLiteral("&1096"), QStringLiteral("Summary"), 619},
      {QStringLiteral("chPrinted"), QStringLiteral("&Printed"), QStringLiteral("Printed"), 191}};
}

TSaveCheck RequiredEntry(const char* control, const char* field, const QString& caption,
                         bool skipWhenForeign) {
  TSaveCheck c;
  c.Control = QString::fromLatin1(control);
  const QString column = QString::fromLatin1(field);
  c.Field = column;
  c.Fails = [column, name = c.Control](const TSaveCheckContext& x) {
    const QString shown = name.isEmpty() ? QString() : x.ControlText(name);
    const fvdb::Field* f = column.isEmpty() || !x.Return ? nullptr : x.Return->findField(column);
    const QString stored = f ? f->asString().trimmed() : QString();
    return shown.trimmed().isEmpty() && stored.isEmpty();
  };
  c.Message = QStringLiteral("Field \"") + caption + QStringLiteral("\" requires input");
  c.Corrections = TCorrectionsRule::SkipForCorrections;
  c.SkipWhenForeign = skipWhenForeign;
  c.Beep = true;
  return c;
}

QString TSaveCheckContext::ControlText(const QString& controlName) const {
  return Window ? Window->ControlText(controlName) : QString();
}

TBoxDescription MoneyBox(const QString& name, const QString& caption, const QString& edit,
                         const QString& field, const QString& hint) {
  TBoxDescription b;
  b.Name = name;
  b.Caption = caption;
  b.Optional = true;
  TBoxControl c;
  c.Name = edit;
  c.Field = field;
  c.Kind = TControlKind::Money;
  c.Hint = hint;
  b.Controls << c;
  return b;
}

// --- controls and layout ---------------------------------------------------------------------

namespace {

// The margins of a box's layout: its entries stand under the caption line, inside the rules.
// The caption one pixel above the inner edge of the rule, as on the paper form's boxes.
void PlaceUnderCaption(TTaxPanel* panel, QLayout* layout) {
  panel->setVertTextOffset(-1);
  const int captionBottom = panel->CaptionHeight() - panel->contentsMargins().top();
  layout->setContentsMargins(2, std::max(2, captionBottom), 2, 1);
  layout->setSpacing(2);
}

// An entry of a box is no taller than it must be: the box's rules frame it, so it needs no
// room of its own above and below its text.
void FitEntryHeight(QWidget* entry) {
  auto* button = qobject_cast<QAbstractButton*>(entry);
  if (button && button->text().contains(QLatin1Char('\n'))) return;  // a text of several lines
  if (button || qobject_cast<QLineEdit*>(entry) || qobject_cast<QComboBox*>(entry) ||
      qobject_cast<QAbstractSpinBox*>(entry))
    entry->setMaximumHeight(entry->minimumSizeHint().height());
}

// The box drawn as its description says: its rules, the place of its caption and whether its
// labels take the caption's font size.
void DrawAsDescribed(TTaxPanel* panel, const TBoxDescription& b) {
  if (b.BlackRules) {
    panel->setBorderColor(Qt::black);
    panel->setFontColor(Qt::black);
  }
  if (b.CentredCaption) panel->setAlignment(Qt::AlignHCenter);
  panel->setHorzTextOffset(b.CaptionOffset);
  panel->setBroadcastFontSize(!b.LabelsOwnSize);
}

}  // namespace

bool IsRequiredRecipientBox(const QString& boxName) {
  static const QStringList kRequired{QStringLiteral("pnTINType"),       QStringLiteral("pnTIN"),
                                     QStringLiteral("pnRecipientName"), QStringLiteral("pnStreet"),
                                     QStringLiteral("pnCity"),          QStringLiteral("pnState"),
                                     QStringLiteral("pnZip")};
  return kRequired.contains(boxName);
}

QWidget* TFormWindow::MakeControl(const TBoxControl& c, QWidget* parent) {
  QWidget* w = nullptr;
  switch (c.Kind) {
    case TControlKind::Edit:
    case TControlKind::UpperEdit:
    case TControlKind::Digits: {
      auto* e = new fvui::DbEdit(parent);
      if (c.Kind == TControlKind::UpperEdit) e->setCharCase(fvui::CharCase::Upper);
      if (c.Kind == TControlKind::Digits) {
        // Blanks may be typed between the digits; they are dropped when the value is stored.
        e->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), e));
        if (c.MaxLength > 0) e->setMaxLength(c.MaxLength + 2);
      } else if (c.MaxLength > 0) {
        e->setMaxLength(c.MaxLength);
      }
      if (!c.Picture.isEmpty()) e->setPicture(c.Picture);
      e->setAutoAdvance(c.AutoAdvance);
      if (c.AutoAdvance) e->setTag(65535);
      w = e;
      break;
    }
    case TControlKind::CapEdit: {
      auto* e = new fvui::DbCapEdit(parent);
      if (c.MaxLength > 0) e->setMaxLength(c.MaxLength);
      w = e;
      break;
    }
    case TControlKind::Money:
      w = new fvui::DbMoneyEdit(parent);
      break;
    case TControlKind::Date: {
      auto* date = new fvui::DbDateEdit(parent);
      if (!c.DateFormat.isEmpty()) date->setDisplayFormat(c.DateFormat);
      w = date;
      break;
    }
    case TControlKind::CheckBox:
      w = new fvui::DbCheckBox(c.Caption, parent);
      break;
    case TControlKind::ComboList: {
      auto* cb = new fvui::DbComboBox(parent);
      cb->addItems(c.Items);
      cb->setListOnly(true);
      cb->setCharCase(fvui::CharCase::Upper);
      cb->setClearKey(c.ClearKey);
      w = cb;
      break;
    }
    case TControlKind::StateCombo:
    case TControlKind::CFSPCombo: {
      auto* cb = new fvui::DbLookupCombo(parent);
      cb->setCharCase(fvui::CharCase::Upper);
      if (c.Kind == TControlKind::StateCombo)
        cb->setLookup(&FVDM->States, QStringLiteral("Id"), QStringLiteral("Id;Name"));
      else {
        cb->setLookup(&FVDM->CFSPPS, QStringLiteral("Id"), QStringLiteral("Id;Name;CFSP"));
        cb->setColumnTitles({QStringLiteral("State"), QStringLiteral("Name"), QStringLiteral("CFSP")});
      }
      if (cb->lineEdit()) {
        cb->lineEdit()->setMaxLength(2);
        cb->lineEdit()->installEventFilter(this);  // a double-click drops the list down
      }
      cb->setProperty("DropsOnDoubleClick", c.DropsOnDoubleClick);
      // Leaving it with a value the list does not hold is refused (RefuseUnlistedState).
      cb->setProperty("ListedOnly", true);
      if (!c.StateIdField.isEmpty()) {
        // The mouse over it hints the client's state id (ShowStateIdHint).
        cb->setProperty("StateIdField", c.StateIdField);
        cb->setMouseTracking(true);
        if (cb->lineEdit()) {
          cb->lineEdit()->setProperty("StateIdField", c.StateIdField);
          cb->lineEdit()->setMouseTracking(true);
        }
      }
      cb->installEventFilter(this);
      w = cb;
      break;
    }
    case TControlKind::CountryCombo: {
      auto* cb = new fvui::DbLookupCombo(parent);
      cb->setCharCase(fvui::CharCase::Upper);
      cb->setLookup(&FVDM->Country, QStringLiteral("Code"), QStringLiteral("Code;Country"));
      if (cb->lineEdit()) cb->lineEdit()->setMaxLength(2);
      w = cb;
      break;
    }
    case TControlKind::PayerStateLabel: {
      auto* l = new QLabel(parent);
      l->setCursor(Qt::PointingHandCursor);
      l->setProperty("PayerStateLabel", true);  // a click opens the client on its state ids
      l->installEventFilter(this);
      w = l;
      break;
    }
    case TControlKind::ClientLabel: {
      auto* l = new QLabel(parent);
      l->setCursor(Qt::PointingHandCursor);
      l->setProperty("ClientColumn", c.ClientColumn);
      l->setProperty("ClientAtRTN", c.ClientAtRTN);  // the client window opens at its RTN
      l->installEventFilter(this);
      w = l;
      break;
    }
    case TControlKind::Empty:
      return nullptr;
  }
  w->setObjectName(c.Name);
  if (!c.Hint.isEmpty()) SetDescriptionHint(w, c.Hint);
  if (c.HelpContext) w->setProperty("HelpContext", c.HelpContext);
  controls_.insert(c.Name, w);
  return w;
}

void TFormWindow::PlaceEmailInTabOrder(QWidget* email) {
  // The e-mail edit stands under the boxes but is reached between the recipient's boxes and
  // the form's own: the Tab key takes it right before the first box numbered as on the paper
  // form ("1 Rents", "1a Total ordinary dividends"), or before the control the form names.
  static const QRegularExpression numbered(QStringLiteral("^\\s*1[a-z]?(\\s|$)"));
  for (const TBoxDescription& b : desc_.Boxes) {
    if (desc_.EmailTabBefore.isEmpty()
            ? !numbered.match(b.Caption).hasMatch()
            : std::none_of(b.Controls.begin(), b.Controls.end(),
                           [this](const TBoxControl& c) { return c.Name == desc_.EmailTabBefore; }))
      continue;
    TTaxPanel* panel = Box(b.Name);
    if (!panel) return;
    for (const TBoxControl& c : b.Controls) {
      if (!desc_.EmailTabBefore.isEmpty() && c.Name != desc_.EmailTabBefore) continue;
      QWidget* first = Control(c.Name);
      if (!first || first->focusPolicy() == Qt::NoFocus) continue;
      QWidget* before = first->previousInFocusChain();
      while (before && before != first && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
      if (!before || before == first || before == email) return;
      QWidget::setTabOrder(before, email);
      QWidget::setTabOrder(email, first);
      return;
    }
    return;
  }
}

void TFormWindow::BuildLayout() {
  // Compact, as the paper form: thin margins and little space between the boxes.
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(4, 4, 4, 4);
  outer->setSpacing(2);
  // The head above the boxes, as compact as the paper form's: on the left the status icon
  // beside the record line (record label, the window's buttons, the database state) over the
  // indicator row; on the right the form's titles and its OMB block.
  auto* head = new QHBoxLayout;
  head->setSpacing(4);
  auto* left = new QVBoxLayout;
  left->setSpacing(1);
  auto* top = new QHBoxLayout;
  top->setSpacing(2);
  auto* indicators = new QHBoxLayout;
  indicators->setSpacing(2);
  lbRecNo = new QLabel(QStringLiteral("Record"), this);
  lbRecNo->setObjectName(QStringLiteral("lbRecNo"));
  {
    // The record label: red Arial of 12 pixels.
    QFont f(fvui::FontFace(QStringLiteral("Arial")));
    f.setPixelSize(12);
    lbRecNo->setFont(f);
    QPalette pal = lbRecNo->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    lbRecNo->setPalette(pal);
  }
  PaintBox = new TFormStatusIcon(this);
  head->addWidget(PaintBox, 0, Qt::AlignTop);
  top->addWidget(lbRecNo);
  for (const TIndicator& i : desc_.Indicators) {
    auto* box = new fvui::DbCheckBox(i.Caption, this);
    box->setObjectName(i.Name);
    box->setProperty("BoundField", i.Field);
    if (i.HelpContext) box->setProperty("HelpContext", i.HelpContext);
    box->setFocusPolicy(Qt::ClickFocus);
    controls_.insert(box->objectName(), box);
    indicators->addWidget(box);
  }
  lbCorrectionStatus = new QLabel(QStringLiteral("CORRECTIONS"), this);
  indicators->addWidget(lbCorrectionStatus);
  indicators->addStretch();
  top->addStretch();
  pnOMBInformation = new QWidget(this);
  pnOMBInformation->setObjectName(QStringLiteral("pnOMBInformation"));
  pnOMBInformation->setAutoFillBackground(true);
  auto* omb = new QVBoxLayout(pnOMBInformation);
  omb->setContentsMargins(3, 1, 3, 1);
  omb->setSpacing(0);
  omb->addWidget(new QLabel(desc_.OMBNumber, pnOMBInformation));
  lbTaxYear = new QLabel(QStringLiteral("2015"), pnOMBInformation);
  lbFormType = new QLabel(desc_.FormName, pnOMBInformation);
  omb->addWidget(lbTaxYear);
  omb->addWidget(lbFormType);
  RzDBStateStatus1 = new QLabel(QStringLiteral("Inactive"), this);
  RzDBStateStatus1->setObjectName(QStringLiteral("RzDBStateStatus1"));
  RzDBStateStatus1->setAutoFillBackground(true);
  fvui::setHint(RzDBStateStatus1, QStringLiteral("Database status|"));
  RzDBStateStatus1->installEventFilter(this);
  top->addWidget(RzDBStateStatus1);
  left->addLayout(top);
  left->addLayout(indicators);
  head->addLayout(left, 1);
  // The titles one over the other; titles of several lines each stand side by side, so that
  // the head keeps to three lines.
  // The titles are red and bold, as the paper form's, with a red rule under them (the line
  // control: angle 0, no automatic angle, left-aligned, a one-pixel red pen).
  const int titleLines = int(desc_.Title1.count(QLatin1Char('\n')) +
                             desc_.Title2.count(QLatin1Char('\n'))) + 2;
  auto* titleBlock = new QVBoxLayout;
  titleBlock->setSpacing(0);
  auto* titles = new QHBoxLayout;
  titles->setSpacing(4);
  auto title = [this, titles](const QString& text) {
    auto* l = new QLabel(text, this);
    l->setObjectName(QStringLiteral("lbTitle%1").arg(titles->count() + 1));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(pal);
    titles->addWidget(l);
  };
  if (titleLines <= 3) {
    title(desc_.Title1 + QLatin1Char('\n') + desc_.Title2);
  } else {
    for (const QString& t : {desc_.Title1, desc_.Title2})
      if (!t.isEmpty()) title(t);
  }
  titleBlock->addLayout(titles);
  Line1 = new TLine(this);
  Line1->setObjectName(QStringLiteral("Line1"));
  Line1->setAutoAngle(false);
  Line1->setAngle(0);
  Line1->setAlignment(Qt::AlignLeft);
  Line1->setPen(QPen(Qt::red, 1));
  Line1->setFixedHeight(3);
  titleBlock->addWidget(Line1);
  titleBlock->addStretch();
  head->addLayout(titleBlock);
  head->addWidget(pnOMBInformation);
  outer->addLayout(head);

  // The payer boxes and the form's boxes.
  auto* grid = new QGridLayout;
  grid->setObjectName(QStringLiteral("BoxGrid"));  // the city box changes its place in it
  grid->setSpacing(0);  // the boxes share their rules, as on the paper form
  auto* payer = new TTaxPanel(this);
  payer->setObjectName(QStringLiteral("pnPayer"));
  payer->setCaption(desc_.PayerCaption);
  // The telephone line takes the memo's font size, not the caption's.
  payer->setBroadcastFontSize(false);
  payer->setHorzTextOffset(2);
  auto* payerLayout = new QVBoxLayout(payer);
  PlaceUnderCaption(payer, payerLayout);
  memoClientInformation = new QPlainTextEdit(payer);
  memoClientInformation->setObjectName(QStringLiteral("memoClientInformation"));
  memoClientInformation->setReadOnly(true);
  // The payer's block is no list: a line that does not fit is cut, never scrolled to.
  memoClientInformation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoClientInformation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memoClientInformation->setToolTip(QStringLiteral("Click here to edit PAYER information"));
  memoClientInformation->viewport()->installEventFilter(this);
  memoClientInformation->installEventFilter(this);  // leaving it refreshes the header
  payer->installEventFilter(this);                  // a click on the payer box opens the client
  lbTelephone = new QLabel(payer);
  lbTelephone->setObjectName(QStringLiteral("lbTelephone"));
  lbTelephone->setCursor(Qt::PointingHandCursor);
  lbTelephone->installEventFilter(this);
  payerLayout->addWidget(memoClientInformation);
  payerLayout->addWidget(lbTelephone);
  boxes_.insert(payer->objectName(), payer);
  auto* payerTin = new TTaxPanel(this);
  payerTin->setObjectName(QStringLiteral("pnPayerTIN"));
  payerTin->setCaption(desc_.PayerTinCaption);
  payerTin->setHorzTextOffset(2);
  auto* payerTinLayout = new QVBoxLayout(payerTin);
  PlaceUnderCaption(payerTin, payerTinLayout);
  lbPayerFederalId = new QLabel(payerTin);
  lbPayerFederalId->setObjectName(QStringLiteral("lbPayerFederalId"));
  payerTinLayout->addWidget(lbPayerFederalId);
  boxes_.insert(payerTin->objectName(), payerTin);
  grid->addWidget(payer, 0, 0, desc_.PayerRowSpan, 4);
  grid->addWidget(payerTin, desc_.PayerRowSpan, 0, 1, 2);

  for (const TBoxDescription& b : desc_.Boxes) {
    auto* panel = new TTaxPanel(this);
    panel->setObjectName(b.Name);
    panel->setCaption(b.Caption);
    panel->setCaptionOnLines(b.CaptionOnLines);
    DrawAsDescribed(panel, b);
    if (!b.Hint.isEmpty()) SetDescriptionHint(panel, b.Hint);
    if (b.HelpContext) panel->setProperty("HelpContext", b.HelpContext);
    // The entries side by side, or on the box's lines (a grid: the entries of one line share
    // their columns with those of the next).
    const int lines = std::max(1, b.Lines);
    QLayout* l = nullptr;
    QGridLayout* byLine = nullptr;
    if (lines > 1)
      l = byLine = new QGridLayout(panel);
    else
      l = new QHBoxLayout(panel);
    PlaceUnderCaption(panel, l);
    const int perLine = int((b.Controls.size() + lines - 1) / lines);
    const bool offersTabStop =
        b.Optional || (desc_.RequiredBoxesOfferTabStop && IsRequiredRecipientBox(b.Name));
    int index = 0;
    for (const TBoxControl& c : b.Controls)
      if (QWidget* w = MakeControl(c, panel)) {
        // The box's rules frame its entry, as on the paper form: the edits draw no frame.
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setFrame(false);
        if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setFrame(false);
        FitEntryHeight(w);
        if (byLine)
          byLine->addWidget(w, index / perLine, index % perLine);
        else
          l->addWidget(w);
        if (auto* date = qobject_cast<fvui::DbDateEdit*>(w); date && c.CalendarFirstYear > 0) {
          // The date's calendar, dropped down by the ellipsis button beside it.
          auto* picker = new fvui::DbDatePickerButton(date, panel);
          picker->setObjectName(c.Name + QStringLiteral("Picker"));
          picker->setFirstYear(c.CalendarFirstYear);
          picker->setLastDate(c.CalendarLastDate);
          if (byLine)
            byLine->addWidget(picker, index / perLine, perLine);
          else
            l->addWidget(picker);
        }
        ++index;
        if (offersTabStop) WatchTabStop(w);
      }
    if (offersTabStop) WatchTabStop(panel);
    if (b.ClickFocuses || !b.FocusOnClick.isEmpty()) panel->installEventFilter(this);
    if (!b.FocusOnClick.isEmpty()) {
      panel->setProperty("FocusOnClick", b.FocusOnClick);
      for (QLabel* label : panel->findChildren<QLabel*>()) {
        label->setProperty("FocusOnClick", b.FocusOnClick);
        label->setCursor(Qt::ArrowCursor);
        label->installEventFilter(this);
      }
    }
    if (!b.FocusCaption.isEmpty())
      // Only the focus changes the caption (FollowFocusCaption).
      for (QWidget* w : panel->findChildren<QWidget*>()) {
        w->setProperty("FocusCaptionBox", b.Name);
        w->installEventFilter(this);
      }
    if (b.HoverFocuses) {
      panel->setProperty("HoverFocuses", true);
      panel->installEventFilter(this);
    }
    if (b.Width > 0) panel->setFixedWidth(b.Width);
    boxes_.insert(b.Name, panel);
    grid->addWidget(panel, b.Row, b.Column, b.RowSpan, b.ColumnSpan);
  }
  outer->addLayout(grid);

  // The e-mail row under the boxes, unless the form has an e-mail box of its own (one edit of
  // the address: a second one would hide the first from the binding) or none at all.
  if (desc_.EmailRow && !controls_.contains(QStringLiteral("edEmail"))) {
    auto* email = new QHBoxLayout;
    auto* lbEmail = new QLabel(QStringLiteral("E-&Mail:"), this);
    lbEmail->setObjectName(QStringLiteral("lbEmail"));
    email->addWidget(lbEmail);
    auto* edEmail = new fvui::DbEdit(this);
    lbEmail->setBuddy(edEmail);  // the access key, not a literal "&"
    edEmail->setObjectName(QStringLiteral("edEmail"));
    controls_.insert(edEmail->objectName(), edEmail);
    email->addWidget(edEmail);
    outer->addLayout(email);
    PlaceEmailInTabOrder(edEmail);
  }
  BuildDetailPane(outer);  // the rows of a detail table, when the form has one

  TINEdit = Control(QStringLiteral("edTIN"));
  RecordFocus = desc_.RecordFocusEdit.isEmpty() ? TINEdit : Control(desc_.RecordFocusEdit);
  QWidget* first = desc_.FirstControl.isEmpty() ? nullptr : Control(desc_.FirstControl);
  setFocusProxy(first ? first : TINEdit);
  BuildRecipientIdControls(top);
  WatchHighlightedBoxes();
}

}  // namespace fvform
