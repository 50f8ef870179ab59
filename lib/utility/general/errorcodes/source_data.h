#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lib/utility/general/errorcodes/json_parser.h"
#include "lib/utility/general/errors/exception_parser.h"

namespace Kovra::Utils::X32556 {

class SourceData;

// Finds the project's source folder (named "Assets") near the running program.
class SourceParserFindRootFolder {
 public:
  static constexpr int kSearchFoldersDepthLimit = 3;

  // Climbs from the running executable's folder.
  static std::filesystem::path GetRootFolder();
  // Climbs from the given folder: at most 255 searches, the folder and its ancestors.
  static std::filesystem::path GetRootFolder(const std::filesystem::path& start);
  static std::filesystem::path FindDirectory(const std::filesystem::path& root, std::string_view name,
                                             int currentDepth);
};

// Fills the symbol tables: source files under the source folder, and the types with
// their methods and properties that the program registered by name.
class SourceParser {
 public:
  static constexpr std::string_view kSeparator = " or ";

  void Parse(SourceData& data);
  void ParseFiles(SourceData& data);
  void ProcessProject(SourceData& data);
  void GetSourceFilesList(SourceData& data, const std::filesystem::path& root,
                          std::vector<std::filesystem::path>& list);
  void ProcessFile(SourceData& data, const std::filesystem::path& file);
  void AddType(SourceData& data, std::string_view typeName);
  void AddFunction(SourceData& data, std::string_view methodName);
  void AddFunctions(SourceData& data, const std::vector<std::string>& names);

  int CollisionsCount() const { return m_collisionsCount; }

  // The source folder; found on first use when empty.
  std::filesystem::path assetsFolder;
  // The file names taken as sources.
  std::vector<std::string> sourceFileExtensions = {".cpp", ".h"};

 private:
  void ProcessAssembly(SourceData& data, bool ownTypesOnly);
  void AddEntry(JsonValue& table, std::string_view name);

  int m_collisionsCount = 0;
};

// The three hash-to-name tables behind the error codes, kept in "ErrorParserData.txt".
class SourceData {
 public:
  static constexpr std::string_view kFileName = "ErrorParserData.txt";
  static constexpr std::string_view kTypes = "types";
  static constexpr std::string_view kFiles = "files";
  static constexpr std::string_view kFunctions = "functions";

  SourceData();

  bool IsValid() const;
  const std::filesystem::path& SaveFileName() const { return m_saveFileName; }
  // A folder: the file of that name in it.
  void SetSaveFileName(const std::filesystem::path& folder) { m_saveFileName = folder / kFileName; }

  void Clear();
  void Save() const;
  void Load();
  void GenerateDataFile(std::string changelist, std::string buildVersion);
  bool EnsureValidData();
  std::string ConvertErrorMessageToErrorCode(std::string_view errorMessage) const;
  std::string ConvertErrorCodeToErrorMessage(std::string_view errorCode);

  JsonValue& Files() { return m_filesList; }
  JsonValue& Types() { return m_typesList; }
  JsonValue& Functions() { return m_functionsList; }
  const JsonValue& Files() const { return m_filesList; }
  const JsonValue& Types() const { return m_typesList; }
  const JsonValue& Functions() const { return m_functionsList; }
  SourceParser& Parser() { return m_sourceFileParser; }

 private:
  ExceptionParser m_exceptionParser;
  SourceParser m_sourceFileParser;
  JsonValue m_filesList = JsonValue::object();
  JsonValue m_typesList = JsonValue::object();
  JsonValue m_functionsList = JsonValue::object();
  std::string m_p4Changelist;
  std::string m_buildVersion;
  std::filesystem::path m_saveFileName;
};

}  // namespace Kovra::Utils::X32556
