#pragma once
// Standard input, output and error as the program's first step.

namespace zenovar {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that nothing the
// program opens later (its signal pipe, a file) takes one of them and is read or written as a
// standard stream. The stand-in is opened for reading only: a closed input reads as the end of
// input, and a write to a closed output still fails and is reported. Call it before anything
// else opens a descriptor.
void OpenClosedStandardDescriptors();

}  // namespace zenovar
