#include "chart_tool/tool_outputs.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "chart_tool/tool_messages.hpp"
#include "platform/leaving.hpp"
#include "platform/replaced_files.hpp"

namespace zenovar {

namespace {

std::string WriteBytes(std::FILE* file, const std::string& bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
    return std::strerror(errno);
}

}  // namespace

std::string StandardOutputProblem() {
    std::cout.flush();
    if (std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout)) return {};
    const int error = errno;
    return error != 0 ? std::strerror(error) : "write error";
}

int StatusAfterStandardOutput(int status) {
    const std::string problem = StandardOutputProblem();
    if (problem.empty()) return status;
    CannotWrite(StandardOutputName, problem);
    return exit_status::FatalFault;
}

bool WriteOutputBytes(const std::string& path, const std::string& bytes) {
    std::string problem;
    if (path == StandardOutputName) {
        problem = WriteBytes(stdout, bytes);
        if (problem.empty()) problem = StandardOutputProblem();
    } else {
        problem = WriteReplacingFile(path, [&bytes](std::FILE* file) { return WriteBytes(file, bytes); });
    }
    if (problem.empty()) return true;
    CannotWrite(path, problem);
    return false;
}

bool SameFile(const std::string& a, const std::string& b) {
    if (a == b) return true;
    if (a == StandardOutputName || b == StandardOutputName) return false;
    namespace fs = std::filesystem;
    const ReplacedFile fileA = ReplacedFileOf(a), fileB = ReplacedFileOf(b);
    if (fileA.path.empty() || fileB.path.empty()) return false;  // refused when written
    std::error_code failed;
    const fs::path resolvedA = fs::weakly_canonical(fs::absolute(fileA.path, failed), failed);
    if (failed) return false;
    const fs::path resolvedB = fs::weakly_canonical(fs::absolute(fileB.path, failed), failed);
    if (failed) return false;
    if (resolvedA == resolvedB) return true;
    return fs::equivalent(a, b, failed) && !failed;
}

bool FilesReplaceable(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (path == StandardOutputName) continue;
        if (const std::string problem = ReplacementProblem(path); !problem.empty()) {
            CannotWrite(path, problem);
            return false;
        }
    }
    return true;
}

}  // namespace zenovar
