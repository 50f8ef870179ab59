/*
 * Parses JSON and CBOR text under a size cap and a depth cap. Both formats share one parse, which
 * checks the size first and then feeds the library's events to a builder that counts open
 * containers and passes them on to the library's own tree builder. Files are read only just past
 * the size cap, so the same size check turns down the larger ones. Failures come back as an empty
 * optional, with the reason in `why` when the caller gave one.
 */
#include "host/util/bounded_json.h"

#include <exception>
#include <fstream>

namespace host {
namespace {

using Json = nlohmann::json;
using DomBuilder = nlohmann::detail::json_sax_dom_parser<Json>;

// Builds the value like the library's own parser, and stops the parse the moment a
// container opens one level too deep: the readers then return at once, before any
// recursion or allocation for the rest of the document.
class DepthLimitedBuilder {
 public:
  // The tree is built straight into `result`, which must outlive the builder.
  DepthLimitedBuilder(Json& result, int maxDepth, const char* kind)
      : dom_(result, /*allow_exceptions=*/false), maxDepth_(maxDepth), kind_(kind) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(Json::number_float_t value, const Json::string_t& text) { return dom_.number_float(value, text); }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  // The depth is checked first, so a container that is too deep never reaches the tree builder.
  bool start_object(std::size_t elements) { return Open() && dom_.start_object(elements); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool end_object() {
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t elements) { return Open() && dom_.start_array(elements); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  // The parse itself reports only true or false, so the message is kept here for the caller to
  // fetch.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
    problem_ = std::string("not valid ") + kind_ + ": " + error.what();
    return false;
  }

  const std::string& Problem() const { return problem_; }

 private:
  // With a cap of 2, "[[1]]" passes and "[[[1]]]" stops at the third bracket. The count is not
  // taken back on refusal, as the parse ends there.
  bool Open() {
    if (++depth_ <= maxDepth_) return true;
    problem_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }

  DomBuilder dom_;
  int maxDepth_;
  const char* kind_;
  int depth_ = 0;
  std::string problem_;
};

std::optional<Json> Parse(std::string_view input, Json::input_format_t format, const char* kind,
                          const JsonLimits& limits, std::string* why) {
  auto fail = [why](std::string problem) -> std::optional<Json> {
    if (why != nullptr) *why = std::move(problem);
    return std::nullopt;
  };
  if (input.size() > limits.maxBytes) {
    return fail("larger than " + std::to_string(limits.maxBytes) + " bytes");
  }
  Json result;
  DepthLimitedBuilder builder(result, limits.maxDepth, kind);
  bool parsed = false;
  try {
    // Strict means that anything left after the value makes the parse fail.
    parsed = Json::sax_parse(input.begin(), input.end(), &builder, format, /*strict=*/true);
  } catch (const std::exception& e) {
    // A length the input cannot hold, and the like: the readers report some faults by throwing.
    return fail(std::string("not valid ") + kind + ": " + e.what());
  }
  // A parse can stop without a recorded problem, and then the bare wording is used.
  if (!parsed) return fail(builder.Problem().empty() ? std::string("not valid ") + kind : builder.Problem());
  return result;
}

}  // namespace

std::optional<Json> ParseBoundedJson(std::string_view text, const JsonLimits& limits, std::string* why) {
  return Parse(text, Json::input_format_t::json, "JSON", limits, why);
}

std::optional<Json> ParseBoundedCbor(std::string_view bytes, const JsonLimits& limits, std::string* why) {
  return Parse(bytes, Json::input_format_t::cbor, "CBOR", limits, why);
}

std::optional<std::string> ReadFileAtMost(const std::filesystem::path& file, size_t maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // With a cap of 10, a file of 25 bytes comes back as 11, which the size check in the parse
  // refuses.
  std::string text(maxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A shorter file ends the read early and sets the stream's fail state, which is normal here; the
  // count tells how much arrived, and only a bad stream is an error.
  text.resize(static_cast<size_t>(in.gcount()));
  if (in.bad()) return std::nullopt;
  return text;
}

std::optional<Json> ReadBoundedJsonFile(const std::filesystem::path& file, const JsonLimits& limits,
                                        std::string* why) {
  const std::optional<std::string> text = ReadFileAtMost(file, limits.maxBytes);
  if (!text) {
    if (why != nullptr) *why = "unreadable";
    return std::nullopt;
  }
  return ParseBoundedJson(*text, limits, why);
}

}  // namespace host
