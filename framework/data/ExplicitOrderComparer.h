#pragma once
// A comparer driven by a given list. Missing elements come first; then, sorting ascending,
// the listed elements from the last position in Order to the first; then the unlisted
// elements, which compare equal among themselves.
#include <vector>

#include "framework/data/Equality.h"

namespace Framework {

template <class T>
class ExplicitOrderComparer : public IComparer<T> {
public:
    // Keeps the caller's list (not a copy): it must outlive the comparer, and later
    // changes to it change the order.
    explicit ExplicitOrderComparer(const std::vector<T>& order) : Order(&order) {}

    int Compare(const T& a, const T& b) const override {
        const bool aMissing = IsMissing(a);
        const bool bMissing = IsMissing(b);
        if (aMissing && bMissing) return 0;
        if (bMissing) return 1;
        if (aMissing) return -1;
        const int pa = PositionOf(a);
        const int pb = PositionOf(b);
        return -Framework::Compare(pa, pb);
    }

    const std::vector<T>* Order;

private:
    int PositionOf(const T& value) const {
        for (size_t i = 0; i < Order->size(); ++i) {
            if (Framework::Equals((*Order)[i], value)) return static_cast<int>(i);
        }
        return -1;
    }
};

}  // namespace Framework
