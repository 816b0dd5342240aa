/*
 * Loads a catalogue once per Initialize and pushes its entries into the format controllers. The
 * configured location decides the path: a web address goes through the shared HTTP client and
 * finishes later in a callback, anything else is read as a file at once. Both paths meet in
 * Deliver, which parses the text and hands out the entries format by format. The alive_ token ties
 * a pending download to the Initialize that started it.
 */
#include "framework/crosspromo/FileWaterfallsSource.h"

#include <fstream>
#include <sstream>

#include "framework/core/Configuration.h"
#include "framework/crosspromo/CrossPromoConfigNode.h"
#include "framework/crosspromo/KeyNotFoundError.h"
#include "framework/logging/Log.h"
#include "framework/utility/ThreadUtility.h"
#include "platform/net/CurlHttpClient.h"

namespace Halvora::CrossPromo {
namespace {

// One slot serves every source in the process. While it is empty, also after
// SetHttpClient(nullptr), the next request creates the default client.
std::shared_ptr<rv::IHttpClient>& HttpClientSlot() {
  static std::shared_ptr<rv::IHttpClient> client;
  return client;
}

std::shared_ptr<rv::IHttpClient> HttpClient() {
  std::shared_ptr<rv::IHttpClient>& client = HttpClientSlot();
  if (!client) {
    client = std::make_shared<rv::CurlHttpClient>([](std::function<void()> work) {
      Utility::ThreadUtility::ExecuteOnMainThread(std::move(work));
    });
  }
  return client;
}

bool IsWebAddress(const std::string& location) {
  return location.rfind("http://", 0) == 0 || location.rfind("https://", 0) == 0;
}

CatalogueSettings ReadSettings() {
  const std::shared_ptr<Configuration> configuration = Configuration::Current();
  // Missing configuration gives empty settings, which Initialize then logs as a missing location.
  if (!configuration || !configuration->HasKey(CrossPromoConfigNode::kConfigNodeKey)) return {};
  return configuration->GetNode<CrossPromoConfigNode>()->catalogue;
}

}  // namespace

void FileWaterfallsSource::SetHttpClient(std::shared_ptr<rv::IHttpClient> client) {
  HttpClientSlot() = std::move(client);
}

FileWaterfallsSource::FileWaterfallsSource() = default;

FileWaterfallsSource::~FileWaterfallsSource() = default;

void FileWaterfallsSource::Initialize(AdControllerLookup getAdController) {
  getAdController_ = std::move(getAdController);
  // A fresh token also expires the one before it, so a download begun by an earlier Initialize is
  // dropped.
  alive_ = std::make_shared<bool>(true);
  CatalogueSettings settings;
  try {
    settings = ReadSettings();
  } catch (const std::exception& error) {
    HLOG_ERROR_FORMAT("[CP] Could not read the catalogue settings: {0}", error.what());
    return;
  }
  if (settings.location.empty()) {
    HLOG_ERROR("[CP] The file catalogue source has no catalogue location.");
  } else if (IsWebAddress(settings.location)) {
    LoadRemote(settings.location);
  } else {
    // A file needs the configured base address for its creatives, while a downloaded catalogue
    // uses its own address as the base.
    LoadFile(settings.location, settings.creativesBaseUrl);
  }
}

void FileWaterfallsSource::Deinitialize() {
  alive_.reset();
  getAdController_ = nullptr;
}

void FileWaterfallsSource::LoadFile(const std::string& path, const std::string& baseUrl) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    HLOG_ERROR_FORMAT("[CP] Could not read the catalogue file {0}", path);
    return;
  }
  std::ostringstream text;
  text << file.rdbuf();
  Deliver(text.str(), baseUrl);
}

void FileWaterfallsSource::LoadRemote(const std::string& url) {
  const std::weak_ptr<bool> alive = alive_;
  rv::HttpRequest request;
  request.url = url;
  // The limit is 4 * 1024 * 1024 = 4,194,304 bytes.
  request.maxBodyBytes = 4u * 1024u * 1024u;
  HttpClient()->Send(std::move(request), [this, alive, url](const rv::HttpResponse& response) {
    if (!alive.lock()) return;  // deinitialised meanwhile: `this` may be gone
    if (!response.ok()) {
      HLOG_ERROR_FORMAT("[CP] Could not download the catalogue {0}: status {1} {2}", url,
                        response.status, response.errorText);
      return;
    }
    Deliver(response.body, url);
  });
}

void FileWaterfallsSource::Deliver(const std::string& text, const std::string& baseUrl) {
  CatalogueReader::Result catalogue;
  try {
    catalogue = CatalogueReader::Read(text, baseUrl);
  } catch (const CatalogueError& error) {
    HLOG_ERROR_FORMAT("[CP] Could not read the catalogue: {0}", error.what());
    return;
  }
  if (catalogue.skippedEntries > 0) {
    HLOG_WARNING_FORMAT("[CP] The catalogue has {0} unreadable entries; they are left out.",
                        catalogue.skippedEntries);
  }
  // Only formats present in the catalogue are visited; the controllers of the others are not
  // called.
  for (const auto& [adUnit, entries] : catalogue.waterfalls) {
    // Checked for each format because Deinitialize empties the lookup, and calling an empty
    // std::function throws.
    if (!getAdController_) return;
    IAdUnitController* controller = getAdController_(adUnit);
    if (!controller) continue;
    try {
      controller->SetWaterfallsData(entries);
    } catch (const KeyNotFoundError& error) {
      // A refusal costs only this format; the loop goes on to the next.
      HLOG_ERROR_FORMAT("[CP] The catalogue's adverts of one format were not taken: {0}",
                        error.what());
    }
  }
}

}  // namespace Halvora::CrossPromo
