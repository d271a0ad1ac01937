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

}  // namespace zenovar::testing
