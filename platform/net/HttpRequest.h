#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpTransferControl.h"

namespace rv {

enum class HttpMethod { Get, Post };

struct HttpHeader {
  std::string name;
  std::string value;
  bool operator==(const HttpHeader&) const = default;
};

// One HTTP request. Only http and https addresses are sent, and plain http only to loopback
// hosts (see UrlPolicy).
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url;
  std::vector<HttpHeader> headers;
  std::string body;  // POST only
  // Redirects are followed to https addresses only, at most maxRedirects times.
  bool followRedirects = true;
  int maxRedirects = 5;
  // When set, the response body goes to this file instead of memory (GET only). It is written
  // as PartFile(file) and renamed over the file only for a 2xx answer.
  std::filesystem::path downloadFile;
  double connectTimeoutSeconds = 10.0;
  double timeoutSeconds = 30.0;  // the whole transfer; 0 means no limit
  // A body that grows past this, in memory or in the download file, ends the transfer with
  // HttpError::TooLarge (and no file); an announced length past it is refused before any byte.
  std::size_t maxBodyBytes = 8u * 1024u * 1024u;
  // Optional: progress reports and cancelling while the transfer runs.
  std::shared_ptr<HttpTransferControl> control;

  static HttpRequest PostJson(std::string url, std::string jsonBody,
                              std::vector<HttpHeader> headers = {});
  // A download without a total time limit, of at most `maxBytes`; the connect time-out still
  // applies.
  static HttpRequest GetToFile(std::string url, std::filesystem::path file, std::size_t maxBytes);
  // The first answer is returned as it is; a redirect's target is in HttpResponse::location.
  static HttpRequest GetWithoutRedirects(std::string url);
  // Where a download to `file` is written while it runs: "<file>.part".
  static std::filesystem::path PartFile(const std::filesystem::path& file);

  // The value of the first header with that name (case-insensitive), or empty text.
  std::string Header(std::string_view name) const { return FindHeader(headers, name); }
  static std::string FindHeader(const std::vector<HttpHeader>& headers, std::string_view name);
};

}  // namespace rv
