#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/storage/texture_2d.h"
#include "nlohmann/json.hpp"

namespace Morvane::Library::Storage {

// Values to bytes and back in a self-describing form: the type's name, then the value's
// fields as CBOR. A type takes part by giving nlohmann to_json/from_json functions; the
// bytes only ever fill in fields of the type the caller names, so reading bytes from a
// file never makes an object of a type the bytes choose.
class BinarySerializer {
 public:
  BinarySerializer() = delete;

  template <class T>
  static std::vector<uint8_t> Serialize(const T& objectToSerialize) {
    nlohmann::json envelope{{"type", TypeName<T>()}, {"value", objectToSerialize}};
    return nlohmann::json::to_cbor(envelope);
  }

  // Bytes that hold another type fail with System::InvalidCastException; bytes that are
  // not a serialised value with System::FormatException.
  template <class T>
  static T Deserialize(std::span<const uint8_t> serializedObject) {
    nlohmann::json envelope = ReadEnvelope(serializedObject);
    if (!envelope.is_object() || !envelope.contains("type") || !envelope.contains("value")) {
      throw System::FormatException("not a serialised value");
    }
    if (envelope["type"] != TypeName<T>()) {
      throw System::InvalidCastException("Unable to cast object of type '" + envelope["type"].dump() + "' to type '" +
                                         TypeName<T>() + "'.");
    }
    try {
      return envelope["value"].get<T>();
    } catch (const nlohmann::json::exception& error) {
      throw System::FormatException(std::string("serialised value does not fit the type: ") + error.what());
    }
  }

 // The most levels of nested arrays and maps that bytes may hold; deeper bytes fail with
  // System::FormatException before they are read further.
  static constexpr size_t kMaxDepth = 64;

 private:
  template <class T>
  static std::string TypeName() {
    return typeid(T).name();
  }
  static nlohmann::json ReadEnvelope(std::span<const uint8_t> serializedObject);
};

// A text's UTF-16 code units as raw little-endian byte pairs, and back.
class BinaryStringConverter {
 public:
  BinaryStringConverter() = delete;
  static std::vector<uint8_t> GetBytes(std::u16string_view str);
  static std::vector<uint8_t> GetBytes(std::string_view utf8);
  // An odd number of bytes fails with System::ArgumentException.
  static std::u16string GetString(std::span<const uint8_t> bytes);
};

enum class TextureEncoding : int32_t { PNG = 0, JPG = 1 };

struct TextureSize {
  int32_t Width = 0;
  int32_t Height = 0;
};
void to_json(nlohmann::json& json, const TextureSize& size);
void from_json(const nlohmann::json& json, TextureSize& size);

struct BinaryTextureInfo {
  std::vector<uint8_t> TextureData;
  int32_t Format = 0;
  TextureEncoding Encoding = TextureEncoding::PNG;
  TextureSize Size;
};
void to_json(nlohmann::json& json, const BinaryTextureInfo& info);
void from_json(const nlohmann::json& json, BinaryTextureInfo& info);

class TextureBinaryConverter {
 public:
  TextureBinaryConverter() = delete;
  // The texture is handed out in every case; true when the bytes decoded into it.
  static bool TryCreateTextureFromBytes(int32_t textureWidth, int32_t textureHeight, Textures::TextureFormat textureFormat,
                                        std::span<const uint8_t> textureBytes,
                                        std::shared_ptr<Textures::Texture2D>& createdTexture, bool activateMipmap);
  static std::vector<uint8_t> GetJPGTextureBytes(const Textures::Texture2D& texture);
  static std::vector<uint8_t> GetPNGTextureBytes(const Textures::Texture2D& texture);
};

class BinaryFileStorator {
 public:
  // Written to a temporary file beside the target, flushed to disk and renamed over it:
  // a crash mid-write leaves the old file whole.
  static void ByteArrayToFile(const std::filesystem::path& fileName, std::span<const uint8_t> byteArray);
  // Reads until the whole length is in; a file that ends early fails with
  // System::FormatException, one longer than the largest 32-bit length with
  // System::OverflowException.
  static std::vector<uint8_t> GetBytesFromFile(const std::filesystem::path& fullFilePath);
};

}  // namespace Morvane::Library::Storage

namespace Morvane::Library::Textures {

struct CropRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

// Edited copies: each returns a new RGBA texture without mip-maps, uploaded.
class TexturesManipulator {
 public:
  TexturesManipulator() = delete;
  // None when the clamped rectangle is empty.
  static std::shared_ptr<Texture2D> CropTexture(const Texture2D& source, CropRect cropRect);
  static std::shared_ptr<Texture2D> MirrorTexture(const Texture2D& source, bool horizontal, bool vertical);
  static std::shared_ptr<Texture2D> ChangeTextureContrast(const Texture2D& source, float power);
};

}  // namespace Morvane::Library::Textures
