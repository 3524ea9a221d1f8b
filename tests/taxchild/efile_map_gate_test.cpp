// The e-file command of a form window built from a description: a form whose module registered
// no e-file map, or a map the writer cannot follow, is refused with a message before anything
// is asked, opened or written; the same window with a fitting map goes on to the options.
#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPointer>

#include "core/FormCatalog.h"
#include "efile/EFileMap.h"
#include "efile/SelDrive.h"
#include "efile/MagWriters.h"
#include "taxchild/FormWindow.h"
#include "tests/forms/common/form_window_fixture.h"
#include "tests/taxchild/taxchild_fixture.h"

namespace taxchildtest {
namespace efile_map_gate_detail {

// A form window on the active client's 1099-MISC table under a form name of its own.
fvform::TFormDescription GateDescription(const QString& formName) {
  fvform::TFormDescription d;
  d.ClassName = QStringLiteral("TfvGateTest");
  d.FormName = formName;
  d.CatalogRow = fi1099MISC;
  d.TypeOfReturn = QStringLiteral("A");
  d.TablePrefix = QStringLiteral("T00A");
  d.RecipientNoun = QStringLiteral("recipient");
  d.PasswordColumn = QStringLiteral("PasswordA");
  d.Boxes = fvform::RecipientBoxes(QStringLiteral("RECIPIENT'S"));
  return d;
}

// The transmittal-like files anywhere under a folder.
QStringList TransmittalsUnder(const QString& folder) {
  QStringList found;
  QDirIterator it(folder, {QStringLiteral("IRSTAX*")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) found << it.next();
  return found;
}

class EFileMapGateTest : public SharedRunTest {
 protected:
  void TearDown() override {
    Close();
    SharedRunTest::TearDown();
  }

  void Close() {
    if (!window) return;
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList())
      if (sub->widget() == window.data()) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    delete window.data();
  }

  fvform::TFormWindow* Open(const QString& formName,
                            const QVector<fvform::TCalcField>& calcFields = {}) {
    fvform::TFormDescription d = GateDescription(formName);
    d.CalcFields = calcFields;
    TfvMain::RegisterFormWindowClass(
        fi1099MISC, TFormWindowClass{[this, d]() -> QWidget* {
                                       window = new fvform::TFormWindow(d);
                                       return window.data();
                                     },
                                     [this]() -> QWidget* { return window.data(); }});
    fvMain->OpenFormWindow(fi1099MISC);
    EXPECT_TRUE(window);
    if (!window) return nullptr;
    QCoreApplication::processEvents();
    window->FormActivate();
    return window.data();
  }

  QPointer<fvform::TFormWindow> window;
};

TEST_F(EFileMapGateTest, AFormWithoutAFittingMapIsRefusedAndNothingIsWritten) {
  fvefile::TEFileMap misfit;  // code 2 without a column, a field the record does not hold
  misfit.FormName = QStringLiteral("1099-LTC");
  misfit.Slots[0].Column = QStringLiteral("Box1");
  misfit.Values = {{QStringLiteral("Bogus"), QStringLiteral("Name1")}};
  fvefile::TEFileMap fitting = misfit;
  fitting.Slots = fvefile::ColumnSlots({QStringLiteral("Box1"), QStringLiteral("Box2")});
  fitting.Values.clear();
  formtest::SetTransmitterRow(formtest::SampleTransmitterRow());
  SetClient({{"Name1", "ACME"},
             {"TIN", "111111111"},
             {"TINType", "EIN"},
             {"NameControl", "ACME"},
             {"TaxYear", "2015"},
             {"Street1", "1 Factory Rd"},
             {"City", "Springfield"},
             {"State", "IL"},
             {"Zip", "62701"},
             {"TelephoneForQuestions", "(217) 555-0101"}});
  AddReturns({{{"Mag", true}, {"TIN", "222222222"}, {"Name1", "ANN"}, {"Rents", "10"}}});
  struct Case {
    const char* formName;
    const fvefile::TEFileMap* map;  // registered first; null: none
    QString refusal;                // empty: the run goes on to the options
  };
  const Case cases[] = {
      {"1099-GATENOMAP", nullptr,
       "Electronic reporting is not available for Form 1099-GATENOMAP.\r\n\r\nNo file has been "
       "written."},
      {"1099-LTC", &misfit,
       "Electronic reporting is not available for Form 1099-LTC:\r\n\r\nAmount code 2 has no "
       "column\r\nField \"Bogus\" is not in the form's record\r\n\r\nNo file has been written."},
      {"1099-LTC", &fitting, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.refusal.isEmpty() ? "fitting map" : c.refusal.toStdString());
    Close();
    script.clear();
    if (c.map) fvefile::RegisterEFileMap(*c.map);
    EFileFormName = QStringLiteral("before");
    fvform::TFormWindow* w = Open(QString::fromLatin1(c.formName));
    ASSERT_TRUE(w);
    QAction* command = w->MenuItem(QStringLiteral("Electronic Reporting..."));
    ASSERT_TRUE(command);
    EXPECT_EQ(command->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    const bool refused = !c.refusal.isEmpty();
    if (!refused) script.answerDialog(QDialog::Rejected, {}, QStringLiteral("fmSelectDrive"));
    command->trigger();
    script.verify();
    bool dialogShown = false;
    for (const fvui::PromptRecord& p : script.prompts())
      dialogShown = dialogShown || p.type == fvui::PromptType::Dialog;
    EXPECT_EQ(dialogShown, !refused);
    if (refused) {
      ASSERT_EQ(script.prompts().size(), 1);
      const fvui::PromptRecord& box = script.prompts().first();
      EXPECT_EQ(box.kind, fvui::MessageKind::Error);
      EXPECT_EQ(box.text, c.refusal);
    }
    // No run got as far as the writer: no transmittal, the form name of the last run kept.
    EXPECT_EQ(EFileFormName, "before");
    EXPECT_EQ(TransmittalsUnder(dir_->path()), QStringList());
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  }
}

// The e-file run works out only the calculated fields its map reads: a calculated field the
// map never reads is not computed for any return, the one it reads is, with the same values in
// the file; afterwards the window's record has all of its calculated fields again.
TEST_F(EFileMapGateTest, TheRunComputesOnlyTheCalculatedFieldsItsMapReads) {
  int filedCalls = 0, unfiledCalls = 0;
  const QVector<fvform::TCalcField> calc = {
      {"FiledId", fvdb::FieldType::String, 20,
       [&filedCalls](const fvdb::Dataset& t) {
         ++filedCalls;
         return QVariant(QStringLiteral("ID-") + t.fieldByName(QStringLiteral("TIN")).asString());
       }},
      {"UnfiledText", fvdb::FieldType::String, 20, [&unfiledCalls](const fvdb::Dataset& t) {
         ++unfiledCalls;
         return QVariant(t.fieldByName(QStringLiteral("Name1")).asString().toLower());
       }}};
  fvefile::TEFileMap map;
  map.FormName = QStringLiteral("1099-LTC");
  map.Slots = fvefile::ColumnSlots({QStringLiteral("Box1"), QStringLiteral("Box2")});
  map.PayeeAccount = [](const TColumnGetter& row, const fvefile::TEFilePayer&) {
    return row(QStringLiteral("FiledId")).toString();
  };
  fvefile::RegisterEFileMap(map);
  SetClient({{"TIN", "111111111"}, {"Name1", "ACME"}, {"TaxYear", "2015"}});
  AddReturns({{{"Mag", true}, {"TIN", "222222222"}, {"Name1", "ANN"}, {"Rents", "10"}},
              {{"Mag", true}, {"TIN", "333333333"}, {"Name1", "BOB"}, {"Rents", "20"}},
              {{"Mag", true}, {"TIN", "444444444"}, {"Name1", "CAL"}, {"Rents", "30"}}});
  fvform::TFormWindow* w = Open(QStringLiteral("1099-LTC"), calc);
  ASSERT_TRUE(w);
  const QString out = dir_->path() + QStringLiteral("/calc-run");
  QDir().mkpath(out);
  script.clear();
  script.answerDialog(
      QDialog::Accepted,
      [&](QDialog& d) {
        auto& o = static_cast<TfmSelectDrive&>(d);
        o.SetFolder(out);
        o.SetItemIndex(0);
        o.bOkay->click();
      },
      QStringLiteral("fmSelectDrive"));
  filedCalls = unfiledCalls = 0;
  try {
    w->muMainFileMagMediaClick();
  } catch (const std::exception& e) {
    FAIL() << e.what() << ": " << script.texts().join(" | ").toStdString();
  }
  script.verify();
  EXPECT_EQ(unfiledCalls, 0);
  EXPECT_GE(filedCalls, 3);
  QFile file(out + QStringLiteral("/IRSTAX"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QStringList accounts;
  for (const QByteArray& line : file.readAll().split('\n'))
    if (line.startsWith('B')) accounts << QString::fromLatin1(line.mid(20, 20)).trimmed();
  accounts.sort();
  EXPECT_EQ(accounts, QStringList({"ID-222222222", "ID-333333333", "ID-444444444"}));
  // The window's record works out every calculated field again.
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  EXPECT_FALSE(w->txForm->calcFieldsOnDemand());
  const QString name = w->txForm->fieldByName(QStringLiteral("Name1")).asString();
  EXPECT_EQ(w->txForm->fieldByName(QStringLiteral("UnfiledText")).asString(), name.toLower());
  EXPECT_GT(unfiledCalls, 0);
}

}  // namespace efile_map_gate_detail
}  // namespace taxchildtest
