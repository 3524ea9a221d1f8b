// The shared items of the forms' print tables (see FormPrintTables.h).
#include "taxchild/FormPrintTables.h"

#include "core/vexmo/Text.h"

namespace fvform {

// Each builder wraps a small lambda in a TextItem at a given line and column, so the text is not
// computed here but when the item is evaluated against a TPrintContext. Settings such as maskable,
// cut, width and n are captured by value, which lets an item outlive the call that built it. The
// optional condition is moved through to TextItem unchanged.
TPrintItem PayerTINItem(float line, float column, TCondition when) {
  return TextItem(
      line, column, [](const TPrintContext& c) { return c.PayerTIN(); }, std::move(when));
}

TPrintItem RecipientTINItem(float line, float column, bool maskable, TCondition when) {
  return TextItem(
      line, column, [maskable](const TPrintContext& c) { return c.RecipientTIN(maskable); },
      std::move(when));
}

TPrintItem PhoneItem(float line, float column, TCondition when) {
  return TextItem(
      line, column, [](const TPrintContext& c) { return c.PhoneLine; }, std::move(when));
}

TPrintItem StreetItem(float line, float column, int cut, TCondition when) {
  return TextItem(
      line, column, [cut](const TPrintContext& c) { return c.StreetLine(cut); }, std::move(when));
}

TPrintItem StreetAndSecondLineItem(float line, float column, int cut, TCondition when) {
  return TextItem(
      line, column,
      [cut](const TPrintContext& c) {
        const QString street2 = c.Trimmed("Street2");
        const QString street = c.StreetLine(0);
        // The street is trimmed before joining so that padding does not widen the gap: "12 Oak St
        // " and "Apt 4" give "12 Oak St Apt 4", which a cut of 12 shortens to "12 Oak St Ap".
        const QString joined =
            street2.isEmpty() ? street : street.trimmed() + QLatin1Char(' ') + street2;
        return Vexmo::LeftChars(joined, cut);
      },
      std::move(when));
}

TPrintItem CityItem(float line, float column, int width, TCondition when) {
  return TextItem(
      line, column, [width](const TPrintContext& c) { return c.CityLine(width); }, std::move(when));
}

TPrintItem RecipientLineItem(float line, float column, int n, TCondition when) {
  return TextItem(
      line, column, [n](const TPrintContext& c) { return c.RecipientLine(n); }, std::move(when));
}

}  // namespace fvform
