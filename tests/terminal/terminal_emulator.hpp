/*
 * Turns a byte stream into a grid of cells, a cursor and a few counters that a test can compare.
 * Bytes pass one at a time through a state machine whose state lasts between feed() calls, so a
 * sequence may be split across them. Plain bytes print or move the cursor at once, while a
 * finished sequence goes to perform(), which moves the cursor, clears the grid or changes the
 * colours that put() stamps into later cells. Positions are 0-based inside and 1-based in the
 * accessors.
 */
#pragma once
// A small terminal for tests: it understands exactly the ECMA-48 subset the front end may
// send (CUP, ED 2, SGR, cursor visibility, CR, LF, BEL, printable ASCII) and records every
// other byte or sequence as a fault, so a test notices output a real terminal might misread.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace zenovar::testing {

class TerminalEmulator {
public:
    struct Cell {
        char character = ' ';
        int foreground = 39;  // SGR number; 39 the terminal's default
        int background = 49;
        bool blink = false;
    };

    // Both sizes must be at least 1, because put() indexes the grid without a check.
    TerminalEmulator(int columns = 80, int rows = 25)
        : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

    void feed(std::string_view bytes) {
        for (const char c : bytes) feed(c);
    }

    // Nothing checks the range. With 80 columns, row 2, column 3 is index 1 * 80 + 2 = 82.
    const Cell& cell(int row, int column) const {  // 1-based
        return cells_[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
    }
    std::string rowText(int row) const {
        std::string text;
        for (int column = 1; column <= columns_; ++column) text += cell(row, column).character;
        return text;
    }
    std::string rowTextTrimmed(int row) const {
        std::string text = rowText(row);
        // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole text is
        // erased.
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    std::string allText() const {
        std::string text;
        for (int row = 1; row <= rows_; ++row) text += rowTextTrimmed(row) + "\n";
        return text;
    }

    int cursorRow() const { return row_ + 1; }
    // Stays at the last column after that column is written, since the wrap waits for the next
    // character.
    int cursorColumn() const { return column_ + 1; }
    bool cursorVisible() const { return cursorVisible_; }
    int bells() const { return bells_; }
    int charactersWritten() const { return charactersWritten_; }
    bool blink() const { return blink_; }
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    const std::vector<std::string>& faults() const { return faults_; }

private:
    enum class State { Ground, Escape, Sequence };

    void feed(char c) {
        switch (state_) {
            case State::Ground: ground(c); return;
            case State::Escape:
                if (c == '[') {
                    state_ = State::Sequence;
                    sequence_.clear();
                } else {
                    faults_.push_back(std::string("ESC ") + c);
                    state_ = State::Ground;
                }
                return;
            case State::Sequence:
                // Digits, ';' and '?' lie below 0x40, so they are collected until a final byte in
                // this range ends the sequence.
                if (c >= 0x40 && c <= 0x7E) {
                    state_ = State::Ground;
                    perform(c);
                } else {
                    sequence_ += c;
                }
                return;
        }
    }

    void ground(char c) {
        if (c == '\x1b') {
            state_ = State::Escape;
        } else if (c == '\r') {
            column_ = 0;
            // If the wrap stayed pending, text after a lone CR would start on the next row instead
            // of overwriting this one.
            pendingWrap_ = false;
        } else if (c == '\n') {
            lineFeed();
        } else if (c == '\a') {
            ++bells_;
        } else if (c >= ' ' && c <= '~') {
            put(c);
        } else {
            faults_.push_back("byte " + std::to_string(static_cast<unsigned char>(c)));
        }
    }

    // Deferred wrap, as xterm, tmux and the Linux console do it.
    void put(char c) {
        // With 80 columns the 80th character leaves the cursor in place and the 81st wraps first,
        // so filling the bottom right cell does not scroll yet.
        if (pendingWrap_) {
            column_ = 0;
            pendingWrap_ = false;
            lineFeed();
        }
        Cell& cell = cells_[static_cast<std::size_t>(row_ * columns_ + column_)];
        cell = Cell{c, foreground_, background_, blink_};
        ++charactersWritten_;
        if (column_ == columns_ - 1) {
            pendingWrap_ = true;
        } else {
            ++column_;
        }
    }

    // Keeps the column. On the last row the grid scrolls instead: the top row is dropped and a row
    // of default cells is appended, whatever colours are set.
    void lineFeed() {
        pendingWrap_ = false;
        if (row_ < rows_ - 1) {
            ++row_;
            return;
        }
        cells_.erase(cells_.begin(), cells_.begin() + columns_);
        cells_.resize(static_cast<std::size_t>(columns_ * rows_));
    }

    // An omitted number becomes -1, so callers can tell it from 0: ";5" gives -1 and 5, and empty
    // text gives a single -1.
    std::vector<int> numbers(std::string_view text) const {
        std::vector<int> values;
        int value = -1;
        for (const char c : text) {
            if (c >= '0' && c <= '9') {
                value = (value < 0 ? 0 : value * 10) + (c - '0');
            } else {
                values.push_back(value);
                value = -1;
            }
        }
        values.push_back(value);
        return values;
    }

    void perform(char final) {
        const std::string name = sequence_ + final;
        // Must come before the check below, which reports sequences starting with '?' as faults.
        if (name == "?25l" || name == "?25h") {
            cursorVisible_ = final == 'h';
            return;
        }
        if (!sequence_.empty() && (sequence_[0] < '0' || sequence_[0] > ';')) {
            faults_.push_back("CSI " + name);
            return;
        }
        const std::vector<int> n = numbers(sequence_);
        if (final == 'H') {
            // Omitted or zero positions mean 1, and large ones stop at the edge: 99;99 on 80 x 25
            // gives indexes 24 and 79.
            const int row = n.size() > 0 && n[0] > 0 ? n[0] : 1;
            const int column = n.size() > 1 && n[1] > 0 ? n[1] : 1;
            row_ = std::min(row, rows_) - 1;
            column_ = std::min(column, columns_) - 1;
            pendingWrap_ = false;
        } else if (final == 'J' && n.size() == 1 && n[0] == 2) {
            // Cleared cells take the current colours, and the cursor stays where it is.
            for (Cell& cell : cells_) cell = Cell{' ', foreground_, background_, false};
        } else if (final == 'm') {
            // Values apply from left to right, so "0;5;93" resets before it sets blink and colour.
            // A bare "m" arrives as -1 and resets.
            for (const int value : n) sgr(value < 0 ? 0 : value);
        } else {
            faults_.push_back("CSI " + name);
        }
    }

    void sgr(int value) {
        if (value == 0) {
            foreground_ = 39;
            background_ = 49;
            blink_ = false;
        } else if (value == 5) {
            blink_ = true;
        } else if ((value >= 30 && value <= 37) || (value >= 90 && value <= 97)) {
            foreground_ = value;
        } else if (value == 40) {
            background_ = value;
        } else {
            // This includes 39 and 49: only 0 brings the default colours back.
            faults_.push_back("SGR " + std::to_string(value));
        }
    }

    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    int row_ = 0;
    int column_ = 0;
    // True only while column_ is the last column.
    bool pendingWrap_ = false;
    int foreground_ = 39;
    int background_ = 49;
    bool blink_ = false;
    bool cursorVisible_ = true;
    int bells_ = 0;
    // Counts overwritten cells again, so it shows how much was sent rather than how much is
    // visible.
    int charactersWritten_ = 0;
    State state_ = State::Ground;
    std::string sequence_;
    std::vector<std::string> faults_;
};

}  // namespace zenovar::testing
