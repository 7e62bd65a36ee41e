#include "host/inspect/inspector_view.h"

#include <algorithm>
#include <cinttypes>
#include <string>

#include "host/inspect/page_pictures.h"
#include "host/inspect/register_words.h"
#include "host/inspect/timeline_panel.h"
#include "host/inspect/view_style.h"

namespace host::inspect {
namespace {

using namespace view_style;

constexpr Rgba BACKGROUND{22, 24, 30};
constexpr Rgba PANEL{34, 37, 46};
constexpr Rgba SHOWN{90, 230, 120};
constexpr Rgba WRITTEN_MARK{255, 255, 255};
constexpr Rgba SELECTED_MARK{255, 230, 0};

// Pages: a 2x2 grid of 320x200 cells under a label line each.
constexpr int PAGES_X = 8;
constexpr int PAGES_Y = 44;
constexpr int PAGE_CELL_WIDTH = 320;
constexpr int PAGE_CELL_HEIGHT = 200;
constexpr int PAGE_STRIDE_X = PAGE_CELL_WIDTH + 8;
constexpr int PAGE_STRIDE_Y = PAGE_CELL_HEIGHT + 24;
constexpr int GRID_PAGES = 4;
// A text page, 80 columns of 8 dots, fills the grid's place.
constexpr int TEXT_PAGE_WIDTH = PAGE_STRIDE_X + PAGE_CELL_WIDTH;
constexpr int TEXT_PAGE_HEIGHT = PAGE_STRIDE_Y + PAGE_CELL_HEIGHT;

constexpr int REGISTERS_X = 672;
constexpr int REGISTERS_Y = 24;

constexpr int PLANES_X = 8;
constexpr int PLANES_Y = 512;
constexpr int PLANE_GAP = 8;
constexpr int PLANES_HEIGHT = 200;

constexpr int PALETTE_X = 372;
constexpr int PALETTE_Y = 508;
constexpr int PALETTE_CELL = 12;
constexpr int PALETTE_SWATCH = 10;

Rgba dac_rgba(const std::array<std::array<std::uint8_t, 3>, 256>& colours, std::uint8_t index)
{
    const auto& colour = colours[index];
    return {colour[0], colour[1], colour[2], 255};
}

// Draws `picture` through the DAC at (x, y), shrunk by whole steps until it
// fits width x height (each dot the top left one of its block).
void draw_indexed(RgbaCanvas& canvas, const IndexedPicture& picture, int x, int y, int width, int height,
                  const std::array<std::array<std::uint8_t, 3>, 256>& colours, int stretch_y = 1)
{
    int shrink = 1;
    while (picture.width / shrink > width || picture.height * stretch_y / shrink > height) {
        ++shrink;
    }
    for (int row = 0; row * shrink < picture.height * stretch_y; ++row) {
        const int source_y = row * shrink / stretch_y;
        for (int column = 0; column * shrink < picture.width; ++column) {
            const std::uint8_t index =
                picture.pixels[static_cast<std::size_t>(source_y) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(column * shrink)];
            canvas.set(x + column, y + row, dac_rgba(colours, index));
        }
    }
}

std::string page_label(const pc::Inspection& inspection, int page)
{
    const unsigned offset = static_cast<unsigned>(page) * inspection.geometry.page_offsets;
    return format("page %d at %u", page, offset);
}

void draw_page_tags(RgbaCanvas& canvas, const pc::Inspection& inspection, int page, int x, int label_y)
{
    const std::string label = page_label(inspection, page);
    canvas.text(x, label_y, label, TEXT);
    int tag_x = x + static_cast<int>(label.size() + 1) * CHAR;
    if (inspection.shown_page == page) {
        canvas.text(tag_x, label_y, "SHOWN", SHOWN);
        tag_x += 6 * CHAR;
    }
    if (inspection.painted_page == page) {
        canvas.text(tag_x, label_y, "PAINTED", PAINTED);
    }
}

void draw_page_outlines(RgbaCanvas& canvas, const pc::Inspection& inspection, int page, const ViewBox& box)
{
    if (inspection.shown_page == page) {
        canvas.outline(box.x, box.y, box.width, box.height, 2, SHOWN);
    }
    if (inspection.painted_page == page) {
        // Inside the shown outline when one page is both.
        const int gap = inspection.shown_page == page ? 3 : 0;
        canvas.outline(box.x - gap, box.y - gap, box.width + 2 * gap, box.height + 2 * gap, 2, PAINTED);
    }
}

// A text page with each cell cut to its first 8 dots: 80 columns of 9
// would not fit beside the registers' panel.
IndexedPicture first_eight_dots(const IndexedPicture& page, int dots_per_character)
{
    IndexedPicture cut;
    const int columns = page.width / dots_per_character;
    cut.width = columns * 8;
    cut.height = page.height;
    cut.pixels.resize(static_cast<std::size_t>(cut.width) * static_cast<std::size_t>(cut.height));
    for (int y = 0; y < page.height; ++y) {
        for (int x = 0; x < cut.width; ++x) {
            cut.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(cut.width) + static_cast<std::size_t>(x)] =
                page.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) +
                            static_cast<std::size_t>(x / 8 * dots_per_character + x % 8)];
        }
    }
    return cut;
}

int drawn_page(const pc::Inspection& inspection)
{
    return inspection.shown_page.value_or(0);
}

void draw_pages(RgbaCanvas& canvas, const pc::Inspection& inspection,
                const std::array<std::array<std::uint8_t, 3>, 256>& colours)
{
    if (inspection.geometry.text_mode) {
        const int page = drawn_page(inspection);
        const std::optional<ViewBox> box = page_box(inspection, page);
        canvas.text(PAGES_X, 24,
                    format("TEXT PAGE %d of %d (%u bytes each), 8 of 9 dots a cell", page, inspection.geometry.pages,
                           inspection.geometry.page_offsets),
                    HEADING);
        if (box) {
            draw_indexed(canvas,
                         first_eight_dots(decode_page(inspection, page), inspection.adapter.sequencer().dots_per_character()),
                         box->x, box->y, box->width, box->height, colours);
            draw_page_outlines(canvas, inspection, page, *box);
        }
        return;
    }
    for (int page = 0; page < std::min(GRID_PAGES, inspection.geometry.pages); ++page) {
        const int x = PAGES_X + (page % 2) * PAGE_STRIDE_X;
        const int y = PAGES_Y + (page / 2) * PAGE_STRIDE_Y;
        draw_page_tags(canvas, inspection, page, x, y - LINE - 3);
        draw_indexed(canvas, decode_page(inspection, page), x, y, PAGE_CELL_WIDTH, PAGE_CELL_HEIGHT, colours);
        const std::optional<ViewBox> box = page_box(inspection, page);
        draw_page_outlines(canvas, inspection, page,
                           box.value_or(ViewBox{x, y, PAGE_CELL_WIDTH, PAGE_CELL_HEIGHT}));
    }
    if (inspection.geometry.pages > GRID_PAGES) {
        canvas.text(PAGES_X, PAGES_Y + 2 * PAGE_STRIDE_Y - 20, format("(%d more pages not drawn)", inspection.geometry.pages - GRID_PAGES), DIM);
    }
}

void draw_planes(RgbaCanvas& canvas, const pc::Inspection& inspection,
                 const std::array<std::array<std::uint8_t, 3>, 256>& colours)
{
    const int page = drawn_page(inspection);
    canvas.text(PLANES_X, LOWER_HEADING_Y, format("PAGE %d IN ITS FOUR PLANES", page), HEADING);
    const bool text = inspection.geometry.text_mode;
    canvas.text(PLANES_X, LOWER_HEADING_Y + LINE, text ? "0 characters, 1 attributes" : "pixel x: plane x&3, byte x/4",
                DIM);
    std::array<std::array<std::uint8_t, 3>, 256> greys{};
    for (std::size_t value = 0; value < greys.size(); ++value) {
        const auto grey = static_cast<std::uint8_t>(value);
        greys[value] = {grey, grey, grey};
    }
    for (int plane = 0; plane < 4; ++plane) {
        const ViewBox box = plane_box(inspection, plane);
        const IndexedPicture picture = decode_plane(inspection, page, plane);
        const int stretch = text ? std::max(1, PLANES_HEIGHT / std::max(1, picture.height)) : 1;
        draw_indexed(canvas, picture, box.x, box.y, box.width, box.height, text ? greys : colours, stretch);
        canvas.text(box.x, box.y + box.height + 4, format("plane %d", plane), TEXT);
    }
}

void draw_palette(RgbaCanvas& canvas, const pc::Inspection& inspection,
                  const std::array<std::array<std::uint8_t, 3>, 256>& colours, const ViewChoices& choices)
{
    canvas.text(PALETTE_X, LOWER_HEADING_Y, "DAC, 256 ENTRIES", HEADING);
    canvas.text(PALETTE_X, LOWER_HEADING_Y + LINE, "framed: written", DIM);
    for (int index = 0; index < pc::Dac::ENTRIES; ++index) {
        const int x = PALETTE_X + (index % 16) * PALETTE_CELL;
        const int y = PALETTE_Y + (index / 16) * PALETTE_CELL;
        canvas.fill(x + 1, y + 1, PALETTE_SWATCH, PALETTE_SWATCH, dac_rgba(colours, static_cast<std::uint8_t>(index)));
        if (inspection.activity.dac_written.test(static_cast<std::size_t>(index))) {
            canvas.outline(x + 1, y + 1, PALETTE_SWATCH, PALETTE_SWATCH, 1, WRITTEN_MARK);
        }
    }
    const int text_y = PALETTE_Y + 16 * PALETTE_CELL + 6;
    if (choices.palette_entry) {
        const int index = *choices.palette_entry;
        const int x = PALETTE_X + (index % 16) * PALETTE_CELL;
        const int y = PALETTE_Y + (index / 16) * PALETTE_CELL;
        canvas.outline(x + 1, y + 1, PALETTE_SWATCH, PALETTE_SWATCH, 1, SELECTED_MARK);
        const pc::DacEntry& entry = inspection.adapter.dac().entry(index);
        canvas.text(PALETTE_X, text_y, format("entry %d (%02Xh)", index, index), SELECTED_MARK);
        canvas.text(PALETTE_X, text_y + LINE, format("r %d g %d b %d", entry.red, entry.green, entry.blue), TEXT);
        canvas.text(PALETTE_X, text_y + 2 * LINE,
                    inspection.activity.dac_written.test(static_cast<std::size_t>(index)) ? "written this frame"
                                                                                            : "not written",
                    DIM);
    } else {
        canvas.text(PALETTE_X, text_y, format("%zu written", inspection.activity.dac_written.count()), TEXT);
    }
}

void draw_registers(RgbaCanvas& canvas, const pc::Inspection& inspection)
{
    canvas.text(REGISTERS_X, REGISTERS_Y - LINE - 4 + LINE, "REGISTERS", HEADING);
    int y = REGISTERS_Y + LINE + 4;
    for (const std::string& line : describe_registers(inspection)) {
        const bool heading = !line.empty() && line[0] != ' ';
        canvas.text(REGISTERS_X, y, line, heading ? HEADING : TEXT);
        y += LINE;
    }
}

void draw_header(RgbaCanvas& canvas, const pc::Inspection& inspection)
{
    const pc::PageGeometry& geometry = inspection.geometry;
    std::string mode = geometry.text_mode ? format("text %dx%d", geometry.width / inspection.adapter.sequencer().dots_per_character(), geometry.rows)
                                          : format("graphics %dx%d", geometry.width, geometry.height);
    if (!geometry.text_mode && inspection.adapter.attribute().eight_bit_colour()) {
        mode += inspection.adapter.sequencer().chain_four() ? ", chain-4" : ", unchained";
    }
    canvas.text(PAGES_X, 4,
                format("FRAME %" PRIu64 "  at %.3f s  BIOS mode %02Xh  %s, %d page%s of %u bytes", inspection.frame_number,
                       static_cast<double>(inspection.time) / static_cast<double>(pc::PS_PER_MS) / 1000.0,
                       inspection.bios_mode, mode.c_str(), geometry.pages, geometry.pages == 1 ? "" : "s",
                       geometry.page_offsets),
                HEADING);
}

}  // namespace

std::optional<ViewBox> page_box(const pc::Inspection& inspection, int page)
{
    if (page < 0 || page >= inspection.geometry.pages) {
        return std::nullopt;
    }
    if (inspection.geometry.text_mode) {
        if (page != drawn_page(inspection)) {
            return std::nullopt;
        }
        const int width = inspection.geometry.width / inspection.adapter.sequencer().dots_per_character() * 8;
        const int height = inspection.geometry.rows * inspection.adapter.crtc().scan_lines_per_row();
        if (width > TEXT_PAGE_WIDTH || height > TEXT_PAGE_HEIGHT) {
            return ViewBox{PAGES_X, PAGES_Y, TEXT_PAGE_WIDTH, TEXT_PAGE_HEIGHT};
        }
        return ViewBox{PAGES_X, PAGES_Y, width, height};
    }
    if (page >= GRID_PAGES) {
        return std::nullopt;
    }
    const int x = PAGES_X + (page % 2) * PAGE_STRIDE_X;
    const int y = PAGES_Y + (page / 2) * PAGE_STRIDE_Y;
    return ViewBox{x, y, std::min(PAGE_CELL_WIDTH, inspection.geometry.width),
                   std::min(PAGE_CELL_HEIGHT, inspection.geometry.height)};
}

ViewBox plane_box(const pc::Inspection& inspection, int plane)
{
    const int width = std::min(80, static_cast<int>(inspection.geometry.line_offsets >> inspection.geometry.address_shift));
    const int height = inspection.geometry.text_mode ? PLANES_HEIGHT : std::min(PLANES_HEIGHT, inspection.geometry.rows);
    return ViewBox{PLANES_X + plane * (80 + PLANE_GAP), PLANES_Y, width, height};
}

ViewBox view_part(int part)
{
    constexpr int LOWER_Y = LOWER_HEADING_Y - 4;
    constexpr int TIMELINE_LEFT = 572;
    switch (part) {
    case 0: return ViewBox{0, 0, REGISTERS_X - 8, LOWER_Y};
    case 1: return ViewBox{0, LOWER_Y, PALETTE_X - 8, VIEW_HEIGHT - LOWER_Y};
    case 2: return ViewBox{PALETTE_X - 8, LOWER_Y, TIMELINE_LEFT - (PALETTE_X - 8), VIEW_HEIGHT - LOWER_Y};
    // Below the frame's header line, which runs across the registers' panel.
    case 3: return ViewBox{REGISTERS_X - 8, REGISTERS_Y - 4, VIEW_WIDTH - (REGISTERS_X - 8), LOWER_Y - (REGISTERS_Y - 4)};
    default: return ViewBox{TIMELINE_LEFT, LOWER_Y, VIEW_WIDTH - TIMELINE_LEFT, VIEW_HEIGHT - LOWER_Y};
    }
}

std::optional<int> palette_entry_at(int x, int y)
{
    const int column = (x - PALETTE_X) / PALETTE_CELL;
    const int row = (y - PALETTE_Y) / PALETTE_CELL;
    if (x < PALETTE_X || y < PALETTE_Y || column >= 16 || row >= 16) {
        return std::nullopt;
    }
    return row * 16 + column;
}

RgbaCanvas render_inspector(const pc::Inspection& inspection, const ViewChoices& choices)
{
    RgbaCanvas canvas(VIEW_WIDTH, VIEW_HEIGHT, BACKGROUND);
    canvas.fill(REGISTERS_X - 8, 0, VIEW_WIDTH - REGISTERS_X + 8, LOWER_HEADING_Y - 8, PANEL);
    const auto colours = dac_colours(inspection);
    draw_header(canvas, inspection);
    draw_pages(canvas, inspection, colours);
    draw_registers(canvas, inspection);
    draw_planes(canvas, inspection, colours);
    draw_palette(canvas, inspection, colours, choices);
    draw_timeline(canvas, inspection);
    return canvas;
}

}  // namespace host::inspect
