#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "places/zone_names.hpp"
#include "tests/support/temp_folder.hpp"

namespace zenovar {
namespace {

// A few lines in the form of tzdata's compact source: rules and zones, which name nothing
// else, and link lines "L TARGET ALIAS". The links are copied from Debian's tzdata 2025b
// tzdata.zi, except Test/Older -> Test/Old -> Asia/Kolkata, a made-up chain, and Test/Loop,
// linked to itself.
constexpr const char* kFixture =
    "# version 2025b\n"
    "# L Not/AComment America/Denver\n"
    "R u 1918 1919 - Mar lastSu 2 1 D\n"
    "Z America/Denver -6:59:56 - LMT 1883 N 18 19u\n"
    "-7 u M%sT\n"
    "Z Asia/Kolkata 5:53:28 - LMT 1854 Jun 28\n"
    "5:30 - IST\n"
    "Z Etc/UTC 0 - UTC\n"
    "L America/Denver US/Mountain\n"
    "L America/Denver America/Shiprock\n"
    "L Asia/Kolkata Asia/Calcutta\n"
    "L Etc/UTC UTC\n"
    "L Asia/Kolkata Test/Old\n"
    "L Test/Old Test/Older\n"
    "L Test/Loop Test/Loop\n";

TEST(CanonicalZoneName, FollowsTheLinkLines) {
    const testing::TempFolder folder;
    const std::string links = folder.write("tzdata.zi", kFixture);
    const struct {
        const char* given;
        const char* canonical;
    } cases[] = {
        {"US/Mountain", "America/Denver"},
        {"America/Shiprock", "America/Denver"},
        {"Asia/Calcutta", "Asia/Kolkata"},
        {"UTC", "Etc/UTC"},                 // a target outside zone1970.tab, kept as tzdata writes it
        {"Test/Older", "Asia/Kolkata"},     // a link to a link
        {"America/Denver", "America/Denver"},  // already a zone
        {"Asia/Kolkata", "Asia/Kolkata"},
        {"Not/AComment", "Not/AComment"},   // a commented line is no link
        {"Mars/Olympus", "Mars/Olympus"},   // unknown: left for the zone's loading to refuse
        {"Test/Loop", "Test/Loop"},
        {"us/mountain", "us/mountain"},     // tzdata's names keep their letter case
    };
    for (const auto& c : cases) EXPECT_EQ(CanonicalZoneName(c.given, links), c.canonical) << c.given;
}

TEST(CanonicalZoneName, AMissingFileLeavesTheNameAsGiven) {
    const testing::TempFolder folder;
    EXPECT_EQ(CanonicalZoneName("US/Mountain", (folder.path() / "tzdata.zi").string()), "US/Mountain");
}

// The installed tzdata: both of these are backward links there ("L America/Denver US/Mountain",
// "L Asia/Kolkata Asia/Calcutta").
TEST(CanonicalZoneName, TheSystemsZoneData) {
    if (!std::filesystem::exists(kSystemZoneLinks)) GTEST_SKIP() << kSystemZoneLinks << " is not installed";
    EXPECT_EQ(CanonicalZoneName("US/Mountain"), "America/Denver");
    EXPECT_EQ(CanonicalZoneName("Asia/Calcutta"), "Asia/Kolkata");
    EXPECT_EQ(CanonicalZoneName("America/Denver"), "America/Denver");
}

}  // namespace
}  // namespace zenovar
