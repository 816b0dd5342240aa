#pragma once

#include <string>

namespace Halvora::CrossPromo {

// A fresh advert identifier: a random (version 4) GUID as lower-case 8-4-4-4-12 text, drawn
// from the cryptographic random source. Identifiers decide which advert a reward report names,
// so they must not be guessable. Throws std::runtime_error when the source fails. Any thread.
std::string NewAdIdentifier();

}  // namespace Halvora::CrossPromo
