#pragma once
// The chart runs' place until the chart tool names it.
#include "chart_runs/headless_chart.hpp"
#include "chart_runs/night_charts.hpp"
