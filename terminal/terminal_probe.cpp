#include "terminal/terminal_probe.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace zenovar {
namespace {

// The largest text area a terminal may claim, as its window size in pixels can hold it.
constexpr int MaxAreaPixels = 65535;

// The numbers of a parameter string "a;b;c"; an empty or malformed field is -1.
std::vector<int> Parameters(std::string_view text) {
    std::vector<int> values;
    int value = -1;
    bool bad = false;
    auto close = [&] {
        values.push_back(bad ? -1 : value);
        value = -1;
        bad = false;
    };
    for (const char c : text) {
        if (c == ';') {
            close();
        } else if (c >= '0' && c <= '9' && !bad) {
            value = (value < 0 ? 0 : value) * 10 + (c - '0');
            if (value > 1000000) bad = true;
        } else {
            bad = true;
        }
    }
    close();
    return values;
}

bool StartsWith(const char* text, std::string_view prefix) {
    return text != nullptr && std::string_view(text).substr(0, prefix.size()) == prefix;
}

}  // namespace

void TerminalAnswerScanner::feed(std::string_view bytes) {
    for (const char c : bytes) {
        for (const InputToken& token : lexer_.feed(c)) {
            if (token.kind == InputToken::Kind::Report) {
                reportEnded(token);
            } else if (token.kind == InputToken::Kind::ControlString) {
                stringEnded(token);
            }
        }
    }
}

void TerminalAnswerScanner::reportEnded(const InputToken& report) {
    // One cut at the longest body is garbage, not an answer.
    if (report.body.size() >= InputLexer::LongestBody) return;
    const char marker = report.marker;
    const char final = static_cast<char>(report.final);
    std::string_view parameters = report.body;
    if (marker != 0) parameters.remove_prefix(1);
    const std::vector<int> values = Parameters(parameters);
    if (marker == '?' && final == 'c') {
        answers_.deviceAttributes = true;
        // The first number is the terminal's class (1, 6, 62 to 65); the features follow.
        for (std::size_t i = 1; i < values.size(); ++i)
            if (values[i] == 4) answers_.sixels = true;
    } else if (marker == 0 && final == 't' && values.size() == 3 && values[1] > 0 && values[2] > 0) {
        if (values[0] == 6 && values[1] <= 1000 && values[2] <= 1000) {
            answers_.cellHeight = values[1];
            answers_.cellWidth = values[2];
        } else if (values[0] == 4 && values[1] <= MaxAreaPixels && values[2] <= MaxAreaPixels) {
            answers_.areaHeight = values[1];
            answers_.areaWidth = values[2];
        }
    } else if (marker == '?' && final == 'S' && values.size() == 4 && values[0] == 2 && values[1] == 0 &&
               values[2] > 0 && values[3] > 0) {
        answers_.sixelMaxWidth = values[2];
        answers_.sixelMaxHeight = values[3];
    }
}

void TerminalAnswerScanner::stringEnded(const InputToken& string) {
    // APC G <keys> ; <message>: the answer to our query names its id and says OK.
    if (string.opener != '_' || string.body.empty() || string.body.front() != 'G') return;
    const std::string_view answer = string.body.substr(1);
    const std::size_t semicolon = answer.find(';');
    if (semicolon == std::string_view::npos) return;
    const std::string_view keys = answer.substr(0, semicolon);
    bool ours = false;
    std::size_t start = 0;
    while (start <= keys.size()) {
        std::size_t comma = keys.find(',', start);
        if (comma == std::string_view::npos) comma = keys.size();
        if (keys.substr(start, comma - start) == std::string("i=") + KittyImageIdText) ours = true;
        start = comma + 1;
    }
    if (ours && answer.substr(semicolon + 1) == "OK") answers_.kittyGraphics = true;
}

bool TellsOfITerm2(const char* termProgram, const char* lcTerminal) {
    // iTerm2 names itself in TERM_PROGRAM; over ssh only LC_TERMINAL, which it also sets, may
    // reach the remote side (ssh passes LC_* by default, TERM_PROGRAM not).
    return (termProgram != nullptr && std::string_view(termProgram) == "iTerm.app") ||
           (lcTerminal != nullptr && std::string_view(lcTerminal) == "iTerm2");
}

TerminalEnvironment TerminalEnvironment::FromProcess() {
    TerminalEnvironment environment;
    const char* term = std::getenv("TERM");
    const char* tmux = std::getenv("TMUX");
    const char* screen = std::getenv("STY");
    environment.multiplexer = (tmux != nullptr && *tmux != '\0') || (screen != nullptr && *screen != '\0') ||
                              StartsWith(term, "screen") || StartsWith(term, "tmux");
    environment.askable = term != nullptr && *term != '\0' && std::string_view(term) != "dumb" &&
                          !StartsWith(term, "linux");
    environment.iTerm2Images = TellsOfITerm2(std::getenv("TERM_PROGRAM"), std::getenv("LC_TERMINAL"));
    environment.asciiOnly = !LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")) ||
                            StartsWith(term, "linux");
    environment.dumb = term != nullptr && std::string_view(term) == "dumb";
    return environment;
}

bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    std::string_view name = "C";
    for (const char* candidate : {lcAll, lcCtype, lang}) {
        if (candidate != nullptr && *candidate != '\0') {
            name = candidate;
            break;
        }
    }
    // language_TERRITORY.codeset@modifier: the codeset, its case and its dashes aside.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return false;
    std::string_view codeset = name.substr(dot + 1);
    codeset = codeset.substr(0, codeset.find('@'));
    std::string plain;
    for (const char c : codeset) {
        if (c == '-' || c == '_') continue;
        plain += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return plain == "utf8";
}

ChartProtocol ChooseChartProtocol(const TerminalAnswers& answers, const TerminalEnvironment& environment,
                                  bool cellSizeKnown) {
    // A terminal that did not answer the device attributes has not been heard at all.
    if (environment.multiplexer || !environment.askable || !answers.deviceAttributes || !cellSizeKnown)
        return ChartProtocol::Symbols;
    if (answers.kittyGraphics) return ChartProtocol::Kitty;
    if (answers.sixels) return ChartProtocol::Sixels;
    if (environment.iTerm2Images) return ChartProtocol::ITerm2;
    return ChartProtocol::Symbols;
}

ProbeResult ProbeTerminal(int inputFd, int outputFd, std::chrono::milliseconds deadline,
                          std::chrono::milliseconds answerGap, std::chrono::milliseconds longest) {
    ProbeResult result;
    std::string_view questions = TerminalQuestions;
    while (!questions.empty()) {
        const ssize_t n = ::write(outputFd, questions.data(), questions.size());
        if (n > 0) {
            questions.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return result;  // nothing was asked, so nothing will be answered
        }
    }
    TerminalAnswerScanner scanner;
    const auto start = std::chrono::steady_clock::now();
    const auto last = start + std::max(deadline, longest);
    // Until the first byte, the deadline; then as long as bytes keep coming, up to the last.
    auto end = start + deadline;
    while (!scanner.complete()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(std::min(end, last) - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd input{inputFd, POLLIN, 0};
        const int ready = ::poll(&input, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char bytes[256];
        const ssize_t n = ::read(inputFd, bytes, sizeof bytes);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;  // the end of the input is the session's to find
        const std::string_view got(bytes, static_cast<std::size_t>(n));
        scanner.feed(got);
        result.received += got;
        end = std::chrono::steady_clock::now() + answerGap;
    }
    result.answers = scanner.answers();
    return result;
}

}  // namespace zenovar
