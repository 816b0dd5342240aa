#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/crosspromo/IAd.h"
#include "framework/crosspromo/WaterfallEntry.h"

namespace Halvora::CrossPromo {

// The controller of one advert format: its per-placement ad queues and the adverts it hands out.
// Main thread.
class IAdUnitController {
 public:
  virtual ~IAdUnitController() = default;
  // False until the first catalogue of the format arrived; never false again afterwards.
  virtual bool IsAvailable() const = 0;
  virtual void Initialize() = 0;
  virtual void Deinitialize() = 0;
  // A new advert object for the placement, or null when nothing is ready.
  virtual std::shared_ptr<IAd> GetAdForPlacement(const std::string& placement) = 0;
  // Replaces the format's queues with the catalogue's and starts the advance downloads. An entry
  // without a "video" content address fails the whole delivery with KeyNotFoundError before
  // anything changes: the earlier queues stay, no download starts, availability is as it was.
  virtual void SetWaterfallsData(const std::vector<WaterfallEntry>& entries) = 0;
  virtual bool IsAdAvailableForPlacement(const std::string& placement) = 0;
  // Moves the placement's rotation on (after an impression) and fetches the next files.
  virtual void AdvanceQueue(const std::string& placement) = 0;
};

}  // namespace Halvora::CrossPromo
