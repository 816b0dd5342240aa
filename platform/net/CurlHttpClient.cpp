/*
 * Runs HTTP transfers on one worker thread around a curl multi handle. Send wraps the request and
 * callback in a Transfer and queues it; the worker checks and configures it, moves it to the
 * running map and lets curl feed the static callbacks, which receive the Transfer as their user
 * pointer. A transfer that ran passes through Finish, which turns curl's result into a response,
 * and then Deliver, which hands the callback to the poster; one that cannot start goes straight to
 * Deliver. The mutex guards just the queue and the stop flag, and the destructor touches the
 * running map only after joining the worker.
 */
#include "platform/net/CurlHttpClient.h"

#include <curl/curl.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/net/UrlPolicy.h"

namespace rv {
namespace {

// Upper bound of one wait in Run; curl_multi_wakeup ends the wait early, so new requests and
// cancels do not sit it out.
constexpr int kPollMilliseconds = 1000;

// 2.5 gives 2500. Zero or less gives 0, which curl takes as no limit for the whole transfer but as
// its built-in default for connecting.
long Milliseconds(double seconds) {
  return seconds > 0.0 ? static_cast<long>(seconds * 1000.0) : 0L;
}

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Header lines arrive with their line ending, so " text/html\r\n" becomes "text/html"; text of
// blanks alone becomes empty.
std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// One request on its way: the curl handle and everything curl writes into while it runs.
struct Transfer {
  HttpRequest request;
  HttpCallback callback;
  HttpResponse response;
  CURL* easy = nullptr;
  // Curl keeps a pointer to this list rather than a copy, so it must live as long as the transfer.
  curl_slist* headerList = nullptr;
  std::FILE* file = nullptr;
  std::filesystem::path partFile;
  std::size_t fileBytes = 0;
  // The write callback can only tell curl to stop, not why; these flags keep the reason for
  // Finish.
  bool bodyTooLarge = false;
  bool fileFailed = false;
  int fileErrno = 0;  // why the download file failed

  // A download still open here was cut off (the client went away): its partial file goes too.
  ~Transfer() {
    if (file) {
      std::fclose(file);
      std::error_code ignored;
      std::filesystem::remove(partFile, ignored);
    }
    if (headerList) curl_slist_free_all(headerList);
    if (easy) curl_easy_cleanup(easy);
  }
};

// Returning fewer bytes than were offered makes curl end the transfer. A chunk that would cross
// the limit is dropped whole: with a limit of 10 and 8 bytes held, 4 more are refused, while 2
// more still fit.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  if (transfer.file) {
    if (transfer.fileBytes + bytes > transfer.request.maxBodyBytes) {
      transfer.bodyTooLarge = true;
      return 0;
    }
    transfer.fileBytes += bytes;
    if (std::fwrite(data, 1, bytes, transfer.file) != bytes) {
      transfer.fileFailed = true;
      // Saved at once, because later library calls may overwrite errno before Finish reads it.
      transfer.fileErrno = errno;
      return 0;
    }
    return bytes;
  }
  if (transfer.response.body.size() + bytes > transfer.request.maxBodyBytes) {
    transfer.bodyTooLarge = true;
    return 0;
  }
  transfer.response.body.append(data, bytes);
  return bytes;
}

std::size_t WriteHeader(char* data, std::size_t size, std::size_t count, void* user) {
  auto& headers = static_cast<Transfer*>(user)->response.headers;
  const std::string line(data, size * count);
  if (line.rfind("HTTP/", 0) == 0) {
    headers.clear();  // a new answer begins (after a redirect or an interim answer)
  } else if (const auto colon = line.find(':'); colon != std::string::npos) {
    headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
  }
  return size * count;
}

// Installed only for requests with a control, so the dereference holds. A non-zero return makes
// curl end the transfer with CURLE_ABORTED_BY_CALLBACK.
int ReportProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t) {
  const auto& control = *static_cast<Transfer*>(user)->request.control;
  if (control.cancelled()) return 1;
  control.ReportProgress(static_cast<std::uint64_t>(received), static_cast<std::uint64_t>(total));
  return 0;
}

bool IsDiskFull(int error) { return error == ENOSPC || error == EFBIG || error == EDQUOT; }

}  // namespace

struct CurlHttpClient::Impl {
  explicit Impl(MainThreadPoster postToMain) : poster(std::move(postToMain)) {
    InitialiseCurlOnce();
    // The multi handle must exist before the worker starts, since Run uses it without a lock.
    multi = curl_multi_init();
    worker = std::thread([this] { Run(); });
  }

  ~Impl() {
    {
      std::lock_guard lock(mutex);
      // Set before the wakeup, so that the worker finds it when its poll returns.
      stopping = true;
    }
    curl_multi_wakeup(multi);
    worker.join();
    for (auto& transfer : queued) Detach(*transfer);
    for (auto& [easy, transfer] : running) {
      // A control may outlive this client, and its waker holds the multi handle, so it is detached
      // before that handle is destroyed.
      Detach(*transfer);
      // Easy handles must leave the multi handle before running.clear() cleans them up.
      curl_multi_remove_handle(multi, easy);
    }
    running.clear();
    curl_multi_cleanup(multi);
  }

  void Enqueue(std::unique_ptr<Transfer> transfer) {
    {
      std::lock_guard lock(mutex);
      queued.push_back(std::move(transfer));
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a
    // request queued just after the swap in Run is not left waiting.
    curl_multi_wakeup(multi);
  }

  void Run() {
    while (true) {
      std::deque<std::unique_ptr<Transfer>> starting;
      {
        std::lock_guard lock(mutex);
        if (stopping) return;
        // Takes the whole queue in one step, so that starting transfers does not hold up Enqueue.
        starting.swap(queued);
      }
      for (auto& transfer : starting) Start(std::move(transfer));
      // Runs after the starts, so it also catches a cancel that came between Start's check and the
      // setting of the waker.
      AbortCancelled();
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      CollectFinished();
      curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
  }

  void Start(std::unique_ptr<Transfer> transfer) {
    if (transfer->request.control) {
      if (transfer->request.control->cancelled()) {
        transfer->response.error = HttpError::Cancelled;
        transfer->response.errorText = "the transfer was cancelled";
        Deliver(std::move(transfer));
        return;
      }
      transfer->request.control->SetWaker(
          [multiHandle = multi] { curl_multi_wakeup(multiHandle); });
    }
    const UrlVerdict verdict = UrlPolicy::Check(transfer->request.url);
    if (!verdict.allowed) {
      transfer->response.error = HttpError::RefusedUrl;
      transfer->response.errorText = verdict.reason;
      Deliver(std::move(transfer));
      return;
    }
    if (!Configure(*transfer, verdict.loopback)) {
      Deliver(std::move(transfer));
      return;
    }
    // Read before the move below empties the pointer.
    CURL* easy = transfer->easy;
    running.emplace(easy, std::move(transfer));
    curl_multi_add_handle(multi, easy);
  }

  // False when the transfer cannot start (its response says why).
  static bool Configure(Transfer& transfer, bool loopback) {
    const HttpRequest& request = transfer.request;
    transfer.easy = curl_easy_init();
    if (!transfer.easy) {
      transfer.response.error = HttpError::Network;
      transfer.response.errorText = "cannot create a transfer";
      return false;
    }
    if (!request.downloadFile.empty() && !OpenPartFile(transfer)) return false;
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its time-outs, which do not suit a process with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // "*" turns proxies off for every host, including those set in the environment; through a
    // proxy, a loopback address would mean the proxy's own machine.
    if (loopback) curl_easy_setopt(easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(request.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(request.timeoutSeconds));
    // Acts on the announced length; WriteBody counts the bytes that really arrive. Finish reports
    // both as TooLarge.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(request.maxBodyBytes));
    if (request.followRedirects) {
      curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(request.maxRedirects));
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    }
    if (request.method == HttpMethod::Post) {
      curl_easy_setopt(easy, CURLOPT_POST, 1L);
      // Must come before COPYPOSTFIELDS, which copies this many bytes; without it curl would stop
      // at the first null byte in the body.
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                       static_cast<curl_off_t>(request.body.size()));
      curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
    }
    for (const HttpHeader& header : request.headers) {
      transfer.headerList =
          curl_slist_append(transfer.headerList, (header.name + ": " + header.value).c_str());
    }
    // An empty Expect header stops curl from asking for a "100 Continue" and waiting for it before
    // it sends a larger body.
    transfer.headerList = curl_slist_append(transfer.headerList, "Expect:");
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headerList);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteBody);
    // The raw pointer stays valid while the owning unique_ptr moves between containers, as the
    // Transfer itself does not move.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &WriteHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
    if (request.control) {
      curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
      curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    }
    return true;
  }

  static bool OpenPartFile(Transfer& transfer) {
    transfer.partFile = HttpRequest::PartFile(transfer.request.downloadFile);
    std::error_code ignored;
    // A failure here is not reported by itself: the open below then fails and sets the error.
    std::filesystem::create_directories(transfer.partFile.parent_path(), ignored);
    transfer.file = std::fopen(transfer.partFile.c_str(), "wb");
    if (transfer.file) return true;
    transfer.response.error = HttpError::File;
    transfer.response.errorText = "the download file cannot be created";
    return false;
  }

  // Transfers whose control was cancelled end now, not at their next byte.
  void AbortCancelled() {
    for (auto it = running.begin(); it != running.end();) {
      const auto& control = it->second->request.control;
      if (!control || !control->cancelled()) {
        ++it;
        continue;
      }
      curl_multi_remove_handle(multi, it->first);
      std::unique_ptr<Transfer> transfer = std::move(it->second);
      it = running.erase(it);
      // Curl has given no result for this transfer, so the code that Finish maps to Cancelled is
      // supplied here.
      Finish(*transfer, CURLE_ABORTED_BY_CALLBACK);
      Deliver(std::move(transfer));
    }
  }

  void CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      // Copied before the handle is removed, because the message does not survive the removal.
      const CURLcode code = message->data.result;
      curl_multi_remove_handle(multi, easy);
      auto found = running.find(easy);
      if (found == running.end()) continue;
      std::unique_ptr<Transfer> transfer = std::move(found->second);
      running.erase(found);
      Finish(*transfer, code);
      Deliver(std::move(transfer));
    }
  }

  static void Finish(Transfer& transfer, CURLcode code) {
    HttpResponse& response = transfer.response;
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    response.status = static_cast<int>(status);
    const char* redirect = nullptr;
    if (curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &redirect) == CURLE_OK &&
        redirect) {
      response.location = redirect;
    }
    response.contentType = HttpRequest::FindHeader(response.headers, "Content-Type");
    // The flags are tested before the code: curl reports a refused write as a plain write error,
    // which would otherwise end up as Network. A 404 answer with CURLE_OK sets no error; only its
    // status makes ok() false.
    if (transfer.bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      response.error = HttpError::TooLarge;
      response.errorText = "the answer is larger than the limit of " +
                           std::to_string(transfer.request.maxBodyBytes) + " bytes";
    } else if (transfer.fileFailed) {
      response.error = IsDiskFull(transfer.fileErrno) ? HttpError::DiskFull : HttpError::File;
      response.errorText = "the download file cannot be written";
    } else if (code == CURLE_ABORTED_BY_CALLBACK && transfer.request.control &&
               transfer.request.control->cancelled()) {
      response.error = HttpError::Cancelled;
      response.errorText = "the transfer was cancelled";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      response.error = HttpError::Timeout;
      response.errorText = curl_easy_strerror(code);
    } else if (code != CURLE_OK) {
      response.error = HttpError::Network;
      response.errorText = curl_easy_strerror(code);
    }
    // Comes last, because it reads the error and status set above to decide whether the file is
    // kept.
    if (transfer.file) FinishDownload(transfer);
  }

  static void FinishDownload(Transfer& transfer) {
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool written = std::fclose(transfer.file) == 0;
    const int closeErrno = written ? 0 : errno;
    // Keeps ~Transfer from closing the file a second time.
    transfer.file = nullptr;
    std::error_code error;
    if (written && transfer.response.ok()) {
      std::filesystem::rename(transfer.partFile, transfer.request.downloadFile, error);
      if (!error) return;
      transfer.response.error = HttpError::File;
      transfer.response.errorText = "the download file cannot be moved into place";
    } else if (!written && transfer.response.error == HttpError::None) {
      transfer.response.error = IsDiskFull(closeErrno) ? HttpError::DiskFull : HttpError::File;
      transfer.response.errorText = "the download file cannot be written";
    }
    // Reached on every outcome but a successful rename. A 404 answer, for example, has its body
    // deleted here and leaves an existing download file untouched.
    std::filesystem::remove(transfer.partFile, error);
  }

  static void Detach(Transfer& transfer) {
    if (transfer.request.control) transfer.request.control->SetWaker({});
  }

  // The callback and response move into the posted task, so they do not depend on the Transfer,
  // which is destroyed on return.
  void Deliver(std::unique_ptr<Transfer> transfer) {
    Detach(*transfer);
    if (!transfer->callback) return;
    poster([callback = std::move(transfer->callback), response = std::move(transfer->response)] {
      callback(response);
    });
  }

  MainThreadPoster poster;
  CURLM* multi = nullptr;
  std::mutex mutex;
  std::deque<std::unique_ptr<Transfer>> queued;        // under mutex
  bool stopping = false;                               // under mutex
  // Keyed by easy handle, which is how curl's messages name a transfer.
  std::map<CURL*, std::unique_ptr<Transfer>> running;  // worker thread only
  std::thread worker;
};

CurlHttpClient::CurlHttpClient(MainThreadPoster poster)
    : impl_(std::make_unique<Impl>(std::move(poster))) {}

// Defined here because unique_ptr needs the complete Impl to delete it.
CurlHttpClient::~CurlHttpClient() = default;

// Returns without waiting; even a refused address is reported through the callback.
void CurlHttpClient::Send(HttpRequest request, HttpCallback callback) {
  auto transfer = std::make_unique<Transfer>();
  transfer->request = std::move(request);
  transfer->callback = std::move(callback);
  impl_->Enqueue(std::move(transfer));
}

}  // namespace rv
