// What game code relies on of the runtime layer beyond each service's own
// tests: the loop variable of a list walk keeps the object it stands on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/collections.h"
#include "platform/headless.h"

using namespace platform;

namespace {

// An entry that only the list owns and that unlinks itself, the way pooled
// sprites and particle systems leave the list that holds them.
struct Entry {
  int id = 0;
  TLinkRef link;
  bool alive = true;
  explicit Entry(int i) : id(i) {}
  void Leave() { link->Remove(); }
};

class PlatformContract : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
};

TEST_F(PlatformContract, WalkVariableOutlivesTheRemovalOfItsEntry) {
  TList<Entry> list;
  std::vector<std::weak_ptr<Entry>> watch;
  for (int i = 0; i < 4; ++i) {
    auto e = std::make_shared<Entry>(i);
    e->link = list.AddLast(e);
    watch.push_back(e);
  }
  std::vector<int> seen;
  for (const auto& e : list) {
    if (e->id % 2 == 0) e->Leave();
    // The list held the only reference; the loop variable still does.
    ASSERT_NE(e, nullptr);
    seen.push_back(e->id);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.Count(), 2u);
  // Once the walk is over, the removed entries are gone.
  EXPECT_TRUE(watch[0].expired());
  EXPECT_TRUE(watch[2].expired());
  EXPECT_FALSE(watch[1].expired());
}

}  // namespace
