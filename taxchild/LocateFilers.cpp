// TIN search across filers. See LocateFilers.h.
#include "taxchild/LocateFilers.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "controls/PrintTListView.h"
#include "core/FormCatalog.h"
#include "core/vexmo/Delphi.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "platform/db/Database.h"
#include "platform/report/ApplicationPrinter.h"
#include "platform/report/Prompts.h"
#include "printing/PrintPreferences.h"
#include "shell/Main.h"

// Finds the non-void returns issued to one TIN and lists them in a dialog that is made on the
// first search and reused afterwards. LocateFilersByTIN empties the dialog, sets its caption,
// collects hits through FindFilersByTIN and adds one row per hit before showing it modally.
// FindFilersByTIN takes its table names from FilerCandidateTables, which filters the database's
// names by form prefix. Printing works from the filled list widget and the caption, so nothing is
// queried again.
TfmLocateFilers* fmLocateFilers = nullptr;

QStringList FilerCandidateTables(fvdb::Database& db) {
  QStringList out;
  QStringList names = db.tableNames();
  names.sort(Qt::CaseInsensitive);
  for (const QString& name : names) {
    // A name must be longer than its four-character prefix: "TW2C" alone has no client part after
    // it and is skipped.
    if (name.size() <= 4) continue;
    const QString prefix = name.left(4);
    bool known = false;
    for (int i = 0; i < FormCatalogRows && !known; ++i) {
      const QString p = FormCatalogText(i, fcPrefix);
      // Rows without a prefix never count as a match, and the loop stops at the first row that
      // fits.
      known = !p.isEmpty() && p.compare(prefix, Qt::CaseInsensitive) == 0;
    }
    // FindFilersByTIN puts these names straight into its SQL text, because a table name cannot be
    // a bound parameter; a name must therefore pass this check to be listed.
    if (known && fvdb::Database::isValidTableName(name)) out << name;
  }
  return out;
}

QVector<TFilerHit> FindFilersByTIN(fvdb::Database& db, const QString& tin) {
  QVector<TFilerHit> hits;
  for (const QString& table : FilerCandidateTables(db)) {
    // W-2c tables are queried for SSN alone, without a TINType column, so their number sits at
    // index 3 of the row; in the other tables index 3 is the type and index 4 the number. A change
    // to either column list must be carried over to the indexes below.
    const bool w2c = table.left(4).compare(QLatin1String("TW2C"), Qt::CaseInsensitive) == 0;
    const QString sql =
        w2c ? QStringLiteral(
                  "SELECT Id, Void, Counter, SSN FROM {%1} WHERE SSN = :tin AND "
                  "(Void IS NULL OR Void = 0) ORDER BY Counter")
                  .arg(table)
            : QStringLiteral(
                  "SELECT Id, Void, Counter, TINType, TIN FROM {%1} WHERE TIN = :tin "
                  "AND (Void IS NULL OR Void = 0) ORDER BY Counter")
                  .arg(table);
    // The try block sits inside the loop, so a failing table does not stop the search of the
    // tables after it.
    try {
      for (const fvdb::Row& row : db.select(sql, {{QStringLiteral("tin"), tin}})) {
        TFilerHit hit;
        hit.ClientId = row.value(0).toString();
        hit.TableName = table;
        hit.Counter = row.value(2).toInt();
        const QString type = w2c ? QStringLiteral("SSN") : row.value(3).toString();
        hit.FormattedTIN = Vexmo::FormatTIN(type, row.value(w2c ? 3 : 4).toString(), false);
        hits << hit;
      }
    } catch (const std::exception&) {
      // a table that cannot be queried (locked, missing column) is passed over
    }
  }
  return hits;
}

TfmLocateFilers::TfmLocateFilers(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmLocateFilers"));
  setProperty("HelpContext", 624);  // F1 anywhere in the window
  setWindowFlag(Qt::WindowStaysOnTopHint);
  lvFilers = new QTreeWidget(this);
  lvFilers->setRootIsDecorated(false);
  lvFilers->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvFilers->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvFilers->setHeaderLabels({QStringLiteral("Client ID"), QStringLiteral("Tax Form"),
                             QStringLiteral("Taxpayer ID"), QStringLiteral("Assigned ID")});
  for (int c = 1; c < 4; ++c) lvFilers->headerItem()->setTextAlignment(c, Qt::AlignCenter);
  bPrint = new QPushButton(QStringLiteral("&Print"), this);
  bPrint->setToolTip(QStringLiteral("Print this list"));
  bClose = new QPushButton(QStringLiteral("Close"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bPrint);
  buttons->addWidget(bClose);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lvFilers);
  layout->addLayout(buttons);
  connect(bClose, &QPushButton::clicked, this, &QDialog::accept);
  connect(bPrint, &QPushButton::clicked, this, [this] { PrintList(); });
  resize(560, 320);
}

void TfmLocateFilers::ClearList() { lvFilers->clear(); }

void TfmLocateFilers::SetTIN(const QString& TIN) {
  tin_ = TIN;
  setWindowTitle(QStringLiteral("Filers Who Issued a (Non-Void) Return to TIN = ") + TIN);
}

// A prefix that is not in the catalogue shows the table name in place of the form name. The four
// texts must keep the order of the header labels, which Rows also relies on; a Counter of 42
// appears as "0000000042".
void TfmLocateFilers::AddFiler(const QString& ClientId, const QString& TableName, int Counter,
                               const QString& FormattedTIN) {
  const int row = FormCatalogIndexOfPrefix(TableName.left(4));
  const QString form = row >= 0 ? FormCatalogText(row, fcName) : TableName;
  auto* item = new QTreeWidgetItem(
      lvFilers, {ClientId, form, FormattedTIN, Vexmo::PadZeroLeft(10, QString::number(Counter))});
  for (int c = 1; c < 4; ++c) item->setTextAlignment(c, Qt::AlignCenter);
}

QVector<QStringList> TfmLocateFilers::Rows() const {
  QVector<QStringList> out;
  for (int i = 0; i < lvFilers->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = lvFilers->topLevelItem(i);
    out << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)};
  }
  return out;
}

// The same dialog object is shown again for later searches, so it is raised at each showing.
void TfmLocateFilers::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
}

void TfmLocateFilers::closeEvent(QCloseEvent* event) {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  QDialog::closeEvent(event);
}

void TfmLocateFilers::PrintList() {
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  QPrinter printer(QPrinter::HighResolution);
  // The report printer of the configured kind (the default printer when it is not installed).
  const QString name = fvprint::ConfiguredPrinterName(fvprint::TPrinterRole::Report);
  if (fvreport::isKnownPrinter(name)) printer.setPrinterName(name);
  QPrintDialog setup(&printer, this);
  setup.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Cancel leaves here, before anything is sent to the printer.
  if (fvreport::execModal(setup) != QDialog::Accepted) return;
  // The caption serves as the title, so the printed list names the TIN that was searched.
  PrintListView(printer, windowTitle(), *lvFilers, true, true, 0, false);
  if (fvMain)
    fvMain->ShowNotification(windowTitle(),
                             QStringLiteral("Now printing on ") + printer.printerName());
}

void LocateFilersByTIN(fvdb::Database& db, const QString& tin, const QString& recipientNoun) {
  if (!db.isConnected()) return;
  if (fvMain) fvMain->ShowNotification(QString(), QString());
  // A TIN of blanks only counts as missing. The test comes before the dialog is created or
  // cleared, so a refused search leaves the rows of the previous one in place.
  if (Vexmo::Trim(tin).isEmpty()) {
    if (fvMain)
      fvMain->ShowNotification(
          QStringLiteral("Search Error"),
          QStringLiteral("A TIN has not been specified for this ") + recipientNoun);
    return;
  }
  if (!fmLocateFilers) fmLocateFilers = new TfmLocateFilers(fvMain);
  // The dialog may still hold the rows of the last search; without this call the new hits would be
  // added below them.
  fmLocateFilers->ClearList();
  fmLocateFilers->SetTIN(tin);
  if (fvMain)
    fvMain->ShowNotification(QStringLiteral("Search Filers"),
                             QStringLiteral("Filers issuing returns to TIN ") + tin);
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QVector<TFilerHit> hits;
    try {
      hits = FindFilersByTIN(db, tin);
    } catch (const std::exception&) {
      // the dialog still shows the hits found so far
    }
    // Qt stacks override cursors, so the one set above needs exactly one restore, and it has to
    // come before the modal dialog or the wait cursor would stay over it.
    QGuiApplication::restoreOverrideCursor();
    for (const TFilerHit& h : hits)
      fmLocateFilers->AddFiler(h.ClientId, h.TableName, h.Counter, h.FormattedTIN);
  }
  fvreport::execModal(*fmLocateFilers);
  if (fvMain) fvMain->ShowNotification(QString(), QString());
}
