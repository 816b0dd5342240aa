/*
 * Binds the name "AdManager" to its component class in the given registry.
 */
#include "sdk/adverts/AdvertTypes.h"

#include "platform/engine/TypeRegistry.h"
#include "sdk/adverts/AdManager.h"

namespace sdk {

void RegisterAdvertTypes(rv::TypeRegistry& registry) { registry.Component<AdManager>("AdManager"); }

}  // namespace sdk
