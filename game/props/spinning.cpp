/*
 * Turns the object each frame by speed times the frame's duration, so the rate is independent of
 * frame rate.
 */
#include "game/props/spinning.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/scene/registry.h"

namespace st::game {

void Spinning::Update() { gameObject().transform().Rotate(Vec3(0.0f, speed * Time::deltaTime(), 0.0f)); }

ST_REGISTER(Spinning) { c.Field("speed", &Spinning::speed); }

}  // namespace st::game
