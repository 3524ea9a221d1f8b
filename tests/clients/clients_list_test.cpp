// The client list window: restoring the last client and form at start, the saved filter, order
// and size, the double-click rules while form windows are open, and the display refresh.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QFont>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBox>
#include <QToolButton>

#include "tests/clients/clients_fixture.h"

namespace clienttest {
namespace {

// Prepares settings and client rows, builds the client list window, works it through its handlers
// and reads back its public state. The window takes its saved values while List() builds it, so
// the settings are written first, and a test that needs a second window drops the old one with
// list.reset(). ActiveClientId and ClientListFilter are globals that outlive the window and carry
// over unless they are cleared. An answer to a message box is queued in the script before the call
// that shows the box, and script.verify() comes after it.
const QString kSection = "LocateClient";

class ListTest : public ClientTest {
 protected:
  void Save(const QString& name, const QString& value) {
    settingsFile->writeString(kSection, name, value);
  }
  // The form index has a section of its own below the list's, apart from the user and client names
  // that Save writes.
  void SaveLastForm(int index) {
    settingsFile->writeInteger("LocateClient\\LastForm", "FV2015", index);
  }
};

// The saved client comes back only when the saved user is this run's, alice, and the row can still
// be selected. The form depends on the client: ACME with 2 opens form 2, while ACME with 28, 29 or
// -1 is selected and opens nothing.
TEST_F(ListTest, RestoresTheLastClientAndFormOfTheSameUser) {
  AddClient("ACME");
  AddClient("OLD", "Gone", /*inactive=*/true);
  AddClient("NEXT", "Later", false, "2016");
  struct Case {
    const char* what;
    QString user, client;
    int lastForm;
    QString expectClient;
    QList<int> expectForms;
    // Text expected in the message box; empty when the start must stay silent.
    const char* box;
  };
  const Case cases[] = {
      {"same user", "alice", "ACME", 2, "ACME", {2}, ""},
      {"another user", "bob", "ACME", 2, "", {}, ""},
      {"inactive client", "alice", "OLD", 2, "", {}, ""},
      {"deleted client", "alice", "GONE", 2, "", {}, ""},
      {"summary row 28", "alice", "ACME", 28, "ACME", {}, ""},
      {"summary row 29", "alice", "ACME", 29, "ACME", {}, ""},
      {"no form", "alice", "ACME", -1, "ACME", {}, ""},
      {"later year",
       "alice",
       "NEXT",
       2,
       "",
       {},
       "Cannot open client \"NEXT\" with this version of Formvale"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // List() hands back a standing window as it is, so without the reset the settings of this case
    // would never be read.
    list.reset();
    ::ActiveClientId.clear();
    formsOpened.clear();
    script.clear();
    Save("UserName", c.user);
    Save("ClientOnLine", c.client);
    SaveLastForm(c.lastForm);
    // Queued before List() because the box comes up while the window is being built. The refusal
    // stays inside the start: List() returns normally and leaves no client, whereas SelectClient
    // on a later year's client ends in SilentAbort.
    if (*c.box) script.answer(fvui::DialogResult::Ok, c.box);
    List();
    EXPECT_NO_THROW(script.verify());
    EXPECT_EQ(::ActiveClientId, c.expectClient);
    EXPECT_EQ(formsOpened, c.expectForms);
  }
}

// Saved texts are brought to a known form or dropped. " A " and "a" both become "A", and "ix_name"
// becomes "IX_NAME"; the unknown filter "x" falls back to no filter and the unknown index
// "nonsense" to CLIENT. One of the two clients is inactive, so the row count tells the filters
// apart: 1 under "A", 2 without.
TEST_F(ListTest, SavedFilterAndOrder) {
  AddClient("A1", "Active");
  AddClient("I1", "Inactive", true);
  struct Case {
    QString filter, index;
    QString expectFilter, expectIndex;
    int rows;
    QString caption;
    QString boldTitle;  // the title of the column the list is ordered by
  };
  const Case cases[] = {
      {"a", "ix_name", "A", "IX_NAME", 1,
       "Client (Filer, Entity) Management :: ACTIVE CLIENT LIST", "Name"},
      {" A ", "IX_TIN", "A", "IX_TIN", 1,
       "Client (Filer, Entity) Management :: ACTIVE CLIENT LIST", "Taxpayer ID"},
      {"x", "", "", "CLIENT", 2, "Client (Filer, Entity) Management", "Client ID"},
      {"", "nonsense", "", "CLIENT", 2, "Client (Filer, Entity) Management", "Client ID"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.filter + "/" + c.index).toStdString());
    list.reset();
    // ClientListFilter is not cleared between cases, so the "x" case also shows that an unusable
    // saved value removes the "A" left by the case before.
    Save("Filter", c.filter);
    Save("Index", c.index);
    TfvLocateClient& l = List();
    EXPECT_EQ(::ClientListFilter, c.expectFilter);
    EXPECT_EQ(l.Client.indexName(), c.expectIndex);
    EXPECT_EQ(l.Client.recordCount(), c.rows);
    EXPECT_EQ(l.windowTitle(), c.caption);
    EXPECT_EQ(l.TaskHeader, (c.expectFilter == "A" ? "Active Clients (" : "Total Clients (") +
                                QString::number(c.rows) + ")");
    QStringList bold;
    // Going through the whole header makes the comparison fail on a second bold title as well as
    // on a missing one.
    const QAbstractItemModel* m = l.ClientGrid->model();
    for (int i = 0; i < m->columnCount(); ++i)
      if (m->headerData(i, Qt::Horizontal, Qt::FontRole).value<QFont>().bold())
        bold << m->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(bold, QStringList{c.boldTitle});
  }
}

TEST_F(ListTest, SavedSizeIsClampedToTheScreen) {
  // One row is needed, since an empty list passes over the saved height.
  AddClient("A1");
  struct Case {
    int width, height;
    double scale;
    int expectWidth, expectHeight;
  };
  const Case cases[] = {
      {0, 0, 1.0, 635, 291},        {5000, 300, 1.0, 635, 300}, {900, 2000, 1.0, 800, 291},
      {700, 400, 1.0, 700, 400},    {0, 400, 1.25, 794, 400},   {900, 400, 1.25, 900, 400},
      {1200, 400, 1.25, 1000, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString("%1 x %2 at %3").arg(c.width).arg(c.height).arg(c.scale).toStdString());
    list.reset();
    // Set while no window stands, because the environment is handed over when List() builds one.
    env.ScaleFactor = c.scale;
    settingsFile->writeInteger(kSection, "Width", c.width);
    settingsFile->writeInteger(kSection, "Height", c.height);
    TfvLocateClient& l = List();
    EXPECT_EQ(l.width(), c.expectWidth);
    EXPECT_EQ(l.height(), c.expectHeight);
  }
}

TEST_F(ListTest, AnEmptyListKeepsTheDesignedHeightAndShowsTheFirstClientPanel) {
  // 500 would fit the screen, so the 291 below comes from the list being empty and not from the
  // clamping.
  settingsFile->writeInteger(kSection, "Height", 500);
  TfvLocateClient& l = List();
  EXPECT_EQ(l.height(), 291);
  // The window is never shown here, so isVisible() would be false in any case; isHidden() tells
  // whether the panel itself was hidden.
  EXPECT_FALSE(l.pnFirstClient->isHidden());
  EXPECT_FALSE(l.ActionEditClient->isEnabled());
  EXPECT_TRUE(l.ActionNewClient->isEnabled());
  EXPECT_FALSE(l.bSelect->isEnabled());
}

TEST_F(ListTest, SettingsWrittenAreTheSettingsRestored) {
  AddClient("ACME");
  TfvLocateClient& l = List();
  l.SelectClient("ACME");
  ::ClientListFilter = "A";
  l.ApplyFilter();
  l.ClientGridTitleButtonClick("TaxPayerID");
  l.SaveSettings();
  ::ActiveClientId.clear();
  list.reset();
  TfvLocateClient& again = List();
  EXPECT_EQ(::ActiveClientId, "ACME");
  EXPECT_EQ(again.Client.indexName(), "IX_TIN");
  EXPECT_EQ(::ClientListFilter, "A");
}

TEST_F(ListTest, DoubleClickWhileFormWindowsAreOpen) {
  AddClient("ACME");
  AddClient("BETA");
  TfvLocateClient& l = List();
  l.SelectClient("ACME");
  struct Case {
    int open;
    const char* row;
    const char* box;
  };
  const Case cases[] = {
      {1, "BETA",
       "To select client \"BETA\" you must close the tax form that is currently open for client "
       "\"ACME\""},
      {3, "BETA",
       "To select client \"BETA\" you must close the 3 tax forms that are open for client "
       "\"ACME\""},
      {2, "ACME", ""},  // the active client's own row: the Forms menu, no message
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // The window asks for the count through its FormWindowCount callback, so a new value reaches
    // the window already built.
    openForms = c.open;
    formsMenuShown = 0;
    script.clear();
    // The double click acts on the row under the list's cursor, which is placed here without
    // selecting the client.
    ASSERT_TRUE(l.Client.findKey({c.row}));
    if (*c.box) {
      script.answer(fvui::DialogResult::Ok, c.box);
      EXPECT_THROW(l.ClientGridDblClick(), fvui::SilentAbort);
    } else {
      l.ClientGridDblClick();
      EXPECT_EQ(formsMenuShown, 1);
    }
    EXPECT_NO_THROW(script.verify());
    EXPECT_EQ(::ActiveClientId, "ACME");
  }
  // Without form windows another row is selected, releasing the previous client first.
  openForms = 0;
  ASSERT_TRUE(l.Client.findKey({"BETA"}));
  l.ClientGridDblClick();
  EXPECT_EQ(::ActiveClientId, "BETA");
  // This run was ACME's one station, so 0 shows that its ActiveUsers row no longer names ACME.
  EXPECT_EQ(l.CountClientStations("ACME"), 0);
}

// The inactive row is refused with a box and SilentAbort, and the client selected before, ACME,
// stays active.
TEST_F(ListTest, SelectButtonRefusesAnInactiveRowAndLeavesNoClient) {
  AddClient("ACME");
  AddClient("OLD", "Old", true);
  TfvLocateClient& l = List();
  l.SelectClient("ACME");
  ASSERT_TRUE(l.Client.findKey({"OLD"}));
  script.answer(fvui::DialogResult::Ok, "\"OLD\" has been marked INACTIVE");
  EXPECT_THROW(l.bSelectClick(), fvui::SilentAbort);
  EXPECT_EQ(::ActiveClientId, "ACME");
  EXPECT_NO_THROW(script.verify());
}

TEST_F(ListTest, GridHintAndNotesCaptionFollowTheRow) {
  AddClient("PLAIN");
  AddClient("CORR");
  AddClient("BOTH");
  AddClient("CFSP");
  AddClient("OLD", "Old", true);
  fvdb::Database& db = dm->ZADOVeroDoreBase;
  db.execSql("UPDATE {Client} SET CorrectedReturns = 1 WHERE Id IN ('CORR', 'BOTH')");
  db.execSql("UPDATE {Client} SET CFSP = 1 WHERE Id IN ('BOTH', 'CFSP')");
  db.execSql("UPDATE {Client} SET Notes = 'call first' WHERE Id = 'CORR'");
  TfvLocateClient& l = List();
  // The flags and notes were written by SQL, past the cursors, so the list has to reread its rows.
  l.Client.refresh();
  struct Case {
    const char* id;
    const char* hint;
    const char* notes;
  };
  // The correction text comes first and the CF/SF mark joins it: BOTH gets the short "[ CF/SF ]"
  // after it, where CFSP alone gets the long wording. An inactive row shows its own text.
  const Case cases[] = {
      {"PLAIN", "", "Notes..."},
      {"CORR", "|CORR is a \"Correction Client\" ", "See Notes..."},
      {"BOTH", "|BOTH is a \"Correction Client\" [ CF/SF ]", "Notes..."},
      {"CFSP", "|Combined Federal/State Filer [ CF/SF ]", "Notes..."},
      {"OLD", "|\"OLD\" has been marked INACTIVE", "Notes..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(l.Client.findKey({c.id}));
    l.UpdateActions();
    EXPECT_EQ(l.GridHint(), c.hint);
    // Only the status line shows it: no tooltip over the grid, the text as its status tip.
    EXPECT_EQ(l.ClientGrid->toolTip(), "");
    // The hint starts with a bar that the status tip lacks, so mid(1) drops it; on PLAIN's empty
    // hint it gives an empty text again.
    EXPECT_EQ(l.ClientGrid->statusTip(), QString(c.hint).mid(1));
    EXPECT_EQ(l.ActionClientNotes->text(), c.notes);
  }
}

TEST_F(ListTest, ActiveUsersBoxListsTheStations) {
  AddClient("ACME");
  TfvLocateClient& l = List();
  ASSERT_TRUE(l.Client.findKey({"ACME"}));
  // ACME exists but no run has selected it, so the box has no station to list.
  script.answer(fvui::DialogResult::Ok, "No activity!");
  l.popupActiveUsersClick();
  AddStation("bob", "ACME");
  script.answer(fvui::DialogResult::Ok, "bob");
  l.popupActiveUsersClick();
  EXPECT_NO_THROW(script.verify());
  EXPECT_EQ(script.prompts().last().caption, "Users currently working on client \"ACME\"");
  EXPECT_TRUE(script.prompts().last().topMost);
}

}  // namespace
}  // namespace clienttest

namespace clienttest {
namespace {

// The side bar at the window's default size: every group caption (the task header with its
// count among them) and every item of every group shows whole, with no scroll bar.
TEST_F(ListTest, TheSideBarShowsItsCaptionsAndItemsWholeAtTheDefaultSize) {
  // Twelve rows give the task header a count of two digits, which makes its caption longer.
  for (int i = 0; i < 12; ++i) AddClient(QString("C%1").arg(i));
  TfvLocateClient& l = List();
  l.show();
  // Pending layout events must run before widths and positions are read; the same holds after each
  // change of page.
  QCoreApplication::processEvents();
  ASSERT_EQ(l.TaskHeader, "Total Clients (12)");
  QToolBox& bar = *l.SideBar;
  for (int page = 0; page < bar.count(); ++page) {
    bar.setCurrentIndex(page);
    QCoreApplication::processEvents();
    SCOPED_TRACE(bar.itemText(page).toStdString());
    // The group buttons: the caption's text fits the button.
    for (QAbstractButton* b : bar.findChildren<QAbstractButton*>()) {
      // findChildren also goes down into the pages, so buttons that are not direct children of the
      // tool box, such as the items, are passed over.
      if (b->parentWidget() != &bar) continue;
      EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text())) << b->text().toStdString();
    }
    // The open group: no scroll bar, every item as wide as it asks and inside the view.
    QWidget* content = bar.widget(page);
    // QToolBox wraps each page in a scroll area: the page's parent is the viewport, and the
    // viewport's parent is the area.
    auto* area = qobject_cast<QScrollArea*>(content->parentWidget()->parentWidget());
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    for (QToolButton* item : content->findChildren<QToolButton*>()) {
      SCOPED_TRACE(item->text().toStdString());
      EXPECT_GE(item->width(), item->sizeHint().width());
      // The item's rectangle is moved into viewport coordinates, so an item cut off at an edge
      // fails as well as one wholly outside.
      const QRect shown = QRect(item->mapTo(area->viewport(), QPoint(0, 0)), item->size());
      EXPECT_TRUE(area->viewport()->rect().contains(shown));
    }
  }
  l.hide();
}

}  // namespace
}  // namespace clienttest
