/*
 * Checks the little-endian readers, writers and appenders against byte patterns with the low byte
 * first. Each case gives one 4-byte pattern with its 32-bit value and the 16-bit value of its
 * first two bytes. The writes go into prefilled buffers so that any byte written past the field
 * shows up.
 */
#include "little_endian.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace varnel {
namespace {

// Usable where the protocol's constants are computed.
static_assert(ReadLe16(std::array<uint8_t, 2>{0x6C, 0x1C}.data()) == 0x1C6C);
// The bytes 00 F0 01 00 read as 0x0001F000. Because this is a static_assert, the reader must work
// at compile time.
static_assert(ReadLe32(std::array<uint8_t, 4>{0x00, 0xF0, 0x01, 0x00}.data()) == 0x1F000);

struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // 4 bytes; the 16-bit value is the first two
    uint32_t value32;
    uint16_t value16;
};

const Case kCases[] = {
    {"zero", {0x00, 0x00, 0x00, 0x00}, 0, 0},
    {"low byte first", {0x01, 0x02, 0x03, 0x04}, 0x04030201, 0x0201},
    {"high bits set in every byte", {0x80, 0xFF, 0x7F, 0xFE}, 0xFE7FFF80, 0xFF80},
    {"the top byte alone", {0x00, 0x00, 0x00, 0x80}, 0x80000000, 0},
};

TEST(LittleEndian, ReadsAndWritesTheLowByteFirst) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ReadLe32(c.bytes.data()), c.value32);
        EXPECT_EQ(ReadLe16(c.bytes.data()), c.value16);

        // The buffer is prefilled with 0xAA, so a byte the writer skipped would not match the
        // expected pattern.
        std::vector<uint8_t> written(4, 0xAA);
        WriteLe32(written.data(), c.value32);
        EXPECT_EQ(written, c.bytes);
        // The three-byte buffer leaves one byte past the 16-bit field, and it must keep its 0xAA.
        std::vector<uint8_t> written16(3, 0xAA);
        WriteLe16(written16.data(), c.value16);
        EXPECT_EQ(written16, (std::vector<uint8_t>{c.bytes[0], c.bytes[1], 0xAA}))
            << "nothing past the field";
    }
}

TEST(LittleEndian, AppendsAfterWhatIsThere) {
    std::vector<uint8_t> out = {0x55};
    // The bytes are added after the existing 0x55 and do not overwrite it.
    AppendLe16(out, 0xC008);
    AppendLe32(out, 0x00100038);
    EXPECT_EQ(out, (std::vector<uint8_t>{0x55, 0x08, 0xC0, 0x38, 0x00, 0x10, 0x00}));
}

}  // namespace
}  // namespace varnel
