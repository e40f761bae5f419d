/*
 * Checks which vibration requests reach the device and how strongly they play. The throttle tests
 * set the world clock, call Vibrate, and read back the device's list of vibrations and the
 * captured log. The last request's time and type live in statics that outlast a test, so the
 * fixture resets them before and after each one. The waveform and motor strength tests go round
 * the throttle.
 */
#include <gtest/gtest.h>

#include "engine/platform/controller_rumble.h"
#include "engine/platform/headless_platform.h"
#include "support/test_world.h"
#include "toolkit/vibration/android_vibration_manager.h"
#include "toolkit/vibration/vibration_manager.h"

namespace sky {
namespace {

using Vibration = HeadlessPlatform::Vibration;

// A fresh throttle (as at app start) on a headless device that records what it is asked.
class ToolkitVibration : public test::TestWorld {
 protected:
  ToolkitVibration() { Reset(); }
  ~ToolkitVibration() override { Reset(); }
  static void Reset() {
    VibrationManager::Enabled = true;
    VibrationManager::LogEnabled = true;
    // A last time of -1 lets the first request through even at time 0, since a full second then
    // seems to have passed.
    VibrationManager::lastVibrationFrameTime = -1.0f;
    VibrationManager::lastVibrationType = VibrationType::SMALL;
  }
  void At(float time, VibrationType type) {
    world->clock().time = time;
    VibrationManager::Vibrate(type);
  }
  HeadlessPlatform device;
};

TEST_F(ToolkitVibration, AStrongerRequestPassesTheThrottleAndAWeakerOrEqualOneWaitsForTheDelay) {
  struct Request {
    float time;
    VibrationType type;
    bool plays;
  };
  struct Case {
    const char* name;
    std::vector<Request> requests;
  };
  // After a SMALL at 10.00, another at 10.05 is held back, while one at 10.12 plays. BIG at 10.02
  // cuts in as the stronger type and becomes the one that MEDIUM is compared with 0.03 seconds
  // later.
  const Case cases[] = {
      {"equal types", {{10.00f, VibrationType::SMALL, true}, {10.05f, VibrationType::SMALL, false},
                       {10.12f, VibrationType::SMALL, true}}},
      {"stronger then weaker", {{10.00f, VibrationType::SMALL, true}, {10.02f, VibrationType::BIG, true},
                                {10.05f, VibrationType::MEDIUM, false}}},
      {"first request at time 0", {{0.0f, VibrationType::SMALL, true}}},
      {"first request of the weakest kind", {{0.05f, VibrationType::SMALL, true}, {0.1f, VibrationType::SMALL, false}}},
  };
  // Indexed by the numeric value of the type, so the rows must follow the enum's order: SMALL,
  // MEDIUM, BIG.
  const Vibration length[] = {{25, 64}, {100, 128}, {300, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    device.ClearVibrations();
    log.Clear();
    std::vector<Vibration> expected;
    for (const Request& r : c.requests) {
      At(r.time, r.type);
      if (r.plays) expected.push_back(length[int(r.type)]);
      const std::string vibrate = "Vibrate " + std::string(EnumName(r.type));
      ASSERT_FALSE(log.lines().empty());
      EXPECT_EQ(log.lines().back().text.rfind(r.plays ? vibrate : "Vibration ignored (", 0), 0u)
          << log.lines().back().text;
    }
    EXPECT_EQ(device.vibrations(), expected);
  }
}

TEST_F(ToolkitVibration, AnIgnoredRequestLogsBothTypesAndTheTimeSinceTheLastOne) {
  At(10.0f, VibrationType::BIG);
  At(10.05f, VibrationType::MEDIUM);
  // 10.05 has no exact float, so its difference from 10 prints as 0.05000019.
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{
                             "Vibrate BIG",
                             "Vibration ignored (lower or equal type MEDIUM / BIG and delay not done 0.05000019) "}));
  EXPECT_EQ(VibrationManager::lastVibrationType, VibrationType::BIG);
  EXPECT_EQ(VibrationManager::lastVibrationFrameTime, 10.0f) << "an ignored request does not move the window";
}

TEST_F(ToolkitVibration, OffMeansOffAndQuietMeansNoLines) {
  VibrationManager::Enabled = false;
  At(10.0f, VibrationType::BIG);
  At(20.0f, VibrationType::SMALL);
  EXPECT_TRUE(device.vibrations().empty());
  EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Vibration disabled", "Vibration disabled"}));
  EXPECT_EQ(VibrationManager::lastVibrationFrameTime, -1.0f);

  VibrationManager::Enabled = true;
  VibrationManager::LogEnabled = false;
  log.Clear();
  At(30.0f, VibrationType::MEDIUM);
  At(30.01f, VibrationType::SMALL);
  EXPECT_EQ(device.vibrations(), (std::vector<Vibration>{{100, 128}}));
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ToolkitVibration, AWaveformPlaysAsOneVibrationOfItsVibratingSegments) {
  // Segments of amplitude 0 are silent, so 40 + 60 gives one vibration of 100, recorded with
  // amplitude 200. Without amplitudes the times alternate off and on: {10, 30} vibrates for 30 and
  // {10} not at all, so four calls leave three records.
  AndroidVibrationManager::CreateWaveform({0, 40, 20, 60}, {0, 64, 0, 200}, -1);
  AndroidVibrationManager::CreateWaveform({10, 30}, -1);
  AndroidVibrationManager::CreateWaveform({10}, -1);
  AndroidVibrationManager::CreateOneShot(15);
  EXPECT_EQ(device.vibrations(), (std::vector<Vibration>{{100, 200}, {30, -1}, {15, -1}}));
}

TEST(ControllerRumbleTest, AmplitudesMapOntoTheMotorRange) {
  struct Case {
    int amplitude;
    unsigned short strength;
  };
  // One amplitude step is worth 65535 / 255 = 257, so 64 gives 16448. -1 counts as full strength,
  // and 999 is capped at the maximum.
  for (Case c : {Case{64, 16448}, Case{128, 32896}, Case{255, 65535}, Case{-1, 65535}, Case{0, 0}, Case{999, 65535}}) {
    SCOPED_TRACE(c.amplitude);
    EXPECT_EQ(ControllerRumble::MotorStrength(c.amplitude), c.strength);
  }
}

}  // namespace
}  // namespace sky
