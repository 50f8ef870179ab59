/*
 * Reads and writes text files, manages directories, makes random ids and picks the configuration
 * text to use. Whole-file writes go through ReplaceAtomically, and reads turn marked UTF-16 into
 * UTF-8. The file writers log a failure and return false, while several directory helpers let
 * filesystem errors throw. GoogleDocConfig builds on this: configFile prefers a cached copy to
 * localConfigFile, and getLatestConfigFromCloud gives downloadManifest two callbacks that both
 * finish in Bootstrap, whose flag stops further checks.
 */
#include "lib/utility/runtime/io/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "host/device/application.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/util/number_text.h"
#include "lib/utility/runtime/components/library_log.h"

namespace Kovra::Pemdra {

namespace fs = std::filesystem;

namespace {

// The lead byte marks the length and each following byte carries six bits under a 10 prefix:
// 0x20AC takes the third branch and gives E2 82 AC. The code must not exceed 0x10FFFF.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string FromUtf16(const std::string& bytes, bool bigEndian) {
  std::string out;
  auto unit = [&](size_t i) -> uint32_t {
    const auto hi = static_cast<uint8_t>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<uint8_t>(bytes[bigEndian ? i + 1 : i]);
    return static_cast<uint32_t>(hi << 8 | lo);
  };
  // Starts at 2 to skip the byte order mark; a single byte left over at the end is dropped.
  for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
    uint32_t code = unit(i);
    // A high surrogate is joined with the next unit if that one is complete and a low surrogate:
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of 2 keeps the low
    // half from being read again.
    if (code >= 0xD800 && code < 0xDC00 && i + 3 < bytes.size()) {
      const uint32_t low = unit(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, code);
  }
  return out;
}

// Writes the bytes to a fresh file beside the target, flushes it to disk and renames it
// over the target, then flushes the directory: a crash leaves the old or the new file.
void ReplaceAtomically(const std::string& filePath, const char* data, size_t size) {
  const fs::path target(filePath);
  const fs::path directory = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The temporary file shares the target's directory because rename cannot cross filesystems.
  // mkstemp fills in the X characters in place, so pattern then holds the real name for rename and
  // unlink.
  std::string pattern = (directory / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) throw std::system_error(errno, std::generic_category(), "cannot create a temporary file");
  // Saves errno before close and unlink can change it. It always throws, so nothing after a call
  // to it runs.
  auto fail = [&](const char* what) {
    const int error = errno;
    ::close(fd);
    ::unlink(pattern.c_str());
    throw std::system_error(error, std::generic_category(), what);
  };
  // write may accept fewer bytes than asked, so each round continues from the first unwritten
  // byte; an interrupted call is tried again.
  for (size_t written = 0; written < size;) {
    const ssize_t n = ::write(fd, data + written, size - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail("cannot write the temporary file");
    }
    written += static_cast<size_t>(n);
  }
  // The replacement keeps the mode of the file it replaces.
  struct stat existing {};
  // mkstemp gives access to the owner alone, so the mode has to be set explicitly; a new target
  // gets 0644 whatever the umask.
  const mode_t mode = ::stat(filePath.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) fail("cannot flush the temporary file");
  if (::close(fd) != 0) {
    ::unlink(pattern.c_str());
    throw std::system_error(errno, std::generic_category(), "cannot close the temporary file");
  }
  if (::rename(pattern.c_str(), filePath.c_str()) != 0) {
    const int error = errno;
    ::unlink(pattern.c_str());
    throw std::system_error(error, std::generic_category(), "cannot replace " + filePath);
  }
  const int dir = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// "4.12.3" gives three parts and empty text none. An empty middle part is kept, but a trailing dot
// adds nothing: "1.2." gives two.
std::vector<std::string> SplitVersion(const std::string& version) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(version);
  while (std::getline(stream, part, '.')) parts.push_back(part);
  return parts;
}

}  // namespace

std::string SystemHelper::documentsDirectory() { return host::Application::PersistentDataPath().string() + "/"; }

std::string SystemHelper::documentFilePath(const std::string& lastPathComponent) {
  return documentsDirectory() + "/" + lastPathComponent;
}

std::string SystemHelper::streamingAssetsDirectory() { return host::Resources::Root().string() + "/StreamingAssets/"; }

std::string SystemHelper::streamingAssetsDirectoryURL() { return "file://" + streamingAssetsDirectory(); }

// nullopt stands for a missing or unreadable file and also for one with no text after its byte
// order mark. Bytes without a mark are returned unchanged.
std::optional<std::string> SystemHelper::stringWithContentsOfFile(const std::string& filePath) {
  std::ifstream file(filePath, std::ios::binary);
  if (!file) {
    host::Log::Info("Error: stringWithContentsOfFile Could not find file '" + filePath + "'.");
    return std::nullopt;
  }
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    host::Log::Info("Error: stringWithContentsOfFile cannot read '" + filePath + "'.");
    return std::nullopt;
  }
  std::string text;
  if (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    text = bytes.substr(3);
  } else if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
    text = FromUtf16(bytes, false);
  } else if (bytes.size() >= 2 && bytes[0] == '\xFE' && bytes[1] == '\xFF') {
    text = FromUtf16(bytes, true);
  } else {
    text = std::move(bytes);
  }
  if (text.empty()) return std::nullopt;
  return text;
}

// Appending writes into the existing file, so a crash can leave part of the data there; otherwise
// the file is replaced as a whole. A missing parent directory is not created and gives false.
bool SystemHelper::writeStringToFile(const std::string& filePath, const std::string& data, bool append) {
  try {
    if (append) {
      std::ofstream file(filePath, std::ios::binary | std::ios::app);
      if (!file) throw std::runtime_error("cannot open " + filePath);
      file << data;
      // Closing before the check flushes the buffer, so a write that fails late, as on a full
      // disk, is still noticed.
      file.close();
      if (!file) throw std::runtime_error("cannot write " + filePath);
    } else {
      ReplaceAtomically(filePath, data.data(), data.size());
    }
    return true;
  } catch (const std::exception& error) {
    host::Log::Info(std::string("Error: writeStringToFile ") + error.what());
    return false;
  }
}

bool SystemHelper::saveStringToFile(const std::string& data, const std::string& filepath) {
  return writeStringToFile(filepath, data, false);
}

bool SystemHelper::writeBytesToFile(const std::string& filePath, const std::vector<uint8_t>& data, bool) {
  try {
    ReplaceAtomically(filePath, reinterpret_cast<const char*>(data.data()), data.size());
    return true;
  } catch (const std::exception& error) {
    host::Log::Info(std::string("Error: writeDataToFile ") + error.what());
    return false;
  }
}

void SystemHelper::removeFileAtPath(const std::string& filePath) {
  std::error_code ignored;
  // symlink_status looks at the path itself, so a link is removed and its target kept. Directories
  // are left alone, and errors are dropped.
  if (fs::is_regular_file(fs::symlink_status(filePath, ignored)) || fs::is_symlink(fs::symlink_status(filePath, ignored))) {
    fs::remove(filePath, ignored);
  }
}

// Discards the former items, skips empty lines and lowers A to Z independently of the locale; the
// bytes of non-ASCII UTF-8 characters pass unchanged.
void SystemHelper::setItemsFromLinesOfText(std::vector<std::string>& items, const std::string& raw) {
  items.clear();
  std::string line;
  std::istringstream stream(raw);
  while (std::getline(stream, line, '\n')) {
    if (line.empty()) continue;
    std::transform(line.begin(), line.end(), line.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    items.push_back(line);
  }
}

std::string SystemHelper::itemsAsText(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

// The opening text must carry the colour tag and bracket that are closed here. Without a current
// engine the time is 0.
std::string SystemHelper::Tagged(const char* opening, const std::string& message) {
  host::Engine* engine = host::Engine::TryCurrent();
  const float time = engine != nullptr ? engine->Time().Time() : 0.0f;
  return std::string(opening) + host::format_detail::ToText(time) + "]" + message + "</color>";
}

std::string FileUtils::MakeSafeFileName(std::string filename) {
  for (char c : std::string(" /?<>\\:*|\"")) std::replace(filename.begin(), filename.end(), c, '_');
  return filename;
}

bool FileUtils::DoesDirectoryExists(const std::string& dirPath) {
  std::error_code ignored;
  return fs::is_directory(dirPath, ignored);
}

void FileUtils::EnsureDirectoryExists(const std::string& dirPath) {
  if (!DoesDirectoryExists(dirPath)) fs::create_directories(dirPath);
}

// Parts are joined with nothing between them, so each must bring its own separator: "a/" and "b/"
// make a/ and then a/b/.
void FileUtils::EnsureDirectoryExists(const std::vector<std::string>& dirPath) {
  std::string path;
  for (const std::string& part : dirPath) {
    path += part;
    EnsureDirectoryExists(path);
  }
}

void FileUtils::CreateDirectoryAtPath(const std::string& path) { fs::create_directories(path); }

// Empties the directory but keeps the directory itself. A missing path is silently accepted, while
// an error during removal throws and leaves the remaining entries in place.
void FileUtils::DeleteExistingDirectoryAtPath(const std::string& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  if (fs::is_symlink(status)) {
    host::Log::Warning("Not emptying " + path + ": it is a symbolic link");
    return;
  }
  if (!fs::is_directory(status)) return;
  // Files (and links) first, then directories, as the listing gives them; remove_all
  // removes links themselves and does not descend through them.
  std::vector<fs::path> directories;
  for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
    // is_directory follows links, so the link test is needed to remove just the link.
    if (entry.is_symlink() || !entry.is_directory()) {
      fs::remove(entry.path());
    } else {
      directories.push_back(entry.path());
    }
  }
  for (const fs::path& directory : directories) fs::remove_all(directory);
}

void FileUtils::CopyFile(const std::string& srcFolder, const std::string& srcFile, const std::string& targetFolder,
                         bool overwrite) {
  const std::string source = srcFolder + "/" + srcFile;
  std::error_code ignored;
  if (!fs::exists(source, ignored)) {
    host::Log::Error("File does not exist to copy: " + source);
    return;
  }
  if (!fs::is_directory(targetFolder, ignored)) {
    host::Log::Warning("Target directory does not exist: " + targetFolder + ". Cannot copy file: " + source);
    fs::create_directories(targetFolder);
    return;
  }
  fs::copy_file(source, targetFolder + "/" + srcFile,
                overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::none);
}

void FileUtils::RenameFile(const std::string& srcFile, const std::string& targetFile) {
  std::error_code ignored;
  // The source is tested without following it, so even a link whose target is gone gets renamed; a
  // missing source is no error.
  if (fs::exists(fs::symlink_status(srcFile, ignored))) fs::rename(srcFile, targetFile);
}

// Merges into the target: files of the same name are overwritten and other entries stay. Each
// recursion level catches its own filesystem errors, so a failure ends that directory while its
// parent goes on with the next entry.
void FileUtils::CopyAll(const fs::path& source, const fs::path& target) {
  try {
    fs::create_directories(target);
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
      const fs::path destination = target / entry.path().filename();
      // Tested before is_directory, which follows links and could recurse without end through a
      // link to a parent. copy_symlink does not overwrite, hence the removal first.
      if (entry.is_symlink()) {
        std::error_code ignored;
        fs::remove(destination, ignored);
        fs::copy_symlink(entry.path(), destination);
      } else if (entry.is_directory()) {
        CopyAll(entry.path(), destination);
      } else {
        fs::copy_file(entry.path(), destination, fs::copy_options::overwrite_existing);
      }
    }
  } catch (const fs::filesystem_error& error) {
    host::Log::Error(std::string("Exception: ") + error.what());
  }
}

int32_t MMGuid::CreateGuid() {
  std::random_device device;
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 4) {
    const uint32_t bits = device();
    std::memcpy(bytes + i, &bits, 4);
  }
  bytes[7] = static_cast<uint8_t>((bytes[7] & 0x0F) | 0x40);  // version 4 (byte 7 in little-endian field order)
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant
  // Keeps the last four bytes, highest first: 01 02 03 04 gives 0x01020304 = 16909060. The result
  // may be negative, and two calls can return the same value.
  const uint32_t folded = static_cast<uint32_t>(bytes[12]) << 24 | static_cast<uint32_t>(bytes[13]) << 16 |
                          static_cast<uint32_t>(bytes[14]) << 8 | static_cast<uint32_t>(bytes[15]);
  return static_cast<int32_t>(folded);
}

std::string GoogleDocConfig::localConfigCacheFilepath() const {
  return SystemHelper::documentsDirectory() + "/" + configurationName();
}

// A cached file wins whenever it exists; if it is empty or unreadable the result is empty text,
// not localConfigFile. The _version file is read just for the log.
std::string GoogleDocConfig::configFile() const {
  const std::string path = localConfigCacheFilepath();
  std::error_code ignored;
  if (fs::exists(path, ignored)) {
    const std::string versionText = SystemHelper::stringWithContentsOfFile(path + "_version").value_or("");
    Debugx::LibraryLog::Red("Loading locally saved configs for " + configurationName() + " version: " + versionText);
    return SystemHelper::stringWithContentsOfFile(path).value_or("");
  }
  Debugx::LibraryLog::Red("Loading factory configs for " + configurationName());
  return localConfigFile;
}

// Joins the first two parts, so "4.12.3" gives "4.12"; fewer than two parts throw.
std::string GoogleDocConfig::majorVersionNumber() const {
  const std::vector<std::string> parts = SplitVersion(bundleVersion());
  if (parts.size() < 2) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  return parts[0] + "." + parts[1];
}

std::string GoogleDocConfig::minorVersionNumber() const {
  const std::vector<std::string> parts = SplitVersion(bundleVersion());
  if (parts.size() < 3) throw System::IndexOutOfRangeException("Index was outside the bounds of the array.");
  return parts[2];
}

// Adds just the slash before the last segment, so configurationUrl and currentPlatform() must
// bring any others the address needs.
std::string GoogleDocConfig::manifestUrl() const {
  return configurationUrl + currentPlatform() + majorVersionNumber() + "/manifest";
}

std::string GoogleDocConfig::configurationUri() const {
  return configurationUrl + currentPlatform() + majorVersionNumber() + "/" + configurationName();
}

// The flag is set after loading, so a throwing loadConfiguration leaves it unset, and before
// onComplete, which may be empty, so the callback sees it set.
void GoogleDocConfig::Bootstrap(const std::function<void()>& onComplete) {
  loadConfiguration();
  _isBootstrapped = true;
  if (onComplete) onComplete();
}

void GoogleDocConfig::getLatestConfigFromCloud(std::function<void()> onComplete) {
  if (_isBootstrapped) return;
  Debugx::LibraryLog::Green("[S3 CONFIG] bundle version to check:" + bundleVersion() + " " + Object().Name());
  // The callbacks may run after this object is gone, so each holds a life handle and checks it
  // before touching members.
  const host::LifeHandle life = Life();
  downloadManifest(
      [this, life, onComplete](const std::string&, const std::string& download) {
        if (!life.Alive()) return;
        version = host::ParseNumberInt(download).value_or(0);
        // The caller waits for its completion whichever way the check went.
        Bootstrap(onComplete);
      },
      [this, life, onComplete](const std::string&, const std::string&) {
        if (!life.Alive()) return;
        Debugx::LibraryLog::Red("Cloud " + configurationName() + " failed to download.");
        Bootstrap(onComplete);
      });
}

void GoogleDocConfig::downloadManifest(ManifestSuccess, ManifestFailure) {
  Debugx::LibraryLog::Green("[S3 CONFIG] download manifest:" + manifestUrl() + " " + configurationUrl);
}

}  // namespace Kovra::Pemdra
