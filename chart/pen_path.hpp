#pragma once
// The pen-command strings that draw every glyph and mark, and their interpreter.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/graphics_screen.hpp"

namespace zenovar {

// Counts and the numbers of an M move have at most this many digits.
inline constexpr int PenPathMaxDigits = 4;

// How a path ended. The program's own paths always complete; any other path stops at the
// first command it cannot read, with everything before it drawn and nothing after it.
enum class PenPathStatus {
    Completed,
    UnknownCommand,  // a character that is no command, or a count that is neither digits nor absent
    CountTooLong,    // a count or an M number of more than four digits
    MissingComma,    // an M whose first number is not followed by ","
    MissingDigits,   // an M number that has signs but no digits
};

struct PenPathResult {
    PenPathStatus status = PenPathStatus::Completed;
    std::size_t stoppedAt = 0;  // index of the command that was refused; the length when completed
};

namespace detail {

constexpr bool IsPathDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsPathLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A reading position in one path; blanks and ";" are skipped wherever they stand. Every mark
// of a catalogue chart goes through here, so it reads the characters in place.
class PathReader {
public:
    constexpr explicit PathReader(std::string_view path) : path_(path) {}

    // The next significant character without taking it, or 0 at the end of the path.
    constexpr char peek() {
        while (at_ != path_.size() && (path_[at_] == ' ' || path_[at_] == ';')) ++at_;
        return at_ != path_.size() ? path_[at_] : '\0';
    }
    constexpr void take() { ++at_; }
    constexpr std::size_t position() const { return at_; }

    // Digits up to the first significant character that is none; false when more than four.
    constexpr bool digits(int& value) {
        value = 0;
        int count = 0;
        for (char c = peek(); IsPathDigit(c); c = peek()) {
            if (++count > PenPathMaxDigits) return false;
            value = value * 10 + (c - '0');
            take();
        }
        return true;
    }

private:
    std::string_view path_;
    std::size_t at_ = 0;
};

// A number of an M move: any run of signs, then the digits.
constexpr PenPathStatus ReadMoveNumber(PathReader& reader, int& value) {
    bool negative = false;
    char c = reader.peek();
    for (; c == '+' || c == '-'; c = reader.peek()) {
        if (c == '-') negative = !negative;
        reader.take();
    }
    if (!IsPathDigit(c)) return PenPathStatus::MissingDigits;
    if (!reader.digits(value)) return PenPathStatus::CountTooLong;
    if (negative) value = -value;
    return PenPathStatus::Completed;
}

// The pen is two signed 16-bit numbers; C++ defines the narrowing as a wrap.
constexpr std::int16_t WrapPen(int value) { return static_cast<std::int16_t>(value); }

struct PenStep {
    signed char dx, dy;
};

// The direction of each command letter, upper or lower case; {0, 0} for none.
constexpr std::array<PenStep, 128> MakePenSteps() {
    std::array<PenStep, 128> steps{};
    const auto both = [&steps](char letter, PenStep step) {
        steps[static_cast<unsigned char>(letter)] = step;
        steps[static_cast<unsigned char>(letter - 'A' + 'a')] = step;
    };
    both('U', {0, -1});
    both('D', {0, 1});
    both('L', {-1, 0});
    both('R', {1, 0});
    both('E', {1, -1});
    both('F', {1, 1});
    both('G', {-1, 1});
    both('H', {-1, -1});
    return steps;
}
inline constexpr std::array<PenStep, 128> PenSteps = MakePenSteps();

}  // namespace detail

// Follows one path from `start`, calling visit(from, to, drawn) for each move of the pen, a
// stroke when drawn and a blank move otherwise, and stops at the first command it cannot
// read. The one reading of the path language: the screen draws through it, and the chart's
// metrics measure the constant paths through it at compile time.
template <typename Visit>
constexpr PenPathResult WalkPenPath(std::string_view path, PenPosition start, Visit&& visit) {
    detail::PathReader reader(path);
    PenPosition pen = start;
    bool blank = false;
    for (;;) {
        const char command = reader.peek();
        if (command == '\0') return {PenPathStatus::Completed, path.size()};
        const std::size_t commandAt = reader.position();
        reader.take();
        if (command == 'B' || command == 'b') {
            blank = true;
            continue;
        }

        const PenPosition from = pen;
        PenPosition to = from;
        if (command == 'M' || command == 'm') {
            const char next = reader.peek();
            const bool relative = next == '+' || next == '-';
            int x = 0;
            int y = 0;
            PenPathStatus status = detail::ReadMoveNumber(reader, x);
            if (status != PenPathStatus::Completed) return {status, commandAt};
            if (reader.peek() != ',') return {PenPathStatus::MissingComma, commandAt};
            reader.take();
            status = detail::ReadMoveNumber(reader, y);
            if (status != PenPathStatus::Completed) return {status, commandAt};
            to = relative ? PenPosition{detail::WrapPen(from.x + x), detail::WrapPen(from.y + y)}
                          : PenPosition{detail::WrapPen(x), detail::WrapPen(y)};
        } else {
            const auto code = static_cast<unsigned char>(command);
            const detail::PenStep step = code < detail::PenSteps.size() ? detail::PenSteps[code] : detail::PenStep{0, 0};
            if (step.dx == 0 && step.dy == 0) return {PenPathStatus::UnknownCommand, commandAt};
            int count = 1;
            const char next = reader.peek();
            if (detail::IsPathDigit(next)) {
                if (!reader.digits(count)) return {PenPathStatus::CountTooLong, commandAt};
            } else if (next != '\0' && !detail::IsPathLetter(next)) {
                return {PenPathStatus::UnknownCommand, commandAt};
            }
            to = PenPosition{detail::WrapPen(from.x + step.dx * count), detail::WrapPen(from.y + step.dy * count)};
        }

        visit(from, to, !blank);
        pen = to;
        blank = false;
    }
}

// Interprets one path from the screen's current pen position, drawing its strokes; leaves the
// pen where the path ends (or before the refused command). Reads and writes the screen's
// pixels and pen. The pen is a pair of 16-bit numbers: a move beyond their range wraps, as it
// does on the 16-bit machine this chart was drawn on; no path of the program comes near.
PenPathResult RunPenPath(GraphicsScreen& screen, std::string_view path);

}  // namespace zenovar
