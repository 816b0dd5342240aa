/*
 * Runs the start and stop hooks behind one flag. The flag changes only after a hook returns, so it
 * still shows the old state inside the hook and after one throws.
 */
#include "framework/core/CoreService.h"

#include "framework/logging/Log.h"

namespace Halvora {

void CoreService::Initialize() {
  if (isInitialized_) {
    HLOG_WARNING_FORMAT("Cannot initialize service of type '{0}'. It's already initialized.",
                        typeName_);
    return;
  }
  OnInitialize();
  isInitialized_ = true;
}

void CoreService::Deinitialize() {
  if (!isInitialized_) {
    HLOG_WARNING_FORMAT("Cannot deinitialize service of type '{0}'. It is not initialized.",
                        typeName_);
    return;
  }
  OnDeinitialize();
  isInitialized_ = false;
}

}  // namespace Halvora
