// Test support for the helper unit's tests: readable QString values in failure messages.
#pragma once

#include "tests/common/QtPrinters.h"
