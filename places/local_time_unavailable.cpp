// The browser build has no time-zone database: local time is refused there, and said so.
#include "places/local_time.hpp"

namespace zenovar {

namespace {

[[noreturn]] void Unavailable() {
    throw LocalTimeError("this build has no time-zone database: give the time in UT (--year ... --hour)");
}

}  // namespace

ZonedInstant InstantOfLocalTime(const std::string&, const CivilTime&) { Unavailable(); }

ZonedInstant InstantInZone(const std::string&, std::int64_t) { Unavailable(); }

}  // namespace zenovar
