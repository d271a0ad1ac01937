#pragma once
// How many threads the machine gives a long piece of work (reading a large object list):
// ZENOVAR_THREADS, for tests and benchmarks, or the machine's cores.
#include <string>

namespace zenovar {

inline constexpr int MostThreads = 64;
inline constexpr int MostThreadsOfMachine = 16;

// ZENOVAR_THREADS when it is a plain whole number (digits alone), clamped to 1 to MostThreads
// however many digits it has; else, unset, empty or not understood, the machine's cores, at
// most MostThreadsOfMachine. A browser build without threads has one. Reads the environment.
int ThreadsOfMachine();

// The message for standard error when ZENOVAR_THREADS is set to something that is not a plain
// whole number; empty when it is one, empty or unset. Reads the environment.
std::string ThreadsSettingComplaint();

}  // namespace zenovar
