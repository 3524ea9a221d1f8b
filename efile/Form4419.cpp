// Form 4419 token values.
#include "efile/Form4419.h"

#include "core/vexmo/Lines.h"
#include "core/vexmo/Tin.h"

bool HasRecordedTCC(const QString& tcc) {
  const QString t = tcc.trimmed();
  return !t.isEmpty() && t.compare("EFILE", Qt::CaseInsensitive) != 0;
}

QMap<QString, QString> Form4419Tokens(const T4419Transmitter& t, const QString& title, int year,
                                      bool revision, bool includeTransmitter, bool suppressDashes) {
  QMap<QString, QString> v;
  QString zip = t.Zip.trimmed();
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
  for (auto it = v.begin(); it != v.end(); ++it) it.value() = it.value().toUpper();
  v["~3.C"] = t.ContactEmail;
  if (!includeTransmitter)
    for (auto it = v.begin(); it != v.end(); ++it) it.value().clear();
  return v;
}
