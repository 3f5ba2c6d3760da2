/*
 * Exercises three containers: RingBuffer, which overwrites its oldest element when full,
 * DoubleEndedQueue, which grows, and PriorityQueue, a binary heap with an exchangeable order.
 * Scenario tests state exact contents after each group of calls. The random tests apply the same
 * operation to the container and to its standard counterpart, then compare the two after each
 * step. Their generators have fixed seeds, so a failing step can be reached again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "framework/data/DoubleEndedQueue.h"
#include "framework/data/PriorityQueue.h"
#include "framework/data/RingBuffer.h"
#include "platform/core/Error.h"

using Framework::DoubleEndedQueue;
using Framework::PriorityQueue;
using Framework::RingBuffer;

namespace {

// Collects the elements through begin and end, so it tests the iteration order rather than
// indexing.
template <class C>
std::vector<int> Walk(const C& c) {
    std::vector<int> out;
    for (const auto& v : c) out.push_back(v);
    return out;
}

// Reads through operator[] instead, and n may exceed Count() to show how indices wrap.
std::vector<int> Logical(const RingBuffer<int>& b, int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(b[i]);
    return out;
}

}  // namespace

TEST(RingBuffer, KeepsTheNewestAndReadsThemNewestFirst) {
    RingBuffer<int> b(3);
    b.Push(1);
    b.Push(2);
    EXPECT_EQ(Walk(b), (std::vector<int>{2, 1}));
    EXPECT_EQ(b.Peek(), 2);
    EXPECT_EQ(b.PeekBottom(), 1);
    b.Push(3);
    // The buffer is full with 1, 2 and 3, so this push drops 1.
    b.Push(4);
    EXPECT_EQ(b.Count(), 3);
    EXPECT_EQ(b.Capacity(), 3);
    EXPECT_EQ(Logical(b, 4), (std::vector<int>{4, 3, 2, 4}));  // index 3 wraps to the newest
    // Negative indices wrap as well: -1 is the oldest element.
    EXPECT_EQ(b[-1], 2);
    EXPECT_EQ(Walk(b), (std::vector<int>{4, 3, 2}));
    EXPECT_EQ(b.Peek(), 4);
    EXPECT_EQ(b.PeekBottom(), 2);
    EXPECT_TRUE(b.Contains(2));
    EXPECT_FALSE(b.Contains(1));
    // Replaces the newest element in place, so the count stays at 3.
    b.SetTop(9);
    EXPECT_EQ(b.Peek(), 9);
    EXPECT_EQ(b.Count(), 3);
    std::vector<int> out(6, 0);
    // The three elements land newest first in slots 2 to 4 and the other slots stay untouched.
    // Starting at 4 leaves two slots for three elements, hence the error below.
    b.CopyTo(out, 2);
    EXPECT_EQ(out, (std::vector<int>{0, 0, 9, 3, 2, 0}));
    EXPECT_THROW(b.CopyTo(out, 4), engine::ArgumentError);
    // Many pushes keep the last three, whatever the wrap position.
    for (int i = 10; i < 100; ++i) b.Push(i);
    EXPECT_EQ(Walk(b), (std::vector<int>{99, 98, 97}));
    EXPECT_EQ(b.PeekBottom(), 97);
    b.Clear();
    EXPECT_EQ(b.Count(), 0);
    // Zero is the default int, so a search that looked at unused slots as well as counted elements
    // could find it.
    EXPECT_FALSE(b.Contains(0));
    EXPECT_TRUE(Walk(b).empty());
}

TEST(RingBuffer, EmptyAndZeroCapacityBuffersThrow) {
    RingBuffer<int> empty(2);
    const std::vector<std::function<void()>> reads{[&] { (void)empty.Peek(); }, [&] { (void)empty.PeekBottom(); },
                                                   [&] { empty.SetTop(1); }, [&] { (void)empty[0]; }};
    for (const auto& read : reads) EXPECT_THROW(read(), engine::InvalidOperation);
    EXPECT_EQ(empty.Count(), 0);

    RingBuffer<int> zero(0);
    // A capacity of zero is allowed, but there is no slot to write to; the failed push must leave
    // the count at 0. A negative capacity is refused on construction.
    EXPECT_THROW(zero.Push(1), engine::IndexOutOfRange);
    EXPECT_EQ(zero.Count(), 0);
    EXPECT_THROW(zero.Peek(), engine::InvalidOperation);
    EXPECT_THROW(RingBuffer<int>(-1), engine::ArgumentOutOfRange);
}

TEST(DoubleEndedQueue, FrontAndBackOperations) {
    DoubleEndedQueue<std::string> q;
    q.Add("B");
    q.Add("A");  // Add puts the item at the front
    EXPECT_EQ(q.ToArray(), (std::vector<std::string>{"A", "B"}));
    q.PushBack("C");
    EXPECT_EQ(q.ToString(), "Double-ended Queue (3): A B C ");
    EXPECT_EQ(q.PeekFront(), "A");
    EXPECT_EQ(q.PeekBack(), "C");
    q.PushFront("Z");
    // The queue holds Z A B C, and an index equal to the count appends. Set, in contrast, replaces
    // an existing element.
    q.Insert(4, "end");
    q.Set(1, "a");
    EXPECT_EQ(q.ToArray(), (std::vector<std::string>{"Z", "a", "B", "C", "end"}));
    EXPECT_EQ(q.IndexOf("C"), 3);
    EXPECT_EQ(q.IndexOf("missing"), -1);
    EXPECT_EQ(q.PopFront(), "Z");
    EXPECT_EQ(q.PopBack(), "end");
    q.PushBack("a");
    // Before this call the queue is a B C a; the front one goes and the back one stays.
    EXPECT_TRUE(q.Remove("a"));  // the first equal element
    EXPECT_EQ(q.ToArray(), (std::vector<std::string>{"B", "C", "a"}));
    EXPECT_FALSE(q.Remove("x"));
    q.RemoveAt(1);
    EXPECT_EQ(q[1], "a");
    q.Clear();
    EXPECT_EQ(q.ToString(), "Double-ended Queue (0): ");
}

// Every operation, many times over, with the front wrapping round and the storage growing,
// against std::deque.
TEST(DoubleEndedQueue, MatchesTheStandardDequeThroughWrapsAndGrowth) {
    DoubleEndedQueue<std::string> q;
    std::deque<std::string> want;
    std::mt19937 rng(7);
    for (int step = 0; step < 3000; ++step) {
        const std::string v = std::to_string(step);
        const int n = static_cast<int>(want.size());
        // An existing index, or 0 when the queue is empty. Insert can use that 0, while the cases
        // that need an element check n first. Both n and at are fixed before either container
        // changes.
        const int at = n > 0 ? static_cast<int>(rng() % static_cast<unsigned>(n)) : 0;
        // In the first half four of seven cases add and two remove, so the queue gains about 1500
        // * 2 / 7, or 430 elements, and has to grow. After that four of nine add and four remove,
        // so the size roughly holds while the front keeps moving round.
        switch (rng() % (step < 1500 ? 7 : 9)) {  // more pops in the second half
            case 0: q.PushFront(v); want.push_front(v); break;
            case 1: case 2: q.PushBack(v); want.push_back(v); break;
            case 3: q.Insert(at, v); want.insert(want.begin() + at, v); break;
            case 4: if (n > 0) { q.Set(at, v); want[static_cast<size_t>(at)] = v; } break;
            case 5: if (n > 0) { q.RemoveAt(at); want.erase(want.begin() + at); } break;
            case 6: case 7: if (n > 0) { ASSERT_EQ(q.PopFront(), want.front()); want.pop_front(); } break;
            default: if (n > 0) { ASSERT_EQ(q.PopBack(), want.back()); want.pop_back(); } break;
        }
        // Comparing the whole contents each time makes a misplaced element fail at the step that
        // caused it.
        ASSERT_EQ(q.ToArray(), std::vector<std::string>(want.begin(), want.end())) << step;
        if (!want.empty()) {
            ASSERT_EQ(q.PeekFront(), want.front());
            ASSERT_EQ(q.PeekBack(), want.back());
        }
    }
}

TEST(DoubleEndedQueue, EmptyReadsAndBadIndicesThrowAndChangeNothing) {
    DoubleEndedQueue<int> q;
    // One call for each way of touching an element that is not there. Insert accepts index 0 on an
    // empty queue, so it is tried with 1.
    const std::vector<std::function<void()>> calls{[&] { (void)q.PeekFront(); }, [&] { (void)q.PeekBack(); },
                                                   [&] { q.PopFront(); },         [&] { q.PopBack(); },
                                                   [&] { (void)q[0]; },           [&] { q.RemoveAt(0); },
                                                   [&] { q.Insert(1, 5); },       [&] { q.Set(-1, 5); }};
    for (const auto& call : calls) EXPECT_THROW(call(), engine::ArgumentOutOfRange);
    EXPECT_EQ(q.Count(), 0);
    q.PushBack(1);
    EXPECT_THROW((void)q[1], engine::ArgumentOutOfRange);
    EXPECT_EQ(Walk(q), (std::vector<int>{1}));
}

TEST(DoubleEndedQueue, ChangingWhileWalkingThrows) {
    DoubleEndedQueue<int> q;
    q.PushBack(1);
    q.PushBack(2);
    // The condition holds for the first element alone, so there is a single push in mid-walk.
    // Without the error the loop would continue over storage that growth may have moved.
    EXPECT_THROW(
        {
            for (int v : q)
                if (v == 1) q.PushBack(3);
        },
        engine::InvalidOperation);
    DoubleEndedQueue<const char*> texts;
    texts.PushBack(nullptr);
    texts.PushBack("x");
    // A null text prints as nothing but keeps its trailing space, which gives two spaces after the
    // colon.
    EXPECT_EQ(texts.ToString(), "Double-ended Queue (2):  x ");
}

TEST(PriorityQueue, DequeuesSmallestFirst) {
    PriorityQueue<int> q;
    q.Enqueue(5);
    q.Enqueue(3);
    EXPECT_EQ(q.Peek(), 3);
    q.Enqueue(8);
    q.Enqueue(1);
    std::vector<int> out;
    while (q.Count() > 0) out.push_back(q.Dequeue());
    EXPECT_EQ(out, (std::vector<int>{1, 3, 5, 8}));
    EXPECT_THROW(q.Dequeue(), engine::ArgumentOutOfRange);
    EXPECT_THROW(q.Peek(), engine::ArgumentOutOfRange);
}

TEST(PriorityQueue, MatchesTheStandardHeapOnRandomData) {
    std::mt19937 rng(5);
    PriorityQueue<int> ours;
    // This comparer is negative when a is larger, which turns the queue into one that yields the
    // largest item first, as std::priority_queue does by default.
    PriorityQueue<int> byFunction(std::function<int(const int&, const int&)>([](const int& a, const int& b) {
        return a > b ? -1 : (a < b ? 1 : 0);
    }));
    // std::greater makes the standard queue yield its smallest item first, to match PriorityQueue
    // without a comparer.
    std::priority_queue<int, std::vector<int>, std::greater<>> ref;
    std::priority_queue<int> refMax;
    for (int step = 0; step < 5000; ++step) {
        // Two of three steps add, so the heap keeps growing, and an empty queue forces an
        // addition, so Dequeue is never called on one. Values below 100 bring many duplicates.
        if (rng() % 3 != 0 || ref.empty()) {
            const int v = static_cast<int>(rng() % 100);
            ours.Enqueue(v);
            byFunction.Enqueue(v);
            ref.push(v);
            refMax.push(v);
        } else {
            ASSERT_EQ(ours.Dequeue(), ref.top());
            ASSERT_EQ(byFunction.Dequeue(), refMax.top());
            ref.pop();
            refMax.pop();
        }
        ASSERT_EQ(ours.Count(), static_cast<int>(ref.size()));
    }
    std::vector<int> heap(static_cast<size_t>(ours.Count()));
    // CopyTo hands out the elements in heap order, not sorted, which allows a direct check that no
    // parent is larger than its children.
    ours.CopyTo(heap, 0);
    EXPECT_TRUE(std::is_heap(heap.begin(), heap.end(), std::greater<>()));
    for (int v : heap) EXPECT_TRUE(ours.Contains(v));
    EXPECT_FALSE(ours.Contains(1000));
}

TEST(PriorityQueue, EqualItemsKeepTheHeapOrderOfTheSteps) {
    // Items that compare equal: the later one stays below; ties between children go left.
    struct Item {
        int key;
        char tag;
        // Equality includes the tag, whereas the comparer below sees only the key: order decides
        // the position, equality decides Contains.
        bool operator==(const Item& o) const { return key == o.key && tag == o.tag; }
    };
    PriorityQueue<Item> q(
        std::function<int(const Item&, const Item&)>([](const Item& a, const Item& b) { return a.key - b.key; }));
    for (char t : {'a', 'b', 'c', 'd'}) q.Enqueue({1, t});
    std::string order;
    while (q.Count() > 0) order += q.Dequeue().tag;
    // No enqueue moves anything, so the array is a b c d. Taking a puts the last item d at the
    // root, where a tie leaves it; taking d then brings up c, and b remains.
    EXPECT_EQ(order, "adcb");
    q.Enqueue({1, 'x'});
    EXPECT_TRUE(q.Contains({1, 'x'}));
    EXPECT_FALSE(q.Contains({1, 'y'}));  // equal order, different item
}

TEST(PriorityQueue, ComparerErrorsPassThrough) {
    PriorityQueue<int> q(std::function<int(const int&, const int&)>([](const int& a, const int& b) -> int {
        if (a == 13 || b == 13) throw std::runtime_error("unlucky");
        return a - b;
    }));
    // The first item has nothing to be compared with, so the comparer is not called yet.
    q.Enqueue(1);
    EXPECT_THROW(q.Enqueue(13), std::runtime_error);
    // The new item is stored before it is compared, so 13 remains in the queue after the error; a
    // caller that catches it must reckon with that.
    EXPECT_EQ(q.Count(), 2);
}

namespace {
struct Reverse final : Framework::IComparer<int> {
    // Swapping the operands puts larger numbers first: for 9 and 4 the result is -5, so 9 leaves
    // earlier.
    int Compare(const int& a, const int& b) const override { return b - a; }
};
// Equal when the tags match, whatever the weight.
struct Tagged {
    char tag;
    int weight;
    bool Equals(const Tagged& o) const { return tag == o.tag; }
};
}  // namespace

TEST(Queues, ComparerObjectsAndTheElementsOwnEquality) {
    PriorityQueue<int> q(std::make_shared<const Reverse>());
    for (int v : {2, 9, 4}) q.Enqueue(v);
    EXPECT_EQ(q.Dequeue(), 9);
    // A null comparer is refused on construction, not at the first comparison.
    EXPECT_THROW(PriorityQueue<int>(std::shared_ptr<const Framework::IComparer<int>>()), engine::ArgumentError);

    RingBuffer<Tagged> ring(2);
    ring.Push({'a', 1});
    // Tagged has no operator==, so the search has to use its Equals, which ignores the weight.
    EXPECT_TRUE(ring.Contains({'a', 7}));
    DoubleEndedQueue<Tagged> deque;
    deque.PushBack({'b', 1});
    deque.PushBack({'a', 2});
    EXPECT_EQ(deque.IndexOf({'a', 0}), 1);
}
