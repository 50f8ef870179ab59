#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Kovra::Examples::G736 {

// What an archive holds. An asset can be destroyed while others still point at it; it
// then reads as gone.
class EngineAsset {
 public:
  explicit EngineAsset(std::string name) : name_(std::move(name)) {}
  virtual ~EngineAsset() = default;
  const std::string& Name() const { return name_; }
  bool Destroyed() const { return destroyed_; }
  void Destroy() { destroyed_ = true; }
  virtual std::string TypeName() const = 0;
  static constexpr const char* kTypeName = "Kovra.Examples.G736.EngineAsset";

 private:
  std::string name_;
  bool destroyed_ = false;
};

class TextAsset : public EngineAsset {
 public:
  TextAsset(std::string name, std::string text) : EngineAsset(std::move(name)), text(std::move(text)) {}
  static constexpr const char* kTypeName = "Kovra.Examples.G736.TextAsset";
  std::string TypeName() const override { return kTypeName; }
  std::string text;
};

class BinaryAsset : public EngineAsset {
 public:
  BinaryAsset(std::string name, std::vector<unsigned char> bytes)
      : EngineAsset(std::move(name)), bytes(std::move(bytes)) {}
  static constexpr const char* kTypeName = "Kovra.Examples.G736.BinaryAsset";
  std::string TypeName() const override { return kTypeName; }
  std::vector<unsigned char> bytes;
};

inline bool Alive(const std::shared_ptr<EngineAsset>& asset) { return asset && !asset->Destroyed(); }

// An asynchronous load; done once the archive completes its pending loads (on a later
// frame, as the engine would).
struct AssetLoadOperation {
  bool isDone = false;
  std::shared_ptr<EngineAsset> asset;
};

// Our archive of named assets (format in the samples' README). Opening checks every
// length against the data and the SHA-256 trailer, and optionally the digest a trusted
// manifest gives, before anything is handed out.
class AssetArchive {
 public:
  enum class EntryType : uint8_t { Text = 1, Binary = 2 };
  struct Entry {
    std::string path;
    EntryType type = EntryType::Binary;
    std::vector<unsigned char> data;
  };
  using Digest = std::array<unsigned char, 32>;

  static constexpr uint32_t kFormatVersion = 1;
  static constexpr size_t kMaxArchiveBytes = 256u << 20;

  static std::vector<unsigned char> Build(const std::vector<Entry>& entries);
  static std::shared_ptr<AssetArchive> Open(const std::vector<unsigned char>& bytes, std::string& error,
                                            const std::optional<Digest>& expected = std::nullopt);
  static std::shared_ptr<AssetArchive> OpenFile(const std::filesystem::path& file, std::string& error,
                                                const std::optional<Digest>& expected = std::nullopt);
  static Digest Sha256(const unsigned char* data, size_t size);

  // Paths are matched as given (callers lower-case them); nothing for a missing path.
  std::shared_ptr<EngineAsset> LoadAsset(std::string_view path) const;
  std::shared_ptr<AssetLoadOperation> LoadAssetAsync(std::string_view path);
  void CompletePendingLoads();
  size_t AssetCount() const { return entries_.size(); }

 private:
  std::vector<Entry> entries_;
  std::vector<std::pair<std::string, std::shared_ptr<AssetLoadOperation>>> pending_;
};

}  // namespace Kovra::Examples::G736
