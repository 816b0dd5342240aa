/*
 * Builds requests on top of HttpRequest's defaults and holds the part-file and header-lookup rules
 * that the curl client shares.
 */
#include "platform/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace rv {

HttpRequest HttpRequest::PostJson(std::string url, std::string jsonBody,
                                  std::vector<HttpHeader> headers) {
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = std::move(url);
  request.body = std::move(jsonBody);
  request.headers = std::move(headers);
  // A caller's own content type wins in any letter case: "content-type" in the list keeps the
  // default from being added.
  if (request.Header("Content-Type").empty()) {
    request.headers.push_back({"Content-Type", "application/json"});
  }
  return request;
}

HttpRequest HttpRequest::GetToFile(std::string url, std::filesystem::path file,
                                   std::size_t maxBytes) {
  HttpRequest request;
  request.url = std::move(url);
  request.downloadFile = std::move(file);
  request.maxBodyBytes = maxBytes;
  // Lifts the default 30-second limit, which a large file could exceed.
  request.timeoutSeconds = 0.0;
  return request;
}

HttpRequest HttpRequest::GetWithoutRedirects(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  request.followRedirects = false;
  return request;
}

std::filesystem::path HttpRequest::PartFile(const std::filesystem::path& file) {
  std::filesystem::path part = file;
  // Appends to the full name instead of replacing the extension: "a.zip" gives "a.zip.part".
  part += ".part";
  return part;
}

std::string HttpRequest::FindHeader(const std::vector<HttpHeader>& headers, std::string_view name) {
  const auto sameName = [name](const HttpHeader& header) {
    // The four-iterator form also compares lengths, so "Content" does not match "Content-Type".
    // The casts matter because tolower is undefined for negative char values.
    return std::equal(header.name.begin(), header.name.end(), name.begin(), name.end(),
                      [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) ==
                               std::tolower(static_cast<unsigned char>(b));
                      });
  };
  const auto found = std::find_if(headers.begin(), headers.end(), sameName);
  return found == headers.end() ? std::string() : found->value;
}

}  // namespace rv
