#pragma once
// An object list read by every core: the file in blocks, their records parsed and placed by a
// pool of threads, each with its own copy of the chart's placing, with the results of reading
// it in one pass (objects/object_list.hpp).
#include <cstddef>
#include <memory>
#include <string>

#include "astronomy/placing.hpp"
#include "common/records.hpp"
#include "objects/object_list.hpp"
#include "platform/display.hpp"
#include "platform/files.hpp"

namespace zenovar {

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
// regular file shorter than `threadsFrom` bytes is read so too, as threads would not pay. The
// number of threads is the caller's (the machine's, in the program: platform/threads_setting).
struct ReadingThreads {
    int threads = 1;
    std::size_t blockSize = 64 * 1024;
    long long threadsFrom = 256 * 1024;
};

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
