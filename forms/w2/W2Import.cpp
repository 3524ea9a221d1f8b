// The W-2 text import (see W2Import.h).
#include "forms/w2/W2Import.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "core/fvdm/FVDMod.h"
#include "controls/TopMostDialogs.h"
#include "core/vexmo/Cp1252.h"
#include "core/vexmo/ImportLines.h"
#include "core/vexmo/Messages.h"
#include "core/vexmo/PrivateFiles.h"
#include "core/vexmo/Text.h"
#include "forms/w2/Parse.h"
#include "forms/w2/fmW2.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "shell/Main.h"
#include "taxchild/FormImports.h"
#include "taxchild/ImportDialogs.h"
#include "taxchild/MeterMonitor.h"
#include "platform/ui/Prompter.h"
#include "taxchild/common/ErrorLog.h"

using fvdb::Currency;

namespace {

constexpr int kW2ImportFields = 63;

}  // namespace

bool W2ParseName(TW2NameFormat format, TW2Name& n) {
  if (n.Full.trimmed().isEmpty()) return true;
  if (!n.First.trimmed().isEmpty() && !n.Last.trimmed().isEmpty()) return true;
  if (format == TW2NameFormat::None) return false;
  n.First.clear();
  n.Middle.clear();
  n.Last.clear();
  QString full = n.Full.trimmed();
  full.replace(QLatin1Char(','), QLatin1Char(' '));
  full = full.simplified();
  n.Full = full;
  const QStringList w = full.split(QLatin1Char(' '));
  const int k = int(w.size()) - 1;
  if (format == TW2NameFormat::FirstMiddleLast) {
    if (k == 0) {
      n.Last = full;
    } else if (k == 1) {
      n.First = w[0];
      n.Last = w[1];
    } else if (k == 2) {
      n.First = w[0];
      n.Middle = w[1];
      n.Last = w[2];
    } else {
      n.First = w[0];
      n.Middle = w[1];
      n.Last = w.mid(2).join(QLatin1Char(' '));
      return false;
    }
  } else {
    if (k == 0) {
      n.Last = full;
    } else if (k == 1) {
      n.Last = w[0];
      n.First = w[1];
    } else if (k == 2) {
      n.Last = w[0];
      n.First = w[1];
      n.Middle = w[2];
    } else {
      n.Middle = w[k];
      n.First = w[k - 1];
      n.Last = w.mid(0, k - 1).join(QLatin1Char(' ')).trimmed();
      return false;
    }
  }
  return true;
}

void TW2TextImport::Check(const QStringList& lines, const QString& fileName) {
  lineCount_ = clientLines_ = 0;
  anyClientId_ = false;
  const QString client = ActiveClientId.trimmed().toUpper();
  static const int amountFields[] = {19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 30, 32, 34, 36,
                                     44, 45, 46, 47, 51, 52, 53, 54};
  for (int i = 0; i < lines.size(); ++i) {
    const QStringList f = Vexmo::SplitCommaText(lines[i]);
    ++lineCount_;
    auto bad = [&](const QString& error) {
      throw TW2ImportRefusal{
          QStringLiteral("Bad or missing import data!\r\rFile specification %1\rError: %2\rRecord: %3")
              .arg(fileName, error, QString::number(i + 1))};
    };
    // A control character in a name, street or e-mail address is refused before anything.
    const QString control = Vexmo::BadImportLineReason(lines[i]);
    if (!control.isEmpty()) bad(control);
    if (f.size() != kW2ImportFields) {
      if (i == 0)
        throw TW2ImportRefusal{
            QStringLiteral("File specification\r\r%1\r\ris not a valid %2 import file!")
                .arg(fileName, QStringLiteral("W-2"))};
      bad(QStringLiteral("Bad schema"));
    }
    const QString ssn = QString(f[18]).remove(QLatin1Char(' '));
    if (!ssn.isEmpty() && ssn.size() != 9) bad(QStringLiteral("Invalid Social Security # ") + ssn);
    // Every amount converts before anything is stored.
    for (int a : amountFields)
      if (!Currency::parse(f[a]))
        bad(QStringLiteral("Invalid amount \"") + f[a] + QStringLiteral("\" in field ") +
            QString::number(a + 1));
    const QString id = f[62].trimmed().toUpper();
    if (!id.isEmpty()) anyClientId_ = true;
    if (id == client) ++clientLines_;
  }
}

namespace {

// The merge operations on the return in edit or insert state.
class TW2LineMerge {
 public:
  TW2LineMerge(fvdb::Table& t, const QStringList& f, const QString& clientState)
      : t_(t), f_(f), clientState_(clientState) {}
  QStringList Failures;

  QString Text(const char* c) const { return t_.fieldByName(QString::fromLatin1(c)).asString(); }
  QString Text(const QString& c) const { return t_.fieldByName(c).asString(); }
  void Set(const QString& c, const QString& v) { t_.fieldByName(c).setAsString(v); }
  void Add(const QString& c, Currency v) {
    fvdb::Field& field = t_.fieldByName(c);
    field.setAsCurrency(field.asCurrency() + v);
  }
  static Currency Amount(const QString& text) { return Currency::parse(text).value_or(Currency()); }

  void AddBox14Line(int field) {
    const QString text = f_[field].trimmed();
    if (text.isEmpty()) return;
    for (int i = 1; i <= 3; ++i)
      if (Text(QStringLiteral("B14Line%1").arg(i)).trimmed() == text) return;
    for (int i = 1; i <= 3; ++i)
      if (Text(QStringLiteral("B14Line%1").arg(i)).trimmed().isEmpty()) {
        Set(QStringLiteral("B14Line%1").arg(i), text);
        return;
      }
    Failures << QStringLiteral("Other Information: ") + text;
  }
  void AddSlot(const QString& value, const QString& stem, int count) {
    if (value.isEmpty()) return;
    for (int i = 1; i <= count; ++i)
      if (Text(stem.arg(i)).trimmed() == value) return;
    for (int i = 1; i <= count; ++i)
      if (Text(stem.arg(i)).trimmed().isEmpty()) {
        Set(stem.arg(i), value);
        return;
      }
  }
  void AddBox12Code(int field) { AddSlot(f_[field].trimmed(), QStringLiteral("B12Code%1"), 4); }
  void AddState(const QString& state) { AddSlot(state, QStringLiteral("State%1"), 2); }
  struct Place {
    QString State, Name, Type;
  };
  Place PlaceOf(const QString& state, const QString& other, int nameField, int typeField) const {
    Place p;
    p.State = !state.isEmpty() ? state : !other.isEmpty() ? other : clientState_;
    p.Name = f_[nameField].left(7).trimmed();
    p.Type = f_[typeField].trimmed().isEmpty() ? QStringLiteral("D") : f_[typeField].trimmed();
    return p;
  }
  void AddLocality(const QString& state, const QString& other, int nameField, int typeField) {
    const Place p = PlaceOf(state, other, nameField, typeField);
    if (p.State.isEmpty() || p.Name.isEmpty()) return;
    for (int i = 1; i <= 2; ++i)
      if (Text(QStringLiteral("State%1").arg(i)).trimmed() == p.State &&
          Text(QStringLiteral("Local%1").arg(i)).trimmed() == p.Name &&
          Text(QStringLiteral("Local%1Type").arg(i)).trimmed() == p.Type)
        return;
    for (int i = 1; i <= 2; ++i)
      if (Text(QStringLiteral("State%1").arg(i)).trimmed() == p.State &&
          Text(QStringLiteral("Local%1").arg(i)).trimmed().isEmpty()) {
        Set(QStringLiteral("Local%1").arg(i), p.Name);
        Set(QStringLiteral("Local%1Type").arg(i), p.Type);
        return;
      }
    for (int i = 1; i <= 2; ++i)
      if (Text(QStringLiteral("State%1").arg(i)).trimmed().isEmpty()) {
        Set(QStringLiteral("State%1").arg(i), p.State);
        Set(QStringLiteral("Local%1").arg(i), p.Name);
        Set(QStringLiteral("Local%1Type").arg(i), p.Type);
        return;
      }
  }
  void AddBox12Amount(int codeField, int amountField) {
    const Currency amount = Amount(f_[amountField]);
    const QString code = f_[codeField].trimmed();
    if (code.isEmpty()) return;
    for (int i = 1; i <= 4; ++i)
      if (Text(QStringLiteral("B12Code%1").arg(i)).trimmed() == code) {
        Add(QStringLiteral("B12Amt%1").arg(i), amount);
        return;
      }
    Failures << QStringLiteral("Box 12 Code: ") + code;
  }
  void AddStateAmounts(const QString& state, int wagesField, int taxField) {
    if (state.isEmpty()) return;
    for (int i = 1; i <= 2; ++i)
      if (Text(QStringLiteral("State%1").arg(i)).trimmed() == state) {
        Add(QStringLiteral("State%1Wages").arg(i), Amount(f_[wagesField]));
        Add(QStringLiteral("State%1Tax").arg(i), Amount(f_[taxField]));
        return;
      }
    Failures << QStringLiteral("State ID: ") + state;
  }
  void AddLocalAmounts(const QString& state, const QString& other, int nameField, int taxField,
                       int wagesField, int typeField) {
    const Place p = PlaceOf(state, other, nameField, typeField);
    if (p.State.isEmpty() || p.Name.isEmpty()) return;
    for (int i = 1; i <= 2; ++i)
      if (Text(QStringLiteral("State%1").arg(i)).trimmed() == p.State &&
          Text(QStringLiteral("Local%1").arg(i)).trimmed() == p.Name &&
          Text(QStringLiteral("Local%1Type").arg(i)).trimmed() == p.Type) {
        Add(QStringLiteral("Local%1Wages").arg(i), Amount(f_[wagesField]));
        Add(QStringLiteral("Local%1Tax").arg(i), Amount(f_[taxField]));
        return;
      }
    Failures << QStringLiteral("Locality (Type): ") + p.Name + QStringLiteral(" (") + p.Type +
                    QStringLiteral(") ") + QStringLiteral("for state ") + p.State;
  }

 private:
  fvdb::Table& t_;
  const QStringList& f_;
  QString clientState_;
};

}  // namespace

TW2ImportResult TW2TextImport::Run(const QStringList& lines, bool rollup, bool onlyThisClient,
                                   const std::function<bool(TW2Name&)>& askName, bool erase,
                                   const std::function<void(int, int)>& progress) {
  TW2ImportResult result;
  fvdb::Table& t = *w_.txForm;
  const QString client = ActiveClientId.trimmed().toUpper();
  const QString clientState =
      FVDM->Client.lookup(QStringLiteral("Id"), {ActiveClientId}, QStringLiteral("State"))
          .toString()
          .trimmed();
  TW2NameFormat format = TW2NameFormat::None;
  static const std::pair<int, const char*> added[] = {
      {19, "Wages"},  {20, "Federal"}, {21, "SSWages"}, {22, "SSTax"},   {23, "MDWages"},
      {24, "MDTax"},  {25, "SSTips"},  {26, "AllTips"}, {27, "DepCare"}, {28, "Nonqual"}};
  w_.Importing = true;
  w_.SetBlankLocalTypes(true);
  FVDM->StartTransaction();
  try {
    if (erase) {
      try {
        t.database().execSql(QStringLiteral("DELETE FROM {") + t.tableName() + QStringLiteral("}"));
      } catch (const std::exception&) {
        throw TW2ImportRefusal{QStringLiteral(
            "Unable to erase existing records. Table may be in use by another user")};
      }
      t.refresh();
    }
    for (int n = 0; n < lines.size(); ++n) {
      if (progress) progress(n + 1, result.Imported);
      const QStringList f = Vexmo::SplitCommaText(lines[n]);
      if (onlyThisClient && f[62].trimmed().toUpper() != client) continue;
      TW2Name name{f[1].trimmed(), f[2].trimmed(), f[3].trimmed(), f[5].trimmed()};
      if (!W2ParseName(format, name)) {
        if (!askName || !askName(name)) throw TW2ImportRefusal{QStringLiteral("Import aborted")};
        if (fmParse) format = fmParse->Format();
      }
      if (format == TW2NameFormat::None && fmParse) format = fmParse->Format();
      const QString ssn = QString(f[18]).remove(QLatin1Char(' '));
      bool found = false;
      if (rollup) {
        if (!ssn.isEmpty())
          found = t.locate(QStringLiteral("TIN"), {ssn});
        else if (!f[0].trimmed().isEmpty())
          found = t.locate(QStringLiteral("Control"), {f[0].trimmed().toUpper().left(10)},
                           fvdb::CaseInsensitive);
        else
          found = t.locate(QStringLiteral("LastName;FirstName;MiddleInitial"),
                           {name.Last.left(20), name.First.left(15), name.Middle.left(1)},
                           fvdb::CaseInsensitive);
      }
      if (found) {
        t.edit();
      } else {
        t.append();
        auto set = [&t](const char* c, const QString& v) {
          t.fieldByName(QString::fromLatin1(c)).setAsString(v);
        };
        auto flag = [&t, &f](const char* c, int i) {
          t.fieldByName(QString::fromLatin1(c)).setAsBoolean(f[i].trimmed() == QLatin1String("X"));
        };
        set("Control", f[0].trimmed().toUpper());
        set("FirstName", name.First);
        set("MiddleInitial", name.Middle.left(1).toUpper());
        set("LastName", name.Last);
        set("Suffix", f[4].trimmed());
        set("Street", f[6].trimmed());
        set("Street2", f[7].trimmed());
        set("City", f[8].trimmed());
        set("State", f[9].trimmed().toUpper());
        set("Zip", f[10].trimmed());
        set("ZipExt", f[11].trimmed());
        set("DeliveryPoint", f[12].trimmed());
        flag("Foreign", 13);
        set("ForeignState", f[14].trimmed());
        set("ForeignPostalCode", f[15].trimmed().toUpper());
        set("CountryCode", f[16].trimmed().toUpper());
        flag("AppliedFor", 17);
        set("TIN", ssn);
        set("TINType", QStringLiteral("SSN"));
        set("PaymentEntity", f[57].trimmed().toUpper());
        flag("NSF", 58);
        flag("Printed", 59);
        set("EmployeeId", f[60].trimmed().toUpper());
        set("Email", f[61].trimmed());
        for (const char* c : {"Void", "Reissue", "Corrected"})
          t.fieldByName(QString::fromLatin1(c)).setAsBoolean(false);
        t.fieldByName(QStringLiteral("Summary")).setAsBoolean(true);
        t.fieldByName(QStringLiteral("Mag")).setAsBoolean(true);
      }
      TW2LineMerge m(t, f, clientState);
      for (const auto& [i, c] : {std::pair<int, const char*>{37, "StatutoryEmployee"},
                                 {38, "RetirementPlan"}, {39, "ThirdPartySickPay"}, {58, "NSF"}})
        if (f[i].trimmed() == QLatin1String("X"))
          t.fieldByName(QString::fromLatin1(c)).setAsBoolean(true);
      for (const auto& [i, c] : added) {
        fvdb::Field& field = t.fieldByName(QString::fromLatin1(c));
        const Currency sum = field.asCurrency() + TW2LineMerge::Amount(f[i]);
        field.setAsCurrency(*Currency::parse(sum.toFixed(2)));
      }
      for (int i : {40, 41, 42}) m.AddBox14Line(i);
      for (int i : {29, 31, 33, 35}) m.AddBox12Code(i);
      const QString state1 = f[43].trimmed().left(2).toUpper();
      const QString state2 = f[50].trimmed().left(2).toUpper();
      m.AddState(state1);
      m.AddState(state2);
      m.AddLocality(state1, state2, 48, 49);
      m.AddLocality(state2, state1, 55, 56);
      for (int i : {29, 31, 33, 35}) m.AddBox12Amount(i, i + 1);
      for (int i = 1; i <= 4; ++i)
        if (t.fieldByName(QStringLiteral("B12Amt%1").arg(i)).asCurrency() == Currency())
          t.fieldByName(QStringLiteral("B12Code%1").arg(i)).setAsString(QString());
      m.AddStateAmounts(state1, 44, 45);
      m.AddStateAmounts(state2, 51, 52);
      m.AddLocalAmounts(state1, state2, 48, 47, 46, 49);
      m.AddLocalAmounts(state2, state1, 55, 54, 53, 56);
      for (const auto& [i, c] : {std::pair<int, const char*>{60, "EmployeeId"}, {61, "Email"}}) {
        const QString v = f[i].trimmed();
        if (found && !v.isEmpty() && v != m.Text(c).trimmed())
          t.fieldByName(QString::fromLatin1(c)).setAsString(i == 60 ? v.toUpper() : v);
      }
      if (!m.Failures.isEmpty()) {
        result.Pending << lines[n];
        result.Log << QStringLiteral("FAILED TO IMPORT RECORD #%1: ").arg(n + 1) +
                          t.fieldByName(QStringLiteral("EmployeeFullName")).asString().trimmed() +
                          QStringLiteral(", SSN ") + t.fieldByName(QStringLiteral("TIN")).asString();
        result.Log << m.Failures.join(QStringLiteral("\r\n"));
        t.cancel();
      } else {
        t.post();
        ++result.Imported;
      }
    }
    FVDM->Commit();
  } catch (...) {
    if (t.state() == fvdb::DatasetState::Edit || t.state() == fvdb::DatasetState::Insert)
      t.cancel();
    FVDM->Rollback();
    w_.Importing = false;
    w_.SetBlankLocalTypes(false);
    throw;
  }
  w_.Importing = false;
  w_.SetBlankLocalTypes(false);
  return result;
}

// --- the command -------------------------------------------------------------------------------

namespace {

bool W2WritePendingFile(const QString& path, const QStringList& lines) {
  QByteArray content;
  for (const QString& l : lines) content += Vexmo::ToCp1252(l + QStringLiteral("\r\n"));
  return Vexmo::ReplacePrivateFile(path, content);
}

}  // namespace

void W2ImportTextFile(TfvW2& w) {
  fvdb::Table& t = *w.txForm;
  if (!t.active() || t.readOnly()) return;
  TTopMostOpenDialog open;
  open.Title =
      QStringLiteral("Locate the ASCII Text File for Client \"") + ActiveClientId + QLatin1Char('"');
  open.Filter = QStringLiteral(
      "W2REPORT files|W2REPORT*.*|Text files (*.TXT)|*.TXT|All files (*.*)|*.*");
  open.FilterIndex = 2;
  open.HelpContext = 1770;
  open.InitialDir = fvMain ? fvMain->Settings().TextImportFolder : QString();
  if (!open.Execute(&w)) return;
  const QString path = open.FileName;
  if (fvMain) fvMain->Settings().TextImportFolder = QFileInfo(path).absolutePath();
  QStringList lines;
  try {
    lines = fvfiles::ReadTextLines(path);
  } catch (const std::exception& e) {
    Vexmo::MessageBoxTopMost(QString::fromLocal8Bit(e.what()), QStringLiteral("Import failed!"),
                             Vexmo::mbsOK, Vexmo::mdbFirst, Vexmo::miError);
    return;
  }
  const QFileInfo info(path);
  TW2TextImport import(w);
  try {
    import.Check(lines, info.fileName());
  } catch (const TW2ImportRefusal& r) {
    Vexmo::MessageBoxTopMost(r.Text, QStringLiteral("Import failed!"), Vexmo::mbsOK,
                             Vexmo::mdbFirst, Vexmo::miError);
    return;
  }
  bool onlyThisClient = false;
  if (import.AnyClientId()) {
    TfmASCImportDialog dialog;
    dialog.SetTaxForm(QStringLiteral("W-2"));
    dialog.SetImportPath(info.absolutePath());
    dialog.SetImportFile(info.fileName());
    dialog.SetClientId(ActiveClientId);
    dialog.SetTotalCount(import.LineCount());
    dialog.SetFilteredCount(import.ClientLineCount());
    if (fvui::prompter().execDialog(dialog) != QDialog::Accepted) return;
    onlyThisClient = dialog.FilterChecked();
  }
  const int count = onlyThisClient ? import.ClientLineCount() : import.LineCount();
  if (Vexmo::ConfirmImport(QStringLiteral("File specification ") + info.fileName() +
                           QStringLiteral(" in folder\r\n") + info.absolutePath() +
                           QStringLiteral(" contains ") + QString::number(count) +
                           QStringLiteral(" record(s).")) != Vexmo::IDYES)
    return;
  bool rollup = false;
  bool erase = false;
  if (info.fileName().toUpper() != QLatin1String("~APPEND~.TXT")) {
    TfmTwoPass two;
    if (fvui::prompter().execDialog(two) != QDialog::Accepted) return;
    rollup = two.Choice() == 1;
    erase = two.GetEraseExisting();
  }
  if (fmParse) fmParse->Reset();
  if (w.WarningLog) w.WarningLog->ClearLog();
  const QString index = t.indexName();
  // The main window's meter over the lines, the notice "Importing..." with the file's name (from
  // 500 lines), and the return count in the count pane as the import goes.
  TMeterMonitor meter(w, QStringLiteral("Importing..."), info.fileName(), 500, false);
  meter.Begin(static_cast<int>(lines.size()));
  QApplication::setOverrideCursor(Qt::WaitCursor);
  t.disableControls();
  TW2ImportResult result;
  auto cleanUp = [&] {
    meter.End(0, 0, false);
    t.enableControls();
    QApplication::restoreOverrideCursor();
    t.setIndexName(index);
    t.first();
    w.RefreshPayerHeader();
    if (w.TINEdit) w.TINEdit->setFocus();
  };
  try {
    t.setIndexName(QStringLiteral("IX_DEFAULT"));
    result = import.Run(
        lines, rollup, onlyThisClient,
        [](TW2Name& name) { return fmParse && fmParse->Ask(name); }, erase,
        [&meter](int read, int imported) { meter.Advance(imported, read - imported); });
  } catch (const TW2ImportRefusal& r) {
    cleanUp();
    Vexmo::ErrorAbort(r.Text);
  } catch (...) {
    cleanUp();
    throw;
  }
  cleanUp();
  const QString pending = info.absolutePath() + QStringLiteral("/~APPEND~.TXT");
  if (result.Pending.isEmpty()) {
    QFile::remove(pending);
    if (fvMain)
      fvMain->ShowNotification(QStringLiteral("File Successfully Imported"), info.fileName());
    return;
  }
  if (!W2WritePendingFile(pending, result.Pending))
    Vexmo::ErrorAbort(QStringLiteral("Unable to error log = ") + pending);
  if (w.WarningLog) {
    w.WarningLog->AddLines(result.Log);
    for (const QString& l :
         {QStringLiteral("============= IMPORTANT - PLEASE READ ============="), QString(),
          QStringLiteral("THE EMPLOYEES SHOWN ABOVE WERE NOT IMPORTED BECAUSE"),
          QStringLiteral("EACH REQUIRES A SEPARATE W2, WHICH CANNOT BE CREATED"),
          QStringLiteral("BY THE ROLLUP PROCEDURE."), QString(),
          QStringLiteral("FORMVALE HAS CREATED THE TEMPORARY TEXT FILE"), QString(),
          pending.toUpper(), QString(),
          QStringLiteral("WHICH MUST ALSO BE IMPORTED TO COMPLETE THIS SESSION.")})
      w.WarningLog->AddFooterLine(l);
    w.WarningLog->ShowLog();
  }
}
