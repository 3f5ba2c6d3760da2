/*
 * Holds two, three or four values of independent types in public fields, with accessors that hand
 * out references to them. Both names of a field reach the same member, so assigning through X() is
 * seen by First(). A const tuple gives const references, and a reference is valid only as long as
 * its tuple.
 */
#pragma once
// Plain value tuples of two, three and four fields. Each field reads and writes under two
// names: First or X, Second or Y, Third or Z, Fourth or W. No equality or text form.
#include <utility>

namespace Framework {

// Declared but never defined: only the specialisations below have a body, so creating a tuple of
// another size fails to compile.
template <class... Ts>
struct Tuple;

template <class T1, class T2>
struct Tuple<T1, T2> {
    // The braces value-initialise, so a default-constructed Tuple<int, int> holds zeros rather
    // than indeterminate values.
    T1 _first{};
    T2 _second{};

    Tuple() = default;
    // Taking the arguments by value and moving them lets temporaries pass without a copy, and
    // move-only types work.
    Tuple(T1 first, T2 second)
        : _first(std::move(first)), _second(std::move(second)) {}

    T1& First() { return _first; }
    const T1& First() const { return _first; }
    T1& X() { return _first; }
    const T1& X() const { return _first; }
    T2& Second() { return _second; }
    const T2& Second() const { return _second; }
    T2& Y() { return _second; }
    const T2& Y() const { return _second; }
};

template <class T1, class T2, class T3>
struct Tuple<T1, T2, T3> {
    T1 _first{};
    T2 _second{};
    T3 _third{};

    Tuple() = default;
    Tuple(T1 first, T2 second, T3 third)
        : _first(std::move(first)), _second(std::move(second)), _third(std::move(third)) {}

    T1& First() { return _first; }
    const T1& First() const { return _first; }
    T1& X() { return _first; }
    const T1& X() const { return _first; }
    T2& Second() { return _second; }
    const T2& Second() const { return _second; }
    T2& Y() { return _second; }
    const T2& Y() const { return _second; }
    T3& Third() { return _third; }
    const T3& Third() const { return _third; }
    T3& Z() { return _third; }
    const T3& Z() const { return _third; }
};

// The sizes share no base, so a change to one accessor has to be repeated in each specialisation.
template <class T1, class T2, class T3, class T4>
struct Tuple<T1, T2, T3, T4> {
    T1 _first{};
    T2 _second{};
    T3 _third{};
    T4 _fourth{};

    Tuple() = default;
    Tuple(T1 first, T2 second, T3 third, T4 fourth)
        : _first(std::move(first)), _second(std::move(second)), _third(std::move(third)), _fourth(std::move(fourth)) {}

    T1& First() { return _first; }
    const T1& First() const { return _first; }
    T1& X() { return _first; }
    const T1& X() const { return _first; }
    T2& Second() { return _second; }
    const T2& Second() const { return _second; }
    T2& Y() { return _second; }
    const T2& Y() const { return _second; }
    T3& Third() { return _third; }
    const T3& Third() const { return _third; }
    T3& Z() { return _third; }
    const T3& Z() const { return _third; }
    T4& Fourth() { return _fourth; }
    const T4& Fourth() const { return _fourth; }
    T4& W() { return _fourth; }
    const T4& W() const { return _fourth; }
};

}  // namespace Framework
