#include "objects/separator_machine.hpp"

namespace zenovar {

namespace {

// What a byte is to the reading rules.
enum ByteKind : std::uint8_t { Text, Ignored, Comma, CarriageReturn, LineFeed, Blank, Kinds };

constexpr std::array<std::uint8_t, 256> KindOfByte = [] {
    std::array<std::uint8_t, 256> kinds{};
    kinds.fill(Text);
    kinds[0] = Ignored;
    kinds[9] = Ignored;
    kinds[','] = Comma;
    kinds[13] = CarriageReturn;
    kinds[10] = LineFeed;
    kinds[' '] = Blank;
    return kinds;
}();

constexpr std::uint16_t LongestText = 255;

// One step: the next state, and in the top bit whether a number ended on the byte. Separator
// tails that do not take the byte hand it on to the number after them, as the reader does.
struct Step {
    std::uint16_t state;
    bool numberEnded;
};

constexpr Step StepAtEntry(std::uint8_t kind) {
    switch (kind) {
    case Text: return {1, false};
    case Ignored: return {0, false};
    case Comma: return {Entry, true};
    case CarriageReturn: return {AfterCarriageReturn, true};
    case LineFeed: return {AfterLineFeed, true};
    default: return {LeadingBlanks, false};
    }
}

constexpr Step StepOf(std::uint16_t state, std::uint8_t kind) {
    if (state < LongestText) {
        switch (kind) {
        case Text:
            return state + 1 == LongestText ? Step{Entry, true} : Step{static_cast<std::uint16_t>(state + 1), false};
        case Ignored: return {state, false};
        case Comma: return {Entry, true};
        case CarriageReturn: return {AfterCarriageReturn, true};
        case LineFeed: return {AfterLineFeed, true};
        default: return {AfterBlank, true};
        }
    }
    switch (state) {
    case Entry:
    case LeadingBlanks:
        return StepAtEntry(kind);
    case AfterCarriageReturn:
        return kind == LineFeed ? Step{Entry, false} : StepAtEntry(kind);
    case AfterLineFeed:
        return kind == CarriageReturn ? Step{Entry, false} : StepAtEntry(kind);
    default:  // AfterBlank
        switch (kind) {
        case Blank: return {AfterBlank, false};
        case Comma: return {Entry, false};
        case CarriageReturn: return {AfterCarriageReturn, false};
        case LineFeed: return {AfterLineFeed, false};
        default: return StepAtEntry(kind);
        }
    }
}

// Whether a number's reading begins at a byte of this kind in this state.
constexpr bool BeginsHere(std::uint16_t state, std::uint8_t kind) {
    switch (state) {
    case Entry: return true;
    case AfterCarriageReturn: return kind != LineFeed;
    case AfterLineFeed: return kind != CarriageReturn;
    case AfterBlank: return kind != Blank && kind != Comma && kind != CarriageReturn && kind != LineFeed;
    default: return false;
    }
}

// The steps packed as state | ended << 15, indexed by state * Kinds + kind.
constexpr std::array<std::uint16_t, SeparatorStates * Kinds> Steps = [] {
    std::array<std::uint16_t, SeparatorStates * Kinds> steps{};
    for (std::uint16_t state = 0; state < SeparatorStates; ++state) {
        for (std::uint8_t kind = 0; kind < Kinds; ++kind) {
            const Step step = StepOf(state, kind);
            steps[state * Kinds + kind] = static_cast<std::uint16_t>(step.state | (step.numberEnded ? 0x8000u : 0u));
        }
    }
    return steps;
}();

// Past this many bytes a block whose states have not come together is followed from its one
// real start instead.
constexpr std::size_t TogetherWithin = 4096;

}  // namespace

ReadingPoint FollowBlock(const unsigned char* bytes, std::size_t size, ReadingPoint start) {
    unsigned state = start.state;
    unsigned ended = 0;
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + size;
    while (at != end) {
        if (state < LongestText) {
            // Inside a number, text bytes only count: a run of them is taken at once as long
            // as it stays short of the longest number.
            const unsigned char* run = at;
            while (run != end && KindOfByte[*run] == Text) ++run;
            const std::size_t length = static_cast<std::size_t>(run - at);
            if (state + length < LongestText) {
                state += static_cast<unsigned>(length);
                at = run;
                if (at == end) break;
            }
        }
        const unsigned step = Steps[state * Kinds + KindOfByte[*at++]];
        state = step & 0x7FFFu;
        ended += step >> 15;
    }
    return {static_cast<std::uint16_t>(state), static_cast<std::uint8_t>((start.numberInRecord + ended) % 5)};
}

BlockSummary SummarizeBlock(const unsigned char* bytes, std::size_t size) {
    BlockSummary summary;
    std::array<std::uint16_t, SeparatorStates> states{};
    std::array<std::uint32_t, SeparatorStates> ended{};
    for (std::uint16_t state = 0; state < SeparatorStates; ++state) states[state] = state;
    std::size_t at = 0;
    bool together = false;
    while (at < size && at < TogetherWithin && !together) {
        const std::uint8_t kind = KindOfByte[bytes[at++]];
        together = true;
        for (std::size_t s = 0; s < SeparatorStates; ++s) {
            const unsigned step = Steps[states[s] * Kinds + kind];
            states[s] = static_cast<std::uint16_t>(step & 0x7FFFu);
            ended[s] += step >> 15;
            together = together && states[s] == states[0];
        }
    }
    if (!together && at < size) return summary;
    const ReadingPoint rest = FollowBlock(bytes + at, size - at, ReadingPoint{states[0], 0});
    for (std::size_t s = 0; s < SeparatorStates; ++s) {
        summary.after[s] = together ? ReadingPoint{rest.state, static_cast<std::uint8_t>((ended[s] + rest.numberInRecord) % 5)}
                                    : ReadingPoint{states[s], static_cast<std::uint8_t>(ended[s] % 5)};
    }
    summary.complete = true;
    return summary;
}

std::optional<std::size_t> FirstRecordStart(const unsigned char* bytes, std::size_t size, ReadingPoint start) {
    unsigned state = start.state;
    unsigned inRecord = start.numberInRecord;
    for (std::size_t at = 0; at < size; ++at) {
        const std::uint8_t kind = KindOfByte[bytes[at]];
        if (inRecord == 0 && BeginsHere(static_cast<std::uint16_t>(state), kind)) return at;
        const unsigned step = Steps[state * Kinds + kind];
        state = step & 0x7FFFu;
        if (step >> 15) inRecord = (inRecord + 1) % 5;
    }
    return std::nullopt;
}

}  // namespace zenovar
