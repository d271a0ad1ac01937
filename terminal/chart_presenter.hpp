#pragma once
// One presenter per way of showing the graphics screen in a terminal: the symbol chart that
// every terminal can show, and the picture in kitty graphics, sixels or iTerm2 images. The
// terminal session asks the one chosen at start for the bytes of the chart once it is
// complete and again after a resize, and lets it take the picture away before the text
// screen comes back.
#include <memory>
#include <string>

#include "platform/graphics_screen.hpp"
#include "terminal/chart_ink.hpp"
#include "terminal/terminal_probe.hpp"

namespace zenovar {

struct ChartWindow {
    int columns = 80;
    int rows = 25;
    int cellWidth = 0;  // pixels; 0 when the terminal did not tell
    int cellHeight = 0;
    int pictureMaxWidth = 0;  // the terminal's largest picture; 0 when unlimited or unknown
    int pictureMaxHeight = 0;
    bool asciiOnly = false;  // the symbol chart in ASCII characters alone
    ChartInk ink = ChartInk::White;
};

class ChartPresenter {
public:
    virtual ~ChartPresenter() = default;
    // Bytes that clear the terminal and show the whole chart from its top-left corner,
    // the cursor hidden; they replace any chart shown before.
    virtual std::string show(const GraphicsScreen& chart, const ChartWindow& window) = 0;
    // Bytes that take the shown chart away, before the text screen is drawn again over a
    // cleared terminal (which is all that characters and sixels need).
    virtual std::string remove() = 0;
    // The last terminal row the shown chart covers, 1-based; text written after the chart
    // goes below it.
    virtual int lastRow() const = 0;
};

std::unique_ptr<ChartPresenter> MakeChartPresenter(ChartProtocol protocol);

}  // namespace zenovar
