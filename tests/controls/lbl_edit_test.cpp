// Tests of the labelled edit and combo box and their enhanced label.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "controls/DrawHelpers.h"
#include "controls/Ef_Edit.h"

namespace {

// Both controls behave alike; each test runs on an edit and on a combo box.
template <typename Control>
class LabelledControl : public ::testing::Test {
 protected:
  void SetUp() override {
    form.resize(400, 300);
    control = new Control(&form);
    control->setObjectName("edPrinter");
    control->setGeometry(150, 100, 120, 21);
    // Qt delivers move and resize events of hidden widgets only when they show.
    form.show();
  }
  QWidget form;
  Control* control = nullptr;
};

using Controls = ::testing::Types<TLblEdit, TLblComboBox>;
TYPED_TEST_SUITE(LabelledControl, Controls);

}  // namespace

TYPED_TEST(LabelledControl, LabelTextGetsOneColon) {
  auto* c = this->control;
  c->setLabelText("Forms");
  ASSERT_NE(c->LabelComponent(), nullptr);
  EXPECT_EQ(c->LabelComponent()->text(), "Forms:");
  EXPECT_EQ(c->LabelText(), "Forms");
  c->setLabelText("Forms:");
  EXPECT_EQ(c->LabelComponent()->text(), "Forms:");
  EXPECT_EQ(c->LabelText(), "Forms");
  EXPECT_EQ(c->LabelComponent()->objectName(), "el_edPrinter");
  EXPECT_EQ(c->LabelComponent()->buddy(), c);
  EXPECT_EQ(c->LabelComponent()->parentWidget(), &this->form);

  c->setLabelColon(false);
  EXPECT_EQ(c->LabelComponent()->text(), "Forms");
  EXPECT_EQ(c->LabelText(), "Forms");
  c->setLabelText("");
  EXPECT_EQ(c->LabelText(), "");
}

TYPED_TEST(LabelledControl, LabelIsPlacedBySideAndFollowsTheControl) {
  auto* c = this->control;
  c->setLabelText("Printer");
  QLabel* l = c->LabelComponent();
  c->setLabelPos(lpTop);
  const QSize ls = l->size();  // the label keeps its own size wherever it goes
  struct Case {
    TLabelPos pos;
    QPoint at;
  } cases[] = {{lpTop, QPoint(150, 100 - ls.height() - 8)},
               {lpLeft, QPoint(150 - ls.width() - 8, 103)},
               {lpBottom, QPoint(150, 100 + 21 + 8)},
               {lpRight, QPoint(150 + 120 + 8, 103)}};
  for (const Case& k : cases) {
    c->setLabelPos(k.pos);
    EXPECT_EQ(l->pos(), k.at) << k.pos;
    EXPECT_EQ(l->size(), ls);
  }
  c->setLabelPos(lpLeft);
  c->setLabelMargin(2);
  EXPECT_EQ(l->pos(), QPoint(150 - ls.width() - 2, 103));
  c->move(160, 100);
  EXPECT_EQ(l->pos(), QPoint(160 - ls.width() - 2, 103));
  // A longer caption re-places a left label by its new width.
  c->setLabelText("Printer for laser forms");
  EXPECT_EQ(l->geometry().right(), 160 - 2 - 1);
  // lpCustom leaves the label where it is.
  c->setLabelPos(lpCustom);
  const QPoint keep = l->pos();
  c->move(200, 150);
  EXPECT_EQ(l->pos(), keep);
}

TYPED_TEST(LabelledControl, HidingDisablingAndRenamingCarryTheLabel) {
  auto* c = this->control;
  c->setLabelText("Printer");
  auto* l = qobject_cast<TEnhLabel*>(c->LabelComponent());
  ASSERT_NE(l, nullptr);
  EXPECT_TRUE(l->isVisible());
  c->hide();
  EXPECT_FALSE(l->isVisible());
  c->show();
  EXPECT_TRUE(l->isVisible());

  const QColor normal = l->FontColor();
  c->setEnabled(false);
  EXPECT_TRUE(l->DisabledLook());
  EXPECT_TRUE(l->isEnabled());  // no embossed look: the label shows DisabledColor instead
  EXPECT_EQ(l->FontColor().rgb(), clBtnShadow().rgb());
  int clicks = 0;
  QObject::connect(l, &TEnhLabel::clicked, [&] { ++clicks; });
  QTest::mouseClick(l, Qt::LeftButton);
  EXPECT_EQ(clicks, 0);
  c->setEnabled(true);
  EXPECT_EQ(l->FontColor(), normal);
  QTest::mouseClick(l, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  c->setObjectName("edLaser");
  EXPECT_EQ(l->objectName(), "el_edLaser");
}

TYPED_TEST(LabelledControl, AttachedLabelStaysUntilPlaced) {
  auto* c = this->control;
  auto* own = new QLabel("Offset:", &this->form);
  own->move(5, 5);
  c->setLabelComponent(own);
  EXPECT_EQ(c->LabelPos(), lpCustom);
  EXPECT_TRUE(c->LabelColon());
  EXPECT_EQ(c->LabelText(), "Offset");
  EXPECT_EQ(own->buddy(), c);
  c->move(170, 100);
  EXPECT_EQ(own->pos(), QPoint(5, 5));
  c->setLabelPos(lpTop);
  EXPECT_EQ(own->pos(), QPoint(170, 100 - own->height() - 8));
  // A plain label follows the enabled state itself.
  c->setEnabled(false);
  EXPECT_FALSE(own->isEnabled());
}

TYPED_TEST(LabelledControl, LabelsOfOtherFormsAndParentsAreRefused) {
  auto* c = this->control;
  QWidget other;
  auto* foreign = new QLabel("X", &other);
  try {
    c->setLabelComponent(foreign);
    FAIL() << "attached a label of another form";
  } catch (const ELabeledControl& e) {
    EXPECT_EQ(e.kind(), 2);
    EXPECT_EQ(e.message(),
              "Cannot attach label to edPrinter. Label and control must be on the same form!");
  }
  auto* panel = new QWidget(&this->form);
  auto* inner = new QLabel("Inner", panel);
  c->setLabelComponent(inner);
  try {
    c->setLabelPos(lpLeft);
    FAIL() << "placed a label of another parent";
  } catch (const ELabeledControl& e) {
    EXPECT_EQ(e.kind(), 1);
    EXPECT_EQ(e.message(),
              "Cannot set label position. Label parent is different from edPrinter parent.");
  }
  EXPECT_EQ(ELabeledControl::messageFor(7, "x"), "Undefined exception (?)");
}

TYPED_TEST(LabelledControl, DestroyingTheControlFreesItsLabel) {
  auto* c = this->control;
  c->setLabelText("Printer");
  QPointer<QLabel> label = c->LabelComponent();
  delete c;
  EXPECT_TRUE(label.isNull());
  // Freeing the whole form with a labelled control inside is safe too.
  auto* form = new QWidget;
  auto* edit = new TLblEdit(form);
  edit->setLabelText("A");
  delete form;
}

TEST(EnhLabel, DisabledColourAndColourChanges) {
  TEnhLabel label;
  EXPECT_EQ(label.DisabledColor().rgb(), clBtnShadow().rgb());
  label.setFontColor(Qt::blue);
  label.setDisabledLook(true);
  EXPECT_EQ(label.FontColor().rgb(), clBtnShadow().rgb());
  label.setDisabledColor(Qt::green);
  EXPECT_EQ(label.FontColor(), QColor(Qt::green));
  label.setDisabledLook(false);
  EXPECT_EQ(label.FontColor(), QColor(Qt::blue));
  int bounds = 0;
  label.OnBoundsChanged = [&] { ++bounds; };
  label.setCaption("A much longer caption");
  EXPECT_GT(bounds, 0);
  label.setAutoSize(false);
  bounds = 0;
  label.setCaption("Short");
  EXPECT_EQ(bounds, 1);
}
