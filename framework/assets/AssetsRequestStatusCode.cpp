#include "framework/assets/AssetsRequestStatusCode.h"

namespace Halvora::Assets::AssetsRequestStatusCode {

std::string_view GetMessage(std::int32_t statusCode) {
  switch (statusCode) {
    case Success:
      return "Loading the resource has loaded successfully.";
    case UnknownError:
      return "Unknown assets request error.";
    case ResourceSaveFailed:
      return "Unknown error while saving the resource on disk.";
    case NoSpaceOnDisk:
      return "Not enough space on disk to save the resource.";
    case ResourceLoadFailed:
      return "Unknown error while loading the resource to memory.";
    case BadWebRequest:
      return "Invalid web request. Check settings of the resource variant in the config.";
    case WebRequestCanceled:
      return "Web request has been cancelled.";
    case AlreadyDownloading:
      return "Already downloading the assets resource by another request.";
    case ClientClosedRequest:
      return "Client closed the request.";
    case ServerError:
      return "Unknown server error.";
    default:
      return {};
  }
}

}  // namespace Halvora::Assets::AssetsRequestStatusCode
