#pragma once
// The terminal's module in fault reports: in subsystem 05 with the other devices, the printer
// and the files (platform/locations.hpp).
#include <cstdint>

namespace zenovar::modules {
inline constexpr std::uint16_t Terminal = 0x0501;
}  // namespace zenovar::modules

// The steps of the terminal module, each the one place that reports it.
namespace zenovar::terminal_steps {
inline constexpr std::uint16_t SignalPipeMade = 1;
inline constexpr std::uint16_t SignalHandlersSet = 2;
inline constexpr std::uint16_t ModeRead = 3;
inline constexpr std::uint16_t RawModeSet = 4;
inline constexpr std::uint16_t KeyWait = 5;
inline constexpr std::uint16_t Pause = 6;
}  // namespace zenovar::terminal_steps
