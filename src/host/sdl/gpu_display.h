#pragma once
// The window drawn through SDL's accelerated renderer (OpenGL or OpenGL
// ES 2): each frame is uploaded once at the adapter's size into a
// streaming texture, enlarged by whole multiples with nearest neighbour
// into a render-target texture (the sharp image), and that is smoothed
// linearly to the area on a cleared, black window; where the options' scaling
// leaves nothing to smooth (integer, nearest), the frame goes to the area in
// one step. The same picture as WindowDisplay's, with the scaling and the
// copies on the GPU.
#include <atomic>
#include <cstdint>
#include <memory>

#include <SDL.h>

#include "host/sdl/cobalt_window.h"
#include "host/sdl/frame_display.h"
#include "host/sdl/renderer_choice.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

class GpuDisplay final : public FrameDisplay {
public:
    // A hidden window and its renderer; `reveal` shows it. Needs SDL's video
    // subsystem; throws DisplayError, with the reason alone, when either
    // cannot be had.
    explicit GpuDisplay(const WindowOptions& options = {});
    ~GpuDisplay() override;
    GpuDisplay(const GpuDisplay&) = delete;
    GpuDisplay& operator=(const GpuDisplay&) = delete;

    const RendererDescription& renderer() const { return description_; }
    CobaltWindow& window() override { return window_; }
    const CobaltWindow& window() const override { return window_; }
    void reveal();

    void show(const pc::Frame& frame) override;
    // From the frame already uploaded, scaled to the window as it is now.
    void refresh() override;

    const pc::Frame& last_frame() const override { return last_frame_; }
    // The processor's scaler at the renderer's output size: the GPU's
    // picture to within a step of each channel, without reading it back.
    files::RgbImage shown_image() const override;

private:
    struct RendererDeleter { void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); } };
    struct TextureDeleter { void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); } };
    using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;

    // A lost device takes every texture with it, and SDL's advice is a
    // renderer made anew; lost render targets only lose their contents,
    // which every frame draws again. SDL reports both as events, which
    // reach here however the queue is read.
    static int SDLCALL note_reset(void* display, SDL_Event* event);
    void create_renderer();
    // The texture, remade unless it already has this size.
    void fit_texture(TextureHandle& texture, int access, SDL_ScaleMode scale_mode, int width, int height);
    // The last frame onto the GPU, where `anew` or the renderer was lost,
    // then scaled into the window and presented.
    void present(bool anew);
    void upload(const pc::Frame& frame);
    // The uploaded frame scaled into the window, and presented.
    void draw();
    SDL_Point output_size() const;

    scaling::Scaling scaling_;
    CobaltWindow window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    RendererDescription description_;
    int max_texture_width_ = 0, max_texture_height_ = 0;
    pc::Frame last_frame_;
    TextureHandle frame_texture_;  // the last frame, at its own size
    TextureHandle sharp_texture_;
    std::atomic<bool> device_reset_{false};
};

}  // namespace host::sdl
