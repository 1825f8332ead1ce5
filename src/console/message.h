// A message the player reads, as data: its words in English and in Chinese
// with named places ("Put back: {file}" | "已恢复：{file}") and the values
// that fill them. The catalogue under console/words/ makes messages; the
// printer lays them out, and neither knows the other's part.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A stretch of filled text. A name (a path, a ban line) is `whole`: wrapping
// breaks it only where it cannot fit on a line of its own.
struct Piece {
  std::string text;
  bool whole = false;
};
using Pieces = std::vector<Piece>;

// The value of one named place, in each language.
struct Place {
  std::string name;
  Pieces en;
  Pieces zh;
};

// A row of the catalogue: the words in each language.
struct Words {
  std::string_view en;
  std::string_view zh;
};

struct Message {
  // A fixed row is one of the program's original lines (the notices, the
  // banners, "Processing:", "OK!"): printed as it stands in any language
  // mode, its English part and then its Chinese part, with no separator.
  bool fixed = false;
  std::string en;
  std::string zh;
  std::vector<Place> places;
  int indent = 0;         // tabs before the line
  bool ends_line = true;  // the pause prompt and the notices carry their own
  bool wraps = true;      // false: laid out in columns already (--help)
  // A fixed row kept in GBK as well, for a console that does not show Unicode.
  std::string_view gbk;
};
using Lines = std::vector<Message>;

// A name as shown_name shows it, kept whole.
Place name_place(std::string name, std::string shown);
// The same text in both languages: a number, the system's words.
Place value_place(std::string name, std::string value);
Place value_place(std::string name, std::string en, std::string zh);
// Words of a smaller message, in each language.
Place words_place(std::string name, const Message& words);

Message message(Words words, std::vector<Place> places = {});

// A count and its words, "{n} edited", for a list of counts.
struct Count {
  long long n;
  Words words;
};
// The counts that are not zero, in order, joined by commas in each
// language; empty where all are zero.
Place counts_place(std::string name, const std::vector<Count>& counts);
Message fixed_row(std::string en, std::string zh = {}, std::vector<Place> places = {});

// The names of the places in some words, in order: "{file}" is "file".
std::vector<std::string> place_names(std::string_view words);
// The words with each place filled by the place of that name.
Pieces filled(std::string_view words, const std::vector<Place>& places, bool chinese);
std::string joined(const Pieces& pieces);
// The message's words filled, in one language (a fixed row: its own part).
std::string english(const Message& message);
std::string chinese(const Message& message);
