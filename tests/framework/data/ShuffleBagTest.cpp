/*
 * Tests a bag that hands out its elements in random order, each once per cycle, then starts over.
 * The bag draws from the engine's shared random source, so tests either seed it first or install a
 * ScopedRandomScript, which supplies the numbers and records the requests. In the layouts noted
 * beside the calls, the elements left of the bar are still to come in this cycle and those on the
 * right have been handed out.
 */
#include "framework/data/ShuffleBag.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

using Framework::EnumShuffleBag;
using Framework::ShuffleBag;
using engine::testing::ScopedRandomScript;

namespace {

// Takes the bag by reference, so a draw continues where the last one stopped. An EnumShuffleBag
// fits too, as it converts to the ShuffleBag of its enum.
template <class T>
std::vector<T> Draw(ShuffleBag<T>& bag, int n) {
    std::vector<T> out;
    for (int i = 0; i < n; ++i) out.push_back(bag.GetNext());
    return out;
}

// Lemon shares the value 1 with Lime and Grape follows with 2, so four names stand for three
// distinct values.
enum class Flavour : int32_t { Cola, Lime, Lemon = 1, Grape };
ENGINE_ENUM(Flavour, "ShuffleBagTest.Flavour", Cola, Lime, Lemon, Grape)

}  // namespace

TEST(ShuffleBag, TwoElementsAlternateStartingWithTheSecond) {
    engine::Random::Seed(3);
    ShuffleBag<std::string> bag(std::vector<std::string>{"A", "B"});
    // The first draw never takes the first input, which leaves B. After that, no repeat across the
    // seam forces strict alternation, whatever the seed.
    EXPECT_EQ(Draw(bag, 6), (std::vector<std::string>{"B", "A", "B", "A", "B", "A"}));
}

TEST(ShuffleBag, EveryCycleHandsOutEachElementOnceAndNeverRepeatsAcrossTheSeam) {
    for (int n : {3, 4, 7}) {
        for (int seed = 0; seed < 20; ++seed) {
            engine::Random::Seed(seed);
            std::vector<int> input;
            for (int i = 0; i < n; ++i) input.push_back(i * 10);
            ShuffleBag<int> bag{std::span<const int>(input)};
            // The inputs are multiples of ten from 0 up, so -1 cannot match the first draw.
            int previous = -1;
            for (int cycle = 0; cycle < 30; ++cycle) {
                std::set<int> seen;
                for (int i = 0; i < n; ++i) {
                    const int v = bag.GetNext();
                    if (cycle == 0 && i == 0) {
                        EXPECT_NE(v, input[0]) << "first draw never takes the first input";
                    }
                    // The previous value carries over from one cycle to the next, so the seam is
                    // checked as well.
                    EXPECT_NE(v, previous) << "n " << n << " seed " << seed << " cycle " << cycle;
                    seen.insert(v);
                    previous = v;
                }
                EXPECT_EQ(seen.size(), size_t(n));
                EXPECT_EQ(bag.NumChoices(), n);
            }
        }
    }
}

TEST(ShuffleBag, ScriptedDrawsPickTheStatedIndices) {
    // u = 0 at a cycle's first draw takes index 1; u = 1 takes the cursor, at the first draw
    // as at a later one; the last element of a cycle comes out without a draw.
    ScopedRandomScript script({0.0f, 0.0f, 1.0f, 1.0f});
    ShuffleBag<char> bag(std::vector<char>{'A', 'B', 'C', 'D'});
    EXPECT_EQ(bag.GetNext(), 'B');  // [A D C | B]
    EXPECT_EQ(bag.GetNext(), 'A');  // [C D | A B]
    EXPECT_EQ(bag.GetNext(), 'D');  // [C | D A B]
    EXPECT_EQ(script.Draws().size(), 3u);
    EXPECT_EQ(bag.GetNext(), 'C');  // end of cycle: index 0, no draw
    EXPECT_EQ(script.Draws().size(), 3u);
    // The bag now holds C D A B. C came out last and sits at index 0, which a cycle's first draw
    // leaves out; that is what prevents a repeat across the seam. The highest index, 3, holds B.
    EXPECT_EQ(bag.GetNext(), 'B');  // u = 1 at the first draw: index 3
    EXPECT_EQ(script.Remaining(), 0u);
}

TEST(ShuffleBag, AddInsertsAtARandomIndexWithoutMovingTheCursor) {
    ScopedRandomScript script;
    // The requests must come in this order: a draw, the insertion index for Add, then another
    // draw.
    script.Value(0.0f).Int(1).Value(0.0f);
    ShuffleBag<char> bag(std::vector<char>{'A', 'B', 'C'});
    EXPECT_EQ(bag.GetNext(), 'B');  // [A C | B]
    bag.Add('X');                   // [A X | C B]: C now counts as handed out
    ASSERT_EQ(script.Draws().size(), 2u);
    EXPECT_TRUE(script.Draws()[1].isInt);
    EXPECT_EQ(script.Draws()[1].min, 0);
    // The upper bound is the count before the insertion, so the new element can also go to the
    // very end.
    EXPECT_EQ(script.Draws()[1].max, 3);
    EXPECT_EQ(bag.NumChoices(), 4);
    EXPECT_EQ(bag.GetNext(), 'A');
    EXPECT_EQ(bag.GetNext(), 'X');  // end of cycle; C waits for the next one
}

TEST(ShuffleBag, AddRangeInsertsEachItemAsAddDoes) {
    ScopedRandomScript script;
    // The bounds grow with the bag: 0, 1, then 2 for the third item.
    script.Int(0).Int(0).Int(2);
    ShuffleBag<int> bag;
    bag.AddRange(std::vector<int>{1, 2, 3});
    ASSERT_EQ(script.Draws().size(), 3u);
    EXPECT_EQ(script.Draws()[0].max, 0);
    EXPECT_EQ(script.Draws()[1].max, 1);
    EXPECT_EQ(script.Draws()[2].max, 2);
    EXPECT_EQ(bag.NumChoices(), 3);
}

TEST(ShuffleBag, OneElementBagGivesItEveryTime) {
    ShuffleBag<std::string> bag;
    bag.Add("only");
    // A single element is the last of each cycle, so the rule against repeats cannot apply.
    EXPECT_EQ(Draw(bag, 4), (std::vector<std::string>(4, "only")));
}

TEST(ShuffleBag, RangeBagHoldsBothEnds) {
    engine::Random::Seed(11);
    ShuffleBag bag(3, 5);
    EXPECT_EQ(bag.NumChoices(), 3);
    const auto drawn = Draw(bag, 3);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()), (std::set<int>{3, 4, 5}));
    // 3 is the first input of the range, and a first draw skips it.
    EXPECT_NE(drawn[0], 3);
}

TEST(ShuffleBag, EmptyBagThrowsAndStaysEmpty) {
    // A range whose end lies below its start makes an empty bag and no error; the error comes with
    // the first draw.
    ShuffleBag reversed(5, 3);
    ShuffleBag<std::string> none;
    ShuffleBag<int> fromEmpty(std::vector<int>{});
    EXPECT_EQ(reversed.NumChoices(), 0);
    try {
        reversed.GetNext();
        FAIL() << "no error";
    } catch (const engine::EngineError& e) {
        EXPECT_STREQ(e.what(), "ShuffleBag has no choices!");
    }
    EXPECT_THROW(none.GetNext(), engine::EngineError);
    EXPECT_THROW(fromEmpty.GetNext(), engine::EngineError);
    EXPECT_EQ(reversed.NumChoices(), 0);
}

TEST(ShuffleBag, CopiesItsInput) {
    std::vector<int> input{1, 2};
    ShuffleBag<int> bag(input);
    input[1] = 99;
    input.push_back(7);
    EXPECT_EQ(bag.NumChoices(), 2);
    // With two elements the second always comes first, so this would be 99 if the bag still
    // referred to the vector. No seed is needed.
    EXPECT_EQ(bag.GetNext(), 2);
}

TEST(ShuffleBag, SameSeedSameSequence) {
    auto run = [] {
        // Seeding comes before both construction and drawing, so each run starts from the same
        // state. 25 draws from ten elements cross two seams.
        engine::Random::Seed(1234);
        ShuffleBag bag(0, 9);
        return Draw(bag, 25);
    };
    EXPECT_EQ(run(), run());
}

TEST(EnumShuffleBag, HoldsEachDeclaredValueOnceLessTheExcluded) {
    engine::Random::Seed(11);
    EnumShuffleBag<Flavour> bag;
    // Three draws make one full cycle; counting the shared value twice would leave one of the
    // others out or repeat it.
    const std::vector<Flavour> cycle = Draw<Flavour>(bag, 3);
    EXPECT_EQ(std::set<Flavour>(cycle.begin(), cycle.end()),
              (std::set<Flavour>{Flavour::Cola, Flavour::Lime, Flavour::Grape}));

    const Flavour excluded[] = {Flavour::Cola};
    EnumShuffleBag<Flavour> without(excluded);
    // With Cola excluded two values remain, so four draws span two cycles and would reveal a Cola
    // in either.
    const std::vector<Flavour> rest = Draw<Flavour>(without, 4);
    EXPECT_EQ(std::set<Flavour>(rest.begin(), rest.end()), (std::set<Flavour>{Flavour::Lime, Flavour::Grape}));
}
