#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace Kovra::Examples::Save::Morsk {

// Fixed parts of the save file: every integer little-endian whatever the host's order.
class SaveUtilities {
 public:
  static constexpr int32_t MD5HashLength = 32;
  static constexpr int32_t MaxDeviceNameLength = 1024;

  SaveUtilities() = default;

  static std::array<unsigned char, 4> SerializeVersion(int32_t version);
  // A short read leaves the missing bytes zero.
  static int32_t DeserializeVersion(std::istream& stream);

  // Offsets 4 to 55 + N of the file; a device name longer than the limit is cut so that
  // the file still loads.
  static std::vector<unsigned char> SerializeHeader(int32_t modifiedTime, uint32_t progress,
                                                    std::string_view deviceName, std::string_view md5Hash,
                                                    int32_t contentLength);
  // False as soon as a field cannot be read whole, or the name length is out of range.
  static bool DeserializeHeader(std::istream& stream, int32_t& headerLength, int32_t& modifiedTime,
                                uint32_t& progress, std::string& deviceName, std::string& md5Hash,
                                int32_t& contentLength);

  // The id becomes a file name inside the persistent data folder; anything that would
  // step out of that folder is replaced.
  static std::string GetSavePath(std::string_view userID);
  static std::string CalculateMD5Hash(const std::vector<unsigned char>& bytes);
  static std::string CalculateMD5Hash(const unsigned char* bytes, size_t size);
  // -1, 0 or 1; a text that is not three decimal numbers compares as 0.0.0.
  static int32_t CompareBundleVersions(std::string_view compareVersion, std::string_view baseVersion);
  static bool TestWriteFile(int32_t size);

  // The device name as stored: whole when it fits, else its longest leading part (on a
  // character boundary) that fits together with "...".
  static std::string CutDeviceName(std::string_view deviceName);

 private:
  static std::array<int32_t, 3> ParseBundleVersion(std::string_view text);
};

}  // namespace Kovra::Examples::Save::Morsk
