#pragma once

#include <memory>
#include <string>

#include "framework/crosspromo/CatalogueReader.h"
#include "framework/crosspromo/IWaterfallsSource.h"

namespace rv {
class IHttpClient;
}

namespace Halvora::CrossPromo {

// A catalogue source for tests and development: reads the JSON catalogue (CatalogueReader) from
// the file or http(s) address in the "CrossPromo" node's "catalogue" settings when initialised,
// and delivers each format's entries to its controller on the main thread. A catalogue that
// cannot be read is logged and delivers nothing.
class FileWaterfallsSource final : public IWaterfallsSource {
 public:
  static constexpr const char* kTypeName = "Halvora.CrossPromo.FileWaterfallsSource";

  // The client for http(s) catalogues; until one is set, a CurlHttpClient of its own.
  static void SetHttpClient(std::shared_ptr<rv::IHttpClient> client);

  FileWaterfallsSource();
  ~FileWaterfallsSource() override;
  void Initialize(AdControllerLookup getAdController) override;
  void Deinitialize() override;

 private:
  void LoadFile(const std::string& path, const std::string& baseUrl);
  void LoadRemote(const std::string& url);
  void Deliver(const std::string& text, const std::string& baseUrl);

  AdControllerLookup getAdController_;
  // Cleared on Deinitialize; a catalogue that arrives later is dropped.
  std::shared_ptr<bool> alive_;
};

}  // namespace Halvora::CrossPromo
