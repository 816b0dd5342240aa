#pragma once

#include <cstdint>
#include <string_view>

namespace Halvora::Assets {

// The status codes of asset requests, and the message of each.
namespace AssetsRequestStatusCode {
inline constexpr std::int32_t Success = 0;
inline constexpr std::int32_t UnknownError = 1;
inline constexpr std::int32_t ResourceSaveFailed = 100;
inline constexpr std::int32_t NoSpaceOnDisk = 101;
inline constexpr std::int32_t ResourceLoadFailed = 200;
inline constexpr std::int32_t BadWebRequest = 400;
inline constexpr std::int32_t WebRequestCanceled = 401;
inline constexpr std::int32_t AlreadyDownloading = 402;
inline constexpr std::int32_t ClientClosedRequest = 499;
inline constexpr std::int32_t ServerError = 500;

// The message of a code; empty text for a code that has none.
std::string_view GetMessage(std::int32_t statusCode);
}  // namespace AssetsRequestStatusCode

// The status codes of the framework's file downloads.
namespace FileDownloaderStatusCode {
inline constexpr std::int32_t Success = 0;
inline constexpr std::int32_t UnknownError = 1;
inline constexpr std::int32_t Timeout = 2;
inline constexpr std::int32_t FileSaveFailed = 100;
inline constexpr std::int32_t NoSpaceOnDisk = 101;
inline constexpr std::int32_t FileAlreadyExist = 102;
inline constexpr std::int32_t BadWebRequest = 400;
inline constexpr std::int32_t WebRequestCanceled = 401;
inline constexpr std::int32_t ServerError = 500;
}  // namespace FileDownloaderStatusCode

}  // namespace Halvora::Assets
