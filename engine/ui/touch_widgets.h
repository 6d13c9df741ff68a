#pragma once
// The on-screen touch widgets: movement stick, turn drag area and touch pads.
#include "engine/ui/touch_drag_area.h"
#include "engine/ui/touch_pad.h"
#include "engine/ui/touch_stick.h"
