// Update files packed by the program core are the files the library reads: the same header and
// the same scrambled image, for images that end inside a block and ones that fill it.
#include "firmware_file_pack.h"

#include <gtest/gtest.h>

#include "firmware_file.h"
#include "lumo_api_library.h"

namespace varnel::testing {
namespace {

TEST(FirmwareFilePackTest, PacksTheFilesTheLibraryReads) {
    CLumoAPILibrary api;
    for (const size_t size : {1u, 512u, 1300u}) {
        std::vector<uint8_t> image(size);
        for (size_t i = 0; i < size; ++i) image[i] = static_cast<uint8_t>(i * 7 + 3);
        const std::vector<uint8_t> file = program::PackUpdateFile(api, image, 0x1C6C, 0xC008);
        EXPECT_EQ(file, PackFirmwareFile(image, {0x1C6C, 0xC008})) << size;
        EXPECT_EQ(ExtractApplicationImage(file), image) << size;
    }
}

}  // namespace
}  // namespace varnel::testing
