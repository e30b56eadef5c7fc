#include "support/LaunchPicture.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/ImageCodec.h"
#include "view/ZTPresentation.h"

namespace testsupport {

namespace {
constexpr int kStep = 8;        // picture pixels between sample points
constexpr int kFlatRadius = 2;  // a sample's neighbours this far off have its colour
constexpr int kFlatness = 6;    // ... within this much per channel
constexpr int kTolerance = 12;  // a shown colour this close per channel matches
}  // namespace

bool LaunchPicture::load(const std::string& path)
{
    std::string error;
    const std::unique_ptr<platform::Image> image = platform::decodeImageFile(path, &error);
    if (!image) {
        std::fprintf(stderr, "launch picture %s: %s\n", path.c_str(), error.c_str());
        return false;
    }
    const int width = static_cast<int>(image->width()), height = static_cast<int>(image->height());
    const std::vector<uint8_t>& pixels = image->pixels();
    auto at = [&](int u, int v) { return &pixels[(static_cast<size_t>(v) * width + u) * 4]; };
    samples_.clear();
    for (int v = kFlatRadius; v < height - kFlatRadius; v += kStep) {
        for (int u = kFlatRadius; u < width - kFlatRadius; u += kStep) {
            const uint8_t* centre = at(u, v);
            bool flat = true;
            for (int dv = -kFlatRadius; dv <= kFlatRadius && flat; ++dv)
                for (int du = -kFlatRadius; du <= kFlatRadius && flat; ++du)
                    for (int c = 0; c < 3; ++c)
                        if (std::abs(at(u + du, v + dv)[c] - centre[c]) > kFlatness) flat = false;
            // Turned a quarter to the left: the picture's row v is the game's column x, its
            // column u the game's row y counted from the bottom.
            if (flat) samples_.push_back({v + 0.5f, u + 0.5f, centre[0], centre[1], centre[2]});
        }
    }
    return !samples_.empty();
}

double LaunchPicture::shareShownIn(const PresentedFrame& frame) const
{
    if (samples_.empty()) return 0;
    // The game's 480 × 320 picture in the window: the 320 × 480 surface turned and fitted.
    const ZTPresentationRect r = ztPresentationRect(CGSizeMake(320, 480), frame.width, frame.height);
    size_t shown = 0;
    for (const Sample& s : samples_) {
        const int x = r.x + static_cast<int>(s.gameX / 480 * r.width);
        const int y = r.y + static_cast<int>(s.gameY / 320 * r.height);
        if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) continue;
        const uint8_t* p = frame.at(x, y);
        if (std::abs(p[0] - s.r) <= kTolerance && std::abs(p[1] - s.g) <= kTolerance &&
            std::abs(p[2] - s.b) <= kTolerance)
            ++shown;
    }
    return static_cast<double>(shown) / static_cast<double>(samples_.size());
}

}  // namespace testsupport
