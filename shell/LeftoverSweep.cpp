// The start-up sweep's registration. See LeftoverSweep.h.
#include "shell/LeftoverSweep.h"

namespace {

std::function<void()>& Sweep() {
  static std::function<void()> sweep;
  return sweep;
}

}  // namespace

void SetLeftoverSweep(std::function<void()> sweep) { Sweep() = std::move(sweep); }

void RunLeftoverSweep() {
  if (Sweep()) Sweep()();
}
