#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rv {

struct SimAdPolicyParsed;

// How the simulated advert network behaves when no script says otherwise. Every time is in
// seconds of real time.
struct SimAdPolicy {
  double fillRate = 0.8;        // share of loads that succeed
  double loadLatencyMin = 0.5;  // a load answers after a uniform time in [min, max]
  double loadLatencyMax = 2.0;
  double watchThroughRate = 0.7;  // share of headless full-screen adverts watched to the end
  double advertSeconds = 5.0;     // how long a full-screen advert plays
  double rewardDelaySeconds =
      -0.3;  // the reward, relative to the end of the video (negative: before the close)
  double revenueMin = 0.002;  // revenue per impression, uniform in [min, max], in USD
  double revenueMax = 0.02;
  std::map<std::string, int> placementCaps;  // at most this many shows per placement in a process
  std::vector<std::string> networks{"SimNetwork"};
  std::uint32_t seed = 1;

  // Reads a JSON object with the field names above; missing fields keep their defaults. Rates
  // must lie in [0, 1], times and revenues must be finite and not negative (the reward delay may
  // be negative) and each minimum at most its maximum; anything else is an error naming the field.
  static SimAdPolicyParsed FromJson(const std::string& text);
};

struct SimAdPolicyParsed {
  std::optional<SimAdPolicy> policy;
  std::string error;
};

}  // namespace rv
