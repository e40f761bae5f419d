#include "engine/assets/json_reader.h"

namespace sky {
namespace {

using nlohmann::json;

// Builds the document from the parser's events, keeping the path to the value being read so
// that faults carry a JSON pointer.
class DocumentBuilder {
 public:
  explicit DocumentBuilder(std::vector<JsonFault>& faults) : faults_(faults) {}

  json& document() { return root_; }

  bool null() { return Add(json(nullptr)) != nullptr; }
  bool boolean(bool v) { return Add(json(v)) != nullptr; }
  bool number_integer(json::number_integer_t v) { return Add(json(v)) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return Add(json(v)) != nullptr; }
  bool number_float(json::number_float_t v, const json::string_t&) { return Add(json(v)) != nullptr; }
  bool string(json::string_t& v) { return Add(json(std::move(v))) != nullptr; }
  bool binary(json::binary_t& v) { return Add(json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) { return Open(json::object()); }
  bool start_array(std::size_t) { return Open(json::array()); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(json::string_t& k) {
    Frame& f = stack_.back();
    f.token = std::move(k);
    if (f.container->contains(f.token)) faults_.push_back({Pointer(), "duplicate key \"" + f.token + "\""});
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
    faults_.push_back({"", std::string("invalid JSON: ") + e.what()});
    return false;
  }

 private:
  struct Frame {
    json* container;
    std::string token;  // the current key of an object, the next index of a list
    size_t index = 0;
  };

  static std::string Escape(const std::string& token) {
    std::string out;
    for (char c : token) {
      if (c == '~') out += "~0";
      else if (c == '/') out += "~1";
      else out += c;
    }
    return out;
  }

  std::string Pointer() const {
    std::string out;
    for (const Frame& f : stack_) out += "/" + (f.container->is_array() ? std::to_string(f.index) : Escape(f.token));
    return out;
  }

  // Puts a value where the parser is; the containers below the top are not touched while one
  // of their children is open, so the pointers held in the stack stay valid.
  json* Add(json&& value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    Frame& f = stack_.back();
    if (f.container->is_array()) {
      f.container->push_back(std::move(value));
      ++f.index;
      return &f.container->back();
    }
    json& slot = (*f.container)[f.token];
    slot = std::move(value);
    return &slot;
  }

  bool Open(json&& container) {
    if (static_cast<int>(stack_.size()) >= kMaxJsonDepth) {
      std::string at = Pointer();
      faults_.push_back({at, "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"});
      return false;
    }
    // Index of an element being opened inside a list: the one about to be appended.
    json* slot = Add(std::move(container));
    if (!stack_.empty() && stack_.back().container->is_array()) --stack_.back().index;
    stack_.push_back({slot, {}, 0});
    return true;
  }

  bool Close() {
    stack_.pop_back();
    if (!stack_.empty() && stack_.back().container->is_array()) ++stack_.back().index;
    return true;
  }

  std::vector<JsonFault>& faults_;
  std::vector<Frame> stack_;
  json root_;
};

}  // namespace

bool ParseJson(std::string_view text, json& out, std::vector<JsonFault>& faults) {
  DocumentBuilder builder(faults);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true, /*ignore_comments=*/true);
  } catch (const json::exception& e) {
    faults.push_back({"", std::string("invalid JSON: ") + e.what()});
    ok = false;
  }
  if (!ok) {
    out = nullptr;
    return false;
  }
  out = std::move(builder.document());
  return true;
}

}  // namespace sky
