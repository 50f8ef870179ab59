#pragma once

#include <string>
#include <string_view>

namespace Kovra::Utils::X32556 {

class SourceData;

// Turns a log text (a message, then its call stack one frame a line) into a short,
// stable code of decimal fields: "1", the number of the first known error name the text
// holds, "0", then three fields per usable frame (function, file or type, line). The
// parser keeps no state and may run on any thread.
class ExceptionParser {
 public:
  std::string GetCode(std::string_view log) const;
  std::string GetStackTrace(std::string_view log) const;
  std::string ParseLine(std::string_view line) const;
  // Decodes a code with the symbol tables; empty for a code of fewer than two fields.
  std::string GetMessage(const SourceData& data, std::string_view errorCode) const;

  static std::string GetExeptionCode(std::string_view log);
  static std::string ParseReleaseLine(std::string_view line);
  static void GetFileNameAndLineNumber(std::string_view text, std::string& fileName, std::string& fileCode,
                                       std::string& lineNumber);
  static std::string GetFunctionCode(std::string_view text, std::string_view fileName);
  static std::string ApplyQelpFormattingRules(std::string_view code);
  // h = h * 31 + code unit over the text's UTF-16 code units, 32-bit wrap-around, as an
  // unsigned decimal.
  static std::string GetHash(std::string_view toHash);
};

}  // namespace Kovra::Utils::X32556
