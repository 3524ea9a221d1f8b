// The database-information window and the state list: what they show connected and not,
// the transaction mark, the size text, the column widths, the letter keys and the saved place.
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include "core/fvdm/AboutDB.h"
#include "core/fvdm/StateInf.h"
#include "platform/settings/IniFile.h"
#include "platform/ui/DbGrid.h"
#include "tests/core/fvdm_fixture.h"

namespace fvdmtest {
namespace {

class WindowsTest : public DataModuleTest {};

TEST_F(WindowsTest, AboutDatabaseWhileConnected) {
  TFVDM& fv = Open();
  {
    fvsettings::IniFile ads(settings.AdsIniPath);
    ads.writeString("databases", "FV2015", settings.DatabasePath);
  }
  QPointer<TAboutFormvaleDB> about = new TAboutFormvaleDB(fv);
  EXPECT_EQ(AboutFormvaleDB, about.data());
  EXPECT_EQ(about->windowTitle(), "About Formvale's 2015 Database");
  EXPECT_EQ(about->IconId(), 37);
  // Hints whole, without the bar that ends their short part.
  EXPECT_EQ(about->Image1->toolTip(), "You are connected");
  EXPECT_EQ(about->Label9->toolTip(), about->Label9->text());
  EXPECT_EQ(about->Label1->text(), "");
  EXPECT_EQ(about->Label6->text(), QString::number(fv.ZADOVeroDoreBase.tableNames().size()));
  EXPECT_EQ(about->Label11->text(), "FV2015.abs [ No Transactions Pending ]");
  EXPECT_EQ(about->Label3->text(), settings.DatabasePath);
  EXPECT_TRUE(about->Label2->text().endsWith(" (Network Ready)"));
  EXPECT_TRUE(about->Label7->text().startsWith("(")) << about->Label7->text().toStdString();
  EXPECT_FALSE(about->Timer1->isActive());
  about->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(about.isNull()) << "the window frees itself on close";
  EXPECT_EQ(AboutFormvaleDB, nullptr);

  fv.StartTransaction();
  TAboutFormvaleDB pending(fv);
  EXPECT_EQ(pending.Label11->text(), "FV2015.abs  [ In Transaction ]");
  fv.Rollback();
}

TEST_F(WindowsTest, AboutDatabaseWhileNotConnected) {
  // A 1536-byte file in place of the database, never connected, no password set.
  settings.DatabasePath = dir.file("Other.abs");
  {
    QFile f(settings.DatabasePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1536, 'x'));
  }
  TFVDM fv(settings, &main);
  TAboutFormvaleDB about(fv);
  EXPECT_EQ(about.Label1->text(), "(NOT AUTHORIZED)");
  EXPECT_EQ(about.Label6->text(), "") << "no table count";
  EXPECT_EQ(about.Label7->text(), "(1536 Bytes, 1.5 KB)");
  EXPECT_EQ(about.Label3->text(), "Cannot read alias from ADS.INI");
  EXPECT_EQ(about.IconId(), 35);
  EXPECT_EQ(about.Image1->toolTip(), "You are not connected");
  EXPECT_TRUE(about.Timer1->isActive()) << "the icon blinks";
  about.Timer1Timer();
  EXPECT_EQ(about.IconId(), 34);
  about.Timer1Timer();
  EXPECT_EQ(about.IconId(), 35);
  about.FormClose();
  EXPECT_FALSE(about.Timer1->isActive());
}

TEST_F(WindowsTest, AboutDatabaseOnTheServerNamesTheServerNotAFile) {
  // A server installation that is not connected: the engine and place are the server's, no
  // password shows, and no local file's size is read as the database's.
  TFVDM fv(settings, &main);
  {
    QFile f(settings.DatabasePath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1536, 'x'));
  }
  fv.ZADOVeroDoreBase.setEngine(fvdb::Engine::Server);
  fv.ZADOVeroDoreBase.setServer("host=/nonexistent/fv-socket dbname=fv2015 password=s3cret-pw");
  TAboutFormvaleDB about(fv);
  EXPECT_EQ(about.ProductName->text(), "PostgreSQL");
  EXPECT_TRUE(about.Label9->text().contains("host=/nonexistent/fv-socket"))
      << about.Label9->text().toStdString();
  EXPECT_FALSE(about.Label9->text().contains("s3cret"));
  EXPECT_FALSE(about.Label9->toolTip().contains("s3cret"));
  EXPECT_EQ(about.Label11->text(), " [ No Transactions Pending ]");
  EXPECT_EQ(about.Label7->text(), "") << "no file of ours holds a server database";
  EXPECT_EQ(about.IconId(), 35);
  about.FormClose();
}

TEST(StateListColumns, ExtraPixelsGoRoundFromColumnOne) {
  EXPECT_EQ(TfvStateInformation::SpreadExtraWidth({41, 150, 41, 41}, 5),
            QVector<int>({42, 152, 42, 42}));
  EXPECT_EQ(TfvStateInformation::SpreadExtraWidth({41, 150, 41, 41}, 0),
            QVector<int>({41, 150, 41, 41}));
  EXPECT_EQ(TfvStateInformation::SpreadExtraWidth({41, 150, 41, 41}, 1),
            QVector<int>({41, 151, 41, 41}));
}

TEST_F(WindowsTest, StateListShowsStatesByName) {
  TFVDM& fv = Open();
  fvsettings::IniFile store(dir.file("FORMVALE.ini"));
  TfvStateInformation list(fv, store);
  EXPECT_EQ(fvStateInformation, &list);
  EXPECT_EQ(list.windowTitle(), "CFSP/FIPS Codes (2015)");
  EXPECT_EQ(fv.States.indexName(), "IX_NAME");
  EXPECT_FALSE(list.isVisible()) << "hidden unless it was visible last time";
  list.resize(TfvStateInformation::kMinimumWidth + 5, 270);
  list.show();
  EXPECT_EQ(list.StateGrid->columnWidth(0), 42);
  EXPECT_EQ(list.StateGrid->columnWidth(1), 152);
  EXPECT_EQ(list.StateGrid->columnWidth(3), 42);

  auto press = [&list](int key, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(list.StateGrid, &e);
  };
  // The first name with N in the engine's order ("N. Mariana Islands" sorts before
  // "Nebraska": the engine compares punctuation as characters).
  const QString firstN = fv.ZADOVeroDoreBase
                             .selectValue(
                                 "SELECT Name FROM {States} WHERE Name >= 'N' "
                                 "ORDER BY Name COLLATE NOCASE LIMIT 1")
                             .toString();
  ASSERT_TRUE(firstN.startsWith('N'));
  fv.States.first();
  press(Qt::Key_N, "n");
  EXPECT_EQ(fv.States.fieldByName("Name").asString(), firstN);
  press(Qt::Key_5, "5");
  EXPECT_EQ(fv.States.fieldByName("Name").asString(), firstN) << "a digit does nothing";
}

TEST_F(WindowsTest, StateListComesBackWhereItWas) {
  TFVDM& fv = Open();
  fvsettings::IniFile store(dir.file("FORMVALE.ini"));
  store.writeInteger("StateInfo", "Left", 100000);
  store.writeInteger("StateInfo", "Top", 40);
  store.writeBool("StateInfo", "Visible", true);
  TfvStateInformation list(fv, store);
  EXPECT_EQ(list.pos(), QPoint(10, 40)) << "beyond the right edge: left 10";
  EXPECT_TRUE(list.isVisible());
}

}  // namespace
}  // namespace fvdmtest
