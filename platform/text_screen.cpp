/*
 * Keeps a grid of coloured cells and a cursor, and turns written text into cell changes. Text
 * passes one character at a time through putCharacter, which fills the cell under the cursor,
 * while newRow starts the next row. They share pendingWrap_, set once the last column is filled,
 * so that the wrap waits until another character comes.
 */
#include "platform/text_screen.hpp"

#include <algorithm>

namespace zenovar {

TextScreen::TextScreen() { clear(); }

void TextScreen::clear() {
    for (auto& row : cells_) row.fill(Cell{' ', static_cast<std::uint8_t>(colour_)});
    row_ = 0;
    column_ = 0;
    pendingWrap_ = false;
    ++revision_;
}

// The mask keeps the value within a cell's range: 33 becomes 1, and -1 becomes 31.
void TextScreen::selectColour(int colour) { colour_ = colour & 31; }

void TextScreen::locate(int row, int column) {
    row_ = std::clamp(row, 1, ScreenRows) - 1;
    column_ = std::clamp(column, 1, ScreenColumns) - 1;
    pendingWrap_ = false;
}

void TextScreen::newRow() {
    column_ = 0;
    pendingWrap_ = false;
    if (row_ < ScreenRows - 1) {
        ++row_;
        return;
    }
    // The cursor stays on the bottom row: rows 2 to 25 move up one and the top row's text is lost.
    std::move(cells_.begin() + 1, cells_.end(), cells_.begin());
    cells_.back().fill(Cell{' ', static_cast<std::uint8_t>(colour_)});
    ++revision_;
}

void TextScreen::putCharacter(char c) {
    if (pendingWrap_) newRow();
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] =
        Cell{c, static_cast<std::uint8_t>(colour_)};
    ++revision_;
    if (column_ == ScreenColumns - 1) {
        pendingWrap_ = true;
    } else {
        ++column_;
    }
}

void TextScreen::write(std::string_view text) {
    for (const char c : text) putCharacter(c);
}

void TextScreen::writeLine(std::string_view text) {
    write(text);
    lineEnd();
}

// After exactly 80 characters the wrap is still pending, so this moves down one row, not two.
void TextScreen::lineEnd() { newRow(); }

int TextScreen::column() const { return pendingWrap_ ? ScreenColumns : column_; }

void TextScreen::eraseBack() {
    // The cursor still stands on the 80th cell, so that cell is blanked without a step back.
    if (pendingWrap_) {
        pendingWrap_ = false;
    } else if (column_ > 0) {
        --column_;
    } else if (row_ > 0) {
        --row_;
        column_ = ScreenColumns - 1;
    } else {
        return;
    }
    cells_[static_cast<std::size_t>(row_)][static_cast<std::size_t>(column_)] =
        Cell{' ', static_cast<std::uint8_t>(colour_)};
    ++revision_;
}

const Cell& TextScreen::cell(int row, int column) const {
    return cells_[static_cast<std::size_t>(std::clamp(row, 1, ScreenRows) - 1)]
                 [static_cast<std::size_t>(std::clamp(column, 1, ScreenColumns) - 1)];
}

std::string TextScreen::rowText(int row) const {
    std::string text;
    for (int column = 1; column <= ScreenColumns; ++column) text += cell(row, column).character;
    return text;
}

TextScreen::UsedRows TextScreen::usedRows() const {
    UsedRows used;
    for (int row = 1; row <= ScreenRows; ++row) {
        if (rowTextTrimmed(row).empty()) continue;
        if (used.first == 0) used.first = row;
        used.last = row;
    }
    return used;
}

std::string TextScreen::rowTextTrimmed(int row) const {
    std::string text = rowText(row);
    // For a blank row the search gives npos, and npos + 1 is 0, so the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

}  // namespace zenovar
