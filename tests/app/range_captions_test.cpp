// The Select Range dialog in the assembled program: each indicator item of a form window's Tools
// menu opens it with the caption of its command, the key-field list of the window's form and the
// key field of the window's current order; and the key-field list of every form window, each
// entry over the form's own column. The captions
// and lists below are typed from the description of the commands and of the dialog, never read
// from the program.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include "platform/ui/HintText.h"
#include "taxchild/FormModule.h"
#include "taxchild/uSelectRangeDlg.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace range_captions_test {

// The entries after "ID Number" of each form's key-field list, in list order.
const struct RangeCaptionsKeyRow {
  // Compared for exact equality with a registered form's FormName, so each form needs one row here
  // spelled the same way; a registered form without a row stops the key-field list test at its
  // ASSERT.
  const char* form;
  // Split on a comma followed by a space, so no display name may contain that pair of characters.
  // Order matters, because the lists are compared entry by entry. "ID Number" is left out and put
  // in front by the tests.
  const char* entries;  // ", "-separated
} kRangeCaptionsKeys[] = {
    {"1098",
     "Account Number, Payer/Borrower Name, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1098-C",
     "Donor's Name, Taxpayer ID, Name Control, Apartment Number, City, State, Zip Code, Date of "
     "Contribution, Vehicle ID, Date Created, Date Updated, TIN Response Code"},
    {"1098-E",
     "Account Number, Borrower's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1098-T",
     "Account Number, Student's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1099-A",
     "Account Number, Borrower's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Acquisition Date, Date Created, Date Updated, TIN Response Code"},
    {"1099-B",
     "Account Number, CUSIP Number, Recipient's Name, Taxpayer ID, Name Control, Apartment "
     "Number, City, State, CFSP Reporting State, Zip Code, Reporting State #1, Reporting State #2, "
     "Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1099-C",
     "Account Number, Debtor's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Date of Identifiable Event, Event Code, Date Created, Date "
     "Updated, TIN Response Code"},
    {"1099-CAP",
     "Account Number, Shareholder's Name, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, Zip Code, Email Address, Transaction Date, Date Created, Date Updated, TIN Response "
     "Code"},
    {"1099-DIV",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "CFSP Reporting State, Zip Code, Reporting State #1, Reporting State #2, Email Address, Date "
     "Created, Date Updated, TIN Response Code"},
    {"1099-G",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "CFSP Reporting State, Zip Code, Reporting State #1, Reporting State #2, Email Address, Date "
     "Created, Date Updated, TIN Response Code"},
    {"1099-INT",
     "Account Number, CUSIP Number, Recipient's Name, Taxpayer ID, Name Control, Apartment "
     "Number, City, State, CFSP Reporting State, Zip Code, Reporting State #1, Reporting State #2, "
     "Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1099-K",
     "Account Number, Payee's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "CFSP Reporting State, Zip Code, Reporting State #1, Reporting State #2, Email Address, Date "
     "Created, Date Updated, TIN Response Code"},
    {"1099-LTC",
     "Account Number, Policyholder's Name, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1099-MISC",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, CFSP Reporting State, Reporting State #1, Reporting State #2, Email Address, Date "
     "Created, Date Updated, TIN Response Code"},
    {"1099-OID",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "CFSP Reporting State, Zip Code, Reporting State #1, Reporting State #2, Email Address, Date "
     "Created, Date Updated, TIN Response Code"},
    {"1099-PATR",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "CFSP Reporting State, Zip Code, Email Address, Date Created, Date Updated, TIN Response "
     "Code"},
    {"1099-Q",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1099-R",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "CFSP Reporting State, Zip Code, Distribution Code, Reporting State #1, Reporting State #2, "
     "Email Address, Date Created, Date Updated, TIN Response Code"},
    {"1099-S",
     "Account Number, Date of Closing, Transferor's Name, Taxpayer ID, Name Control, Apartment "
     "Number, City, State, Zip Code, Email Address, Date Created, Date Updated, TIN Response "
     "Code"},
    {"1099-SA",
     "Account Number, Recipient's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Distribution Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"3921",
     "Account Number, Employee's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Date Created, Date Updated"},
    {"3922",
     "Account Number, Employee's Name, Taxpayer ID, Name Control, Apartment Number, City, State, "
     "Zip Code, Email Address, Date Created, Date Updated"},
    {"5498",
     "Account Number, Participant's Name, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, CFSP Reporting State, Zip Code, TIN Response Code, Email Address, Date Created, "
     "Date Updated"},
    {"5498-ESA",
     "Account Number, Beneficary's Name, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"5498-SA",
     "Account Number, Participant's Name, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, Zip Code, Email Address, Date Created, Date Updated, TIN Response Code"},
    {"W-2G",
     "Transaction, Winner's Name, Date Won, Taxpayer ID, Name Control, Apartment Number, City, "
     "State, Zip Code, Reporting State, Date Created, Date Updated, TIN Response Code"},
    {"W-2",
     "Control Number, Employee ID, Payment Entity, Last Name, SSN, City, State, Zip Code, "
     "Reporting State #1, Reporting State #2, Reporting Local #1, Reporting Local #2, Email "
     "Address, Date Created, Date Updated"},
    {"W-2C", "Last Name, SSN, City, State, Zip Code, Email Address, Date Created, Date Updated"},
    {"1095-B",
     "Control Number, Origin of Policy Code, Last Name, City, State, Zip Code, Email Address, "
     "Date Created, Date Updated, Unique Record ID"},
    {"1095-C",
     "Control Number, Employee ID, Last Name, City, State, Zip Code, Email Address, Date "
     "Created, Date Updated, Unique Record ID"},
};

// The field of each display name (the name entries all read Name1); the two names whose field
// depends on the form are handled in RangeCaptionsFieldOf.
QString RangeCaptionsFieldOf(const QString& name, const QString& form) {
  // Built once, on the first call. It holds only names whose column is the same on all the forms
  // that list them, so a name that means different columns on two forms belongs in the tests below
  // the map instead.
  static const QMap<QString, QString> fields = {
      {"ID Number", "Counter"},
      {"Account Number", "Account"},
      {"Taxpayer ID", "TIN"},
      {"Name Control", "NameControl"},
      {"Apartment Number", "Apartment"},
      {"City", "City"},
      {"State", "State"},
      {"Zip Code", "Zip"},
      {"CFSP Reporting State", "CFSP"},
      {"Reporting State #1", "State1"},
      {"Reporting State #2", "State2"},
      {"Email Address", "Email"},
      {"Date Created", "CreateDay"},
      {"Date Updated", "UpdateDay"},
      {"TIN Response Code", "BulkTinResult"},
      {"CUSIP Number", "CUSIP"},
      {"Acquisition Date", "Acquired"},
      {"Date of Identifiable Event", "Canceled"},
      {"Event Code", "ECode"},
      {"Transaction Date", "TransactionDate"},
      {"Date of Contribution", "Box1"},
      {"Vehicle ID", "Box3"},
      {"Date of Closing", "Closing"},
      {"Transaction", "Box5"},
      {"Date Won", "Box2"},
      {"Reporting State", "Box13"},
      {"Control Number", "Control"},
      {"Employee ID", "EmployeeID"},
      {"Payment Entity", "PaymentEntity"},
      {"Last Name", "LastName"},
      {"Reporting Local #1", "Local1"},
      {"Reporting Local #2", "Local2"},
      {"Origin of Policy Code", "OriginOfPolicy"},
      {"Unique Record ID", "CorrectedRecordID"},
  };
  // The suffix covers "Donor's Name", "Winner's Name" and the like in one test. "Payer/Borrower
  // Name" has no apostrophe and is named separately, while "Last Name" fails both conditions and
  // reaches the map, which gives LastName.
  if (name.endsWith("'s Name") || name == "Payer/Borrower Name") return "Name1";
  // Of the forms listed above only the 1099-R and the 1099-SA have this entry, so the second value
  // serves the 1099-SA.
  if (name == "Distribution Code") return form == "1099-R" ? "DistCode" : "DistributionCode";
  // The W-2 lists its number as "SSN" too but keeps it in the TIN column; only the W-2C has a
  // column named SSN.
  if (name == "SSN") return form == "W-2C" ? "SSN" : "TIN";
  // A name missing from the map comes back with a question mark in front, for example "?Foo", so
  // the failed comparison shows which name needs a mapping instead of an empty string.
  return fields.value(name, "?" + name);
}

// Each form window's range dialog (Tools > Set Print Indicators... on a table with a return)
// lists the form's key entries, each over the form's own column: the taxpayer id is the SSN
// column on the W-2c, the distribution code is the 1099-SA's own column.
TEST_F(AssembledProgramTest, RangeDialogListsEveryFormsKeyFieldsWithTheirFields) {
  SelectPayer();
  QStringList seen;
  for (int row : fvform::RegisteredFormRows()) {
    const fvform::TFormIdentity id = fvform::FormIdentity(row);
    SCOPED_TRACE(id.FormName.toStdString());
    // Stays null when no row of the table matches, which is how a newly registered form without an
    // expected list is caught.
    const RangeCaptionsKeyRow* keys = nullptr;
    for (const auto& k : kRangeCaptionsKeys)
      if (id.FormName == QLatin1String(k.form)) keys = &k;
    ASSERT_TRUE(keys);
    seen << id.FormName;
    // The form's table gets its return before the window opens, so that the Tools item clicked
    // below is enabled.
    formtest::AddReturnsTo(id.TablePrefix, {Values{{"Void", false}}});
    fvform::TFormWindow* w = OpenForm(id.FormName);
    ASSERT_TRUE(w);
    QStringList names, fields;
    QString selected;
    script.clear();
    // The handler runs while the dialog is open and copies out its lists; the dialog is then
    // rejected, so no indicator command is confirmed. If another dialog appears, or none, both
    // lists stay empty and the comparisons below fail.
    script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
      if (auto* r = qobject_cast<TfmSelectRangeDlg*>(&d)) {
        names = r->KeyFieldNames();
        fields = r->KeyFields;
      }
    });
    Click("Tools", "Set Print Indicators...");
    // The handler holds references to locals of this pass of the loop, so the script is cleared
    // before they go out of scope.
    script.clear();
    // For the W-2C, the eight entries of its row give nine names: "ID Number", "Last Name", "SSN",
    // "City" and so on to "Date Updated".
    const QStringList want =
        QStringList{"ID Number"} + QString::fromLatin1(keys->entries).split(QStringLiteral(", "));
    EXPECT_EQ(names, want);
    QStringList wantFields;
    // Fields are produced in the order of the names, so the comparison also checks that each name
    // stands over its own column. The W-2C list starts Counter, LastName, SSN, City.
    for (const QString& name : want) wantFields << RangeCaptionsFieldOf(name, id.FormName);
    EXPECT_EQ(fields, wantFields);
    CloseFormWindows();
    // Subwindows still in the main window's area are deleted so that none is left when the next
    // form opens. subWindowList returns its own list, so deleting its members does not disturb the
    // loop.
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::processEvents();
  }
  // The loop proves that each registered form has a row; equal counts prove the reverse, that no
  // row is left over for a form that is not registered. Adding or removing a form therefore means
  // changing the table as well.
  EXPECT_EQ(seen.size(), int(std::size(kRangeCaptionsKeys)));
  TfmSelectRangeDlg& range = SelectRangeDlg();
  // A name that matches no form must still give the one entry common to all the lists, not an
  // empty list.
  range.LoadKeyFields("NOT A FORM");
  EXPECT_EQ(range.KeyFieldNames(), QStringList{"ID Number"});
}

// The transmittal indicator's items of the W-2, W-2c, 1095-B and 1095-C windows open the range
// dialog captioned by the summary form each files: the W-3, the W-3C or the 1094.
TEST_F(AssembledProgramTest, TheSummaryIndicatorItemsNameTheSummaryFormOfTheirWindow) {
  SelectPayer();
  // A fatal assertion inside a helper returns from that helper only, so the test has to ask before
  // going on without a payer.
  ASSERT_FALSE(HasFatalFailure());
  const struct {
    const char* form;
    const char* prefix;
    Values row;  // one return, so that the items are enabled
    const char* clearItem;
    // Only the beginning of the expected title. The window's own title and a closing parenthesis
    // are added at the comparison, which is why the text ends with an open parenthesis.
    const char* clearCaption;
    const char* setItem;
    const char* setCaption;
  } cases[] = {
      {"W-2", "T0W2", {{"TINType", "SSN"}, {"TIN", "987654321"}, {"LastName", "LEE"}},
       "Clear W-3 Indicators...", "Clear \"W-3\" Indicators (",
       "Set W-3 Indicators...", "Set \"W-3\" Indicators ("},
      {"W-2C", "TW2C", {{"SSN", "123456789"}, {"Year", 2014}, {"LastName", "LEE"}},
       "Clear W-3C Indicators...", "Clear \"W-3C\" Indicators (",
       "Set W-3C Indicators...", "Set \"W-3C\" Indicators ("},
      {"1095-B", "T5BM", {{"TIN", "123456789"}, {"LastName", "LEE"}, {"RGuid", "GUID-B"}},
       "Clear 1094 Indicators...", "Clear \"1094\" Indicators (",
       "Set 1094 Indicators...", "Set \"1094\" Indicators ("},
      {"1095-C", "T5CM", {{"TIN", "123456789"}, {"LastName", "LEE"}, {"RGuid", "GUID-C"}},
       "Clear 1094 Indicators...", "Clear \"1094\" Indicators (",
       "Set 1094 Indicators...", "Set \"1094\" Indicators ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.form);
    formtest::AddReturnsTo(c.prefix, {c.row});
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    for (const auto& [item, caption] : {std::pair{c.clearItem, c.clearCaption},
                                        std::pair{c.setItem, c.setCaption}}) {
      SCOPED_TRACE(item);
      // Collecting the titles in a list makes the comparison below check the number of dialogs
      // too: an item that opens none leaves the list empty and fails.
      QStringList titles;
      script.clear();
      script.answerDialog(QDialog::Rejected, [&](QDialog& d) { titles << d.windowTitle(); });
      Click("Tools", item);
      script.clear();
      EXPECT_EQ(titles, QStringList{QString(caption) + w->windowTitle() + ")"});
    }
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::processEvents();
  }
}

// The three form windows of the program, each with its Tools items run once.
struct RangeCaptionsForm {
  // Also the key by which the expected list is found in kRangeCaptionsKeys, so it must be spelled
  // as it is there.
  const char* caption;  // Forms menu item, also the form's name
  const char* prefix;   // return table prefix
};

// Opens one form's window on a single return, once for each form given as parameter, and offers
// the tests a way to run a Tools item and read what its dialog showed.
class RangeCaptionsTest : public AssembledProgramTest,
                          public ::testing::WithParamInterface<RangeCaptionsForm> {
 protected:
  // Order matters: the payer is selected before its return is added, and the return is there
  // before the window opens. The checks between the steps are needed because a fatal failure in a
  // called function does not end this one; after a fatal failure here GoogleTest skips the test
  // body.
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
    if (HasFatalFailure()) return;
    formtest::AddReturnsTo(GetParam().prefix, {Values{{"TIN", "123456789"}, {"Name1", "ADAMS"}}});
    window = OpenForm(GetParam().caption);
    ASSERT_TRUE(window);
  }

  // Clicks a Tools item and cancels the range dialog it opens; what the dialog showed.
  struct Shown {
    // Plain copies taken while the dialog is open, so the test can compare them after it has
    // closed.
    QString title, selected, beginHint;
    QStringList keys;
    // Tells an item that opened no dialog from one whose dialog had an empty title.
    int dialogs = 0;
  };
  // Scripts a rejecting answer, clicks the item and returns what the handler recorded. The click
  // has to run the whole dialog before it returns, since the result is read right after it.
  Shown Cancelled(const QString& item) {
    Shown s;
    script.clear();
    script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
      // Counted before the cast, so a dialog of another type still counts and gives its title, but
      // leaves the keys, the selection and the hint empty.
      ++s.dialogs;
      s.title = d.windowTitle();
      if (auto* r = qobject_cast<TfmSelectRangeDlg*>(&d)) {
        s.keys = r->KeyFieldNames();
        s.selected = r->SelectedKeyName();
        s.beginHint = fvui::hintOf(r->btBegin);
      }
    });
    Click("Tools", item);
    // The handler refers to the local result, so it is dropped before the function returns.
    script.clear();
    return s;
  }

  fvform::TFormWindow* window = nullptr;
};

TEST_P(RangeCaptionsTest, EachIndicatorItemNamesItsCommandInTheRangeDialog) {
  const QString form = GetParam().caption;
  // Should no row match the form, only this entry remains and the comparison of the keys fails.
  QStringList keys{"ID Number"};
  for (const auto& row : kRangeCaptionsKeys)
    if (form == row.form) keys += QString::fromLatin1(row.entries).split(QStringLiteral(", "));
  const struct {
    const char* item;
    // The comparison is exact, including case and quotes: "Efile" is expected when clearing,
    // "EFile" when setting, and the two CORR captions have no quotes.
    const char* caption;  // followed by the window's caption and ")"
    // The value given to the client's CorrectedReturns before the item is clicked; the two items
    // that set a corrected indicator are run with it on, the others with it off.
    bool correctionsClient;
  } items[] = {
      {"Clear Print Indicators...", "Clear \"Print\" Indicators (", false},
      {"Set Print Indicators...", "Set \"Print\" Indicators (", false},
      {"Clear 1096 Indicators...", "Clear \"1096\" Indicators (", false},
      {"Set 1096 Indicators...", "Set \"1096\" Indicators (", false},
      {"Clear Efile Indicators...", "Clear \"Efile\" Indicators (", false},
      {"Set Efile Indicators...", "Set \"EFile\" Indicators (", false},
      {"Clear Corrected Indicators...", "Clear \"Corrected\" Indicators (", false},
      {"Set Corrected (G) Indicators...", "Set CORR(G) Indicators (", true},
      {"Set Corrected (C) Indicators...", "Set CORR(C) Indicators (", true},
      {"Clear VOID Indicators...", "Clear \"Void\" Indicators (", false},
      {"Set VOID Indicators...", "Set \"Void\" Indicators (", false},
  };
  for (const auto& i : items) {
    SCOPED_TRACE(i.item);
    // Set again for each item, so the value turned on for the CORR(C) item does not carry over to
    // the VOID items after it.
    formtest::SetClient({{"CorrectedReturns", i.correctionsClient}});
    const Shown s = Cancelled(i.item);
    // Fatal on purpose: without a dialog the remaining fields are empty and their failures would
    // only hide the real one.
    ASSERT_EQ(s.dialogs, 1);
    EXPECT_EQ(s.title, QString(i.caption) + window->windowTitle() + ")");
    // The begin button's hint is the dialog's full title followed by fixed text, so it names the
    // command as well and changes with each item.
    EXPECT_EQ(s.beginHint, s.title + "~for the selected Range.|");
    EXPECT_EQ(s.keys, keys);
    // Holds because the window is still in the order it opened with; the order may only be changed
    // after this loop.
    EXPECT_EQ(s.selected, "ID Number");
  }
  // The key field follows the window's order.
  formtest::SetClient({{"CorrectedReturns", false}});
  // Moves the window from the order that selected "ID Number" to the taxpayer's, so the next
  // dialog must start on a different key than it did in the loop.
  Click("Order By", "Taxpayer ID");
  EXPECT_EQ(Cancelled("Set Print Indicators...").selected, "Taxpayer ID");
}

TEST_P(RangeCaptionsTest, TheSelectFilterPaneLightsUpAndDropsTheListDown) {
  // Declared outside the handler because they are compared after the dialog has closed. If the
  // handler never ran, both colours would still be invalid and the flag false, so the checks at
  // the end would fail.
  QColor rest, hot;
  bool dropped = false;
  script.clear();
  script.answerDialog(QDialog::Rejected, [&](QDialog& d) {
    auto& r = static_cast<TfmSelectRangeDlg&>(d);
    QLabel* pane = r.pnSelectFilter;
    EXPECT_EQ(pane->text(), "Select Filter");
    rest = pane->palette().color(QPalette::Window);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), pane->mapToGlobal(QPointF(2, 2)));
    // sendEvent delivers the event before it returns, so the pane's colour can be read on the next
    // line without moving the real pointer or running the event loop.
    QCoreApplication::sendEvent(pane, &enter);
    hot = pane->palette().color(QPalette::Window);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(pane, &leave);
    // Leaving must bring back exactly the colour read before the pointer entered.
    EXPECT_EQ(pane->palette().color(QPalette::Window), rest);
    QTest::mouseClick(pane, Qt::LeftButton);
    // Read before the list is hidden again on the next line, which closes the popup before the
    // dialog itself is rejected.
    dropped = r.cbKeyField->view()->isVisible();
    r.cbKeyField->hidePopup();
  });
  Click("Tools", "Set Print Indicators...");
  script.verify();
  // Both colours are compared with roles of the application's palette, not with fixed values, so
  // the test holds under any colour scheme.
  EXPECT_EQ(rest, QApplication::palette().color(QPalette::Dark));
  EXPECT_EQ(hot, QApplication::palette().color(QPalette::Highlight));
  EXPECT_TRUE(dropped);
}

// Two parameterised tests over three forms make six runs. A form added here needs its return table
// prefix and a row in kRangeCaptionsKeys.
INSTANTIATE_TEST_SUITE_P(Forms, RangeCaptionsTest,
                         ::testing::Values(RangeCaptionsForm{"1099-MISC", "T00A"},
                                           RangeCaptionsForm{"1099-K", "T0MC"},
                                           RangeCaptionsForm{"1099-LTC", "T00T"}),
                         [](const ::testing::TestParamInfo<RangeCaptionsForm>& info) {
                           // GoogleTest allows only letters, digits and underscores in these names
                           // and requires them to be unique, so the hyphen is removed: "1099-MISC"
                           // becomes "1099MISC".
                           return QString(info.param.caption).remove('-').toStdString();
                         });

}  // namespace range_captions_test
}  // namespace apptest
