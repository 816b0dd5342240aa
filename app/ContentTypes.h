#pragma once

namespace rv {
class TypeRegistry;
}

namespace app {

// Registers every component, record and enumeration type that content files may name. Safe to
// call more than once.
void RegisterContentTypes(rv::TypeRegistry& registry);

}  // namespace app
