/*
 * Checks the stick's arithmetic without touches or a run: positions go straight into GetMove().
 * The result is the finger's offset from a reference point divided by the radius, limited to
 * length 1. When the finger passes the rim the reference is dragged after it, so later calls
 * depend on earlier ones. GetSmoothedMove(), the scaling on its own, is tested without a world.
 */
#include <gtest/gtest.h>

#include "engine/platform/input.h"
#include "player/joystick_controller.h"
#include "support/test_world.h"

namespace sky {
namespace {

// A 1080x1920 screen and a stick radius of a tenth of its height: 192 pixels.
class Joystick : public test::TestWorld {
 protected:
  Joystick() {
    Input::Reset();
    Input::SetScreenSize({1080, 1920});
    stick = Make("Plane")->AddComponent<JoystickController>();
    stick->maxScreenRatio = 0.1f;
    stick->ResetMove({500, 800, 0});
  }
  ~Joystick() override { Input::Reset(); }
  // Offsets count from the starting point (500, 800), not from the reference, which may have been
  // dragged since.
  glm::vec2 Move(float dx, float dy) { return stick->GetMove({500 + dx, 800 + dy, 0}); }
  JoystickController* stick = nullptr;
};

TEST_F(Joystick, GrowsToTheRimThenDragsItsReference) {
  ASSERT_FLOAT_EQ(stick->Radius(), 192);
  struct Step {
    float dx, dy;
    glm::vec2 move;
    glm::vec2 ref;
  };
  // The steps run in order on one stick. In the second the finger is at 884, so the reference
  // moves to 884 - 192 = 692; in the third it is at 784, and 784 - 692 = 92 pixels remain.
  const Step steps[] = {
      {96, 0, {0.5f, 0}, {500, 800}},
      {384, 0, {1, 0}, {692, 800}},  // the reference now sits 192 pixels left of the finger
      {284, 0, {92.0f / 192, 0}, {692, 800}},  // back 100 pixels: about (0.48, 0) at once
      {192, -192, {0, -1}, {692, 800}},       // on the rim: no drag
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << s.dx << ", " << s.dy);
    const glm::vec2 m = Move(s.dx, s.dy);
    EXPECT_NEAR(m.x, s.move.x, 1e-5f);
    EXPECT_NEAR(m.y, s.move.y, 1e-5f);
    EXPECT_EQ(stick->LastMove(), m);
    EXPECT_NEAR(stick->RefMouse().x, s.ref.x, 1e-3f);
    EXPECT_NEAR(stick->RefMouse().y, s.ref.y, 1e-3f);
  }
}

TEST_F(Joystick, AMaskedAxisNeitherMovesTheStickNorDragsTheReference) {
  stick->SetMask({1, 0});
  EXPECT_EQ(Move(0, 500), glm::vec2(0));
  EXPECT_EQ(stick->RefMouse(), glm::vec2(500, 800));
  EXPECT_NEAR(stick->LastMoveUnMasked().y, 1, 1e-6f) << "the unmasked vector still sees the finger";
  const glm::vec2 m = Move(96, 500);
  // The mask is applied before the length is taken: 96 / 192 = 0.5, undisturbed by the 500 pixels
  // on the other axis.
  EXPECT_NEAR(m.x, 0.5f, 1e-6f);
  EXPECT_EQ(m.y, 0);
}

TEST_F(Joystick, TheUnmaskedVectorReadsTheReferenceBeforeTheDrag) {
  Move(384, 0);
  EXPECT_EQ(stick->LastMoveUnMasked(), glm::vec2(1, 0));
  stick->ResetXRef(0);
  // Only x is replaced; y keeps its value.
  EXPECT_EQ(stick->RefMouse(), glm::vec2(0, 800));
}

TEST(JoystickSmoothedMove, UnitDirectionTimesClampedRatio) {
  struct Case {
    glm::vec2 wanted;
    float max;
    glm::vec2 result;
    float distance;
  };
  // (3, 4) has length 5, so the ratio is 0.5 and the direction (0.6, 0.8) becomes (0.3, 0.4).
  // Length 50 is cut to ratio 1, yet the distance is reported uncut. A tiny vector gives zero, not
  // a blown-up direction.
  const Case cases[] = {{{3, 4}, 10, {0.3f, 0.4f}, 5}, {{30, 40}, 10, {0.6f, 0.8f}, 50}, {{1e-6f, 0}, 10, {0, 0}, 1e-6f}};
  for (const Case& c : cases) {
    float d = -1;
    const glm::vec2 r = JoystickController::GetSmoothedMove(c.wanted, c.max, d);
    EXPECT_NEAR(r.x, c.result.x, 1e-6f);
    EXPECT_NEAR(r.y, c.result.y, 1e-6f);
    EXPECT_FLOAT_EQ(d, c.distance);
  }
}

}  // namespace
}  // namespace sky
