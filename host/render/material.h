#pragma once

#include <memory>
#include <string>
#include <utility>

namespace host {

// A named material that renderers share: one material set on several renderers is one
// object, so it is told apart by identity, not by name. The host draws from each
// renderer's own settings (tint, texture, blend); a material carries its name only.
class Material {
 public:
  explicit Material(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

 private:
  std::string name_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace host
