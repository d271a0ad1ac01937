#pragma once
// Where a body or a star is seen from the frame's observer.
#include "real_sky/observer_frame.hpp"
#include "real_sky/real_records.hpp"

namespace zenovar {

// Body entry (as BodyBarycentric numbers them, never the Earth's) as seen: light time,
// aberration by the observer's whole motion, precession and nutation, the observer's place on
// the Earth (parallax), refraction. Reads frame; returns the position.
RealPosition PlaceRealBody(const ObserverFrame& frame, int entry);

// A star of the J2000 equator and equinox without proper motion or parallax, right ascension in
// hours and declination in degrees, as seen. Reads frame; returns the position.
RealPosition PlaceRealStar(const ObserverFrame& frame, double rightAscension, double declination);

// The same star's azimuth (degrees from north through east) and refracted altitude alone,
// through the frame's one matrix: the same places as PlaceRealStar's to far below a
// milliarcsecond, at a fraction of the cost, for the catalogue of every chart. Reads frame;
// writes azimuth and altitude.
void RealStarHorizontal(const ObserverFrame& frame, double rightAscension, double declination, double& azimuth,
                        double& altitude);

}  // namespace zenovar
