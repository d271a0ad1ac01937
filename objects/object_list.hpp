#pragma once
// Object list files: the star catalogue and users' own files, one text format of numbers taken
// five at a time, closed by an end record whose first number is 999. Each record is placed the
// moment it is read and then forgotten, so a file of any length is one pass in fixed memory.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "astronomy/placing.hpp"
#include "common/records.hpp"
#include "platform/display.hpp"
#include "platform/files.hpp"

namespace zenovar {

// The catalogue's records and a user's are converted differently.
enum class ObjectListMode { Catalogue, User };

// Opens fileName through files and reads it record by record up to its end record; each record
// is converted by mode into current's rightAscension, declination and markClass (the only
// fields written) and handed to place. A missing file, a file that ends before its end record
// and a number out of range end the program: each throws FatalFault, the file closed.
void PlotObjectList(const Files& files, const std::string& fileName, ObjectListMode mode,
                    CurrentObject& current, const PlaceOperation& place);

// One thread's copy of the chart's placing: it draws on the display it was made for and keeps
// everything else it writes (its glyph queue) to itself.
class PlacingCopy {
public:
    virtual ~PlacingCopy() = default;
    virtual void place(CurrentObject& object) = 0;
};

// The chart's placing, as copies for a reader that places on several threads at once.
class PlacingCopies {
public:
    virtual ~PlacingCopies() = default;
    // A placing onto `display`, which is in graphics mode and outlives the copy.
    virtual std::unique_ptr<PlacingCopy> copyOnto(Display& display) = 0;
};

// How a file is split over threads: `threads` 1 reads in one pass as PlotObjectList does; a
// regular file shorter than `threadsFrom` bytes is read so too, as threads would not pay.
struct ReadingThreads {
    int threads = 1;
    std::size_t blockSize = 64 * 1024;
    long long threadsFrom = 256 * 1024;
};

// ZENOVAR_THREADS when it is a plain whole number (digits alone), clamped to 1 to 64; else,
// unset, empty or not understood, the machine's cores, at most 16.
ReadingThreads ReadingThreadsOfMachine();

// The message for standard error when ZENOVAR_THREADS is set to something that is not a plain
// whole number; empty when it is one, empty or unset.
std::string ReadingThreadsComplaint();

// PlotObjectList's results, to the pixel and to the fault, with the file read in blocks whose
// records are parsed and placed by a pool of threads: each draws with its own copy of the
// placing onto a display of its own, and the drawings are laid over `display` in file order.
// A fault or an end record in one block leaves every later block undrawn. Records that run
// across blocks are placed with `place` onto `display` itself, in their turn. At most a fixed
// number of blocks is held at once. A pipe or a device is read ahead only as far as bytes have
// arrived. The display must be in graphics mode, or the reading is done in one pass.
void PlotObjectListOnThreads(const Files& files, const std::string& fileName, ObjectListMode mode,
                             CurrentObject& current, const PlaceOperation& place, Display& display,
                             PlacingCopies& copies, const ReadingThreads& threading);

}  // namespace zenovar
