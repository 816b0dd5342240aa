#pragma once

#include <string>

namespace Halvora {

// How a service takes part in the framework's start-up.
struct ServiceOptions {
  // The service's full type name, for messages ("Halvora.Privacy.ConsentService").
  std::string fullName;
  // Whether a failure of this service's Initialize fails the whole framework start.
  bool failCoreInitializationOnServiceInitializationFail = false;
};

}  // namespace Halvora
