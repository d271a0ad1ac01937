#pragma once
// The printer into memory, counting its reports, and able to be told to refuse a character.
#include <optional>
#include <string>

#include "common/fault.hpp"
#include "platform/locations.hpp"
#include "platform/quiet_devices.hpp"

namespace zenovar::testing {

class RecordingPrinter : public MemoryPrinter {
public:
    int reportsBegun = 0;
    int reportsEnded = 0;
    bool holding = false;

    // Refuses the character that would follow `accepted` received bytes, with `message`.
    void failAfter(std::size_t accepted, std::string message) {
        failAt_ = accepted;
        failMessage_ = std::move(message);
    }

    void endReport() noexcept override {
        if (holding) ++reportsEnded;
        holding = false;
    }

protected:
    void openDevice() override {
        ++reportsBegun;
        holding = true;
    }
    void sendCharacter(char c) override {
        EXPECT_TRUE(holding) << "a character sent outside a report";
        if (failAt_ && received.size() == *failAt_) throw FatalFault(failMessage_, {modules::Printer, 2});
        MemoryPrinter::sendCharacter(c);
    }

private:
    std::optional<std::size_t> failAt_;
    std::string failMessage_;
};

}  // namespace zenovar::testing
