#pragma once
// A dense, bounded grid of hexagonal cells addressed by cube coordinates. Even rows hold one
// cell more than the width given at construction; odd rows hold exactly that width, so the
// last storage column of an odd row is never a cell of the grid. Empty cells are missing
// values (null pointers, empty handles).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <vector>

#include "framework/data/Equality.h"
#include "framework/math/HexCoordinate.h"
#include "platform/core/Error.h"
#include "platform/core/Text.h"
#include "platform/math/Vec.h"

namespace Framework {

template <class T>
    requires Nullable<T>
class HexGrid {
public:
    HexGrid(int32_t width, int32_t height, engine::Vec2 position, engine::Vec2 hexDimensions) {
        if (width < -1 || width == std::numeric_limits<int32_t>::max())
            throw engine::ArgumentOutOfRange("width", engine::text::IntToText(width));
        if (height < 0) throw engine::ArgumentOutOfRange("height", engine::text::IntToText(height));
        _width = width + 1;
        _height = height;
        _gridOffset = HexCoordinate::FromCartesian(
            engine::Vec2(position.x - hexDimensions.x * static_cast<float>(width + 1) * 0.5f,
                         position.y - hexDimensions.y * static_cast<float>(height) * 0.5f));
        _cells.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    }
    HexGrid(int32_t width, int32_t height)
        : HexGrid(width, height, engine::Vec2(0.0f, 0.0f), HexCoordinate::DefaultHexDimensions()) {}

    int32_t Width() const { return _width - 1; }
    int32_t Height() const { return _height; }

    void ClearGrid() {
        std::vector<T> fresh(_cells.size());
        _cells.swap(fresh);
    }

    // The cell, or an empty one when the coordinate is off the grid.
    T GetCell(const HexCoordinate& coordinate) const {
        const int64_t column = ColumnOf(coordinate), row = RowOf(coordinate);
        if (!ValidOffset(column, row)) return T{};
        return _cells[Storage(column, row)];
    }

    bool IsOnGrid(const HexCoordinate& coordinate) const { return ValidOffset(ColumnOf(coordinate), RowOf(coordinate)); }

    // These three reach any storage element, including the storage-only column of odd rows;
    // outside the storage they throw IndexOutOfRange.
    bool IsCellEmpty(const HexCoordinate& coordinate) const { return IsMissing(_cells[CheckedStorage(coordinate)]); }
    T SetCell(const HexCoordinate& coordinate, T cell) {
        _cells[CheckedStorage(coordinate)] = cell;
        return cell;
    }
    void ClearCell(const HexCoordinate& coordinate) { _cells[CheckedStorage(coordinate)] = T{}; }

    // The non-empty neighbours, in the order East, SouthEast, SouthWest, West, NorthWest, NorthEast.
    std::vector<T> GetNeighbours(const HexCoordinate& coordinate) const {
        std::vector<T> cells;
        cells.reserve(6);
        for (const HexCoordinate& direction : kDirections) {
            T cell = GetCell(coordinate + direction);
            if (!IsMissing(cell)) cells.push_back(std::move(cell));
        }
        return cells;
    }

    std::vector<T> GetCellsInRadius(const HexCoordinate& center, int32_t radius) const {
        const std::vector<HexCoordinate> coordinates = center.GetCoordinatesInRadius(radius);
        std::vector<T> cells;
        cells.reserve(coordinates.size());
        for (const HexCoordinate& c : coordinates) {
            T cell = GetCell(c);
            if (!IsMissing(cell)) cells.push_back(std::move(cell));
        }
        return cells;
    }

    bool CheckValidOffset(int32_t column, int32_t row) const { return ValidOffset(column, row); }
    // The storage row and column of a coordinate (wrapping on 32-bit overflow).
    int32_t GetRow(const HexCoordinate& coordinate) const { return Wrap32(RowOf(coordinate)); }
    int32_t GetColumn(const HexCoordinate& coordinate) const { return Wrap32(ColumnOf(coordinate)); }

    // Column by column, row 0 first; empty cells and off-grid storage are skipped. Each step
    // reads the grid's current contents.
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        explicit Iterator(const HexGrid* grid) : _grid(grid) { Seek(); }
        const T& operator*() const { return _grid->_cells[_index]; }
        Iterator& operator++() {
            ++_index;
            Seek();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool AtEnd() const { return _index >= _grid->_cells.size(); }
        friend bool operator==(const Iterator& a, std::default_sentinel_t) { return a.AtEnd(); }

    private:
        void Seek() {
            const size_t h = static_cast<size_t>(_grid->_height);
            while (_index < _grid->_cells.size()) {
                const int64_t column = static_cast<int64_t>(_index / h), row = static_cast<int64_t>(_index % h);
                if (_grid->ValidOffset(column, row) && !IsMissing(_grid->_cells[_index])) return;
                ++_index;
            }
        }
        const HexGrid* _grid = nullptr;
        size_t _index = 0;
    };
    Iterator begin() const { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    static constexpr HexCoordinate kDirections[6] = {HexCoordinate::East(),  HexCoordinate::SouthEast(),
                                                     HexCoordinate::SouthWest(), HexCoordinate::West(),
                                                     HexCoordinate::NorthWest(), HexCoordinate::NorthEast()};

    int64_t RowOf(const HexCoordinate& c) const { return int64_t{c.Z()} - _gridOffset.Z(); }
    int64_t ColumnOf(const HexCoordinate& c) const {
        const int64_t row = RowOf(c);
        return int64_t{c.X()} + (row >> 1) - _gridOffset.X();
    }
    static int32_t Wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

    bool ValidOffset(int64_t column, int64_t row) const {
        return row >= 0 && row < _height && column >= 0 && column < _width - (row & 1);
    }
    size_t Storage(int64_t column, int64_t row) const {
        return static_cast<size_t>(column) * static_cast<size_t>(_height) + static_cast<size_t>(row);
    }
    size_t CheckedStorage(const HexCoordinate& c) const {
        const int64_t column = ColumnOf(c), row = RowOf(c);
        if (column < 0 || column >= _width || row < 0 || row >= _height) throw engine::IndexOutOfRange();
        return Storage(column, row);
    }

    int32_t _width = 0;
    int32_t _height = 0;
    HexCoordinate _gridOffset;
    std::vector<T> _cells;  // [column, row], column-major
};

}  // namespace Framework
