/*
 * Checks how transfers are split into 56-byte chunks and how read, write and erase requests are
 * laid out byte by byte. ChunksOf records each chunk's offset and length, and the request tests
 * compare fixed positions of the built buffer against hand-traced values.
 */
#include "keypad_requests.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnel {
namespace {

// The callback returns true so that ForEachChunk goes on to the next chunk and every chunk is
// recorded.
std::vector<std::pair<uint32_t, uint32_t>> ChunksOf(uint32_t total) {
    std::vector<std::pair<uint32_t, uint32_t>> out;
    ForEachChunk(total, [&](Chunk c) {
        out.emplace_back(c.offset, c.length);
        return true;
    });
    return out;
}

TEST(Chunking, SplitsIntoFiftySixByteChunksWithAShorterLastOne) {
    using Chunks = std::vector<std::pair<uint32_t, uint32_t>>;
    EXPECT_EQ(ChunksOf(0), Chunks{});
    EXPECT_EQ(ChunksOf(1), (Chunks{{0, 1}}));
    EXPECT_EQ(ChunksOf(56), (Chunks{{0, 56}}));
    EXPECT_EQ(ChunksOf(57), (Chunks{{0, 56}, {56, 1}}));
    // 497 bytes are eight full chunks (8 × 56 = 448) and a ninth chunk of 49 bytes starting at
    // offset 448.
    EXPECT_EQ(ChunksOf(497).size(), 9u);
    EXPECT_EQ(ChunksOf(497).back(), (std::pair<uint32_t, uint32_t>{448, 49}));
}

TEST(Chunking, StopsAtTheFirstFailedChunk) {
    int visits = 0;
    EXPECT_FALSE(ForEachChunk(200, [&](Chunk c) {
        ++visits;
        // The first chunk at offset 0 passes and the second at offset 56 fails, so the walk stops
        // after two visits and returns false.
        return c.offset < 56;
    }));
    EXPECT_EQ(visits, 2);
}

TEST(Requests, AFiftySixByteWriteFillsThePayloadExactly) {
    uint8_t data[56];
    for (int i = 0; i < 56; ++i) data[i] = static_cast<uint8_t>(0xA0 + i);
    uint8_t request[64];
    // The address 0x1F038 is stored low byte first at bytes 4 to 7 as 38 F0 01 00. The 56 data
    // bytes then take bytes 8 to 63, which fills the 64-byte request exactly.
    BuildWriteRequest(request, 3, 0x1F038, data, 56);
    EXPECT_EQ(request[0], 0xF2);
    EXPECT_EQ(request[1], 56);
    EXPECT_EQ(request[2], 3);
    EXPECT_EQ(request[3], 0);
    EXPECT_EQ(request[4], 0x38);
    EXPECT_EQ(request[5], 0xF0);
    EXPECT_EQ(request[6], 0x01);
    EXPECT_EQ(request[7], 0x00);
    EXPECT_EQ(request[8], 0xA0);
    EXPECT_EQ(request[63], 0xA0 + 55);
}

TEST(Requests, ReadAndEraseLayouts) {
    uint8_t read[64];
    BuildReadRequest(read, 1, 0x100038, 8);
    EXPECT_EQ(std::vector<uint8_t>(read, read + 8),
              (std::vector<uint8_t>{0xF3, 8, 1, 0, 0x38, 0x00, 0x10, 0x00}));
    uint8_t erase[64];
    // The fourth argument, 0x800, goes to bytes 4 to 7 and the third, 0x10000, to bytes 8 to 11.
    // Every byte after the twelfth stays zero.
    BuildEraseRequest(erase, 3, 0x10000, 0x800);
    EXPECT_EQ(std::vector<uint8_t>(erase, erase + 12),
              (std::vector<uint8_t>{0xF1, 3, 0, 0, 0x00, 0x08, 0, 0, 0x00, 0x00, 0x01, 0x00}));
    for (int i = 12; i < 64; ++i) ASSERT_EQ(erase[i], 0);
}

}  // namespace
}  // namespace varnel
