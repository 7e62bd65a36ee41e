#include "host/sdl/renderer_choice.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace host::sdl {
namespace {

// How the common software implementations of OpenGL name themselves:
// Mesa's llvmpipe, softpipe and the older swrast, and those of other
// systems. A hardware driver's string may mention LLVM (its shader
// compiler), so "llvmpipe" is the word to look for, not "LLVM".
constexpr std::array<std::string_view, 7> SOFTWARE_RASTERISERS = {
    "llvmpipe", "softpipe", "software rasterizer", "swrast", "swiftshader", "basic render driver", "gdi generic",
};

std::string lower_case(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

}  // namespace

std::optional<RendererRequest> parse_renderer_request(std::string_view text)
{
    if (text == "auto") {
        return RendererRequest::automatic;
    }
    if (text == "gpu") {
        return RendererRequest::gpu;
    }
    if (text == "cpu") {
        return RendererRequest::cpu;
    }
    return std::nullopt;
}

bool draws_on_gpu(const RendererDescription& renderer)
{
    if (!renderer.accelerated || renderer.name == "software") {
        return false;
    }
    const std::string gl_renderer = lower_case(renderer.gl_renderer);
    return std::none_of(SOFTWARE_RASTERISERS.begin(), SOFTWARE_RASTERISERS.end(),
                        [&](std::string_view name) { return gl_renderer.find(name) != std::string::npos; });
}

}  // namespace host::sdl
