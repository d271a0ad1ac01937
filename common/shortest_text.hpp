#pragma once
// The shortest text that reads back to the same float: for output that is compared bit for
// bit (the chart tool's JSON), the same in every build, including those whose C++ library has
// no floating-point to_chars.
#include <string>

namespace zenovar {

// As std::to_chars(first, last, value) writes it: the fewest significant digits that read back
// to `value`, the nearest to it of those; in fixed notation unless the exponent form is
// shorter; "inf", "nan" and "-0" as to_chars writes them.
std::string ShortestText(float value);

// The same for a double (the real sky's values), to 17 significant digits at most.
std::string ShortestText(double value);

}  // namespace zenovar
