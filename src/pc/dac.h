#pragma once
// The DAC: 256 palette entries of three 6-bit components, reached through a
// write index (0x3C8), a read index (0x3C7) and one data port (0x3C9) on
// which red, green and blue follow each other, the index stepping on after
// blue. The pel mask (0x3C6) is ANDed with every pixel before the lookup.
#include <array>
#include <cstdint>

namespace pc {

struct DacEntry {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const DacEntry&) const = default;
};

// A 6-bit component as an 8-bit one: its top bits repeated below it, so that
// 0 stays 0 and 63 becomes 255.
constexpr std::uint8_t widen_to_8_bits(std::uint8_t component)
{
    return static_cast<std::uint8_t>(component << 2 | component >> 4);
}

class Dac {
public:
    static constexpr int ENTRIES = 256;
    static constexpr std::uint8_t COMPONENT_MASK = 0x3F;

    void set_write_index(std::uint8_t index);
    void set_read_index(std::uint8_t index);
    void write_data(std::uint8_t value);
    std::uint8_t read_data();
    // Reads of 0x3C8 and 0x3C7: the write index, and the DAC state
    // (3 after a read index was set, 0 after a write index).
    std::uint8_t write_index() const { return write_index_; }
    std::uint8_t state() const { return reading_ ? 0x03 : 0x00; }

    void set_mask(std::uint8_t mask) { mask_ = mask; }
    std::uint8_t mask() const { return mask_; }

    const DacEntry& entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }

private:
    std::array<DacEntry, ENTRIES> entries_{};
    std::array<std::uint8_t, 3> pending_{};  // components of the entry being written
    std::uint8_t write_index_ = 0;
    std::uint8_t read_index_ = 0;
    int write_component_ = 0;
    int read_component_ = 0;
    bool reading_ = false;
    std::uint8_t mask_ = 0xFF;
};

}  // namespace pc
