#include "chart_tool/tool_messages.hpp"

#include <iostream>

#include "chart_tool/positions_table.hpp"
#include "chart_tool/tool_outputs.hpp"
#include "common/message_text.hpp"

namespace zenovar {

void ToolMessage(std::string_view text) { std::cerr << ChartToolName << ": " << text << '\n'; }

void CannotWrite(std::string_view path, std::string_view problem) {
    const std::string shown = path == StandardOutputName ? "standard output" : EscapedForMessage(path);
    ToolMessage("cannot write " + shown + ": " + std::string(problem));
}

void ReportFault(const FatalFault& fault) {
    StreamLine report(std::cerr);
    WriteStopReport(report, fault.what(), fault.where());
}

}  // namespace zenovar
