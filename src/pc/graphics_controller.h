#pragma once
// The Graphics Controller (0x3CE index, 0x3CF data): how a processor store
// combines with the latches, which plane a load returns, and which memory
// window the adapter answers in.
#include <cstdint>

#include "indexed_registers.h"
#include "register_bits.h"

namespace pc {

class GraphicsController : public IndexedRegisters<9> {
public:
    static constexpr int SET_RESET = 0x00;
    static constexpr int ENABLE_SET_RESET = 0x01;
    static constexpr int COLOUR_COMPARE = 0x02;
    static constexpr int DATA_ROTATE = 0x03;
    static constexpr int READ_MAP_SELECT = 0x04;
    static constexpr int MODE = 0x05;
    static constexpr int MISCELLANEOUS = 0x06;
    static constexpr int COLOUR_DONT_CARE = 0x07;
    static constexpr int BIT_MASK = 0x08;

    // Memory windows selected by Miscellaneous bits 2-3.
    enum class MemoryMap { a0000_128k, a0000_64k, b0000_32k, b8000_32k };

    std::uint8_t set_reset() const { return reg(SET_RESET) & 0x0F; }
    std::uint8_t enable_set_reset() const { return reg(ENABLE_SET_RESET) & 0x0F; }
    std::uint8_t colour_compare() const { return reg(COLOUR_COMPARE) & 0x0F; }
    int rotate_count() const { return reg(DATA_ROTATE) & 0x07; }
    // Data Rotate bits 3-4: 0 replace, 1 AND, 2 OR, 3 XOR with the latches.
    int logical_function() const { return (reg(DATA_ROTATE) >> 3) & 0x03; }
    int read_map() const { return reg(READ_MAP_SELECT) & 0x03; }
    int write_mode() const { return reg(MODE) & 0x03; }
    bool colour_compare_reads() const { return bit_set(reg(MODE), 3); }
    bool odd_even_reads() const { return bit_set(reg(MODE), 4); }
    // Mode bit 6: the shift registers hand on 8-bit pixels (256 colours).
    bool shift_256() const { return bit_set(reg(MODE), 6); }
    // Miscellaneous bit 0: graphics, not text, addressing of the planes.
    bool graphics_addressing() const { return bit_set(reg(MISCELLANEOUS), 0); }
    MemoryMap memory_map() const { return static_cast<MemoryMap>((reg(MISCELLANEOUS) >> 2) & 0x03); }
    std::uint8_t colour_dont_care() const { return reg(COLOUR_DONT_CARE) & 0x0F; }
    std::uint8_t bit_mask() const { return reg(BIT_MASK); }
    // Write mode 0 with no rotation, no set/reset, no logical function and
    // every bit enabled, as the BIOS leaves mode 13h and every unchained
    // mode: a processor byte reaches the planes as it is.
    bool passes_bytes_unchanged() const
    {
        return write_mode() == 0 && rotate_count() == 0 && logical_function() == 0 && enable_set_reset() == 0 &&
               bit_mask() == 0xFF;
    }
};

}  // namespace pc
