/*
 * Words a DiskError in each language and joins the two into a place for other lines. Each wording
 * falls back step by step: the system's text, in Chinese then the tool's words for the kind, then
 * the number alone, and a fixed phrase when there is none of these. A code of 0 means that there
 * is no number to show.
 */
#include "console/words/disk_errors.h"

namespace {

const char* chinese_words_for(DiskError::Kind kind) {
  switch (kind) {
    case DiskError::not_found: return "找不到该文件或文件夹";
    case DiskError::access_denied: return "没有权限，拒绝访问";
    case DiskError::read_only: return "文件是只读的";
    case DiskError::in_use: return "正被另一个程序使用";
    case DiskError::disk_full: return "磁盘空间已满";
    case DiskError::name_too_long: return "名称或路径过长";
    case DiskError::name_taken: return "该名称已被占用";
    case DiskError::not_a_folder: return "路径中有一项不是文件夹";
    case DiskError::is_a_folder: return "这是一个文件夹";
    case DiskError::not_a_file: return "不是普通文件";
    case DiskError::out_of_memory: return "内存不足";
    // The caller must test for this before making a std::string of it.
    default: return nullptr;
  }
}

}  // namespace

std::string disk_error_in_english(const DiskError& e) {
  if (e.code == 0) return e.text.empty() ? "unknown system error" : e.text;
  const std::string number = "system error " + std::to_string(e.code);
  // The text access denied with code 5 gives "access denied, system error 5".
  return e.text.empty() ? number : e.text + ", " + number;
}

std::string disk_error_in_chinese(const DiskError& e) {
  // The system's own words first, where it has them in Chinese.
  std::string words = e.text_zh;
  if (words.empty())
    if (const char* own = chinese_words_for(e.kind)) words = own;
  if (e.code == 0) return words.empty() ? "未知的系统错误" : words;
  const std::string number = "系统错误 " + std::to_string(e.code);
  return words.empty() ? number : words + "，" + number;
}

Place disk_error_place(std::string name, const DiskError& e) {
  return value_place(std::move(name), disk_error_in_english(e), disk_error_in_chinese(e));
}
