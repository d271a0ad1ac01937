#include "places/local_time.hpp"

#include <cstdio>

namespace zenovar {

std::string OffsetText(int offsetSeconds) {
    if (offsetSeconds == 0) return "UTC";
    const int size = offsetSeconds < 0 ? -offsetSeconds : offsetSeconds;
    char text[24];
    if (size % 60 != 0)
        std::snprintf(text, sizeof text, "UTC%c%d:%02d:%02d", offsetSeconds < 0 ? '-' : '+', size / 3600,
                      size / 60 % 60, size % 60);
    else if (size % 3600 != 0)
        std::snprintf(text, sizeof text, "UTC%c%d:%02d", offsetSeconds < 0 ? '-' : '+', size / 3600, size / 60 % 60);
    else
        std::snprintf(text, sizeof text, "UTC%c%d", offsetSeconds < 0 ? '-' : '+', size / 3600);
    return text;
}

std::string MinuteText(const CivilTime& time) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", time.year, time.month, time.day, time.hour,
                  time.minute);
    return text;
}

}  // namespace zenovar
