// The start-up sweep of what killed runs left behind outside the TEMP run folders: the private
// new copies (core/vexmo/PrivateCopies.h) beside the files they were to replace. The subsystems
// that write such copies live above the shell, so the program supplies the sweep; the main
// window runs it at every start once the work folders are known.
#pragma once

#include <functional>

void SetLeftoverSweep(std::function<void()> sweep);
void RunLeftoverSweep();
