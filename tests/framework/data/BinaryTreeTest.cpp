/*
 * Checks a plain level-filled binary tree, a search tree and a self-balancing tree that share one
 * node type and much of their interface. Small trees with known shapes pin down walk orders,
 * searches, removal and rotations, by value and by node identity. A random run then compares both
 * ordered trees with a std::multiset, and a very deep chain exercises the walks and the teardown.
 * Nodes are shared pointers, so a test can hold one across a removal and look at what became of
 * it.
 */
#include "framework/data/BinaryTree.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Error.h"

using Framework::AVLTree;
using Framework::BinarySearchTree;
using Framework::BinaryTree;
using Framework::BinaryTreeNode;

namespace {

using Node = BinaryTreeNode<int>;
using Ints = std::vector<int>;

// Uses the tree's own iterators, so it tests range-for separately from the GetValues calls.
template <class Tree>
Ints Walk(const Tree& t) {
    Ints out;
    for (int v : t) out.push_back(v);
    return out;
}

template <class Nodes>
Ints ValuesOf(const Nodes& nodes) {
    Ints out;
    for (const auto& n : nodes) out.push_back(n->Value());
    return out;
}

BinaryTree<int> OneToSix() {
    BinaryTree<int> t;
    t.AddRange(Ints{1, 2, 3, 4, 5, 6});
    return t;
}

// Every node's balance within -1..1, by walking.
bool EveryNodeBalanced(const AVLTree<int>& t) {
    for (const auto& n : t.GetNodesBreadthFirst()) {
        // The balance is asked for at each node, because a root within range says nothing about
        // the subtrees below it.
        const int b = t.GetBalance(n.get());
        if (b < -1 || b > 1) return false;
    }
    return true;
}

}  // namespace

TEST(BinaryTree, FillsLevelByLevelAndWalksInEveryOrder) {
    const auto t = OneToSix();
    // The shape is 1 over 2 and 3, 2 over 4 and 5, and 3 with 6 on its left. The plain tree fills
    // free places level by level and does not sort, so the in-order walk gives 4, 2, 5, 1, 6, 3.
    EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(t.GetValuesDepthFirst(), (Ints{1, 2, 4, 5, 3, 6}));
    EXPECT_EQ(t.GetValuesInOrder(), (Ints{4, 2, 5, 1, 6, 3}));
    EXPECT_EQ(Walk(t), (Ints{4, 2, 5, 1, 6, 3}));
    EXPECT_EQ(ValuesOf(t.GetNodeEnumerator()), (Ints{4, 2, 5, 1, 6, 3}));
    EXPECT_EQ(ValuesOf(t.GetNodesDepthFirst()), (Ints{1, 2, 4, 5, 3, 6}));
    EXPECT_EQ(t.GetLeafValues(), (Ints{4, 5, 6}));
    EXPECT_EQ(ValuesOf(t.GetLeafNodes()), (Ints{4, 5, 6}));
    EXPECT_EQ(t.Count(), 6);
    EXPECT_EQ(t.Depth(), 3);
    // The node itself is not counted, so the root of six nodes reports five.
    EXPECT_EQ(t.Root()->CountNodesBelow(), 5);
    EXPECT_EQ(t.ToString(),
              "Tree: (6)\nNode: 1 - L: 2 - R: 3\nNode: 2 - L: 4 - R: 5\nNode: 3 - L: 6\nNode: 4\nNode: 5\nNode: 6");
    std::vector<int> array(10, 0);
    // Values go in breadth-first order into slots 2 to 7. Starting at 5 would need 11 slots in an
    // array of 10, which is refused.
    t.CopyTo(array, 2);
    EXPECT_EQ(array, (Ints{0, 0, 1, 2, 3, 4, 5, 6, 0, 0}));
    EXPECT_THROW(t.CopyTo(array, 5), engine::ArgumentError);

    BinaryTree<int> empty;
    EXPECT_EQ(empty.ToString(), "Tree: (0)");
    EXPECT_EQ(empty.Count(), 0);
    EXPECT_EQ(empty.Depth(), 0);
    EXPECT_TRUE(empty.GetValuesInOrder().empty());
    EXPECT_TRUE(Walk(empty).empty());
}

TEST(BinaryTree, SearchesByEqualityAndIdentity) {
    BinaryTree<int> t;
    t.AddRange(Ints{7, 1, 7, 2, 7});  // 7; 1, 7; 2, 7
    EXPECT_EQ(t.FindBreathFirst(7), t.Root());
    EXPECT_EQ(t.FindDepthFirst(2), t.Root()->LeftChild()->LeftChild());
    // The in-order walk is 2, 1, 7, 7, 7, so its first 7 is the right child of 1, not the root
    // that the breadth-first search finds.
    EXPECT_EQ(t.FindInOrder(7), t.Root()->LeftChild()->RightChild());
    EXPECT_EQ(t.FindInOrder(9), nullptr);
    EXPECT_EQ(t.FindAllBreathFirst(7).size(), 3u);
    EXPECT_EQ(t.FindAllInOrder(7).front(), t.Root()->LeftChild()->RightChild());
    // Depth-first visits 7, 1, 2, 7, 7, and the last of these is the root's right child.
    EXPECT_EQ(t.FindAllDepthFirst(7).back(), t.Root()->RightChild());
    EXPECT_EQ(t.CountItems(7), 3);
    EXPECT_TRUE(t.Contains(2));
    EXPECT_FALSE(t.Contains(3));
    EXPECT_TRUE(t.ContainsNode(t.Root()->RightChild().get()));
    // Holds an equal value but was never linked in, so ContainsNode must compare identity rather
    // than value.
    const auto stranger = Node::Make(7);
    EXPECT_FALSE(t.ContainsNode(stranger.get()));
    try {
        t.ContainsNode(nullptr);
        FAIL();
    } catch (const engine::ArgumentError& e) {
        EXPECT_EQ(e.ParamName(), "node");
    }
    EXPECT_THROW(t.RemoveNode(nullptr), engine::ArgumentError);
    EXPECT_EQ(t.Root()->ToString(), "Node: 7 - L: 1 - R: 7");
}

TEST(BinaryTree, RemovalMovesValuesAndUnlinksTheDepartingNode) {
    auto t = OneToSix();
    const auto root = t.Root();
    EXPECT_TRUE(t.Remove(1));  // two children: the in-order predecessor 5 moves up
    // The root node object stays and takes the value 5; the node that held 5 is the one unlinked.
    // Pointers held to a removed value's node may therefore now show another value.
    EXPECT_EQ(t.Root(), root);
    EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{5, 2, 3, 4, 6}));
    EXPECT_FALSE(t.Remove(7));
    // The left child 2 has no right child, so it is itself the predecessor. Its value moves up and
    // its own child 4 takes its place.
    EXPECT_TRUE(t.RemoveNode(t.Root().get()));  // predecessor is the root's own left child
    EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{2, 4, 3, 6}));
    const auto three = t.Root()->RightChild();
    EXPECT_TRUE(t.Remove(3));  // one child: the node stays with the child's value
    EXPECT_EQ(t.Root()->RightChild(), three);
    EXPECT_EQ(three->Value(), 6);
    // 3 had the single child 6. After the value moved up, the child's node is gone and this one
    // has nothing below it.
    EXPECT_TRUE(three->IsLeaf());
    EXPECT_TRUE(t.Remove(4));  // a leaf
    EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{2, 6}));
    // Equal to the 6 still in the tree, yet a different node, so nothing is removed.
    const auto stranger = Node::Make(6);
    EXPECT_FALSE(t.RemoveNode(stranger.get()));
    EXPECT_TRUE(t.RemoveNode(three.get()));
    EXPECT_TRUE(t.Remove(2));
    EXPECT_EQ(t.Root(), nullptr);
    EXPECT_FALSE(t.Remove(2));

    BinaryTree<int> dupes;
    // Level filling puts 4 at the root, on its left and below that, so RemoveAll must keep going
    // after the root changes its value. The result says whether anything was removed.
    dupes.AddRange(Ints{4, 4, 1, 4});
    EXPECT_TRUE(dupes.RemoveAll(4));
    EXPECT_EQ(dupes.GetValuesBreadthFirst(), (Ints{1}));
    EXPECT_FALSE(dupes.RemoveAll(4));
}

TEST(BinaryTree, HandedInNodesAreUsedDirectlyAndSurviveRemoval) {
    const auto root = Node::Make(10);
    root->SetLeftChild(Node::Make(5));
    BinaryTree<int> t(root);
    EXPECT_EQ(t.Root(), root);
    // The left place is taken, so the next free place in level order is the root's right.
    t.Add(20);
    EXPECT_EQ(root->RightChild()->Value(), 20);
    const auto five = root->LeftChild();
    EXPECT_TRUE(t.Remove(5));
    EXPECT_EQ(five->Value(), 5);  // still valid for its holder
    // SetRightChild hands back the child it replaces. The tree's count follows this direct edit,
    // leaving just the root.
    const auto old = root->SetRightChild(nullptr);
    EXPECT_EQ(old->Value(), 20);
    EXPECT_EQ(t.Count(), 1);
}

TEST(BinarySearchTree, OrdersByComparisonWithEqualsToTheLeft) {
    BinarySearchTree<int> t;
    t.AddRange(Ints{5, 3, 8, 3});
    // The second 3 goes left at 5 and left again at the first 3, because equal values go left.
    EXPECT_EQ(t.Root()->LeftChild()->LeftChild()->Value(), 3);
    EXPECT_EQ(t.GetValuesInOrder(), (Ints{3, 3, 5, 8}));
    EXPECT_TRUE(t.Contains(8));
    EXPECT_FALSE(t.Contains(4));
    EXPECT_EQ(t.Find(8), t.Root()->RightChild());
    EXPECT_EQ(t.Find(4), nullptr);
    EXPECT_TRUE(t.IsValidTree());

    // SetValue changes the node without moving it, so the order is broken until Validate repairs
    // it. The values 5, 9, 8, 3 then read 3, 5, 8, 9 in order.
    t.Root()->LeftChild()->SetValue(9);  // a left child greater than its parent
    EXPECT_FALSE(t.CheckValidity());
    t.Validate();
    EXPECT_TRUE(t.CheckValidity());
    EXPECT_EQ(t.GetValuesInOrder(), (Ints{3, 5, 8, 9}));
    EXPECT_EQ(t.Root()->Value(), 5);
    EXPECT_TRUE(t.Remove(5));
    EXPECT_FALSE(t.Remove(5));
    EXPECT_EQ(t.GetValuesInOrder(), (Ints{3, 8, 9}));
}

TEST(AVLTree, RotatesThreeInsertionsIntoABalancedTriple) {
    // The orders give a right chain, a left chain and the two zigzags, which need a single left, a
    // single right and the two double rotations.
    for (const Ints& order : {Ints{1, 2, 3}, Ints{3, 2, 1}, Ints{1, 3, 2}, Ints{3, 1, 2}}) {
        AVLTree<int> t;
        t.AddRange(order);
        EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{2, 1, 3})) << order[0] << order[1] << order[2];
    }
}

TEST(AVLTree, RemovalWithTwoChildrenRebalancesFromTheDepartedNode) {
    AVLTree<int> t;
    t.AddRange(Ints{5, 3, 8, 2, 7, 9, 10});
    EXPECT_TRUE(t.Remove(5));
    // Lifting the predecessor 3 leaves 2 on the left and 8 with 7, 9 and 10 on the right, depths 1
    // and 3. A left rotation then makes 8 the root.
    EXPECT_EQ(t.Root()->Value(), 8);
    EXPECT_TRUE(t.CheckValidity());
    EXPECT_TRUE(EveryNodeBalanced(t));
    EXPECT_EQ(t.GetValuesInOrder(), (Ints{2, 3, 7, 8, 9, 10}));
}

TEST(AVLTree, RemoveNodeFindsEqualValuesOnEitherSide) {
    AVLTree<int> t;
    // Equal values go left, so this builds a left chain and the third insertion rotates it.
    // Afterwards an equal value sits on the right, and a lookup by node cannot follow the left
    // side alone.
    t.AddRange(Ints{2, 2, 2});
    const auto first = t.Root()->RightChild();  // the first node, moved right by the rotation
    ASSERT_NE(first, nullptr);
    const auto stranger = Node::Make(2);
    EXPECT_FALSE(t.RemoveNode(stranger.get()));
    // The null parent is accepted although the node is not the root, unlike in the base class's
    // RemoveNode, which throws for it.
    EXPECT_TRUE(t.RemoveNode(first.get(), nullptr));
    EXPECT_EQ(t.Count(), 2);
    EXPECT_FALSE(t.ContainsNode(first.get()));
    EXPECT_FALSE(t.RemoveNode(first.get()));
}

TEST(AVLTree, HandMadeStructureIsRebalancedByItsRealDepths) {
    // A right chain built by hand, then one insertion: both ancestors rotate left.
    AVLTree<int> t(1);
    t.Root()->SetRightChild(Node::Make(2));
    t.Root()->RightChild()->SetRightChild(Node::Make(3));
    EXPECT_FALSE(t.CheckValidity());
    // The chain becomes 1, 2, 3, 4. Rotating at 2 puts 3 over 2 and 4; rotating at 1 then lifts 3
    // to the root, with 1 on its left keeping 2 as right child.
    t.Add(4);
    EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{3, 1, 4, 2}));
    EXPECT_EQ(t.Root()->LeftChild()->RightChild()->Value(), 2);

    // A public rotation, then more work on the tree.
    AVLTree<int> u;
    u.AddRange(Ints{1, 2, 3, 4, 5, 6, 7});
    // The root has no parent, so null is passed. The root goes from 4 to 6 and the depths become 3
    // and 1, so the later insertions start from an unbalanced tree.
    u.RotateLeft(u.Root().get(), nullptr);
    EXPECT_EQ(u.Root()->Value(), 6);
    u.Add(8);
    u.Add(9);
    EXPECT_EQ(u.GetValuesInOrder(), (Ints{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    u.Validate();
    EXPECT_TRUE(EveryNodeBalanced(u));
}

TEST(AVLTree, AParentThatDoesNotHoldTheNodeIsRefused) {
    // Relinking through such a parent would cut off part of the tree or close a cycle.
    AVLTree<int> t;
    t.AddRange(Ints{4, 2, 6, 1, 3, 5, 7});
    // The shape is 4 over 2 and 6, with 1, 3, 5 and 7 as leaves. It is compared again after the
    // refused calls, which must throw before any link changes.
    const Ints before = t.GetValuesBreadthFirst();
    Node* root = t.Root().get();
    Node* two = root->LeftChild().get();
    Node* six = root->RightChild().get();
    Node* five = six->LeftChild().get();
    // five lies below the root, so hanging the rotated subtree from it would make the tree its own
    // descendant.
    EXPECT_THROW(t.RotateLeft(root, five), engine::ArgumentError);
    EXPECT_THROW(t.RotateLeft(two, six), engine::ArgumentError);
    EXPECT_THROW(t.RotateRight(six, nullptr), engine::ArgumentError);
    EXPECT_THROW(t.Balance(two, six, 2), engine::ArgumentError);
    // The qualified name calls the base class version, whose second argument must be the real
    // parent; null stands for the root only.
    EXPECT_THROW(t.BinaryTree<int>::RemoveNode(five, two), engine::ArgumentError);
    EXPECT_THROW(t.BinaryTree<int>::RemoveNode(five, nullptr), engine::ArgumentError);
    EXPECT_EQ(t.GetValuesBreadthFirst(), before);
    t.RotateLeft(two, root);  // a holding parent works
    EXPECT_EQ(root->LeftChild()->Value(), 3);
    t.RotateLeft(five, six);  // no right child: nothing
    EXPECT_EQ(six->LeftChild().get(), five);
}

TEST(AVLTree, BalanceTableDrivesTheRotations) {
    struct Case {
        Ints values;
        Ints breadthFirst;
    };
    // Left-left, left-right, right-right and right-left shapes at the root.
    for (const Case& c : {Case{{3, 2, 1}, {2, 1, 3}}, Case{{3, 1, 2}, {2, 1, 3}}, Case{{1, 2, 3}, {2, 1, 3}},
                          Case{{1, 3, 2}, {2, 1, 3}}}) {
        // A plain search tree does not rotate, so the lopsided shape survives until the AVL tree
        // takes the same nodes over through the root.
        BinarySearchTree<int> plain;
        plain.AddRange(c.values);
        AVLTree<int> t(plain.Root());
        // Squaring accepts -2 and 2 alike, so one check covers left-heavy and right-heavy shapes.
        EXPECT_EQ(t.GetBalance(t.Root().get()) * t.GetBalance(t.Root().get()), 4);
        t.Balance(t.Root().get(), nullptr, t.GetBalance(t.Root().get()));
        EXPECT_EQ(t.GetValuesBreadthFirst(), c.breadthFirst);
    }
    AVLTree<int> t;
    t.AddRange(Ints{2, 1, 3});
    t.Balance(t.Root().get(), nullptr, 1);  // not -2 or 2: nothing
    EXPECT_EQ(t.GetValuesBreadthFirst(), (Ints{2, 1, 3}));
}

TEST(SearchTrees, MatchAMultisetUnderRandomOperations) {
    std::mt19937 rng(99);
    for (int round = 0; round < 4; ++round) {
        BinarySearchTree<int> bst;
        AVLTree<int> avl;
        std::multiset<int> ref;
        for (int step = 0; step < 1500; ++step) {
            // Sixty values over 1500 steps make duplicates and successful removals common.
            const int v = static_cast<int>(rng() % 60);
            const unsigned op = rng() % 10;
            if (op < 5) {
                bst.Add(v);
                avl.Add(v);
                ref.insert(v);
            } else if (op < 8) {
                const bool had = ref.count(v) > 0;
                // Erasing through an iterator drops one copy; erase(v) would drop all equal values
                // and part ways with the trees.
                if (had) ref.erase(ref.find(v));
                ASSERT_EQ(bst.Remove(v), had);
                ASSERT_EQ(avl.Remove(v), had);
            } else if (op < 9) {
                const auto nodes = avl.FindAllInOrder(v);
                if (!nodes.empty()) {
                    // A random node among equal ones is removed by identity from one tree and by
                    // value from the other. The reference loses one copy, so the three stay in
                    // step.
                    ASSERT_TRUE(avl.RemoveNode(nodes[rng() % nodes.size()].get()));
                    ref.erase(ref.find(v));
                    ASSERT_TRUE(bst.Remove(v));
                }
            } else {
                ASSERT_EQ(bst.Contains(v), ref.count(v) > 0);
                ASSERT_EQ(avl.Contains(v), ref.count(v) > 0);
                ASSERT_EQ(avl.Find(v) != nullptr, ref.count(v) > 0);
            }
            // The full walks cost time in proportion to the tree, so they run on every 25th step.
            if (step % 25 == 0) {
                const Ints expected(ref.begin(), ref.end());
                ASSERT_EQ(bst.GetValuesInOrder(), expected);
                ASSERT_EQ(Walk(avl), expected);
                ASSERT_TRUE(bst.CheckValidity());
                ASSERT_TRUE(EveryNodeBalanced(avl)) << "step " << step;
                ASSERT_EQ(avl.Count(), static_cast<int>(ref.size()));
            }
        }
    }
}

TEST(BinaryTree, DeepTreesAreWalkedAndTornDownWithoutRecursion) {
    // A walk with one call frame per level could exhaust the stack at this depth.
    constexpr int kDepth = 300000;
    auto tree = std::make_unique<BinarySearchTree<int>>(0);
    Node* tip = tree->Root().get();
    // Links at the tip directly, since Add would walk down from the root each time and make the
    // build quadratic.
    for (int i = 1; i < kDepth; ++i) {
        tip->SetRightChild(Node::Make(i));
        tip = tip->RightChild().get();
    }
    EXPECT_EQ(tree->Count(), kDepth);
    EXPECT_EQ(tree->Depth(), kDepth);
    EXPECT_TRUE(tree->Contains(kDepth - 1));
    int n = 0;
    for (int v : *tree) ASSERT_EQ(v, n++);
    EXPECT_EQ(n, kDepth);
    const auto kept = tree->Find(kDepth / 2);
    tree.reset();
    // Node 150000 outlives the tree with the values 150001 to 299999 below it, 149999 in number.
    // Teardown must therefore stop at a node that someone else still holds.
    EXPECT_EQ(kept->CountNodesBelow(), kDepth - kDepth / 2 - 1);  // a held subtree stays whole
}
