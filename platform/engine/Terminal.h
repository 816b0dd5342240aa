#pragma once

#include <cstdio>

namespace rv {

// Whether the stream is an interactive terminal (progress displays are drawn only there).
bool IsTerminal(std::FILE* stream);

}  // namespace rv
