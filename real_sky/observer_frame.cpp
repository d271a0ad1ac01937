#include "real_sky/observer_frame.hpp"

#include "real_sky/real_instant.hpp"

namespace zenovar {

ObserverFrame PrepareObserverFrame(const RealInstant& instant, const RealPlace& place) {
    ObserverFrame frame;
    TerrestrialTime(instant, frame.ttJulianDay, frame.ttDayFraction);
    // TDB differs from TT by under 2 ms: taken as TT throughout. eraEpv00 warns outside 1900 to
    // 2100 and still computes; its error there stays far under the chart's pixel.
    eraEpv00(frame.ttJulianDay, frame.ttDayFraction, frame.earthHeliocentric, frame.earthBarycentric);

    double npb[3][3];
    eraPnm06a(frame.ttJulianDay, frame.ttDayFraction, npb);
    double x = 0.0, y = 0.0;
    eraBpn2xy(npb, &x, &y);
    const double s = eraS06(frame.ttJulianDay, frame.ttDayFraction, x, y);
    const double earthRotation = eraEra00(instant.julianDayUt, instant.dayFractionUt);
    const double eastLongitude = -place.westLongitude * ERFA_DD2R;
    const double latitude = place.latitude * ERFA_DD2R;
    // Sea level, no polar motion (under half an arc second), refraction applied apart.
    eraApco(frame.ttJulianDay, frame.ttDayFraction, frame.earthBarycentric, frame.earthHeliocentric[0], x, y, s,
            earthRotation, eastLongitude, latitude, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, &frame.astrometry);
    eraAper(earthRotation, &frame.astrometry);

    frame.equationOfOrigins = eraEors(npb, s);
    const double greenwich = eraGst06a(instant.julianDayUt, instant.dayFractionUt, frame.ttJulianDay,
                                       frame.ttDayFraction);
    frame.localSiderealTime = eraAnp(greenwich + eastLongitude) * ERFA_DR2D / 15.0;
    return frame;
}

}  // namespace zenovar
