#include "open_display.h"

#include <string_view>

#include <SDL.h>

#include "gpu_display.h"
#include "window_display.h"
#include "x11_direct_rendering.h"

namespace host {
namespace {

OpenedDisplay on_processor(std::string reason)
{
    return OpenedDisplay{std::make_unique<WindowDisplay>(), false, "surface", "drawing on the processor (" + reason + ")"};
}

bool on_x11()
{
    const char* const driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::string_view(driver) == "x11";
}

}  // namespace

OpenedDisplay open_display(RendererRequest request)
{
    if (request == RendererRequest::cpu) {
        return on_processor("--renderer cpu");
    }
    if (request == RendererRequest::automatic && on_x11() && !x11_offers_direct_rendering()) {
        return on_processor("the X server offers no direct rendering, so OpenGL would run on the processor");
    }
    std::unique_ptr<GpuDisplay> gpu;
    try {
        gpu = std::make_unique<GpuDisplay>();
    } catch (const DisplayError& error) {
        if (request == RendererRequest::gpu) {
            throw GpuUnavailable(error.what());
        }
        return on_processor(std::string("no accelerated renderer: ") + error.what());
    }
    const RendererDescription renderer = gpu->renderer();
    const std::string names = "SDL's " + renderer.name + " renderer, OpenGL renderer \"" + renderer.gl_renderer + "\"";
    if (request == RendererRequest::automatic && !draws_on_gpu(renderer)) {
        gpu.reset();
        return on_processor(names + " runs on the processor");
    }
    gpu->reveal();
    return OpenedDisplay{std::move(gpu), true, renderer.name, "drawing through the GPU (" + names + ")"};
}

}  // namespace host
