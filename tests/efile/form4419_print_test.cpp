// Tests of the Form 4419 print: the form and its instructions drawn from their templates, the
// instructions on a page of their own after the form, and nothing drawn when a template is
// missing.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "efile/Form4419.h"
#include "printing/BuiltInTemplates.h"
#include "printing/FormTemplate.h"

namespace {

int DarkPixels(const QImage& page) {
  int dark = 0;
  for (int y = 0; y < page.height(); y += 2)
    for (int x = 0; x < page.width(); x += 2)
      if (qGray(page.pixel(x, y)) < 128) ++dark;
  return dark;
}

TEST(Form4419Print, FormThenInstructionsOnANewPage) {
  fvprint::TBuiltInTemplateStore store;
  const T4419Transmitter t{"361234567",      "",   "Acme Books", "",        "1 First St",
                           "Chicago",        "IL", "60601",      "Pat Doe", "3125550000",
                           "pat@example.com"};
  const auto tokens = Form4419Tokens(t, "Owner", 2015, false, true, false);
  QImage form(850, 1100, QImage::Format_RGB32), instructions(850, 1100, QImage::Format_RGB32);
  form.fill(Qt::white);
  instructions.fill(Qt::white);
  QPainter p(&form);
  int pages = 1;
  Print4419(p, store, tokens, true, true, 100, 100, QPoint(0, 0), [&] {
    p.end();
    p.begin(&instructions);
    ++pages;
  });
  p.end();
  EXPECT_EQ(pages, 2);
  EXPECT_GT(DarkPixels(form), 100);
  EXPECT_GT(DarkPixels(instructions), 100);
  // The instructions alone need no new page.
  pages = 1;
  instructions.fill(Qt::white);
  p.begin(&instructions);
  Print4419(p, store, tokens, false, true, 100, 100, QPoint(0, 0), [&] { ++pages; });
  p.end();
  EXPECT_EQ(pages, 1);
  EXPECT_GT(DarkPixels(instructions), 100);
}

TEST(Form4419Print, AMissingTemplateDrawsNothing) {
  fvprint::TMemoryTemplateStore store;
  fvprint::TBuiltInTemplateStore builtIn;
  store.Store("F4419", *builtIn.LoadFormImage("F4419"));  // the instructions are missing
  QImage page(850, 1100, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter p(&page);
  EXPECT_THROW(Print4419(p, store, {}, true, true, 100, 100, QPoint(0, 0), {}),
               fvprint::ETemplateMissing);
  p.end();
  EXPECT_EQ(DarkPixels(page), 0);
}

}  // namespace
