#pragma once
// An animated GIF read back with giflib's decoder, each frame composed over what the frames
// before it left, as a viewer shows them. The test program links giflib.
#include <gif_lib.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace zenovar::testing {

// One picture of the whole canvas: a byte a pixel, 1 where it is white.
using GifCanvas = std::vector<unsigned char>;

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;  // the frame's own rectangle
    int delay = 0;                                 // hundredths of a second
    GifCanvas canvas;                              // what the canvas shows after this frame
};

struct DecodedGif {
    bool opened = false;
    std::string problem;
    int width = 0, height = 0;
    std::vector<GifFrame> frames;
    bool loopsForever = false;  // the application extension with a loop count of 0
};

namespace gif_decoding {

struct Reading {
    const std::string* bytes;
    std::size_t at = 0;
};

inline int ReadBytes(GifFileType* gif, GifByteType* into, int length) {
    Reading& reading = *static_cast<Reading*>(gif->UserData);
    const std::size_t n = std::min(static_cast<std::size_t>(length), reading.bytes->size() - reading.at);
    std::memcpy(into, reading.bytes->data() + reading.at, n);
    reading.at += n;
    return static_cast<int>(n);
}

}  // namespace gif_decoding

// Each image laid over the canvas where its pixels are not transparent, the canvas kept (or
// cleared for disposal 2, put back for disposal 3) for the next.
inline DecodedGif DecodeGif(const std::string& bytes) {
    DecodedGif decoded;
    gif_decoding::Reading reading{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reading, gif_decoding::ReadBytes, &error);
    if (gif == nullptr) {
        decoded.problem = GifErrorString(error);
        return decoded;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        decoded.problem = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return decoded;
    }
    decoded.opened = true;
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    GifCanvas canvas(static_cast<std::size_t>(gif->SWidth) * gif->SHeight, 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            const ExtensionBlock& next = image.ExtensionBlocks[e + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0 && next.ByteCount == 3 && next.Bytes[0] == 1)
                decoded.loopsForever = next.Bytes[1] == 0 && next.Bytes[2] == 0;
        }
        GraphicsControlBlock control{};
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, i, &control);
        const GifImageDesc& d = image.ImageDesc;
        const ColorMapObject* colours = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
        const GifCanvas before = canvas;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
                if (index == control.TransparentColor) continue;
                const GifColorType colour = colours->Colors[index];
                canvas[static_cast<std::size_t>(d.Top + y) * gif->SWidth + d.Left + x] =
                    colour.Red == 255 && colour.Green == 255 && colour.Blue == 255 ? 1 : 0;
            }
        decoded.frames.push_back({d.Left, d.Top, d.Width, d.Height, control.DelayTime, canvas});
        if (control.DisposalMode == DISPOSE_BACKGROUND) {
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x) canvas[static_cast<std::size_t>(d.Top + y) * gif->SWidth + d.Left + x] = 0;
        } else if (control.DisposalMode == DISPOSE_PREVIOUS) {
            canvas = before;
        }
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

}  // namespace zenovar::testing
