// The show-zero rule of print items and amount tokens: an amount with the rule prints a zero
// only when its condition holds (form images: also for a corrections client), whatever the
// zero-suppression preference says; an amount without it follows the preference. Checked on
// the dot-matrix and laser writers and on the token values of a form-image page.
#include <gtest/gtest.h>

#include "printing/GenericPrinter.h"
#include "printing/LaserPrinter.h"
#include "printing/RawSink.h"
#include "taxchild/FormPrint.h"

namespace print_show_zero_test {

class TBytesSink : public fvprint::TRawSink {
 public:
  explicit TBytesSink(QByteArray* out) : out_(out) {}
  void BeginDoc(const QString&) override {}
  qint64 WriteBytes(const QByteArray& bytes) override {
    *out_ += bytes;
    return bytes.size();
  }
  void EndDoc() override {}
  void AbortDoc() override {}

 private:
  QByteArray* out_;
};

fvform::TPrintItem Amount(double value, bool withRule, bool showZero) {
  fvform::TPrintItem i;
  i.Column = 10;
  i.Amount = [value](const fvform::TPrintContext&) { return value; };
  i.Mask = fvform::M10;
  if (withRule) i.ShowZero = [showZero](const fvform::TPrintContext&) { return showZero; };
  return i;
}

struct ZeroCase {
  const char* name;
  double value;
  bool withRule, showZero, suppressZero, corrected;
  bool printedOnPrinters;  // dot matrix and laser
  bool printedAsToken;     // form images
};

const ZeroCase kCases[] = {
    {"plain zero, suppressed", 0, false, false, true, false, false, false},
    {"plain zero, not suppressed", 0, false, false, false, false, true, true},
    {"plain zero, corrections client", 0, false, false, true, true, true, true},
    {"rule holds, zero suppressed", 0, true, true, true, false, true, true},
    {"rule fails, zero not suppressed", 0, true, false, false, false, false, false},
    {"rule fails, corrections client", 0, true, false, true, true, false, true},
    {"rule fails, not zero", 12.5, true, false, true, false, true, true},
};

TEST(PrintShowZero, ItemsOnTheDotMatrixAndLaserPrinters) {
  for (const ZeroCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const QVector<fvform::TPrintItem> items = {Amount(c.value, c.withRule, c.showZero)};
    const fvform::TPrintContext ctx;
    const QByteArray expected = c.value == 0 ? QByteArray("0.00") : QByteArray("12.50");

    QByteArray dot;
    fvprint::TGenericPrinter dotPrinter(std::make_unique<TBytesSink>(&dot));
    dotPrinter.SuppressZero = c.suppressZero;
    dotPrinter.CorrectedReturnsFlag = c.corrected;
    dotPrinter.BeginJob("dot");
    fvform::WriteDotItems(dotPrinter, items, 1, ctx);
    dotPrinter.EndJob();
    EXPECT_EQ(dot.contains(expected), c.printedOnPrinters) << dot.toStdString();

    QByteArray pcl;
    fvprint::TLaserPrinter laser(std::make_unique<TBytesSink>(&pcl));
    laser.SuppressZero = c.suppressZero;
    laser.CorrectedReturnsFlag = c.corrected;
    laser.BeginJob("laser");
    fvform::SendLaserItems(laser, items, 0, 33, ctx);
    laser.EndJob();
    EXPECT_EQ(pcl.contains(expected), c.printedOnPrinters);
    // Nothing printed: not even the move to its place.
    EXPECT_EQ(pcl.contains("&a"), c.printedOnPrinters);
  }
}

TEST(PrintShowZero, AmountTokensOfAFormImage) {
  for (const ZeroCase& c : kCases) {
    SCOPED_TRACE(c.name);
    fvform::TFormPrintLayout layout;
    layout.Tokens = [&c](const fvform::TPrintContext&, QHash<QString, QString>& m) {
      m["~1"] = c.withRule ? fvform::AmountTokenIf(c.value, fvform::M10, c.showZero)
                           : fvform::AmountToken(c.value, fvform::M10);
    };
    const QHash<QString, QString> tokens =
        fvform::TokenValues(layout, fvform::TPrintContext(), c.suppressZero, c.corrected);
    const QString expected = c.value == 0 ? QStringLiteral("      0.00") : "     12.50";
    EXPECT_EQ(tokens.value("~1"), c.printedAsToken ? expected : QString());
  }
}

}  // namespace print_show_zero_test
