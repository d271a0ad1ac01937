#pragma once
// The charts of a night in motion, drawn one at a time, each on a program of its own, as a
// separate run of the chart would draw it. The object lists are read once, at the first chart
// that plots them, and their objects placed again from memory for every later chart.
#include <cstddef>
#include <memory>
#include <vector>

#include "chart_runs/headless_chart.hpp"
#include "common/records.hpp"

namespace zenovar {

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
    struct KeptLists;
    std::vector<ObservingParameters> frames_;
    std::unique_ptr<KeptLists> kept_;
    std::unique_ptr<HeadlessChart> chart_;
};

}  // namespace zenovar
