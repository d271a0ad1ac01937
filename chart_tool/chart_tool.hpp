#pragma once
// The chart tool: one chart, or a night of them, computed from the command line without the
// dialogue, written as positions, pictures, the report, a GIF or a play in the terminal.
namespace zenovar {

// The whole run of the tool on argv; its exit status. Faults it foresees end in their
// messages; anything else is thrown to the caller.
int RunChartTool(int argc, char** argv);

}  // namespace zenovar
