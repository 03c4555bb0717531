#pragma once
// Names one routine started on a RoutineSet. 0 names none; a set never hands out an id twice.

#include <compare>
#include <cstdint>

namespace engine {

struct RoutineId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    friend auto operator<=>(const RoutineId&, const RoutineId&) = default;
};

}  // namespace engine
