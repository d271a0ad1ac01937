/*
 * Collects pen paths in a fixed-size list and runs them in order on the graphics screen. Glyphs
 * are queued as pointers into the constant font, while moves and other paths are copied into the
 * queue's own storage. DrawTextAt shows the full cycle: reset, one absolute move, one entry per
 * character, draw, then note the text. Glyph paths are relative, so the move has to be queued
 * before them.
 */
#include "chart/glyph_queue.hpp"

#include <algorithm>
#include <string>

#include "chart/glyph_table.hpp"
#include "chart/pen_path.hpp"
#include "common/number_text.hpp"

namespace zenovar {

namespace {

// Keeps only the pointer, so the path must outlive the queue's use of it, as the glyph table's
// constants do.
bool AppendConstant(GlyphQueue& queue, std::string_view path) {
    if (queue.count >= GlyphQueue::Capacity) return false;
    queue.entries[queue.count++] =
        GlyphQueueEntry{path.data(), 0, static_cast<std::uint16_t>(path.size())};
    return true;
}

// Appends the pieces' concatenation as one stored entry, or nothing when it does not fit.
template <std::size_t N>
void AppendStored(GlyphQueue& queue, const std::array<std::string_view, N>& pieces) {
    std::size_t length = 0;
    for (const std::string_view piece : pieces) length += piece.size();
    // Both limits are checked before anything is written, so a refused path leaves the queue
    // unchanged. storageUsed stays within the capacity, so the subtraction cannot wrap.
    if (queue.count >= GlyphQueue::Capacity ||
        length > GlyphQueue::StorageCapacity - queue.storageUsed) {
        return;
    }
    const std::size_t at = queue.storageUsed;
    char* out = queue.storage.data() + at;
    for (const std::string_view piece : pieces) out = std::copy(piece.begin(), piece.end(), out);
    queue.storageUsed += length;
    queue.entries[queue.count++] = GlyphQueueEntry{nullptr, static_cast<std::uint16_t>(at),
                                                   static_cast<std::uint16_t>(length)};
}

}  // namespace

std::string_view GlyphQueuePath(const GlyphQueue& queue, std::size_t number) {
    const GlyphQueueEntry& entry = queue.entries[number - 1];
    // A character without a glyph has a view with null data and size 0. Its entry is therefore
    // read as a stored one of length 0, which gives an empty path.
    const char* data = entry.constantPath != nullptr ? entry.constantPath : queue.storage.data() + entry.storedAt;
    return {data, entry.length};
}

void ResetGlyphQueue(GlyphQueue& queue) {
    queue.count = 0;
    queue.storageUsed = 0;
}

void QueueMoveTo(GlyphQueue& queue, int x, int y) {
    // Whole numbers of the screen's size: short enough for the strings' inline buffers.
    const std::string xText = NumberText(static_cast<float>(x));
    const std::string yText = NumberText(static_cast<float>(y));
    // The pieces are copied because both strings end with this function.
    AppendStored(queue, std::array<std::string_view, 4>{"BM", xText, ",", yText});
}

void QueueText(GlyphQueue& queue, std::string_view text) {
    for (const char c : text) {
        if (!AppendConstant(queue, GlyphPathOf(c))) return;
    }
}

void QueuePath(GlyphQueue& queue, std::string_view path) { AppendStored(queue, std::array<std::string_view, 1>{path}); }

void DrawGlyphQueue(const GlyphQueue& queue, Display& display) {
    display.selectGraphicsMode();
    GraphicsScreen& screen = display.graphics();
    // The pen carries over between entries. An A advances 3 + 1 + 2 + 1 = 7 columns, so after an A
    // at column 5 the next character starts at 12.
    for (std::size_t number = 1; number <= queue.count; ++number) {
        RunPenPath(screen, GlyphQueuePath(queue, number));
    }
}

void DrawTextAt(GlyphQueue& queue, Display& display, int x, int y, std::string_view text) {
    ResetGlyphQueue(queue);
    QueueMoveTo(queue, x, y);
    QueueText(queue, text);
    DrawGlyphQueue(queue, display);
    // After the drawing: entering the graphics mode clears the record along with the bitmap.
    display.graphics().noteText(PenPosition{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}, text);
}

}  // namespace zenovar
