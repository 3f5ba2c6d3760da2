/*
 * Exercises a library of free functions over lists, arrays, dictionaries and other containers.
 * Small item types with tags, ids or positions reveal what plain integers would hide: which of two
 * ties wins, whether equality or identity counts, and what happens at a null element. Several
 * tests look at the state left by a failing call, since some functions check before writing and
 * others keep the steps already done. Lazy results are enumerated after their source has changed,
 * and random draws come from a script.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <deque>
#include <memory>
#include <optional>
#include <queue>
#include <stack>
#include <string>
#include <vector>

#include "framework/data/CollectionExtensions.h"
#include "framework/data/Dictionary.h"
#include "platform/core/Error.h"
#include "platform/core/testing.h"
#include "platform/math/testing.h"

namespace CE = Framework::CollectionExtensions;
using engine::Vec3;

namespace {

// An item that orders by key only, so tests can see which of two equal items went where.
struct Keyed {
    int key = 0;
    char tag = ' ';
    // Keys are small here, so the subtraction cannot overflow. Items with equal keys tie in order
    // yet differ under ==, which also compares the tag.
    int CompareTo(const Keyed& other) const { return key - other.key; }
    bool operator==(const Keyed& other) const { return key == other.key && tag == other.tag; }
};

// Writes the order of the items as a string, so a tie that went the wrong way shows up directly.
std::string Tags(const std::vector<Keyed>& items) {
    std::string out;
    for (const auto& i : items) out += i.tag;
    return out;
}

struct Thing {
    std::string name;
    Vec3 position;
    int id = 0;
    std::string Name() const { return name; }
    Vec3 WorldPosition() const { return position; }
    // Equality goes by id alone, so two things with different names can be equal.
    bool Equals(const Thing& other) const { return id == other.id; }
    std::shared_ptr<Thing> Clone() const { return std::make_shared<Thing>(*this); }
};
using ThingPtr = std::shared_ptr<Thing>;
ThingPtr MakeThing(std::string name, Vec3 p = {}, int id = 0) { return std::make_shared<Thing>(Thing{std::move(name), p, id}); }

// Swaps the operands to turn the order round, so it needs a list already sorted from high to low.
struct ByKeyDescending : Framework::IComparer<Keyed> {
    int Compare(const Keyed& a, const Keyed& b) const override { return b.key - a.key; }
};

}  // namespace

TEST(CollectionExtensions, InsertSortedKeepsTheTieRules) {
    struct Case { Keyed item; const char* expected; };
    // Start from 1a 3b 5c each time.
    const Case cases[] = {
        {{4, 'x'}, "abxc"}, {{0, 'x'}, "xabc"}, {{7, 'x'}, "abcx"},
        {{5, 'x'}, "abcx"},  // after an equal last element
        {{1, 'x'}, "xabc"},  // before an equal first element
        {{3, 'x'}, "axbc"},  // before the equal element in between
    };
    for (const auto& c : cases) {
        // Rebuilt for each case so that earlier insertions do not shift the positions.
        std::vector<Keyed> list{{1, 'a'}, {3, 'b'}, {5, 'c'}};
        CE::InsertSorted(list, c.item);
        EXPECT_EQ(Tags(list), c.expected) << c.item.key;
    }
    std::vector<Keyed> empty;
    CE::InsertSorted(empty, Keyed{2, 'q'});
    EXPECT_EQ(Tags(empty), "q");

    // With a comparer, its order decides.
    std::vector<Keyed> down{{5, 'a'}, {3, 'b'}, {1, 'c'}};
    // 4 belongs between 5 and 3 in falling order; the items' own rising order would place it
    // elsewhere.
    CE::InsertSorted(down, Keyed{4, 'x'}, ByKeyDescending{});
    EXPECT_EQ(Tags(down), "axbc");

    // A missing element asked for its order is an error.
    std::vector<std::shared_ptr<int>> withMissing{std::make_shared<int>(1), nullptr, std::make_shared<int>(3)};
    EXPECT_THROW(CE::InsertSorted(withMissing, std::make_shared<int>(2)), engine::NullReference);
}

TEST(CollectionExtensions, InPlaceReorderingAndRemoval) {
    std::vector<char> v{'a', 'b', 'c', 'd'};
    // The last element fills the gap, so removal needs no shifting but loses the order: b goes and
    // d takes its place. Removing the last element has nothing to fill.
    CE::FastRemoveAt(v, 1);
    EXPECT_EQ(v, (std::vector<char>{'a', 'd', 'c'}));
    CE::FastRemoveAt(v, 2);
    EXPECT_EQ(v, (std::vector<char>{'a', 'd'}));
    EXPECT_THROW(CE::FastRemoveAt(v, 2), engine::ArgumentOutOfRange);

    struct MoveCase { int from, to; const char* expected; };
    // The target counts positions before the element is taken out. Moving a from 0 to 2 puts it in
    // front of c, giving bacd, and 4, the length, means the end.
    const MoveCase moves[] = {{0, 2, "bacd"}, {3, 0, "dabc"}, {0, 4, "bcda"}, {2, 2, "abcd"}, {1, 0, "bacd"}};
    for (const auto& m : moves) {
        std::vector<char> list{'a', 'b', 'c', 'd'};
        CE::Move(list, m.from, m.to);
        EXPECT_EQ(std::string(list.begin(), list.end()), m.expected) << m.from << "->" << m.to;
    }
    // Bad indices change nothing (the element is not lost).
    std::vector<char> list{'a', 'b', 'c'};
    // For three elements 3 is the last valid target, so 4 is refused.
    EXPECT_THROW(CE::Move(list, 0, 4), engine::ArgumentOutOfRange);
    // A char argument picks the overload that looks the element up, while an int picks the one
    // that takes an index. z is not in the list.
    EXPECT_THROW(CE::Move(list, 'z', 0), engine::ArgumentOutOfRange);
    EXPECT_EQ(std::string(list.begin(), list.end()), "abc");
    CE::Move(list, 'c', 0);
    EXPECT_EQ(std::string(list.begin(), list.end()), "cab");

    std::vector<int> odd{1, 2, 3, 4, 5};
    EXPECT_EQ(&CE::Reverse(odd), &odd);
    EXPECT_EQ(odd, (std::vector<int>{5, 4, 3, 2, 1}));

    std::vector<int> r{1, 2, 3};
    CE::Resize(r, 5, 9);
    EXPECT_EQ(r, (std::vector<int>{1, 2, 3, 9, 9}));
    CE::Resize(r, 1);
    EXPECT_EQ(r, (std::vector<int>{1}));
    EXPECT_THROW(CE::Resize(r, -1), engine::ArgumentOutOfRange);
    // With true the two 7s are appended to what is there; with false, below, the old contents are
    // dropped first.
    CE::Fill(r, 7, 2, true);
    EXPECT_EQ(r, (std::vector<int>{1, 7, 7}));
    CE::Fill(r, 8, 1, false);
    EXPECT_EQ(r, (std::vector<int>{8}));

    std::vector<int> many{1, 2, 2, 3, 1};
    // Each listed value takes away its first occurrence: 2 leaves 1, 2, 3, 1, then 1 leaves 2, 3,
    // 1, and 9 matches nothing.
    CE::Remove(many, std::vector<int>{2, 1, 9});
    EXPECT_EQ(many, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(CE::Pop(many), 1);
    std::vector<int> none;
    EXPECT_THROW(CE::Pop(none), engine::ArgumentOutOfRange);
    // The first occurrence is kept in its place, so the result is not sorted.
    EXPECT_EQ(CE::RemoveDuplicates(std::vector<int>{3, 1, 3, 2, 1}), (std::vector<int>{3, 1, 2}));
}

TEST(CollectionExtensions, ArraysGiveNewArrays) {
    const std::array<int, 3> arr{1, 2, 1};
    std::optional<std::vector<int>> result;
    // A fixed array cannot shrink, so the shorter copy comes back through the optional. When
    // nothing matches, the optional is emptied and loses its earlier result.
    EXPECT_TRUE(CE::Remove(arr, 1, result));
    EXPECT_EQ(*result, (std::vector<int>{2, 1}));
    EXPECT_FALSE(CE::Remove(arr, 5, result));
    EXPECT_FALSE(result.has_value());

    // The length itself is a valid insertion index and appends, so the first bad one above is 4.
    EXPECT_EQ(CE::WithInsertedElement(arr, 9, 3), (std::vector<int>{1, 2, 1, 9}));
    EXPECT_EQ(CE::WithInsertedElement(arr, 9, 0), (std::vector<int>{9, 1, 2, 1}));
    for (int bad : {-1, 4}) {
        try {
            CE::WithInsertedElement(arr, 9, bad);
            ADD_FAILURE() << bad;
        } catch (const engine::ArgumentOutOfRange& e) {
            EXPECT_EQ(e.ParamName(), "index");
        }
    }
    EXPECT_EQ(CE::WithAddedElement(arr, 4), (std::vector<int>{1, 2, 1, 4}));
    EXPECT_EQ(CE::Concat(arr, std::vector<int>{7}), (std::vector<int>{1, 2, 1, 7}));
    EXPECT_EQ(CE::Concat(arr, std::vector<std::vector<int>>{{4}, {}, {5, 6}}), (std::vector<int>{1, 2, 1, 4, 5, 6}));
    EXPECT_EQ(CE::SubArray(arr, 1, 2), (std::vector<int>{2, 1}));
    // Two elements from index 2 would end at 4, past the length of 3.
    EXPECT_THROW(CE::SubArray(arr, 2, 2), engine::ArgumentError);
    EXPECT_THROW(CE::SubArray(arr, -1, 1), engine::ArgumentOutOfRange);

    std::vector<int> list{1};
    // A vector is extended in place and returned by reference, unlike the array above, which
    // yields a new vector.
    EXPECT_EQ(&CE::WithAddedElement(list, 2), &list);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));

    std::vector<uint8_t> target(6, 0);
    const uint8_t bytes[] = {7, 8, 9};
    CE::SetBytes(target, 2, bytes);
    EXPECT_EQ(target, (std::vector<uint8_t>{0, 0, 7, 8, 9, 0}));
    // Three bytes from index 4 would need seven slots. The range must be checked before the first
    // write, because the target is compared again afterwards.
    EXPECT_THROW(CE::SetBytes(target, 4, bytes), engine::ArgumentOutOfRange);
    EXPECT_EQ(target, (std::vector<uint8_t>{0, 0, 7, 8, 9, 0}));

    std::vector<int> live{1, 2};
    auto view = CE::AsReadOnly(live);
    // Growing may move the elements in memory, so the view has to refer to the vector itself to
    // see three.
    live.push_back(3);
    EXPECT_EQ(view.Count(), 3);
    EXPECT_FALSE(static_cast<bool>(CE::AsReadOnly(static_cast<const std::vector<int>*>(nullptr))));
}

TEST(CollectionExtensions, SearchingHonoursOwnEqualityAndMissingElements) {
    const std::vector<ThingPtr> things{MakeThing("a", {}, 1), nullptr, MakeThing("b", {}, 2)};
    EXPECT_TRUE(CE::Contains(things, MakeThing("other name", {}, 2)));  // own equality, not identity
    EXPECT_FALSE(CE::Contains(things, MakeThing("a", {}, 3)));
    // A null item finds nothing although the list holds a null; a predicate, as in the next check,
    // does get to see the null elements.
    EXPECT_FALSE(CE::Contains(things, ThingPtr{}));  // missing items are skipped
    EXPECT_TRUE(CE::Contains(things, [](const ThingPtr& t) { return t == nullptr; }));
    // The null at index 1 is reached before b and cannot be asked for equality. Looking for a
    // stops at index 0 and never meets it.
    EXPECT_THROW(CE::IndexOf(things, MakeThing("b", {}, 2)), engine::NullReference);
    EXPECT_EQ(CE::IndexOf(things, MakeThing("a", {}, 1)), 0);

    const std::vector<int> ints{4, 5, 6};
    EXPECT_EQ(CE::IndexOf(ints, 6), 2);
    EXPECT_EQ(CE::IndexOf(ints, 7), -1);
    EXPECT_TRUE(CE::ContainsAny(ints, std::vector<int>{9, 5}));
    // With no candidates there is nothing to find, so the answer is false.
    EXPECT_FALSE(CE::ContainsAny(ints, std::vector<int>{}));
    EXPECT_TRUE(CE::ContainsAny(ints, std::deque<int>{1, 6}));
    EXPECT_TRUE(CE::ElementsAreEqual(ints, std::vector<int>{4, 5, 6}));
    EXPECT_FALSE(CE::ElementsAreEqual(ints, std::vector<int>{4, 5}));
    EXPECT_FALSE(CE::ElementsAreEqual(ints, static_cast<const std::vector<int>*>(nullptr)));

    std::vector<int> rooms{1, 2};
    CE::AddIfNotContained(rooms, 2);
    CE::AddIfNotContained(rooms, 3);
    EXPECT_EQ(rooms, (std::vector<int>{1, 2, 3}));
    std::vector<ThingPtr> targets;
    // Both calls return the list, which lets them nest; the null is dropped and t is added.
    CE::AddIfNotNull(CE::AddIfNotNull(targets, ThingPtr{}), MakeThing("t"));
    EXPECT_EQ(targets.size(), 1u);
}

TEST(CollectionExtensions, ExtremesKeepTheFirstOfEqualCandidates) {
    const std::vector<Keyed> items{{2, 'a'}, {7, 'b'}, {7, 'c'}, {1, 'd'}, {1, 'e'}};
    EXPECT_EQ(CE::FindMax(items).tag, 'b');
    EXPECT_EQ(CE::FindMin(items).tag, 'd');
    Keyed item{};
    // The return value is the best score, 7 * 10, and the item behind it goes to the out
    // parameter. Of b and c, the first wins.
    EXPECT_EQ(CE::FindMax(items, [](const Keyed& k) { return k.key * 10; }, item), 70);
    EXPECT_EQ(item.tag, 'b');
    EXPECT_EQ(CE::FindMin(items, [](const Keyed& k) { return -k.key; }, item), -7);
    EXPECT_EQ(item.tag, 'b');

    const std::vector<Keyed> empty;
    // Filled in beforehand to show that an empty list resets the item to its default instead of
    // leaving it alone.
    item = {5, 'z'};
    EXPECT_EQ(CE::FindMax(empty, [](const Keyed& k) { return k.key; }, item), 0);
    EXPECT_EQ(item.key, 0);
    EXPECT_EQ(CE::FindMin(std::vector<std::string>{}), "");
}

TEST(CollectionExtensions, NavigationWrapsAndEmptyListsRaise) {
    const std::vector<char> v{'a', 'b', 'c'};
    EXPECT_EQ(CE::GetNextElement(v, 'c'), 'a');
    EXPECT_EQ(CE::GetNextElement(v, 'x'), 'a');  // not in the list: the first
    EXPECT_EQ(CE::GetPreviousElement(v, 'a'), 'c');
    // The last argument turns wrapping off, so a step past either end throws.
    EXPECT_EQ(CE::GetPreviousElement(v, 'b', false), 'a');
    EXPECT_THROW(CE::GetNextElement(v, 'c', false), engine::ArgumentOutOfRange);
    EXPECT_THROW(CE::GetPreviousElement(v, 'a', false), engine::ArgumentOutOfRange);
    struct WrapCase { int index; char expected; };
    // The index is taken modulo the length with negatives folded back: -4 lands on 2 and 7 on 1.
    // In C++, -4 % 3 is -1, so the remainder alone would not do.
    for (const auto& c : {WrapCase{-1, 'c'}, WrapCase{3, 'a'}, WrapCase{-4, 'c'}, WrapCase{7, 'b'}, WrapCase{1, 'b'}}) {
        EXPECT_EQ(CE::GetWrapped(v, c.index), c.expected) << c.index;
    }
    const std::vector<char> empty;
    // With no elements there is no index to wrap to.
    EXPECT_THROW(CE::GetWrapped(empty, 0), engine::ArgumentOutOfRange);
    EXPECT_THROW(CE::GetNextElement(empty, 'a'), engine::ArgumentOutOfRange);
    EXPECT_THROW(CE::ChooseRandom(empty), engine::ArgumentOutOfRange);
}

TEST(CollectionExtensions, ShuffleDrawsFromTheEndThroughTheGlobalGenerator) {
    engine::testing::ScopedRandomScript script;
    // These answers are used up in order, one per step of the shuffle.
    script.Int(0).Int(2).Int(0);
    std::vector<char> v{'a', 'b', 'c', 'd'};
    CE::Shuffle(v);
    // n=4: j=0 swaps a<->d; n=3: j=2 stays; n=2: j=0 swaps d<->b.
    EXPECT_EQ(std::string(v.begin(), v.end()), "bdca");
    ASSERT_EQ(script.Draws().size(), 3u);
    // The bound is exclusive and falls by one per step: 4, 3, 2. The last remaining element needs
    // no draw.
    EXPECT_EQ(script.Draws()[0].max, 4);
    EXPECT_EQ(script.Draws()[2].max, 2);

    script.Int(1);
    const std::vector<int> two{1, 2};
    // Works on a copy, so the source is checked for its old order afterwards.
    EXPECT_EQ(CE::Shuffled(two), (std::vector<int>{1, 2}));  // j=1 with n=2 swaps the last with itself
    EXPECT_EQ(two, (std::vector<int>{1, 2}));
    std::vector<int> one{5};
    CE::Shuffle(one);
    EXPECT_EQ(script.Draws().size(), 4u);  // one element takes no draw

    // The scripted draw is used as the index, so 2 picks the third element.
    script.Int(2);
    EXPECT_EQ(CE::ChooseRandom(std::vector<int>{7, 8, 9}), 9);
}

TEST(CollectionExtensions, SortingByCriteriaAndDistance) {
    std::vector<Keyed> items{{1, 'a'}, {2, 'b'}, {1, 'c'}, {2, 'd'}};
    std::vector<Framework::Comparison<Keyed>> criteria{
        [](const Keyed& x, const Keyed& y) { return x.key - y.key; },
        [](const Keyed& x, const Keyed& y) { return x.tag - y.tag; },
    };
    // The tag decides only between equal keys: a and c for key 1, then b and d for key 2.
    CE::SortByMultipleCriteria(items, criteria);
    EXPECT_EQ(Tags(items), "acbd");
    CE::SortByMultipleCriteria(items, criteria, false);
    EXPECT_EQ(Tags(items), "dbca");  // the tie-break turns too
    // Without criteria there is nothing to compare by, so the previous order must survive.
    CE::SortByMultipleCriteria(items, std::vector<Framework::Comparison<Keyed>>{});
    EXPECT_EQ(Tags(items), "dbca");
    std::vector<std::shared_ptr<const Framework::IComparer<Keyed>>> comparers{std::make_shared<ByKeyDescending>()};
    CE::SortByMultipleCriteria(items, comparers);
    EXPECT_EQ(items[0].key, 2);

    std::vector<ThingPtr> things{MakeThing("far", {10, 0, 0}), MakeThing("near", {1, 0, 0}), MakeThing("mid", {0, 5, 0})};
    CE::SortByDistance(things, Vec3{0, 0, 0});
    EXPECT_EQ(CE::GetElementNamesAsString(things), "near, mid, far");
    EXPECT_EQ(CE::GetNearest(things, Vec3{9, 0, 0})->name, "far");
    // Counts the predicate calls. The list is now near, mid, far: near is asked and refused, mid
    // is asked and taken, and far is dropped on distance before it is asked.
    int asked = 0;
    auto nearestMid = CE::GetNearestWhen(things, Vec3{0, 0, 0}, [&](const ThingPtr& t) {
        ++asked;
        return t->name != "near";
    });
    EXPECT_EQ(nearestMid->name, "mid");
    EXPECT_EQ(asked, 2);  // "far" is never nearer than the best so far
    EXPECT_EQ(CE::GetNearest(std::vector<ThingPtr>{}, Vec3{}), nullptr);
}

// A comparer may answer with the extreme values; descending order must still come out
// reversed, through the criteria list and through the comparer objects alike.
TEST(CollectionExtensions, SortingByCriteriaTakesComparersThatAnswerIntMinAndIntMax) {
    // Negating INT_MIN overflows an int, so descending order cannot come from flipping the sign of
    // the answer. Swapping the operands works for any answer.
    auto extreme = [](int x, int y) { return x < y ? INT_MIN : x > y ? INT_MAX : 0; };
    const Framework::Comparison<Keyed> byKey = [&](const Keyed& a, const Keyed& b) { return extreme(a.key, b.key); };
    const Framework::Comparison<Keyed> byTag = [&](const Keyed& a, const Keyed& b) { return extreme(a.tag, b.tag); };
    // Adapts a function to the comparer interface, so both overloads run with the same criteria.
    struct Wrapped final : Framework::IComparer<Keyed> {
        Framework::Comparison<Keyed> f;
        explicit Wrapped(Framework::Comparison<Keyed> c) : f(std::move(c)) {}
        int Compare(const Keyed& a, const Keyed& b) const override { return f(a, b); }
    };
    const std::vector<Keyed> start{{1, 'b'}, {0, 'z'}, {1, 'a'}, {2, 'c'}};
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        // By key the order is z, then a and b tied on 1, then c. The tag settles the tie, and
        // descending is the exact reverse.
        const char* expected = ascending ? "zabc" : "cbaz";

        std::vector<Keyed> viaFunctions = start;
        CE::SortByMultipleCriteria(viaFunctions, std::vector<Framework::Comparison<Keyed>>{byKey, byTag}, ascending);
        EXPECT_EQ(Tags(viaFunctions), expected);

        std::vector<Keyed> viaObjects = start;
        CE::SortByMultipleCriteria(viaObjects,
                                   std::vector<std::shared_ptr<const Framework::IComparer<Keyed>>>{
                                       std::make_shared<Wrapped>(byKey), std::make_shared<Wrapped>(byTag)},
                                   ascending);
        EXPECT_EQ(Tags(viaObjects), expected);

        const CE::MultiComparison<Keyed> comparer({byKey, byTag}, ascending);
        // With 0 against 2 the function answers INT_MIN; descending has to answer INT_MAX, which
        // is not its negation.
        EXPECT_EQ(comparer.Compare({0, 'z'}, {2, 'c'}), ascending ? INT_MIN : INT_MAX);
        EXPECT_EQ(comparer.Compare({1, 'b'}, {1, 'a'}), ascending ? INT_MAX : INT_MIN);
        EXPECT_EQ(comparer.Compare({1, 'a'}, {1, 'a'}), 0);
    }
}

TEST(CollectionExtensions, OrderIsLazyStableAndLive) {
    std::vector<Keyed> source{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}};
    auto ordered = CE::Order(source, [](const Keyed& k) { return k.key; }, true);
    // The order holds on to the source and sorts at enumeration, so this item still comes first.
    source.push_back({0, 'e'});  // read when enumerated
    EXPECT_EQ(Tags(ordered.ToVector()), "ebdac");
    // Refines ties from the first order without undoing it: e stays in front, key 1 becomes d, b
    // and key 2 becomes c, a.
    auto then = CE::ThenBy(ordered, [](const Keyed& k) { return k.tag; }, false);
    EXPECT_EQ(Tags(then.ToVector()), "edbca");
    std::string walked;
    // The source here is a temporary, which before C++23 is gone by the time the loop body runs,
    // so the result must keep the elements itself.
    for (const Keyed& k : CE::Order(std::vector<Keyed>{{3, 'x'}, {1, 'y'}}, [](const Keyed& k) { return k.key; }, false)) {
        walked += k.tag;
    }
    EXPECT_EQ(walked, "xy");
}

TEST(CollectionExtensions, DictionariesByPosition) {
    // Positions follow the order of insertion.
    Framework::Dictionary<std::string, int> d{{"one", 1}, {"two", 2}};
    EXPECT_EQ(CE::GetKeys(d), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(CE::GetValues(d), (std::vector<int>{1, 2}));
    EXPECT_EQ(CE::GetKeyAt(d, 1), "two");
    EXPECT_EQ(CE::GetValueAt(d, 0), 1);
    for (int bad : {-1, 2}) {
        try {
            CE::GetKeyAt(d, bad);
            ADD_FAILURE();
        } catch (const engine::EngineError& e) {
            EXPECT_EQ(e.Message(), "Dictionary does not contain a key at index " + std::to_string(bad));
        }
        try {
            CE::GetValueAt(d, bad);
            ADD_FAILURE();
        } catch (const engine::EngineError& e) {
            EXPECT_EQ(e.Message(), "Dictionary does not contain a value at index " + std::to_string(bad));
        }
    }
    EXPECT_EQ(CE::GetValueOrNull(d, std::string("two")), 2);
    // A missing key gives the value type's default, which for int cannot be told apart from a
    // stored 0.
    EXPECT_EQ(CE::GetValueOrNull(d, std::string("six")), 0);

    const std::vector<std::string> keys{"three", "one", "four"};
    const std::vector<int> values{3, 10, 4};
    // three is added, then the duplicate one throws and four is never reached. The call is not
    // rolled back.
    EXPECT_THROW(CE::AddRange(d, keys, values), engine::ArgumentError);
    EXPECT_EQ(CE::GetKeys(d), (std::vector<std::string>{"one", "two", "three"}));  // pairs before the duplicate stay
}

TEST(CollectionExtensions, BuildingAndCopying) {
    std::vector<int> list;
    CE::AddRange(list, std::vector<int>{1, 2});
    // Takes two elements from index 1 of the source, which are 6 and 7.
    CE::AddRange(list, std::vector<int>{5, 6, 7, 8}, 1, 2);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 6, 7}));
    // Only index 1 exists, so 6 is appended before index 2 throws.
    EXPECT_THROW(CE::AddRange(list, std::vector<int>{5, 6}, 1, 2), engine::ArgumentOutOfRange);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 6, 7, 6}));  // the step before the failing one stays

    std::queue<int> q;
    CE::EnqueInOrder(q, std::vector<int>{1, 2, 3});
    EXPECT_EQ(q.front(), 1);
    std::stack<int> s;
    CE::PushInOrder(s, std::vector<int>{1, 2, 3});
    // The last value pushed is on top, so a stack gives the values back in reverse, while the
    // queue keeps their order.
    EXPECT_EQ(s.top(), 3);

    // The function also gets the index: 1 * 10 + 0 and 2 * 10 + 1.
    EXPECT_EQ(CE::SelectList(std::vector<int>{1, 2}, [](int v, int i) { return v * 10 + i; }), (std::vector<int>{10, 21}));
    EXPECT_EQ(CE::SelectArray(std::vector<int>{1, 2}, [](int v) { return std::to_string(v); }),
              (std::vector<std::string>{"1", "2"}));

    std::vector<int> slots{0, 0, 0};
    CE::SetValues(slots, 4);
    EXPECT_EQ(slots, (std::vector<int>{4, 4, 4}));
    // The target's length decides, so the surplus 9 is ignored; too few values, as in the last
    // check on the span, is an error.
    CE::SetValues(slots, std::vector<int>{1, 2, 3, 9});
    EXPECT_EQ(slots, (std::vector<int>{1, 2, 3}));
    std::array<int, 2> fixed{};
    CE::SetValues(std::span<int>(fixed), std::vector<int>{5, 6, 7});
    EXPECT_EQ(fixed[1], 6);
    EXPECT_THROW(CE::SetValues(std::span<int>(fixed), std::vector<int>{1}), engine::ArgumentError);

    std::vector<ThingPtr> things{MakeThing("a"), nullptr};
    auto clones = CE::Clone(things);
    // Cloning happens during the walk, so the copy shows the new name while being a separate
    // object. A null element stays null.
    things[0]->name = "changed";  // cloned when enumerated
    std::vector<ThingPtr> copies;
    for (auto c : clones) copies.push_back(c);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->name, "changed");
    EXPECT_NE(copies[0], things[0]);
    EXPECT_EQ(copies[1], nullptr);
}

TEST(CollectionExtensions, ElementListsAsText) {
    std::vector<ThingPtr> things;
    EXPECT_EQ(CE::GetElementNamesAsString(things), "NO ELEMENTS");
    things = {MakeThing("A"), MakeThing("B")};
    EXPECT_EQ(CE::GetElementNamesAsString(things), "A, B");
    // false puts each name on its own line instead of after a comma.
    EXPECT_EQ(CE::GetElementNamesAsString(things, false), "A\nB");
    things.push_back(MakeThing(""));
    EXPECT_EQ(CE::GetElementNamesAsString(things), "A, B, ");  // an empty name still writes its separator
    // Missing values are left out together with their separator, and 2.0 is written without
    // decimals.
    EXPECT_EQ(CE::GetElementsAsString(std::vector<std::optional<float>>{1.5f, std::nullopt, 2.0f}), "1.5, 2");
    // A list holding nothing but missing values reads the same as an empty one.
    EXPECT_EQ(CE::GetElementsAsString(std::vector<std::optional<int>>{std::nullopt}), "NO ELEMENTS");
}
