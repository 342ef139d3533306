#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "own/picture_fit.h"

namespace own {

// The recordings a key may have of its own.
enum class Recording { Word, Letter };
// The items a key may have of its own.
enum class Item { Picture, Word, WordSound, LetterSound };

// Writing into a parent's own folder, for the grown-up's window; the game
// never calls these. Every file is written under a hidden temporary name and
// renamed into place, so that a half-written file (the window closed
// mid-save) is never read as an item. Each returns an empty text on success,
// else why it failed; the folder is made when missing.

// Stores the photo `source` for the key of `entry`, fitted to `box` as the
// game would fit it, as <key>.jpg; any other picture of the key goes.
std::string StorePicture(const std::filesystem::path& folder, int entry, const std::filesystem::path& source, Size box);

// Stores `samples` (16-bit, `channels` interleaved, at `rateHz`) trimmed,
// levelled and capped like the game's own speech, as <key>-word.wav or
// <key>-letter.wav; any other recording of that kind goes.
std::string StoreRecording(const std::filesystem::path& folder, int entry, Recording kind,
                           std::span<const std::int16_t> samples, int channels, int rateHz);

// Stores `samples` shaped as StoreRecording does, under the hidden name
// `take` (".take-1.wav"), which the game passes over: a recording to hear
// back before it is kept or recorded again.
std::string StoreTake(const std::filesystem::path& folder, const std::string& take,
                      std::span<const std::int16_t> samples, int channels, int rateHz);

// Makes the take `take` the key's recording of `kind`, replacing any other.
std::string KeepTake(const std::filesystem::path& folder, const std::string& take, int entry, Recording kind);

// Stores the word (UTF-8) as <key>.txt.
std::string StoreWord(const std::filesystem::path& folder, int entry, const std::string& word);

// Removes the key's own item, so that the game's own one is back.
void RemoveItem(const std::filesystem::path& folder, int entry, Item item);

}  // namespace own
