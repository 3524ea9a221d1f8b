// The 1095-B window's e-file run (File > "Electronic Reporting...", Ctrl+E): the XML options,
// then the 1094-B/1095-B transmittal written and logged for manifesting (forms/aca/AirRun.h).
#pragma once

namespace fvform {
class TFormWindow;
}

void RunAir1095B(fvform::TFormWindow& w);
