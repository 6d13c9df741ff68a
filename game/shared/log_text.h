#pragma once
// Numbers and positions as the development log writes them: the shortest decimal text that
// reads back as the same float ("0.72", "16", "-3.5"), and vectors as "(x, y)".
#include <string>

#include "engine/core/math.h"

namespace st::game {

std::string LogNumber(float value);
std::string LogVector(const Vec2& v);
std::string LogVector(const Vec3& v);

}  // namespace st::game
