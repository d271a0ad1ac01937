#pragma once
// Where the chart's parts stand on the 640 x 200 graphics screen (y grows downwards): the
// frame, the dome's projection and the anchors of the text lines, for the chart that draws
// them and for whatever reads the chart back.
#include <array>

namespace zenovar {

// The frame: the borders, the horizon line and the ticks' depth below it.
inline constexpr int DomeLeft = 5;
inline constexpr int DomeRight = 595;
inline constexpr int DomeTop = 0;
inline constexpr int HorizonRow = 158;
inline constexpr int TickBottom = 162;  // the foot of the bottom ticks and of the right border
// The side ticks, outside both borders, every 18 rows from row 14 down to the horizon; the
// bottom ticks every 98 columns from the left border.
inline constexpr int SideTickFirstRow = 14;
inline constexpr int SideTickSpacing = 18;
inline constexpr int SideTickLength = 5;
inline constexpr int BottomTickSpacing = 98;

// Entry k (1 to 80) is the dome outline's inset at row DomeEdgeRow(k) from the left border
// and from the right border. Entry 0 is never read.
inline constexpr std::array<int, 81> DomeEdgeTable = {
    0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   2,   4,   4,   6,   6,   8,   8,   10,  12,
    12,  14,  16,  18,  18,  20,  22,  24,  26,  28,
    30,  32,  34,  36,  38,  40,  42,  44,  46,  49,
    52,  54,  56,  58,  60,  63,  66,  69,  72,  75,
    78,  81,  84,  87,  91,  95,  98,  101, 105, 109,
    113, 116, 119, 123, 127, 133, 137, 141, 147, 153,
    162, 165, 171, 180, 188, 196, 204, 216, 232, 291,
};

// The row of the dome outline's entry k.
constexpr int DomeEdgeRow(int k) { return 160 - 2 * k; }

// The projection: 156 rows for the 90 degrees from the zenith (row 0) down, of which rows 0 to
// 154 (an altitude of 1 degree) are used; row y takes the outline's inset of entry 79 - y / 2;
// an azimuth difference of 0 to 180 degrees spans the dome's row from column 6, 589 columns
// less twice that inset, to the right border.
inline constexpr float ProjectionRowsPerRightAngle = 156.0f;
inline constexpr float LowestProjectedRow = 154.0f;
inline constexpr int TopRowEdgeEntry = 79;
inline constexpr int ProjectionLeft = DomeLeft + 1;
inline constexpr int ProjectionWidth = DomeRight - ProjectionLeft;

// The left end of the baseline of each text line.
struct TextAnchor {
    int x;
    int y;
};
inline constexpr TextAnchor TitleAnchor{5, 194};
inline constexpr TextAnchor AzimuthScaleAnchor{0, 171};
inline constexpr TextAnchor SettingsLineAnchor{1, 182};
inline constexpr TextAnchor TimeLineAnchor{320, 182};
inline constexpr TextAnchor DoneAnchor{550, 153};

}  // namespace zenovar
