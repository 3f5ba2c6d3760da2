#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/data/AutoDictionary.h"
#include "framework/data/ExplicitOrderComparer.h"
#include "framework/data/ListDictionary.h"
#include "framework/data/SortedList.h"
#include "framework/data/Tuple.h"
#include "platform/core/Error.h"

using namespace Framework;

namespace {
template <class T>
std::vector<T> Items(const SortedList<T>& list) {
    return std::vector<T>(list.begin(), list.end());
}

struct Entry {
    int key = 0;
    char tag = ' ';
    bool operator==(const Entry& o) const { return key == o.key && tag == o.tag; }
};
}  // namespace

TEST(SortedList, InsertsAtTheSearchedPlaceAndDequeuesTheSmallest) {
    SortedList<int> list;
    for (int v : {5, 1, 3, 3}) list.Add(v);
    EXPECT_EQ(Items(list), (std::vector<int>{1, 3, 3, 5}));
    EXPECT_EQ(list.Dequeue(), 1);
    EXPECT_EQ(Items(list), (std::vector<int>{3, 3, 5}));
    list.Insert(4);
    list.Enqueue(-2);
    EXPECT_EQ(Items(list), (std::vector<int>{-2, 3, 3, 4, 5}));
    EXPECT_TRUE(list.Contains(4));
    EXPECT_FALSE(list.Contains(6));
    EXPECT_TRUE(list.Remove(3));
    EXPECT_FALSE(list.Remove(9));
    list.RemoveAt(0);
    EXPECT_EQ(Items(list), (std::vector<int>{3, 4, 5}));
    for (int bad : {-1, 3}) {
        EXPECT_THROW(list[bad], engine::ArgumentOutOfRange);
        EXPECT_THROW(list.RemoveAt(bad), engine::ArgumentOutOfRange);
    }
    list.Clear();
    EXPECT_THROW(list.Dequeue(), engine::ArgumentOutOfRange);

    // An equal item goes in before the first equal element the search meets, which is the
    // middle of the list each time: b before a, c before b, d at 1, e at 1, x at 2.
    SortedList<Entry> ties(Comparison<Entry>([](const Entry& a, const Entry& b) { return a.key - b.key; }));
    for (char t : {'a', 'b', 'c', 'd', 'e'}) ties.Add({1, t});
    ties.Add({1, 'x'});
    std::string tags;
    for (const auto& e : ties) tags += e.tag;
    EXPECT_EQ(tags, "cexdba");
    // Contains and Remove use equality, not the comparison.
    EXPECT_FALSE(ties.Contains({1, 'q'}));
    EXPECT_TRUE(ties.Remove({1, 'x'}));
}

TEST(SortedList, ComparerAndFunctionOrdersAndResort) {
    struct Descending : IComparer<int> {
        int Compare(const int& a, const int& b) const override { return b - a; }
    };
    SortedList<int> down(std::make_shared<Descending>());
    for (int v : {2, 9, 4}) down.Add(v);
    EXPECT_EQ(Items(down), (std::vector<int>{9, 4, 2}));

    auto keys = std::make_shared<std::vector<int>>(std::vector<int>{30, 10, 20});
    SortedList<int> byKey(Comparison<int>([keys](const int& a, const int& b) { return (*keys)[a] - (*keys)[b]; }));
    for (int i : {0, 1, 2}) byKey.Add(i);
    EXPECT_EQ(Items(byKey), (std::vector<int>{1, 2, 0}));
    (*keys)[0] = 0;
    byKey.Resort();
    EXPECT_EQ(Items(byKey), (std::vector<int>{0, 1, 2}));

    // A throwing comparison leaves the list unchanged.
    SortedList<int> throwing(Comparison<int>([](const int&, const int&) -> int { throw engine::InvalidOperation("no"); }));
    throwing.Add(1);
    EXPECT_THROW(throwing.Add(2), engine::InvalidOperation);
    EXPECT_EQ(throwing.Count(), 1);

    std::vector<int> target(5, 0);
    down.CopyTo(target, 1);
    EXPECT_EQ(target, (std::vector<int>{0, 9, 4, 2, 0}));
    EXPECT_THROW(down.CopyTo(target, 3), engine::ArgumentError);
}

TEST(SortedList, ContainsAndRemoveFindEqualValuesUnderAnyOrder) {
    struct Descending : IComparer<int> {
        int Compare(const int& a, const int& b) const override { return b - a; }
    };
    std::vector<SortedList<int>> lists;
    lists.emplace_back();
    lists.emplace_back(std::make_shared<Descending>());
    lists.emplace_back(Comparison<int>([](const int& a, const int& b) { return (a % 10) - (b % 10); }));
    std::mt19937 rng(7);
    for (SortedList<int>& list : lists) {
        std::vector<int> reference;
        for (int i = 0; i < 300; ++i) {
            const int v = static_cast<int>(rng() % 60);
            list.Add(v);
            reference.push_back(v);
        }
        for (int v = -5; v < 65; ++v) {
            const bool present = std::find(reference.begin(), reference.end(), v) != reference.end();
            EXPECT_EQ(list.Contains(v), present) << v;
        }
        // Removing takes one of the equal values each time until none is left.
        for (int v : {3, 13, 59}) {
            const auto n = std::count(reference.begin(), reference.end(), v);
            for (int k = 0; k < n; ++k) ASSERT_TRUE(list.Remove(v));
            EXPECT_FALSE(list.Remove(v));
            EXPECT_FALSE(list.Contains(v));
            EXPECT_EQ(list.Count(), static_cast<int>(reference.size() - static_cast<size_t>(n)));
            std::erase(reference, v);
        }
    }
    // Text under a case-blind order: level is not equal.
    SortedList<std::string> words(Comparison<std::string>([](const std::string& a, const std::string& b) {
        std::string x = a, y = b;
        for (char& c : x) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : y) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return x.compare(y);
    }));
    for (const char* w : {"pear", "Apple", "apple", "fig"}) words.Add(w);
    EXPECT_TRUE(words.Contains("apple"));
    EXPECT_TRUE(words.Contains("Apple"));
    EXPECT_FALSE(words.Contains("APPLE"));
    EXPECT_TRUE(words.Remove("apple"));
    EXPECT_EQ(Items(words), (std::vector<std::string>{"Apple", "fig", "pear"}));
}

TEST(SortedList, ChangesDuringEnumerationAreReported) {
    SortedList<std::string> list;
    list.Add("b");
    list.Add("a");
    EXPECT_THROW(
        {
            for (const auto& s : list) {
                if (s == "a") list.Add("c");
            }
        },
        engine::InvalidOperation);
    EXPECT_EQ(list.ToArray(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(list.Contains("c"));
}

TEST(ListDictionary, KeysLiveWhileTheyHoldValues) {
    ListDictionary<std::string, int> map;
    map.Add("k", 1);
    map.Add("k", 2);
    map.Add("j", 3);
    map.Add("k", 2);
    EXPECT_EQ(map.GetCount("k"), 3);
    EXPECT_EQ(map.GetKeys(), (std::vector<std::string>{"k", "j"}));
    EXPECT_TRUE(map.Remove("k", 1));
    EXPECT_EQ(map.GetValues("k"), (std::vector<int>{2, 2}));
    EXPECT_EQ(map.GetValue("k", 1), 2);
    EXPECT_THROW(map.GetValue("k", 2), engine::ArgumentOutOfRange);
    EXPECT_TRUE(map.Remove("k", 2));
    EXPECT_TRUE(map.Remove("k", 2));
    EXPECT_EQ(map.GetList("k"), nullptr);
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(map.Remove("k", 2));
    EXPECT_FALSE(map.Remove("j", 9));
    EXPECT_EQ(map.GetCount("absent"), 0);
    EXPECT_THROW(map.GetValues("absent"), engine::KeyNotFound);
    EXPECT_THROW(map.GetValue("absent", 0), engine::KeyNotFound);

    // The live list changes the map.
    map.GetList("j")->push_back(4);
    EXPECT_EQ(map.GetValues("j"), (std::vector<int>{3, 4}));
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
}

TEST(AutoDictionary, ReadingAnAbsentKeyCreatesTheEntry) {
    AutoDictionary<std::string, std::shared_ptr<std::vector<int>>> lists;
    lists["a"]->push_back(1);  // created on read
    EXPECT_EQ(lists.Count(), 1);
    EXPECT_EQ(lists["a"]->size(), 1u);

    AutoDictionary<int, int> counts;
    counts[3] += 2;
    counts[3] += 2;
    EXPECT_EQ(counts[3], 4);
    counts.Set(3, 9);
    EXPECT_EQ(counts[3], 9);
    EXPECT_THROW(counts.Add(3, 1), engine::ArgumentError);
    counts.Add({4, 16});
    EXPECT_TRUE(counts.Contains({4, 16}));
    EXPECT_FALSE(counts.Contains({4, 15}));
    EXPECT_TRUE(counts.Remove(std::pair<int, int>{4, 0}));  // the value is not looked at
    EXPECT_FALSE(counts.ContainsKey(4));

    counts[5] = 25;
    std::vector<std::pair<int, int>> out(2);
    counts.CopyTo(out, 1);  // stops when full
    EXPECT_EQ(out[1], (std::pair<int, int>{3, 9}));
    EXPECT_EQ(out[0], (std::pair<int, int>{0, 0}));
}

TEST(ExplicitOrderComparer, NullsFirstThenListedInReverseThenUnlisted) {
    using P = std::shared_ptr<std::string>;
    auto mk = [](const char* s) { return std::make_shared<std::string>(s); };
    std::vector<P> order{mk("A"), mk("B"), mk("C")};
    // Strings compare by value through shared pointers only when they have their own
    // Equals, so use the values directly here.
    std::vector<std::string> names{"A", "B", "C"};
    ExplicitOrderComparer<std::string> byName(names);
    std::vector<std::string> items{"B", "X", "A", "C"};
    std::stable_sort(items.begin(), items.end(),
                     [&](const std::string& a, const std::string& b) { return byName.Compare(a, b) < 0; });
    EXPECT_EQ(items, (std::vector<std::string>{"C", "B", "A", "X"}));

    ExplicitOrderComparer<P> byPointer(order);
    std::vector<P> ptrs{order[1], mk("X"), nullptr, order[0], order[2]};
    std::stable_sort(ptrs.begin(), ptrs.end(), [&](const P& a, const P& b) { return byPointer.Compare(a, b) < 0; });
    ASSERT_EQ(ptrs[0], nullptr);
    EXPECT_EQ(*ptrs[1], "C");
    EXPECT_EQ(*ptrs[2], "B");
    EXPECT_EQ(*ptrs[3], "A");
    EXPECT_EQ(*ptrs[4], "X");
}

TEST(Tuple, FieldsReadAndWriteUnderBothNames) {
    Tuple<int, std::string, float> t(1, "two", 3.0f);
    t.X() = 5;
    t.Second() += "!";
    EXPECT_EQ(t.First(), 5);
    EXPECT_EQ(t.Y(), "two!");
    EXPECT_EQ(t.Z(), 3.0f);
    Tuple<int, int, int, int> q(1, 2, 3, 4);
    Tuple<int, int, int, int> copy = q;
    copy.W() = 40;
    EXPECT_EQ(q.Fourth(), 4);
    EXPECT_EQ(copy.Fourth(), 40);
}
