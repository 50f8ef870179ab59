#include "lib/utility/general/text/natural_string_comparer.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/sortkey.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstring>

#include "host/errors/exceptions.h"

namespace Kovra::Extensions {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::unique_ptr<icu::Collator> MakeCollator() {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
  if (U_FAILURE(status)) return nullptr;
  return collator;
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view{} : digits.substr(first);
}

int32_t Sign(int value) { return (value > 0) - (value < 0); }

// Digit runs by value at any length: fewer significant digits is smaller.
int32_t CompareNumbers(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  return Sign(a.compare(b));
}

std::string CollationKey(const icu::Collator* collator, std::string_view text) {
  if (collator == nullptr) return std::string(text);
  const icu::UnicodeString unicode =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  std::string key(static_cast<size_t>(unicode.length()) * 4 + 8, '\0');
  int32_t length =
      collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  if (length > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(length));
    length = collator->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
  }
  key.resize(static_cast<size_t>(std::max(length, 1)) - 1);  // without the terminating zero
  return key;
}

}  // namespace

struct NaturalStringComparer::Collation {
  std::unique_ptr<icu::Collator> collator;
};
void NaturalStringComparer::CollationDeleter::operator()(Collation* collation) const { delete collation; }

NaturalStringComparer::NaturalStringComparer()
    : table(std::make_unique<std::unordered_map<std::string, std::vector<Part>>>()),
      collator_(new Collation{MakeCollator()}) {}

NaturalStringComparer::~NaturalStringComparer() = default;

void NaturalStringComparer::Dispose() {
  table.reset();
  recent_[0] = recent_[1] = Recent{};
}

const std::vector<NaturalStringComparer::Part>& NaturalStringComparer::PartsOf(const std::string& text) {
  if (!table) throw System::InvalidOperationException("The comparer has been disposed.");
  for (int i = 0; i < 2; ++i) {
    if (recent_[i].text != nullptr && *recent_[i].text == text) {
      older_ = 1 - i;
      return *recent_[i].parts;
    }
  }
  auto remember = [this](const auto& entry) -> const std::vector<Part>& {
    recent_[older_] = {&entry.first, &entry.second};
    older_ = 1 - older_;
    return entry.second;
  };
  auto it = table->find(text);
  if (it != table->end()) return remember(*it);
  std::string squeezed;
  squeezed.reserve(text.size());
  for (char c : text) {
    if (c != ' ') squeezed += c;
  }
  // Alternating runs: text before the first digit (maybe empty), digits, text, ... text
  // after the last digit (maybe empty).
  std::vector<Part> parts;
  size_t start = 0;
  bool digits = false;
  for (size_t i = 0; i <= squeezed.size(); ++i) {
    const bool atEnd = i == squeezed.size();
    if (atEnd || IsDigit(squeezed[i]) != digits) {
      const std::string_view run(squeezed.data() + start, i - start);
      parts.push_back(digits ? Part{true, std::string(WithoutLeadingZeros(run))}
                             : Part{false, CollationKey(collator_->collator.get(), run)});
      start = i;
      digits = !digits;
      if (atEnd) break;
    }
  }
  if (!digits) parts.push_back(Part{false, CollationKey(collator_->collator.get(), {})});  // ended on digits
  return remember(*table->emplace(text, std::move(parts)).first);
}

int32_t NaturalStringComparer::ComparePart(const Part& a, const Part& b) {
  if (a.digits && b.digits) return CompareNumbers(a.key, b.key);
  if (const int order = std::memcmp(a.key.data(), b.key.data(), std::min(a.key.size(), b.key.size())); order != 0) {
    return Sign(order);
  }
  return a.key.size() == b.key.size() ? 0 : (a.key.size() < b.key.size() ? -1 : 1);
}

int32_t NaturalStringComparer::Compare(const std::string& x, const std::string& y) {
  if (x == y) return 0;
  const auto& left = PartsOf(x);
  const auto& right = PartsOf(y);
  const size_t common = std::min(left.size(), right.size());
  for (size_t i = 0; i < common; ++i) {
    if (const int32_t order = ComparePart(left[i], right[i]); order != 0) return order;
  }
  if (left.size() != right.size()) return left.size() < right.size() ? 1 : -1;
  return Sign(x.compare(y));
}

int32_t NaturalStringComparer::PartCompare(std::string_view left, std::string_view right) {
  const bool leftDigits = !left.empty() && std::all_of(left.begin(), left.end(), IsDigit);
  const bool rightDigits = !right.empty() && std::all_of(right.begin(), right.end(), IsDigit);
  if (leftDigits && rightDigits) return CompareNumbers(WithoutLeadingZeros(left), WithoutLeadingZeros(right));
  static const std::unique_ptr<icu::Collator> collator = MakeCollator();
  if (!collator) return Sign(left.compare(right));
  UErrorCode status = U_ZERO_ERROR;
  return static_cast<int32_t>(collator->compareUTF8(icu::StringPiece(left.data(), static_cast<int32_t>(left.size())),
                                                    icu::StringPiece(right.data(), static_cast<int32_t>(right.size())),
                                                    status));
}

}  // namespace Kovra::Extensions
