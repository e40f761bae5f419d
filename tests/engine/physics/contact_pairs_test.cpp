#include "engine/physics/contact_pairs.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "engine/math/seeded_random.h"

namespace sky {
namespace {

// A step's reports come in any order, a pair reported several times (either way round): the
// step's pairs are the distinct ones in key order, each with its first report's point, and the
// pairs of the step before that are missing are the ended ones. The entry ranges are chosen
// so that the keys spread over one, two and three bytes of the sort.
TEST(ContactPairs, AStepKeepsEachPairsFirstReportInKeyOrder) {
  for (int entries : {40, 3000, 300000}) {
    SeededRandom random{entries};
    ContactPairs pairs;
    std::map<uint64_t, glm::vec3> before;
    for (int step = 0; step < 4; ++step) {
      std::map<uint64_t, glm::vec3> expected;  // first report of each pair
      const int reports = 1 + random.Next(600);
      for (int i = 0; i < reports; ++i) {
        int a = random.Next(entries), b = random.Next(entries);
        if (a == b) continue;
        const glm::vec3 point(float(i), float(step), 0);
        pairs.Add(a, b, false, point);
        expected.emplace(ContactPair::KeyOf(std::min(a, b), std::max(a, b)), point);
      }
      std::vector<ContactPair> ended;
      std::vector<uint64_t> began;
      pairs.EndStep(ended, began);
      std::vector<uint64_t> expectBegan, expectEnded, gotEnded;
      for (auto& [key, point] : expected) {
        if (!before.count(key)) expectBegan.push_back(key);
        const ContactPair* p = pairs.Find(key);
        ASSERT_NE(p, nullptr) << entries;
        EXPECT_EQ(p->point, point) << entries;
      }
      for (auto& [key, point] : before)
        if (!expected.count(key)) expectEnded.push_back(key);
      for (const ContactPair& p : ended) gotEnded.push_back(p.key);
      EXPECT_EQ(began, expectBegan) << entries;
      EXPECT_EQ(gotEnded, expectEnded) << entries;
      EXPECT_EQ(pairs.size(), expected.size()) << entries;
      before = expected;
    }
  }
}

}  // namespace
}  // namespace sky
