#pragma once
// The numbers of an object list, by the byte rules of its format, for the one-pass reader and
// the threads alike.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fault.hpp"
#include "common/number_scan.hpp"
#include "objects/list_format.hpp"
#include "objects/locations.hpp"
#include "platform/files.hpp"

namespace zenovar::object_list_reading {

constexpr int EndOfFile = InputFile::EndOfFile;
// The bytes the reader tests for by value.
constexpr int LineFeed = list_format::LineFeedByte;
constexpr int CarriageReturn = list_format::CarriageReturnByte;
constexpr int ControlZ = list_format::ControlZByte;
constexpr int Blank = list_format::BlankByte;
constexpr int Comma = list_format::CommaByte;
constexpr std::size_t LongestNumber = list_format::LongestNumber;

inline int DigitValue(char c, int base) {
    int digit = base;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    return digit < base ? digit : -1;
}

// &H hexadecimal, &O or a lone & octal: a whole number of 16 bits taken with its sign. Digits
// beyond 16 bits shift the high ones out.
inline float WholeNumberInBase(std::string_view text) {
    int base = 8;
    std::size_t at = 1;
    if (text.size() > 1 && (text[1] == 'H' || text[1] == 'h')) {
        base = 16;
        at = 2;
    } else if (text.size() > 1 && (text[1] == 'O' || text[1] == 'o')) {
        at = 2;
    }
    std::uint32_t bits = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at], base);
        if (digit < 0) break;
        bits = (bits * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit)) & 0xFFFFu;
    }
    return static_cast<float>(static_cast<std::int16_t>(static_cast<std::uint16_t>(bits)));
}

// Bytes that are simply part of a number's text.
constexpr std::array<bool, 256> OrdinaryBytes = [] {
    std::array<bool, 256> ordinary{};
    for (std::size_t byte = 0; byte < 256; ++byte) ordinary[byte] = list_format::KindOfByte[byte] == list_format::Text;
    return ordinary;
}();

// Bytes that end a number: all but the text and the ignored bytes.
constexpr std::array<bool, 256> SeparatorBytes = [] {
    std::array<bool, 256> separator{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        separator[byte] = list_format::KindOfByte[byte] != list_format::Text && list_format::KindOfByte[byte] != list_format::Ignored;
    }
    return separator;
}();

// The numbers of one file in order, by the byte rules of the format. A byte 26 is the end of
// the file: the file is closed there, so nothing after it is read. The bytes come from an
// InputFile, or from blocks of one held in memory, which give them the same way.
template <class Source>
class NumberReader {
public:
    explicit NumberReader(Source& file) : file_(file) {}

    [[gnu::always_inline]] float next() {
        if (pendingTail_ != 0) settle();
        skipBlanks();
        int byte = take();
        if (byte == EndOfFile) {
            endOfFileCheck();
            RaiseFault("Input past end", {modules::ObjectList, object_list_steps::ReadPastEnd});
        }
        std::size_t length = 0;
        if (OrdinaryBytes[static_cast<std::size_t>(byte)]) {
            // Most numbers lie whole in the buffer, ended by a separator: they are converted
            // where they lie, before the separator is taken (which may refill the buffer).
            const unsigned char* const first = file_.bufferedBegin() - 1;
            const unsigned char* const end = file_.bufferedEnd();
            const unsigned char* const limit =
                end - first > static_cast<std::ptrdiff_t>(LongestNumber) ? first + LongestNumber : end;
            // A lone digit and a comma, or a carriage return and line feed (the ignored fields
            // and the class of most records): the digit's value, as the decimal notation gives it.
            if (byte >= '0' && byte <= '9' && end - first > 2) {
                if (first[1] == Comma) {
                    file_.skip(1);
                    return static_cast<float>(byte - '0');
                }
                if (first[1] == CarriageReturn && first[2] == LineFeed) {
                    file_.skip(2);
                    return static_cast<float>(byte - '0');
                }
            }
            // A decimal number followed directly by its separator, the common case, takes
            // one pass: the notation cannot run past a separator.
            const ScannedNumber decimal = ScanDecimalNumber(
                {reinterpret_cast<const char*>(first), static_cast<std::size_t>(limit - first)});
            const unsigned char* const after = first + decimal.length;
            if (decimal.length == LongestNumber || (after != end && IsSeparator(*after))) {
                if (decimal.overflow)
                    RaiseFault("Overflow", {modules::ObjectList, object_list_steps::NumberOverflow});
                // A comma, or a carriage return and line feed, in the same buffer: taken here.
                if (decimal.length < LongestNumber && *after == Comma) {
                    file_.skip(decimal.length);
                } else if (decimal.length < LongestNumber && *after == CarriageReturn && after + 1 != end &&
                           after[1] == LineFeed) {
                    file_.skip(decimal.length + 1);
                } else {
                    file_.skip(decimal.length - 1);
                    if (decimal.length < LongestNumber) takeSeparator(take());
                }
                return decimal.value;
            }
            const unsigned char* last = first + 1;
            while (last != limit && OrdinaryBytes[*last]) ++last;
            const std::size_t runLength = static_cast<std::size_t>(last - first);
            if (runLength == LongestNumber || (last != end && IsSeparator(*last))) {
                const float value = convert({reinterpret_cast<const char*>(first), runLength});
                file_.skip(runLength - 1);
                if (runLength < LongestNumber) takeSeparator(take());
                return value;
            }
            // Running on into the next buffer, or with ignored bytes inside: byte by byte.
            std::copy(first, last, text_.begin());
            length = runLength;
            file_.skip(runLength - 1);
            byte = take();
        }
        for (;; byte = take()) {
            if (byte != EndOfFile && OrdinaryBytes[static_cast<std::size_t>(byte)]) {
                text_[length++] = static_cast<char>(byte);
                if (length == text_.size()) break;
            } else if (byte == EndOfFile || list_format::KindOfByte[static_cast<std::size_t>(byte)] != list_format::Ignored) {
                takeSeparator(byte);
                break;
            }
        }
        return convert({text_.data(), length});
    }

    // Takes the rest of the separator that ended the last number (a line end's other byte,
    // blanks and what joins them), which next() takes first otherwise. It is left until the
    // next number is wanted, because nothing may be read after an end record: a pipe's
    // writer may send nothing more, and the byte that would tell where the separator ends
    // would be waited for in vain.
    void settle() {
        const int first = pendingTail_;
        pendingTail_ = 0;
        switch (first) {
        case CarriageReturn:
        case LineFeed:
            takeRestOfLineEnd(first);
            break;
        case Blank: {
            // A blank run, and a comma or a line end directly after it, is one separator.
            skipBlanks();
            const int after = look();
            if (after == Comma) {
                take();
            } else if (after == CarriageReturn || after == LineFeed) {
                take();
                takeRestOfLineEnd(after);
            }
            break;
        }
        default:
            break;
        }
    }

private:
    static bool IsSeparator(unsigned char byte) { return SeparatorBytes[byte]; }

    // Takes the blanks ahead, a buffer's worth at a time: a run of any length is one look at
    // each of its bytes, eight bytes a look where a long run lies.
    void skipBlanks() {
        for (;;) {
            const unsigned char* const at = file_.bufferedBegin();
            const unsigned char* const end = file_.bufferedEnd();
            const unsigned char* run = at;
            constexpr std::uint64_t EightBlanks = 0x2020202020202020u;
            static_assert(Blank == 0x20);
            while (end - run >= static_cast<std::ptrdiff_t>(sizeof EightBlanks)) {
                std::uint64_t eight = 0;
                std::memcpy(&eight, run, sizeof eight);
                if (eight != EightBlanks) break;
                run += sizeof eight;
            }
            while (run != end && *run == Blank) ++run;
            file_.skip(static_cast<std::size_t>(run - at));
            if (run != end || look() != Blank) return;
        }
    }
    int take() {
        const int byte = file_.next();
        if (byte != ControlZ) return byte;
        file_.close();
        return EndOfFile;
    }
    int look() {
        const int byte = file_.peek();
        return byte == ControlZ ? EndOfFile : byte;
    }
    // A line end is a carriage return or a line feed, taking the other of the two with it when
    // it follows directly. A lone line feed counts as one: files whose lines end in a line feed
    // alone read line by line like those with both.
    void takeRestOfLineEnd(int first) {
        const int partner = first == CarriageReturn ? LineFeed : CarriageReturn;
        if (look() == partner) take();
    }
    void endOfFileCheck() {
        if (!file_.failure().empty())
            RaiseFault(file_.failure(), {modules::ObjectList, object_list_steps::ReadFailed});
    }
    // The separator that ended a number, whose first byte has been taken: a comma is whole,
    // the end of the file is checked for a failed read, and the rest is left to settle().
    void takeSeparator(int byte) {
        if (byte == CarriageReturn || byte == LineFeed || byte == Blank) pendingTail_ = byte;
        else if (byte == EndOfFile) endOfFileCheck();
    }

    static float convert(std::string_view text) {
        if (!text.empty() && text.front() == '&') return WholeNumberInBase(text);
        // What follows the number (a trailing %, # or !, or anything else) is ignored.
        const ScannedNumber number = ScanDecimalNumber(text);
        if (number.overflow) RaiseFault("Overflow", {modules::ObjectList, object_list_steps::NumberOverflow});
        return number.value;
    }

    Source& file_;
    int pendingTail_ = 0;  // the separator byte whose rest settle() takes, or 0
    std::array<char, LongestNumber> text_{};
};

}  // namespace zenovar::object_list_reading
