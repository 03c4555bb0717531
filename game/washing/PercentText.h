#pragma once

#include <string>

namespace game {

// How the HUD writes a percentage, the same for the overall figure and the object panel: the
// whole number, truncated toward zero, then "%" (57.9 reads "57%"). The value is held to
// 0 ... 100 first, and not-a-number reads "0%". A value a float rounding error short of a whole
// number (99.99998 for an object exactly at its target) reads as that whole number.
std::string percentText(float percent);

}  // namespace game
