#pragma once
// A sparse, unbounded 2D map from integer cells (x, y) to values, kept as sorted columns of
// sorted rows and searched by binary search. Columns are created by their first value and
// never removed, also when their last row goes.
#include <cstdint>
#include <memory>
#include <utility>

#include "framework/data/SortedList.h"

namespace Framework {

template <class T>
class GridCollection {
public:
    class Row {
    public:
        Row(int32_t index, T value) : Index(index), Value(std::move(value)) {}
        int CompareTo(const Row& other) const { return Index < other.Index ? -1 : (Index > other.Index ? 1 : 0); }

        int32_t Index;  // the y of the value
        T Value;
    };

    class Column {
    public:
        explicit Column(int32_t index) : Index(index) {}
        int CompareTo(const Column& other) const { return Index < other.Index ? -1 : (Index > other.Index ? 1 : 0); }
        // The row with that index, or none.
        std::shared_ptr<Row> GetRow(int32_t index) const {
            const int found = Search(Rows, index);
            return found < 0 ? nullptr : Rows[found];
        }

        int32_t Index;  // the x of every value in the column
        SortedList<std::shared_ptr<Row>> Rows;
    };

    GridCollection() = default;

    void SetValue(int32_t x, int32_t y, T value) {
        std::shared_ptr<Column> column = GetColumn(x);
        if (!column) {
            column = std::make_shared<Column>(x);
            _columns.Add(column);
        }
        if (std::shared_ptr<Row> row = column->GetRow(y)) {
            row->Value = std::move(value);
        } else {
            column->Rows.Add(std::make_shared<Row>(y, std::move(value)));
        }
    }

    // The column stays, also when it becomes empty.
    bool RemoveValue(int32_t x, int32_t y) {
        const std::shared_ptr<Column> column = GetColumn(x);
        if (!column) return false;
        const int found = Search(column->Rows, y);
        if (found < 0) return false;
        column->Rows.RemoveAt(found);
        return true;
    }

    // The value, or the default value of T when absent.
    T GetValue(int32_t x, int32_t y) const {
        const std::shared_ptr<Row> row = FindRow(x, y);
        return row ? row->Value : T{};
    }

    bool TryGetValue(int32_t x, int32_t y, T& value) const {
        value = T{};
        const std::shared_ptr<Row> row = FindRow(x, y);
        if (!row) return false;
        value = row->Value;
        return true;
    }

    bool HasValue(int32_t x, int32_t y) const { return FindRow(x, y) != nullptr; }

    // The column with that index, or none.
    std::shared_ptr<Column> GetColumn(int32_t index) const {
        const int found = Search(_columns, index);
        return found < 0 ? nullptr : _columns[found];
    }

private:
    std::shared_ptr<Row> FindRow(int32_t x, int32_t y) const {
        const std::shared_ptr<Column> column = GetColumn(x);
        return column ? column->GetRow(y) : nullptr;
    }

    // The grid's binary search by Index over a sorted list; -1 when absent.
    template <class E>
    static int Search(const SortedList<std::shared_ptr<E>>& list, int32_t index) {
        int hi = list.Count() - 1;
        if (hi < 0) return -1;
        int lo = 0;
        for (;;) {
            const int mid = lo + (hi - lo) / 2;
            const int32_t at = list[mid]->Index;
            if (at == index) return mid;
            if (index < at) {
                if (lo >= mid) return -1;
                hi = mid - 1;
            } else {
                if (mid >= hi) return -1;
                lo = mid + 1;
            }
        }
    }

    SortedList<std::shared_ptr<Column>> _columns;
};

}  // namespace Framework
