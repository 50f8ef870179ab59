/*
 * Converts text between UTF-8 and UTF-16, and bytes to and from base64, for values kept as stored
 * text. Each function works in one pass on its input alone and shares nothing but the constant
 * alphabet and the decode table built from it. The first malformed piece throws, so a caller never
 * receives a partial result.
 */
#include "foundation/store/text_encoding.h"

#include <array>
#include <stdexcept>

namespace Morvane::Persistency::Internal {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> DecodeTable() {
  std::array<int8_t, 256> table{};
  for (auto& entry : table) entry = -1;
  // Stopping at 64 leaves out the literal's closing NUL, which stays at -1 like every character
  // outside the alphabet. The unsigned cast keeps bytes above 0x7F from becoming negative indexes.
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
  return table;
}

[[noreturn]] void Malformed(const char* what) { throw std::invalid_argument(what); }

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
  std::u16string units;
  units.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    uint32_t code = 0;
    size_t length = 0;
    if (lead < 0x80) {
      code = lead;
      length = 1;
    } else if ((lead & 0xE0) == 0xC0) {
      code = lead & 0x1F;
      length = 2;
    } else if ((lead & 0xF0) == 0xE0) {
      code = lead & 0x0F;
      length = 3;
    } else if ((lead & 0xF8) == 0xF0) {
      code = lead & 0x07;
      length = 4;
    } else {
      Malformed("invalid UTF-8 lead byte");
    }
    // This must come before the loop below, which reads the continuation bytes without checking
    // the end of the text.
    if (i + length > text.size()) Malformed("truncated UTF-8 sequence");
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) Malformed("invalid UTF-8 continuation byte");
      code = (code << 6) | (next & 0x3F);
    }
    // Smallest code allowed for each length, indexed by length. The bytes C0 80 would give 0 in
    // two bytes, below 0x80, and are refused, so each character has one accepted form.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
      Malformed("invalid UTF-8 code point");
    }
    // A UTF-16 unit holds 16 bits, so larger codes are split into two ten-bit halves: U+1F600 less
    // 0x10000 is 0xF600, giving D83D and DE00.
    if (code >= 0x10000) {
      code -= 0x10000;
      units.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
      units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    } else {
      units.push_back(static_cast<char16_t>(code));
    }
    i += length;
  }
  return units;
}

std::string Utf16ToUtf8(std::u16string_view units) {
  std::string text;
  text.reserve(units.size());
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t code = units[i];
    if (code >= 0xD800 && code <= 0xDBFF) {
      // The length test comes first so that a high surrogate at the end reads nothing past it. The
      // ++i below then consumes the low half.
      if (i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) Malformed("unpaired UTF-16 surrogate");
      code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (code >= 0xDC00 && code <= 0xDFFF) {
      Malformed("unpaired UTF-16 surrogate");
    }
    if (code < 0x80) {
      text += static_cast<char>(code);
    } else if (code < 0x800) {
      // U+00A7, for example, gives C2 A7: its top bits, 2, go into the lead byte and its low six,
      // 0x27, into the next.
      text += static_cast<char>(0xC0 | (code >> 6));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      text += static_cast<char>(0xE0 | (code >> 12));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      text += static_cast<char>(0xF0 | (code >> 18));
      text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return text;
}

std::string Base64Encode(const std::vector<uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t left = bytes.size() - i;
    // Missing bytes count as zero, and their characters are written as '='. The single byte 0x4D
    // makes the group 0x4D0000, whose first two indexes are 19 and 16, giving \"TQ==\".
    const uint32_t group = (uint32_t{bytes[i]} << 16) | (left > 1 ? uint32_t{bytes[i + 1]} << 8 : 0) |
                           (left > 2 ? uint32_t{bytes[i + 2]} : 0);
    text += kAlphabet[(group >> 18) & 63];
    text += kAlphabet[(group >> 12) & 63];
    text += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[group & 63] : '=';
  }
  return text;
}

std::vector<uint8_t> Base64Decode(std::string_view text) {
  static constexpr auto kTable = DecodeTable();
  if (text.size() % 4 != 0) Malformed("base64 text length is not a multiple of 4");
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Only the last group may be padded; elsewhere '=' fails the table lookup. \"TQ==\" counts 2,
    // so one byte is written, and \"T=Q=\" counts 1, so its first '=' is refused as a character.
    const size_t padding = last ? (text[i + 3] == '=') + (text[i + 2] == '=' && text[i + 3] == '=') : 0;
    uint32_t group = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      int8_t value = 0;
      if (k >= 4 - padding) {
        if (c != '=') Malformed("invalid base64 padding");
      } else if ((value = kTable[static_cast<unsigned char>(c)]) < 0) {
        Malformed("invalid base64 character");
      }
      // Padding adds six zero bits, so the group is always 24 bits wide and the shifts below find
      // each byte in the same place.
      group = (group << 6) | static_cast<uint32_t>(value);
    }
    bytes.push_back(static_cast<uint8_t>(group >> 16));
    if (padding < 2) bytes.push_back(static_cast<uint8_t>(group >> 8));
    if (padding < 1) bytes.push_back(static_cast<uint8_t>(group));
  }
  return bytes;
}

}  // namespace Morvane::Persistency::Internal
