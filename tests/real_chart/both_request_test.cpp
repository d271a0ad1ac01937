#include "real_chart/both_request.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "real_sky/real_instant.hpp"
#include "tests/support/parameters_at.hpp"

namespace zenovar {
namespace {

ObservingParameters Values(float year, float month, float day, float hour, float west, float latitude) {
    return testing::ParametersAt(year, month, day, hour, west, latitude, "S", 2.0f);
}

// 1985 March 1 0 h UT by hand: 2000 January 1 0 h is JD 2451544.5; from 1985 March 1 to 1986
// January 1 are 306 days (31+30+31+30+31+31+30+31+30+31), then 14 years of 365 days and the
// leap days of 1988, 1992 and 1996: 5419 days in all, so JD 2446125.5.
TEST(BothRequest, TheChartsValuesAsTheToolReadsThemTyped) {
    const BothRequest both = BothRequestOf(Values(1985.0f, 3.0f, 1.0f, 22.0f, 80.0f, 40.0f));
    ASSERT_TRUE(both.request.has_value()) << both.refusal;
    EXPECT_TRUE(both.refusal.empty());
    EXPECT_EQ(both.request->choice, SkyChoice::Both);
    EXPECT_EQ(both.request->instant.julianDayUt, 2446125.5);
    EXPECT_DOUBLE_EQ(both.request->instant.dayFractionUt, 22.0 / 24.0);
    EXPECT_EQ(both.request->place.westLongitude, 80.0);
    EXPECT_EQ(both.request->place.latitude, 40.0);
}

// A value typed as 21.3 is held as the float nearest to it; the tool reads the text "21.3" as
// the double 21.3, and so must the page's chart of the same values, not the float widened
// (21.299999237...).
TEST(BothRequest, ADecimalIsTheNumberTypedNotTheFloatWidened) {
    const BothRequest both = BothRequestOf(Values(1985.0f, 3.0f, 1.0f, 21.3f, 74.3f, -33.9f));
    ASSERT_TRUE(both.request.has_value()) << both.refusal;
    const auto typed = RealInstantAt(1985, 3, 1, 21.3);
    ASSERT_TRUE(typed.has_value());
    EXPECT_EQ(both.request->instant.dayFractionUt, typed->dayFractionUt);
    EXPECT_NE(both.request->instant.dayFractionUt, RealInstantAt(1985, 3, 1, static_cast<double>(21.3f))->dayFractionUt);
    EXPECT_EQ(both.request->place.westLongitude, 74.3);
    EXPECT_NE(both.request->place.westLongitude, static_cast<double>(74.3f));
    EXPECT_EQ(both.request->place.latitude, -33.9);
}

struct RefusedCase {
    float year, month, day;
    const char* why;  // a word the reason must hold
};

TEST(BothRequest, NoneForADateThatIsNoWholeDayOfTheCalendar) {
    const RefusedCase cases[] = {
        {1985.0f, 3.0f, 1.5f, "whole"},     // a fraction of a day, which --sky both refuses
        {1985.0f, 2.5f, 1.0f, "whole"},
        {1985.5f, 3.0f, 1.0f, "whole"},
        {1985.0f, 2.0f, 29.0f, "calendar"},  // 1985 is no leap year
        {1985.0f, 4.0f, 31.0f, "calendar"},
        {1799.0f, 12.0f, 31.0f, "1800"},     // before the real sky's years
        {1e30f, 3.0f, 1.0f, "calendar"},     // whole, but far beyond any int
        {1985.0f, -1e30f, 1.0f, "calendar"},
        {1985.0f, 3.0f, 1e30f, "calendar"},
        {1985.0f, 3.0f, std::numeric_limits<float>::infinity(), "calendar"},
    };
    for (const RefusedCase& c : cases) {
        const BothRequest both = BothRequestOf(Values(c.year, c.month, c.day, 12.0f, 80.0f, 40.0f));
        EXPECT_FALSE(both.request.has_value()) << c.year << "-" << c.month << "-" << c.day;
        EXPECT_NE(both.refusal.find(c.why), std::string::npos) << both.refusal;
    }
}

}  // namespace
}  // namespace zenovar
