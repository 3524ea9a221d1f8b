// Page composition of the three forms' form-image copies (see FormPages.h).
#include "printing/FormPages.h"

namespace fvprint {

namespace {

// Turns a form name, one to three template ids and a slot into rectangles in inches, using the
// measurements in kPages. Three templates fill a page at fixed spots, while one or two are placed
// relative to the slot. NextSlot carries the position from one return to the next.
struct Size {
  double w, h;
};
// The fields run width, height, left, top; QRectF takes left and top first, so ComposeFormPage
// reorders them.
struct Spot {
  double w, h, left, top;
};
struct Composition {
  const char* form;
  int slotCount;
  Spot three[3];  // a whole page of three templates
  Size first;     // one or two: the first template at slot's top + firstTop
  double firstTop;
  Size second;  // two: the second at the next slot's top + secondTop
  double secondTop;
  bool threeLegal;
};

const Composition kPages[] = {
    {"1099-MISC",
     2,
     {{7.3, 4.5, 0.625, 0.55}, {7.3, 4.7, 0.6, 5.25}, {7.3, 2.75, 0.5, 11}},
     {7.3, 4.7},
     0.3,
     {7.3, 4.5},
     0.25,
     true},
    {"1099-K",
     2,
     {{7.3, 4.0583, 0.625, 0.75}, {7.3, 4.75, 0.625, 5.25}, {7.3, 2.75, 0.5, 11}},
     {7.3, 4.8333},
     0.3,
     {7.3, 4.0583},
     0.25,
     true},
    {"1099-LTC",
     3,
     {{7.4, 2.872, 0.625, 0.5}, {7.3, 3.2, 0.625, 3.8}, {7.3, 3.2, 0.5, 7.375}},
     {7.3, 3.2},
     0.35,
     {7.4, 2.872},
     0.35,
     false},
};

const Composition* Find(const QString& formName) {
  for (const auto& c : kPages)
    if (formName == c.form) return &c;
  return nullptr;
}

}  // namespace

int FormSlots(const QString& formName) {
  const Composition* c = Find(formName);
  return c ? c->slotCount : 0;
}

FormPageLayout ComposeFormPage(const QString& formName, const QStringList& templates, int slot) {
  FormPageLayout page;
  const Composition* c = Find(formName);
  if (!c || templates.isEmpty() || templates.size() > 3) return page;
  const double slotHeight = 11.0 / c->slotCount;
  if (templates.size() == 3) {
    for (int i = 0; i < 3; ++i) {
      const Spot& s = c->three[i];
      page.Places.append({templates[i], QRectF(s.left, s.top, s.w, s.h)});
    }
    page.Legal = c->threeLegal;
    page.NextSlot = c->slotCount;
    return page;
  }
  // One template of 1099-MISC at slot 1 starts at 5.5 * 1 + 0.3 = 5.8 inches.
  page.Places.append(
      {templates[0], QRectF(0.5, slotHeight * slot + c->firstTop, c->first.w, c->first.h)});
  page.NextSlot = slot + 1;
  if (templates.size() == 2) {
    // From slot 0, the second template of 1099-MISC starts at 5.5 + 0.25 = 5.75 inches, just below
    // the cut line at 5.5. The pair ends the page, so it has to start at slot 0.
    page.Places.append({templates[1], QRectF(0.5, slotHeight * (slot + 1) + c->secondTop,
                                             c->second.w, c->second.h)});
    page.DottedLineY = slotHeight;
    page.NextSlot = c->slotCount;
  }
  return page;
}

bool CopyNeedsLegalPaper(const QString& formName, const QStringList& templates) {
  // Any slot would do, since only the three-template branch sets Legal and it ignores the slot.
  return ComposeFormPage(formName, templates, 0).Legal;
}

}  // namespace fvprint
