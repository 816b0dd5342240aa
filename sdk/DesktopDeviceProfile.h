#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/sdks/IDeviceServices.h"

namespace sdk {

// How remote configuration behaves at start on the pretended device.
enum class RemoteConfigStart {
  Starts,   // the bridge starts and fetches from the setting "remote_config.source"
  Fails,    // the bridge answers its start with a failure
  Missing,  // there is no bridge at all (its class cannot be loaded)
};

// The device the desktop program pretends to be, read from a JSON file (`--device FILE`). Every
// key is optional; the defaults are the desktop's own answers: a phone with Google services, no
// advertising tracking, no push service, the attribution answer of the setting
// "attribution.conversion", no system properties, remote configuration that starts.
//
//   {"huaweiOnly": false,
//    "display": {"widthPixels": 1080, "heightPixels": 2340, "xdpi": 400, "ydpi": 400} | null,
//    "advertisingTracking": "limited" | "allowed" | "unsupported",
//    "pushToken": "TEXT",
//    "attribution": "organic" | "non-organic:SOURCE" | "failure" | "never",
//    "campaign": "TEXT",
//    "systemProperties": {"NAME": "VALUE", ...},
//    "remoteConfig": "starts" | "fails" | "missing"}
struct DesktopDeviceProfile {
  enum class Tracking { Limited, Allowed, Unsupported };

  bool huaweiOnly = false;
  // 1080 x 2340 pixels at 400 dpi: a diagonal of about 6.4 inches. None: unreadable.
  std::optional<rv::DisplayMetrics> display = rv::DisplayMetrics{1080, 2340, 400.0f, 400.0f};
  Tracking advertisingTracking = Tracking::Limited;
  std::optional<std::string> pushToken;    // a push-messaging service holding it; none: no service
  std::optional<std::string> attribution;  // none: the setting decides
  std::string campaign;                    // answered with the conversion data when not empty
  std::map<std::string, std::string> systemProperties;
  RemoteConfigStart remoteConfig = RemoteConfigStart::Starts;

  // The profile in the file; none, with a one-line `error` naming the file and the key, when
  // the file cannot be read, is not a JSON object, has an unknown key or a value of the wrong
  // kind.
  static std::optional<DesktopDeviceProfile> Read(const std::filesystem::path& file,
                                                  std::string& error);
  // Gives the current world's built-in advertising-identifier request the profile's tracking
  // answer (an installed request of another kind is left alone). Call it in a new world, before
  // anything asks for the identifier.
  void ApplyAdvertisingIdentifier() const;
  // One line saying what differs from the desktop's own answers ("the desktop" when nothing).
  std::string Describe() const;
};

}  // namespace sdk
