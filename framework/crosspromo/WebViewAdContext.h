#pragma once

#include <functional>
#include <string>

namespace Halvora::CrossPromo {

class CrossPromoService;

// What a web-view advert reaches through its controller. The controller owns it (shared) and
// the adverts hold it weakly, so an advert the game keeps after the service is gone finds it
// expired and does nothing more with the service. Main thread.
struct WebViewAdContext {
  CrossPromoService* service = nullptr;
  // Drops the advert with that identifier from the controller's map.
  std::function<void(const std::string& identifier)> forget;
};

}  // namespace Halvora::CrossPromo
