#include "lib/extras/sorted/sort_array.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/stringpiece.h>

namespace Morvane::Library::Collections {
namespace {

// The root collation: letters in alphabet order with case and accents as finer
// differences (a A á b ...), the same on every machine whatever its locale settings.
// Without ICU's data the texts compare by their bytes.
int CollateTexts(const std::string& a, const std::string& b) {
  static const std::unique_ptr<icu::Collator> collator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> made(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return U_SUCCESS(status) ? std::move(made) : nullptr;
  }();
  if (collator) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult order = collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                                         icu::StringPiece(b.data(), static_cast<int32_t>(b.size())),
                                                         status);
    if (U_SUCCESS(status)) return order == UCOL_LESS ? -1 : (order == UCOL_EQUAL ? 0 : 1);
  }
  return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// Float order with NaN before every number and equal to another NaN, which keeps the
// comparison a strict weak order for the sort.
int CompareFloats(float a, float b) {
  const bool aNan = std::isnan(a);
  const bool bNan = std::isnan(b);
  if (aNan || bNan) return aNan == bNan ? 0 : (aNan ? -1 : 1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

template <class T, class Comparer>
void SortWith(std::vector<T>& items, Comparer comparer) {
  std::sort(items.begin(), items.end(), [&](const T& a, const T& b) { return comparer(a, b) < 0; });
}

}  // namespace

int SortArray::CompareObjectsByName::operator()(const host::SceneObject* a, const host::SceneObject* b) const {
  return ascending ? CollateTexts(a->Name(), b->Name()) : CollateTexts(b->Name(), a->Name());
}
int SortArray::CompareStrings::operator()(const std::string& a, const std::string& b) const {
  return ascending ? CollateTexts(a, b) : CollateTexts(b, a);
}
int SortArray::CompareVector3ByX::operator()(const host::Vec3& a, const host::Vec3& b) const {
  return ascending ? CompareFloats(a.x, b.x) : CompareFloats(b.x, a.x);
}
int SortArray::CompareVector3ByY::operator()(const host::Vec3& a, const host::Vec3& b) const {
  return ascending ? CompareFloats(a.y, b.y) : CompareFloats(b.y, a.y);
}
int SortArray::CompareVector3ByZ::operator()(const host::Vec3& a, const host::Vec3& b) const {
  return ascending ? CompareFloats(a.z, b.z) : CompareFloats(b.z, a.z);
}

void SortArray::SortEngineObjectsByName(std::vector<host::SceneObject*>& objects, bool ascending) {
  SortWith(objects, CompareObjectsByName{ascending});
}
void SortArray::SortStrings(std::vector<std::string>& texts, bool ascending) {
  SortWith(texts, CompareStrings{ascending});
}
void SortArray::SortVector3OnX(std::vector<host::Vec3>& vectors, bool ascending) {
  SortWith(vectors, CompareVector3ByX{ascending});
}
void SortArray::SortVector3OnY(std::vector<host::Vec3>& vectors, bool ascending) {
  SortWith(vectors, CompareVector3ByY{ascending});
}
void SortArray::SortVector3OnZ(std::vector<host::Vec3>& vectors, bool ascending) {
  SortWith(vectors, CompareVector3ByZ{ascending});
}

}  // namespace Morvane::Library::Collections
