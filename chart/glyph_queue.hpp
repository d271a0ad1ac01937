#pragma once
// The list of pen paths through which every text line and every mark reaches the screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/display.hpp"

namespace zenovar {

// One entry: either a path of the constant tables (the glyphs never change, so pointing at
// them is as good as a copy) or a copy held in the queue's own storage.
struct GlyphQueueEntry {
    const char* constantPath = nullptr;  // null: the path lies in `storage` at `storedAt`
    std::uint16_t storedAt = 0;
    std::uint16_t length = 0;
};

// Room for 500 entries, numbered from 1 in `entries[0]`; `count` are filled. A whole chart
// line is 81 entries at most, so the bounds are never reached by the program; an entry beyond
// them is refused and nothing is written outside the arrays.
struct GlyphQueue {
    static constexpr std::size_t Capacity = 500;
    static constexpr std::size_t StorageCapacity = 16384;

    std::array<GlyphQueueEntry, Capacity> entries{};
    std::size_t count = 0;
    std::array<char, StorageCapacity> storage{};
    std::size_t storageUsed = 0;
};

// The path of entry `number` (1 to count).
std::string_view GlyphQueuePath(const GlyphQueue& queue, std::size_t number);

// Sets count to 0 (and frees the storage). Writes count, storageUsed.
void ResetGlyphQueue(GlyphQueue& queue);
// An entry beyond the queue's room is refused, silently: the program never comes near it, and
// a chart with an entry left out is drawn all the same.
// Appends "BM" + NumberText(x) + "," + NumberText(y). Writes entries, count, storage.
void QueueMoveTo(GlyphQueue& queue, int x, int y);
// Appends the GlyphTable entry of each character, empty entries included. Writes entries,
// count; the characters after the first refused are left out (those before it stay).
void QueueText(GlyphQueue& queue, std::string_view text);
// Appends a copy of one path. Writes entries, count, storage.
void QueuePath(GlyphQueue& queue, std::string_view path);
// Selects the graphics mode, then runs entries 1 to count in order, each as its own path
// (a B prefix never carries from one to the next). Reads the queue; draws on the display.
void DrawGlyphQueue(const GlyphQueue& queue, Display& display);
// ResetGlyphQueue, QueueMoveTo(x, y), QueueText(text), DrawGlyphQueue, and the text noted
// in the graphics record at (x, y), the left end of its baseline.
void DrawTextAt(GlyphQueue& queue, Display& display, int x, int y, std::string_view text);

}  // namespace zenovar
