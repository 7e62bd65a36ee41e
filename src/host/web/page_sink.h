#pragma once
// Connects the machine to the page: hands each scanned-out frame to the
// page's script, types the keys the page took from the browser, and on the
// virtual clock types the key at its frame and stops at the last one; and
// keeps the inspector's panel up to date while the reader has it open.
#include <cstdint>

#include "host/web/page_inspector.h"
#include "host/web/page_options.h"
#include "pc/frame.h"

namespace pc { class Machine; }
namespace host::run { class ScriptedRun; }

namespace host::web {

class PageSink final : public pc::FrameSink {
public:
    // `scripted` is the virtual clock's run, null on the real clock.
    PageSink(pc::Machine& machine, const PageOptions& options, run::ScriptedRun* scripted);

    bool wants_pixels(std::uint64_t number) override;
    void frame_scanned_out(const pc::Frame& frame) override;

    // Key presses and clicks so far (auto-repeats not counted).
    std::uint64_t key_presses() const { return key_presses_; }
    // Whether a virtual run reached its last frame (the machine is then
    // powered off).
    bool stopped() const { return stopped_; }

private:
    void type_page_keys();
    void follow_virtual_schedule(const pc::Frame& frame);

    pc::Machine& machine_;
    PageOptions options_;
    run::ScriptedRun* scripted_;
    PageInspector inspector_;
    std::uint64_t key_presses_ = 0;
    bool stopped_ = false;
};

}  // namespace host::web
