#pragma once
// The chart tool's one-line messages on standard error, each under the tool's name.
#include <string>
#include <string_view>

#include "common/fault.hpp"

namespace zenovar {

// The tool's name as its messages, --help and --version give it.
inline constexpr std::string_view ChartToolName = "zenovar-chart";

// A command line the tool will not run: the message (without the tool's name) says what is
// wrong and what is accepted. Thrown by the checks, written at the top with status 2.
struct Refusal {
    std::string message;
};

// Writes one line, under the tool's name, to standard error.
void ToolMessage(std::string_view text);

// The message of an output that could not be written: its file's name (or "standard output"
// for the name that means it) and the reason.
void CannotWrite(std::string_view path, std::string_view problem);

// A fault without recovery (an object list that cannot be read, the terminal failing under
// the play) reported on standard error as the program reports it on its screen.
void ReportFault(const FatalFault& fault);

}  // namespace zenovar
