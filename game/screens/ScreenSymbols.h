#pragma once

namespace rv {
class World;
}

namespace game {

// The sprite names of the screens' own symbols.
inline constexpr const char* kVideoSprite = "icons/video.png";

// Gives the screens' symbols their flat figures (rv::SpriteFigures): the video offer's symbol, a
// red screen with a white play triangle, and the teaching figures (TeachingSymbols.h). Call when a
// world for the game is set up.
void AddScreenSymbols(rv::World& world);

}  // namespace game
