// Checks Sin, Cos, Tan and Atan at every float against correctly rounded references:
//   build/bin/float_functions_exhaustive [threads]
// The C library's long double functions (64 bits on x86) give the reference wherever their
// result is far from a rounding midpoint between two floats; nearer than 2^-56 to one, and
// wherever a result differs, MPFR decides. Prints one line per function and fails on any
// difference. Some minutes on all cores.
#include "common/float_functions.hpp"

#include <mpfr.h>

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace zenovar;

// The function index 0 to 3 must mean the same in Names, in the switch of Reference and in the
// arrays ours and extended.
constexpr int Functions = 4;
const char* const Names[Functions] = {"Sin", "Cos", "Tan", "Atan"};

// The 24-bit precision is that of a float's significand. Each call overwrites in and out, so an
// instance must not be shared between threads, and a copy would clear the same numbers twice.
struct Reference {
    Reference() { mpfr_inits2(24, in, out, static_cast<mpfr_ptr>(nullptr)); }
    ~Reference() { mpfr_clears(in, out, static_cast<mpfr_ptr>(nullptr)); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    float operator()(int f, float x) {
        mpfr_set_flt(in, x, MPFR_RNDN);
        int t = 0;
        switch (f) {
        case 0: t = mpfr_sin(out, in, MPFR_RNDN); break;
        case 1: t = mpfr_cos(out, in, MPFR_RNDN); break;
        case 2: t = mpfr_tan(out, in, MPFR_RNDN); break;
        default: t = mpfr_atan(out, in, MPFR_RNDN); break;
        }
        mpfr_subnormalize(out, t, MPFR_RNDN);
        return mpfr_get_flt(out, MPFR_RNDN);
    }
    mpfr_t in, out;
};

bool NearMidpoint(long double v) {
    // If the two ends of the interval round to different floats, a midpoint lies between them and
    // v cannot settle the side. A NaN compares unequal to itself and so also counts as near.
    const long double margin = std::fabs(v) * 0x1p-56L;
    return static_cast<float>(v - margin) != static_cast<float>(v + margin);
}

bool Same(float a, float b) {
    // Comparing bits tells -0 from +0, which == would not; any two NaNs count as the same,
    // whatever their bits.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b) || (std::isnan(a) && std::isnan(b));
}

}  // namespace

int main(int argc, char** argv) {
    mpfr_set_emin(-148);
    mpfr_set_emax(128);
    const unsigned hardware = std::thread::hardware_concurrency();
    const int threads = argc > 1 ? std::atoi(argv[1]) : static_cast<int>(hardware == 0 ? 1 : hardware);
    std::atomic<long> wrong[Functions] = {};
    std::atomic<long> byMpfr{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            Reference reference;
            // Worker t takes every threads-th bit pattern: with 8 threads, worker 3 checks 3, 11,
            // 19 and so on, so no pattern is checked twice. The counter has 64 bits because a
            // 32-bit one would wrap before reaching 2^32 and never end.
            for (std::uint64_t b = static_cast<std::uint64_t>(t); b < (std::uint64_t{1} << 32);
                 b += static_cast<std::uint64_t>(threads)) {
                const float x = std::bit_cast<float>(static_cast<std::uint32_t>(b));
                if (std::isnan(x)) continue;
                const long double lx = x;
                const float ours[Functions] = {Sin(x), Cos(x), Tan(x), Atan(x)};
                const long double extended[Functions] = {std::sin(lx), std::cos(lx), std::tan(lx), std::atan(lx)};
                for (int f = 0; f < Functions; ++f) {
                    float expected = 0.0f;
                    if (std::isinf(x) || NearMidpoint(extended[f])) {
                        expected = reference(f, x);
                        ++byMpfr;
                    } else {
                        expected = static_cast<float>(extended[f]);
                    }
                    // A mismatch counts only if MPFR disagrees as well; these second opinions are
                    // not added to byMpfr.
                    if (!Same(ours[f], expected) && !Same(ours[f], reference(f, x))) {
                        // The atomic increment is shared by the workers, so at most ten lines per
                        // function are printed in total.
                        if (++wrong[f] <= 10) std::printf("%s(%a) = %a, correctly rounded %a\n", Names[f], x, ours[f], reference(f, x));
                    }
                }
            }
        });
    }
    for (auto& worker : workers) worker.join();
    long total = 0;
    for (int f = 0; f < Functions; ++f) {
        std::printf("%s: every float, %ld not correctly rounded\n", Names[f], wrong[f].load());
        total += wrong[f].load();
    }
    std::printf("(%ld results decided by MPFR)\n", byMpfr.load());
    return total == 0 ? 0 : 1;
}
