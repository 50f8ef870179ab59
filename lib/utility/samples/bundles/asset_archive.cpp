/*
 * Packs named assets into one byte buffer and reads them back. Build writes a magic number,
 * version and entry count, then each entry's path, type and data, and ends with a SHA-256 of all
 * that precedes it. Open checks that digest before parsing and returns an archive only if each
 * entry parses and no bytes are left over. Loads then copy from the parsed entries, either
 * directly or through a queue that CompletePendingLoads empties.
 */
#include "lib/utility/samples/bundles/asset_archive.h"

#include <openssl/evp.h>

#include <fstream>
#include <iterator>

namespace Kovra::Examples::G736 {
namespace {

constexpr unsigned char kMagic[4] = {'V', 'M', 'B', 'A'};

// Writes the lowest bytes first and drops whatever does not fit: 0x0102 in two bytes becomes 02
// 01. Callers must therefore keep path lengths within two bytes and data sizes and entry counts
// within four.
void Put(std::vector<unsigned char>& out, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// Reads little-endian fields and refuses to step past the end.
struct Reader {
  const std::vector<unsigned char>& data;
  size_t at;
  size_t end;
  bool Take(size_t bytes, uint64_t& value) {
    // As at never passes end, the subtraction can't wrap, whereas at + bytes could overflow for a
    // huge length.
    if (end - at < bytes) return false;
    value = 0;
    for (size_t i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(data[at + i]) << (8 * i);
    at += bytes;
    return true;
  }
  // Hands out a pointer into data without copying, valid only while that vector lives unchanged.
  bool Span(size_t bytes, const unsigned char*& start) {
    if (end - at < bytes) return false;
    start = data.data() + at;
    at += bytes;
    return true;
  }
};

}  // namespace

AssetArchive::Digest AssetArchive::Sha256(const unsigned char* data, size_t size) {
  Digest digest{};
  unsigned int length = 0;
  EVP_Digest(data, size, digest.data(), &length, EVP_sha256(), nullptr);
  return digest;
}

std::vector<unsigned char> AssetArchive::Build(const std::vector<Entry>& entries) {
  std::vector<unsigned char> out(std::begin(kMagic), std::end(kMagic));
  Put(out, kFormatVersion, 4);
  Put(out, entries.size(), 4);
  for (const Entry& entry : entries) {
    Put(out, entry.path.size(), 2);
    out.insert(out.end(), entry.path.begin(), entry.path.end());
    out.push_back(static_cast<unsigned char>(entry.type));
    Put(out, entry.data.size(), 4);
    out.insert(out.end(), entry.data.begin(), entry.data.end());
  }
  const Digest digest = Sha256(out.data(), out.size());
  out.insert(out.end(), digest.begin(), digest.end());
  return out;
}

std::shared_ptr<AssetArchive> AssetArchive::Open(const std::vector<unsigned char>& bytes, std::string& error,
                                                 const std::optional<Digest>& expected) {
  // The smallest archive is 44 bytes: 4 of magic, 4 of version, 4 of entry count and the 32-byte
  // digest. This also lets the two header reads below go unchecked.
  if (bytes.size() < 12 + 32 || bytes.size() > kMaxArchiveBytes || !std::equal(kMagic, kMagic + 4, bytes.begin())) {
    error = "not an asset archive";
    return nullptr;
  }
  const size_t body = bytes.size() - 32;
  const Digest actual = Sha256(bytes.data(), body);
  if (!std::equal(actual.begin(), actual.end(), bytes.begin() + static_cast<std::ptrdiff_t>(body))) {
    error = "archive checksum mismatch";
    return nullptr;
  }
  // The stored digest only shows that the bytes agree with themselves; this ties them to the
  // digest the caller expects.
  if (expected && *expected != actual) {
    error = "archive does not match its manifest digest";
    return nullptr;
  }
  // Reading starts after the magic and stops at the digest, so an entry can't run into the
  // trailer.
  Reader reader{bytes, 4, body};
  uint64_t version = 0;
  uint64_t count = 0;
  reader.Take(4, version);
  reader.Take(4, count);
  if (version != kFormatVersion) {
    error = "unsupported archive version " + std::to_string(version);
    return nullptr;
  }
  auto archive = std::make_shared<AssetArchive>();
  for (uint64_t i = 0; i < count; ++i) {
    uint64_t nameLength = 0;
    uint64_t type = 0;
    uint64_t dataLength = 0;
    const unsigned char* name = nullptr;
    const unsigned char* data = nullptr;
    // The count is not used to reserve memory, so an inflated one merely fails here at the first
    // entry that isn't there.
    if (!reader.Take(2, nameLength) || !reader.Span(nameLength, name) || !reader.Take(1, type) ||
        !reader.Take(4, dataLength) || !reader.Span(dataLength, data) ||
        (type != static_cast<uint64_t>(EntryType::Text) && type != static_cast<uint64_t>(EntryType::Binary))) {
      error = "archive entry " + std::to_string(i) + " is damaged";
      return nullptr;
    }
    archive->entries_.push_back({std::string(name, name + nameLength), static_cast<EntryType>(type),
                                 std::vector<unsigned char>(data, data + dataLength)});
  }
  if (reader.at != body) {
    error = "archive has trailing data";
    return nullptr;
  }
  // Success is told by the non-null result; error is written only on failure and is not cleared
  // here.
  return archive;
}

std::shared_ptr<AssetArchive> AssetArchive::OpenFile(const std::filesystem::path& file, std::string& error,
                                                     const std::optional<Digest>& expected) {
  std::error_code ec;
  // The size is checked before reading, so an oversized file is not pulled into memory.
  const auto size = std::filesystem::file_size(file, ec);
  if (ec || size > kMaxArchiveBytes) {
    error = ec ? ec.message() : "archive too large";
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  return Open(bytes, error, expected);
}

std::shared_ptr<EngineAsset> AssetArchive::LoadAsset(std::string_view path) const {
  for (const Entry& entry : entries_) {
    // The first match wins if a path occurs twice. Each call builds a new asset, so destroying one
    // leaves later loads unaffected.
    if (entry.path != path) continue;
    if (entry.type == EntryType::Text)
      return std::make_shared<TextAsset>(entry.path, std::string(entry.data.begin(), entry.data.end()));
    return std::make_shared<BinaryAsset>(entry.path, entry.data);
  }
  return nullptr;
}

std::shared_ptr<AssetLoadOperation> AssetArchive::LoadAssetAsync(std::string_view path) {
  auto operation = std::make_shared<AssetLoadOperation>();
  pending_.emplace_back(std::string(path), operation);
  return operation;
}

void AssetArchive::CompletePendingLoads() {
  // The queue is detached first, and clear puts the moved-from vector back into a known empty
  // state. A missing path still completes, with isDone true and a null asset.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& [path, operation] : pending) {
    operation->asset = LoadAsset(path);
    operation->isDone = true;
  }
}

}  // namespace Kovra::Examples::G736
