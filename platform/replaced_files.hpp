#pragma once
// Files written whole or not at all, replacing whatever file stood at their name: the chart
// tool's pictures and report.
#include <cstdio>
#include <functional>
#include <string>

namespace zenovar {

// What keeps `path` from being replaced, or an empty text: an existing path must be a regular
// file or a link to one. A folder, a device or a named pipe is never replaced (renaming over
// it would take its name away, as root even /dev/full's), and no wait on a pipe's reader can
// begin. Without the path in the text.
std::string ReplacementProblem(const std::string& path);

// Writes `path` whole or not at all: `fill` writes the content into a new file in the folder
// of the file the path names (a link is followed and stays a link), which is renamed over it
// once complete, so a reader sees the old content or the new, never a part. The new file has
// the replaced file's permission bits, or for a new name those the umask allows; it is a new
// file all the same: other hard links to the old file keep the old content. SIGINT, SIGTERM
// and SIGHUP are held while the new file exists and act once it is renamed or removed, so a
// run they end leaves no partial file behind. `fill` returns an empty text on success, else
// what went wrong; so does this, without the path.
std::string WriteReplacingFile(const std::string& path, const std::function<std::string(std::FILE*)>& fill);

}  // namespace zenovar
