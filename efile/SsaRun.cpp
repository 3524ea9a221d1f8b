// The shared steps of the SSA e-file runs. See SsaRun.h.
#include "efile/SsaRun.h"

#include <QCoreApplication>
#include <QDir>

#include "core/fvdm/FVDMod.h"
#include "core/vexmo/Messages.h"
#include "efile/SsaOptionsDialog.h"
#include "efile/SsaWriter.h"
#include "efile/VendorInfo.h"
#include "platform/db/Table.h"
#include "shell/Main.h"

namespace ssarun {

// Supplies an SSA e-file run with its input and wraps its writing. Client values are looked up by
// the active client's id, and the submitter goes from the transmitter table and the options dialog
// into the writer. Row text is read through fields found once into buffers kept between rows,
// while box 12 codes, state answers and FIPS codes are remembered, so a large run repeats little
// work. PrepareWriter sets what the writer uses while opening, and RunWriter closes the writer
// whether its body returns or throws.
QVariant ClientValue(const QString& column) {
  if (!FVDM || !FVDM->Client.findField(column)) return {};
  return FVDM->Client.lookup(QStringLiteral("Id"), {::ActiveClientId}, column);
}

QString ClientText(const char* column) { return ClientValue(QLatin1String(column)).toString(); }

bool ClientFlag(const char* column) { return ClientValue(QLatin1String(column)).toBool(); }

fvdb::Currency ClientCurrency(const char* column) {
  const QVariant v = ClientValue(QLatin1String(column));  // a Currency column reads as a double
  // A null and a double that fromDouble cannot convert both end as a default Currency, so the
  // caller cannot tell them apart.
  return v.isNull() ? fvdb::Currency()
                    : fvdb::Currency::fromDouble(v.toDouble()).value_or(fvdb::Currency());
}

void RequireEmployerTin() {
  // A TIN made of blanks counts as missing.
  if (ClientText("TIN").trimmed().isEmpty())
    Vexmo::ErrorAbort(QStringLiteral("A Taxpayed ID is required for\r\n\r\n") +
                      ClientText("Name1") + QStringLiteral("\r\n\r\nSee Edit Filer \"") +
                      ::ActiveClientId + QStringLiteral("\" on the 'File' menu"));
}

int TaxCodeFactor(const QString& taxCode, const QString& code) {
  // Just the tax code is upper-cased: "p1" with `code` "P" gives 0, but a lower-case `code`
  // matches nothing. An empty tax code gives 1.
  const QString j = taxCode.left(1).toUpper();
  if (code.isEmpty()) return j == "G" || j == "N" || j == "P" || j == "S" || j == "V" ? 0 : 1;
  return j == code ? 0 : 1;
}

void FillSubmitter(TSsaWriter& writer, const TfmSelectDriveSsa& options) {
  fvdb::Table& tr = FVDM->Transmitter;
  if (!tr.active()) tr.open();
  // Reads the transmitter's current record without moving to another; an empty table gives empty
  // strings, not an error.
  const auto t = [&tr](const char* column) {
    return tr.recordCount() > 0 ? tr.fieldByName(QLatin1String(column)).asString() : QString();
  };
  TW2Submitter& s = writer.Submitter;
  s.Ein = t("EIN");
  s.UserId = t("PIN");
  s.VendorCode = fvvendor::SsaSoftwareVendorCode();
  s.Resubmission = options.IsResubmission();
  s.Wfid = options.GetResubmissionWFID();
  s.Name = t("SubmitterName");
  s.LocationAddress = t("SubmitterLocationAddress");
  s.DeliveryAddress = t("SubmitterDeliveryAddress");
  s.City = t("SubmitterCity");
  s.State = t("SubmitterState");
  s.Zip = t("SubmitterZip");
  s.Contact = t("SubmitterContact");
  s.Telephone = t("SubmitterTelephone");
  s.Email = t("SubmitterEmail");
  s.Fax = t("SubmitterFax");
  s.PreparerCode = t("PreparerCode");
}

void PrepareWriter(TSsaWriter& writer, const QString& title) {
  writer.CurrentEmployerTin = ClientText("TIN");
  writer.CurrentEstablishment = ClientText("W2EstablishmentNumber");
  // The callback owns `shown`, so repeated calls naming the same holder raise one notice and a new
  // holder raises another. The file name is copied here, so FileName must be set before this call.
  writer.OnLockWait = [title, file = writer.FileName, shown = QString()](const QString& holder) mutable {
    if (fvMain && holder != shown)
      fvMain->ShowNotification(title, QStringLiteral("Waiting for ") + holder +
                                          QStringLiteral(" to finish writing ") +
                                          QDir::toNativeSeparators(file));
    shown = holder;
    // The wait runs on this thread, so pending events are handled here to keep the windows
    // responsive.
    QCoreApplication::processEvents();
  };
}

const fvdb::Field* TRowReader::Find(const QString& column) {
  auto it = fields_.constFind(column);
  // A column the table lacks is remembered as null, so it is not searched for again. The pointers
  // stay in use for the reader's whole life and must remain valid that long.
  if (it == fields_.constEnd()) it = fields_.insert(column, table_.findField(column));
  return *it;
}

QString TRowReader::EmployeeLabel() {
  // The first slot stands for all three. If the table has no Counter column the block runs on each
  // call, and Find answers from its hash.
  if (!labelFields_[0]) {
    labelFields_[0] = Find(QStringLiteral("Counter"));
    labelFields_[1] = Find(QStringLiteral("LastName"));
    labelFields_[2] = Find(QStringLiteral("FirstName"));
  }
  return QStringLiteral("ID # ") + Text(labelFields_[0]) + ' ' + Text(labelFields_[1]).trimmed() +
         QStringLiteral(", ") + Text(labelFields_[2]).trimmed();
}

// A null value reads as empty, false and 0 (the field's own reading of a null).
QString TRowReader::Text(const fvdb::Field* f) { return f ? f->asString() : QString(); }

bool TRowReader::Flag(const fvdb::Field* f) { return f && f->asBoolean(); }

fvdb::Currency TRowReader::Money(const fvdb::Field* f) {
  return f ? f->asCurrency() : fvdb::Currency();
}

namespace {

// The stored text of a field of the row a walk is on, as the row holds it (UTF-8), without the
// table's record being filled: true with `*out` or `*isNull` set, false where the row holds no
// text there, the field was read the ordinary way already or the table is not in a walk.
bool RowBytes(const fvdb::Field& f, QByteArrayView* out, bool* isNull) {
  return f.fieldKind() == fvdb::FieldKind::Data && fvdb::isTextType(f.dataType()) &&
         f.lazyUtf8(out, isNull);
}

// `bytes` (plain ASCII) placed in `to`, reusing its buffer when it is its own and large enough.
void AssignAscii(QString& to, const char* bytes, qsizetype n) {
  to.resize(n);  // keeps the buffer when `to` is not shared and it fits
  char16_t* d = reinterpret_cast<char16_t*>(to.data());
  // An ASCII byte has the same number in UTF-16, so widening it is the whole conversion. Other
  // bytes would become wrong characters, which is why callers test IsAscii first.
  for (qsizetype i = 0; i < n; ++i) d[i] = static_cast<unsigned char>(bytes[i]);
}

bool IsAscii(QByteArrayView bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// White space as QString::trimmed takes it, in ASCII.
bool IsAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

void TRowReader::TextInto(const fvdb::Field* f, QString& into) {
  QByteArrayView bytes;
  bool null = false;
  if (f && RowBytes(*f, &bytes, &null)) {
    if (null) {
      if (!into.isNull()) into.resize(0);  // the buffer kept; a string never filled stays null
      return;
    }
    if (IsAscii(bytes)) {
      AssignAscii(into, bytes.data(), bytes.size());
      return;
    }
  }
  // Reached for a null field, text beyond ASCII or a row without raw bytes. `into` then takes over
  // the string returned here instead of keeping its own buffer.
  into = Text(f);
}

void TRowReader::CodeInto(const fvdb::Field* f, QString& into) {
  QByteArrayView bytes;
  bool null = false;
  if (f && RowBytes(*f, &bytes, &null)) {
    if (null) {
      if (!into.isNull()) into.resize(0);
      return;
    }
    if (IsAscii(bytes)) {
      // For " nj " the two loops move `p` to the "n" and bring `n` down to 2; the copy is then
      // raised in place to "NJ".
      const char* p = bytes.data();
      qsizetype n = bytes.size();
      while (n > 0 && IsAsciiSpace(*p)) ++p, --n;
      while (n > 0 && IsAsciiSpace(p[n - 1])) --n;
      AssignAscii(into, p, n);
      char16_t* d = reinterpret_cast<char16_t*>(into.data());
      for (qsizetype i = 0; i < n; ++i)
        if (d[i] >= u'a' && d[i] <= u'z') d[i] = char16_t(d[i] - u'a' + u'A');
      return;
    }
  }
  into = Text(f).trimmed().toUpper();
}

QString TRowReader::Text(const QString& column) { return Text(Find(column)); }

bool TRowReader::Flag(const QString& column) { return Flag(Find(column)); }

fvdb::Currency TRowReader::Money(const QString& column) { return Money(Find(column)); }

// Must run before Read. A missing column leaves a null field, which reads as an empty code and an
// amount of 0.
void TBox12::Find(TRowReader& row, const QString& prefix) {
  for (int i = 0; i < 4; ++i) {
    const QString n = QString::number(i + 1);
    code_[i] = row.Find(prefix + QStringLiteral("B12Code") + n);
    amount_[i] = row.Find(prefix + QStringLiteral("B12Amt") + n);
  }
}

quint64 TBox12::Key(QStringView code) {
  if (code.size() > 2) return ~quint64(0);
  // The length fills the low 16 bits and each character the next 16: "DD" becomes 2 | 68<<16 |
  // 68<<32. No short code can reach ~0, since its low bits hold at most 2.
  quint64 key = quint64(code.size());
  for (qsizetype i = 0; i < code.size(); ++i) key |= quint64(code[i].unicode()) << (16 * (i + 1));
  return key;
}

quint64 TBox12::Key(QLatin1StringView code) {
  if (code.size() > 2) return ~quint64(0);
  quint64 key = quint64(code.size());
  // Must build the same number as the QStringView overload, because Amount compares keys from
  // both.
  for (qsizetype i = 0; i < code.size(); ++i)
    key |= quint64(static_cast<unsigned char>(code[i].toLatin1())) << (16 * (i + 1));
  return key;
}

// Call this after every move to another row: Amount takes the amounts from the current row but
// matches them by the codes kept here.
void TBox12::Read() {
  for (int i = 0; i < 4; ++i) {
    TRowReader::CodeInto(code_[i], codes_[i]);
    keys_[i] = Key(codes_[i]);
  }
}

fvdb::Currency TBox12::Amount(QLatin1StringView code) const {
  // Codes longer than two characters share the key ~0, so for them the texts are compared too. The
  // loop runs on after a match: a code in slots 1 and 3 gives slot 3's amount, not the sum.
  const quint64 key = Key(code);
  fvdb::Currency amount;
  for (int i = 0; i < 4; ++i)
    if (keys_[i] == key && (key != ~quint64(0) || codes_[i] == code))
      amount = TRowReader::Money(amount_[i]);
  return amount;
}

bool TStateChoices::IsExcluded(const QString& state1, const QString& state2, bool foreign) {
  // haveLast_ is needed because the initial values, two empty states and not foreign, are also a
  // question the first employee can ask.
  if (haveLast_ && foreign == lastForeign_ && state1 == lastState1_ && state2 == lastState2_)
    return lastExcluded_;
  // Copies of their own: the caller's strings keep their buffers for the next employee.
  lastState1_ = QString(state1.constData(), state1.size());
  lastState2_ = QString(state2.constData(), state2.size());
  lastForeign_ = foreign;
  haveLast_ = true;
  // The separator keeps pairs apart that would otherwise join to the same text, such as "A" with
  // "BC" and "AB" with "C".
  const QString key = state1 + QLatin1Char('|') + state2 + (foreign ? u'F' : u'D');
  auto it = excludedOf_.constFind(key);
  if (it == excludedOf_.constEnd()) it = excludedOf_.insert(key, excluded_(state1, state2, foreign));
  lastExcluded_ = *it;
  return *it;
}

// Answers last as long as this object, so a later change in the options is not seen by it.
bool TStateChoices::IsStateChecked(const QString& state) {
  auto it = checkedOf_.constFind(state);
  if (it == checkedOf_.constEnd()) it = checkedOf_.insert(state, checked_(state));
  return *it;
}

QString TStateFips::operator()(const QString& state) {
  // A null lastState_ means nothing was asked yet; without that test it would equal a blank state.
  if (state == lastState_ && !lastState_.isNull()) return lastCode_;
  const QString fips = Lookup(state);
  lastState_ = QString(state.constData(), state.size());  // a copy of its own (see TextInto)
  lastCode_ = fips;
  return fips;
}

QString TStateFips::Lookup(const QString& state) {
  // "nj" and " NJ" miss the last-state shortcut but share one entry here.
  const QString code = state.trimmed().toUpper();
  if (code.isEmpty()) return QString();
  auto it = codes_.constFind(code);
  if (it == codes_.constEnd()) {
    if (!FVDM->States.active()) FVDM->States.open();
    it = codes_.insert(code, FVDM->States.lookup(QStringLiteral("Id"), {code},
                                                  QStringLiteral("FIPSCode"))
                                 .toString()
                                 .trimmed());
  }
  return *it;
}

void ForEachRow(fvdb::Table& table, const std::function<void()>& visit) {
  // In Browse the table's own walk is used, which is where TextInto and CodeInto can take the
  // row's bytes. Other states step the cursor and leave it at the end.
  if (table.state() == fvdb::DatasetState::Browse) {
    table.forEachRow([&] {
      visit();
      return true;
    });
  } else {
    for (table.first(); !table.eof(); table.next()) visit();
  }
}

void RunWriter(TSsaWriter& writer, const std::function<void()>& body) {
  try {
    body();
  } catch (const TMagError& e) {
    // The unfinished copy and the lock are given up before the error is passed on, so other runs
    // need not wait for it.
    writer.CloseFile();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    Vexmo::ErrorAbort(e.text());
  } catch (...) {
    writer.CloseFile();
    if (fvMain) fvMain->ShowNotification(QString(), QString());
    throw;
  }
  // After a commit there is nothing left to drop. A body that returns without FinishReport loses
  // its uncommitted copy here.
  writer.CloseFile();
}

}  // namespace ssarun
