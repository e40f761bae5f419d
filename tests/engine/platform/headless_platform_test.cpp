#include <gtest/gtest.h>

#include "engine/platform/headless_platform.h"

namespace sky {
namespace {

// A bot's whole run vibrates on every hit and crash: the record keeps only the latest ones, in
// order, and never grows past its room.
TEST(HeadlessPlatformVibrations, ALongRunKeepsOnlyTheLatestInOrder) {
  HeadlessPlatform device;
  const int total = int(HeadlessPlatform::kVibrationsKept) * 3 + 5;
  for (int i = 0; i < total; ++i) device.Vibrate(i, -1);
  ASSERT_EQ(device.vibrations().size(), HeadlessPlatform::kVibrationsKept);
  EXPECT_EQ(device.vibrations().front().milliseconds, total - int(HeadlessPlatform::kVibrationsKept));
  EXPECT_EQ(device.vibrations().back().milliseconds, total - 1);
  EXPECT_EQ(device.vibrations().capacity(), HeadlessPlatform::kVibrationsKept) << "the record grew";
}

}  // namespace
}  // namespace sky
