// The 1096 transmittal pages of the dot-matrix and laser paths as print items, like the form
// bodies: the payer (the active client) with its contact lines, TIN, the count and amounts of
// the returns marked for the 1096, the final-return mark and the form's type-of-return box.
// What differs between forms (the type box's column, whether the tax withheld box is filled)
// is read from the form's layout. Never reads the window's returns: the totals come in the
// context.
#include "core/vexmo/Lines.h"
#include "core/vexmo/Text.h"
#include "core/vexmo/Tin.h"
#include "taxchild/FormPrint.h"

namespace fvform {

namespace form_print_1096_detail {

TPrintItem Client(float line, float column, const char* field, int cut = 0) {
  const QString name = QString::fromLatin1(field);
  return TextItem(line, column, [name, cut](const TPrintContext& c) {
    const QString t = c.ClientText(name);
    return cut > 0 ? Vexmo::LeftChars(t, cut) : t;
  });
}

TPrintItem ClientPhone(float line, float column, const char* field) {
  const QString name = QString::fromLatin1(field);
  return TextItem(line, column,
                  [name](const TPrintContext& c) { return Vexmo::TrimPhone(c.ClientText(name)); });
}

// For a foreign payer its Street3 with the foreign state and postal code, else the city line.
QString PayerCityLine(const TPrintContext& c, bool withZipExt) {
  if (c.ClientFlag(QStringLiteral("Foreign")))
    return Vexmo::FitCityLine40(c.ClientText("Street3"), c.ClientText("MMREFForeignState"),
                                c.ClientText("MMREFPostalCode"), QString());
  return Vexmo::FormatCityLine40(c.ClientText("City"), c.ClientText("State"), c.ClientText("Zip"),
                                 withZipExt ? c.ClientText("ZipExt") : QString());
}

TCondition TinTypeIs(const char* type, bool is) {
  const QString t = QString::fromLatin1(type);
  return [t, is](const TPrintContext& c) { return (c.ClientText("TINType") == t) == is; };
}

TPrintItem Total(float line, float column, const QString& mask, double TPrintContext::*value) {
  TPrintItem i;
  i.Line = line;
  i.Column = column;
  i.Amount = [value](const TPrintContext& c) { return c.*value; };
  i.Mask = mask;
  return i;
}

TPrintItem Count(float line, float column) {
  return TextItem(line, column,
                  [](const TPrintContext& c) { return QString::number(c.FormCount); });
}

TPrintItem FinalMark(float line, float column) {
  return TextItem(line, column, [](const TPrintContext& c) {
    return c.ClientFlag(QStringLiteral("FinalReturn")) ? QStringLiteral("X") : QString();
  });
}

TPrintItem Mark(float line, float column) {
  return TextItem(line, column, [](const TPrintContext&) { return QStringLiteral("X"); });
}

TTextOf PayerTin() {
  return [](const TPrintContext& c) { return c.PayerTIN(); };
}

}  // namespace form_print_1096_detail

QVector<TPrintItem> Dot1096Items(const TFormPrintLayout& layout) {
  namespace d = form_print_1096_detail;
  QVector<TPrintItem> items = {
      d::Client(0, 8, "Name1"),
      d::Client(1, 8, "Name2"),
      d::Client(3, 8, "Street1"),
      d::Client(4, 8, "Street2"),
      TextItem(6, 8,
               [ext = layout.Dot1096ZipExt](const TPrintContext& c) {
                 return d::PayerCityLine(c, ext);
               }),
      d::Client(8, 8, "ContactForQuestions"),
      d::ClientPhone(8, 35, "TelephoneForQuestions"),
      d::Client(10, layout.Dot1096EmailColumn, "EMail", 27),
      d::ClientPhone(10, 35, "Fax"),
      TextItem(12, static_cast<float>(layout.Dot1096EinColumn), d::PayerTin(),
               d::TinTypeIs("EIN", true)),
      TextItem(12, static_cast<float>(layout.Dot1096OtherTinColumn), d::PayerTin(),
               d::TinTypeIs("EIN", false)),
      d::Count(12, 38),
      d::Total(12, 63, M13, &TPrintContext::TotalAmount),
      d::FinalMark(13, static_cast<float>(layout.Dot1096FinalColumn)),
      d::Mark(static_cast<float>(layout.Dot1096TypeLine),
              static_cast<float>(layout.Dot1096TypeColumn)),
  };
  if (layout.Dot1096TaxWithheld)
    items << d::Total(12, static_cast<float>(layout.Dot1096TaxColumn), M11,
                      &TPrintContext::TaxWithheld);
  return items;
}

QVector<TPrintItem> Laser1096Items(const TFormPrintLayout& layout) {
  namespace d = form_print_1096_detail;
  QVector<TPrintItem> items = {
      d::Client(8, 7, "Name1"),
      d::Client(9, 7, "Name2"),
      d::Client(11, 7, "Street1"),
      d::Client(12, 7, "Street2"),
      TextItem(13.8f, 7, [](const TPrintContext& c) { return d::PayerCityLine(c, true); }),
      d::Client(15.8f, 7, "ContactForQuestions"),
      d::ClientPhone(15.8f, 31.5f, "TelephoneForQuestions"),
      d::Client(17.8f, 4, "EMail"),
      d::ClientPhone(17.8f, 31.5f, "Fax"),
      TextItem(19.8f, 18, d::PayerTin(), d::TinTypeIs("SSN", true)),
      TextItem(19.8f, 4, d::PayerTin(), d::TinTypeIs("SSN", false)),
      d::Count(19.8f, 34),
  };
  if (layout.Laser1096TaxWithheld)
    items << d::Total(19.8f, layout.Laser1096TaxColumn, M11, &TPrintContext::TaxWithheld);
  if (layout.Laser1096TotalAmount) items << d::Total(19.8f, 60, M15, &TPrintContext::TotalAmount);
  items << d::FinalMark(21, 72.25f) << d::Mark(layout.Laser1096TypeRow, layout.Laser1096TypeColumn);
  return items;
}

}  // namespace fvform
