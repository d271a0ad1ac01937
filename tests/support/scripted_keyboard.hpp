#pragma once
// Test doubles for the platform: a keyboard that plays a script of keys, a bell that counts,
// and a pause that takes no time but remembers what was asked.
#include <chrono>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/bell.hpp"
#include "platform/keyboard.hpp"
#include "platform/leaving.hpp"

namespace zenovar::testing {

class ScriptedKeyboard : public Keyboard {
public:
    // Printable characters become character keys, '\n' Enter, '\b' Backspace, '\x03' Break;
    // any other byte is an extended key.
    ScriptedKeyboard& type(std::string_view text) {
        for (const char c : text) {
            if (c == '\n') {
                keys_.push_back(Key::Of(Key::Kind::Enter));
            } else if (c == '\b') {
                keys_.push_back(Key::Of(Key::Kind::Backspace));
            } else if (c == '\x03') {
                keys_.push_back(Key::Of(Key::Kind::Break));
            } else if (c >= ' ' && c <= '~') {
                keys_.push_back(Key::Char(c));
            } else {
                keys_.push_back(Key::Of(Key::Kind::Other));
            }
        }
        return *this;
    }
    ScriptedKeyboard& line(std::string_view text) { return type(text).type("\n"); }
    ScriptedKeyboard& press(Key key) {
        keys_.push_back(key);
        return *this;
    }

    std::optional<Key> poll() override {
        if (keys_.empty()) return std::nullopt;
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    // A script that has run out is the end of input, so a test can never hang on a read.
    Key waitKey() override {
        if (keys_.empty()) throw EndOfInput{};
        return *poll();
    }
    std::size_t remaining() const { return keys_.size(); }

private:
    std::deque<Key> keys_;
};

class CountingBell : public Bell {
public:
    void ring() override { ++rings; }
    int rings = 0;
};

class RecordingPause : public Pause {
public:
    void wait(std::chrono::milliseconds duration) override { pauses.push_back(duration); }
    std::vector<std::chrono::milliseconds> pauses;
};

}  // namespace zenovar::testing
