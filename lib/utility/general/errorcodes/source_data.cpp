/*
 * Keeps three tables from hash to name, for files, types and functions, and uses them to turn an
 * error code back into readable text. Generating clears the tables, lets the parser fill them from
 * the source folder and the type registry, then saves them as JSON. Before decoding, the tables in
 * memory are tried, then the saved file, then a new generation. The parser writes straight into
 * the tables of the data object it is given, so clearing must come first. Encoding a message needs
 * no tables at all.
 */
#include "lib/utility/general/errorcodes/source_data.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

#include "host/log/log.h"
#include "host/util/atomic_file.h"
#include "host/util/bounded_json.h"
#include "host/util/named_methods.h"
#include "lib/utility/general/errors/log_errors_definition.h"
#include "lib/utility/general/errors/text_pieces.h"
#include "lib/utility/general/singletons/type_name.h"

namespace Kovra::Utils::X32556 {
namespace {

constexpr int kMaximumRootSearches = 255;
constexpr std::string_view kSourceFolderName = "Assets";
// The closing dot keeps out names that merely begin with the same letters.
constexpr std::string_view kOwnTypesPrefix = "Kovra.";

// These names are hashed as spelled here, so they must match the spelling in a stack trace
// exactly, or a code made from that trace will not find them.
const host::TypeRegistry::Registrar kRegisterSourceData{
    {"Kovra.Utils.X32556.SourceData",
     {"Clear", "Save", "Load", "GenerateDataFile", "EnsureValidData", "ConvertErrorMessageToErrorCode",
      "ConvertErrorCodeToErrorMessage"},
     {"IsValid", "SaveFileName"}}};
const host::TypeRegistry::Registrar kRegisterExceptionParser{
    {"Kovra.Utils.X32556.ExceptionParser",
     {"GetCode", "GetExeptionCode", "GetStackTrace", "ParseLine", "ParseReleaseLine", "GetFileNameAndLineNumber",
      "GetFunctionCode", "ApplyQelpFormattingRules", "GetHash", "GetMessage"},
     {}}};

// The running program's own file: argv[0] may be relative or bare, the link is not.
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, the working folder stands in for the program's folder.
  return error ? std::filesystem::current_path(error) : self.parent_path();
}

// Subfolders in name order, so that every run lists them alike.
std::vector<std::filesystem::path> Subfolders(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> found;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  // The error-code overloads keep a failed listing from throwing: the loop ends, a warning is
  // logged, and the folders found so far are still returned.
  for (; !error && it != std::filesystem::directory_iterator{}; it.increment(error)) {
    std::error_code typeError;
    // A separate error variable, so that one entry whose type cannot be read is skipped without
    // ending the loop.
    if (it->is_directory(typeError)) found.push_back(it->path());
  }
  if (error) host::Log::Warning("Cannot list " + folder.string() + ": " + error.message());
  std::sort(found.begin(), found.end());
  return found;
}

// Inserted text is not searched again. The searched text must not be empty, because the search
// moves on by its length.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t start = 0;
  for (size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
    out.append(text.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(text.substr(start));
  return out;
}

// The text stored under a hash, if any.
const std::string* Lookup(const JsonValue& table, const std::string& hash) {
  const auto found = table.find(hash);
  return found != table.end() && found->is_string() ? &found->get_ref<const std::string&>() : nullptr;
}

}  // namespace

std::filesystem::path SourceParserFindRootFolder::GetRootFolder() { return GetRootFolder(ExecutableFolder()); }

// From /a/b/c the search covers what lies below c, then b, then a, then the root. The climb ends
// where the parent is empty, as for a bare relative name, or equals the folder itself, as at the
// root. The result is empty if nothing was found.
std::filesystem::path SourceParserFindRootFolder::GetRootFolder(const std::filesystem::path& start) {
  std::filesystem::path folder = start;
  for (int search = 0; search < kMaximumRootSearches; ++search) {
    std::filesystem::path found = FindDirectory(folder, kSourceFolderName, 0);
    if (!found.empty()) return found;
    const std::filesystem::path parent = folder.parent_path();
    if (parent.empty() || parent == folder) break;
    folder = parent;
  }
  return {};
}

// Depths 0, 1 and 2 are listed, so a match lies at most three levels below the starting folder.
// The search goes deep first: with subfolders "A" and "Assets", an "A/Assets" is found before the
// direct child.
std::filesystem::path SourceParserFindRootFolder::FindDirectory(const std::filesystem::path& root,
                                                                std::string_view name, int currentDepth) {
  if (currentDepth >= kSearchFoldersDepthLimit) return {};
  for (const std::filesystem::path& sub : Subfolders(root)) {
    // The stem drops an extension, so a folder named "Assets.old" matches as well.
    if (sub.stem() == name) return sub;
    std::filesystem::path deeper = FindDirectory(sub, name, currentDepth + 1);
    if (!deeper.empty()) return deeper;
  }
  return {};
}

// The files must come first, because that step resets the collision count that both steps add to.
void SourceParser::Parse(SourceData& data) {
  ParseFiles(data);
  ProcessProject(data);
  host::Log::Info("HASH collisions count: " + std::to_string(m_collisionsCount));
}

void SourceParser::ParseFiles(SourceData& data) {
  m_collisionsCount = 0;
  // A folder found here is kept and used again by later calls. If none is found, the file table
  // gets no entries, but the types and functions are still collected.
  if (assetsFolder.empty()) assetsFolder = SourceParserFindRootFolder::GetRootFolder();
  if (assetsFolder.empty()) {
    host::Log::Error("The Folder: 'Assets' not found!");
    return;
  }
  std::vector<std::filesystem::path> files;
  GetSourceFilesList(data, assetsFolder, files);
  for (const std::filesystem::path& file : files) ProcessFile(data, file);
}

// Only files inside subfolders of the given root are listed, not those directly in it. Each
// subfolder adds its own files before those of its deeper folders.
void SourceParser::GetSourceFilesList(SourceData& data, const std::filesystem::path& root,
                                      std::vector<std::filesystem::path>& list) {
  for (const std::filesystem::path& sub : Subfolders(root)) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    std::filesystem::directory_iterator it(sub, error);
    for (; !error && it != std::filesystem::directory_iterator{}; it.increment(error)) {
      const std::string extension = it->path().extension().string();
      // The extension includes its dot and is compared exactly, so ".H" does not match ".h".
      const bool source = std::find(sourceFileExtensions.begin(), sourceFileExtensions.end(), extension) !=
                          sourceFileExtensions.end();
      std::error_code typeError;
      if (source && it->is_regular_file(typeError)) files.push_back(it->path());
    }
    if (error) host::Log::Warning("Cannot list " + sub.string() + ": " + error.message());
    // Directory listings have no fixed order; sorting keeps the order of names that share a hash
    // the same from run to run.
    std::sort(files.begin(), files.end());
    list.insert(list.end(), files.begin(), files.end());
    GetSourceFilesList(data, sub, list);
  }
}

void SourceParser::ProcessFile(SourceData& data, const std::filesystem::path& file) {
  const std::string path = file.string();
  // The path is cut at the first place the folder name occurs: "/work/game/Assets/Code/a.cpp" is
  // stored as "Assets/Code/a.cpp". A file path in a message is hashed as written there, so only
  // that same form will be found.
  const size_t at = path.find(kSourceFolderName);
  if (at == std::string::npos) {
    host::Log::Error("Fail to process: " + path);
    return;
  }
  // Doubled backslashes go first; otherwise each pair would turn into two slashes.
  const std::string relative = ReplaceAll(ReplaceAll(path.substr(at), "\\\\", "/"), "\\", "/");
  AddEntry(data.Files(), relative);
}

void SourceParser::ProcessProject(SourceData& data) {
  // The library's own types first, then everything registered (which sees them again
  // and, by the entry rule, changes nothing for them).
  ProcessAssembly(data, true);
  ProcessAssembly(data, false);
}

// Running the own types first also puts their names ahead of others that share a hash.
void SourceParser::ProcessAssembly(SourceData& data, bool ownTypesOnly) {
  for (const host::TypeRecord& type : host::TypeRegistry::Types()) {
    if (ownTypesOnly && !type.fullName.starts_with(kOwnTypesPrefix)) continue;
    AddType(data, type.fullName);
    AddFunctions(data, type.methods);
    AddFunctions(data, type.properties);
  }
}

void SourceParser::AddType(SourceData& data, std::string_view typeName) { AddEntry(data.Types(), typeName); }

void SourceParser::AddFunction(SourceData& data, std::string_view methodName) {
  AddEntry(data.Functions(), methodName);
}

void SourceParser::AddFunctions(SourceData& data, const std::vector<std::string>& names) {
  for (const std::string& name : names) AddFunction(data, name);
}

// Different names under one hash are kept side by side. "Aa" and "BB" both hash to 2112, so the
// entry becomes "Aa or BB" and one collision is counted; adding "BB" again changes nothing.
void SourceParser::AddEntry(JsonValue& table, std::string_view name) {
  const std::string hash = ExceptionParser::GetHash(name);
  const auto found = table.find(hash);
  if (found == table.end()) {
    table[hash] = std::string(name);
    return;
  }
  const std::string value = found->is_string() ? found->get<std::string>() : std::string();
  // Whole alternatives are compared, so a name that is only part of a stored one is still added.
  for (const std::string& alternative : SplitAll(value, kSeparator)) {
    if (alternative == name) return;
  }
  *found = value + std::string(kSeparator) + std::string(name);
  ++m_collisionsCount;
}

SourceData::SourceData() : m_saveFileName(ExecutableFolder() / kFileName) {}

// One empty table is enough to make the data invalid, so a program that finds no source files
// keeps failing this test after generating.
bool SourceData::IsValid() const {
  return m_filesList.is_object() && m_typesList.is_object() && m_functionsList.is_object() && !m_filesList.empty() &&
         !m_typesList.empty() && !m_functionsList.empty();
}

// The changelist and build version are left alone.
void SourceData::Clear() {
  m_filesList = JsonValue::object();
  m_typesList = JsonValue::object();
  m_functionsList = JsonValue::object();
}

// The changelist and build version are written along with the tables, but Load reads back only the
// tables. A failed write is logged and not reported to the caller.
void SourceData::Save() const {
  JsonValue file = JsonValue::object();
  file["changelist"] = m_p4Changelist;
  file["build_version"] = m_buildVersion;
  file[std::string(kFiles)] = m_filesList;
  file[std::string(kTypes)] = m_typesList;
  file[std::string(kFunctions)] = m_functionsList;
  std::string error;
  if (!host::WriteFileAtomically(m_saveFileName, file.dump(), error)) {
    host::Log::Error(error);
    return;
  }
  host::Log::Info("Saved: " + m_saveFileName.string());
}

void SourceData::Load() {
  // Clearing first means that each early return below leaves empty tables, which the validity test
  // then rejects.
  Clear();
  // The size is checked before anything is read, and the read stops one byte past it (past
  // the cap when the size cannot be known, as for a device): a file too large, or one that
  // grows while it is read, is never read whole.
  const std::string failure = "Failed to convert to json: " + FullTypeName<SourceData>() + "\n file: " +
                              m_saveFileName.string() + " ";
  const std::string tooLarge = "is larger than " + std::to_string(JsonParser::kMaxTextBytes) + " bytes";
  std::error_code sizeError;
  const uintmax_t size = std::filesystem::file_size(m_saveFileName, sizeError);
  if (!sizeError && size > JsonParser::kMaxTextBytes) {
    host::Log::Error(failure + tooLarge);
    return;
  }
  // For a file of 100 bytes the bound is 100, so receiving 101 shows that it grew after its size
  // was taken.
  const size_t bound = sizeError ? JsonParser::kMaxTextBytes : static_cast<size_t>(size);
  const std::optional<std::string> read = host::ReadFileAtMost(m_saveFileName, bound);
  // A missing or empty file is passed over without a message here.
  if (!read || read->empty()) return;
  if (read->size() > bound) {
    host::Log::Error(failure + (sizeError ? tooLarge : "grew while it was read"));
    return;
  }
  const std::string& text = *read;
  std::string why;
  const std::optional<JsonValue> parsed = JsonParser::Parse(text, why);
  if (!parsed) {
    host::Log::Error("Failed to convert to json: " + FullTypeName<SourceData>() + "\n text: " + text + "\n" + why);
    return;
  }
  // A part that is missing or not an object becomes an empty object, so lookups still work and the
  // validity test fails.
  const auto table = [&](std::string_view key) {
    std::optional<JsonValue> value = JsonParser::GetDictionaryValue(parsed, key);
    return value && value->is_object() ? *value : JsonValue::object();
  };
  m_filesList = table(kFiles);
  m_typesList = table(kTypes);
  m_functionsList = table(kFunctions);
}

void SourceData::GenerateDataFile(std::string changelist, std::string buildVersion) {
  m_p4Changelist = std::move(changelist);
  m_buildVersion = std::move(buildVersion);
  // Without this, new names would be merged into old entries, and names since removed would
  // remain.
  Clear();
  m_sourceFileParser.Parse(*this);
  Save();
}

bool SourceData::EnsureValidData() {
  // The cheapest source comes first. Generating scans folders and rewrites the file, so it runs
  // only when loading did not give three filled tables.
  if (!IsValid()) Load();
  if (!IsValid()) GenerateDataFile({}, {});
  return IsValid();
}

std::string SourceData::ConvertErrorMessageToErrorCode(std::string_view errorMessage) const {
  return m_exceptionParser.GetCode(errorMessage);
}

// Not const, because it may load or generate the tables. If they stay invalid, the result is
// empty.
std::string SourceData::ConvertErrorCodeToErrorMessage(std::string_view errorCode) {
  return EnsureValidData() ? m_exceptionParser.GetMessage(*this, errorCode) : std::string();
}

std::string ExceptionParser::GetMessage(const SourceData& data, std::string_view errorCode) const {
  const std::vector<std::string> fields = SplitAll(errorCode, ".");
  if (fields.size() < 2) return {};
  std::string message;
  const std::string& error = fields[1];
  int number = 0;
  const auto [end, failure] = std::from_chars(error.data(), error.data() + error.size(), number);
  // The whole field must be a number: "12x" adds no error name. A number outside the name table,
  // such as a negative one, is shown as the digits given.
  if (failure == std::errc() && end == error.data() + error.size() && !error.empty()) {
    const auto& names = LogErrorsDefinition::kProductErrorCodeNames;
    message = number >= 0 && static_cast<size_t>(number) < names.size() ? std::string(names[static_cast<size_t>(number)])
                                                                         : error;
  }
  for (size_t i = 3; i < fields.size(); i += 3) {
    if (const std::string* function = Lookup(data.Functions(), fields[i])) message += "\n" + *function;
    // Codes are cut at a maximum length, so the last group may lack its place or line.
    if (i + 1 < fields.size()) {
      // The place field holds a type hash or a file hash depending on the kind of stack line, so
      // both tables are asked. An unknown hash adds nothing, though its line number still appears.
      if (const std::string* type = Lookup(data.Types(), fields[i + 1])) message += " at " + *type;
      if (const std::string* file = Lookup(data.Files(), fields[i + 1])) message += " at " + *file;
    }
    if (i + 2 < fields.size()) message += ":" + fields[i + 2];
  }
  return message;
}

}  // namespace Kovra::Utils::X32556
