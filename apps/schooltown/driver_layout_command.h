#pragma once
// {"cmd":"layout"}: the screen-space UI as laid out now, for checks that need no picture:
// {"ok":true,"width":W,"height":H,"rects":[{"path":P,"rect":[x,y,w,h],"button":bool,
// "text":T,"needs":[w,h]}]} for every shown object with a UiRect on a screen canvas, in
// drawing order; rects are screen pixels (top left, y down). Texts add what they need at their
// font size: the unwrapped width for a text that does not wrap, its rectangle's width (or less)
// for one that does, and the height of its lines at that width.
#include "apps/schooltown/driver.h"

namespace st::app {

void AddLayoutCommand(Driver& driver, Engine& engine);

}  // namespace st::app
