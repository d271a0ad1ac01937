#pragma once
// The charts of a night in motion, drawn one at a time, each on a program of its own, as a
// separate run of the chart would draw it. The object lists are read once, at the first chart
// that plots them, and their objects placed again from memory for every later chart.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "chart_runs/headless_chart.hpp"
#include "common/records.hpp"

namespace zenovar {

// The object lists of a night: each read at the first chart that plots it, in one pass on one
// thread (the threads' result is the same, and the records are kept in file order), and placed
// from memory for every later chart, whatever that chart's placing. Only a list read to its
// end record is kept.
class KeptObjectLists {
public:
    KeptObjectLists();
    ~KeptObjectLists();
    KeptObjectLists(const KeptObjectLists&) = delete;
    KeptObjectLists& operator=(const KeptObjectLists&) = delete;

    // The chart run's object-list step (ObjectListStep). Reads the program's files; writes its
    // current object; places with `place`; throws FatalFault as the reader does.
    void plot(Program& program, const std::string& fileName, ObjectListMode mode, const PlaceOperation& place);

private:
    struct Lists;
    std::unique_ptr<Lists> lists_;
};

class NightCharts {
public:
    // The frames' parameters, each a whole set of observing values (the night's frames).
    explicit NightCharts(std::vector<ObservingParameters> frames);
    ~NightCharts();
    NightCharts(const NightCharts&) = delete;
    NightCharts& operator=(const NightCharts&) = delete;

    std::size_t count() const { return frames_.size(); }

    // The chart of frame k, valid until the next call. A list that cannot be read throws
    // FatalFault there, as the chart run does.
    HeadlessChart& draw(std::size_t k);

private:
    std::vector<ObservingParameters> frames_;
    KeptObjectLists kept_;
    std::unique_ptr<HeadlessChart> chart_;
};

}  // namespace zenovar
