// The nudge values of computer-drawn forms: steps of 1/32 inch, -16..16, positive right and
// down, kept as the preferences OHOffset and OVOffset. The drivers add the inches to the left
// and top of every template they place; the nudge window shows each value through NudgePane.
#pragma once

#include <QString>

namespace fvprint {

constexpr double kNudgeStep = 0.03125;
// A stored value out of -16..16 reads as 0.
int ValidNudgeSteps(int steps);
float NudgeInches(int steps);

struct NudgePaneText {
  QString Caption;  // "0.5 in"
  bool Red = false;
  QString Hint;  // "Nudge LEFT|Horizontal nudge", empty at 0
  bool Blinking = false;
};
// spinnerHint is the spinner's own hint ("|Horizontal nudge").
NudgePaneText NudgePane(int steps, bool horizontal, const QString& spinnerHint);

}  // namespace fvprint
