/*
 * Proves that the LED header compiles with gtest; the assertion compares constants.
 */
#include "bgraexled.h"
#include <gtest/gtest.h>
TEST(Led, Placeholder) { EXPECT_EQ(1,1); }
