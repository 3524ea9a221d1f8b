// The columns and controls of a form description that the shared window reads (the taxpayer
// id, the recipient's name, the delivery point, the TIN-matching key), each with its default worked
// out from the description's own boxes, so that no shared code names a column or control of one
// form.
#include <exception>

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"
#include "taxchild/FormDescription.h"

namespace fvform {

TControlPlace ControlOfColumn(const TFormDescription& d, const QString& column) {
  if (column.isEmpty()) return {};
  for (const TBoxDescription& b : d.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.Field.compare(column, Qt::CaseInsensitive) == 0) return {b.Name, c.Name};
  return {};
}

QString TinColumnOf(const TFormDescription& d) {
  if (!d.TinColumn.isEmpty()) return d.TinColumn;
  for (const TBoxDescription& b : d.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.Name == d.IdEdit) return c.Field;
  return QString();
}

QStringList NameColumnsOf(const TFormDescription& d) {
  if (!d.NameColumns.isEmpty()) return d.NameColumns;
  for (const TBoxDescription& b : d.Boxes)
    for (const TBoxControl& c : b.Controls)
      if (c.NamesReturn && !c.Field.isEmpty()) return {c.Field};
  return {};
}

QString TinMatchKeyOf(const TFormDescription& d, const fvdb::Dataset& ds) {
  const auto trimmed = [&ds](const QString& column) {
    const fvdb::Field* f = column.isEmpty() ? nullptr : ds.findField(column);
    return f ? f->asString().trimmed() : QString();
  };
  // The TIN type where the table keeps one (a table without it has SSNs only). Empty when a
  // column cannot be read (a calculated name before the window's own rules are in place).
  try {
    QString key = trimmed(QStringLiteral("TINType")) + trimmed(TinColumnOf(d));
    for (const QString& column : NameColumnsOf(d)) key += trimmed(column);
    return key;
  } catch (const std::exception&) {
    return QString();
  }
}

QString RangeKeyColumnOf(const TFormDescription& d, const QString& entry, const QString& common) {
  if (const auto own = d.RangeKeyColumns.constFind(entry); own != d.RangeKeyColumns.constEnd())
    return *own;
  if (common == QLatin1String("TIN")) {
    const QString tin = TinColumnOf(d);
    return tin.isEmpty() ? common : tin;
  }
  if (common == QLatin1String("Name1")) {
    const QStringList names = NameColumnsOf(d);
    return names.size() == 1 ? names.first() : common;
  }
  return common;
}

void SetHelpContexts(TFormDescription& d, const QVector<QPair<QString, int>>& topics) {
  for (const auto& [name, topic] : topics) {
    for (TIndicator& i : d.Indicators)
      if (i.Name == name) i.HelpContext = topic;
    for (TBoxDescription& b : d.Boxes) {
      if (b.Name == name) b.HelpContext = topic;
      for (TBoxControl& c : b.Controls)
        if (c.Name == name) c.HelpContext = topic;
    }
  }
}

QVector<QPair<QString, int>> CommonBoxHelpContexts() {
  return {{QStringLiteral("chFATCA"), 3900}, {QStringLiteral("chForeign"), 390},
          {QStringLiteral("coCFSP"), 806},   {QStringLiteral("edDeliveryPoint"), 893},
          {QStringLiteral("edDP"), 893},     {QStringLiteral("chSecondTINNotice"), 195}};
}

}  // namespace fvform
