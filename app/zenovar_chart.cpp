// zenovar-chart: the chart computation for one set of observing values, without the dialogue,
// for scripts and tests. Every value goes through the same conversion and the same acceptance
// rules as the dialogue's answers, so the tool accepts exactly what the program accepts.
#include <cstdio>
#include <string>

#include "chart_tool/chart_tool.hpp"
#include "chart_tool/tool_messages.hpp"
#include "platform/leaving.hpp"
#include "platform/standard_descriptors.hpp"
#include "platform/threads_setting.hpp"

int main(int argc, char** argv) {
    using namespace zenovar;
    OpenClosedStandardDescriptors();
    // Made while memory can be had: the report of a failure that may be memory running out.
    const std::string internalError = InternalErrorReport();
    if (const std::string complaint = ThreadsSettingComplaint(); !complaint.empty()) ToolMessage(complaint);
    try {
        return RunChartTool(argc, argv);
    } catch (...) {
        // Whatever reached the top ends the run as in the program: the one report form.
        std::fputs(internalError.c_str(), stderr);
    }
    return exit_status::FatalFault;
}
