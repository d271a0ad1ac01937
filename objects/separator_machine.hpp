#pragma once
// Where the numbers of an object list begin, from the separators alone: the reading rules'
// byte handling without the numbers' values. Records are five numbers wherever the lines
// break, so counting the numbers before a byte tells whether a record begins there. The
// machine can run over a block from every state the block may begin in at once, so blocks are
// summed up apart from each other and joined in file order afterwards.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "objects/list_format.hpp"

namespace zenovar {

// States before a byte: 0 to 254 inside a number of that many bytes of text (0 also when only
// ignored bytes were read), then the rest. A number's reading begins at a byte where the
// state is Entry, or where a separator's tail does not take the byte.
enum SeparatorState : std::uint16_t {
    Entry = list_format::LongestNumber,  // a number's reading begins here
    LeadingBlanks,     // blanks before a number, skipped by its reading
    AfterCarriageReturn,  // a line feed next belongs to the line end
    AfterLineFeed,        // a carriage return next belongs to the line end
    AfterBlank,           // blanks, then a comma or a line end, belong to the separator
};
inline constexpr std::size_t SeparatorStates = AfterBlank + 1;

// Where a block's reading stands: the state and how many numbers were read before, counted
// modulo the five of a record.
struct ReadingPoint {
    std::uint16_t state = Entry;
    std::uint8_t numberInRecord = 0;
    bool operator==(const ReadingPoint&) const = default;
};

// A block summed up: for each state it may begin in, where its reading stands after it. Empty
// when the states did not come together within the block's first few hundred runs of bytes
// of one kind (bytes a reader rarely meets, such as text broken by ignored bytes again and
// again); the block is then followed from its one real start.
struct BlockSummary {
    bool complete = false;
    std::array<ReadingPoint, SeparatorStates> after{};
};

// Byte 26 must not occur in the bytes (the reading ends before it).
BlockSummary SummarizeBlock(const unsigned char* bytes, std::size_t size);

// Where the reading stands after the bytes, from `start`.
ReadingPoint FollowBlock(const unsigned char* bytes, std::size_t size, ReadingPoint start);

// The offset of the first byte at which a record's reading begins, from `start`; none when no
// record begins in the bytes.
std::optional<std::size_t> FirstRecordStart(const unsigned char* bytes, std::size_t size, ReadingPoint start);

}  // namespace zenovar
