#pragma once
// Whether an X server can give this process OpenGL on a GPU at all, asked
// without loading OpenGL: only through one of its direct-rendering
// extensions. Xvfb and most remote displays have none, and there OpenGL
// can only run on the processor, so `auto` need not spend the tenth of a
// second and the tens of megabytes of starting a software rasteriser to
// find that out.
namespace host::sdl {

// False only when the X server was reached and offers none of them; true
// when it does, or when it cannot be asked (the renderer is then tried).
bool x11_offers_direct_rendering();

}  // namespace host::sdl
