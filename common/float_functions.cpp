#include "common/float_functions.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Each function is evaluated in double precision, far more precisely than a float needs, and
// rounded once. The double result y is within |y| * 2^-43 of the exact value (the reduction of
// the argument is exact to far more bits than that, the polynomials are within 2^-45, and a
// handful of double roundings remain); when every value within 2^-40 of
// it rounds to the same float, that float is the correctly rounded result. Otherwise, for about
// one argument in a hundred thousand, the exact value lies close to the midpoint between two
// floats, and it is evaluated again in double-double arithmetic (some 100 bits) to see on which
// side. All of it is plain IEEE double arithmetic, whose results every processor and compiler
// agree on (fused multiply-adds are off for the whole program).

namespace zenovar {

namespace {

// std::bit_cast is missing from the C++ library of some builds (emscripten's among them).
template <typename To, typename From>
To BitCast(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

using Uint128 = unsigned __int128;
using Int128 = __int128;

// ---------------------------------------------------------------------------------------------
// Double-double arithmetic: a value as the unevaluated sum hi + lo, |lo| <= half an ulp of hi.

struct Double2 {
    double hi;
    double lo;
};

Double2 TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

Double2 QuickTwoSum(double a, double b) {  // |a| >= |b| or a == 0
    const double s = a + b;
    return {s, b - (s - a)};
}

Double2 Split(double a) {
    const double c = 134217729.0 * a;  // 2^27 + 1
    const double hi = c - (c - a);
    return {hi, a - hi};
}

Double2 TwoProduct(double a, double b) {
    const double p = a * b;
    const Double2 x = Split(a);
    const Double2 y = Split(b);
    return {p, ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo};
}

Double2 Negate(Double2 a) { return {-a.hi, -a.lo}; }

Double2 Add(Double2 a, Double2 b) {
    Double2 s = TwoSum(a.hi, b.hi);
    const Double2 t = TwoSum(a.lo, b.lo);
    s.lo += t.hi;
    s = QuickTwoSum(s.hi, s.lo);
    s.lo += t.lo;
    return QuickTwoSum(s.hi, s.lo);
}

Double2 Multiply(Double2 a, Double2 b) {
    Double2 p = TwoProduct(a.hi, b.hi);
    p.lo += a.hi * b.lo + a.lo * b.hi;
    return QuickTwoSum(p.hi, p.lo);
}

Double2 Divide(Double2 a, Double2 b) {
    const double q1 = a.hi / b.hi;
    Double2 r = Add(a, Negate(Multiply(b, {q1, 0.0})));
    const double q2 = r.hi / b.hi;
    r = Add(r, Negate(Multiply(b, {q2, 0.0})));
    const double q3 = r.hi / b.hi;
    return Add(QuickTwoSum(q1, q2), {q3, 0.0});
}

Double2 SquareRoot(Double2 a) {  // a > 0
    const double s = std::sqrt(a.hi);
    const Double2 r = Add(a, Negate(TwoProduct(s, s)));
    return QuickTwoSum(s, r.hi / (2.0 * s));
}

// pi/2, pi and pi/4 to some 107 bits.
constexpr Double2 HalfPi = {0x1.921fb54442d18p+0, 0x1.1a62633145c07p-54};
constexpr Double2 Pi = {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53};
constexpr Double2 QuarterPi = {0x1.921fb54442d18p-1, 0x1.1a62633145c07p-55};

// ---------------------------------------------------------------------------------------------
// Rounding to single precision.

constexpr double FastRelativeMargin = 0x1p-40;

// True, with the float in `out`, when every value within the margin of y rounds to one float.
bool RoundsUnambiguously(double y, float& out) {
    const double margin = std::fabs(y) * FastRelativeMargin;
    const float below = static_cast<float>(y - margin);
    const float above = static_cast<float>(y + margin);
    if (below != above) return false;
    out = static_cast<float>(y);
    return true;
}

// The same for a y whose float is normal, read from its bits: the 29 bits a float does not
// keep decide its rounding, the midpoint being 2^28 of them, and the margin is less than
// 2^13 units of the last place of y.
bool NormalRoundsUnambiguously(double y, float& out) {
    const auto dropped = static_cast<std::int64_t>(BitCast<std::uint64_t>(y) & 0x1fffffffu);
    const std::int64_t fromMidpoint = dropped - 0x10000000;
    if (fromMidpoint <= 0x2000 && fromMidpoint >= -0x2000) return false;
    out = static_cast<float>(y);
    return true;
}

// The sign of a - m for a double-double a and a double m near it.
double SideOf(Double2 a, double m) { return (a.hi - m) + a.lo; }

// The float nearest a double-double value: the float nearest its high part, or a neighbour
// when the low part carries the value over the midpoint between them. Midpoints between floats
// are doubles, and a.hi - m is exact near them.
float NearestFloat(Double2 a) {
    const float f = static_cast<float>(a.hi);
    const float up = std::nextafter(f, std::numeric_limits<float>::infinity());
    const float down = std::nextafter(f, -std::numeric_limits<float>::infinity());
    const double midUp = (static_cast<double>(f) + static_cast<double>(up)) * 0.5;
    const double midDown = (static_cast<double>(f) + static_cast<double>(down)) * 0.5;
    if (SideOf(a, midUp) > 0.0) return up;
    if (SideOf(a, midDown) < 0.0) return down;
    return f;
}

// ---------------------------------------------------------------------------------------------
// Argument reduction: |x| = (4n + quadrant + fraction) * pi/2, |fraction| <= 1/2.

// The bits of 2/pi after the binary point, behind 32 zero bits: a window of 128 bits of it
// starting where the float's exponent points gives |x| * 2/pi modulo 4.
constexpr std::uint64_t TwoOverPiBits[6] = {
    0x00000000a2f9836eu, 0x4e441529fc2757d1u, 0xf534ddc0db629599u,
    0x3c439041fe5163abu, 0xdebbc561b7246e3au, 0x424dd2e006492eeau,
};

// Below this the precise evaluation takes the argument as its own reduction.
constexpr float ReductionStart = 0.78125f;

struct Reduced {
    int quadrant;
    Double2 fraction;  // of a quarter turn, in [-1/2, 1/2)
};

// For a finite |x| of ReductionStart or more. |x| = m 2^e with m < 2^24; the bits of 2/pi
// worth 4 or more after multiplying by 2^e contribute whole turns only and are skipped, and the
// 128 bits taken leave an error under m 2^-126 < 2^-102 quarter turns, where no float lies
// nearer than about 2^-30 to a multiple of pi/2.
Reduced Reduce(float magnitude) {
    const std::uint32_t bits = BitCast<std::uint32_t>(magnitude);
    const std::uint64_t m = (bits & 0x7fffffu) | 0x800000u;
    const int e = static_cast<int>(bits >> 23) - 150;
    const int first = e + 30;  // index of the bit of 2/pi worth 2 after the scaling
    const int word = first / 64;
    const int shift = first % 64;
    const std::uint64_t w0 = TwoOverPiBits[word];
    const std::uint64_t w1 = TwoOverPiBits[word + 1];
    const std::uint64_t w2 = TwoOverPiBits[word + 2];
    const std::uint64_t hi = shift == 0 ? w0 : (w0 << shift) | (w1 >> (64 - shift));
    const std::uint64_t lo = shift == 0 ? w1 : (w1 << shift) | (w2 >> (64 - shift));
    const Uint128 window = (static_cast<Uint128>(hi) << 64) | lo;
    const Uint128 product = window * m;  // |x| 2/pi modulo 4, 126 bits after the point

    Reduced out;
    out.quadrant = static_cast<int>(((product >> 126) + ((product >> 125) & 1u)) & 3u);
    const Int128 scaled = static_cast<Int128>(product << 2);  // the fraction times 2^128
    const bool negative = scaled < 0;
    Uint128 a = negative ? -static_cast<Uint128>(scaled) : static_cast<Uint128>(scaled);
    if (a == 0) {
        out.fraction = {0.0, 0.0};
        return out;
    }
    const auto high = static_cast<std::uint64_t>(a >> 64);
    const int leading = high != 0 ? std::countl_zero(high)
                                  : 64 + std::countl_zero(static_cast<std::uint64_t>(a));
    a <<= leading;
    const auto h = static_cast<std::uint64_t>(a >> 64);
    const auto l = static_cast<std::uint64_t>(a);
    const int scale = -64 - leading;  // the shifted high word times 2^scale is the fraction
    const double upper = std::ldexp(static_cast<double>(h & ~std::uint64_t{0x7ff}), scale);
    const double lower = std::ldexp(static_cast<double>(h & 0x7ffu) + static_cast<double>(l) * 0x1p-64, scale);
    const Double2 fraction = QuickTwoSum(upper, lower);
    out.fraction = negative ? Negate(fraction) : fraction;
    return out;
}

// The reduced argument in radians, fast and precise.
double RadiansFast(Double2 fraction) {
    return fraction.hi * HalfPi.hi + (fraction.lo * HalfPi.hi + fraction.hi * HalfPi.lo);
}

// Up to 2^12 the fast evaluation reduces in double: pi/2 in three parts, the first two of 41
// bits, so that k times each is exact for k < 2^12 and |x| - k c1 is exact as well (the two
// lie within a factor of two of each other); the rounding of the last two subtractions and
// the 53 bits of c3 leave |r| 2^-52 and k 2^-137, against no float below 2^12 nearer than
// 2^-30 to a multiple of pi/2.
constexpr float CodyWaiteEnd = 4096.0f;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double HalfPiPart1 = 0x1.921fb54443p+0;
constexpr double HalfPiPart2 = -0x1.73dcb3b39ap-43;
constexpr double HalfPiPart3 = 0x1.45c06e0e68948p-86;

struct FastReduced {
    int quadrant;
    double r;
};

// k is rounded to the nearest whole number by adding 1.5 * 2^52, whose units are whole, and
// read from the low bits of that sum, which keeps the work in the floating-point unit.
FastReduced ReduceFast(float magnitude) {
    const double x = magnitude;
    constexpr double Shifter = 0x1.8p52;
    const double shifted = x * TwoOverPi + Shifter;
    const double k = shifted - Shifter;
    const int quadrant = static_cast<int>(BitCast<std::uint64_t>(shifted) & 3u);
    return {quadrant, ((x - k * HalfPiPart1) - k * HalfPiPart2) - k * HalfPiPart3};
}

Double2 RadiansPrecise(Double2 fraction) { return Multiply(fraction, HalfPi); }

// ---------------------------------------------------------------------------------------------
// Sine and cosine for |r| up to pi/4 and a rounding beyond.

// sin r = r + r^3 P(r^2) and cos r = 1 + r^2 Q(r^2), P and Q of degrees 4 and 5 fitted at
// Chebyshev nodes over r^2 up to (pi/4)^2 in 200-bit arithmetic: within 2^-45 and 2^-51 of
// (sin r - r) / r^3 and (cos r - 1) / r^2, their coefficients rounded to double. The powers are
// grouped in pairs (Estrin's scheme) so that the products do not wait for one another.
double SinFast(double r) {
    const double z = r * r;
    const double z2 = z * z;
    const double p = (-0x1.555555555516bp-3 + z * 0x1.1111110fd3b3cp-7) +
                     z2 * ((-0x1.a019fd9ae7168p-13 + z * 0x1.71d9a9b87993fp-19) + z2 * -0x1.aa283bea75579p-26);
    return r + r * z * p;
}

double CosFast(double r) {
    const double z = r * r;
    const double z2 = z * z;
    const double q = (-0x1.ffffffffffffap-2 + z * 0x1.5555555554134p-5) +
                     z2 * ((-0x1.6c16c1691d3cep-10 + z * 0x1.a019fc7ae6b8bp-16) +
                           z2 * (-0x1.27e0f5440bb64p-22 + z * 0x1.1c063511f828dp-29));
    return 1.0 + z * q;
}

constexpr double PreciseEnough = 0x1p-112;

// The Taylor series summed term by term in double-double until the terms no longer count.
Double2 SeriesPrecise(Double2 first, Double2 r, int firstPower) {
    const Double2 z = Multiply(r, r);
    Double2 sum = first;
    Double2 term = first;
    for (int n = firstPower + 2; std::fabs(term.hi) > PreciseEnough * std::fabs(sum.hi); n += 2) {
        term = Negate(Divide(Multiply(term, z), {static_cast<double>((n - 1) * n), 0.0}));
        sum = Add(sum, term);
    }
    return sum;
}

Double2 SinPrecise(Double2 r) { return SeriesPrecise(r, r, 1); }
Double2 CosPrecise(Double2 r) { return SeriesPrecise({1.0, 0.0}, r, 0); }

// ---------------------------------------------------------------------------------------------
// Arctangent for a >= 0.

// atan c at the middle c of each eighth of the binades from 1/16 to 64, each the double
// nearest it: c = (8 + j + 1/2) / 8 * 2^e for e = -4 to 5, j = 0 to 7.
constexpr double ArctangentOfEighths[80] = {
    0x1.0f99ea71d52a7p-4, 0x1.2f719318a4a9ap-4, 0x1.4f3fd677292fbp-4, 0x1.6f03bdcea4b0dp-4, 0x1.8ebc54478fb28p-4, 0x1.ae68a71c722b8p-4, 0x1.ce07c5c3cca32p-4, 0x1.ed98c2190043bp-4,
    0x1.0e6adccf40882p-3, 0x1.2dcbdb2fba1ffp-3, 0x1.4d087a9da4f17p-3, 0x1.6c1d4898933d9p-3, 0x1.8b06ee2879c29p-3, 0x1.a9c231b403279p-3, 0x1.c84bf8a742e6ep-3, 0x1.e6a148e96ec4dp-3,
    0x1.09dc597d86362p-2, 0x1.278372057ef46p-2, 0x1.44aa436c2af0ap-2, 0x1.614840309cfe2p-2, 0x1.7d5604b63b3f7p-2, 0x1.98cd5454d6b18p-2, 0x1.b3a911da65c6cp-2, 0x1.cde53432c1351p-2,
    0x1.f40dd0b541418p-2, 0x1.1255d9bfbd2a9p-1, 0x1.2958e59308e31p-1, 0x1.3f13fb89e96f4p-1, 0x1.538f57b89061fp-1, 0x1.66d663923e087p-1, 0x1.78f6bbd5d315ep-1, 0x1.89ff5ff57f1f8p-1,
    0x1.a1a25f2c82506p-1, 0x1.bde70ed439fe7p-1, 0x1.d6e57cf4f0acap-1, 0x1.ed0d97c9041c9p-1, 0x1.006132e34d617p+0, 0x1.092ce471853ccp+0, 0x1.110eb007f39f7p+0, 0x1.1825f074030d9p+0,
    0x1.21862f3fade36p+0, 0x1.2c1a241d66dc3p+0, 0x1.34f1fbb19eb09p+0, 0x1.3c6e650b38047p+0, 0x1.42d70411f9ec1p+0, 0x1.4861b4cfbe71p+0, 0x1.4d378c1999a0dp+0, 0x1.51784fa1544bap+0,
    0x1.56f6f33a3e6a7p+0, 0x1.5d013c41adabdp+0, 0x1.61f06c6a92b89p+0, 0x1.660b02c736a06p+0, 0x1.698213a9d5053p+0, 0x1.6c78c7edeb195p+0, 0x1.6f08f07435fecp+0, 0x1.7145eac2088a4p+0,
    0x1.7424de90454d4p+0, 0x1.77467e364f601p+0, 0x1.79d0f3fad1c92p+0, 0x1.7beb396c5699ap+0, 0x1.7daff85a63058p+0, 0x1.7f320a0f9f587p+0, 0x1.807f2112987c7p+0, 0x1.81a16e43f190bp+0,
    0x1.831516233f561p+0, 0x1.84a99fe25186bp+0, 0x1.85f14d43d81bep+0, 0x1.87001c35928d4p+0, 0x1.87e3aa32878aep+0, 0x1.88a58ec949d14p+0, 0x1.894cbdb6bedfcp+0, 0x1.89de605acdbb3p+0,
    0x1.8a98bbf307aa8p+0, 0x1.8b63797517bb5p+0, 0x1.8c079f3350d26p+0, 0x1.8c8f3c9e38564p+0, 0x1.8d0129acd6d1cp+0, 0x1.8d623796f0778p+0, 0x1.8db5e3944965ep+0, 0x1.8dfec478573ap+0
};

// atan a = atan c + atan u, u = (a - c) / (1 + a c), for the c of a's eighth, which leaves
// |u| <= 1/32 (a - c is exact, the two lying in the same binade); below 1/16 u is a itself,
// and above 64 u is 1/a from the quarter turn. The series to u^11 then leaves less than 2^-48.
// The eighth is read from the bits of a, so that only one division remains.
double AtanFast(double a) {
    double base = 0.0;
    double u = a;
    const bool large = a >= 64.0;
    if (large) {
        u = 1.0 / a;
    } else if (a >= 0.0625) {
        const std::uint64_t bits = BitCast<std::uint64_t>(a);
        const int e = static_cast<int>(bits >> 52) - 1023;
        const int j = static_cast<int>(bits >> 49) & 7;
        // a with its mantissa cut after three bits and a half-eighth added
        const double c = BitCast<double>((bits & ~((std::uint64_t{1} << 49) - 1)) | (std::uint64_t{1} << 48));
        base = ArctangentOfEighths[(e + 4) * 8 + j];
        u = (a - c) / (1.0 + a * c);
    }
    const double z = u * u;
    const double z2 = z * z;
    const double series =
        u + u * z * ((-1.0 / 3 + z * (1.0 / 5)) + z2 * ((-1.0 / 7 + z * (1.0 / 9)) + z2 * (-1.0 / 11)));
    const double y = base + series;
    return large ? (HalfPi.hi - y) + HalfPi.lo : y;
}

// Halving the angle until the argument is below 1/32, then the series.
Double2 AtanPrecise(Double2 a) {
    const bool inverted = a.hi > 1.0;
    if (inverted) a = Divide({1.0, 0.0}, a);
    int halvings = 0;
    while (a.hi > 0.03125) {
        a = Divide(a, Add({1.0, 0.0}, SquareRoot(Add({1.0, 0.0}, Multiply(a, a)))));
        ++halvings;
    }
    const Double2 z = Multiply(a, a);
    Double2 sum = a;
    Double2 power = a;
    for (int n = 3; std::fabs(power.hi) > PreciseEnough * std::fabs(sum.hi); n += 2) {
        power = Negate(Multiply(power, z));
        sum = Add(sum, Divide(power, {static_cast<double>(n), 0.0}));
    }
    const double scale = std::ldexp(1.0, halvings);
    sum = {sum.hi * scale, sum.lo * scale};
    return inverted ? Add(HalfPi, Negate(sum)) : sum;
}

// ---------------------------------------------------------------------------------------------

enum class Trig { Sine, Cosine, Tangent };

float QuietNaN() { return std::numeric_limits<float>::quiet_NaN(); }

// sin x = sin r, cos r, -sin r, -cos r in the four quadrants; cos x = cos r, -sin r, -cos r,
// sin r; tan x = tan r, -1 / tan r. The sign of x changes the sign of the sine and the tangent.
template <Trig which>
bool Flips(int quadrant, bool negative) {
    switch (which) {
    case Trig::Sine: return ((quadrant & 2) != 0) != negative;
    case Trig::Cosine: return quadrant == 1 || quadrant == 2;
    case Trig::Tangent: return ((quadrant & 1) != 0) != negative;
    }
    return false;
}

// Both series are evaluated, side by side, and the quadrant picks between them and the sign
// without a branch, which the processor would mispredict half the time.
template <Trig which>
double TrigonometricFast(int quadrant, bool negative, double r) {
    const double pair[2] = {SinFast(r), CosFast(r)};
    const int odd = quadrant & 1;
    double y = 0.0;
    switch (which) {
    case Trig::Sine: y = pair[odd]; break;
    case Trig::Cosine: y = pair[1 - odd]; break;
    case Trig::Tangent: y = pair[odd] / pair[1 - odd]; break;
    }
    const std::uint64_t sign = static_cast<std::uint64_t>(Flips<which>(quadrant, negative)) << 63;
    return BitCast<double>(BitCast<std::uint64_t>(y) ^ sign);
}

template <Trig which>
Double2 TrigonometricPrecise(int quadrant, Double2 r) {
    const bool odd = (quadrant & 1) != 0;
    switch (which) {
    case Trig::Sine: return odd ? CosPrecise(r) : SinPrecise(r);
    case Trig::Cosine: return odd ? SinPrecise(r) : CosPrecise(r);
    case Trig::Tangent: return odd ? Divide(CosPrecise(r), SinPrecise(r)) : Divide(SinPrecise(r), CosPrecise(r));
    }
    return {0.0, 0.0};
}

template <Trig which>
float Trigonometric(float x) {
    const float magnitude = std::fabs(x);
    const bool negative = std::signbit(x);
    FastReduced fast{0, 0.0};
    if (magnitude < CodyWaiteEnd) {
        // sin x and tan x differ from x by less than x^3 / 3 < 2^-26 x, which rounds back to
        // x; cos x likewise to 1.
        if (magnitude < 0x1p-13f) return which == Trig::Cosine ? 1.0f : x;
        fast = ReduceFast(magnitude);
    } else {
        if (std::isnan(x)) return x;
        if (std::isinf(x)) return QuietNaN();
        const Reduced reduced = Reduce(magnitude);
        fast = {reduced.quadrant, RadiansFast(reduced.fraction)};
    }
    float out = 0.0f;
    // Every result here is a normal float: 2^-14 or more for arguments of 2^-13 or more, and no
    // float lies near enough to a multiple of pi/2 to bring one below 2^-126 or beyond 2^127.
    if (NormalRoundsUnambiguously(TrigonometricFast<which>(fast.quadrant, negative, fast.r), out)) return out;

    Reduced reduced{0, {static_cast<double>(magnitude), 0.0}};
    if (magnitude >= ReductionStart) {
        reduced = Reduce(magnitude);
        reduced.fraction = RadiansPrecise(reduced.fraction);
    }
    const Double2 yp = TrigonometricPrecise<which>(reduced.quadrant, reduced.fraction);
    return NearestFloat(Flips<which>(reduced.quadrant, negative) ? Negate(yp) : yp);
}

}  // namespace

float Sin(float x) { return Trigonometric<Trig::Sine>(x); }
float Cos(float x) { return Trigonometric<Trig::Cosine>(x); }
float Tan(float x) { return Trigonometric<Trig::Tangent>(x); }

SineAndCosine SinCos(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude < CodyWaiteEnd && magnitude >= 0x1p-13f) {
        const FastReduced fast = ReduceFast(magnitude);
        const bool negative = std::signbit(x);
        float sine = 0.0f;
        float cosine = 0.0f;
        if (NormalRoundsUnambiguously(TrigonometricFast<Trig::Sine>(fast.quadrant, negative, fast.r), sine) &&
            NormalRoundsUnambiguously(TrigonometricFast<Trig::Cosine>(fast.quadrant, negative, fast.r), cosine)) {
            return {sine, cosine};
        }
    }
    return {Sin(x), Cos(x)};
}

float Atan(float x) {
    if (std::isnan(x)) return x;
    const float magnitude = std::fabs(x);
    // atan x differs from x by less than x^3 / 3 < 2^-27 x, which rounds back to x.
    if (magnitude < 0x1p-13f) return x;
    float out = 0.0f;
    if (std::isinf(x)) {
        out = NearestFloat(HalfPi);
    } else {
        const double y = AtanFast(magnitude);  // 2^-14 or more
        if (!NormalRoundsUnambiguously(y, out)) out = NearestFloat(AtanPrecise({magnitude, 0.0}));
    }
    return std::copysign(out, x);
}

float Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const bool negative = std::signbit(y);
    const bool left = std::signbit(x);  // -0 counts as the left half as well
    float out = 0.0f;
    if (y == 0.0f) {
        out = left ? NearestFloat(Pi) : 0.0f;
    } else if (std::isinf(y)) {
        out = std::isinf(x) ? NearestFloat(left ? Add(Pi, Negate(QuarterPi)) : QuarterPi) : NearestFloat(HalfPi);
    } else if (x == 0.0f) {
        out = NearestFloat(HalfPi);
    } else if (std::isinf(x)) {
        out = left ? NearestFloat(Pi) : 0.0f;
    } else {
        // Within 45 degrees of the x axis the angle is atan(|y| / |x|) from it, otherwise
        // atan(|x| / |y|) from the y axis; the quotient of two floats is a normal double.
        const double ay = std::fabs(static_cast<double>(y));
        const double ax = std::fabs(static_cast<double>(x));
        const bool nearXAxis = ay <= ax;
        const double w = nearXAxis ? AtanFast(ay / ax) : AtanFast(ax / ay);
        double angle = 0.0;
        if (nearXAxis) {
            angle = left ? (Pi.hi - w) + Pi.lo : w;
        } else {
            angle = left ? (HalfPi.hi + w) + HalfPi.lo : (HalfPi.hi - w) + HalfPi.lo;
        }
        if (!RoundsUnambiguously(angle, out)) {
            const Double2 ratio = nearXAxis ? Divide({ay, 0.0}, {ax, 0.0}) : Divide({ax, 0.0}, {ay, 0.0});
            const Double2 wp = AtanPrecise(ratio);
            Double2 precise = wp;
            if (nearXAxis) {
                if (left) precise = Add(Pi, Negate(wp));
            } else {
                precise = left ? Add(HalfPi, wp) : Add(HalfPi, Negate(wp));
            }
            out = NearestFloat(precise);
        }
    }
    return negative ? -out : out;
}

}  // namespace zenovar
