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

    // CIRS to the local meridian's frame (x to the meridian on the equator, y east, z the pole),
    // then to north, east and up at the observer's geodetic latitude; after the CIRS matrix.
    double meridian[3][3];
    eraIr(meridian);
    eraRz(frame.astrometry.eral, meridian);
    const double sine = frame.astrometry.sphi, cosine = frame.astrometry.cphi;
    const double horizon[3][3] = {{-sine, 0.0, cosine}, {0.0, 1.0, 0.0}, {cosine, 0.0, sine}};
    double local[3][3];
    eraRxr(const_cast<double(*)[3]>(horizon), meridian, local);
    eraRxr(local, frame.astrometry.bpn, frame.horizonFromGcrs);

    frame.equationOfOrigins = eraEors(npb, s);
    // Greenwich apparent sidereal time as eraGst06a computes it, from the same matrix.
    const double greenwich = eraAnp(earthRotation - frame.equationOfOrigins);
    frame.localSiderealTime = eraAnp(greenwich + eastLongitude) * ERFA_DR2D / 15.0;
    return frame;
}

}  // namespace zenovar
