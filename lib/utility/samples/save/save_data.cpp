/*
 * Holds a tree of values addressed by dotted paths and keeps it in one encrypted file. Save turns
 * the tree into JSON, compresses and encrypts it, and writes it behind a version and a header with
 * a checksum; Load undoes this in reverse and replaces the tree only when all of it succeeded.
 * Both need the key and IV that GenerateEncryptionKey derives from the key string and Reset
 * discards. Save applies Load's size and depth limits, so that it does not write what a load would
 * refuse.
 */
#include "lib/utility/samples/save/save_data.h"

#include <fcntl.h>
#include <liblzf/lzf.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "host/device/device.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/util/bounded_json.h"
#include "lib/utility/samples/save/save_utilities.h"

namespace Kovra::Examples::Save::Morsk {
namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned char kBom[] = {0xEF, 0xBB, 0xBF};

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

// Runs AES-128-CBC with PKCS#7 padding; false when the key does not fit the data, which
// for decryption is how a wrong key or a damaged last block shows.
bool RunCipher(bool encrypt, const std::array<unsigned char, 16>& key, const std::array<unsigned char, 16>& iv,
               const Bytes& input, Bytes& output) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) return false;
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
    return false;
  // Padding adds 1 to 16 bytes, so 16 spare bytes are enough: 20 bytes encrypt to 32, and 32 to
  // 48.
  output.assign(input.size() + 16, 0);
  int written = 0;
  int last = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(context.get(), output.data() + written, &last) != 1) {
    // A failed decryption may already have written plain text here, so the buffer is wiped before
    // it is released.
    OPENSSL_cleanse(output.data(), output.size());
    output.clear();
    return false;
  }
  output.resize(static_cast<size_t>(written + last));
  return true;
}

Bytes Compress(const Bytes& input) {
  // Incompressible input grows by about one byte in 32; this bound always fits.
  Bytes output(input.size() + input.size() / 16 + 64);
  const unsigned int size = lzf_compress(input.data(), static_cast<unsigned int>(input.size()), output.data(),
                                         static_cast<unsigned int>(output.size()));
  if (size == 0) throw System::InvalidOperationException("SaveData :: Compression failed");
  output.resize(size);
  return output;
}

// The block carries no plain length, so the buffer grows until the output fits; damage
// (as opposed to a short buffer) and output beyond the cap are failures.
bool Decompress(const Bytes& input, Bytes& output) {
  // With doubling, 100 bytes of input try 200, 400, 800 and so on.
  size_t capacity = std::max<size_t>(input.size() * 2, 64);
  while (true) {
    capacity = std::min(capacity, SaveData::MaxPayloadBytes);
    output.assign(capacity, 0);
    // lzf_decompress returns 0 for each failure and tells them apart by errno: E2BIG means the
    // output did not fit. Clearing it keeps an older value from being taken for the answer.
    errno = 0;
    const unsigned int size = lzf_decompress(input.data(), static_cast<unsigned int>(input.size()), output.data(),
                                             static_cast<unsigned int>(output.size()));
    if (size != 0) {
      output.resize(size);
      return true;
    }
    if (errno != E2BIG || capacity >= SaveData::MaxPayloadBytes) return false;
    capacity *= 2;
  }
}

// Plain integers come back from the reader as unsigned when positive; the tree holds
// every integer as a signed 64-bit value. The recursion is bounded by the load's depth cap.
void NormaliseNumbers(nlohmann::json& value) {
  if (value.is_number_unsigned()) {
    const auto raw = value.get<uint64_t>();
    // Up to 9223372036854775807 the value fits the signed type; from 9223372036854775808 on it
    // becomes a double, which keeps the magnitude but may lose the last digits.
    if (raw <= static_cast<uint64_t>(INT64_MAX))
      value = static_cast<int64_t>(raw);
    else
      value = static_cast<double>(raw);
  } else if (value.is_structured()) {
    for (auto& child : value) NormaliseNumbers(child);
  }
}

// Maps and lists nested in the tree, the tree itself counting as one. Iterative: a tree
// built by code has no cap until this check.
int NestingDepth(const nlohmann::json& root) {
  int deepest = 0;
  // Pointers into the tree, each with its own depth, so nothing is copied. For {"a": {"b": [1]}}
  // the root counts 1, the inner map 2 and the list 3, which is the result.
  std::vector<std::pair<const nlohmann::json*, int>> pending{{&root, 1}};
  while (!pending.empty()) {
    const auto [value, depth] = pending.back();
    pending.pop_back();
    if (!value->is_structured()) continue;
    deepest = std::max(deepest, depth);
    for (const auto& child : *value) pending.emplace_back(&child, depth + 1);
  }
  return deepest;
}

// Counts the UTF-16 units that UTF-8 text would take, without converting it. One ASCII letter, one
// two-byte letter and one four-byte emoji make 7 bytes but 1 + 1 + 2 = 4 units. The result feeds
// the salt, so another way of counting could change the keys of existing saves.
size_t Utf16Length(std::string_view text) {
  size_t units = 0;
  for (unsigned char c : text) {
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    if ((c & 0xC0) != 0x80) ++units;
    if (c >= 0xF0) ++units;  // outside the basic plane: a surrogate pair
  }
  return units;
}

void FailIo(const std::string& what, const std::string& path) {
  throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// Replaces the file in one step: a crash at any point leaves either the old or the new
// complete file under the target name.
void ReplaceFile(const std::string& path, const Bytes& image) {
  // Beside the target, so the rename stays within one file system, where it replaces the name in
  // one step. A leftover from a failed save is truncated by the next open.
  const std::string temporary = path + ".temp";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) FailIo("Cannot create", temporary);
  size_t written = 0;
  // write may take only part of the data, so the loop carries on from what is already written. A
  // result of 0 counts as failure, as retrying might never end.
  while (written < image.size()) {
    const ssize_t n = ::write(fd, image.data() + written, image.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      FailIo("Cannot write", temporary);
    }
    written += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the target name on an
  // incomplete file.
  if (::fsync(fd) != 0) {
    ::close(fd);
    FailIo("Cannot flush", temporary);
  }
  if (::close(fd) != 0) FailIo("Cannot close", temporary);
  if (::rename(temporary.c_str(), path.c_str()) != 0) FailIo("Cannot replace", path);
  // The rename itself only lasts once the folder's entry is on disk.
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // The new file is already in place, so a folder that cannot be opened or flushed is not reported
  // as a failed save.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

}  // namespace

SaveData::SaveData(std::string key, SaveKeySettings settings)
    : SaveData(SaveUtilities::GetSavePath(key), key, std::move(settings)) {}

SaveData::SaveData(std::string savePath, std::string key, SaveKeySettings settings)
    : m_savePath(std::move(savePath)), m_key(std::move(key)), m_settings(std::move(settings)) {
  GenerateEncryptionKey();
}

std::string SaveData::Version() const {
  const auto it = m_saveData.find("version");
  // A tree without a version counts as "0.0.0"; a stored null gives an empty string, and other
  // values give their JSON form, so the number 3 reads as "3".
  if (it == m_saveData.end()) return "0.0.0";
  if (it->is_null()) return "";
  if (it->is_string()) return it->get<std::string>();
  return it->dump();
}

void SaveData::Version(std::string_view version) { m_saveData["version"] = std::string(version); }

// Walks one map per dotted segment and returns a copy of the last value. For "player.stats.hp" it
// enters "player", then "stats" (start 7, dot 12), and looks up "hp". An absent segment gives no
// value, but a present one that is not a map and has segments after it throws.
std::optional<SaveData::Value> SaveData::Get(std::string_view path) const {
  const Value* map = &m_saveData;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string segment(path.substr(start, dot == std::string_view::npos ? path.npos : dot - start));
    const auto it = map->find(segment);
    if (it == map->end()) return std::nullopt;
    if (dot == std::string_view::npos) return *it;
    if (!it->is_object())
      throw System::FormatException("Object at key " + std::string(path.substr(0, dot)) +
                                    " is not a dictionary and does not contain a value for: " + std::string(path));
    map = &*it;
    start = dot + 1;
  }
}

// Walks like Get but makes the maps that are missing: setting "a.b.c" in an empty tree gives {"a":
// {"b": {"c": value}}}. Only the exact path "version" is refused; "game.version" is an ordinary
// one.
void SaveData::Set(std::string_view path, Value value) {
  if (path == "version")
    throw System::ArgumentOutOfRangeException("version is a reserved key! Please use something different!", "key");
  Value* map = &m_saveData;
  size_t start = 0;
  while (true) {
    const size_t dot = path.find('.', start);
    const std::string segment(path.substr(start, dot == std::string_view::npos ? path.npos : dot - start));
    const bool last = dot == std::string_view::npos;
    auto it = map->find(segment);
    if (it == map->end()) {
      if (last) {
        (*map)[segment] = std::move(value);
        return;
      }
      map = &((*map)[segment] = Value::object());
    } else if (last) {
      if (it->is_object()) host::Log::Warning("Overriding a key with more depth at: " + std::string(path));
      *it = std::move(value);
      return;
    } else {
      // A plain value in the middle of the path is not overwritten. No map has been added by then,
      // since below a newly made map each segment is missing, so the throw leaves the tree
      // unchanged.
      if (!it->is_object())
        throw System::FormatException("Object at key " + std::string(path.substr(0, dot)) +
                                      " is not a dictionary and can not store value with key: " + std::string(path));
      map = &*it;
    }
    start = dot + 1;
  }
}

void SaveData::Reset() {
  m_saveData = Value::object();
  // reset only marks the optional as empty, so the bytes are wiped first. Path and key string
  // stay, but Save refuses to run until UpdateSavePathAndKey derives the material again.
  if (m_cryptoKey) OPENSSL_cleanse(m_cryptoKey->data(), m_cryptoKey->size());
  if (m_cryptoIV) OPENSSL_cleanse(m_cryptoIV->data(), m_cryptoIV->size());
  m_cryptoKey.reset();
  m_cryptoIV.reset();
}

void SaveData::Save(bool updateMetaData) {
  if (!m_cryptoKey || !m_cryptoIV)
    throw System::InvalidOperationException("SaveData :: No key material; call UpdateSavePathAndKey first");
  if (updateMetaData) {
    m_deviceName = host::Device::Name() == "<unknown>" ? host::Device::Model() : host::Device::Name();
    m_modifiedTime = static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
  }
  // A file a load would refuse must not replace one it accepts.
  if (NestingDepth(m_saveData) > MaxDepth)
    throw System::InvalidOperationException("SaveData :: The tree is nested deeper than " + std::to_string(MaxDepth) +
                                            " levels, more than a load accepts; nothing was written");
  // Runs after the depth check because dump recurses through the tree. It throws on text that is
  // not valid UTF-8, before the old file is touched.
  const std::string json = m_saveData.dump();
  Bytes plain(std::begin(kBom), std::end(kBom));
  plain.insert(plain.end(), json.begin(), json.end());
  const auto refuseIfTooLarge = [](const Bytes& bytes) {
    if (bytes.size() > MaxPayloadBytes)
      throw System::InvalidOperationException("SaveData :: The saved data is larger than the " +
                                              std::to_string(MaxPayloadBytes) +
                                              " bytes a load accepts; nothing was written");
  };
  // Checked twice: the plain text is what Load has to decompress, the encrypted payload is the
  // length IsValidFile accepts.
  refuseIfTooLarge(plain);
  Bytes payload;
  if (!RunCipher(true, *m_cryptoKey, *m_cryptoIV, Compress(plain), payload))
    throw System::CryptographicException("SaveData :: Encryption failed");
  refuseIfTooLarge(payload);

  const auto version = SaveUtilities::SerializeVersion(FormatVersion);
  Bytes image(version.begin(), version.end());
  // The checksum is taken over the encrypted payload, so a load can detect damage before it
  // decrypts anything.
  const Bytes header = SaveUtilities::SerializeHeader(m_modifiedTime, m_progress, m_deviceName,
                                                      SaveUtilities::CalculateMD5Hash(payload),
                                                      static_cast<int32_t>(payload.size()));
  image.insert(image.end(), header.begin(), header.end());
  image.insert(image.end(), payload.begin(), payload.end());
  ReplaceFile(m_savePath, image);
}

bool SaveData::IsValidFile(std::istream& stream, std::streamoff fileSize, Header& header, Bytes& payload) const {
  int32_t headerLength = 0;
  int32_t contentLength = 0;
  std::string digest;
  if (!SaveUtilities::DeserializeHeader(stream, headerLength, header.modifiedTime, header.progress,
                                        header.deviceName, digest, contentLength) ||
      headerLength != 48 + static_cast<int32_t>(header.deviceName.size())) {
    host::Log::Error("SaveData :: Invalid header detected!");
    return false;
  }
  // The length comes from the file: it is checked against what the file holds before
  // anything is allocated for it.
  const std::streamoff remaining = fileSize - (56 + static_cast<std::streamoff>(header.deviceName.size()));
  // With a device name of 10 bytes the payload starts after 66 bytes, so a file of 1066 bytes
  // leaves 1000. A stated length of 1200 gives 1000 available and is refused; one of 900 passes
  // and the bytes after it are ignored.
  const std::streamoff available = std::max<std::streamoff>(0, std::min(remaining, std::streamoff(contentLength)));
  if (contentLength < 0 || contentLength != available || static_cast<size_t>(contentLength) > MaxPayloadBytes) {
    host::Log::Error("SaveData :: Content length different to expected (Got " + std::to_string(available) +
                     " expected " + std::to_string(contentLength) + ")");
    return false;
  }
  payload.assign(static_cast<size_t>(contentLength), 0);
  stream.read(reinterpret_cast<char*>(payload.data()), contentLength);
  if (stream.gcount() != contentLength) {
    host::Log::Error("SaveData :: Content length different to expected (Got " + std::to_string(stream.gcount()) +
                     " expected " + std::to_string(contentLength) + ")");
    return false;
  }
  const std::string computed = SaveUtilities::CalculateMD5Hash(payload);
  if (computed != digest) {
    host::Log::Error("SaveData :: MD5 Checksum Failed (Got " + digest + " expected " + computed + ")");
    return false;
  }
  return true;
}

SaveData::SaveDataState SaveData::Load() {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(m_savePath, ec)) {
    host::Log::Warning("No save file found at path: " + m_savePath);
    return SaveDataState::NotFound;
  }
  try {
    std::ifstream stream(m_savePath, std::ios::binary);
    if (!stream) throw std::system_error(errno, std::generic_category(), "Cannot open " + m_savePath);
    stream.seekg(0, std::ios::end);
    const std::streamoff fileSize = stream.tellg();
    stream.seekg(0);
    const int32_t version = SaveUtilities::DeserializeVersion(stream);
    Header header;
    Bytes payload;
    const bool valid = IsValidFile(stream, fileSize, header, payload);
    // The file is checked before its version is judged, so VersionMismatch stands for an intact
    // file of another version; a damaged one is Corrupted whatever its version says.
    if (version != FormatVersion) {
      if (valid) {
        host::Log::Error("SaveData :: Version mismatch! No backwards compatibility support yet!");
        return SaveDataState::VersionMismatch;
      }
      host::Log::Error("SaveData :: File Corrupted!");
      return SaveDataState::Corrupted;
    }
    if (!valid) {
      host::Log::Error("SaveData :: File Corrupted!");
      return SaveDataState::Corrupted;
    }
    if (!m_cryptoKey || !m_cryptoIV) throw System::InvalidOperationException("No key material");
    // CBC carries no authentication of its own: a wrong key or a forged payload shows as a
    // padding failure here, or as a block that does not decompress or parse below.
    Bytes compressed;
    if (!RunCipher(false, *m_cryptoKey, *m_cryptoIV, payload, compressed))
      throw System::CryptographicException("Padding is invalid and cannot be removed.");
    Bytes plain;
    const bool unpacked = Decompress(compressed, plain);
    OPENSSL_cleanse(compressed.data(), compressed.size());
    if (!unpacked) throw System::InvalidOperationException("The compressed payload is damaged");
    size_t offset = 0;
    if (plain.size() >= 3 && plain[0] == kBom[0] && plain[1] == kBom[1] && plain[2] == kBom[2]) offset = 3;
    const std::string_view text(reinterpret_cast<const char*>(plain.data()) + offset, plain.size() - offset);
    std::string why;
    std::optional<Value> tree = host::ParseBoundedJson(text, {MaxPayloadBytes, MaxDepth}, &why);
    if (!tree || !tree->is_object()) {
      host::Log::Warning("Trying to load invalid JSON file at path: " + m_savePath + (why.empty() ? "" : ": " + why));
      return SaveDataState::Corrupted;
    }
    NormaliseNumbers(*tree);
    // Nothing of this object has changed up to here, so a failed load leaves the former tree and
    // metadata in place.
    m_saveData = std::move(*tree);
    m_modifiedTime = header.modifiedTime;
    m_progress = header.progress;
    m_deviceName = std::move(header.deviceName);
    return SaveDataState::OK;
  } catch (const std::exception& error) {
    host::Log::Warning("Exception when loading file at path: " + m_savePath);
    host::Log::Warning(error.what());
    return SaveDataState::Corrupted;
  }
}

// Touches no file: the next Save writes to the new path under the new key, and a file at the old
// path stays.
void SaveData::UpdateSavePathAndKey(std::string savePath, std::string newKey) {
  m_savePath = std::move(savePath);
  m_key = std::move(newKey);
  GenerateEncryptionKey();
}

// Path, key and settings are not taken over, so a later Save writes the source's content to this
// object's own file with its own key.
void SaveData::CloneData(const SaveData& source) {
  m_saveData = CloneDictionary(source.m_saveData);
  m_progress = source.m_progress;
  m_modifiedTime = source.m_modifiedTime;
  m_deviceName = source.m_deviceName;
}

std::string SaveData::ToString() const { return m_saveData.dump(); }

SaveData::Value SaveData::CloneDictionary(const Value& map) { return map; }

void SaveData::GenerateEncryptionKey() {
  std::string salt = m_settings.saltPattern;
  const std::string length = std::to_string(Utf16Length(m_key));
  // Each "{n}" becomes the key's length, and the search resumes behind the inserted digits. With
  // the key "slot1" the pattern "ab{n}{n}" turns into "ab5{n}" and then "ab55".
  for (size_t at = salt.find("{n}"); at != std::string::npos; at = salt.find("{n}", at + length.size()))
    salt.replace(at, 3, length);
  unsigned char material[32];
  // One derivation yields 32 bytes: the first 16 are the key, the rest the IV. The same key string
  // and settings give the same result each time, so Load can derive the IV again; a change to the
  // pattern or the iteration count makes existing files unreadable.
  if (PKCS5_PBKDF2_HMAC(m_key.data(), static_cast<int>(m_key.size()),
                        reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                        m_settings.iterations, EVP_sha1(), sizeof material, material) != 1)
    throw System::CryptographicException("SaveData :: Key derivation failed");
  m_cryptoKey.emplace();
  m_cryptoIV.emplace();
  std::copy(material, material + 16, m_cryptoKey->begin());
  std::copy(material + 16, material + 32, m_cryptoIV->begin());
  OPENSSL_cleanse(material, sizeof material);
}

}  // namespace Kovra::Examples::Save::Morsk
