#pragma once
// The night in motion on the page: while the program's chart stands (it waits at DONE for a
// key), the page's button plays the night from that chart's instant on the canvas, with the
// frames of the chart tool's own night (dialogue/night_frames), and brings the chart back.
// The page's side is web/site/night.js; this object hands it the program for one run.
#include "chart_runs/program.hpp"

namespace zenovar {

class PageNight {
public:
    explicit PageNight(Program& program);  // the page may play this program's charts
    ~PageNight();                          // and no longer, once the run has ended
    PageNight(const PageNight&) = delete;
    PageNight& operator=(const PageNight&) = delete;
};

}  // namespace zenovar
