#pragma once
// Files written whole or not at all, replacing whatever file stood at their name: the chart
// tool's pictures and report.
#include <cstdio>
#include <functional>
#include <string>

namespace zenovar {

// The file that writing `path` makes or replaces: the name itself, or where its links lead,
// followed one by one even where the last leads to nothing yet, as the shell's > follows
// them. Empty, with `problem` set, when the links cannot be followed (a loop, say).
struct ReplacedFile {
    std::string path;
    std::string problem;
};
ReplacedFile ReplacedFileOf(const std::string& path);

// What keeps `path` from being replaced, or an empty text: the file it leads to (above) must
// be a regular file the user may write, or not there yet, in a folder the user may write. A
// folder, a device or a named pipe is never replaced (renaming over it would take its name
// away, as root even /dev/full's), and no wait on a pipe's reader can begin; a file the user
// may not write is refused as > refuses it, though renaming over it would succeed. A file the
// user may write but not rename over (its folder not theirs to write, or another user's file
// in a sticky folder) is refused too, saying so: replacing it whole is not possible, and
// writing it in place is not whole or not at all. Asked before any work, so that every
// output's fate is known before anything is computed. Without the path in the text.
std::string ReplacementProblem(const std::string& path);

// Writes `path` whole or not at all, after ReplacementProblem finds none: `fill` writes the
// content into a new file in the folder of the file the path leads to (a link is followed and
// stays a link, also to a file not made yet), which is renamed over it
// once complete, so a reader sees the old content or the new, never a part. The new file has
// the replaced file's permission bits, or for a new name those the umask allows, and the
// replaced file's owner and group as far as the writer may set them (root all, a user a group
// of their own); it is a new file all the same: other hard links to the old file keep the old
// content. A run that SIGINT, SIGTERM, SIGHUP or SIGPIPE ends leaves no partial file behind:
// where the file system can, the new file has no name until it is complete, so the signals
// act at once however long `fill` takes; elsewhere they are held while a named new file
// exists and act once it is renamed or removed (a long `fill` asks EndingSignalCame between
// its steps). `fill` returns an empty text on success, else what went wrong; so does this,
// without the path.
std::string WriteReplacingFile(const std::string& path, const std::function<std::string(std::FILE*)>& fill);

// Whether one of the signals WriteReplacingFile holds came while it held them: a `fill` that
// asks between its steps can give up at once, the file left as it was, and the signal acts.
bool EndingSignalCame();

}  // namespace zenovar
