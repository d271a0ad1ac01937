#pragma once
// The line printer: characters handed over one at a time, each accepted or refused with a
// fault; every line ended by a carriage return and a line feed; at most 80 characters to a
// line, after which the printer ends the line itself.
#include <chrono>
#include <string>
#include <string_view>
#include <utility>

#include "common/line_sink.hpp"
#include "platform/attention.hpp"

namespace zenovar {

// The printer's three ways of refusing a character, as the fault report words them.
inline constexpr const char* OutOfPaperMessage = "Out of Paper";
inline constexpr const char* DeviceFaultMessage = "Device Fault";
inline constexpr const char* DeviceTimeoutMessage = "Device Timeout";

class Printer : public LineSink {
public:
    // Takes hold of the printer for one report, at the start of a line. Throws FatalFault
    // when the printer cannot be had.
    void beginReport();
    // Lets go of the printer after a report, also after a fault; never fails.
    virtual void endReport() noexcept = 0;

    int column() const override { return column_; }
    // Each character in turn; a character after the 80th of a line first ends the line.
    void write(std::string_view text) override;
    // Carriage return and line feed.
    void lineEnd() override;

protected:
    virtual void openDevice() = 0;
    // Returns once the character is accepted; throws FatalFault when it is refused.
    virtual void sendCharacter(char c) = 0;

private:
    int column_ = 0;
};

// While a report is printed; lets go of the printer however the report ends.
class PrinterHold {
public:
    explicit PrinterHold(Printer& printer) : printer_(printer) { printer_.beginReport(); }
    ~PrinterHold() { printer_.endReport(); }
    PrinterHold(const PrinterHold&) = delete;
    PrinterHold& operator=(const PrinterHold&) = delete;

private:
    Printer& printer_;
};

// The printer of this platform: a path opened for appending for each report and closed
// after it, so reports pile up like printed pages. The path may be a plain file, a link to a
// printer device or a named pipe read by a spooler; a new file is made only where nothing
// stands at the path, so a link to a missing device is a fault, never a file at its target.
// Faults: no space ("Out of Paper"), a
// device that will not open or takes no character within the time limit ("Device Timeout"),
// any other refusal ("Device Fault"), at once for what can never open (a link leading
// nowhere, a socket). While it waits for the device it heeds attention, when
// given: the user may end the run at once, and time spent stopped is not the device's.
class FilePrinter : public Printer {
public:
    static constexpr const char* DefaultPath = "ZENOVAR.PRN";
    static constexpr std::chrono::milliseconds DefaultTimeLimit{10000};

    explicit FilePrinter(std::string path = DefaultPath, std::chrono::milliseconds timeLimit = DefaultTimeLimit,
                         Attention* attention = nullptr)
        : path_(std::move(path)), timeLimit_(timeLimit), attention_(attention) {}
    ~FilePrinter() override { endReport(); }
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    void endReport() noexcept override;

protected:
    void openDevice() override;
    void sendCharacter(char c) override;

private:
    // Waits up to the deadline for the device to become ready for `events`, or for attention;
    // heeds attention, moving the deadline on by the time that took (a stop, say). Returns
    // whether the device is ready.
    bool waitForDevice(short events, std::chrono::steady_clock::time_point& deadline, std::uint16_t step);

    std::string path_;
    std::chrono::milliseconds timeLimit_;
    Attention* attention_;
    int fd_ = -1;
};

}  // namespace zenovar
