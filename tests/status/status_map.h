#pragma once

// The status lamps every suite here shows: 0 Off, 1 Running, 2 Warning, 3 Fault.

#include "ledstatemap.h"

inline const LedControl::LedStateMap kStatus = LedControl::LedStateMap::StatusLamps();
