// Benchmark of the form-image path to PDF (run by hand, never by the tests): the assembled
// program on a temporary folder, one client with N returns of 1099-MISC, Copy B of every
// return drawn through the form window's run (templates from the forms database, as the
// print dialog does) into one PDF, measured against the same shapes drawn directly: the rows
// read by one query, the copy's templates parsed once, every return's pieces replayed with
// its values into a PDF of the same resolution. One line per size:
//   <measure>: ours=<s> s reference=<s> s ratio=<ours/reference>
// and the forms a second of both sides.
//
//   pdf_bench [returns ...]        default: 1000 10000
#include <QApplication>
#include <QFile>
#include <QHash>

#include "bench/AppBench.h"
#include "core/FormCatalog.h"
#include "printing/BuiltInTemplates.h"
#include "printing/CopyTable.h"
#include "printing/FormTemplate.h"
#include "printing/FormsDbTemplates.h"
#include "printing/PageComposition.h"
#include "printing/PdfOutput.h"
#include "taxchild/FormPrint.h"
#include "taxchild/FormWindow.h"

namespace pdf_bench_detail {

fvform::TFormWindow* OpenMiscWindow() {
  fvMain->OpenFormWindow(fi1099MISC);
  QCoreApplication::processEvents();
  for (auto* f : fvMain->findChildren<fvform::TFormWindow*>())
    if (f->Description().CatalogRow == fi1099MISC) {
      f->FormActivate();
      return f;
    }
  return nullptr;
}

// The window's own run: Copy B of every return into one PDF.
double Ours(fvform::TFormWindow& w, const QString& folder, int* printed) {
  const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w.Description().ClassName);
  fvprint::TFormsDbTemplateStore store;
  fvprint::TCopySelection copies(fvprint::CopiesForForm("1099-MISC"));
  copies.Check(fvprint::CopyKey::B, true);
  fvform::TPrintRequest q;
  auto open = [&](const QString&, bool legal) -> std::unique_ptr<fvprint::TPageTarget> {
    return std::make_unique<fvprint::TPdfDocument>(folder + "/ours.pdf", legal);
  };
  QElapsedTimer t;
  t.start();
  const fvform::TPrintRunResult r = fvform::RunGdi(w, *layout, copies, store, open, q, {});
  const double s = appbench::Seconds(t);
  if (!r.Error.isEmpty()) std::fprintf(stderr, "run error: %s\n", qPrintable(r.Error));
  *printed = r.Printed;
  return s;
}

// The same shapes drawn directly.
double Reference(const fvform::TFormWindow& w, const QString& folder) {
  const fvform::TFormPrintLayout* layout = fvform::FormPrintLayout(w.Description().ClassName);
  QElapsedTimer t;
  t.start();
  const fvprint::FormCopies all = fvprint::CopiesForForm("1099-MISC");
  fvprint::TCopySelection copies(all);
  copies.Check(fvprint::CopyKey::B, true);
  copies.SelectNextCopy();
  const QStringList ids = copies.Templates;
  fvprint::TBuiltInTemplateStore builtIn;
  QList<fvprint::FormTemplate> templates;
  for (const QString& id : ids) templates << fvprint::LoadTemplate(builtIn, id);
  const fvprint::TemplateComposition& composition = layout->Compositions.value(ids.size());
  const int nSlots = layout->Slots;
  const auto rows = FVDM->ZADOVeroDoreBase.select(
      "SELECT Name1, TIN, Street, City, State, Zip, Nonemployee FROM {T00A" + ::ActiveClientId +
      "} ORDER BY Counter");
  fvprint::TPdfDocument doc(folder + "/reference.pdf", composition.Legal);
  const fvprint::PrintGrid grid = doc.Grid();
  int slot = 0, count = 0;
  for (const auto& row : rows) {
    if (count > 0 && slot == 0) doc.NewPage(composition.Legal);
    QHash<QString, QString> values;
    for (int i = 0; i < templates.size(); ++i) {
      int c = 0;
      for (const QString& key : templates.at(i).Tokens())
        values.insert(key, row.value(c++ % row.size()).toString());
    }
    const fvprint::TokenLookup lookup = fvprint::TokenTable(values);
    for (int i = 0; i < composition.Pieces.size(); ++i) {
      const fvprint::TemplatePiece& piece = composition.Pieces.at(i);
      const fvprint::PlacedPiece placed = fvprint::PlacePiece(piece, slot, nSlots, 0, 0);
      const QRect dest = fvprint::PiecePixels(grid, piece, placed, doc.Clip());
      fvprint::ReplayTemplate(doc.Painter(), templates.at(i), dest, lookup);
    }
    slot = fvprint::NextSlot(composition, slot, nSlots);
    ++count;
  }
  doc.Finish();
  return appbench::Seconds(t);
}

}  // namespace pdf_bench_detail

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QList<int> sizes;
  for (int i = 1; i < argc; ++i) sizes << QString(argv[i]).toInt();
  if (sizes.isEmpty()) sizes = {1000, 10000};
  for (int n : sizes) {
    QTemporaryDir dir;
    appbench::StartedProgram program(dir.path());
    if (!program.Ok()) {
      std::fprintf(stderr, "the program did not start\n");
      return 1;
    }
    appbench::MakeActiveClient("ABC");
    appbench::AddMiscReturns(n);
    fvform::TFormWindow* w = pdf_bench_detail::OpenMiscWindow();
    if (!w) {
      std::fprintf(stderr, "no 1099-MISC window\n");
      return 1;
    }
    const double reference = pdf_bench_detail::Reference(*w, dir.path());
    int printed = 0;
    const double ours = pdf_bench_detail::Ours(*w, dir.path(), &printed);
    const QByteArray measure = QString(
                                   "form images to PDF, %1 returns (%2 printed, %3 forms/s, "
                                   "reference %4 forms/s)")
                                   .arg(n)
                                   .arg(printed)
                                   .arg(ours > 0 ? printed / ours : 0, 0, 'f', 0)
                                   .arg(reference > 0 ? n / reference : 0, 0, 'f', 0)
                                   .toUtf8();
    appbench::PrintLine(measure.constData(), ours, reference);
    delete w;
    QCoreApplication::processEvents();
  }
  return 0;
}
