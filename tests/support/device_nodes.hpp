#pragma once
// Device nodes of a test's own, in its temporary folder. A test of how devices are treated
// points the program at one of these, never at /dev: a fault that replaced or removed the
// device it was given then costs the test's node, not the machine's /dev/null.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace zenovar::testing {

// The numbers of the kernel's memory devices: writes to NullDevice vanish, writes to
// FullDevice fail for want of space.
struct DeviceNumbers {
    unsigned major, minor;
};
inline constexpr DeviceNumbers NullDevice{1, 3};
inline constexpr DeviceNumbers FullDevice{1, 7};

// Makes a character device at `at` and returns whether it can be written: false where the
// test may not make one (not root, or no capability to) or where the folder's file system
// refuses devices; the caller then skips what needs it.
inline bool MakeCharacterDevice(const std::filesystem::path& at, DeviceNumbers numbers) {
    if (::mknod(at.c_str(), S_IFCHR | 0666, makedev(numbers.major, numbers.minor)) != 0) return false;
    const int probe = ::open(at.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return false;
    ::close(probe);
    return true;
}

inline bool IsCharacterDevice(const std::filesystem::path& at) {
    struct stat status {};
    return ::lstat(at.c_str(), &status) == 0 && S_ISCHR(status.st_mode);
}

}  // namespace zenovar::testing
