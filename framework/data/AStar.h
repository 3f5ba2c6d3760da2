#pragma once
// A* shortest-path search over any graph whose nodes implement IAStarNode. Each node owns
// its score record; a per-node-type search counter tells stale records from current ones, so
// a search keeps no closed set. The open set is kept per node type and reused, so a search
// into a caller's path buffer allocates nothing once the buffers have grown.
// One search runs at a time per node type: searches over the same node type must not overlap
// (neither on two threads nor nested inside a node callback).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "framework/data/PriorityQueue.h"

namespace Framework {

template <class T>
struct AStarScore {
    float FScore = 0.0f;  // cost so far plus heuristic
    float GScore = 0.0f;  // best known cost from the source
    T* Previous = nullptr;
    int32_t LastSearchIndex = 0;
};

// The search reaches these through T itself, so a node class that marks them final is
// called without virtual dispatch.
template <class T>
class IAStarNode {
public:
    virtual ~IAStarNode() = default;
    virtual std::span<T* const> GetAStarNeighbours() = 0;
    // The node's own record, the same on every call.
    virtual AStarScore<T>& GetAStarScore() = 0;
    virtual float GetAStarHeuristic(T* destination) = 0;
    virtual float GetAStarTraversalCost(T* neighbour) = 0;
};

template <class T>
class AStar {
public:
    // Source to destination, both included, in walking order; empty when there is no path or
    // either node is missing.
    static std::vector<T*> FindPath(T* source, T* destination) {
        std::vector<T*> path;
        FindPath(source, destination, path);
        return path;
    }

    // The same into `path` (emptied first); false when it stays empty.
    static bool FindPath(T* source, T* destination, std::vector<T*>& path) {
        path.clear();
        if (!Search(source, destination)) return false;
        path.push_back(source);
        for (T* n = destination; n != source; n = n->GetAStarScore().Previous) {
            if (n == nullptr) {
                path.clear();
                return false;
            }
            path.push_back(n);
        }
        // Destination first after the source so far; the walking order is source first.
        std::reverse(path.begin() + 1, path.end());
        return true;
    }

    // Whether FindPath gives a path (a full search, without building the path).
    static bool PathExists(T* source, T* destination) {
        if (!Search(source, destination)) return false;
        for (T* n = destination; n != source; n = n->GetAStarScore().Previous)
            if (n == nullptr) return false;
        return true;
    }

    // Three-way comparison of the nodes' FScore; NaN sorts before every number.
    static int CompareNodes(T* a, T* b) { return CompareScores(a->GetAStarScore().FScore, b->GetAStarScore().FScore); }

    // The number of the current or last search.
    static int32_t SearchIndex() { return _searchIndex; }
    // Tests only: puts the counter where a test needs it.
    static void SetSearchIndexForTesting(int32_t index) { _searchIndex = index; }

private:
    static int CompareScores(float x, float y) {
        if (x < y) return -1;
        if (x > y) return 1;
        if (x == y) return 0;
        const bool xNaN = std::isnan(x), yNaN = std::isnan(y);
        if (xNaN) return yNaN ? 0 : -1;
        return 1;
    }

    struct OpenEntry {
        T* node;
        float fScore;
    };
    struct EntryComparer {
        int operator()(const OpenEntry& a, const OpenEntry& b) const { return CompareScores(a.fScore, b.fScore); }
    };

    // Runs the search; true when the destination was reached (its Previous links lead back).
    static bool Search(T* source, T* destination) {
        if (source == nullptr || destination == nullptr) return false;
        _searchIndex = _searchIndex == std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::min()
                                                                           : _searchIndex + 1;
        const int32_t search = _searchIndex;

        AStarScore<T>& start = source->GetAStarScore();
        start.FScore = source->GetAStarHeuristic(destination);
        start.GScore = 0.0f;
        start.Previous = nullptr;
        start.LastSearchIndex = search;

        // Each entry keeps the score it was queued with: a node improved while queued must not
        // move its older entries, or the heap order breaks and the search can end on a dearer path.
        // Entries left by a search that a callback error ended go here.
        PriorityQueue<OpenEntry, EntryComparer>& open = _open;
        open.Clear();
        open.Enqueue({source, start.FScore});
        while (open.Count() > 0) {
            T* node = open.Dequeue().node;
            if (node == destination) {
                open.Clear();
                return true;
            }
            const float g0 = node->GetAStarScore().GScore;
            for (T* neighbour : node->GetAStarNeighbours()) {
                AStarScore<T>& score = neighbour->GetAStarScore();
                if (score.LastSearchIndex != search) {
                    score.FScore = std::numeric_limits<float>::infinity();
                    score.GScore = std::numeric_limits<float>::infinity();
                    score.Previous = nullptr;
                    score.LastSearchIndex = search;
                }
                const float g = g0 + node->GetAStarTraversalCost(neighbour);
                if (g < score.GScore) {
                    score.Previous = node;
                    score.GScore = g;
                    score.FScore = g + neighbour->GetAStarHeuristic(destination);
                    open.Enqueue({neighbour, score.FScore});
                }
            }
        }
        return false;
    }

    inline static PriorityQueue<OpenEntry, EntryComparer> _open;
    inline static int32_t _searchIndex = 0;
};

}  // namespace Framework
