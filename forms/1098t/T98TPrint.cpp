// The print layout of Form 1098-T (see T98TPrint.h).
#include "forms/1098t/T98TPrint.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRegularExpression>

#include "core/FormCatalog.h"
#include "forms/1098t/RT98T.h"
#include "forms/1098t/RT98TReg.h"
#include "platform/ui/FontFaces.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrintTables.h"

namespace t98t_print_detail {

using namespace fvform;

// The dot-matrix body: 22 lines (0-based here), never a masked TIN, 32-character lines.
QVector<TPrintItem> DotForm() {
  return {
      MarkItem(0, 25, "Void"),         MarkItem(0, 33, "CorrectedG"),
      PayerItem(2, 7, 1, 32),          PayerItem(3, 7, 2, 32),
      AmountItem(3, 41, "Box1", M11),  PayerItem(4, 7, 3, 32),
      PayerItem(5, 7, 4, 32),          PhoneItem(6, 7),
      AmountItem(6, 41, "Box2", M11),  PayerTINItem(8, 9),
      RecipientTINItem(8, 26, false),  MarkItem(8, 66, "Box3"),
      FieldItem(10, 7, "Name1", 32),   FieldItem(11, 7, "Name2", 32),
      AmountItem(11, 41, "Box4", M11), AmountItem(11, 55, "Box5", M11),
      StreetItem(13, 7, 32),           CityItem(15, 7, 32),
      AmountItem(15, 41, "Box6", M11), MarkItem(15, 66, "Box7"),
      FieldItem(17, 7, "Account"),     MarkItem(17, 38, "Halftime"),
      MarkItem(17, 52, "Graduate"),    AmountItem(17, 55, "Box10", M11),
  };
}

// The laser body: the six-line address block and the account over an overlay or on plain
// stock, the name and address field by field on the pre-printed federal copy A.
QVector<TPrintItem> LaserForm() {
  auto fed = PrePrintedFedCopyA();
  auto block = NotPrePrintedFedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(1.75f, 29.5f, "CorrectedG"),
      PayerItem(4.1f, 3, 1),
      PayerItem(5.0f, 3, 2),
      PayerItem(5.9f, 3, 3),
      PayerItem(6.8f, 3, 4),
      PhoneItem(7.8f, 3),
      PayerTINItem(9.7f, 7),
      RecipientTINItem(9.7f, 23),
      AmountItem(4.75f, 38, "Box1", M13),
      AmountItem(7.75f, 38, "Box2", M13),
      MarkItem(9.75f, 62.6f, "Box3"),
      FieldItem(18.8f, 3, "Account", 0, block),
      FieldItem(11.7f, 3, "Name1", 0, fed),
      FieldItem(12.7f, 3, "Name2", 0, fed),
      StreetItem(14.7f, 3, 40, fed),
      CityItem(16.7f, 3, 40, fed),
      FieldItem(18.7f, 3, "Account", 0, fed),
      AmountItem(12.75f, 38, "Box4", M13),
      AmountItem(12.75f, 52, "Box5", M13),
      AmountItem(16.75f, 38, "Box6", M13),
      MarkItem(16.75f, 62.5f, "Box7"),
      MarkItem(18.7f, 34.8f, "Halftime"),
      MarkItem(18.7f, 48.5f, "Graduate"),
      AmountItem(18.75f, 52, "Box10", M13),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(10.8f + n, 3, n, block);
  return items;
}

// The values typed on pre-printed copy A by the form-image path.
QVector<TPrintItem> GdiText() {
  auto fed = FedCopyA();
  QVector<TPrintItem> items = {
      MarkItem(2.9f, 33, "CorrectedG"),
      PayerItem(5.1f, 6.5f, 1),
      PayerItem(6.0f, 6.5f, 2),
      PayerItem(6.9f, 6.5f, 3),
      PayerItem(7.8f, 6.5f, 4),
      PhoneItem(8.8f, 6.5f),
      PayerTINItem(10.8f, 10),
      RecipientTINItem(10.8f, 27),
      FieldItem(12.8f, 6.5f, "Name1", 0, fed),
      FieldItem(13.8f, 6.5f, "Name2", 0, fed),
      StreetItem(15.8f, 6.5f, 40, fed),
      CityItem(17.8f, 6.5f, 40, fed),
      FieldItem(19.8f, 6.5f, "Account"),
      AmountItem(5.9f, 42, "Box1", M13),
      AmountItem(8.9f, 42, "Box2", M13),
      MarkItem(10.95f, 66, "Box3"),
      AmountItem(13.9f, 42, "Box4", M13),
      AmountItem(13.9f, 56, "Box5", M13),
      AmountItem(17.9f, 42, "Box6", M13),
      MarkItem(17.9f, 66, "Box7"),
      MarkItem(19.8f, 38, "Halftime"),
      MarkItem(19.8f, 52, "Graduate"),
      AmountItem(20, 56, "Box10", M13),
  };
  for (int n = 1; n <= 6; ++n) items << RecipientLineItem(11.8f + n, 6.5f, n, NotFedCopyA());
  return items;
}

void Tokens(const TPrintContext& c, QHash<QString, QString>& m) {
  for (const char* box : {"1", "2", "4", "5", "6", "10"})
    m["~" + QString::fromLatin1(box)] =
        AmountToken(c.Amount("Box" + QString::fromLatin1(box)), M12);
  m["~3"] = BoxToken(c.Flag("Box3"));
  m["~7"] = BoxToken(c.Flag("Box7"));
  m["~8"] = BoxToken(c.Flag("Halftime"));
  m["~9"] = BoxToken(c.Flag("Graduate"));
  const QStringList ins = T98TStudentInstructionLines(c.ClientText("1098TInstructions"));
  for (int n = 1; n <= 25; ++n) m["~INS" + QString::number(n)] = ins.value(n - 1);
}

TFormPrintLayout BuildPrintLayout() {
  TFormPrintLayout l;
  SetIdentity(l, FormIdentity(fi1098T));
  l.OffsetRow = fi1098T;
  l.DotPayerLines = 5;    // narrow lines, the second name dropped when all five are in use
  l.LaserPayerLines = 3;  // the second name dropped when all five are in use
  // The templates print the filer's five lines; the typed copy A keeps its four-line block
  // (the second name line dropped when all five are in use).
  l.GdiTextPayerLines = 3;
  l.DotLinesPerForm = 22;
  l.DotFormsPerPage = 3;
  l.DotForm = DotForm();
  l.Dot1096TypeLine = 17;
  l.Dot1096TypeColumn = 38;
  l.Dot1096FinalColumn = 76;
  l.Dot1096TaxWithheld = false;
  l.AlignmentSample = [](fvdb::Dataset& t) {
    t.fieldByName(QStringLiteral("Street2")).setAsString(QString(32, QLatin1Char('X')));
    t.fieldByName(QStringLiteral("Halftime")).setAsBoolean(true);
    t.fieldByName(QStringLiteral("Graduate")).setAsBoolean(true);
  };
  l.LaserFormHeight = 22;
  l.LaserFormsPerPage = 3;
  l.LaserForm = LaserForm();
  l.Laser1096TaxWithheld = false;
  l.Laser1096TypeRow = 24.25f;
  l.Laser1096TypeColumn = 34;
  l.Slots = 3;
  l.TextFormHeight = 11.0 / 3;
  l.GdiText = GdiText();
  // The instructions page under copy B is 6.4 inches tall; the pressure-seal first piece
  // (the instructions) is 7.4 x 3.375 at 0.615 inch.
  l.Compositions = fvprint::FormAndInstructions(fvprint::Piece(0.5, 0.35, 7.3, 3.2),
                                                fvprint::Piece(0.5, 0.35, 7.4, 6.4));
  l.Compositions[3] = fvprint::WholeSheet(
      {fvprint::Piece(0.615, 0.25, 7.4, 3.375), fvprint::Piece(0.625, 3.8, 7.3, 3.2),
       fvprint::Piece(0.5, 7.375, 7.3, 3.2)},
      false);
  l.ZeroRuleColumn = QStringLiteral("CorrectedG");  // a corrected return prints its zeros
  l.Tokens = Tokens;
  l.Gdi1096TypeColumn = 37.25f;
  l.RegisterListing = RegisterListingOf<TrptT98TRegister>();
  l.ControlReport = ControlReportOf<TrptT98T>();
  return l;
}

}  // namespace t98t_print_detail

fvform::TFormPrintLayout T98TPrintLayout() { return t98t_print_detail::BuildPrintLayout(); }

QStringList T98TStudentInstructionLines(const QString& text) {
  QStringList out;
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return out;
  // The instructions panel: 672 pixels of Arial at 11 pixels.
  QFont font(fvui::FontFace(QStringLiteral("Arial")));
  font.setPixelSize(11);
  const bool measured = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  auto fits = [&](const QString& s) {
    return measured ? QFontMetrics(font).horizontalAdvance(s) <= 672 : s.size() <= 120;
  };
  for (QString para : trimmed.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    if (para.isEmpty()) {
      out << QString();
      continue;
    }
    while (!para.isEmpty()) {
      if (fits(para)) {
        out << para;
        break;
      }
      int cut = para.size() - 1;
      while (cut > 1 && !fits(para.left(cut))) --cut;
      const int space = para.lastIndexOf(QLatin1Char(' '), cut);
      if (space > 0) cut = space;
      out << para.left(cut).trimmed();
      para = para.mid(cut).trimmed();
    }
  }
  return out;
}
