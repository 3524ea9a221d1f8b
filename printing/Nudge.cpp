// Nudge values (see Nudge.h).
#include "printing/Nudge.h"

#include <cstdlib>

#include "core/vexmo/Delphi.h"

namespace fvprint {

// Converts nudge steps to inches and to pane text; NudgeInches goes through ValidNudgeSteps, so 16
// steps give 0.5 while 17 give 0.
int ValidNudgeSteps(int steps) { return std::abs(steps) > 16 ? 0 : steps; }

float NudgeInches(int steps) { return static_cast<float>(ValidNudgeSteps(steps) * kNudgeStep); }

NudgePaneText NudgePane(int steps, bool horizontal, const QString& spinnerHint) {
  NudgePaneText p;
  // The sign is dropped because colour and hint show the direction: -8 steps read as 0.25.
  p.Caption = Vexmo::FloatToStr(std::abs(steps) * kNudgeStep) + " in";
  p.Blinking = steps != 0;
  if (steps < 0) {
    p.Red = true;
    p.Hint = QString("Nudge ") + (horizontal ? "LEFT" : "UP") + spinnerHint;
  } else if (steps > 0) {
    p.Hint = QString("Nudge ") + (horizontal ? "RIGHT" : "DOWN") + spinnerHint;
  }
  return p;
}

}  // namespace fvprint
