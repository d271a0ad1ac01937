// The interactive planetarium in this terminal.
#include <cstdio>
#include <exception>

#include "dialogue/program_loop.hpp"
#include "platform/printer.hpp"
#include "platform/standard_descriptors.hpp"
#include "terminal/terminal_session.hpp"

int main() {
    using namespace zenovar;
    OpenClosedStandardDescriptors();
    try {
        Display display;
        TerminalSession session(display, 0, 1, TerminalEnvironment::FromProcess());
        FilePrinter printer;
        Program program(Platform{display, session, session, session, printer});
        const int status = RunAndReport(program);
        session.finish();
        return status;
    } catch (const std::exception& failure) {
        // Only reached when the terminal itself could not be taken over; the session's
        // destructor has already given it back.
        std::fprintf(stderr, "zenovar: %s\n", failure.what());
        return exit_status::FatalFault;
    }
}
