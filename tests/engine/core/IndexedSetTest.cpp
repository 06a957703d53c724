/*
 * Checks a set whose elements carry their own position in it, so that one item can sit in several
 * sets through separate slot fields. The tests cover duplicate inserts and erases, changes made
 * while the set is being walked, and compaction. Names() turns a walk into a list, which lets
 * order be compared as well as size.
 */
#include "engine/core/IndexedSet.h"

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// Has one slot for each set it can belong to. A slot of -1 means the item is not in that set.
struct Item {
    std::string name;
    std::int32_t frameSlot = -1;
    std::int32_t fixedSlot = -1;
};

std::int32_t& FrameSlot(Item& item)
{
    return item.frameSlot;
}
std::int32_t& FixedSlot(Item& item)
{
    return item.fixedSlot;
}

using FrameSet = IndexedSet<Item, &FrameSlot>;
using FixedSet = IndexedSet<Item, &FixedSlot>;

std::vector<std::string> Names(FrameSet& set)
{
    std::vector<std::string> names;
    set.ForEach([&](Item& item) { names.push_back(item.name); });
    return names;
}

TEST(IndexedSetTest, InsertingTwiceKeepsOneElement)
{
    FrameSet set;
    Item a{"a"};
    EXPECT_TRUE(set.Insert(a));
    EXPECT_FALSE(set.Insert(a));
    EXPECT_EQ(set.Size(), 1u);
    EXPECT_THAT(Names(set), ElementsAre("a"));

    EXPECT_TRUE(set.Erase(a));
    EXPECT_FALSE(set.Erase(a));
    EXPECT_FALSE(set.Contains(a));
    EXPECT_TRUE(set.Empty());
}

// From a, b, c, d the walk visits a, b and d: c is erased before its turn, and `late` is inserted
// too late for this walk but shows up in the next.
TEST(IndexedSetTest, WalkSkipsWhatIsErasedDuringItAndMissesWhatIsInserted)
{
    FrameSet set;
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"}, late{"late"};
    for (Item* item : {&a, &b, &c, &d}) {
        set.Insert(*item);
    }

    std::vector<std::string> visited;
    set.ForEach([&](Item& item) {
        visited.push_back(item.name);
        if (&item == &b) {
            set.Erase(b); // itself
            set.Erase(c); // one not yet visited
            set.Insert(late);
        }
    });
    EXPECT_THAT(visited, ElementsAre("a", "b", "d"));
    EXPECT_EQ(set.Size(), 3u);
    EXPECT_THAT(Names(set), ElementsAre("a", "d", "late"));
}

TEST(IndexedSetTest, CompactionKeepsOrderAndSlots)
{
    FrameSet frame;
    FixedSet fixed;
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"}, e{"e"};
    for (Item* item : {&a, &b, &c, &d, &e}) {
        frame.Insert(*item);
        fixed.Insert(*item);
    }
    frame.Erase(b);
    frame.Erase(d);
    frame.Compact();

    EXPECT_THAT(Names(frame), ElementsAre("a", "c", "e"));
    // The survivors a, c and e move from slots 0, 2 and 4 to 0, 1 and 2, and their slot fields
    // must follow.
    EXPECT_EQ(a.frameSlot, 0);
    EXPECT_EQ(c.frameSlot, 1);
    EXPECT_EQ(e.frameSlot, 2);
    EXPECT_EQ(b.frameSlot, -1);
    EXPECT_EQ(e.fixedSlot, 4) << "the other set's slots are untouched";
    EXPECT_EQ(fixed.Size(), 5u);

    // Erasing through a slot that compaction got wrong would knock out a neighbour.
    frame.Erase(c);
    frame.Insert(b);
    EXPECT_THAT(Names(frame), ElementsAre("a", "e", "b"));
    frame.Compact();
    EXPECT_THAT(Names(frame), ElementsAre("a", "e", "b"));
    EXPECT_EQ(b.frameSlot, 2);

    frame.Clear();
    EXPECT_TRUE(frame.Empty());
    EXPECT_FALSE(frame.Contains(a));
    EXPECT_TRUE(frame.Insert(a)) << "a cleared element can come back";
}

} // namespace
} // namespace eng::test
