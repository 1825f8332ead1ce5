// The Windows disk layer itself, run under Wine by the tests: folders made
// from the deep end, new files kept open from their writing to their flush,
// rename or removal, a path's final name and identity learnt together, and a
// file read for its edit on the open that tells whether it may be written,
// and what a file is, as the system's own call tells it.
// fp-real-disk-check FOLDER (an empty folder of its own); prints each check
// that failed and exits 1 when one did.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <windows.h>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Runs RealDisk against a real folder and compares its answers with the standard library, the
// Windows calls or a second method of the disk. Failed checks are printed and counted here, and
// the run goes on, so one run shows them all; main turns the count into the exit status. The
// groups share one RealDisk and one top folder, which must start out empty, and each leaves its
// files behind under names the others do not use. What the disk keeps from one call to the next,
// such as an open file, therefore lives on through the whole run.
int failures = 0;

void check(bool ok, const std::string& what) {
  if (ok) return;
  ++failures;
  std::printf("FAILED: %s\n", what.c_str());
}

// Reads without the disk under test, so a fault there cannot hide itself. Binary mode keeps "\r\n"
// as two bytes. A file that cannot be opened gives an empty string, which matches none of the
// texts expected here.
std::string read(const Path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void make_folders(RealDisk& disk, const Path& top) {
  DiskError why;
  // The top folder is still empty, so none of the six folders from backup down to factions exists
  // and one call has to make them all.
  const Path deep = top / "backup" / "mods" / "a mod" / "data" / "world" / "factions";
  check(disk.make_folders(deep, &why), "a folder four levels below any made: " + why.text);
  check(fs::is_directory(deep), "every folder of the way is there");
  check(disk.make_folders(deep, &why), "a folder made already is no failure: " + why.text);
  check(disk.make_folders(top / "backup" / "mods" / "b", &why), "beside one made: " + why.text);
  // The stream is a temporary, closed at the end of this statement, so the file is complete and no
  // longer open when the disk meets it.
  std::ofstream(top / "backup" / "notes", std::ios::binary) << "my notes\n";
  // Cleared before a call that must fail, so that the kind checked afterwards comes from that call
  // and not from an earlier one.
  why = {};
  check(!disk.make_folders(top / "backup" / "notes" / "data" / "world", &why),
        "no folder is made below a file");
  check(why.kind == DiskError::not_a_folder, "a file in a folder's place is said as such");
  check(read(top / "backup" / "notes") == "my notes\n", "the file in the way stays as it was");
  why = {};
  // Here the file is the last name of the path, not one on the way: finding something there
  // already counts as success only if it is a folder.
  check(!disk.make_folders(top / "backup" / "notes", &why) && why.kind == DiskError::not_a_folder,
        "a file where the folder itself goes is said as such");
}

// A new file is kept open after its writing: each call that follows must
// still find it whole, and leave nothing open behind.
void new_files(RealDisk& disk, const Path& top) {
  DiskError why;
  const FileInfo like;
  const Path flushed = top / "flushed.tmp", kept = top / "kept.faction";
  check(disk.write_new_file(flushed, "first text\r\n", like, &why), "written: " + why.text);
  // The file is flushed while it still has its first name; the rename after it must work although
  // the disk may hold the file open.
  check(disk.flush({flushed}, &why), "flushed on its own handle: " + why.text);
  check(disk.rename_new(flushed, kept, &why), "then named: " + why.text);
  check(read(kept) == "first text\r\n", "named, it holds what was written");

  const Path unflushed = top / "unflushed.tmp", other = top / "other.faction";
  check(disk.write_new_file(unflushed, "second", like, &why), "written: " + why.text);
  check(disk.rename_new(unflushed, other, &why), "named without a flush before: " + why.text);
  check(read(other) == "second", "the named file holds its bytes");
  // Asked for by the new name, though the file was written under the old one: whatever the disk
  // keeps about an open file has to follow the rename.
  check(disk.flush({other}, &why), "flushed under its new name: " + why.text);

  const Path over = top / "over.tmp";
  check(disk.write_new_file(over, "third", like, &why), "written: " + why.text);
  // kept still holds "first text" from above, so this rename has to take the place of a file,
  // which rename_new is not asked to do here.
  check(disk.replace_file(over, kept, &why), "renamed over a file: " + why.text);
  check(read(kept) == "third" && !fs::exists(over), "the file replaced holds the new bytes");

  const Path dropped = top / "dropped.tmp";
  check(disk.write_new_file(dropped, "given up", like, &why), "written: " + why.text);
  check(disk.remove_file(dropped, &why), "removed while it was kept open: " + why.text);
  check(!fs::exists(dropped), "a removed file is gone");
  // Windows normally frees the name of a deleted file once its last handle is closed, so a handle
  // left over from the removal would make this second writing fail.
  check(disk.write_new_file(dropped, "again", like, &why), "its name free again: " + why.text);
  check(disk.flush({dropped}, &why) && read(dropped) == "again", "and the new file is whole");
  // The file is there from the writing just above. The call must fail with name_taken, and &&
  // makes sure the kind is read after it.
  check(!disk.write_new_file(dropped, "no", like, &why) && why.kind == DiskError::name_taken,
        "a new file never takes a name that is there");
}

// Compares the call that learns name and identity together with final_path and stat, which learn
// them one at a time; then come the failures, for a missing file and for a folder read as a file.
void final_paths(RealDisk& disk, const Path& top) {
  const Path file = top / "Mixed Case.faction";
  // One character and no line end, so the size is 1 even in text mode, as the check below expects.
  std::ofstream(file) << "x";
  Path real, alone;
  FileInfo info, by_stat;
  bool known = false;
  DiskError why;
  check(disk.final_path_and_info(file, &real, &why, &info, &known), "learnt: " + why.text);
  check(known && info.is_file && info.size == 1, "what the path names is known with its name");
  check(disk.final_path(file, &alone, nullptr) && alone == real,
        "the same final name as final_path gives alone");
  check(disk.stat(file, &by_stat, nullptr) && by_stat.id == info.id,
        "the same identity as stat gives alone");
  // Set to true first, so the check for false shows that the failing call itself wrote it.
  known = true;
  why = {};
  check(!disk.final_path_and_info(top / "missing.faction", &real, &why, &info, &known),
        "a missing file has no final name");
  check(!known && why.kind == DiskError::not_found, "and is said to be missing");
  std::string bytes;
  why = {};
  check(!disk.read_file(top, &bytes, nullptr, &why) && why.kind == DiskError::is_a_folder,
        "a folder is not read as a file");
  why = {};
  check(!disk.read_file(top / "missing.faction", &bytes, nullptr, &why) &&
            why.kind == DiskError::not_found,
        "a missing file is not read");
}

// Read for its edit, a file says may_write's yes only where may_write would;
// elsewhere it is read all the same and may_write says why not.
void read_to_edit(RealDisk& disk, const Path& top) {
  const Path file = top / "edit me.faction", locked = top / "read-only.faction";
  const Path held = top / "held.faction";
  for (const Path& f : {file, locked, held}) std::ofstream(f, std::ios::binary) << "{\r\n}\r\n";
  // Comes after the writing, since a file with this attribute can no longer be opened for writing.
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_READONLY);
  // Shares reading alone: others may still read the file, but opening it for writing fails as long
  // as this handle is open. That gives the in_use case, so it must stay open until the loop is
  // done.
  HANDLE other = CreateFileW(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  check(other != INVALID_HANDLE_VALUE, "another program holds a file open");
  const struct {
    Path path;
    bool writable;
    DiskError::Kind why_not;
    const char* what;
  } cases[] = {
      {file, true, DiskError::none, "a file no one holds"},
      {locked, false, DiskError::read_only, "a read-only file"},
      {held, false, DiskError::in_use, "a file held open by another program"},
  };
  for (const auto& c : cases) {
    std::string bytes, alone;
    FileInfo info, by_read;
    DiskError why;
    // Starts as the opposite of what is expected, so a call that never sets it fails the check.
    bool writable = !c.writable;
    check(disk.read_file_to_edit(c.path, &bytes, &info, &why, &writable) && bytes == "{\r\n}\r\n",
          std::string(c.what) + " is read: " + why.text);
    check(disk.read_file(c.path, &alone, &by_read, nullptr) && by_read.id == info.id &&
              by_read.size == info.size && by_read.mode == info.mode,
          std::string(c.what) + " is what read_file says it is");
    check(writable == c.writable, std::string(c.what) + (c.writable ? " may" : " may not") +
                                      " be written, as the read says");
    why = {};
    // may_write is given the info that came with the read, and its answer must match the one the
    // read gave. For a file that may be written, the kind has to stay none, hence the reset above.
    check(disk.may_write(c.path, info, &why) == c.writable && why.kind == c.why_not,
          std::string(c.what) + ": may_write agrees (" + why.text + ")");
  }
  CloseHandle(other);
  // Windows does not delete a read-only file, so the attribute is taken off to let the folder be
  // cleared away.
  SetFileAttributesW(locked.c_str(), FILE_ATTRIBUTE_NORMAL);
  std::string bytes;
  DiskError why;
  bool writable = true;
  check(!disk.read_file_to_edit(top, &bytes, nullptr, &why, &writable) &&
            why.kind == DiskError::is_a_folder && !writable,
        "a folder is not read for an edit");
  why = {};
  check(!disk.read_file_to_edit(top / "missing.faction", &bytes, nullptr, &why, &writable) &&
            why.kind == DiskError::not_found,
        "a missing file is not read for an edit");
}

// What GetFileInformationByHandle itself says of `path`.
bool system_info(const Path& path, BY_HANDLE_FILE_INFORMATION* fi) {
  // Asks for the attributes alone and shares everything, so it gets along with other open handles.
  // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder.
  HANDLE h = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(h, fi) != 0;
  CloseHandle(h);
  return ok;
}

// Holds a FileInfo against the system's answer field by field. Size is left out for folders; mode
// is compared with the raw attribute bits and modified with the raw FILETIME count.
bool as_the_system_says(const FileInfo& info, const BY_HANDLE_FILE_INFORMATION& fi) {
  // Windows gives the number in two halves. The high one is widened to 64 bits before the shift,
  // as a 32-bit value cannot be shifted by 32: high 1 and low 2 give 0x100000002.
  const std::uint64_t index = (std::uint64_t{fi.nFileIndexHigh} << 32) | fi.nFileIndexLow;
  const std::uint64_t size = (std::uint64_t{fi.nFileSizeHigh} << 32) | fi.nFileSizeLow;
  const std::int64_t modified = static_cast<std::int64_t>(
      (std::uint64_t{fi.ftLastWriteTime.dwHighDateTime} << 32) | fi.ftLastWriteTime.dwLowDateTime);
  const bool folder = (fi.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  return info.id.device == fi.dwVolumeSerialNumber && info.id.object == index &&
         info.is_folder == folder && info.is_file == !folder && info.mode == fi.dwFileAttributes &&
         info.modified == modified && (folder || info.size == size);
}

// Every way the disk tells what a file or folder is gives what the system's
// own call gives, asked again in the same folders and after a change.
void identities(RealDisk& disk, const Path& top) {
  const Path a = top / "ids" / "a", deep = a / "b", other = top / "ids" / "c";
  fs::create_directories(deep);
  fs::create_directories(other);
  const Path files[] = {a / "one.faction", a / "two.faction", deep / "three.faction",
                        other / "four.faction"};
  // Each file holds its own name, so one.faction and two.faction are both 11 bytes long and size
  // alone does not tell them apart.
  for (const Path& f : files) std::ofstream(f, std::ios::binary) << f.filename().string();
  // The drives' roots too: each its own volume, named by its device alone.
  std::vector<Path> paths = {top.root_path(), top, a, deep, other};
  paths.insert(paths.end(), std::begin(files), std::end(files));
  for (const wchar_t* drive : {L"C:\\", L"Z:\\"})
    if (fs::is_directory(drive)) paths.push_back(drive);
  // Asks the system afresh for each path in each round and compares the disk's answers with that,
  // so the expected values follow the changes made between rounds.
  const auto agree = [&](const std::string& when) {
    for (const Path& p : paths) {
      BY_HANDLE_FILE_INFORMATION fi;
      FileInfo by_stat, by_final, by_read;
      Path real;
      bool known = false;
      const std::string name = platform::utf8(p) + " " + when;
      check(system_info(p, &fi), name + ": the system tells what it is");
      check(disk.stat(p, &by_stat, nullptr) && as_the_system_says(by_stat, fi),
            name + ": stat says what the system says");
      check(disk.final_path_and_info(p, &real, nullptr, &by_final, &known) && known &&
                as_the_system_says(by_final, fi),
            name + ": final_path_and_info says what the system says");
      std::string bytes;
      if (!fs::is_directory(p))
        check(disk.read_file(p, &bytes, &by_read, nullptr) && as_the_system_says(by_read, fi),
              name + ": read_file says what the system says");
    }
  };
  agree("at first");
  // Nothing has changed since the first round, so an answer the disk may have remembered must
  // still equal a new one.
  agree("asked again");
  // Each file now changes in its own way, and an answer kept from the first rounds would be wrong.
  // This one grows from 11 to 20 bytes.
  std::ofstream(files[0], std::ios::binary | std::ios::app) << " and more";
  SetFileAttributesW(files[1].c_str(), FILE_ATTRIBUTE_HIDDEN);
  const Path anew = a / "one.tmp";
  std::ofstream(anew, std::ios::binary) << "saved anew";
  // The path stays, but it now names another file: the identity changes, and the size goes from 13
  // to 10 bytes.
  MoveFileExW(anew.c_str(), files[2].c_str(), MOVEFILE_REPLACE_EXISTING);
  // Written in 2001, long after it was made, say.
  HANDLE h = CreateFileW(files[3].c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // The low half comes first in a FILETIME; as_the_system_says joins the two to
  // 0x01C0CB2A8D4C4000.
  FILETIME written = {0x8D4C4000, 0x01C0CB2A};
  // The null pointers leave the times of creation and last access alone, so just the time of
  // writing moves.
  check(h != INVALID_HANDLE_VALUE && SetFileTime(h, nullptr, nullptr, &written),
        "a file's time of writing is set");
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  agree("once changed");
  // Waits until the last round is over, which has to see the hidden attribute.
  SetFileAttributesW(files[1].c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  // Made absolute so that root_path() in identities names a drive; a relative path has no root to
  // give.
  const Path top = fs::absolute(argv[1]);
  if (!fs::is_directory(top) || !fs::is_empty(top)) return 2;
  RealDisk disk;
  make_folders(disk, top);
  new_files(disk, top);
  final_paths(disk, top);
  read_to_edit(disk, top);
  identities(disk, top);
  // The count itself is not returned, as 2 already stands for wrong arguments: two failed checks
  // would look like a bad call.
  return failures ? 1 : 0;
}
