/*
 * Holds the settings of each cross-promotion format: the placement used by default and how many
 * adverts have their files fetched in advance. ReadFields is virtual so that a format with
 * settings of its own can read them too.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Halvora {
class JsonFieldReader;
}

namespace Halvora::CrossPromo {

// What the embedded square does when clicked.
enum class EmbeddedSquareBehaviourOnClick : std::int32_t {
  DoNothing = 0,
  ShowNextVideo = 1,
  Hide = 2
};

// Settings of one advert format, part of the "CrossPromo" node.
struct AdUnitConfiguration {
  virtual ~AdUnitConfiguration() = default;
  std::string defaultPlacementIdentifier = "default";
  std::int32_t adsDownloadedInAdvance = 1;

  virtual void ReadFields(const JsonFieldReader& fields);
};

struct EmbeddedSquareAdUnitConfiguration : AdUnitConfiguration {
  // Set in the body because a constructor's initialiser list cannot name a member of the base.
  EmbeddedSquareAdUnitConfiguration() { adsDownloadedInAdvance = 2; }
  EmbeddedSquareBehaviourOnClick behaviourOnClick = EmbeddedSquareBehaviourOnClick::ShowNextVideo;

  void ReadFields(const JsonFieldReader& fields) override;
};

struct BannerAdUnitConfiguration : AdUnitConfiguration {};
struct InterstitialConfiguration : AdUnitConfiguration {};
struct RewardedConfiguration : AdUnitConfiguration {};

}  // namespace Halvora::CrossPromo
