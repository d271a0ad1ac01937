#include "chart/pen_path.hpp"

#include <array>
#include <cstdint>

namespace zenovar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A reading position in one path; blanks and ";" are skipped wherever they stand. Every mark
// of a catalogue chart goes through here, so it reads the characters in place.
class PathReader {
public:
    explicit PathReader(std::string_view path) : begin_(path.data()), at_(path.data()), end_(path.data() + path.size()) {}

    // The next significant character without taking it, or 0 at the end of the path.
    char peek() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == ';')) ++at_;
        return at_ != end_ ? *at_ : '\0';
    }
    void take() { ++at_; }
    std::size_t position() const { return static_cast<std::size_t>(at_ - begin_); }

    // Digits up to the first significant character that is none; false when more than four.
    bool digits(int& value) {
        value = 0;
        int count = 0;
        for (char c = peek(); IsDigit(c); c = peek()) {
            if (++count > PenPathMaxDigits) return false;
            value = value * 10 + (c - '0');
            take();
        }
        return true;
    }

private:
    const char* begin_;
    const char* at_;
    const char* end_;
};

// A number of an M move: any run of signs, then the digits.
PenPathStatus ReadNumber(PathReader& reader, int& value) {
    bool negative = false;
    char c = reader.peek();
    for (; c == '+' || c == '-'; c = reader.peek()) {
        if (c == '-') negative = !negative;
        reader.take();
    }
    if (!IsDigit(c)) return PenPathStatus::MissingDigits;
    if (!reader.digits(value)) return PenPathStatus::CountTooLong;
    if (negative) value = -value;
    return PenPathStatus::Completed;
}

// The pen is two signed 16-bit numbers; C++ defines the narrowing as a wrap.
std::int16_t Wrap(int value) { return static_cast<std::int16_t>(value); }

struct Step {
    signed char dx, dy;
};

// The direction of each command letter, upper or lower case; {0, 0} for none.
constexpr std::array<Step, 128> MakeSteps() {
    std::array<Step, 128> steps{};
    const auto both = [&steps](char letter, Step step) {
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
constexpr std::array<Step, 128> Steps = MakeSteps();

}  // namespace

PenPathResult RunPenPath(GraphicsScreen& screen, std::string_view path) {
    PathReader reader(path);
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

        const PenPosition from = screen.pen();
        PenPosition to = from;
        if (command == 'M' || command == 'm') {
            const char next = reader.peek();
            const bool relative = next == '+' || next == '-';
            int x = 0;
            int y = 0;
            PenPathStatus status = ReadNumber(reader, x);
            if (status != PenPathStatus::Completed) return {status, commandAt};
            if (reader.peek() != ',') return {PenPathStatus::MissingComma, commandAt};
            reader.take();
            status = ReadNumber(reader, y);
            if (status != PenPathStatus::Completed) return {status, commandAt};
            to = relative ? PenPosition{Wrap(from.x + x), Wrap(from.y + y)} : PenPosition{Wrap(x), Wrap(y)};
        } else {
            const auto code = static_cast<unsigned char>(command);
            const Step step = code < Steps.size() ? Steps[code] : Step{0, 0};
            if (step.dx == 0 && step.dy == 0) return {PenPathStatus::UnknownCommand, commandAt};
            int count = 1;
            const char next = reader.peek();
            if (IsDigit(next)) {
                if (!reader.digits(count)) return {PenPathStatus::CountTooLong, commandAt};
            } else if (next != '\0' && !IsLetter(next)) {
                return {PenPathStatus::UnknownCommand, commandAt};
            }
            to = PenPosition{Wrap(from.x + step.dx * count), Wrap(from.y + step.dy * count)};
        }

        if (blank) screen.setPen(to);
        else screen.line(from, to);
        blank = false;
    }
}

}  // namespace zenovar
