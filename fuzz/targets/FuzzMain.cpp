// One libFuzzer target: KORVANE_FUZZ_TARGET names the entry point (fuzz/FuzzTargets.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::FuzzTarget& target = fuzz::FuzzTargets::named(KORVANE_FUZZ_TARGET);
    target.run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
