/*
 * Walks a JSON text as parser events, without building a document, and collects a pointer for each
 * repeated key. A stack of frames mirrors the open containers: objects remember the keys seen so
 * far, arrays count finished elements. Opening pushes a frame, closing pops it, and the frames
 * below the top spell out the pointer.
 */
#include "engine/assets/json_duplicate_keys.h"

#include <nlohmann/json.hpp>
#include <unordered_set>

namespace sky {
namespace {

// Escapes one JSON pointer token.
std::string PointerToken(const std::string& key) {
  std::string out;
  for (char c : key) {
    if (c == '~') out += "~0";
    else if (c == '/') out += "~1";
    else out += c;
  }
  return out;
}

class DuplicateFinder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::vector<std::string> found;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool key(string_t& k) override {
    Frame& f = frames_.back();
    f.key = k;
    // The key is reported at each repeat, so one written three times appears twice in the result.
    if (!f.keys.insert(k).second) found.push_back(Path() + "/" + PointerToken(k));
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    // Repeats found before a syntax error are dropped, so a broken text yields an empty list.
    found.clear();
    return false;
  }

 private:
  struct Frame {
    bool array = false;
    size_t index = 0;
    std::string key;
    std::unordered_set<std::string> keys;
  };

  // The pointer of the container being read.
  std::string Path() const {
    std::string out;
    // The top frame is left out because key() appends its token itself: in {"a":[{"b":1,"b":2}]}
    // the lower frames give "/a/0" and the report reads "/a/0/b".
    for (size_t i = 0; i + 1 < frames_.size(); ++i)
      out += "/" + (frames_[i].array ? std::to_string(frames_[i].index) : PointerToken(frames_[i].key));
    return out;
  }
  bool Value() {
    if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    return true;
  }
  bool Open(bool array) {
    frames_.push_back(Frame{array, 0, {}, {}});
    return true;
  }
  bool Close() {
    // Popping comes first, so that Value() counts the closed container as one finished element of
    // its parent array.
    frames_.pop_back();
    return Value();
  }

  std::vector<Frame> frames_;
};

}  // namespace

std::vector<std::string> FindDuplicateKeys(std::string_view text) {
  DuplicateFinder finder;
  nlohmann::json::sax_parse(text, &finder, nlohmann::json::input_format_t::json, true, /*ignore_comments=*/true);
  return finder.found;
}

}  // namespace sky
