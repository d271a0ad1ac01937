#include "platform/replaced_files.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenovar {

namespace {

std::string ProblemOf(const struct stat& existing) {
    if (S_ISREG(existing.st_mode)) return {};
    return S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a regular file";
}

// The signals that end a run from outside, and the one a write to a pipe nobody reads any
// more raises.
constexpr int EndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The ending signals, held for as long as an object lives.
class HeldEndingSignals {
public:
    HeldEndingSignals() {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : EndingSignals) sigaddset(&ending, signal);
        pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    }
    // A signal that came meanwhile acts here, once nothing is left to clean up.
    ~HeldEndingSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldEndingSignals(const HeldEndingSignals&) = delete;
    HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

private:
    sigset_t previous_{};
};

// The folder part of a path, ending in '/', or "" for a name in the current folder.
std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A temporary name beside `path`: the file's own name and six random characters, the name
// shortened where it would not fit in a folder otherwise.
std::string TemporaryNameBeside(const std::string& path) {
    constexpr std::string_view Suffix = ".XXXXXX";
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(folder.size());
    return folder + name.substr(0, std::min<std::size_t>(name.size(), NAME_MAX - Suffix.size())) + std::string(Suffix);
}

// The file `path` leads to and what it is (`exists` false for a name not there yet).
struct Found {
    ReplacedFile file;
    struct stat status {};
    bool exists = false;
};

Found Find(const std::string& given) {
    // As many links as the system follows in one name before it calls them a loop.
    constexpr int MostLinks = 40;
    Found found;
    if (given.empty()) {
        found.file.problem = "no file name given";
        return found;
    }
    std::string path = given;
    for (int links = 0;; ++links) {
        if (lstat(path.c_str(), &found.status) != 0) {
            // Not there: a new name, where a missing folder on the way is found by the write.
            if (errno != ENOENT) found.file.problem = std::strerror(errno);
            else found.file.path = path;
            return found;
        }
        if (!S_ISLNK(found.status.st_mode)) {
            found.file.path = path;
            found.exists = true;
            return found;
        }
        if (links == MostLinks) {
            found.file.problem = std::strerror(ELOOP);
            return found;
        }
        std::string target(static_cast<std::size_t>(found.status.st_size > 0 ? found.status.st_size : PATH_MAX) + 1, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size()) {
            // Gone, or changed to a longer target since it was looked at.
            found.file.problem = std::strerror(length < 0 ? errno : ENOENT);
            return found;
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target is relative to the link's own folder.
        path = target.front() == '/' ? target : FolderOf(path) + target;
    }
}

// What a file the user may write but not replace is told: the shell's > still writes it, in
// place, which is not whole or not at all.
constexpr const char* InPlaceOnly = ", so it cannot be replaced whole; give - and the shell's > to write it in place";

std::string ProblemOf(const Found& found) {
    if (!found.file.problem.empty()) return found.file.problem;
    if (found.exists) {
        if (std::string problem = ProblemOf(found.status); !problem.empty()) return problem;
        // Renaming over it needs only the folder's permission; the file's own is what opening
        // it for writing (the shell's >) would ask.
        if (access(found.file.path.c_str(), W_OK) != 0) return std::strerror(errno);
    }
    // The new file is made in the folder and renamed there: both need the folder's write and
    // search permission, asked now so that a run refused for it has done no work.
    const std::string folder = FolderOf(found.file.path);
    const char* const folderName = folder.empty() ? "." : folder.c_str();
    struct stat folderStatus {};
    if (stat(folderName, &folderStatus) != 0) return std::strerror(errno);
    if (!S_ISDIR(folderStatus.st_mode)) return std::strerror(ENOTDIR);
    if (access(folderName, W_OK | X_OK) != 0) {
        const int error = errno;
        if (found.exists && error == EACCES) return std::string("its folder may not be written") + InPlaceOnly;
        return std::strerror(error);
    }
    // In a sticky folder (such as /tmp) only the file's owner, the folder's and root may
    // rename over a file.
    const uid_t user = geteuid();
    if (found.exists && (folderStatus.st_mode & S_ISVTX) != 0 && user != 0 && found.status.st_uid != user &&
        folderStatus.st_uid != user)
        return std::string("it is another user's file in a folder that keeps each user's files their own (sticky)") +
               InPlaceOnly;
    return {};
}

// The replaced file's owner and group on the new file, as far as the writer may set them
// (root all of it, a user a group of their own); what cannot be kept is the writer's, as for
// any file they make.
void KeepOwner(int descriptor, const struct stat& replaced) {
    struct stat made {};
    if (fstat(descriptor, &made) != 0) return;
    if (made.st_uid == replaced.st_uid && made.st_gid == replaced.st_gid) return;
    if (fchown(descriptor, replaced.st_uid, replaced.st_gid) == 0) return;
    if (made.st_gid != replaced.st_gid) static_cast<void>(fchown(descriptor, static_cast<uid_t>(-1), replaced.st_gid));
}

}  // namespace

ReplacedFile ReplacedFileOf(const std::string& path) { return Find(path).file; }

std::string ReplacementProblem(const std::string& path) {
    return ProblemOf(Find(path));
}

bool EndingSignalCame() {
    sigset_t pending;
    if (sigpending(&pending) != 0) return false;
    return std::any_of(std::begin(EndingSignals), std::end(EndingSignals),
                       [&pending](int signal) { return sigismember(&pending, signal) == 1; });
}

namespace {

// Writes the content into the open file and onto the disk, with the replaced file's owner and
// permission bits; the stream stays open. Empty, or what went wrong.
std::string Fill(std::FILE* file, const Found& found, mode_t mode, const std::function<std::string(std::FILE*)>& fill) {
    const int descriptor = fileno(file);
    // Before the permission bits, since a change of owner clears the set-user and set-group
    // bits.
    if (found.exists) KeepOwner(descriptor, found.status);
    // A new file is made its owner's alone.
    if (fchmod(descriptor, mode) != 0) return std::strerror(errno);
    std::string problem = fill(file);
    if (std::fflush(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && fsync(descriptor) != 0 && errno != EINVAL) problem = std::strerror(errno);
    return problem;
}

// The content written into a new named file beside the path, renamed over it, the ending
// signals held while that file exists.
std::string ReplaceThroughNamedFile(const Found& found, mode_t mode, const std::function<std::string(std::FILE*)>& fill) {
    const std::string& path = found.file.path;
    const HeldEndingSignals held;
    // A new file in the same folder, so the rename that completes it replaces the path in one
    // step and a failure leaves whatever was there before.
    std::string temporary = TemporaryNameBeside(path);
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return std::strerror(errno);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    std::string problem = Fill(file, found, mode, fill);
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) problem = std::strerror(errno);
    if (!problem.empty()) unlink(temporary.c_str());
    return problem;
}

// A file without a name in the path's folder, read and written, or -1 where the system or the
// folder's file system makes none.
int UnnamedFileBeside(const std::string& path) {
#ifdef O_TMPFILE
    const std::string folder = FolderOf(path);
    return open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
#else
    static_cast<void>(path);
    return -1;
#endif
}

// Gives the complete unnamed file its name, in place of whatever stood at the path: linked
// under a temporary name beside it, then renamed over it, the ending signals held between the
// two. Where it cannot be linked (no /proc), its bytes are copied into a named file instead.
std::string NameUnnamedFile(int descriptor, const Found& found, mode_t mode) {
    const std::string& path = found.file.path;
    const std::string linkName = "/proc/self/fd/" + std::to_string(descriptor);
    std::random_device random;
    constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    {
        const HeldEndingSignals held;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string temporary = TemporaryNameBeside(path);
            for (std::size_t i = temporary.size() - 6; i < temporary.size(); ++i)
                temporary[i] = Letters[random() % Letters.size()];
            if (linkat(AT_FDCWD, linkName.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
                if (errno == EEXIST) continue;
                break;
            }
            if (std::rename(temporary.c_str(), path.c_str()) == 0) return {};
            const int error = errno;
            unlink(temporary.c_str());
            return std::strerror(error);
        }
    }
    return ReplaceThroughNamedFile(found, mode, [descriptor](std::FILE* out) -> std::string {
        char buffer[65536];
        for (off_t at = 0;;) {
            const ssize_t n = pread(descriptor, buffer, sizeof buffer, at);
            if (n < 0) return std::strerror(errno);
            if (n == 0) return {};
            if (std::fwrite(buffer, 1, static_cast<std::size_t>(n), out) != static_cast<std::size_t>(n))
                return std::strerror(errno);
            at += n;
        }
    });
}

}  // namespace

std::string WriteReplacingFile(const std::string& givenPath, const std::function<std::string(std::FILE*)>& fill) {
    const Found found = Find(givenPath);
    if (std::string problem = ProblemOf(found); !problem.empty()) return problem;
    // Permission bits for a new name: what the umask allows of read and write for everyone.
    const mode_t mask = umask(0);
    umask(mask);
    const mode_t mode = found.exists ? found.status.st_mode & 07777 : 0666 & ~mask;

    // Filled while it has no name, a file a signal's end of the run leaves nothing of, so the
    // signals need not wait for a long fill.
    const int unnamed = UnnamedFileBeside(found.file.path);
    if (unnamed < 0) return ReplaceThroughNamedFile(found, mode, fill);
    std::FILE* file = fdopen(unnamed, "w+b");
    if (file == nullptr) {
        const int error = errno;
        close(unnamed);
        return std::strerror(error);
    }
    std::string problem = Fill(file, found, mode, fill);
    if (problem.empty()) problem = NameUnnamedFile(unnamed, found, mode);
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
    return problem;
}

}  // namespace zenovar
