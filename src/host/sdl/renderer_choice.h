#pragma once
// Which of the two drawing paths the window takes. `auto` takes the GPU
// path only where SDL's accelerated renderer really runs on a GPU: OpenGL
// on the processor (Mesa's llvmpipe under Xvfb, say) draws the same picture
// at several times the cost of the window's own processor path.
#include <optional>
#include <string>
#include <string_view>

namespace host::sdl {

enum class RendererRequest { automatic, gpu, cpu };

// "auto", "gpu" or "cpu"; nothing for any other text.
std::optional<RendererRequest> parse_renderer_request(std::string_view text);

// SDL's accelerated renderer as it describes itself once made.
struct RendererDescription {
    std::string name;          // SDL's renderer name: "opengl", "opengles2", ...
    bool accelerated = false;  // SDL_RENDERER_ACCELERATED
    std::string gl_renderer;   // OpenGL's GL_RENDERER string
};

// Whether that renderer draws on a GPU: accelerated by SDL's account, and
// its OpenGL renderer string naming no software rasteriser.
bool draws_on_gpu(const RendererDescription& renderer);

}  // namespace host::sdl
