#include "objects/separator_machine.hpp"

namespace zenovar {

namespace {

using list_format::Blank;
using list_format::CarriageReturn;
using list_format::Comma;
using list_format::Ignored;
using list_format::KindOfByte;
using list_format::LineFeed;
using list_format::Text;

// The kinds of the bytes the machine meets: the end-of-file byte never stands in a block.
constexpr std::size_t Kinds = list_format::KindsWithinFile;

constexpr unsigned Numbers = list_format::NumbersPerRecord;
using list_format::LongestNumber;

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
    if (state < LongestNumber) {
        switch (kind) {
        case Text:
            return state + 1 == LongestNumber ? Step{Entry, true} : Step{static_cast<std::uint16_t>(state + 1), false};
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

// Where a run of `length` text bytes leaves the reading: the first byte of a run begins a
// number in every state that is not inside one already, and every 255th byte of text ends a
// number, the next byte beginning another. Taken at once, so that a number of any length costs
// one look at each byte.
struct AfterRun {
    unsigned state;
    std::size_t ended;
};
constexpr AfterRun AfterTextRun(unsigned state, std::size_t length) {
    if (length == 0) return {state, 0};
    const std::size_t inside = state < LongestNumber ? state : 0;
    if (inside + length < LongestNumber) return {static_cast<unsigned>(inside + length), 0};
    const std::size_t beyond = length - (LongestNumber - inside);
    const std::size_t rest = beyond % LongestNumber;
    return {rest == 0 ? static_cast<unsigned>(Entry) : static_cast<unsigned>(rest), 1 + beyond / LongestNumber};
}

// The text runs taken at once give what the steps give byte by byte.
constexpr bool TextRunsAsStepped() {
    // Inside a number at its first, middle and last two lengths, and every state outside one.
    for (const unsigned state : {0u, 1u, 127u, 253u, 254u, unsigned{Entry}, unsigned{LeadingBlanks},
                                 unsigned{AfterCarriageReturn}, unsigned{AfterLineFeed}, unsigned{AfterBlank}}) {
        unsigned stepped = state;
        std::size_t ended = 0;
        for (std::size_t length = 1; length <= 2 * LongestNumber + 1; ++length) {
            const unsigned step = Steps[stepped * Kinds + Text];
            stepped = step & 0x7FFFu;
            ended += step >> 15;
            const AfterRun run = AfterTextRun(state, length);
            if (run.state != stepped || run.ended != ended) return false;
        }
    }
    return true;
}
static_assert(TextRunsAsStepped());

// Blanks and ignored bytes: a run of them does what its first byte does.
constexpr bool RepeatsChangeNothing(std::uint8_t kind) {
    for (unsigned state = 0; state < SeparatorStates; ++state) {
        const unsigned once = Steps[state * Kinds + kind] & 0x7FFFu;
        if (Steps[once * Kinds + kind] != once) return false;
    }
    return true;
}
static_assert(RepeatsChangeNothing(Blank) && RepeatsChangeNothing(Ignored));

const unsigned char* EndOfRun(const unsigned char* at, const unsigned char* end, std::uint8_t kind) {
    while (at != end && KindOfByte[*at] == kind) ++at;
    return at;
}

// Runs of bytes after which a block whose states have not come together is followed from its
// one real start instead; bytes a reader rarely meets (text broken by ignored bytes again and
// again) keep them apart.
constexpr std::size_t TogetherWithinRuns = 256;

}  // namespace

ReadingPoint FollowBlock(const unsigned char* bytes, std::size_t size, ReadingPoint start) {
    unsigned state = start.state;
    std::size_t ended = 0;
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + size;
    while (at != end) {
        const std::uint8_t kind = KindOfByte[*at];
        if (kind == Text) {
            const unsigned char* const run = EndOfRun(at + 1, end, Text);
            const AfterRun after = AfterTextRun(state, static_cast<std::size_t>(run - at));
            state = after.state;
            ended += after.ended;
            at = run;
            continue;
        }
        const unsigned step = Steps[state * Kinds + kind];
        state = step & 0x7FFFu;
        ended += step >> 15;
        ++at;
    }
    return {static_cast<std::uint16_t>(state), static_cast<std::uint8_t>((start.numberInRecord + ended) % Numbers)};
}

BlockSummary SummarizeBlock(const unsigned char* bytes, std::size_t size) {
    BlockSummary summary;
    std::array<std::uint16_t, SeparatorStates> states{};
    std::array<std::uint8_t, SeparatorStates> ended{};
    for (std::uint16_t state = 0; state < SeparatorStates; ++state) states[state] = state;
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + size;
    bool together = false;
    // Every state the block may begin in is followed at once, a run of bytes of one kind in
    // one go, until they all stand in one state; the one reading then goes on alone.
    for (std::size_t runs = 0; at != end; ++runs) {
        if (runs == TogetherWithinRuns) return summary;
        const std::uint8_t kind = KindOfByte[*at];
        const unsigned char* const run =
            kind == Text || kind == Blank || kind == Ignored ? EndOfRun(at + 1, end, kind) : at + 1;
        const std::size_t length = static_cast<std::size_t>(run - at);
        together = true;
        for (std::size_t s = 0; s < SeparatorStates; ++s) {
            if (kind == Text) {
                const AfterRun after = AfterTextRun(states[s], length);
                states[s] = static_cast<std::uint16_t>(after.state);
                ended[s] = static_cast<std::uint8_t>((ended[s] + after.ended) % Numbers);
            } else {
                const unsigned step = Steps[states[s] * Kinds + kind];
                states[s] = static_cast<std::uint16_t>(step & 0x7FFFu);
                ended[s] = static_cast<std::uint8_t>((ended[s] + (step >> 15)) % Numbers);
            }
            together = together && states[s] == states[0];
        }
        at = run;
        if (together) break;
    }
    const ReadingPoint rest = FollowBlock(at, static_cast<std::size_t>(end - at),
                                          ReadingPoint{together ? states[0] : std::uint16_t{Entry}, 0});
    for (std::size_t s = 0; s < SeparatorStates; ++s) {
        summary.after[s] = together ? ReadingPoint{rest.state, static_cast<std::uint8_t>((ended[s] + rest.numberInRecord) % Numbers)}
                                    : ReadingPoint{states[s], ended[s]};
    }
    summary.complete = true;
    return summary;
}

std::optional<std::size_t> FirstRecordStart(const unsigned char* bytes, std::size_t size, ReadingPoint start) {
    unsigned state = start.state;
    unsigned inRecord = start.numberInRecord;
    const unsigned char* at = bytes;
    const unsigned char* const end = bytes + size;
    while (at != end) {
        const std::uint8_t kind = KindOfByte[*at];
        if (inRecord == 0 && BeginsHere(static_cast<std::uint16_t>(state), kind)) return static_cast<std::size_t>(at - bytes);
        if (kind == Text && state < LongestNumber) {
            // Inside a number nothing begins: its text is taken to its end or the run's at once.
            const std::size_t inside = LongestNumber - state;
            const unsigned char* const limit = static_cast<std::size_t>(end - at) > inside ? at + inside : end;
            const unsigned char* const run = EndOfRun(at, limit, Text);
            state += static_cast<unsigned>(run - at);
            at = run;
            if (state == LongestNumber) {
                state = Entry;
                inRecord = (inRecord + 1) % Numbers;
            }
            continue;
        }
        const unsigned step = Steps[state * Kinds + kind];
        state = step & 0x7FFFu;
        if (step >> 15) inRecord = (inRecord + 1) % Numbers;
        // After one blank or ignored byte the rest of their run changes nothing, and no
        // number begins inside it.
        at = kind == Blank || kind == Ignored ? EndOfRun(at + 1, end, kind) : at + 1;
    }
    return std::nullopt;
}

}  // namespace zenovar
