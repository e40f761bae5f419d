/*
 * Checks where cloud puffs are spawned, how a pushed puff moves and vanishes, and which spawner
 * settings are refused on loading. Activating a spawner fills it: it walks a grid over its box and
 * drops puffs where the noise exceeds a threshold. A puff stays disabled until Push gives it a
 * velocity; from then on it drifts and shrinks until it is destroyed. One test repeats the push
 * with the shipped plane and puff.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/core_controller.h"
#include "engine/math/random.h"
#include "support/test_world.h"
#include "world/clouds_spawner.h"

namespace sky {
namespace {

// Puffs made from a plain template (a Cloud and nothing else).
class WorldClouds : public test::TestWorld {
 protected:
  WorldClouds() {
    puff = LoadTree(R"({"name": "Puff", "components": [{"$type": "Cloud", "shrinkSpeed": 2, "initMoveSpeed": 3}]})",
                    "templates/puff")
               ->GetComponent<Cloud>();
  }
  // Builds the spawner inactive, because activation spawns the puffs and needs all the fields by
  // then. A radius of 0 puts each puff exactly on its grid point, and equal scale limits remove
  // the random size.
  CloudsSpawner* Spawner(glm::vec3 at, glm::vec3 size, float step, int minCount, int maxCount, float threshold) {
    GameObject* go = Make("Clouds", nullptr, false);
    go->transform().SetPosition(at);
    auto* s = go->AddComponent<CloudsSpawner>();
    s->size = size;
    s->stepDelta = step;
    s->partPrefab = Ref<Cloud>(puff);
    s->maxRadius = 0;
    s->minCount = minCount;
    s->maxCount = maxCount;
    s->minSpawnNoiseVal = threshold;
    s->partScaleMin = s->partScaleMax = 1;
    go->SetActive(true);
    return s;
  }
  std::vector<glm::vec3> Puffs(CloudsSpawner& s) {
    std::vector<glm::vec3> out;
    for (int i = 0; i < s.transform().childCount(); ++i) out.push_back(s.transform().GetChild(i)->position());
    return out;
  }
  Cloud* puff = nullptr;
};

TEST_F(WorldClouds, TheGridSamplesFromTheMinimumEdgeUpToButNotIncludingTheMaximum) {
  struct Case {
    glm::vec3 at;
    float firstX;
  };
  // A width of 100 at step 10 samples x from -50 to 40, which is 10 columns; the edge at 50 is
  // left out. A depth of 10 gives the single row at z - 5. The threshold of -1 lets every sample
  // through.
  for (Case c : {Case{{0, 8, 0}, -50}, Case{{1000, 8, -3}, 950}}) {
    SCOPED_TRACE(c.firstX);
    CloudsSpawner* s = Spawner(c.at, {100, 4, 10}, 10, 1, 1, -1);
    const std::vector<glm::vec3> puffs = Puffs(*s);
    ASSERT_EQ(puffs.size(), 10u) << "10 columns, 1 row";
    for (size_t i = 0; i < puffs.size(); ++i) {
      EXPECT_FLOAT_EQ(puffs[i].x, c.firstX + 10.0f * float(i));
      EXPECT_FLOAT_EQ(puffs[i].z, c.at.z - 5);
      EXPECT_FLOAT_EQ(puffs[i].y, 8) << "at the spawner's height, not the box bottom";
    }
  }
}

TEST_F(WorldClouds, PatchesFollowTheNoiseAndTheirCounts) {
  // A fixed seed makes the random draws below repeatable.
  Random::InitState(11);
  CloudsSpawner* none = Spawner({0, 0, 0}, {200, 0, 200}, 10, 0, 0, -1);
  EXPECT_EQ(none->transform().childCount(), 0) << "a draw of 0 puffs makes none";
  CloudsSpawner* never = Spawner({0, 0, 0}, {200, 0, 200}, 10, 3, 3, 1.0f);
  EXPECT_EQ(never->transform().childCount(), 0) << "the noise never goes above 1";

  CloudsSpawner* some = Spawner({0, 6, 0}, {200, 0, 200}, 10, 2, 4, 0.55f);
  some->maxRadius = 5;
  const int samples = 20 * 20;
  int above = 0;
  // Walks the same 20 by 20 grid as the spawner and counts the samples above the threshold. Each
  // of them makes 2 to 4 puffs, which bounds the total without knowing the draws.
  for (int i = 0; i < 20; ++i)
    for (int j = 0; j < 20; ++j)
      if (some->GetPerlinVal({-100 + 10.0f * i, 0, -100 + 10.0f * j}) > 0.55f) ++above;
  EXPECT_GT(above, 0);
  EXPECT_LT(above, samples);
  const int puffs = some->transform().childCount();
  EXPECT_GE(puffs, 2 * above);
  EXPECT_LE(puffs, 4 * above);
  for (int i = 0; i < puffs; ++i) {
    const Transform& p = *some->transform().GetChild(i);
    EXPECT_FLOAT_EQ(p.position().y, 6);
    EXPECT_FLOAT_EQ(p.localScale().x, 1);
    EXPECT_FALSE(p.gameObject().GetComponent<Cloud>()->enabled()) << "still until pushed";
  }
}

TEST_F(WorldClouds, APushedPuffDriftsAwayShrinksAndIsGoneAfterHalfASecond) {
  CloudsSpawner* s = Spawner({0, 0, 0}, {10, 0, 10}, 10, 1, 1, -1);
  ASSERT_EQ(s->transform().childCount(), 1);
  struct Case {
    const char* name;
    glm::vec3 dir;
    glm::vec3 velocity;
  };
  // Only the direction of the push counts: {2, 0, 0} is brought to length 1 and multiplied by the
  // template's speed of 3. A direction too short to normalise gives no movement, yet the puff
  // still shrinks away.
  for (Case c : {Case{"hit from the west", {2, 0, 0}, {3, 0, 0}}, Case{"hit at its centre", {0, 0, 0}, {0, 0, 0}},
                 Case{"hit almost at its centre", {0.000001f, 0, 0}, {0, 0, 0}}}) {
    SCOPED_TRACE(c.name);
    Cloud* cloud = s->SpawnPart({0, 0, 0});
    Ref<Cloud> alive(cloud);
    cloud->Push(c.dir);
    EXPECT_TRUE(cloud->enabled());
    EXPECT_EQ(cloud->currentSpeed, c.velocity);
    // Frames of 1/8 s add up to exactly half a second.
    StepFrames(3, 0.125f);
    // After 0.375 s the scale is 1 - 2 * 0.375 = 0.25 and a moving puff has covered 3 * 0.375 =
    // 1.125. The next frame brings the scale to 0 and the puff is destroyed.
    ASSERT_TRUE(alive);
    EXPECT_EQ(cloud->transform().localScale(), glm::vec3(0.25f));
    EXPECT_NEAR(cloud->transform().position().x, c.velocity.x * 0.375f, 1e-5f);
    StepFrames(1, 0.125f);
    EXPECT_FALSE(alive) << "scale 1 at 2 per second lasts 0.5 s";
  }
}

// The shipped puffs on the shipped run: the plane flying into one pushes it away.
TEST(ShippedClouds, ThePlaneFlyingThroughAPuffPushesItAwayFromThePlane) {
  AssetDatabase& db = test::ShippedAssets();
  World world;
  world.SetAssets(&db);
  world.Instantiate(*db.Template("scenes/game"));
  CoreController* core = world.FindObjectOfType<CoreController>();
  ASSERT_NE(core, nullptr);
  core->Warmup(0);
  core->Go();
  world.Step(1.0f / 60);
  Player* player = core->CurrentPlayer();
  const Cloud* tmpl = db.Template<Cloud>("templates/world/clouds/cloud_puff");
  ASSERT_NE(tmpl, nullptr);
  // Just ahead and a little to the left of the plane, which flies straight on.
  const glm::vec3 ahead = player->transform().position() + player->transform().forward() * 3.0f +
                          player->transform().right() * -0.5f;
  Cloud* cloud = world.Instantiate(*tmpl);
  cloud->transform().SetPosition(ahead);
  Ref<Cloud> alive(cloud);
  // Gives the plane at most 30 frames to reach the puff, so a miss fails the check below instead
  // of looping forever.
  for (int i = 0; i < 30 && !cloud->started; ++i) world.Step(1.0f / 60);
  ASSERT_TRUE(cloud->started);
  const glm::vec3 away = cloud->transform().position() - player->transform().position();
  EXPECT_LT(glm::dot(cloud->currentSpeed, player->transform().right()), 0.0f) << "pushed to the left";
  // A dot product of unit vectors above 0.5 means that the push points within 60 degrees of
  // straight away from the plane.
  EXPECT_GT(glm::dot(glm::normalize(cloud->currentSpeed), glm::normalize(away)), 0.5f);
  // The reference is tested before each step, as the puff destroys itself along the way; 600
  // frames allow it 10 seconds.
  for (int i = 0; i < 600 && alive; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(alive) << "shrunk away";
}

TEST(CloudsLoadTest, ABoxTooFineForItsSizeOrBadCountsAreRefused) {
  test::RegisterAllTypesOnce();
  struct Case {
    const char* fields;
    const char* pointer;
  };
  // A step of 0 would never get across the box, and 0.01 over 1000 by 1000 would mean 100000
  // samples a side, 10 billion in all. When the minimum exceeds the maximum, the error points at
  // the maximum.
  const Case cases[] = {
      {R"("stepDelta": 0)", "/components/0/stepDelta"},
      {R"("stepDelta": 0.01, "size": [1000, 0, 1000])", "/components/0/stepDelta"},
      {R"("minCount": -1)", "/components/0/minCount"},
      {R"("minCount": 3, "maxCount": 2)", "/components/0/maxCount"},
      {R"("maxCount": 100000)", "/components/0/maxCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    AssetDatabase db(SKYSWARM_TEST_FIXTURES);
    EXPECT_EQ(db.LoadTreeFromText("templates/clouds", std::string(R"({"components": [{"$type": "CloudsSpawner", )") +
                                                          c.fields + "}]}"),
              nullptr);
    ASSERT_FALSE(db.errors().empty());
    EXPECT_EQ(db.errors()[0].pointer, c.pointer) << db.errors()[0].ToString();
  }
}

}  // namespace
}  // namespace sky
