#include "platform/threads_setting.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <thread>

#include "common/message_text.hpp"

namespace zenovar {
namespace {

// ZENOVAR_THREADS: unset or empty, none; a plain whole number (digits alone, no sign, no
// blanks), that many threads, clamped to 1 to 64 however many digits it has; anything else
// is not understood.
struct ThreadsSetting {
    const char* text = nullptr;
    std::optional<int> threads;
    bool understood = true;
};

ThreadsSetting ThreadsSettingOfEnvironment() {
    ThreadsSetting setting;
    setting.text = std::getenv("ZENOVAR_THREADS");
    if (setting.text == nullptr || *setting.text == '\0') return setting;
    int value = 0;
    for (const char* c = setting.text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            setting.understood = false;
            return setting;
        }
        value = std::min(value * 10 + (*c - '0'), MostThreads + 1);
    }
    setting.threads = std::clamp(value, 1, MostThreads);
    return setting;
}

}  // namespace

int ThreadsOfMachine() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 1;
#else
    if (const ThreadsSetting setting = ThreadsSettingOfEnvironment(); setting.threads) return *setting.threads;
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, static_cast<unsigned>(MostThreadsOfMachine)));
#endif
}

std::string ThreadsSettingComplaint() {
    const ThreadsSetting setting = ThreadsSettingOfEnvironment();
    if (setting.understood) return {};
    return "ZENOVAR_THREADS=\"" + EscapedForMessage(setting.text) + "\"" +
           " is not a whole number of threads; the machine's cores are used (at most " +
           std::to_string(MostThreadsOfMachine) + ")";
}

}  // namespace zenovar
