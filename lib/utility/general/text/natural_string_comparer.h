#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Kovra::Extensions {

// Orders texts with their digit runs compared as numbers: "file2" < "file10". Blanks are
// ignored, and when one text's parts are a prefix of the other's the one with more parts
// sorts first. Text runs compare by the current locale's collation. It is a strict weak
// order, so it is safe for std::sort and ordered maps: digit runs compare by value at any
// length, and texts that compare equal part by part (as "file10" and "file 10", or
// "a007b" and "a7b") are told apart by an ordinal compare.
//
// The texts are walked in place at each comparison (a walk costs less than finding a
// text in a cache of a large sort); what is kept is the collation key of each distinct
// text run, made once and held until Dispose. One thread at a time.
class NaturalStringComparer {
 public:
  NaturalStringComparer();
  ~NaturalStringComparer();
  NaturalStringComparer(const NaturalStringComparer&) = delete;
  NaturalStringComparer& operator=(const NaturalStringComparer&) = delete;

  // Negative, 0 (equal texts only) or positive.
  int32_t Compare(std::string_view x, std::string_view y);
  bool operator()(std::string_view x, std::string_view y) { return Compare(x, y) < 0; }

  // Digit runs by value; other parts by the current locale's collation.
  static int32_t PartCompare(std::string_view left, std::string_view right);

  // Drops the cache; the comparer must not be used afterwards.
  void Dispose();

 private:
  const std::string& KeyOf(const std::string& run);

  // Run buffers kept between comparisons, so long runs do not allocate each time.
  std::string leftRun_, rightRun_;
  // Text run -> its collation key.
  std::unique_ptr<std::unordered_map<std::string, std::string>> table;
  struct Collation;
  struct CollationDeleter {
    void operator()(Collation* collation) const;
  };
  std::unique_ptr<Collation, CollationDeleter> collator_;
};

}  // namespace Kovra::Extensions
