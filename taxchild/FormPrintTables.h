// What the forms' print tables are written with, beyond the item builders of FormPrint.h: the
// items every information return prints (payer and recipient TINs, the payer telephone line,
// the recipient's street and city lines and address-block lines) and the makers of a form's
// control report and register listing. A form's file keeps only its own positions and tokens.
#pragma once

#include "taxchild/FormPrint.h"
#include "taxchild/RegisterReport.h"

namespace fvform {

// The payer's TIN; the recipient's TIN (masked when the run truncates TINs and `maskable`).
TPrintItem PayerTINItem(float line, float column, TCondition when = {});
TPrintItem RecipientTINItem(float line, float column, bool maskable = true, TCondition when = {});
// The payer telephone line.
TPrintItem PhoneItem(float line, float column, TCondition when = {});
// The recipient's street (and apartment) cut to `cut`, and city line of `width` (32 or 40).
TPrintItem StreetItem(float line, float column, int cut, TCondition when = {});
TPrintItem CityItem(float line, float column, int width, TCondition when = {});
// The street line with the second street line joined after it (a copy with one street box),
// the whole cut to `cut` characters.
TPrintItem StreetAndSecondLineItem(float line, float column, int cut, TCondition when = {});
// Line n (1-based) of the recipient's address block.
TPrintItem RecipientLineItem(float line, float column, int n, TCondition when = {});

// TFormPrintLayout::ControlReport of a report class R(table, client, suppressDashes) with
// SetTruncateTINs.
template <class R>
std::function<TrptRegister*(fvdb::Table&, const TRegisterClient&, bool, bool)> ControlReportOf() {
  return [](fvdb::Table& t, const TRegisterClient& c, bool dashes, bool truncate) {
    auto* r = new R(t, c, dashes);
    r->SetTruncateTINs(truncate);
    return static_cast<TrptRegister*>(r);
  };
}

// TFormPrintLayout::RegisterListing of a listing class R(table, client, suppressDashes).
template <class R>
std::function<Trpt1099Register*(fvdb::Table&, const TRegisterClient&, bool)> RegisterListingOf() {
  return [](fvdb::Table& t, const TRegisterClient& c, bool dashes) {
    return static_cast<Trpt1099Register*>(new R(t, c, dashes));
  };
}

}  // namespace fvform
