#include "dialogue/night_frames.hpp"

#include <algorithm>
#include <cmath>

#include "astronomy/calendar.hpp"
#include "common/number_scan.hpp"
#include "dialogue/parameter_checks.hpp"

namespace zenovar {
namespace {

// Instants are counted exactly, as whole units of 1 / (60e9 * 2^48) hour from 1975 January 1,
// 0 h UT: a step in billionths of a minute is a whole number of units, and so is every hour
// the dialogue can hold down to 2^-36 h (a start hour closer to 0 h than that, a few
// nanoseconds, is taken to the nearest unit). 26 years of units fit well within 127 bits.
using Units = __int128;
constexpr int HourBinaryScale = 48;
constexpr std::int64_t BillionthsPerMinute = 1'000'000'000;
constexpr Units UnitsPerHour = static_cast<Units>(60 * BillionthsPerMinute) << HourBinaryScale;
constexpr Units UnitsPerDay = 24 * UnitsPerHour;

// The longest step kept as written: longer than the whole range, so one step leaves it.
constexpr std::int64_t LongestStepBillionths = 20'000'000 * BillionthsPerMinute;

// The whole number a float holds, when it holds one within the range given.
std::optional<int> WholeWithin(float value, int lowest, int highest) {
    if (!(value >= static_cast<float>(lowest) && value <= static_cast<float>(highest))) return std::nullopt;
    if (std::floor(value) != value) return std::nullopt;
    return static_cast<int>(value);
}

// The units of an hour the dialogue holds: exact from 2^-36 h up, else the nearest unit.
Units HourUnits(float hour) {
    if (hour == 0.0f) return 0;
    int exponent = 0;
    const float fraction = std::frexp(hour, &exponent);  // hour = fraction * 2^exponent
    const auto mantissa = static_cast<std::int64_t>(std::ldexp(fraction, 24));  // exact, |m| < 2^24
    const Units scaled = static_cast<Units>(mantissa) * (60 * BillionthsPerMinute);
    const int shift = exponent - 24 + HourBinaryScale;  // hour * UnitsPerHour = scaled * 2^shift
    if (shift >= 0) return scaled << shift;
    if (shift < -100) return 0;
    const Units divisor = static_cast<Units>(1) << -shift;
    const Units magnitude = scaled < 0 ? -scaled : scaled;
    const Units rounded = (magnitude + divisor / 2) / divisor;
    return scaled < 0 ? -rounded : rounded;
}

// The single-precision value nearest units / UnitsPerHour (0 <= units <= UnitsPerDay), a tie
// going to the even one, as a correctly rounded conversion does.
float NearestHour(Units units) {
    if (units == 0) return 0.0f;
    int exponent = std::ilogb(static_cast<double>(units) / static_cast<double>(UnitsPerHour));
    // The estimate may be one off at a power of two; the quotient tells exactly.
    for (;;) {
        const Units scaled = units << (23 - exponent);  // exponent <= 4, so the shift is >= 19
        const Units quotient = scaled / UnitsPerHour;
        if (quotient < (static_cast<Units>(1) << 23)) {
            --exponent;
            continue;
        }
        if (quotient >= (static_cast<Units>(1) << 24)) {
            ++exponent;
            continue;
        }
        const Units remainder = scaled % UnitsPerHour;
        std::int64_t q = static_cast<std::int64_t>(quotient);
        if (2 * remainder > UnitsPerHour || (2 * remainder == UnitsPerHour && (q & 1) != 0)) ++q;
        return std::ldexp(static_cast<float>(q), exponent - 23);
    }
}

}  // namespace

FrameStepReading ReadFrameStep(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    const std::optional<ExactDecimal> exact = ReadExactDecimal(text);
    if (!exact) return {std::nullopt, "is not a number"};
    const std::string& digits = exact->digits;
    if (digits.empty() || exact->negative) return {std::nullopt, "is not greater than 0"};
    // In billionths of a minute: the digits times 10^(power + 9).
    const int billionthsPower = exact->power + 9;
    if (billionthsPower < 0) return {std::nullopt, "is finer than a billionth of a minute"};
    const auto significant = static_cast<int>(digits.size());
    if (significant + billionthsPower > 18) return {FrameStep{LongestStepBillionths}, {}};
    std::int64_t billionths = std::stoll(digits);
    for (int i = 0; i < billionthsPower; ++i) billionths *= 10;
    return {FrameStep{std::min(billionths, LongestStepBillionths)}, {}};
}

NightInstants NightFrameInstants(const ObservingParameters& start, std::size_t count, FrameStep step) {
    NightInstants night;
    const std::optional<int> year = WholeWithin(start.year, MethodFirstYear, MethodLastYear);
    const std::optional<int> month = WholeWithin(start.month, 1, 12);
    const std::optional<int> day = month && year ? WholeWithin(start.day, 1, MonthLength(*year, *month)) : std::nullopt;
    // An hour the dialogue would refuse (not a number, or far out) has no count of units.
    if (!day || !HourRange.accepts(start.hour)) {
        night.problem = NightProblem::StartNotCalendarDate;
        return night;
    }
    const Units first = DayIndex({*year, *month, *day}) * UnitsPerDay + HourUnits(start.hour);
    const Units stepUnits = static_cast<Units>(step.billionths) << HourBinaryScale;
    const Units end = DayIndex({MethodLastYear + 1, 1, 1}) * UnitsPerDay;
    for (std::size_t k = 0; k < count; ++k) {
        const Units instant = first + static_cast<Units>(k) * stepUnits;
        // The range's last instant, 24 h of its last day, is inside it.
        if (instant < 0 || instant > end) {
            night.problem = instant < 0 ? NightProblem::BeforeFirstYear : NightProblem::AfterLastYear;
            night.firstOutside = k;
            night.frames.clear();
            return night;
        }
        ObservingParameters frame = start;
        if (k > 0) {
            // Midnight is 0 h of the next day, but at the range's end, where the next day lies
            // outside it, 24 h of the last day, as the dialogue takes that instant.
            const auto dayIndex = static_cast<long>(instant / UnitsPerDay) - (instant == end ? 1 : 0);
            const CalendarDate date = DateOfIndex(dayIndex);
            frame.year = static_cast<float>(date.year);
            frame.month = static_cast<float>(date.month);
            frame.day = static_cast<float>(date.day);
            frame.hour = NearestHour(instant - dayIndex * UnitsPerDay);
        }
        night.frames.push_back(frame);
    }
    return night;
}

}  // namespace zenovar
