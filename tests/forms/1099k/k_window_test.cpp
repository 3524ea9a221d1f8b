// Tests of the 1099-K window: what differs from 1099-MISC (its table and boxes, the filer type,
// the payment settlement entity, the transaction type, the monthly amounts, totals and verify).
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QValidator>

#include "controls/TaxPanel.h"
#include "core/FormCatalog.h"
#include "forms/1099k/fmK.h"
#include "platform/settings/SettingsStore.h"
#include "shell/Main.h"
#include "tests/forms/common/form_window_fixture.h"

namespace ktest {
namespace {

using formtest::Values;
using formtest::With;

// Baseline return from which the tests build their data: With(kGood, {...}) gives a copy with the
// listed fields replaced or added. It holds no gross amount, no monthly amounts and no account
// number. A test that sets Gross must therefore also set months with the same sum, or Verify
// reports the return as out of balance. Changing a value here shifts the expectations of several
// tests below.
const Values kGood = {{"TINType", "EIN"},      {"TIN", "123456789"},    {"Name1", "ACME SHOP"},
                      {"Street", "1 MAIN ST"}, {"City", "SPRINGFIELD"}, {"State", "IL"},
                      {"Zip", "62701"},        {"Summary", true}};

// Binds the shared window fixture to the 1099-K by window class, global window pointer and form
// id. The parameterized fixtures below derive from it, so they share its replaced link opener.
class KWindowTest : public formtest::FormWindowTest<TfvK, &fvK, fi1099K> {
 protected:
  // Replaces the function that opens links, so a test records the address instead of starting a
  // browser. The lambda captures this and is valid only while the fixture lives.
  void BeforeStart() override {
    options.Main.OpenUrl = [this](const QString& url) { opened << url; };
  }
  // Addresses in the order they were requested; the double-click test relies on both the count and
  // the order.
  QStringList opened;
};

// Goes the way a user does: the Forms menu is refreshed first, then its action is looked up and
// triggered. Pending events are processed before fvK is read, and the ASSERT stops the test there
// because each later line dereferences that pointer.
TEST_F(KWindowTest, FormsMenuOpensTheWindowOnANewTableShowingFileIsEmpty) {
  fvMain->muMainFormsClick();
  QAction* item = fvMain->FormAction(fi1099K);
  ASSERT_TRUE(item);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  QCoreApplication::processEvents();
  ASSERT_TRUE(fvK);
  fvK->FormActivate();
  // The name is put together from T, the return type MC padded with a zero to 0MC, and ABC, the
  // same code that ends the window title. The 1099-LTC window gives T00TABC in the same manner for
  // its type T.
  EXPECT_EQ(fvK->txForm->tableName(), "T0MCABC");
  EXPECT_TRUE(fvK->txForm->active());
  EXPECT_EQ(ReturnCount(), 0);
  EXPECT_EQ(fvK->lbRecNo->text(), "File is empty");
  EXPECT_EQ(fvK->FormName, "1099-K");
  EXPECT_EQ(fvK->TypeOfReturn, "MC");
  EXPECT_EQ(fvK->RecipientNoun, "payee");
  EXPECT_EQ(fvK->windowTitle(), "1099-K - ABC");
  EXPECT_EQ(fvK->FormPasswordColumn(), "PasswordMC");
  EXPECT_EQ(fvK->Box("pnPayerTIN")->Caption(), "FILER'S Federal ID Number");
  EXPECT_EQ(fvK->Box("pnTIN")->Caption(), "PAYEE'S ID Number");
  // The monthly check pane of an empty table.
  EXPECT_EQ(fvK->pnCheckSum->text(), "0.00");
  EXPECT_EQ(fvK->pnCheckSum->palette().color(QPalette::WindowText), QColor(Qt::black));
  // The sort menu is built with the form's own noun for the recipient, so "Payee" has to appear
  // and the general "Recipient" must be gone.
  QStringList order;
  for (QAction* a : fvK->muMainOrderBy->actions()) order << a->text();
  EXPECT_TRUE(order.contains("Payee Name"));
  EXPECT_FALSE(order.contains("Recipient Name"));
}

// The table is empty here, so there is no earlier return to copy from and each value checked is a
// plain default. The next test covers the same command with a return on file.
TEST_F(KWindowTest, TheFirstReturnGetsTheDefaultsAndNoCarriedTransactionType) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  ASSERT_EQ(t.state(), fvdb::DatasetState::Insert);
  EXPECT_EQ(t.fieldByName("TINType").asString(), "EIN");
  for (const char* f : {"TypePC", "TypeTP", "SecondTINNotice", "Foreign", "Void"})
    EXPECT_FALSE(t.fieldByName(f).asBoolean()) << f;
  EXPECT_TRUE(t.fieldByName("MCC").asString().isEmpty());
  // Null and zero are checked apart: the default has to be a stored zero, not a field left without
  // a value.
  EXPECT_FALSE(t.fieldByName("NumTrx").isNull());
  EXPECT_EQ(t.fieldByName("NumTrx").asInteger(), 0);
  for (const QString& f : KDescription().ZeroAmounts) {
    EXPECT_FALSE(t.fieldByName(f).isNull()) << f.toStdString();
    EXPECT_EQ(t.fieldByName(f).asCurrency().stored(), 0) << f.toStdString();
  }
  // Besides fixing the list, the count keeps the loop above from passing on an empty or shortened
  // one: 3 + 12 + 2 = 17.
  EXPECT_EQ(KDescription().ZeroAmounts.size(), 17);  // three boxes, twelve months, two states
  // Drops the unsaved return, so the table does not stay in Insert state when the test ends.
  t.cancel();
}

// Runs the carry-over twice, first from a return already on file when the window opens, then from
// one saved in the open window. The second return reverses both transaction types and changes the
// MCC, so a value remembered from the first would show up.
TEST_F(KWindowTest, ANewReturnCarriesTheTransactionTypeAndMccOfTheLastReturn) {
  // SSN differs from the EIN that a first return gets, so finding SSN in the new return proves
  // that it was carried and not defaulted.
  AddReturns({With(kGood, {{"TINType", "SSN"}, {"TypeTP", true}, {"MCC", "5411"}})});
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  fvdb::Table& t = *w->txForm;
  EXPECT_TRUE(t.fieldByName("TypeTP").asBoolean());
  EXPECT_FALSE(t.fieldByName("TypePC").asBoolean());
  EXPECT_EQ(t.fieldByName("MCC").asString(), "5411");
  EXPECT_EQ(t.fieldByName("TINType").asString(), "SSN");
  // A saved return becomes the one carried.
  formtest::SetFields(
      t, With(kGood, {{"TIN", "222334444"}, {"TypeTP", false}, {"TypePC", true}, {"MCC", "7011"}}));
  // With AutoInsert off, saving ends in Browse state, which is asserted next. The second new
  // return then comes from the explicit command and not from the save.
  fvMain->Settings().AutoInsert = false;
  w->muMainFileSaveChangesClick();
  ASSERT_EQ(t.state(), fvdb::DatasetState::Browse);
  w->muMainFileNewClick();
  EXPECT_TRUE(t.fieldByName("TypePC").asBoolean());
  EXPECT_FALSE(t.fieldByName("TypeTP").asBoolean());
  EXPECT_EQ(t.fieldByName("MCC").asString(), "7011");
  t.cancel();
  script.verify();
}

// Asks each validator directly instead of typing into the edit. Besides valid input, the table
// holds text with a letter or a decimal point that has to be refused.
TEST_F(KWindowTest, MaskedEditsOfThePseTelephoneMccAndTransactionCount) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  struct Case {
    const char* edit;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {{"edPSEPhone", "555-123-4567", true},
                        {"edPSEPhone", "555-12a", false},
                        {"edMCC", "5411", true},
                        {"edMCC", "7", true},
                        {"edMCC", "54a", false},
                        {"edNumTrx", "1200", true},
                        {"edNumTrx", "1.5", false}};
  for (const Case& c : cases) {
    auto* e = qobject_cast<QLineEdit*>(w->Control(c.edit));
    ASSERT_TRUE(e) << c.edit;
    // validate() takes the text and the cursor position by non-const reference, so both must be
    // local variables that it may change.
    QString t = QString::fromLatin1(c.text);
    int pos = t.size();
    // Anything but Invalid counts as accepted, because a validator answers Intermediate for input
    // that is still being typed. The single digit "7" in the MCC edit must therefore pass, while
    // "54a" must not.
    EXPECT_EQ(e->validator()->validate(t, pos) != QValidator::Invalid, c.accepted)
        << c.edit << " " << c.text;
  }
  // The MCC holds at most four digits.
  EXPECT_EQ(qobject_cast<QLineEdit*>(w->Control("edMCC"))->maxLength(), 4);
}

// Clicks the third party box first, so the later click on the payment card box has something to
// clear. The results are read from the table's fields and not from the buttons, which also proves
// that a click reaches the record.
TEST_F(KWindowTest, PaymentCardAndThirdPartyNetworkExcludeEachOther) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  w->muMainFileNewClick();
  auto* pc = qobject_cast<QAbstractButton*>(w->Control("chPC"));
  auto* tp = qobject_cast<QAbstractButton*>(w->Control("chTP"));
  ASSERT_TRUE(pc && tp);
  tp->click();
  EXPECT_TRUE(w->txForm->fieldByName("TypeTP").asBoolean());
  pc->click();
  EXPECT_TRUE(w->txForm->fieldByName("TypePC").asBoolean());
  EXPECT_FALSE(w->txForm->fieldByName("TypeTP").asBoolean());
  w->txForm->cancel();
}

// One row of the PSE test: the client's default name and telephone, the return's own, and the pair
// expected for printing. clientIsPse tells whether the filer is itself the settlement entity.
struct PseCase {
  const char* name;
  bool clientIsPse;
  const char* clientName;
  const char* clientPhone;
  const char* ownName;
  const char* ownPhone;
  const char* nameToUse;
  const char* phoneToUse;
};

class KPseTest : public KWindowTest, public ::testing::WithParamInterface<PseCase> {};

// Checks the calculated fields PSENameToUse and PSEPhoneToUse together with the state of the two
// boxes. When the filer is the PSE both results are empty, even if the client and the return have
// values. Otherwise the return's own value wins and the client's fills a blank one.
TEST_P(KPseTest, PseDataToPrint) {
  const PseCase& c = GetParam();
  // The client is set up before the window opens, so the captions and the enabled state checked
  // below are those the window has from its start.
  formtest::SetClient(
      {{"T99KPSE", c.clientIsPse}, {"T99KPSEName", c.clientName}, {"T99KPSEPhone", c.clientPhone}});
  AddReturns({With(kGood, {{"PSEName", c.ownName}, {"PSEPhone", c.ownPhone}})});
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  EXPECT_EQ(w->txForm->fieldByName("PSENameToUse").asString(), c.nameToUse);
  EXPECT_EQ(w->txForm->fieldByName("PSEPhoneToUse").asString(), c.phoneToUse);
  EXPECT_EQ(w->Box("pnPSEName")->isEnabled(), !c.clientIsPse);
  EXPECT_EQ(w->Box("pnPSEName")->Caption(),
            c.clientIsPse ? "PSE Name [ THE FILER IS THE PSE ]" : "PSE Name");
  EXPECT_EQ(w->Box("pnPSEPhone")->Caption(),
            c.clientIsPse ? "PSE Telephone [ FILER ]" : "PSE Telephone");
}

// Name and telephone fall back separately: in the last case the return has a name but no
// telephone, so OWN is paired with the client's 555-111-2222. The blanks around " BANK " and " OWN
// PSE " show that the result is trimmed. The generator at the end names each test after its row,
// so the names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, KPseTest,
    ::testing::Values(
        PseCase{"FilerIsThePse", true, "BANK", "555-111-2222", "OWN", "555-999-0000", "", ""},
        PseCase{"ClientDefault", false, " BANK ", "555-111-2222", "", "", "BANK", "555-111-2222"},
        PseCase{"ReturnsOwnValues", false, "BANK", "555-111-2222", " OWN PSE ", "555-999-0000",
                "OWN PSE", "555-999-0000"},
        PseCase{"OwnNameClientPhone", false, "BANK", "555-111-2222", "OWN", "", "OWN",
                "555-111-2222"}),
    [](const ::testing::TestParamInfo<PseCase>& info) { return std::string(info.param.name); });

// One combination of the three filer flags and the text with which the filer's TIN label must end.
struct FilerCase {
  const char* name;
  bool pse, epf, tpp;
  const char* suffix;
};

class KFilerTypeTest : public KWindowTest, public ::testing::WithParamInterface<FilerCase> {};

// The label shows the TIN with a dash, followed by the filer type. When two flags are set the
// later of PSE, EPF, TPP is shown: PSE with EPF gives (EPF), EPF with TPP gives (TPP). Output is
// allowed as soon as one flag is set.
TEST_P(KFilerTypeTest, FilerTypeFollowsTheTinAndGuardsOutput) {
  const FilerCase& c = GetParam();
  formtest::SetClient({{"TIN", "123456789"},
                       {"TINType", "EIN"},
                       {"T99KPSE", c.pse},
                       {"T99KEPF", c.epf},
                       {"T99KTPP", c.tpp}});
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  EXPECT_TRUE(w->lbPayerFederalId->text().endsWith(QString::fromLatin1(c.suffix)))
      << w->lbPayerFederalId->text().toStdString();
  EXPECT_TRUE(w->lbPayerFederalId->text().startsWith("12-3456789"));
  // Forgets messages recorded while the window was opening, so the count below belongs to the two
  // calls that follow.
  script.clear();
  script.setAcceptNotices(true);
  const bool any = c.pse || c.epf || c.tpp;
  EXPECT_EQ(w->CheckFilerType(), any);
  EXPECT_EQ(w->OutputAllowed(), any);
  if (any) {
    EXPECT_TRUE(script.texts().isEmpty());
  } else {
    // CheckFilerType and OutputAllowed each give the notice, hence two texts. The ASSERT also
    // protects first(), which must not be called on an empty list.
    ASSERT_EQ(script.texts().size(), 2);
    EXPECT_EQ(script.texts().first(),
              "You must identify the Filer as either a PSE, EPF, or TPP.\r\n\r\nSee Edit Filer "
              "\"ABC\" on the 'File' menu.");
  }
}

// In the case without flags the expected ending is the TIN itself, which shows that no type
// follows it.
INSTANTIATE_TEST_SUITE_P(
    Cases, KFilerTypeTest,
    ::testing::Values(FilerCase{"None", false, false, false, "12-3456789"},
                      FilerCase{"Pse", true, false, false, " (PSE)"},
                      FilerCase{"Epf", false, true, false, " (EPF)"},
                      FilerCase{"EpfAndTppShowsTpp", false, true, true, " (TPP)"},
                      FilerCase{"PseAndEpfShowsEpf", true, true, false, " (EPF)"}),
    [](const ::testing::TestParamInfo<FilerCase>& info) { return std::string(info.param.name); });

TEST_F(KWindowTest, DoubleClickingTheMccBoxOpensTheIrsPage) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* box = w->Box("pnMCC");
  // The event carries the position twice, local to the box and mapped to the screen. sendEvent
  // delivers it at once, so the opened address can be checked on the next line without running the
  // event loop.
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(box, &dbl);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened.first().startsWith("https://www.irs.gov/")) << opened.first().toStdString();
  // The page is a setting: another address, given without its scheme, is opened instead.
  fvMain->SettingsKey().writeString("Web", "MccPage", "www.example.gov/mcc.html");
  // The window is still the same one, so the changed setting has to be read at the double-click
  // and not once at opening.
  QCoreApplication::sendEvent(box, &dbl);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened.last(), "https://www.example.gov/mcc.html");
}

// The e-mail edit of 1099-K stands in a box of its own before box 1a: while a return is added
// the Tab key goes from the transaction type to it and on to the gross amount; while browsing it
// is no tab stop.
TEST_F(KWindowTest, TheEmailBoxComesBeforeBox1aWhileAdding) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  QWidget* email = w->Control("edEmail");
  ASSERT_TRUE(email);
  EXPECT_EQ(email->parentWidget(), w->Box("pnEmail"));
  // The policy is tested as a bit, because Qt's StrongFocus and WheelFocus contain TabFocus along
  // with other flags and an equality check would miss them.
  EXPECT_FALSE(email->focusPolicy() & Qt::TabFocus);
  w->muMainFileNewClick();
  ASSERT_EQ(w->txForm->state(), fvdb::DatasetState::Insert);
  EXPECT_TRUE(email->focusPolicy() & Qt::TabFocus);
  // Follows Qt's focus chain to the next widget that takes Tab. The chain is a ring, so the loop
  // also ends on coming back to its start, which is then returned. Visibility and enabled state
  // are not looked at.
  auto nextStop = [](QWidget* from) {
    QWidget* x = from->nextInFocusChain();
    while (x != from && !(x->focusPolicy() & Qt::TabFocus)) x = x->nextInFocusChain();
    return x;
  };
  EXPECT_EQ(nextStop(w->Control("chTP")), email);
  EXPECT_EQ(nextStop(email), w->Control("edGross"));
}

// A box's hint is "short|long": the short part over the box, the long part in the Messages
// pane while the mouse is on it (the MCC box and the monthly check pane).
TEST_F(KWindowTest, TheLongPartOfABoxHintGoesToTheMessagesPane) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  // The check pane has no short part, so its tool tip is expected to be empty while the long part
  // is still shown.
  const struct {
    QWidget* widget;
    const char* tip;
    const char* messages;
  } cases[] = {{w->Box("pnMCC"), "Merchant Category Codes are defined in IRS Rev. Proc. 2004-43",
                "Double-click to display IRS Rev. Proc. 2004-43"},
               {w->pnCheckSum, "", "January - December Totals"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(c.widget);
    SCOPED_TRACE(c.widget->objectName().toStdString());
    EXPECT_EQ(c.widget->toolTip(), c.tip);
    // Cleared in each round, so text left by the previous widget cannot satisfy the check.
    fvMain->pnMessages->clear();
    QStatusTipEvent tip(c.widget->statusTip());
    QCoreApplication::sendEvent(c.widget, &tip);  // as Qt sends it when the mouse comes in
    EXPECT_EQ(fvMain->pnMessages->text(), c.messages);
  }
}

// Amounts are given as text, as they are stored into the return; red is the expected verdict of
// the pane, of KOutOfBalance and of Verify alike.
struct BalanceCase {
  const char* name;
  const char* gross;
  const char* january;
  bool red;
};

class KCheckSumTest : public KWindowTest, public ::testing::WithParamInterface<BalanceCase> {};

// Puts one return through the three places that judge the balance and expects the same answer from
// each, so a change to the rounding in one of them alone is noticed.
TEST_P(KCheckSumTest, MonthlyCheckAgainstTheGrossAmount) {
  const BalanceCase& c = GetParam();
  // The months add up to 60 + January.
  AddReturns({With(kGood, {{"Gross", c.gross}, {"Jan", c.january}, {"Jun", "10"}, {"Dec", "50"}})});
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  w->txForm->first();
  w->UpdateCheckSum();
  EXPECT_EQ(w->pnCheckSum->palette().color(QPalette::WindowText),
            c.red ? QColor(Qt::red) : QColor(Qt::black));
  EXPECT_EQ(KOutOfBalance(*w->txForm), c.red);
  // Verify reports the same imbalance.
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  // The scripted Yes has to be queued before this call, because the confirmation is asked inside
  // it.
  w->muMainToolsVerifyClick();
  // Uses contains() and not a comparison of the whole list, since the same return may draw other
  // complaints, such as one about its missing account number.
  EXPECT_EQ(w->VerifyLines().contains("ID # 1: Out of balance"), c.red);
}

// With January at 40.004 the months give 100.004 against 100.00, and the difference of 0.004 is
// ignored. A full cent counts in both directions: 40.01 gives 100.01 and 39.99 gives 99.99, and
// both are red.
INSTANTIATE_TEST_SUITE_P(
    Cases, KCheckSumTest,
    ::testing::Values(BalanceCase{"Equal", "100.00", "40", false},
                      BalanceCase{"WithinHalfACent", "100.00", "40.004", false},
                      BalanceCase{"ACentOff", "100.00", "40.01", true},
                      BalanceCase{"ACentUnder", "100.00", "39.99", true}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) { return std::string(info.param.name); });

class KTotalsTest : public KWindowTest {
 protected:
  // The base SetUp runs first, since the client and the returns are stored into what it prepares.
  // Of the four returns the second is left out of the summary, the third is void, and the fourth
  // has a gross amount without months and no account. The tests below count on exactly these
  // differences.
  void SetUp() override {
    KWindowTest::SetUp();
    formtest::SetClient({{"TIN", "123456789"},
                         {"TINType", "EIN"},
                         {"Name1", "FILER"},
                         {"Street1", "1 FILER RD"},
                         {"City", "TOWN"},
                         {"State", "NY"},
                         {"Zip", "10001"},
                         {"T99KPSE", true}});
    AddReturns({
        With(kGood, {{"TIN", "100000001"},
                     {"Gross", "1200"},
                     {"CardNotPresent", "200"},
                     {"Federal", "24"},
                     {"Jan", "1200"},
                     {"NumTrx", 30},
                     {"State1Tax", "5"},
                     {"Account", "A1"}}),
        With(kGood, {{"TIN", "100000002"},
                     {"Gross", "300.50"},
                     {"Mar", "300.50"},
                     {"NumTrx", 12},
                     {"Account", "A2"},
                     {"Summary", false}}),
        With(kGood, {{"TIN", "100000003"}, {"Gross", "999"}, {"NumTrx", 1}, {"Void", true}}),
        With(kGood, {{"TIN", "100000004"}, {"Gross", "10"}, {"Account", ""}}),
    });
  }
};

// The void third return counts nowhere. The TIN hash is the plain sum 100000001 + 100000002 +
// 100000004 = 300000007, the transactions are 30 + 12 = 42, and the gross is 1200 + 300.50 + 10 =
// 1510.50.
TEST_F(KTotalsTest, TotalsAddTheMonthsAndTheTransactionCount) {
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::No, "Would you like a screen print of these totals?");
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 3);
  EXPECT_EQ(w->TinHash, 300000007);
  EXPECT_EQ(w->IntegerTotal, 42);
  EXPECT_EQ(w->TotalsByColumn.value("Gross").toFixed(2), "1510.50");
  EXPECT_EQ(w->TotalsByColumn.value("Jan").toFixed(2), "1200.00");
  EXPECT_EQ(w->TotalsByColumn.value("Mar").toFixed(2), "300.50");
  EXPECT_EQ(w->TotalsByColumn.value("CardNotPresent").toFixed(2), "200.00");
  EXPECT_EQ(w->TotalsByColumn.value("State1Tax").toFixed(2), "5.00");
  EXPECT_EQ(w->SummaryTaxWithheld.toFixed(2), "24.00");
  // The 1096 total amount is the gross amount alone.
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1510.50");
  // Totalling must leave the file as it was: the four returns are still there and none is being
  // edited.
  EXPECT_EQ(ReturnCount(), 4);
  EXPECT_EQ(w->txForm->state(), fvdb::DatasetState::Browse);

  // In quiet mode the return without the Summary mark drops out as well, leaving the first and the
  // fourth: 1200 + 10 = 1210.00. The result also shows that a second run starts from zero and does
  // not add to the first. No answer is queued for this run.
  w->QuietTotals = true;
  w->muMainFileTotalsClick();
  EXPECT_EQ(w->SummaryFormCount, 2);
  EXPECT_EQ(w->SummaryTotalAmount.toFixed(2), "1210.00");
  EXPECT_EQ(w->IntegerTotal, 30);
  script.verify();
}

// Compares the complete list, so both the order of the returns and the order of the checks within
// one return are fixed. ID 3 is void and draws no line, although it has a gross amount and neither
// months nor account.
TEST_F(KTotalsTest, VerifyPutsTheCfspCheckBeforeTheAccountAndAddsTheBalance) {
  formtest::SetClient({{"CFSP", true}});
  TfvK* w = OpenWindow();
  ASSERT_TRUE(w);
  script.answer(fvui::DialogResult::Yes, "You are requesting to verify file");
  w->muMainToolsVerifyClick();
  // ID 4 fails each of the three checks and so shows their order: state code, account, balance.
  // Its gross of 10 stands against months of zero, while ID 1 (1200) and ID 2 (300.50) each have
  // one month equal to the gross.
  const QStringList expected = {
      "ID # 1: A Combined Federal State Code (CFSP) may be required",
      "ID # 2: A Combined Federal State Code (CFSP) may be required",
      "ID # 4: A Combined Federal State Code (CFSP) may be required",
      "ID # 4: IRS may require an account number (see the 'Tools' menu)",
      "ID # 4: Out of balance",
  };
  EXPECT_EQ(w->VerifyLines(), expected);
  EXPECT_EQ(w->VerifyNonVoidCount, 3);
  script.verify();
}

}  // namespace
}  // namespace ktest
