// The payer header of a form window (the client's name and address, telephone, federal ID and
// tax year), the record label, the locator rule and the window's reaction to the state and data
// of the return table.
//
// What it must never do: change the client record (the header only shows it) or a return.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>

#include "controls/TaxPanel.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Lines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Table.h"
#include "platform/ui/Guard.h"
#include "platform/ui/HintText.h"
#include "shell/Main.h"
#include "taxchild/FormWindow.h"
#include "taxchild/FormWindowDetail.h"

namespace fvform {

using form_window_detail::WindowFlag;
using form_window_detail::WindowTrimmed;

// --- payer header, record label, state ------------------------------------------------------

QString TFormWindow::ClientText(const QString& column) const {
  const fvdb::Field* f = FVDM->Client.findField(column);
  return f ? f->asString() : QString();
}

bool TFormWindow::ClientFlag(const QString& column) const {
  const fvdb::Field* f = FVDM->Client.findField(column);
  return f && f->asBoolean();
}

bool TFormWindow::CorrectionsClient() const {
  return ClientFlag(QStringLiteral("CorrectedReturns"));
}

bool TFormWindow::RefreshPayerHeader() {
  fvdb::Table& client = FVDM->Client;
  if (!client.active()) client.open();
  client.setIndexName(QStringLiteral("CLIENT"));
  const bool found = client.findKey({ActiveClientId});
  setWindowTitle(desc_.FormName + QStringLiteral(" - ") + ActiveClientId);
  const bool suppress = fvMain && fvMain->Settings().SuppressDashes;
  lbPayerFederalId->setText(Vexmo::FormatTIN(ClientText(QStringLiteral("TINType")),
                                             ClientText(QStringLiteral("TIN")), suppress));
  const QString year = ClientText(QStringLiteral("TaxYear")).trimmed();
  QPalette pal = pnOMBInformation->palette();
  if (!year.isEmpty() && year != QLatin1String("2015")) {
    lbTaxYear->setText(year);
    pal.setColor(QPalette::Window, Qt::yellow);
    pnOMBInformation->setToolTip(QStringLiteral("Prior year reporting is active"));
  } else {
    lbTaxYear->setText(QStringLiteral("2015"));
    pal.setColor(QPalette::Window, Qt::white);
    pnOMBInformation->setToolTip(QString());
  }
  pnOMBInformation->setPalette(pal);
  const QStringList lines = ClientBlockLines(
      {{QStringLiteral("Name1"), QStringLiteral("Name2"), QStringLiteral("Street1"),
        QStringLiteral("Street2")},
       QStringLiteral("Foreign"),
       {QStringLiteral("Street3"), QStringLiteral("MMREFForeignState"),
        QStringLiteral("MMREFPostalCode")},
       {QStringLiteral("City"), QStringLiteral("State"), QStringLiteral("Zip"),
        QStringLiteral("ZipExt")}});
  memoClientInformation->setPlainText(lines.join(QLatin1Char('\n')));
  // The client columns the form shows (the payer's RTN).
  for (const TBoxDescription& b : desc_.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.Kind == TControlKind::ClientLabel)
        if (auto* l = qobject_cast<QLabel*>(Control(c.Name)))
          l->setText(ClientText(c.ClientColumn));
  ApplyPayerHeaderRules(int(lines.size()));
  const bool corrections = CorrectionsClient();
  lbCorrectionStatus->setVisible(corrections);
  for (const char* n : {"chCorrectedG", "chCorrectedC"})
    if (QWidget* w = Control(QString::fromLatin1(n))) {
      w->setEnabled(corrections);
      w->setFocusPolicy(corrections ? Qt::StrongFocus : Qt::ClickFocus);
    }
  if (QWidget* w = Control(QStringLiteral("coCFSP")))
    w->setFocusPolicy(ClientFlag(QStringLiteral("CFSP")) ? Qt::StrongFocus : Qt::ClickFocus);
  QFont f = lbPayerFederalId->font();
  if (ClientFlag(QStringLiteral("CorporateApplies"))) {
    f.setBold(true);
    lbPayerFederalId->setStyleSheet(QStringLiteral("color: red"));
    // The payer-TIN box's caption as the window shows it ("TRANSFEROR'S ID Number" ...).
    const TTaxPanel* tinBox = Box(QStringLiteral("pnPayerTIN"));
    lbPayerFederalId->setToolTip((tinBox ? tinBox->Caption() : desc_.PayerTinCaption) +
                                 QStringLiteral(" is owned by \r\n") +
                                 ClientText(QStringLiteral("CorporateName1")));
  } else {
    f.setBold(false);
    lbPayerFederalId->setStyleSheet(QString());
    lbPayerFederalId->setToolTip(QString());
  }
  lbPayerFederalId->setFont(f);
  UpdateLocator();
  if (desc_.PayerHeader.RefreshReturns && txForm->active()) {
    const fvdb::DatasetState s = txForm->state();
    if (s == fvdb::DatasetState::Browse) {
      txForm->refresh();
    } else if (s == fvdb::DatasetState::Edit || s == fvdb::DatasetState::Insert) {
      // The payer's state numbers are calculated from State1: set it again to recalculate them.
      if (fvdb::Field* state = txForm->findField(QStringLiteral("State1"))) {
        const QVariant kept = state->value();
        state->setAsString(QString());
        state->setValue(kept);
      }
    }
  }
  return found;
}

QStringList TFormWindow::ClientBlockLines(const TClientBlock& block) const {
  QStringList lines{QString()};
  // A line is left out when it is blank; the others keep the blanks the payer typed before them.
  for (const QString& c : block.Lines) {
    const QString v = ClientText(c);
    if (!v.trimmed().isEmpty()) lines << v;
  }
  const QStringList& f = block.ForeignCityLine;
  const QStringList& d = block.CityLine;
  if (ClientFlag(block.Foreign) && f.size() == 3)
    lines << Vexmo::FitCityLine40(ClientText(f[0]), ClientText(f[1]), ClientText(f[2]), QString());
  else if (d.size() == 4)
    lines << Vexmo::FormatCityLine40(ClientText(d[0]), ClientText(d[1]), ClientText(d[2]),
                                     ClientText(d[3]));
  if (lines.size() > 4) lines.removeFirst();
  return lines;
}

void TFormWindow::ApplyPayerHeaderRules(int payerLines) {
  const TPayerHeaderRules& r = desc_.PayerHeader;
  QString phone;
  switch (r.Telephone) {
    case TPayerTelephone::Always:
      FVDM->GetTelephoneLine(true, phone);
      break;
    case TPayerTelephone::WhenClientFlag:
      FVDM->GetTelephoneLine(ClientFlag(r.TelephoneFlag), phone);
      break;
    case TPayerTelephone::None:
      break;
  }
  lbTelephone->setText(phone);
  lbTelephone->setVisible(r.Telephone != TPayerTelephone::None);
  int points = r.FontPoints;
  if (payerLines > 4 && r.FontPointsMany > 0) points = r.FontPointsMany;
  if (payerLines < r.FontMinLines) points = 0;
  if (points > 0) {
    QFont memoFont = memoClientInformation->font();
    memoFont.setPointSize(points);
    memoClientInformation->setFont(memoFont);
  }
  QFont phoneFont = lbTelephone->font();
  const QFont memoFont = memoClientInformation->font();
  if (memoFont.pointSize() > 0)
    phoneFont.setPointSize(memoFont.pointSize());
  else if (memoFont.pixelSize() > 0)
    phoneFont.setPixelSize(memoFont.pixelSize());
  lbTelephone->setFont(phoneFont);
}

void TFormWindow::LoadRecipientAddress() {
  const fvdb::Dataset& t = *txForm;
  // A form whose returns carry no TIN type (their SSN is always one) carries none.
  const fvdb::Field* tinType = t.findField(QStringLiteral("TINType"));
  CarryTINType = tinType ? tinType->asString() : QString();
  for (const QString& f : desc_.CarriedFields) carried_.insert(f, t.fieldByName(f).value());
  for (const QString& f : desc_.RepeatedFields) repeated_.insert(f, t.fieldByName(f).value());
  const bool foreign = WindowFlag(t, "Foreign");
  if (foreign) {
    CarryStreet3 = WindowTrimmed(t, "Street3");
  } else {
    CarryCity = t.fieldByName(QStringLiteral("City")).asString();
    CarryState = t.fieldByName(QStringLiteral("State")).asString();
    CarryZip = t.fieldByName(QStringLiteral("Zip")).asString();
    CarryZipExt = t.fieldByName(QStringLiteral("ZipExt")).asString();
  }
  // A form that carries the foreign boxes: one kind of address is carried, the other emptied.
  if (desc_.ForeignCarryColumns.isEmpty()) return;
  carriedForeign_ = foreign;
  if (foreign) CarryCity = CarryState = CarryZip = CarryZipExt = QString();
  for (const QString& f : desc_.ForeignCarryColumns)
    foreignCarried_.insert(f, foreign ? t.fieldByName(f).value() : QVariant());
}

void TFormWindow::UpdateRecordLabel() {
  if (!txForm->active()) return;
  const int count = txForm->recordCount();
  SetRecordCount(count);
  fvui::setHint(lbRecNo, QString());
  const bool inserting = txForm->state() == fvdb::DatasetState::Insert;
  if (count > 0) {
    const int counter = txForm->fieldByName(QStringLiteral("Counter")).asInteger();
    if (counter != 0)
      lbRecNo->setText(QStringLiteral("ID # %1").arg(counter));
    else
      lbRecNo->setText(Totaling ? QString() : QStringLiteral("New..."));
    fvui::setHint(lbRecNo, QStringLiteral("System assigned ID~(Natural Order)|See \"Natural "
                                          "Order\" on the 'Order By' menu"));
    if (!inserting && !txForm->controlsDisabled() && fvMain) fvMain->ShowReturnCount(count);
  } else {
    lbRecNo->setText(inserting ? QStringLiteral("New...") : QStringLiteral("File is empty"));
    if (fvMain) fvMain->ShowReturnCount(0);
  }
  UpdateDetailCount();
  if (pnBNotices && desc_.BNoticesNeedBrowsing)
    pnBNotices->setEnabled(count > 0 && txForm->state() == fvdb::DatasetState::Browse);
}

void TFormWindow::UpdateLocator() {
  // The locator image is a later addition; its rule is kept here for the correction locate.
  const bool show = txForm && txForm->active() && txForm->state() == fvdb::DatasetState::Insert &&
                    CorrectionsClient() &&
                    !ClientText(QStringLiteral("SourceId")).trimmed().isEmpty();
  setProperty("LocatorVisible", show);
}

void TFormWindow::DataSourceStateChange() {
  const fvdb::DatasetState s = txForm->state();
  SetEditState(s == fvdb::DatasetState::Edit     ? esEdit
               : s == fvdb::DatasetState::Insert ? esInsert
                                                 : esBrowse);
  const QString tinColumn = TinColumnOf(desc_);
  const fvdb::Field* tin = tinColumn.isEmpty() ? nullptr : txForm->findField(tinColumn);
  if ((desc_.TinChangeWarnsCorrections || !CorrectionsClient()) &&
      s == fvdb::DatasetState::Edit && !Importing && !QuietEdit && tin &&
      !tin->asString().trimmed().isEmpty()) {
    // The box of the taxpayer id (and the TIN type beside it, where the form has one).
    QWidget* focus = QApplication::focusWidget();
    QWidget* idEdit = Control(desc_.IdEdit);
    // (Not TINEdit as such: a form may make another edit its record focus, as the W-2c does
    // with the first name.)
    if (focus && (focus == idEdit ||
                  focus == Control(ControlOfColumn(desc_, QStringLiteral("TINType")).Control))) {
      Vexmo::MessageBoxFmt(QStringLiteral("You are requesting to change this %s's taxpayer id "
                                          "number!\r\n\r\nIf this is not your intention, select "
                                          "\"Cancel\" from the 'File' menu."),
                           QStringLiteral("WARNING"), Vexmo::mbsOK, Vexmo::mdbFirst,
                           Vexmo::miWarning, {RecipientNoun});
    }
  }
  SetQuietEdit(false);
  UpdateLocator();
  QPalette pal = RzDBStateStatus1->palette();
  RzDBStateStatus1->setText(form_window_detail::StateIndicatorText(s));
  switch (s) {
    case fvdb::DatasetState::Edit:
      pal.setColor(QPalette::Window, QColor(0xC0, 0xDC, 0xC0));
      fvui::setHint(RzDBStateStatus1, QString());
      break;
    case fvdb::DatasetState::Insert:
      pal.setColor(QPalette::Window, QColor(0xA6, 0xCA, 0xF0));
      fvui::setHint(RzDBStateStatus1, QString());
      break;
    case fvdb::DatasetState::Inactive:
      fvui::setHint(RzDBStateStatus1, QStringLiteral("Database status|"));
      break;
    default:
      if (fvMain) fvMain->ShowNotification(QString(), QString());
      if (txForm->readOnly()) {
        pal.setColor(QPalette::Window, Qt::yellow);
        fvui::setHint(RzDBStateStatus1, QStringLiteral("File is locked and cannot be altered"));
      } else {
        pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
        fvui::setHint(RzDBStateStatus1, QStringLiteral("Click to Edit"));
      }
  }
  RzDBStateStatus1->setPalette(pal);
  // While a run writes returns one after another with the controls off (an import, a restore,
  // the marking of printed returns, a bulk tool), the record label and the commands wait for the
  // data change that turning the controls on again brings: the table is not counted for every
  // return written.
  const bool running = txForm->controlsDisabled();
  if (txForm->active()) {
    // Not inserting, the window stands on a row whenever the table has one: no count.
    if (QWidget* v = Control(QStringLiteral("chVoid")))
      v->setEnabled(s != fvdb::DatasetState::Insert && !txForm->isEmpty());
    SetTINMatchKey(TinMatchKeyOf(*txForm));
    if (QWidget* e = Control(QStringLiteral("edEmail")))
      e->setFocusPolicy(s == fvdb::DatasetState::Insert && desc_.EmailTabStopWhileAdding
                            ? Qt::StrongFocus
                            : Qt::ClickFocus);
    if (!running) UpdateRecordLabel();
  }
  if (!running) UpdateCommandStates(true);
  UpdateStatusIcon();
}

void TFormWindow::RefreshPayerStateLabels() {
  if (!txForm->active()) return;
  for (const TBoxDescription& b : desc_.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.Kind == TControlKind::PayerStateLabel)
        if (auto* l = qobject_cast<QLabel*>(Control(c.Name)))
          if (const fvdb::Field* f = txForm->findField(c.Field)) l->setText(f->asString());
}

void TFormWindow::DataSourceFieldChange(const fvdb::Field& field) {
  // The state combo writes its field when it is left or a state is picked: only then does the
  // return hold the state the user gave.
  if (field.fieldName().compare(QLatin1String("State"), Qt::CaseInsensitive) == 0 &&
      Control(QStringLiteral("coState")))
    fvui::guarded([this] { coStateChange(); })();
  RefreshPayerStateLabels();  // their calculated ids follow the return's states
}

void TFormWindow::DataSourceDataChange() {
  UpdateRecordLabel();
  if (txForm->active()) {
    RefreshPayerStateLabels();
    if (!txForm->isEmpty() || txForm->state() == fvdb::DatasetState::Insert) chForeignClick();
  }
  UpdateNotesGlyph();
  ShowTINMatchStatus();
  if (!txForm->controlsDisabled()) UpdateCommandStates(true);
}

namespace form_window_detail {

QString StateIndicatorText(fvdb::DatasetState state) {
  switch (state) {
    case fvdb::DatasetState::Edit:
      return QStringLiteral("Editing");
    case fvdb::DatasetState::Insert:
      return QStringLiteral("Adding");
    case fvdb::DatasetState::Inactive:
      return QStringLiteral("Inactive");
    default:
      return QStringLiteral("Browsing");
  }
}

}  // namespace form_window_detail

}  // namespace fvform
