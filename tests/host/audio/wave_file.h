/*
 * Writes 16-bit mono samples as a minimal wave file: a 44-byte header, then the raw data.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace audio_test {

// A mono 16-bit PCM wave file holding `samples`.
inline void WriteWave(const std::filesystem::path& file, const std::vector<int16_t>& samples, int frequency) {
  std::ofstream out(file, std::ios::binary);
  const auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // Counts what follows this field: three samples give 36 + 6 = 42.
  put32(36 + static_cast<uint32_t>(samples.size() * 2));
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(1);
  put32(static_cast<uint32_t>(frequency));
  // Bytes per second: one channel of two-byte samples.
  put32(static_cast<uint32_t>(frequency * 2));
  // Bytes per frame, then bits per sample.
  put16(2);
  put16(16);
  out.write("data", 4);
  put32(static_cast<uint32_t>(samples.size() * 2));
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

}  // namespace audio_test
