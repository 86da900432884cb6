/*
 * Simulates a keypad's flash for transfer tests by answering erase (0xF1), write (0xF2) and read
 * (0xF3) requests on three areas with NOR behaviour, and acknowledging every other command.
 * Respond reads the command byte, takes the area from the request, turns the absolute address into
 * an offset within that area and updates the public counters. It then changes or copies the bytes
 * only when Inside accepts the range. A request that falls outside its area is answered with
 * status 0.
 */
#include "fake_flash.h"

#include <cstring>

#include "little_endian.h"

namespace varnel::testing {

namespace {

// Area 1 is addressed from here, so its offsets are found by subtracting this value.
constexpr uint32_t kBootLoaderBase = 0x100000;

uint32_t U32(const Report& r, int at) {
    return ReadLe32(r.data() + at);
}

uint32_t AreaBase(int area) {
    return area == 1 ? kBootLoaderBase : 0;
}

// Compares against the room left instead of computing offset + length, which could wrap: with 4096
// bytes, offset 4000 and length 200, 200 <= 96 fails.
bool Inside(const std::vector<uint8_t>& area, uint32_t offset, uint32_t length) {
    return offset <= area.size() && length <= area.size() - offset;
}

}  // namespace

FakeFlash::FakeFlash() {
    // Index 0 stays empty so that area numbers 1 to 3 index the array directly.
    m_Areas[1].assign(4096, 0xFF);
    m_Areas[2].assign(0x1F000, 0xFF);
    m_Areas[3].assign(0x20000, 0xFF);
}

std::vector<Report> FakeFlash::Respond(const Report& report) {
    // Report byte k + 1 is request byte k.
    const uint8_t code = report[1];
    Report reply{};
    reply[1] = code;
    if (code == 0xF1 && report[2] >= 1 && report[2] <= 3) {
        const int area = report[2];
        // A start below the area's base wraps to a huge offset, which Inside then rejects.
        const uint32_t size = U32(report, 5), start = U32(report, 9) - AreaBase(area);
        // Erases are logged before the range check, so refused ones appear too.
        if (area == 3) erases.emplace_back(start, size);
        if (area == 2) applicationErases.emplace_back(start, size);
        if (Inside(m_Areas[area], start, size)) {
            std::memset(m_Areas[area].data() + start, 0xFF, size);
            reply[2] = 1;
        }
    } else if (code == 0xF2 && report[3] >= 1 && report[3] <= 3) {
        const int area = report[3];
        const uint32_t length = report[2], address = U32(report, 5) - AreaBase(area);
        ++writes;
        ++areaWrites[area];
        if (area == 3) writeAddresses.push_back(address);
        const bool refused = area == 3 && refuseWriteAt && refuseWriteAt(address);
        if (!refused && Inside(m_Areas[area], address, length)) {
            std::vector<uint8_t>& bytes = m_Areas[area];
            // AND lets a write only clear bits: writing 0x0F over 0xF0 leaves 0x00.
            for (uint32_t i = 0; i < length; ++i) bytes[address + i] &= report[9 + i];
            // The reply echoes what the flash now holds, so writing over unerased bytes echoes
            // something other than what was sent.
            std::memcpy(reply.data() + 3, bytes.data() + address, length);
            if (corruptWriteAt && corruptWriteAt(area, address)) reply[3] ^= 0x01;
            reply[2] = 1;
        }
    } else if (code == 0xF3 && report[3] >= 1 && report[3] <= 3) {
        const int area = report[3];
        const uint32_t length = report[2], address = U32(report, 5) - AreaBase(area);
        ++reads;
        // An empty list means no reply at all, yet the read was already counted.
        if (area == 3 && loseReadAt && loseReadAt(address)) return {};
        if (Inside(m_Areas[area], address, length)) {
            std::memcpy(reply.data() + 3, m_Areas[area].data() + address, length);
            reply[2] = 1;
        }
    } else if (code < 0xF1 || code > 0xF3) {
        reply[2] = 1;  // other commands are acknowledged; memory requests of no area are refused
    }
    return {reply};
}

}  // namespace varnel::testing
