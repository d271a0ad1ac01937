#pragma once
#include <chrono>

namespace zenovar {

// Bells closer together than this are one: a paste of refused keys rings once, on every front
// end.
inline constexpr std::chrono::milliseconds BellInterval{200};

// The short beep that refuses a key.
class Bell {
public:
    virtual ~Bell() = default;
    virtual void ring() = 0;
};

// A pause of real time, during which the screen stays as it is.
class Pause {
public:
    virtual ~Pause() = default;
    virtual void wait(std::chrono::milliseconds duration) = 0;
};

}  // namespace zenovar
