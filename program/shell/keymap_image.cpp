/*
 * Reads and edits the 497-byte key map in place: the header holds the signature, the NumLock sync
 * byte and a little-endian entry count, followed by fixed 23-byte slots. Entries are matched by
 * their three trigger bytes. Edits shift later slots down, zero the freed slot and keep the count
 * in step, and UsableCount caps the count at 21 so that a bad count never indexes past the slots.
 */
#include "keymap_image.h"

#include <algorithm>
#include <cstring>

#include "little_endian.h"

namespace varnel::program {

namespace {

// Sits after the 11 signature bytes and the sync byte at 11; the entries start at 14.
constexpr size_t kCountOffset = 12;

// Byte and bit of each key's trigger, in key order.
constexpr std::array<std::pair<uint8_t, uint8_t>, kKeypadKeys> kTriggers = {{
    {0, 0}, {1, 0}, {2, 0}, {0, 7}, {0, 1}, {1, 1}, {2, 1}, {1, 6}, {0, 6}, {2, 5}, {0, 4},
    {1, 4}, {2, 4}, {0, 3}, {1, 3}, {2, 3}, {0, 2}, {1, 2}, {2, 2}, {0, 5}, {1, 5},
}};

// Stored as 16 bits; callers pass 0 to 21.
void SetEntryCount(KeyMapImage& image, int count) {
    WriteLe16(image.data() + kCountOffset, static_cast<uint16_t>(count));
}

bool SameTrigger(const uint8_t* a, const uint8_t* b) {
    return std::memcmp(a, b, kTriggerSize) == 0;
}

// The usable entries: the count, but never more slots than the image has.
int UsableCount(const KeyMapImage& image) {
    // A corrupt count such as 300 still gives only 21 slots to walk.
    return std::min(EntryCount(image), kMaxEntries);
}

// Needs slot < count. With count 5 and slot 2, slots 3 and 4 move to 2 and 3, slot 4 is zeroed,
// and the count becomes 4.
void RemoveSlot(KeyMapImage& image, int slot) {
    const int count = UsableCount(image);
    for (int i = slot; i + 1 < count; ++i)
        std::memcpy(EntryAt(image, i), EntryAt(image, i + 1), kEntrySize);
    std::memset(EntryAt(image, count - 1), 0, kEntrySize);
    SetEntryCount(image, count - 1);
}

// Checks offsets 3 to 21 (outputs and the three macro bytes); the reserved byte 22 is not looked
// at.
bool EntryDoesNothing(const uint8_t* entry) {
    return std::all_of(entry + kOutputsOffset, entry + kWorkingEntrySize,
                       [](uint8_t b) { return b == 0; });
}

}  // namespace

KeyMapImage EmptyKeyMap() {
    KeyMapImage image{};
    PutSignature(image);
    image[kNumLockSyncOffset] = kNumLockSyncOff;
    return image;
}

bool IsValidKeyMap(const KeyMapImage& image) {
    // Uses the raw count, so an image with a count of 22 or more is invalid.
    return std::memcmp(image.data(), kKeyMapSignature, kSignatureSize) == 0 &&
           EntryCount(image) <= kMaxEntries;
}

void PutSignature(KeyMapImage& image) {
    std::memcpy(image.data(), kKeyMapSignature, kSignatureSize);
}

int EntryCount(const KeyMapImage& image) {
    return ReadLe16(image.data() + kCountOffset);
}

uint8_t* EntryAt(KeyMapImage& image, int slot) {
    // Slot times 23 plus 14: slot 20 covers bytes 474 to 496, the image's last byte.
    return image.data() + kEntriesOffset + static_cast<size_t>(slot) * kEntrySize;
}

const uint8_t* EntryAt(const KeyMapImage& image, int slot) {
    return image.data() + kEntriesOffset + static_cast<size_t>(slot) * kEntrySize;
}

std::array<uint8_t, kTriggerSize> TriggerOf(int keyIndex) {
    std::array<uint8_t, kTriggerSize> trigger{};
    // at() throws for keys outside 0 to 20; each trigger gets exactly one bit in one of its three
    // bytes.
    const auto [byte, bit] = kTriggers.at(static_cast<size_t>(keyIndex));
    trigger[byte] = static_cast<uint8_t>(1u << bit);
    return trigger;
}

WorkingEntry WorkingEntryFor(int keyIndex) {
    WorkingEntry entry{};
    const auto trigger = TriggerOf(keyIndex);
    std::copy(trigger.begin(), trigger.end(), entry.begin());
    return entry;
}

std::optional<int> KeyOfEntry(const uint8_t* entry) {
    for (int key = 0; key < kKeypadKeys; ++key) {
        // Triggers with no bit or several bits set match no key.
        if (SameTrigger(entry, TriggerOf(key).data())) return key;
    }
    return std::nullopt;
}

bool HasBit(const uint8_t* entry, OutputBit bit) {
    return (entry[bit.offset] >> bit.bit) & 1;
}

void SetBit(uint8_t* entry, OutputBit bit) {
    entry[bit.offset] |= static_cast<uint8_t>(1u << bit.bit);
}

bool HasMacroBit(const uint8_t* entry, int macro) {
    // Byte macro/8 and bit macro%8 from offset 19: macro 9 is byte 20, bit 1, and the stop bit 23
    // is byte 21, bit 7.
    return (entry[kMacrosOffset + macro / 8] >> (macro % 8)) & 1;
}

void SetMacroBit(uint8_t* entry, int macro) {
    entry[kMacrosOffset + macro / 8] |= static_cast<uint8_t>(1u << (macro % 8));
}

void UpsertEntry(KeyMapImage& image, const WorkingEntry& entry) {
    const int count = UsableCount(image);
    for (int slot = 0; slot < count; ++slot) {
        if (SameTrigger(EntryAt(image, slot), entry.data())) {
            // Copies 22 bytes, so the slot's reserved byte 22 keeps its old value.
            std::memcpy(EntryAt(image, slot), entry.data(), kWorkingEntrySize);
            return;
        }
    }
    if (count >= kMaxEntries) return;  // every key has an entry already: nothing is lost
    // Here count < 21, so slot count exists; its reserved byte is not touched.
    std::memcpy(EntryAt(image, count), entry.data(), kWorkingEntrySize);
    SetEntryCount(image, count + 1);
}

void RemoveEntry(KeyMapImage& image, const WorkingEntry& entry) {
    const int count = UsableCount(image);
    for (int slot = 0; slot < count; ++slot) {
        // Only the first match goes; later entries with the same trigger stay.
        if (SameTrigger(EntryAt(image, slot), entry.data())) return RemoveSlot(image, slot);
    }
}

std::array<int, kKeypadKeys> AppliedEntries(const KeyMapImage& image) {
    std::array<int, kKeypadKeys> applied;
    applied.fill(-1);
    if (!IsValidKeyMap(image)) return applied;
    // The raw count is safe here because a valid map has at most 21 entries; only the first entry
    // for each key is recorded.
    for (int slot = 0; slot < EntryCount(image); ++slot) {
        const std::optional<int> key = KeyOfEntry(EntryAt(image, slot));
        if (key && applied[*key] < 0) applied[*key] = slot;
    }
    return applied;
}

bool DropIgnoredEntries(KeyMapImage& image) {
    if (!IsValidKeyMap(image)) return false;
    const std::array<int, kKeypadKeys> applied = AppliedEntries(image);
    bool dropped = false;
    // Walks backward so that each removal shifts only slots already kept, leaving the lower slot
    // numbers in applied correct.
    for (int slot = EntryCount(image) - 1; slot >= 0; --slot) {
        if (std::find(applied.begin(), applied.end(), slot) != applied.end()) continue;
        RemoveSlot(image, slot);
        dropped = true;
    }
    return dropped;
}

void RemoveMacroFromKeyMap(KeyMapImage& image, int removed) {
    // Walks backward so that a removed slot shifts only entries already renumbered.
    for (int slot = UsableCount(image) - 1; slot >= 0; --slot) {
        uint8_t* entry = EntryAt(image, slot);
        bool renumbered[kMostKeypadMacros] = {};
        for (int macro = 0; macro < kMostKeypadMacros; ++macro) {
            if (HasMacroBit(entry, macro) && macro != removed) {
                // With removed 4, macro 7 becomes 6, macro 3 stays, and macro 4 is dropped.
                renumbered[macro > removed ? macro - 1 : macro] = true;
            }
        }
        // Saved because the memset clears all three macro bytes, bit 23 included.
        const bool stops = HasMacroBit(entry, kMacroStopBit);
        // False for removed outside 0 to 22, so such a call never removes a slot.
        const bool ranRemoved =
            removed >= 0 && removed < kMostKeypadMacros && HasMacroBit(entry, removed);
        std::memset(entry + kMacrosOffset, 0, 3);
        for (int macro = 0; macro < kMostKeypadMacros; ++macro) {
            if (renumbered[macro]) SetMacroBit(entry, macro);
        }
        if (stops) SetMacroBit(entry, kMacroStopBit);
        // An entry that did nothing before the call is kept; only one emptied by losing the
        // removed macro goes.
        if (ranRemoved && EntryDoesNothing(entry)) RemoveSlot(image, slot);
    }
}

void SwitchNumLockSync(KeyMapImage& image) {
    // Only 2 becomes 3; 3 and every other value become 2.
    image[kNumLockSyncOffset] =
        image[kNumLockSyncOffset] == kNumLockSyncOn ? kNumLockSyncOff : kNumLockSyncOn;
}

bool NumLockSyncOn(const KeyMapImage& image) {
    // Any value other than 2 reads as off.
    return image[kNumLockSyncOffset] == kNumLockSyncOn;
}

}  // namespace varnel::program
