/*
 * Works out which characters a font file covers and answers lookups against that set. LoadFile
 * reads the whole file and hands it to FromBytes, which finds the "cmap" table, picks a subtable
 * and gathers ranges of mapped characters. The constructor then sorts and joins those ranges, an
 * order that the binary search in HasGlyph relies on. A file whose map is missing or cannot be
 * read gives a null pointer.
 */
#include "framework/utility/Font.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace Halvora::Utility {
namespace {

// Big-endian reads with bounds checks: a font file is outside input.
class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> data) : data_(data) {}
  std::optional<std::uint16_t> U16(std::size_t at) const {
    if (at + 2 > data_.size()) return std::nullopt;
    return static_cast<std::uint16_t>((data_[at] << 8) | data_[at + 1]);
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    if (at + 4 > data_.size()) return std::nullopt;
    return (std::uint32_t{data_[at]} << 24) | (std::uint32_t{data_[at + 1]} << 16) |
           (std::uint32_t{data_[at + 2]} << 8) | std::uint32_t{data_[at + 3]};
  }

 private:
  std::span<const std::uint8_t> data_;
};

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

void AddCodePoint(Ranges& ranges, char32_t c) {
  // Extends the last range when c follows it directly: 0x41 then 0x42 gives one range, 0x41 to
  // 0x42. Other cases start a new range, and Normalise tidies up later.
  if (!ranges.empty() && ranges.back().second + 1 == c) {
    ranges.back().second = c;
  } else {
    ranges.emplace_back(c, c);
  }
}

bool ReadFormat4(const Bytes& bytes, std::size_t table, Ranges& ranges) {
  const auto segCountX2 = bytes.U16(table + 6);
  if (!segCountX2) return false;
  const std::size_t segCount = *segCountX2 / 2;
  const std::size_t ends = table + 14;
  // The extra 2 skips a padding field after the end codes. With two segments and the table at 0,
  // ends start at 14, starts at 20, deltas at 24 and range offsets at 28.
  const std::size_t starts = ends + 2 * segCount + 2;
  const std::size_t deltas = starts + 2 * segCount;
  const std::size_t rangeOffsets = deltas + 2 * segCount;
  for (std::size_t i = 0; i < segCount; ++i) {
    const auto end = bytes.U16(ends + 2 * i);
    const auto start = bytes.U16(starts + 2 * i);
    const auto delta = bytes.U16(deltas + 2 * i);
    const auto rangeOffset = bytes.U16(rangeOffsets + 2 * i);
    if (!end || !start || !delta || !rangeOffset) return false;
    // A segment starting at 0xFFFF is the table's closing marker, not a real character.
    if (*start == 0xFFFF || *start > *end) continue;
    // The counter is 32 bits wide so that it can pass an end of 0xFFFF; a 16-bit one would wrap
    // and loop forever.
    for (std::uint32_t c = *start; c <= *end; ++c) {
      std::uint32_t glyph = 0;
      if (*rangeOffset == 0) {
        // The delta works modulo 65536, which lets it act as a negative number: 0x41 + 0xFFC4 =
        // 0x10005, masked to glyph 5.
        glyph = (c + *delta) & 0xFFFF;
      } else {
        // The range offset counts bytes from its own position in the file. With the offsets at 28,
        // i = 1, an offset of 4 and the fourth character of the segment, the index is read at 28 +
        // 2 + 4 + 6 = 40.
        const std::size_t at = rangeOffsets + 2 * i + *rangeOffset + 2 * (c - *start);
        const auto index = bytes.U16(at);
        // An index beyond the data ends this segment only; characters already found stay and the
        // next segment is still read.
        if (!index) break;
        glyph = *index == 0 ? 0 : ((*index + *delta) & 0xFFFF);
      }
      if (glyph != 0) AddCodePoint(ranges, static_cast<char32_t>(c));
    }
  }
  return true;
}

bool ReadFormat12(const Bytes& bytes, std::size_t table, Ranges& ranges) {
  const auto groups = bytes.U32(table + 12);
  if (!groups) return false;
  for (std::uint32_t i = 0; i < *groups; ++i) {
    const std::size_t at = table + 16 + 12 * static_cast<std::size_t>(i);
    const auto first = bytes.U32(at);
    const auto last = bytes.U32(at + 4);
    const auto glyph = bytes.U32(at + 8);
    if (!first || !last || !glyph) return false;
    if (*first > *last || *last > 0x10FFFF) continue;
    // A group starting at glyph 0 maps its first character to the missing glyph.
    const std::uint32_t from = *glyph == 0 ? *first + 1 : *first;
    // A one-character group at glyph 0 leaves from above last and adds nothing.
    if (from <= *last)
      ranges.emplace_back(static_cast<char32_t>(from), static_cast<char32_t>(*last));
  }
  return true;
}

std::optional<std::size_t> FindTable(const Bytes& bytes, std::uint32_t tag) {
  const auto count = bytes.U16(4);
  if (!count) return std::nullopt;
  for (std::size_t i = 0; i < *count; ++i) {
    // The directory follows a 12-byte header in 16-byte records, with the tag at byte 0 and the
    // table's offset from the file start at byte 8.
    const std::size_t record = 12 + 16 * i;
    const auto recordTag = bytes.U32(record);
    const auto offset = bytes.U32(record + 8);
    if (!recordTag || !offset) return std::nullopt;
    if (*recordTag == tag) return *offset;
  }
  return std::nullopt;
}

// Ranges from the best character map: a full-Unicode one (format 12) when present, else the
// basic-plane one (format 4).
std::optional<Ranges> ReadCharacterMap(const Bytes& bytes) {
  constexpr std::uint32_t kCmap = 0x636D6170;  // "cmap"
  const auto cmap = FindTable(bytes, kCmap);
  if (!cmap) return std::nullopt;
  const auto count = bytes.U16(*cmap + 2);
  if (!count) return std::nullopt;
  std::optional<std::size_t> format4;
  std::optional<std::size_t> format12;
  for (std::size_t i = 0; i < *count; ++i) {
    const std::size_t record = *cmap + 4 + 8 * i;
    const auto offset = bytes.U32(record + 4);
    if (!offset) return std::nullopt;
    // Subtable offsets count from the start of the "cmap" table, not of the file. One pointing
    // outside the data yields no format below and is passed over.
    const std::size_t table = *cmap + *offset;
    const auto format = bytes.U16(table);
    if (format == 12 && !format12) format12 = table;
    if (format == 4 && !format4) format4 = table;
  }
  Ranges ranges;
  if (format12 && ReadFormat12(bytes, *format12, ranges)) return ranges;
  // A format 12 read that failed midway may have left ranges behind, which must not mix with those
  // of format 4.
  ranges.clear();
  if (format4 && ReadFormat4(bytes, *format4, ranges)) return ranges;
  return std::nullopt;
}

Ranges Normalise(Ranges ranges) {
  std::sort(ranges.begin(), ranges.end());
  Ranges merged;
  for (const auto& range : ranges) {
    // Sorted by start, a range can only touch or overlap the last merged one. The + 1 joins
    // neighbours: 65-70 and 71-80 become 65-80. The max keeps a longer earlier range whole: 65-90
    // followed by 70-75 still ends at 90.
    if (!merged.empty() && range.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, range.second);
    } else {
      merged.push_back(range);
    }
  }
  return merged;
}

}  // namespace

Font::Font(std::string name, std::vector<std::pair<char32_t, char32_t>> ranges)
    : name_(std::move(name)), ranges_(Normalise(std::move(ranges))) {}

std::shared_ptr<const Font> Font::FromBytes(std::string name, std::span<const std::uint8_t> data) {
  auto ranges = ReadCharacterMap(Bytes(data));
  if (!ranges || ranges->empty()) return nullptr;
  return std::make_shared<const Font>(std::move(name), std::move(*ranges));
}

std::shared_ptr<const Font> Font::LoadFile(const std::filesystem::path& path) {
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  if (error) return nullptr;
  std::ifstream file(path, std::ios::binary);
  if (!file) return nullptr;
  std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
  file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size));
  // A read shorter than the size taken earlier is rejected, so a partly filled buffer is not
  // parsed.
  if (file.gcount() != static_cast<std::streamsize>(size)) return nullptr;
  return FromBytes(path.filename().string(), data);
}

bool Font::HasGlyph(char32_t codePoint) const {
  // Finds the first range starting after the character; the one before it is the only candidate.
  // With 65-90 and 97-122, character 95 steps back to 65-90 and fails, as 95 is above 90.
  auto after = std::upper_bound(ranges_.begin(), ranges_.end(), codePoint,
                                [](char32_t c, const auto& range) { return c < range.first; });
  if (after == ranges_.begin()) return false;
  --after;
  return codePoint <= after->second;
}

}  // namespace Halvora::Utility
