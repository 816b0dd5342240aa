/*
 * Reports whether a C stream's descriptor is a terminal; null reads false.
 */
#include "platform/engine/Terminal.h"

#include <unistd.h>

namespace rv {

bool IsTerminal(std::FILE* stream) { return stream != nullptr && isatty(fileno(stream)) == 1; }

}  // namespace rv
