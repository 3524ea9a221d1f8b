// Tests of the B-notice pane and dialog, the second B-notice letter, the W-9 status button and
// the recipient lookup on the TIN edit, on the 1099-MISC window (and on its description
// re-dressed as other forms where only the noun or the catalogue row matters).
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <map>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "forms/1099misc/fmMISC.h"
#include "platform/db/Table.h"
#include "platform/ui/SilentAbort.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormTemplate.h"
#include "printing/TemplateCodes.h"
#include "taxchild/BNoticeLetter.h"
#include "taxchild/RecipientAddress.h"
#include "taxchild/ReportPrompts.h"
#include "taxchild/W9Status.h"
#include "tests/shell/main_fixture.h"

namespace bnoticetest {
namespace {

using Values = std::map<QString, QVariant>;

// Writes into the record the dataset currently holds open: callers append or edit first and post
// afterwards. Unknown columns are not filtered, so each key must name a column of that table.
void SetFields(fvdb::Dataset& t, const Values& values) {
  for (const auto& [column, value] : values) {
    fvdb::Field& f = t.fieldByName(column);
    // The column's own type decides first, so a money value can be given as text: "1250.00" goes
    // through the currency parser instead of through a double. The text must parse, because the
    // result is dereferenced at once. Dates are recognised by the type of the value, and the rest
    // go in as plain variants.
    if (f.dataType() == fvdb::FieldType::Currency)
      f.setAsCurrency(*fvdb::Currency::parse(value.toString()));
    else if (value.typeId() == QMetaType::QDate)
      f.setAsDate(value.toDate());
    else
      f.setValue(value);
  }
}

// The base row for most tests. It has a TIN but no match result and no B-notice or W-9 date, so a
// second notice may be printed from it and every date starts out unknown. Tests lay their
// differences over it using With.
const Values kReturn = {{"TINType", "SSN"},      {"TIN", "123456789"},    {"Name1", "JOHN SMITH"},
                        {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                        {"Zip", "62701"},        {"Account", "A-17"},     {"Rents", "1250.00"}};

// The base is taken by value, so kReturn itself stays unchanged. A key in both maps takes the
// value from the changes, and a new key is added; With(kReturn, {{"TIN", ""}}) is the same return
// with an empty TIN.
Values With(Values base, const Values& changes) {
  for (const auto& [k, v] : changes) base[k] = v;
  return base;
}

// The letter's template: a frame and the tokens the letter fills.
QByteArray LetterTemplate() {
  fvprint::FormTemplate tpl;
  tpl.Id = fvbnotice::kSecondBNoticeTemplate;
  tpl.WidthIn = fvbnotice::kLetterWidth;
  tpl.HeightIn = fvbnotice::kLetterHeight;
  fvprint::TemplateItem frame;
  frame.kind = fvprint::TemplateItem::Kind::Rect;
  frame.rect = QRectF(10, 10, 700, 1000);
  frame.pen = 4;
  tpl.Items << frame;
  double y = 100;
  for (const char* token : {"~F.1", "~R.1", "~NAME", "~TIN", "~DATE"}) {
    fvprint::TemplateItem text;
    text.kind = fvprint::TemplateItem::Kind::Text;
    // The increment comes before the use, so the five tokens land at y = 140, 180, 220, 260 and
    // 300, all inside the frame.
    text.at = QPointF(50, y += 40);
    text.text = QString::fromLatin1(token);
    text.size = 12;
    tpl.Items << text;
  }
  return tpl.Serialize();
}

// A page target over an image: what the letter drew, and how the document ended.
class TImagePage : public fvprint::TPageTarget {
 public:
  // The image is 170 by 220 pixels, which is 8.5 by 11 inches at the 20 pixels per inch that Grid
  // reports. The two must be changed together, or the letter is scaled for a different page than
  // the one it is drawn on. The width is written as 85 * 20 / 10 to stay in whole numbers.
  explicit TImagePage(int* finished, int* aborted, QImage* out)
      : image_(85 * 20 / 10, 11 * 20, QImage::Format_RGB32),
        finished_(finished),
        aborted_(aborted),
        out_(out) {
    // A new QImage holds undefined pixels. The white fill gives Drew a known background, against
    // which a pixel of another colour counts as drawing.
    image_.fill(Qt::white);
    painter_.begin(&image_);
  }
  QPainter& Painter() override { return painter_; }
  fvprint::PrintGrid Grid() const override {
    fvprint::PrintGrid g;
    g.PrinterPixelsPerInchX = g.PrinterPixelsPerInchY = 20;
    return g;
  }
  QRect Clip() const override { return image_.rect(); }
  void NewPage(bool) override {}
  // Painting ends before the image is copied out. The copy is needed because the page belongs to
  // the code that prints and may be gone by the time a test looks at the result.
  bool Finish() override {
    painter_.end();
    ++*finished_;
    *out_ = image_;
    return true;
  }
  // Only the count changes here; the output image keeps what an earlier finished document left in
  // it.
  void Abort() override {
    painter_.end();
    ++*aborted_;
  }

 private:
  QImage image_;
  // Declared after the image so that it is destroyed before it. A painter still active on a page
  // that was neither finished nor aborted is then ended while its image exists.
  QPainter painter_;
  // These point into the TFakePrinter that began the document, so that printer must outlive the
  // page.
  int* finished_;
  int* aborted_;
  QImage* out_;
};

// Records what the printing code asks for. The title is noted as soon as a document begins, so an
// empty title list proves that none was started, while the two counters tell how begun documents
// ended. The image is that of the last finished document.
class TFakePrinter : public fvbnotice::ILetterPrinter {
 public:
  QStringList titles;
  int finished = 0, aborted = 0;
  QImage page;
  QString PrinterName() const override { return QStringLiteral("Test printer"); }
  std::unique_ptr<fvprint::TPageTarget> BeginDocument(const QString& title) override {
    titles << title;
    return std::make_unique<TImagePage>(&finished, &aborted, &page);
  }
};

// The set-up step's printer: the fixture's fake printer, which outlives the print run.
class TPrinterRef : public fvbnotice::ILetterPrinter {
 public:
  explicit TPrinterRef(TFakePrinter& p) : p_(p) {}
  QString PrinterName() const override { return p_.PrinterName(); }
  std::unique_ptr<fvprint::TPageTarget> BeginDocument(const QString& title) override {
    return p_.BeginDocument(title);
  }

 private:
  // Not owned. The printing code receives and destroys the wrapper, and the fixture's printer
  // keeps its titles and counts for the assertions.
  TFakePrinter& p_;
};

// A store that hands out a shared memory store.
class TStoreRef : public fvprint::ITemplateStore {
 public:
  explicit TStoreRef(fvprint::ITemplateStore& s) : s_(s) {}
  std::optional<QByteArray> LoadFormImage(const QString& id) override {
    return s_.LoadFormImage(id);
  }

 private:
  // Held by reference so that the caller can own and delete the wrapper while the stored templates
  // stay with the fixture.
  fvprint::ITemplateStore& s_;
};

// Stops at the first pixel that is not pure white. It proves that something was drawn, not that
// the right text was.
bool Drew(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
  return false;
}

// "Printed " and today as the dialog shows it.
QString TodayStatus() {
  // The quotes make "Printed " literal text in the date format. The locale is fixed so that day
  // and month names do not follow the settings of the machine running the tests.
  return QLocale(QLocale::English, QLocale::UnitedStates)
      .toString(QDate::currentDate(), QStringLiteral("'Printed 'dddd, MMMM d, yyyy"));
}

// Starts the program, adds client ABC and swaps the two global hooks, printer set-up and template
// store, for versions steered by the fixture's flags. A test normally adds its returns, sets the
// flags, opens the window and then works the dialog through RunDialog. TearDown puts the hooks
// back and removes the windows before the base fixture shuts down.
class BNoticeTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    shelltest::ShellTest::SetUp();
    ASSERT_EQ(Start(), TProgramRun::Outcome::Started);
    // The tests pump events themselves, and a running timer could fire in the middle of one.
    if (fvMain->Timer1) fvMain->Timer1->stop();
    fvdb::Table& client = FVDM->Client;
    if (!client.active()) client.open();
    client.setIndexName("CLIENT");
    client.append();
    client.fieldByName("Id").setAsString("ABC");
    SetFields(client, {{"Name1", "ACME SUPPLY"},
                       {"Street1", "9 MILL RD"},
                       {"City", "PEORIA"},
                       {"State", "IL"},
                       {"Zip", "61602"},
                       {"TelephoneForQuestions", "3095550100"},
                       {"Fax", "3095550199"}});
    client.post();
    ::ActiveClientId = "ABC";
    TfvMISC::Register();
    // Drops what start-up recorded, so that a test expecting no message can simply check that the
    // script's texts are empty.
    script.clear();
    script.setAcceptNotices(true);
    // The hooks are globals shared with other tests in the process, so the previous ones are kept
    // for TearDown to restore.
    savedSetup = fvbnotice::SetupLetterPrinter;
    savedStore = fvbnotice::LetterTemplateStore;
    fvbnotice::SetupLetterPrinter =
        [this](TTaxChild&) -> std::unique_ptr<fvbnotice::ILetterPrinter> {
      // Counted before the cancel check, so a cancelled set-up still counts as one run; the
      // PrinterCancelled case relies on this.
      ++setups;
      // A null printer is how the set-up step reports Cancel.
      if (cancelPrinter) return nullptr;
      return std::make_unique<TPrinterRef>(printer);
    };
    templates.Store(fvbnotice::kSecondBNoticeTemplate, LetterTemplate());
    fvbnotice::LetterTemplateStore = [this] {
      // The flag is read when the letter asks for its store, not in SetUp, so a test can still
      // switch to the empty store later.
      return std::unique_ptr<fvprint::ITemplateStore>(
          new TStoreRef(withTemplate ? static_cast<fvprint::ITemplateStore&>(templates)
                                     : static_cast<fvprint::ITemplateStore&>(empty)));
    };
  }
  void TearDown() override {
    fvbnotice::SetupLetterPrinter = savedSetup;
    fvbnotice::LetterTemplateStore = savedStore;
    if (fvMISC) {
      // A test can end with a return still being inserted or edited, above all when an assertion
      // leaves it early. The change is dropped before the window is deleted.
      if (fvMISC->txForm && fvMISC->txForm->active() &&
          fvMISC->txForm->state() != fvdb::DatasetState::Browse)
        fvMISC->txForm->cancel();
      delete fvMISC.data();
    }
    // The entries are guarded pointers: a window that has already gone reads as null, and deleting
    // null does nothing.
    for (auto& w : extra) delete w.data();
    // Qt does not promise that processEvents handles deleteLater requests made at this loop level,
    // so they are flushed explicitly while the program's objects still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    shelltest::ShellTest::TearDown();
  }

  // Changes the client record after SetUp has posted it. The tests call it before opening the
  // window, so the window starts with the new values.
  void SetClient(const Values& values) {
    fvdb::Table& client = FVDM->Client;
    client.setIndexName("CLIENT");
    ASSERT_TRUE(client.findKey({QStringLiteral("ABC")}));
    client.edit();
    SetFields(client, values);
    client.post();
  }
  // Creates the client's form table if needed and posts the rows through a table object of its
  // own. Call it before opening the window, which then opens on these returns.
  void AddReturns(const std::vector<Values>& rows) {
    ASSERT_TRUE(FVDM->EnsureFormTable("T00A", "ABC"));
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName("T00AABC");
    t.open();
    for (const Values& row : rows) {
      t.append();
      t.fieldByName("Id").setAsString("ABC");
      SetFields(t, row);
      t.post();
    }
  }
  // A stored column of the first return.
  QVariant Stored(const QString& column) {
    // Reads the database and not the window's dataset, so changes not yet posted do not show. With
    // no rows the result is an invalid variant, whose text is empty.
    const auto rows = FVDM->ZADOVeroDoreBase.select("SELECT " + column + " FROM {T00AABC}");
    return rows.isEmpty() ? QVariant() : rows.first().value(0);
  }
  QDate StoredB2Date() {
    fvdb::Table t(FVDM->ZADOVeroDoreBase);
    t.setTableName("T00AABC");
    t.open();
    t.first();
    const fvdb::Field& f = t.fieldByName("B2Date");
    // An unstamped return gives an invalid date, which tests check with isValid.
    return f.isNull() ? QDate() : f.asDate();
  }
  TfvMISC* OpenWindow() {
    fvMain->OpenFormWindow(fi1099MISC);
    EXPECT_TRUE(fvMISC);
    if (!fvMISC) return nullptr;
    QCoreApplication::processEvents();
    // Activation is run by hand after the pending events, so the tests do not depend on the window
    // system giving the window focus.
    fvMISC->FormActivate();
    return fvMISC.data();
  }
  // Opens the B-notice dialog from the pane; `inside` runs while it is shown.
  void RunDialog(fvform::TFormWindow* w, std::function<void(TfmBNotice&)> inside) {
    // The answer is queued before the click, because the dialog is shown and closed within
    // pnBNoticesClick. For the same reason `inside` may capture the test's locals by reference: it
    // has run by the time this method returns.
    script.answerDialog(
        QDialog::Accepted,
        [inside](QDialog& d) {
          auto* dialog = qobject_cast<TfmBNotice*>(&d);
          // A failed ASSERT leaves only this lambda. The test itself goes on, with the failure
          // recorded.
          ASSERT_TRUE(dialog);
          inside(*dialog);
        },
        "fmBNotice");
    w->pnBNoticesClick();
  }

  TFakePrinter printer;
  int setups = 0;
  bool cancelPrinter = false;
  bool withTemplate = true;
  fvprint::TMemoryTemplateStore templates, empty;
  decltype(fvbnotice::SetupLetterPrinter) savedSetup;
  decltype(fvbnotice::LetterTemplateStore) savedStore;
  // Windows that a test creates directly instead of through the main window. TearDown deletes
  // them, so each must be added here.
  std::vector<QPointer<fvform::TFormWindow>> extra;
};

// --- date and status texts -------------------------------------------------------------------

TEST(W9Texts, StatusText) {
  EXPECT_EQ(W9StatusText(QDate()), "Date W-9 was printed is unknown");
  EXPECT_EQ(W9StatusText(QDate(2015, 2, 9)), "Form W-9 was printed on 02/09/2015");
  EXPECT_EQ(W9StatusText(QDate(2015, 11, 23)), "Form W-9 was printed on 11/23/2015");
}

// --- the second notice: refusals and printing --------------------------------------------------

struct PrintCase {
  const char* name;
  Values changes;      // of the stored return
  bool locked;         // the form is locked for the client
  bool cancelPrinter;  // Cancel in the printer set-up dialog
  bool withTemplate;   // the letter's template is in the forms database
  QString message;     // the error box; empty: none
  bool stamped;        // B2Date is today afterwards
  int setups;          // printer set-up dialogs run
};

class BNoticePrintTest : public BNoticeTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(BNoticePrintTest, SecondNotice) {
  const PrintCase& c = GetParam();
  AddReturns({With(kReturn, c.changes)});
  // The flag string has 64 characters with only the first set. That position is the one that locks
  // the 1099-MISC window's form.
  if (c.locked) SetClient({{"LockedForms", "1" + QString(63, '0')}});
  cancelPrinter = c.cancelPrinter;
  withTemplate = c.withTemplate;
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->pnBNotices);
  QString secondStatus;
  bool openAfterClick = false;
  RunDialog(w, [&](TfmBNotice& d) {
    // Label and visibility are copied to locals while the dialog is shown, and checked after it
    // has closed.
    d.bPrintSecond->click();
    openAfterClick = d.isVisible();
    secondStatus = d.lbSecondDate->text();
  });
  EXPECT_TRUE(openAfterClick) << "the dialog stays open";
  const QStringList texts = script.texts();
  if (c.message.isEmpty()) {
    EXPECT_TRUE(texts.isEmpty()) << texts.join(" | ").toStdString();
  } else {
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), c.message);
    EXPECT_EQ(script.prompts().last().kind, fvui::MessageKind::Error);
  }
  // Tells refusals from later failures: a lock, a missing TIN or a matching TIN stops the run
  // before printer set-up (0), while Cancel and a missing template come after it began (1).
  EXPECT_EQ(setups, c.setups);
  if (c.stamped) {
    EXPECT_EQ(StoredB2Date(), QDate::currentDate());
    EXPECT_EQ(secondStatus, TodayStatus());
    ASSERT_EQ(printer.titles, QStringList{"Second B-Notice - JOHN SMITH"});
    EXPECT_EQ(printer.finished, 1);
    EXPECT_TRUE(Drew(printer.page));
    // The new date has been posted and the return is not left in edit state.
    EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);
  } else {
    EXPECT_FALSE(StoredB2Date().isValid());
    EXPECT_EQ(secondStatus, "Date printed is unknown");
    // Covers the missing template as well: it is discovered before BeginDocument, so no title is
    // recorded although the printer was set up.
    if (c.setups == 0 || c.cancelPrinter || !c.withTemplate) {
      EXPECT_TRUE(printer.titles.isEmpty()) << "no document begun";
    }
  }
  script.verify();
}

// The cases pin the order of the checks. LockFirstEvenWithoutTin has both faults and expects the
// lock message, so the lock is tested before the TIN. A match result of "0" refuses the letter,
// while "5" or no result lets it print.
INSTANTIATE_TEST_SUITE_P(
    Cases, BNoticePrintTest,
    ::testing::Values(
        PrintCase{"NotTestedPrints", {}, false, false, true, {}, true, 1},
        PrintCase{"NoMatchPrints", {{"BulkTinResult", "5"}}, false, false, true, {}, true, 1},
        PrintCase{"MatchRefused",
                  {{"BulkTinResult", "0"}},
                  false,
                  false,
                  true,
                  "NOTE: A Second B-Notice is not required.\r\nThis recipient's TIN matches IRS "
                  "Records.",
                  false,
                  0},
        PrintCase{"MissingTin",
                  {{"TIN", ""}},
                  false,
                  false,
                  true,
                  "A Taxpayer ID has not been specified for this recipient.",
                  false,
                  0},
        PrintCase{"LockFirstEvenWithoutTin",
                  {{"TIN", ""}},
                  true,
                  false,
                  true,
                  "File is locked and cannot be altered.",
                  false,
                  0},
        PrintCase{"PrinterCancelled", {}, false, true, true, {}, false, 1},
        PrintCase{"TemplateMissing",
                  {},
                  false,
                  false,
                  false,
                  "The form template \"B21\" is missing from the forms database.",
                  false,
                  1}),
    [](const ::testing::TestParamInfo<PrintCase>& i) { return std::string(i.param.name); });

// The stored second date is deliberately older than the first, which shows that each label reads
// its own column. After printing, the second label changes in the dialog that is still open.
TEST_F(BNoticeTest, DialogShowsBothDatesAndASecondPrintShowsTheNewerDate) {
  AddReturns({With(kReturn, {{"B1Date", QDate(2015, 3, 3)}, {"B2Date", QDate(2015, 1, 5)}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  QString first, before, after;
  RunDialog(w, [&](TfmBNotice& d) {
    first = d.lbFirstDate->text();
    before = d.lbSecondDate->text();
    d.bPrintSecond->click();
    after = d.lbSecondDate->text();
  });
  EXPECT_EQ(first, "Printed Tuesday, March 3, 2015");
  EXPECT_EQ(before, "Printed Monday, January 5, 2015");
  EXPECT_EQ(after, TodayStatus());
  EXPECT_EQ(StoredB2Date(), QDate::currentDate());
  // The print button is bound only while the window shows the dialog.
  setups = 0;
  // The dialog object still exists after it closes, so its button can be clicked directly. The
  // counter was reset because the print above had already raised it to one.
  ASSERT_TRUE(fmBNotice);
  fmBNotice->bPrintSecond->click();
  EXPECT_EQ(setups, 0);
}

// The existing return has both dates, so "unknown" shows that the dialog reads the new record and
// not the one displayed before. Closing the dialog must leave the insert pending, neither posted
// nor cancelled.
TEST_F(BNoticeTest, NewUnsavedReturnShowsUnknownDatesAndClosingChangesNothing) {
  AddReturns({With(kReturn, {{"B1Date", QDate(2015, 3, 3)}, {"B2Date", QDate(2015, 1, 5)}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  QString first, second;
  RunDialog(w, [&](TfmBNotice& d) {
    first = d.lbFirstDate->text();
    second = d.lbSecondDate->text();
  });
  EXPECT_EQ(first, "Date printed is unknown");
  EXPECT_EQ(second, "Date printed is unknown");
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  w->txForm->cancel();
  EXPECT_EQ(StoredB2Date(), QDate(2015, 1, 5));
  EXPECT_EQ(setups, 0);
  EXPECT_TRUE(printer.titles.isEmpty());
}

TEST_F(BNoticeTest, PaneFollowsTheMouseAndOpensTheDialogOnClick) {
  AddReturns({kReturn});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  QLabel* pane = w->pnBNotices;
  ASSERT_TRUE(pane);
  EXPECT_EQ(pane->text(), "B-Notices");
  EXPECT_EQ(pane->toolTip(), "1st and 2nd B-Notice information");
  // Read before the first mouse event, so the test compares with whatever colour the pane started
  // with instead of naming one.
  const QColor normal = pane->property("FlatColor").value<QColor>();
  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(pane, &enter);
  EXPECT_EQ(pane->property("FlatColor").value<QColor>(), QColor(Qt::red));
  EXPECT_TRUE(pane->font().bold());
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(pane, &leave);
  EXPECT_EQ(pane->property("FlatColor").value<QColor>(), normal);
  EXPECT_FALSE(pane->font().bold());
  // A disabled pane keeps its look.
  pane->setEnabled(false);
  QCoreApplication::sendEvent(pane, &enter);
  EXPECT_EQ(pane->property("FlatColor").value<QColor>(), normal);
  pane->setEnabled(true);

  script.answerDialog(QDialog::Accepted, {}, "fmBNotice");
  // Only a button release is sent, without a press, and that alone must open the dialog. The
  // answer is queued first because sendEvent returns only after the event has been handled.
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 3), pane->mapToGlobal(QPointF(3, 3)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(pane, &release);
  script.verify();
  ASSERT_FALSE(script.prompts().isEmpty());
  EXPECT_EQ(script.prompts().last().type, fvui::PromptType::Dialog);
}

TEST_F(BNoticeTest, OnlyFormsWithBNoticesHaveThePaneAndEveryFormHasTheW9Button) {
  fvform::TFormDescription ltc = MiscDescription();
  // Only the catalogue row and the class name differ from 1099-MISC, so the missing pane comes
  // from the catalogue and not from the rest of the description.
  ltc.CatalogRow = fi1099LTC;
  ltc.ClassName = "TfvLTCTest";
  // The description still uses the 1099-MISC table, which has to exist for this client before the
  // window is built.
  ASSERT_TRUE(FVDM->EnsureFormTable("T00A", "ABC"));
  auto* w = new fvform::TFormWindow(ltc);
  extra.push_back(w);
  EXPECT_FALSE(w->pnBNotices);
  ASSERT_TRUE(w->sbW9);
  EXPECT_EQ(w->sbW9->toolTip(), "W-9 status");
  EXPECT_EQ(FormCatalogText(fi1099K, fcBNotices), "1");
}

TEST_F(BNoticeTest, MissingTinNamesTheWindowsNoun) {
  fvform::TFormDescription k = MiscDescription();
  k.RecipientNoun = "payee";
  k.ClassName = "TfvKTest";
  AddReturns({With(kReturn, {{"TIN", ""}})});
  auto* w = new fvform::TFormWindow(k);
  extra.push_back(w);
  ASSERT_TRUE(w->txForm->active());
  // Called directly instead of through the dialog's button, so the exception reaches the test: a
  // refusal first shows its box and then throws SilentAbort to end the action quietly.
  EXPECT_THROW(w->PrintSecondBNotice(), fvui::SilentAbort);
  ASSERT_FALSE(script.texts().isEmpty());
  EXPECT_EQ(script.texts().last(), "A Taxpayer ID has not been specified for this payee.");
}

// --- W-9 status ----------------------------------------------------------------------------------

struct W9Case {
  const char* name;
  QVariant w9Date;
  QString text;
};

class W9StatusTest : public BNoticeTest, public ::testing::WithParamInterface<W9Case> {};

TEST_P(W9StatusTest, NotificationAndMessagesPane) {
  const W9Case& c = GetParam();
  Values row = kReturn;
  // An invalid variant leaves the column out of the row, so the stored date stays null.
  if (c.w9Date.isValid()) row["W9Date"] = c.w9Date;
  AddReturns({row});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  ASSERT_TRUE(w->sbW9);
  w->sbW9->click();
  EXPECT_EQ(fvMain->pnMessages->text(), c.text);
  EXPECT_EQ(fvMain->CurrentNotice().Title, "W-9 Status");
  EXPECT_EQ(fvMain->CurrentNotice().Text, c.text);
  script.verify();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, W9StatusTest,
    ::testing::Values(W9Case{"Printed", QDate(2015, 2, 9), "Form W-9 was printed on 02/09/2015"},
                      W9Case{"Unknown", QVariant(), "Date W-9 was printed is unknown"}),
    [](const ::testing::TestParamInfo<W9Case>& i) { return std::string(i.param.name); });

// --- the letter's data and its printing path ----------------------------------------------------

TEST_F(BNoticeTest, LetterValuesOfAFixtureReturn) {
  AddReturns({With(kReturn, {{"Apartment", "4B"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  FVDM->GetClientAddress(ClientAddress, true);
  TRecipientAddressRecord recipient;
  BuildRecipientAddress(ReturnColumnsOf(*w->txForm), false, false, recipient);
  const fvbnotice::TLetterPayer payer =
      fvbnotice::LetterPayer(ClientAddress, "3095550100", "3095550199");
  // 2015-12-17 + 30 days is a Saturday: the answer date moves to Monday.
  const fvprint::SheetValues v =
      fvbnotice::SecondBNoticeValues(*w->txForm, w->RecipientName(), w->FormName, ::ActiveClientId,
                                     payer, recipient, QDate(2015, 12, 17));
  const QHash<QString, QString> codes = fvprint::SheetCodes(v);
  EXPECT_EQ(codes["~F.1"], "ACME SUPPLY");
  EXPECT_EQ(codes["~F.2"], "9 MILL RD");
  EXPECT_EQ(codes["~F.3"], "PEORIA IL 61602");
  EXPECT_EQ(codes["~PHONE"], "3095550100");
  EXPECT_EQ(codes["~FAX"], "3095550199");
  QStringList block;
  for (int i = 1; i <= 6; ++i) block << codes[QString("~R.%1").arg(i)];
  // Four lines, moved down one line because the sixth is empty.
  EXPECT_EQ(block,
            (QStringList{"", "JOHN SMITH", "APT 4B", "1 MAIN ST", "SPRINGFIELD IL 62701", ""}));
  EXPECT_EQ(codes["~NAME"], "JOHN SMITH");
  EXPECT_EQ(codes["~ACCT"], "A-17");
  EXPECT_EQ(codes["~TIN"], "123-45-6789");
  EXPECT_EQ(codes["~CLIENT"], "ABC");
  EXPECT_EQ(codes["~FORM"], "1099-MISC");
  // 17 December plus 30 days is 16 January 2016, a Saturday; two more days give Monday the 18th.
  EXPECT_EQ(codes["~DATE"], "01/18/2016");

  // With truncated TINs asked for, the letter carries the masked TIN.
  w->MailTruncateTINs = true;
  w->txForm->refresh();
  const fvprint::SheetValues masked =
      fvbnotice::SecondBNoticeValues(*w->txForm, w->RecipientName(), w->FormName, ::ActiveClientId,
                                     payer, recipient, QDate(2015, 12, 16));
  EXPECT_EQ(masked.Tin, "XXX-XX-6789");
  // One day earlier, 16 December plus 30 days is Friday 15 January, which is a working day and
  // stays as it is.
  EXPECT_EQ(masked.DueDate, "01/15/2016");
  w->MailTruncateTINs = false;
}

TEST(BNoticeLetter, MissingTemplateBeginsNoDocumentAndAFoundOneIsDrawn) {
  fvprint::SheetValues v;
  v.Name = "JOHN SMITH";
  TFakePrinter p;
  fvprint::TMemoryTemplateStore none;
  // Caught by hand instead of with EXPECT_THROW because the test also checks which template id the
  // exception carries.
  try {
    fvbnotice::PrintSecondBNoticeLetter(p, none, "Second B-Notice - JOHN SMITH", v);
    ADD_FAILURE() << "no template error";
  } catch (const fvprint::ETemplateMissing& e) {
    EXPECT_EQ(e.Id, "B21");
  }
  EXPECT_TRUE(p.titles.isEmpty());

  fvprint::TMemoryTemplateStore store;
  store.Store("B21", LetterTemplate());
  EXPECT_TRUE(fvbnotice::PrintSecondBNoticeLetter(p, store, "Second B-Notice - JOHN SMITH", v));
  EXPECT_EQ(p.titles, QStringList{"Second B-Notice - JOHN SMITH"});
  EXPECT_EQ(p.finished, 1);
  EXPECT_EQ(p.aborted, 0);
  EXPECT_TRUE(Drew(p.page));

  // A damaged template ends the run after the document began: it is discarded.
  fvprint::TMemoryTemplateStore bad;
  bad.Store("B21", QByteArray("not a template"));
  EXPECT_THROW(fvbnotice::PrintSecondBNoticeLetter(p, bad, "x", v), fvprint::ETemplateError);
  // Still the one letter finished earlier; the damaged run adds nothing to the count.
  EXPECT_EQ(p.finished, 1);
}

TEST(BNoticeLetter, TheShippedLetterTemplateUsesOnlySheetTokens) {
  fvprint::TBuiltInTemplateStore store;
  const fvprint::FormTemplate tpl = fvprint::LoadTemplate(store, fvbnotice::kSecondBNoticeTemplate);
  // An empty sheet still yields a key for each token the letter knows, with or without a value, so
  // the map serves as the list of valid tokens.
  const QHash<QString, QString> codes = fvprint::SheetCodes(fvprint::SheetValues{});
  // Without this check, a template with no tokens would pass the loop below without testing
  // anything.
  ASSERT_FALSE(tpl.Tokens().isEmpty());
  for (const QString& token : tpl.Tokens())
    EXPECT_TRUE(codes.contains(token)) << token.toStdString() << " is not a letter token";
  TFakePrinter p;
  fvprint::SheetValues v;
  v.Name = "JOHN SMITH";
  EXPECT_TRUE(fvbnotice::PrintSecondBNoticeLetter(p, store, "Second B-Notice - JOHN SMITH", v));
  EXPECT_TRUE(Drew(p.page));
}

// --- the recipient lookup on the TIN edit -------------------------------------------------------

class LookupTest : public BNoticeTest {
 protected:
  // Puts one recipient with a match result on the shared list, and replaces the lookup dialog by a
  // function that selects whatever TIN the test has put in `pick`.
  void SetUp() override {
    BNoticeTest::SetUp();
    fvdb::Table& r = FVDM->Recipient;
    if (!r.active()) r.open();
    r.append();
    SetFields(r, {{"TIN", "987654321"},
                  {"TINType", "EIN"},
                  {"Name1", "RIVER FARMS LLC"},
                  {"NameControl", "RIVE"},
                  {"Street", "5 LEVEE RD"},
                  {"City", "QUINCY"},
                  {"State", "IL"},
                  {"Zip", "62301"},
                  {"BulkTinResult", "0"},
                  {"Email", "ap@riverfarms.example"},
                  {"Withhold", true}});
    r.post();
    FVDM->RunLookupDialog = [this](fvdb::Table& list, bool) {
      ++lookups;
      // An empty pick plays the user's Cancel. Otherwise the list is left positioned on the chosen
      // TIN, and the window fills the return from that row.
      if (pick.isEmpty()) return false;
      list.setIndexName("RECIPIENT");
      return list.findKey({pick});
    };
  }
  void DoubleClickTin(fvform::TFormWindow* w) {
    ASSERT_TRUE(w->TINEdit);
    QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(2, 2),
                    w->TINEdit->mapToGlobal(QPointF(2, 2)), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QCoreApplication::sendEvent(w->TINEdit, &dbl);
  }
  QString pick;
  int lookups = 0;
};

TEST_F(LookupTest, FindsARecipientPostedFromAnotherReturnAndKeepsItsMatchResult) {
  AddReturns({kReturn});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  // A return saved through the window puts its recipient on the shared list.
  w->muMainFileNewClick();
  SetFields(*w->txForm, {{"TINType", "SSN"},
                         {"TIN", "555443333"},
                         {"Name1", "MARY JONES"},
                         {"Street", "3 OAK ST"},
                         {"City", "ALTON"},
                         {"State", "IL"},
                         {"Zip", "62002"}});
  w->muMainFileSaveChangesClick();
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);

  pick = "555443333";
  // The window is browsing, so choosing a recipient starts a new return instead of overwriting the
  // one displayed.
  DoubleClickTin(w);
  EXPECT_EQ(lookups, 1);
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "MARY JONES");
  EXPECT_EQ(w->txForm->fieldByName("City").asString(), "ALTON");
  // The key is TIN type, TIN and name joined without separators: "SSN" + "555443333" + "MARY
  // JONES".
  EXPECT_EQ(w->TINMatchKey, "SSN555443333MARY JONES");
  w->txForm->cancel();

  // The matched recipient's result survives the post of a new return filled from the list.
  pick = "987654321";
  w->edTINDblClick();
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(w->TINMatchKey, "EIN987654321RIVER FARMS LLC");
  EXPECT_EQ(fvMain->pnMessages->text(), "STATE W/H REQUIRED FOR RIVER FARMS LLC");
  // The key was taken from the chosen recipient and the return was not altered afterwards, so the
  // match result "0" belongs to this TIN and name and is stored with them.
  w->txForm->post();
  fvdb::Table t(FVDM->ZADOVeroDoreBase);
  t.setTableName("T00AABC");
  // The table now holds several returns, so the new one is found by its TIN; the Stored helper
  // looks only at the first row.
  t.setIndexName("IX_TIN");
  t.open();
  ASSERT_TRUE(t.findKey({QStringLiteral("987654321")}));
  EXPECT_EQ(t.fieldByName("BulkTinResult").asString(), "0");
  EXPECT_EQ(t.fieldByName("Email").asString(), "ap@riverfarms.example");
  EXPECT_EQ(t.fieldByName("NameControl").asString(), "RIVE");
  script.verify();
}

TEST_F(LookupTest, EditedReturnKeepsItsOldKeySoTheResultIsClearedAtPost) {
  AddReturns({With(kReturn, {{"BulkTinResult", "5"}})});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->edit();
  const QString oldKey = w->TINMatchKey;
  EXPECT_EQ(oldKey, "SSN123456789JOHN SMITH");
  pick = "987654321";
  script.answer(fvui::DialogResult::Yes, "information will be overwritten");
  w->edTINDblClick();
  // Filling an existing return does not renew the key. At post the return is EIN 987654321 RIVER
  // FARMS LLC but the key still says SSN 123456789 JOHN SMITH, so the result is cleared: neither
  // the old "5" nor the recipient's "0" remains.
  EXPECT_EQ(w->TINMatchKey, oldKey);
  EXPECT_EQ(w->txForm->fieldByName("TIN").asString(), "987654321");
  w->txForm->post();
  EXPECT_EQ(Stored("BulkTinResult").toString(), "");
  EXPECT_EQ(Stored("TIN").toString(), "987654321");
  script.verify();
}

struct UnchangedCase {
  const char* name;
  bool editing;       // a return is being edited when the TIN is double-clicked
  bool cancelLookup;  // the lookup dialog is cancelled
  bool locked;        // the form is locked
  QString message;    // the box shown ("" none)
};

class LookupUnchangedTest : public LookupTest,
                            public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(LookupUnchangedTest, ChangesNothing) {
  const UnchangedCase& c = GetParam();
  AddReturns({kReturn});
  if (c.locked) SetClient({{"LockedForms", "1" + QString(63, '0')}});
  TfvMISC* w = OpenWindow();
  ASSERT_TRUE(w);
  if (c.editing) w->txForm->edit();
  pick = c.cancelLookup ? QString() : QStringLiteral("987654321");
  // The overwrite question is expected only when a recipient was chosen while a return is being
  // edited. Cancelling the lookup, or choosing while browsing, does not ask it.
  if (c.editing && !c.cancelLookup)
    script.answer(fvui::DialogResult::No, "information will be overwritten");
  DoubleClickTin(w);
  // The lookup runs once in each case, even on a locked form: the lock is reported only after a
  // recipient has been chosen.
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(w->txForm->fieldByName("TIN").asString(), "123456789");
  EXPECT_EQ(w->txForm->fieldByName("Name1").asString(), "JOHN SMITH");
  EXPECT_EQ(w->txForm->state(), c.editing ? fvdb::DatasetState::Edit : fvdb::DatasetState::Browse);
  // The edit is cancelled before the stored TIN is read, so the last check covers the database as
  // well as the window.
  if (c.editing) w->txForm->cancel();
  EXPECT_EQ(Stored("TIN").toString(), "123456789");
  if (!c.message.isEmpty()) {
    ASSERT_FALSE(script.texts().isEmpty());
    EXPECT_EQ(script.texts().last(), c.message);
  }
  script.verify();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LookupUnchangedTest,
    ::testing::Values(UnchangedCase{"CancelledWhileBrowsing", false, true, false, ""},
                      UnchangedCase{"CancelledWhileEditing", true, true, false, ""},
                      UnchangedCase{"OverwriteDeclined", true, false, false, ""},
                      UnchangedCase{"LockedForm", false, false, true,
                                    "File is locked and cannot be altered."}),
    [](const ::testing::TestParamInfo<UnchangedCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace bnoticetest
