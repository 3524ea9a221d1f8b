// Default main-window services of the data module.
#include "core/fvdm/MainServices.h"

#include <cstdlib>

namespace fvdm {

void IMainServices::TerminateProgram(int exitCode) { std::exit(exitCode); }

}  // namespace fvdm
