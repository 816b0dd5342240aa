/*
 * Builds the world from default options, after the console member.
 */
#include "tests/support/TestWorld.h"

namespace rv::test {

TestWorld::TestWorld() : world(WorldOptions{}) {}

}  // namespace rv::test
