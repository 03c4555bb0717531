/*
 * Turns a time step into birth times. advance cuts the step at cycle ends and hands each piece to
 * emitWindow, which adds rate births and then burst births through add. time_ and carry_ live on
 * between steps, and carry_ also survives a cycle wrap, while room_ is set anew by each advance.
 */
#include "engine/particles/EmissionSchedule.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/ParticleEmissionModule.h"
#include "engine/particles/ParticleMainModule.h"
#include "engine/particles/ParticleRandom.h"

namespace engine {

void EmissionSchedule::restart() {
    time_ = 0.0;
    carry_ = 0.0;
}

bool EmissionSchedule::advance(double seconds, const ParticleMainModule& main,
                               const ParticleEmissionModule& emission, ParticleRandom& random,
                               std::size_t room, std::vector<double>& births) {
    room_ = room;
    const double cycle = main.cycleDuration();
    // The caller's vector may already hold entries; the sort below leaves those alone.
    const std::size_t first = births.size();
    double offset = 0.0;
    double remaining = seconds;
    bool emitting = true;
    while (remaining > 0.0) {
        // With a 5 s looping cycle at 4.9, a step of 0.3 splits into 0.1 up to the end and 0.2
        // from the start, the second at offset 0.1.
        const double span = std::min(remaining, cycle - time_);
        if (emission.enabled)
            emitWindow(time_, time_ + span, offset, cycle, emission, random, births);
        time_ += span;
        offset += span;
        remaining -= span;
        if (time_ >= cycle) {
            if (!main.looping) {
                time_ = cycle;
                emitting = false;
                break;
            }
            time_ = 0.0;
        }
    }
    // Bursts are appended after the rate births of their window, so times can be out of order.
    // Room was handed out in that earlier order, not by time.
    std::stable_sort(births.begin() + static_cast<std::ptrdiff_t>(first), births.end());
    return emitting;
}

void EmissionSchedule::add(double birth, std::vector<double>& births) {
    if (room_ == 0)
        return;
    births.push_back(birth);
    --room_;
}

void EmissionSchedule::emitWindow(double from, double to, double offset, double cycle,
                                  const ParticleEmissionModule& emission, ParticleRandom& random,
                                  std::vector<double>& births) {
    // The rate: the k-th particle of the window is born once the built-up amount reaches k.
    const double rate = emission.rateOverTime;
    if (rate > 0.0 && std::isfinite(rate)) {
        const double total = carry_ + rate * (to - from);
        const double whole = std::floor(total);
        // With carry 0.25, rate 10 and a 0.2 s window the total is 2.25: births at 0.075 and
        // 0.175, and 0.25 carried on.
        for (double k = 1.0; k <= whole && room_ > 0; k += 1.0)
            add(offset + (k - carry_) / rate, births);
        // Takes off the whole part even when room ran out, so dropped particles are not owed to a
        // later step.
        carry_ = total - whole;
    }

    for (const ParticleBurst& burst : emission.bursts) {
        if (burst.count <= 0)
            continue;
        const double interval =
            std::max(static_cast<double>(burst.interval), double{ParticleBurst::kMinimumInterval});
        // Jumps to the last repetition at or before the window: time 0.5, interval 0.1 and from
        // 0.72 start at k = 2, whose 0.7 is skipped below, and 0.8 is next.
        double k = std::max(0.0, std::floor((from - burst.time) / interval));
        for (;; k += 1.0) {
            if (burst.cycles > 0 && k >= burst.cycles)
                break;
            const double at = burst.time + k * interval;
            // The end is exclusive, so a repetition exactly on a boundary belongs to the next
            // window and does not fire twice.
            if (at >= to || at >= cycle)
                break;
            if (at < from)
                continue;
            // One draw decides the whole repetition, not each particle.
            if (burst.probability < 1.0f && !random.chance(burst.probability))
                continue;
            for (int i = 0; i < burst.count && room_ > 0; ++i)
                add(offset + (at - from), births);
        }
    }
}

}  // namespace engine
