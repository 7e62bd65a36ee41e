#include "emulated_pc.h"

#include "pc/host_bindings.h"

namespace dos_check {

EmulatedPc::EmulatedPc(FrameCallback on_frame) : machine_(clock_), on_frame_(std::move(on_frame))
{
    machine_.set_frame_sink(this);
    pc::bind_machine(&machine_);
}

EmulatedPc::~EmulatedPc()
{
    pc::bind_machine(nullptr);
}

void EmulatedPc::run_frames(std::uint64_t frames)
{
    const std::uint64_t target = machine_.frames_scanned_out() + frames;
    while (machine_.frames_scanned_out() < target) {
        machine_.run_until(clock_.now() + pc::PS_PER_MS);
    }
}

void EmulatedPc::type_key_at(std::uint64_t frame, pc::BiosKey key)
{
    scheduled_key_ = {frame, key};
}

void EmulatedPc::frame_scanned_out(const pc::Frame& frame)
{
    if (scheduled_key_ && scheduled_key_->first == frame.number) {
        machine_.keys().type(scheduled_key_->second);
    }
    if (on_frame_) {
        on_frame_(frame);
    }
}

}  // namespace dos_check
