#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class ParticleRandom;
struct ParticleEmissionModule;
struct ParticleMainModule;

// The emission clock of one particle system: where it is in its cycle and how much of the
// next particle the rate has built up. It turns a step of time into birth times, so a jet
// emits evenly spaced particles whatever the frame rate, and bursts fire once per cycle.
class EmissionSchedule {
  public:
    // Back to the start of the first cycle.
    void restart();
    // Seconds into the current cycle.
    double time() const { return time_; }

    // Advances by `seconds` and appends to `births` the birth time of every particle due, as
    // seconds after the start of the step, earliest first; at most `room` of them (the rest
    // are dropped, as a full system drops them). Returns false once a system that does not
    // loop has reached the end of its cycle (its time then stays at the end).
    bool advance(double seconds, const ParticleMainModule& main,
                 const ParticleEmissionModule& emission, ParticleRandom& random, std::size_t room,
                 std::vector<double>& births);

  private:
    // Births in [from, to) of the current cycle; `offset` is `from` in step time.
    void emitWindow(double from, double to, double offset, double cycle,
                    const ParticleEmissionModule& emission, ParticleRandom& random,
                    std::vector<double>& births);

    void add(double birth, std::vector<double>& births);

    std::size_t room_ = 0;  // births still accepted in this step
    double time_ = 0.0;
    double carry_ = 0.0;  // fraction of a particle built up by the rate
};

}  // namespace engine
