#include "chart/pen_path.hpp"

#include <cstdint>

namespace zenovar {

namespace {

bool IsIgnored(char c) { return c == ' ' || c == ';'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A reading position in one path; blanks and ";" are skipped wherever they stand.
class PathReader {
public:
    explicit PathReader(std::string_view path) : path_(path) {}

    // The next significant character without taking it, or 0 at the end of the path.
    char peek() {
        while (at_ < path_.size() && IsIgnored(path_[at_])) ++at_;
        return at_ < path_.size() ? path_[at_] : '\0';
    }
    void take() { ++at_; }
    std::size_t position() { return (peek(), at_); }

    // Digits up to the first significant character that is none; false when more than four.
    // At least one digit must be waiting.
    bool digits(int& value) {
        value = 0;
        int count = 0;
        while (IsDigit(peek())) {
            if (++count > PenPathMaxDigits) return false;
            value = value * 10 + (path_[at_] - '0');
            take();
        }
        return true;
    }

private:
    std::string_view path_;
    std::size_t at_ = 0;
};

// A number of an M move: any run of signs, then the digits.
PenPathStatus ReadNumber(PathReader& reader, int& value) {
    bool negative = false;
    for (char c = reader.peek(); c == '+' || c == '-'; c = reader.peek()) {
        if (c == '-') negative = !negative;
        reader.take();
    }
    if (!IsDigit(reader.peek())) return PenPathStatus::MissingDigits;
    if (!reader.digits(value)) return PenPathStatus::CountTooLong;
    if (negative) value = -value;
    return PenPathStatus::Completed;
}

// The pen is two signed 16-bit numbers; C++ defines the narrowing as a wrap.
std::int16_t Wrap(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

PenPathResult RunPenPath(GraphicsScreen& screen, std::string_view path) {
    PathReader reader(path);
    bool blank = false;
    for (;;) {
        const std::size_t commandAt = reader.position();
        const char command = Upper(reader.peek());
        if (command == '\0') return {PenPathStatus::Completed, path.size()};
        reader.take();
        if (command == 'B') {
            blank = true;
            continue;
        }

        const PenPosition from = screen.pen();
        PenPosition to = from;
        if (command == 'M') {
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
            int dx = 0;
            int dy = 0;
            switch (command) {
                case 'U': dy = -1; break;
                case 'D': dy = 1; break;
                case 'L': dx = -1; break;
                case 'R': dx = 1; break;
                case 'E': dx = 1; dy = -1; break;
                case 'F': dx = 1; dy = 1; break;
                case 'G': dx = -1; dy = 1; break;
                case 'H': dx = -1; dy = -1; break;
                default: return {PenPathStatus::UnknownCommand, commandAt};
            }
            int count = 1;
            const char next = reader.peek();
            if (IsDigit(next)) {
                if (!reader.digits(count)) return {PenPathStatus::CountTooLong, commandAt};
            } else if (next != '\0' && !IsLetter(next)) {
                return {PenPathStatus::UnknownCommand, commandAt};
            }
            to = PenPosition{Wrap(from.x + dx * count), Wrap(from.y + dy * count)};
        }

        if (blank) screen.setPen(to);
        else screen.line(from, to);
        blank = false;
    }
}

}  // namespace zenovar
