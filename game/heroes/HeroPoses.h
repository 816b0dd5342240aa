#pragma once

namespace rv {
class World;
}

namespace game {

// Gives the world's front end a draw-time pose for each state of the heroes' animators
// (rv::StatePoses): running, flying, swimming, climbing, swinging, sliding, the laser's recoil,
// the smash's lunge, and the victory hops and defeat slump of the result. Idle and unknown states
// are drawn unposed. Call when a world for the game is set up; safe to call more than once.
void AddHeroPoses(rv::World& world);

}  // namespace game
