/*
 * Turns values, texts and textures into bytes and back, moves bytes to and from files, and makes
 * edited copies of textures. Deserialize passes its bytes to ReadEnvelope, which builds the JSON
 * tree through DepthCappedReader; the from_json functions then fill the caller's type from that
 * tree. Failed system calls surface as filesystem_error, serialised bytes that do not parse as
 * FormatException. The texture edits read the source's pixels, compute a new array and write it to
 * a fresh texture, so the source stays unchanged.
 */
#include "lib/extras/storage/binary_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

#include "foundation/store/text_encoding.h"
#include "host/util/utf16_bytes.h"

namespace Morvane::Library::Storage {
namespace {

// Reads errno itself, so call it before anything else that could overwrite the failed call's code.
[[noreturn]] void ThrowErrno(const std::string& what, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

// Closes the descriptor when the scope ends, also when an exception leaves it; a failed open's
// negative value is skipped.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::vector<uint8_t> BinaryStringConverter::GetBytes(std::u16string_view str) {
  return host::Utf16LeBytes(str);
}

// Going through UTF-16 first gives the same bytes as the other overload does for the same text.
std::vector<uint8_t> BinaryStringConverter::GetBytes(std::string_view utf8) {
  return GetBytes(Persistency::Internal::Utf8ToUtf16(utf8));
}

std::u16string BinaryStringConverter::GetString(std::span<const uint8_t> bytes) {
  return host::FromUtf16LeBytes(bytes);
}

namespace {

// Builds the value as the library's own reader does, but refuses to go deeper than the
// cap: the reader descends one call per level, so bytes nested without end would
// otherwise exhaust the stack.
class DepthCappedReader {
 public:
  // The tree is built straight into result, which must outlive the reader.
  explicit DepthCappedReader(nlohmann::json& result) : dom_(result) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(nlohmann::json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(nlohmann::json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(nlohmann::json::number_float_t value, const std::string& text) {
    return dom_.number_float(value, text);
  }
  bool string(std::string& value) { return dom_.string(value); }
  bool binary(nlohmann::json::binary_t& value) { return dom_.binary(value); }
  // Enter runs first, so a level over the cap is never added to the tree; the false result stops
  // the parse.
  bool start_object(size_t elements) { return Enter() && dom_.start_object(elements); }
  bool key(std::string& value) { return dom_.key(value); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(size_t elements) { return Enter() && dom_.start_array(elements); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // By default the library's builder throws here, so malformed bytes reach ReadEnvelope's catch
  // instead of ending in a plain false.
  bool parse_error(size_t position, const std::string& token, const nlohmann::json::exception& error) {
    return dom_.parse_error(position, token, error);
  }
  bool TooDeep() const { return tooDeep_; }

 private:
  // The envelope map counts as level 1, which leaves 63 levels for the value inside it. Level 64
  // still passes; level 65 sets the flag and ends the parse.
  bool Enter() {
    if (++depth_ <= BinarySerializer::kMaxDepth) return true;
    tooDeep_ = true;
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom_;
  size_t depth_ = 0;
  bool tooDeep_ = false;
};

}  // namespace

nlohmann::json BinarySerializer::ReadEnvelope(std::span<const uint8_t> serializedObject) {
  nlohmann::json envelope;
  DepthCappedReader reader(envelope);
  try {
    // The parse is strict by default: bytes left over after the first complete value are an error
    // as well.
    if (!nlohmann::json::sax_parse(serializedObject.begin(), serializedObject.end(), &reader,
                                   nlohmann::json::input_format_t::cbor)) {
      // A false result alone does not say why the parse stopped; the flag picks the message. The
      // exceptions thrown here are not the library's own, so the catch below lets them through.
      if (reader.TooDeep()) {
        throw System::FormatException("not a serialised value: nested deeper than " + std::to_string(kMaxDepth) +
                                      " levels");
      }
      throw System::FormatException("not a serialised value");
    }
  } catch (const nlohmann::json::exception& error) {
    throw System::FormatException(std::string("not a serialised value: ") + error.what());
  }
  return envelope;
}

// A braced list whose entries are all pairs starting with a string becomes a JSON object, not an
// array.
void to_json(nlohmann::json& json, const TextureSize& size) { json = {{"Width", size.Width}, {"Height", size.Height}}; }
void from_json(const nlohmann::json& json, TextureSize& size) {
  // A missing key makes at() throw the library's exception, which Deserialize turns into a
  // FormatException.
  size.Width = json.at("Width").get<int32_t>();
  size.Height = json.at("Height").get<int32_t>();
}

void to_json(nlohmann::json& json, const BinaryTextureInfo& info) {
  // Wrapping the data as binary stores it as one CBOR byte string. A plain vector would become an
  // array of numbers, with two bytes for each value above 23, and get_binary would refuse it on
  // reading.
  json = {{"TextureData", nlohmann::json::binary(info.TextureData)},
          {"Format", info.Format},
          {"Encoding", static_cast<int32_t>(info.Encoding)},
          {"Size", info.Size}};
}
void from_json(const nlohmann::json& json, BinaryTextureInfo& info) {
  info.TextureData = json.at("TextureData").get_binary();
  info.Format = json.at("Format").get<int32_t>();
  const int32_t encoding = json.at("Encoding").get<int32_t>();
  // The check comes before the cast because the enum's fixed underlying type would accept any
  // 32-bit number, such as 2, without complaint.
  if (encoding != 0 && encoding != 1) throw System::FormatException("unknown texture encoding");
  info.Encoding = static_cast<TextureEncoding>(encoding);
  info.Size = json.at("Size").get<TextureSize>();
}

bool TextureBinaryConverter::TryCreateTextureFromBytes(int32_t textureWidth, int32_t textureHeight,
                                                       Textures::TextureFormat textureFormat,
                                                       std::span<const uint8_t> textureBytes,
                                                       std::shared_ptr<Textures::Texture2D>& createdTexture,
                                                       bool activateMipmap) {
  // Assigned before decoding, so the caller holds the new texture even when the result is false;
  // whatever createdTexture pointed to is let go.
  createdTexture = std::make_shared<Textures::Texture2D>(textureWidth, textureHeight, textureFormat, activateMipmap);
  return createdTexture->LoadImage(textureBytes);
}

std::vector<uint8_t> TextureBinaryConverter::GetJPGTextureBytes(const Textures::Texture2D& texture) {
  return texture.EncodeToJPG();
}

std::vector<uint8_t> TextureBinaryConverter::GetPNGTextureBytes(const Textures::Texture2D& texture) {
  return texture.EncodeToPNG();
}

void BinaryFileStorator::ByteArrayToFile(const std::filesystem::path& fileName, std::span<const uint8_t> byteArray) {
  std::filesystem::path temporary = fileName;
  // Added to the whole name, so save.dat is written as save.dat.tmp. Staying in the same directory
  // keeps both names on one file system, which rename needs.
  temporary += ".tmp";
  {
    // O_TRUNC drops whatever an earlier interrupted write left under this name. The enclosing
    // block closes the descriptor before the rename.
    FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
    if (file.fd < 0) ThrowErrno("cannot create file", temporary);
    size_t written = 0;
    // write may take fewer bytes than asked: if 4 of 10 go out, the next call starts at offset 4
    // with 6 left. An empty array skips the loop and leaves an empty file.
    while (written < byteArray.size()) {
      const ssize_t n = ::write(file.fd, byteArray.data() + written, byteArray.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // Removing the partial file can change errno, so the write's code is kept and put back for
        // the message.
        const int saved = errno;
        std::filesystem::remove(temporary);
        errno = saved;
        ThrowErrno("cannot write file", temporary);
      }
      written += static_cast<size_t>(n);
    }
    // Must come before the rename; otherwise a crash could leave the target name on contents that
    // never reached the disk.
    if (::fsync(file.fd) != 0) ThrowErrno("cannot flush file", temporary);
  }
  if (::rename(temporary.c_str(), fileName.c_str()) != 0) ThrowErrno("cannot replace file", fileName);
}

std::vector<uint8_t> BinaryFileStorator::GetBytesFromFile(const std::filesystem::path& fullFilePath) {
  FileDescriptor file{::open(fullFilePath.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.fd < 0) ThrowErrno("cannot open file", fullFilePath);
  // The offset at the end is the length; the second seek goes back so that reading begins at the
  // first byte.
  const off_t length = ::lseek(file.fd, 0, SEEK_END);
  if (length < 0 || ::lseek(file.fd, 0, SEEK_SET) < 0) ThrowErrno("cannot size file", fullFilePath);
  // Checked before the buffer is allocated. A length of exactly 2147483647 still passes.
  if (length > std::numeric_limits<int32_t>::max()) {
    throw System::OverflowException("The file is too long. This operation is currently limited to supporting files less than 2 gigabytes in size.");
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  size_t read = 0;
  // Reads may come back short, so the loop runs until the measured length is in. Bytes appended
  // after the measuring are not read.
  while (read < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + read, bytes.size() - read);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowErrno("cannot read file", fullFilePath);
    // Zero means end of file; without this test a file that shrank meanwhile would keep the loop
    // running forever.
    if (n == 0) throw System::FormatException("the file ended before its length was read: " + fullFilePath.string());
    read += static_cast<size_t>(n);
  }
  return bytes;
}

}  // namespace Morvane::Library::Storage

namespace Morvane::Library::Textures {
namespace {

// The last step of CropTexture and MirrorTexture, which pass width * height pixels row by row.
// Apply follows SetPixels32 so that the upload carries the new pixels.
std::shared_ptr<Texture2D> NewUploaded(int32_t width, int32_t height, std::span<const host::Color32> pixels) {
  auto texture = std::make_shared<Texture2D>(width, height, TextureFormat::RGBA32, false);
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

}  // namespace

std::shared_ptr<Texture2D> TexturesManipulator::CropTexture(const Texture2D& source, CropRect cropRect) {
  const float w = static_cast<float>(source.Width());
  const float h = static_cast<float>(source.Height());
  // NaN coordinates clamp to the lower bound rather than slipping through the comparisons.
  auto clamp = [](float v, float lo, float hi) { return std::isnan(v) ? lo : std::clamp(v, lo, hi); };
  // The start is clamped first because the size limit depends on it: in a source 100 wide, x 90
  // with width 30 gives width 10. A negative start moves to 0 without shortening the size, so x -5
  // with width 20 covers 0 to 20.
  const float x = clamp(cropRect.x, 0, w);
  const float width = clamp(cropRect.width, 0, w - x);
  const float y = clamp(cropRect.y, 0, h);
  const float height = clamp(cropRect.height, 0, h - y);
  if (height <= 0 || width <= 0) return nullptr;
  const auto cw = static_cast<int32_t>(width);
  const auto ch = static_cast<int32_t>(height);
  // Truncation can still empty a rectangle that passed the test above: a width of 0.5 becomes 0.
  if (cw <= 0 || ch <= 0) return nullptr;
  const auto x0 = static_cast<int32_t>(x);
  const auto y0 = static_cast<int32_t>(y);
  std::vector<host::Color32> pixels;
  pixels.reserve(static_cast<size_t>(cw) * ch);
  const auto all = source.GetPixels32();
  for (int32_t row = 0; row < ch; ++row) {
    // Index of the row's first pixel: with a source 100 wide, x0 10, y0 5 and row 2 it is 7 * 100
    // + 10 = 710. Widening to size_t before multiplying avoids 32-bit overflow.
    const size_t start = static_cast<size_t>(y0 + row) * source.Width() + x0;
    pixels.insert(pixels.end(), all.begin() + static_cast<std::ptrdiff_t>(start),
                  all.begin() + static_cast<std::ptrdiff_t>(start + cw));
  }
  return NewUploaded(cw, ch, pixels);
}

std::shared_ptr<Texture2D> TexturesManipulator::MirrorTexture(const Texture2D& source, bool horizontal, bool vertical) {
  const int32_t w = source.Width();
  const int32_t h = source.Height();
  const auto all = source.GetPixels32();
  std::vector<host::Color32> pixels(all.size());
  for (int32_t i = 0; i < h; ++i) {
    for (int32_t j = 0; j < w; ++j) {
      // In a row of 4, column 0 goes to 3 and column 1 to 2. Both flags together turn the image by
      // 180 degrees; neither gives a plain copy.
      const int32_t column = horizontal ? w - 1 - j : j;
      const int32_t row = vertical ? h - 1 - i : i;
      pixels[static_cast<size_t>(row) * w + column] = all[static_cast<size_t>(i) * w + j];
    }
  }
  return NewUploaded(w, h, pixels);
}

std::shared_ptr<Texture2D> TexturesManipulator::ChangeTextureContrast(const Texture2D& source, float power) {
  std::vector<host::Color> colors = source.GetPixels();
  // Summed in double, since a float total over many pixels would lose the small additions.
  double sums[3] = {0, 0, 0};
  for (const host::Color& c : colors) {
    sums[0] += c.r;
    sums[1] += c.g;
    sums[2] += c.b;
  }
  const auto count = static_cast<double>(colors.size());
  const float mean[3] = {static_cast<float>(sums[0] / count), static_cast<float>(sums[1] / count),
                         static_cast<float>(sums[2] / count)};
  // A negative power counts as 1, which leaves the colours as they are apart from rounding.
  if (power < 0) power = 1;
  auto push = [power](float c, float m) {
    const float d = c - m;
    // The sign is handled apart because pow of a negative base with a fractional power is NaN.
    // With mean 0.5 and channel 0.75, power 2 gives 0.5625, closer to the mean, and power 0.5
    // gives 1.0, further away.
    const float s = d < 0 ? -1.0f : 1.0f;
    return m + s * std::pow(std::fabs(d), power);
  };
  // The means were taken before any colour changes, so each pixel is measured against the source's
  // average. Alpha is left alone.
  for (host::Color& c : colors) {
    c.r = push(c.r, mean[0]);
    c.g = push(c.g, mean[1]);
    c.b = push(c.b, mean[2]);
  }
  auto texture = std::make_shared<Texture2D>(source.Width(), source.Height(), TextureFormat::RGBA32, false);
  texture->SetPixels(colors);
  texture->Apply();
  return texture;
}

}  // namespace Morvane::Library::Textures
