#pragma once
// Connects the machine to the page: hands each scanned-out frame to the
// page's script, types the keys the page took from the browser, and on the
// virtual clock types the key at its frame and stops at the last one; and
// keeps the inspector's panel up to date while the reader has it open.
#include <cstdint>
#include <optional>

#include "host/web/page_inspector.h"
#include "host/web/page_options.h"
#include "pc/frame.h"

namespace pc { class Machine; }

namespace host {

class PageSink final : public pc::FrameSink {
public:
    PageSink(pc::Machine& machine, const PageOptions& options);

    bool wants_pixels(std::uint64_t number) override;
    void frame_scanned_out(const pc::Frame& frame) override;

    // Key presses and clicks so far (auto-repeats not counted).
    std::uint64_t key_presses() const { return key_presses_; }
    // From now on every frame is rendered and the latest one kept.
    void keep_last_frame() { keeping_last_frame_ = true; }
    const std::optional<pc::Frame>& last_frame() const { return last_frame_; }
    // Whether a virtual run reached its last frame (the machine is then
    // powered off).
    bool stopped() const { return stopped_; }

private:
    void type_page_keys();
    void run_next_period_late(const pc::Frame& frame);
    void follow_virtual_schedule(const pc::Frame& frame);

    pc::Machine& machine_;
    PageOptions options_;
    PageInspector inspector_;
    std::uint64_t key_presses_ = 0;
    bool keeping_last_frame_ = false;
    std::optional<pc::Frame> last_frame_;
    bool stopped_ = false;
};

}  // namespace host
