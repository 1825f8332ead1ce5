// Faction file layouts and what the editor makes of them, with the series
// p_0..p_1. Shared by the editor's tests and the fuzzers' seed corpus.
#pragma once

#include <string>
#include <vector>

namespace {

// Each element is one whole line of a rewritten list: three tabs, the quoted path and a comma, but
// no line end. The tabs are part of the text, so entries keep them wherever the list stands: in
// the row "unquoted key with spaces" the old entry has two tabs and the new ones still have three.
const std::vector<std::string> kSeries = {
    "\t\t\t\"graphics/portraits/p_0.png\",",
    "\t\t\t\"graphics/portraits/p_1.png\",",
};
// The lines of kSeries again, joined and each ended with LF. It has to be a macro because the
// tables join adjacent string literals at compile time, which a variable cannot take part in.
// Change the two together: a picture added to kSeries alone leaves each expected list one line
// short. The comma after the last entry stays even where the old list had none, as in "list
// without trailing comma".
#define SERIES "\t\t\t\"graphics/portraits/p_0.png\",\n\t\t\t\"graphics/portraits/p_1.png\",\n"

// One text before and after editing. In the rows below, input and expected are the same text
// exactly where found is false, and a new row has to keep that agreement. The texts are C strings,
// so a zero byte inside one would end it early.
struct Layout {
  // States the rule the row stands for. It is unique within its own table only: "both lists" and
  // "two lists on one line" stand in both tables, so a name alone does not identify a row.
  const char* name;
  // Often a fragment with no outer brace, so lists must be found without the text being whole.
  // Line ends are LF except in the three rows about a lone CR. In the last of those the "]"
  // follows right after the CR; a comment running on to the LF would swallow that bracket and the
  // list would go on past its end.
  const char* input;
  // Text outside a replaced list is kept byte for byte; old entries and comments between its
  // brackets go. A closing bracket that shared its line with an entry moves to a line of its own,
  // indented like the key's line: in "last entry shares its line with the bracket" the entry has
  // three tabs, the key two, and the "]" gets two. An unclosed list gets no bracket added; the
  // series is simply followed by the next key, the brace or the end of the text.
  const char* expected;
  // True as soon as one list is replaced, even if another in the same text is left alone. A key
  // counts only as a whole word, bare or quoted, followed by a colon and "[", with comments and
  // line ends allowed in between. So my_standard_male, or a quoted key with a space before its
  // closing quote, gives false.
  bool found;
};

// Some rows hold lists that must stay as they are. A list holding another list or an object is not
// replaced, yet keys inside it still count. A string cut by a line end also spares its list, and
// the line decides how far that reaches. In the LF row, quotes pair afresh on the next line, so
// the female list is still replaced. In the one-line row, the quote after b.png opens a new
// string, which leaves standard_female outside quotes and puts its colon and bracket inside a
// string, so no list is found.
const Layout kLayouts[] = {
    {"usual layout",
     "{\n\t\"portraits\":{\n\t\t\"standard_male\":[\n"
     "\t\t\t\"graphics/portraits/a.png\",\n\t\t\t\"graphics/portraits/b.png\",\n\t\t],\n\t},\n}\n",
     "{\n\t\"portraits\":{\n\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t},\n}\n", true},
    {"both lists",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t],\n"
     "\t\t\"standard_female\":[\n\t\t\t\"graphics/portraits/f.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"standard_female\":[\n" SERIES "\t\t],\n",
     true},
    {"list without trailing comma",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n"
     "\t\t\t\"graphics/portraits/b.png\"\n\t\t]\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t]\n", true},
    {"blank lines between entries",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\n"
     "\t\t\t\"graphics/portraits/b.png\",\n   \n\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"commented-out entries",
     "\t\t\"standard_male\":[\n\t\t\t#\"graphics/portraits/a.png\",\n"
     "\t\t\t// \"graphics/portraits/b.png\",\n\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"comment line among entries",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t\t# officers\n"
     "\t\t\t\"graphics/portraits/b.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"list opens and closes on the key line",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\"],\n\t\t\"x\":1,\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"x\":1,\n", true},
    {"empty list on the key line keeps the next line",
     "\t\"standard_male\":[],\n\t\"crest\":\"graphics/factions/crest.png\",\n",
     "\t\"standard_male\":[\n" SERIES "\t],\n\t\"crest\":\"graphics/factions/crest.png\",\n", true},
    {"two lists on one line",
     "\t\t\"standard_male\":[], \"standard_female\":[\"graphics/portraits/f.png\"],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t], \"standard_female\":[\n" SERIES "\t\t],\n",
     true},
    {"last entry shares its line with the bracket",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n"
     "\t\t\t\"graphics/portraits/b.png\"],\n\t\t\"standard_female\":[\n"
     "\t\t\t\"graphics/portraits/f.png\"]\n\t},\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"standard_female\":[\n" SERIES
     "\t\t]\n\t},\n",
     true},
    {"bracket on the line after the key",
     "\t\t\"standard_male\":\n\t\t[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t],\n",
     "\t\t\"standard_male\":\n\t\t[\n" SERIES "\t\t],\n", true},
    {"unquoted key with spaces",
     "\tstandard_male : [\n\t\t\"graphics/portraits/a.png\",\n\t]\n",
     "\tstandard_male : [\n" SERIES "\t]\n", true},
    {"key word in a comment is no key",
     "\t# standard_male lists below\n\t\"crest\":\"graphics/factions/c.png\",\n",
     "\t# standard_male lists below\n\t\"crest\":\"graphics/factions/c.png\",\n", false},
    {"key holding a string is no key",
     "\t\"standard_male\":\"graphics/portraits/a.png\",\n\t\"crest\":\"graphics/x.png\",\n",
     "\t\"standard_male\":\"graphics/portraits/a.png\",\n\t\"crest\":\"graphics/x.png\",\n", false},
    {"a key whose next line is no bracket",
     "\t\"standard_male\":\n\t\"graphics/portraits/a.png\",\n",
     "\t\"standard_male\":\n\t\"graphics/portraits/a.png\",\n", false},
    {"an entry without graphics is dropped like the others",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t\t\"portraits/b.png\",\n"
     "\t\t\t\"graphics/portraits/c.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"entries of any name or spelling are dropped",
     "\t\"standard_male\":[\n\t\t\"Graphics/Portraits/a.png\",\n"
     "\t\t\"portraits/b.png\",\n\t\t\"\",\n"
     "\t\t\"x\\\"]y\", bare/c.png, 12,\n\t\t\"GRAPHICS/d.PNG\"\n\t]\n",
     "\t\"standard_male\":[\n" SERIES "\t]\n", true},
    {"entries on the key line are dropped with the others",
     "\t\t\"standard_male\":[\"graphics/portraits/a.png\",\n\t\t\t\"graphics/portraits/b.png\",\n"
     "\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n", true},
    {"an entry on the key line without a comma before the bracket",
     "\t\t\"standard_female\":[\"graphics/portraits/f01.png\"\n\t\t],\n",
     "\t\t\"standard_female\":[\n" SERIES "\t\t],\n", true},
    {"leading commas",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\"\n"
     "\t\t\t, \"graphics/portraits/b.png\"\n\t\t\t, \"graphics/portraits/c.png\"\n\t\t]\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t]\n", true},
    {"leading commas after an entry on the key line",
     "\t\"standard_female\":[\"graphics/portraits/f01.png\"\n\t, \"graphics/portraits/f02.png\"]\n",
     "\t\"standard_female\":[\n" SERIES "\t]\n", true},
    {"comments around the list stay, those inside go",
     "{\n\t# portraits\n\t\"standard_male\": [ # the old ones\n"
     "\t\t\"graphics/portraits/a.png\", // first\n\t], # done\n}\n",
     "{\n\t# portraits\n\t\"standard_male\": [\n" SERIES "\t], # done\n}\n", true},
    {"comments between the key and its list",
     "\t\"standard_male\" # men\n\t: // then\n\t[ \"graphics/portraits/a.png\" ],\n",
     "\t\"standard_male\" # men\n\t: // then\n\t[\n" SERIES "\t],\n", true},
    {"a key line is never dropped with an unclosed list",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n"
     "\t\"standard_female\":[\"graphics/portraits/f.png\"],\n",
     "\t\"standard_male\":[\n" SERIES "\t\"standard_female\":[\n" SERIES "\t],\n", true},
    {"bracket inside an entry string does not close the list",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a]b.png\",\n\t],\n",
     "\t\"standard_male\":[\n" SERIES "\t],\n", true},
    {"a list holding a list of its own is no portrait list",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\", [\n\t\t1 ],\n\t],\n",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\", [\n\t\t1 ],\n\t],\n", false},
    {"a list holding an object is no portrait list, the lists inside it are",
     "\t\"standard_male\":[{\"standard_female\":[\"graphics/portraits/f.png\"]}],\n",
     "\t\"standard_male\":[{\"standard_female\":[\n" SERIES "\t]}],\n", true},
    {"a list left unclosed at the end of the text",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n",
     "\t\"standard_male\":[\n" SERIES, true},
    {"a closing brace on its own line ends an unclosed list",
     "\t\"portraits\":{\n\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t},\n",
     "\t\"portraits\":{\n\t\t\"standard_male\":[\n" SERIES "\t},\n", true},
    {"a list holding a bracket of its own on the key line is no portrait list",
     "\t\"standard_female\":[\"graphics/x\":[\n\t\t\"graphics/portraits/f.png\",\n\t]],\n",
     "\t\"standard_female\":[\"graphics/x\":[\n\t\t\"graphics/portraits/f.png\",\n\t]],\n",
     false},
    {"a key holding a value does not hide a list later on its line",
     "{\"a\":{\"standard_male\":\"x\"},\"portraits\":{\"standard_male\":"
     "[\"graphics/portraits/a.png\"]}}\n",
     "{\"a\":{\"standard_male\":\"x\"},\"portraits\":{\"standard_male\":[\n" SERIES "]}}\n", true},
    {"bare keys among others on one line",
     "{id:x, standard_female:[\"graphics/portraits/f.png\"], standard_male_x:[1]}\n",
     "{id:x, standard_female:[\n" SERIES "], standard_male_x:[1]}\n", true},
    {"a bare word holding more than the key name is no key",
     "\tmy_standard_male:[\n\t\t\"graphics/portraits/a.png\",\n\t],\n\tstandard_males:[\"x\"],\n",
     "\tmy_standard_male:[\n\t\t\"graphics/portraits/a.png\",\n\t],\n\tstandard_males:[\"x\"],\n",
     false},
    {"a quoted string holding more than the key name is no key",
     "\t\"standard_male \":[\"a\"],\n\t\"x_standard_female\":[\"b\"],\n",
     "\t\"standard_male \":[\"a\"],\n\t\"x_standard_female\":[\"b\"],\n", false},
    {"many lists on one line",
     "{\"standard_male\":[],\"standard_male\":[\"a\"], \"standard_female\":[]}\n",
     "{\"standard_male\":[\n" SERIES "],\"standard_male\":[\n" SERIES "], \"standard_female\":[\n"
     SERIES "]}\n", true},
    {"many near keys on one line",
     "{\"standard_male_x\":1,\"standard_male\":1,standard_femalex:[],"
     " \"standard_female\":\"[]\"}\n",
     "{\"standard_male_x\":1,\"standard_male\":1,standard_femalex:[],"
     " \"standard_female\":\"[]\"}\n",
     false},
    {"a key word inside a value is no key",
     "\t\"name\":\"standard_male:[x]\",\n\t\"standard_female\" :[\"graphics/portraits/f.png\"],\n",
     "\t\"name\":\"standard_male:[x]\",\n\t\"standard_female\" :[\n" SERIES "\t],\n", true},
    {"no list at all",
     "{\n\t\"id\":\"neutral\",\n\t\"crest\":\"graphics/factions/n.png\",\n}\n",
     "{\n\t\"id\":\"neutral\",\n\t\"crest\":\"graphics/factions/n.png\",\n}\n", false},
    {"last line without a line end stays so",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\",\n\t],\n}",
     "\t\"standard_male\":[\n" SERIES "\t],\n}", true},
    {"utf-8 byte order mark and other text survive",
     "\xEF\xBB\xBF{\n\t\"displayName\":\"\xE5\x8A\xBF\xE5\x8A\x9B\",\n\t\"standard_female\":[\n"
     "\t\t\"graphics/portraits/f.png\",\n\t],\n}\n",
     "\xEF\xBB\xBF{\n\t\"displayName\":\"\xE5\x8A\xBF\xE5\x8A\x9B\",\n\t\"standard_female\":[\n" SERIES
     "\t],\n}\n",
     true},
    {"a list holding a string its line ends before the quote stays as it is",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\n\t\t\"],\n"
     "\t\"standard_female\":[\"graphics/portraits/f.png\"],\n",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\n\t\t\"],\n"
     "\t\"standard_female\":[\n" SERIES "\t],\n",
     true},
    {"a lone CR in a one-line file ends the string it stands in",
     "{\"portraits\":{\"standard_male\":[\"graphics/portraits/a\rb.png\"],"
     "\"standard_female\":[\"graphics/portraits/c.png\"]},\"music\":{\"theme\":\"x\"}}",
     "{\"portraits\":{\"standard_male\":[\"graphics/portraits/a\rb.png\"],"
     "\"standard_female\":[\"graphics/portraits/c.png\"]},\"music\":{\"theme\":\"x\"}}",
     false},
    {"a lone CR ends a comment in a file of LF",
     "\t\"standard_male\":[ # old\r\t\t\"graphics/portraits/a.png\",\n\t],\n}\n",
     "\t\"standard_male\":[\n" SERIES "\t],\n}\n", true},
    {"a lone CR ends a comment among the entries",
     "\t\"standard_male\":[\n\t\t\"graphics/portraits/a.png\", # old\r\t],\n}\n",
     "\t\"standard_male\":[\n" SERIES "\t],\n}\n", true},
};

// The same editor with the female lists given a series of their own, f_7.
const std::vector<std::string> kFemaleSeries = {"\t\t\t\"graphics/portraits/f_7.png\","};
// The text form of kFemaleSeries, to be changed along with it. It is one line against the two of
// SERIES and shares no picture with it, so a list given the wrong series differs in both its paths
// and its length.
#define FEMALE "\t\t\t\"graphics/portraits/f_7.png\",\n"

// The key decides which series a list gets, not its place in the text. In "several factions in one
// file" the order is male, female, female, male, so merely taking turns between the two series
// would fail there. A text with only a female list gets no male list added. Keys are recognized as
// in kLayouts: standard_female inside the value of "name" is passed over. The rows hold only for
// an editor given kSeries for male lists and kFemaleSeries for female ones.
const Layout kMaleFemaleLayouts[] = {
    {"both lists",
     "\t\t\"standard_male\":[\n\t\t\t\"graphics/portraits/a.png\",\n\t\t],\n"
     "\t\t\"standard_female\":[\n\t\t\t\"graphics/portraits/f.png\",\n\t\t],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t],\n\t\t\"standard_female\":[\n" FEMALE "\t\t],\n",
     true},
    {"female list first, bare keys",
     "standard_female:[\n\"graphics/portraits/f.png\",\n],\nstandard_male:[\n],\n",
     "standard_female:[\n" FEMALE "],\nstandard_male:[\n" SERIES "],\n", true},
    {"two lists on one line",
     "\t\t\"standard_male\":[], \"standard_female\":[\"graphics/portraits/f.png\"],\n",
     "\t\t\"standard_male\":[\n" SERIES "\t\t], \"standard_female\":[\n" FEMALE "\t\t],\n",
     true},
    {"only a female list",
     "{\n\t\"standard_female\" :[\"graphics/portraits/f.png\"],\n}\n",
     "{\n\t\"standard_female\" :[\n" FEMALE "\t],\n}\n", true},
    {"a key word inside a value is no key",
     "\t\"name\":\"standard_female:[x]\",\n\t\"standard_male\":[\"graphics/portraits/m.png\"],\n",
     "\t\"name\":\"standard_female:[x]\",\n\t\"standard_male\":[\n" SERIES "\t],\n", true},
    {"several factions in one file",
     "{\"a\":{\n\"standard_male\":[\n],\n\"standard_female\":[\n],\n},\n\"b\":{\n"
     "\"standard_female\":[\n],\n\"standard_male\":[\n],\n}}\n",
     "{\"a\":{\n\"standard_male\":[\n" SERIES "],\n\"standard_female\":[\n" FEMALE "],\n},\n\"b\":{\n"
     "\"standard_female\":[\n" FEMALE "],\n\"standard_male\":[\n" SERIES "],\n}}\n",
     true},
};

}  // namespace
