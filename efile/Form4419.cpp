// Form 4419 token values.
#include "efile/Form4419.h"

#include <QPainter>
#include <optional>

#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"
#include "printing/FormTemplate.h"
#include "printing/PrintGrid.h"

// Turns a transmitter row into the token values of the form's template, and draws the form, its
// instructions or both through a print grid. The token map is built first and handed to the print
// call, which copies it into one lookup used for both templates. A small rule on the recorded TCC
// tells callers whether a revision is in question.
bool HasRecordedTCC(const QString& tcc) {
  const QString t = tcc.trimmed();
  return !t.isEmpty() && t.compare("EFILE", Qt::CaseInsensitive) != 0;
}

QMap<QString, QString> Form4419Tokens(const T4419Transmitter& t, const QString& title, int year,
                                      bool revision, bool includeTransmitter, bool suppressDashes) {
  QMap<QString, QString> v;
  QString zip = t.Zip.trimmed();
  // Only a nine-character code is split, so "123456789" becomes "12345-6789"; a five-digit or
  // already dashed code stays as it is.
  if (zip.size() == 9) zip = zip.left(5) + "-" + zip.mid(5);
  v["~1.A"] = t.Name1;
  v["~1.B"] = t.Name2;
  v["~1.C"] = t.Address;
  v["~1.D"] = t.City;
  v["~1.E"] = t.State;
  v["~1.F"] = zip;
  v["~2"] = Vexmo::FormatTIN("EIN", t.TIN, suppressDashes);
  v["~3.A"] = t.ContactName;
  v["~3.B"] = title;
  v["~3.D"] = Vexmo::FormatPhone(t.ContactTelephone);
  v["~6"] = QString::number(year);
  v["~8"] = "+";
  v["~R"] = revision ? "+" : ",";
  v["~R.TCC"] = revision ? t.TCC.trimmed() : QString();
  // Upper-cases what the map holds so far, so the e-mail address has to be added after this loop
  // to keep its case.
  for (auto it = v.begin(); it != v.end(); ++it) it.value() = it.value().toUpper();
  v["~3.C"] = t.ContactEmail;
  // Runs last so that the e-mail is blanked too. The keys stay, so each token still has an entry
  // in the lookup, an empty one.
  if (!includeTransmitter)
    for (auto it = v.begin(); it != v.end(); ++it) it.value().clear();
  return v;
}

void Print4419(QPainter& painter, fvprint::ITemplateStore& store,
               const QMap<QString, QString>& tokens, bool form, bool instructions, int dpiX,
               int dpiY, QPoint unprintableOffset, const std::function<void()>& newPage) {
  std::optional<fvprint::FormTemplate> formTpl, instructionsTpl;
  if (form) formTpl = fvprint::LoadTemplate(store, QStringLiteral("F4419"));
  if (instructions) instructionsTpl = fvprint::LoadTemplate(store, QStringLiteral("F4419I"));
  fvprint::PrintGrid grid;
  grid.PrinterPixelsPerInchX = dpiX;
  grid.PrinterPixelsPerInchY = dpiY;
  grid.PrinterOffsetX = unprintableOffset.x();
  grid.PrinterOffsetY = unprintableOffset.y();
  QHash<QString, QString> values;
  for (auto it = tokens.cbegin(); it != tokens.cend(); ++it) values.insert(it.key(), it.value());
  const fvprint::TokenLookup lookup = fvprint::TokenTable(values);
  const QRect clip = painter.window();
  if (formTpl)
    fvprint::ReplayTemplate(painter, *formTpl,
                            fvprint::PlaceTemplate(grid, 0.5, 0.5, 7.5, 9.5, clip), lookup);
  if (instructionsTpl) {
    // A new page is needed only between the two parts; instructions printed alone go on the page
    // the painter is already on.
    if (formTpl && newPage) newPage();
    fvprint::ReplayTemplate(painter, *instructionsTpl,
                            fvprint::PlaceTemplate(grid, 0.49265, 0.401, 7.5598, 10.1866, clip),
                            lookup);
  }
}
