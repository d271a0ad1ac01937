#pragma once
// The single-precision functions the computations call, each correctly rounded: the float
// nearest the exact value of the function at the float given. C libraries differ from one
// another (and a library from itself on another processor) in the last bit of their own, which
// would move a mark on the chart or a digit in the report; these give the same bits in every
// build. Square root, floor, fmod and the like are exact or correctly rounded by IEEE rules
// already and need no counterpart here.
namespace zenovar {

float Sin(float x);
float Cos(float x);
float Tan(float x);
// The two of one argument at the cost of about one.
struct SineAndCosine {
    float sine;
    float cosine;
};
SineAndCosine SinCos(float x);

float Atan(float x);
float Atan2(float y, float x);  // the angle of the point (x, y), with the C library's signs

}  // namespace zenovar
