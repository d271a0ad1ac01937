#include "platform/standard_descriptors.hpp"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace zenovar {

void OpenClosedStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // The lowest free descriptor is this one: those below it are open by now.
        const int opened = ::open("/dev/null", O_RDONLY);
        if (opened != fd && opened >= 0) ::close(opened);
    }
}

}  // namespace zenovar
