#include "astronomy/coordinates.hpp"

#include <cmath>

#include "common/float_functions.hpp"
#include "common/records.hpp"

namespace zenovar {

namespace {

// The arcsine is formed as atan(x / sqrt(1 - x^2)). At |x| = 1, or beyond it by rounding,
// that form divides by zero or takes the root of a negative number; the angle there is
// +-90 degrees, which callers give directly.
bool BeyondArcsineForm(float x) { return 1.0f - x * x <= 0.0f; }
float ArcsineRadians(float x) { return Atan(x / std::sqrt(1.0f - x * x)); }
float RightAngleWithSignOf(float x) { return x > 0.0f ? 90.0f : -90.0f; }

// No float is exactly a quarter turn in radians, so a cosine of 90 degrees is never 0: 90 /
// 57.29578 gives 7.5e-8, and the float beside it nearest pi/2 gives -4.4e-8. The floats
// beyond those give 1.6e-7 and more, so below 2^-23 the angle stands for exactly +-90 degrees.
inline constexpr float QuarterTurnCosine = 1.1920929e-7f;

bool IsQuarterTurnCosine(float cosine) { return std::fabs(cosine) < QuarterTurnCosine; }

// An hour angle so large that hours x 15 overflows (only an object file can give one) is
// first reduced exactly by whole days; the sine and cosine of such an angle are arbitrary
// anyway, this only keeps them finite.
float HourAngleRadians(float hourAngle) {
    float degrees = hourAngle * 15.0f;
    if (!std::isfinite(degrees)) degrees = std::fmod(hourAngle, 24.0f) * 15.0f;
    return degrees / DegreesPerRadian;
}

}  // namespace

void EclipticToEquatorial(float longitude, float latitude, CurrentObject& object) {
    const float lambda = longitude / DegreesPerRadian;
    const float beta = latitude / DegreesPerRadian;
    const float epsilon = Obliquity / DegreesPerRadian;

    const float s = Sin(beta) * Cos(epsilon) +
                    Cos(beta) * Sin(epsilon) * Sin(lambda);
    object.declination =
        BeyondArcsineForm(s) ? RightAngleWithSignOf(s) : ArcsineRadians(s) * DegreesPerRadian;

    const float cosLambda = Cos(lambda);
    const float t = Tan(lambda) * Cos(epsilon) -
                    Tan(beta) * Sin(epsilon) / cosLambda;
    float a = Atan(t) * DegreesPerRadian;

    float quadrant = std::floor(lambda * DegreesPerRadian / 90.0f + 1.0f);
    // At 90 and 270 degrees the radian value can fall on the other side of the quarter turn
    // than its degree value: the tangent then belongs to one quadrant and the floor to the
    // next, which puts the result half a turn off. Take the quadrant from the side the tangent
    // was taken on, which is the sign of the cosine. Away from those two points the cosine's
    // sign always agrees with the floor, so nothing else changes.
    if (quadrant == 1.0f || quadrant == 2.0f) quadrant = cosLambda > 0.0f ? 1.0f : 2.0f;
    else if (quadrant == 3.0f || quadrant == 4.0f) quadrant = cosLambda < 0.0f ? 3.0f : 4.0f;

    if (quadrant == 2.0f || quadrant == 3.0f) a = a + 180.0f;
    else if (quadrant == 4.0f) a = a + 360.0f;
    object.rightAscension = a / 15.0f;
}

void ComputeHourAngle(CurrentObject& object, float localSiderealTime) {
    object.hourAngle = localSiderealTime - object.rightAscension;
    if (object.hourAngle < 0.0f) object.hourAngle = object.hourAngle + 24.0f;
}

LatitudeTerms TermsOfLatitude(float latitude) {
    const float phi = latitude / DegreesPerRadian;
    return {Sin(phi), Cos(phi)};
}

void ComputeAltitude(CurrentObject& object, const LatitudeTerms& latitude) {
    const float d = object.declination / DegreesPerRadian;
    const float h = HourAngleRadians(object.hourAngle);
    const SineAndCosine ofD = SinCos(d);
    const float s = ofD.sine * latitude.sine + ofD.cosine * latitude.cosine * Cos(h);
    if (BeyondArcsineForm(s)) {
        object.altitude = RightAngleWithSignOf(s);
        return;
    }
    // The one conversion to degrees done in double precision, with its own constant.
    object.altitude = static_cast<float>(static_cast<double>(ArcsineRadians(s)) * 57.29577951);
}

float AzimuthFromDirectionCosine(float f, float hourAngle) {
    float g = 1.0f - f * f;
    if (g < 0.0f) g = -g;
    if (g == 0.0f) g = 0.00001f;
    float azimuth = 180.0f - DegreesPerRadian * (Atan(f / std::sqrt(g)) + 1.5708f);
    if (hourAngle > 0.0f && hourAngle < 12.0f) azimuth = 360.0f - azimuth;
    return azimuth;
}

void ComputeAzimuth(CurrentObject& object, const LatitudeTerms& latitude) {
    const float d = object.declination / DegreesPerRadian;
    const float a = object.altitude / DegreesPerRadian;
    const float cosPhi = latitude.cosine;
    const float sinPhi = latitude.sine;
    const SineAndCosine ofA = SinCos(a);
    const float cosA = ofA.cosine;

    if (!IsQuarterTurnCosine(cosPhi) && !IsQuarterTurnCosine(cosA)) {
        const float f = (Sin(d) - sinPhi * ofA.sine) / (cosPhi * cosA);
        object.azimuth = AzimuthFromDirectionCosine(f, object.hourAngle);
        return;
    }

    // An observer at a pole or an object at the zenith or nadir: the cosine form divides by
    // zero there. The direction of the object is still given by its north and east components
    // on the horizon, which need no division; at a pole they give the limit of the cosine form
    // (azimuth 180 plus the hour angle in degrees at the north pole), and an object at the
    // zenith takes the direction it would have just beside it. Only an object exactly on the
    // zenith with no offset at all has no direction; atan2 then gives north or south.
    const float h = HourAngleRadians(object.hourAngle);
    const float north = Sin(d) * cosPhi - Cos(d) * sinPhi * Cos(h);
    const float east = -Cos(d) * Sin(h);
    float azimuth = Atan2(east, north) * DegreesPerRadian;
    if (azimuth < 0.0f) azimuth = azimuth + 360.0f;
    // -0 from atan2, and 360 from adding a full turn to a tiny negative value, are north.
    if (azimuth == 0.0f || !(azimuth < 360.0f)) azimuth = 0.0f;
    object.azimuth = azimuth;
}

}  // namespace zenovar
