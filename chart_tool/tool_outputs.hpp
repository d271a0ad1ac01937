#pragma once
// Where the chart tool's outputs go: a file, written whole or not at all, or standard output,
// and the rules that keep two outputs from one file.
#include <string>
#include <string_view>
#include <vector>

namespace zenovar {

// The file name that means standard output.
inline constexpr std::string_view StandardOutputName = "-";

// Flushes standard output (the stream and the C library's buffer under it); the reason the
// bytes written to it so far did not all go out, or empty when they did.
std::string StandardOutputProblem();

// `status` when everything written to standard output went out; else the message and 1.
int StatusAfterStandardOutput(int status);

// Writes `bytes` to the file `path` (a new file renamed over the old one) or, for
// StandardOutputName, to standard output; false after the message naming it.
bool WriteOutputBytes(const std::string& path, const std::string& bytes);

// Whether two output names lead to one file: the same name, names that resolve to the same
// place (through links, also to a file not made yet, "." and ".."), or an existing file under
// two names (hard links).
bool SameFile(const std::string& a, const std::string& b);

// Whether every named file can be replaced whole (not a folder, a device, a pipe, nor a file
// its folder keeps from being replaced, nor a new name in a folder the user may not write);
// false after the message naming the first that cannot, before any work.
bool FilesReplaceable(const std::vector<std::string>& paths);

}  // namespace zenovar
