// The help map of the built user guide against the program: every help context number the
// program can open has a topic in the build's USERGUIDE/HELPMAP.INI, the topic's page is there
// and holds the topic's anchor, and every entry of the map leads to an anchor on its page. The
// numbers come from the assembled program (every registered form window's boxes, the forms'
// descriptions and roll-forward checks) and, for windows and dialogs that pass a number in
// code, from the sources (tests/help/help_contexts.h).
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include "platform/settings/IniFile.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormRollCheck.h"
#include "tests/app/app_fixture.h"
#include "tests/help/help_contexts.h"

namespace helptest {
namespace {

TEST(HelpContextScanTest, TheSourceScanFindsEachFormOfCall) {
  // One number of each form the sources pass a topic in, typed from the code that opens it.
  const struct {
    int number;
    const char* form;
  } kinds[] = {{2680, "HelpMapper().ShowContext(n) of the e-file options"},
               {1350, "setProperty(\"HelpContext\", n) of the restore page"},
               {808, "ShowProgramHelp(n) of the tab-stop dialog"},
               {3110, "ShowHelpTopic(n) of the W-2G date filter"},
               {612, "ShowHelpContext(n) of the 4419 options"},
               {437, "setProperty(\"HelpContext\", n) of the roll-forward boxes"},
               {1770, "a constant k...HelpContext"},
               {814, "a printing constant kHelp..."},
               {2690, "the SSA options' helpContext field"},
               {3810, "a description's SimpleEFileHelp"},
               {189, "a SetHelpContexts table"},
               {1430, "a client window page's topic"},
               {2790, "a page index into a list of topics"},
               {774, "a ternary of page topics"},
               {3120, "a W-2 box made by its helper"},
               {2890, "a 5498 box made by its helper"}};
  const TContexts found = ScanSources(FV_SOURCE_DIR);
  for (const auto& k : kinds) EXPECT_TRUE(found.contains(k.number)) << k.number << ": " << k.form;
}

class HelpMapProgramTest : public apptest::AssembledProgramTest {
 protected:
  // The topics of every registered form window's boxes, its description and its own
  // roll-forward check.
  TContexts FormWindowContexts() {
    TContexts found;
    for (int row : fvform::RegisteredFormRows()) {
      const fvform::TFormIdentity id = fvform::FormIdentity(row);
      const fvform::TFormModule* module = fvform::FormModuleOfRow(row);
      if (!module) continue;
      const fvform::TFormDescription& d = module->Description();
      Add(found, d.SimpleEFileHelp, id.FormName + " simple e-file help");
      if (const auto* roll = fvfiles::FindRollForwardCheck(id.ClassName))
        Add(found, roll->HelpContext, id.FormName + " roll-forward check");
      fvform::TFormWindow* w = OpenForm(id.FormName);
      EXPECT_TRUE(w) << id.FormName.toStdString();
      if (!w) continue;
      for (QWidget* c : w->findChildren<QWidget*>()) {
        const int topic = c->property("HelpContext").toInt();
        Add(found, topic, id.FormName + " window " + c->objectName());
      }
      CloseFormWindows();
      for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
    return found;
  }
};

TEST_F(HelpMapProgramTest, EveryContextTheProgramOpensHasATopicWhoseAnchorIsOnItsPage) {
  SelectPayer();
  ASSERT_FALSE(HasFatalFailure());
  fvMain->show();
  QApplication::setActiveWindow(fvMain);
  TContexts contexts = FormWindowContexts();
  const TContexts scanned = ScanSources(FV_SOURCE_DIR);
  for (auto it = scanned.constBegin(); it != scanned.constEnd(); ++it)
    for (const QString& where : it.value()) Add(contexts, it.key(), where);
  ASSERT_FALSE(contexts.isEmpty());
  // The collected numbers with where each comes from, for the guide's writers.
  if (const QString out = qEnvironmentVariable("FV_HELP_CONTEXTS_OUT"); !out.isEmpty()) {
    QFile list(out);
    if (list.open(QIODevice::WriteOnly | QIODevice::Text))
      for (auto it = contexts.constBegin(); it != contexts.constEnd(); ++it)
        list.write((QString::number(it.key()) + "  " + it.value().join(", ") + "\n").toUtf8());
  }

  const QString guide = FV_BUILT_USERGUIDE;
  ASSERT_TRUE(QFile::exists(guide + "/HELPMAP.INI")) << "the build made no " << guide.toStdString();
  fvsettings::IniFile map(guide + "/HELPMAP.INI");
  QStringList missing;
  for (auto it = contexts.constBegin(); it != contexts.constEnd(); ++it) {
    const QString entry = map.readString("Topics", QString::number(it.key()));
    if (entry.isEmpty()) missing << QString::number(it.key()) + "  (" + it.value().join(", ") + ")";
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.size()
                                 << " help context number(s) without a topic in the guide:\n"
                                 << missing.join('\n').toStdString();

  // Every entry of the map: its page is in the guide and holds its anchor.
  QStringList broken;
  auto check = [&](const QString& what, const QString& entry) {
    const QString page = entry.section('#', 0, 0), anchor = entry.section('#', 1);
    QFile f(guide + "/" + page);
    if (!f.open(QIODevice::ReadOnly)) {
      broken << what + ": no page " + page;
      return;
    }
    const QString html = QString::fromUtf8(f.readAll());
    if (!anchor.isEmpty() && !html.contains("name=\"" + anchor + "\""))
      broken << what + ": page " + page + " has no anchor " + anchor;
  };
  for (const QString& name : map.valueNames("Topics")) check(name, map.readString("Topics", name));
  check("contents", map.readString("Contents", "Document"));
  EXPECT_TRUE(broken.isEmpty()) << broken.join('\n').toStdString();
}

}  // namespace
}  // namespace helptest
