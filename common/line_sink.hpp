#pragma once
// Anything that takes written lines item by item: the text screen and the printer.
#include <string_view>

namespace zenovar {

inline constexpr int LineWidth = 80;

class LineSink {
public:
    virtual ~LineSink() = default;
    // Current column counted from 0; LineWidth when the line is exactly full.
    virtual int column() const = 0;
    virtual void write(std::string_view text) = 0;
    virtual void lineEnd() = 0;
};

}  // namespace zenovar
