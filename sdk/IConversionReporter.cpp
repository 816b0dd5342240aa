/*
 * Keeps one plain, non-owning pointer in a slot of the current world; it starts as null, so
 * Current() answers null until SetCurrent is called.
 */
#include "sdk/IConversionReporter.h"

#include "platform/engine/WorldLocal.h"

namespace sdk {
namespace {

struct InstalledReporter {
  IConversionReporter* reporter = nullptr;
};

}  // namespace

IConversionReporter* IConversionReporter::Current() {
  return rv::WorldLocal<InstalledReporter>::Current().reporter;
}

void IConversionReporter::SetCurrent(IConversionReporter* reporter) {
  rv::WorldLocal<InstalledReporter>::Current().reporter = reporter;
}

}  // namespace sdk
