#pragma once

#include <string>
#include <vector>

namespace rv {

// The Facebook Audience Network settings class ("com.facebook.ads.AdSettings"). Main thread only.
class IAudienceNetworkSettings {
 public:
  virtual ~IAudienceNetworkSettings() = default;
  // "setDataProcessingOptions": an empty option list means no limited data use.
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                        int state) = 0;
};

// Records the calls (desktop and tests).
class RecordingAudienceNetworkSettings final : public IAudienceNetworkSettings {
 public:
  struct Call {
    std::vector<std::string> options;
    int country = 0;
    int state = 0;
  };
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                int state) override {
    calls.push_back({options, country, state});
  }
  std::vector<Call> calls;
};

}  // namespace rv
