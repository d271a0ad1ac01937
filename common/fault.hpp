#pragma once
// A fault without recovery, and the report every such ending writes.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/line_sink.hpp"

namespace zenovar {

// Where in the program something stopped: the module (high byte the subsystem, low byte the
// capability within it) and the numbered step of that module. Stable from run to run and
// from build to build, so a report can be traced back to the step that wrote it. Each
// subsystem names its own modules in its locations.hpp.
struct CodeLocation {
    std::uint16_t module = 0;
    std::uint16_t step = 0;
};

// "XXXX:YYYY" in upper-case hexadecimal.
std::string CodeLocationText(CodeLocation where);

// Thrown where a device or file fault is found; the top of the program writes the report.
class FatalFault : public std::runtime_error {
public:
    FatalFault(const std::string& message, CodeLocation where) : std::runtime_error(message), where_(where) {}
    CodeLocation where() const { return where_; }

private:
    CodeLocation where_;
};

// Ends the run with the fault report of `message` at `where`: the one way every subsystem
// raises a fault.
[[noreturn]] void RaiseFault(const std::string& message, CodeLocation where);

// A line end, the message, " at address ", the location, a line end and an empty line.
// Both the fatal fault report and the report of leaving through the menu ("STOP").
void WriteStopReport(LineSink& line, const std::string& message, CodeLocation where);

}  // namespace zenovar
