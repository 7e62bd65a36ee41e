#include "host/sdl/renderer_choice.h"

#include <vector>

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

TEST(RendererChoice, OnlyAHardwareOpenGLRendererCountsAsAGpu)
{
    struct Case {
        RendererDescription renderer;
        bool on_gpu;
    };
    const std::vector<Case> cases = {
        {{"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, true},
        // A hardware driver naming its shader compiler.
        {{"opengl", true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)"}, true},
        {{"opengles2", true, "Mali-G52"}, true},
        {{"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, false},
        {{"opengles2", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, false},
        {{"opengl", true, "softpipe"}, false},
        {{"opengl", true, "Software Rasterizer"}, false},
        {{"opengl", true, "zink (llvmpipe (LLVM 15.0.6, 256 bits))"}, false},
        {{"opengl", true, "D3D12 (Microsoft Basic Render Driver)"}, false},
        {{"opengl", true, "GDI Generic"}, false},
        {{"software", false, ""}, false},
        {{"opengl", false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(draws_on_gpu(c.renderer), c.on_gpu) << c.renderer.name << " \"" << c.renderer.gl_renderer << "\"";
    }
}

TEST(RendererChoice, ReadsTheThreeRequestsAndNothingElse)
{
    EXPECT_EQ(parse_renderer_request("auto"), RendererRequest::automatic);
    EXPECT_EQ(parse_renderer_request("gpu"), RendererRequest::gpu);
    EXPECT_EQ(parse_renderer_request("cpu"), RendererRequest::cpu);
    for (const char* text : {"", "GPU", "opengl", "gpu "}) {
        EXPECT_EQ(parse_renderer_request(text), std::nullopt) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace host::sdl
