#pragma once

namespace rv {

class GameObject;

// Builds now what the first activation of the subtree (inactive parts included) would build:
// the materials of its renderers and particle systems that code has not set, and the particle
// buffers. Call it at load time for objects that start hidden and are shown during play (hero
// models, effects switched on by a trigger), so that showing them allocates nothing. Runs no
// hook and draws no random number; what the objects do once shown is unchanged.
void PrepareFirstShow(GameObject& root);

}  // namespace rv
