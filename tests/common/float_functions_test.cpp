#include "common/float_functions.hpp"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

// Every result is compared with MPFR's, rounded to the nearest float: MPFR evaluates each
// function with as many bits as it takes to round correctly, at 24 bits of precision with the
// exponent range of single precision and its subnormals, which is the float nearest the exact
// value. The comparison is of the bits, so the sign of a zero counts.

namespace zenovar {
namespace {

enum class Function { Sin, Cos, Tan, Atan };

class CorrectlyRounded {
public:
    CorrectlyRounded() {
        mpfr_set_emin(-148);
        mpfr_set_emax(128);
        mpfr_inits2(24, in_, other_, out_, static_cast<mpfr_ptr>(nullptr));
    }
    ~CorrectlyRounded() { mpfr_clears(in_, other_, out_, static_cast<mpfr_ptr>(nullptr)); }
    CorrectlyRounded(const CorrectlyRounded&) = delete;
    CorrectlyRounded& operator=(const CorrectlyRounded&) = delete;

    float operator()(Function f, float x) {
        mpfr_set_flt(in_, x, MPFR_RNDN);
        int ternary = 0;
        switch (f) {
        case Function::Sin: ternary = mpfr_sin(out_, in_, MPFR_RNDN); break;
        case Function::Cos: ternary = mpfr_cos(out_, in_, MPFR_RNDN); break;
        case Function::Tan: ternary = mpfr_tan(out_, in_, MPFR_RNDN); break;
        case Function::Atan: ternary = mpfr_atan(out_, in_, MPFR_RNDN); break;
        }
        return Finish(ternary);
    }

    float atan2(float y, float x) {
        mpfr_set_flt(in_, y, MPFR_RNDN);
        mpfr_set_flt(other_, x, MPFR_RNDN);
        return Finish(mpfr_atan2(out_, in_, other_, MPFR_RNDN));
    }

private:
    float Finish(int ternary) {
        ternary = mpfr_subnormalize(out_, ternary, MPFR_RNDN);
        return mpfr_get_flt(out_, MPFR_RNDN);
    }

    mpfr_t in_, other_, out_;
};

float Ours(Function f, float x) {
    switch (f) {
    case Function::Sin: return Sin(x);
    case Function::Cos: return Cos(x);
    case Function::Tan: return Tan(x);
    case Function::Atan: return Atan(x);
    }
    return 0.0f;
}

const char* Name(Function f) {
    switch (f) {
    case Function::Sin: return "Sin";
    case Function::Cos: return "Cos";
    case Function::Tan: return "Tan";
    case Function::Atan: return "Atan";
    }
    return "";
}

constexpr Function AllFunctions[] = {Function::Sin, Function::Cos, Function::Tan, Function::Atan};

std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

bool SameResult(float a, float b) { return Bits(a) == Bits(b) || (std::isnan(a) && std::isnan(b)); }

// Counts the arguments where a function differs from the reference, reporting the first few.
void ExpectAllCorrectlyRounded(const std::vector<float>& arguments) {
    CorrectlyRounded reference;
    for (const Function f : AllFunctions) {
        int wrong = 0;
        for (const float x : arguments) {
            const float ours = Ours(f, x);
            const float exact = reference(f, x);
            if (!SameResult(ours, exact) && ++wrong <= 5) {
                ADD_FAILURE() << Name(f) << "(" << std::hexfloat << x << ") = " << ours << ", correctly rounded "
                              << exact;
            }
        }
        EXPECT_EQ(wrong, 0) << Name(f) << " over " << arguments.size() << " arguments";
    }
}

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

TEST(FloatFunctions, SpecialArgumentsAndTheEdgesOfTheRange) {
    const float edges[] = {
        0.0f, -0.0f, Infinity, -Infinity, NaN,
        std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(), std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
        // Either side of the shortcuts for tiny arguments and of the ways of reducing.
        0x1p-13f, std::nextafter(0x1p-13f, 0.0f), -0x1p-13f, 0.78125f, std::nextafter(0.78125f, 0.0f),
        0.785398185f, 0.785398126f, 4096.0f, std::nextafter(4096.0f, 0.0f), -4096.0f,
        // The float nearest pi/2, pi, 3 pi/2 and 2 pi, and huge arguments a program can reach.
        1.57079637f, 3.14159274f, 4.71238899f, 6.28318548f, 1e30f, -1e30f, 1e38f, 3.0e9f, 16777216.0f,
        // Atan's change of form at 1/16 and 64, and its quarter turn.
        0.0625f, std::nextafter(0.0625f, 0.0f), 64.0f, std::nextafter(64.0f, 0.0f), 1.0f, -1.0f, 1e8f, -1e20f,
    };
    ExpectAllCorrectlyRounded(std::vector<float>(std::begin(edges), std::end(edges)));

    EXPECT_EQ(Bits(Sin(-0.0f)), Bits(-0.0f));
    EXPECT_EQ(Bits(Tan(-0.0f)), Bits(-0.0f));
    EXPECT_EQ(Bits(Atan(-0.0f)), Bits(-0.0f));
    EXPECT_EQ(Cos(-0.0f), 1.0f);
    for (const float x : {Infinity, -Infinity, NaN}) {
        EXPECT_TRUE(std::isnan(Sin(x)));
        EXPECT_TRUE(std::isnan(Cos(x)));
        EXPECT_TRUE(std::isnan(Tan(x)));
    }
    EXPECT_EQ(Atan(Infinity), 1.57079637f);  // pi/2 rounded to the nearest float
    EXPECT_EQ(Atan(-Infinity), -1.57079637f);
}

// Every bit pattern is as likely as any other, which spreads the arguments evenly over the
// exponents: subnormals, huge arguments and everything between.
TEST(FloatFunctions, RandomBitPatterns) {
    std::mt19937 random(15u);
    std::vector<float> arguments;
    for (int i = 0; i < 150000; ++i) arguments.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    ExpectAllCorrectlyRounded(arguments);
}

// The arguments of the computations: angles in radians of a few turns, densely.
TEST(FloatFunctions, ArgumentsOfAFewTurns) {
    std::mt19937 random(1985u);
    std::uniform_real_distribution<float> turns(-20.0f, 20.0f);
    std::uniform_real_distribution<float> wide(-5000.0f, 5000.0f);
    std::vector<float> arguments;
    for (int i = 0; i < 150000; ++i) arguments.push_back(turns(random));
    for (int i = 0; i < 50000; ++i) arguments.push_back(wide(random));
    ExpectAllCorrectlyRounded(arguments);
}

// Near a multiple of pi/2 the reduced argument loses its leading bits to cancellation; the
// hundred floats around k pi/2, for k up to 300, just below 2^18 and at multiples of 2^20,
// test that the reduction keeps enough of them.
TEST(FloatFunctions, ArgumentsNearMultiplesOfAQuarterTurn) {
    std::vector<float> arguments;
    auto around = [&](double centre) {
        float x = static_cast<float>(centre);
        for (int i = 0; i < 50; ++i) x = std::nextafter(x, 0.0f);
        for (int i = 0; i < 100; ++i) {
            arguments.push_back(x);
            x = std::nextafter(x, Infinity);
        }
    };
    const double quarterTurn = 1.5707963267948966;
    for (int k = 1; k <= 300; ++k) around(k * quarterTurn);
    for (int k = 1; k <= 300; ++k) around(static_cast<double>((1 << 18) - k) * quarterTurn);
    for (int k = 1; k <= 100; ++k) around(static_cast<double>(k) * 1048576.0 * quarterTurn);
    ExpectAllCorrectlyRounded(arguments);
}

// For each function the twelve floats whose exact results lie nearest the midpoint between two
// floats, found by evaluating every float from 2^-13 up in extended precision: between 2^-50
// and 2^-56 of the result from it, where an evaluation in double precision alone cannot tell
// the side. cos 2^-12 = 1 - 2^-25 + 2^-50 / 24 is one: just above the midpoint below 1.
const float HardestForSin[] = {
    0x1.487e0cp+103f, 0x1.33333p+13f, 0x1.95f654p+44f, 0x1.524856p+80f,
    0x1.e35bc6p+7f, 0x1.a3eda6p+116f, 0x1.8d9d8p+73f, 0x1.b559b6p+117f,
    0x1.411b04p+63f, 0x1.6ad26ep+32f, 0x1.5bad12p+60f, 0x1.e7061ep-2f,
};
const float HardestForCos[] = {
    0x1.2b9622p+67f, 0x1.3170fp+63f, 0x1.887814p+51f, 0x1.96344ep+117f,
    0x1.119ae6p+115f, 0x1.20ffccp-7f, 0x1.e072ecp+67f, 0x1.4555p+51f,
    0x1p-12f, 0x1.a8872ap-11f, 0x1.8f219cp+5f, 0x1.ca46bap+44f,
};
const float HardestForTan[] = {
    0x1.fa6748p+64f, 0x1.b0e75cp+59f, 0x1.296846p+111f, 0x1.78b08cp+11f,
    0x1.5ce84cp+124f, 0x1.02e9bap+2f, 0x1.b0a5fp+47f, 0x1.ccfeb2p+2f,
    0x1.3c110ap+11f, 0x1.3240bcp-3f, 0x1.9b44d6p+112f, 0x1.31a584p+118f,
};
const float HardestForAtan[] = {
    0x1.1ad646p-4f, 0x1.f83792p-9f, 0x1.ac6ff4p-10f, 0x1.e00a3p+25f,
    0x1.e00a2ep+25f, 0x1.6afe3ap+1f, 0x1.4f7476p-11f, 0x1.588696p-10f,
    0x1.c0db62p-2f, 0x1.721ee4p+18f, 0x1.46cf46p+21f, 0x1.e00a32p+25f,
};

TEST(FloatFunctions, TheHardestCasesToRound) {
    std::vector<float> hardest;
    for (const auto& list : {std::vector<float>(std::begin(HardestForSin), std::end(HardestForSin)),
                             std::vector<float>(std::begin(HardestForCos), std::end(HardestForCos)),
                             std::vector<float>(std::begin(HardestForTan), std::end(HardestForTan)),
                             std::vector<float>(std::begin(HardestForAtan), std::end(HardestForAtan))}) {
        hardest.insert(hardest.end(), list.begin(), list.end());
    }
    ExpectAllCorrectlyRounded(hardest);
}

// atan2(t 2^k, 2^k) is atan t exactly, so atan's hardest cases are atan2's too, at any scale.
TEST(FloatFunctions, Atan2AtTheHardestCasesOfAtan) {
    CorrectlyRounded reference;
    for (const float t : HardestForAtan) {
        for (const float scale : {1.0f, 0x1p-60f, 0x1p60f}) {
            const float y = t * scale;
            const float x = scale;
            EXPECT_EQ(Bits(Atan2(y, x)), Bits(reference.atan2(y, x))) << std::hexfloat << y << ", " << x;
        }
    }
}

TEST(FloatFunctions, SineAndCosineTogetherAreTheTwoAlone) {
    std::mt19937 random(22u);
    std::uniform_real_distribution<float> turns(-20.0f, 20.0f);
    for (int i = 0; i < 100000; ++i) {
        const float x = i % 2 == 0 ? turns(random) : std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        const SineAndCosine both = SinCos(x);
        ASSERT_TRUE(SameResult(both.sine, Sin(x))) << std::hexfloat << x;
        ASSERT_TRUE(SameResult(both.cosine, Cos(x))) << std::hexfloat << x;
    }
}

TEST(FloatFunctions, Atan2InEveryQuadrantAndAtItsSpecialValues) {
    CorrectlyRounded reference;
    std::vector<std::pair<float, float>> points;
    const float specials[] = {0.0f, -0.0f, Infinity, -Infinity, NaN, 1.0f, -1.0f, 3.5f, -1e-40f, 1e38f};
    for (const float y : specials) {
        for (const float x : specials) points.emplace_back(y, x);
    }
    std::mt19937 random(1974u);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (int i = 0; i < 100000; ++i) points.emplace_back(unit(random), unit(random));
    for (int i = 0; i < 100000; ++i) {
        points.emplace_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())),
                            std::bit_cast<float>(static_cast<std::uint32_t>(random())));
    }
    int wrong = 0;
    for (const auto& [y, x] : points) {
        const float ours = Atan2(y, x);
        const float exact = reference.atan2(y, x);
        if (!SameResult(ours, exact) && ++wrong <= 5) {
            ADD_FAILURE() << "Atan2(" << std::hexfloat << y << ", " << x << ") = " << ours << ", correctly rounded "
                          << exact;
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace zenovar
