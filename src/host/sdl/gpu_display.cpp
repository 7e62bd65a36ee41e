#include "host/sdl/gpu_display.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include <SDL_opengl.h>

#include "host/scaling/packed_colours.h"
#include "host/scaling/scaled_frame.h"
#include "host/scaling/screen_layout.h"

namespace host::sdl {
namespace {

[[noreturn]] void fail(const char* what)
{
    throw DisplayError(std::string(what) + ": " + SDL_GetError());
}

// SDL's OpenGL renderers, the desktop one first; -1 when SDL has neither.
int opengl_driver_index()
{
    for (const std::string_view wanted : {"opengl", "opengles2"}) {
        for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(index, &info) == 0 && info.name != nullptr && wanted == info.name) {
                return index;
            }
        }
    }
    return -1;
}

// OpenGL's name for what draws, asked of the context the renderer has just
// made current.
std::string current_gl_renderer()
{
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* const name = get_string != nullptr ? get_string(GL_RENDERER) : nullptr;
    return name != nullptr ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// The largest whole multiple of `frame` no greater than `wanted` that the
// renderer's textures can hold.
int fit_multiple(int frame, int wanted, int limit)
{
    if (limit <= 0 || wanted <= limit) {
        return wanted;
    }
    return frame * std::max(1, limit / frame);
}

}  // namespace

GpuDisplay::GpuDisplay(const WindowOptions& options)
    : scaling_(options.scaling), window_(options, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN)
{
    if (!window_) {
        throw DisplayError(SDL_GetError());
    }
    create_renderer();
    SDL_AddEventWatch(note_reset, this);
}

GpuDisplay::~GpuDisplay()
{
    SDL_DelEventWatch(note_reset, this);
}

void GpuDisplay::create_renderer()
{
    sharp_texture_.reset();
    frame_texture_.reset();
    renderer_.reset();
    const int driver = opengl_driver_index();
    if (driver < 0) {
        throw DisplayError("SDL has no OpenGL renderer");
    }
    // No SDL_RENDERER_PRESENTVSYNC: the adapter sets the pace.
    renderer_.reset(SDL_CreateRenderer(window_.get(), driver, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!renderer_) {
        throw DisplayError(SDL_GetError());
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_.get(), &info) != 0) {
        throw DisplayError(SDL_GetError());
    }
    if ((info.flags & SDL_RENDERER_TARGETTEXTURE) == 0) {
        throw DisplayError(std::string("SDL's ") + info.name + " renderer cannot draw into textures");
    }
    description_.name = info.name;
    description_.accelerated = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    description_.gl_renderer = current_gl_renderer();
    max_texture_width_ = info.max_texture_width;
    max_texture_height_ = info.max_texture_height;
}

int SDLCALL GpuDisplay::note_reset(void* display, SDL_Event* event)
{
    if (event->type == SDL_RENDER_DEVICE_RESET) {
        static_cast<GpuDisplay*>(display)->device_reset_ = true;
    }
    return 0;
}

void GpuDisplay::reveal()
{
    SDL_ShowWindow(window_.get());
}

void GpuDisplay::fit_texture(TextureHandle& texture, int access, SDL_ScaleMode scale_mode, int width, int height)
{
    int texture_width = 0, texture_height = 0;
    if (texture && SDL_QueryTexture(texture.get(), nullptr, nullptr, &texture_width, &texture_height) == 0 &&
        texture_width == width && texture_height == height) {
        return;
    }
    texture.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, access, width, height));
    if (!texture) {
        fail("cannot make a texture");
    }
    if (SDL_SetTextureScaleMode(texture.get(), scale_mode) != 0) {
        fail("cannot make a texture");
    }
}

// Palette indices to colours on the processor: a lookup a pixel, 64,000 of
// them in graphics mode, the only per-pixel work left here.
void GpuDisplay::upload(const pc::Frame& frame)
{
    // The texture's ARGB8888: the packed colours, opaque.
    std::array<std::uint32_t, 256> colours = scaling::packed_colours(frame);
    for (std::uint32_t& colour : colours) {
        colour |= 0xFF000000u;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(frame_texture_.get(), nullptr, &pixels, &pitch) != 0) {
        fail("cannot draw");
    }
    const std::uint8_t* source = frame.pixels.data();
    for (int y = 0; y < frame.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + std::ptrdiff_t{y} * pitch);
        for (int x = 0; x < frame.width; ++x) {
            row[x] = colours[*source++];
        }
    }
    SDL_UnlockTexture(frame_texture_.get());
}

void GpuDisplay::show(const pc::Frame& frame)
{
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        return;
    }
    last_frame_ = frame;
    present(true);
}

void GpuDisplay::refresh()
{
    if (!window_.visible() || last_frame_.pixels.empty()) {
        return;
    }
    present(false);
}

void GpuDisplay::present(bool anew)
{
    if (device_reset_.exchange(false)) {
        create_renderer();
    }
    if (anew || !frame_texture_) {
        fit_texture(frame_texture_, SDL_TEXTUREACCESS_STREAMING, SDL_ScaleModeNearest, last_frame_.width,
                    last_frame_.height);
        upload(last_frame_);
    }
    draw();
}

SDL_Point GpuDisplay::output_size() const
{
    SDL_Point size{};
    if (SDL_GetRendererOutputSize(renderer_.get(), &size.x, &size.y) != 0) {
        fail("cannot draw");
    }
    return size;
}

files::RgbImage GpuDisplay::shown_image() const
{
    const SDL_Point output = output_size();
    const scaling::ScreenLayout layout =
        scaling::layout_screen(last_frame_.width, last_frame_.height, output.x, output.y, scaling_);
    return scaling::scale_frame_area(last_frame_, layout);
}

void GpuDisplay::draw()
{
    const SDL_Point output = output_size();
    const int frame_width = last_frame_.width, frame_height = last_frame_.height;
    scaling::ScreenLayout layout = scaling::layout_screen(frame_width, frame_height, output.x, output.y, scaling_);
    if (layout.area_width == 0) {
        return;
    }
    SDL_Renderer* const renderer = renderer_.get();
    // A 1/1024 pixel to the upper left: where an output pixel's centre falls
    // exactly between two frame pixels (every seventh row of 200 in 700),
    // nearest neighbour takes the lower right one, as the processor's scaler
    // does, rather than whichever the rounding of the GPU's arithmetic gives.
    constexpr float TIE_BREAK = 1.0F / 1024;
    const SDL_FRect area{static_cast<float>(layout.area_x) - TIE_BREAK, static_cast<float>(layout.area_y) - TIE_BREAK,
                         static_cast<float>(layout.area_width), static_cast<float>(layout.area_height)};
    // Nearest neighbour straight to the area where that is all the layout
    // asks for; otherwise through the sharp image.
    SDL_Texture* to_area = frame_texture_.get();
    if (layout.sharp_width != layout.area_width || layout.sharp_height != layout.area_height) {
        layout.sharp_width = fit_multiple(frame_width, layout.sharp_width, max_texture_width_);
        layout.sharp_height = fit_multiple(frame_height, layout.sharp_height, max_texture_height_);
        fit_texture(sharp_texture_, SDL_TEXTUREACCESS_TARGET, SDL_ScaleModeLinear, layout.sharp_width,
                    layout.sharp_height);
        if (SDL_SetRenderTarget(renderer, sharp_texture_.get()) != 0 ||
            SDL_RenderCopy(renderer, frame_texture_.get(), nullptr, nullptr) != 0 ||
            SDL_SetRenderTarget(renderer, nullptr) != 0) {
            fail("cannot draw");
        }
        to_area = sharp_texture_.get();
    }
    if (SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255) != 0 || SDL_RenderClear(renderer) != 0 ||
        SDL_RenderCopyF(renderer, to_area, nullptr, &area) != 0) {
        fail("cannot draw");
    }
    SDL_RenderPresent(renderer);
}

}  // namespace host::sdl
