/*
 * Turns a logged exception into a short code of fields joined by dots: a leading 1, the error
 * number, a 0, then function hash, place hash and line number for each stack line understood. The
 * first log line is taken as the message and the rest as the stack. The table builder uses the
 * same hash function, which is what lets a code be turned back into names.
 */
#include "lib/utility/general/errors/exception_parser.h"

#include <cstdint>
#include <filesystem>

#include "host/log/log.h"
#include "lib/utility/general/errors/log_errors_definition.h"
#include "lib/utility/general/errors/text_pieces.h"

namespace Kovra::Utils::X32556 {
namespace {

constexpr size_t kMaximumCodeLength = 255;

// Stack lines that could not be read are left out without a doubled dot, which would shift the
// groups of three that follow.
std::string JoinNonEmpty(const std::vector<std::string>& parts, char separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// The file name without folder and extension, either separator accepted.
std::string FileStem(const std::string& path) {
  // "Assets/UI/Menu.cs" gives "Menu". A dot in first place is not taken as the start of an
  // extension.
  const size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

}  // namespace

// A log with no known error name and no readable stack gives "1.0.0".
std::string ExceptionParser::GetCode(std::string_view log) const {
  std::string code = "1." + GetExeptionCode(log) + ".0";
  const std::string stack = GetStackTrace(log);
  if (!stack.empty()) code += "." + stack;
  return ApplyQelpFormattingRules(code);
}

// The first name in table order found anywhere in the log wins, not the one that appears earliest
// in the text. No match gives "0", the same as a match on the first entry.
std::string ExceptionParser::GetExeptionCode(std::string_view log) {
  const auto& names = LogErrorsDefinition::kProductErrorCodeNames;
  // Every name but the closing "Max" entry.
  for (size_t i = 0; i + 1 < names.size(); ++i) {
    if (log.find(names[i]) != std::string_view::npos) {
      host::Log::Info("Error: " + std::string(names[i]));
      return std::to_string(i);
    }
  }
  return "0";
}

std::string ExceptionParser::GetStackTrace(std::string_view log) const {
  std::vector<std::string> lines;
  for (std::string& piece : SplitAll(log, "\n")) {
    // Logs with Windows line ends leave a carriage return that would otherwise stay on each line.
    if (!piece.empty() && piece.back() == '\r') piece.pop_back();
    lines.push_back(std::move(piece));
  }
  std::vector<std::string> fields;
  for (size_t i = 1; i < lines.size(); ++i) fields.push_back(ParseLine(lines[i]));
  return JoinNonEmpty(fields, '.');
}

std::string ExceptionParser::ParseLine(std::string_view line) const {
  const std::vector<std::string> pieces = SplitAll(line, ") (at");
  // Exactly one ") (at" marks a line with a source position; other lines are read in the release
  // form.
  if (pieces.size() != 2) return ParseReleaseLine(line);
  std::string fileName;
  std::string fileCode;
  std::string lineNumber;
  GetFileNameAndLineNumber(pieces[1], fileName, fileCode, lineNumber);
  return GetFunctionCode(pieces[0], fileName) + "." + fileCode + "." + lineNumber;
}

std::string ExceptionParser::ParseReleaseLine(std::string_view line) {
  const size_t open = line.find(" (");
  const std::string_view head = open == std::string_view::npos ? line : line.substr(0, open);
  const size_t dot = head.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  const std::string_view typePart = head.substr(0, dot);
  const std::string_view method = head.substr(dot + 1);
  return GetHash(method) + "." + GetHash(typePart.substr(0, typePart.find('['))) + ".0";
}

void ExceptionParser::GetFileNameAndLineNumber(std::string_view text, std::string& fileName, std::string& fileCode,
                                               std::string& lineNumber) {
  fileName.clear();
  fileCode = "0";
  lineNumber = "0";
  const std::vector<std::string> pieces = SplitAll(text, ":");
  // Exactly one colon is needed. A path with a drive letter has two, so file and line both stay
  // "0".
  if (pieces.size() != 2) return;
  const std::string path = Trim(pieces[0]);
  fileCode = GetHash(path);
  fileName = FileStem(path);
  std::string number;
  for (char c : pieces[1]) {
    if (c != ')') number += c;
  }
  lineNumber = Trim(number);
  host::Log::Info("filePath: '" + path + "'->'" + fileCode + "'");
}

// The type is assumed to be named like its file. With "Menu", the text "Game.Menu.Open (Int32 x"
// leaves ".Open (Int32 x", and the part before the bracket becomes "Open". A text that does not
// split this way gives "0".
std::string ExceptionParser::GetFunctionCode(std::string_view text, std::string_view fileName) {
  std::vector<std::string> pieces = SplitFirst(text, "." + std::string(fileName));
  if (pieces.size() != 2) pieces = SplitFirst(text, fileName);
  if (pieces.size() != 2) return "0";
  const std::vector<std::string> parts = SplitAll(pieces[1], "(");
  if (parts.size() != 2) return "0";
  std::string name;
  for (char c : parts[0]) {
    if (c != '.') name += c;
  }
  name = Trim(name);
  const size_t a = name.find('<');
  const size_t b = name.find('>');
  // A resumable method's generated name ("<Start>d__1") stands for the method itself.
  if (a != std::string::npos && b != std::string::npos && a < b && a + 2 < name.size()) {
    // For example, "+<Start>d__1MoveNext", with its dots already removed, becomes "Start".
    name = name.substr(a + 1, b - a - 1);
  }
  const std::string hash = GetHash(name);
  host::Log::Info("'" + name + "'->'" + hash + "'");
  return hash;
}

// Spaces become dots and other characters outside ASCII letters, digits and dots are dropped:
// "1.7.0 a-b" becomes "1.7.0.ab".
std::string ExceptionParser::ApplyQelpFormattingRules(std::string_view code) {
  std::string cleaned;
  cleaned.reserve(code.size());
  for (char c : code) {
    if (c == ' ') c = '.';
    const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.';
    if (keep) cleaned += c;
  }
  // The cut falls at the end, so the upper stack lines survive, and the last field may be left
  // incomplete.
  if (cleaned.size() > kMaximumCodeLength) cleaned.resize(kMaximumCodeLength);
  return cleaned;
}

// Unsigned arithmetic wraps at 32 bits by definition, so long names are fine; "ab" gives 97 * 31 +
// 98 = 3105. Saved tables and codes already handed out depend on this exact formula.
std::string ExceptionParser::GetHash(std::string_view toHash) {
  uint32_t h = 0;
  for (char16_t unit : ToUtf16(toHash)) h = h * 31u + static_cast<uint32_t>(unit);
  return std::to_string(h);
}

}  // namespace Kovra::Utils::X32556
