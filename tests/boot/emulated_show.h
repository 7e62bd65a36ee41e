#pragma once
// The show as the emulated PC scans it out, cut into its three bands, to say
// which frames a QEMU screen dump shows.
//
// QEMU takes the display start from the CRTC when it draws, not when a
// retrace begins as a VGA does. The frame loop programs the next page's start
// right after a retrace and then paints the plasma into that page, so a dump
// shows the page that is being painted: the band's rows above the painting
// point from the new frame, those below from the frame that page held two
// frames earlier. The caption band is stored into all four pages before the
// retrace, so its frame and the plasma's need not be the same. Each band is
// therefore matched on its own: whole against one frame, or torn in drawing
// order between exactly those two frames; and the plasma's frame must be
// the caption's or up to two frames ahead of it, as the loop's order allows.
//
// The start address is two registers, written high byte first. A dump that
// falls between the two writes shows the page from 128 bytes off (0x3E00
// for 0x3E80, 0x0080 for 0): the frame's pixels turned by 512, the logo at
// the bottom edge or the caption at the top. Such a dump is matched turned
// back, and says so.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "picture.h"

namespace boot_check {

using dos_check::Picture;
using dos_check::Rgb6;
using Pixels = std::vector<Rgb6>;

struct Band {
    int first_row;
    int last_row;
    bool column_major;   // the order the show paints it in
};
// The logo with the black rows under it, the plasma band, and the caption
// band with the black rows over it: the whole 320 x 200 screen.
inline constexpr Band LOGO_BAND{0, 64, false};
inline constexpr Band PLASMA_BAND{65, 139, false};
inline constexpr Band CAPTION_BAND{140, 199, true};

struct DumpMatch {
    bool logo_equal = false;
    std::vector<std::uint64_t> plasma_frames;    // frames whose plasma band the dump shows
    bool plasma_torn = false;                    // painted over the frame two before
    std::vector<std::uint64_t> caption_frames;
    bool caption_torn = false;                   // a column half stored
    std::optional<std::uint64_t> frame;          // the plasma frame that fits a caption frame
    bool start_half_written = false;             // matched turned back by 512 pixels
};

// The intro keeps its state in statics that start at zero once a process:
// one show a test program (CTest runs each suite on its own).
class EmulatedShow {
public:
    // Plays the show with a key typed as frame `key_frame` is scanned out,
    // keeping the frames from the logo's first to the key.
    explicit EmulatedShow(std::uint64_t key_frame);

    DumpMatch match(const Picture& dump) const;
    // Frame `frame` whole, as the emulated PC scanned it out.
    Picture frame_picture(std::uint64_t frame) const;
    // How many passes of the frame loop frame `frame` is past the first
    // frame's: a pass steps the plasma, and one retrace a pass shows a new
    // plasma each frame.
    std::uint64_t loop_pass(std::uint64_t frame) const { return pass_of_frame_.at(frame - first_frame_); }
    std::uint64_t first_frame() const { return first_frame_; }
    std::uint64_t last_frame() const { return first_frame_ + plasma_of_frame_.size() - 1; }

private:
    DumpMatch match_as_shown(const Picture& dump) const;

    struct DistinctBands {
        std::vector<Pixels> bands;
        std::unordered_map<std::size_t, std::vector<std::size_t>> by_hash;
        std::size_t add(Pixels pixels);
        std::optional<std::size_t> find(const Pixels& pixels) const;
    };
    // Frames whose band is `pixels`, or torn from frame f's band (first in
    // drawing order) over frame f - `frames_back`'s: f and f - frames_back.
    std::vector<std::uint64_t> frames_showing(const Pixels& pixels, const DistinctBands& distinct,
                                              const std::vector<std::size_t>& of_frame,
                                              std::uint64_t frames_back, bool& torn) const;

    Pixels logo_;
    DistinctBands plasma_;
    DistinctBands captions_;
    std::vector<std::size_t> plasma_of_frame_;   // from first_frame_ on
    std::vector<std::size_t> caption_of_frame_;
    std::vector<std::uint64_t> pass_of_frame_;
    std::uint64_t first_frame_ = 0;
};

Pixels band_pixels(const Picture& picture, const Band& band);
// The grey that covers the whole picture, if one does.
std::optional<int> uniform_grey(const Picture& picture);

}  // namespace boot_check
