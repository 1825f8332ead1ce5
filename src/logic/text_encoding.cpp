#include "logic/text_encoding.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "logic/ascii_case.h"
#include "logic/byte_order_mark.h"

namespace {

unsigned char byte_at(std::string_view bytes, std::size_t i) {
  return static_cast<unsigned char>(bytes[i]);
}

bool starts_with(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

// One strict UTF-8 sequence at *pos; on success *pos moves past it. The
// second byte's range is what rules out overlong forms, surrogates and values
// above U+10FFFF.
bool next_code_point(std::string_view bytes, std::size_t* pos, char32_t* code_point) {
  unsigned char lead = byte_at(bytes, *pos);
  std::size_t length = 1;
  unsigned char low = 0x80, high = 0xBF;
  char32_t value = lead;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    value = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    value = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    value = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else if (lead >= 0x80) {
    return false;
  }
  if (bytes.size() - *pos < length) return false;
  for (std::size_t i = 1; i < length; ++i) {
    unsigned char c = byte_at(bytes, *pos + i);
    if (c < (i == 1 ? low : 0x80) || c > (i == 1 ? high : 0xBF)) return false;
    value = value << 6 | (c & 0x3F);
  }
  *pos += length;
  *code_point = value;
  return true;
}

namespace {

void append_utf8(char32_t c, std::string* out) {
  auto put = [out](char32_t bits) { out->push_back(static_cast<char>(bits)); };
  if (c < 0x80) return put(c);
  int continuations = c < 0x800 ? 1 : c < 0x10000 ? 2 : 3;
  const char32_t lead_marks[] = {0, 0xC0, 0xE0, 0xF0};
  put(lead_marks[continuations] | c >> (6 * continuations));
  for (int shift = 6 * (continuations - 1); shift >= 0; shift -= 6) put(0x80 | (c >> shift & 0x3F));
}

DecodedText decoded(std::string_view utf8, const std::string& encoding) {
  DecodedText d;
  d.ok = true;
  d.utf8 = std::string(utf8);
  d.encoding = encoding;
  return d;
}

DecodedText failed(EncodingFault::Kind kind, std::string_view encoding = {},
                   std::vector<std::string> tried = {}) {
  DecodedText d;
  d.fault.kind = kind;
  d.fault.encoding = std::string(encoding);
  d.fault.tried = std::move(tried);
  return d;
}

// UTF-8 after its byte order mark.
DecodedText from_marked_utf8(std::string_view bytes) {
  if (!is_valid_utf8(bytes))
    return failed(EncodingFault::bad_after_utf8_mark);
  return decoded(bytes, "UTF-8 with byte order mark");
}

// UTF-16 after its byte order mark.
DecodedText from_utf16(std::string_view bytes, bool big_endian) {
  const std::string name = big_endian ? "UTF-16 BE" : "UTF-16 LE";
  if (bytes.size() % 2 != 0) return failed(EncodingFault::odd_after_utf16_mark, name);
  auto unit = [&](std::size_t i) -> char32_t {
    unsigned first = byte_at(bytes, i), second = byte_at(bytes, i + 1);
    return big_endian ? first << 8 | second : second << 8 | first;
  };
  auto is_high = [](char32_t u) { return u >= 0xD800 && u <= 0xDBFF; };
  auto is_low = [](char32_t u) { return u >= 0xDC00 && u <= 0xDFFF; };
  std::string utf8;
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t u = unit(i);
    if (is_high(u) && i + 2 < bytes.size() && is_low(unit(i + 2))) {
      u = 0x10000 + ((u - 0xD800) << 10) + (unit(i + 2) - 0xDC00);
      i += 2;
    } else if (is_high(u) || is_low(u)) {
      return failed(EncodingFault::unpaired_surrogate, name);
    }
    append_utf8(u, &utf8);
  }
  return decoded(utf8, name);
}

bool is_ascii(std::string_view bytes) {
  for (char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// GB2312 is leads A1-F7 with trails A1-FE. Its rows A1-A9 hold the symbols,
// B0-D7 the 3755 level-1 hanzi that make up nearly all Chinese text; D8-F7
// hold the rarer level-2 ones, where UTF-8's lead bytes E0-EF fall.
bool is_common_gb2312(unsigned char lead, unsigned char trail) {
  bool common_row = (lead >= 0xA1 && lead <= 0xA9) || (lead >= 0xB0 && lead <= 0xD7);
  return common_row && trail >= 0xA1 && trail <= 0xFE;
}

bool is_gb2312(unsigned char lead, unsigned char trail) {
  return lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// kCommonOnly: symbols and level-1 hanzi alone; kGb2312: level-2 ones too;
// kBeyondGb2312: characters GBK added, which ordinary Chinese text rarely needs.
enum class GbkFit { kNone, kCommonOnly, kGb2312, kBeyondGb2312 };

// How GBK explains the bytes, by its structure: a lead 81-FE and a trail
// 40-7E or 80-FE; 80 and FF are no characters.
GbkFit gbk_fit(std::string_view bytes) {
  GbkFit fit = GbkFit::kCommonOnly;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    unsigned char lead = byte_at(bytes, i);
    if (lead < 0x80) continue;
    if (lead == 0x80 || lead == 0xFF || i + 1 == bytes.size()) return GbkFit::kNone;
    unsigned char trail = byte_at(bytes, ++i);
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return GbkFit::kNone;
    if (!is_gb2312(lead, trail)) fit = GbkFit::kBeyondGb2312;
    else if (!is_common_gb2312(lead, trail) && fit == GbkFit::kCommonOnly) fit = GbkFit::kGb2312;
  }
  return fit;
}

std::string code_page_name(unsigned code_page) {
  switch (code_page) {
    case kGbkCodePage: return "GBK";
    case 950: return "Big5";
    case 932: return "Shift_JIS";
    case 949: return "EUC-KR";
    default: return "code page " + std::to_string(code_page);
  }
}

bool is_legacy(unsigned code_page) {
  return code_page != kNoCodePage && code_page != kUtf8CodePage;
}

// The East Asian code pages, whose characters take two bytes.
bool is_double_byte(unsigned code_page) {
  return code_page == kGbkCodePage || code_page == 950 || code_page == 932 || code_page == 949;
}

// The caller's conversion, trusted only when it yields UTF-8.
std::optional<std::string> convert(const CodePageDecoder& decode, std::string_view bytes,
                                   unsigned code_page) {
  if (!decode) return std::nullopt;
  std::optional<std::string> utf8 = decode(bytes, code_page);
  if (utf8 && !is_valid_utf8(*utf8)) return std::nullopt;
  return utf8;
}

// Decoded UTF-16 that reads as lines of text: a line end, and no control
// character but tab, CR and LF. UTF-8 holds bytes below 0x20 only as those
// code points.
bool reads_as_lines(std::string_view utf8) {
  bool line_end = false;
  for (unsigned char c : utf8) {
    if (c == '\n') line_end = true;
    else if (c < 0x20 && c != '\t' && c != '\r') return false;
  }
  return line_end;
}

// Bytes without a byte order mark and not pure ASCII.
// NUL bytes are no text of any 8-bit encoding; Latin text in UTF-16 saved
// without its mark has one in every other byte, Chinese text only in its line
// ends. A stray NUL at one parity is neither: its UTF-16 reading has too few
// NULs and no line end of its own.
DecodedText without_mark_utf16(std::string_view bytes) {
  std::size_t even_nuls = 0, odd_nuls = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\0') ++(i % 2 ? odd_nuls : even_nuls);
  if (bytes.size() % 2 != 0 || (odd_nuls > 0) == (even_nuls > 0))
    return failed(EncodingFault::nul_bytes);
  const bool half_nul = 2 * (odd_nuls + even_nuls) >= bytes.size() / 2;
  DecodedText text = from_utf16(bytes, even_nuls > 0);
  // Text of one byte a character but for its NULs is that text with stray
  // NULs, however its UTF-16 reading looks.
  std::string without_nuls(bytes);
  without_nuls.erase(std::remove(without_nuls.begin(), without_nuls.end(), '\0'), without_nuls.end());
  const bool stray = !half_nul && is_valid_utf8(without_nuls);
  if (stray || (!half_nul && !(text.ok && reads_as_lines(text.utf8))))
    return failed(EncodingFault::nul_bytes);
  if (text.ok) text.encoding += " (without a byte order mark)";
  else text.fault.kind = EncodingFault::unmarked_unpaired_surrogate;
  return text;
}

// Valid UTF-8 is UTF-8, but on a Chinese system a GBK name of common hanzi
// alone, which is often valid UTF-8 too, stays GBK: UTF-8 Chinese read as GBK
// always needs rarer ones. Elsewhere the accented letters and Cyrillic of
// UTF-8 ("é" is C3 A9) are just such common hanzi to GBK, so UTF-8 wins.
// `gbk_system`: a system whose own text is GBK, where GBK of common hanzi
// that happens to be valid UTF-8 too is GBK.
std::optional<DecodedText> as_utf8(std::string_view bytes, bool gbk_system,
                                   const CodePageDecoder& decode) {
  if (!is_valid_utf8(bytes)) return std::nullopt;
  if (gbk_system && !is_ascii(bytes) && gbk_fit(bytes) == GbkFit::kCommonOnly)
    if (std::optional<std::string> text = convert(decode, bytes, kGbkCodePage))
      return decoded(*text, "GBK");
  return decoded(bytes, "UTF-8");
}

// Bytes that are no UTF-8: the system's own double-byte code page; GBK where
// it explains them with common hanzi and symbols alone (a Chinese player on
// another system); then the system's code page; GBK's rarer characters last.
DecodedText guess_ban_encoding(std::string_view bytes, unsigned code_page,
                               const CodePageDecoder& decode, bool system_is_utf8) {
  const bool gbk_system = code_page == kGbkCodePage && !system_is_utf8;
  if (std::optional<DecodedText> utf8 = as_utf8(bytes, gbk_system, decode)) return *utf8;
  auto attempt = [&](unsigned cp) -> std::optional<DecodedText> {
    if (std::optional<std::string> text = convert(decode, bytes, cp))
      return decoded(*text, code_page_name(cp));
    return std::nullopt;
  };
  const GbkFit gbk = gbk_fit(bytes);
  std::optional<DecodedText> text;
  if (is_double_byte(code_page)) text = attempt(code_page);
  if (!text && code_page != kGbkCodePage && gbk == GbkFit::kCommonOnly) text = attempt(kGbkCodePage);
  if (!text && is_legacy(code_page) && !is_double_byte(code_page)) text = attempt(code_page);
  if (!text && code_page != kGbkCodePage && gbk != GbkFit::kNone && gbk != GbkFit::kCommonOnly)
    text = attempt(kGbkCodePage);
  if (text) return *text;
  std::vector<std::string> tried = {"UTF-8", "GBK"};
  if (is_legacy(code_page) && code_page != kGbkCodePage) tried.push_back(code_page_name(code_page));
  return failed(EncodingFault::no_encoding, {}, tried);
}

// The alphabets whose letters UTF-8 writes in two bytes, where GBK's common
// hanzi read as UTF-8 land, and Latin; anything else counts for none.
enum class Script { none, latin, greek, cyrillic, armenian, hebrew, arabic, syriac, thaana, nko };

Script script_of(char32_t c) {
  struct Range {
    char32_t first, last;
    Script script;
  };
  // Letters only: the signs, accents and points between them go with any script.
  static const Range kLetters[] = {
      {'A', 'Z', Script::latin},         {'a', 'z', Script::latin},
      {0x00C0, 0x00D6, Script::latin},   {0x00D8, 0x00F6, Script::latin},
      {0x00F8, 0x02AF, Script::latin},   {0x1E00, 0x1EFF, Script::latin},
      {0x0370, 0x0373, Script::greek},   {0x0376, 0x037D, Script::greek},
      {0x037F, 0x0383, Script::greek},   {0x0386, 0x0386, Script::greek},
      {0x0388, 0x03FF, Script::greek},   {0x1F00, 0x1FFF, Script::greek},
      {0x0400, 0x0481, Script::cyrillic}, {0x048A, 0x052F, Script::cyrillic},
      {0x0531, 0x0556, Script::armenian}, {0x0560, 0x0588, Script::armenian},
      {0x05D0, 0x05EA, Script::hebrew},  {0x05EF, 0x05F2, Script::hebrew},
      {0x0620, 0x064A, Script::arabic},  {0x066E, 0x06FF, Script::arabic},
      {0x0750, 0x077F, Script::arabic},  {0x0710, 0x074F, Script::syriac},
      {0x0780, 0x07B1, Script::thaana},  {0x07CA, 0x07F5, Script::nko},
  };
  for (const Range& r : kLetters)
    if (c >= r.first && c <= r.last) return r.script;
  return Script::none;
}

struct CodePointRange {
  char32_t first, last;
};

// General category Cf as of Unicode 15.1.
const CodePointRange kFormatCharacters[] = {
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
};

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  char32_t code_point;
  for (std::size_t pos = 0; pos < bytes.size();)
    if (!next_code_point(bytes, &pos, &code_point)) return false;
  return true;
}

std::optional<DecodedText> decode_marked(std::string_view bytes) {
  if (starts_with(bytes, kUtf8ByteOrderMark)) return from_marked_utf8(bytes.substr(3));
  // UTF-32's marks; LE's starts as UTF-16 LE's does.
  if (starts_with(bytes, std::string_view("\xFF\xFE\0\0", 4)) ||
      starts_with(bytes, std::string_view("\0\0\xFE\xFF", 4)))
    return failed(EncodingFault::utf32);
  if (starts_with(bytes, "\xFF\xFE")) return from_utf16(bytes.substr(2), false);
  if (starts_with(bytes, "\xFE\xFF")) return from_utf16(bytes.substr(2), true);
  if (bytes.find('\0') != std::string_view::npos) return without_mark_utf16(bytes);
  return std::nullopt;
}

std::string wtf8_from_utf16(std::u16string_view utf16) {
  std::string out;
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    char32_t u = utf16[i];
    const bool pair = u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() &&
                      utf16[i + 1] >= 0xDC00 && utf16[i + 1] <= 0xDFFF;
    if (pair) u = 0x10000 + ((u - 0xD800) << 10) + (utf16[++i] - 0xDC00);
    append_utf8(u, &out);
  }
  return out;
}

bool utf16_from_wtf8(std::string_view bytes, std::u16string* utf16) {
  utf16->clear();
  for (std::size_t pos = 0; pos < bytes.size();) {
    char32_t c;
    // A lone surrogate: ED A0-BF xx, which strict UTF-8 refuses.
    const bool surrogate = byte_at(bytes, pos) == 0xED && bytes.size() - pos >= 3 &&
                           byte_at(bytes, pos + 1) >= 0xA0 && byte_at(bytes, pos + 1) <= 0xBF &&
                           (byte_at(bytes, pos + 2) & 0xC0) == 0x80;
    if (surrogate) {
      c = 0xD000 | (byte_at(bytes, pos + 1) & 0x3F) << 6 | (byte_at(bytes, pos + 2) & 0x3F);
      pos += 3;
    } else if (!next_code_point(bytes, &pos, &c)) {
      return false;
    }
    if (c >= 0x10000) {
      utf16->push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      c = 0xDC00 + ((c - 0x10000) & 0x3FF);
    }
    utf16->push_back(static_cast<char16_t>(c));
  }
  return true;
}

DecodedText decode_ban_text(std::string_view bytes, unsigned ansi_code_page,
                            const CodePageDecoder& decode, bool system_is_utf8) {
  if (std::optional<DecodedText> marked = decode_marked(bytes)) return *marked;
  if (is_ascii(bytes)) return decoded(bytes, "ASCII");
  return guess_ban_encoding(bytes, ansi_code_page, decode, system_is_utf8);
}

DecodedText decode_answer_bytes(std::string_view bytes, unsigned legacy_code_page,
                                const CodePageDecoder& decode) {
  if (starts_with(bytes, kUtf8ByteOrderMark)) return from_marked_utf8(bytes.substr(3));
  if (std::optional<DecodedText> utf8 = as_utf8(bytes, legacy_code_page == kGbkCodePage, decode))
    return *utf8;
  if (!is_legacy(legacy_code_page)) return failed(EncodingFault::not_utf8);
  const std::string legacy = code_page_name(legacy_code_page);
  if (std::optional<std::string> text = convert(decode, bytes, legacy_code_page))
    return decoded(*text, legacy);
  return failed(EncodingFault::neither_utf8_nor, legacy);
}

namespace {

// A locale's character set, lowercase without "-" or "_": "big5", "utf8".
unsigned code_page_of_charset(const std::string& charset) {
  static const struct {
    const char* charset;
    unsigned code_page;
  } kCharsets[] = {
      {"gbk", 936},       {"gb2312", 936},     {"gb18030", 936},   {"euccn", 936},
      {"big5", 950},      {"big5hkscs", 950},  {"euctw", 950},     {"eucjp", 932},
      {"sjis", 932},      {"shiftjis", 932},   {"euckr", 949},     {"cp949", 949},
      {"koi8r", 1251},    {"koi8u", 1251},     {"cp1251", 1251},   {"iso88595", 1251},
      {"iso88597", 1253}, {"cp1253", 1253},    {"iso88599", 1254}, {"cp1254", 1254},
  };
  for (const auto& c : kCharsets)
    if (charset == c.charset) return c.code_page;
  return kNoCodePage;
}

unsigned code_page_of_language(const std::string& language, const std::string& territory) {
  if (language == "zh")
    return territory == "tw" || territory == "hk" || territory == "mo" ? 950 : kGbkCodePage;
  if (language == "ja") return 932;
  if (language == "ko") return 949;
  for (const char* cyrillic : {"ru", "uk", "bg", "sr", "be", "mk"})
    if (language == cyrillic) return 1251;
  if (language == "el") return 1253;
  if (language == "tr") return 1254;
  return 1252;
}

}  // namespace

namespace {

// language[_territory][.charset][@modifier]: the character set lowercase,
// without "-" or "_".
std::string charset_of_locale(const std::string& name) {
  std::string charset;
  for (char c : name.substr(std::min(name.find('.'), name.size())))
    if (c != '.' && c != '-' && c != '_') charset += c;
  return charset;
}

std::string locale_name(std::string_view locale) {
  return ascii_lower(locale.substr(0, locale.find('@')));
}

}  // namespace

bool locale_is_utf8(std::string_view locale) {
  return charset_of_locale(locale_name(locale)) == "utf8";
}

unsigned input_code_page_of_locale(std::string_view locale) {
  return locale_is_utf8(locale) ? kUtf8CodePage : code_page_of_locale(locale);
}

unsigned code_page_of_locale(std::string_view locale) {
  const std::string name = locale_name(locale);
  const std::string charset = charset_of_locale(name);
  const std::string base = name.substr(0, name.find('.'));
  const std::size_t underscore = base.find('_');
  const std::string language = base.substr(0, underscore);
  const std::string territory =
      underscore == std::string::npos ? std::string() : base.substr(underscore + 1);
  if (unsigned code_page = code_page_of_charset(charset)) return code_page;
  return code_page_of_language(language, territory);
}

bool is_format_character(char32_t code_point) {
  for (const CodePointRange& range : kFormatCharacters)
    if (code_point >= range.first && code_point <= range.last) return true;
  return false;
}

std::optional<char32_t> find_invisible_character(std::string_view utf8) {
  char32_t c;
  for (std::size_t pos = 0; pos < utf8.size();) {
    if (static_cast<unsigned char>(utf8[pos]) < 0x80) {
      ++pos;  // every character it looks for lies beyond ASCII
    } else if (!next_code_point(utf8, &pos, &c)) {
      ++pos;
    } else if (is_format_character(c) || c == 0x115F || c == 0x1160 || c == 0x3164 ||
               c == 0xFFA0 || c == 0x2800 || (c >= 0x80 && c <= 0x9F) || c == 0x2028 ||
               c == 0x2029) {
      return c;
    }
  }
  return std::nullopt;
}

bool is_wide_space(char32_t c) {
  return c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

std::string code_point_label(char32_t code_point) {
  char label[16];
  std::snprintf(label, sizeof label, "U+%04X", static_cast<unsigned>(code_point));
  return label;
}

std::string with_invisible_shown(std::string_view utf8) {
  std::string out;
  for (std::size_t pos = 0; pos < utf8.size();) {
    const std::size_t start = pos;
    char32_t c = 0;
    if (!next_code_point(utf8, &pos, &c)) pos = start + 1;  // a stray byte stays as it is
    const std::string_view one = utf8.substr(start, pos - start);
    if (find_invisible_character(one)) out += "<" + code_point_label(c) + ">";
    else out += one;
  }
  return out;
}

bool mixes_scripts(std::string_view utf8) {
  Script seen = Script::none;
  for (std::size_t pos = 0; pos < utf8.size();) {
    char32_t c = 0;
    if (!next_code_point(utf8, &pos, &c)) return false;
    if (c == '\n' || c == '\r') seen = Script::none;
    const Script script = script_of(c);
    if (script == Script::none || script == Script::latin) continue;
    if (seen != Script::none && seen != script) return true;
    seen = script;
  }
  return false;
}

BanTextReadings read_ban_text(std::string_view bytes, unsigned ansi_code_page,
                              const CodePageDecoder& decode, bool system_is_utf8) {
  BanTextReadings readings;
  readings.text = decode_ban_text(bytes, ansi_code_page, decode, system_is_utf8);
  // Only unmarked bytes that are valid UTF-8 read two ways.
  const std::string& read_as = readings.text.encoding;
  if (!readings.text.ok || (read_as != "UTF-8" && read_as != "GBK") || !is_valid_utf8(bytes))
    return readings;
  DecodedText other = decoded(bytes, "UTF-8");
  if (read_as == "UTF-8") {
    std::optional<std::string> gbk = convert(decode, bytes, kGbkCodePage);
    if (!gbk) return readings;
    other = decoded(*gbk, "GBK");
  }
  if (other.utf8 == readings.text.utf8) return readings;
  readings.other = std::move(other);
  if (read_as == "UTF-8" && mixes_scripts(readings.text.utf8) &&
      gbk_fit(bytes) == GbkFit::kCommonOnly) {
    std::swap(readings.text, *readings.other);
    readings.reason = ReadingReason::mixed_scripts;
  }
  return readings;
}

ReadingTaken reading_after_walk(ReadingReason before, bool matches, bool other_matches) {
  ReadingTaken taken;
  taken.reason = before;
  if (other_matches && !matches) {
    taken.other = true;
    // Back to the order's reading, or away from it.
    taken.reason = before == ReadingReason::mixed_scripts ? ReadingReason::order
                                                          : ReadingReason::names_matched;
  } else if (before == ReadingReason::mixed_scripts && matches && !other_matches) {
    taken.reason = ReadingReason::names_matched;
  }
  return taken;
}
