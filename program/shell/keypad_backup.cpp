/*
 * Turns a keypad backup into a self-checking byte file and back, and moves a backup between the
 * keypad and memory. EncodeKeypadBackup appends the fields through Writer and seals them with a
 * CRC-32. DecodeKeypadBackup checks the magic and the CRC over the whole buffer before Reader
 * parses the body, and validates the step and key map last. ReadKeypadBackup and
 * RestoreKeypadBackup each hold the device lock for their whole exchange. A restore counts as done
 * only when the key map, step and macros read back from the keypad equal the backup.
 */
#include "keypad_backup.h"

#include <cstring>
#include <mutex>

#include "crc32.h"
#include "keymap_transfer.h"
#include "keypad_protocol.h"
#include "little_endian.h"
#include "version_and_step.h"

namespace varnel::program {

namespace {

constexpr char kMagic[] = "VARNELBK";
constexpr size_t kMagicSize = 8;
constexpr uint16_t kVersion = 1;

// Appends fields to a growing byte buffer: multi-byte integers in little-endian order, and Bytes
// copies raw memory as it lies.
class Writer {
  public:
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        m_Out.insert(m_Out.end(), p, p + size);
    }
    void U8(uint8_t value) { m_Out.push_back(value); }
    void U16(uint16_t value) { AppendLe16(m_Out, value); }
    void U32(uint32_t value) { AppendLe32(m_Out, value); }
    // Returns the buffer itself, so the CRC can be taken over what was written so far and the
    // buffer then extended.
    std::vector<uint8_t>& Out() { return m_Out; }

  private:
    std::vector<uint8_t> m_Out;
};

// Reads fields in order; every read past the end fails and leaves the reader failed.
class Reader {
  public:
    // Only bytes before `end` are readable, which lets the decoder stop short of the trailing CRC;
    // the vector is held by reference and must outlive the reader.
    explicit Reader(const std::vector<uint8_t>& bytes, size_t end) : m_Bytes(bytes), m_End(end) {}
    bool Bytes(void* out, size_t size) {
        // Comparing size with the remaining count, rather than adding it to m_At, cannot overflow;
        // a failed read leaves `out` untouched and makes every later read fail too.
        if (!m_bOk || size > m_End - m_At) return m_bOk = false;
        std::memcpy(out, m_Bytes.data() + m_At, size);
        m_At += size;
        return true;
    }
    // A failed read makes these return 0, because their local buffers start zeroed; callers check
    // Ok() once afterwards instead of checking each value.
    uint8_t U8() {
        uint8_t v = 0;
        Bytes(&v, 1);
        return v;
    }
    uint16_t U16() {
        uint8_t v[2] = {};
        Bytes(v, 2);
        return ReadLe16(v);
    }
    uint32_t U32() {
        uint8_t v[4] = {};
        Bytes(v, 4);
        return ReadLe32(v);
    }
    size_t Left() const { return m_End - m_At; }
    bool Ok() const { return m_bOk; }

  private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_End;
    size_t m_At = 0;
    bool m_bOk = true;
};

// True when both lists hold the same macros in the same order, compared byte for byte: header,
// cell count, then cells. Empty cell lists skip memcmp.
bool SameMacros(const std::vector<DeviceMacro>& a, const std::vector<DeviceMacro>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i].header, &b[i].header, sizeof(MacroHeader)) != 0) return false;
        if (a[i].cells.size() != b[i].cells.size()) return false;
        if (!a[i].cells.empty() && std::memcmp(a[i].cells.data(), b[i].cells.data(),
                                               a[i].cells.size() * sizeof(MacroCell)) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::vector<uint8_t> EncodeKeypadBackup(const KeypadBackup& backup) {
    Writer out;
    // Worked size: with no macros the file is 8 + 2 + 1 + 1 + kKeyMapSize + 4 + 4 bytes, that is
    // kKeyMapSize + 20.
    out.Bytes(kMagic, kMagicSize);
    out.U16(kVersion);
    out.U8(backup.step);
    out.U8(0);
    out.Bytes(backup.keyMap.data(), kKeyMapSize);
    out.U32(static_cast<uint32_t>(backup.macros.size()));
    for (const DeviceMacro& macro : backup.macros) {
        out.Bytes(&macro.header, sizeof macro.header);
        // The cell count precedes the cells so the decoder can size the vector before reading into
        // it.
        out.U32(static_cast<uint32_t>(macro.cells.size()));
        out.Bytes(macro.cells.data(), macro.cells.size() * sizeof(MacroCell));
    }
    // The CRC covers every byte written before it, magic included.
    out.U32(Crc32(out.Out()));
    return out.Out();
}

std::optional<KeypadBackup> DecodeKeypadBackup(const std::vector<uint8_t>& bytes,
                                               std::string& problem) {
    // 12 bytes are the least that hold the magic and the CRC, so nothing shorter is looked at
    // further.
    if (bytes.size() < kMagicSize + 4 || std::memcmp(bytes.data(), kMagic, kMagicSize) != 0) {
        problem = "not a keypad backup";
        return std::nullopt;
    }
    const size_t body = bytes.size() - 4;
    // The CRC is checked over the whole body before any field is trusted, so a damaged count
    // cannot steer the parse.
    if (Crc32(std::span(bytes.data(), body)) != ReadLe32(bytes.data() + body)) {
        problem = "the backup is damaged (its checksum does not match)";
        return std::nullopt;
    }
    // The reader ends where the CRC starts; the magic is read again from offset 0 so the fields
    // follow in file order.
    Reader in(bytes, body);
    uint8_t magic[kMagicSize];
    in.Bytes(magic, kMagicSize);
    if (const uint16_t version = in.U16(); version != kVersion) {
        problem = "backup version " + std::to_string(version) + " is not known to this version";
        return std::nullopt;
    }
    KeypadBackup backup;
    backup.step = in.U8();
    in.U8();
    in.Bytes(backup.keyMap.data(), kKeyMapSize);
    const uint32_t count = in.U32();
    // A count above the limit is refused before any macro is allocated.
    if (count > kMostBackupMacros) {
        problem = "the backup claims " + std::to_string(count) + " macros";
        return std::nullopt;
    }
    for (uint32_t i = 0; i < count && in.Ok(); ++i) {
        DeviceMacro macro;
        in.Bytes(&macro.header, sizeof macro.header);
        const uint32_t cells = in.U32();
        // Compared by division so a huge count cannot overflow the multiplication below: with 30
        // bytes left and 12-byte cells, 30 / 12 = 2, so a claim of 3 cells is refused before
        // resize.
        if (cells > in.Left() / sizeof(MacroCell)) {
            problem = "the backup is truncated";
            return std::nullopt;
        }
        macro.cells.resize(cells);
        in.Bytes(macro.cells.data(), cells * sizeof(MacroCell));
        backup.macros.push_back(std::move(macro));
    }
    // A read past the end, bytes left over before the CRC, a step of kStepCount or more, or a key
    // map IsValidKeyMap rejects each refuse the file.
    if (!in.Ok() || in.Left() != 0 || backup.step >= kStepCount || !IsValidKeyMap(backup.keyMap)) {
        problem = "the backup is damaged";
        return std::nullopt;
    }
    return backup;
}

std::optional<KeypadBackup> ReadKeypadBackup(CLumoApi& api, DeviceLock& lock,
                                             std::string& problem) {
    // Held across the key map, step and macro reads so that they describe one state of the keypad.
    std::lock_guard hold(lock);
    const KeyMapRead read = ReadKeyMap(api, lock);
    if (!read.present) {
        problem = read.bootLoader ? "the keypad is in its boot loader" : "no keypad answers";
        return std::nullopt;
    }
    if (!read.complete) {
        problem = "the keypad's key map did not arrive whole";
        return std::nullopt;
    }
    if (!read.valid) {
        problem = "the keypad's key map is not valid; there is nothing sound to back up";
        return std::nullopt;
    }
    KeypadBackup backup;
    backup.keyMap = read.image;
    backup.step = ReadStep(api);
    // ReadKeypadMacros fills the library's keypad collection; only after it succeeded is that
    // collection copied into the backup.
    if (ReadKeypadMacros(api, lock) == MacroAreaRead::Failed) {
        problem = "the keypad's macros did not arrive whole";
        return std::nullopt;
    }
    backup.macros = KeypadCollection(api);
    return backup;
}

bool RestoreKeypadBackup(CLumoApi& api, DeviceLock& lock, TransferRecovery& recovery,
                         const KeypadBackup& backup, std::string& problem) {
    std::lock_guard hold(lock);
    KeyMapImage edited = backup.keyMap;
    KeyMapImage device{};
    // The key map goes first; a failure here stops before the step or the macros are touched.
    if (!WriteKeyMapFull(api, lock, recovery, edited, device)) {
        problem = "the keypad did not take its key map";
        return false;
    }
    SelectStep(api, backup.step);
    // The library's device macro list is rebuilt from the backup alone.
    api.ClearDeviceMacros();
    for (const DeviceMacro& macro : backup.macros) api.AddDeviceMacro(macro);
    // KeypadImageFits is asked first, so macros that do not fit are never applied.
    if (!KeypadImageFits(api) || !ApplyKeypadMacros(api, lock, recovery, nullptr)) {
        problem = "the keypad did not take its macros";
        return false;
    }
    // Read everything back: only what arrived counts.
    const KeyMapRead read = ReadKeyMap(api, lock);
    // Checked in this order, and only the first mismatch sets `problem`; the collection is
    // compared only once the macro read succeeded.
    if (ReadKeypadMacros(api, lock) == MacroAreaRead::Failed) {
        problem = "the keypad's macros could not be read back";
    } else if (!read.valid || read.image != backup.keyMap) {
        problem = "the key map read back differs from the backup";
    } else if (ReadStep(api) != backup.step) {
        problem = "the step read back differs from the backup";
    } else if (!SameMacros(KeypadCollection(api), backup.macros)) {
        problem = "the macros read back differ from the backup";
    } else {
        return true;
    }
    return false;
}

}  // namespace varnel::program
