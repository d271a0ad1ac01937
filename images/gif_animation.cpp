#include "images/gif_animation.hpp"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace zenovar {
namespace {

constexpr int Width = GraphicsWidth;
constexpr int Height = AspectImageHeight;

// Colour 1 is the set pixels': white on black, or on paper black on white.
constexpr GifColorType ScreenPalette[2] = {{0, 0, 0}, {255, 255, 255}};
constexpr GifColorType PaperPalette[2] = {{255, 255, 255}, {0, 0, 0}};

[[noreturn]] void Fail(int error) {
    const char* message = GifErrorString(error);
    throw std::runtime_error(std::string("GIF encoder: ") + (message != nullptr ? message : "failed"));
}

}  // namespace

struct GifAnimation::Encoder {
    std::string bytes;
    std::FILE* out = nullptr;  // where the bytes go instead of `bytes`
    std::string writeProblem;  // why they could not be written there
    GifFileType* gif = nullptr;
    ColorMapObject* colours = nullptr;

    static int Append(GifFileType* gif, const GifByteType* data, int length) {
        Encoder& encoder = *static_cast<Encoder*>(gif->UserData);
        const auto size = static_cast<std::size_t>(length);
        if (encoder.out == nullptr) {
            encoder.bytes.append(reinterpret_cast<const char*>(data), size);
            return length;
        }
        if (std::fwrite(data, 1, size, encoder.out) == size) return length;
        if (encoder.writeProblem.empty()) encoder.writeProblem = std::strerror(errno);
        return 0;  // giflib gives up at a short write
    }

    ~Encoder() {
        if (gif != nullptr) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
        if (colours != nullptr) GifFreeMapObject(colours);
    }
    void check(int result) const { failIf(result, gif != nullptr ? gif->Error : E_GIF_ERR_WRITE_FAILED); }
    void failIf(int result, int error) const {
        if (result != GIF_ERROR) return;
        if (!writeProblem.empty()) throw std::runtime_error(writeProblem);
        Fail(error);
    }
};

GifAnimation::GifAnimation(int delayCentiseconds, PictureColours colours)
    : GifAnimation(delayCentiseconds, colours, nullptr) {}

GifAnimation::GifAnimation(int delayCentiseconds, PictureColours colours, std::FILE* out)
    : encoder_(std::make_unique<Encoder>()), delay_(delayCentiseconds) {
    if (delayCentiseconds < 1 || delayCentiseconds > LongestGifDelay / GifDelayStep) throw std::invalid_argument("GIF delay out of range");
    encoder_->out = out;
    int error = 0;
    encoder_->gif = EGifOpen(encoder_.get(), Encoder::Append, &error);
    if (encoder_->gif == nullptr) Fail(error);
    encoder_->colours = GifMakeMapObject(2, colours == PictureColours::Paper ? PaperPalette : ScreenPalette);
    if (encoder_->colours == nullptr) Fail(E_GIF_ERR_NOT_ENOUGH_MEM);
    EGifSetGifVersion(encoder_->gif, true);  // GIF89a, for the delay and the transparency
    encoder_->check(EGifPutScreenDesc(encoder_->gif, Width, Height, 1, 0, encoder_->colours));
    // The application extension that makes viewers loop: count 0, for ever.
    static const GifByteType Netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType Loop[] = {1, 0, 0};
    encoder_->check(EGifPutExtensionLeader(encoder_->gif, APPLICATION_EXT_FUNC_CODE));
    encoder_->check(EGifPutExtensionBlock(encoder_->gif, sizeof Netscape, Netscape));
    encoder_->check(EGifPutExtensionBlock(encoder_->gif, sizeof Loop, Loop));
    encoder_->check(EGifPutExtensionTrailer(encoder_->gif));
}

GifAnimation::~GifAnimation() = default;

void GifAnimation::add(const GraphicsScreen& screen) {
    if (encoder_->gif == nullptr) throw std::logic_error("GIF already finished");
    // The frame's canvas, row r showing the screen row the 4:3 picture shows there.
    std::vector<unsigned char> frame(static_cast<std::size_t>(Width) * Height);
    for (int r = 0; r < Height; ++r) {
        const std::uint8_t* source = screen.rowData(SourceSpanOf(r, Height, GraphicsHeight).first);
        for (int x = 0; x < Width; ++x) frame[static_cast<std::size_t>(r) * Width + x] = source[x] != 0 ? 1 : 0;
    }
    // The rectangle that changed; the first frame is the whole canvas, and a frame like the
    // last is one unchanged pixel, which still carries its delay.
    int left = 0, top = 0, right = Width, bottom = Height;
    if (!shown_.empty()) {
        left = Width, top = Height, right = 0, bottom = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * Width + x;
                if (frame[at] == shown_[at]) continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
        if (right == 0) left = 0, top = 0, right = 1, bottom = 1;
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay_;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    encoder_->check(EGifPutExtension(encoder_->gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension));
    encoder_->check(EGifPutImageDesc(encoder_->gif, left, top, right - left, bottom - top, false, nullptr));
    // The rectangle's pixels as they are: marking the unchanged ones transparent was tried,
    // and made a 48-frame night a tenth larger, since LZW then has three colours to code.
    std::vector<GifPixelType> line(static_cast<std::size_t>(right - left));
    for (int y = top; y < bottom; ++y) {
        const unsigned char* row = &frame[static_cast<std::size_t>(y) * Width];
        std::copy(row + left, row + right, line.begin());
        encoder_->check(EGifPutLine(encoder_->gif, line.data(), right - left));
    }
    shown_ = std::move(frame);
}

std::string GifAnimation::finish() {
    if (encoder_->gif == nullptr) return encoder_->bytes;
    int error = 0;
    const int result = EGifCloseFile(encoder_->gif, &error);
    encoder_->gif = nullptr;  // closed (and freed) whatever the result
    encoder_->failIf(result, error);
    return std::move(encoder_->bytes);
}

}  // namespace zenovar
