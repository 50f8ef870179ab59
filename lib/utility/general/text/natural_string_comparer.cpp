/*
 * Orders two texts by walking both at once, part by part, and stopping at the first part that
 * differs. Compare takes a text run from each side and orders the pair by cached collation keys,
 * then takes a digit run from each and orders these by value, and ends with an ordinal compare
 * when the parts run out together. The key cache and the two run buffers change during a compare,
 * so calls on one comparer must not overlap, and Dispose ends its use. PartCompare stands apart:
 * it is static, orders two single parts and has its own collator.
 */
#include "lib/utility/general/text/natural_string_comparer.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>

#include "host/errors/exceptions.h"

namespace Kovra::Extensions {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Null when ICU cannot supply a collator; both users then fall back to byte order.
std::unique_ptr<icu::Collator> MakeCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status)) return nullptr;
  return collator;
}

// A run of zeros only becomes empty, so "000" equals "0" and sorts below every other number.
std::string_view WithoutLeadingZeros(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

int32_t Sign(int value) { return (value > 0) - (value < 0); }

// Digit runs by value at any length: fewer significant digits is smaller.
int32_t CompareNumbers(std::string_view a, std::string_view b) {
  // Holds only when leading zeros are gone: "10" beats "9" by length, but "007" would wrongly beat
  // "10".
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return Sign(a.compare(b));
}

// A part as a 32-bit integer the way an integer text is read: blanks around, an optional sign.
std::optional<int32_t> ParseInt32(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // from_chars accepts a minus but no plus. The second test keeps "+-5" from being read as -5.
  if (text.front() == '+' && text.substr(1, 1) != "-") text.remove_prefix(1);
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses "12a"; a value beyond 32 bits sets the error and gives nothing too.
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// memcmp compares bytes as unsigned, which ICU sort keys rely on. A key that is a prefix of the
// other sorts first.
int32_t CompareKeys(const std::string& a, const std::string& b) {
  if (const int order = std::memcmp(a.data(), b.data(), std::min(a.size(), b.size())); order != 0) return Sign(order);
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

std::string CollationKey(const icu::Collator* collator, std::string_view text) {
  if (collator == nullptr) return std::string(text);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string key(static_cast<size_t>(unicode.length()) * 4 + 8, '\0');
  int32_t length =
      collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  // getSortKey returns the length it needs even when the buffer is too small, so one retry at that
  // size is enough.
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(length));
    length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
  }
  // The max keeps a length of 0, returned on failure, from wrapping around; the key is then empty.
  key.resize(static_cast<size_t>(std::max(length, 1)) - 1);  // without the terminating zero
  return key;
}

// Walks a text part by part as if its blanks were removed first: text runs and digit
// runs alternate, starting and ending with a (possibly empty) text run.
class PartWalker {
 public:
  explicit PartWalker(std::string_view text) : text_(text) {}

  // The next text run into out; true when the text goes on with a digit run.
  bool NextText(std::string& out) {
    out.clear();
    for (; at_ < text_.size() && !IsDigit(text_[at_]); ++at_) {
      if (text_[at_] != ' ') out += text_[at_];
    }
    return at_ < text_.size();
  }
  // The next digit run, leading zeros dropped.
  void NextDigits(std::string& out) {
    out.clear();
    for (; at_ < text_.size() && (IsDigit(text_[at_]) || text_[at_] == ' '); ++at_) {
      // A zero is dropped only while nothing has been kept: "007" gives "7", "100" stays whole,
      // and "000" gives an empty run.
      if (text_[at_] != ' ' && !(out.empty() && text_[at_] == '0')) out += text_[at_];
    }
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace

struct NaturalStringComparer::Collation {
  std::unique_ptr<icu::Collator> collator;
};
void NaturalStringComparer::CollationDeleter::operator()(Collation* collation) const { delete collation; }

NaturalStringComparer::NaturalStringComparer()
    : table(std::make_unique<std::unordered_map<std::string, std::string>>()), collator_(new Collation{MakeCollator()}) {}

NaturalStringComparer::~NaturalStringComparer() = default;

void NaturalStringComparer::Dispose() { table.reset(); }

// Needs a live table. Map references survive later inserts, so Compare can hold the keys of two
// runs at once.
const std::string& NaturalStringComparer::KeyOf(const std::string& run) {
  auto it = table->find(run);
  if (it == table->end()) it = table->emplace(run, CollationKey(collator_->collator.get(), run)).first;
  return it->second;
}

int32_t NaturalStringComparer::Compare(std::string_view x, std::string_view y) {
  if (!table) throw System::InvalidOperationException("The comparer has been disposed.");
  if (x == y) return 0;
  PartWalker left(x), right(y);
  std::string& a = leftRun_;
  std::string& b = rightRun_;
  for (;;) {
    const bool leftGoesOn = left.NextText(a);
    const bool rightGoesOn = right.NextText(b);
    // Identical runs skip the lookup. Different runs may still have equal keys, and then the walk
    // goes on.
    if (a != b) {
      if (const int32_t order = CompareKeys(KeyOf(a), KeyOf(b)); order != 0) return order;
    }
    // The text with more parts sorts first.
    if (!leftGoesOn || !rightGoesOn) {
      if (leftGoesOn != rightGoesOn) return leftGoesOn ? -1 : 1;
      break;
    }
    left.NextDigits(a);
    right.NextDigits(b);
    // NextDigits has dropped the zeros CompareNumbers cannot take: "file2" against "file10"
    // compares "2" with "10", and the shorter run is smaller.
    if (const int32_t order = CompareNumbers(a, b); order != 0) return order;
  }
  // For "a7b" and "a007b" every part ties, and '7' against '0' puts "a007b" first.
  return Sign(x.compare(y));
}

int32_t NaturalStringComparer::PartCompare(std::string_view left, std::string_view right) {
  if (const auto a = ParseInt32(left), b = ParseInt32(right); a && b) return (*a > *b) - (*a < *b);
  // Digit runs too long for 32 bits still order by value.
  const bool leftDigits = !left.empty() && std::all_of(left.begin(), left.end(), IsDigit);
  // all_of is true for an empty range, so emptiness is tested separately.
  const bool rightDigits = !right.empty() && std::all_of(right.begin(), right.end(), IsDigit);
  if (leftDigits && rightDigits) return CompareNumbers(WithoutLeadingZeros(left), WithoutLeadingZeros(right));
  // Made at the first call that gets here and then kept, so a later change of the default locale
  // has no effect on it.
  static const std::unique_ptr<icu::Collator> collator = MakeCollator();
  if (!collator) return Sign(left.compare(right));
  UErrorCode status = U_ZERO_ERROR;
  return static_cast<int32_t>(collator->compareUTF8(icu::StringPiece(left.data(), static_cast<int32_t>(left.size())),
                                                    icu::StringPiece(right.data(), static_cast<int32_t>(right.size())),
                                                    status));
}

}  // namespace Kovra::Extensions
