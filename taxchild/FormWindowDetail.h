// Small helpers the sources of the one form window (FormWindow*.cpp) share: the settings
// section and default index of the return tables, and null-safe reads of a return's fields.
//
// What it must never do: be included outside the form window's own sources, or look up a
// field by a name that came from typed text.
#pragma once

#include <QString>

class QWidget;

#include "platform/db/Dataset.h"
#include "platform/db/Field.h"

namespace fvform {
class TFormWindow;
}

namespace fvform::form_window_detail {

inline const QString kDefaultIndex = QStringLiteral("IX_DEFAULT");
inline const QString kSettingsSection = QStringLiteral("Forms\\FV2015");

// A field of the return, trimmed; empty when the table has no such field.
inline QString WindowTrimmed(const fvdb::Dataset& ds, const char* field) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(field));
  return f ? f->asString().trimmed() : QString();
}

// A Boolean field of the return; false when the table has no such field.
inline bool WindowFlag(const fvdb::Dataset& ds, const char* field) {
  const fvdb::Field* f = ds.findField(QString::fromLatin1(field));
  return f && f->asBoolean();
}

// The database-state indicator's text for a table state ("Browsing", "Editing", "Adding",
// "Inactive"; FormWindowHeader.cpp).
QString StateIndicatorText(fvdb::DatasetState state);

// Context help of the window's boxes (FormWindowKeys.cpp). A control's topic is its
// "HelpContext" property; a control without one takes that of the nearest box around it.
// The topic of a control inside `window` (0 when none).
int HelpTopicOf(const QWidget* control, const QWidget* window);
// Gives every control of the window a user can focus and that has a topic (its own or its
// box's) the pop-up menu "What's this?", which focuses the control and opens its topic (done
// once per control).
void AddWhatsThisMenus(QWidget* window);
// The keys the window sees before its boxes do (Home and End while browsing).
void InstallWindowKeys(TFormWindow* window);

}  // namespace fvform::form_window_detail
