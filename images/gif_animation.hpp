#pragma once
// A run of charts as one animated GIF (giflib): 640 x 480 frames, the rows of the 4:3 picture
// (see AspectImageHeight), set pixels light on black, a fixed delay between frames, looping
// for ever. Each frame after the first holds only the rectangle that changed since the last.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "images/bitmap_encodings.hpp"
#include "platform/graphics_screen.hpp"

namespace zenovar {

// GIF counts a frame's delay in hundredths of a second, in 16 bits: the delays it can hold, in
// milliseconds, are the multiples of GifDelayStep up to LongestGifDelay.
inline constexpr int GifDelayStep = 10;
inline constexpr int LongestGifDelay = 65535 * GifDelayStep;

class GifAnimation {
public:
    // The delay in hundredths of a second, GIF's unit: 1 to LongestGifDelay / GifDelayStep;
    // the set pixels white on black, or black on white for paper. The bytes are kept, for
    // finish() to return.
    GifAnimation(int delayCentiseconds, PictureColours colours);
    // The same bytes written to `out` as they are made, the header at once and each frame as
    // it is added, so that memory does not grow with the frames; `out` is the caller's, to
    // flush and close. A failed write throws std::runtime_error with the system's words.
    GifAnimation(int delayCentiseconds, PictureColours colours, std::FILE* out);
    ~GifAnimation();
    GifAnimation(const GifAnimation&) = delete;
    GifAnimation& operator=(const GifAnimation&) = delete;

    // Appends the screen as the next frame. Throws std::runtime_error with giflib's message.
    void add(const GraphicsScreen& screen);
    // The file's bytes, the trailer written (to `out`, for an animation written there, and
    // then the text is empty); no frame can be added afterwards.
    std::string finish();

private:
    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    int delay_;
    // What the frames so far leave on the canvas, a byte a pixel; empty before the first.
    std::vector<unsigned char> shown_;
};

}  // namespace zenovar
