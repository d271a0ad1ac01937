#include "platform/replaced_files.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zenovar {

namespace {

std::string ProblemOf(const struct stat& existing) {
    if (S_ISREG(existing.st_mode)) return {};
    return S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a regular file";
}

// The signals that end a run from outside, held for as long as an object lives.
class HeldEndingSignals {
public:
    HeldEndingSignals() {
        sigset_t ending;
        sigemptyset(&ending);
        sigaddset(&ending, SIGINT);
        sigaddset(&ending, SIGTERM);
        sigaddset(&ending, SIGHUP);
        pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    }
    // A signal that came meanwhile acts here, once nothing is left to clean up.
    ~HeldEndingSignals() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    HeldEndingSignals(const HeldEndingSignals&) = delete;
    HeldEndingSignals& operator=(const HeldEndingSignals&) = delete;

private:
    sigset_t previous_{};
};

}  // namespace

std::string ReplacementProblem(const std::string& path) {
    if (path.empty()) return "no file name given";
    struct stat existing {};
    if (stat(path.c_str(), &existing) != 0) return {};
    return ProblemOf(existing);
}

std::string WriteReplacingFile(const std::string& givenPath, const std::function<std::string(std::FILE*)>& fill) {
    if (givenPath.empty()) return "no file name given";
    std::string path = givenPath;
    // Permission bits for a new name: what the umask allows of read and write for everyone.
    const mode_t mask = umask(0);
    umask(mask);
    mode_t mode = 0666 & ~mask;
    struct stat existing {};
    if (stat(givenPath.c_str(), &existing) == 0) {
        if (std::string problem = ProblemOf(existing); !problem.empty()) return problem;
        mode = existing.st_mode & 07777;
        if (char* resolved = realpath(givenPath.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
    }

    const HeldEndingSignals held;
    // A new file in the same folder, so the rename that completes it replaces the path in one
    // step and a failure leaves whatever was there before.
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0) return std::strerror(errno);
    std::FILE* file = fdopen(descriptor, "wb");
    if (file == nullptr) {
        const int error = errno;
        close(descriptor);
        unlink(temporary.c_str());
        return std::strerror(error);
    }
    std::string problem;
    // mkstemp makes the file its owner's alone.
    if (fchmod(descriptor, mode) != 0) problem = std::strerror(errno);
    if (problem.empty()) problem = fill(file);
    if (std::fflush(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && fsync(descriptor) != 0 && errno != EINVAL) problem = std::strerror(errno);
    if (std::fclose(file) != 0 && problem.empty()) problem = std::strerror(errno);
    if (problem.empty() && std::rename(temporary.c_str(), path.c_str()) != 0) problem = std::strerror(errno);
    if (!problem.empty()) unlink(temporary.c_str());
    return problem;
}

}  // namespace zenovar
