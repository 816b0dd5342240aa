/*
 * Keeps one shared source in a function-local static and raises the event after storing a change,
 * so a handler that calls Current() already sees the new source, or null after removal.
 */
#include <utility>

#include "framework/logging/IConfigNodeSource.h"

namespace Halvora::FilteredLogger {
namespace {

std::shared_ptr<IConfigNodeSource>& Slot() {
  static std::shared_ptr<IConfigNodeSource> source;
  return source;
}

}  // namespace

std::shared_ptr<IConfigNodeSource> ConfigNodeSource::Current() { return Slot(); }

void ConfigNodeSource::Install(std::shared_ptr<IConfigNodeSource> source) {
  Slot() = std::move(source);
  Installed().Raise();
}

rv::Event<>& ConfigNodeSource::Installed() {
  static rv::Event<> installed;
  return installed;
}

}  // namespace Halvora::FilteredLogger
