// The error box of a print job: a job that cannot be begun ("... (Starting Job)"), an
// overlay that cannot be read, a write the spooler refused. It is the application's error box,
// shown once the dialog has left its printing state, so that the dialog can still be closed.
#pragma once

#include <QString>

namespace fvprint {

void ShowPrintError(const QString& text);

}  // namespace fvprint
