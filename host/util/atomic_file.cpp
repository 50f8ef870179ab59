/*
 * Writes a whole file through a temporary one: create, write, flush, close, rename. The target is
 * touched only by the rename, so a failure in an earlier step removes the temporary file and
 * leaves the target as it was.
 */
#include "host/util/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace host {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path, int code) {
  return what + " " + path.string() + ": " + std::strerror(code);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const unsigned char> bytes,
                         std::string& error) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path temporary = path;
  // Process id and counter keep concurrent writers of the same target apart, and staying in the
  // target's folder lets the rename work within one file system.
  temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);

  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("Cannot create", temporary, errno);
    return false;
  }
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    // A signal came before any byte was written, so the same range is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = Reason("Cannot write", temporary, errno);
      ::close(fd);
      ::unlink(temporary.c_str());
      return false;
    }
    // A write may take only part of the bytes; the loop goes on from there.
    written += static_cast<size_t>(n);
  }
  const bool synced = ::fsync(fd) == 0;
  // Saved because the close below may overwrite errno.
  const int syncError = errno;
  if (::close(fd) != 0 || !synced) {
    error = Reason("Cannot flush", temporary, synced ? errno : syncError);
    ::unlink(temporary.c_str());
    return false;
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    error = Reason("Cannot replace", path, errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
  return WriteFileAtomically(
      path, std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(text.data()), text.size()), error);
}

}  // namespace host
