// The payer's block as every form prints it and every form window shows it, in the assembled
// program, for a payer of five lines (two name lines, two street lines and the city line) with
// a telephone for questions: each form-image copy of each form carries the lines its Print
// Forms command fills (all five; 1099-G and 1099-A drop the second name line) in their order,
// inside the payer's box, and the telephone line under them as the form's rule says (always, or
// only when the client's "Always print telephone number" is on; none on the forms without it);
// the typed copies (dot matrix, laser, the form image's values on a preprinted copy A) print no
// telephone line the client did not ask for where the rule follows the client; the window's
// telephone label follows the same rule.
#include <QLabel>
#include <QMdiSubWindow>

#include "core/FormCatalog.h"
#include "core/fvdm/FVDMod.h"
#include "platform/db/Table.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/FormTemplate.h"
#include "taxchild/ActiveClientRow.h"
#include "taxchild/FormModule.h"
#include "taxchild/FormPrint.h"
#include "tests/app/app_fixture.h"

namespace apptest {
namespace payer_block_print {

// When the telephone line goes with the payer's lines.
enum class Phone { Always, WhenAsked, None };

struct FormCase {
  const char* form;
  int row;
  bool secondNameLine;  // the form images keep the second name line of a five-line payer
  Phone printed;        // the telephone line under the payer on the printed forms
  Phone window;         // the telephone label of the form window
  // "~F.6" is the telephone line (the W-2G's is the payer's TIN, and "~F.7" its telephone).
  bool telephoneToken = true;
};

// Typed from the forms' print and window descriptions.
const FormCase kForms[] = {
    {"1099-MISC", fi1099MISC, true, Phone::Always, Phone::Always},
    {"1099-K", fi1099K, true, Phone::Always, Phone::Always},
    {"1099-LTC", fi1099LTC, true, Phone::Always, Phone::Always},
    {"1099-INT", fi1099INT, true, Phone::Always, Phone::Always},
    {"1099-DIV", fi1099DIV, true, Phone::Always, Phone::Always},
    {"1099-G", fi1099G, false, Phone::Always, Phone::Always},
    {"1099-A", fi1099A, false, Phone::Always, Phone::Always},
    {"1099-B", fi1099B, true, Phone::Always, Phone::Always},
    {"1099-C", fi1099C, true, Phone::Always, Phone::Always},
    {"1099-CAP", fi1099CAP, true, Phone::Always, Phone::Always},
    {"1099-OID", fi1099OID, true, Phone::Always, Phone::Always},
    {"1099-PATR", fi1099PATR, true, Phone::Always, Phone::Always},
    {"1099-Q", fi1099Q, true, Phone::Always, Phone::Always},
    {"1099-R", fi1099R, true, Phone::WhenAsked, Phone::WhenAsked},
    {"1099-S", fi1099S, true, Phone::Always, Phone::Always},
    {"1099-SA", fi1099SA, true, Phone::WhenAsked, Phone::None},
    {"1098", fi1098, true, Phone::Always, Phone::None},
    {"1098-C", fi1098C, true, Phone::Always, Phone::Always},
    {"1098-E", fi1098E, true, Phone::Always, Phone::Always},
    {"1098-T", fi1098T, true, Phone::Always, Phone::Always},
    {"5498", fi5498, true, Phone::WhenAsked, Phone::WhenAsked},
    {"5498-ESA", fi5498ESA, true, Phone::WhenAsked, Phone::WhenAsked},
    {"5498-SA", fi5498SA, true, Phone::WhenAsked, Phone::WhenAsked},
    {"3921", fi3921, true, Phone::WhenAsked, Phone::WhenAsked},
    {"3922", fi3922, true, Phone::WhenAsked, Phone::WhenAsked},
    // The W-2G's payer box holds the five lines; its telephone has a box of its own.
    {"W-2G", fiW2G, true, Phone::None, Phone::Always, false},
};

const Values kFiveLinePayer = {{"Name1", "ACME SUPPLY"},       {"Name2", "PAYROLL OFFICE"},
                               {"Street1", "1 MAIN ST"},        {"Street2", "SUITE 9"},
                               {"City", "SPRINGFIELD"},         {"State", "IL"},
                               {"Zip", "62701"},                {"ZipExt", "1234"},
                               {"TelephoneForQuestions", "2175550123"},
                               {"PrintContact", false}};
const char* const kTelephone = "Telephone: 2175550123";

QStringList PayerLinesExpected(bool secondNameLine) {
  QStringList lines = {"ACME SUPPLY", "PAYROLL OFFICE", "1 MAIN ST", "SUITE 9",
                       "SPRINGFIELD IL 62701-1234"};
  if (!secondNameLine) lines.removeAt(1);
  return lines;
}

bool IsPayerToken(const QString& text) {
  return text.size() == 4 && text.startsWith(QLatin1String("~F.")) && text.at(3).isDigit();
}

// The smallest box of the template around a point; an empty rectangle when none holds it.
QRectF BoxAround(const fvprint::FormTemplate& t, QPointF at) {
  QRectF best;
  for (const fvprint::TemplateItem& i : t.Items)
    if (i.kind == fvprint::TemplateItem::Kind::Rect && i.rect.contains(at) &&
        (best.isEmpty() || i.rect.width() * i.rect.height() < best.width() * best.height()))
      best = i.rect;
  return best;
}

void PrintTo(const FormCase& c, std::ostream* os) { *os << c.form; }

class PayerBlockPrintTest : public AssembledProgramTest,
                            public ::testing::WithParamInterface<FormCase> {
 protected:
  void SetUp() override {
    AssembledProgramTest::SetUp();
    if (HasFatalFailure()) return;
    SelectPayer(kFiveLinePayer);
  }
  void AskForTelephone(bool on) {
    formtest::SetClient({{"PrintTelephone", on}});
    ActiveClientRow().refresh();
  }
};

TEST_P(PayerBlockPrintTest, FiveLinesAndTheTelephoneAsTheFormSays) {
  const FormCase& c = GetParam();
  const fvform::TFormIdentity id = fvform::FormIdentity(c.row);
  const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(id.ClassName);
  ASSERT_TRUE(layout) << id.ClassName.toStdString();
  formtest::AddReturnsTo(id.TablePrefix,
                         {{{"TINType", "SSN"}, {"TIN", "123456789"}, {"Name1", "JOHN DOE"},
                           {"Street", "5 ELM ST"}, {"City", "PEORIA"}, {"State", "IL"},
                           {"Zip", "61602"}}});
  fvdb::Table ret(FVDM->ZADOVeroDoreBase);
  ret.setTableName(id.TablePrefix + "ABC");
  ret.open();
  ret.first();

  // The form-image copies.
  QStringList templates;
  const fvprint::FormCopies copies = fvprint::CopiesForForm(c.form);
  for (const fvprint::CopyBox& box : copies.Boxes)
    if (box.Offered())
      for (const QString& t : box.Templates)
        if (!templates.contains(t)) templates << t;
  templates.sort();
  fvprint::TBuiltInTemplateStore store;
  int payerBlocks = 0;
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "telephone asked for" : "telephone not asked for");
    AskForTelephone(asked);
    const bool phone = c.printed == Phone::Always || (c.printed == Phone::WhenAsked && asked);
    QStringList expected = PayerLinesExpected(c.secondNameLine);
    if (phone) expected << kTelephone;

    const fvform::TPrintContext ctx =
        fvform::MakePrintContext(ret, *layout, fvform::PayerLinesFor(layout->GdiPayerLines));
    const QHash<QString, QString> values = fvform::TokenValues(*layout, ctx, false, false);
    for (const QString& tid : templates) {
      SCOPED_TRACE(tid.toStdString());
      const fvprint::FormTemplate t = fvprint::LoadTemplate(store, tid);
      const fvprint::TemplateItem* first = nullptr;
      for (const fvprint::TemplateItem& i : t.Items)
        if (i.kind == fvprint::TemplateItem::Kind::Text && i.text == QLatin1String("~F.1"))
          first = &i;
      if (!first) continue;  // instructions, a page without the payer
      // The form's payer box; a page without one (the mailer's face) carries the payer's lines
      // as the return address, without the telephone.
      const QRectF box = BoxAround(t, first->at);
      if (!box.isEmpty()) ++payerBlocks;
      QStringList wanted = expected;
      if (box.isEmpty() && phone) wanted.removeLast();
      // The payer's lines, top to bottom, as printed.
      QList<const fvprint::TemplateItem*> items;
      for (const fvprint::TemplateItem& i : t.Items)
        if (i.kind == fvprint::TemplateItem::Kind::Text && IsPayerToken(i.text) &&
            (c.telephoneToken ? i.text <= QLatin1String("~F.6") : i.text <= QLatin1String("~F.5")) &&
            (box.isEmpty() || box.contains(i.at)))
          items << &i;
      std::sort(items.begin(), items.end(),
                [](auto* a, auto* b) { return a->at.y() < b->at.y(); });
      QStringList printed;
      double lastBaseline = -1;
      for (const fvprint::TemplateItem* i : items) {
        const QString v = values.value(i->text);
        if (v.isEmpty()) continue;
        printed << v;
        // Whole lines in the box, each below the one before (template units: 1/100 inch).
        const double height = i->size / 72 * fvprint::FormTemplate::kUnitsPerInch;
        if (!box.isEmpty()) {
          EXPECT_LE(i->at.y() + 0.22 * height, box.bottom()) << v.toStdString();
          EXPECT_GE(i->at.y() - 0.75 * height, box.top()) << v.toStdString();
        }
        if (lastBaseline >= 0) {
          EXPECT_GE(i->at.y() - lastBaseline, 0.95 * height) << v.toStdString();
        }
        lastBaseline = i->at.y();
      }
      EXPECT_EQ(printed.join(" | ").toStdString(), wanted.join(" | ").toStdString());
    }

    // The typed copies print no telephone line the client did not ask for where the rule
    // follows the client.
    if (c.printed == Phone::WhenAsked && !asked) {
      const QList<const QVector<fvform::TPrintItem>*> bodies = {
          &layout->DotForm, &layout->LaserForm, &layout->LaserFourUp.Items, &layout->GdiText};
      for (const QVector<fvform::TPrintItem>* body : bodies)
        for (const fvform::TPrintItem& i : *body)
          if (i.Text && (!i.When || i.When(ctx))) {
            EXPECT_FALSE(i.Text(ctx).contains("2175550123"))
                << "line " << i.Line << ", column " << i.Column;
          }
    }
  }
  EXPECT_GT(payerBlocks, 0) << "no form-image copy holds the payer";

  // The window's telephone label.
  fvform::TFormWindow* w = OpenForm(c.form);
  ASSERT_TRUE(w);
  auto* label = w->findChild<QLabel*>("lbTelephone");
  ASSERT_TRUE(label);
  for (bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "window, telephone asked for" : "window, telephone not asked for");
    AskForTelephone(asked);
    w->RefreshPayerHeader();
    const bool shown = c.window == Phone::Always || (c.window == Phone::WhenAsked && asked);
    EXPECT_EQ(label->isVisibleTo(w) && !label->text().isEmpty(), shown)
        << label->text().toStdString();
    if (shown) {
      EXPECT_EQ(label->text(), kTelephone);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryForm, PayerBlockPrintTest, ::testing::ValuesIn(kForms),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                           std::string name;
                           for (const char* p = info.param.form; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return "Form" + name;
                         });

}  // namespace payer_block_print
}  // namespace apptest
