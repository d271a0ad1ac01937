#include "terminal/terminal_output.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/terminal/pty.hpp"

namespace zenovar {
namespace {

bool Blocking(int fd) { return (::fcntl(fd, F_GETFL) & O_NONBLOCK) == 0; }

// Writes until the output takes nothing more; the error that stopped it. An output written
// in a way that blocks would hang here, so a fault shows as a test that never ends.
int FillUp(const TerminalOutput& output) {
    const std::string block(4096, '.');
    for (;;) {
        if (output.writeSome(block) < 0) return errno;
    }
}

// A pipe and a socket nobody reads take nothing more once full, without blocking, while the
// descriptor given (the shell's) stays as it was.
TEST(TerminalOutput, APipeOrASocketNobodyReadsIsWrittenWithoutBlocking) {
    for (const bool socket : {false, true}) {
        SCOPED_TRACE(socket ? "socket" : "pipe");
        int fds[2];
        ASSERT_EQ(socket ? ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) : ::pipe(fds), 0);
        const int given = socket ? fds[0] : fds[1];
        const int reader = socket ? fds[1] : fds[0];
        {
            const TerminalOutput output(given);
            EXPECT_EQ(FillUp(output), EAGAIN);
            EXPECT_TRUE(Blocking(given));
            // What it took arrives.
            char first = 0;
            ASSERT_EQ(::read(reader, &first, 1), 1);
            EXPECT_EQ(first, '.');
        }
        ::close(fds[0]);
        ::close(fds[1]);
    }
}

TEST(TerminalOutput, ATerminalThatReadsNothingIsWrittenWithoutBlocking) {
    testing::Pty pty;
    pty.stopReadingAndFill();
    const TerminalOutput output(pty.slave());
    EXPECT_NE(output.fd(), pty.slave());  // a descriptor of its own
    EXPECT_EQ(FillUp(output), EAGAIN);
    EXPECT_TRUE(Blocking(pty.slave()));
    pty.resumeReading();
}

// A file is written as it is; an output opened only for reading (standing in for a closed
// one) goes on failing.
TEST(TerminalOutput, AFileIsWrittenAsItIsAndAReadOnlyOutputFails) {
    std::string folder = (std::filesystem::temp_directory_path() / "zenovar-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/screen";
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    {
        const TerminalOutput output(file);
        EXPECT_EQ(output.fd(), file);
        EXPECT_EQ(output.writeSome("abc"), 3);
    }
    ::close(file);
    EXPECT_EQ(std::filesystem::file_size(path), 3u);
    const int readOnly = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(readOnly, 0);
    {
        const TerminalOutput output(readOnly);
        EXPECT_EQ(output.fd(), readOnly);
        EXPECT_LT(output.writeSome("x"), 0);
        EXPECT_EQ(errno, EBADF);
    }
    ::close(readOnly);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zenovar
