// The interactive planetarium in this terminal.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "common/fault.hpp"
#include "common/message_text.hpp"
#include "dialogue/program_loop.hpp"
#include "platform/printer.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/threads_setting.hpp"
#include "terminal/terminal_session.hpp"

namespace {

constexpr const char* Usage = "zenovar [--help | --version]";

constexpr const char* HelpText =
    "Usage: zenovar [--help | --version]\n"
    "\n"
    "ZENOVAR, the planetarium simulator. Asks for a date and hour in Universal Time (1975 to\n"
    "2000), a place on Earth and the compass direction to face, and draws that half of the sky\n"
    "in this terminal (at least 80 x 25), with the Sun, the Moon, the planets and, on request,\n"
    "the stars of its catalogue ZENOVAR.DAT and the objects of a file of your own. Reports go\n"
    "to the file ZENOVAR.PRN in the current folder. The user's guide is ZENOVAR.DOC, installed\n"
    "beside the catalogue; see also zenovar(1) and, for scripts, zenovar-chart(1).\n"
    "\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

// Text for standard output; the status after it, 1 with a message when it could not be written.
int Answer(const char* text) {
    std::fputs(text, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    const int error = errno;
    std::fprintf(stderr, "zenovar: cannot write standard output: %s\n",
                 error != 0 ? std::strerror(error) : "write error");
    return zenovar::exit_status::FatalFault;
}

// The program takes no arguments but the two that answer before the terminal is taken over;
// anything else is refused rather than ignored, so that a mistyped option is noticed.
// The exit status when the arguments end the run; none when the program is to run.
std::optional<int> AnswerArguments(int argc, char** argv) {
    if (argc <= 1) return std::nullopt;
    const std::string_view first = argv[1];
    const bool known = first == "--help" || first == "--version";
    if (known && argc == 2) {
        if (first == "--help") return Answer(HelpText);
        return Answer("zenovar " ZENOVAR_VERSION "\n");
    }
    const char* unexpected = known ? argv[2] : argv[1];
    std::fprintf(stderr, "zenovar: unexpected argument \"%s\"; usage: %s\n",
                 zenovar::EscapedForMessage(unexpected).c_str(), Usage);
    return zenovar::exit_status::Usage;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace zenovar;
    OpenClosedStandardDescriptors();
    if (const std::optional<int> status = AnswerArguments(argc, argv)) return *status;
    // Said before the terminal is taken over, where it stays readable.
    if (const std::string complaint = ThreadsSettingComplaint(); !complaint.empty())
        std::fprintf(stderr, "zenovar: %s\n", complaint.c_str());
    // Made while memory can be had: the report of a failure that may be memory running out.
    const std::string internalError = InternalErrorReport();
    try {
        Display display;
        TerminalSession session(display, 0, 1, TerminalEnvironment::FromProcess());
        // The devices' waits listen to the terminal too, so the user is heard while they wait.
        FilePrinter printer(FilePrinter::DefaultPath, FilePrinter::DefaultTimeLimit, &session);
        Program program(Platform{display, session, session, session, printer});
        program.files.listenTo(session);
        const int status = RunAndReport(program);
        session.finish();
        return status;
    } catch (const UnsuitableTerminal& refusal) {
        std::fprintf(stderr, "zenovar: %s\n", refusal.what());
    } catch (const FatalFault& fault) {
        // The terminal itself could not be taken over; the session's destructor has already
        // given it back.
        std::fprintf(stderr, "zenovar: %s\n", fault.what());
    } catch (...) {
        // Anything else that reached the top (the report on the screen failing too, memory
        // exhausted), with the terminal given back by then: the one report form.
        std::fputs(internalError.c_str(), stderr);
    }
    return exit_status::FatalFault;
}
