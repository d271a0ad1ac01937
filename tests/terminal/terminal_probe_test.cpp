#include "terminal/terminal_probe.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "terminal/key_decoder.hpp"

namespace zenovar {
namespace {

using namespace std::chrono_literals;

std::string KeysOf(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.feed(bytes);
    decoder.flush();
    std::string keys;
    while (auto key = decoder.take()) {
        switch (key->kind) {
            case Key::Kind::Character: keys += key->character; break;
            case Key::Kind::Enter: keys += "<Enter>"; break;
            case Key::Kind::Backspace: keys += "<Back>"; break;
            case Key::Kind::Break: keys += "<Break>"; break;
            case Key::Kind::Other: keys += "<Other>"; break;
        }
    }
    return keys;
}

struct RecordedCase {
    const char* terminal;
    std::string received;  // as the terminal sent it, keys typed meanwhile included
    bool kitty, sixels, attributes;
    int cellWidth, cellHeight, sixelMaxWidth;
    std::string keys;  // what the key decoder must make of the same bytes
    ChartProtocol protocol;
};

// Answers as the terminals send them to the questions, in the order asked.
const RecordedCase RecordedCases[] = {
    {"kitty only", "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[4;1000;1600t\x1b[?62;c", true, false, true, 10, 20, 0, "",
     ChartProtocol::Kitty},
    {"sixels only (xterm)", "\x1b[6;17;9t\x1b[4;408;720t\x1b[?2;0;1000;1000S\x1b[?63;1;2;4;6;9;15;16;22;28c", false,
     true, true, 9, 17, 1000, "", ChartProtocol::Sixels},
    {"both", "\x1b_Gi=31;OK\x1b\\\x1b[6;16;8t\x1b[?65;4;6;18;22c", true, true, true, 8, 16, 0, "",
     ChartProtocol::Kitty},
    {"neither", "\x1b[6;16;8t\x1b[4;400;640t\x1b[?65;1;9c", false, false, true, 8, 16, 0, "", ChartProtocol::Symbols},
    {"no answer at all", "", false, false, false, 0, 0, 0, "", ChartProtocol::Symbols},
    {"kitty refuses", "\x1b_Gi=31;ENOTSUPPORTED:no\x1b\\\x1b[6;16;8t\x1b[?62;c", false, false, true, 8, 16, 0, "",
     ChartProtocol::Symbols},
    {"another image's answer", "\x1b_Gi=7;OK\x1b\\\x1b[6;16;8t\x1b[?62;c", false, false, true, 8, 16, 0, "",
     ChartProtocol::Symbols},
    {"keys typed around the answers", "12\r\x1b[6;16;8tx\x1b[?62;4c\x1b[A", false, true, true, 8, 16, 0,
     "12<Enter>x<Other>", ChartProtocol::Sixels},
    // Answer-shaped garbage: a string too long and cut by the next sequence, empty and
    // oversized numbers, a kitty answer without message, a stray control string, and device
    // attributes whose only 4 is the terminal class.
    {"garbage answers",
     std::string("\x1b_G") + std::string(300, 'A') +
         "\x1b[6;;10t\x1b[6;99999;10t\x1b_Gi=31\x1b\\\x1bP!|junk\x1b\\\x1b[?4;1c",
     false, false, true, 0, 0, 0, "", ChartProtocol::Symbols},
    // A Ctrl-C typed into an answer: the break is kept, the cut answer is one extended key.
    {"an answer cut by Ctrl-C", "\x1b[6;16\x03\x1b[?62;4c", false, true, true, 0, 0, 0, "<Other><Break>",
     ChartProtocol::Symbols},
};

TEST(TerminalAnswers, RecordedAnswersChooseTheProtocolAndNoAnswerByteBecomesAKey) {
    for (const RecordedCase& c : RecordedCases) {
        // Whole, and byte by byte as reads may split them anywhere.
        for (const bool split : {false, true}) {
            TerminalAnswerScanner scanner;
            if (split) {
                for (const char byte : c.received) scanner.feed(std::string_view(&byte, 1));
            } else {
                scanner.feed(c.received);
            }
            const TerminalAnswers& answers = scanner.answers();
            const std::string what = std::string(c.terminal) + (split ? ", byte by byte" : "");
            EXPECT_EQ(answers.kittyGraphics, c.kitty) << what;
            EXPECT_EQ(answers.sixels, c.sixels) << what;
            EXPECT_EQ(answers.deviceAttributes, c.attributes) << what;
            EXPECT_EQ(scanner.complete(), c.attributes) << what;
            EXPECT_EQ(answers.cellWidth, c.cellWidth) << what;
            EXPECT_EQ(answers.cellHeight, c.cellHeight) << what;
            EXPECT_EQ(answers.sixelMaxWidth, c.sixelMaxWidth) << what;
            const bool cellSize = answers.cellWidth > 0;
            EXPECT_EQ(ChooseChartProtocol(answers, TerminalEnvironment{}, cellSize), c.protocol) << what;
        }
        EXPECT_EQ(KeysOf(c.received), c.keys) << c.terminal;
    }
}

TEST(TerminalAnswers, TheEnvironmentRulesOutImagesAndTellsOfITerm2) {
    TerminalAnswers both;
    both.kittyGraphics = both.sixels = both.deviceAttributes = true;
    TerminalAnswers attributesOnly;
    attributesOnly.deviceAttributes = true;
    const TerminalEnvironment plain{};
    const TerminalEnvironment multiplexer{true, true, false};
    const TerminalEnvironment dumb{false, false, false};
    const TerminalEnvironment iTerm2{false, true, true};
    EXPECT_EQ(ChooseChartProtocol(both, plain, true), ChartProtocol::Kitty);
    EXPECT_EQ(ChooseChartProtocol(both, multiplexer, true), ChartProtocol::Symbols);
    EXPECT_EQ(ChooseChartProtocol(both, dumb, true), ChartProtocol::Symbols);
    EXPECT_EQ(ChooseChartProtocol(both, plain, false), ChartProtocol::Symbols);  // no cell size: no picture size
    EXPECT_EQ(ChooseChartProtocol(attributesOnly, iTerm2, true), ChartProtocol::ITerm2);
    EXPECT_EQ(ChooseChartProtocol(attributesOnly, plain, true), ChartProtocol::Symbols);
    EXPECT_EQ(ChooseChartProtocol(TerminalAnswers{}, iTerm2, true), ChartProtocol::Symbols);  // nobody answered
}

// iTerm2 sets TERM_PROGRAM=iTerm.app and LC_TERMINAL=iTerm2 (its documented variables); ssh
// carries only the LC_ one across. Other terminals' names, or a near miss, are not iTerm2.
TEST(TerminalEnvironmentTest, ITerm2IsKnownByEitherOfItsNames) {
    struct Case {
        const char* termProgram;
        const char* lcTerminal;
        bool iTerm2;
    };
    for (const Case& c : {Case{"iTerm.app", nullptr, true}, Case{nullptr, "iTerm2", true},
                          Case{"Apple_Terminal", "iTerm2", true}, Case{"WezTerm", nullptr, false},
                          Case{"iTerm", nullptr, false}, Case{"", "", false}, Case{nullptr, nullptr, false}}) {
        EXPECT_EQ(TellsOfITerm2(c.termProgram, c.lcTerminal), c.iTerm2)
            << (c.termProgram ? c.termProgram : "(unset)") << " / " << (c.lcTerminal ? c.lcTerminal : "(unset)");
    }
}

TEST(TerminalEnvironment, OnlyAUtf8LocaleGetsMoreThanAscii) {
    struct Case {
        const char *lcAll, *lcCtype, *lang;
        bool utf8;
    };
    const Case cases[] = {
        {nullptr, nullptr, "C.UTF-8", true},
        {nullptr, nullptr, "en_US.utf8", true},
        {nullptr, nullptr, "de_DE.UTF-8@euro", true},
        {nullptr, nullptr, "C", false},
        {nullptr, nullptr, "POSIX", false},
        {nullptr, nullptr, "de_DE.ISO-8859-1", false},
        {nullptr, nullptr, "en_US", false},        // no codeset: the language's old default
        {nullptr, nullptr, nullptr, false},        // nothing set: the C locale
        {"C", nullptr, "en_US.UTF-8", false},      // LC_ALL rules over everything
        {"", "C.UTF-8", "C", true},                // an empty variable counts as unset
        {nullptr, "fr_FR.ISO-8859-15", "C.UTF-8", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocaleIsUtf8(c.lcAll, c.lcCtype, c.lang), c.utf8)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcCtype ? c.lcCtype : "-") << " / " << (c.lang ? c.lang : "-");
    }
}

// A terminal played by a thread over two pipes: it reads the questions and answers as told.
class FakeTerminal {
public:
    struct Step {
        std::chrono::milliseconds delay;
        std::string bytes;
    };
    explicit FakeTerminal(std::vector<Step> steps) {
        if (::pipe(toProgram_) != 0 || ::pipe(fromProgram_) != 0) throw std::runtime_error("pipe");
        worker_ = std::thread([this, steps = std::move(steps)] {
            // Answer only once the questions are all there, as a terminal does.
            std::string questions;
            char buffer[256];
            while (questions.size() < TerminalQuestions.size()) {
                const ssize_t n = ::read(fromProgram_[0], buffer, sizeof buffer);
                if (n <= 0) return;
                questions.append(buffer, static_cast<std::size_t>(n));
            }
            asked_ = questions == TerminalQuestions;
            for (const Step& step : steps) {
                std::this_thread::sleep_for(step.delay);
                if (!step.bytes.empty() && ::write(toProgram_[1], step.bytes.data(), step.bytes.size()) < 0) return;
            }
        });
    }
    ~FakeTerminal() {
        worker_.join();
        for (const int fd : {toProgram_[0], toProgram_[1], fromProgram_[0], fromProgram_[1]}) ::close(fd);
    }
    int input() const { return toProgram_[0]; }
    int output() const { return fromProgram_[1]; }
    bool asked() const { return asked_; }
    // What reached the program's input after the probe, within a moment.
    std::string later(std::chrono::milliseconds wait) {
        std::string bytes;
        const auto end = std::chrono::steady_clock::now() + wait;
        for (;;) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            pollfd fd{toProgram_[0], POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[256];
            const ssize_t n = ::read(toProgram_[0], buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        return bytes;
    }

private:
    int toProgram_[2] = {-1, -1};
    int fromProgram_[2] = {-1, -1};
    std::thread worker_;
    std::atomic<bool> asked_{false};
};

TEST(ProbeTerminal, EndsWhenTheDeviceAttributesComeNotAtTheDeadline) {
    // A key typed well after the last answer but long before the deadline: a probe that
    // waited for its deadline would have read it.
    FakeTerminal terminal({{0ms, "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t"}, {5ms, "\x1b[?62;c"}, {300ms, "z"}});
    const ProbeResult result = ProbeTerminal(terminal.input(), terminal.output(), 5000ms);
    EXPECT_TRUE(result.answers.kittyGraphics);
    EXPECT_EQ(result.answers.cellWidth, 10);
    EXPECT_TRUE(terminal.asked());
    EXPECT_EQ(KeysOf(result.received), "");
    EXPECT_EQ(terminal.later(2000ms), "z");
}

TEST(ProbeTerminal, ASilentTerminalLeavesTheSymbolChart) {
    FakeTerminal terminal({});
    const ProbeResult result = ProbeTerminal(terminal.input(), terminal.output(), 100ms);
    EXPECT_FALSE(result.answers.deviceAttributes);
    EXPECT_TRUE(result.received.empty());
    EXPECT_EQ(ChooseChartProtocol(result.answers, TerminalEnvironment{}, true), ChartProtocol::Symbols);
}

TEST(ProbeTerminal, ALateAnswerIsNotUsedAndNeverTyped) {
    FakeTerminal terminal({{300ms, "\x1b_Gi=31;OK\x1b\\\x1b[6;20;10t\x1b[?62;4c"}});
    const ProbeResult result = ProbeTerminal(terminal.input(), terminal.output(), 100ms);
    EXPECT_EQ(ChooseChartProtocol(result.answers, TerminalEnvironment{}, result.answers.cellWidth > 0),
              ChartProtocol::Symbols);
    const std::string late = terminal.later(1000ms);
    EXPECT_FALSE(late.empty());
    EXPECT_EQ(KeysOf(result.received + late), "");
}

TEST(ProbeTerminal, AnAnswerSplitOverReadsIsJoinedAndKeysTypedMeanwhileAreKept) {
    FakeTerminal terminal({{0ms, "7\x1b[?6"}, {20ms, "2;"}, {20ms, "4c"}});
    const ProbeResult result = ProbeTerminal(terminal.input(), terminal.output(), 500ms);
    EXPECT_TRUE(result.answers.deviceAttributes);
    EXPECT_TRUE(result.answers.sixels);
    EXPECT_EQ(KeysOf(result.received), "7");
}

// Steps of one byte each, `spacing` apart, the first at once (so a loaded machine cannot
// make it miss the wait for the first byte).
std::vector<FakeTerminal::Step> ByteByByte(std::string_view bytes, std::chrono::milliseconds spacing) {
    std::vector<FakeTerminal::Step> steps;
    for (const char c : bytes) steps.push_back({steps.empty() ? std::chrono::milliseconds(0) : spacing, std::string(1, c)});
    return steps;
}

TEST(ProbeTerminal, AnswersOverASlowLinkAreWaitedForWhileTheirBytesKeepComing) {
    // 11 bytes 60 ms apart: some 660 ms, longer than the wait for the first byte but within
    // the longest wait, so all of it is read and nothing is left over for the keys.
    FakeTerminal terminal(ByteByByte("\x1b[6;20;10t", 60ms));
    FakeTerminal attributes(ByteByByte("\x1b[?62;4c", 60ms));
    const ProbeResult cells = ProbeTerminal(terminal.input(), terminal.output(), 100ms);
    EXPECT_EQ(cells.answers.cellWidth, 10);
    EXPECT_EQ(cells.answers.cellHeight, 20);
    const ProbeResult sixels = ProbeTerminal(attributes.input(), attributes.output(), 100ms);
    EXPECT_TRUE(sixels.answers.deviceAttributes);
    EXPECT_TRUE(sixels.answers.sixels);
}

TEST(ProbeTerminal, TheWaitWhileBytesKeepComingIsBounded) {
    // Forty bytes 60 ms apart, 2.4 s in all: the wait ends at its longest, 1 s (with a
    // generous margin for a loaded machine), the rest left for the session to drop.
    FakeTerminal terminal(ByteByByte(std::string(40, 'x'), 60ms));
    const auto start = std::chrono::steady_clock::now();
    const ProbeResult result = ProbeTerminal(terminal.input(), terminal.output(), 100ms);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_GE(took, 900ms);
    EXPECT_LT(took, 2000ms);
    EXPECT_LT(result.received.size(), 40u);
}

}  // namespace
}  // namespace zenovar
