#pragma once
// The 80 x 25 colour text screen: the one truth of what the dialogue shows. Front ends only
// copy it to a real terminal; tests read it.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/line_sink.hpp"

namespace zenovar {

inline constexpr int ScreenRows = 25;
inline constexpr int ScreenColumns = 80;
inline constexpr int BlinkColourOffset = 16;

struct Cell {
    char character = ' ';
    std::uint8_t colour = 7;  // 0 to 31; 16 and above blink

    bool operator==(const Cell&) const = default;
};

class TextScreen : public LineSink {
public:
    TextScreen();

    // Blanks every cell and puts the cursor at row 1, column 1.
    void clear();
    // Colours outside 0 to 31 keep their low five bits, as the hardware attribute would.
    void selectColour(int colour);
    int colour() const { return colour_; }
    // 1-based row and column, each limited to the screen.
    void locate(int row, int column);

    // Writes at the cursor in the selected colour; a text reaching column 80 goes on at the
    // start of the next row, the bottom row scrolling the screen up.
    void write(std::string_view text) override;
    void writeLine(std::string_view text);
    void lineEnd() override;
    int column() const override;

    // Steps the cursor back over the last character written and blanks it (line editing).
    void eraseBack();

    // 1-based cursor position. After the 80th column has been written the cursor waits at
    // column 80 until the next character or line end moves it on.
    int cursorRow() const { return row_ + 1; }
    int cursorColumn() const { return (pendingWrap_ ? ScreenColumns - 1 : column_) + 1; }

    const Cell& cell(int row, int column) const;  // 1-based
    std::string rowText(int row) const;           // the 80 characters of a row
    std::string rowTextTrimmed(int row) const;    // without trailing blanks

    // The rows from the first to the last that hold anything but blanks (the blank rows
    // between them included): what a front end shows of the screen below a chart.
    struct UsedRows {
        int first = 0;  // 0: every row is blank
        int last = 0;
        int count() const { return first == 0 ? 0 : last - first + 1; }
    };
    UsedRows usedRows() const;

    // Counts every change so a front end can tell cheaply whether anything is left to show.
    std::uint64_t revision() const { return revision_; }

private:
    void putCharacter(char c);
    void newRow();

    std::array<std::array<Cell, ScreenColumns>, ScreenRows> cells_{};
    int row_ = 0;
    int column_ = 0;
    bool pendingWrap_ = false;
    int colour_ = 7;
    std::uint64_t revision_ = 0;
};

}  // namespace zenovar
