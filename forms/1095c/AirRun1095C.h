// The 1095-C window's e-file run (File > "Electronic Reporting...", Ctrl+E): the 1094-C options,
// for a corrected 1094-C the earlier transmission's receipt id, the XML options, then the
// 1094-C/1095-C transmittal written and logged for manifesting (forms/aca/AirRun.h).
#pragma once

namespace fvform {
class TFormWindow;
}

void RunAir1095C(fvform::TFormWindow& w);
