#pragma once

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "host/loc/format.h"
#include "host/scene/component.h"
#include "host/util/random.h"

namespace Kovra::Pemdra {

// Paths, whole-file text and bytes written by atomic replacement, and small list texts.
// Paths are plain texts with "/" between the parts. File errors are reported by result
// value and one log line, never raised.
class SystemHelper {
 public:
  static std::string documentsDirectory();
  static std::string documentFilePath(const std::string& lastPathComponent);
  static std::string streamingAssetsDirectory();
  static std::string streamingAssetsDirectoryURL();

  // The file's text (UTF-8; a UTF-8 or UTF-16 byte-order mark is honoured); nothing for an
  // empty or unreadable file.
  static std::optional<std::string> stringWithContentsOfFile(const std::string& filePath);
  // Replacing writes go to a fresh temporary file beside the target, are flushed to disk
  // and then renamed over it, so the target always holds the old or the new content.
  static bool writeStringToFile(const std::string& filePath, const std::string& data, bool append);
  static bool saveStringToFile(const std::string& data, const std::string& filepath);
  static bool writeBytesToFile(const std::string& filePath, const std::vector<uint8_t>& data, bool append);
  static void removeFileAtPath(const std::string& filePath);

  // Non-empty lines in lower case (ASCII letters; the same on every machine).
  static void setItemsFromLinesOfText(std::vector<std::string>& items, const std::string& raw);
  static std::string itemsAsText(const std::vector<std::string>& items);

  template <class T>
  static T randomElement(const std::vector<T>& items) {
    if (items.empty()) return T{};
    return items[static_cast<size_t>(host::Random::Shared().Range(0, static_cast<int32_t>(items.size())))];
  }

  template <class T>
  static std::string listToString(const std::vector<T>& items) {
    std::string text = "[";
    for (size_t i = 0; i < items.size(); ++i) {
      if (i > 0) text += ",";
      text += "\"" + TextOf(items[i]) + "\"";
    }
    return text + "]";
  }
  template <class T>
  static std::string logList(const std::vector<T>& items) {
    return "<color=white>" + listToString(items) + "</color>";
  }

  template <class T>
  static std::string logBlue(const T& message) {
    return Tagged("<color=#0099c1>[", TextOf(message));
  }
  template <class T>
  static std::string logRed(const T& message) {
    return Tagged("<color=#ff7247>[", TextOf(message));
  }
  template <class T>
  static std::string logPurple(const T& message) {
    return Tagged("<color=#B366FF>[", TextOf(message));
  }
  template <class T>
  static std::string logGreen(const T& message) {
    return Tagged("<color=#46eb5d>[", TextOf(message));
  }

  // The text form of a value; an absent value gives the empty text.
  template <class T>
  static std::string TextOf(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
      return value ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<T>) {
      return host::format_detail::ToText(value);
    } else if constexpr (requires { value.has_value(); *value; }) {
      return value.has_value() ? TextOf(*value) : std::string();
    } else {
      return value.ToString();
    }
  }

 private:
  static std::string Tagged(const char* opening, const std::string& message);
};

class FileUtils {
 public:
  static std::string MakeSafeFileName(std::string filename);
  static bool DoesDirectoryExists(const std::string& dirPath);
  static void EnsureDirectoryExists(const std::string& dirPath);
  // The parts are joined as they are (they carry their own slashes), ensuring each prefix.
  static void EnsureDirectoryExists(const std::vector<std::string>& dirPath);
  static void CreateDirectoryAtPath(const std::string& path);
  // Empties the directory; a symbolic link is removed itself, never followed.
  static void DeleteExistingDirectoryAtPath(const std::string& path);
  static void CopyFile(const std::string& srcFolder, const std::string& srcFile, const std::string& targetFolder,
                       bool overwrite);
  static void RenameFile(const std::string& srcFile, const std::string& targetFile);
  // Copies files and subdirectories; symbolic links are copied as links, never followed.
  static void CopyAll(const std::filesystem::path& source, const std::filesystem::path& target);
};

class MMGuid {
 public:
  // A fresh random identifier folded to 32 bits (bytes 12 to 15 of the GUID).
  static int32_t CreateGuid();
};

// One published configuration document, set in the scene data.
struct GoogleDocUri {
  std::string name;
  std::string googleDocID;
  bool publishedDoc = false;
  std::vector<std::string> sheetIDs{"0"};
};

// A configuration shipped with the app, cached in the persistent data folder and
// versioned by a remote manifest. Subclasses say how it is named, loaded and fetched.
class GoogleDocConfig : public host::Component {
 public:
  using ManifestSuccess = std::function<void(const std::string& downloadId, const std::string& download)>;
  using ManifestFailure = std::function<void(const std::string& downloadId, const std::string& error)>;

  std::vector<GoogleDocUri> configGoogleDocIDs;
  std::string localConfigFile;
  std::string configID = "config";
  std::string configurationUrl;
  int version = -1;

  virtual std::string configurationName() const = 0;
  virtual void loadConfiguration() = 0;
  virtual bool shouldLoadFromCloud() = 0;
  virtual std::string bundleVersion() const = 0;
  virtual std::string currentPlatform() const { return ""; }

  std::string localConfigCacheFilepath() const;
  std::string configFile() const;
  // The first two numbers, and the third, of the bundle version; too few numbers raise
  // System::IndexOutOfRangeException.
  std::string majorVersionNumber() const;
  std::string minorVersionNumber() const;
  std::string manifestUrl() const;
  std::string configurationUri() const;
  void getLatestConfigFromCloud(std::function<void()> onComplete);
  // Starts no download here; a subclass that fetches the manifest calls one of the two.
  virtual void downloadManifest(ManifestSuccess success, ManifestFailure failure);

  bool IsBootstrapped() const { return _isBootstrapped; }

 private:
  void Bootstrap(const std::function<void()>& onComplete);

  bool _isBootstrapped = false;
};

}  // namespace Kovra::Pemdra
