/*
 * Plays the intro once in the emulated PC and keeps its scanned-out 320 x 200 frames as three
 * bands, to tell later which frame a screen dump shows. The constructor's frame callback stores
 * each distinct plasma and caption band once and notes per frame the index of the one it showed.
 * match() runs match_as_shown() on the dump and, if no frame fits, on the dump turned by 512
 * pixels either way. That looks up each band through frames_showing() and then joins plasma and
 * caption into one frame. All queries read what the constructor recorded and change nothing.
 */
#include "emulated_show.h"

#include <algorithm>
#include <functional>
#include <string_view>

#include "emulated_pc.h"
#include "sequence/intro.h"

namespace boot_check {
namespace {

// hash_of() reads pixels as raw bytes. Padding inside Rgb6 could give equal pixels different
// bytes, and find() would then miss a band it holds.
static_assert(sizeof(Rgb6) == 3);
constexpr pc::BiosKey SPACE_KEY{0x39, ' '};
constexpr std::uint64_t MOST_FRAMES_AHEAD = 2;
// 128 bytes of a page, four pixels each: the low byte of the start address
// not yet written.
constexpr std::ptrdiff_t HALF_WRITTEN_START_PIXELS = 128 * 4;

std::size_t hash_of(const Pixels& pixels)
{
    return std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(pixels.data()), pixels.size() * sizeof(Rgb6)));
}

std::size_t common_prefix(const Pixels& a, const Pixels& b)
{
    return static_cast<std::size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
}

std::size_t common_suffix(const Pixels& a, const Pixels& b)
{
    return static_cast<std::size_t>(std::mismatch(a.rbegin(), a.rend(), b.rbegin(), b.rend()).first - a.rbegin());
}

}  // namespace

// The pixels come out in the order the show paints the band, so a half-painted band is always a
// prefix of the new frame followed by a suffix of the old one. The caption band, 60 rows high,
// goes column by column: pixel 61 is column 1, row 141.
Pixels band_pixels(const Picture& picture, const Band& band)
{
    Pixels pixels;
    if (band.column_major) {
        for (int x = 0; x < picture.width; ++x) {
            for (int y = band.first_row; y <= band.last_row; ++y) {
                pixels.push_back(picture.at(x, y));
            }
        }
    } else {
        for (int y = band.first_row; y <= band.last_row; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                pixels.push_back(picture.at(x, y));
            }
        }
    }
    return pixels;
}

// Gives the level shared by red, green and blue: all pixels {21, 21, 21} give 21, all {21, 0, 0}
// give nothing. An empty picture is turned away first, as it has no front pixel to compare with.
std::optional<int> uniform_grey(const Picture& picture)
{
    if (picture.pixels.empty()) {
        return std::nullopt;
    }
    const Rgb6 first = picture.pixels.front();
    const bool uniform = std::all_of(picture.pixels.begin(), picture.pixels.end(),
                                     [&](const Rgb6& pixel) { return pixel == first; });
    if (!uniform || first.red != first.green || first.green != first.blue) {
        return std::nullopt;
    }
    return first.red;
}

// Equal bands get the same index, so comparing indices is comparing pixels. The constructor relies
// on this to notice a new plasma.
std::size_t EmulatedShow::DistinctBands::add(Pixels pixels)
{
    if (const auto found = find(pixels)) {
        return *found;
    }
    // The size before the push is the index the band is about to get, and the hash has to be taken
    // before the pixels are moved away.
    by_hash[hash_of(pixels)].push_back(bands.size());
    bands.push_back(std::move(pixels));
    return bands.size() - 1;
}

// Different bands may share a hash, so each candidate is compared pixel by pixel before its index
// is returned.
std::optional<std::size_t> EmulatedShow::DistinctBands::find(const Pixels& pixels) const
{
    const auto candidates = by_hash.find(hash_of(pixels));
    if (candidates != by_hash.end()) {
        for (const std::size_t index : candidates->second) {
            if (bands[index] == pixels) {
                return index;
            }
        }
    }
    return std::nullopt;
}

EmulatedShow::EmulatedShow(std::uint64_t key_frame)
{
    const Pixels black_logo(static_cast<std::size_t>(320 * (LOGO_BAND.last_row + 1)), Rgb6{0, 0, 0});
    // The callback fills the members while play_intro() runs. Entry i of the per-frame vectors
    // stands for frame first_frame_ + i, which holds only as long as no frame between the first
    // and the last kept one is skipped.
    dos_check::EmulatedPc emulated([&](const pc::Frame& frame) {
        if (frame.text_mode || frame.width != 320 || frame.height != 200 || frame.number >= key_frame) {
            return;
        }
        const Picture picture = dos_check::picture_of_frame(frame);
        Pixels logo = band_pixels(picture, LOGO_BAND);
        // Zero means that no logo has been seen yet. Frames whose logo band is still wholly black
        // are passed over, and the first other one sets both the numbering and the logo that dumps
        // are compared with.
        if (first_frame_ == 0) {
            if (logo == black_logo) {
                return;
            }
            first_frame_ = frame.number;
            logo_ = std::move(logo);
        }
        const std::size_t plasma = plasma_.add(band_pixels(picture, PLASMA_BAND));
        // A pass is counted when the plasma differs from the previous frame's: plasma indices 0,
        // 0, 1, 2 give passes 0, 0, 1, 2.
        const bool new_pass = !plasma_of_frame_.empty() && plasma != plasma_of_frame_.back();
        pass_of_frame_.push_back(pass_of_frame_.empty() ? 0 : pass_of_frame_.back() + (new_pass ? 1 : 0));
        plasma_of_frame_.push_back(plasma);
        caption_of_frame_.push_back(captions_.add(band_pixels(picture, CAPTION_BAND)));
    });
    // The key has to be scheduled before play_intro(), since the frames are scanned out during
    // that call.
    emulated.type_key_at(key_frame, SPACE_KEY);
    play_intro();
}

std::vector<std::uint64_t> EmulatedShow::frames_showing(const Pixels& pixels, const DistinctBands& distinct,
                                                        const std::vector<std::size_t>& of_frame,
                                                        std::uint64_t frames_back, bool& torn) const
{
    std::vector<std::uint64_t> frames;
    torn = false;
    // A whole match wins and leaves `torn` false. One band can belong to several frames, as a
    // caption does while it stands still, and they are listed in ascending order.
    if (const auto whole = distinct.find(pixels)) {
        for (std::size_t i = 0; i < of_frame.size(); ++i) {
            if (of_frame[i] == *whole) {
                frames.push_back(first_frame_ + i);
            }
        }
        return frames;
    }
    // Prefix and suffix lengths are worked out once per distinct band, so the loop over the frames
    // only adds two numbers.
    std::vector<std::size_t> prefix(distinct.bands.size());
    std::vector<std::size_t> suffix(distinct.bands.size());
    for (std::size_t band = 0; band < distinct.bands.size(); ++band) {
        prefix[band] = common_prefix(pixels, distinct.bands[band]);
        suffix[band] = common_suffix(pixels, distinct.bands[band]);
    }
    // Starting at frames_back keeps the unsigned i - frames_back from wrapping below zero.
    for (std::size_t i = frames_back; i < of_frame.size(); ++i) {
        // The two parts must cover the band between them. With 24000 plasma pixels, 12004 from the
        // new frame and 11996 from the old just suffice; the sum is larger where both frames agree
        // around the cut.
        if (prefix[of_frame[i]] + suffix[of_frame[i - frames_back]] >= pixels.size()) {
            // Pairs go in as older, then newer; match_as_shown() picks the newer ones by their odd
            // positions.
            frames.push_back(first_frame_ + i - frames_back);
            frames.push_back(first_frame_ + i);
            torn = true;
        }
    }
    return frames;
}

// The reverse of band_pixels(). The logo is the first frame's for every frame. A frame outside the
// recorded range throws from at(), even one before first_frame_, whose index wraps to a huge
// number.
Picture EmulatedShow::frame_picture(std::uint64_t frame) const
{
    Picture picture{320, 200, Pixels(320u * 200u)};
    const auto put_band = [&](const Band& band, const Pixels& pixels) {
        const int rows = band.last_row - band.first_row + 1;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const int along = static_cast<int>(i);
            // In the plasma band pixel 321 lands at column 1, row 66; in the caption band pixel 61
            // lands at column 1, row 141.
            const int x = band.column_major ? along / rows : along % 320;
            const int y = band.first_row + (band.column_major ? along % rows : along / 320);
            picture.pixels[static_cast<std::size_t>(y * 320 + x)] = pixels[i];
        }
    };
    const std::size_t index = static_cast<std::size_t>(frame - first_frame_);
    put_band(LOGO_BAND, logo_);
    put_band(PLASMA_BAND, plasma_.bands.at(plasma_of_frame_.at(index)));
    put_band(CAPTION_BAND, captions_.bands.at(caption_of_frame_.at(index)));
    return picture;
}

DumpMatch EmulatedShow::match(const Picture& dump) const
{
    DumpMatch match = match_as_shown(dump);
    for (const std::ptrdiff_t turn : {HALF_WRITTEN_START_PIXELS, -HALF_WRITTEN_START_PIXELS}) {
        // A turn is tried only while nothing fits. The size check also keeps the modulo below from
        // dividing by zero on an empty picture.
        if (match.frame || dump.pixels.size() != 320u * 200u) {
            break;
        }
        Picture turned = dump;
        // The pixel at the middle iterator becomes the first: index 512 for the positive turn,
        // 64000 - 512 = 63488 for the negative one.
        std::rotate(turned.pixels.begin(),
                    turned.pixels.begin() + (turn + static_cast<std::ptrdiff_t>(turned.pixels.size())) %
                                                static_cast<std::ptrdiff_t>(turned.pixels.size()),
                    turned.pixels.end());
        DumpMatch turned_match = match_as_shown(turned);
        // If the turned picture fits no frame either, the result for the dump as it came is kept.
        if (turned_match.frame) {
            match = turned_match;
            match.start_half_written = true;
        }
    }
    return match;
}

DumpMatch EmulatedShow::match_as_shown(const Picture& dump) const
{
    DumpMatch match;
    if (dump.width != 320 || dump.height != 200) {
        return match;
    }
    // Reported apart from the frame: a differing logo does not stop a frame from being found.
    match.logo_equal = band_pixels(dump, LOGO_BAND) == logo_;
    // The page being painted was last painted two frames before; a caption
    // column is stored between two frames.
    match.plasma_frames = frames_showing(band_pixels(dump, PLASMA_BAND), plasma_, plasma_of_frame_, 2,
                                         match.plasma_torn);
    match.caption_frames = frames_showing(band_pixels(dump, CAPTION_BAND), captions_, caption_of_frame_, 1,
                                          match.caption_torn);
    if (match.plasma_torn) {
        // Of a torn band's two frames, the dump's is the new one.
        std::vector<std::uint64_t> newer;
        // Pairs 532, 534, 533, 535 leave 534 and 535. A torn caption keeps both frames of each
        // pair.
        for (std::size_t i = 1; i < match.plasma_frames.size(); i += 2) {
            newer.push_back(match.plasma_frames[i]);
        }
        match.plasma_frames = newer;
    }
    // A frame of the emulated PC shows the plasma painted two loop passes
    // before it and the caption column stored just before it. A dump shows
    // the caption column stored last and the page painted last, or being
    // painted, or just flipped to: its plasma is 0 to 2 frames ahead.
    for (const std::uint64_t plasma : match.plasma_frames) {
        // The first fit is kept, which is the earliest plasma frame as the list ascends. A caption
        // of frame 534 accepts plasma frames 534 to 536.
        for (const std::uint64_t caption : match.caption_frames) {
            if (!match.frame && plasma >= caption && plasma <= caption + MOST_FRAMES_AHEAD) {
                match.frame = plasma;
            }
        }
    }
    return match;
}

}  // namespace boot_check
