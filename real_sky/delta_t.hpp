#pragma once
// TT - UT for an instant of Universal Time, in seconds.
namespace zenovar {

// Reads the UT Julian date (two parts); writes nothing.
double DeltaTSeconds(double julianDayUt, double dayFractionUt);

// Espenak and Meeus's polynomial alone at a decimal year; reads and writes nothing else.
double DeltaTPolynomialSeconds(double decimalYear);

}  // namespace zenovar
