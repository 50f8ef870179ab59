#pragma once

#include <sqlite3.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/store/sqlite_database.h"

namespace host::store_test {

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("vemto-store-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// The region and password the region tests write with.
constexpr const char* kRegion = "DefaultRegion";
constexpr const char* kPassword = "k3y0fth1sbu1ldw1th39l0w3rcas3l3tt3rsxyz";

// The two store files of one data folder, named as the game names them.
struct StoreFiles {
  TempDir dir;
  std::filesystem::path prefs = dir / "prefs.sqlite";
  std::filesystem::path regions = dir / "regions.sqlite";
};

inline std::string ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files beside `file` whose names start with "<name>.broken-" and carry no journal suffix.
inline std::vector<std::filesystem::path> BrokenCopiesOf(const std::filesystem::path& file) {
  std::vector<std::filesystem::path> found;
  std::string prefix = file.filename().string() + ".broken-";
  for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
    std::string name = entry.path().filename().string();
    bool journal = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
    if (name.starts_with(prefix) && !journal) found.push_back(entry.path());
  }
  return found;
}

// A second connection to a store's file, for looking at and damaging it from outside.
class RawDatabase {
 public:
  explicit RawDatabase(const std::filesystem::path& file) : db_(SqliteDatabase::OpenFile(file)) {}

  bool Execute(const char* sql) { return db_.Execute(sql) == SQLITE_OK; }

  // The first column of the first row, as bytes.
  std::string QueryBlob(std::string_view sql, std::string_view parameter = {}) {
    SqliteStatement statement = db_.Prepare(sql);
    if (!parameter.empty()) statement.BindBlob(1, parameter);
    return statement.Step() == SQLITE_ROW ? std::string(statement.ColumnBlob(0)) : std::string();
  }

  // Runs a statement with blob parameters ?1, ?2, ...; true when it ran to the end.
  bool Run(std::string_view sql, const std::vector<std::string>& parameters) {
    SqliteStatement statement = db_.Prepare(sql);
    for (size_t i = 0; i < parameters.size(); ++i) {
      statement.BindBlob(static_cast<int>(i + 1), parameters[i]);
    }
    return statement && statement.Step() == SQLITE_DONE;
  }

 private:
  SqliteDatabase db_;
};

}  // namespace host::store_test
