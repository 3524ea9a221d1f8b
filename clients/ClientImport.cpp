// Client import (two passes over a 130-field text file) and client export (comma text of the
// client list's rows through the export options dialog).
#include "clients/ClientImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QSaveFile>
#include <memory>
#include <optional>

#include "clients/ClientTexts.h"
#include "controls/TopMostDialogs.h"
#include "core/Vexmo.h"
#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "platform/db/Table.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/Prompter.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "shell/RollAvi.h"
#include "dialogs/ExportOptions.h"

// Loads clients from a comma-text file into Client and CSID, and writes the rows of the client
// list out as comma text. One layout table fixes the meaning of each field position, and both the
// checks and the column writing rely on it. The import checks the whole file, asks for
// confirmation, and then stores one client per transaction, so a refused client is logged and
// counted while the others stay. The export fills a dialog with field lists, and the dialog calls
// back into the writer.
QString TextImportFolder;

using ClientImport::EBadImportData;
using ClientImport::EBadImportFile;

namespace ClientImport {

// Splits the raw bytes at line feeds before decoding them. "A\r\nB\r\n" gives the parts "A\r",
// "B\r" and an empty one, and ends as two lines, "A" and "B". An empty file gives no lines, which
// the callers refuse. A blank line in the middle is kept, so line numbers in messages match the
// file.
QStringList ReadImportLines(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly))
    throw EBadImportFile(QStringLiteral("Unable to open ") + fileName);
  const QByteArray bytes = file.readAll();
  QList<QByteArray> parts = bytes.split('\n');
  // The break after the last line does not start another line.
  if (!parts.isEmpty() && parts.last().isEmpty()) parts.removeLast();
  QStringList lines;
  lines.reserve(parts.size());
  for (QByteArray& part : parts) {
    if (part.endsWith('\r')) part.chop(1);
    lines << Vexmo::FromCp1252(part);
  }
  return lines;
}

// The order of the entries is the order of the fields in a line: entry i describes field i. Moving
// an entry therefore changes which files can be read. The list is built once, at the first call,
// and shared afterwards.
const QVector<TClientImportField>& ClientImportLayout() {
  using R = TClientImportRule;
  static const QVector<TClientImportField> layout = [] {
    QVector<TClientImportField> l = {
        {QStringLiteral("Id"), R::Upper, {},
         QStringLiteral("Client ID: required, up to 8 letters and digits")},
        {QStringLiteral("Name1"), R::Text, {}, QStringLiteral("Name line 1")},
        {QStringLiteral("Name2"), R::Text, {}, QStringLiteral("Name line 2")},
        {QStringLiteral("Street1"), R::Text, {}, QStringLiteral("Street line 1")},
        {QStringLiteral("Street2"), R::Text, {}, QStringLiteral("Street line 2")},
        {QStringLiteral("City"), R::Text, {}, QStringLiteral("City")},
        {QStringLiteral("State"), R::Upper, {}, QStringLiteral("State")},
        {QStringLiteral("Zip"), R::Zip, QStringLiteral("ZipExt"), QStringLiteral("ZIP code")},
        {QStringLiteral("CorporateName1"), R::Text, {}, QStringLiteral("Corporate name line 1")},
        {QStringLiteral("CorporateName2"), R::Text, {}, QStringLiteral("Corporate name line 2")},
        {QStringLiteral("CorporateStreet1"), R::Text, {}, QStringLiteral("Corporate street 1")},
        {QStringLiteral("CorporateStreet2"), R::Text, {}, QStringLiteral("Corporate street 2")},
        {QStringLiteral("CorporateCity"), R::Text, {}, QStringLiteral("Corporate city")},
        {QStringLiteral("CorporateState"), R::Upper, {}, QStringLiteral("Corporate state")},
        {QStringLiteral("CorporateZip"), R::Zip, QStringLiteral("CorporateZipExt"),
         QStringLiteral("Corporate ZIP code")},
        {QStringLiteral("CorporateApplies"), R::Flag, {},
         QStringLiteral("Report the corporate name and address")},
        {QStringLiteral("CFSP"), R::Flag, {},
         QStringLiteral("Combined federal/state filer")},
        {QStringLiteral("FinalReturn"), R::Flag, {}, QStringLiteral("Final return")},
        {QStringLiteral("NameControl"), R::Text, {}, QStringLiteral("Name control")},
        {QStringLiteral("TINType"), R::Text, {}, QStringLiteral("TIN type")},
        {QStringLiteral("TIN"), R::Text, {}, QStringLiteral("Taxpayer id")},
        {QStringLiteral("W2TypeOfEmployer"), R::Code, {},
         QStringLiteral("Type of employer: A, H, M, Q, R or X (or empty)")},
        {QStringLiteral("W2KindOfEmployer"), R::Code, {},
         QStringLiteral("Kind of employer: F, N, S, T or Y (or empty)")},
        {QStringLiteral("RTN"), R::Text, {}, QStringLiteral("Routing and transit number")},
        {QStringLiteral("Telephone"), R::Phone, QStringLiteral("TelephoneForQuestions"),
         QStringLiteral("Telephone (empty: 999-999-9999)")},
        {QStringLiteral("Contact"), R::Twice, QStringLiteral("ContactForQuestions"),
         QStringLiteral("Contact")},
        {QStringLiteral("Fax"), R::Text, {}, QStringLiteral("Fax")},
        {QStringLiteral("EMail"), R::Text, {}, QStringLiteral("E-mail")},
        {QStringLiteral("W2EstablishmentNumber"), R::Text, {},
         QStringLiteral("Establishment number")},
        {QStringLiteral("W3OtherEIN"), R::Text, {}, QStringLiteral("Other EIN")},
    };
    // With 30 fixed entries this is (130 - 30) / 2 = 50 pairs. One more fixed entry would give 99
    // / 2 = 49 pairs and only 129 fields, which the assertion below catches in debug builds.
    const int pairs = (kClientImportFields - int(l.size())) / 2;  // fifty
    for (int pair = 1; pair <= pairs; ++pair) {
      const QString n = QString::number(pair);
      // The code and its id must stay neighbours, because StatePairs takes the field right after a
      // code as its id.
      l.append({QStringLiteral("State"), R::StateCode, {},
                QStringLiteral("State %1: code (2 letters)").arg(n)});
      l.append({QStringLiteral("StateID"), R::StateId, {}, QStringLiteral("State %1: id").arg(n)});
    }
    Q_ASSERT(l.size() == kClientImportFields);
    return l;
  }();
  return layout;
}

// The column name "State" occurs both for the client's address and in the fifty pairs, so the pair
// entries are left out and "State" means the address field at index 6. An unknown name stops a
// debug build; a release build returns 0, the position of the id.
int ClientImportPosition(const QString& column) {
  const QVector<TClientImportField>& layout = ClientImportLayout();
  for (int i = 0; i < layout.size(); ++i)
    if (layout[i].Rule != TClientImportRule::StateCode &&
        layout[i].Rule != TClientImportRule::StateId && layout[i].Column == column)
      return i;
  Q_ASSERT(false);
  return 0;
}

}  // namespace ClientImport

namespace {

using ClientImport::ClientImportPosition;
using ClientImport::TClientImportRule;

// The positions the checks read, found once.
struct TClientCheckedFields {
  // Each position is looked up by column name, so the checks follow the layout when entries move.
  // At present Id is 0, TINType 19, TIN 20 and the two employer codes 21 and 22.
  int Id = ClientImportPosition(QStringLiteral("Id"));
  int TinType = ClientImportPosition(QStringLiteral("TINType"));
  int Tin = ClientImportPosition(QStringLiteral("TIN"));
  int TypeOfEmployer = ClientImportPosition(QStringLiteral("W2TypeOfEmployer"));
  int KindOfEmployer = ClientImportPosition(QStringLiteral("W2KindOfEmployer"));
};
const TClientCheckedFields& Checked() {
  // Built at the first call and not at program start, and the lookups then happen only once.
  static const TClientCheckedFields fields;
  return fields;
}

// Accepts plain capitals and digits only, so the caller upper-cases the id first. An empty id
// passes here, which is why emptiness is tested separately.
bool IsIdCharacters(const QString& id) {
  for (QChar c : id)
    if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
          (c >= QLatin1Char('0') && c <= QLatin1Char('9'))))
      return false;
  return true;
}

// A line holding a NUL or another control character, or longer than any client line, is
// refused before it is split (the split would drop or keep such characters unseen).
void CheckRawImportLine(const QString& line) {
  const QString reason = Vexmo::BadImportLineReason(line);
  if (!reason.isEmpty()) throw EBadImportData(reason);
}

// The checks of the first pass on one split line (n counts from 1).
void CheckImportLine(const QStringList& f, int n) {
  using namespace ClientTexts;
  if (f.size() != ClientImport::kClientImportFields) {
    if (n == 1) throw EBadImportFile(QStringLiteral("CLIENT"));
    throw EBadImportData(Vexmo::LoadResString(BadSchema));
  }
  const TClientCheckedFields& at = Checked();
  const QString id = Vexmo::UpperCase(f[at.Id]);
  if (id.isEmpty()) Vexmo::ErrorAbortResFmt(ClientIdRequired, {n});
  if (id.size() > 8) Vexmo::ErrorAbortResFmt(ClientIdTooLong, {f[at.Id], n});
  if (!IsIdCharacters(id)) Vexmo::ErrorAbortResFmt(ClientIdBadCharacters, {id, n});
  const QString tinType = f[at.TinType];
  if (tinType != QLatin1String("SSN") && tinType != QLatin1String("EIN") &&
      tinType != QLatin1String("N/A"))
    throw EBadImportData(Vexmo::Format(Vexmo::LoadResString(UnknownTinType), {tinType}));
  const QString tin = f[at.Tin];
  // N/A demands an empty number, while SSN and EIN demand exactly nine characters. "123456789"
  // fits, but "12-3456789" has ten and is refused.
  const bool tinFits = tinType == QLatin1String("N/A") ? tin.isEmpty() : tin.size() == 9;
  if (!tinFits)
    throw EBadImportData(Vexmo::Format(Vexmo::LoadResString(TinTypeMismatch), {tinType, tin}));
  // An empty code is allowed, otherwise only the first character is compared, because
  // SetClientFields stores just that one. The comparison is case-sensitive: "R" passes and "r"
  // does not.
  const QString& type = f[at.TypeOfEmployer];
  if (!type.isEmpty() && !QStringLiteral("AHMQRX").contains(type.at(0)))
    throw EBadImportData(QStringLiteral("Unknown TYPE of employer \"") + type + QLatin1Char('"'));
  const QString& kind = f[at.KindOfEmployer];
  if (!kind.isEmpty() && !QStringLiteral("FNSTY").contains(kind.at(0)))
    throw EBadImportData(QStringLiteral("Unknown KIND of employer \"") + kind + QLatin1Char('"'));
}

// A ZIP field: its first five characters when longer than 4, its last four when longer than 8.
void SetZip(fvdb::Table& t, const QString& zipField, const QString& extField, const QString& value) {
  // "12345-6789" and "123456789" both give 12345 and 6789. "12345" sets the ZIP alone, and a value
  // of four characters or fewer leaves both columns untouched.
  if (value.size() > 4) t.fieldByName(zipField).setAsString(value.left(5));
  if (value.size() > 8) t.fieldByName(extField).setAsString(value.right(4));
}

// The columns of a new Client row from one line's fields, as the layout says.
void SetClientFields(fvdb::Table& t, const QStringList& f) {
  auto set = [&t](const QString& name, const QString& value) {
    t.fieldByName(name).setAsString(value);
  };
  const QVector<ClientImport::TClientImportField>& layout = ClientImport::ClientImportLayout();
  // Indexing f by the layout position relies on the first pass having refused each line without
  // exactly 130 fields.
  for (int i = 0; i < layout.size(); ++i) {
    const ClientImport::TClientImportField& c = layout[i];
    const QString& v = f[i];
    switch (c.Rule) {
      case TClientImportRule::Text:
        set(c.Column, v);
        break;
      case TClientImportRule::Upper:
        set(c.Column, Vexmo::UpperCase(v));
        break;
      case TClientImportRule::Zip:
        SetZip(t, c.Column, c.Column2, v);
        break;
      case TClientImportRule::Flag:
        // Only a capital "X" alone means true; an empty field, "x" or "Y" stores false.
        t.fieldByName(c.Column).setAsBoolean(v == QLatin1String("X"));
        break;
      case TClientImportRule::Code:
        // An empty code leaves the column of the new row unset instead of storing an empty string.
        if (!v.isEmpty()) set(c.Column, v.left(1));
        break;
      case TClientImportRule::Phone:
      case TClientImportRule::Twice: {
        // Both rules write one value into two columns. Only Phone replaces an empty value by the
        // placeholder number; Twice copies an empty value as it is.
        const QString value = c.Rule == TClientImportRule::Phone && v.isEmpty()
                                  ? QStringLiteral("999-999-9999")
                                  : v;
        set(c.Column, value);
        set(c.Column2, value);
        break;
      }
      case TClientImportRule::StateCode:
      case TClientImportRule::StateId:
        break;  // rows of their own (AddStateRows)
    }
  }
  set(QStringLiteral("TaxYear"), QStringLiteral("2015"));
}

// The state pairs of a line that become CSID rows: (state, state id).
QVector<QPair<QString, QString>> StatePairs(const QStringList& f) {
  // Looks for each code entry and reads the next field as its id. " ny" followed by "12a " becomes
  // NY and 12A. A pair whose code is not two characters after trimming, or whose id is empty, is
  // dropped without a message, so unused pairs in a line do no harm.
  QVector<QPair<QString, QString>> pairs;
  const QVector<ClientImport::TClientImportField>& layout = ClientImport::ClientImportLayout();
  for (int i = 0; i + 1 < layout.size() && i + 1 < f.size(); ++i) {
    if (layout[i].Rule != TClientImportRule::StateCode) continue;
    const QString state = Vexmo::UpperCase(Vexmo::Trim(f[i]));
    const QString stateId = Vexmo::UpperCase(Vexmo::Trim(f[i + 1]));
    if (state.size() == 2 && !stateId.isEmpty()) pairs.append({state, stateId});
  }
  return pairs;
}

// Runs after the Client row is posted and inside the same transaction, so the state rows are
// undone together with the client.
void AddStateRows(TFVDM& dm, const QString& clientId, const QStringList& f) {
  for (const auto& [state, stateId] : StatePairs(f)) {
    dm.Csid.close();
    dm.Csid.open();
    dm.Csid.append();
    dm.Csid.fieldByName(QStringLiteral("ClientID")).setAsString(clientId);
    dm.Csid.fieldByName(QStringLiteral("State")).setAsString(state);
    dm.Csid.fieldByName(QStringLiteral("StateID")).setAsString(stateId);
    dm.Csid.fieldByName(QStringLiteral("StateIndicator")).setAsBoolean(true);
    try {
      dm.Csid.post();
    } catch (const fvdb::DbError&) {
      // A state row the database refuses is cancelled and the loop goes on, so one bad pair costs
      // neither the client nor its other states. Other exception types leave the function and fail
      // the whole client.
      dm.Csid.cancel();
    }
  }
}

// Cancels only a row being inserted or edited, so it can be called on a closed or merely browsing
// table. The clean-up paths count on this, as they don't know how far the import got.
void CancelPendingImport(fvdb::Table& t) {
  if (t.active() &&
      (t.state() == fvdb::DatasetState::Insert || t.state() == fvdb::DatasetState::Edit))
    t.cancel();
}

}  // namespace

// The transaction of one client and its state ids: committed by commit(); rolled back by
// rollback() or when left without a commit (the pending rows of both tables cancelled).
ClientTransaction::ClientTransaction(TFVDM& dm) : dm_(dm), db_(dm.Client.database()) {
  // The flag is set after the start has succeeded. If the start throws, the constructor fails, the
  // destructor does not run, and no rollback is tried.
  db_.startTransaction();
  open_ = true;
}

ClientTransaction::~ClientTransaction() {
  try {
    // After a commit this returns at once, because the flag is down. Exceptions stop here, since
    // one leaving a destructor would end the program.
    rollback();
  } catch (const std::exception&) {
    // the engine has rolled back by itself
  }
}

void ClientTransaction::commit() {
  if (!open_) return;
  // The flag drops only after the commit has succeeded. When the commit throws, the transaction
  // still counts as open, and rollback() or the destructor undoes it.
  db_.commit();
  open_ = false;
}

void ClientTransaction::rollback() {
  if (!open_) return;
  // Cleared first, so a rollback that fails halfway is not tried again by the destructor.
  open_ = false;
  // Half-entered rows are given up before the database rolls back, so neither table is left in
  // insert or edit state.
  CancelPendingImport(dm_.Client);
  CancelPendingImport(dm_.Csid);
  db_.rollback();
  // State rows already posted have gone with the rollback, so the open table is read again to stop
  // showing them.
  if (dm_.Csid.active()) dm_.Csid.refresh();
}

namespace {

// The progress window of a batch: the one given, the global one, or a private one.
struct ProgressHolder {
  TRollForwardAvi* window = nullptr;
  std::unique_ptr<TRollForwardAvi> own;
  explicit ProgressHolder(TRollForwardAvi* given) {
    window = given ? given : RollForwardAvi;
    if (!window) {
      // The private window belongs to the holder and is destroyed with it, while a given or global
      // window is only borrowed.
      own = std::make_unique<TRollForwardAvi>();
      window = own.get();
    }
  }
};

}  // namespace

// Applies the same tests as the first pass of ImportClientFile, without touching a table or asking
// anything. It ends at the first bad line with that line's exception, and otherwise returns the
// number of lines, which is at least 1.
int CheckClientImportFile(const QString& fileName) {
  const QStringList lines = ClientImport::ReadImportLines(fileName);
  int n = 0;
  for (const QString& line : lines) {
    ++n;
    CheckRawImportLine(line);
    CheckImportLine(Vexmo::SplitCommaText(line), n);
  }
  if (n == 0) throw EBadImportFile(QStringLiteral("CLIENT"));
  return n;
}

// File-level errors found in the first pass are shown in a message box, and the result is returned
// with Confirmed still false. In the second pass a database or standard exception costs only the
// client concerned. Anything else passes through the outer handler, which tidies up and rethrows.
TClientImportResult ImportClientFile(TClientBatchContext& ctx, const QString& fileName) {
  ClientTexts::Register();
  TFVDM& dm = *ctx.DataModule;
  TClientImportResult result;
  ProgressHolder progress(ctx.Progress);
  bool progressShowing = false;
  bool cursorSet = false;
  // Remembered because the second pass switches to the CLIENT index; the clean-up puts the former
  // one back.
  const QString clientIndex = dm.Client.indexName();
  int lineNo = 0;

  // Called on each way out: refusal, normal end, cancellation and errors. The two flags let it run
  // before the cursor or the progress window was set, and keep the cursor from being restored
  // twice.
  auto cleanUp = [&] {
    if (cursorSet) QApplication::restoreOverrideCursor();
    cursorSet = false;
    dm.AttachPostErrorHandler(QStringLiteral("Client"));
    dm.AttachPostErrorHandler(QStringLiteral("CSID"));
    try {
      CancelPendingImport(dm.Client);
      CancelPendingImport(dm.Csid);
      // Reopening both tables brings the new clients into view. An error in this block is
      // swallowed, so that the progress window is still closed and the log still shown.
      dm.Client.close();
      dm.Client.open();
      if (ctx.ListTable) {
        CancelPendingImport(*ctx.ListTable);
        ctx.ListTable->close();
        ctx.ListTable->open();
        ctx.ListTable->refresh();
        ctx.ListTable->first();
      }
      dm.Client.setIndexName(clientIndex);
    } catch (const std::exception&) {
    }
    if (progressShowing) {
      progress.window->Finish();
      progressShowing = false;
    }
    if (ctx.FocusSearchBox) ctx.FocusSearchBox();
    if (ctx.WarningLog && !ctx.WarningLog->Lines().isEmpty()) ctx.WarningLog->ShowLog();
  };

  try {
    if (!QFileInfo(fileName).isFile()) throw EBadImportFile(QStringLiteral("CLIENT"));
    // The handlers stay off during the import, where failed posts are caught below and go to the
    // warning log. The clean-up attaches them again.
    dm.DetachPostErrorHandler(QStringLiteral("Client"));
    dm.DetachPostErrorHandler(QStringLiteral("CSID"));

    // First pass: the whole file is checked before anything is written.
    const QStringList lines = ClientImport::ReadImportLines(fileName);
    for (const QString& line : lines) {
      // Counted up before the checks, so that when one throws, the handler below names the line at
      // fault, starting from 1.
      ++lineNo;
      CheckRawImportLine(line);
      CheckImportLine(Vexmo::SplitCommaText(line), lineNo);
    }
    if (lineNo == 0) throw EBadImportFile(QStringLiteral("CLIENT"));
    result.Records = lineNo;

    // An answer other than Yes returns with Records filled in and Confirmed false, and nothing has
    // been written.
    if (Vexmo::ConfirmImport(QStringLiteral("\"") + fileName + QStringLiteral("\" contains ") +
                             QString::number(lineNo) + QStringLiteral(" record(s).")) !=
        Vexmo::IDYES) {
      cleanUp();
      return result;
    }
    result.Confirmed = true;

    if (ctx.WarningLog) {
      ctx.WarningLog->Clear();
      ctx.WarningLog->SetCaption(QStringLiteral("Client Import Warning Log"));
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    cursorSet = true;
    TRollForwardAvi& avi = *progress.window;
    avi.SetMode(TRollForwardAvi::ModeImport);
    avi.show();
    avi.setWindowTitle(QStringLiteral("Importing ") + fileName);
    avi.ProgressBar->setMaximum(lineNo);
    progressShowing = true;
    if (!dm.Client.active()) dm.Client.open();
    dm.Client.setIndexName(QStringLiteral("CLIENT"));
    if (!dm.Csid.active()) dm.Csid.open();

    // Second pass.
    for (const QString& line : lines) {
      // Pending events are handled before each client; without this the window could not repaint
      // or take a click on its cancel button.
      if (ctx.ProcessEvents)
        ctx.ProcessEvents();
      else
        QCoreApplication::processEvents();
      // Tested between clients, never within a transaction. Clients already committed stay, and
      // the remaining lines count neither as imported nor as excluded.
      if (avi.Cancelled) {
        result.Cancelled = true;
        break;
      }
      // The line is split again; the first pass has proved its field count, so the id can be read
      // without another test.
      const QStringList f = Vexmo::SplitCommaText(line);
      const QString& given = f[Checked().Id];  // the client id as the line gives it
      avi.SetWorkingOn(QStringLiteral("Client ID ") + given);
      avi.ProgressBar->setValue(avi.ProgressBar->value() + 1);
      const QString id = Vexmo::UpperCase(given);
      // A client and its state ids in one transaction: a crash keeps both or neither.
      std::optional<ClientTransaction> transaction;
      // The transaction is declared outside the try so that the handlers can reach it. It is still
      // empty there if its start was what failed, hence their test before the rollback.
      try {
        transaction.emplace(dm);
        dm.Client.append();
        SetClientFields(dm.Client, f);
        dm.Client.post();
        AddStateRows(dm, id, f);
        transaction->commit();
        ++result.Imported;
      } catch (const fvdb::DbError& e) {
        // A refused value is reported as an id already on file; other database errors carry the
        // engine's own message. With 10 lines and 2 such failures the result is 8 imported and 2
        // excluded.
        const QString text =
            e.code() == fvdb::ErrorCode::ValueRefused
                ? QStringLiteral("Client ID \"") + given + QStringLiteral("\" is already on file")
                : QStringLiteral("Failed to import Client ID ") + given + QStringLiteral(": ") +
                      e.message();
        if (ctx.WarningLog) ctx.WarningLog->Add(text);
        if (transaction) transaction->rollback();
        ++result.Excluded;
      } catch (const std::exception& e) {
        if (ctx.WarningLog)
          ctx.WarningLog->Add(QStringLiteral("Failed to import Client ID ") + given +
                              QStringLiteral(": ") + QString::fromUtf8(e.what()));
        if (transaction) transaction->rollback();
        ++result.Excluded;
      }
      avi.ProcessedCount = result.Imported;
      avi.ExcludedCount = result.Excluded;
    }
    cleanUp();
  } catch (const EBadImportFile&) {
    // The clean-up comes before the message box, so the busy cursor and the progress window are
    // gone when the user reads it.
    cleanUp();
    Vexmo::MessageBoxResFmt(ClientTexts::NotAnImportFile, ClientTexts::ImportFailedCaption,
                            Vexmo::mbsOK, 0, Vexmo::miError, {fileName, QStringLiteral("CLIENT")});
  } catch (const EBadImportData& e) {
    cleanUp();
    Vexmo::MessageBoxResFmt(ClientTexts::BadImportData, ClientTexts::ImportFailedCaption,
                            Vexmo::mbsOK, 0, Vexmo::miError,
                            {fileName, e.message(), QString::number(lineNo)});
  } catch (...) {
    cleanUp();
    throw;
  }
  return result;
}

// Asks first, because users may expect tax forms to be imported here. Both No and Cancel lead to
// the help page and end the action.
void ActionImportTextFileExecute(TClientBatchContext& ctx) {
  ClientTexts::Register();
  if (ctx.ListWindow) ctx.ListWindow->lower();
  const int answer = Vexmo::MessageBoxTopMost(
      QStringLiteral("Tax forms 1098, 1099, W-2, etc. cannot be imported \r\nusing this selection "
                     "- Only Clients can be imported!\r\n\r\nDo you want to proceed?"),
      QStringLiteral("Client (Filer, Entity) Import"), Vexmo::mbsYesNoCancel, Vexmo::mdbThird,
      Vexmo::miExclamation);
  if (answer != Vexmo::IDYES) {
    fvui::prompter().message(fvui::MessageKind::Information,
                             QStringLiteral("Importing Tax Forms 1098, 1099, ..."),
                             QStringLiteral("Click OK to display detailed instructions."));
    if (fvMain) fvMain->ExplainBadInstallation(QStringLiteral("Unable to load HTML Help!"));
    if (FVDM) FVDM->Main().ShowHelpContext(1770);
    if (ctx.ListWindow) ctx.ListWindow->raise();
    return;
  }
  if (ctx.ListWindow) ctx.ListWindow->raise();
  TTopMostOpenDialog open;
  open.Title = QStringLiteral("Import (Clients, Filers, Entities) ASCII Text File");
  open.Filter = QStringLiteral("Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  open.FileMustExist = true;
  // The main window's text import folder (the form windows' imports share it).
  open.InitialDir = fvMain ? fvMain->Settings().TextImportFolder : TextImportFolder;
  if (!open.Execute(ctx.ListWindow)) return;
  // The folder is stored before the import runs, so it is remembered even if the file is then
  // refused or the user declines.
  TextImportFolder = QFileInfo(open.FileName).absolutePath();
  if (fvMain) {
    fvMain->Settings().TextImportFolder = TextImportFolder;
    fvMain->SaveSettings(QStringLiteral("Import"));
  }
  ImportClientFile(ctx, open.FileName);
}

// ------------------------------------------------------------------------------------------
// Client export

QStringList ClientExportAvailableFields() {
  // The fields offered but not chosen at first. None of them is in the default list below, so no
  // field starts on both sides of the dialog.
  return {"Id",
          "TaxYear",
          "Foreign",
          "NameControl",
          "RTN",
          "OfficeCode",
          "Telephone",
          "Contact",
          "Fax",
          "T98TotalShares",
          "T98Amortization",
          "T98MortgageInterest",
          "T98RealEstateTaxes"};
}

QStringList ClientExportDefaultFields() {
  return {"Name1", "Name2", "Street1", "Street2", "Street3",
          "City",  "State", "Zip",     "ZipExt",  "TaxPayerID"};
}

// Reading and writing of the saved lists share this section name; with a changed name, lists saved
// earlier would no longer be found.
QString ClientExportSection() { return QStringLiteral("Export\\FV2015\\Client"); }

namespace {

// A value of the export by its field type.
QString ExportValue(const fvdb::Field& field) {
  using fvdb::FieldType;
  // Null numbers and dates become empty text, so they differ from a real 0. True is written as
  // "X", the same mark the import reads for its flags.
  switch (field.dataType()) {
    case FieldType::String:
      return field.asString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::AutoInc:
      return field.isNull() ? QString() : QString::number(field.asInteger());
    case FieldType::Boolean:
      return field.asBoolean() ? QStringLiteral("X") : QString();
    case FieldType::Float:
    case FieldType::Currency:
      return field.isNull() ? QString() : Vexmo::FloatToStr(field.asFloat());
    case FieldType::Date:
    case FieldType::DateTime:
      return field.isNull() ? QString()
                            : Vexmo::FormatDateTime(QStringLiteral("mm/dd/yyyy"), field.asDate());
    default:
      // Other types give a visible mark, which keeps the number of values per line equal to the
      // header.
      return QStringLiteral("?");
  }
}

// Fields of the table in its field order that fall in `wanted`.
QStringList InFieldOrder(const fvdb::Table& table, const QStringList& wanted) {
  // The result follows the table's order and spelling, not those of `wanted`. Names the table
  // lacks drop out, so the lists above may name fields that are not there.
  QStringList out;
  for (const fvdb::Field* f : table.fields())
    if (wanted.contains(f->fieldName(), Qt::CaseInsensitive)) out << f->fieldName();
  return out;
}

}  // namespace

void WriteClientExport(fvdb::Table& listTable, fvsettings::IniFile* settings,
                       TfmExportOptions& dialog, const QString& fileName, const QStringList& fields,
                       bool includeHeader) {
  // A closed table ends the export before the settings or the file are touched.
  if (!listTable.active()) return;
  // The user's choice is saved before the file is opened, so it survives a failed export. If
  // either list cannot be read, both are stored as "?", the same text the reader uses as its
  // default.
  if (settings) {
    QString dst, src;
    try {
      dst = dialog.GetSelectedFields();
      src = dialog.GetAvailableFields();
    } catch (const std::exception&) {
      dst = src = QStringLiteral("?");
    }
    settings->writeString(ClientExportSection(), QStringLiteral("DstList"), dst);
    settings->writeString(ClientExportSection(), QStringLiteral("SrcList"), src);
  }
  QFile file(fileName);
  if (!Vexmo::OpenPrivateFile(file))  // it may carry the clients' TINs
    Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
  const fvdb::Bookmark mark = listTable.bookmark();
  // Its destructor closes the file and puts the list back on the user's row, also when a write
  // below throws. An exception from the return is swallowed, because it must not leave a
  // destructor.
  struct ReturnTo {
    fvdb::Table& t;
    const fvdb::Bookmark& mark;
    QFile& file;
    ~ReturnTo() {
      file.close();
      try {
        if (!mark.isEmpty()) t.returnTo(mark);
      } catch (const std::exception&) {
      }
    }
  } back{listTable, mark, file};
  auto writeLine = [&file](const QStringList& items) {
    const QByteArray bytes = Vexmo::ToCp1252(Vexmo::GetCommaText(items)) + "\r\n";
    // A short write counts as a failure as well as an error result, so a truncated line is not
    // passed over.
    if (file.write(bytes) != bytes.size())
      Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
  };
  listTable.refresh();
  listTable.first();
  // The columns follow the order of `fields`, and unknown names are skipped. Header and values
  // both come from this list, so they always line up.
  QVector<fvdb::Field*> chosen;
  for (const QString& name : fields)
    if (fvdb::Field* f = listTable.findField(name)) chosen << f;
  if (includeHeader) {
    QStringList names;
    for (const fvdb::Field* f : chosen) names << f->fieldName();
    writeLine(names);
  }
  while (!listTable.eof()) {
    QStringList values;
    for (const fvdb::Field* f : chosen) values << ExportValue(*f);
    writeLine(values);
    listTable.next();
  }
  // QFile buffers its output, so a full disk may show only here; the close in the destructor would
  // not report it.
  if (!file.flush()) Vexmo::ErrorAbort(QStringLiteral("Unable to write record. Disk may be full"));
}

void SetUpClientExportDialog(TfmExportOptions& dialog, fvdb::Table& listTable,
                             fvsettings::IniFile* settings) {
  dialog.SetFormTitle(QStringLiteral("Client (Filer)"));
  dialog.SetOutputFileName(QStringLiteral("FV2015 Client Master"));
  dialog.SetAvailableFields(QString());
  dialog.SetSelectedFields(QString());
  dialog.chIncludeVoids->setEnabled(false);
  // The callback keeps a reference to the table and the settings pointer, so both must outlive the
  // dialog.
  dialog.SetExportCallback([&listTable, settings](TfmExportOptions& d, const QString& fileName,
                                                  const QStringList& fields, bool header) {
    WriteClientExport(listTable, settings, d, fileName, fields, header);
  });
  dialog.SetAvailableFields(
      Vexmo::GetCommaText(InFieldOrder(listTable, ClientExportAvailableFields())));
  dialog.SetSelectedFields(
      Vexmo::GetCommaText(InFieldOrder(listTable, ClientExportDefaultFields())));
  // Taken before the saved lists are loaded, so the dialog's defaults are the built-in choice and
  // not the user's last one.
  dialog.SaveDefaults();
  if (settings) {
    // Saved lists replace the defaults only when there are settings. A failed read is ignored, and
    // the lists set so far stay.
    try {
      dialog.SetSelectedFields(settings->readString(
          ClientExportSection(), QStringLiteral("DstList"), QStringLiteral("?")));
      dialog.SetAvailableFields(settings->readString(
          ClientExportSection(), QStringLiteral("SrcList"), QStringLiteral("?")));
    } catch (const std::exception&) {
    }
  }
}

// The dialog lives only for this call. The writing itself happens in the callback set above, while
// the dialog is open.
void ActionClientExportExecute(fvdb::Table& listTable, fvsettings::IniFile* settings,
                               QWidget* parent) {
  TfmExportOptions dialog(parent);
  SetUpClientExportDialog(dialog, listTable, settings);
  fvui::prompter().execDialog(dialog);
}
