/*
 * Gathers small templates for arrays, ranges, bit lists and streams, all static and without state
 * of their own. The array helpers take either a pointer, where null has a defined answer, or a
 * span, where an empty array is the case to watch. Helpers that cut out a part check its bounds
 * and throw, while those that adjust an index return one the caller can use. The logging and
 * random-pick wrappers pass their work to a global class of the same name.
 */
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "foundation/helpers/object_extensions.h"
#include "foundation/random/random_util.h"
#include "host/errors/exceptions.h"
#include "host/loc/format.h"
#include "host/util/hex_text.h"
#include "host/util/random.h"

namespace Morvane::Library::Extensions::Arrays {

// The array helpers of the library; they extend the foundation's class of the same name
// (its Contains forms come along), which cannot be reopened from here.
class EstensioniArray : public Morvane::Library::Extensions::EstensioniArray {
 public:
  // Copies the elements, so later changes to the source do not show in the result. With five
  // elements, index 2 and length 3 give the last three, and index 5 with length 0 gives an empty
  // vector, which differs from the nullopt of a null array.
  template <class T>
  static std::optional<std::vector<T>> SubArray(const std::vector<T>* array, int32_t index, int32_t length) {
    if (array == nullptr) return std::nullopt;
    // The signs are tested before the casts, since a negative number would turn into a huge
    // size_t. Adding as size_t also avoids the signed overflow that index + length could cause.
    if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > array->size()) {
      throw System::ArgumentOutOfRangeException("Index and length must refer to a location within the array.", "index");
    }
    return std::vector<T>(array->begin() + index, array->begin() + index + length);
  }

  static std::string ToHexString(const std::vector<uint8_t>* input) {
    return input == nullptr ? "null" : ToHexString(input, 0, static_cast<int32_t>(input->size()));
  }
  // A null array gives the text "null" whatever the offset and length, because that test comes
  // before the range check.
  static std::string ToHexString(const std::vector<uint8_t>* input, int32_t offset, int32_t length) {
    if (input == nullptr) return "null";
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) + static_cast<size_t>(length) > input->size()) {
      throw System::ArgumentOutOfRangeException("Offset and length must refer to a location within the array.", "offset");
    }
    return host::HexText(std::span<const uint8_t>(input->data() + offset, static_cast<size_t>(length)),
                         host::HexCase::Upper);
  }

  // The action receives the element itself and a position counting from 0, so it can change
  // elements in place when the range allows it.
  template <std::ranges::input_range R, class F>
  static void Each(R&& ie, F&& action) {
    int32_t index = 0;
    for (auto&& element : ie) action(element, index++);
  }

  template <class T>
  static int32_t IndexOf(std::span<const T> array, const T& element) {
    for (size_t i = 0; i < array.size(); ++i) {
      if (array[i] == element) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // Both halves of a pair must match, so an earlier pair with the right key but another value is
  // passed over.
  template <class T1, class T2>
  static int32_t IndexOf(std::span<const std::pair<T1, T2>> array, const T1& key, const T2& value) {
    for (size_t i = 0; i < array.size(); ++i) {
      if (array[i].first == key && array[i].second == value) return static_cast<int32_t>(i);
    }
    return -1;
  }

  template <class T>
  static void Swap(std::vector<T>& array, int32_t index0, int32_t index1) {
    // at() does the bounds check: a negative index becomes a huge size_t and throws
    // std::out_of_range.
    std::swap(array.at(static_cast<size_t>(index0)), array.at(static_cast<size_t>(index1)));
  }

  // Returns a reference into the caller's storage, which must outlive its use.
  template <class T>
  static const T& GetRandom(std::span<const T> array) {
    if (array.empty()) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
    // The size is passed as the upper bound, so Range must leave that bound out for the index to
    // stay inside the array.
    return array[static_cast<size_t>(host::Random::Shared().Range(int32_t{0}, static_cast<int32_t>(array.size())))];
  }

  template <class T>
  static bool InRange(std::span<const T> array, int32_t index0) {
    return index0 >= 0 && static_cast<size_t>(index0) < array.size();
  }

  template <class T>
  static bool NotNullOrEmpty(const std::vector<T>* array) {
    // The order matters: the array is dereferenced only after the null test has passed.
    return EstensioneOggetti::NonENullo(array) && !array->empty();
  }

  // An empty array has no index to give: -1 for any index that is not negative.
  template <class T>
  static int32_t ClampRange(std::span<const T> array, int32_t index) {
    if (index < 0) return 0;
    if (static_cast<size_t>(index) < array.size()) return index;
    return static_cast<int32_t>(array.size()) - 1;
  }

  // -1 for an empty array, which has no index to wrap to.
  template <class T>
  static int32_t WrapRange(std::span<const T> array, int32_t index) {
    if (array.empty()) return -1;
    const auto length = static_cast<int64_t>(array.size());
    // The remainder of a negative number is negative, so the length is added and the remainder
    // taken again. With length 3, index -1 gives -1, then 2, then 2, and index 7 gives 1, then 4,
    // then 1.
    return static_cast<int32_t>((index % length + length) % length);
  }
};

}  // namespace Morvane::Library::Extensions::Arrays

namespace Morvane::Library::Extensions {

class CollectionExt {
 public:
  template <std::ranges::input_range R>
  static std::string GetLogString(const R& collection) {
    // The leading :: is needed: without it the name would mean this class, and the call would
    // recurse for ever.
    return ::CollectionExt::GetLogString(collection);
  }

  template <std::ranges::input_range R>
  static std::string ToLogString(const R& c) {
    std::string text = "[";
    bool first = true;
    for (const auto& element : c) {
      // The separator goes before each element but the first, so an empty range gives "[]" with no
      // stray comma.
      if (!first) text += ", ";
      first = false;
      text += host::format_detail::ToText(element);
    }
    return text + "]";
  }

  template <std::ranges::forward_range R>
  static std::ranges::range_value_t<R> GetRandom(const R& collection) {
    return ::CollectionExt::GetRandom(collection);
  }
};

class BitArrayExtensions {
 public:
  // The first bit becomes the most significant bit of the first byte.
  static std::vector<uint8_t> ToByteArray(const std::vector<bool>& bits) {
    // Rounds up to whole bytes: 0 bits need 0 bytes, 8 need 1 and 9 need 2. Unused low bits of the
    // last byte stay zero, and the bit count is not stored.
    std::vector<uint8_t> bytes((bits.size() + 7) / 8, 0);
    for (size_t k = 0; k < bits.size(); ++k) {
      // Bit 0 sets 128 in byte 0, and bit 9 sets 64 in byte 1, as 7 - 9 % 8 is 6.
      if (bits[k]) bytes[k / 8] = static_cast<uint8_t>(bytes[k / 8] | (1u << (7 - k % 8)));
    }
    return bytes;
  }
};

class IOExtensions {
 public:
  // Copies to the end of the source in blocks of 4096 elements; flushes and closes
  // nothing. Returns the number of elements copied.
  template <class CharT>
  static int64_t Copy(std::basic_istream<CharT>& source, std::basic_ostream<CharT>& target) {
    CharT buffer[4096];
    int64_t total = 0;
    for (;;) {
      source.read(buffer, 4096);
      const std::streamsize got = source.gcount();
      // A short last read fails the stream but still reports its count, so the end shows only as a
      // count of zero. For 5000 elements the reads give 4096, 904 and 0. The source is left in a
      // failed state, so clear it before using it again.
      if (got <= 0) return total;
      target.write(buffer, got);
      total += got;
    }
  }
  template <class CharT>
  static int64_t CopyTo(std::basic_istream<CharT>& source, std::basic_ostream<CharT>& target) {
    return Copy(source, target);
  }
};

}  // namespace Morvane::Library::Extensions
