// The macro area image: size, layout, the capacity limit and parsing what the keypad holds.
#include "device_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "little_endian.h"

namespace varnel {
namespace {

// Tests the macro area image. Its layout is a 4-byte magic, a 32-bit count and a table of thirty
// 32-bit start offsets, 128 bytes in all, followed by each macro's 24-byte header and its cells.
// Depending on its code a cell is stored as 12 bytes or as an 8-byte short cell that carries only
// two data bytes, and the table entry after the last macro marks where the data end. Macro builds
// macros whose delays and data bytes differ per cell, so a round trip shows every field. The name
// is copied without a terminator and truncated to the field.
DeviceMacro Macro(const char* name, std::vector<uint16_t> codes, int16_t repeat = 0) {
    DeviceMacro macro;
    std::memcpy(macro.header.name, name, std::min(std::strlen(name), sizeof macro.header.name));
    macro.header.cellCount = static_cast<uint16_t>(codes.size());
    macro.header.repeat = repeat;
    for (size_t i = 0; i < codes.size(); ++i) {
        MacroCell cell;
        cell.code = codes[i];
        // Delays run 10, 11, ... by cell index.
        cell.delay = static_cast<uint32_t>(10 + i);
        // Cell 0 gets data 0x10 to 0x15 and cell 1 gets 0x20 to 0x25.
        for (int b = 0; b < 6; ++b) cell.data[b] = static_cast<uint8_t>(0x10 * (i + 1) + b);
        macro.cells.push_back(cell);
    }
    return macro;
}

uint32_t U32(const std::vector<uint8_t>& image, size_t at) {
    return ReadLe32(image.data() + at);
}

TEST(DeviceImage, SizeCountsHeadersAndStoredCellSizes) {
    // An empty list has no size at all, not even the table.
    EXPECT_EQ(DeviceImageSize({}), 0u);
    // 124 + (24 + 12 + 8) + (24 + 8 + 12)
    EXPECT_EQ(DeviceImageSize({Macro("a", {0x8001, 0x4001}), Macro("b", {0x8000, 0x6001})}),
              124u + 44 + 44);
}

TEST(DeviceImage, LayoutHasMagicCountOffsetsAndShortCells) {
    const std::vector<DeviceMacro> macros = {Macro("first", {0x8001, 0x4001}),
                                             Macro("second", {0x5000})};
    const std::vector<uint8_t> image = BuildDeviceImage(macros);
    ASSERT_EQ(image.size(), 4 + DeviceImageSize(macros));
    EXPECT_EQ(std::string(image.begin(), image.begin() + 4), "KRAM");
    EXPECT_EQ(U32(image, 4), 2u);
    // The first macro starts right after the 128 bytes of magic, count and table.
    EXPECT_EQ(U32(image, 8), 128u);
    EXPECT_EQ(U32(image, 12), 128u + 24 + 12 + 8);
    EXPECT_EQ(U32(image, 16), 128u + 44 + 24 + 12) << "entry n is where the data ends";
    // Each header begins with its 16-bit cell count, and the name sits at header byte 4.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + 132), 5), "first");
    // The short cell: code, delay and two data bytes, then the next macro's header.
    const size_t shortCell = 128 + 24 + 12;
    EXPECT_EQ(image[shortCell], 0x01);
    EXPECT_EQ(image[shortCell + 1], 0x40);
    // The two data bytes follow the 16-bit code and the 32-bit delay, at bytes 6 and 7.
    EXPECT_EQ(image[shortCell + 6], 0x20);
    EXPECT_EQ(image[shortCell + 7], 0x21);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data() + shortCell + 8 + 4), 6),
              "second");
}

TEST(DeviceImage, ThirtyMacrosAtMostAndNoEndEntryForTheThirtieth) {
    // Each macro takes 24 + 12 = 36 bytes, and the 31st macro is dropped.
    std::vector<DeviceMacro> macros(31, Macro("m", {0x8001}));
    const std::vector<uint8_t> image = BuildDeviceImage(macros);
    EXPECT_EQ(U32(image, 4), 30u);
    EXPECT_EQ(image.size(), 4u + 124 + 30 * 36);
    EXPECT_EQ(U32(image, 8 + 4 * 29), 128u + 29 * 36) << "entry 29 is where macro 29 starts";
}

TEST(DeviceImage, AnImageThatFillsTheAreaExactlyFitsAndOneByteMoreDoesNot) {
    // 124 + 24 + 12 * 5108 = 61444; minus 8 by turning two cells into short ones = 61436.
    std::vector<uint16_t> codes(5108, 0x8001);
    codes[0] = codes[1] = 0x4001;
    std::vector<DeviceMacro> macros = {Macro("big", codes)};
    // The area is 61440 bytes, and 4 + 61436 meets it exactly.
    EXPECT_EQ(DeviceImageSize(macros) + 4, 61440u);
    EXPECT_TRUE(DeviceImageFits(macros));
    macros[0].cells[0].code = 0x8001;  // four bytes more
    EXPECT_FALSE(DeviceImageFits(macros));
}

TEST(DeviceImage, ParsingGivesBackWhatWasBuiltWithShortCellsWithoutData) {
    const std::vector<DeviceMacro> macros = {Macro("first", {0x8001, 0x4001}, 4),
                                             Macro("second", {0x8000}, -2)};
    std::vector<uint8_t> area = BuildDeviceImage(macros);
    // The buffer is padded with zeros to the full area size before it is parsed.
    area.resize(kMacroAreaSize, 0);
    std::vector<DeviceMacro> parsed;
    // ParseDeviceImageHead reads the magic, count and offsets, and ParseDeviceImage uses them to
    // fill the list.
    ASSERT_TRUE(ParseDeviceImage(area, ParseDeviceImageHead(area), parsed));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(std::string(parsed[0].header.name), "first");
    EXPECT_EQ(parsed[0].header.repeat, 4);
    ASSERT_EQ(parsed[0].cells.size(), 2u);
    EXPECT_EQ(uint32_t{parsed[0].cells[0].delay}, 10u);
    EXPECT_EQ(parsed[0].cells[0].data[5], 0x15);
    EXPECT_EQ(parsed[0].cells[1].code, 0x4001);
    EXPECT_EQ(uint32_t{parsed[0].cells[1].delay}, 11u);
    for (uint8_t b : parsed[0].cells[1].data) EXPECT_EQ(b, 0) << "a short cell has no data";
    EXPECT_EQ(parsed[1].header.repeat, -2);
    EXPECT_EQ(parsed[1].cells[0].code, 0x8000);
}

TEST(DeviceImage, ParseRefusesABadMagicOrCountAndLeavesTheList) {
    std::vector<uint8_t> area(kMacroAreaSize, 0xFF);
    std::vector<DeviceMacro> list = {Macro("kept", {0x8001})};
    // An all-0xFF area has no magic.
    EXPECT_FALSE(ParseDeviceImage(area, ParseDeviceImageHead(area), list));
    std::vector<uint8_t> image = BuildDeviceImage(list);
    image.resize(kMacroAreaSize, 0);
    // A count of 31 is more than the 30-entry table holds.
    image[4] = 31;
    EXPECT_FALSE(ParseDeviceImage(image, ParseDeviceImageHead(image), list));
    // Both refusals leave the caller's list as it was.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(std::string(list[0].header.name), "kept");
}

TEST(DeviceImage, CellsOrStartsPastTheBufferEndTheParse) {
    std::vector<DeviceMacro> macros = {Macro("a", {0x8001}), Macro("b", {0x8001}),
                                       Macro("c", {0x8001})};
    std::vector<uint8_t> image = BuildDeviceImage(macros);
    image.resize(kMacroAreaSize, 0);
    DeviceImageHead head = ParseDeviceImageHead(image);
    // Macro b claims 60000 cells: the parse stops at the buffer's end, and c is not reached.
    WriteLe16(image.data() + head.offsets[1], 60000);
    std::vector<DeviceMacro> parsed = {Macro("old0", {}), Macro("old1", {}), Macro("old2", {})};
    // Reaching the buffer's end is not a failure, so the parse still returns true.
    ASSERT_TRUE(ParseDeviceImage(image, head, parsed));
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(std::string(parsed[0].header.name), "a");
    EXPECT_EQ(std::string(parsed[1].header.name), "b");
    EXPECT_LT(parsed[1].cells.size(), 60000u);
    EXPECT_EQ(std::string(parsed[2].header.name), "old2") << "not parsed: keeps what it held";
    // A start at 61440 or beyond ends the parse as well.
    head.offsets[0] = kMacroAreaSize;
    std::vector<DeviceMacro> none = {Macro("x", {})};
    ASSERT_TRUE(ParseDeviceImage(image, head, none));
    EXPECT_EQ(std::string(none[0].header.name), "x");
}

}  // namespace
}  // namespace varnel
