#include "host/sdl/open_display.h"

#include "host/sdl/gpu_display.h"
#include "host/sdl/video_driver.h"
#include "host/sdl/window_display.h"
#include "host/sdl/x11_direct_rendering.h"

namespace host::sdl {
namespace {

OpenedDisplay on_processor(const WindowOptions& options, const std::string& reason)
{
    return OpenedDisplay{std::make_unique<WindowDisplay>(options), false, "surface",
                         "drawing on the processor (" + reason + ")"};
}

}  // namespace

OpenedDisplay open_display(const WindowOptions& options)
{
    const RendererRequest request = options.renderer;
    if (request == RendererRequest::cpu) {
        return on_processor(options, "--renderer cpu");
    }
    if (request == RendererRequest::automatic && video_driver_is("x11") && !x11_offers_direct_rendering()) {
        return on_processor(options, "the X server offers no direct rendering, so OpenGL would run on the processor");
    }
    std::unique_ptr<GpuDisplay> gpu;
    try {
        gpu = std::make_unique<GpuDisplay>(options);
    } catch (const DisplayError& error) {
        if (request == RendererRequest::gpu) {
            throw GpuUnavailable(error.what());
        }
        return on_processor(options, std::string("no accelerated renderer: ") + error.what());
    }
    const RendererDescription renderer = gpu->renderer();
    const std::string names = "SDL's " + renderer.name + " renderer, OpenGL renderer \"" + renderer.gl_renderer + "\"";
    if (request == RendererRequest::automatic && !draws_on_gpu(renderer)) {
        gpu.reset();
        return on_processor(options, names + " runs on the processor");
    }
    gpu->reveal();
    return OpenedDisplay{std::move(gpu), true, renderer.name, "drawing through the GPU (" + names + ")"};
}

}  // namespace host::sdl
