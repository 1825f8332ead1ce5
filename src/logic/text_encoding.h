// Text that comes from outside the program (ban.txt, redirected answers) made
// UTF-8, as pure functions over its bytes. Legacy code pages are converted by
// the caller's decoder (iconv on POSIX, MultiByteToWideChar on Windows).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Code pages by their Windows numbers; kNoCodePage where the system has none.
constexpr unsigned kNoCodePage = 0;
constexpr unsigned kGbkCodePage = 936;
constexpr unsigned kUtf8CodePage = 65001;

// Bytes in `code_page` as UTF-8, or nothing when they are not valid there.
using CodePageDecoder =
    std::function<std::optional<std::string>(std::string_view bytes, unsigned code_page)>;

// Why bytes are no text the tool can read, as data the console words.
struct EncodingFault {
  enum Kind {
    none,
    bad_after_utf8_mark,   // a UTF-8 byte order mark, and then no UTF-8
    odd_after_utf16_mark,  // a UTF-16 mark (`encoding` says which), and an odd number of bytes
    unpaired_surrogate,    // a UTF-16 mark (`encoding`), and half of a pair without the other
    unmarked_unpaired_surrogate,  // UTF-16 by its NULs (`encoding`), no mark, and half a pair
    nul_bytes,             // NUL bytes, and no UTF-16 either
    utf32,                 // a UTF-32 byte order mark, an encoding the tool does not read
    no_encoding,           // none of `tried` explains the bytes
    not_utf8,              // no UTF-8, and no legacy code page to try
    neither_utf8_nor,      // neither UTF-8 nor `encoding`
  };
  Kind kind = none;
  std::string encoding;            // "UTF-16 LE", "GBK", "code page 1252"
  std::vector<std::string> tried;  // "UTF-8", "GBK", ...
};

struct DecodedText {
  bool ok = false;
  std::string utf8;      // without any byte order mark
  std::string encoding;  // what the bytes were read as, for the player: "UTF-8", "GBK", ...
  EncodingFault fault;   // when !ok: why
};

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// ban.txt's bytes, in the system's ANSI code page `ansi_code_page`. A byte
// order mark decides (UTF-8, UTF-16 LE or BE). Else valid UTF-8 is UTF-8,
// except that where the code page is GBK's a reading of GB2312's symbols and
// common (level-1) hanzi alone is GBK. Bytes that are no UTF-8 are read in the
// code page where it is a double-byte one (936, 950, 932, 949) that explains
// them, else as GBK where it explains them with common hanzi and symbols
// alone, else in the code page, else as GBK; else an error.
// `system_is_utf8`: the system writes its own text files in UTF-8 (a POSIX
// UTF-8 locale): valid UTF-8 is then UTF-8 whatever the code page.
DecodedText decode_ban_text(std::string_view bytes, unsigned ansi_code_page,
                            const CodePageDecoder& decode, bool system_is_utf8 = false);

// Why ban.txt was read as it was where its bytes read both as UTF-8 and as
// GBK, each reading valid and the two different.
enum class ReadingReason {
  order,          // the order above decided
  mixed_scripts,  // as UTF-8 a line mixes scripts no language writes together,
                  // as GBK the text is plain Chinese
  names_matched,  // its lines match faction files; read the other way, none does
};

// ban.txt read as decode_ban_text reads it, and the other reading where the
// bytes explain both UTF-8 and GBK: GBK is tried under every system, since a
// Chinese Windows's Notepad saves GBK that is often valid UTF-8 too. `text` is
// the order's reading, or GBK where the scripts say so.
struct BanTextReadings {
  DecodedText text;
  std::optional<DecodedText> other;
  ReadingReason reason = ReadingReason::order;
};
BanTextReadings read_ban_text(std::string_view bytes, unsigned ansi_code_page,
                              const CodePageDecoder& decode, bool system_is_utf8 = false);

// Whether some line of UTF-8 text holds letters of two scripts that no
// language writes together (Cyrillic with Armenian, Greek with Hebrew);
// Latin goes with any, as names mix it with every other script.
bool mixes_scripts(std::string_view utf8);

// Once the walk has met the faction files' names: whether the other reading
// is taken (its lines match faction files, `text`'s none), and why the
// reading taken is read so, from `before`, the reason read_ban_text gave.
// `matches`: a line of `text` that the other reading writes otherwise
// matched a faction file; `other_matches` the same of the other reading.
struct ReadingTaken {
  bool other = false;
  ReadingReason reason = ReadingReason::order;
};
ReadingTaken reading_after_walk(ReadingReason before, bool matches, bool other_matches);

// Text an editor saved again as it tells by itself: after a byte order mark
// (UTF-8, UTF-16 LE or BE), or UTF-16 without one (NUL bytes); nothing when
// the bytes show no such sign.
std::optional<DecodedText> decode_marked(std::string_view bytes);

// UTF-16 as generalized UTF-8: a surrogate without its pair is written as
// any other code point would be (ED A0 80 for U+D800), so that every UTF-16
// string, a Windows file name that is no valid UTF-16 too, comes back exactly.
std::string wtf8_from_utf16(std::u16string_view utf16);
// Back; false where the bytes are not of that form.
bool utf16_from_wtf8(std::string_view bytes, std::u16string* utf16);

// Redirected answer bytes: a UTF-8 byte order mark at the start is dropped and
// the rest must be UTF-8; valid UTF-8 is UTF-8, but GBK where
// `legacy_code_page` (the console's input code page) is GBK's and a reading
// of common hanzi alone explains it, as for ban.txt; anything else is read in
// `legacy_code_page`.
DecodedText decode_answer_bytes(std::string_view bytes, unsigned legacy_code_page,
                                const CodePageDecoder& decode);

// The Windows code page that stands for a POSIX locale name such as
// "zh_TW.Big5" or "ru_RU.UTF-8": its character set where it is a legacy one,
// else its language, as Windows would set it; 1252 for "C" and the rest.
unsigned code_page_of_locale(std::string_view locale);
// What a terminal in that locale sends: UTF-8 where its character set is,
// else the code page above.
unsigned input_code_page_of_locale(std::string_view locale);
// Whether a POSIX locale's character set is UTF-8.
bool locale_is_utf8(std::string_view locale);

// Unicode general category Cf (Unicode 15.1): U+FEFF, the zero-width and
// direction marks and the like, which show as nothing.
bool is_format_character(char32_t code_point);

// The first character that shows as nothing: a format character, one of the
// blank letters (the Hangul fillers, the blank Braille pattern), a control
// of the second set (U+0080 to U+009F, which terminals may obey) or the line
// and paragraph separators.
std::optional<char32_t> find_invisible_character(std::string_view utf8);

// Whether a character is a space of some width (U+00A0, U+2000 to U+200A,
// U+3000 and the like), which the answers take as a space.
bool is_wide_space(char32_t code_point);

// The code point at `*pos` of UTF-8 text, `*pos` moved past it; false, with
// `*pos` unmoved, where the bytes are no UTF-8.
bool next_code_point(std::string_view bytes, std::size_t* pos, char32_t* code_point);

// "U+FEFF": how a message names a character the player cannot see.
std::string code_point_label(char32_t code_point);

// The text with each character that shows as nothing (as
// find_invisible_character finds them) replaced by its label in angle
// brackets, "<U+200B>", so that a line quoted to the player shows it.
std::string with_invisible_shown(std::string_view utf8);
