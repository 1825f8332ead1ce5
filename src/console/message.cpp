/*
 * Builds bilingual messages from an English and a Chinese template plus a list of named places,
 * each holding its value in both languages. The place makers prepare the values, message() and
 * fixed_row() bundle them with the templates, and filled() swaps each "{name}" for that place's
 * pieces. Pieces keep their flag through filling; joined() drops it and leaves bare text.
 */
#include "console/message.h"

#include <utility>

Place name_place(std::string name, std::string shown) {
  Pieces both{{std::move(shown), true}};
  return {std::move(name), both, both};
}

Place value_place(std::string name, std::string value) {
  Pieces both{{std::move(value), false}};
  return {std::move(name), both, both};
}

Place value_place(std::string name, std::string en, std::string zh) {
  return {std::move(name), {{std::move(en), false}}, {{std::move(zh), false}}};
}

// Nests one message in another: it is filled here, once per language, so the pieces keep their
// flags.
Place words_place(std::string name, const Message& words) {
  return {std::move(name), filled(words.en, words.places, false),
          filled(words.zh, words.places, true)};
}

Message message(Words words, std::vector<Place> places) {
  Message m;
  m.en = std::string(words.en);
  m.zh = std::string(words.zh);
  m.places = std::move(places);
  return m;
}

Message fixed_row(std::string en, std::string zh, std::vector<Place> places) {
  Message m;
  m.fixed = true;
  m.en = std::move(en);
  m.zh = std::move(zh);
  m.places = std::move(places);
  return m;
}

namespace {

bool is_name_char(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; }

// The length of the place "{name}" at `at`, or 0 where none stands.
std::size_t place_at(std::string_view words, std::size_t at) {
  // Reads words[at] unchecked, so `at` must be below words.size().
  if (words[at] != '{') return 0;
  std::size_t end = at + 1;
  while (end < words.size() && is_name_char(words[end])) ++end;
  // "{}", "{N}" and an unclosed "{n" are plain text. For "{n}" at 0, end is 2 and the length 3.
  if (end == at + 1 || end == words.size() || words[end] != '}') return 0;
  return end + 1 - at;
}

}  // namespace

std::vector<std::string> place_names(std::string_view words) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (const std::size_t n = place_at(words, i)) {
      names.emplace_back(words.substr(i + 1, n - 2));
      i += n - 1;
    }
  }
  return names;
}

Pieces filled(std::string_view words, const std::vector<Place>& places, bool chinese) {
  Pieces out;
  std::string plain;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::size_t n = place_at(words, i);
    const Place* place = nullptr;
    if (n) {
      const std::string_view name = words.substr(i + 1, n - 2);
      // With duplicate names the last place wins.
      for (const Place& p : places)
        if (p.name == name) place = &p;
    }
    // A place without a value stays as written, where a test finds it.
    if (!place) {
      plain += words[i];
      continue;
    }
    if (!plain.empty()) out.push_back({std::move(plain), false});
    // A moved-from string has no guaranteed content, so it is cleared before reuse.
    plain.clear();
    // Inserted text is not scanned again, so a "{n}" inside a value stays literal.
    for (const Piece& piece : chinese ? place->zh : place->en)
      if (!piece.text.empty()) out.push_back(piece);
    i += n - 1;
  }
  if (!plain.empty()) out.push_back({std::move(plain), false});
  return out;
}

std::string joined(const Pieces& pieces) {
  std::string text;
  for (const Piece& p : pieces) text += p.text;
  return text;
}

std::string english(const Message& m) { return joined(filled(m.en, m.places, false)); }
std::string chinese(const Message& m) { return joined(filled(m.zh, m.places, true)); }

Place counts_place(std::string name, const std::vector<Count>& counts) {
  Place list{std::move(name), {}, {}};
  for (const Count& c : counts) {
    // Counts 2, 0, 1 give two entries and one separator; all zeros give an empty place.
    if (c.n == 0) continue;
    const Message m = message(c.words, {value_place("n", std::to_string(c.n))});
    if (!list.en.empty()) {
      list.en.push_back({", ", false});
      list.zh.push_back({"，", false});
    }
    list.en.push_back({english(m), false});
    list.zh.push_back({chinese(m), false});
  }
  return list;
}
