#pragma once

#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"

namespace rv {

enum class HttpError {
  None,
  RefusedUrl,  // not http or https, unparsable, or plain http to a host that is not loopback
  Network,     // name resolution, connection, TLS or protocol failure
  Timeout,
  TooLarge,   // the body passed HttpRequest::maxBodyBytes
  File,       // the download file could not be written
  DiskFull,   // the download file could not be written: no space left, or the file-size limit
  Cancelled,  // HttpTransferControl::Cancel
};

// The outcome of one request: a transport error, or the server's answer with its status code.
struct HttpResponse {
  HttpError error = HttpError::None;
  std::string errorText;  // never holds the address or the body
  int status = 0;         // 0 when no answer came
  std::string body;       // empty for downloads to a file
  std::string contentType;
  std::string location;  // the redirect target of an answer that was not followed
  std::vector<HttpHeader> headers;

  bool ok() const { return error == HttpError::None && status >= 200 && status < 300; }
};

}  // namespace rv
