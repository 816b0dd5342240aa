/*
 * Turns JSON text into an advert policy, or into an error message if any known field is bad.
 * Fields are read one after another into a policy that starts from the defaults, so the text need
 * only name what differs. The first bad field abandons the whole result, and unknown keys are
 * ignored.
 */
#include "platform/sdks/SimAdPolicy.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace rv {
namespace {

// Carries the message from a failed check to the catch in FromJson, which turns it into the
// returned error.
struct FieldError {
  std::string text;
};

// The bounds are inclusive and apply to a value found in the text; an absent field returns the
// fallback unchecked.
double ReadNumber(const nlohmann::json& object, const char* name, double fallback, double lo,
                  double hi) {
  const auto found = object.find(name);
  if (found == object.end()) return fallback;
  if (!found->is_number()) throw FieldError{std::string("\"") + name + "\" is not a number"};
  const double value = found->get<double>();
  if (!std::isfinite(value) || value < lo || value > hi) {
    throw FieldError{std::string("\"") + name + "\" is out of range"};
  }
  return value;
}

}  // namespace

SimAdPolicyParsed SimAdPolicy::FromJson(const std::string& text) {
  // With exceptions turned off, malformed text yields a discarded value, which is not an object
  // and so fails the next check.
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, false);
  if (!object.is_object())
    return {std::nullopt, "the advert network configuration is not a JSON object"};
  SimAdPolicy policy;
  try {
    constexpr double kLarge = 1e9;
    policy.fillRate = ReadNumber(object, "fillRate", policy.fillRate, 0.0, 1.0);
    policy.loadLatencyMin =
        ReadNumber(object, "loadLatencyMin", policy.loadLatencyMin, 0.0, kLarge);
    // The minimum must be read first, as it is the lower bound here: a minimum of 3 with a maximum
    // of 2 is refused.
    policy.loadLatencyMax =
        ReadNumber(object, "loadLatencyMax", policy.loadLatencyMax, policy.loadLatencyMin, kLarge);
    policy.watchThroughRate =
        ReadNumber(object, "watchThroughRate", policy.watchThroughRate, 0.0, 1.0);
    policy.advertSeconds = ReadNumber(object, "advertSeconds", policy.advertSeconds, 0.0, kLarge);
    policy.rewardDelaySeconds =
        ReadNumber(object, "rewardDelaySeconds", policy.rewardDelaySeconds, -kLarge, kLarge);
    policy.revenueMin = ReadNumber(object, "revenueMin", policy.revenueMin, 0.0, kLarge);
    policy.revenueMax =
        ReadNumber(object, "revenueMax", policy.revenueMax, policy.revenueMin, kLarge);
    // The upper bound is the largest 32-bit unsigned value, which keeps the cast in range. A
    // fraction is cut off, so 7.9 becomes 7.
    policy.seed =
        static_cast<std::uint32_t>(ReadNumber(object, "seed", policy.seed, 0.0, 4294967295.0));
    if (const auto caps = object.find("placementCaps"); caps != object.end()) {
      if (!caps->is_object()) throw FieldError{"\"placementCaps\" is not an object"};
      for (const auto& [placement, cap] : caps->items()) {
        // The type is tested before the value is read, so 3.0 is refused as a non-integer. The
        // limit also keeps the later conversion to int from overflowing.
        if (!cap.is_number_integer() || cap.get<long long>() < 0 ||
            cap.get<long long>() > 1000000) {
          throw FieldError{"\"placementCaps\" holds a cap that is not a whole number >= 0"};
        }
        policy.placementCaps[placement] = cap.get<int>();
      }
    }
    if (const auto networks = object.find("networks"); networks != object.end()) {
      if (!networks->is_array() || networks->empty())
        throw FieldError{"\"networks\" is not a list of names"};
      // A given list replaces the default names instead of adding to them.
      policy.networks.clear();
      for (const auto& name : *networks) {
        if (!name.is_string()) throw FieldError{"\"networks\" is not a list of names"};
        policy.networks.push_back(name.get<std::string>());
      }
    }
  } catch (const FieldError& error) {
    return {std::nullopt, error.text};
  }
  return {policy, {}};
}

}  // namespace rv
