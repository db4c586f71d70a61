// Fuzzes the text file's line and integer-token readers.
// Input: byte 0 picks, bit by bit, whether each read is a line or an integer
// token; the rest is the file. The file is read through the real buffered
// reader and, side by side, by a plain model that sees the whole text at
// once, so tokens and lines that straddle the read buffer are checked too.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/text_file.h"
#include "tests/fuzz/fuzz_input_file.h"

namespace {

// The readers' rules, written out over a string.
class ModelReader {
 public:
  explicit ModelReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  std::string ReadLine() {
    const std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) {
      std::string line(text_.substr(pos_));
      pos_ = text_.size();
      return line;
    }
    std::string line(text_.substr(pos_, end - pos_));
    pos_ = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  }

  // nullopt where the reader must fail with the invalid-number error.
  std::optional<std::int32_t> ReadInteger() {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= 0x20) ++pos_;
    if (pos_ >= text_.size()) return 0;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) > 0x20) ++pos_;
    // Only the first 32 characters of a longer run count.
    std::string_view run = text_.substr(start, std::min<std::size_t>(pos_ - start, 32));
    std::optional<std::int32_t> value = Parse(run);
    if (!value) return std::nullopt;
    const std::size_t end = text_.find('\n', pos_);
    pos_ = end == std::string_view::npos ? text_.size() : end + 1;
    return value;
  }

 private:
  static std::optional<std::int32_t> Parse(std::string_view run) {
    bool negative = false;
    if (!run.empty() && (run[0] == '-' || run[0] == '+')) {
      negative = run[0] == '-';
      run.remove_prefix(1);
    }
    int base = 10;
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
      if (run.substr(0, prefix.size()) == prefix) {
        run.remove_prefix(prefix.size());
        base = 16;
        break;
      }
    }
    if (run.empty()) return std::nullopt;
    // Exact arithmetic on a wide integer: at most 32 digits, so at most 128 bits.
    unsigned __int128 magnitude = 0;
    for (char c : run) {
      int digit;
      if (c >= '0' && c <= '9') {
        digit = c - '0';
      } else if (base == 16 && c >= 'a' && c <= 'f') {
        digit = c - 'a' + 10;
      } else if (base == 16 && c >= 'A' && c <= 'F') {
        digit = c - 'A' + 10;
      } else {
        return std::nullopt;
      }
      magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    }
    if (base == 16) {
      // A 32-bit pattern; a sign negates the pattern.
      if (magnitude > 0xFFFFFFFFu) return std::nullopt;
      std::uint32_t pattern = static_cast<std::uint32_t>(magnitude);
      if (negative) pattern = ~pattern + 1u;
      return static_cast<std::int32_t>(pattern);
    }
    if (negative) {
      if (magnitude > 2147483648u) return std::nullopt;
      return static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 2147483647u) return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const unsigned pattern = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const FuzzInputFile input(data + 1, size - 1);

  TextFile file;
  file.OpenRead(input.path());
  ModelReader model(text);
  // Every read takes at least one byte until the end; two reads past the
  // end check that the end stays the end.
  int readsPastEnd = 0;
  for (unsigned i = 0; readsPastEnd < 2; ++i) {
    if (model.AtEnd()) ++readsPastEnd;
    if (pattern >> (i % 8) & 1u) {
      FUZZ_CHECK(file.ReadLine() == model.ReadLine());
      continue;
    }
    const std::optional<std::int32_t> expected = model.ReadInteger();
    std::optional<std::int32_t> got;
    try {
      got = file.ReadInteger();
    } catch (const FileError& error) {
      FUZZ_CHECK(error.code() == FileErrorCode::InvalidNumericInput);
    }
    FUZZ_CHECK(got == expected);
    if (!expected) break;  // the settings reader stops at the first error
  }
  file.Close();
  return 0;
}
