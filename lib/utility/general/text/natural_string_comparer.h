#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Kovra::Extensions {

// Orders texts with their digit runs compared as numbers: "file2" < "file10". Blanks are
// ignored, and when one text's parts are a prefix of the other's the one with more parts
// sorts first. It is a strict weak order, so it is safe for std::sort and ordered maps:
// digit runs compare by value at any length, and texts that compare equal part by part
// (as "file10" and "file 10", or "a007b" and "a7b") are told apart by an ordinal compare.
// Each text is split once and its parts kept until Dispose; one thread at a time.
class NaturalStringComparer {
 public:
  NaturalStringComparer();
  ~NaturalStringComparer();
  NaturalStringComparer(const NaturalStringComparer&) = delete;
  NaturalStringComparer& operator=(const NaturalStringComparer&) = delete;

  // Negative, 0 (equal texts only) or positive.
  int32_t Compare(const std::string& x, const std::string& y);
  bool operator()(const std::string& x, const std::string& y) { return Compare(x, y) < 0; }

  // Digit runs by value; other parts by the current locale's collation.
  static int32_t PartCompare(std::string_view left, std::string_view right);

  // Drops the cache; the comparer must not be used afterwards.
  void Dispose();

 private:
  struct Part {
    bool digits = false;
    std::string key;  // a digit run without leading zeros, or the part's collation key
  };
  const std::vector<Part>& PartsOf(const std::string& text);
  static int32_t ComparePart(const Part& a, const Part& b);

  std::unique_ptr<std::unordered_map<std::string, std::vector<Part>>> table;
  // The last two texts looked up: sorting compares one pivot against many texts in a
  // row, and a content check is much cheaper than a table probe. Entries never move
  // (node map), so the pointers stay good until Dispose.
  struct Recent {
    const std::string* text = nullptr;
    const std::vector<Part>* parts = nullptr;
  };
  Recent recent_[2];
  int older_ = 0;
  struct Collation;
  struct CollationDeleter {
    void operator()(Collation* collation) const;
  };
  std::unique_ptr<Collation, CollationDeleter> collator_;
};

}  // namespace Kovra::Extensions
