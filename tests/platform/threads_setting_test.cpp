#include "platform/threads_setting.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zenovar {
namespace {

// A plain whole number of threads, clamped to 1 to 64 however long it is; anything else, with
// a message, the machine's cores (at most 16), as unset or empty, silently, is.
TEST(ThreadsSetting, ZenovarThreadsSetsTheThreads) {
    const char* before = std::getenv("ZENOVAR_THREADS");
    const std::string saved = before != nullptr ? before : "";
    const int machine = [] {
        ::unsetenv("ZENOVAR_THREADS");
        return ThreadsOfMachine();
    }();
    EXPECT_GE(machine, 1);
    EXPECT_LE(machine, 16);
    EXPECT_EQ(ThreadsSettingComplaint(), "");
    struct Case {
        const char* text;
        int threads;
        bool understood;
    };
    const std::vector<Case> cases = {
        {"1", 1, true},         {"7", 7, true},           {"9", 9, true},          {"19", 19, true},
        {"64", 64, true},       {"65", 64, true},         {"500", 64, true},       {"10000", 64, true},
        {"100000", 64, true},   {"99999999999999999999999", 64, true},             {"0", 1, true},
        {"007", 7, true},       {"", machine, true},      {" 4", machine, false},  {"4 ", machine, false},
        {"+4", machine, false}, {"-1", machine, false},   {"four", machine, false}, {"3x", machine, false},
        {"0x10", machine, false}, {"4.0", machine, false},
    };
    for (const Case& c : cases) {
        ::setenv("ZENOVAR_THREADS", c.text, 1);
        EXPECT_EQ(ThreadsOfMachine(), c.threads) << "\"" << c.text << "\"";
        const std::string complaint = ThreadsSettingComplaint();
        if (c.understood) {
            EXPECT_EQ(complaint, "") << "\"" << c.text << "\"";
        } else {
            EXPECT_NE(complaint.find("ZENOVAR_THREADS=\"" + std::string(c.text) + "\" is not a whole number"), std::string::npos)
                << complaint;
        }
    }
    if (before != nullptr) ::setenv("ZENOVAR_THREADS", saved.c_str(), 1);
    else ::unsetenv("ZENOVAR_THREADS");
}

}  // namespace
}  // namespace zenovar
