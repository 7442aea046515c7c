/*
 * Steps an empty World once and expects its frame count to read one.
 */
#include <gtest/gtest.h>
#include "platform/core/world.h"
TEST(Smoke, WorldSteps) { World w; w.step(0.02f); EXPECT_EQ(w.time().frameCount(), 1u); }
