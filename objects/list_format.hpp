#pragma once
// The object list format, stated once: what each byte is to the reading, how many numbers make
// a record, the longest number, the byte that ends the file and the end record's mark. The
// number reader and the separator machine build their tables from it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace zenovar::list_format {

// What a byte is to the reading rules.
enum ByteKind : std::uint8_t {
    Text,            // part of a number's text
    Ignored,         // NUL and tab: dropped wherever they stand
    Comma,           // ends a number
    CarriageReturn,  // ends a number; a line feed directly after it belongs to the line end
    LineFeed,        // ends a number; a carriage return directly after it belongs to the line end
    Blank,           // ends a number; more blanks, then a comma or a line end, join it
    EndOfFileByte,   // Control-Z: the file ends before it, and nothing after it is read
};
// The kinds a byte may have before the end of the file.
inline constexpr std::size_t KindsWithinFile = EndOfFileByte;

inline constexpr unsigned char NulByte = 0;
inline constexpr unsigned char TabByte = 9;
inline constexpr unsigned char LineFeedByte = 10;
inline constexpr unsigned char CarriageReturnByte = 13;
inline constexpr unsigned char ControlZByte = 26;
inline constexpr unsigned char BlankByte = ' ';
inline constexpr unsigned char CommaByte = ',';

inline constexpr std::array<ByteKind, 256> KindOfByte = [] {
    std::array<ByteKind, 256> kinds{};
    kinds.fill(Text);
    kinds[NulByte] = Ignored;
    kinds[TabByte] = Ignored;
    kinds[CommaByte] = Comma;
    kinds[CarriageReturnByte] = CarriageReturn;
    kinds[LineFeedByte] = LineFeed;
    kinds[BlankByte] = Blank;
    kinds[ControlZByte] = EndOfFileByte;
    return kinds;
}();

// The bytes of [from, end) that belong to the list: up to a Control-Z, which ends the file
// (nothing after it is read), or all of them.
struct ListBytes {
    const unsigned char* end;
    bool fileEnds;  // a Control-Z stands at `end`
};
inline ListBytes ListBytesOf(const unsigned char* from, const unsigned char* end) {
    const void* const controlZ = std::memchr(from, ControlZByte, static_cast<std::size_t>(end - from));
    if (controlZ == nullptr) return {end, false};
    return {static_cast<const unsigned char*>(controlZ), true};
}

// A record is the next this many numbers, wherever the lines break.
inline constexpr unsigned NumbersPerRecord = 5;

// The most bytes of text one number may have; the byte after the last starts the next number.
inline constexpr std::size_t LongestNumber = 255;

// The value that ends a list when it is a record's first number.
inline constexpr float EndRecordHours = 999.0f;

}  // namespace zenovar::list_format
