// The fuzz properties over many generated inputs with a fixed seed, bounded in count, so they
// run in every build of the test suite (the sanitizer build included).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/objects/object_list_fuzz.hpp"

namespace zenovar {
namespace {

// Bytes drawn mostly from what the format gives meaning to, so runs reach deep into numbers,
// separators and records rather than stopping at the first byte; now and then any byte, and
// now and then a long run of one byte for the 255-byte limit.
std::string GeneratedInput(std::mt19937& random) {
    static const std::string meaningful = "0123456789.+-eEdD&HhOo%#!,,,   \r\n\r\n\t";
    std::uniform_int_distribution<int> length(0, 120);
    std::uniform_int_distribution<int> choice(0, 99);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, meaningful.size() - 1);
    std::string bytes;
    const int n = length(random);
    for (int i = 0; i < n; ++i) {
        const int c = choice(random);
        if (c < 80) bytes += meaningful[pick(random)];
        else if (c < 90) bytes += "999,0,0,0,0\r\n";
        else if (c < 98) bytes += static_cast<char>(anyByte(random));
        else bytes += std::string(static_cast<std::size_t>(200 + anyByte(random)), meaningful[pick(random)]);
    }
    return bytes;
}

TEST(ObjectListRandomInput, EveryInputEndsWithAnEndRecordOrAFormatFault) {
    std::mt19937 random(20260101u);
    for (int i = 0; i < 5000; ++i) {
        const std::string bytes = GeneratedInput(random);
        std::string why;
        ASSERT_TRUE(fuzzing::CheckObjectList(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), why))
            << why << " for input " << ::testing::PrintToString(bytes);
    }
}

}  // namespace
}  // namespace zenovar
