// The e-file command of every form module the assembled program registers, run as a user runs it
// (File > Electronic Reporting..., the options dialog answered) for one payer whose table of each
// form holds three returns with a value in every stored column (a domestic SSN payee, a foreign
// one, an EIN payee). Each transmittal is read back with the independent FIRE reader (record
// lengths and endings, record order, sequence numbers, the counts of T, C and F, the C totals
// against the B amounts) and the whole set is compared byte for byte with the known good files:
// any change to what a form's map or the writer puts into a file shows up here.
#include <QDir>
#include <QFile>
#include <QPushButton>

#include "core/schema/Schema.h"
#include "efile/EFileMap.h"
#include "efile/SelDrive.h"
#include "taxchild/FormModule.h"
#include "tests/app/app_fixture.h"
#include "tests/efile/FireReader.h"

namespace apptest {
namespace efile_every_form_detail {

using firetest::Field;
using firetest::Num;
using firetest::OfKind;

// A value for every stored column of return `r` (0..2), the same on every run: flags that
// decide whether a return is filed are set so that all three are originals to report.
Values EveryColumn(const fvdb::TableDef& def, int r) {
  static const char* const kStates[] = {"AZ", "CA", "OH"};
  Values v;
  for (int c = 0; c < def.fields.size(); ++c) {
    const fvdb::FieldDef& f = def.fields[c];
    const QString& n = f.name;
    if (n == "Id" || n == "RGuid" || n == "BulkTinId" || f.type == fvdb::FieldType::AutoInc ||
        n.startsWith("Password"))
      continue;
    if (n == "Mag" || n == "Summary") {
      v[n] = true;
    } else if (n == "Void" || n == "CorrectedG" || n == "CorrectedC") {
      v[n] = false;
    } else if (n == "Foreign") {
      v[n] = r == 1;
    } else if (n == "TINType") {
      v[n] = r == 2 ? "EIN" : "SSN";
    } else if (n == "TIN") {
      v[n] = QString::number(123456781 + 111 * r);
    } else if (f.type == fvdb::FieldType::String && f.size == 2 &&
               (n.startsWith("State") || n == "CFSP" || n.endsWith("State"))) {
      v[n] = kStates[r];
    } else {
      switch (f.type) {
        case fvdb::FieldType::String:
        case fvdb::FieldType::Memo:
          v[n] = (n.toUpper() + QString(" %1 VALUE TEXT OF EVERY COLUMN").arg(r))
                     .left(f.size > 0 ? f.size : 60);
          break;
        case fvdb::FieldType::Boolean:
          v[n] = (c + r) % 2 == 0;
          break;
        case fvdb::FieldType::Integer:
        case fvdb::FieldType::SmallInt:
          v[n] = (c * 7 + r) % 90 + 1;
          break;
        case fvdb::FieldType::Float:
          v[n] = 10.5 + c + r;
          break;
        case fvdb::FieldType::Currency:
          v[n] = QString("%1.%2").arg((r + 1) * 1000 + c * 10).arg(25 + c % 70);
          break;
        case fvdb::FieldType::Date:
          v[n] = QDate(2015, 1 + c % 12, 1 + r);
          break;
        default:
          break;
      }
    }
  }
  return v;
}

// Reads a transmittal back as the IRS would: every check names the form.
void ExpectSoundTransmittal(const QString& form, const QString& path, int returns) {
  SCOPED_TRACE(form.toStdString());
  const firetest::FireFile f = firetest::ReadFire(path);
  ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
  ASSERT_GE(f.records.size(), 4);
  for (const QByteArray& e : f.endings) EXPECT_EQ(e, "\r\n");
  EXPECT_EQ(f.records.first().at(0), 'T');
  EXPECT_EQ(f.records.last().at(0), 'F');
  EXPECT_EQ(f.records.at(1).at(0), 'A');
  for (int i = 0; i < f.records.size(); ++i)
    EXPECT_EQ(Num(f.records[i], 500, 507), i + 1) << "record " << i + 1;
  const QList<QByteArray> bs = OfKind(f, 'B');
  const QList<QByteArray> cs = OfKind(f, 'C');
  ASSERT_EQ(bs.size(), returns);
  ASSERT_EQ(cs.size(), 1);
  EXPECT_EQ(Num(f.records.first(), 296, 303), returns);
  EXPECT_EQ(Num(f.records.last(), 2, 9), 1);
  EXPECT_EQ(Num(f.records.last(), 50, 57), returns);
  EXPECT_EQ(Num(cs.first(), 2, 9), returns);
  for (int slot = 0; slot < 16; ++slot) {
    qint64 sum = 0;
    for (const QByteArray& b : bs) sum += Num(b, 55 + 12 * slot, 66 + 12 * slot);
    EXPECT_EQ(Num(cs.first(), 16 + 18 * slot, 33 + 18 * slot), sum) << "slot " << slot;
  }
  for (const QByteArray& b : bs) {
    EXPECT_EQ(Field(b, 2, 5), "2015");
    EXPECT_TRUE(Field(b, 12, 20) == "123456781" || Field(b, 12, 20) == "123456892" ||
                Field(b, 12, 20) == "123457003")
        << Field(b, 12, 20).constData();
  }
}

QString GoldenPath() { return QStringLiteral(FV_TEST_DATA "/efile/every_form.irstax"); }

class EFileEveryFormTest : public AssembledProgramTest {};

TEST_F(EFileEveryFormTest, EveryFormsMapWritesTheKnownTransmittal) {
  SelectPayer({{"TelephoneForQuestions", "(217) 555-0101"},
               {"NameControl", "ACME"},
               {"CFSP", true},
               {"T99KTPP", true},
               {"T99KPSEName", "CLIENT PSE INC"},
               {"T99KPSEPhone", "8005550199"}});
  formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
  fvdb::Table& ids = FVDM->Csid;
  if (!ids.active()) ids.open();
  for (const char* state : {"AZ", "CA", "OH"}) {
    ids.append();
    ids.fieldByName("ClientID").setAsString("ABC");
    ids.fieldByName("State").setAsString(state);
    ids.fieldByName("StateID").setAsString(QString(state) + "-7654321");
    ids.post();
  }
  QByteArray all;
  int forms = 0;
  for (const int row : fvform::RegisteredFormRows()) {
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    if (!fvefile::EFileMapOf(id.FormName)) continue;
    SCOPED_TRACE(id.FormName.toStdString());
    const FormTableEntry* entry = FindFormTable(id.TablePrefix);
    ASSERT_NE(entry, nullptr);
    formtest::AddReturnsTo(id.TablePrefix, {EveryColumn(entry->def(), 0),
                                            EveryColumn(entry->def(), 1),
                                            EveryColumn(entry->def(), 2)});
    fvMain->OpenFormWindow(row);
    QCoreApplication::processEvents();
    fvform::TFormWindow* w = nullptr;
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (auto* f = qobject_cast<fvform::TFormWindow*>(sub->widget());
          f && f->Description().FormName == id.FormName)
        w = f;
    ASSERT_TRUE(w) << script.texts().join(" | ").toStdString();
    w->FormActivate();
    QCoreApplication::processEvents();
    const QString folder = dir.path() + "/efile/" + id.FormName;
    QDir().mkpath(folder);
    script.clear();
    script.setAcceptNotices(true);
    script.answerDialog(
        QDialog::Accepted,
        [=](QDialog& d) {
          auto& o = static_cast<TfmSelectDrive&>(d);
          o.SetFolder(folder);
          o.SetItemIndex(0);
          o.bOkay->click();
        },
        "fmSelectDrive");
    QAction* command = w->MenuItem("Electronic Reporting...");
    ASSERT_TRUE(command);
    command->trigger();
    QCoreApplication::processEvents();
    script.verify();
    const QString path = folder + "/IRSTAX";
    ExpectSoundTransmittal(id.FormName, path, 3);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    all += "== " + id.FormName.toLatin1() + " ==\r\n" + f.readAll();
    ++forms;
    // The window and its frame go, so that the next form finds room among the five.
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::processEvents();
  }
  EXPECT_GE(forms, 23);
  if (qEnvironmentVariableIsSet("FV_UPDATE_GOLDEN")) {
    QDir().mkpath(QFileInfo(GoldenPath()).absolutePath());
    QFile g(GoldenPath());
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(all);
    return;
  }
  QFile g(GoldenPath());
  ASSERT_TRUE(g.open(QIODevice::ReadOnly));
  const QByteArray golden = g.readAll();
  // Compared form by form, so that a difference names its form and record.
  const QList<QByteArray> mine = all.split('='), known = golden.split('=');
  EXPECT_EQ(mine.size(), known.size());
  for (int i = 0; i < mine.size() && i < known.size(); ++i)
    EXPECT_EQ(mine[i], known[i]) << "part " << i;
  EXPECT_EQ(all, golden);
}

}  // namespace efile_every_form_detail
}  // namespace apptest
