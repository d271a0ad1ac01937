#pragma once
// What the terminal can show of the chart, learnt once at start by asking it: the kitty
// graphics query, the cell size in pixels, the largest sixel picture and, last because every
// terminal answers it, the primary device attributes (a 4 among them: sixels). Guessing from
// environment variables alone misses xterm's sixels, Windows Terminal and every terminal
// reached over ssh, so the environment only rules out what cannot show images (tmux, screen)
// and tells of iTerm2's inline images, which no answer reveals.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <string_view>

#include "terminal/input_lexer.hpp"

namespace zenovar {

enum class ChartProtocol { Symbols, Kitty, Sixels, ITerm2 };

// The kitty image id of ours: the query asks under it, its answer is known by it, and the
// chart's picture is shown under it, so that a new one replaces the old.
inline constexpr char KittyImageIdText[] = "31";
inline constexpr int KittyImageId = [] {
    int id = 0;
    for (const char c : std::string_view(KittyImageIdText)) id = id * 10 + (c - '0');
    return id;
}();

// String literals joined at compile time.
template <std::size_t... N>
constexpr std::array<char, (N + ...) - sizeof...(N)> JoinedText(const char (&... parts)[N]) {
    std::array<char, (N + ...) - sizeof...(N)> joined{};
    std::size_t at = 0;
    ((std::copy_n(parts, N - 1, joined.begin() + static_cast<std::ptrdiff_t>(at)), at += N - 1), ...);
    return joined;
}

inline constexpr auto TerminalQuestionBytes = JoinedText(
    "\x1b_Gi=", KittyImageIdText, ",s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\",  // kitty: may this image be shown? (not shown)
    "\x1b[16t",                                    // cell size in pixels
    "\x1b[14t",                                    // text area size in pixels
    "\x1b[?2;1;0S",                                // the largest sixel picture
    "\x1b[c");                                     // primary device attributes
// The questions, in the order they are sent.
inline constexpr std::string_view TerminalQuestions{TerminalQuestionBytes.data(), TerminalQuestionBytes.size()};

struct TerminalAnswers {
    bool kittyGraphics = false;      // the kitty query was answered OK
    bool deviceAttributes = false;   // the primary device attributes came: nothing more will
    bool sixels = false;             // they list sixel graphics (4)
    int cellWidth = 0;               // pixels; 0 where unanswered
    int cellHeight = 0;
    int areaWidth = 0;               // the text area in pixels
    int areaHeight = 0;
    int sixelMaxWidth = 0;           // the terminal's largest sixel picture
    int sixelMaxHeight = 0;
};

// Reads answers out of whatever the terminal sends, split over reads anywhere, mixed with
// keys typed meanwhile and with garbage; it only looks, the bytes still go to the key
// decoder (which drops the answers).
class TerminalAnswerScanner {
public:
    void feed(std::string_view bytes);
    const TerminalAnswers& answers() const { return answers_; }
    bool complete() const { return answers_.deviceAttributes; }

private:
    void reportEnded(const InputToken& report);
    void stringEnded(const InputToken& string);

    TerminalAnswers answers_;
    InputLexer lexer_;
};

// What the process environment tells: read once at start, never a setting.
struct TerminalEnvironment {
    bool multiplexer = false;   // tmux or screen, which pass no images by default
    bool askable = true;        // a terminal that ignores what it does not know (not dumb, not the Linux console)
    bool iTerm2Images = false;  // iTerm2, known by the names it puts in the environment
    bool asciiOnly = false;     // no UTF-8 (the locale is not), or no braille (the Linux console)
    bool dumb = false;          // TERM=dumb: cannot place the cursor at all

    static TerminalEnvironment FromProcess();
};

// Whether the locale the variables name (the first set of LC_ALL, LC_CTYPE and LANG; any may
// be null) writes its characters in UTF-8. None set is the C locale, which is ASCII.
bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);

// Whether TERM_PROGRAM and LC_TERMINAL (either may be null) name iTerm2.
bool TellsOfITerm2(const char* termProgram, const char* lcTerminal);

// The best way to show the chart: kitty graphics, then sixels, then iTerm2 images; the
// symbol chart inside a multiplexer, without a known cell size or when nothing answered.
ChartProtocol ChooseChartProtocol(const TerminalAnswers& answers, const TerminalEnvironment& environment,
                                  bool cellSizeKnown);

struct ProbeResult {
    TerminalAnswers answers;
    std::string received;  // every byte read, answers and typed keys alike, for the key decoder
};

// The longest pause between two bytes of the terminal's answers that a slow link may make.
inline constexpr std::chrono::milliseconds AnswerByteGap{250};
// The longest the start-up waits while answer bytes keep arriving.
inline constexpr std::chrono::milliseconds LongestProbe{1000};

// Sends the questions to the output and reads the input until the device attributes come, or
// no byte has come by the deadline, or none for answerGap after the last, or the longest time
// has passed (at least the deadline). Both descriptors are the terminal, in raw mode.
ProbeResult ProbeTerminal(int inputFd, int outputFd, std::chrono::milliseconds deadline,
                          std::chrono::milliseconds answerGap = AnswerByteGap,
                          std::chrono::milliseconds longest = LongestProbe);

}  // namespace zenovar
