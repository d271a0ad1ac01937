#pragma once
// What a device's wait listens to besides the device: the user and the system, who may want
// the run to end (a termination signal, Ctrl-C, a terminal gone) or to pause (a stop) while
// the program waits for a file that never ends or a printer that takes nothing. The front end
// that owns the terminal provides it; the devices below it know only this.
#include <array>

namespace zenovar {

class Attention {
public:
    virtual ~Attention() = default;

    // Descriptors that become readable when heed() may have something to do; -1 stands for
    // none (poll(2) passes over a negative descriptor). A wait polls them with its device.
    virtual std::array<int, 2> watched() const = 0;

    // Answers whatever has come: throws SignalRequest, BreakRequest or EndOfInput (see
    // leaving.hpp) where a prompt would end the run, stops the process for a stop request
    // and returns once it is continued; returns at once when nothing has come. Cheap enough
    // to be called between any two reads of a file. Call it from the thread that runs the
    // dialogue: it acts on the terminal.
    virtual void heed() = 0;
};

}  // namespace zenovar
