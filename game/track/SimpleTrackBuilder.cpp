/*
 * Lays out a track by asking SelectSegment for one template per index and moving a cursor along as
 * each copy is placed. BuildTrack drives the loop, ChooseMiddle filters out immediate repeats, and
 * PlacePiece creates the copy, calls the matching hook and advances the cursor. The start and end
 * positions recorded on the way are what GetProgress measures against later.
 */
#include "game/track/SimpleTrackBuilder.h"

#include <algorithm>

#include "game/track/SimpleTrackSegment.h"
#include "platform/engine/Console.h"
#include "platform/engine/Random.h"
#include "platform/engine/Template.h"
#include "platform/engine/World.h"

namespace game {

rv::TemplateRef SimpleTrackBuilder::SelectSegment(SegmentPosition, int) {
  rv::Console::Error(
      "You are using the base SimpleTrackBuilder class! You should inherit from this class for "
      "your track builder",
      &gameObject());
  return nullptr;
}

void SimpleTrackBuilder::OnBuiltStartSegment(SimpleTrackSegment&) {}
void SimpleTrackBuilder::OnBuiltMiddleSegment(SimpleTrackSegment&) {}
void SimpleTrackBuilder::OnBuiltEndSegment(SimpleTrackSegment&) {}

void SimpleTrackBuilder::ClearTrack() {
  for (const auto& piece : builtTrack) world().Destroy(piece);
  builtTrack.clear();
}

void SimpleTrackBuilder::BuildTrack(const Context& context) {
  // Seeding has to come before the first SelectSegment call, so that choices drawn from the shared
  // generator repeat for the same seed.
  rv::Random::Shared().InitState(static_cast<std::uint32_t>(context.seed));
  glm::vec3 cursor = transform().position();
  startPos = endPos = cursor;
  rv::TemplateRef previous;
  // With numSegments 5 the index runs from 0 to 6: 0 is the start, 1 to 5 are middles and 6 is the
  // end.
  for (int index = 0; index <= context.numSegments + 1; ++index) {
    SegmentPosition position = SegmentPosition::MIDDLE;
    rv::TemplateRef chosen;
    if (index == 0) {
      position = SegmentPosition::START;
      chosen = SelectSegment(position, 0);
    } else if (index <= context.numSegments) {
      chosen = ChooseMiddle(index, previous);
    } else {
      position = SegmentPosition::END;
      chosen = SelectSegment(position, index);
    }
    // A skipped piece changes neither cursor nor previous, so the next one takes its place and is
    // compared with the last piece actually chosen.
    if (chosen == nullptr) continue;  // SelectSegment has reported why
    PlacePiece(*chosen, position, cursor);
    // The end piece is left out, so endPos stays at the point where that piece begins.
    if (position != SegmentPosition::END) endPos = cursor;
    previous = chosen;
  }
}

rv::TemplateRef SimpleTrackBuilder::ChooseMiddle(int index, const rv::TemplateRef& previous) {
  rv::TemplateRef chosen = SelectSegment(SegmentPosition::MIDDLE, index);
  // The first middle is compared with the start template too, as previous already holds it. A null
  // choice ends the loop at once.
  for (int redraw = 0; chosen != nullptr && chosen == previous; ++redraw) {
    // Reached after the first choice and 200 redraws; the repeated template is then kept, so the
    // track does not lose a piece.
    if (redraw == kMaxRedraws) {
      rv::Console::Error(
          "The track builder reached an infinite loop when trying to find a different segment to "
          "the last one",
          &gameObject());
      break;
    }
    chosen = SelectSegment(SegmentPosition::MIDDLE, index);
  }
  return chosen;
}

void SimpleTrackBuilder::PlacePiece(const rv::Template& tpl, SegmentPosition position,
                                    glm::vec3& cursor) {
  rv::GameObject& copy = rv::Instantiate(world(), tpl, &transform(), true);
  copy.transform().SetPosition(cursor);
  // Stored before the marker check, so ClearTrack also removes a copy that fails it.
  builtTrack.emplace_back(copy);
  auto* segment = copy.GetComponent<SimpleTrackSegment>();
  if (segment == nullptr || !segment->HasMarkers()) {
    rv::Console::Error("Track segment template '" + tpl.path() +
                           "' needs a SimpleTrackSegment with a startPoint and an endPoint",
                       &copy);
    return;
  }
  switch (position) {
    case SegmentPosition::START:
      OnBuiltStartSegment(*segment);
      break;
    case SegmentPosition::MIDDLE:
      OnBuiltMiddleSegment(*segment);
      break;
    case SegmentPosition::END:
      OnBuiltEndSegment(*segment);
      break;
  }
  // The markers are read after the hook has run, so a hook that moves them also shifts the next
  // piece.
  cursor += segment->Advance();
}

float SimpleTrackBuilder::GetProgress(const rv::GameObject& node) const {
  const float span = endPos.x - startPos.x;
  // Guards the division below. A track running towards negative x still works: from 0 to -40, a
  // node at -10 gives 0.25.
  if (span == 0.0f) return 0.0f;
  return std::clamp((node.transform().position().x - startPos.x) / span, 0.0f, 1.0f);
}

}  // namespace game
