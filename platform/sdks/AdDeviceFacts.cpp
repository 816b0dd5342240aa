/*
 * Works out physical memory from two sysconf answers, treating a zero or negative one as unknown.
 */
#include "platform/sdks/AdDeviceFacts.h"

#include <unistd.h>

namespace rv {

std::int64_t AdDeviceFacts::SystemMemoryMegabytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
}

}  // namespace rv
