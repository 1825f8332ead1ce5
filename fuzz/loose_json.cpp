/*
 * Parses by recursive descent in one pass, building a tree of values that copies each token as
 * written. The methods share one position that only moves forward: each starts on its own first
 * byte and leaves the position just past its last, while gaps are skipped between them. A failure
 * returns false through every level at once and leaves the tree partly filled.
 */
#include "loose_json.h"

namespace {

// Bounds the recursion, so deeply nested input fails instead of exhausting the stack. The root is
// at depth 0, so depth 200 still parses and 201 does not.
constexpr int kMaxDepth = 200;

class Reader {
 public:
  explicit Reader(std::string_view text) : s_(text) {
    if (s_.substr(0, 3) == "\xEF\xBB\xBF") at_ = 3;
  }

  bool document(LooseValue* root) {
    skip_gaps();
    if (!value(root, 0)) return false;
    skip_gaps();
    // Anything left after the one value is a failure, as in "{} x".
    return at_ == s_.size();
  }

 private:
  bool more() const { return at_ < s_.size(); }
  bool step() {
    ++at_;
    return true;
  }
  // Needs more() to be true first, as do starts_comment() and ends_bare().
  char peek() const { return s_[at_]; }
  bool starts_comment() const {
    return peek() == '#' || (peek() == '/' && at_ + 1 < s_.size() && s_[at_ + 1] == '/');
  }

  // White space and comments between tokens.
  void skip_gaps() {
    while (more()) {
      const char c = peek();
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
        ++at_;
      } else if (starts_comment()) {
        while (more() && peek() != '\n' && peek() != '\r') ++at_;
      } else {
        return;
      }
    }
  }

  bool value(LooseValue* v, int depth) {
    if (!more() || depth > kMaxDepth) return false;
    if (peek() == '{') return object(v, depth);
    if (peek() == '[') return list(v, depth);
    v->kind = LooseValue::Kind::scalar;
    return scalar(&v->scalar);
  }

  bool object(LooseValue* v, int depth) {
    v->kind = LooseValue::Kind::object;
    ++at_;
    for (;;) {
      skip_gaps();
      // Reached after "{" and after a comma, so this takes both the empty object and a trailing
      // comma.
      if (more() && peek() == '}') return step();
      std::pair<std::string, LooseValue> member;
      if (!scalar(&member.first)) return false;
      skip_gaps();
      if (!more() || peek() != ':') return false;
      ++at_;
      skip_gaps();
      if (!value(&member.second, depth + 1)) return false;
      // Members keep their order, and repeated keys stay separate.
      v->members.push_back(std::move(member));
      if (!after_item('}')) return false;
      if (peek() == '}') return step();
      ++at_;
    }
  }

  bool list(LooseValue* v, int depth) {
    v->kind = LooseValue::Kind::list;
    // Offsets count from the start of the text, byte order mark included.
    v->open = at_++;
    for (;;) {
      skip_gaps();
      if (more() && peek() == ']') break;
      v->items.emplace_back();
      if (!value(&v->items.back(), depth + 1)) return false;
      if (!after_item(']')) return false;
      if (peek() == ']') break;
      ++at_;
    }
    v->close = at_++;
    return true;
  }

  // After an item: a comma, or the bracket that closes.
  bool after_item(char close) {
    skip_gaps();
    return more() && (peek() == ',' || peek() == close);
  }

  bool scalar(std::string* out) {
    const std::size_t from = at_;
    if (more() && peek() == '"') {
      if (!quoted()) return false;
    } else {
      while (more() && !ends_bare()) ++at_;
      // An empty word is refused, which makes "[1,,2]" fail.
      if (at_ == from) return false;
    }
    out->assign(s_.substr(from, at_ - from));
    return true;
  }

  // A quoted string stays on its line, which a lone CR ends too; a backslash
  // takes the next byte along.
  bool quoted() {
    for (++at_; more() && peek() != '\n' && peek() != '\r'; ++at_) {
      if (peek() == '"') return step();
      if (peek() == '\\' && (at_ + 1 == s_.size() || s_[at_ + 1] == '\n' || s_[at_ + 1] == '\r'))
        return false;
      // With the loop's own step this passes the escaped byte, so the \" in "a\"b" does not close
      // the string.
      if (peek() == '\\') ++at_;
    }
    return false;
  }

  bool ends_bare() const {
    switch (peek()) {
      case ' ': case '\t': case '\n': case '\r': case '\f': case '\v':
      case '{': case '}': case '[': case ']': case ':': case ',': case '"':
        return true;
      default:
        // A comment ends a bare word even without a space: a//b reads as a, while a/b stays whole.
        return starts_comment();
    }
  }

  std::string_view s_;
  std::size_t at_ = 0;
};

}  // namespace

bool parse_loose_json(std::string_view text, LooseValue* root) {
  *root = LooseValue();
  return Reader(text).document(root);
}
