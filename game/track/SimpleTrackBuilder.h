#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace game {

class SimpleTrackSegment;

// Assembles a straight track from segment templates laid end to end (one start, numSegments
// middles, one end), as children of the builder, starting at the builder's position. Derived
// builders answer which template goes where; this class lays them out, avoids the same middle
// template twice in a row, and measures progress along x. Holds at most one built track.
// Main thread only.
class SimpleTrackBuilder : public rv::Component {
 public:
  enum class SegmentPosition : std::int32_t { START = 0, MIDDLE = 1, END = 2 };

  struct Context {
    int numSegments = 5;  // middle segments
    int seed = 0;         // reseeds the shared generator for the segment choice
  };

  // Redraws of a middle template that repeats the previous one before the repeat is accepted.
  static constexpr int kMaxRedraws = 200;

  // The template for that position; none when nothing can be chosen (the piece is left out).
  virtual rv::TemplateRef SelectSegment(SegmentPosition position, int index);
  // Called with each piece's copy once it is placed.
  virtual void OnBuiltStartSegment(SimpleTrackSegment& segment);
  virtual void OnBuiltMiddleSegment(SimpleTrackSegment& segment);
  virtual void OnBuiltEndSegment(SimpleTrackSegment& segment);

  // Destroys every built piece (at the end of the frame) and forgets them.
  void ClearTrack();
  // Builds a new track; does not clear the old one (call ClearTrack first).
  void BuildTrack(const Context& context);
  // The node's x between the track's start and the start of its end segment, clamped to [0, 1];
  // 0 when the two coincide.
  float GetProgress(const rv::GameObject& node) const;

  const glm::vec3& trackStartPosition() const { return startPos; }
  const glm::vec3& trackEndPosition() const { return endPos; }
  const std::vector<rv::Ref<rv::GameObject>>& track() const { return builtTrack; }

 protected:
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  std::vector<rv::Ref<rv::GameObject>> builtTrack;  // owned: children of the builder, build order

 private:
  rv::TemplateRef ChooseMiddle(int index, const rv::TemplateRef& previous);
  void PlacePiece(const rv::Template& tpl, SegmentPosition position, glm::vec3& cursor);
};

}  // namespace game
