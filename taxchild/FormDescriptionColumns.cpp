// The columns and controls of a form description that the shared window reads (the taxpayer
// id, the recipient's name, the delivery point), each with its default worked out from the
// description's own boxes, so that no shared code names a column or control of one form.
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

void SetHelpContexts(TFormDescription& d, const QVector<QPair<QString, int>>& topics) {
  for (const auto& [name, topic] : topics) {
    for (TIndicator& i : d.Indicators)
      if (i.Name == name) i.HelpContext = topic;
    for (TBoxDescription& b : d.Boxes)
      for (TBoxControl& c : b.Controls)
        if (c.Name == name) c.HelpContext = topic;
  }
}

}  // namespace fvform
