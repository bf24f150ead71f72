// The self-removing linked list and the byte-ordered map.
#include <gtest/gtest.h>

#include <vector>

#include "platform/collections.h"
#include "platform/headless.h"

using namespace platform;

namespace {

struct Item {
  int id = 0;
  explicit Item(int i) : id(i) {}
};

std::vector<int> Ids(const TList<Item>& list) {
  std::vector<int> ids;
  for (const auto& item : list) ids.push_back(item->id);
  return ids;
}

}  // namespace

class CollectionsTest : public ::testing::Test {
 protected:
  void SetUp() override { headless::Reset(); }
};

TEST_F(CollectionsTest, AppendsAndUnlinksThroughTheLink) {
  TList<Item> list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.First(), nullptr);
  auto a = std::make_shared<Item>(1);
  auto la = list.AddLast(a);
  auto lb = list.AddLast(std::make_shared<Item>(2));
  list.AddFirst(std::make_shared<Item>(0));
  auto lc = list.AddLast(std::make_shared<Item>(3));
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(list.Count(), 4u);
  EXPECT_EQ(la->Value(), a);
  EXPECT_TRUE(list.Contains(a));

  lb->Remove();
  EXPECT_FALSE(lb->InList());
  lb->Remove();  // idempotent
  EXPECT_EQ(list.Count(), 3u);
  EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 3}));

  // Through a type-erased handle, as an object holding "its" link does.
  TLinkRef erased = lc;
  erased->Remove();
  EXPECT_EQ(list.Last(), a);
  EXPECT_TRUE(list.Remove(a));
  EXPECT_FALSE(list.Remove(a));
  EXPECT_FALSE(la->InList());
  EXPECT_EQ(Ids(list), (std::vector<int>{0}));
  EXPECT_EQ(list.First()->id, 0);
  EXPECT_EQ(list.Last()->id, 0);

  // The list is usable again after emptying.
  list.Clear();
  EXPECT_TRUE(list.IsEmpty());
  list.AddLast(std::make_shared<Item>(9));
  EXPECT_EQ(Ids(list), (std::vector<int>{9}));
}

TEST_F(CollectionsTest, WalkSurvivesRemovals) {
  struct Case {
    const char* what;
    std::vector<int> removeWhenAt;  // on reaching id k, remove removeWhenAt[k] (-1 none)
    std::vector<int> visited;
    std::vector<int> left;
  } cases[] = {
      {"the current entry", {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}, {}},
      {"the next entry", {1, -1, 3, -1, -1}, {0, 2, 4}, {0, 2, 4}},
      {"an earlier entry", {-1, -1, 0, -1, 1}, {0, 1, 2, 3, 4}, {2, 3, 4}},
      {"the current and then its successor", {0, 2, -1, -1, -1}, {0, 1, 3, 4}, {1, 3, 4}},
  };
  for (const auto& c : cases) {
    TList<Item> list;
    std::vector<TList<Item>::LinkRef> links;
    for (int i = 0; i < 5; ++i) links.push_back(list.AddLast(std::make_shared<Item>(i)));
    std::vector<int> visited;
    for (auto it = list.begin(); it != list.end(); ++it) {
      int id = (*it)->id;
      visited.push_back(id);
      int victim = c.removeWhenAt[static_cast<size_t>(id)];
      if (victim >= 0) links[static_cast<size_t>(victim)]->Remove();
      // A second removal in the walk changes nothing.
      if (victim >= 0) links[static_cast<size_t>(victim)]->Remove();
    }
    EXPECT_EQ(visited, c.visited) << c.what;
    EXPECT_EQ(Ids(list), c.left) << c.what;
    EXPECT_EQ(list.Count(), c.left.size()) << c.what;
  }
}

TEST_F(CollectionsTest, ClearingDuringAWalkEndsIt) {
  TList<Item> list;
  for (int i = 0; i < 4; ++i) list.AddLast(std::make_shared<Item>(i));
  std::vector<int> visited;
  for (const auto& item : list) {
    visited.push_back(item->id);
    list.Clear();
  }
  EXPECT_EQ(visited, (std::vector<int>{0}));
  EXPECT_TRUE(list.IsEmpty());
}

TEST_F(CollectionsTest, LinksOutliveTheirList) {
  TList<Item>::LinkRef link;
  {
    TList<Item> list;
    link = list.AddLast(std::make_shared<Item>(1));
  }
  EXPECT_FALSE(link->InList());
  link->Remove();  // the list is gone: nothing happens
  EXPECT_EQ(link->Value(), nullptr);
}

TEST_F(CollectionsTest, ListsOfAnyLengthClearAndDieWithoutRecursion) {
  auto list = std::make_unique<TList<Item>>();
  for (int i = 0; i < 300000; ++i) list->AddLast(std::make_shared<Item>(i));
  EXPECT_EQ(list->Count(), 300000u);
  list.reset();
  SUCCEED();
}

// Pooled objects keep the stale link of the list that last held them, and
// particles stream through a list front to back: a kept link must not pin
// every link removed after it.
TEST_F(CollectionsTest, AStaleLinkPinsNothingRemovedAfterIt) {
  TList<Item> list;
  TList<Item>::LinkRef stale = list.AddLast(std::make_shared<Item>(0));
  std::weak_ptr<TList<Item>::Link> later;
  for (int i = 1; i <= 200000; ++i) {
    auto link = list.AddLast(std::make_shared<Item>(i));
    if (i == 2) later = link;
    list.Remove(list.First());  // the oldest goes, as particles do
  }
  EXPECT_TRUE(later.expired());
  stale.reset();  // dropping it frees one link, not a chain
  EXPECT_EQ(list.Count(), 1u);
}

TEST_F(CollectionsTest, LinksRemovedDuringAWalkKeepTheWalkGoingThenLetGo) {
  TList<Item> list;
  std::vector<TList<Item>::LinkRef> links;
  for (int i = 0; i < 5; ++i) links.push_back(list.AddLast(std::make_shared<Item>(i)));
  std::weak_ptr<TList<Item>::Link> second = links[1];
  std::vector<int> seen;
  for (const auto& item : list) {
    seen.push_back(item->id);
    if (item->id == 0) {
      links[0]->Remove();  // the entry the walk stands on
      links[1]->Remove();  // and the next one
      links[1].reset();
    }
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 3, 4}));
  EXPECT_TRUE(second.expired());  // let go once the walk ended
  EXPECT_EQ(Ids(list), (std::vector<int>{2, 3, 4}));
}

TEST_F(CollectionsTest, MapOrdersKeysByteByByte) {
  TMap<std::string> map;
  for (const char* key : {"[user]", "[fx]", "[key_fire]", "[key_brake]", "b", "\xE9", "ab", "a", "B", "[pods]"}) {
    map[key] = "v";
  }
  map["a"] = "replaced";
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  // A prefix sorts first and bytes above 127 sort after ASCII.
  EXPECT_EQ(keys, (std::vector<std::string>{"B", "[fx]", "[key_brake]", "[key_fire]", "[pods]", "[user]", "a", "ab",
                                            "b", "\xE9"}));
  EXPECT_EQ(map["a"], "replaced");
  EXPECT_EQ(map.size(), 10u);
}
