#include "host/scene/component_type.h"

#include <algorithm>

namespace host {

namespace component_type_detail {

uint32_t NextTypeNumber() {
  static uint32_t next = 0;
  return next++;
}

}  // namespace component_type_detail

void ComponentType::Learn(uint32_t id, std::ptrdiff_t offset) {
  if (id >= offsets_.size()) {
    // Room for the types a class is usually asked about, so learning rarely allocates twice.
    constexpr size_t kUsualTargets = 32;
    offsets_.resize(std::max<size_t>({id + 1, offsets_.size() * 2, kUsualTargets}), kUnknown);
  }
  offsets_[id] = offset;
}

}  // namespace host
