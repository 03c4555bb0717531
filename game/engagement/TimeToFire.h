#pragma once
// How long after it is scheduled a reminder fires: hours, minutes and seconds.

#include <chrono>

#include "engine/reflect/FieldList.h"

namespace game {

struct TimeToFire {
    int Hours = 0;
    int Minutes = 0;
    int Seconds = 0;

    std::chrono::seconds Delay() const {
        return std::chrono::hours(Hours) + std::chrono::minutes(Minutes) +
               std::chrono::seconds(Seconds);
    }

    static void describeFields(engine::FieldList<TimeToFire>& fields) {
        fields.field("Hours", &TimeToFire::Hours)
            .field("Minutes", &TimeToFire::Minutes)
            .field("Seconds", &TimeToFire::Seconds);
    }
};

}  // namespace game
