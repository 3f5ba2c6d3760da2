#pragma once
// Linked binary trees: a plain tree filled level by level, a search tree ordered by the
// values' own comparison, and an AVL tree that rebalances by rotations. Nodes are shared
// objects, held through NodeHandle, that callers may hold and edit; a node that leaves a tree
// stays valid for whoever still holds it. Walks use explicit queues and stacks, never
// recursion, and deep trees are torn down without recursion.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "framework/data/Equality.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"

namespace Framework {

template <class T>
class BinaryTree;
template <class T>
class BinarySearchTree;
template <class T>
class AVLTree;

// A shared handle to a tree node, counted in the node itself. Trees and their nodes belong
// to the main thread, so the count is a plain integer.
template <class N>
class NodeHandle {
public:
    NodeHandle() noexcept = default;
    NodeHandle(std::nullptr_t) noexcept {}
    NodeHandle(const NodeHandle& other) noexcept : _p(other._p) {
        if (_p) ++_p->_refs;
    }
    NodeHandle(NodeHandle&& other) noexcept : _p(std::exchange(other._p, nullptr)) {}
    // By value: the node that was held is let go only after the new one is in place.
    NodeHandle& operator=(NodeHandle other) noexcept {
        std::swap(_p, other._p);
        return *this;
    }
    ~NodeHandle() {
        if (_p && --_p->_refs == 0) delete _p;
    }

    N* get() const noexcept { return _p; }
    N& operator*() const noexcept { return *_p; }
    N* operator->() const noexcept { return _p; }
    explicit operator bool() const noexcept { return _p != nullptr; }
    int32_t use_count() const noexcept { return _p ? _p->_refs : 0; }
    void reset() noexcept { NodeHandle().Swap(*this); }
    void Swap(NodeHandle& other) noexcept { std::swap(_p, other._p); }
    friend void swap(NodeHandle& a, NodeHandle& b) noexcept { a.Swap(b); }

    friend bool operator==(const NodeHandle& a, const NodeHandle& b) noexcept { return a._p == b._p; }
    friend bool operator==(const NodeHandle& a, std::nullptr_t) noexcept { return a._p == nullptr; }

private:
    friend N;
    explicit NodeHandle(N* adopted) noexcept : _p(adopted) { ++_p->_refs; }
    N* _p = nullptr;
};

template <class T>
class BinaryTreeNode {
public:
    using Ptr = NodeHandle<BinaryTreeNode>;

    explicit BinaryTreeNode(T value) : _value(std::move(value)) {}
    ~BinaryTreeNode() {
        if (!_child[0] && !_child[1]) return;
        // Unlink iteratively so that a deep chain does not recurse through the destructors.
        std::vector<Ptr> stack;
        if (_child[0]) stack.push_back(std::move(_child[0]));
        if (_child[1]) stack.push_back(std::move(_child[1]));
        while (!stack.empty()) {
            Ptr n = std::move(stack.back());
            stack.pop_back();
            if (n.use_count() == 1) {
                if (n->_child[0]) stack.push_back(std::move(n->_child[0]));
                if (n->_child[1]) stack.push_back(std::move(n->_child[1]));
            }
        }
    }
    BinaryTreeNode(const BinaryTreeNode&) = delete;
    BinaryTreeNode& operator=(const BinaryTreeNode&) = delete;

    static Ptr Make(T value) { return Ptr(new BinaryTreeNode(std::move(value))); }

    const T& Value() const { return _value; }
    void SetValue(T value) { _value = std::move(value); }
    const Ptr& LeftChild() const { return _child[0]; }
    const Ptr& RightChild() const { return _child[1]; }
    // Relinking returns the child that was there, so nothing is lost by accident.
    Ptr SetLeftChild(Ptr child) {
        ++_structureEdits;
        std::swap(_child[0], child);
        return child;
    }
    Ptr SetRightChild(Ptr child) {
        ++_structureEdits;
        std::swap(_child[1], child);
        return child;
    }
    bool HasLeftChild() const { return _child[0] != nullptr; }
    bool HasRightChild() const { return _child[1] != nullptr; }
    bool IsLeaf() const { return !_child[0] && !_child[1]; }

    // The number of descendants.
    int32_t CountNodesBelow() const {
        std::vector<const BinaryTreeNode*> queue{this};
        for (size_t head = 0; head < queue.size(); ++head) {
            if (queue[head]->_child[0]) queue.push_back(queue[head]->_child[0].get());
            if (queue[head]->_child[1]) queue.push_back(queue[head]->_child[1].get());
        }
        return static_cast<int32_t>(queue.size() - 1);
    }

    std::string ToString() const {
        std::string text = "Node: " + Framework::ToText(_value, "");
        if (_child[0]) text += " - L: " + Framework::ToText(_child[0]->_value, "");
        if (_child[1]) text += " - R: " + Framework::ToText(_child[1]->_value, "");
        return text;
    }

private:
    friend class BinaryTree<T>;
    friend class BinarySearchTree<T>;
    friend class AVLTree<T>;
    friend class NodeHandle<BinaryTreeNode>;

    int32_t _refs = 0;
    int32_t _height = 1;  // kept by the AVL tree's own operations only
    Ptr _child[2];  // left, right
    T _value;

    // Bumped by every structural edit made from outside the trees' own operations, so that
    // an AVL tree knows when its kept heights can no longer be trusted.
    inline static uint64_t _structureEdits = 0;
};

template <class T>
class BinaryTree {
public:
    using Node = BinaryTreeNode<T>;
    using NodePtr = typename Node::Ptr;

    BinaryTree() = default;
    explicit BinaryTree(T root) : _root(Node::Make(std::move(root))) {}
    explicit BinaryTree(NodePtr root) : _root(std::move(root)) { ++Node::_structureEdits; }
    virtual ~BinaryTree() = default;
    BinaryTree(const BinaryTree&) = delete;
    BinaryTree& operator=(const BinaryTree&) = delete;
    BinaryTree(BinaryTree&&) noexcept = default;
    BinaryTree& operator=(BinaryTree&&) noexcept = default;

    const NodePtr& Root() const { return _root; }
    void SetRoot(NodePtr root) {
        ++Node::_structureEdits;
        _root = std::move(root);
    }

    virtual int32_t Count() const { return _root ? 1 + _root->CountNodesBelow() : 0; }
    int32_t Depth() const { return CalculateDepth(_root.get()); }
    virtual bool IsReadOnly() const { return false; }

    // Levels below and including the node; 0 for none.
    static int32_t CalculateDepth(const Node* node) {
        if (!node) return 0;
        std::vector<std::pair<const Node*, int32_t>> queue{{node, 1}};
        int32_t depth = 0;
        for (size_t head = 0; head < queue.size(); ++head) {
            const auto [n, level] = queue[head];
            depth = std::max(depth, level);
            if (n->_child[0]) queue.emplace_back(n->_child[0].get(), level + 1);
            if (n->_child[1]) queue.emplace_back(n->_child[1].get(), level + 1);
        }
        return depth;
    }

    // Fills the tree level by level, left to right.
    virtual void Add(T item) {
        if (!_root) {
            _root = Node::Make(std::move(item));
            return;
        }
        std::vector<Node*> queue{_root.get()};
        for (size_t head = 0; head < queue.size(); ++head) {
            Node* n = queue[head];
            if (!n->_child[0]) {
                n->_child[0] = Node::Make(std::move(item));
                return;
            }
            if (!n->_child[1]) {
                n->_child[1] = Node::Make(std::move(item));
                return;
            }
            queue.push_back(n->_child[0].get());
            queue.push_back(n->_child[1].get());
        }
    }

    virtual void Clear() { _root.reset(); }

    static void SwapValues(Node* nodeA, Node* nodeB) {
        using std::swap;
        swap(nodeA->_value, nodeB->_value);
    }

    template <class Range>
    void AddRange(const Range& values) {
        for (const auto& v : values) Add(v);
    }

    // Breadth-first order, from arrayIndex on.
    virtual void CopyTo(std::span<T> array, int32_t arrayIndex) const {
        if (arrayIndex < 0) throw engine::ArgumentOutOfRange("arrayIndex", engine::text::IntToText(arrayIndex));
        const auto nodes = BreadthFirst();
        if (static_cast<size_t>(arrayIndex) + nodes.size() > array.size())
            throw engine::ArgumentError("Destination array was not long enough.", "array");
        for (size_t i = 0; i < nodes.size(); ++i) array[static_cast<size_t>(arrayIndex) + i] = nodes[i]->_value;
    }

    std::string ToString() const {
        std::string text = "Tree: (" + engine::text::IntToText(Count()) + ")";
        for (const Node* n : BreadthFirst()) {
            text += '\n';
            text += n->ToString();
        }
        return text;
    }

    std::vector<NodePtr> GetNodesBreadthFirst() const { return Shared(BreadthFirstLinks()); }
    std::vector<NodePtr> GetNodesDepthFirst() const { return Shared(DepthFirstLinks()); }
    std::vector<NodePtr> GetNodesInOrder() const { return Shared(InOrderLinks()); }
    std::vector<T> GetValuesBreadthFirst() const { return Values(BreadthFirstLinks()); }
    std::vector<T> GetValuesDepthFirst() const { return Values(DepthFirstLinks()); }
    std::vector<T> GetValuesInOrder() const { return Values(InOrderLinks()); }
    std::vector<NodePtr> GetLeafNodes() const { return Shared(LeafLinks()); }
    std::vector<T> GetLeafValues() const { return Values(LeafLinks()); }

    NodePtr FindBreathFirst(const T& item) const { return FirstEqual(BreadthFirstLinks(), item); }
    NodePtr FindDepthFirst(const T& item) const { return FirstEqual(DepthFirstLinks(), item); }
    NodePtr FindInOrder(const T& item) const { return FirstEqual(InOrderLinks(), item); }
    std::vector<NodePtr> FindAllBreathFirst(const T& item) const { return AllEqual(BreadthFirstLinks(), item); }
    std::vector<NodePtr> FindAllDepthFirst(const T& item) const { return AllEqual(DepthFirstLinks(), item); }
    std::vector<NodePtr> FindAllInOrder(const T& item) const { return AllEqual(InOrderLinks(), item); }

    // Breadth-first; the first match ends the walk.
    virtual bool Contains(const T& item) const {
        if (!_root) return false;
        std::vector<const Node*> queue{_root.get()};
        for (size_t head = 0; head < queue.size(); ++head) {
            const Node* n = queue[head];
            if (SameValue(n->_value, item)) return true;
            if (n->_child[0]) queue.push_back(n->_child[0].get());
            if (n->_child[1]) queue.push_back(n->_child[1].get());
        }
        return false;
    }

    int32_t CountItems(const T& item) const {
        int32_t count = 0;
        for (const Node* n : BreadthFirst())
            if (SameValue(n->_value, item)) ++count;
        return count;
    }

    bool ContainsNode(const Node* node) const {
        if (!node) throw engine::ArgumentError("Value cannot be null.", "node");
        for (const Node* n : BreadthFirst())
            if (n == node) return true;
        return false;
    }

    virtual bool Remove(const T& item) {
        if (!_root) return false;
        if (SameValue(_root->_value, item)) {
            RemoveNode(_root.get(), nullptr);
            return true;
        }
        std::vector<Node*> queue{_root.get()};
        for (size_t head = 0; head < queue.size(); ++head) {
            Node* n = queue[head];
            if (n->_child[0] && SameValue(n->_child[0]->_value, item)) {
                RemoveNode(n->_child[0].get(), n);
                return true;
            }
            if (n->_child[1] && SameValue(n->_child[1]->_value, item)) {
                RemoveNode(n->_child[1].get(), n);
                return true;
            }
            if (n->_child[0]) queue.push_back(n->_child[0].get());
            if (n->_child[1]) queue.push_back(n->_child[1].get());
        }
        return false;
    }

    bool RemoveAll(const T& item) {
        if (!_root) return false;
        bool any = false;
        while (Remove(item)) any = true;
        return any;
    }

    virtual bool RemoveNode(Node* node) {
        if (!node) throw engine::ArgumentError("Value cannot be null.", "node");
        if (!_root) return false;
        if (node == _root.get()) {
            RemoveNode(node, nullptr);
            return true;
        }
        std::vector<Node*> queue{_root.get()};
        for (size_t head = 0; head < queue.size(); ++head) {
            Node* n = queue[head];
            if (n->_child[0].get() == node || n->_child[1].get() == node) {
                RemoveNode(node, n);
                return true;
            }
            if (n->_child[0]) queue.push_back(n->_child[0].get());
            if (n->_child[1]) queue.push_back(n->_child[1].get());
        }
        return false;
    }

    // The removal step every removal ends in. The removed value always ends in a node object
    // that leaves the tree; the node passed in may stay, holding another value.
    virtual bool RemoveNode(Node* node, Node* parent) {
        if (!node) throw engine::ArgumentError("Value cannot be null.", "node");
        if (node->IsLeaf()) {
            // Unlinking through a parent that does not hold the node would cut off another
            // part of the tree: refused, and nothing changes.
            if (!parent) {
                if (_root.get() != node) throw engine::ArgumentError("The parent does not hold the node.", "parent");
                _root.reset();
            } else if (parent->_child[0].get() == node) {
                parent->_child[0].reset();
            } else if (parent->_child[1].get() == node) {
                parent->_child[1].reset();
            } else {
                throw engine::ArgumentError("The parent does not hold the node.", "parent");
            }
        } else if (node->_child[0] && node->_child[1]) {
            Node* predParent = node;
            Node* pred = node->_child[0].get();
            while (pred->_child[1]) {
                predParent = pred;
                pred = pred->_child[1].get();
            }
            SwapValues(node, pred);
            if (predParent == node) {
                NodePtr keep = node->_child[0];
                node->_child[0] = pred->_child[0];
            } else {
                NodePtr keep = predParent->_child[1];
                predParent->_child[1] = pred->_child[0];
            }
        } else {
            NodePtr child = node->_child[0] ? node->_child[0] : node->_child[1];
            SwapValues(node, child.get());
            node->_child[0] = child->_child[0];
            node->_child[1] = child->_child[1];
        }
        return true;
    }

    // In-order values, produced lazily with a stack of nodes. The stack holds the nodes it
    // still has to visit, so a change to the tree while walking never leaves it dangling.
    class NodeIterator {
    public:
        using value_type = NodePtr;
        using difference_type = std::ptrdiff_t;
        NodeIterator() = default;
        explicit NodeIterator(const NodePtr& root) { PushLeft(root); }
        const NodePtr& operator*() const { return _current; }
        NodeIterator& operator++() {
            Step();
            return *this;
        }
        void operator++(int) { Step(); }
        bool AtEnd() const { return !_current; }
        friend bool operator==(const NodeIterator& a, std::default_sentinel_t) { return a.AtEnd(); }

    private:
        void PushLeft(NodePtr n) {
            while (n) {
                NodePtr next = n->LeftChild();
                _stack.push_back(std::move(n));
                n = std::move(next);
            }
            Step();
        }
        void Step() {
            if (_stack.empty()) {
                _current.reset();
                return;
            }
            _current = std::move(_stack.back());
            _stack.pop_back();
            NodePtr n = _current->RightChild();
            while (n) {
                NodePtr next = n->LeftChild();
                _stack.push_back(std::move(n));
                n = std::move(next);
            }
        }
        std::vector<NodePtr> _stack;
        NodePtr _current;
    };

    class ValueIterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        ValueIterator() = default;
        explicit ValueIterator(const NodePtr& root) : _nodes(root) {}
        const T& operator*() const { return (*_nodes)->Value(); }
        ValueIterator& operator++() {
            ++_nodes;
            return *this;
        }
        void operator++(int) { ++_nodes; }
        friend bool operator==(const ValueIterator& a, std::default_sentinel_t) { return a._nodes.AtEnd(); }

    private:
        NodeIterator _nodes;
    };

    struct NodeRange {
        NodePtr root;
        NodeIterator begin() const { return NodeIterator(root); }
        std::default_sentinel_t end() const { return {}; }
    };

    ValueIterator begin() const { return ValueIterator(_root); }
    std::default_sentinel_t end() const { return {}; }
    NodeRange GetNodeEnumerator() const { return NodeRange{_root}; }

protected:
    // Walks over the links that own the nodes (the root slot or a parent's child slot), so
    // that a node's shared handle is at hand.
    using Link = const NodePtr*;
    std::vector<Link> BreadthFirstLinks() const {
        std::vector<Link> queue;
        if (!_root) return queue;
        queue.push_back(&_root);
        for (size_t head = 0; head < queue.size(); ++head) {
            const Node* n = queue[head]->get();
            if (n->_child[0]) queue.push_back(&n->_child[0]);
            if (n->_child[1]) queue.push_back(&n->_child[1]);
        }
        return queue;
    }
    std::vector<Link> DepthFirstLinks() const {
        std::vector<Link> out;
        if (!_root) return out;
        std::vector<Link> stack{&_root};
        while (!stack.empty()) {
            Link l = stack.back();
            stack.pop_back();
            out.push_back(l);
            const Node* n = l->get();
            if (n->_child[1]) stack.push_back(&n->_child[1]);
            if (n->_child[0]) stack.push_back(&n->_child[0]);
        }
        return out;
    }
    std::vector<Link> InOrderLinks() const {
        std::vector<Link> out;
        std::vector<Link> stack;
        Link l = _root ? &_root : nullptr;
        while (l || !stack.empty()) {
            while (l) {
                stack.push_back(l);
                l = (*l)->_child[0] ? &(*l)->_child[0] : nullptr;
            }
            l = stack.back();
            stack.pop_back();
            out.push_back(l);
            l = (*l)->_child[1] ? &(*l)->_child[1] : nullptr;
        }
        return out;
    }
    std::vector<Link> LeafLinks() const {
        std::vector<Link> out;
        for (Link l : BreadthFirstLinks())
            if ((*l)->IsLeaf()) out.push_back(l);
        return out;
    }
    static std::vector<Node*> Nodes(const std::vector<Link>& links) {
        std::vector<Node*> out;
        out.reserve(links.size());
        for (Link l : links) out.push_back(l->get());
        return out;
    }
    std::vector<Node*> BreadthFirst() const { return Nodes(BreadthFirstLinks()); }
    std::vector<Node*> DepthFirst() const { return Nodes(DepthFirstLinks()); }

    static std::vector<NodePtr> Shared(const std::vector<Link>& links) {
        std::vector<NodePtr> out;
        out.reserve(links.size());
        for (Link l : links) out.push_back(*l);
        return out;
    }
    static std::vector<T> Values(const std::vector<Link>& links) {
        std::vector<T> out;
        out.reserve(links.size());
        for (Link l : links) out.push_back((*l)->_value);
        return out;
    }
    static NodePtr FirstEqual(const std::vector<Link>& links, const T& item) {
        for (Link l : links)
            if (SameValue((*l)->_value, item)) return *l;
        return nullptr;
    }
    static std::vector<NodePtr> AllEqual(const std::vector<Link>& links, const T& item) {
        std::vector<NodePtr> out;
        for (Link l : links)
            if (SameValue((*l)->_value, item)) out.push_back(*l);
        return out;
    }
    static int CompareValues(const T& a, const T& b) { return Framework::Compare(a, b); }
    static bool SameValue(const T& stored, const T& item) { return Framework::Equals(stored, item); }

    NodePtr _root;
};

template <class T>
class BinarySearchTree : public BinaryTree<T> {
public:
    using Base = BinaryTree<T>;
    using typename Base::Node;
    using typename Base::NodePtr;
    using Base::Base;

    // Items equal to a stored value go into its left subtree.
    void Add(T item) override {
        if (!this->_root) {
            this->_root = Node::Make(std::move(item));
            return;
        }
        Node* n = this->_root.get();
        for (;;) {
            if (Base::CompareValues(item, n->_value) <= 0) {
                if (!n->_child[0]) {
                    n->_child[0] = Node::Make(std::move(item));
                    return;
                }
                n = n->_child[0].get();
            } else {
                if (!n->_child[1]) {
                    n->_child[1] = Node::Make(std::move(item));
                    return;
                }
                n = n->_child[1].get();
            }
        }
    }
    void Insert(T item) { Add(std::move(item)); }

    bool Contains(const T& item) const override { return FindNode(item) != nullptr; }

    virtual NodePtr Find(const T& item) const {
        const NodePtr* link = &this->_root;
        while (*link) {
            const Node* n = link->get();
            if (Base::SameValue(n->_value, item)) return *link;
            link = &n->_child[Base::CompareValues(item, n->_value) > 0];
        }
        return nullptr;
    }

    bool Remove(const T& item) override {
        Node* parent = nullptr;
        Node* n = this->_root.get();
        while (n) {
            if (Base::SameValue(n->_value, item)) {
                this->RemoveNode(n, parent);
                return true;
            }
            parent = n;
            n = n->_child[Base::CompareValues(item, n->_value) > 0].get();
        }
        return false;
    }
    using Base::RemoveNode;

    // Rebuilds the tree by adding every value, breadth first, to a new search tree.
    virtual void Validate() {
        if (!this->_root) return;
        BinarySearchTree rebuilt;
        for (const Node* n : this->BreadthFirst()) rebuilt.Add(n->_value);
        this->_root = std::move(rebuilt._root);
        ++Node::_structureEdits;
    }

    // Each parent against its own children only.
    virtual bool CheckValidity() const {
        for (const Node* n : this->BreadthFirst()) {
            if (n->_child[0] && Base::CompareValues(n->_child[0]->_value, n->_value) > 0) return false;
            if (n->_child[1] && Base::CompareValues(n->_child[1]->_value, n->_value) <= 0) return false;
        }
        return true;
    }
    bool IsValidTree() const { return CheckValidity(); }

protected:
    const Node* FindNode(const T& item) const {
        const Node* n = this->_root.get();
        while (n) {
            if (Base::SameValue(n->_value, item)) return n;
            n = n->_child[Base::CompareValues(item, n->_value) > 0].get();
        }
        return nullptr;
    }
};

template <class T>
class AVLTree : public BinarySearchTree<T> {
public:
    using Base = BinarySearchTree<T>;
    using Tree = BinaryTree<T>;
    using typename Tree::Node;
    using typename Tree::NodePtr;
    using Base::Base;

    // Right depth minus left depth, by walking both subtrees.
    virtual int32_t GetBalance(const Node* node) const {
        return Tree::CalculateDepth(node->_child[1].get()) - Tree::CalculateDepth(node->_child[0].get());
    }

    virtual void RotateLeft(Node* node, Node* parent) {
        RotateLeftStep(node, parent);
        Untrust();
    }
    virtual void RotateRight(Node* node, Node* parent) {
        RotateRightStep(node, parent);
        Untrust();
    }
    virtual void Balance(Node* node, Node* parent, int32_t balance) {
        if (!node) return;
        if (LinkTo(node, parent).get() != node) ThrowNotHeld();
        if (!Trusted()) Retrust();
        BalanceStep(node, parent, balance);
        Untrust();
    }

    void Add(T item) override {
        if (!this->_root) {
            this->_root = Node::Make(std::move(item));
            return;
        }
        if (!Trusted()) Retrust();
        std::vector<Node*>& path = _path;
        path.clear();
        Node* n = this->_root.get();
        for (;;) {
            NodePtr& link = n->_child[Tree::CompareValues(item, n->_value) > 0];
            if (!link) {
                link = Node::Make(std::move(item));
                // In a balanced tree a node with a free side is at most two high.
                if (_allBalanced) {
                    n->_height = std::max(n->_height, 2);
                } else {
                    Fix(n);
                }
                break;
            }
            path.push_back(n);
            n = link.get();
        }
        // The receiving node is not on the path; its ancestors are checked up to the root.
        // In a tree known to be balanced everywhere, nothing above a node whose height did
        // not change can need a rotation, so the walk may end there.
        const bool balanced = _allBalanced;
        int32_t childHeight = n->_height;
        for (size_t i = path.size(); i-- > 0;) {
            Node* node = path[i];
            // A child still lower than its parent leaves the parent's height and balance fine.
            if (balanced && childHeight < node->_height) break;
            Node* parent = i > 0 ? path[i - 1] : nullptr;
            const int32_t before = node->_height;
            const NodePtr& link = LinkTo(node, parent);  // holds the subtree's root after a rotation
            Fix(node);
            const int32_t balance = KeptBalance(node);
            if (balance == -2 || balance == 2) BalanceStep(node, parent, balance);
            if (balanced && link->_height == before) break;
            childHeight = link->_height;
        }
    }

    bool Remove(const T& item) override {
        if (!this->_root) return false;
        if (!Trusted()) Retrust();
        std::vector<Node*>& path = _path;
        path.clear();
        Node* n = this->_root.get();
        while (n) {
            if (Tree::SameValue(n->_value, item)) break;
            path.push_back(n);
            n = n->_child[Tree::CompareValues(item, n->_value) > 0].get();
        }
        if (!n) return false;
        RemoveFound(n);
        return true;
    }

    bool RemoveNode(Node* node) override {
        if (!node) throw engine::ArgumentError("Value cannot be null.", "node");
        if (!this->_root) return false;
        if (!Trusted()) Retrust();
        std::vector<Node*>& path = _path;
        path.clear();
        Node* n = this->_root.get();
        while (n) {
            if (n == node) break;
            if (Tree::SameValue(n->_value, node->_value)) {
                // Rotations can put equal values on either side: search this subtree by identity.
                if (!FindBelow(n, node)) return false;
                n = node;
                break;
            }
            path.push_back(n);
            n = n->_child[Tree::CompareValues(node->_value, n->_value) > 0].get();
        }
        if (!n) return false;
        RemoveFound(n);
        return true;
    }
    // The parent is not needed: the node is found from the root.
    bool RemoveNode(Node* node, Node* /*parent*/) override { return RemoveNode(node); }

    void Validate() override {
        if (!this->_root) return;
        AVLTree rebuilt;
        for (const Node* n : this->BreadthFirst()) rebuilt.Add(n->_value);
        this->_root = std::move(rebuilt._root);
        Untrust();
    }

    // Only the root's balance is tested.
    bool CheckValidity() const override {
        if (!this->_root) return true;
        const int32_t balance = GetBalance(this->_root.get());
        return balance >= -1 && balance <= 1;
    }

private:
    // Subtree heights are kept in the nodes during this tree's own operations, so that
    // rebalancing needs no walks. They are rebuilt once whenever something else may have
    // changed the structure (a node relinked by hand, a new root, a public rotation).
    bool Trusted() const { return _trusted && _trustedAt == Node::_structureEdits; }
    void Untrust() { _trusted = false; }
    void Retrust() {
        // Post-order without recursion: children before parents.
        std::vector<Node*> order = this->DepthFirst();
        _allBalanced = true;
        for (size_t i = order.size(); i-- > 0;) {
            Fix(order[i]);
            const int32_t b = KeptBalance(order[i]);
            if (b < -1 || b > 1) _allBalanced = false;
        }
        _trusted = true;
        _trustedAt = Node::_structureEdits;
    }
    static int32_t Height(const NodePtr& n) { return n ? n->_height : 0; }
    static void Fix(Node* n) { n->_height = 1 + std::max(Height(n->_child[0]), Height(n->_child[1])); }
    static int32_t KeptBalance(const Node* n) { return Height(n->_child[1]) - Height(n->_child[0]); }

    NodePtr& LinkTo(Node* node, Node* parent) {
        if (!parent) return this->_root;
        return parent->_child[0].get() == node ? parent->_child[0] : parent->_child[1];
    }

    // A parent that does not hold the node (or no parent for a node that is not the root)
    // would relink the wrong place, possibly into a cycle: refused, and nothing changes.
    [[noreturn]] static void ThrowNotHeld() { throw engine::ArgumentError("The parent does not hold the node.", "parent"); }

    void RotateLeftStep(Node* node, Node* parent) {
        if (!node || !node->_child[1]) return;
        NodePtr& link = LinkTo(node, parent);
        if (link.get() == node) {
            NodePtr r = std::move(node->_child[1]);
            node->_child[1] = std::move(r->_child[0]);
            r->_child[0] = std::move(link);
            link = std::move(r);
            Fix(node);
            Fix(link.get());
            return;
        }
        ThrowNotHeld();
    }
    void RotateRightStep(Node* node, Node* parent) {
        if (!node || !node->_child[0]) return;
        NodePtr& link = LinkTo(node, parent);
        if (link.get() == node) {
            NodePtr l = std::move(node->_child[0]);
            node->_child[0] = std::move(l->_child[1]);
            l->_child[1] = std::move(link);
            link = std::move(l);
            Fix(node);
            Fix(link.get());
            return;
        }
        ThrowNotHeld();
    }
    void BalanceStep(Node* node, Node* parent, int32_t balance) {
        if (balance == -2) {
            Node* left = node->_child[0].get();
            const int32_t b = left ? KeptBalance(left) : 0;
            if (b == -1 || b == 0) {
                RotateRightStep(node, parent);
            } else if (b == 1) {
                RotateLeftStep(left, node);
                RotateRightStep(node, parent);
            }
        } else if (balance == 2) {
            Node* right = node->_child[1].get();
            const int32_t b = right ? KeptBalance(right) : 0;
            if (b == -1) {
                RotateRightStep(right, node);
                RotateLeftStep(node, parent);
            } else if (b == 0 || b == 1) {
                RotateLeftStep(node, parent);
            }
        }
    }

    // Searches the subtree of `from` for the target by identity; on success _path is extended
    // with the target's ancestors from `from` down.
    bool FindBelow(Node* from, Node* target) {
        const size_t base = _path.size();
        std::vector<std::pair<Node*, size_t>> stack{{from, base}};
        while (!stack.empty()) {
            auto [n, depth] = stack.back();
            stack.pop_back();
            _path.resize(depth);
            if (n == target) return true;
            _path.push_back(n);
            if (n->_child[1]) stack.emplace_back(n->_child[1].get(), depth + 1);
            if (n->_child[0]) stack.emplace_back(n->_child[0].get(), depth + 1);
        }
        _path.resize(base);
        return false;
    }

    // `node` is in the tree and _path holds its ancestors, root first. Removes it with the
    // shared removal step, then rebalances from the parent of the node object that left the
    // tree up to the root, stopping the rotations where a balance of -1 or 1 shows that the
    // height above did not change.
    void RemoveFound(Node* node) {
        std::vector<Node*>& path = _path;
        Node* parent = path.empty() ? nullptr : path.back();
        if (node->_child[0] && node->_child[1]) {
            // The in-order predecessor's node leaves; the path runs down to its parent.
            path.push_back(node);
            Node* p = node->_child[0].get();
            while (p->_child[1]) {
                path.push_back(p);
                p = p->_child[1].get();
            }
        } else if (node->_child[0] || node->_child[1]) {
            path.push_back(node);  // the child's node leaves; the node stays
        }
        Tree::RemoveNode(node, parent);
        bool rotating = true;
        for (size_t i = path.size(); i-- > 0;) {
            Node* n = path[i];
            Node* above = i > 0 ? path[i - 1] : nullptr;
            Fix(n);
            if (!rotating) {
                if (_allBalanced) break;  // heights above a stopping point stay as they were
                continue;
            }
            const int32_t balance = KeptBalance(n);
            if (balance == -1 || balance == 1) {
                rotating = false;
                continue;
            }
            if (balance == -2 || balance == 2) BalanceStep(n, above, balance);
        }
    }

    std::vector<Node*> _path;
    bool _trusted = false;
    // Every node's balance is within -1..1: true after a rebuild that found it so, and kept by
    // this tree's own insertions and removals, which preserve it.
    bool _allBalanced = false;
    uint64_t _trustedAt = 0;
};

}  // namespace Framework
