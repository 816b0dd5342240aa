/*
 * Binds the names used in scene data to the track components and their member pointers.
 */
#include "game/track/TrackTypes.h"

#include "game/track/RizuvIzerTrackBuilder.h"
#include "game/track/SimpleTrackSegment.h"
#include "game/track/SimpleVectorPath.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterTrackTypes(rv::TypeRegistry& registry) {
  // The strings are independent of the C++ identifiers: renaming a member leaves them as they are,
  // while changing a string changes the name that scene data has to use.
  registry.Component<SimpleTrackSegment>("SimpleTrackSegment")
      .Field("startPoint", &SimpleTrackSegment::startPoint)
      .Field("endPoint", &SimpleTrackSegment::endPoint);
  registry.Component<RizuvIzerTrackBuilder>("RizuvIzerTrackBuilder")
      .Field("startSegment", &RizuvIzerTrackBuilder::startSegment)
      .Field("endSegment", &RizuvIzerTrackBuilder::endSegment)
      .Field("SpawnPiecesForEachHero", &RizuvIzerTrackBuilder::SpawnPiecesForEachHero);
  registry.Component<SimpleVectorPath>("SimpleVectorPath")
      .Field("points", &SimpleVectorPath::points);
}

}  // namespace game
