// The size of every form window in the assembled program, shown offscreen at 96 dots per inch:
// every registered window fits the main window of a 1366 x 768 screen, the windows whose
// paper form was drawn at a known size open at about that client area with every box whole,
// and every box of every window shows its whole caption, uncovered and inside its rules; every
// window has the red rule under its title.
#include <functional>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

#include "controls/Line.h"
#include "controls/TaxPanel.h"

#include "taxchild/FormModule.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace {

// The MDI area of a maximised main window on a 1366 x 768 screen, about: the screen less the
// task bar, the title bar, the menu and tool bars and the status bar.
constexpr int kAreaWidth = 1366 - 8;
constexpr int kAreaHeight = 768 - 40 - 30 - 25 - 40 - 25;

class FormWindowSizesTest : public AssembledProgramTest {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer();
  }
  // Opens every registered form window from the Forms menu in turn, checks it and closes it.
  void ForEveryFormWindow(const std::function<void(const QString&, fvform::TFormWindow*)>& check) {
    for (int row : fvform::RegisteredFormRows()) {
      const QString name = fvform::FormIdentity(row).FormName;
      SCOPED_TRACE(name.toStdString());
      fvform::TFormWindow* w = OpenForm(name);
      ASSERT_TRUE(w);
      QCoreApplication::processEvents();
      check(name, w);
      CloseAll();
    }
  }
  void CloseAll() {
    CloseFormWindows();
    for (QMdiSubWindow* sub : fvMain->MdiArea()->subWindowList()) delete sub;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
};

TEST_F(FormWindowSizesTest, EveryRegisteredWindowFitsTheMainWindowOfA1366By768Screen) {
  ForEveryFormWindow([](const QString&, fvform::TFormWindow* w) {
    const QSize need = w->minimumSizeHint();
    EXPECT_LE(need.width(), kAreaWidth) << need.width() << " x " << need.height();
    EXPECT_LE(need.height(), kAreaHeight) << need.width() << " x " << need.height();
  });
}

TEST_F(FormWindowSizesTest, EveryFormWindowHasARedRuleUnderItsTitle) {
  ForEveryFormWindow([](const QString&, fvform::TFormWindow* w) {
    auto* rule = w->findChild<TLine*>(QStringLiteral("Line1"));
    ASSERT_TRUE(rule);
    EXPECT_TRUE(rule->isVisibleTo(w));
    EXPECT_EQ(rule->Pen().color(), QColor(Qt::red));
    EXPECT_EQ(rule->Pen().width(), 1);
    EXPECT_EQ(rule->Angle(), 0);
    EXPECT_FALSE(rule->AutoAngle());
    EXPECT_EQ(rule->Alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Under the title, across its width.
    const QLabel* title = w->findChild<QLabel*>(QStringLiteral("lbTitle1"));
    ASSERT_TRUE(title);
    const QRect t(title->mapTo(w, QPoint(0, 0)), title->size());
    const QRect r(rule->mapTo(w, QPoint(0, 0)), rule->size());
    EXPECT_GE(r.top(), t.bottom());
    EXPECT_LE(r.left(), t.left());
    EXPECT_GE(r.right(), t.left() + title->sizeHint().width() - 1);
  });
}

// The client areas of the form windows at 96 dots per inch, typed from the windows' layouts,
// and the caption lines the window's boxes show beyond their first ones (a box label the form
// prints on several lines stands on them: the window may be that much taller).
struct ClientAreaCase {
  const char* form;
  int width, height;
  int moreCaptionLines = 0;
};

const ClientAreaCase kClientAreas[] = {
    {"1099-MISC", 748, 487}, {"1099-INT", 769, 458},   {"1099-C", 748, 384}, {"1099-CAP", 738, 375},
    {"1099-OID", 762, 426},  {"1099-PATR", 749, 384},  {"1099-Q", 736, 376}, {"5498", 734, 464, 3},
    {"5498-ESA", 730, 377},  {"5498-SA", 741, 375, 3}, {"1095-B", 743, 511}, {"1095-C", 789, 499},
};

// The most a caption line of a box adds to the window's height.
constexpr int kCaptionLineHeight = 15;

// Within 5% of the layout's figure.
bool NearSize(int actual, int wanted) { return qAbs(actual - wanted) * 20 <= wanted; }

// What of `w` lies outside `area` (in the window's coordinates), or is smaller than it needs
// to be, by name; empty when the widget shows whole.
QString ClippedText(const QWidget* window, const QWidget* w) {
  const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
  if (!window->rect().contains(r))
    return w->objectName() + " lies outside the window at " + QString::number(r.x()) + "," +
           QString::number(r.y()) + " " + QString::number(r.width()) + "x" +
           QString::number(r.height());
  const QSize need = w->minimumSizeHint();
  if (need.isValid() && (w->width() < need.width() || w->height() < need.height()))
    return w->objectName() + " is cut: " + QString::number(w->width()) + "x" +
           QString::number(w->height()) + " of " + QString::number(need.width()) + "x" +
           QString::number(need.height());
  return QString();
}

TEST_F(FormWindowSizesTest, TheWindowsOpenAtTheirFormsClientAreaWithEveryBoxWhole) {
  for (const ClientAreaCase& c : kClientAreas) {
    SCOPED_TRACE(c.form);
    fvform::TFormWindow* w = OpenForm(c.form);
    ASSERT_TRUE(w);
    QCoreApplication::processEvents();
    const QSize size = w->size();
    const bool heightFits = NearSize(size.height(), c.height) ||
                            (size.height() > c.height &&
                             size.height() <= c.height + c.moreCaptionLines * kCaptionLineHeight);
    EXPECT_TRUE(NearSize(size.width(), c.width) && heightFits)
        << size.width() << " x " << size.height() << " (the box layout needs "
        << w->minimumSizeHint().width() << " x " << w->minimumSizeHint().height() << ")";
    // The frame around it still fits the main window of a 1366 x 768 screen.
    if (QWidget* frame = w->parentWidget()) {
      EXPECT_LE(frame->width(), kAreaWidth);
      EXPECT_LE(frame->height(), kAreaHeight);
    }
    // Every box and every control shown in it lies whole inside the window; no two boxes
    // overlap (neighbouring boxes share their rules, as on the paper form).
    QList<const TTaxPanel*> boxes;
    for (const TTaxPanel* box : w->findChildren<TTaxPanel*>()) {
      if (!box->isVisibleTo(w)) continue;
      const QString clipped = ClippedText(w, box);
      EXPECT_TRUE(clipped.isEmpty()) << clipped.toStdString();
      for (const QWidget* ctl : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!ctl->isVisibleTo(w) || ctl->objectName().isEmpty()) continue;
        const QString cut = ClippedText(w, ctl);
        EXPECT_TRUE(cut.isEmpty()) << cut.toStdString();
      }
      boxes << box;
    }
    EXPECT_FALSE(boxes.isEmpty());
    for (int i = 0; i < boxes.size(); ++i)
      for (int j = i + 1; j < boxes.size(); ++j) {
        if (boxes[i]->isAncestorOf(boxes[j]) || boxes[j]->isAncestorOf(boxes[i])) continue;
        const QRect a(boxes[i]->mapTo(w, QPoint(0, 0)), boxes[i]->size());
        const QRect b(boxes[j]->mapTo(w, QPoint(0, 0)), boxes[j]->size());
        EXPECT_FALSE(a.intersects(b)) << boxes[i]->objectName().toStdString() << " and "
                                      << boxes[j]->objectName().toStdString();
      }
    CloseAll();
  }
}

QString RectText(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with the captions of the boxes `w` shows, as painted by a grab of the whole
// window: a caption painted short of its text (cut anywhere), a caption running out
// of its box's rules, a widget of the window lying over a caption's text, an entry of a box
// lying outside the box.
QStringList CaptionFaults(const QString& form, QWidget* w) {
  QStringList faults;
  w->grab();  // paints every box at the size it is shown
  const QList<QWidget*> widgets = w->findChildren<QWidget*>();
  for (const TTaxPanel* box : w->findChildren<TTaxPanel*>()) {
    if (!box->isVisibleTo(w) || box->Caption().isEmpty() || box->FillMethod() == fmPattern)
      continue;
    const QString name = box->objectName();
    if (box->PaintedCaption() != box->Caption())
      faults << name + " shows \"" + box->PaintedCaption() + "\" of \"" + box->Caption() +
                    "\" (" + QString::number(box->width()) + " pixels wide)";
    const QRect text = box->PaintedCaptionRect();
    // Inside the box, and left and right inside its rules.
    if (!box->rect().contains(text) || text.left() < 1 || text.right() > box->width() - 2)
      faults << name + ": the caption " + RectText(text) + " runs out of the box " +
                    RectText(box->rect());
    const QRect onWindow(box->mapTo(w, text.topLeft()), text.size());
    for (const QWidget* other : widgets) {
      if (other == box || other->isAncestorOf(box) || !other->isVisibleTo(w)) continue;
      if (other->window() != w->window()) continue;  // the lists of the combo boxes
      const QRect r(other->mapTo(w, QPoint(0, 0)), other->size());
      if (r.intersects(onWindow))
        faults << name + ": " + other->metaObject()->className() + " " + other->objectName() +
                      " at " + RectText(r) + " covers the caption at " + RectText(onWindow);
    }
    for (const QWidget* entry : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (entry->isVisibleTo(w) && !box->rect().contains(entry->geometry()))
        faults << name + ": " + entry->objectName() + " lies outside the box";
  }
  // A picture of the window, to look at, when a folder is named for them.
  const QString pictures = qEnvironmentVariable("FV_WINDOW_PICTURES");
  if (!pictures.isEmpty()) {
    QDir().mkpath(pictures);
    static int shot = 0;
    w->grab().save(pictures + "/" + QString::number(++shot) + "-" + form + ".png");
  }
  return faults;
}

TEST_F(FormWindowSizesTest, EveryBoxOfEveryFormWindowShowsItsWholeCaptionUncovered) {
  ForEveryFormWindow([](const QString& name, fvform::TFormWindow* w) {
    // At the size it opens with, inside the main window of a 1366 x 768 screen.
    if (QWidget* frame = w->parentWidget()) {
      EXPECT_LE(frame->width(), kAreaWidth);
      EXPECT_LE(frame->height(), kAreaHeight);
    }
    // The W-2c's pairs, previously reported over correct, keep it within about 1,000 pixels.
    if (name == QLatin1String("W-2C")) {
      EXPECT_LE(w->width(), 1000);
    }
    QStringList faults = CaptionFaults(name, w);
    // A window with a second set of boxes behind the first shows them too.
    if (auto* swap = w->findChild<QPushButton*>(QStringLiteral("bContainerSwap"))) {
      swap->click();
      QCoreApplication::processEvents();
      faults << CaptionFaults(name, w);
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
  });
}

// The boxes whose label the paper form prints on several lines, the lines typed from the
// forms' box tables: each shows every line whole, one under the other, above its entry.
TEST_F(FormWindowSizesTest, CaptionsOfSeveralLinesShowEachLineAsTheFormPrintsIt) {
  const struct {
    const char* form;
    const char* box;
    QStringList lines;
  } cases[] = {
      {"1098-T",
       "pnBox1",
       {"1 Payments received for", "qualified tuition and", "related expenses"}},
      {"1098-T", "pnBox2", {"2 Amounts billed for qualified", "tuition and related expenses"}},
      {"1098-T",
       "pnBox3",
       {"3 Check this box if you have", "changed your reporting", "method for 2015 . . . . ."}},
      {"1098-T", "pnBox4", {"4 Adjustments made for a", "prior year"}},
      {"1098-T", "pnBox6", {"6 Adjustments to", "scholarships or grants", "for a prior year"}},
      {"1098-T",
       "pnBox7",
       {"7 Check this box if the ", "amount in box 1 or 2 ", "includes amounts for",
        "an academic period", "beginning January-", "March 2016 . . ."}},
      {"1099-B", "pnBox8", {"8 Profit or loss realized in ", "2015 on closed contracts"}},
      {"1099-B", "pnBox9", {"9 Unrealized profit or loss on", "open contracts-12/31/2014"}},
      {"1099-B", "pnBox10", {"10 Unrealized profit or loss on", "open contracts-12/31/2015"}},
      {"5498",
       "pnBox1",
       {"1 IRA contributions (other", "than amounts in boxes", "2-4, 8-10, 13a, and 14a)"}},
      {"5498", "pnBox6", {"6 Life insurance cost", "included in box 1"}},
      {"5498-SA",
       "pnBox1",
       {"1 Employee or self-employed", "person's Archer MSA contrib.",
        "made in 2015, 2016 for 2015"}},
      {"5498-SA", "pnBox5", {"5 Fair market value of HSA,", "Archer MSA, or MA MSA"}},
  };
  QString open;
  fvform::TFormWindow* w = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.box);
    if (open != QLatin1String(c.form)) {
      CloseAll();
      w = OpenForm(c.form);
      ASSERT_TRUE(w);
      open = c.form;
      QCoreApplication::processEvents();
      w->grab();  // paints every box at the size it is shown
    }
    const TTaxPanel* box = w->Box(c.box);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->PaintedCaption().split(QLatin1Char('\n')), c.lines);
    // One line under the other, and the box's entry under the last one.
    const QRect text = box->PaintedCaptionRect();
    const int lineHeight =
        QFontMetrics(QFont(box->CaptionFont().family(), box->PaintedFontSize()), box).height();
    EXPECT_GE(text.height(), int(c.lines.size()) * lineHeight - 2) << text.height();
    for (const QWidget* entry : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (entry->isVisibleTo(w) && !entry->objectName().isEmpty()) {
        EXPECT_GE(entry->geometry().top(), text.bottom()) << entry->objectName().toStdString();
      }
    }
  }
}

}  // namespace
}  // namespace apptest
