/*
 * Sorts vectors in place and offers three-way comparisons of names, strings and vector components.
 * Each SortArray method builds a comparer that holds the direction and hands it to SortWith, which
 * turns a negative result into the less-than answer std::sort needs. The Pemdra comparers further
 * down sort nothing themselves; they return -1, 0 or 1 for a caller's own sort. Names of two
 * present objects end up in CompareTexts in both halves.
 */
#include "lib/utility/runtime/containers/sort_array.h"

#include <algorithm>
#include <cmath>

namespace Kovra::DataStructure {
namespace {

// Total order of floats: NaN equals NaN and comes before every number.
int TotalCompare(float a, float b) {
  const bool nanA = std::isnan(a);
  const bool nanB = std::isnan(b);
  // std::sort needs a consistent order, and with plain < a NaN would tie with every number.
  // Ranking it lowest prevents that: 1, NaN, 0 sorts to NaN, 0, 1.
  if (nanA || nanB) return nanA == nanB ? 0 : (nanA ? -1 : 1);
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Equal items may change their relative order, as std::sort is not stable.
template <class T, class C>
void SortWith(std::vector<T>& array, C comparer) {
  std::sort(array.begin(), array.end(), [&](const T& a, const T& b) { return comparer(a, b) < 0; });
}

}  // namespace

int CompareTexts(const std::string* a, const std::string* b) {
  if (a == nullptr || b == nullptr) return a == b ? 0 : (a == nullptr ? -1 : 1);
  const int order = a->compare(*b);
  // compare promises just the sign of its result, so it is folded to -1, 0 or 1.
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int SortArray::CompareObjectsByName::operator()(const host::SceneObject* a, const host::SceneObject* b) const {
  // Descending swaps the arguments, so missing objects, first when ascending, come last.
  return ascending ? Pemdra::CompareByName(a, b) : Pemdra::CompareByName(b, a);
}

int SortArray::CompareStrings::operator()(const std::string& a, const std::string& b) const {
  return ascending ? CompareTexts(&a, &b) : CompareTexts(&b, &a);
}

int SortArray::CompareVector3ByX::operator()(host::Vec3 a, host::Vec3 b) const {
  return ascending ? TotalCompare(a.x, b.x) : TotalCompare(b.x, a.x);
}
int SortArray::CompareVector3ByY::operator()(host::Vec3 a, host::Vec3 b) const {
  return ascending ? TotalCompare(a.y, b.y) : TotalCompare(b.y, a.y);
}
int SortArray::CompareVector3ByZ::operator()(host::Vec3 a, host::Vec3 b) const {
  return ascending ? TotalCompare(a.z, b.z) : TotalCompare(b.z, a.z);
}

void SortArray::SortObjectsByName(std::vector<host::SceneObject*>& array, bool ascending) {
  SortWith(array, CompareObjectsByName{ascending});
}
void SortArray::SortStrings(std::vector<std::string>& array, bool ascending) { SortWith(array, CompareStrings{ascending}); }
void SortArray::SortVector3OnX(std::vector<host::Vec3>& array, bool ascending) {
  SortWith(array, CompareVector3ByX{ascending});
}
void SortArray::SortVector3OnY(std::vector<host::Vec3>& array, bool ascending) {
  SortWith(array, CompareVector3ByY{ascending});
}
void SortArray::SortVector3OnZ(std::vector<host::Vec3>& array, bool ascending) {
  SortWith(array, CompareVector3ByZ{ascending});
}

}  // namespace Kovra::DataStructure

namespace Kovra::Pemdra {

int CompareComponent(float a, float b) { return a > b ? 1 : (a < b ? -1 : 0); }

// A null transform is passed on as a null object and so sorts before the others.
int Transform_SortByName::Compare(const host::Transform* a, const host::Transform* b) const {
  return CompareByName(a != nullptr ? &a->Object() : nullptr, b != nullptr ? &b->Object() : nullptr);
}

// Reads both positions directly, so neither pointer may be null.
int Transform_SortByPositionX::Compare(const host::Transform* a, const host::Transform* b) const {
  return CompareComponent(a->Position().x, b->Position().x);
}
int Transform_SortByPositionY::Compare(const host::Transform* a, const host::Transform* b) const {
  return CompareComponent(a->Position().y, b->Position().y);
}
int Transform_SortByPositionZ::Compare(const host::Transform* a, const host::Transform* b) const {
  return CompareComponent(a->Position().z, b->Position().z);
}

}  // namespace Kovra::Pemdra
