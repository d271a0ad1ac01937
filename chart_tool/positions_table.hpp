#pragma once
// A chart's positions as a plain table, laid out in print zones as the program's reports are.
#include <cstddef>
#include <ostream>
#include <string_view>

#include "common/line_sink.hpp"
#include "common/records.hpp"
#include "chart_runs/headless_chart.hpp"

namespace zenovar {

// Lines written to a stream, their columns counted for the print zones.
class StreamLine : public LineSink {
public:
    explicit StreamLine(std::ostream& out) : out_(out) {}
    int column() const override { return column_; }
    void write(std::string_view text) override {
        out_ << text;
        column_ += static_cast<int>(text.size());
    }
    void lineEnd() override {
        out_ << '\n';
        column_ = 0;
    }

private:
    std::ostream& out_;
    int column_ = 0;
};

// Whether a body slot is among the positions written (the Earth's is not).
constexpr bool IsReportedSlot(int slot) { return slot != EarthSlot; }

// The sky values on one line, an empty line, then one row a reported body. Reads sky and
// bodies; writes out.
void WriteTable(std::ostream& out, const SkyState& sky, const BodyTable& bodies);

// The heading of frame k of a night (counted from 0, written from 1), after an empty line
// unless it is the first: its number, its date and its hour. Reads parameters (year, month,
// day, hour); writes out.
void WriteFrameHeading(std::ostream& out, std::size_t k, const ObservingParameters& parameters);

// Frame k of a night: its heading, then its chart's table. Reads chart.program's
// parameters, sky and bodies; writes out.
void WriteFrameTable(std::ostream& out, std::size_t k, const HeadlessChart& chart);

}  // namespace zenovar
