// Printer descriptions from spooler attributes, the error text of a failed printer call,
// and the printer routines on a machine without printers.
#include <gtest/gtest.h>

#include "core/Vexmo.h"
#include "platform/ui/ScriptedPrompter.h"
#include "platform/ui/SilentAbort.h"
#include "tests/core/vexmo_support.h"

namespace {

TEST(VexmoPrinters, LocalPrinterIsLocal) {
  PrinterAttributes a;
  a.name = "Laser1";
  a.isDefault = true;
  a.options = {{"printer-info", "Front desk laser"},
               {"printer-location", "Room 4"},
               {"printer-make-and-model", "HP LaserJet 4250 Postscript"},
               {"device-uri", "socket://10.0.0.7:9100"},
               {"printer-is-shared", "false"},
               {"printer-type", "8564756"}};
  TPrinterInfo info;
  FillPrinterInfo(a, 2, info);
  EXPECT_EQ(info.PrinterIndex, 2);
  EXPECT_EQ(info.PrinterName, "Laser1");
  EXPECT_EQ(info.ServerName, "LOCAL");
  EXPECT_EQ(info.ShareName, "");
  EXPECT_EQ(info.Comment, "Front desk laser");
  EXPECT_EQ(info.Location, "Room 4");
  EXPECT_EQ(info.DriverName, "HP LaserJet 4250 Postscript");
  EXPECT_EQ(info.PortName, "socket://10.0.0.7:9100");
  EXPECT_TRUE(info.IsDefault);
  EXPECT_FALSE(info.IsShared);
  EXPECT_TRUE(info.IsQueued);
  EXPECT_FALSE(info.IsDirect);
}

TEST(VexmoPrinters, SharedNetworkPrinterNamesItsServer) {
  PrinterAttributes a;
  a.name = "Accounting";
  a.options = {{"printer-uri-supported", "ipp://printsrv.example.com:631/printers/Accounting"},
               {"device-uri", "smb://clerk:secret@printsrv.example.com/Accounting"},
               {"printer-is-shared", "true"},
               {"printer-type", QString::number(0x0002 | 0x0004)}};
  TPrinterInfo info;
  FillPrinterInfo(a, 0, info);
  EXPECT_EQ(info.ServerName, "printsrv.example.com");
  EXPECT_TRUE(info.IsShared);
  EXPECT_EQ(info.ShareName, "Accounting");
  EXPECT_FALSE(info.IsDefault);
  EXPECT_FALSE(info.PortName.contains("secret"));  // credentials never copied
  EXPECT_FALSE(info.PortName.contains("clerk"));
  EXPECT_EQ(info.PortName, "smb://printsrv.example.com/Accounting");
}

TEST(VexmoPrinters, ErrorText) {
  EXPECT_EQ(ErrorCodeText(5, "Access is denied."), "(Error 5) Access is denied.");
  EXPECT_EQ(ErrorCodeText(2, QString("abc") + QChar(0) + "junk"), "(Error 2) abc");
  EXPECT_EQ(ErrorCodeText(1, QString(300, 'x')).size(), QString("(Error 1) ").size() + 200);
  const QString advice = ErrorCodeText(87, "The parameter is incorrect.");
  EXPECT_TRUE(
      advice.startsWith("(Error 87) The parameter is incorrect.\r\nYour printer is "
                        "probably configured to print direct.  Check the \"Spool "
                        "Settings...\" on the \"Details\" tab"));
  EXPECT_TRUE(advice.endsWith("print after the last page has been spooled.\r\n\r\n"));
  SetLastErrorInfo(87, "The parameter is incorrect.");
  EXPECT_EQ(GetLastErrorCode(), 87);
  EXPECT_EQ(GetLastErrorText(), advice);
}

TEST(VexmoPrinters, WithoutPrinters) {
  if (!PrinterNames().isEmpty()) GTEST_SKIP() << "this machine has printers";
  EXPECT_EQ(GetCurrentPrinterName(), "");
  EXPECT_EQ(SelectPrinter("Nowhere"), -1);
  SetPrinterPaperSize(0);  // nothing to change, no failure
  fvui::ScriptedPrompter script;
  fvui::ScopedPrompter use(script);
  script.answer(fvui::DialogResult::Ok);
  TPrinterInfo info;
  EXPECT_THROW(GetPrinterInfo("Nowhere", info), fvui::SilentAbort);
  ASSERT_EQ(script.prompts().size(), 1);
  EXPECT_TRUE(script.prompts().back().text.endsWith(" (Vexmo.GetPrinterInfo)."));
  EXPECT_TRUE(script.prompts().back().text.startsWith("(Error "));
  script.verify();
}

TEST(VexmoPrinters, SelectionFollowsTheList) {
  const QStringList names = PrinterNames();
  if (names.isEmpty()) GTEST_SKIP() << "no printers installed";
  EXPECT_EQ(SelectPrinter(names.last()), names.size() - 1);
  EXPECT_EQ(GetCurrentPrinterName(), names.last());
  const int fallback = SelectPrinter("surely not a printer name");
  EXPECT_GE(fallback, 0);  // the default printer
}

}  // namespace
