#pragma once
// The chart tool run as a user runs it, from a shell: its status, its standard output and its
// standard error. The test program defines ZENOVAR_CHART_PATH.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace zenovar::testing {

// 1985 March 1, 22 h UT, 80 W, 40 N, facing south (local sidereal time 3.643262 h): the case
// most chart tool tests draw. The plot option is the caller's.
inline const std::string March1985Arguments =
    "--year 1985 --month 3 --day 1 --hour 22 --west-longitude 80 --latitude 40 --horizon S";

struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

// A shell command's status and standard output, and the standard error it left in errFile
// (which it must send there; the file is removed).
inline ToolResult RunShellCommand(const std::string& command, const std::filesystem::path& errFile) {
    ToolResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) result.out.append(buffer, n);
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        while ((n = std::fread(buffer, 1, sizeof buffer, err)) > 0) result.err.append(buffer, n);
        std::fclose(err);
    }
    std::remove(errFile.c_str());
    return result;
}

// `arguments` are shell words, quoted by the caller. With a folder, the tool runs there (the
// catalogue is looked for in the current folder first).
inline ToolResult RunChartTool(const std::string& arguments, const std::filesystem::path& folder = {}) {
    // One file per process and call: ctest runs the tests of one program in parallel.
    static int calls = 0;
    const std::string errFile = ::testing::TempDir() + "zenovar_chart_err_" + std::to_string(::getpid()) + "_" +
                                std::to_string(++calls) + ".txt";
    std::string command;
    if (!folder.empty()) command = "cd '" + folder.string() + "' && ";
    command += std::string("'") + ZENOVAR_CHART_PATH + "' " + arguments + " 2>'" + errFile + "'";
    return RunShellCommand(command, errFile);
}

// A shell command run in a folder, "@chart@" in it standing for the tool, its standard error
// sent to errFile.
inline ToolResult RunShellInFolder(std::string command, const std::filesystem::path& folder,
                                   const std::filesystem::path& errFile) {
    const std::string chart = std::string("'") + ZENOVAR_CHART_PATH + "'";
    for (std::size_t at; (at = command.find("@chart@")) != std::string::npos;) command.replace(at, 7, chart);
    return RunShellCommand("cd '" + folder.string() + "' && { " + command + "; } 2>'" + errFile.string() + "'",
                           errFile);
}

}  // namespace zenovar::testing
