/*
 * Turns the save file's version and header fields into bytes and back, and supplies the file path,
 * digest text, version comparison and a disk write probe. The integer helpers fix the byte order
 * for both directions. SerializeHeader and DeserializeHeader walk the same field order, so a
 * change to one needs the matching change in the other. The functions keep no state between calls;
 * a reader depends on the stream already standing at its first field.
 */
#include "lib/utility/samples/save/save_utilities.h"

#include <charconv>
#include <filesystem>
#include <fstream>

#include "host/device/application.h"
#include "host/log/log.h"
#include "host/util/hex_text.h"
#include "host/util/md5.h"

namespace Kovra::Examples::Save::Morsk {
namespace {

// Shifting the value, rather than copying its memory, gives low byte first on any host: 0x01020304
// is appended as 04 03 02 01.
void PutInt32(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

bool ReadUInt32(std::istream& stream, uint32_t& value) {
  // Zeroed up front so that a short read still yields a defined value.
  unsigned char bytes[4] = {0, 0, 0, 0};
  stream.read(reinterpret_cast<char*>(bytes), 4);
  // Each byte is widened to unsigned before the shift; a plain byte would promote to signed int,
  // and a high byte of 0x80 or more would reach the sign bit.
  value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
          static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
  return stream.gcount() == 4;
}

bool ReadInt32(std::istream& stream, int32_t& value) {
  uint32_t raw = 0;
  const bool whole = ReadUInt32(stream, raw);
  value = static_cast<int32_t>(raw);
  return whole;
}

// Length of the UTF-8 sequence starting with this lead byte; stray continuation bytes
// count as one so that a damaged name still advances.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

std::array<unsigned char, 4> SaveUtilities::SerializeVersion(int32_t version) {
  const auto raw = static_cast<uint32_t>(version);
  return {static_cast<unsigned char>(raw), static_cast<unsigned char>(raw >> 8),
          static_cast<unsigned char>(raw >> 16), static_cast<unsigned char>(raw >> 24)};
}

int32_t SaveUtilities::DeserializeVersion(std::istream& stream) {
  int32_t version = 0;
  ReadInt32(stream, version);
  return version;
}

std::string SaveUtilities::CutDeviceName(std::string_view deviceName) {
  if (deviceName.size() <= static_cast<size_t>(MaxDeviceNameLength)) return std::string(deviceName);
  // Three bytes are kept back for the dots, leaving 1021. With 400 three-byte characters the loop
  // stops at 1020, since 1023 would exceed the budget, and the result is 1023 bytes long.
  const size_t budget = static_cast<size_t>(MaxDeviceNameLength) - 3;
  size_t end = 0;
  while (end < deviceName.size()) {
    const size_t next = end + SequenceLength(static_cast<unsigned char>(deviceName[end]));
    if (next > budget) break;
    end = next;
  }
  return std::string(deviceName.substr(0, end)) + "...";
}

std::vector<unsigned char> SaveUtilities::SerializeHeader(int32_t modifiedTime, uint32_t progress,
                                                          std::string_view deviceName, std::string_view md5Hash,
                                                          int32_t contentLength) {
  const std::string name = CutDeviceName(deviceName);
  std::vector<unsigned char> out;
  out.reserve(52 + name.size());
  // The stored length leaves out its own four bytes: 12 for time, progress and name length, 32 for
  // the digest and 4 for the content length make 48. A three-byte name gives 51 here and 55 bytes
  // in total.
  PutInt32(out, static_cast<uint32_t>(48 + name.size()));
  PutInt32(out, static_cast<uint32_t>(modifiedTime));
  PutInt32(out, progress);
  PutInt32(out, static_cast<uint32_t>(name.size()));
  out.insert(out.end(), name.begin(), name.end());
  // The digest field is fixed-size: a shorter text is padded with zero bytes, a longer one cut.
  for (size_t i = 0; i < static_cast<size_t>(MD5HashLength); ++i)
    out.push_back(i < md5Hash.size() ? static_cast<unsigned char>(md5Hash[i]) : 0);
  PutInt32(out, static_cast<uint32_t>(contentLength));
  return out;
}

// Fields read before a failure stay in the output arguments, so they mean something only when this
// returns true. The header and content lengths are passed on unchecked; judging them is left to
// the caller.
bool SaveUtilities::DeserializeHeader(std::istream& stream, int32_t& headerLength, int32_t& modifiedTime,
                                      uint32_t& progress, std::string& deviceName, std::string& md5Hash,
                                      int32_t& contentLength) {
  int32_t nameLength = 0;
  if (!ReadInt32(stream, headerLength) || !ReadInt32(stream, modifiedTime) || !ReadUInt32(stream, progress) ||
      !ReadInt32(stream, nameLength))
    return false;
  // Must come before the assign: a negative length would turn into a huge size_t, and a large one
  // would be allocated before the read could fail.
  if (nameLength < 0 || nameLength > MaxDeviceNameLength) return false;
  deviceName.assign(static_cast<size_t>(nameLength), '\0');
  stream.read(deviceName.data(), nameLength);
  if (stream.gcount() != nameLength) return false;
  md5Hash.assign(static_cast<size_t>(MD5HashLength), '\0');
  stream.read(md5Hash.data(), MD5HashLength);
  if (stream.gcount() != MD5HashLength) return false;
  return ReadInt32(stream, contentLength);
}

std::string SaveUtilities::GetSavePath(std::string_view userID) {
  std::string name(userID);
  for (char& c : name)
    if (c == '/' || c == '\\' || c == '\0') c = '_';
  // An empty id becomes "_.sav" and ".." becomes "_...sav".
  if (name.empty() || name == "." || name == "..") name = "_" + name;
  return (host::Application::PersistentDataPath() / (name + ".sav")).string();
}

std::string SaveUtilities::CalculateMD5Hash(const std::vector<unsigned char>& bytes) {
  return CalculateMD5Hash(bytes.data(), bytes.size());
}

std::string SaveUtilities::CalculateMD5Hash(const unsigned char* bytes, size_t size) {
  const auto digest = host::Md5(std::span<const unsigned char>(bytes, size));
  // A digest gives 32 upper-case hex digits, filling the header's digest field exactly; a failed
  // one gives an empty text.
  return digest ? host::HexText(*digest, host::HexCase::Upper) : std::string();
}

std::array<int32_t, 3> SaveUtilities::ParseBundleVersion(std::string_view text) {
  std::array<int32_t, 3> parts{0, 0, 0};
  size_t count = 0;
  size_t start = 0;
  bool valid = true;
  while (valid) {
    const size_t dot = text.find('.', start);
    const std::string_view part = text.substr(start, dot == std::string_view::npos ? text.npos : dot - start);
    if (count < 3) {
      const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), parts[count]);
      valid = ec == std::errc{} && end == part.data() + part.size();
    }
    ++count;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  if (!valid || count != 3) {
    host::Log::Error("Couldn't parse loaded bundle version: " + std::string(text));
    return {0, 0, 0};
  }
  return parts;
}

int32_t SaveUtilities::CompareBundleVersions(std::string_view compareVersion, std::string_view baseVersion) {
  host::Log::Info("Comparing version " + std::string(compareVersion) + " against " + std::string(baseVersion));
  const auto compare = ParseBundleVersion(compareVersion);
  const auto base = ParseBundleVersion(baseVersion);
  // The first differing part decides, compared as a number: "1.10.0" against "1.9.9" gives 1,
  // because 10 is greater than 9.
  for (size_t i = 0; i < 3; ++i) {
    if (compare[i] < base[i]) return -1;
    if (compare[i] > base[i]) return 1;
  }
  return 0;
}

bool SaveUtilities::TestWriteFile(int32_t size) {
  const std::filesystem::path path = host::Application::PersistentDataPath() / "test";
  bool written = false;
  {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
      const std::vector<char> zeros(static_cast<size_t>(size > 0 ? size : 0), '\0');
      file.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
      // Pushes buffered bytes out now, so that a write error shows in the stream state tested
      // next.
      file.flush();
      written = static_cast<bool>(file);
    }
    if (!written) host::Log::Error("Exception while writing test file:" + path.string());
  }
  // The stream's scope has ended, so the file is closed before removal, which Windows requires. A
  // failed removal is logged but leaves the result unchanged.
  std::error_code ec;
  if (std::filesystem::exists(path, ec)) {
    std::filesystem::remove(path, ec);
    if (ec) host::Log::Error("Exception while deleting test file:" + ec.message());
  }
  return written;
}

}  // namespace Kovra::Examples::Save::Morsk
